#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;

// "Trial Report": a developer's list of the stock lines with the price
// category and party of their documents; a child window of the main window.
class frmTrans2 : public QWidget {
    Q_OBJECT
public:
    explicit frmTrans2(QWidget* parent = nullptr);

    static frmTrans2* open(const QVariantMap& args = {});

    // Batch, Item Name, Stock, Document Name, ID (hidden), Qty, Unit,
    // Process, Party.
    QTableWidget* GR = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void cmdCancel_Click();
};
