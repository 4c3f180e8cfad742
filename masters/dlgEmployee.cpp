#include "dlgEmployee.h"

#include "BoxRules.h"
#include "Conversions.h"
#include "Employees.h"
#include "FormKit.h"
#include "PickBox.h"
#include "RunState.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

namespace {

QString keyOf(qint64 id)
{
    return QStringLiteral("K-") + QString::number(id);
}

QDateEdit* datePicker(QWidget* parent, const QString& name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(ScreenDateFormat);
    d->setCalendarPopup(true);
    return d;
}

}  // namespace

dlgEmployee::dlgEmployee(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgEmployee"), QString())
{
    // No control box: Save and Cancel (Esc) close it.
    setOptions(OnePage | NoStatus | NoControlBox | CancelTakesFocus | SavesAsTyped);
    strTabName = QStringLiteral("Employees");
    setWindowTitle(QStringLiteral("Employee Details"));

    txtCode = lineEdit(this, QStringLiteral("txtCode"));
    txtName = lineEdit(this, QStringLiteral("txtName"));
    QFont bold = txtName->font();
    bold.setBold(true);
    txtName->setFont(bold);
    txtAddress = new QPlainTextEdit(this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->setTabChangesFocus(true);
    txtJoinDate = datePicker(this, QStringLiteral("txtJoinDate"));
    txtResignDate = datePicker(this, QStringLiteral("txtResignDate"));
    chkResignDate = new QCheckBox(this);
    chkResignDate->setObjectName(QStringLiteral("chkResignDate"));
    txtBranch = new PickBox(this, QStringLiteral("txtBranch"));
    txtDepartment = new PickBox(this, QStringLiteral("txtDepartment"));
    txtSection = new PickBox(this, QStringLiteral("txtSection"));
    txtGrade = new PickBox(this, QStringLiteral("txtGrade"));
    txtDesignation = new PickBox(this, QStringLiteral("txtDesignation"));
    lvSalHeads = new QTreeWidget(this);
    lvSalHeads->setObjectName(QStringLiteral("lvSalHeads"));
    lvSalHeads->setHeaderLabels({QStringLiteral("Salary Head"), QStringLiteral("Type")});
    lvSalHeads->setRootIsDecorated(false);

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Code"), txtCode);
    left->addRow(QStringLiteral("Name"), txtName);
    left->addRow(QStringLiteral("Address"), txtAddress);
    left->addRow(QStringLiteral("Branch"), txtBranch);
    left->addRow(QStringLiteral("Department"), txtDepartment);
    left->addRow(QStringLiteral("Section"), txtSection);
    left->addRow(QStringLiteral("Grade"), txtGrade);
    left->addRow(QStringLiteral("Designation"), txtDesignation);
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("Joining Date"), txtJoinDate);
    auto* resign = new QHBoxLayout;
    resign->addWidget(chkResignDate);
    resign->addWidget(txtResignDate);
    dates->addRow(QStringLiteral("Resigning Date"), resign);
    auto* right = new QVBoxLayout;
    right->addLayout(dates);
    right->addWidget(new QLabel(QStringLiteral("Link following Salary Heads."), frame));
    right->addWidget(lvSalHeads);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    finishOnePage(frame);
    QWidget::setTabOrder(txtCode, txtName);
    QWidget::setTabOrder(txtName, txtAddress);
    QWidget::setTabOrder(txtAddress, txtJoinDate);
    QWidget::setTabOrder(txtJoinDate, chkResignDate);
    QWidget::setTabOrder(chkResignDate, txtResignDate);
    QWidget::setTabOrder(txtResignDate, txtBranch);
    QWidget::setTabOrder(txtBranch, txtDepartment);
    QWidget::setTabOrder(txtDepartment, txtSection);
    QWidget::setTabOrder(txtSection, txtGrade);
    QWidget::setTabOrder(txtGrade, txtDesignation);
    QWidget::setTabOrder(txtDesignation, lvSalHeads);
    QWidget::setTabOrder(lvSalHeads, cmdSave);
    QWidget::setTabOrder(cmdSave, cmdCancel);

    rules->apply({
        {txtCode, BoxKind::Plain, OnLeave::Trim, 50},
        {txtName, BoxKind::Plain, OnLeave::Trim, 50},
        {txtAddress, BoxKind::Plain, OnLeave::Trim, 255},
        {txtBranch, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtBranch, "txtBranch_KeyDown")},
        {txtDepartment, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtDepartment, "txtDepartment_KeyDown")},
        {txtSection, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtSection, "txtSection_KeyDown")},
        {txtGrade, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtGrade, "txtGrade_KeyDown")},
        {txtDesignation, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtDesignation, "txtDesignation_KeyDown")},
    });
    connect(chkResignDate, &QCheckBox::toggled, txtResignDate, &QWidget::setEnabled);
}

void dlgEmployee::Form_Load2()
{
    const DbConn conn = cnCompany();
    // A new employee joins on the working date and has not resigned.
    const QDate today = modData::GetSysDateValue();
    txtJoinDate->setDate(today);
    txtResignDate->setDate(today);
    chkResignDate->setChecked(false);
    txtResignDate->setEnabled(false);
    if (!flgAdd) {
        if (const auto e = ReadEmployee(conn, strMSTSrNo)) {
            txtCode->setText(e->code);
            txtName->setText(e->name);
            txtAddress->setPlainText(e->address);
            txtBranch->setText(e->branch);
            txtDepartment->setText(e->department);
            txtSection->setText(e->section);
            txtDesignation->setText(e->designation);
            txtGrade->setText(e->grade);
            if (e->joinDate) txtJoinDate->setDate(*e->joinDate);
            if (e->resignDate) txtResignDate->setDate(*e->resignDate);
            chkResignDate->setChecked(e->resignDate.has_value());
        }
    }
    lvSalHeads->clear();
    // A reserved id may carry the links of an employee deleted before; a
    // new employee starts with none.
    const QList<qint64> linked = flgAdd ? QList<qint64>{} : LinkedSalHeads(conn, strMSTSrNo);
    for (const SalHeadRow& h : EmployeeSalHeads(conn)) {
        auto* it = new QTreeWidgetItem(lvSalHeads, {h.name, h.type});
        it->setData(0, Qt::UserRole, keyOf(h.id));
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, linked.contains(h.id) ? Qt::Checked : Qt::Unchecked);
    }
}

bool dlgEmployee::IsDuplicate()
{
    if (!IsDuplicateEmployee(cnCompany(), txtName->text(), strMSTSrNo)) return false;
    return refuseDuplicate(QStringLiteral("This Employee already exists."), txtName);
}

std::optional<EmptyBox> dlgEmployee::FirstEmptyBox()
{
    EmployeeDetails d;
    d.code = txtCode->text();
    d.name = txtName->text();
    return FirstEmptyEmployeeBox(d);
}

void dlgEmployee::saveRecord()
{
    EmployeeDetails d;
    d.id = strMSTSrNo;
    d.code = txtCode->text();
    d.name = txtName->text();
    d.address = txtAddress->toPlainText();
    d.branch = txtBranch->text();
    d.department = txtDepartment->text();
    d.section = txtSection->text();
    d.designation = txtDesignation->text();
    d.grade = txtGrade->text();
    d.joinDate = txtJoinDate->date();
    if (chkResignDate->isChecked()) d.resignDate = txtResignDate->date();
    QList<qint64> heads;
    for (int i = 0; i < lvSalHeads->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lvSalHeads->topLevelItem(i);
        if (it->checkState(0) == Qt::Checked) heads << it->data(0, Qt::UserRole).toString().mid(2).toLongLong();
    }
    SaveEmployee(cnCompany(), d, flgAdd, heads);
}
