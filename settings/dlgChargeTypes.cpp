/*
 * Edits one charge type, loading it by strMSTSrNo and saving it with the same id. Unlike boxes
 * that keep an id in their Tag, the operator and group boxes are read and stored by their text
 * alone. Form_Load2 fills the boxes, IsDuplicate and IsValidate check them, and saveRecord writes
 * them.
 */
#include "dlgChargeTypes.h"

#include "BoxRules.h"
#include "ChargeTypes.h"
#include "FormKit.h"
#include "MasterSave.h"
#include "Messages.h"
#include "PickBox.h"
#include "RunState.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace ovik;
using namespace ovik::settings;

dlgChargeTypes::dlgChargeTypes(QWidget* parent)
    : MasterDialogBase(parent, QStringLiteral("dlgChargeTypes"), QStringLiteral("ChargeTypes"))
{
    setWindowTitle(QStringLiteral("Charge Details"));
    txtChargeName = lineEdit(this, QStringLiteral("txtChargeName"));
    QFont bold = txtChargeName->font();
    bold.setBold(true);
    txtChargeName->setFont(bold);
    txtOperator = new PickBox(this, QStringLiteral("txtOperator"));
    txtGroup = new PickBox(this, QStringLiteral("txtGroup"));
    // Neither list opens on a typed character; the group's not on a double click either.
    txtOperator->setTypingOpens(false);
    txtGroup->setTypingOpens(false);
    txtGroup->setDoubleClickOpens(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Charge Name"), txtChargeName);
    form->addRow(QStringLiteral("Operator"), txtOperator);
    form->addRow(QStringLiteral("Group"), txtGroup);
    addPage(QStringLiteral("Charge"), form);
    setOptions(OnePage | NoStatus);
    finishLayout(5200, 2600);
    // The name is trimmed on leaving; the other two boxes carry the call that opens their list.
    rules->apply({
        {txtChargeName, BoxKind::Plain, OnLeave::Trim, 25},
        {txtOperator, BoxKind::List, OnLeave::Nothing, 0, {},
         [this] { pick(txtOperator, QStringLiteral("txtOperator_KeyDown"), false); }},
        {txtGroup, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtGroup, QStringLiteral("txtGroup_KeyDown"), false); }},
    });
}

// Clearing the texts is enough, as no Tag takes part in loading or saving here.
void dlgChargeTypes::clearBoxes()
{
    txtChargeName->clear();
    txtOperator->clear();
    txtGroup->clear();
}

void dlgChargeTypes::Form_Load2()
{
    // Whatever the opener gave, charge types live in TAB_ChargeTypes.
    strTabName = QStringLiteral("ChargeTypes");
    // A new type has no record to read. For an existing id that is not found, the boxes are left
    // as they were.
    if (flgAdd) return;
    if (const auto d = ReadChargeType(cnCompany(), strMSTSrNo)) {
        txtChargeName->setText(d->name);
        txtOperator->setText(d->op);
        txtGroup->setText(d->group);
    }
}

// The id goes along with the name so that the record being edited can be told from another of the
// same name.
bool dlgChargeTypes::IsDuplicate()
{
    if (!IsDuplicateChargeType(cnCompany(), txtChargeName->text(), strMSTSrNo)) return false;
    MsgBox(QStringLiteral("This Charge already exists."), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Dulicate Entry."));
    return true;
}

// Name and operator are required, the group is not. The checks stop at the first empty box, so the
// user gets one message at a time; blanks alone count as empty.
bool dlgChargeTypes::IsValidate()
{
    if (txtChargeName->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Charge Name can not be empty."), QStringLiteral("Empty Field."), txtChargeName);
        return false;
    }
    if (txtOperator->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Operator can not be empty."), QStringLiteral("Empty Field."), txtOperator);
        return false;
    }
    return true;
}

void dlgChargeTypes::saveRecord()
{
    // The braces fill the record by position: id, name, operator, group. The last three are all
    // texts, so swapping two of them would still compile and store them in the wrong columns.
    SaveChargeType(cnCompany(), {strMSTSrNo, txtChargeName->text(), txtOperator->text(), txtGroup->text()}, flgAdd);
}
