#pragma once

#include "MasterDialogBase.h"

class QLineEdit;
class PickBox;

// The charge-type dialog: a charge type's name, operator and group; one
// page, no status and no custom fields.
class dlgChargeTypes : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgChargeTypes(QWidget* parent = nullptr);

    QLineEdit* txtChargeName = nullptr;
    PickBox* txtOperator = nullptr;
    PickBox* txtGroup = nullptr;

    bool IsDuplicate() override;
    bool IsValidate() override;

protected:
    void Form_Load2() override;
    void clearBoxes() override;
    void saveRecord() override;
};
