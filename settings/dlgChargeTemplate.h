#pragma once

#include "MasterDialogBase.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class PickBox;

// The charge template dialog: the template's name, status and round-off
// accounts, and the list of its rows, each added or changed through the
// row dialog (which stores the row itself).
class dlgChargeTemplate : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgChargeTemplate(QWidget* parent = nullptr);

    QLineEdit* txtTemplateName = nullptr;
    PickBox* txtSalesAcc = nullptr;     // Tag: the account's id, "0" for none
    PickBox* txtPurchaseAcc = nullptr;
    QTableWidget* IGCharges = nullptr;  // Sr. No., Name, Caption, Type, Method, the two register columns
    QPushButton* cmdAddCharge = nullptr;
    QPushButton* cmdEditCharge = nullptr;
    QPushButton* cmdDeleteCharge = nullptr;

    void SetLists() override;
    bool IsDuplicate() override;
    bool IsValidate() override;
    void cmdAddCharge_Click();
    void cmdEditCharge_Click();
    // Cancel, Esc: a new template whose header was never saved takes its
    // rows along.
    void reject() override;

protected:
    void Form_Load2() override;
    void clearBoxes() override;
    void saveRecord() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void openRow(int srNo, bool add);
    void showAccount(PickBox* box);
};
