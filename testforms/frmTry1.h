#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;

// A developer's list of every item and narration with the quantities that
// left and entered stock; a child window of the main window.
class frmTry1 : public QWidget {
    Q_OBJECT
public:
    explicit frmTry1(QWidget* parent = nullptr);

    static frmTry1* open(const QVariantMap& args = {});

    QTableWidget* ListVals = nullptr;  // TabSrNo (hidden), ItemName, IOut, IIn
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    // Reads the lists again; the rows are replaced only after a good read.
    void Form_Load2();
    void cmdCancel_Click();
};
