// The exports of a report: the listing of bench_reportrun (10,000 rows of
// six columns grouped by group and party, sub-totals, a grand total, "Page
// n of m", about 217 A4 pages), run once on the report connection of each
// backend, then written as text, multi-page HTML, RTF, an Excel workbook
// and the first 20 pages as TIFF. Printed as times. Targets on SQLite:
// text within 0.5 s, HTML within 2 s, RTF within 2 s, Excel within 3 s,
// TIFF of 20 pages within 3 s.
#include "BenchHarness.h"
#include "ReportListing.h"
#include "Db.h"
#include "engine/ReportRun.h"
#include "export/HtmlExport.h"
#include "export/RtfExport.h"
#include "export/TextExport.h"
#include "export/TiffExport.h"
#include "export/XlsxExport.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace ovik;

int main(int argc, char** argv)
{
    reportbench::Application<QGuiApplication> app(argc, argv);
    const int rows = bench::size(10000, 500);
    bench::printHeader(QStringLiteral("Report exports: %1 rows listed, to text, HTML, RTF, Excel and TIFF").arg(rows));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        const QString name = env.backendName();
        reportbench::fill(c, rows);
        auto report = reportbench::listing();
        {
            rk::ReportRun run(*report);
            run.runToEnd();
        }
        const auto doc = report->document();
        QTemporaryDir out;
        const auto size = [](const QString& path) { return QFileInfo(path).size() / 1024.0; };

        rk::TextExport text;
        text.fileName = out.filePath(u"listing.txt"_qs);
        text.textDelimiter = u","_qs;
        const double textMs = bench::timeMs([&] { text.exportPages(*doc); }, 2);

        rk::HtmlExport html;
        html.fileNamePrefix = u"listing"_qs;
        html.outputFolder = out.path();
        html.imagesFolder = out.path();
        html.multiPage = true;
        html.createCss = true;
        const double htmlMs = bench::timeMs([&] { html.exportPages(*doc); }, 2);

        rk::RtfExport rtf;
        rtf.fileName = out.filePath(u"listing.rtf"_qs);
        const double rtfMs = bench::timeMs([&] { rtf.exportPages(*doc); }, 2);

        rk::XlsxExport xlsx;
        xlsx.fileName = out.filePath(u"listing.xlsx"_qs);
        const double xlsxMs = bench::timeMs([&] { xlsx.exportPages(*doc); }, 2);

        rk::TiffExport tiff;
        tiff.fileName = out.filePath(u"listing.tif"_qs);
        tiff.lastPage = 19;
        const double tiffMs = bench::timeMs([&] { tiff.exportPages(*doc); }, 2);

        bench::printFigure(name, u"pages"_qs, doc->pageCount(), QString());
        bench::printFigure(name, u"text (target 500 ms)"_qs, textMs, u"ms"_qs);
        bench::printFigure(name, u"HTML, a file a page, CSS (target 2000 ms)"_qs, htmlMs, u"ms"_qs);
        bench::printFigure(name, u"RTF (target 2000 ms)"_qs, rtfMs, u"ms"_qs);
        bench::printFigure(name, u"Excel workbook (target 3000 ms)"_qs, xlsxMs, u"ms"_qs);
        bench::printFigure(name, u"TIFF, first 20 pages (target 3000 ms)"_qs, tiffMs, u"ms"_qs);
        bench::printFigure(name, u"text size"_qs, size(text.fileName), u"KiB"_qs);
        bench::printFigure(name, u"RTF size"_qs, size(rtf.fileName), u"KiB"_qs);
        bench::printFigure(name, u"Excel size"_qs, size(xlsx.fileName), u"KiB"_qs);
        bench::printFigure(name, u"TIFF size"_qs, size(tiff.fileName), u"KiB"_qs);
        if (b == Backend::SQLite) {
            const bool ok = textMs <= 500 && htmlMs <= 2000 && rtfMs <= 2000 && xlsxMs <= 3000 && tiffMs <= 3000;
            bench::printTargets(name, u"text <= 0.5 s, HTML <= 2 s, RTF <= 2 s, Excel <= 3 s, TIFF of 20 pages <= 3 s"_qs, ok);
            met = met && ok;
        }
    }
    return met || bench::quick() ? 0 : 1;
}
