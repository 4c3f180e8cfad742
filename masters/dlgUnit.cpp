/*
 * Edits a unit of measure with its dimension, type, base unit and conversion factor. Form_Load2
 * fills the boxes from the stored unit, or leaves a new one with a zero factor. FirstEmptyBox and
 * IsDuplicate check what was entered, and saveRecord writes what details() collects from the
 * boxes. The factor is screen text while edited and is converted only on the way in and out.
 */
#include "dlgUnit.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "PickBox.h"
#include "RunState.h"
#include "Units.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ovik;
using namespace ovik::masters;

dlgUnit::dlgUnit(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgUnit"), QString())
{
    // No control box: Save and Cancel close it.
    setOptions(OnePage | NoStatus | SaveCancelOnly | CancelTakesFocus | SavesAsTyped);
    strTabName = QStringLiteral("Units");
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
    finishOnePage(frame);
    // Each call links one pair, and the second box of a pair is the first of the next. A new box
    // must be put into the chain at both sides, or the Tab key will visit it out of turn.
    setTabOrder(txtUnitName, txtDiaplayName);
    setTabOrder(txtDiaplayName, txtDimension);
    setTabOrder(txtDimension, txtType);
    setTabOrder(txtType, txtBaseUnit);
    setTabOrder(txtBaseUnit, txtConvFactor);
    setTabOrder(txtConvFactor, cmdSave);
    setTabOrder(cmdSave, cmdCancel);

    // The three list boxes get an opener, each with its own handler name; the factor is trimmed
    // and then treated as a quantity on leaving.
    rules->apply({
        {txtUnitName, BoxKind::Name, OnLeave::Trim, 25},
        {txtDiaplayName, BoxKind::Name, OnLeave::Trim, 50},
        {txtDimension, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtDimension, "txtDimension_KeyDown")},
        {txtType, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtType, "txtType_KeyDown")},
        {txtBaseUnit, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtBaseUnit, "txtBaseUnit_KeyDown")},
        {txtConvFactor, BoxKind::Numeric, OnLeave::TrimThenQuantity, 20},
    });
}

void dlgUnit::Form_Load2()
{
    const int scale = rs().opt.op_var_QtyScale;
    // Set before the early returns, so that a new unit, or one that can't be read, still shows a
    // zero in the configured quantity scale.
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

// The unit's own id goes with the name, so the lookup can tell this record from another one of the
// same name.
bool dlgUnit::IsDuplicate()
{
    if (!IsDuplicateUnit(cnCompany(), txtUnitName->text(), strMSTSrNo)) return false;
    return refuseDuplicate(QStringLiteral("This Unit already exists."), txtUnitName);
}

// Collects the boxes for the save. ToDBAmt turns the factor's screen text back into a stored
// amount, the reverse of ToScreenAmt in Form_Load2.
UnitDetails dlgUnit::details() const
{
    UnitDetails d;
    d.id = strMSTSrNo;
    d.unitName = txtUnitName->text();
    d.dispName = txtDiaplayName->text();
    d.type = txtType->text();
    d.dimension = txtDimension->text();
    d.baseUnit = txtBaseUnit->text();
    d.convFactor = modData::ToDBAmt(txtConvFactor->text());
    return d;
}

// Only four boxes are handed to the check. The base unit and the factor keep the defaults of
// UnitDetails, so whatever the user left in them can't be reported from here; details() would pass
// them too.
std::optional<EmptyBox> dlgUnit::FirstEmptyBox()
{
    UnitDetails d;
    d.unitName = txtUnitName->text();
    d.dispName = txtDiaplayName->text();
    d.dimension = txtDimension->text();
    d.type = txtType->text();
    return FirstEmptyUnitBox(d);
}

void dlgUnit::saveRecord()
{
    // flgAdd tells SaveUnit whether the details describe a new unit or a change to the one with
    // this id.
    SaveUnit(cnCompany(), details(), flgAdd);
}
