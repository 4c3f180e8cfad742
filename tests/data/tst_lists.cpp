/*
 * Checks modData::CreateListQry, which turns the catalogue rows of a list into one SELECT. Before
 * each test init opens a new company database, binds a catalogue builder to it and stores five
 * items, two groups and their field rows. A test then adds a list row and column rows, asks for
 * the query text and, where one is expected, usually executes it through run and compares ids,
 * captions or cells. An empty text means no query: silently when the list has nothing to show,
 * with a message box when a condition is refused or the catalogue cannot be read.
 */
#include "CatalogueBuilder.h"
#include "Conversions.h"
#include "DbAdmin.h"
#include "Lists.h"
#include "PickList.h"
#include "RunState.h"
#include "TestEnv.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <optional>

using namespace ovik;

namespace {

// Holds a fetched list apart from its query. The key expression of the list is selected first, so
// cell 0 of a row is the record's id and the captioned columns start at cell 1.
struct Result {
    QStringList names;
    QList<QVariantList> rows;
    QList<int> ids() const
    {
        QList<int> r;
        for (const QVariantList& row : rows) r << row.value(0).toInt();
        return r;
    }
};

}  // namespace

class TstLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void emptyCases_data();
    void emptyCases();
    void overloadUsesItsConnection();
    void columnsByTypeUnderTheirCaptions();
    void recordLimit_data();
    void recordLimit();
    void criteria_data();
    void criteria();
    void severalTables();
    void orderBy_data();
    void orderBy();
    void listNameWithoutRegardToCase();
    void refusedCriteria_data();
    void refusedCriteria();
    void failureIsReported();

private:
    // Fills the tables and the field catalogue, but no list or column rows; those are left to each
    // test.
    void makeItems();
    Result run(const QString& sql);

    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    // Optional because the builder needs an open connection, which exists only once init has run.
    std::optional<test::CatalogueBuilder> cat_;
};

// Qt Test calls this before every test function and again for every data row, so a test may drop
// or change tables without affecting the next one. The order matters: the connection comes from
// the environment, the builder works on that connection, and makeItems uses both.
void TstLists::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    cat_.emplace(c_);
    makeItems();
}

void TstLists::cleanup()
{
    env_.reset();
}

void TstLists::makeItems()
{
    // TabSrNo is not in these column lists although the inserts below fill it, so recordTable has
    // to supply it.
    cat_->recordTable("Items", {"Name nvarchar(50)", "Rate money", "Qty int", "Since datetime", "GrpID int"});
    cat_->recordTable("Groups", {"GName nvarchar(50)"});
    const QString ins = QStringLiteral("INSERT INTO TAB_Items (TabSrNo, Name, Rate, Qty, Since, GrpID) VALUES (?, ?, ?, ?, ?, ?)");
    // Text order of the amounts and of the dd/mm/yyyy dates differs from their value order.
    c_.exec(ins, {1, "Bolt", 12.5, 10, QDate(2024, 1, 5), 1});
    // Bolt and Rivet both have quantity 10, so a sort on quantity alone leaves their order open
    // and a test needs a second key to fix it.
    c_.exec(ins, {2, "Nut", 3.25, 40, QDate(2023, 12, 31), 2});
    c_.exec(ins, {3, "Washer", 0.75, 25, QDate(2024, 3, 15), 1});
    c_.exec(ins, {4, "Anchor", 100, 5, QDate(2022, 7, 1), 2});
    c_.exec(ins, {5, "Rivet", 2, 10, QDate(2021, 2, 10), 1});
    // The group names sort in the opposite order to their numbers, which lets severalTables tell a
    // sort by name from a sort by number.
    c_.exec(QStringLiteral("INSERT INTO TAB_Groups (TabSrNo, GName) VALUES (1, 'Hardware'), (2, 'Fasteners')"));

    // The ids given here are what the third value of a column row refers to, so they must agree
    // with the numbers used in the tests.
    cat_->field({.id = 1, .tab = "Items", .name = "Name", .type = "TEXT"});
    cat_->field({.id = 2, .tab = "Items", .name = "Rate", .type = "MONEY"});
    cat_->field({.id = 3, .tab = "Items", .name = "Qty", .type = "INT"});
    cat_->field({.id = 4, .tab = "Items", .name = "Since", .type = "DATE"});
    // StockValue is no column of TAB_Items; its value comes from the formula, which mixes
    // bracketed and plain names and brings its own alias. The results are Bolt 125, Nut 130,
    // Washer 18.75, Anchor 500 and Rivet 20.
    cat_->field({.id = 5, .tab = "Items", .name = "StockValue", .type = "DECIMAL", .mst = "FOR",
                 .formula = "[TAB_Items].[Rate] * TAB_Items.Qty AS [Stock Value]"});
    cat_->field({.id = 6, .tab = "Groups", .name = "GName", .type = "TEXT"});
    cat_->field({.id = 7, .tab = "Items", .name = "GrpID", .type = "INT"});
}

// Executes the text through runListQuery and copies everything out, so callers need not keep the
// query alive. A refusal becomes a test failure that shows the reason and the SQL.
Result TstLists::run(const QString& sql)
{
    Result r;
    try {
        QSqlQuery q = runListQuery(c_, sql);
        const QSqlRecord rec = q.record();
        // The captions come from the record, not from a row, so they are filled even when the
        // query finds nothing.
        for (int i = 0; i < rec.count(); ++i) r.names << rec.fieldName(i);
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < rec.count(); ++i) row << q.value(i);
            r.rows << row;
        }
    } catch (const OvikException& e) {
        // QFAIL contains a plain return and cannot be used in a function with a result. qFail only
        // records the failure, so the empty result below goes back to the caller, whose own
        // comparisons still run.
        QTest::qFail(qPrintable(QStringLiteral("the list query was refused: %1\n%2").arg(e.info().description, sql)),
                     __FILE__, __LINE__);
        return {};
    }
    return r;
}

// --- list queries -------------------------------------------------------------

void TstLists::emptyCases_data()
{
    QTest::addColumn<bool>("withPrp");
    QTest::addColumn<QVariant>("idFld");
    QTest::addColumn<int>("visibleCols");
    QTest::addColumn<int>("hiddenCols");
    // An invalid QVariant stands for NULL. This row stores no list row at all, the next three
    // store one whose key expression is unusable.
    QTest::newRow("no AutoListPrp row") << false << QVariant() << 1 << 0;
    QTest::newRow("key expression NULL") << true << QVariant() << 1 << 0;
    QTest::newRow("key expression empty") << true << QVariant("") << 1 << 0;
    QTest::newRow("key expression blanks") << true << QVariant("   ") << 1 << 0;
    // Hidden columns alone do not make a list, even with a valid key expression.
    QTest::newRow("no visible column") << true << QVariant("TAB_Items.TabSrNo") << 0 << 2;
    QTest::newRow("no column at all") << true << QVariant("TAB_Items.TabSrNo") << 0 << 0;
}

// A list that is not set up is no error: the text is empty and no box appears. The extra condition
// is passed to show that it does not bring forth a query by itself.
void TstLists::emptyCases()
{
    QFETCH(bool, withPrp);
    QFETCH(QVariant, idFld);
    QFETCH(int, visibleCols);
    QFETCH(int, hiddenCols);
    if (withPrp) cat_->list("Items", idFld);
    // The number runs on through both loops, so visible and hidden columns would never share a
    // field id or column number.
    int n = 1;
    for (int i = 0; i < visibleCols; ++i, ++n) cat_->column({"Items", QString("c%1").arg(n), n, QString("C%1").arg(n), n});
    for (int i = 0; i < hiddenCols; ++i, ++n) cat_->column({"Items", QString("c%1").arg(n), n, QString("C%1").arg(n), n, false});
    QCOMPARE(modData::CreateListQry("Items", "TAB_Items.Qty > 0"), QString());
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The list Remote and item 9 exist only in the second database. The call without a connection
// looks in the open company and finds nothing; the call with one must read both catalogue and data
// from there.
void TstLists::overloadUsesItsConnection()
{
    DbConn other = env_->createYearDatabase("DB2", "other");
    DbAdmin::executeDdl(other, "CREATE TABLE TAB_Items (TabSrNo int NOT NULL, Name nvarchar(50))");
    other.exec("INSERT INTO TAB_Items (TabSrNo, Name) VALUES (9, 'Elsewhere')");
    const test::CatalogueBuilder remote(other);
    remote.field({.id = 1, .tab = "Items", .name = "Name", .type = "TEXT"});
    remote.list("Remote", "TAB_Items.TabSrNo");
    remote.column({"Remote", "Name", 1, "Name", 1});
    QCOMPARE(modData::CreateListQry("Remote", {}), QString());
    const QString sql = modData::CreateListQry(other, "Remote", {});
    QSqlQuery q = other.exec(sql);
    QVERIFY(q.next());
    // Cell 0 is the key 9, so the name is in cell 1.
    QCOMPARE(q.value(1).toString(), QStringLiteral("Elsewhere"));
}

void TstLists::columnsByTypeUnderTheirCaptions()
{
    cat_->list("Items", "[TAB_Items].[TabSrNo]");
    // Rows stored out of ColNo order.
    cat_->column({"Items", "Since", 4, "Since", 5});
    // The apostrophe has to survive as part of a column caption. The last value is the sort key,
    // here the first and only one.
    cat_->column({"Items", "Name", 1, "Item's Name", 1, true, 1});
    cat_->column({"Items", "Rate", 2, "Rate (Rs)", 2});
    cat_->column({"Items", "Qty", 3, "Qty", 3});
    cat_->column({"Items", "GrpID", 7, "Group", 4, false});
    // The caption is passed over because the formula already ends in an alias, so the result shows
    // "Stock Value".
    cat_->column({"Items", "StockValue", 5, "ignored: the formula names itself", 6});
    const QString sql = modData::CreateListQry("Items", {});
    QVERIFY(env_->sink().boxes.isEmpty());
    const Result r = run(sql);
    // The hidden Group column is absent, and Since, stored first, takes its place by column number
    // 5.
    QCOMPARE(r.names, QStringList({"ID", "Item's Name", "Rate (Rs)", "Qty", "Since", "Stock Value"}));
    QCOMPARE(r.ids(), QList<int>({4, 1, 2, 5, 3}));
    // Second by name after Anchor. The comparisons above return on a mismatch, so this row exists
    // when it is read.
    const QVariantList bolt = r.rows[1];
    QCOMPARE(bolt[1].toString(), QStringLiteral("Bolt"));
    // Numbers come as text (the list shows them as the database writes them).
    QCOMPARE(bolt[2].typeId(), QMetaType::QString);
    // Compared as a Decimal, so the test does not fix how many decimals the database writes.
    QCOMPARE(modData::ToDBAmt(bolt[2].toString()), Decimal::fromVariant(QVariant("12.5")));
    QCOMPARE(bolt[3].typeId(), QMetaType::QString);
    QCOMPARE(bolt[3].toString(), QStringLiteral("10"));
    QCOMPARE(bolt[4].toString(), QStringLiteral("05/01/2024"));
    // 12.5 * 10 = 125.
    QCOMPARE(Decimal::fromVariant(bolt[5]), Decimal::fromVariant(QVariant("125")));
}

void TstLists::recordLimit_data()
{
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("all") << 0 << QList<int>({4, 1, 2, 5, 3});
    QTest::newRow("first 2") << 2 << QList<int>({4, 1});
    // The sign of the limit is ignored, so -2 gives the same rows as 2; 0 means no limit.
    QTest::newRow("last 2 lists the first 2 as well") << -2 << QList<int>({4, 1});
    QTest::newRow("more than there are") << 9 << QList<int>({4, 1, 2, 5, 3});
}

// The sort key on Name is needed for a fixed answer: without an order, which two rows come first
// would be up to the database.
void TstLists::recordLimit()
{
    QFETCH(int, maxCount);
    cat_->list("Items", "TAB_Items.TabSrNo", maxCount);
    cat_->column({"Items", "Name", 1, "Name", 1, true, 1});
    cat_->column({"Items", "Qty", 3, "Qty", 2});
    QTEST(run(modData::CreateListQry("Items", {})).ids(), "ids");
}

// where2 is a criterion without a column name, applied to the column that carries it; where1 and
// extra are whole conditions that name their columns.
void TstLists::criteria_data()
{
    QTest::addColumn<bool>("qtyVisible");
    QTest::addColumn<QString>("where2");
    QTest::addColumn<QString>("where1");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QList<int>>("ids");
    // Items in name order: Anchor 5 (grp 2), Bolt 10 (1), Nut 40 (2), Rivet 10 (1), Washer 25 (1).
    QTest::newRow("criterion on a shown column") << true << "> 10" << "" << "" << QList<int>({2, 3});
    QTest::newRow("criterion on a hidden column still filters") << false << "> 10" << "" << "" << QList<int>({2, 3});
    QTest::newRow("criterion of blanks filters nothing") << false << "   " << "" << "" << QList<int>({4, 1, 2, 5, 3});
    // Both ends belong to the range, so quantities 10, 10 and 25 pass.
    QTest::newRow("between") << false << "BETWEEN 10 AND 25" << "" << "" << QList<int>({1, 5, 3});
    QTest::newRow("not between") << true << "NOT BETWEEN 10 AND 25" << "" << "" << QList<int>({4, 2});
    QTest::newRow("fixed condition") << false << "" << "TAB_Items.Qty < 20" << "" << QList<int>({4, 1, 5});
    QTest::newRow("fixed condition with bracketed names") << false << "" << "[TAB_Items].[Qty] < 20" << ""
                                                          << QList<int>({4, 1, 5});
    QTest::newRow("extra condition") << false << "" << "" << "TAB_Items.GrpID = 1" << QList<int>({1, 5, 3});
    // Joined without parentheses, the OR would let in rows that fail the criterion, such as Anchor
    // with quantity 5 through GrpID = 2.
    QTest::newRow("OR in the extra condition stays inside it")
        << false << "> 10" << "" << "TAB_Items.GrpID = 1 OR TAB_Items.GrpID = 2" << QList<int>({2, 3});
    // Nut is in group 2 but has quantity 40, so it must stay out; a fixed condition written first
    // without parentheses would admit it.
    QTest::newRow("OR in the fixed condition stays inside it")
        << false << "< 30" << "TAB_Items.GrpID = 2 OR TAB_Items.Qty = 25" << "" << QList<int>({4, 3});
    QTest::newRow("all three") << false << ">= 10" << "TAB_Items.Qty < 30" << "TAB_Items.GrpID = 1"
                               << QList<int>({1, 5, 3});
}

void TstLists::criteria()
{
    QFETCH(bool, qtyVisible);
    QFETCH(QString, where2);
    QFETCH(QString, where1);
    QFETCH(QString, extra);
    cat_->list("Items", "TAB_Items.TabSrNo");
    // An empty text is stored as NULL, the state of a column without a condition.
    cat_->column({"Items", "Name", 1, "Name", 1, true, 1, where1.isEmpty() ? QVariant() : QVariant(where1)});
    cat_->column({"Items", "Qty", 3, "Qty", 2, qtyVisible, 0, QVariant(),
                  where2.isEmpty() ? QVariant() : QVariant(where2)});
    const Result r = run(modData::CreateListQry("Items", extra));
    QTEST(r.ids(), "ids");
    QCOMPARE(r.names.contains("Qty"), qtyVisible);
}

void TstLists::severalTables()
{
    cat_->list("ItemGroups", "TAB_Items.TabSrNo");
    // The join is simply the fixed condition of this column. Without it every item would be paired
    // with both groups.
    cat_->column({"ItemGroups", "GName", 6, "Group", 1, true, 1, "TAB_Items.GrpID = TAB_Groups.TabSrNo"});
    cat_->column({"ItemGroups", "Name", 1, "Item", 2, true, 2});
    cat_->column({"ItemGroups", "Qty", 3, "Qty", 3, false, 0, QVariant(), "<= 25"});
    const Result r = run(modData::CreateListQry("ItemGroups", {}));
    QCOMPARE(r.names, QStringList({"ID", "Group", "Item"}));
    // The hidden criterion drops Nut (40) and keeps Washer (25). Fasteners then has Anchor, and
    // Hardware has Bolt, Rivet and Washer by name.
    QCOMPARE(r.ids(), QList<int>({4, 1, 5, 3}));
    QCOMPARE(r.rows[0][1].toString(), QStringLiteral("Fasteners"));
    QCOMPARE(r.rows[1][1].toString(), QStringLiteral("Hardware"));
}

// A key's sign gives the direction, its size the rank, and 0 means unsorted.
void TstLists::orderBy_data()
{
    // OrderBy of the columns Name, Rate, Qty, Since, the formula and a column with no field row.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("name ascending") << QList<int>({1, 0, 0, 0, 0, 0}) << QList<int>({4, 1, 2, 5, 3});
    QTest::newRow("name descending") << QList<int>({-1, 0, 0, 0, 0, 0}) << QList<int>({3, 5, 2, 1, 4});
    QTest::newRow("quantity descending, then name") << QList<int>({2, 0, -1, 0, 0, 0}) << QList<int>({2, 3, 1, 5, 4});
    // Size 2 ranks before size 3, so quantity ascending comes first and name descending settles
    // ties: 5, then Rivet and Bolt at 10, then 25 and 40.
    QTest::newRow("key order by size, not by column") << QList<int>({-3, 0, 2, 0, 0, 0}) << QList<int>({4, 5, 1, 3, 2});
    // By value 0.75, 2, 3.25, 12.5, 100; sorted as text, 100 would come before 2.
    QTest::newRow("amount by value") << QList<int>({0, 1, 0, 0, 0, 0}) << QList<int>({3, 5, 2, 1, 4});
    QTest::newRow("date by value") << QList<int>({0, 0, 0, -1, 0, 0}) << QList<int>({3, 1, 2, 4, 5});
    QTest::newRow("formula") << QList<int>({0, 0, 0, 0, -1, 0}) << QList<int>({4, 2, 1, 5, 3});
    QTest::newRow("column with no field row") << QList<int>({2, 0, 0, 0, 0, -1}) << QList<int>({4, 2, 1, 5, 3});
}

void TstLists::orderBy()
{
    QFETCH(QList<int>, keys);
    cat_->list("Items", "TAB_Items.TabSrNo");
    cat_->column({"Items", "Name", 1, "Name", 1, true, keys[0]});
    cat_->column({"Items", "Rate", 2, "Rate", 2, true, keys[1]});
    cat_->column({"Items", "Qty", 3, "Qty", 3, true, keys[2]});
    cat_->column({"Items", "Since", 4, "Since", 4, true, keys[3]});
    cat_->column({"Items", "StockValue", 5, "Stock Value", 5, true, keys[4]});
    // With no field id the column has only its own name to go by, although field 7 describes the
    // same column.
    cat_->column({"Items", "GrpID", QVariant(), "Group No", 6, true, keys[5]});
    // A hidden column's sort key does not count.
    cat_->column({"Items", "Hidden", QVariant(), "Hidden", 7, false, -1});
    const Result r = run(modData::CreateListQry("Items", {}));
    // The ID and six visible columns.
    QCOMPARE(r.names.size(), 7);
    QTEST(r.ids(), "ids");
}

// The list row, its column row and the request each spell the name differently and still have to
// meet.
void TstLists::listNameWithoutRegardToCase()
{
    cat_->list("Items", "TAB_Items.TabSrNo");
    cat_->column({"ITEMS", "Name", 1, "Name", 1, true, 1});
    const Result r = run(modData::CreateListQry("iTeMs", {}));
    QCOMPARE(r.ids(), QList<int>({4, 1, 2, 5, 3}));
}

void TstLists::refusedCriteria_data()
{
    QTest::addColumn<QString>("where1");
    QTest::addColumn<QString>("where2");
    QTest::addColumn<QString>("extra");
    // The text closes the parenthesis put around a condition and opens another at its end, so the
    // brackets still balance and the refusal has to come from its content.
    QTest::newRow("second statement in the fixed condition")
        << "1=1); DELETE FROM TAB_Items; SELECT (1" << "" << "";
    QTest::newRow("second statement in the criterion") << "" << "> 0); DELETE FROM TAB_Items; SELECT (1" << "";
    QTest::newRow("server function in the criterion") << "" << "> pg_terminate_backend(1)" << "";
    QTest::newRow("sleeping in the extra condition") << "" << "" << "pg_sleep(6) IS NULL";
    QTest::newRow("the server's tables") << "EXISTS (SELECT 1 FROM pg_stat_activity)" << "" << "";
}

// Each data row fills one of the three conditions. A refusal gives no text and exactly one
// message, and the count of 5 shows that no DELETE ran on the way.
void TstLists::refusedCriteria()
{
    QFETCH(QString, where1);
    QFETCH(QString, where2);
    QFETCH(QString, extra);
    cat_->list("Items", "TAB_Items.TabSrNo");
    cat_->column({"Items", "Name", 1, "Name", 1, true, 1, where1.isEmpty() ? QVariant() : QVariant(where1)});
    cat_->column({"Items", "Qty", 3, "Qty", 2, true, 0, QVariant(), where2.isEmpty() ? QVariant() : QVariant(where2)});
    QCOMPARE(modData::CreateListQry("Items", extra), QString());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(c_.scalar("SELECT COUNT(*) FROM TAB_Items").toInt(), 5);
}

void TstLists::failureIsReported()
{
    cat_->list("Items", "TAB_Items.TabSrNo");
    cat_->column({"Items", "Name", 1, "Name", 1});
    // Dropped after the list is set up, so the failure comes from reading the field rows and not
    // from a missing list.
    c_.exec("DROP TABLE FIELDS");
    QCOMPARE(modData::CreateListQry("Items", {}), QString());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
}

QTEST_MAIN(TstLists)
#include "tst_lists.moc"
