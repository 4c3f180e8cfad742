/*
 * Edits one ledger account. The constructor builds the boxes and their rules, Form_Load2 fills
 * them from the stored account, and saveRecord gathers them into one AccountDetails for
 * SaveAccount. Leaving the code or name box searches for another account with the same value and,
 * if one is found, hands its id to switchTo. Each search is given strMSTSrNo, the id of the
 * account being edited, and flgAdd tells a new account from an edit.
 */
#include "dlgAccount.h"

#include "Accounts.h"
#include "BoxRules.h"
#include "FormKit.h"
#include "MasterSave.h"
#include "Messages.h"
#include "PickBox.h"
#include "RunState.h"
#include "dlgTabCats.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace ovik;
using namespace ovik::masters;

namespace {

// The name box of a party's or a bank's account stays as the list window
// set it; another account's is open.
bool nameLocked(const QString& ledgerType)
{
    // The comparison is exact and minds the letter case: "Customer" locks the name, while
    // "customer" or an empty type leaves it open.
    return ledgerType == QStringLiteral("Customer") || ledgerType == QStringLiteral("Supplier") ||
           ledgerType == QStringLiteral("Bank");
}

}  // namespace

dlgAccount::dlgAccount(QWidget* parent)
    : MasterDialogBase(parent, QStringLiteral("dlgAccount"), QStringLiteral("Accounts"))
{
    setWindowTitle(QStringLiteral("Account Details"));
    strTabName = QStringLiteral("Accounts");
    txtCode = lineEdit(this, QStringLiteral("txtCode"));
    setTip(txtCode, QStringLiteral("Account Code (Type - Alphanumeric. Length - 20.)"));
    txtAccountName = lineEdit(this, QStringLiteral("txtAccountName"));
    setTip(txtAccountName, QStringLiteral("Account Name (Type - Alphanumeric. Length - 40.)"));
    QFont bold = txtAccountName->font();
    bold.setBold(true);
    txtAccountName->setFont(bold);
    txtLedgerType = new PickBox(this, QStringLiteral("txtLedgerType"));
    setTip(txtLedgerType, QStringLiteral("LedgerType (Type - Alphanumeric. Length - 20.)"));
    txtLedgerType->setClearsOnCtrlDelete(true);
    txtGroup = new PickBox(this, QStringLiteral("txtGroup"));
    setTip(txtGroup, QStringLiteral("Group Name (Type - Alphanumeric. Length - 25.)"));
    cmdNewGroup = button(this, QStringLiteral("cmdNewGroup"), QString(), false);
    cmdNewGroup->setToolTip(QStringLiteral("New Group"));
    cmdNewGroup->setText(QStringLiteral("..."));
    txtOpBalance = lineEdit(this, QStringLiteral("txtOpBalance"));
    setTip(txtOpBalance, QStringLiteral("Opening Balance (Type - Numeric. Length - 20.)"));
    txtOpBalance->setAlignment(Qt::AlignRight);
    txtOPSign = new PickBox(this, QStringLiteral("txtOPSign"));
    setTip(txtOPSign, QStringLiteral("Opening Balance Sign (Type - Numeric. Length - 25.)"));
    txtOPSign->setClearsOnCtrlDelete(true);

    auto* general = new QFormLayout;
    general->addRow(QStringLiteral("Code"), txtCode);
    general->addRow(QStringLiteral("Account Name"), txtAccountName);
    general->addRow(QStringLiteral("Ledger Type"), txtLedgerType);
    auto* group = new QHBoxLayout;
    group->addWidget(txtGroup);
    group->addWidget(cmdNewGroup);
    general->addRow(QStringLiteral("Group"), group);
    auto* other = new QFormLayout;
    other->addRow(QStringLiteral("Opening Balance"), txtOpBalance);
    other->addRow(QStringLiteral("Balance Sign"), txtOPSign);
    addPage(QStringLiteral("&General"), general);
    addPage(QStringLiteral("Other"), other);
    addCustomPage();
    finishLayout(6000, 4200);
    showButtonTips();
    setTabOrder(txtCode, txtAccountName);
    setTabOrder(txtAccountName, txtLedgerType);
    setTabOrder(txtLedgerType, txtGroup);
    setTabOrder(txtGroup, txtOpBalance);
    setTabOrder(txtOpBalance, txtOPSign);
    setTabOrder(txtOPSign, chkActive);

    // The limits 20 and 40 repeat the lengths named in the tips above, so change both together.
    // The list boxes have neither a length nor a trim, as their text comes from pick().
    rules->apply({
        {txtCode, BoxKind::Plain, OnLeave::Trim, 20, [this] { txtCode_Validate(); }},
        {txtAccountName, BoxKind::Plain, OnLeave::Trim, 40, [this] { txtAccountName_Validate(); }},
        {txtLedgerType, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtLedgerType, QStringLiteral("txtLedgerType_KeyDown"), false); }},
        {txtGroup, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtGroup, QStringLiteral("txtGroup_KeyDown"), false); }},
        {txtOpBalance, BoxKind::Plain, OnLeave::Trim, 20},
        {txtOPSign, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtOPSign, QStringLiteral("txtOPSign_KeyDown"), false); }},
    });
    connect(cmdNewGroup, &QPushButton::clicked, this, &dlgAccount::cmdNewGroup_Click);
}

// Empties text and tags alike: a PickBox carries a tag beside its text, and clearing only the text
// would leave the previous record's tag behind.
void dlgAccount::clearBoxes()
{
    // The casts give the braced list a single element type; QLineEdit* and PickBox* mixed in one
    // list would not compile.
    for (QLineEdit* e : {txtCode, txtAccountName, static_cast<QLineEdit*>(txtLedgerType), static_cast<QLineEdit*>(txtGroup),
                         txtOpBalance, static_cast<QLineEdit*>(txtOPSign)})
        e->setText(QString());
    for (PickBox* b : {txtLedgerType, txtGroup, txtOPSign}) b->setTag(QString());
}

// An edit reads the account by strMSTSrNo. A new account, or one that is not found, skips the
// reading and keeps what the boxes hold.
void dlgAccount::Form_Load2()
{
    if (!flgAdd) {
        if (const auto d = ReadAccount(cnCompany(), strMSTSrNo)) {
            txtCode->setText(d->code);
            txtAccountName->setText(d->name);
            txtLedgerType->setText(d->ledgerType);
            txtGroup->setText(d->group);
            setActive(d->active);
            // The stored amount becomes screen text at the configured scale here, and saveRecord
            // turns it back with ToDBAmt, so the two conversions must stay paired.
            txtOpBalance->setText(modData::ToScreenAmt(d->opBalance, rs().opt.op_var_AmtScale));
            txtOPSign->setText(d->opSign);
        }
    }
    // Taken after the boxes are filled; taken earlier, they would hold the previous record's code
    // and name, and switchTo would be given those.
    codeBefore_ = txtCode->text();
    nameBefore_ = txtAccountName->text();
    setUpCustom();
}

// A code held by another account goes to switchTo with that account's id; a free one becomes the
// new codeBefore_. With "A1" loaded, a change to a free "A2" is remembered, and a later clash on
// "A3" passes "A2" to switchTo. An empty code is not searched for and leaves the remembered one
// alone.
void dlgAccount::txtCode_Validate()
{
    reportingErrors(location(QStringLiteral("txtCode_Validate")), [this] {
        Hourglass busy;
        const QString code = txtCode->text();
        if (code.isEmpty()) return;
        if (const auto id = FindOtherAccount(cnCompany(), AccountKey::Code, code, strMSTSrNo))
            switchTo(*id, QStringLiteral("(Account Code already Exists.) Editing Record to Account..."), txtCode, codeBefore_);
        else
            codeBefore_ = code;
    });
}

// Works on the name as txtCode_Validate does on the code, and after a successful switch also
// decides whether the name box is open.
void dlgAccount::txtAccountName_Validate()
{
    reportingErrors(location(QStringLiteral("txtAccountName_Validate")), [this] {
        Hourglass busy;
        const QString name = txtAccountName->text();
        if (name.isEmpty()) return;
        if (const auto id = FindOtherAccount(cnCompany(), AccountKey::Name, name, strMSTSrNo)) {
            if (switchTo(*id, QStringLiteral("(Account already Exists.) Editing Record to Account..."), txtAccountName, nameBefore_))
                // The name box follows the found account as the list window
                // would set it.
                txtAccountName->setEnabled(!nameLocked(txtLedgerType->text()));
        } else {
            nameBefore_ = name;
        }
    });
}

// The account's own id goes along so that saving under an unchanged name does not count as a
// duplicate. It returns true once the user has been told.
bool dlgAccount::IsDuplicate()
{
    if (!IsDuplicateAccountName(cnCompany(), txtAccountName->text(), strMSTSrNo)) return false;
    refuse(QStringLiteral("This Account already exists."), QStringLiteral("Dulicate Entry."), txtAccountName);
    return true;
}

// The name is the one box this dialog insists on; code, ledger type, group and balance may be left
// empty here.
bool dlgAccount::IsValidate()
{
    return requireFilled(txtAccountName);
}

// Takes the boxes as they stand and checks nothing itself. The custom values go in the same call
// as the account's own fields.
void dlgAccount::saveRecord()
{
    AccountDetails d;
    d.id = strMSTSrNo;
    d.code = txtCode->text();
    d.name = txtAccountName->text();
    d.ledgerType = txtLedgerType->text();
    d.group = txtGroup->text();
    d.active = isActive();
    d.opBalance = modData::ToDBAmt(txtOpBalance->text());
    d.opSign = txtOPSign->text();
    SaveAccount(cnCompany(), d, flgAdd, customValues());
}

void dlgAccount::cmdNewGroup_Click()
{
    reportingErrors(location(QStringLiteral("cmdNewGroup_Click")), [this] {
        NewGroupFromDialog(strTabName.isEmpty() ? QStringLiteral("Accounts") : strTabName, location(QStringLiteral("cmdNewGroup_Click")));
    });
}
