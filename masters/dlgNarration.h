#pragma once

#include "ItemBoxesDialog.h"

// The narration dialog: one named line without stock, with the accounts
// and register columns it posts to.
class dlgNarration : public ItemBoxesDialog {
    Q_OBJECT
public:
    explicit dlgNarration(QWidget* parent = nullptr);

    bool IsDuplicate() override;
    bool IsValidate() override;
    void cmdNewGroup_Click();
    void txtItemCode_Validate() override;
    void txtItemName_Validate() override;

protected:
    void Form_Load2() override;
    void clearBoxes() override;
    void saveRecord() override;

private:
    QString codeBefore_, nameBefore_;
};
