#pragma once

#include "MasterDialogBase.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class PickBox;

// The employee dialog: one employee with the salary heads linked to it.
class dlgEmployee : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgEmployee(QWidget* parent = nullptr);

    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QPlainTextEdit* txtAddress = nullptr;
    QDateEdit* txtJoinDate = nullptr;
    QDateEdit* txtResignDate = nullptr;
    QCheckBox* chkResignDate = nullptr;  // the resigning date's tick box
    PickBox* txtBranch = nullptr;
    PickBox* txtDepartment = nullptr;
    PickBox* txtSection = nullptr;
    PickBox* txtGrade = nullptr;
    PickBox* txtDesignation = nullptr;
    QTreeWidget* lvSalHeads = nullptr;  // rows keyed "K-" + head id

    bool IsDuplicate() override;

protected:
    void Form_Load2() override;
    void clearBoxes() override {}
    std::optional<ovik::EmptyBox> FirstEmptyBox() override;
    void saveRecord() override;
};
