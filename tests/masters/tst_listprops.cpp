/*
 * Drives the list properties dialog through its widgets and checks what the window shows, what
 * reaches AutoLists and AutoListPrp, and which rows the list query then gives. init builds a fresh
 * environment with a signed-in user, an open year and one list over four records, and cleanup
 * takes it down again. The tests open the dialog with editor or editorOn, act on a page, and then
 * compare through stored, listed or snapshot. Leaving a page writes it, so a page switch is as
 * much a save as the Save button. Message boxes are collected in the environment's sink, where
 * they add up until a test clears them.
 */
#include "CatalogueBuilder.h"
#include "Catalogue.h"
#include "DataColumns.h"
#include "ListProps.h"
#include "Lists.h"
#include "Masters.h"
#include "PickList.h"
#include "Session.h"
#include "ShellLogic.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "dlgAutoListProps.h"
#include "FlyList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::masters;

namespace {

// init repeats this name as a literal in its field and column rows, and so does one query in
// recordLimit, so a new name has to be changed there too.
const QString kList = QStringLiteral("Stock");

QStringList texts(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

// Finds a row by the text of column 0. On the field page that text keeps the caption the page was
// loaded with, so a row can still be found under its old name after its heading was edited. Gives
// nullptr when no row matches.
QTreeWidgetItem* rowOf(QTreeWidget* t, const QString& text)
{
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        if (t->topLevelItem(i)->text(0) == text) return t->topLevelItem(i);
    return nullptr;
}

QListWidgetItem* entryOf(QListWidget* l, const QString& text)
{
    const auto found = l->findItems(text, Qt::MatchExactly);
    // value(0) yields nullptr when the search found nothing, where plain indexing would fail on an
    // empty list.
    return found.value(0);
}

void choose(QComboBox* c, int i)
{
    c->setCurrentIndex(i);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand to run what the dialog does on a real choice.
    Q_EMIT c->activated(i);
}

// The number of a criterion is also its position in cmbSelCriteria. The data tables therefore hold
// plain ints that serve both to choose an entry and to compare currentIndex.
int crit(Criterion c)
{
    return static_cast<int>(c);
}

}  // namespace

// QtTest runs the private slots as tests, feeds them from the slot of the same name ending in
// _data, and calls init and cleanup around every data row. No row sees what another one wrote.
class TstListProps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void opensOnFieldProperties();
    void numbersAsRead_data();
    void numbersAsRead();
    void conditionsBuiltAndListed_data();
    void conditionsBuiltAndListed();
    void conditionsTakenApart_data();
    void conditionsTakenApart();
    void anotherOperatorStaysUntilSet();
    void rulesByType_data();
    void rulesByType();
    void recordLimit_data();
    void recordLimit();
    void sortPage();
    void fieldPropertiesAndColumnPosition();
    void cancelKeepsThePageLeft();
    void choosingThePageShownWritesIt();
    void failingStoreLeavesThePage();
    void duplicateHeading_data();
    void duplicateHeading();
    void emptyListName_data();
    void emptyListName();
    void rightAtOpening_data();
    void rightAtOpening();
    void rightReadAfreshAtSave();

private:
    // Opens the dialog the way a caller would: the list name has to be set before Form_Load, which
    // fills the pages for that list. It is also shown, because many tests take isVisible as the
    // sign of whether a save closed the window, and that would prove nothing for a window never
    // shown.
    std::unique_ptr<dlgAutoListProps> editor(const QString& lst = kList)
    {
        auto d = std::make_unique<dlgAutoListProps>();
        d->strTabName = lst;
        d->Form_Load();
        d->show();
        return d;
    }
    // Pages count from 1 and tree items from 0. The switch happens through the change of current
    // item, so asking for the page already current sends no signal; choosingThePageShownWritesIt
    // calls the slot directly for that reason.
    static void page(dlgAutoListProps& d, int n) { d.trOptions->setCurrentItem(d.trOptions->topLevelItem(n - 1)); }
    // The editor of the list, on its page n.
    std::unique_ptr<dlgAutoListProps> editorOn(int n)
    {
        auto d = editor();
        page(*d, n);
        return d;
    }
    // Reads one cell of the list's AutoLists row. A column name cannot be a bound parameter, so it
    // is joined into the text and must be a literal from the tests; the two values are bound.
    QVariant stored(const QString& colName, const QString& column) const
    {
        return cnCompany().scalar(QStringLiteral("SELECT ") + column +
                                      QStringLiteral(" FROM AutoLists WHERE lstName = ? AND ColName = ?"),
                                  {kList, colName});
    }
    // The ids the list shows at its next filling.
    QStringList listed() const
    {
        const QString sql = modData::CreateListQry(cnCompany(), kList);
        // The marker text keeps a query that could not be built apart from a list that is merely
        // empty, so a comparison fails with a readable reason.
        if (sql.isEmpty()) return {QStringLiteral("no query")};
        QSqlQuery q = runListQuery(cnCompany(), sql);
        // The record id is the first field of the list query, ahead of the displayed columns.
        QStringList ids;
        while (q.next()) ids << q.value(0).toString();
        return ids;
    }
    // Puts the stored properties into one string, so that two calls show whether anything was
    // written in between. The fixed sort keeps the text comparable. It covers the columns of all
    // lists, not just this one.
    QString snapshot() const
    {
        QSqlQuery q = cnCompany().exec(QStringLiteral(
            "SELECT ColName, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause2, ColNo FROM AutoLists ORDER BY ColName"));
        QStringList out;
        while (q.next()) {
            QStringList cells;
            // The 8 must match the number of columns in the SELECT above; a column added there but
            // not here would go uncompared.
            for (int i = 0; i < 8; ++i) cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out.join(u';') + u'#' + cnCompany().scalar(QStringLiteral("SELECT MaxFldCount FROM AutoListPrp")).toString();
    }
    // Changes the right in the database only. The signed-in session keeps what it read earlier
    // until signIn is called again, and two tests below depend on that difference.
    void setGrant(const QString& grant) const
    {
        cnSystem().exec(QStringLiteral("UPDATE USRS SET CompGrant = ? WHERE UserID = 1"), {grant});
    }

    // Owned here, made anew by init and released by cleanup. Its sink holds the message boxes; a
    // test that expects a second box clears the sink first, since the size checks count from the
    // last clear.
    std::unique_ptr<test::TestEnv> env_;
};

// Works from the outside in: system database and connection, then the user, then the year opened
// on the session, and last the company data. The later steps use what the earlier ones set up, so
// the order matters.
void TstListProps::init()
{
    env_ = std::make_unique<test::TestEnv>();
    SystemDb::ensureDatabase(test::server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    shell::SeedFirstUsers(cnSystem(), QStringLiteral("secret1"));
    shell::Session::instance().signIn(shell::ReadUser(cnSystem(), 1));
    shell::YearEntry y;
    y.fyid = 1;
    shell::Session::instance().openCompany(y);

    DbConn c = env_->openCompany();
    test::CatalogueBuilder b(c);
    b.recordTable(QStringLiteral("Stock"), {QStringLiteral("Name nvarchar(50)"), QStringLiteral("Region nvarchar(20)"),
                                            QStringLiteral("Amount money"), QStringLiteral("Bought datetime"),
                                            QStringLiteral("Qty int"), QStringLiteral("Note nvarchar(20)")});
    // These captions belong to the fields, while the columns further down have their own. The
    // criteria page lists its rows by field caption ("Bought On", "Quantity"), the other pages by
    // column caption ("Bought", "Qty"), so a test has to look up a row by the right one.
    b.field({.id = 1, .tab = "Stock", .name = "Name", .type = "TEXT", .caption = "Name"});
    b.field({.id = 2, .tab = "Stock", .name = "Region", .type = "TEXT", .caption = "Region"});
    b.field({.id = 3, .tab = "Stock", .name = "Amount", .type = "MONEY", .caption = "Amount"});
    b.field({.id = 4, .tab = "Stock", .name = "Bought", .type = "DATE", .caption = "Bought On"});
    b.field({.id = 5, .tab = "Stock", .name = "Qty", .type = "INT", .caption = "Quantity"});
    b.field({.id = 6, .tab = "Stock", .name = "Note", .type = "TEXT", .caption = "Note"});
    b.list(kList, QStringLiteral("TAB_Stock.TabSrNo"));
    // The list starts out sorted by name, which is why the expected ids below mostly run 1, 2, 4,
    // 3: Bolt, Nut, O'Brien Valve, Washer.
    b.column({.list = "Stock", .colName = "Name", .fldId = 1, .caption = "Item", .colNo = 1, .orderBy = 1});
    b.column({.list = "Stock", .colName = "Region", .fldId = 2, .caption = "Region", .colNo = 2});
    b.column({.list = "Stock", .colName = "Amount", .fldId = 3, .caption = "Amount", .colNo = 3});
    b.column({.list = "Stock", .colName = "Bought", .fldId = 4, .caption = "Bought", .colNo = 4});
    // Hidden, yet holding the second sort place. opensOnFieldProperties needs it for an unchecked
    // row, and sortPage to show that a hidden column gives up its place when the sort order is
    // saved.
    b.column({.list = "Stock", .colName = "Qty", .fldId = 5, .caption = "Qty", .colNo = 5, .visible = false, .orderBy = 2});
    // Listed, but offered only on the sort and criteria pages.
    b.column({.list = "Stock", .colName = "Note", .fldId = 6, .caption = "Note", .colNo = 0});
    const QString ins = QStringLiteral("INSERT INTO TAB_Stock (TabSrNo, Name, Region, Amount, Bought, Qty) VALUES (?, ?, ?, ?, ?, ?)");
    // Amounts, dates and regions are picked apart by the condition tests, so a changed value here
    // shifts the expected ids in conditionsBuiltAndListed, recordLimit and sortPage.
    c.exec(ins, {1, "Bolt", "North", 10, QDate(2026, 3, 15), 5});
    c.exec(ins, {2, "Nut", "South", 20, QDate(2026, 4, 1), 7});
    c.exec(ins, {3, "Washer", "North", 30, QDate(2026, 4, 20), 9});
    c.exec(ins, {4, "O'Brien Valve", "North", 5, QDate(2026, 5, 2), 1});
}

// The runner set in rightAtOpening captures that test's local variables by reference, so it has to
// be removed before another test could call it. The session is signed out while the environment
// still exists, and the environment goes last.
void TstListProps::cleanup()
{
    shell::setDialogRunner({});
    shell::WindowRegistry::instance().clear();
    setFlyListPicker(nullptr);
    shell::Session::instance().signOut();
    env_.reset();
}

void TstListProps::opensOnFieldProperties()
{
    auto d = editor();
    QCOMPARE(d->windowTitle(), QStringLiteral("List Properties"));
    QStringList nodes;
    for (int i = 0; i < d->trOptions->topLevelItemCount(); ++i) nodes << d->trOptions->topLevelItem(i)->text(0);
    QCOMPARE(nodes, (QStringList{"Field Properties", "List Sort Order", "Selection Criteria", "Column Position"}));
    QCOMPARE(d->currentPage(), 1);
    QCOMPARE(d->pages->currentWidget(), d->frOption[0]);
    // Columns numbered above 0, hidden ones unchecked.
    QStringList rows;
    for (int i = 0; i < d->lvFields->topLevelItemCount(); ++i) rows << d->lvFields->topLevelItem(i)->text(0);
    // Note has column number 0 and is therefore absent here, though it does appear on the sort and
    // criteria pages.
    QCOMPARE(rows, (QStringList{"Item", "Region", "Amount", "Bought", "Qty"}));
    QCOMPARE(rowOf(d->lvFields, "Qty")->checkState(0), Qt::Unchecked);
    QCOMPARE(rowOf(d->lvFields, "Item")->checkState(0), Qt::Checked);
    QVERIFY(rowOf(d->lvFields, "Item")->flags() & Qt::ItemIsUserCheckable);
    QCOMPARE(d->txtHeading->text(), QStringLiteral("Item"));
    // init gives neither a width nor an alignment for this column, so this value and the "Left"
    // below are defaults.
    QCOMPARE(d->txtWidth->text(), QStringLiteral("1500"));
    QCOMPARE(d->cmbAlign->currentText(), QStringLiteral("Left"));
    QCOMPARE(d->cmdAddDsc->text(), QStringLiteral("Add Desending"));
    QCOMPARE(d->cmdSet->text(), QStringLiteral("&Set"));
    QStringList criteria;
    for (int i = 0; i < d->cmbSelCriteria->count(); ++i) criteria << d->cmbSelCriteria->itemText(i);
    // The order has to follow the Criterion values, because the tests pass those values as combo
    // box positions.
    QCOMPARE(criteria, (QStringList{"any Value", "equal to", "not equal to", "less than", "less than or equal to",
                                    "greater than", "greater than or equal to", "between", "not between"}));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, while 2.51 is past the half and
// gives 3. Text is read up to the first character that is not part of a number, and text without a
// leading number counts as 0.
void TstListProps::numbersAsRead_data()
{
    test::addColumns<QString, int, QString>({"text", "whole", "number"});
    QTest::newRow("2.5 to the even 2") << "2.5" << 2 << "2.5";
    QTest::newRow("3.5 to the even 4") << "3.5" << 4 << "3.5";
    QTest::newRow("2.51 up") << "2.51" << 3 << "2.51";
    QTest::newRow("-2.5") << "-2.5" << -2 << "-2.5";
    QTest::newRow("leading number of 12abc") << "12abc" << 12 << "12";
    QTest::newRow("no number") << "abc" << 0 << "0";
    QTest::newRow("empty") << "" << 0 << "0";
    QTest::newRow("a bare fraction") << ".75" << 1 << "0.75";
    QTest::newRow("trailing point") << "7." << 7 << "7";
}

void TstListProps::numbersAsRead()
{
    QFETCH(QString, text);
    QFETCH(int, whole);
    QFETCH(QString, number);
    QCOMPARE(WholeNumber(text), whole);
    // NumberText keeps the fraction that WholeNumber rounds away and only tidies the writing:
    // ".75" becomes "0.75" and "7." becomes "7".
    QCOMPARE(NumberText(text), number);
}

// A condition has two forms. The row shows the text with its quotes doubled, the database holds it
// with single ones: =''North'' against ='North'. Dates differ further, shown as 01-Apr-2026 but
// stored as 2026-04-01.
void TstListProps::conditionsBuiltAndListed_data()
{
    // shownAgain: txtVal1 when the row is chosen again
    test::addColumns<QString, int, QString, QString, QString, QString, QString, QString, QStringList>(
        {"row", "criterion", "value1", "value2", "shown", "storedForm", "shownAgain", "message", "ids"});
    // By name: Bolt 1 (North, 10, 15-Mar), Nut 2 (South, 20, 01-Apr), O'Brien Valve 4 (North, 5, 02-May), Washer 3 (North, 30, 20-Apr).
    QTest::newRow("North on TEXT") << "Region" << crit(Criterion::EqualTo) << "North" << "" << "=''North''" << "='North'"
                                   << "North" << "" << QStringList{"1", "4", "3"};
    // The apostrophe is doubled once for the SQL literal and once more for the shown form, which
    // makes four in the row and two in the database. Chosen again, the value box has the single
    // one back.
    QTest::newRow("an apostrophe") << "Name" << crit(Criterion::EqualTo) << "O'Brien Valve" << ""
                                   << "=''O''''Brien Valve''" << "='O''Brien Valve'" << "O'Brien Valve" << ""
                                   << QStringList{"4"};
    QTest::newRow("not equal on TEXT") << "Region" << crit(Criterion::NotEqualTo) << "North" << "" << "<>''North''"
                                       << "<>'North'" << "North" << "" << QStringList{"2"};
    // Both bounds belong to the range: amounts 10 and 20 match, 5 and 30 do not. NOT BETWEEN with
    // the same values gives just those two others, ids 4 and 3 in name order.
    QTest::newRow("10 and 20 on MONEY") << "Amount" << crit(Criterion::Between) << "10" << "20" << "BETWEEN 10 AND 20"
                                        << "BETWEEN 10 AND 20" << "10" << "" << QStringList{"1", "2"};
    // Only the leading number goes into the condition, so this filters on more than 12 and finds
    // the amounts 20 and 30.
    QTest::newRow("12abc") << "Amount" << crit(Criterion::GreaterThan) << "12abc" << "" << ">12" << ">12" << "12" << ""
                           << QStringList{"2", "3"};
    QTest::newRow("NOT BETWEEN") << "Amount" << crit(Criterion::NotBetween) << "10" << "20" << "NOT BETWEEN 10 AND 20"
                                 << "NOT BETWEEN 10 AND 20" << "10" << "" << QStringList{"4", "3"};
    QTest::newRow("on INT") << "Quantity" << crit(Criterion::LessOrEqual) << "7" << "" << "<=7" << "<=7" << "7" << ""
                            << QStringList{"1", "2", "4"};
    QTest::newRow("any Value") << "Region" << crit(Criterion::AnyValue) << "" << "" << "" << "" << "" << ""
                               << QStringList{"1", "2", "4", "3"};
    QTest::newRow("good date") << "Bought On" << crit(Criterion::GreaterOrEqual) << "01-Apr-2026" << ""
                               << ">=''01-Apr-2026''" << ">='2026-04-01'" << "01-Apr-2026" << ""
                               << QStringList{"2", "4", "3"};
    // 01/04/2026 is read as the first of April, not the fourth of January. With the upper bound of
    // 30 April, Nut (1 April) and Washer (20 April) match, while Bolt in March and the valve in
    // May fall outside.
    QTest::newRow("dates typed day first") << "Bought On" << crit(Criterion::Between) << "01/04/2026" << "30/04/2026"
                                           << "BETWEEN ''01-Apr-2026'' AND ''30-Apr-2026''"
                                           << "BETWEEN '2026-04-01' AND '2026-04-30'" << "01-Apr-2026" << ""
                                           << QStringList{"2", "3"};
    // A date that cannot be read sets no condition at all, so the row stays blank and the list
    // gives all four records.
    QTest::newRow("bad date") << "Bought On" << crit(Criterion::EqualTo) << "31-Feb-2026" << "" << "" << "" << ""
                              << "This is not a valid date." << QStringList{"1", "2", "4", "3"};
    QTest::newRow("second date bad") << "Bought On" << crit(Criterion::Between) << "01-Apr-2026" << "soon" << "" << ""
                                     << "" << "This is not a valid date." << QStringList{"1", "2", "4", "3"};
}

void TstListProps::conditionsBuiltAndListed()
{
    QFETCH(QString, row);
    QFETCH(int, criterion);
    QFETCH(QString, value1);
    QFETCH(QString, value2);
    QFETCH(QString, shown);
    QFETCH(QString, storedForm);
    QFETCH(QString, shownAgain);
    QFETCH(QString, message);
    QFETCH(QStringList, ids);
    auto d = editorOn(3);
    QCOMPARE(d->currentPage(), 3);
    QTreeWidgetItem* r = rowOf(d->lvSelCriteria, row);
    QVERIFY(r);
    d->lvSelCriteria->setCurrentItem(r);
    QCOMPARE(d->lblFldName->text(), row + QStringLiteral(" is"));
    choose(d->cmbSelCriteria, criterion);
    QVERIFY(env_->sink().boxes.isEmpty());
    // A disabled line edit takes no key presses, so the values are typed only where the chosen
    // criterion has opened a box; "any Value" opens neither.
    if (d->txtVal1->isEnabled()) QTest::keyClicks(d->txtVal1, value1);
    if (d->txtVal2->isEnabled()) QTest::keyClicks(d->txtVal2, value2);
    d->cmdSet->click();
    if (!message.isEmpty()) {
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(env_->sink().boxes[0].text, message);
        QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
        // The expected box is removed here so that the check after Save can demand that no further
        // one appeared.
        env_->sink().clear();
    }
    QCOMPARE(r->text(2), shown);
    // Chosen again, the row shows its value as typed.
    d->lvSelCriteria->setCurrentItem(rowOf(d->lvSelCriteria, row == u"Note" ? "Region" : "Note"));
    // The step to another row before this one is needed, as choosing the current row again sends
    // no change and would leave the typed text standing instead of the text rebuilt from the
    // condition.
    d->lvSelCriteria->setCurrentItem(r);
    // After a refused value the row has no condition, so it comes back as "any Value" whatever was
    // chosen before.
    QCOMPARE(d->cmbSelCriteria->currentIndex(), message.isEmpty() ? criterion : crit(Criterion::AnyValue));
    QCOMPARE(d->txtVal1->text(), shownAgain);
    d->cmdSave->click();
    QVERIFY(!d->isVisible());
    QVERIFY(env_->sink().boxes.isEmpty());
    // Rows carry the field caption, the table is keyed by column name; the two differ for the date
    // and the quantity, so they are translated here.
    const QString colName = row == u"Bought On" ? QStringLiteral("Bought") : row == u"Quantity" ? QStringLiteral("Qty") : row;
    QCOMPARE(stored(colName, "WhereClause2").toString(), storedForm);
    // A row without a condition is stored as an empty text and not as NULL.
    QVERIFY(!stored(colName, "WhereClause2").isNull());
    QCOMPARE(listed(), ids);
}

void TstListProps::conditionsTakenApart_data()
{
    test::addColumns<QString, QString, QString, int, QString, QString, bool, bool>(
        {"colName", "row", "condition", "criterion", "value1", "value2", "val1Enabled", "val2Enabled"});
    QTest::newRow("empty") << "Region" << "Region" << "" << crit(Criterion::AnyValue) << "" << "" << false << false;
    QTest::newRow("equal text") << "Region" << "Region" << "='North'" << crit(Criterion::EqualTo) << "North" << "" << true << false;
    // The longer operator wins, so this is read as >= and not as > followed by "= 15". The blank
    // after it stays part of the value.
    QTest::newRow("two-character operator") << "Amount" << "Amount" << ">= 15" << crit(Criterion::GreaterOrEqual) << " 15" << ""
                                            << true << false;
    QTest::newRow("between numbers") << "Amount" << "Amount" << "BETWEEN 10 AND 20" << crit(Criterion::Between) << "10"
                                     << "20" << true << true;
    // The words are recognised in any letter case, and the numbers are rewritten on reading: 5.50
    // comes back as 5.5.
    QTest::newRow("not between, any case") << "Amount" << "Amount" << "not between 5.50 and 7" << crit(Criterion::NotBetween)
                                           << "5.5" << "7" << true << true;
    QTest::newRow("a date") << "Bought" << "Bought On" << "='2026-04-01'" << crit(Criterion::EqualTo) << "01-Apr-2026"
                            << "" << true << false;
    QTest::newRow("dates between") << "Bought" << "Bought On" << "BETWEEN '2026-04-01' AND '2026-04-30'"
                                   << crit(Criterion::Between) << "01-Apr-2026" << "30-Apr-2026" << true << true;
}

void TstListProps::conditionsTakenApart()
{
    QFETCH(QString, colName);
    QFETCH(QString, row);
    QFETCH(QString, condition);
    QFETCH(int, criterion);
    QFETCH(QString, value1);
    QFETCH(QString, value2);
    QFETCH(bool, val1Enabled);
    QFETCH(bool, val2Enabled);
    // Written before the editor is opened, since the page has to load this condition. It is bound
    // as a parameter, so the quotes inside it arrive unchanged.
    cnCompany().exec(QStringLiteral("UPDATE AutoLists SET WhereClause2 = ? WHERE ColName = ?"), {condition, colName});
    auto d = editorOn(3);
    d->lvSelCriteria->setCurrentItem(rowOf(d->lvSelCriteria, row));
    QCOMPARE(d->cmbSelCriteria->currentIndex(), criterion);
    QCOMPARE(d->txtVal1->text(), value1);
    QCOMPARE(d->txtVal2->text(), value2);
    QCOMPARE(d->txtVal1->isEnabled(), val1Enabled);
    QCOMPARE(d->txtVal2->isEnabled(), val2Enabled);
}

// A condition whose operator is not among the offered criteria cannot be taken apart. Choosing its
// row leaves the boxes as the row before had set them, and the stored text stays until a new
// condition is set. At the end the two filters work together: amounts from 10 to 20 leave ids 1
// and 2, and the region South leaves only 2.
void TstListProps::anotherOperatorStaysUntilSet()
{
    cnCompany().exec(QStringLiteral("UPDATE AutoLists SET WhereClause2 = 'BETWEEN 10 AND 20' WHERE ColName = 'Amount'"));
    cnCompany().exec(QStringLiteral("UPDATE AutoLists SET WhereClause2 = 'LIKE ''N%''' WHERE ColName = 'Region'"));
    auto d = editorOn(3);
    // Chosen first to put known values in the boxes; the checks on Region then find this row's
    // BETWEEN, 10 and 20 still there.
    d->lvSelCriteria->setCurrentItem(rowOf(d->lvSelCriteria, "Amount"));
    QTreeWidgetItem* region = rowOf(d->lvSelCriteria, "Region");
    QCOMPARE(region->text(2), QStringLiteral("LIKE ''N%''"));
    d->lvSelCriteria->setCurrentItem(region);
    QCOMPARE(d->cmbSelCriteria->currentIndex(), crit(Criterion::Between));
    QCOMPARE(d->txtVal1->text(), QStringLiteral("10"));
    QCOMPARE(d->txtVal2->text(), QStringLiteral("20"));
    // Saved untouched, it stays what it was; "&Set" replaces it.
    page(*d, 3);
    QCOMPARE(stored("Region", "WhereClause2").toString(), QStringLiteral("LIKE 'N%'"));
    region = rowOf(d->lvSelCriteria, "Region");
    d->lvSelCriteria->setCurrentItem(region);
    choose(d->cmbSelCriteria, crit(Criterion::EqualTo));
    d->txtVal1->setText(QStringLiteral("South"));
    d->cmdSet->click();
    d->cmdSave->click();
    QCOMPARE(stored("Region", "WhereClause2").toString(), QStringLiteral("='South'"));
    // Both criteria filter the next filling.
    QCOMPARE(listed(), QStringList{"2"});
}

// TEXT fields accept only the equality criteria of those tried here and refuse ranges and
// ordering, while numbers and dates take both. The second value box opens only for the two range
// criteria.
void TstListProps::rulesByType_data()
{
    test::addColumns<QString, int, bool, bool>({"row", "criterion", "refused", "val2Enabled"});
    QTest::newRow("TEXT between") << "Region" << crit(Criterion::Between) << true << false;
    QTest::newRow("TEXT less than") << "Region" << crit(Criterion::LessThan) << true << false;
    QTest::newRow("TEXT not equal") << "Region" << crit(Criterion::NotEqualTo) << false << false;
    QTest::newRow("MONEY between") << "Amount" << crit(Criterion::Between) << false << true;
    QTest::newRow("MONEY less than") << "Amount" << crit(Criterion::LessThan) << false << false;
    QTest::newRow("DATE not between") << "Bought On" << crit(Criterion::NotBetween) << false << true;
    QTest::newRow("INT equal") << "Quantity" << crit(Criterion::EqualTo) << false << false;
}

void TstListProps::rulesByType()
{
    QFETCH(QString, row);
    QFETCH(int, criterion);
    QFETCH(bool, refused);
    QFETCH(bool, val2Enabled);
    auto d = editorOn(3);
    d->lvSelCriteria->setCurrentItem(rowOf(d->lvSelCriteria, row));
    // Set by code, which works even on a disabled box, so that the last check can prove that
    // leftover text is removed when the criterion takes no second value.
    d->txtVal2->setText(QStringLiteral("left over"));
    choose(d->cmbSelCriteria, criterion);
    if (refused) {
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("This condition is not for TEXT type fields."));
        QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
        // A refusal puts the choice back to "any Value", yet the first value box is open
        // afterwards, as the check after this branch expects in both cases.
        QCOMPARE(d->cmbSelCriteria->currentIndex(), crit(Criterion::AnyValue));
    } else {
        QVERIFY(env_->sink().boxes.isEmpty());
        QCOMPARE(d->cmbSelCriteria->currentIndex(), criterion);
    }
    QVERIFY(d->txtVal1->isEnabled());
    QCOMPARE(d->txtVal2->isEnabled(), val2Enabled);
    if (!val2Enabled) QCOMPARE(d->txtVal2->text(), QString());
}

// The limit is one signed whole number: "First" stores it as positive, "Last" as negative, and 0
// means no limit. The sign does not choose the end of the list, since "Last 3" is stored as -3 and
// gives as many rows as "First 3". A limit above the four records, such as 5 or 12, gives all of
// them.
void TstListProps::recordLimit_data()
{
    // direction: index in lstDirection
    test::addColumns<int, QString, QString, int, int>({"direction", "typed", "shown", "stored", "rows"});
    QTest::newRow("First 0: all") << 0 << "0" << "0" << 0 << 4;
    QTest::newRow("Last 5") << 1 << "5" << "5" << -5 << 4;
    // The box keeps the fraction while the page is open, but the stored number is rounded with
    // halves to even: 2.5 becomes 2 and 3.5 becomes 4.
    QTest::newRow("First 2.5") << 0 << "2.5" << "2.5" << 2 << 2;
    QTest::newRow("First 3.5") << 0 << "3.5" << "3.5" << 4 << 4;
    QTest::newRow("Last 3 lists the first 3") << 1 << "3" << "3" << -3 << 3;
    QTest::newRow("letters dropped") << 0 << "1a-2" << "12" << 12 << 4;
}

void TstListProps::recordLimit()
{
    QFETCH(int, direction);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    QFETCH(int, rows);
    auto d = editorOn(3);
    QCOMPARE(d->lstDirection->currentText(), QStringLiteral("First"));
    QCOMPARE(d->txtRecNos->text(), QStringLiteral("0"));
    d->lstDirection->setCurrentIndex(direction);
    d->txtRecNos->clear();
    // Real key presses are needed here, because QLineEdit applies its validator to typing and not
    // to setText. From "1a-2" only the digits get through.
    QTest::keyClicks(d->txtRecNos, typed);
    QCOMPARE(d->txtRecNos->text(), shown);
    d->cmdSave->click();
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT MaxFldCount FROM AutoListPrp WHERE LstName = 'Stock'")).toInt(), stored);
    QCOMPARE(listed().size(), rows);
    // Opened again, the page shows what was stored.
    auto again = editor();
    page(*again, 3);
    QCOMPARE(again->lstDirection->currentIndex(), stored < 0 ? 1 : 0);
    // Compared with the stored number and not with the typed text, so a limit typed as 2.5 comes
    // back as 2.
    QCOMPARE(again->txtRecNos->text(), QString::number(std::abs(stored)));
}

// The order of lstOrder is the order of the keys, and a new key goes to the end. The position
// counts from 1 and is stored negative for descending, so Region(D) followed by Amount(A) becomes
// -1 and 2; columns not in the list get 0.
void TstListProps::sortPage()
{
    auto d = editorOn(2);
    // The hidden column is not offered; the one numbered 0 is.
    QCOMPARE(texts(d->lstVisibleFlds), (QStringList{"Amount", "Bought", "Note", "Region"}));
    QCOMPARE(texts(d->lstOrder), QStringList{"Item(A)"});
    d->lstVisibleFlds->setCurrentItem(entryOf(d->lstVisibleFlds, "Region"));
    d->cmdAddDsc->click();
    d->lstVisibleFlds->setCurrentItem(entryOf(d->lstVisibleFlds, "Amount"));
    d->cmdAddAsc->click();
    d->lstOrder->setCurrentItem(entryOf(d->lstOrder, "Item(A)"));
    d->cmdRemove->click();
    QCOMPARE(texts(d->lstOrder), (QStringList{"Region(D)", "Amount(A)"}));
    QCOMPARE(texts(d->lstVisibleFlds), (QStringList{"Bought", "Item", "Note"}));
    // Removing a descending key puts it back in its alphabetical place.
    d->lstOrder->setCurrentItem(entryOf(d->lstOrder, "Region(D)"));
    d->cmdRemove->click();
    QCOMPARE(texts(d->lstVisibleFlds), (QStringList{"Bought", "Item", "Note", "Region"}));
    // Added again, Region lands behind Amount. Taking Amount out and adding it once more restores
    // the order Region, Amount.
    d->lstVisibleFlds->setCurrentItem(entryOf(d->lstVisibleFlds, "Region"));
    d->cmdAddDsc->click();
    d->lstOrder->setCurrentItem(entryOf(d->lstOrder, "Amount(A)"));
    d->cmdRemove->click();
    d->lstVisibleFlds->setCurrentItem(entryOf(d->lstVisibleFlds, "Amount"));
    d->cmdAddAsc->click();
    // Nothing selected: nothing moves.
    d->lstVisibleFlds->clearSelection();
    d->cmdAddAsc->click();
    QCOMPARE(texts(d->lstOrder), (QStringList{"Region(D)", "Amount(A)"}));
    d->cmdSave->click();
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(stored("Region", "OrderBy").toInt(), -1);
    QCOMPARE(stored("Amount", "OrderBy").toInt(), 2);
    QCOMPARE(stored("Name", "OrderBy").toInt(), 0);
    // The hidden column loses its place too.
    QCOMPARE(stored("Qty", "OrderBy").toInt(), 0);
    // Region descending puts South (2) first; within North the amounts 5, 10 and 30 give 4, 1, 3.
    QCOMPARE(listed(), (QStringList{"2", "4", "1", "3"}));
}

void TstListProps::fieldPropertiesAndColumnPosition()
{
    auto d = editor();
    d->lvFields->setCurrentItem(rowOf(d->lvFields, "Region"));
    d->txtHeading->clear();
    QTest::keyClicks(d->txtHeading, "Area's");
    d->txtWidth->clear();
    // clear() changes the text without ending the edit, so the signal is sent by hand. It is the
    // end of the edit that turns an empty width into 0.
    Q_EMIT d->txtWidth->editingFinished();
    QCOMPARE(d->txtWidth->text(), QStringLiteral("0"));
    d->cmbAlign->setCurrentIndex(1);
    // Ticking other rows does not move the current row, so the heading, width and alignment set
    // above still belong to Region.
    rowOf(d->lvFields, "Amount")->setCheckState(0, Qt::Unchecked);
    rowOf(d->lvFields, "Qty")->setCheckState(0, Qt::Checked);
    // A row's text keeps its caption; its heading changed.
    QCOMPARE(rowOf(d->lvFields, "Region")->text(1), QStringLiteral("Area's"));
    d->lvFields->setCurrentItem(rowOf(d->lvFields, "Bought"));
    d->txtWidth->setText(QStringLiteral("2500.5"));
    // Leaving page 1 for page 4 is what writes the edits; the checks below read the database with
    // no Save pressed.
    page(*d, 4);
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(stored("Region", "ColCaption").toString(), QStringLiteral("Area's"));
    QCOMPARE(stored("Region", "ColWidth").toInt(), 0);
    QCOMPARE(stored("Region", "Alignment").toInt(), 1);
    // 2500.5 lies on the half and goes to the even 2500.
    QCOMPARE(stored("Bought", "ColWidth").toInt(), 2500);
    QCOMPARE(stored("Amount", "IsVisible").toInt(), 0);
    QCOMPARE(stored("Qty", "IsVisible").toInt(), 1);

    // The position page already shows the new heading and also lists Amount, which was just
    // hidden. Hidden columns keep a place; only Note, numbered 0, is left out.
    QCOMPARE(texts(d->lstColPos), (QStringList{"Item", "Area's", "Amount", "Bought", "Qty"}));
    d->lstColPos->setCurrentRow(3);
    d->cmdUp->click();
    // The moved entry stays the current one, so a second click carries the same entry on, from row
    // 3 to row 1.
    d->cmdUp->click();
    QCOMPARE(d->lstColPos->currentItem()->text(), QStringLiteral("Bought"));
    d->lstColPos->setCurrentRow(0);
    d->cmdUp->click();  // the first stays first
    d->lstColPos->setCurrentRow(4);
    d->cmdDown->click();  // the last stays last
    QCOMPARE(texts(d->lstColPos), (QStringList{"Item", "Bought", "Area's", "Amount", "Qty"}));
    d->cmdSave->click();
    QCOMPARE(stored("Bought", "ColNo").toInt(), 2);
    QCOMPARE(stored("Region", "ColNo").toInt(), 3);
    QCOMPARE(stored("Note", "ColNo").toInt(), 0);
    // The next filling lays the list out so.
    QStringList layout;
    for (const auto& c : catalogue::listLayout(cnCompany(), kList)) layout << c.caption;
    // Note comes first because its number 0 sorts before 1, and Amount is missing because it is
    // hidden.
    QCOMPARE(layout, (QStringList{"Note", "Item", "Bought", "Area's", "Qty"}));
    QSqlQuery q = runListQuery(cnCompany(), modData::CreateListQry(cnCompany(), kList));
    // Five displayed columns and the record id in front of them.
    QCOMPARE(q.record().count(), 6);
}

// Cancel drops only the page being shown. The heading was already written when page 1 was left, so
// it stays, while the sort key added on page 2 is lost and Name keeps its old place 1.
void TstListProps::cancelKeepsThePageLeft()
{
    auto d = editor();
    d->lvFields->setCurrentItem(rowOf(d->lvFields, "Region"));
    d->txtHeading->setText(QStringLiteral("Area"));
    page(*d, 2);
    d->lstVisibleFlds->setCurrentItem(entryOf(d->lstVisibleFlds, "Area"));
    d->cmdAddDsc->click();
    d->cmdCancel->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(stored("Region", "ColCaption").toString(), QStringLiteral("Area"));
    QCOMPARE(stored("Region", "OrderBy").toInt(), 0);
    QCOMPARE(stored("Name", "OrderBy").toInt(), 1);
}

void TstListProps::choosingThePageShownWritesIt()
{
    auto d = editor();
    d->lvFields->setCurrentItem(rowOf(d->lvFields, "Item"));
    d->txtHeading->setText(QStringLiteral("Part"));
    // The slot is called directly, since making the current tree item current again sends no
    // signal. Page 1 is written and then loaded afresh, so column 0, which kept the old caption
    // during the edit, now reads "Part".
    d->trOptions_NodeClick(1);
    QCOMPARE(stored("Name", "ColCaption").toString(), QStringLiteral("Part"));
    // Loaded again from the database.
    QCOMPARE(rowOf(d->lvFields, "Part")->text(1), QStringLiteral("Part"));
}

// A page is stored as a whole or not at all. The heading given to Item could be written, but the
// row for Region no longer exists under that name, so neither change may reach the table.
void TstListProps::failingStoreLeavesThePage()
{
    auto d = editor();
    d->lvFields->setCurrentItem(rowOf(d->lvFields, "Item"));
    d->txtHeading->setText(QStringLiteral("Part"));
    d->lvFields->setCurrentItem(rowOf(d->lvFields, "Region"));
    d->txtHeading->setText(QStringLiteral("Area"));
    // Another user's change: the column is gone from under the page.
    cnCompany().exec(QStringLiteral("UPDATE AutoLists SET ColName = 'Zone' WHERE ColName = 'Region'"));
    // Taken after the rename, which would itself count as a difference.
    const QString before = snapshot();
    page(*d, 2);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].title.startsWith(QStringLiteral("Ovik 2.0 - Error No.= ")));
    QVERIFY(env_->sink().boxes[0].text.contains(QStringLiteral("no longer in this list")));
    QCOMPARE(snapshot(), before);
    QCOMPARE(d->currentPage(), 1);
    QCOMPARE(d->pages->currentWidget(), d->frOption[0]);
    // The tree had already moved on to page 2 and has to be set back, or it would point at a page
    // other than the one shown. The typed text must survive as well.
    QCOMPARE(d->trOptions->currentItem(), d->trOptions->topLevelItem(0));
    QCOMPARE(d->txtHeading->text(), QStringLiteral("Area"));
    env_->sink().clear();
    d->cmdSave->click();
    QVERIFY(d->isVisible());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(snapshot(), before);
}

// Headings are compared without regard to letter case or a trailing blank. They are checked
// against columns the page does not show, such as Note, and against headings typed but not yet
// stored, such as "Part".
void TstListProps::duplicateHeading_data()
{
    QTest::addColumn<QString>("heading");
    QTest::newRow("another column on the page") << "Amount";
    QTest::newRow("letter case aside") << "amount ";
    QTest::newRow("a column numbered 0") << "Note";
    QTest::newRow("the heading given to an earlier row") << "Part";
}

void TstListProps::duplicateHeading()
{
    QFETCH(QString, heading);
    auto d = editor();
    d->lvFields->setCurrentItem(rowOf(d->lvFields, "Item"));
    d->txtHeading->setText(QStringLiteral("Part"));
    d->lvFields->setCurrentItem(rowOf(d->lvFields, "Region"));
    d->txtHeading->setText(heading);
    const QString before = snapshot();
    // Moving on to a third row makes the later check meaningful: the refused save has to bring the
    // current row back to Region, the one at fault.
    d->lvFields->setCurrentItem(rowOf(d->lvFields, "Bought"));
    d->cmdSave->click();
    QVERIFY(d->isVisible());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("This Heading already exists."));
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Dulicate Entry."));
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(d->lvFields->currentItem(), rowOf(d->lvFields, "Region"));
    QCOMPARE(snapshot(), before);
    // Swapping two headings is no duplicate.
    env_->sink().clear();
    // The refusal left Region current, so this text goes to Region. After the next step Region and
    // Amount have traded names, which passes because the check looks at the final set of headings
    // and not at the stored ones, where both names are still taken.
    d->txtHeading->setText(QStringLiteral("Amount"));
    d->lvFields->setCurrentItem(rowOf(d->lvFields, "Amount"));
    d->txtHeading->setText(QStringLiteral("Region"));
    d->cmdSave->click();
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(stored("Region", "ColCaption").toString(), QStringLiteral("Amount"));
    QCOMPARE(stored("Amount", "ColCaption").toString(), QStringLiteral("Region"));
}

void TstListProps::emptyListName_data()
{
    QTest::addColumn<QString>("lst");
    QTest::newRow("empty name") << "";
    QTest::newRow("a list without columns") << "Nothing";
}

void TstListProps::emptyListName()
{
    QFETCH(QString, lst);
    const QString before = snapshot();
    auto d = editor(lst);
    // The dialog opens on page 1 and no two neighbouring numbers are equal, so each step is a true
    // switch that writes the page left and loads the next. This ends on page 3, where the value
    // box and "&Set" are tried below.
    for (int n : {2, 3, 4, 1, 3}) {
        page(*d, n);
        QCOMPARE(d->currentPage(), n);
    }
    QCOMPARE(d->lvFields->topLevelItemCount(), 0);
    QCOMPARE(d->lstVisibleFlds->count() + d->lstOrder->count() + d->lstColPos->count(), 0);
    QCOMPARE(d->lvSelCriteria->topLevelItemCount(), 0);
    // With no list behind it, the page selects neither "First" nor "Last".
    QCOMPARE(d->lstDirection->currentIndex(), -1);
    // Typing and "&Set" change nothing.
    d->txtVal1->setText(QStringLiteral("x"));
    d->cmdSet->click();
    d->cmdSave->click();
    QVERIFY(!d->isVisible());
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(snapshot(), before);
}

// The second character of the grant is the one that decides here: alone it opens the window, and
// with all the others set but not this one the window stays shut.
void TstListProps::rightAtOpening_data()
{
    test::addColumns<QString, bool>({"grant", "opens"});
    QTest::newRow("Modify") << "010000000" << true;
    QTest::newRow("everything but Modify") << "101111111" << false;
}

void TstListProps::rightAtOpening()
{
    QFETCH(QString, grant);
    QFETCH(bool, opens);
    setGrant(grant);
    // init signed the user in before the grant was changed, so the user is read again to bring the
    // new grant into the session, and the year is opened again after that.
    shell::Session::instance().signIn(shell::ReadUser(cnSystem(), 1));
    shell::YearEntry y;
    y.fyid = 1;
    shell::Session::instance().openCompany(y);
    registerWindows();
    int run = 0;
    // Stands in for the modal loop: the test works the dialog itself and hands back its result. A
    // dialog of another type is turned away, and the counter shows whether the window was run at
    // all.
    shell::setDialogRunner([&](QDialog& dlg) -> int {
        auto* d = qobject_cast<dlgAutoListProps*>(&dlg);
        if (!d) return QDialog::Rejected;
        ++run;
        d->show();
        // A failing QCOMPARE returns without a value, which does not compile in a function that
        // returns int. The inner lambda returns nothing and so can hold it.
        [&] { QCOMPARE(d->strTabName, kList); }();
        d->lvFields->setCurrentItem(rowOf(d->lvFields, "Region"));
        d->txtHeading->setText(QStringLiteral("Area"));
        d->cmdSave->click();
        return d->result();
    });
    QCOMPARE(shell::WindowRegistry::instance().open(keys::dlgAutoListProps, {{QStringLiteral("strTabName"), kList}}), opens);
    QCOMPARE(run, opens ? 1 : 0);
    QCOMPARE(stored("Region", "ColCaption").toString(), opens ? QStringLiteral("Area") : QStringLiteral("Region"));
    // A refusal is reported by one box, while a successful run shows none.
    QCOMPARE(env_->sink().boxes.size(), opens ? 0 : 1);
    if (opens) {
        QStringList layout;
        for (const auto& c : catalogue::listLayout(cnCompany(), kList)) layout << c.caption;
        QVERIFY(layout.contains(QStringLiteral("Area")));
    }
    // Without a year open it opens for nobody.
    shell::Session::instance().closeCompany();
    env_->sink().clear();
    // The refusal holds for both rows, including the user who has the right, so the open year is a
    // condition of its own.
    QVERIFY(!shell::WindowRegistry::instance().open(keys::dlgAutoListProps, {{QStringLiteral("strTabName"), kList}}));
}

// The right is looked up in the database at the moment of writing. The grant changes here behind
// an open dialog and with no new sign-in, and both Save and a page switch already obey it.
void TstListProps::rightReadAfreshAtSave()
{
    auto d = editor();
    d->lvFields->setCurrentItem(rowOf(d->lvFields, "Region"));
    d->txtHeading->setText(QStringLiteral("Area"));
    setGrant(QStringLiteral("101111111"));
    const QString before = snapshot();
    d->cmdSave->click();
    QVERIFY(d->isVisible());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("You do not have the rights to change list properties."));
    QCOMPARE(snapshot(), before);
    // A page switch writes nothing either, and the page stays.
    env_->sink().clear();
    page(*d, 3);
    QCOMPARE(d->currentPage(), 1);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(snapshot(), before);
    // Given back, the same Save goes through.
    setGrant(QStringLiteral("111111111"));
    env_->sink().clear();
    // The heading typed before the first refusal was kept in the dialog, so this save stores it
    // with nothing typed again.
    d->cmdSave->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(stored("Region", "ColCaption").toString(), QStringLiteral("Area"));
}

// Supplies main with an application object, which the widgets need. The class with Q_OBJECT is
// declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TstListProps)
#include "tst_listprops.moc"
