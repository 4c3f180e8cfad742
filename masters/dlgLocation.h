#pragma once

#include "MasterDialogBase.h"

class QLineEdit;
class QPlainTextEdit;
class PickBox;

// The location dialog: one stock location's name, group and address; one
// page, no status and no custom fields.
class dlgLocation : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgLocation(QWidget* parent = nullptr);

    QLineEdit* txtLocName = nullptr;
    PickBox* txtGroup = nullptr;
    QPlainTextEdit* txtAddress = nullptr;

    bool IsDuplicate() override;
    bool IsValidate() override;

protected:
    void Form_Load2() override;
    void clearBoxes() override;
    void saveRecord() override;
};
