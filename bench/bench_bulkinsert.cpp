// A 2,000-line invoice's writes: 2,000 ColVals, 2,000 ACCPST and 20
// DocCharges rows in one transaction, through BulkInsert and, for the
// yardstick, one prepared single-row INSERT each; the ratio of the two.
#include "BenchHarness.h"
#include "BulkInsert.h"
#include "Decimal.h"
#include "Transaction.h"
#include "YearSchema.h"

#include <QCoreApplication>

using namespace ovik;

namespace {

const int kLines = bench::size(2000, 200);
constexpr int kCharges = 20;
// The document id shared by the rows of all three tables.
constexpr int kDocID = 7;

// Values are matched to columns by position, so each row must hold as many values as there are
// columns, in the same order.
struct Table {
    QString name;
    QStringList columns;
    QList<QVariantList> rows;
};

// Makes the rows in memory once, so that both ways of writing get the same values and the making
// is not timed.
QList<Table> invoiceRows()
{
    Table lines{QStringLiteral("ColVals"),
                {"DocSName", "DocID", "SrNo", "ItemID", "Narration", "Batch", "Quantity", "Unit", "Rate", "InvSign",
                 "LocID", "Remark"},
                {}};
    Table postings{QStringLiteral("ACCPST"),
                   {"DocSName", "DocID", "SrNo", "ChargeType", "NarrID", "Narration", "Amount", "AccID", "AccSign",
                    "RecnlFlg", "Remark", "RegColName", "RegSign"},
                   {}};
    Table charges{QStringLiteral("DocCharges"),
                  {"DocID", "TmplID", "RowSrNo", "ChargeRate", "RowType", "ChargeValue", "RegColName", "RegSign",
                   "RoundOff", "WChargeValue"},
                  {}};
    for (int n = 1; n <= kLines; ++n) {
        // Runs through 1 to 9: n = 8 gives 9 and n = 9 gives 1 again.
        const QVariant qty = QVariant::fromValue(Decimal(n % 9 + 1));
        // The text is always whole digits followed by .25, from 100.25 to 499.25, so the parsed
        // value is taken without a test.
        const QVariant rate = QVariant::fromValue(*Decimal::parse(QStringLiteral("%1.25").arg(100 + n % 400)));
        // Batch is an invalid QVariant and Remark a null QString, so both kinds of empty value are
        // bound, and the narration carries an apostrophe.
        lines.rows.append({QStringLiteral("II"), kDocID, n, 1 + n % 500, QStringLiteral("Item's line %1").arg(n), QVariant(),
                           qty, QStringLiteral("Nos"), rate, QStringLiteral("OUT"), 1, QString()});
        // The amount is the line's rate alone, not quantity times rate; for n = 1 it is 101.25, on
        // account 101.
        postings.rows.append({QStringLiteral("II"), kDocID, n, QString(), 0, QStringLiteral("Item's line %1").arg(n),
                              rate, 100 + n % 50, QStringLiteral("Cr"), QStringLiteral("0"), QString(),
                              QStringLiteral("Goods"), QStringLiteral("S")});
    }
    // Row 1 has the rate 1 and the value 10.50, row 20 the rate 20 and the value 200.50.
    for (int r = 1; r <= kCharges; ++r)
        charges.rows.append({kDocID, 1, r, QVariant::fromValue(Decimal(r)), QStringLiteral("TAX"),
                             QVariant::fromValue(*Decimal::parse(QStringLiteral("%1.50").arg(r * 10))),
                             QStringLiteral("Tax%1").arg(r), QStringLiteral("S"), QStringLiteral("N(1)"),
                             QStringLiteral("Rs. Ten and fifty Paise Only")});
    return {lines, postings, charges};
}

// Commits on its own, so the next writer starts with the deletes already done. It must name the
// same tables as invoiceRows, or rows of one run would stay for the next.
void clear(const DbConn& c)
{
    TransactionScope tx(c);
    c.exec(QStringLiteral("DELETE FROM ColVals"));
    c.exec(QStringLiteral("DELETE FROM ACCPST"));
    c.exec(QStringLiteral("DELETE FROM DocCharges"));
    tx.commit();
}

void singleRows(const DbConn& c, const QList<Table>& tables)
{
    TransactionScope tx(c);
    for (const Table& t : tables) {
        QStringList marks;
        for (qsizetype i = 0; i < t.columns.size(); ++i) marks << QStringLiteral("?");
        // Prepared once for each table and used for all its rows, so the yardstick pays for one
        // statement execution per row but not for parsing it again.
        QSqlQuery q = c.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(t.name, t.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        for (const QVariantList& row : t.rows) c.execPrepared(q, row);
    }
    tx.commit();
}

void bulkRows(const DbConn& c, const QList<Table>& tables)
{
    TransactionScope tx(c);
    for (const Table& t : tables) {
        // One BulkInsert serves one table, as its column list is fixed when it is made.
        BulkInsert b(c, t.name, t.columns);
        for (const QVariantList& row : t.rows) b.add(row);
        // Called before the object goes and before the commit, so that the last rows of a table
        // belong to the same transaction.
        b.flush();
    }
    tx.commit();
}

// Best of the runs, the tables emptied before each.
double measure(const DbConn& c, const std::function<void()>& write, int runs)
{
    // A negative value means that no run has been timed yet. Times of 40, 35 and 38 ms give 35;
    // with no runs the result is -1.
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        // Stands outside the clock, so deleting the rows of the run before is not charged to the
        // writer.
        clear(c);
        const double ms = bench::timeMs(write);
        if (best < 0 || ms < best) best = ms;
    }
    return best;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Bulk insert: %1 ColVals, %1 ACCPST and %2 DocCharges rows in one transaction")
                           .arg(kLines)
                           .arg(kCharges));
    const QList<Table> tables = invoiceRows();
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        const QString name = env.backendName();
        // The two ways are measured one after the other on the same database, not in turns; the
        // clearing in measure gives both empty tables.
        const double single = measure(c, [&] { singleRows(c, tables); }, bench::size(5, 1));
        const double bulk = measure(c, [&] { bulkRows(c, tables); }, bench::size(5, 1));
        bench::printFigure(name, QStringLiteral("one prepared single-row INSERT each"), single, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("BulkInsert"), bulk, QStringLiteral("ms"));
        // Below 1 BulkInsert is the faster: 30 ms against 40 ms gives 0.75. The limit is only
        // printed and does not change the exit status.
        bench::printRatio(name, QStringLiteral("BulkInsert / single rows (at most 1.5)"), bulk / single);
    }
    return 0;
}
