/*
 * Edits the properties of one document type on four pages that share one area, switched by a tab
 * bar. Form_Load builds the tabs and calls loadType, which resets everything and then, for an
 * existing type, fills the boxes from its record. Picked values live in two places: the text shows
 * a name, while the Tag holds the id or code that details() stores; the two signs are the
 * exception and are stored as text. cmdSave_Click runs the checks, gathers the boxes through
 * details() and leaves the stored id in strMSTSrNo. The opener must set flgAdd and strMSTSrNo
 * before Form_Load.
 */
#include "dlgDocProp.h"

#include "FormKit.h"
#include "Messages.h"
#include "PickBox.h"
#include "PickList.h"
#include "PickListForms.h"
#include "RunState.h"
#include "Session.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::settings;

namespace {

// Serves as the object name and as the first part of each error location, as in
// "dlgDocProp.Form_Load".
const QString kForm = QStringLiteral("dlgDocProp");

QString where(const char* procedure)
{
    return kForm + u'.' + QLatin1String(procedure);
}

PickBox* pickBox(QWidget* parent, const QString& name)
{
    auto* b = new PickBox(parent, name);
    // Here only the list key and typed characters open the list.
    b->setDoubleClickOpens(false);
    return b;
}

// A stored AUTO/MANUAL column ticks its "Locked" box.
bool locked(const QString& type)
{
    return type.toUpper() == QStringLiteral("AUTO");
}

// The reverse of locked(). A stored "auto" loads ticked and is saved as "AUTO"; an empty or any
// other value loads unticked and is saved as "MANUAL".
QString lockType(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("AUTO") : QStringLiteral("MANUAL");
}

// An empty Tag, as initCtls leaves it, or one that is no 32-bit number gives 0.
qint32 tagNumber(const PickBox* box)
{
    return box->Tag().trimmed().toInt();
}

// Ticks the entry with this name, or appends it ticked when the list lacks it, so a stored type
// outside the offered ones is not lost on the next save. The name must come in capitals, because
// only the entry's text is converted for the comparison.
void checkEntry(QListWidget* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().toUpper() == name) {
            list->item(i)->setCheckState(Qt::Checked);
            return;
        }
    }
    auto* item = new QListWidgetItem(name, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
}

// Replaces the whole list, ticks included, so it has to run before stored codes are ticked. The
// explicit unchecked state matters: an item without any check state shows no check box.
void fillLedgerTypes(QListWidget* list, const QStringList& names)
{
    list->clear();
    for (const QString& n : names) {
        auto* item = new QListWidgetItem(n, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Joins the codes of the ticked entries in list order, each followed by a semicolon: codes A and B
// give "A;B;", no ticks give an empty string. SetAccCode depends on that closing semicolon.
QString codesOf(const QListWidget* list)
{
    QString out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out += modData::GetLedgerTypeCode(list->item(i)->text()) + u';';
    return out;
}

QGridLayout* grid(QWidget* page)
{
    auto* g = new QGridLayout(page);
    g->setColumnStretch(1, 1);
    return g;
}

// Adds a caption and its box below what the grid already holds. An empty QGridLayout already
// counts one row, so the first pair lands in row 1 and row 0 stays free. The label pointer is
// handed out only for captions that are enabled and disabled later.
void row(QGridLayout* g, QWidget* parent, const QString& caption, QWidget* box, QLabel** label = nullptr)
{
    auto* l = new QLabel(caption, parent);
    l->setBuddy(box);
    const int r = g->rowCount();
    g->addWidget(l, r, 0);
    g->addWidget(box, r, 1);
    if (label) *label = l;
}

}  // namespace

dlgDocProp::dlgDocProp(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Document Proprties"));
    setModal(true);

    // The name columns' widths bound the boxes.
    txtDocName = lineEdit(this, QStringLiteral("txtDocName"), 50);
    txtDocSName = lineEdit(this, QStringLiteral("txtDocSName"), 10);
    chkPromptAnCat = checkBox(this, QStringLiteral("chkPromptAnCat"), QStringLiteral("Prompt Analysis Categories."));
    auto* names = new QGridLayout;
    names->setColumnStretch(1, 1);
    row(names, this, QStringLiteral("Document Name"), txtDocName);
    row(names, this, QStringLiteral("Short Name"), txtDocSName);
    names->addWidget(chkPromptAnCat, names->rowCount(), 1);

    TabHead = new QTabBar(this);
    TabHead->setObjectName(QStringLiteral("TabHead"));
    auto* pages = new QWidget(this);
    auto* stack = new QGridLayout(pages);
    stack->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto* f = new QFrame(pages);
        f->setObjectName(QStringLiteral("frDetails%1").arg(i));
        f->setFrameShape(QFrame::StyledPanel);
        f->hide();
        // All four frames sit in the same cell, so only one may be shown at a time; TabHead_Click
        // sees to that. Their order in frDetails must be the order of the tabs.
        stack->addWidget(f, 0, 0);
        frDetails << f;
    }

    // General Details
    QWidget* p = frDetails[0];
    QGridLayout* g = grid(p);
    txtTXNType = pickBox(p, QStringLiteral("txtTXNType"));
    txtFormType = pickBox(p, QStringLiteral("txtFormType"));
    chkInv = checkBox(p, QStringLiteral("chkInv"), QStringLiteral("This Documents Affects Inventory."));
    txtInvSign = pickBox(p, QStringLiteral("txtInvSign"));
    chkAcc = checkBox(p, QStringLiteral("chkAcc"), QStringLiteral("This Documents Affects Accounts."));
    txtAccSign = pickBox(p, QStringLiteral("txtAccSign"));
    row(g, p, QStringLiteral("Document Type"), txtTXNType);
    row(g, p, QStringLiteral("Form Type"), txtFormType);
    g->addWidget(chkInv, g->rowCount(), 0, 1, 2);
    row(g, p, QStringLiteral("Inventory Sign"), txtInvSign, &lblInvSign);
    g->addWidget(chkAcc, g->rowCount(), 0, 1, 2);
    row(g, p, QStringLiteral("Account Sign "), txtAccSign, &lblAccSign);
    lblInvSign->setObjectName(QStringLiteral("lblInvSign"));
    lblAccSign->setObjectName(QStringLiteral("lblAccSign"));
    // The stretch goes to a row below the last one, which keeps the boxes together at the top of
    // the page.
    g->setRowStretch(g->rowCount(), 1);

    // Default Values
    p = frDetails[1];
    g = grid(p);
    txtDefParty = pickBox(p, QStringLiteral("txtDefParty"));
    txtDefAcc = pickBox(p, QStringLiteral("txtDefAcc"));
    txtDefTemplate = pickBox(p, QStringLiteral("txtDefTemplate"));
    txtDefLoc = pickBox(p, QStringLiteral("txtDefLoc"));
    txtPrnFormat = pickBox(p, QStringLiteral("txtPrnFormat"));
    row(g, p, QStringLiteral("Default Party"), txtDefParty);
    row(g, p, QStringLiteral("Default Account"), txtDefAcc);
    row(g, p, QStringLiteral("Default Template"), txtDefTemplate);
    row(g, p, QStringLiteral("Default Location"), txtDefLoc);
    row(g, p, QStringLiteral("Printing Format"), txtPrnFormat);
    g->setRowStretch(g->rowCount(), 1);
    // A chosen default can be taken away again.
    for (PickBox* b : {txtDefParty, txtDefAcc, txtDefTemplate, txtDefLoc, txtPrnFormat}) b->setClearsOnCtrlDelete(true);

    // Numbering
    p = frDetails[2];
    auto* numbering = new QVBoxLayout(p);
    // Builds one framed group and hands its check box and edit box back through the reference
    // parameters, so each call sets two members. The check box takes row 0, and row() then puts
    // the edit box in row 1.
    const auto part = [&](const QString& caption, const QString& lockName, QCheckBox*& lock, const QString& boxCaption,
                          const QString& boxName, QLineEdit*& box) {
        auto* frame = new QGroupBox(caption, p);
        lock = checkBox(frame, lockName, QStringLiteral("Locked"));
        box = lineEdit(frame, boxName, 10);
        QGridLayout* fg = grid(frame);
        fg->addWidget(lock, 0, 0, 1, 2);
        row(fg, frame, boxCaption, box);
        numbering->addWidget(frame);
    };
    part(QStringLiteral("Prefix"), QStringLiteral("chkPrefixType"), chkPrefixType, QStringLiteral("Format Text"),
         QStringLiteral("txtDocNoPrefix"), txtDocNoPrefix);
    part(QStringLiteral("Document Number"), QStringLiteral("chkDocNoType"), chkDocNoType,
         QStringLiteral("Start Numbers from"), QStringLiteral("txtDocNoStart"), txtDocNoStart);
    part(QStringLiteral("Suffix "), QStringLiteral("chkSuffixType"), chkSuffixType, QStringLiteral("Format Text"),
         QStringLiteral("txtDocNoSuffix"), txtDocNoSuffix);
    txtDocNoSepChar = lineEdit(p, QStringLiteral("txtDocNoSepChar"), 1);
    txtDocNoRenumber = lineEdit(p, QStringLiteral("txtDocNoRenumber"), 10);
    auto* rest = new QGridLayout;
    rest->setColumnStretch(1, 1);
    row(rest, p, QStringLiteral("Seperator Character"), txtDocNoSepChar);
    row(rest, p, QStringLiteral("Renumbering Period"), txtDocNoRenumber);
    numbering->addLayout(rest);
    numbering->addStretch();

    // Accounts: the header list on the left.
    p = frDetails[3];
    auto* accounts = new QGridLayout(p);
    lstHAccCode = listBox(p, QStringLiteral("lstHAccCode"));
    lstDAccCode = listBox(p, QStringLiteral("lstDAccCode"));
    accounts->addWidget(new QLabel(QStringLiteral("Header Account List (if any)"), p), 0, 0);
    accounts->addWidget(new QLabel(QStringLiteral("Detail Account List (if any)"), p), 0, 1);
    accounts->addWidget(lstHAccCode, 1, 0);
    accounts->addWidget(lstDAccCode, 1, 1);

    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    auto* v = new QVBoxLayout(this);
    v->addLayout(names);
    v->addWidget(TabHead);
    v->addWidget(pages, 1);
    v->addLayout(buttons);
    resize(twipsToPixels(6600), twipsToPixels(6400));

    // tabBarClicked comes before the tab bar changes its current tab, so the handler can still
    // note the page being left.
    connect(TabHead, &QTabBar::tabBarClicked, this, [this] { TabHead_BeforeClick(); });
    // The index is -1 when no tab is left, which is skipped. TabHead_Click counts from 1, hence
    // the added one.
    connect(TabHead, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0) TabHead_Click(i + 1);
    });
    connect(chkInv, &QCheckBox::toggled, this, [this] { chkInv_Click(); });
    connect(chkAcc, &QCheckBox::toggled, this, [this] { chkAcc_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, &dlgDocProp::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgDocProp::cmdCancel_Click);
    // Ties each box to the list it opens. A new pick box needs a line here, or its demand for a
    // list goes unanswered.
    const QPair<PickBox*, EditorList> lists[] = {
        {txtTXNType, EditorList::Category}, {txtFormType, EditorList::FormKind},  {txtInvSign, EditorList::InvSign},
        {txtAccSign, EditorList::AccSign},  {txtDefParty, EditorList::Party},     {txtDefAcc, EditorList::Account},
        {txtDefTemplate, EditorList::Template}, {txtDefLoc, EditorList::Location}, {txtPrnFormat, EditorList::PrintFormat}};
    for (const auto& [box, list] : lists) {
        const QString handler = kForm + u'.' + box->objectName() + QStringLiteral("_KeyDown");
        // The lambda copies box, list and handler because the array and the loop variables are
        // gone by the time the user asks for a list.
        connect(box, &PickBox::listDemanded, this, [this, box, list, handler] { pickFor(box, list, handler); });
    }
}

dlgDocProp::~dlgDocProp() = default;

void dlgDocProp::Form_Load()
{
    const modData::BusyScope busy;
    reportingErrors(where("Form_Load"), [this] {
        // Removing and adding tabs changes the current tab; with signals blocked, no page is
        // switched while the tabs are being rebuilt.
        const QSignalBlocker block(TabHead);
        while (TabHead->count() > 0) TabHead->removeTab(0);
        TabHead->addTab(QStringLiteral("General Details"));
        TabHead->addTab(QStringLiteral("Default Values"));
        TabHead->addTab(QStringLiteral("Numbering"));
        TabHead->addTab(QStringLiteral("Accounts"));
        const QStringList keys{QStringLiteral("GeneralDetails"), QStringLiteral("DefaultValues"),
                               QStringLiteral("Numbering"), QStringLiteral("Account")};
        for (int i = 0; i < keys.size(); ++i) TabHead->setTabData(i, keys[i]);
    });
    // Loading has its own error guard, separate from the one around building the tabs.
    reportingErrors(where("Form_Load"), [this] { loadType(); });
}

// Resets the dialog first, then fills it in an order that matters: the ledger lists before their
// ticks, and the ids and codes in the Tags before the names that are shown for them.
void dlgDocProp::loadType()
{
    initCtls();
    // A new type opens on its first page with the ledger types to choose from.
    TabHead->setCurrentIndex(0);
    // Called directly because setCurrentIndex emits nothing when the first tab is current already,
    // and the page would then not be shown. If the signal did come, the second call just shows the
    // same page again.
    TabHead_Click(1);
    const DbConn conn = cnCompany();
    const QStringList ledgerTypes = ledgerTypeNames(conn);
    fillLedgerTypes(lstHAccCode, ledgerTypes);
    fillLedgerTypes(lstDAccCode, ledgerTypes);
    // Only a new type gets its short name, category and form kind.
    txtDocSName->setReadOnly(!flgAdd);
    txtTXNType->setEnabled(flgAdd);
    txtFormType->setEnabled(flgAdd);
    // For a new type, for id 0 and for an id that is not found, the boxes stay as initCtls left
    // them.
    if (flgAdd || strMSTSrNo == 0) return;

    const std::optional<doctypes::DocType> t = doctypes::typeById(conn, strMSTSrNo);
    if (!t) return;
    txtDocName->setText(t->DocName);
    txtDocSName->setText(t->DocSName);
    // Only the ids go into the Tags here; the names to show follow at the end of the method.
    txtDefAcc->setTag(QString::number(t->DefAccID));
    txtDefLoc->setTag(QString::number(t->DefLocID));
    txtDefParty->setTag(QString::number(t->DefPartyID));
    txtDefTemplate->setTag(QString::number(t->DefTmplID));
    // Ticks the stored codes in the lists filled above; filling them later would wipe the ticks.
    SetAccCode(t->DocHAccCode, QStringLiteral("H"));
    SetAccCode(t->DocDAccCode, QStringLiteral("D"));
    txtTXNType->setTag(t->TXNType);
    txtFormType->setTag(t->FormType);
    chkDocNoType->setChecked(locked(t->DocNoType));
    chkPrefixType->setChecked(locked(t->DocNoPrefixType));
    chkSuffixType->setChecked(locked(t->DocNoSuffixType));
    txtDocNoPrefix->setText(t->DocNoPrefix);
    txtDocNoSuffix->setText(t->DocNoSuffix);
    // A missing start number shows as an empty box, not as 0.
    txtDocNoStart->setText(t->DocNoStart ? QString::number(*t->DocNoStart) : QString());
    txtDocNoSepChar->setText(t->DocNoSepChar);
    txtDocNoRenumber->setText(t->DocNoRenumber);
    txtPrnFormat->setTag(QString::number(t->DocRptID));
    txtInvSign->setText(t->DocInvSign);
    // The record has no flag of its own for inventory: a stored sign means yes, an empty one no.
    // Ticking the box also enables the sign box through chkInv_Click. The account sign works the
    // same way.
    chkInv->setChecked(!t->DocInvSign.isEmpty());
    txtAccSign->setText(t->DocAccSign);
    chkAcc->setChecked(!t->DocAccSign.isEmpty());
    chkPromptAnCat->setChecked(t->DocAnCatPrompt);

    const DocTypeNames n = namesOf(conn, *t);
    const QPair<PickBox*, QString> shown[] = {{txtPrnFormat, n.report}, {txtDefParty, n.party},
                                              {txtDefAcc, n.account},   {txtDefLoc, n.location},
                                              {txtDefTemplate, n.tmpl}, {txtTXNType, n.category},
                                              {txtFormType, n.formKind}};
    // Where no name was found the box stays blank, but its Tag keeps the stored id, so saving does
    // not drop it.
    for (const auto& [box, name] : shown)
        if (!name.isEmpty()) box->setText(name);
}

void dlgDocProp::initCtls()
{
    reportingErrors(where("initCtls"), [this] {
        for (QLineEdit* b : {static_cast<QLineEdit*>(txtDocName), static_cast<QLineEdit*>(txtDocSName),
                             static_cast<QLineEdit*>(txtTXNType), static_cast<QLineEdit*>(txtFormType),
                             static_cast<QLineEdit*>(txtInvSign), static_cast<QLineEdit*>(txtAccSign)})
            b->clear();
        for (PickBox* b : {txtDefAcc, txtDefLoc, txtDefParty, txtDefTemplate, txtPrnFormat}) {
            b->clear();
            b->setTag(QString());
        }
        for (QLineEdit* b : {txtDocNoPrefix, txtDocNoStart, txtDocNoSuffix, txtDocNoRenumber, txtDocNoSepChar}) b->clear();
        for (QCheckBox* c : {chkPromptAnCat, chkAcc, chkInv, chkDocNoType, chkPrefixType, chkSuffixType})
            c->setChecked(false);
        // Unticking the boxes above is not enough to disable these: toggled is emitted only on a
        // change, and on the first opening the boxes are unticked already.
        for (QWidget* w : {static_cast<QWidget*>(lblAccSign), static_cast<QWidget*>(lblInvSign),
                           static_cast<QWidget*>(txtAccSign), static_cast<QWidget*>(txtInvSign)})
            w->setEnabled(false);
        lstHAccCode->clear();
        lstDAccCode->clear();
    });
}

// Ticks the ledger types of a stored code string in the header list for "H" and in the detail list
// for any other value.
void dlgDocProp::SetAccCode(const QString& DocAccountString, const QString& strListType)
{
    reportingErrors(where("SetAccCode"), [&] {
        qsizetype from = 0;
        // Each turn takes the text up to the next semicolon. For "A;B;" the codes start at 0 and
        // 2, and the search from 4 finds nothing and ends the loop. An empty string ends it at
        // once, and text after the last semicolon is not read.
        for (;;) {
            const qsizetype end = DocAccountString.indexOf(u';', from);
            if (end < 0) return;
            const QString code = DocAccountString.mid(from, end - from).toUpper();
            // Put in capitals because checkEntry expects the name that way.
            const QString name = modData::GetLedgerTypeName(code).toUpper();
            if (strListType == QStringLiteral("H")) CheckHAccEle(name);
            else CheckDAccEle(name);
            from = end + 1;
        }
    });
}

void dlgDocProp::CheckHAccEle(const QString& strEleName)
{
    checkEntry(lstHAccCode, strEleName);
}

void dlgDocProp::CheckDAccEle(const QString& strEleName)
{
    checkEntry(lstDAccCode, strEleName);
}

QString dlgDocProp::GetHAccCode() const
{
    return codesOf(lstHAccCode);
}

QString dlgDocProp::GetDAccCode() const
{
    return codesOf(lstDAccCode);
}

// Runs on the press, while the old tab is still current. Without a current tab the index is -1,
// and max turns it into 0, the first page, so that it stays a valid index into frDetails.
void dlgDocProp::TabHead_BeforeClick()
{
    leavingPage_ = std::max(0, TabHead->currentIndex());
}

// Shows page index, counted from 1, and hides the others; a number outside 1 to 4 is ignored. It
// may be called again for the page already showing, which callers use after setCurrentIndex.
void dlgDocProp::TabHead_Click(int index)
{
    reportingErrors(where("TabHead_Click"), [&] {
        if (index < 1 || index > frDetails.size()) return;
        // Hiding first keeps the page of a second click on its tab showing.
        frDetails[leavingPage_]->hide();
        for (int i = 0; i < frDetails.size(); ++i)
            if (i != index - 1) frDetails[i]->hide();
        frDetails[index - 1]->show();
        // Kept up to date here as well, since page changes by keyboard or from code do not pass
        // through TabHead_BeforeClick.
        leavingPage_ = index - 1;
    });
}

// Opens the list for one box and stores the choice in its Tag. The handler name serves only as the
// error location.
void dlgDocProp::pickFor(PickBox* box, EditorList list, const QString& handler)
{
    reportingErrors(handler, [&] {
        const PickListDef def = editorList(list, txtFormType->Tag());
        QString query = def.query;
        // The form kinds depend on the chosen document type and the printing formats on the chosen
        // form type, so those codes are put into the query from the Tags of the other boxes.
        if (list == EditorList::FormKind) query = withParameter(query, txtTXNType->Tag());
        if (list == EditorList::PrintFormat) query = withParameter(query, txtFormType->Tag());
        modData::SetList(QString(), QString(), QString(), query, def.keyName, true, box->text(), 1, box, def.captions,
                         def.caption);
        const QString key = rs().FlyListKey;
        // An empty key means nothing was picked, and the Tag keeps its former value.
        if (key.isEmpty()) return;
        box->setTag(key);
        // For these two lists the record stores a code rather than the list's key, so the Tag is
        // replaced by the code looked up for that key.
        if (list == EditorList::Category) box->setTag(categoryCode(cnCompany(), key));
        if (list == EditorList::FormKind) box->setTag(formKindCode(cnCompany(), key));
    });
}

bool dlgDocProp::IsDuplicate()
{
    // A check that cannot be made stops the save.
    return reportingErrors(
        where("IsDuplicate"),
        [this] {
            // A new type passes 0; an existing one passes its own id, so it can be told from other
            // records with the same names.
            if (!isDuplicateDocType(cnCompany(), txtDocName->text(), txtDocSName->text(), flgAdd ? 0 : strMSTSrNo))
                return false;
            MsgBox(QStringLiteral("This Document already exists."), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("Dulicate Entry."));
            return true;
        },
        true);
}

// Checks the boxes in the order of the table and stops at the first one that is empty or blank,
// giving one message and moving the focus there.
bool dlgDocProp::IsValidate()
{
    const QPair<QLineEdit*, const char*> required[] = {
        {txtDocName, "Name can not be empty."},
        {txtDocSName, "Short Name can not be empty."},
        {txtTXNType, "Document Type can not be empty."},
        {txtFormType, "Form Type can not be empty."}};
    for (const auto& [box, message] : required) {
        if (!box->text().trimmed().isEmpty()) continue;
        MsgBox(QString::fromLatin1(message), MsgIcon::Critical);
        // These two boxes lie on the first page, which must be showing before the focus goes to
        // them. The names stand above the tabs and need no switch.
        if (box == txtTXNType || box == txtFormType) {
            TabHead->setCurrentIndex(0);
            TabHead_Click(1);
        }
        box->setFocus();
        return false;
    }
    return true;
}

// Collects all the boxes except the start number, which cmdSave_Click adds once it has been
// checked. Types and defaults come from the Tags, so a text without a Tag behind it is not stored.
DocTypeDetails dlgDocProp::details() const
{
    DocTypeDetails d;
    d.DocName = txtDocName->text();
    d.DocSName = txtDocSName->text();
    d.TXNType = txtTXNType->Tag();
    d.FormType = txtFormType->Tag();
    d.DocAnCatPrompt = chkPromptAnCat->isChecked();
    d.DefPartyID = tagNumber(txtDefParty);
    d.DefAccID = tagNumber(txtDefAcc);
    d.DefTmplID = tagNumber(txtDefTemplate);
    d.DefLocID = tagNumber(txtDefLoc);
    d.DocHAccCode = GetHAccCode();
    d.DocDAccCode = GetDAccCode();
    d.DocRptID = tagNumber(txtPrnFormat);
    // An unticked box stores an empty sign even if the disabled sign box still holds text;
    // loadType reads that back as unticked.
    d.DocInvSign = chkInv->isChecked() ? txtInvSign->text() : QString();
    d.DocAccSign = chkAcc->isChecked() ? txtAccSign->text() : QString();
    d.DocNoPrefixType = lockType(chkPrefixType);
    d.DocNoType = lockType(chkDocNoType);
    d.DocNoSuffixType = lockType(chkSuffixType);
    d.DocNoPrefix = txtDocNoPrefix->text();
    d.DocNoSuffix = txtDocNoSuffix->text();
    d.DocNoSepChar = txtDocNoSepChar->text();
    d.DocNoRenumber = txtDocNoRenumber->text();
    return d;
}

// Goes on only when no duplicate is found and the required boxes are filled. The start number is
// checked next, before anything is written.
void dlgDocProp::cmdSave_Click()
{
    if (IsDuplicate() || !IsValidate()) return;
    const std::optional<qint32> start = startNumber(txtDocNoStart->text());
    if (!start) {
        MsgBox(QStringLiteral("Start Numbers from can not be more than 2147483647."), MsgIcon::Critical);
        // The numbering page has tab index 2, which is page 3 for TabHead_Click; it is brought up
        // so that the user sees the box in question.
        TabHead->setCurrentIndex(2);
        TabHead_Click(3);
        txtDocNoStart->setFocus();
        return;
    }
    reportingErrors(where("cmdSave_Click"), [&] {
        DocTypeDetails d = details();
        d.DocNoStart = *start;
        // The returned id is kept for the opener to read after the dialog closes. If saving
        // throws, accept is not reached and the dialog stays open with the entries intact.
        strMSTSrNo = SaveDocType(cnCompany(), d, flgAdd, strMSTSrNo, modData::GetStstUser().UserName);
        accept();
    });
}

void dlgDocProp::cmdCancel_Click()
{
    reject();
}

// Only enables or disables the sign box and its caption. The text is kept, so ticking the box
// again brings back the sign chosen before.
void dlgDocProp::chkInv_Click()
{
    txtInvSign->setEnabled(chkInv->isChecked());
    lblInvSign->setEnabled(chkInv->isChecked());
}

void dlgDocProp::chkAcc_Click()
{
    txtAccSign->setEnabled(chkAcc->isChecked());
    lblAccSign->setEnabled(chkAcc->isChecked());
}
