// Writing rows through the statement builder against one bare prepared
// INSERT per row, both inside one transaction.
#include "BenchHarness.h"
#include "Transaction.h"
#include "clsDBFunctions.h"

#include <QCoreApplication>

using namespace ovik;

namespace {

const int kRows = bench::size(10000, 500);

// The table has no key and no index, so neither side pays for index upkeep and the difference
// between them stays in how the statements are made.
const char* kTable =
    "CREATE TABLE TAB_Bench (TabSrNo int NOT NULL, Name nvarchar(50), Code nvarchar(20), City nvarchar(40), "
    "Rate money, Qty decimal(18,4), Units int, Remark nvarchar(100), Amount money, Flag smallint)";

// One builder serves all the rows, so each row begins with FlushVals and then names its ten fields
// again. The money values carry thousands separators and the name an apostrophe, so the builder
// has to deal with both. A row that fails ends the function before the commit.
void viaBuilder(const DbConn& c)
{
    TransactionScope tx(c);
    clsDBFunctions b(c);
    for (int i = 1; i <= kRows; ++i) {
        b.FlushVals();
        b.AddField(QStringLiteral("TabSrNo"), i, QStringLiteral("I"));
        b.AddField(QStringLiteral("Name"), QStringLiteral("Party's name %1").arg(i), QStringLiteral("T"));
        b.AddField(QStringLiteral("Code"), QStringLiteral("C%1").arg(i), QStringLiteral("T"));
        b.AddField(QStringLiteral("City"), QStringLiteral("Pune"), QStringLiteral("T"));
        b.AddField(QStringLiteral("Rate"), QStringLiteral("1,234.50"), QStringLiteral("A"));
        b.AddField(QStringLiteral("Qty"), QStringLiteral("12.5"), QStringLiteral("D"));
        b.AddField(QStringLiteral("Units"), QStringLiteral("3"), QStringLiteral("I"));
        b.AddField(QStringLiteral("Remark"), QStringLiteral("none"), QStringLiteral("T"));
        b.AddField(QStringLiteral("Amount"), QStringLiteral("15,431.25"), QStringLiteral("A"));
        b.AddField(QStringLiteral("Flag"), QStringLiteral("1"), QStringLiteral("I"));
        if (!b.ExecuteSQL(QStringLiteral("TAB_Bench"), QStringLiteral("INSERT"))) return;
    }
    tx.commit();
}

void viaPrepared(const DbConn& c)
{
    TransactionScope tx(c);
    // Preparing happens once, outside the loop, so a row costs only its binding and execution. The
    // ten values below are bound by position and must keep the order of this column list.
    QSqlQuery q = c.prepare(QStringLiteral("INSERT INTO TAB_Bench (TabSrNo, Name, Code, City, Rate, Qty, Units, Remark, "
                                           "Amount, Flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= kRows; ++i) {
        // These are the values the builder side writes, with the amounts already in plain form:
        // 1234.5 here for 1,234.50 there.
        c.execPrepared(q, {i, QStringLiteral("Party's name %1").arg(i), QStringLiteral("C%1").arg(i),
                           QStringLiteral("Pune"), QStringLiteral("1234.5"), QStringLiteral("12.5"), 3,
                           QStringLiteral("none"), QStringLiteral("15431.25"), 1});
    }
    tx.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Statement builder: %1 rows of 10 fields in one transaction").arg(kRows));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
        DbAdmin::executeDdl(c, QString::fromLatin1(kTable));
        // Both timed lambdas call this first, so the cost of the delete is in both figures.
        // Without it the rows would pile up, and a third run of 10,000 would be writing to a table
        // already holding 20,000. It runs before the writer opens its transaction.
        auto reset = [&] { c.exec(QStringLiteral("DELETE FROM TAB_Bench")); };
        const double builder = bench::timeMs([&] { reset(); viaBuilder(c); }, 3);
        const double prepared = bench::timeMs([&] { reset(); viaPrepared(c); }, 3);
        bench::printFigure(env.backendName(), QStringLiteral("clsDBFunctions AddField x10 + ExecuteSQL"), builder,
                           QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("bare prepared INSERT"), prepared, QStringLiteral("ms"));
        // Above 1 the builder is the slower side: 300 ms against 200 ms prints 1.5. The ratio is
        // only reported, and the exit status stays 0 whatever it is.
        bench::printRatio(env.backendName(), QStringLiteral("builder / bare"), builder / prepared);
    }
    return 0;
}
