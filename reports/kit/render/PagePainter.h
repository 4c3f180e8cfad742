#pragma once

#include "engine/PageDocument.h"

#include <QRectF>
#include <functional>

class QPainter;

namespace rk {

// Paints a page of the display list on any painter: the screen, a printer,
// a PDF writer or an image. Twips are scaled to the device by dpi / 1440;
// every text line is drawn where the run measured it, never broken again,
// so all outputs show the same lines.
class PagePainter {
public:
    // The screen may hint glyphs for legibility (lines do not move); paper,
    // PDF and images are drawn unhinted, as measured.
    enum Output { Device, Screen };

    // Paints the items of the page that meet area (twips; empty: the whole page).
    static void paint(QPainter& painter, const Page& page, qreal dpi, const QRectF& area = QRectF(),
                      Output output = Device);

    // Kinds drawn elsewhere (rich text, bar codes) register a painter for
    // their item type; the painter is called in twips, already scaled. A
    // kind without one is skipped.
    using ItemPainter = std::function<void(QPainter&, const PageItem&)>;
    static void setItemPainter(PageItem::Type type, ItemPainter painter);

    // The pen of a border or line style (enums.h); NoPen for none.
    static QPen borderPen(int style, const QColor& color);
    // Where a picture of the given size (twips) goes in a box by SizeMode and PictureAlignment.
    static QRectF pictureRect(const QSizeF& picture, const QRectF& box, int sizeMode, int alignment);
};

}  // namespace rk

class QPagedPaintDevice;

namespace rk {

// Paints pages [first, last] of a document on a paged device (a printer, a
// PDF writer) that painter is active on, full page, from the paper's
// top-left corner. The device's first page must be set to page first's
// layout (pageLayout) before the painter began; with ownPaper each further
// page gets its own paper, else all stay on the device's.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const PageDocument& document, int first, int last, qreal dpi,
                bool ownPaper = true);
// The layout of a page: its paper and orientation, no margins.
QPageLayout pageLayout(const Page& page);

}  // namespace rk
