/*
 * Paints a range of pages into a PDF through a temporary file that replaces the target only on
 * commit, so a failure leaves an existing file as it was.
 */
#include "export/PdfExport.h"

#include "model/KitError.h"
#include "render/PagePainter.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace rk {

void PdfExport::exportPages(const PageDocument& pages)
{
    if (fileName.isEmpty()) throw accessError(fileName);
    // Written beside the target and put in its place once complete.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) throw accessError(fileName);
    {
        // The inner block destroys painter and writer before the commit, while the device they use
        // still exists.
        QPdfWriter writer(&file);
        writer.setResolution(1440);
        writer.setTitle(pages.name());
        writer.setCreator(QStringLiteral("Ovik 2.0"));
        writer.setPdfVersion(acrobatVersion == 2   ? QPagedPaintDevice::PdfVersion_A1b
                             : acrobatVersion == 1 ? QPagedPaintDevice::PdfVersion_1_6
                                                   : QPagedPaintDevice::PdfVersion_1_4);
        // With 10 pages, a lastPage of 99 or -1 both give 9. A range that ends up empty paints
        // nothing.
        const int last = lastPage < 0 ? pages.pageCount() - 1 : std::min(lastPage, pages.pageCount() - 1);
        const int first = std::max(0, firstPage);
        // The layout must be set before the painter begins, because that already starts the first
        // page.
        if (first <= last) writer.setPageLayout(pageLayout(pages.page(first)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            throw accessError(fileName);
        }
        if (first <= last) paintPages(painter, writer, pages, first, last, 1440);
        painter.end();
    }
    if (!file.commit()) throw accessError(fileName);
}

}  // namespace rk
