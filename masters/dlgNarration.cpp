#include "dlgNarration.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "Items.h"
#include "MasterSave.h"
#include "Narrations.h"
#include "PickBox.h"
#include "RunState.h"
#include "dlgTabCats.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ovik;
using namespace ovik::masters;

dlgNarration::dlgNarration(QWidget* parent)
    : ItemBoxesDialog(parent, QStringLiteral("dlgNarration"), QStringLiteral("Narrations"))
{
    setWindowTitle(QStringLiteral("Narration Details"));
    strTabName = QStringLiteral("Narrations");
    makeGeneralBoxes();
    QFont bold = txtItemName->font();
    bold.setBold(true);
    txtItemName->setFont(bold);
    cmdNewGroup = button(this, QStringLiteral("cmdNewGroup"), QStringLiteral("..."), false);
    cmdNewGroup->setToolTip(QStringLiteral("New Group"));
    makeAccountBoxes();

    addPage(QStringLiteral("&General"), generalRows());
    addPage(QStringLiteral("Sales"), accountRows(true));
    addPage(QStringLiteral("Purchase"), accountRows(false));
    addCustomPage();
    finishLayout(6500, 4800);

    rules->apply(generalRules() + accountRules());
    connect(cmdNewGroup, &QPushButton::clicked, this, &dlgNarration::cmdNewGroup_Click);
}

void dlgNarration::clearBoxes()
{
    clearItemBoxes();
}

void dlgNarration::Form_Load2()
{
    const DbConn conn = cnCompany();
    if (!flgAdd) {
        if (const auto d = ReadNarration(conn, strMSTSrNo)) {
            setActive(d->active);
            showItemRow(conn, *d, true);
        }
    }
    codeBefore_ = txtItemCode->text();
    nameBefore_ = txtItemName->text();
    setUpCustom();
}

void dlgNarration::txtItemCode_Validate()
{
    reportingErrors(location(QStringLiteral("txtItemCode_Validate")), [this] {
        Hourglass busy;
        const QString code = txtItemCode->text();
        if (code.isEmpty()) return;
        if (const auto id = FindOtherNarration(cnCompany(), NarrationKey::Code, code, strMSTSrNo))
            switchTo(*id, QStringLiteral("(Item Code already Exists.) Editing Record to Item..."), txtItemCode, codeBefore_);
        else
            codeBefore_ = code;
    });
}

void dlgNarration::txtItemName_Validate()
{
    reportingErrors(location(QStringLiteral("txtItemName_Validate")), [this] {
        Hourglass busy;
        const QString name = txtItemName->text();
        if (name.isEmpty()) return;
        if (const auto id = FindOtherNarration(cnCompany(), NarrationKey::Name, name, strMSTSrNo))
            switchTo(*id, QStringLiteral("(Item already Exists.) Editing Record to Item..."), txtItemName, nameBefore_);
        else
            nameBefore_ = name;
    });
}

bool dlgNarration::IsDuplicate()
{
    if (!IsDuplicateItemName(cnCompany(), txtItemName->text(), strMSTSrNo)) return false;
    refuse(QStringLiteral("This Item already exists."), QStringLiteral("Dulicate Entry."), txtItemName);
    return true;
}

bool dlgNarration::IsValidate()
{
    return requireFilled(txtItemName);
}

void dlgNarration::saveRecord()
{
    NarrationDetails d;
    gatherItemRow(d);
    SaveNarration(cnCompany(), d, flgAdd, customValues());
}

void dlgNarration::cmdNewGroup_Click()
{
    reportingErrors(location(QStringLiteral("cmdNewGroup_Click")),
                    [this] { NewGroupFromDialog(QStringLiteral("Narrations"), location(QStringLiteral("cmdNewGroup_Click"))); });
}
