#pragma once

#include "MasterDialogBase.h"

class QLineEdit;
class QPushButton;
class PickBox;

// The account dialog: one ledger account with its ledger type, group,
// opening balance and custom fields.
class dlgAccount : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgAccount(QWidget* parent = nullptr);

    QLineEdit* txtCode = nullptr;
    QLineEdit* txtAccountName = nullptr;
    PickBox* txtLedgerType = nullptr;
    PickBox* txtGroup = nullptr;
    QPushButton* cmdNewGroup = nullptr;
    QLineEdit* txtOpBalance = nullptr;
    PickBox* txtOPSign = nullptr;

    bool IsDuplicate() override;
    bool IsValidate() override;
    void cmdNewGroup_Click();
    void txtCode_Validate();
    void txtAccountName_Validate();

protected:
    void Form_Load2() override;
    void clearBoxes() override;
    void saveRecord() override;

private:
    QString codeBefore_, nameBefore_;
};
