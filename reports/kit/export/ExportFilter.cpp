/*
 * Gives the export filters their common tools: writing a file whole, picking texts and bars from a
 * page, finding a line's font and place, and painting part of a page as a picture. The helpers are
 * static and keep nothing between calls. They follow pointers in the items to controls and
 * rich-text documents, so those must live until the export is done.
 */
#include "export/ExportFilter.h"

#include "render/PagePainter.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace rk {

ExportFilter::~ExportFilter() = default;

KitError ExportFilter::accessError(const QString& path)
{
    return KitError(PathFileAccessError, QStringLiteral("Path/File access error: %1").arg(QDir::toNativeSeparators(path)));
}

void ExportFilter::writeWhole(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty()) throw accessError(path);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit puts it in place, so after a failure an
    // earlier file at the path is still whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        throw accessError(path);
    }
}

// The head item has its own type and the frame for refused data has no control, so neither counts
// as a bar.
bool ExportFilter::isBar(const PageItem& it)
{
    return it.type == PageItem::Rectangle && it.control && it.control->kind() == Kind::Barcode;
}

std::vector<const PageItem*> ExportFilter::texts(const Page& page)
{
    std::vector<const PageItem*> out;
    for (const PageItem& it : page.items)
        if ((it.type == PageItem::Text || it.type == PageItem::RichText) && !it.text.isEmpty()) out.push_back(&it);
    return out;
}

QByteArray ExportFilter::png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
    return bytes;
}

// For a rich line *fore is set only when the text has a colour of its own, so the caller must give
// it a starting value. A block or line number that is not in the document gives the default font.
QFont ExportFilter::lineFont(const PageItem& it, QColor* fore)
{
    if (it.type != PageItem::RichText || !it.rich) {
        QFont f = it.font;
        // The layout font's pixel size is the point size × 20.
        if (f.pixelSize() > 0) f.setPointSizeF(f.pixelSize() / 20.0);
        if (fore) *fore = it.foreColor;
        return f;
    }
    QFont f = it.rich->defaultFont();
    const QTextBlock b = it.rich->findBlockByNumber(it.richBlock);
    if (b.isValid() && b.layout() && it.richLine >= 0 && it.richLine < b.layout()->lineCount()) {
        QTextCursor c(b);
        // A cursor's charFormat is that of the character before it, so it has to stand one past
        // the line's first character.
        c.setPosition(b.position() + b.layout()->lineAt(it.richLine).textStart() + 1);
        const QTextCharFormat cf = c.charFormat();
        // What the text's format leaves open is filled in from the default font.
        f = cf.font().resolve(f);
        if (fore && cf.hasProperty(QTextFormat::ForegroundBrush)) *fore = cf.foreground().color();
    }
    return f;
}

QRectF ExportFilter::lineBox(const PageItem& it)
{
    QRectF r = it.box;
    if (it.type == PageItem::Text) {
        // The item's box spans the whole control; the baseline holds the aligned start.
        r.setLeft(it.baseline.x());
    } else if (it.type == PageItem::RichText && it.rich) {
        const QTextBlock b = it.rich->findBlockByNumber(it.richBlock);
        if (b.isValid() && b.layout() && it.richLine >= 0 && it.richLine < b.layout()->lineCount())
            r.setLeft(it.box.left() + b.layout()->position().x() + b.layout()->lineAt(it.richLine).x());
    }
    r.setRight(std::max(it.box.right(), r.left() + 15));
    return r;
}

// A control can appear many times on a page, once a row, so the same control is not enough: the
// bars must also overlap this item's box.
std::vector<const PageItem*> ExportFilter::barsOf(const Page& page, const PageItem& barcode)
{
    std::vector<const PageItem*> out;
    for (const PageItem& it : page.items)
        if (isBar(it) && it.control == barcode.control && barcode.box.intersects(it.box)) out.push_back(&it);
    return out;
}

QImage ExportFilter::render(const std::vector<const PageItem*>& items, const QRectF& area, double dpi)
{
    // 1440 twips are an inch: an area 2880 wide at 96 dpi gives 192 pixels. A very thin area still
    // gets one pixel, as an image of no size cannot be painted on.
    const QSize size(std::max(1, qRound(area.width() * dpi / 1440)), std::max(1, qRound(area.height() * dpi / 1440)));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    Page page;
    for (const PageItem* it : items) {
        // Copies are moved so that the area's corner lies at the origin; the page's own items stay
        // where they are.
        PageItem copy = *it;
        copy.box.translate(-area.topLeft());
        copy.baseline -= area.topLeft();
        copy.line.translate(-area.topLeft());
        page.items.push_back(std::move(copy));
    }
    QPainter p(&img);
    PagePainter::paint(p, page, dpi);
    return img;
}

}  // namespace rk
