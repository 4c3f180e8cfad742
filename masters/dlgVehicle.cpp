/*
 * Runs two dialogs from one class: kind_ selects the captions, object names, table and messages,
 * and whether an owner is required. Form_Load2 fills the boxes, and leaving the number box looks
 * for another record with that number and can switch the dialog to it. IsValidate and IsDuplicate
 * hold the checks for a save, and saveRecord writes the record with its custom fields. The owner
 * is known by the id in the box's Tag; its text is only for display.
 */
#include "dlgVehicle.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "Grid.h"
#include "MasterSave.h"
#include "Messages.h"
#include "Parties.h"
#include "PickBox.h"
#include "RunState.h"
#include "dlgTabCats.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace ovik;
using namespace ovik::masters;

// The base class is built before kind_ is set, so its arguments must use the kind parameter;
// isVehicle() is valid only from the body on.
dlgMeterMaster::dlgMeterMaster(QWidget* parent, MeterKind kind)
    : MasterDialogBase(parent, kind == MeterKind::Vehicle ? QStringLiteral("dlgVehicle") : QStringLiteral("dlgMDN"),
                       meterDef(kind).tabName),
      kind_(kind)
{
    const bool vehicle = isVehicle();
    setWindowTitle(vehicle ? QStringLiteral("Vehicles") : QStringLiteral("MDN Properties"));
    strTabName = meterDef(kind).tabName;
    txtNumber = lineEdit(this, vehicle ? QStringLiteral("txtVehicleNo") : QStringLiteral("txtMDNNo"));
    if (vehicle) {
        QFont bold = txtNumber->font();
        bold.setBold(true);
        txtNumber->setFont(bold);
    }
    txtOwnerName = new PickBox(this, QStringLiteral("txtOwnerName"));
    cmdNewParty = button(this, QStringLiteral("cmdNewParty"), vehicle ? QStringLiteral("...") : QStringLiteral("New..."), false);
    cmdNewParty->setToolTip(vehicle ? QStringLiteral("New Customer") : QString());
    txtOwnerAddress = new QPlainTextEdit(this);
    txtOwnerAddress->setObjectName(QStringLiteral("txtOwnerAddress"));
    txtOwnerAddress->setReadOnly(true);
    txtOwnerAddress->setTabChangesFocus(true);
    txtType = new PickBox(this, vehicle ? QStringLiteral("txtVehicleType") : QStringLiteral("txtMDNType"));

    auto* general = new QFormLayout;
    general->addRow(vehicle ? QStringLiteral("Vehicle No.") : QStringLiteral("MDN No."), txtNumber);
    auto* owner = new QHBoxLayout;
    owner->addWidget(txtOwnerName);
    owner->addWidget(cmdNewParty);
    general->addRow(QStringLiteral("Owner Name"), owner);
    general->addRow(QStringLiteral("Address"), txtOwnerAddress);
    auto* type = new QHBoxLayout;
    type->addWidget(txtType);
    if (vehicle) {
        // Created for vehicles only. In the MDN dialog cmdNewGroup stays null, so test it before
        // use.
        cmdNewGroup = button(this, QStringLiteral("cmdNewGroup"), QStringLiteral("..."), false);
        cmdNewGroup->setToolTip(QStringLiteral("New Group"));
        type->addWidget(cmdNewGroup);
        connect(cmdNewGroup, &QPushButton::clicked, this, &dlgMeterMaster::cmdNewGroup_Click);
    }
    general->addRow(vehicle ? QStringLiteral("Vehicle Type") : QStringLiteral("Type"), type);
    addPage(QStringLiteral("&General"), general);
    addCustomPage();
    // Index 1 is the page after General, so this has to follow addCustomPage().
    TabStrip->setTabText(1, QStringLiteral("Other"));
    setOptions(NoStatus);
    finishLayout(6000, 4200);

    // Gives txtVehicleType_KeyDown or txtMDNType_KeyDown. The lambda below copies the string
    // because it runs long after this constructor has returned.
    const QString typeKey = txtType->objectName() + QStringLiteral("_KeyDown");
    rules->apply({
        {txtNumber, BoxKind::Plain, OnLeave::Trim, 25, [this] { txtNumber_Validate(); }},
        {txtOwnerName, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtOwnerName, QStringLiteral("txtOwnerName_KeyDown"), true); }},
        {txtType, BoxKind::List, OnLeave::Nothing, 0, {}, [this, typeKey] { pick(txtType, typeKey, false); }},
    });
    connect(cmdNewParty, &QPushButton::clicked, this, &dlgMeterMaster::cmdNewParty_Click);
}

// Tags are cleared along with the texts; a leftover owner Tag would be saved as the next record's
// owner, since saveRecord reads the id from there.
void dlgMeterMaster::clearBoxes()
{
    txtNumber->clear();
    txtOwnerName->clear();
    txtOwnerName->setTag(QString());
    txtOwnerAddress->clear();
    txtType->clear();
    txtType->setTag(QString());
}

void dlgMeterMaster::Form_Load2()
{
    strTabName = meterDef(kind_).tabName;
    const DbConn conn = cnCompany();
    if (!flgAdd) {
        if (const auto r = ReadMeterRecord(conn, kind_, strMSTSrNo)) {
            txtNumber->setText(r->number);
            txtOwnerName->setTag(QString::number(r->ownerId));
            txtType->setText(r->type);
            // If the owner can't be read, the Tag still keeps its id, so a save does not lose the
            // link.
            if (const auto o = ReadOwner(conn, r->ownerId)) {
                txtOwnerName->setText(o->name);
                txtOwnerAddress->setPlainText(o->address);
            }
        }
    }
    // Taken after the boxes are filled, so it starts as the stored number, or as whatever the box
    // holds for a new record.
    numberBefore_ = txtNumber->text();
    setUpCustom();
}

// Normalizes the number first, so " ab 12 " is looked up as "AB 12". If another record has it, the
// dialog switches to that record.
void dlgMeterMaster::txtNumber_Validate()
{
    reportingErrors(location(txtNumber->objectName() + QStringLiteral("_Validate")), [this] {
        Hourglass busy;
        txtNumber->setText(txtNumber->text().trimmed().toUpper());
        // An empty number looks nothing up.
        const QString number = txtNumber->text();
        if (number.isEmpty()) return;
        if (const auto id = FindOtherNumber(cnCompany(), kind_, number, strMSTSrNo)) {
            const QString caption =
                isVehicle() ? QStringLiteral("(Vehicle already Exists.) Editing Record to Vehicle...") : windowTitle();
            // numberBefore_ moves on only when no other record has the number, so switchTo
            // receives the last number that was accepted, not the one just typed.
            switchTo(*id, caption, txtNumber, numberBefore_);
        } else {
            numberBefore_ = number;
        }
    });
}

bool dlgMeterMaster::IsDuplicate()
{
    if (!IsDuplicateNumber(cnCompany(), kind_, txtNumber->text(), strMSTSrNo)) return false;
    refuse(meterDef(kind_).duplicate, QStringLiteral("Dulicate Entry."), txtNumber);
    return true;
}

// A vehicle's owner is judged by its Tag, not its text: an empty Tag converts to 0 and is refused,
// "42" passes. An MDN record may be saved without an owner.
bool dlgMeterMaster::IsValidate()
{
    if (txtNumber->text().trimmed().isEmpty()) {
        refuse(isVehicle() ? QStringLiteral("Vehicle number can not be empty.") : QStringLiteral("This field can not be empty."),
               QString(), txtNumber);
        return false;
    }
    if (isVehicle() && txtOwnerName->Tag().toLongLong() == 0) {
        refuse(QStringLiteral("Owner Name can not be empty."), QString(), txtOwnerName);
        return false;
    }
    return true;
}

QWidget* dlgMeterMaster::refusedBox(const SaveRefused&)
{
    // The only box a meter record's save refuses is its number.
    return txtNumber;
}

// For a vehicle, the values from customValues() are overwritten with the grid's text. Here r
// counts grid rows and i counts only rows with a field name: with names "Color", "" and "Make",
// rows 0 and 2 go to entries 0 and 1. This relies on customValues() holding one entry for each
// named row, in grid order. Without a grid the loop ends at once.
void dlgMeterMaster::saveRecord()
{
    QList<QPair<QString, QString>> custom = customValues();
    // The vehicle dialog keeps a custom value as typed.
    if (isVehicle())
        for (int i = 0, r = 0; grCustom && r < grCustom->Rows(); ++r)
            if (!grCustom->TextMatrix(r, FieldCol::FldName).isEmpty()) custom[i++].second = grCustom->TextMatrix(r, FieldCol::Value);
    SaveMeterRecord(cnCompany(), kind_, {strMSTSrNo, txtNumber->text(), txtOwnerName->Tag().toLongLong(), txtType->text()}, flgAdd,
                    custom);
}

// The same location string names the error report and the id reservation, so both point to this
// button.
void dlgMeterMaster::cmdNewGroup_Click()
{
    reportingErrors(location(QStringLiteral("cmdNewGroup_Click")),
                    [this] { NewGroupFromDialog(QStringLiteral("Vehicles"), location(QStringLiteral("cmdNewGroup_Click"))); });
}

void dlgMeterMaster::cmdNewParty_Click()
{
    // A new customer, named as the owner typed (the vehicle's); the user then
    // picks it from the owner list.
    reportingErrors(location(QStringLiteral("cmdNewParty_Click")), [this] {
        // For an MDN an empty name is passed, even if the owner box has text.
        NewPartyFromForm(QStringLiteral("Customer"), isVehicle() ? txtOwnerName->text() : QString());
    });
}
