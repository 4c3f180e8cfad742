/*
 * Drives two document forms through Qt Test and compares what they show with the rows they store.
 * init() writes masters under fixed keys that the tests then name, and cleanup() takes down the
 * hooks a test put in. open() makes a form, entered() and line() fill it from scripted pick lists,
 * save() writes it, and postings() and lines() read the result back as text with its columns
 * parted by "|". The scripted picker, the message sink and dialogs_ are shared state, cleared
 * where a step needs a clean count. After a successful save the tests open the return anew.
 */
#include "CatalogueBuilder.h"
#include "DbAdmin.h"
#include "DocNo.h"
#include "DocumentTestNames.h"
#include "FormCases.h"
#include "FormFixture.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "Masters.h"
#include "PickBox.h"
#include "PickList.h"
#include "RecordingHooks.h"
#include "SaveFixture.h"
#include "SignedInForms.h"
#include "Session.h"
#include "dlgFlyAnCat.h"
#include "dlgItem.h"
#include "dlgParty.h"
#include "frmReturn.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

namespace {
// Column numbers of the item grid, for SetActiveCell, TextMatrix and CellTag. Document lines begin
// at row 1; storedReturnOpens() also reads row 0, whose tag in cAmount tells whether the column
// has a formula.
enum Col { cNarration = 1, cBatch = 2, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6, cRemark = 7 };

// The party, its price category and the accounts of each kind's side.
struct Side {
    // Keys are text because they are compared with box tags and joined into expected rows.
    // itemAccount is what items 7 and 8 carry for the kind: 11 as SAccID, 12 as PAccID.
    QString partyKey, partyName, partyAccount, itemAccount;
};
Side sideOf(const QString& code)
{
    // A code other than "SR" gets the purchase side, so a third kind would need a branch of its
    // own. The keys must agree with init(): for "SR", party 41 posts to account 21 and its lines
    // to account 11.
    return code == u"SR" ? Side{"41", "Asha Traders", "21", "11"} : Side{"43", "Kiran Mills", "22", "12"};
}
}  // namespace

// The sales and purchase return windows over the year template's "SR" and
// "PR" types, opened as the document browser opens them, with the masters
// the master windows write: a return entered, saved, reopened, edited and
// saved again, its postings balanced.
class TstFrmReturn : public QObject, private forms::FormCases {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each test function, and again for each data
    // row, so a row can change the type or delete a master without preparing the next one.
    void init();
    void cleanup();

    // Qt Test pairs a test with its rows by name: newReturn_data() feeds newReturn(). Rename both
    // together, or the QFETCH calls find no data.
    void newReturn_data();
    void newReturn();
    void tabKeys_data();
    void tabKeys();
    void narration_data();
    void narration();
    void itemBringsAccountAndRate_data();
    void itemBringsAccountAndRate();
    void partyPicked();
    void commandsOfTheKind_data();
    void commandsOfTheKind();
    void newDateKeepsTheNumber_data();
    void newDateKeepsTheNumber();
    void refusedChecks_data();
    void refusedChecks();
    void saveReopenEditSave_data();
    void saveReopenEditSave();
    void linesThatPostNothing();
    void accountsOfThePostings_data();
    void accountsOfThePostings();
    void storedReturnOpens_data();
    void storedReturnOpens();
    void datesLeftEmpty();
    void customFieldsAndTheExtensionRow_data();
    void customFieldsAndTheExtensionRow();
    void failureMidSave();
    void everyListRuns();

private:
    ReturnForm* open(const QString& code, qint64 id, bool add);
    // A line through the item list (one list, then the grid's own), its
    // quantity and rate typed.
    void line(ReturnForm* f, int Row, const QString& key, const QString& name, const QString& qty,
              const QString& rate);
    // Used for saves that must succeed. A refused save is driven with cmdSave_Click() instead, as
    // the test then has to look at the form that stays open.
    bool save(ReturnForm* f) { return saveAndWait(f); }
    // A return of two lines, 2 x 500 of Bolt and 1 x 500 of Nut, saved.
    ReturnForm* entered(const QString& code, qint64 id);

    // What the dialog runner of a test noted about the dialogs it was handed, in order of opening.
    // The tests compare the whole list, so one dialog too many fails them as well.
    QStringList dialogs_;
};

void TstFrmReturn::init()
{
    openYear();
    // A failed check in init() keeps the test function from running, so missing rights are
    // reported here and not as a puzzling failure further on.
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("SR"), QStringLiteral("PR")}));
    // Each account has a part: 7 is the type's fallback when a party has none, 11 and 12 take the
    // lines of sales and purchase returns, 21 and 22 belong to the parties 41 and 43.
    c_.exec(QStringLiteral(
        "INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, AccGroup) VALUES "
        "(7, '', 'Returns Suspense', 'Liability', 'Liability', 'N', 'ACTIVE', ''), "
        "(11, '', 'Sales Returns', 'Liability', 'Sales Account', 'N', 'ACTIVE', 'Sales Accounts'), "
        "(12, '', 'Purchase Returns', 'Asset', 'Purchase Account', 'N', 'ACTIVE', 'Purchase Accounts'), "
        "(21, '', 'Asha Traders', 'Asset', 'Customer', 'N', 'ACTIVE', 'Sundry Debtors'), "
        "(22, '', 'Kiran Mills', 'Liability', 'Supplier', 'N', 'ACTIVE', 'Sundry Creditors')"));
    // Category 54 has no row in ITEMRates below, which gives the case of a category chosen without
    // a rate for the item.
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES "
                           "(52, 'C', 1, 'Retail'), (53, 'S', 1, 'Trade'), (54, 'C', 2, 'Export')"));
    // Party 42 has 0 for both category and account: picking it empties the price category, and
    // posting for it needs the type's DefAccID. Billing and shipping addresses differ, so a test
    // can tell which of them the form shows.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Asha Traders', '1 Mill Road', '9 Ship Lane', 52, 21), "
                           "(42, 'C', 'Ravi Stores', '', '4 Hill Road', 0, 0), "
                           "(43, 'S', 'Kiran Mills', '2 Dock Road', '5 Yard Lane', 53, 22)"));
    // The apostrophe in "Men's wear" is deliberate test data: narration() checks that the name is
    // still quoted properly when it is put into a list's query.
    c_.exec(QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, GroupSrNo) VALUES "
                           "(61, 'Items', 'Men''s wear', '000061', NULL, 1, 1), (62, 'Items', 'Hardware', '000062', NULL, 1, 2)"));
    // Rivet has neither account, so a line of it with an amount makes the form ask for one. Bolt
    // and Nut differ in rates only: Bolt has rate rows, Nut has none.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, ItemCat, SAccID, PAccID) VALUES "
                           "(7, 'Bolt', 'I', 'Hardware', 11, 12), (8, 'Nut', 'I', 'Hardware', 11, 12), "
                           "(9, 'Rivet', 'I', 'Hardware', NULL, NULL), (10, 'Shirt', 'I', 'Men''s wear', 11, 12)"));
    // Bolt costs 3.50 in category 52 and 3.25 in 53. The two rates differ so that a test shows
    // which category was used.
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 52, 'Box', 3.5, 'Y'), (7, 53, 'Box', 3.25, 'Y')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (71, 'Main Store'), (72, 'Back Room')"));
    // The forms' current day: newReturn() expects 2026-04-10 in all three date boxes. It lies
    // inside the year, whose first day is 2026-04-01.
    startForms(QDate(2026, 4, 10));
    // With group selection off the item cell opens one list and then the grid's own, which is why
    // line() scripts two answers. narration() covers the other setting.
    rs().opt.op_var_NarrationGroupSelection = false;
}

void TstFrmReturn::cleanup()
{
    // commandsOfTheKind() installs a settlement that is a local of that test, and the dialog
    // runners capture the test object. Both are taken out before closeForms(), so closing a form
    // can't reach a settlement that is gone.
    installStockSettlement(nullptr);
    shell::setDialogRunner({});
    dialogs_.clear();
    closeForms();
}

ReturnForm* TstFrmReturn::open(const QString& code, qint64 id, bool add)
{
    // The two kinds are separate classes, so the code picks the template argument; from there on
    // the tests work through ReturnForm. A code other than "SR" opens the purchase form, in step
    // with sideOf().
    if (code == u"SR") return forms::openForm<frmSR>(code, code, QStringLiteral("Sales return"), id, add);
    return forms::openForm<frmPR>(code, code, QStringLiteral("Purchase return"), id, add);
}

void TstFrmReturn::line(ReturnForm* f, int Row, const QString& key, const QString& name, const QString& qty,
                        const QString& rate)
{
    // The same answer is given twice, once for the item list and once for the grid's own list that
    // follows it. With one answer only, the second list would be left as cancelled.
    listKeyInCell(f->IG, Row, cNarration, {{key, name}, {key, name}});
    // Typed text is taken into the line when the active cell moves on: going to cRate ends the
    // quantity, going to cRemark ends the rate. The last move stays in the same row, so the line
    // itself is not left yet; commandsOfTheKind() depends on that.
    f->IG->SetActiveCell(Row, cQuantity);
    f->IG->model().setEditText(qty);
    f->IG->SetActiveCell(Row, cRate);
    f->IG->model().setEditText(rate);
    f->IG->SetActiveCell(Row, cRemark);
}

ReturnForm* TstFrmReturn::entered(const QString& code, qint64 id)
{
    ReturnForm* f = open(code, id, true);
    // QVERIFY returns without a value and can't be used in a function that returns a pointer. Null
    // is handed back instead, and the callers check it with QVERIFY.
    if (!f) return nullptr;
    const Side s = sideOf(code);
    // The party goes first because it brings the price category that the item picks read. For
    // "SR", category 52 gives Bolt the unit Box and the rate 3.50, which the typed 500 then
    // replaces; Nut has no rate row and keeps an empty unit.
    pick(f->txtPartyName, s.partyKey, s.partyName);
    pick(f->txtLocation, QStringLiteral("71"), QStringLiteral("Main Store"));
    line(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QStringLiteral("2"), QStringLiteral("500"));
    line(f, 2, QStringLiteral("8"), QStringLiteral("Nut"), QStringLiteral("1"), QStringLiteral("500"));
    // The form comes back open and not yet saved, so a caller can still add a line, a number or a
    // date before it calls save().
    return f;
}

namespace {
QStringList tabTexts(const QTabBar* t)
{
    QStringList out;
    for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    return out;
}
// ACCPST rows of a document: SrNo|AccSign|Amount|AccID|NarrID|Narration.
QStringList postings(const DbConn& c, qint64 id)
{
    // Sorting by sign puts "Cr" before "Dr". The header row, SrNo 0, is therefore first for a
    // sales return but last for a purchase return, where it is the debit.
    return saved::rowsOf(c, QStringLiteral("SELECT SrNo, AccSign, Amount, AccID, NarrID, Narration FROM ACCPST "
                                           "WHERE DocID = ? ORDER BY AccSign, SrNo"),
                         {id});
}
QStringList lines(const DbConn& c, qint64 id)
{
    // One text per stored line, NULL written as "NULL" and an empty value as nothing. The order by
    // SrNo makes gaps in the numbering visible.
    return saved::rowsOf(c, QStringLiteral("SELECT DocSName, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, InvSign, "
                                           "LocID, Remark FROM ColVals WHERE DocID = ? ORDER BY SrNo"),
                         {id});
}
}  // namespace

void TstFrmReturn::newReturn_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::newRow("SR") << "SR" << "Sales return";
    QTest::newRow("PR") << "PR" << "Purchase return";
}

// New from the browser: the number box of the type, four tabs of captions,
// five blank lines, nothing picked; no charges, total or print.
void TstFrmReturn::newReturn()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    // The type's default location is not a return's.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefLocID = 71 WHERE DocSName = ?"), {code});
    // The two calls return pairs of different form types, which a conditional expression can't
    // join. Both are converted to the same pair of base pointers first.
    const auto [w, f] = code == u"SR" ? std::pair<frmTrans*, ReturnForm*>(forms::newThroughTheBrowser<frmSR>(code))
                                      : std::pair<frmTrans*, ReturnForm*>(forms::newThroughTheBrowser<frmPR>(code));
    // The browser is owned here and deleted when the test ends, also when a QVERIFY below returns
    // early.
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frm") + code);
    QCOMPARE(f->lblDocCaption->text(), caption);
    QStringList labels;
    // Only visible labels are gathered, so a caption that exists on a hidden label counts as
    // absent.
    for (const QLabel* l : f->findChildren<QLabel*>())
        if (l->isVisible()) labels << l->text();
    QVERIFY(labels.contains(QStringLiteral("Receipt No")));
    QVERIFY(!labels.contains(QStringLiteral("Invoice No")));
    QCOMPARE(tabTexts(f->TabHead),
             (QStringList{"Customer Details", "Consinee Details", "Other Details", "Custom Fields"}));
    QVERIFY(f->frHead[0]->isVisible());
    QCOMPARE(f->IG->model().Rows(), 5);
    QCOMPARE(f->document()->header().version, 1);
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    // Tag and text are joined so that one comparison catches either: a key left without its text
    // would fail just as a text without its key. The location must stay empty although DefLocID
    // was set to 71 above.
    for (PickBox* b : {f->txtPartyName, f->txtPriceCat, f->txtLocation}) QCOMPARE(b->Tag() + b->text(), QString());
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtRefDate->date(), QDate(2026, 4, 10));
    QVERIFY(f->chkDueDate->isChecked() && f->chkRefDate->isChecked());
    for (QWidget* hidden : std::initializer_list<QWidget*>{f->IC, f->cmdPrint, f->txtGrandTotal, f->txtChargeTmpl,
                            f->txtHeaderAccount, f->txtCrLimitDays})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    // isVisibleTo() asks whether the box would show along with its frame, so it finds a box hidden
    // on its own account without depending on the window.
    QVERIFY(f->txtReferance->isVisibleTo(f->frHead[0]));
    // Only the document's date is bound to the year.
    QCOMPARE(f->txtDocDate->minimumDate(), QDate(2026, 4, 1));
    QVERIFY(f->txtDueDate->minimumDate() < QDate(2026, 4, 1));
    QVERIFY(f->txtRefDate->minimumDate() < QDate(2026, 4, 1));
}

void TstFrmReturn::tabKeys_data()
{
    // From tab 1: Ctrl with "1".."5", "R", "L"; "A1": Alt+1.
    forms::tabKeyColumns();
    // There are four tabs and the arrows wrap: from 4 one step right is 1, from 1 one step left is
    // 4. Ctrl+5 has no tab to go to, so tab 2, reached just before, stays.
    QTest::newRow("Ctrl+Right on tab 4: tab 1") << "4 R" << 1 << true;
    QTest::newRow("Ctrl+Left on tab 1: tab 4") << "L" << 4 << true;
    QTest::newRow("Ctrl+2, then Ctrl+5: nothing") << "2 5" << 2 << true;
    QTest::newRow("Alt+1: nothing") << "A1" << 1 << false;
}

void TstFrmReturn::tabKeys()
{
    ReturnForm* f = open(QStringLiteral("SR"), 5, true);
    QVERIFY(f);
    forms::checkTabKeyRow(f, f->txtLocation);
}

void TstFrmReturn::narration_data()
{
    // The rows give, in order, whether group selection is on, the scripted answers, the lists
    // expected to open and the cell left behind as text|key. An answer that is missing means that
    // list is cancelled.
    itemCellColumns();
    // Escape leaves the cell as it was.
    QTest::newRow("group list cancelled: kept")
        << true << Answers{} << QStringList{"NarrGroup", "Narration"} << "Bolt|7";
    QTest::newRow("a group, then its list cancelled: kept")
        << true << Answers{{"62", "Hardware"}} << QStringList{"NarrGroup", "Narration1", "Narration"} << "Bolt|7";
    // With groups off, Narration2 takes the place of the group list and Narration1. The grid's own
    // Narration list comes last in all four rows, also after a cancelled one.
    QTest::newRow("groups off: the one list")
        << false << Answers{{"8", "Nut"}, {"8", "Nut"}} << QStringList{"Narration2", "Narration"} << "Nut|8";
    QTest::newRow("Men's wear: its items, then the grid's list")
        << true << Answers{{"61", "Men's wear"}, {"10", "Shirt"}, {"10", "Shirt"}}
        << QStringList{"NarrGroup", "Narration1", "Narration"} << "Shirt|10";
}

// The item cell's own lists: by group or from one list; a list cancelled
// at either step leaves the line's item as it was, text and id together.
void TstFrmReturn::narration()
{
    ReturnForm* f = nullptr;
    listItemCell(f, [this] { return open(QStringLiteral("SR"), 5, true); }, cNarration);
    // A failed check inside listItemCell() returns from that helper only. Without this test the
    // code below would go on with a form that may be null.
    if (QTest::currentTestFailed()) return;
    QFETCH(Answers, answers);
    QFETCH(QStringList, lists);
    // Of the four rows only "Men's wear" passes: it opens Narration1 and has more than one answer.
    // Its requests are 0 for the groups, 1 for the group's items and 2 for the grid's list, which
    // starts on the item just chosen.
    if (lists.contains(QStringLiteral("Narration1")) && answers.size() > 1) {
        // The group's name is a value, its apostrophe doubled.
        QVERIFY2(picker_.requests[1].strQuery.contains(QStringLiteral("ItemCat = 'Men''s wear'")),
                 qPrintable(picker_.requests[1].strQuery));
        QCOMPARE(picker_.requests[2].strDefValue, QStringLiteral("Shirt"));
    }
    checkItemCellLeft(f, cNarration);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmReturn::itemBringsAccountAndRate_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("priceCat");  // the header's, "" for none
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("line");      // unit|rate|RowData after the pick
    // Item 7 has a rate row for 52 and for 53 but none for 54. A category without a row clears
    // unit and rate, while no category at all leaves "Kg" and 9 as they were.
    QTest::newRow("SR, category with a default row") << "SR" << "52" << "7" << "Box|3.50|11";
    QTest::newRow("SR, category without one: empty and 0") << "SR" << "54" << "7" << "|0.00|11";
    QTest::newRow("SR, no category: unchanged") << "SR" << "" << "7" << "Kg|9.00|11";
    QTest::newRow("PR, its category, the purchase account") << "PR" << "53" << "7" << "Box|3.25|12";
    // Rivet's accounts are NULL, which shows as 0 in RowData. The account is replaced on each
    // pick, so the 99 put there before must not survive.
    QTest::newRow("an item without accounts") << "PR" << "" << "9" << "Kg|9.00|0";
}

void TstFrmReturn::itemBringsAccountAndRate()
{
    QFETCH(QString, code);
    QFETCH(QString, priceCat);
    QFETCH(QString, item);
    ReturnForm* f = open(code, 5, true);
    QVERIFY(f);
    if (!priceCat.isEmpty()) pick(f->txtPriceCat, priceCat, QStringLiteral("Category"));
    ItemGridModel& IG = f->IG->model();
    // Unit, rate and account get values no master would supply. A result of "Kg|9.00" then proves
    // that the pick left them alone, and an account other than 99 proves that it was set.
    IG.setTextMatrix(1, cUnit, QStringLiteral("Kg"));
    IG.setTextMatrix(1, cRate, QStringLiteral("9"));
    IG.setRowData(1, 99);
    listKeyInCell(f->IG, 1, cNarration, {{item, QStringLiteral("Item")}, {item, QStringLiteral("Item")}});
    // The column named "line" is fetched this late because QFETCH declares a local of that name,
    // which would hide the member function line() from there on.
    QFETCH(QString, line);
    QCOMPARE(IG.TextMatrix(1, cUnit) + u'|' + IG.TextMatrix(1, cRate) + u'|' + QString::number(IG.RowData(1)), line);
    QVERIFY(f->document()->modified());
}

// The party brings its price category and nothing else but its shipping
// address; one without a category empties it. New Party adds a customer in
// both kinds.
void TstFrmReturn::partyPicked()
{
    masters::registerWindows();
    // The right to the Customers master is written before the module is chosen, since the menu
    // state is worked out from the connection at that point.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 2, MSTIndex, "
                           "'111' FROM MSTMST WHERE lstName = 'Customers'"));
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    // The masters' windows bring the real pick list: the script again.
    setFlyListPicker(&picker_);
    // The runner stands in for running the dialog. A QDialog that was never run has the result
    // Rejected, so New Party behaves as if the user had cancelled, and the party box must keep its
    // entry.
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* party = qobject_cast<dlgParty*>(&d)) dialogs_ << d.windowTitle() + u'|' + party->txtType->text();
        return d.result();
    });
    ReturnForm* f = open(QStringLiteral("PR"), 5, true);
    QVERIFY(f);
    // A customer is picked on a purchase return on purpose: category and address have to come from
    // the party itself, whatever the form's kind. The due date must not move with the party.
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QCOMPARE(f->txtPartyName->Tag() + u'=' + f->txtPartyName->text(), QStringLiteral("41=Asha Traders"));
    QCOMPARE(f->txtPriceCat->Tag() + u'=' + f->txtPriceCat->text(), QStringLiteral("52=Retail"));
    QCOMPARE(f->txtPartyAddress->text(), QStringLiteral("9 Ship Lane"));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 10));
    // Party 42 has category 0, so the category of the party before it must go, tag and text alike.
    // Joined with "=", two empty values leave just the "=".
    pick(f->txtPartyName, QStringLiteral("42"), QStringLiteral("Ravi Stores"));
    QCOMPARE(f->txtPriceCat->Tag() + u'=' + f->txtPriceCat->text(), QStringLiteral("="));
    QCOMPARE(f->txtPartyName->Tag(), QStringLiteral("42"));
    QTest::mouseClick(f->cmdNewParty, Qt::LeftButton);
    QCOMPARE(dialogs_, QStringList{"Adding record to Customer...|Customer"});
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Ravi Stores"));
}

void TstFrmReturn::commandsOfTheKind_data()
{
    forms::kindRows({QStringLiteral("SR"), QStringLiteral("PR")});
}

// Both kinds settle a line left against the orders received, open the
// analysis under their own code and add items and customers.
void TstFrmReturn::commandsOfTheKind()
{
    QFETCH(QString, code);
    masters::registerWindows();
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 2, MSTIndex, "
                           "'111' FROM MSTMST WHERE lstName IN ('Items', 'Customers')"));
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    setFlyListPicker(&picker_);
    // Notes what tells the dialogs apart: the party type for a party, the title alone for an item,
    // and code, source and document id for the analysis. None of them is run, so nothing is added
    // to the masters.
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* party = qobject_cast<dlgParty*>(&d)) dialogs_ << d.windowTitle() + u'|' + party->txtType->text();
        else if (qobject_cast<dlgItem*>(&d)) dialogs_ << d.windowTitle();
        else if (auto* an = qobject_cast<dlgFlyAnCat*>(&d))
            dialogs_ << an->strTXNType + u'|' + an->strSource + u'|' + QString::number(an->lnMSTID);
        return d.result();
    });
    ovik::test::OfferedSettlement s;
    installStockSettlement(&s);
    ReturnForm* f = open(code, 5, true);
    QVERIFY(f);
    line(f, 1, QStringLiteral("8"), QStringLiteral("Nut"), QStringLiteral("2"), QStringLiteral("5"));
    // Offers made while the line was being typed are dropped. The single offer counted below is
    // then the one caused by moving from row 1 to row 2, that is, by leaving the line.
    s.offers.clear();
    f->IG->SetActiveCell(2, cNarration);
    QCOMPARE(s.offers.size(), 1);
    QCOMPARE(s.offers[0].adjType + u'|' + QString::number(s.offers[0].itemId) + u'|' + QString::number(s.offers[0].srNo),
             QStringLiteral("POR|8|1"));
    // The order of the clicks is the order expected in dialogs_. The 5 in the analysis entry is
    // the id this form was opened with.
    for (QPushButton* b : {f->cmdAnCats, f->cmdNewItem, f->cmdNewParty}) QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(dialogs_, (QStringList{code + QStringLiteral("|DOC HEADER|5"), QStringLiteral("Adding record to Item..."),
                                    QStringLiteral("Adding record to Customer...|Customer")}));
}

void TstFrmReturn::newDateKeepsTheNumber_data()
{
    QTest::addColumn<bool>("add");
    QTest::newRow("new") << true;
    QTest::newRow("saved") << false;
}

// A return renumbers nothing when its date changes.
void TstFrmReturn::newDateKeepsTheNumber()
{
    QFETCH(bool, add);
    if (!add) {
        ReturnForm* first = entered(QStringLiteral("SR"), 5);
        QVERIFY(first);
        // A number other than the first one, so the saved case doesn't pass merely because the
        // form starts at 1 again.
        first->txtDocNo->setDocNo(7);
        QVERIFY(save(first));
    }
    // The type changes after the first save and before the form opens, so both cases open under
    // it. With "yyyy" in an automatic prefix, going from 2026 to 2027 is a date change that could
    // show in the number.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoPrefixType = 'AUTO', DocNoPrefix = 'yyyy' WHERE DocSName = 'SR'"));
    ReturnForm* f = open(QStringLiteral("SR"), add ? 6 : 5, add);
    QVERIFY(f);
    // FullDocNo() includes the prefix, so a change of the year in it would be noticed where the
    // bare number would still be equal.
    const QString before = f->txtDocNo->FullDocNo();
    f->txtDocDate->setDate(QDate(2027, 1, 5));
    QCOMPARE(f->txtDocNo->FullDocNo(), before);
    QCOMPARE(f->document()->header().docDate, QDate(2027, 1, 5));
}

void TstFrmReturn::refusedChecks_data()
{
    QTest::addColumn<bool>("party");
    QTest::addColumn<int>("number");  // -1: the stored return's
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("focus");
    // The first row breaks two rules at once, the party and the number. One message with the focus
    // on txtPartyName shows that the party is checked first and that checking stops there.
    QTest::newRow("no party, number 0: the party only") << false << 0 << "This field can not be empty." << "txtPartyName";
    QTest::newRow("number 0") << true << 0 << "This field can not be empty." << "txtDocNo";
    QTest::newRow("a stored number") << true << -1 << "This Document Number already exists." << "txtDocNo";
}

// The first failing check alone is told; nothing is written.
void TstFrmReturn::refusedChecks()
{
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL' WHERE DocSName = 'SR'"));
    ReturnForm* first = entered(QStringLiteral("SR"), 5);
    QVERIFY(first);
    // Number 3 is the one the "a stored number" row repeats, through the -1 that stands for it in
    // the data.
    first->txtDocNo->setDocNo(3);
    QVERIFY(save(first));
    ReturnForm* f = open(QStringLiteral("SR"), 6, true);
    QVERIFY(f);
    // QApplication::focusWidget() is null while no window of the program is active, so the form is
    // activated before the focus is checked.
    QVERIFY(forms::activated(f));
    QFETCH(bool, party);
    QFETCH(int, number);
    if (party) pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    line(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("5"));
    f->txtDocNo->setDocNo(number < 0 ? 3 : number);
    // A form that closes after saving may also be deleted. The QPointer turns null then, and the
    // check below can tell that apart from a form still open; the short wait gives pending events
    // time to run.
    QPointer<ReturnForm> alive(f);
    f->cmdSave_Click();
    QTest::qWait(20);
    QVERIFY(alive && alive->isVisible());
    QFETCH(QString, told);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, told);
    QFETCH(QString, focus);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QWidget* box = f->findChild<QWidget*>(focus);
    // The focus may sit on an editor inside a composite box, so either the box itself or a widget
    // within it is accepted.
    QVERIFY2(focused == box || box->isAncestorOf(focused), qPrintable(focused->objectName()));
    // Id 6 is the second form's, so the return saved above as 5 can't disturb the two counts.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 6")).toInt(), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = 6")).toInt(), 0);
}

void TstFrmReturn::saveReopenEditSave_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("lineSign");
    QTest::addColumn<QString>("headerSign");
    QTest::addColumn<QString>("invSign");
    // A sales return debits its lines, credits the party and takes stock in; a purchase return is
    // the reverse on all three.
    QTest::newRow("SR") << "SR" << "Dr" << "Cr" << "IN";
    QTest::newRow("PR") << "PR" << "Cr" << "Dr" << "OUT";
}

// As a user: party, location, two lines, saved; the lines on the item's
// account of the side, the party's account the other side for their sum,
// the words of it. Reopened whole, saved unchanged, then edited to fewer
// lines with a gap.
void TstFrmReturn::saveReopenEditSave()
{
    QFETCH(QString, code);
    QFETCH(QString, lineSign);
    QFETCH(QString, headerSign);
    QFETCH(QString, invSign);
    const Side s = sideOf(code);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoPrefixType = 'MANUAL' WHERE DocSName = ?"), {code});
    ReturnForm* f = entered(code, 5);
    QVERIFY(f);
    // The number is stored whole: its prefix too.
    f->txtDocNo->setPrefix(QStringLiteral("RT"));
    QTest::keyClicks(f->txtReferance, QStringLiteral("O'Neil 7"));
    QTest::keyClicks(f->txtConsinee, QStringLiteral(" Depot "));
    f->IG->SetActiveCell(1, cRemark);
    f->IG->model().setEditText(QStringLiteral("  torn  "));
    // Leaving the remark's cell ends the edit; without this move the text would still be in the
    // editor.
    f->IG->SetActiveCell(2, cRemark);
    const QString number = QString::number(f->txtDocNo->DocNoValue());
    QVERIFY(save(f));
    const QStringList posted{
        QStringLiteral("0|%1|1500|%2|0|Grand Total").arg(headerSign, s.partyAccount),
        QStringLiteral("1|%1|1000|%2|7|Bolt").arg(lineSign, s.itemAccount),
        QStringLiteral("2|%1|500|%2|8|Nut").arg(lineSign, s.itemAccount)};
    auto sorted = [](QStringList l) {
        std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
            return a.section(u'|', 1, 1) + a.section(u'|', 0, 0) < b.section(u'|', 1, 1) + b.section(u'|', 0, 0);
        });
        return l;
    };
    QCOMPARE(postings(c_, 5), sorted(posted));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, Version, "
                                             "PartyID, DocPrcCatID, ConsineeName, RefNo, ACCID, WAmount, ChargeTmplID "
                                             "FROM TAB_DOCHdr WHERE TABSrNo = 5")),
             QStringList{QStringLiteral("%1|RT|%2||/|1|%3|%4| Depot |O'Neil 7|NULL|Rs. One thousand five hundred Only|NULL")
                             .arg(code, number, s.partyKey, code == u"SR" ? QStringLiteral("52") : QStringLiteral("53"))});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT DocID, PONo, PODate, PartyCode FROM TAB_") + code),
             QStringList{"5|NULL|NULL|"});
    QCOMPARE(lines(c_, 5),
             (QStringList{QStringLiteral("%1|1|7|Bolt||2|Box|500|%2|71|torn").arg(code, invSign),
                          QStringLiteral("%1|2|8|Nut||1||500|%2|71|").arg(code, invSign)}));

    // Reopened: every line with its item, account and amount; saved as it is.
    c_.exec(QStringLiteral("UPDATE TAB_") + code + QStringLiteral(" SET PartyCode = 'K-9', PONo = 'P1'"));
    f = open(code, 5, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->txtPartyName->text(), s.partyName);
    QCOMPARE(f->txtPartyAddress->text(), code == u"SR" ? QStringLiteral("9 Ship Lane") : QStringLiteral("5 Yard Lane"));
    QCOMPARE(f->txtLocation->text(), QStringLiteral("Main Store"));
    QCOMPARE(f->txtReferance->text(), QStringLiteral("O'Neil 7"));
    QCOMPARE(f->txtDocNo->FullDocNo(), QStringLiteral("RT/") + number);
    const ItemGridModel& IG = f->IG->model();
    QCOMPARE(IG.CellTag(2, cNarration), QStringLiteral("8"));
    QCOMPARE(IG.RowData(2), s.itemAccount.toInt());
    QCOMPARE(IG.TextMatrix(1, cAmount), QStringLiteral("1,000.00"));
    // Filling the form from the database must not count as an edit.
    QVERIFY(!f->document()->modified());
    // An unchanged return is still written: this save brings the version to 2 and clears the order
    // number set above.
    QVERIFY(save(f));
    QCOMPARE(postings(c_, 5), sorted(posted));
    QCOMPARE(lines(c_, 5).size(), 2);
    // The order columns go at every save; the party code stays.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT PONo, PartyCode FROM TAB_") + code), QStringList{"NULL|K-9"});

    // Edited: the first line emptied, a new one in the blank row after the
    // second; the rows keep their numbers.
    f = open(code, 5, false);
    QVERIFY(f);
    ItemGridModel& G = f->IG->model();
    G.setCellTag(1, cNarration, QString());
    G.setTextMatrix(1, cNarration, QString());
    // Two stored lines and one blank row after them; the new item goes into that third row.
    QCOMPARE(G.Rows(), 3);
    line(f, 3, QStringLiteral("7"), QStringLiteral("Bolt"), QStringLiteral("3"), QStringLiteral("10"));
    QVERIFY(save(f));
    // The remaining lines are 500 and 3 x 10 = 30, so the header row becomes 530. SrNo 1 is gone
    // and the others don't move up.
    QCOMPARE(postings(c_, 5), sorted({QStringLiteral("0|%1|530|%2|0|Grand Total").arg(headerSign, s.partyAccount),
                                      QStringLiteral("2|%1|500|%2|8|Nut").arg(lineSign, s.itemAccount),
                                      QStringLiteral("3|%1|30|%2|7|Bolt").arg(lineSign, s.itemAccount)}));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo FROM ColVals WHERE DocID = 5 ORDER BY SrNo")),
             (QStringList{"2", "3"}));
    // Version 3 is the third save in this test, and the words follow the new sum.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version, WAmount FROM TAB_DOCHdr WHERE TABSrNo = 5")),
             QStringList{"3|Rs. Five hundred thirty Only"});
    // Three saves leave one extension row, so later saves update it and don't add another.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_") + code).toInt(), 1);
}

// Lines at 0 and below are stored without a posting; with none above 0 no
// header row is posted and no words stored.
void TstFrmReturn::linesThatPostNothing()
{
    ReturnForm* f = open(QStringLiteral("SR"), 5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    line(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QStringLiteral("0"), QStringLiteral("500"));
    line(f, 2, QStringLiteral("9"), QStringLiteral("Rivet"), QStringLiteral("-1"), QStringLiteral("5"));
    QVERIFY(save(f));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = 5")).toInt(), 2);
    QCOMPARE(postings(c_, 5), QStringList{});
    // The words are stored as an empty text here, not as NULL.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT WAmount FROM TAB_DOCHdr WHERE TABSrNo = 5")), QStringList{""});
    // Reopened, nothing posted gives no line its account back: the save
    // takes the item's once the line has an amount.
    f = open(QStringLiteral("SR"), 5, false);
    QVERIFY(f);
    QCOMPARE(f->IG->model().RowData(1), 0);
    f->IG->SetActiveCell(1, cQuantity);
    f->IG->model().setEditText(QStringLiteral("2"));
    f->IG->SetActiveCell(1, cRemark);
    QVERIFY(save(f));
    QCOMPARE(postings(c_, 5), (QStringList{"0|Cr|1000|21|0|Grand Total", "1|Dr|1000|11|7|Bolt"}));
}

void TstFrmReturn::accountsOfThePostings_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("party");    // key|name
    QTest::addColumn<QString>("item");     // key|name of line 1
    QTest::addColumn<int>("defAcc");       // the type's DefAccID
    QTest::addColumn<QString>("told");     // "": saved
    QTest::addColumn<QString>("header");   // the header row's AccSign|AccID when saved
    QTest::addColumn<QString>("chosen");   // the account chosen on the line's list, "" for Cancel
    // Rivet has no account, so the list opens and the save stops. In this row the list is
    // cancelled, and "header" isn't compared because nothing gets saved.
    QTest::newRow("SR, item without account: its list cancelled") << "SR" << "41|Asha Traders" << "9|Rivet" << 0
                                                       << "Select account for Detail Narration." << "Cr|21" << "";
    QTest::newRow("PR, item without account: one chosen, saved next") << "PR" << "43|Kiran Mills" << "9|Rivet" << 0
                                                       << "Select account for Detail Narration." << "Dr|22" << "12";
    // Party 42 has no account. With DefAccID 7 the header row falls back on it; in the row after,
    // with 0, there is nothing to fall back on and the save is refused.
    QTest::newRow("party without account: the type's") << "SR" << "42|Ravi Stores" << "7|Bolt" << 7 << "" << "Cr|7"
                                                       << "";
    QTest::newRow("neither") << "SR" << "42|Ravi Stores" << "7|Bolt" << 0 << "This party has no ledger account." << ""
                             << "";
}

// A posted line needs its account and the party a ledger: the line's
// account list, with the kind's wording, or the message; nothing written.
void TstFrmReturn::accountsOfThePostings()
{
    QFETCH(QString, code);
    QFETCH(QString, party);
    QFETCH(QString, item);
    QFETCH(int, defAcc);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = ? WHERE DocSName = ?"), {defAcc, code});
    ReturnForm* f = open(code, 5, true);
    QVERIFY(f);
    QVERIFY(forms::activated(f));
    pick(f->txtPartyName, party.section(u'|', 0, 0), party.section(u'|', 1));
    line(f, 1, item.section(u'|', 0, 0), item.section(u'|', 1), QStringLiteral("2"), QStringLiteral("50"));
    // Picks made while filling the form are forgotten, so requests[0] below is the list the save
    // itself opened.
    picker_.requests.clear();
    QFETCH(QString, chosen);
    // Without an answer the picker cancels, so an empty "chosen" needs no script.
    if (!chosen.isEmpty()) picker_.answers << Answer{chosen, QStringLiteral("Purchase Returns")};
    QPointer<ReturnForm> alive(f);
    f->cmdSave_Click();
    QTest::qWait(20);
    QFETCH(QString, told);
    QFETCH(QString, header);
    if (told.isEmpty()) {
        // A saved form closes and may already be deleted, so both outcomes count as saved.
        QVERIFY(!alive || !alive->isVisible());
        QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT AccSign, AccID FROM ACCPST WHERE DocID = 5 AND SrNo = 0")),
                 QStringList{header});
        return;
    }
    QVERIFY(alive && alive->isVisible());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, told);
    if (told.startsWith(QStringLiteral("Select"))) {
        // The list's default text names the kind and the item of the line, "Sales" or "Purchase"
        // and Rivet, so the user can see which line lacks an account.
        QCOMPARE(picker_.requests.size(), 1);
        QCOMPARE(picker_.requests[0].strExtraFldName, QStringLiteral("Account"));
        const QString side = code == u"SR" ? QStringLiteral("Sales") : QStringLiteral("Purchase");
        QCOMPARE(picker_.requests[0].strDefValue, QStringLiteral("<Select %1 Account for - Rivet.>").arg(side));
    } else {
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtPartyName"));
    }
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt(), 0);
    if (chosen.isEmpty()) return;
    // The account chosen is the line's; the next Save posts on it.
    QCOMPARE(QString::number(f->IG->model().RowData(1)), chosen);
    // The message of the refused save is cleared so it doesn't linger into the second one. No
    // further answer is scripted: the account now on the line has to be enough.
    env_->sink().clear();
    QVERIFY(save(f));
    // The "Cr" is fixed because only the purchase row of the data chooses an account and gets this
    // far.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, AccSign, AccID FROM ACCPST WHERE DocID = 5 ORDER BY SrNo")),
             (QStringList{QStringLiteral("0|") + header, QStringLiteral("1|Cr|") + chosen}));
}

void TstFrmReturn::storedReturnOpens_data()
{
    QTest::addColumn<QVariant>("version");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("typedAmount");  // the layout's amount column without formula
    QTest::newRow("version 4") << QVariant(4) << 5 << false;
    // A QVariant made from a type alone is a null of that type and is bound as SQL NULL. Such a
    // return opens at version 1, while a stored 4 opens at 5.
    QTest::newRow("version NULL, the amount typed: from its posting") << QVariant(QMetaType::fromType<int>()) << 1
                                                                      << true;
}

// Three stored lines, the first's location since deleted: all shown with
// their items, the location box empty; the version after the stored one;
// the amounts computed, or without a formula taken from the postings.
void TstFrmReturn::storedReturnOpens()
{
    ReturnForm* f = entered(QStringLiteral("PR"), 5);
    QVERIFY(f);
    line(f, 3, QStringLiteral("9"), QStringLiteral("Rivet"), QStringLiteral("1"), QStringLiteral("0"));
    QVERIFY(save(f));
    QFETCH(QVariant, version);
    // Version, location and layout are changed behind the form's back, between the save and the
    // reopening, because a form would not store such a state itself.
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET Version = ? WHERE TABSrNo = 5"), {version});
    c_.exec(QStringLiteral("DELETE FROM TAB_Locations WHERE TabSrNo = 71"));
    QFETCH(bool, typedAmount);
    if (typedAmount)
        c_.exec(QStringLiteral("UPDATE COLProp SET ColFormula = NULL, ColLocked = 0 WHERE DocSName = 'PR' AND ColName = 'Amount'"));
    f = open(QStringLiteral("PR"), 5, false);
    QVERIFY(f);
    QVERIFY(!f->documentReadOnly());
    const ItemGridModel& IG = f->IG->model();
    QStringList shown;
    for (int r = 1; r <= 3; ++r) shown << IG.TextMatrix(r, cNarration) + u'|' + IG.CellTag(r, 1);
    QCOMPARE(shown, (QStringList{"Bolt|7", "Nut|8", "Rivet|9"}));
    // Makes sure the update reached the layout: the tag of row 0 is empty exactly when the formula
    // was removed.
    QCOMPARE(IG.CellTag(0, cAmount).isEmpty(), typedAmount);
    // A line at 0 has no posting to take its amount from.
    QCOMPARE(IG.TextMatrix(1, cAmount) + u'|' + IG.TextMatrix(3, cAmount),
             typedAmount ? QStringLiteral("1,000.00|") : QStringLiteral("1,000.00|0.00"));
    // The stored location id 71 no longer has a master, so the box stays empty, yet the return
    // opens and is not read-only.
    QCOMPARE(f->txtLocation->text(), QString());
    QFETCH(int, next);
    QCOMPARE(f->document()->header().version, next);
}

// Unchecked dates are stored as none and open unchecked again.
void TstFrmReturn::datesLeftEmpty()
{
    // A date column reads back as a date or a time stamp by backend.
    auto dates = [this] {
        // replaceInStrings() changes the temporary list and returns a reference to it; the
        // lambda's deduced return type is the plain list, so the caller gets a copy that outlives
        // the temporary.
        return saved::rowsOf(c_, QStringLiteral("SELECT DueDate, RefDate FROM TAB_DOCHdr WHERE TABSrNo = 5"))
            .replaceInStrings(QStringLiteral("T00:00:00.000"), QString());
    };
    ReturnForm* f = entered(QStringLiteral("SR"), 5);
    QVERIFY(f);
    f->chkDueDate->setChecked(false);
    QVERIFY(!f->txtDueDate->isEnabled());
    QVERIFY(save(f));
    // Only the due date was unchecked; the reference date beside it shows that each is stored on
    // its own.
    QCOMPARE(dates(), QStringList{"NULL|2026-04-10"});
    f = open(QStringLiteral("SR"), 5, false);
    QVERIFY(f);
    QVERIFY(!f->chkDueDate->isChecked());
    QVERIFY(f->chkRefDate->isChecked());
    // A date unchecked is a change of the return.
    QVERIFY(!f->document()->modified());
    f->chkRefDate->setChecked(false);
    QVERIFY(f->document()->modified());
    f->chkDueDate->setChecked(true);
    // The boxes change roles: the due date is checked again and moved to 2027-06-01, the reference
    // date is unchecked. The save must write a date over a NULL and a NULL over a date.
    f->txtDueDate->setDate(QDate(2027, 6, 1));
    QVERIFY(save(f));
    QCOMPARE(dates(), QStringList{"2027-06-01|NULL"});
}

void TstFrmReturn::customFieldsAndTheExtensionRow_data()
{
    forms::kindRows({QStringLiteral("SR"), QStringLiteral("PR")});
}

// A custom field added to the kind is stored in its own table's row, shown
// again on reopening; an edit that finds no row makes one, the custom field
// and an empty party code in it.
void TstFrmReturn::customFieldsAndTheExtensionRow()
{
    QFETCH(QString, code);
    // The column is added to the kind's table and then declared in the catalogue, both before the
    // form opens, since the form builds its custom fields from what it finds then.
    DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE TAB_%1 ADD Carrier nvarchar(50)").arg(code));
    const ovik::test::CatalogueBuilder catalogue(c_);
    catalogue.field({9101, code, QStringLiteral("Carrier"), QStringLiteral("TEXT"), QVariant(), 50});
    catalogue.member(code, code, 9101, 1);
    ReturnForm* f = entered(code, 5);
    QVERIFY(f);
    QCOMPARE(f->grCustom->IncludeString() + u'|' + f->grCustom->TabName(), code + u'|' + code);
    QCOMPARE(f->grCustom->Rows(), 1);
    // In the custom grid, column 1 is the caption and column 10 the value. Its rows count from 0,
    // unlike the lines of the item grid.
    QCOMPARE(f->grCustom->TextMatrix(0, 1), QStringLiteral("Carrier"));
    f->grCustom->setTextMatrix(0, 10, QStringLiteral(" O'Hara Lines "));
    QVERIFY(save(f));
    const QString row = QStringLiteral("SELECT DocID, PartyCode, Carrier FROM TAB_") + code;
    // The value is stored without its outer spaces and with its apostrophe whole; the party code
    // is an empty text, not NULL.
    QCOMPARE(saved::rowsOf(c_, row), QStringList{"5||O'Hara Lines"});
    const qint64 first = c_.scalar(QStringLiteral("SELECT TABSrNo FROM TAB_") + code).toLongLong();
    f = open(code, 5, false);
    QVERIFY(f);
    QCOMPARE(f->grCustom->TabSrNo(), first);
    QCOMPARE(f->grCustom->TextMatrix(0, 10), QStringLiteral("O'Hara Lines"));
    // Nothing was saved on this form, so it is closed by hand before the row is deleted and the
    // return opened again.
    QVERIFY(f->close());

    c_.exec(QStringLiteral("DELETE FROM TAB_") + code);
    f = open(code, 5, false);
    QVERIFY(f);
    // A row key of 0 means the return has no extension row; the save must then insert one where it
    // would otherwise update.
    QCOMPARE(f->grCustom->TabSrNo(), qint64(0));
    QCOMPARE(f->grCustom->TextMatrix(0, 10), QString());
    f->grCustom->setTextMatrix(0, 10, QStringLiteral("Dock 2"));
    f->document()->setModified(true);
    QVERIFY(save(f));
    QCOMPARE(saved::rowsOf(c_, row), QStringList{"5||Dock 2"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT PONo, PODate FROM TAB_") + code), QStringList{"NULL|NULL"});
}

// A write that fails part-way keeps the stored return as it was and the
// form open with its entries; the next Save runs the whole road again.
void TstFrmReturn::failureMidSave()
{
    ReturnForm* f = entered(QStringLiteral("SR"), 5);
    QVERIFY(f);
    QVERIFY(save(f));
    // The three readings are joined into one list, so a single comparison shows whether the failed
    // save left a trace in the saved tables, the lines or the postings.
    const QStringList before = saved::savedTables(c_) + lines(c_, 5) + postings(c_, 5);
    f = open(QStringLiteral("SR"), 5, false);
    QVERIFY(f);
    line(f, 3, QStringLiteral("7"), QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    {
        // The block bounds the trigger's life: it refuses a write during the first attempt and is
        // out of the way for the second save below.
        saved::RefusingTrigger refuse(c_, false, 3);
        QPointer<ReturnForm> alive(f);
        f->cmdSave_Click();
        QTest::qWait(20);
        QVERIFY(alive && alive->isVisible());
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(saved::savedTables(c_) + lines(c_, 5) + postings(c_, 5), before);
        // The third line, not yet stored, must still be in the grid with its key, otherwise the
        // user would have to type it again.
        QCOMPARE(f->IG->model().CellTag(3, cNarration), QStringLiteral("7"));
    }
    env_->sink().clear();
    QVERIFY(save(f));
    QCOMPARE(lines(c_, 5).size(), 3);
    // The header row is 1500 + 1 x 10 = 1510, which also shows that the failed attempt left no
    // half-written rows to add to it.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Amount FROM ACCPST WHERE DocID = 5 AND SrNo = 0")),
             QStringList{"1510"});
}

// Every list of the two forms runs on the backend and lists what it
// should: the customers with the customer-suppliers, a group's items.
void TstFrmReturn::everyListRuns()
{
    // Mira Both is stored with party type "S", but its account is of the type Customer-Supplier.
    // It must therefore turn up in the party list of both forms.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (23, '', 'Mira Both', 'Asset', 'Customer-Supplier', 'N', 'ACTIVE', '')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, AccID) VALUES (44, 'S', 'Mira Both', 23)"));
    QStringList seen;
    for (const auto& [form, field, query, fill] : forms::formLists(c_, {QStringLiteral("frmSR"), QStringLiteral("frmPR")})) {
        ListParameter p = QString();
        // The parameter must suit the query: an account condition, the name of an item group, or
        // the key of a party for queries that fill boxes after a pick. The rest run with an empty
        // one.
        if (field == u"txtEditAccount") p = modData::DocAccountCondition(QString());
        else if (field == u"txtEditNarration1") p = QStringLiteral("Men's wear");
        else if (fill) p = QStringLiteral("41");
        const QStringList firsts = forms::listShows(c_, query, p);
        seen << form + u'.' + field;
        // The same field has a list query and a fill query; only the list is compared. Ravi Stores
        // appears among the customers although it has no account.
        if (field == u"txtPartyName" && !fill)
            QCOMPARE(firsts, form == u"frmSR" ? (QStringList{"Asha Traders", "Mira Both", "Ravi Stores"})
                                              : (QStringList{"Kiran Mills", "Mira Both"}));
        if (field == u"txtEditNarration1") QCOMPARE(firsts, QStringList{"Shirt"});
        if (field == u"txtEditUnit") QCOMPARE(firsts, (QStringList{"Kg", "Nos"}));
    }
    // Guards the loop itself: with lists missing, the checks above would be skipped without a
    // failure. Adding or dropping a list on either form means changing this number.
    QCOMPARE(seen.size(), 20);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstFrmReturn)
#include "tst_frmreturn.moc"
