#pragma once

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class PickBox;
namespace ovik {
class BoxRules;
}

// The employee dialog: one employee with the salary heads linked to it.
class dlgEmployee : public QDialog {
    Q_OBJECT
public:
    explicit dlgEmployee(QWidget* parent = nullptr);

    qint32 strMSTSrNo = 0;
    bool flgAdd = true;
    QString strTabName = QStringLiteral("Employees");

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
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    ovik::BoxRules* rules = nullptr;

    void Form_Load();
    bool IsDuplicate();
    bool IsValidate();
    void cmdSave_Click();
    void cmdCancel_Click();

private:
    void Form_Load2();
    void pick(PickBox* box, const char* handler);
};
