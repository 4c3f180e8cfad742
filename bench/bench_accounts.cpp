// The account dialog's code lookup, name lookup and duplicate check over
// 100,000 accounts, beside the bare indexed query of each.
#include "Accounts.h"
#include "BenchHarness.h"
#include "Session.h"
#include "YearSchema.h"

#include <QCoreApplication>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::masters;

// Every back end gets a database of its own, and each lookup is timed beside a hand-written SELECT
// on the same table, so that the ratio shows what the function adds to its query.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int kRows = bench::size(100000, 2000);
    const int kRuns = bench::size(200, 10);
    bench::printHeader(QStringLiteral("Account lookups over %1 accounts").arg(kRows));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        // Codes run A1, A2 and so on. Names are scattered but distinct: 100003 is prime, so i *
        // 7919 % 100003 gives no remainder twice for i below 100003. Row 13 becomes 'Account 2944'
        // (102947 - 100003).
        c.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO TAB_AccMst (TabSrNo, Code, Name, Status) SELECT i, 'A' || CAST(i AS VARCHAR(10)), "
                              "'Account ' || CAST(i * 7919 % 100003 AS VARCHAR(10)), 'ACTIVE' FROM n")
                   .arg(kRows));
        // A table just filled may have no statistics yet, and the planner could then pass over the
        // indexes.
        if (b == Backend::PostgreSQL) c.exec(QStringLiteral("ANALYZE TAB_AccMst"));
        const QString ci = c.dialect().caseInsensitiveText(QStringLiteral("?"));
        // Runs the statement kRuns times and divides, giving the ms of one query; next() puts the
        // fetch of the first row inside the time.
        auto bare = [&](const QString& sql, const QVariantList& binds) {
            return bench::timeMs(
                       [&] {
                           for (int i = 0; i < kRuns; ++i) {
                               QSqlQuery q = c.exec(sql, binds);
                               q.next();
                           }
                       },
                       3) /
                   kRuns;
        };
        auto timed = [&](const std::function<void()>& f) {
            return bench::timeMs(
                       [&] {
                           for (int i = 0; i < kRuns; ++i) f();
                       },
                       3) /
                   kRuns;
        };
        // Lower case on purpose of the test: the stored names begin with 'Account', so a hit needs
        // the comparison built in ci.
        const QString name = QStringLiteral("account 4711");
        const double bareCode = bare(QStringLiteral("SELECT TabSrNo FROM TAB_AccMst WHERE Code = ") + ci, {QStringLiteral("a54321")});
        // The fill numbers accounts from 1, so the 0 passed here is the number of none of them.
        const double code = timed([&] { FindOtherAccount(c, AccountKey::Code, QStringLiteral("a54321"), 0); });
        const double bareName = bare(QStringLiteral("SELECT TabSrNo FROM TAB_AccMst WHERE Name = ") + ci, {name});
        const double byName = timed([&] { FindOtherAccount(c, AccountKey::Name, name, 0); });
        // Plain equality, without ci: how case counts is left to the column.
        const double bareDup = bare(QStringLiteral("SELECT TabSrNo FROM TAB_AccMst WHERE Name = ?"), {name});
        const double dup = timed([&] { IsDuplicateAccountName(c, name, 0); });
        const QString n = env.backendName();
        bench::printFigure(n, QStringLiteral("code lookup"), code, QStringLiteral("ms"));
        bench::printRatio(n, QStringLiteral("code lookup / bare query"), code / bareCode);
        bench::printFigure(n, QStringLiteral("name lookup"), byName, QStringLiteral("ms"));
        bench::printRatio(n, QStringLiteral("name lookup / bare query"), byName / bareName);
        bench::printFigure(n, QStringLiteral("duplicate check"), dup, QStringLiteral("ms"));
        bench::printRatio(n, QStringLiteral("duplicate check / bare query"), dup / bareDup);
    }
    return 0;
}
