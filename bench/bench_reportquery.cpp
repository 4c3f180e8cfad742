// The statement of a designed report of 60 visible query rows (20 of them
// ordering, 10 conditions), assembled 1,000 times, beside the one read it
// makes; and the report template store built from the program's sources.
#include "ARQuery.h"
#include "BenchHarness.h"
#include "DesignerFile.h"
#include "Transaction.h"
#include "YearSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

using namespace ovik;

// Each backend gets a fresh database with one stored report, then the statement builder and the
// read of its rows are timed on it the same way and set against each other. The template store is
// timed once afterwards, apart from the backends. The figures over a limit only add a remark to
// the output: the program returns 0 whatever they are.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int kCalls = 1000;
    constexpr qint32 kReport = 7;
    bench::printHeader(QStringLiteral("CreateARQry of 60 visible rows, %1 calls").arg(kCalls));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
        YearSchema::apply(c);
        {
            // One transaction holds all 120 inserts, and it is committed before the second
            // connection below is opened, which could not see uncommitted rows.
            TransactionScope tx(c);
            for (int i = 1; i <= 60; ++i) {
                const QVariant none;
                // OrderBy runs 1, -2, 3, -4 up to -20, then 0 from row 21 on, so both signs occur.
                // Row 1 alone names a FromTab; rows 21 to 25 fill Where1 and rows 26 to 30 fill
                // Where2, which makes the ten conditions.
                c.exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, TableName, FLDName, FLDCaption, OrderBy, "
                                      "IsVisible, FromTab, Where1, Where2) VALUES (?, ?, 'TAB_Parties', ?, ?, ?, 1, ?, ?, ?)"),
                       {kReport, i, QStringLiteral("Col%1").arg(i), QStringLiteral("Column %1").arg(i),
                        i <= 20 ? (i % 2 ? i : -i) : 0, i == 1 ? QVariant(QStringLiteral("TAB_Parties")) : none,
                        i > 20 && i <= 25 ? QVariant(QStringLiteral("TAB_Parties.Col%1 > 0").arg(i)) : none,
                        i > 25 && i <= 30 ? QVariant(QStringLiteral("<> 'x'")) : none});
                // Rows of other reports around it.
                c.exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, FLDName, IsVisible) VALUES (?, ?, 'X', 1)"),
                       {kReport + 1, i});
            }
            tx.commit();
        }
        // CreateARQry is given a report number and no connection, so the database just filled is
        // opened again under the company connection's name.
        openConnection(kCompanyConnection, connectionSpecOf(c.name()));
        QString sql;
        const double perCall = bench::timeMs([&] {
            for (int n = 0; n < kCalls; ++n) sql = modReport::CreateARQry(kReport);
        }, 3) / kCalls;
        // The rows are stepped through without reading a value, so the ratio below sets the whole
        // assembly against little more than the query itself.
        const double bare = bench::timeMs([&] {
            for (int n = 0; n < kCalls; ++n) {
                QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT TableName, FLDName, FLDCaption, Formula, FromTab, "
                                                              "Where1, Where2, OrderBy FROM RPTQryAR WHERE IsVisible = 1 "
                                                              "AND RptID = ? ORDER BY FldID"),
                                               {kReport});
                while (q.next()) {
                }
            }
        }, 3) / kCalls;
        bench::printFigure(env.backendName(), QStringLiteral("CreateARQry, per call"), perCall, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("its one read, bare"), bare, QStringLiteral("ms"));
        bench::printRatio(env.backendName(), QStringLiteral("CreateARQry / bare read"), perCall / bare);
        std::printf("  %-11s statement of %lld characters%s\n", qPrintable(env.backendName()),
                    static_cast<long long>(sql.size()),
                    b == Backend::SQLite && perCall > 5.0 ? " (over 5 ms a call)" : "");
        // The next backend opens a connection under the same name, so this one has to go first.
        closeConnection(kCompanyConnection);
    }
    bench::printHeader(QStringLiteral("Designer.dat built from the sources"));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(DesignerFile::FileName);
    const double build = bench::timeMs([&] { DesignerFile::build(path); }, 3);
    bench::printFigure(QStringLiteral("SQLite"), QStringLiteral("build"), build, QStringLiteral("ms"));
    if (build > 300.0) std::printf("  over 300 ms\n");
    return 0;
}
