#pragma once

#include "MasterDialogBase.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class PickBox;

// The narration dialog: one named line without stock, with the accounts
// and register columns it posts to.
class dlgNarration : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgNarration(QWidget* parent = nullptr);

    QLineEdit* txtItemCode = nullptr;
    QLineEdit* txtItemName = nullptr;
    QPlainTextEdit* txtItemDesc = nullptr;
    PickBox* txtItemCat = nullptr;
    QPushButton* cmdNewGroup = nullptr;
    PickBox* txtSalesAcc = nullptr;
    PickBox* txtSTaxColumn = nullptr;
    PickBox* txtPurchaseAcc = nullptr;
    PickBox* txtPTaxColumn = nullptr;

    bool IsDuplicate() override;
    bool IsValidate() override;
    void cmdNewGroup_Click();
    void txtItemCode_Validate();
    void txtItemName_Validate();

protected:
    void Form_Load2() override;
    void clearBoxes() override;
    void saveRecord() override;

private:
    QString codeBefore_, nameBefore_;
};
