#pragma once

#include <QDialog>

class Grid;
class QGroupBox;
class QPushButton;

// The generic master dialog: one record of a master described only by its
// fields, in a field grid that shows and stores the values itself.
class dlgMaster : public QDialog {
    Q_OBJECT
public:
    explicit dlgMaster(QWidget* parent = nullptr);
    ~dlgMaster() override;

    qint32 strMSTSrNo = 0;
    bool flgAdd = true;
    QString strTabName;

    QGroupBox* frMain = nullptr;
    Grid* grCustom = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void cmdSave_Click();
    void cmdCancel_Click();

private:
    void Form_Load2();
};
