/*
 * Edits one stock location, its name, group and address, on a single page without tabs.
 * MasterDialogBase drives loading and saving and works through the overrides here: clearBoxes,
 * Form_Load2, the two checks and saveRecord. strMSTSrNo names the record and flgAdd tells a new
 * one from a stored one.
 */
#include "dlgLocation.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "Locations.h"
#include "MasterSave.h"
#include "Messages.h"
#include "PickBox.h"
#include "RunState.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace ovik;
using namespace ovik::masters;

dlgLocation::dlgLocation(QWidget* parent)
    : MasterDialogBase(parent, QStringLiteral("dlgLocation"), QStringLiteral("Locations"))
{
    setWindowTitle(QStringLiteral("Location Details"));
    txtLocName = lineEdit(this, QStringLiteral("txtLocName"));
    QFont bold = txtLocName->font();
    bold.setBold(true);
    txtLocName->setFont(bold);
    txtGroup = new PickBox(this, QStringLiteral("txtGroup"));
    txtAddress = new QPlainTextEdit(this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    // Tab would otherwise be typed into the address instead of leaving it.
    txtAddress->setTabChangesFocus(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Location Name"), txtLocName);
    form->addRow(QStringLiteral("Group"), txtGroup);
    form->addRow(QStringLiteral("Address"), txtAddress);
    addPage(QStringLiteral("Location"), form);
    // One frame: no tabs, no status.
    setOptions(OnePage | NoStatus);
    finishLayout(5200, 3600);
    rules->apply({
        {txtLocName, BoxKind::Plain, OnLeave::Trim, 50},
        {txtGroup, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtGroup, QStringLiteral("txtGroup_KeyDown"), false); }},
        {txtAddress, BoxKind::Plain, OnLeave::Nothing, 1000},
    });
}

void dlgLocation::clearBoxes()
{
    txtLocName->clear();
    txtGroup->clear();
    txtAddress->clear();
}

void dlgLocation::Form_Load2()
{
    // Whatever the opener gave, locations live in TAB_Locations.
    strTabName = QStringLiteral("Locations");
    // A new location has nothing stored to read, so the boxes stay as they are.
    if (flgAdd) return;
    if (const auto d = ReadLocation(cnCompany(), strMSTSrNo)) {
        txtLocName->setText(d->name);
        txtAddress->setPlainText(d->address);
        txtGroup->setText(d->group);
    }
}

// True means the name is taken, and the user has been told by then; the location's own id goes
// along so that it does not count as its own duplicate.
bool dlgLocation::IsDuplicate()
{
    if (!IsDuplicateLocation(cnCompany(), txtLocName->text(), strMSTSrNo)) return false;
    MsgBox(QStringLiteral("This Location already exists."), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Dulicate Entry."));
    return true;
}

bool dlgLocation::IsValidate()
{
    // Tested on the trimmed text, so a name of three spaces is refused like an empty one.
    if (!txtLocName->text().trimmed().isEmpty()) return true;
    refuse(QStringLiteral("Location Name can not be empty."), QStringLiteral("Empty Field."), txtLocName);
    return false;
}

void dlgLocation::saveRecord()
{
    // The values go in by position: name, address and group are all strings, so a wrong order
    // would compile and mix them up.
    SaveLocation(cnCompany(), {strMSTSrNo, txtLocName->text(), txtAddress->toPlainText(), txtGroup->text()}, flgAdd);
}
