/*
 * Turns finished report pages into a file of the kind the user picks. `SaveReportToFile` asks for
 * a path and hands it to `writeReportFile`, which chooses the exporter from the path's extension
 * alone; the filter selected in the dialog is not consulted here. An empty path from the dialog
 * ends the work before anything is written.
 */
#include "ReportFile.h"

#include "FileChooser.h"
#include "engine/PageDocument.h"
#include "export/PdfExport.h"
#include "export/RtfExport.h"
#include "export/TextExport.h"
#include "export/TiffExport.h"
#include "export/XlsxExport.h"
#include "render/ReportPrinter.h"

#include <QApplication>
#include <QFileInfo>

namespace ovik::reports {

const QStringList& reportFileFilters()
{
    // PDF has to stay first: `SaveReportToFile` preselects the first filter and offers a name
    // ending in ".pdf".
    static const QStringList filters{QStringLiteral("Portable Document Format (*.pdf)"),
                                     QStringLiteral("Rich Text Format (*.rtf)"),
                                     QStringLiteral("Microsoft Excel Document (*.xlsx)"),
                                     QStringLiteral("Tagged Image Format (*.tif)"),
                                     QStringLiteral("Text Document (*.txt)")};
    return filters;
}

QString writeReportFile(const rk::PageDocument& pages, const QString& path)
{
    // Only what follows the last dot counts, in any case: "Sales.v2.PDF" gives "pdf".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"rtf") {
        rk::RtfExport e;
        e.fileName = path;
        e.exportPages(pages);
        return path;
    }
    if (suffix == u"xls" || suffix == u"xlsx") {
        rk::XlsxExport e;
        e.fileName = path;
        e.exportPages(pages);
        // The exporter is asked for the name it wrote to, so the caller should use the returned
        // path and not the one passed in.
        return e.targetName();
    }
    if (suffix == u"tif" || suffix == u"tiff") {
        rk::TiffExport e;
        e.fileName = path;
        e.exportPages(pages);
        return path;
    }
    if (suffix == u"txt") {
        rk::TextExport e;
        e.fileName = path;
        e.textDelimiter = QStringLiteral(",");
        e.exportPages(pages);
        return path;
    }
    rk::PdfExport e;
    // An unknown extension is kept and added to, not replaced: "Sales.v2" becomes "Sales.v2.pdf".
    e.fileName = suffix == u"pdf" ? path : path + QStringLiteral(".pdf");
    e.exportPages(pages);
    return e.fileName;
}

QString SaveReportToFile(const rk::PageDocument& pages, QWidget* parent)
{
    shell::FileRequest r;
    r.parent = parent ? parent : QApplication::activeWindow();
    r.title = QStringLiteral("Save Report As");
    r.filters = reportFileFilters();
    r.selectedFilter = r.filters.constFirst();
    r.fileName = rk::ReportPrinter::fileNameFor(pages.name()) + QStringLiteral(".pdf");
    const QString path = shell::chooseSaveFile(r);
    if (path.isEmpty()) return {};
    return writeReportFile(pages, path);
}

}  // namespace ovik::reports
