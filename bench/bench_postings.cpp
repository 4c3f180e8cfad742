// The postings' reads over 1,000,000 postings of 100,000 documents: a busy
// account's ledger for a month and a quiet account's for the year (dates
// by the join with the headers), the trial balance by account and side, an
// item's stock by location, one document's rows; each with its plan.
#include "BenchHarness.h"
#include "YearSchema.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTextStream>

using namespace ovik;

namespace {

// The table sizes follow from this one: 100,000 documents give 1,000,000 postings and 500,000
// lines, the reduced 2,000 give 20,000 and 10,000.
const int kDocs = bench::size(100000, 2000);
constexpr int kPostingsPerDoc = 10;
constexpr int kLinesPerDoc = 5;
constexpr int kAccounts = 700;
constexpr int kItems = 2000;
constexpr int kBusy = 1;    // on 70 % of the documents
// Must lie between 2 and kAccounts, the range over which fill spreads the postings that do not go
// to the busy account.
constexpr int kQuiet = 650;

void fill(const DbConn& c, Backend b)
{
    // The row count is put in before this text is joined to an INSERT. The INSERTs below have a %1
    // of their own, which would otherwise take the row count too.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    c.exec(n.arg(kDocs) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                         "DocDate, Version, ACCID, PartyID) "
                                         "SELECT i, 'II', '', CAST(i AS VARCHAR(10)), '', ") +
           bench::dayOfYear(b, QStringLiteral("i")) + QStringLiteral(", 1, 1, i % 500 FROM n"));
    // Posting k of document d: k = 0 the header row (the busy account on
    // seven documents in ten), the others spread over the other accounts.
    c.exec(n.arg(kDocs * kPostingsPerDoc) +
           QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                          "AccSign, RecnlFlg, Remark, RegColName, RegSign) "
                          "SELECT 'II', (i - 1) / %1 + 1, (i - 1) % %1, '', 0, 'Line', ((i * 37) % 1000) + 0.25, "
                          "CASE WHEN (i - 1) % %1 = 0 AND ((i - 1) / %1) % 10 < 7 THEN %2 "
                          "ELSE 2 + ((CAST(i AS BIGINT) * 7919) % %3) END, "
                          "CASE WHEN (i - 1) % %1 = 0 THEN 'Dr' ELSE 'Cr' END, '0', '', 'Goods', 'S' FROM n")
               .arg(kPostingsPerDoc)
               .arg(kBusy)
               .arg(kAccounts - 1));
    c.exec(n.arg(kDocs * kLinesPerDoc) +
           QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                          "InvSign, LocID, Remark) "
                          "SELECT 'II', (i - 1) / %1 + 1, (i - 1) % %1 + 1, 1 + (CAST(i AS BIGINT) * 104729) % %2, 'Item', '', "
                          "1 + i % 9, 'Nos', 10, CASE WHEN i % 4 = 0 THEN 'IN' ELSE 'OUT' END, 1 + (i / 7) % 5, '' FROM n")
               .arg(kLinesPerDoc)
               .arg(kItems));
    // Refreshes the planner's statistics on each table after the filling, since the plans printed
    // later depend on them.
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "ColVals"}) c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// The plan of sql with its values written in (a plan cannot be prepared on
// every backend).
void printPlan(const DbConn& c, Backend b, QString sql, const QVariantList& binds)
{
    // Each pass fills the first ? still left, so the binds must come in the order of the marks.
    // The ledger's "A.AccID = ? AND H.DocDate >= ?" becomes "A.AccID = 1 AND H.DocDate >=
    // '2026-05-01'". The statement is taken by value, so the caller's text keeps its marks.
    for (const QVariant& v : binds) {
        const qsizetype at = sql.indexOf(u'?');
        QString literal;
        // Dates and texts need quotes in SQL, and ISO dates read the same whatever the locale.
        // Other values are written as they are.
        if (v.typeId() == QMetaType::QDate) literal = u'\'' + v.toDate().toString(Qt::ISODate) + u'\'';
        else if (v.typeId() == QMetaType::QString) literal = u'\'' + v.toString() + u'\'';
        else literal = v.toString();
        sql.replace(at, 1, literal);
    }
    // EXPLAIN shows the plan without running the statement, so this costs little even for the
    // trial balance over all postings.
    QSqlQuery q = c.exec((b == Backend::PostgreSQL ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql);
    QTextStream out(stdout);
    // PostgreSQL returns each plan line in a single column, while SQLite puts its description in
    // the fourth, after id, parent and an unused one.
    const int col = b == Backend::PostgreSQL ? 0 : 3;
    while (q.next()) out << "      plan: " << q.value(col).toString() << '\n';
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Postings: %1 postings of %2 documents, %3 accounts, %4 items")
                           .arg(kDocs * kPostingsPerDoc)
                           .arg(kDocs)
                           .arg(kAccounts)
                           .arg(kItems));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        const QString name = env.backendName();
        bench::printFigure(name, QStringLiteral("filling the tables"), bench::timeMs([&] { fill(c, b); }),
                           QStringLiteral("ms"));

        // One measured read: its caption, its statement and the values for the statement's ?
        // marks, in order.
        struct Read {
            QString what;
            QString sql;
            QVariantList binds;
        };
        // Shared by the busy and the quiet account, so the two figures differ by the data and not
        // by the statement. Both ends of the date range are included.
        const QString ledger = QStringLiteral(
            "SELECT H.DocDate, A.DocID, A.SrNo, A.AccSign, A.Amount FROM ACCPST A "
            "INNER JOIN TAB_DOCHdr H ON H.TABSrNo = A.DocID WHERE A.AccID = ? AND H.DocDate >= ? AND H.DocDate <= ? "
            "ORDER BY H.DocDate, A.DocID");
        // The document looked up lies well inside the table at either size: 50000 + 4321 = 54321
        // of 100,000, or 1000 + 321 = 1321 of 2,000.
        const QList<Read> reads{
            {QStringLiteral("busy account, one month"), ledger, {kBusy, QDate(2026, 5, 1), QDate(2026, 5, 31)}},
            {QStringLiteral("quiet account, the year"), ledger, {kQuiet, QDate(2026, 4, 1), QDate(2027, 3, 31)}},
            {QStringLiteral("trial balance"),
             QStringLiteral("SELECT AccID, AccSign, SUM(Amount) FROM ACCPST GROUP BY AccID, AccSign"),
             {}},
            {QStringLiteral("an item's stock by location"),
             QStringLiteral("SELECT LocID, SUM(CASE WHEN InvSign = 'IN' THEN Quantity ELSE 0 - Quantity END) FROM ColVals "
                            "WHERE ItemID = ? GROUP BY LocID"),
             {42}},
            {QStringLiteral("one document's postings"),
             QStringLiteral("SELECT * FROM ACCPST WHERE DocID = ? ORDER BY ChargeType, SrNo"),
             {kDocs / 2 + 4321 % kDocs}},
            {QStringLiteral("one document's lines"),
             QStringLiteral("SELECT * FROM ColVals WHERE DocID = ? AND DocSName = ? ORDER BY SrNo"),
             {kDocs / 2 + 4321 % kDocs, QStringLiteral("II")}},
        };
        for (const Read& r : reads) {
            int rows = 0;
            const double ms = bench::timeMs(
                [&] {
                    // The timed body may run more than once; starting from zero each time keeps
                    // the printed count that of a single read.
                    rows = 0;
                    QSqlQuery q = c.exec(r.sql, r.binds);
                    while (q.next()) ++rows;
                },
                3);
            bench::printFigure(name, r.what + QStringLiteral(" (%1 rows)").arg(rows), ms, QStringLiteral("ms"));
            // Printed after the timing, so the plan's own query is not in the figure.
            printPlan(c, b, r.sql, r.binds);
        }
    }
    // No target is set here, so the exit code does not depend on the figures.
    return 0;
}
