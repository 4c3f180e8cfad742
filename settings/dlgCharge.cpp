/*
 * Edits one row of a charge template. The constructor builds the boxes, the tab pages and the pick
 * rules; Form_Load2 fills them from the stored row named by TmplNo and SrNo; saveRecord gathers
 * them into a ChargeRow and stores it. The account boxes show a name but carry the account's id in
 * their Tag, and it is the Tag that is saved. Tab pages are told apart by a "Key" property. TmplNo
 * and SrNo must be set before the row is loaded or saved.
 */
#include "dlgCharge.h"

#include "BoxRules.h"
#include "Charges.h"
#include "FormKit.h"
#include "MasterSave.h"
#include "Messages.h"
#include "PickBox.h"
#include "RunState.h"
#include "Session.h"
#include "dlgChargeFormula.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::settings;

namespace {

const char* const kUpdate = "Update the all previous transactions.";

// Turns the stored rounding letter into the word shown. saveRecord goes the other way by keeping
// the first letter, so each word has to begin with its own letter. An unknown letter gives an
// empty box.
QString roundWord(const QString& letter)
{
    if (letter == u"U") return QStringLiteral("UPWARDS");
    if (letter == u"N") return QStringLiteral("NEAREST");
    if (letter == u"D") return QStringLiteral("DOWNWARDS");
    return {};
}

}  // namespace

dlgCharge::dlgCharge(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgCharge"), QStringLiteral("Charges"))
{
    setWindowTitle(QStringLiteral("Row Properties"));
    txtName = lineEdit(this, QStringLiteral("txtName"));
    txtCaption = lineEdit(this, QStringLiteral("txtCaption"));
    txtType = new PickBox(this, QStringLiteral("txtType"));
    txtMethod = new PickBox(this, QStringLiteral("txtMethod"));
    txtFormula = lineEdit(this, QStringLiteral("txtFormula"));
    cmdFormulaBuilder = button(this, QStringLiteral("cmdFormulaBuilder"), QStringLiteral("Formula Builder"), false);
    txtDefRate = lineEdit(this, QStringLiteral("txtDefRate"));
    txtRoundTo = new PickBox(this, QStringLiteral("txtRoundTo"));
    txtRoundBy = lineEdit(this, QStringLiteral("txtRoundBy"));
    txtSAcc = new PickBox(this, QStringLiteral("txtSAcc"));
    txtPAcc = new PickBox(this, QStringLiteral("txtPAcc"));
    txtSRColumn = new PickBox(this, QStringLiteral("txtSRColumn"));
    txtPRColumn = new PickBox(this, QStringLiteral("txtPRColumn"));
    chkUpdateSAcc = checkBox(this, QStringLiteral("chkUpdateSAcc"), QString::fromLatin1(kUpdate));
    chkUpdatePAcc = checkBox(this, QStringLiteral("chkUpdatePAcc"), QString::fromLatin1(kUpdate));
    chkUpdateSRCol = checkBox(this, QStringLiteral("chkUpdateSRCol"), QString::fromLatin1(kUpdate));
    chkUpdatePRCol = checkBox(this, QStringLiteral("chkUpdatePRCol"), QString::fromLatin1(kUpdate));
    for (PickBox* b : {txtType, txtMethod, txtRoundTo, txtSAcc, txtPAcc, txtSRColumn, txtPRColumn}) b->setClearsOnCtrlDelete(true);

    // The name, caption, type and method stand above the pages.
    auto* head = new QFormLayout;
    head->addRow(QStringLiteral("Name"), txtName);
    head->addRow(QStringLiteral("Caption"), txtCaption);
    head->addRow(QStringLiteral("Type"), txtType);
    head->addRow(QStringLiteral("Method"), txtMethod);

    auto* formula = new QVBoxLayout;
    formula->addWidget(txtFormula);
    formula->addWidget(cmdFormulaBuilder, 0, Qt::AlignRight);
    formula->addStretch();
    page(QStringLiteral("Formula"), QStringLiteral("Formula"), formula);
    auto* settingsPage = new QFormLayout;
    settingsPage->addRow(QStringLiteral("Default Rate"), txtDefRate);
    settingsPage->addRow(QStringLiteral("Roundoff to"), txtRoundTo);
    settingsPage->addRow(QStringLiteral("by"), txtRoundBy);
    page(QStringLiteral("Settings"), QStringLiteral("Settings"), settingsPage);
    auto* accounts = new QFormLayout;
    accounts->addRow(QStringLiteral("Sales Account"), txtSAcc);
    accounts->addRow(QString(), chkUpdateSAcc);
    accounts->addRow(QStringLiteral("Purchase Account"), txtPAcc);
    accounts->addRow(QString(), chkUpdatePAcc);
    page(QStringLiteral("Accounts"), QStringLiteral("Accounts"), accounts);
    auto* columns = new QFormLayout;
    columns->addRow(QStringLiteral("Sales Register Column"), txtSRColumn);
    columns->addRow(QString(), chkUpdateSRCol);
    columns->addRow(QStringLiteral("Purchase Register Column"), txtPRColumn);
    columns->addRow(QString(), chkUpdatePRCol);
    page(QStringLiteral("Tax Register Columns"), QStringLiteral("TaxRegisterColumns"), columns);
    setOptions(NoStatus);
    finishLayout(6500, 5200);
    // The head goes in at index 0 to stand above the tabs. This has to follow finishLayout,
    // because the insertion needs the dialog's finished layout to be there.
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) v->insertLayout(0, head);
    TabStrip->setObjectName(QStringLiteral("TabMain"));

    // Makes the callback that opens the pick list of one box, passing the handler name to pick.
    // The flag is true for the two account boxes, where the picked key matters because saveRecord
    // stores the Tag; for the other lists it stores the text.
    auto picker = [this](PickBox* box, const char* handler, bool key) {
        return [this, box, handler, key] { pick(box, QString::fromLatin1(handler), key); };
    };
    rules->apply({
        {txtName, BoxKind::Plain, OnLeave::Trim, 50},
        {txtCaption, BoxKind::Plain, OnLeave::Trim, 50},
        {txtType, BoxKind::List, OnLeave::Nothing, 0, {}, picker(txtType, "txtType_KeyDown", false)},
        {txtMethod, BoxKind::List, OnLeave::Nothing, 0, {}, picker(txtMethod, "txtMethod_KeyDown", false)},
        {txtFormula, BoxKind::Plain, OnLeave::Nothing, 0},
        {txtDefRate, BoxKind::Plain, OnLeave::Trim, 50},
        {txtRoundTo, BoxKind::List, OnLeave::Nothing, 0, {}, picker(txtRoundTo, "txtRoundTo_KeyDown", false)},
        {txtRoundBy, BoxKind::Plain, OnLeave::Trim, 50},
        {txtSAcc, BoxKind::List, OnLeave::Nothing, 0, {}, picker(txtSAcc, "txtSAcc_KeyDown", true)},
        {txtPAcc, BoxKind::List, OnLeave::Nothing, 0, {}, picker(txtPAcc, "txtPAcc_KeyDown", true)},
        {txtSRColumn, BoxKind::List, OnLeave::Nothing, 0, {}, picker(txtSRColumn, "txtSRColumn_KeyDown", false)},
        {txtPRColumn, BoxKind::List, OnLeave::Nothing, 0, {}, picker(txtPRColumn, "txtPRColumn_KeyDown", false)},
    });
    connect(cmdFormulaBuilder, &QPushButton::clicked, this, &dlgCharge::cmdFormulaBuilder_Click);
}

QWidget* dlgCharge::page(const QString& caption, const QString& key, QLayout* layout)
{
    QWidget* w = addPage(caption, layout);
    // The key is what Form_Load2 and tabKeys look for, so a caption can be reworded freely but a
    // key cannot: the page captioned "Tax Register Columns" is found as "TaxRegisterColumns".
    w->setProperty("Key", key);
    return w;
}

QStringList dlgCharge::tabKeys() const
{
    // Reads the tabs as they stand now, so pages that Form_Load2 took out for a total are missing
    // from the list.
    QStringList keys;
    for (int i = 0; i < TabStrip->count(); ++i) keys << TabStrip->widget(i)->property("Key").toString();
    return keys;
}

void dlgCharge::clearBoxes()
{
    for (QLineEdit* e : {txtName, txtCaption, txtFormula, txtDefRate, txtRoundBy}) e->clear();
    for (PickBox* b : {txtType, txtMethod, txtRoundTo, txtSAcc, txtPAcc, txtSRColumn, txtPRColumn}) {
        b->clear();
        // The tags are emptied along with the texts. An account id left in a Tag would be saved
        // with the next row although its box looks empty.
        b->setTag(QString());
    }
}

void dlgCharge::Form_Load2()
{
    // A new row has nothing stored to read, so the boxes and all four tabs stay as they are.
    if (flgAdd) return;
    const DbConn c = cnCompany();
    const auto row = ReadChargeRow(c, TmplNo, SrNo);
    // When no such row exists the boxes are left alone and the steps below work with what they
    // hold.
    if (row) {
        txtName->setText(row->name);
        txtCaption->setText(row->caption);
        txtType->setText(row->type);
        txtMethod->setText(row->method);
        txtDefRate->setText(row->rate.toString());
        txtRoundBy->setText(row->roundBy.toString());
        txtFormula->setText(row->formula);
        // A register column without a value is shown as an empty box.
        txtSRColumn->setText(row->sRegCol.value_or(QString()));
        txtPRColumn->setText(row->pRegCol.value_or(QString()));
        txtRoundTo->setText(roundWord(row->roundTo));
        // The ids go into the tags first; the loop at the end of this method looks up the names
        // from them.
        txtSAcc->setTag(QString::number(row->sAccId));
        txtPAcc->setTag(QString::number(row->pAccId));
    }
    // The totals post nothing of their own: no accounts, no register columns.
    static const QStringList totals{QStringLiteral("GRANDTOTAL"), QStringLiteral("COLUMNTOTAL"), QStringLiteral("SUBTOTAL")};
    if (totals.contains(txtType->text())) {
        // The loop runs backwards because removing a tab shifts those after it. Going forwards,
        // removing Accounts at 2 would move the register page from 3 to 2 and the loop would step
        // over it. Removing a tab does not delete its page, so the boxes on it still exist and
        // saveRecord can go on reading them.
        for (int i = TabStrip->count() - 1; i >= 0; --i) {
            const QString key = TabStrip->widget(i)->property("Key").toString();
            if (key == u"Accounts" || key == u"TaxRegisterColumns") TabStrip->removeTab(i);
        }
    }
    // An account without a name leaves its box text untouched, while the Tag keeps the id, so
    // saving without a new pick stores the same account again.
    for (PickBox* b : {txtSAcc, txtPAcc})
        if (const auto name = AccountName(c, modData::ToDBAmt(b->Tag()).toLongLong()); name && !name->isEmpty()) b->setText(*name);
}

void dlgCharge::saveRecord()
{
    // Every value is taken from the boxes, including those on pages that are not shown, so a box
    // left empty overwrites what the row held.
    ChargeRow row;
    row.tmplId = TmplNo;
    row.srNo = SrNo;
    row.name = txtName->text().trimmed();
    row.caption = txtCaption->text().trimmed();
    row.type = txtType->text().trimmed();
    row.method = txtMethod->text().trimmed();
    row.rate = modData::ToDBAmt(txtDefRate->text().trimmed());
    // "NEAREST" is stored as "N", and an empty box as an empty string.
    row.roundTo = txtRoundTo->text().left(1);
    row.roundBy = modData::ToDBAmt(txtRoundBy->text().trimmed());
    row.formula = txtFormula->text().trimmed();
    row.sRegCol = txtSRColumn->text().trimmed();
    row.pRegCol = txtPRColumn->text().trimmed();
    // The account is taken from the Tag, not the text, so changing only the text of the box does
    // not change the account saved.
    row.sAccId = modData::ToDBAmt(txtSAcc->Tag().trimmed()).toLongLong();
    row.pAccId = modData::ToDBAmt(txtPAcc->Tag().trimmed()).toLongLong();
    // Each tick asks for its own change to be carried into saved documents, independently of the
    // other three.
    ChargeRewrites rewrites;
    rewrites.sRegCol = chkUpdateSRCol->isChecked();
    rewrites.pRegCol = chkUpdatePRCol->isChecked();
    rewrites.sAcc = chkUpdateSAcc->isChecked();
    rewrites.pAcc = chkUpdatePAcc->isChecked();
    SaveChargeRow(cnCompany(), row, flgAdd, rewrites);
}

void dlgCharge::cmdFormulaBuilder_Click()
{
    // The dialog is a local object, so it is gone once it closes, and an error raised while it
    // opens or runs is reported under this handler's name.
    reportingErrors(location(QStringLiteral("cmdFormulaBuilder_Click")), [this] {
        dlgChargeFormula d(this);
        shell::runDialog(d);
    });
}
