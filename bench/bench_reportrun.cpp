// A report run: 10,000 rows of six columns grouped by group and party,
// a sub-total per party and per group, a grand total and "Page n of m"
// (about 217 A4 pages), on the report connection of each backend. Printed:
// the bare fetch of the statement, the kit's data path (provider, cursor,
// group breaks, no layout) and the run to the end, each as a time and a
// ratio to the bare fetch, and the display list's size in memory (the
// pages beyond its budget go to the run's file). Targets on SQLite at
// 10,000 rows: data path within 1.5 x the bare fetch, run within 1 s,
// display list within 50 MB; on both backends at 100,000 rows: the run
// within 5 x the bare fetch; the display list within 64 MB at 100,000 and
// at 1,000,000 rows (full mode only).
#include "BenchHarness.h"
#include "ReportListing.h"
#include "Db.h"
#include "ReportQuery.h"
#include "engine/ReportRun.h"

#include <QGuiApplication>

using namespace ovik;
using namespace ovik::reportbench;

int main(int argc, char** argv)
{
    reportbench::Application<QGuiApplication> app(argc, argv);
    const int rowsMain = bench::size(10000, 500), rowsBig = bench::size(100000, 2000), rowsHuge = bench::size(1000000, 5000);
    bench::printHeader(QStringLiteral("Report run: %1 rows, two group levels, sub-totals, a grand total, \"Page n of m\"").arg(rowsMain));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        const QString name = env.backendName();
        for (int rows : {rowsMain, rowsBig, rowsHuge}) {
            fill(c, rows);
            const QString n = QStringLiteral("%1 rows: ").arg(rows);
            const double bare = bench::timeMs([&] {
                QSqlQuery q = reportQuery(cnCompany(), kQuery, {});
                while (q.next())
                    for (int i = 0; i < 6; ++i) (void)q.value(i);
            }, 3);
            auto plain = listing(false);
            const double data = bench::timeMs([&] { rk::ReportRun(*plain).runToEnd(); }, rows > 200000 ? 1 : 3);
            auto full = listing(true);
            const double run = bench::timeMs([&] { rk::ReportRun(*full).runToEnd(); }, rows > 20000 ? 1 : 3);
            const auto& doc = *full->document();
            qint64 items = 0;
            for (int p = 0; p < doc.pageCount(); ++p) items += qint64(doc.page(p).items.size());
            const double mb = doc.byteSize() / 1048576.0;
            bench::printFigure(name, n + u"bare fetch"_qs, bare, u"ms"_qs);
            bench::printFigure(name, n + u"data path (provider, cursor, group breaks)"_qs, data, u"ms"_qs);
            bench::printRatio(name, n + u"data path / bare fetch (target 1.5)"_qs, data / bare);
            bench::printFigure(name, n + u"run to the end (target 1000 ms)"_qs, run, u"ms"_qs);
            bench::printRatio(name, n + u"run / bare fetch"_qs, run / bare);
            bench::printFigure(name, n + u"pages"_qs, doc.pageCount(), QString());
            bench::printFigure(name, n + u"display list items"_qs, double(items), QString());
            bench::printFigure(name, n + u"display list in memory (target 64 MB)"_qs, mb, u"MB"_qs);
            bench::printFigure(name, n + u"pages in the run's file"_qs, doc.storedPages(), QString());
            bench::printFigure(name, n + u"the run's file"_qs, doc.storedBytes() / 1048576.0, u"MB"_qs);
            if (b == Backend::SQLite && rows == rowsMain) {
                bench::printTargets(name, u"data path <= 1.5 x bare fetch, run <= 1 s, display list <= 50 MB"_qs,
                                    data <= 1.5 * bare && run <= 1000 && mb <= 50);
            }
            if (rows == rowsBig) {
                bench::printTargets(name, n + u"run <= 5 x bare fetch, display list <= 64 MB"_qs, run <= 5 * bare && mb <= 64);
            }
            if (rows == rowsHuge) {
                bench::printTargets(name, n + u"display list <= 64 MB"_qs, mb <= 64);
            }
        }
    }
    return bench::exitStatus();
}
