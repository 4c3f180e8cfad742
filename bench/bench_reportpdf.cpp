// A report's output: the listing of bench_reportrun (10,000 rows of six
// columns grouped by group and party, sub-totals, a grand total, "Page n
// of m", about 217 A4 pages) on the report connection of each backend.
// Printed, each as a time and a ratio to the bare fetch: the first page
// (the call, the run stepped to one page and that page painted at 96 dpi),
// the PDF written (run included), one page painted at 96 dpi, a 100-page
// part written as PDF and the print through the print file. Targets on
// SQLite: first page within 150 ms, PDF within 3 s in all, one page within
// 10 ms, 100 pages of PDF within 1.5 s. PostgreSQL's first page is printed
// on its own (its driver may read the whole result first).
#include "BenchHarness.h"
#include "ReportListing.h"
#include "Db.h"
#include "ReportQuery.h"
#include "engine/ReportRun.h"
#include "export/PdfExport.h"
#include "render/PagePainter.h"
#include "render/ReportPrinter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using namespace ovik;

namespace {

using namespace ovik::reportbench;

// A page as the viewer paints it: 96 dpi on an image of the page's size.
void paintOnScreen(const rk::Page& page, QImage& image)
{
    QPainter p(&image);
    rk::PagePainter::paint(p, page, 96, QRectF(), rk::PagePainter::Screen);
}

}  // namespace

int main(int argc, char** argv)
{
    reportbench::Application<QGuiApplication> app(argc, argv);
    const int rows = bench::size(10000, 500);
    bench::printHeader(QStringLiteral("Report output: %1 rows listed, to screen, PDF and the print file").arg(rows));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        const QString name = env.backendName();
        fill(c, rows);
        const double bare = bench::timeMs([&] {
            QSqlQuery q = reportQuery(cnCompany(), kQuery, {});
            while (q.next())
                for (int i = 0; i < 6; ++i) (void)q.value(i);
        }, 3);
        auto report = listing();
        QImage screen(QSize(794, 1123), QImage::Format_ARGB32_Premultiplied);
        const double first = bench::timeMs([&] {
            rk::ReportRun run(*report);
            run.step(1);
            screen.fill(Qt::white);
            paintOnScreen(run.document().page(0), screen);
        }, 3);
        QTemporaryDir out;
        rk::PdfExport pdf;
        pdf.fileName = out.filePath(u"listing.pdf"_qs);
        const double pdfAll = bench::timeMs([&] {
            rk::ReportRun run(*report);
            run.runToEnd();
            pdf.exportPages(*report->document());
        }, 2);
        const auto doc = report->document();
        const double onePage = bench::timeMs([&] {
            screen.fill(Qt::white);
            paintOnScreen(doc->page(doc->pageCount() / 2), screen);
        }, 10);
        rk::PdfExport part;
        part.fileName = out.filePath(u"part.pdf"_qs);
        part.lastPage = std::min(99, doc->pageCount() - 1);
        const double pdf100 = bench::timeMs([&] { part.exportPages(*doc); }, 2);
        const QString sink = out.filePath(u"printed.pdf"_qs);
        qputenv("OVIK_PRINT_TO", sink.toLocal8Bit());
        const double printed = bench::timeMs([&] { rk::ReportPrinter().print(*doc, false); }, 2);
        qunsetenv("OVIK_PRINT_TO");

        bench::printFigure(name, u"bare fetch"_qs, bare, u"ms"_qs);
        bench::printFigure(name, u"first page: call, one page, painted (target 150 ms)"_qs, first, u"ms"_qs);
        bench::printRatio(name, u"first page / bare fetch"_qs, first / bare);
        bench::printFigure(name, u"PDF written, run included (target 3000 ms)"_qs, pdfAll, u"ms"_qs);
        bench::printRatio(name, u"PDF / bare fetch"_qs, pdfAll / bare);
        bench::printFigure(name, u"one page painted at 96 dpi (target 10 ms)"_qs, onePage, u"ms"_qs);
        bench::printRatio(name, u"one page / bare fetch"_qs, onePage / bare);
        bench::printFigure(name, u"100 pages to PDF (target 1500 ms)"_qs, pdf100, u"ms"_qs);
        bench::printRatio(name, u"100 pages to PDF / bare fetch"_qs, pdf100 / bare);
        bench::printFigure(name, u"printed through the print file"_qs, printed, u"ms"_qs);
        bench::printRatio(name, u"print / bare fetch"_qs, printed / bare);
        bench::printFigure(name, u"pages"_qs, doc->pageCount(), QString());
        bench::printFigure(name, u"PDF size"_qs, QFileInfo(pdf.fileName).size() / 1024.0, u"KiB"_qs);
        if (b == Backend::SQLite) {
            const bool ok = first <= 150 && pdfAll <= 3000 && onePage <= 10 && pdf100 <= 1500;
            bench::printTargets(name, u"first page <= 150 ms, PDF <= 3 s, one page <= 10 ms, 100 pages of PDF <= 1.5 s"_qs, ok);
            met = met && ok;
        }
    }
    return met || bench::quick() ? 0 : 1;
}
