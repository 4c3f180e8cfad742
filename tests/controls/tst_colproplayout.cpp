/*
 * Stores column rows for a grid in COLProp, reads them back with catalogue::colPropRows, hands
 * them to ColPropLayout and checks the ItemGridModel that comes out. One company database serves
 * the whole run, while init empties COLProp before each test function and each data row, so a test
 * sees just the rows it wrote. The tests cover a full layout, one cut short by a NULL, one told to
 * pass over a bad lock, and the set-ups for line and charge grids. Cols() is the highest column
 * index, not a count: three column rows give 2.
 */
#include "Catalogue.h"
#include "ColPropLayout.h"
#include "ItemGridModel.h"
#include "OvikError.h"
#include "TestEnv.h"

#include <QtTest>
#include <memory>

using namespace ovik;

// Line grids laid out from their column rows, read from a year database.
class TstColPropLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { env_.reset(); }
    void init();

    void noRowsLeaveTheGrid();
    void columnsFromRows();
    void nullStopsTheLayout_data();
    void nullStopsTheLayout();
    void badLockIgnored_data();
    void badLockIgnored();
    void lineGrid();
    void chargeGrid();

private:
    // A row "caption|width|name|alignment|type|length|decimals|formula|lock";
    // "~" is NULL.
    void row(const QString& grid, int srNo, const QString& values)
    {
        // The split must give nine pieces, which with the grid and the number fill the eleven
        // placeholders in order. A value can't contain "|" itself.
        const QStringList v = values.split(u'|');
        QVariantList bound{grid, srNo};
        for (const QString& x : v) bound << (x == u"~" ? QVariant() : QVariant(x));
        c_.exec(QStringLiteral("INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, "
                               "ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                bound);
    }
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

void TstColPropLayout::initTestCase()
{
    // The connection is opened from the environment, so the environment comes first and is kept
    // until cleanupTestCase.
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
}

void TstColPropLayout::init()
{
    // Several tests reuse the grid names "G" and "II", so rows left by an earlier one would turn
    // up as extra columns.
    c_.exec(QStringLiteral("DELETE FROM COLProp"));
}

void TstColPropLayout::noRowsLeaveTheGrid()
{
    ItemGridModel m;
    m.InitNewGrid();
    m.setCols(4);
    m.setColName(2, QStringLiteral("Kept"));
    // An empty row list doesn't mean a grid of no columns: apply leaves the four columns and the
    // name set above as they are.
    const auto rows = catalogue::colPropRows(c_, QStringLiteral("NONE"));
    QVERIFY(rows.isEmpty());
    ColPropLayout::apply(m, rows);
    QCOMPARE(m.Cols(), 4);
    QCOMPARE(m.ColName(2), QStringLiteral("Kept"));
}

// The lowest ColSrNo is column 0; every value lands on its column, the
// formula in the heading's tag, the lock on every row, added ones too.
void TstColPropLayout::columnsFromRows()
{
    // Written in the order 5, 1, 3 so that insertion order can't pass for sorted order. The gaps
    // close up, giving columns 2, 0 and 1. The "IR" row must stay out of the "II" layout.
    row(QStringLiteral("II"), 5, QStringLiteral("Amount|1500|Amount|6|AMOUNT|12|2|[Quantity]*[Rate]|2"));
    row(QStringLiteral("II"), 1, QStringLiteral("Sr|400|SrNo|0|INT|5|0|~|2"));
    row(QStringLiteral("II"), 3, QStringLiteral("Item|3000|Narration|0|TEXT|100|0|~|1"));
    row(QStringLiteral("IR"), 1, QStringLiteral("Other|400|Other|0|INT|5|0|~|0"));
    const auto rows = catalogue::colPropRows(c_, QStringLiteral("II"));
    QCOMPARE(rows.size(), 3);
    ItemGridModel m;
    m.InitNewGrid();
    ColPropLayout::apply(m, rows);
    QCOMPARE(m.Cols(), 2);
    QCOMPARE(m.ColName(0), QStringLiteral("SrNo"));
    QCOMPARE(m.TextMatrix(0, 0), QStringLiteral("Sr"));
    QCOMPARE(m.ColName(1), QStringLiteral("Narration"));
    QCOMPARE(m.ColWidthTwips(1), 3000);
    QCOMPARE(m.ColDataLength(1), QStringLiteral("100"));
    QCOMPARE(m.ColName(2), QStringLiteral("Amount"));
    QCOMPARE(m.ColAlignment(2), qint16(6));
    QCOMPARE(m.ColDataType(2), QStringLiteral("AMOUNT"));
    QCOMPARE(m.ColDataPrecision(2), QStringLiteral("2"));
    QCOMPARE(m.CellTag(0, 2), QStringLiteral("[Quantity]*[Rate]"));
    // A NULL formula is allowed and leaves the tag empty, unlike the NULLs in nullStopsTheLayout.
    QCOMPARE(m.CellTag(0, 1), QString());
    QCOMPARE(m.CellLock(1, 1), 1);
    // Row 2 is made after the layout and still has locks 2 and 1, so it isn't enough for apply to
    // lock the rows present when it runs.
    m.AddRow(2);
    QCOMPARE(m.CellLock(2, 2), 2);
    QCOMPARE(m.CellLock(2, 1), 1);
}

void TstColPropLayout::nullStopsTheLayout_data()
{
    QTest::addColumn<QString>("second");  // the row of column 1
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("name1");   // column 1's name afterwards
    QTest::addColumn<QString>("heading1");
    QTest::addColumn<QString>("tag1");
    // The three cases pin the order in which a column is filled. Without a caption nothing is set;
    // without a width the heading is there but the name isn't; without a lock, heading, name and
    // formula are all in place.
    QTest::newRow("no caption") << "~|900|Narration|0|TEXT|50|0|~|0" << "ColCaption" << "" << "" << "";
    QTest::newRow("no width") << "Item|~|Narration|0|TEXT|50|0|~|0" << "ColWidth" << "" << "Item" << "";
    QTest::newRow("no lock, the formula set before it")
        << "Item|900|Narration|0|TEXT|50|0|[A]*2|~" << "ColLocked" << "Narration" << "Item" << "[A]*2";
}

// A NULL where a value is needed ends the layout there, raising; what came
// before stays, the columns after it are as the grid had them.
void TstColPropLayout::nullStopsTheLayout()
{
    QFETCH(QString, second);
    QFETCH(QString, missing);
    QFETCH(QString, name1);
    QFETCH(QString, heading1);
    QFETCH(QString, tag1);
    row(QStringLiteral("G"), 1, QStringLiteral("Sr|400|SrNo|0|INT|5|0|~|2"));
    row(QStringLiteral("G"), 2, second);
    row(QStringLiteral("G"), 3, QStringLiteral("Rate|900|Rate|6|AMOUNT|9|2|~|0"));
    const auto rows = catalogue::colPropRows(c_, QStringLiteral("G"));
    QCOMPARE(rows.size(), 3);
    // Reading the rows doesn't raise on the NULL, it just notes the column's name; the exception
    // comes from apply, which puts that name in its message.
    QCOMPARE(rows[1].nullColumn, missing);
    ItemGridModel m;
    m.InitNewGrid();
    // Stays empty if apply doesn't raise, and the contains check below then fails.
    QString raised;
    try {
        ColPropLayout::apply(m, rows);
    } catch (const OvikException& e) {
        raised = e.info().description;
    }
    QVERIFY2(raised.contains(missing), qPrintable(raised));
    // The count covers all three rows, although the layout stopped at the second and column 2 has
    // no name.
    QCOMPARE(m.Cols(), 2);
    QCOMPARE(m.ColName(0), QStringLiteral("SrNo"));
    QCOMPARE(m.CellLock(1, 0), 2);
    QCOMPARE(m.ColName(1), name1);
    QCOMPARE(m.TextMatrix(0, 1), heading1);
    QCOMPARE(m.CellTag(0, 1), tag1);
    QCOMPARE(m.CellLock(1, 1), 0);
    QCOMPARE(m.ColName(2), QString());
}

void TstColPropLayout::badLockIgnored_data()
{
    QTest::addColumn<QString>("lock");
    QTest::addColumn<int>("expected");
    QTest::newRow("NULL") << "~" << 0;
    // 5 lies outside 0 to 3 and is handled like the NULL: the column stays at lock 0.
    QTest::newRow("out of range") << "5" << 0;
    QTest::newRow("3, the last lock type") << "3" << 3;
}

// Told to, the layout passes over a NULL or unknown lock: the column keeps
// its lock, the rest is laid out. Lock types run 0 to 3.
void TstColPropLayout::badLockIgnored()
{
    QFETCH(QString, lock);
    QFETCH(int, expected);
    row(QStringLiteral("G"), 1, QStringLiteral("Sr|400|SrNo|0|INT|5|0|~|2"));
    // The literal ends in "|", so the lock under test becomes the ninth piece.
    row(QStringLiteral("G"), 2, QStringLiteral("Item|900|Narration|0|TEXT|50|0|~|") + lock);
    row(QStringLiteral("G"), 3, QStringLiteral("Rate|900|Rate|6|AMOUNT|9|2|~|1"));
    ItemGridModel m;
    m.InitNewGrid();
    // Ignoring has to be asked for: the two-argument call in nullStopsTheLayout raises on a NULL
    // lock.
    ColPropLayout::apply(m, catalogue::colPropRows(c_, QStringLiteral("G")), ColPropLayout::NullLock::Ignore);
    QCOMPARE(m.Cols(), 2);
    QCOMPARE(m.ColName(1), QStringLiteral("Narration"));
    QCOMPARE(m.CellLock(1, 1), expected);
    QCOMPARE(m.ColName(2), QStringLiteral("Rate"));
    QCOMPARE(m.CellLock(1, 2), 1);
}

void TstColPropLayout::lineGrid()
{
    ItemGridModel m;
    m.InitNewGrid();
    m.setCols(3);
    // Leftovers for the call to wipe: a lock, a formula and a data type. As no column rows are
    // passed, the checks below show the reset itself.
    m.LockCol(2, 2);
    m.setCellTag(0, 3, QStringLiteral("[Old]"));
    m.setColDataType(3, QStringLiteral("AMOUNT"));
    ColPropLayout::applyLineGrid(m, {}, 113);
    // As Clear leaves it: no formulas, no locks, text columns.
    QCOMPARE(m.Rows(), 1);
    QCOMPARE(m.CellLock(0, 2), 0);
    QCOMPARE(m.CellTag(0, 3), QString());
    QCOMPARE(m.ColDataType(3), QStringLiteral("TEXT"));
    QCOMPARE(m.ListKey(), QStringLiteral("113"));
    QCOMPARE(m.RowHeightMin(), 400);
    QCOMPARE(m.RowHeight(0), 400);
    QVERIFY(!m.VerifyLockeBeforeDelete());
    QVERIFY(!m.TraverseAllCells());

    row(QStringLiteral("II"), 1, QStringLiteral("Sr|400|SrNo|0|INT|5|0|~|2"));
    row(QStringLiteral("II"), 2, QStringLiteral("Item|3000|Narration|0|TEXT|100|0|~|1"));
    // The same grid is set up a second time, now with rows: they decide the columns, two of them
    // giving Cols() 1.
    ColPropLayout::applyLineGrid(m, catalogue::colPropRows(c_, QStringLiteral("II")), 123);
    QCOMPARE(m.Cols(), 1);
    QCOMPARE(m.ColName(1), QStringLiteral("Narration"));
}

void TstColPropLayout::chargeGrid()
{
    ItemGridModel m;
    m.InitNewGrid();
    m.setCols(5);
    // Extra rows and a tag that the set-up has to remove, along with the surplus columns.
    for (int r = 2; r <= 4; ++r) m.AddRow(r);
    m.setCellTag(2, 1, QStringLiteral("VAT#1"));
    ColPropLayout::applyChargeGrid(m, 6000);
    QCOMPARE(m.Cols(), 2);
    QCOMPARE(m.Rows(), 1);
    QCOMPARE(m.CellTag(1, 1), QString());
    QCOMPARE(m.RowHeightMin(), 275);
    // The heading row gets no height, yet its captions are still written, as the TextMatrix checks
    // show.
    QCOMPARE(m.RowHeight(0), 0);
    QVERIFY(m.VerifyLockeBeforeDelete());
    QVERIFY(!m.AutoNumbering());
    QVERIFY(!m.AllowAddRow());
    QCOMPARE(m.TextMatrix(0, 0), QStringLiteral("Charges"));
    QCOMPARE(m.TextMatrix(0, 1), QStringLiteral("%"));
    QCOMPARE(m.TextMatrix(0, 2), QStringLiteral("Amount"));
    // With 6000 passed in, the three widths add up to 2725 + 950 + 2000 = 5675.
    QCOMPARE(m.ColWidthTwips(0), 2725);
    QCOMPARE(m.ColWidthTwips(1), 950);
    QCOMPARE(m.ColWidthTwips(2), 2000);
    for (int c = 1; c <= 2; ++c) {
        QCOMPARE(m.ColDataType(c), QStringLiteral("AMOUNT"));
        QCOMPARE(m.ColDataPrecision(c), QStringLiteral("2"));
        QCOMPARE(m.ColAlignment(c), qint16(2));
    }
    QCOMPARE(m.ColDataLength(1), QStringLiteral("5"));
    QCOMPARE(m.ColDataLength(2), QStringLiteral("9"));
}

QTEST_MAIN(TstColPropLayout)
#include "tst_colproplayout.moc"
