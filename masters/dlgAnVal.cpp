/*
 * Adds or renames one name, either of a category or of one of its fixed values, with strType
 * telling which. open() loads, fills the members and the box and shows the dialog. The duplicate
 * check and the save both pass strType and the ids on, so a single box serves both modes.
 */
#include "dlgAnVal.h"

#include "AnCats.h"
#include "BoxRules.h"
#include "FormKit.h"
#include "MDIMain.h"
#include "MasterSave.h"
#include "Messages.h"
#include "Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace ovik;
using namespace ovik::masters;

dlgAnVal::dlgAnVal(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgAnVal"), QString())
{
    setOptions(OnePage | NoStatus | SaveCancelOnly | CancelTakesFocus);
    setWindowTitle(QStringLiteral("Analysis Category Values"));
    Label1 = new QLabel(QStringLiteral("Category"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtValue = lineEdit(this, QStringLiteral("txtValue"), 25);
    Label1->setBuddy(txtValue);
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(txtValue, 1);
    finishOnePage(row);
    rules->apply({{txtValue, BoxKind::Name, OnLeave::Trim, 25}});
}

void dlgAnVal::open(const QVariantMap& args)
{
    dlgAnVal d(MDIMain::instance());
    // Set before Form_Load, since Form_Load2 chooses the label by it; the other members are not
    // read there and can follow.
    d.strType = args.value(QStringLiteral("strType")).toString();
    d.Form_Load();
    d.flgAdd = args.value(QStringLiteral("flgAdd"), true).toBool();
    d.strMSTSrNo = args.value(QStringLiteral("strMSTSrNo")).toInt();
    d.strCatID = args.value(QStringLiteral("strCatID")).toInt();
    d.txtValue->setText(args.value(QStringLiteral("txtValue")).toString());
    if (args.contains(QStringLiteral("caption"))) d.setWindowTitle(args.value(QStringLiteral("caption")).toString());
    shell::runDialog(d);
}

void dlgAnVal::Form_Load2()
{
    // Any mode other than "Val" gets the "Category" label.
    Label1->setText(strType == u"Val" ? QStringLiteral("Value") : QStringLiteral("Category"));
}

// Trims the name through the box's own rule before it is saved.
void dlgAnVal::leaveBeforeSave()
{
    // The one box, wherever the focus is.
    rules->leave(txtValue);
}

bool dlgAnVal::IsDuplicate()
{
    if (!IsDuplicateAnVal(cnCompany(), strType, strMSTSrNo, strCatID, txtValue->text())) return false;
    return refuseDuplicate(QStringLiteral("Already exists."), txtValue);
}

// Blanks alone count as empty; the test trims a copy and leaves the box as typed.
bool dlgAnVal::IsValidate()
{
    if (!txtValue->text().trimmed().isEmpty()) return true;
    refuse(QStringLiteral("This field can not be empty."), QString(), txtValue);
    return false;
}

void dlgAnVal::saveRecord()
{
    // Another mode passes both checks but an empty box and writes nothing.
    SaveAnVal(cnCompany(), strType, flgAdd, strMSTSrNo, strCatID, txtValue->text());
}
