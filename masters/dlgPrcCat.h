#pragma once

#include "MasterDialogBase.h"

class QLineEdit;

// The price category dialog: adds one category of a party type or renames
// one. Its opener reserves the id, locks ("PrcCats", id) and fills the
// party type, the serial order and the name.
class dlgPrcCat : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgPrcCat(QWidget* parent = nullptr);

    QLineEdit* txtOrder = nullptr;
    QLineEdit* txtPartyType = nullptr;
    QLineEdit* txtCatName = nullptr;

    bool IsDuplicate() override;
    bool IsValidate() override;

protected:
    void Form_Load2() override {}
    void clearBoxes() override {}
    void saveRecord() override;
};
