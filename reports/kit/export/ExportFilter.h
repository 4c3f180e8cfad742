#pragma once

#include "engine/PageDocument.h"
#include "model/KitError.h"

#include <QImage>
#include <QStringList>

namespace rk {

inline constexpr int PathFileAccessError = 75;

// An export of a run's pages to a file; each filter has its own options.
// It reads the display list only, and a failure raises KitError 75 naming
// the path and leaves no partial file.
class ExportFilter {
public:
    virtual ~ExportFilter();
    virtual void exportPages(const PageDocument& pages) = 0;

    // "Path/File access error: <path>".
    static KitError accessError(const QString& path);
    // Writes the bytes whole to the path (through a file beside it that
    // takes its place once complete), or raises accessError.
    static void writeWhole(const QString& path, const QByteArray& bytes);

    // What the text-reading filters take of a page: its texts (text lines,
    // rich-text lines, bar-code captions) in the order of the list.
    static std::vector<const PageItem*> texts(const Page& page);
    // Whether an item is one of a bar code's bars (the filters that draw
    // the bar code as a picture leave them out).
    static bool isBar(const PageItem& item);
    // An area of a page as a picture: the items given, painted at dpi on
    // white (bar codes and pictures for the filters that embed images).
    static QImage render(const std::vector<const PageItem*>& items, const QRectF& area, double dpi);
    // A picture as PNG bytes (the filters embed pictures as PNG).
    static QByteArray png(const QImage& image);
    // The font and colour a text or rich-text line starts with (a rich line's
    // from its document, resolved against the document's default font).
    static QFont lineFont(const PageItem& item, QColor* fore);
    // A text or rich-text line's box from where the run put its first
    // character (a text's baseline start, a rich line's place in its
    // layout) to the box's right, at least one pixel (15 twips) wide.
    static QRectF lineBox(const PageItem& item);
    // The bars of a bar code item on its page.
    static std::vector<const PageItem*> barsOf(const Page& page, const PageItem& barcode);
};

}  // namespace rk
