#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

// The formula builder ("Charge Formula"): its fields, keypad and check
// are not in use yet; Save and Cancel only close it, and the row's formula
// stays as it was.
class dlgChargeFormula : public QDialog {
    Q_OBJECT
public:
    explicit dlgChargeFormula(QWidget* parent = nullptr);

    QTableWidget* grdHeaderFields = nullptr;
    QTableWidget* grdCharges = nullptr;
    QLineEdit* txtFormula = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCheck = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdSave_Click();
    void cmdCancel_Click();
};
