// The report viewer, offscreen, 1280 x 900 at page width, over the report
// benches' listing (10,000 rows, about 217 pages) on each backend: the first
// page on screen after the report is set (run from its start and painted),
// a page turn (next page, painted) and the pages each paint drew. Targets on
// SQLite: first page within 150 ms, a page turn within 50 ms, never more
// pages painted than shown.
#include "BenchHarness.h"
#include "Db.h"
#include "ReportListing.h"
#include "widgets/ReportViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

using namespace ovik;
using namespace ovik::reportbench;

int main(int argc, char** argv)
{
    reportbench::Application<QApplication> app(argc, argv);
    const int rows = bench::size(10000, 500);
    bench::printHeader(QStringLiteral("Report viewer, 1280 x 900 at page width: %1 rows, the report benches' listing").arg(rows));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        const QString name = env.backendName();
        fill(c, rows);
        rk::ReportViewer viewer;
        viewer.resize(1280, 900);
        viewer.show();
        if (!QTest::qWaitForWindowExposed(&viewer)) return 1;

        double first = 1e9;
        int mostPainted = 0;
        for (int run = 0; run < 3; ++run) {
            auto report = listing(true);
            QElapsedTimer t;
            t.start();
            viewer.setReport(std::move(report));
            viewer.viewport()->repaint();
            first = std::min(first, t.nsecsElapsed() / 1e6);
            mostPainted = std::max(mostPainted, int(viewer.paintedPages().size()));
        }
        QElapsedTimer all;
        all.start();
        while (viewer.running() && all.elapsed() < 60000) QCoreApplication::processEvents();
        const int pages = viewer.pageCount();

        double turn = 1e9;
        for (int i = 0; i < 10 && viewer.currentPage() < pages - 1; ++i) {
            QElapsedTimer t;
            t.start();
            viewer.nextPage();
            viewer.viewport()->repaint();
            turn = std::min(turn, t.nsecsElapsed() / 1e6);
            mostPainted = std::max(mostPainted, int(viewer.paintedPages().size()));
        }
        bench::printFigure(name, u"pages"_qs, pages, QString());
        bench::printFigure(name, u"first page on screen after setReport (target 150 ms)"_qs, first, u"ms"_qs);
        bench::printFigure(name, u"page turn, painted (target 50 ms)"_qs, turn, u"ms"_qs);
        bench::printFigure(name, u"most pages one paint drew (target 1)"_qs, mostPainted, QString());
        if (b == Backend::SQLite) {
            const bool ok = first <= 150 && turn <= 50 && mostPainted <= 1;
            bench::printTargets(name, u"first page <= 150 ms, page turn <= 50 ms, one page painted"_qs, ok);
            met = met && ok;
        }
    }
    return met || bench::quick() ? 0 : 1;
}
