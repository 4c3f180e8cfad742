#include "dlgUnit.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "MasterSave.h"
#include "Messages.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"
#include "Units.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

dlgUnit::dlgUnit(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    // No control box: Save and Cancel close it.
    setObjectName(QStringLiteral("dlgUnit"));
    setWindowTitle(QStringLiteral("Unit"));
    setSizeGripEnabled(true);

    txtUnitName = lineEdit(this, QStringLiteral("txtUnitName"));
    QFont bold = txtUnitName->font();
    bold.setBold(true);
    txtUnitName->setFont(bold);
    txtDiaplayName = lineEdit(this, QStringLiteral("txtDiaplayName"));
    txtDimension = new PickBox(this, QStringLiteral("txtDimension"));
    txtType = new PickBox(this, QStringLiteral("txtType"));
    txtBaseUnit = new PickBox(this, QStringLiteral("txtBaseUnit"));
    txtConvFactor = lineEdit(this, QStringLiteral("txtConvFactor"));
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Unit Name"), txtUnitName);
    form->addRow(QStringLiteral("Display Name"), txtDiaplayName);
    form->addRow(QStringLiteral("Dimension"), txtDimension);
    form->addRow(QStringLiteral("Type"), txtType);
    auto* baseFrame = new QGroupBox(frame);
    auto* base = new QHBoxLayout(baseFrame);
    base->addWidget(new QLabel(QStringLiteral("Base Unit"), baseFrame));
    base->addWidget(txtBaseUnit);
    base->addWidget(new QLabel(QStringLiteral("X"), baseFrame));
    base->addWidget(new QLabel(QStringLiteral("Conversion Factor"), baseFrame));
    base->addWidget(txtConvFactor);
    form->addRow(baseFrame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addLayout(buttons);
    setTabOrder(txtUnitName, txtDiaplayName);
    setTabOrder(txtDiaplayName, txtDimension);
    setTabOrder(txtDimension, txtType);
    setTabOrder(txtType, txtBaseUnit);
    setTabOrder(txtBaseUnit, txtConvFactor);
    setTabOrder(txtConvFactor, cmdSave);
    setTabOrder(cmdSave, cmdCancel);

    rules = new BoxRules(this);
    rules->apply({
        {txtUnitName, BoxKind::Name, OnLeave::Trim, 25},
        {txtDiaplayName, BoxKind::Name, OnLeave::Trim, 50},
        {txtDimension, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtDimension, "txtDimension_KeyDown"); }},
        {txtType, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtType, "txtType_KeyDown"); }},
        {txtBaseUnit, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtBaseUnit, "txtBaseUnit_KeyDown"); }},
        {txtConvFactor, BoxKind::Numeric, OnLeave::TrimThenQuantity, 20},
    });
    connect(cmdSave, &QPushButton::clicked, this, &dlgUnit::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgUnit::cmdCancel_Click);
}

void dlgUnit::Form_Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reportingErrors(QStringLiteral("dlgUnit.Form_Load2"), [this] { Form_Load2(); });
    QApplication::restoreOverrideCursor();
}

void dlgUnit::Form_Load2()
{
    const int scale = rs().opt.op_var_QtyScale;
    txtConvFactor->setText(modData::ToScreenAmt(QVariant(QStringLiteral("0")), scale));
    if (flgAdd) return;
    const auto u = ReadUnit(cnCompany(), strMSTSrNo);
    if (!u) return;
    txtUnitName->setText(u->unitName);
    txtDiaplayName->setText(u->dispName);
    txtType->setText(u->type);
    txtDimension->setText(u->dimension);
    txtBaseUnit->setText(u->baseUnit);
    txtConvFactor->setText(modData::ToScreenAmt(u->convFactor, scale));
}

void dlgUnit::pick(PickBox* box, const char* handler)
{
    reportingErrors(QStringLiteral("dlgUnit.") + QLatin1String(handler), [&] { modData::SetListEx(this, box); });
}

bool dlgUnit::IsDuplicate()
{
    if (!IsDuplicateUnit(cnCompany(), txtUnitName->text(), strMSTSrNo)) return false;
    MsgBox(QStringLiteral("This Unit already exists."), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Dulicate Entry."));
    txtUnitName->setFocus();
    return true;
}

bool dlgUnit::IsValidate()
{
    UnitDetails d;
    d.unitName = txtUnitName->text();
    d.dispName = txtDiaplayName->text();
    d.dimension = txtDimension->text();
    d.type = txtType->text();
    const auto empty = FirstEmptyUnitBox(d);
    if (!empty) return true;
    MsgBox(empty->message, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Empty Field."));
    if (auto* w = findChild<QWidget*>(empty->box)) w->setFocus();
    return false;
}

void dlgUnit::cmdSave_Click()
{
    reportingErrors(QStringLiteral("dlgUnit.cmdSave_Click"), [this] {
        // A failing check stops the save as a refusal would.
        if (reportingErrors(QStringLiteral("dlgUnit.IsDuplicate"), [this] { return IsDuplicate(); }, true)) return;
        if (!reportingErrors(QStringLiteral("dlgUnit.IsValidate"), [this] { return IsValidate(); }, false)) return;
        UnitDetails d;
        d.id = strMSTSrNo;
        d.unitName = txtUnitName->text();
        d.dispName = txtDiaplayName->text();
        d.type = txtType->text();
        d.dimension = txtDimension->text();
        d.baseUnit = txtBaseUnit->text();
        d.convFactor = modData::ToDBAmt(txtConvFactor->text());
        try {
            SaveUnit(cnCompany(), d, flgAdd);
        } catch (const SaveRefused& r) {
            MsgBox(r.text, MsgIcon::Critical, MsgButtons::Ok, r.title);
            if (auto* w = findChild<QWidget*>(r.box)) w->setFocus();
            return;
        }
        closing_ = true;
        accept();
    });
}

void dlgUnit::cmdCancel_Click()
{
    closing_ = true;
    QDialog::reject();
}

void dlgUnit::keyPressEvent(QKeyEvent* e)
{
    // Esc does nothing: only Save and Cancel close.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void dlgUnit::reject()
{
    if (closing_) QDialog::reject();
}
