/*
 * Fills tables through BulkInsert on a company database opened by TestEnv, then reads them back
 * with plain queries and compares. Rows are kept by add() and written by flush(), which splits
 * them into statements of at most rowsPerStatement() rows. The row counts in the tests are chosen
 * to land on, just past or far past such a split. One connection serves the whole run, and the
 * tables are emptied or dropped before each test, so no test sees another's rows. The later tests
 * cover refused rows, with and without a transaction of the caller's, and refused arguments.
 */
#include "BulkInsert.h"
#include "DbAdmin.h"
#include "Decimal.h"
#include "TestEnv.h"
#include "Transaction.h"

#include <QtTest>

using namespace ovik;

namespace {

// The order is shared: line() returns its values in this order, and rowsRoundTrip reads SrNo back
// as column 2. A column added here needs a value at the same place there.
const QStringList kLineColumns{"DocSName", "DocID", "SrNo", "ItemID", "Narration", "Batch",
                               "Quantity", "Unit",  "Rate", "InvSign", "LocID", "Remark"};

// Line n of document 7: every column a value of its own, NULL every third.
QVariantList line(int n)
{
    const QVariant none;
    return {QStringLiteral("II"),
            7,
            n,
            1000 + n,
            n % 3 == 0 ? none : QVariant(QStringLiteral("O'Brien's line %1").arg(n)),
            n % 3 == 1 ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("B-%1")),
            QVariant::fromValue(Decimal::parse(QStringLiteral("%1.125").arg(n)).value()),
            QStringLiteral("Nos"),
            QVariant::fromValue(Decimal::parse(QStringLiteral("12345678.9%1").arg(n % 10)).value()),
            QStringLiteral("OUT"),
            n % 5,
            n % 3 == 2 ? none : QVariant(QStringLiteral("'; DROP TABLE ColVals; --"))};
}

}  // namespace

class TstBulkInsert : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { env_.reset(); }
    void init();

    void rowsRoundTrip_data();
    void rowsRoundTrip();
    void datesAndFlags();
    void storedAsOneRowInsertStoresThem();
    void rowsPerStatement_data();
    void rowsPerStatement();
    void wideRowsAtTheValueLimit();
    void narrowRowsAtTheRowLimit();
    void flushesAgain();
    void refusedRowDoomsTheCallersTransaction();
    void refusedChunkLeavesNothingOnItsOwn();
    void refusedArguments();

private:
    // The table name becomes part of the SQL as it stands, since a name can't be bound as a value.
    // Pass fixed names only.
    int count(const QString& table) { return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

void TstBulkInsert::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
}

void TstBulkInsert::init()
{
    env_->sink().clear();
    // Qt Test calls init() before every data row as well as every test. ColVals and DocCharges
    // must already exist and are only emptied. The TAB_ tables are dropped, because the tests that
    // use them run CREATE TABLE, which a leftover table would make fail.
    for (const char* t : {"ColVals", "DocCharges"}) c_.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    for (const char* t : {"TAB_BulkDates", "TAB_BulkWide", "TAB_BulkNarrow", "TAB_BulkKinds"})
        c_.exec(QStringLiteral("DROP TABLE IF EXISTS ") + QString::fromLatin1(t));
}

void TstBulkInsert::rowsRoundTrip_data()
{
    QTest::addColumn<int>("rows");
    // Asked for rather than written as a number, so the rows below stay on the boundary if the
    // limits change. With 12 columns it is 41, so 1201 rows make 29 full statements (1189 rows)
    // and a last one of 12.
    const int full = BulkInsert::rowsPerStatement(int(kLineColumns.size()));
    QTest::newRow("one row") << 1;
    QTest::newRow("one full statement") << full;
    QTest::newRow("a row more than a statement") << full + 1;
    QTest::newRow("many statements, a short last one") << 1201;
}

void TstBulkInsert::rowsRoundTrip()
{
    QFETCH(int, rows);
    BulkInsert b(c_, QStringLiteral("ColVals"), kLineColumns);
    for (int n = 1; n <= rows; ++n) b.add(line(n));
    // add() only keeps rows, even past a full statement: the count is still all of them, and
    // nothing is due in the table before flush().
    QCOMPARE(b.pending(), rows);
    {
        // Here flush() works inside a transaction the caller opened and commits; other tests call
        // it with none open.
        TransactionScope tx(c_);
        b.flush();
        tx.commit();
    }
    QCOMPARE(b.pending(), 0);
    QCOMPARE(count(QStringLiteral("ColVals")), rows);

    // Sorting by SrNo makes the nth result row the one built by line(n).
    QSqlQuery q = c_.exec(QStringLiteral("SELECT ") + kLineColumns.join(QStringLiteral(", ")) +
                          QStringLiteral(" FROM ColVals ORDER BY SrNo"));
    int n = 0;
    while (q.next()) {
        const QVariantList expected = line(++n);
        QCOMPARE(q.value(2).toInt(), n);
        for (int col = 0; col < kLineColumns.size(); ++col) {
            const QVariant got = q.value(col);
            const QVariant want = expected[col];
            const QString where = QStringLiteral("line %1, %2").arg(n).arg(kLineColumns[col]);
            // Null has to be tested first: a null QVariant turns into an empty string, so
            // comparing text alone would let a stored '' pass for NULL.
            if (want.isNull()) {
                QVERIFY2(got.isNull(), qPrintable(where));
            } else if (want.userType() == qMetaTypeId<Decimal>()) {
                // Compared as numbers, because the database may hand back another type or other
                // trailing zeros for the same value.
                QVERIFY2(Decimal::fromVariant(got) == want.value<Decimal>(), qPrintable(where));
            } else {
                QVERIFY2(!got.isNull(), qPrintable(where));
                QCOMPARE(got.toString(), want.toString());
            }
        }
    }
    QCOMPARE(n, rows);
}

void TstBulkInsert::datesAndFlags()
{
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_BulkDates (ID int NOT NULL, D date, T datetime, F bit)"));
    BulkInsert b(c_, QStringLiteral("TAB_BulkDates"), {"ID", "D", "T", "F"});
    b.add({1, QDate(2024, 2, 29), QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10)), true});
    // Both ways to bind NULL again, this time on date columns: a null typed as QDate and an
    // untyped one.
    b.add({2, QVariant(QMetaType::fromType<QDate>()), QVariant(), false});
    b.flush();
    QSqlQuery q = c_.exec(QStringLiteral("SELECT ID, D, T, F FROM TAB_BulkDates ORDER BY ID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toDate(), QDate(2024, 2, 29));
    QCOMPARE(q.value(2).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10)));
    QCOMPARE(q.value(3).toInt(), 1);
    QVERIFY(q.next());
    QVERIFY(q.value(1).isNull());
    QVERIFY(q.value(2).isNull());
    QCOMPARE(q.value(3).toInt(), 0);
    QVERIFY(!q.next());
}

void TstBulkInsert::storedAsOneRowInsertStoresThem()
{
    // Every kind of value a save binds, written by a bulk insert (bound
    // straight to SQLite) and by a plain prepared insert: the same stored.
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_BulkKinds (ID int NOT NULL, T nvarchar(50), N int, "
                                           "B bigint, M decimal(18, 4), D date, S datetime, F bit, P image)"));
    const QStringList cols{"ID", "T", "N", "B", "M", "D", "S", "F", "P"};
    const QVariant none;
    // Row 2 has an empty string and empty bytes where row 3 has null ones, so a mix-up of empty
    // and null shows. Row 3 also binds 2.5 to an int column and an unsigned value to a bigint one,
    // where the conversion must agree on both paths.
    const QList<QVariantList> rows{
        {1, QStringLiteral("O'Brien"), 7, qint64(1) << 40, QVariant::fromValue(Decimal::parse(QStringLiteral("12.3456")).value()),
         QDate(2026, 4, 1), QDateTime(QDate(2026, 4, 1), QTime(9, 30)), true, QByteArray("\x00\x01png", 5)},
        {2, QStringLiteral(""), -3, qint64(0), QVariant::fromValue(Decimal::parse(QStringLiteral("100")).value()),
         QVariant(QMetaType::fromType<QDate>()), none, false, QByteArray("")},
        {3, QString(), 2.5, 7u, QVariant::fromValue(Decimal()), QDate(), QVariant(QMetaType::fromType<QDateTime>()), none,
         QByteArray()},
        {4, none, none, none, none, none, none, none, none},
    };
    BulkInsert b(c_, QStringLiteral("TAB_BulkKinds"), cols);
    for (const QVariantList& r : rows) b.add(r);
    b.flush();
    QSqlQuery one = c_.prepare(QStringLiteral("INSERT INTO TAB_BulkKinds (ID, T, N, B, M, D, S, F, P) VALUES "
                                              "(?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (QVariantList r : rows) {
        // The loop copies each row, so the ID can change without touching the list. The twin of
        // row 1 is row 101, and the IDs stay apart as long as there are fewer than 100 rows.
        r[0] = r[0].toInt() + 100;
        c_.execPrepared(one, r);
    }
    // SQLite keeps a storage class with each value, not just with the column, so typeof and quote
    // tell text '1' from integer 1. For the other backend, NULL becomes the word 'null', or it
    // would look like an empty string after toString().
    const bool sqlite = c_.backend() == Backend::SQLite;
    QStringList shown;
    for (const QString& c : cols.mid(1))
        shown << (sqlite ? QStringLiteral("typeof(%1) || ':' || COALESCE(quote(%1), '')").arg(c)
                         : QStringLiteral("CASE WHEN %1 IS NULL THEN 'null' ELSE CAST(%1 AS VARCHAR(200)) END").arg(c));
    for (const QVariantList& r : rows) {
        const QString sql = QStringLiteral("SELECT ") + shown.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM TAB_BulkKinds WHERE ID = ?");
        QSqlQuery bulk = c_.exec(sql, {r[0]});
        QSqlQuery plain = c_.exec(sql, {r[0].toInt() + 100});
        QVERIFY(bulk.next());
        QVERIFY(plain.next());
        // ID was left out of the select since it differs on purpose, so result i belongs to cols[i
        // + 1].
        for (int i = 0; i < cols.size() - 1; ++i)
            QVERIFY2(bulk.value(i).toString() == plain.value(i).toString(),
                     qPrintable(QStringLiteral("row %1, %2: %3 against %4")
                                    .arg(r[0].toInt())
                                    .arg(cols[i + 1], bulk.value(i).toString(), plain.value(i).toString())));
    }
}

void TstBulkInsert::rowsPerStatement_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Two limits apply, 500 rows and 500 values, and the smaller result wins, rounded down: 500 /
    // 12 gives 41 and 500 / 13 gives 38. At 501 columns the division gives 0, which must become 1
    // or no row could be written.
    QTest::newRow("one column: the row limit") << 1 << 500;
    QTest::newRow("lines: the value limit") << 12 << 41;
    QTest::newRow("postings") << 13 << 38;
    QTest::newRow("100 columns") << 100 << 5;
    QTest::newRow("wider than the value limit: a row each") << 501 << 1;
}

void TstBulkInsert::rowsPerStatement()
{
    QFETCH(int, columns);
    QTEST(BulkInsert::rowsPerStatement(columns), "rows");
}

void TstBulkInsert::wideRowsAtTheValueLimit()
{
    // 100 columns: a statement of 5 rows holds exactly the most values.
    QStringList columns;
    QString ddl = QStringLiteral("CREATE TABLE TAB_BulkWide (");
    for (int c = 0; c < 100; ++c) {
        columns << QStringLiteral("C%1").arg(c);
        ddl += (c ? QStringLiteral(", ") : QString()) + columns.last() + QStringLiteral(" int");
    }
    DbAdmin::executeDdl(c_, ddl + u')');
    QCOMPARE(BulkInsert::rowsPerStatement(100) * 100, BulkInsert::maxValues);
    BulkInsert b(c_, QStringLiteral("TAB_BulkWide"), columns);
    // 703 rows are 140 statements of 5 and one of 3. Each cell holds r * 100 + c, unique in the
    // table, so row 2 starts at 200 and ends at 299, and a value shifted by one column or row
    // shows in C0 or C99.
    const int rows = 703;
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        for (int c = 0; c < 100; ++c) row << r * 100 + c;
        b.add(row);
    }
    b.flush();
    QCOMPARE(count(QStringLiteral("TAB_BulkWide")), rows);
    QSqlQuery q = c_.exec(QStringLiteral("SELECT C0, C99 FROM TAB_BulkWide ORDER BY C0"));
    for (int r = 0; r < rows; ++r) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), r * 100);
        QCOMPARE(q.value(1).toInt(), r * 100 + 99);
    }
}

void TstBulkInsert::narrowRowsAtTheRowLimit()
{
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_BulkNarrow (ID int NOT NULL)"));
    BulkInsert b(c_, QStringLiteral("TAB_BulkNarrow"), {"ID"});
    for (int r = 1; r <= 1001; ++r) b.add({r});  // 500, 500, 1
    b.flush();
    QCOMPARE(count(QStringLiteral("TAB_BulkNarrow")), 1001);
    // The sum catches what the count can't, such as one row written twice in place of another.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT SUM(ID) FROM TAB_BulkNarrow")).toInt(), 1001 * 1002 / 2);
}

void TstBulkInsert::flushesAgain()
{
    BulkInsert b(c_, QStringLiteral("ColVals"), kLineColumns);
    b.flush();  // nothing kept: nothing written
    for (int n = 1; n <= 700; ++n) b.add(line(n));
    b.flush();
    for (int n = 701; n <= 1400; ++n) b.add(line(n));
    b.flush();
    QCOMPARE(count(QStringLiteral("ColVals")), 1400);
    // Together with the count, this shows the second flush() wrote rows 701 to 1400 only and did
    // not send the first 700 again.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(DISTINCT SrNo) FROM ColVals")).toInt(), 1400);
}

void TstBulkInsert::refusedRowDoomsTheCallersTransaction()
{
    c_.exec(QStringLiteral("INSERT INTO DocCharges (DocID, RowSrNo, RowType) VALUES (1, 0, 'kept')"));
    bool refused = false;
    try {
        TransactionScope tx(c_);
        c_.exec(QStringLiteral("INSERT INTO DocCharges (DocID, RowSrNo, RowType) VALUES (2, 0, 'before')"));
        BulkInsert b(c_, QStringLiteral("DocCharges"), {"DocID", "RowSrNo", "RowType", "WChargeValue"});
        // Four columns give 125 rows a statement, so the repeated key 1100 comes in the tenth,
        // after nine have succeeded. Its first use went in with the ninth.
        for (int r = 1; r <= 1201; ++r) b.add({2, r, QStringLiteral("TAX"), QStringLiteral("Rs. One Only")});
        b.add({2, 1100, QStringLiteral("TAX"), QString()});  // the same key again, in the last statement
        try {
            b.flush();
        } catch (const OvikException&) {
            // A failed flush() drops its rows, so calling it again would not resend them, and it
            // marks the caller's transaction as doomed. The exception then goes on, and leaves the
            // scope without a commit.
            QCOMPARE(b.pending(), 0);
            QVERIFY(TransactionScope::doomed(c_));
            throw;
        }
        tx.commit();
    } catch (const OvikException& e) {
        refused = e.info().number == err::Database;
    }
    QVERIFY(refused);
    QVERIFY(!TransactionScope::active(c_));
    // The 'before' row is gone too: the whole transaction is undone, not just the bulk rows.
    QCOMPARE(count(QStringLiteral("DocCharges")), 1);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT RowType FROM DocCharges")).toString(), QStringLiteral("kept"));
}

void TstBulkInsert::refusedChunkLeavesNothingOnItsOwn()
{
    BulkInsert b(c_, QStringLiteral("DocCharges"), {"DocID", "RowSrNo"});
    // Two columns give 250 rows a statement, so the repeated key 1 fails in the fifth. With no
    // transaction open here, flush() has to undo the first four itself, or 1000 rows would stay.
    for (int r = 1; r <= 1100; ++r) b.add({3, r});
    b.add({3, 1});
    QVERIFY_THROWS_EXCEPTION(OvikException, b.flush());
    QVERIFY(!TransactionScope::active(c_));
    QCOMPARE(count(QStringLiteral("DocCharges")), 0);
}

void TstBulkInsert::refusedArguments()
{
    // Names go into the statement text, so the constructor refuses one that carries SQL, and an
    // empty column list as well. A row whose length differs from the column list is refused by
    // add() and not kept.
    QVERIFY_THROWS_EXCEPTION(OvikException, BulkInsert(c_, QStringLiteral("ColVals; DELETE FROM ColVals"), {"SrNo"}));
    QVERIFY_THROWS_EXCEPTION(OvikException, BulkInsert(c_, QStringLiteral("ColVals"), {"SrNo) VALUES (1); --"}));
    QVERIFY_THROWS_EXCEPTION(OvikException, BulkInsert(c_, QStringLiteral("ColVals"), {}));
    BulkInsert b(c_, QStringLiteral("ColVals"), {"DocSName", "SrNo"});
    QVERIFY_THROWS_EXCEPTION(OvikException, b.add({QStringLiteral("II")}));
    QCOMPARE(b.pending(), 0);
}

QTEST_GUILESS_MAIN(TstBulkInsert)
#include "tst_bulkinsert.moc"
