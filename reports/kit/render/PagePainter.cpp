/*
 * Draws laid-out pages, whose items are measured in twips, through a QPainter onto a screen or a
 * paged device. paint scales the painter once, skips items outside the wanted area and sends each
 * remaining one to the drawing function for its type, or to a painter registered with
 * setItemPainter. Items are drawn in list order, so later ones cover earlier ones. The painter's
 * pen and brush carry over from item to item, so drawing code sets what it needs. paintPages
 * repeats this over a range of pages and starts new sheets between them.
 */
#include "render/PagePainter.h"

#include "engine/RichLayout.h"
#include "model/OleColor.h"
#include "model/enums.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <array>
#include <optional>

namespace rk {

namespace {

// A static inside the function is built on first use, so painters can be registered even while
// other static objects are being set up. Entries start empty.
std::array<PagePainter::ItemPainter, PageItem::SubReport + 1>& itemPainters()
{
    static std::array<PagePainter::ItemPainter, PageItem::SubReport + 1> painters;
    return painters;
}

constexpr double kHairline = 15;  // one point
constexpr double kShadow = 30;

// The area an item covers, its pen included (a level line has no height).
QRectF reach(const PageItem& it)
{
    // A pen of width 0 still draws a thin line, so it counts as at least 1.
    const double w = it.pen.style() == Qt::NoPen ? 0 : std::max(it.pen.widthF(), 1.0);
    if (it.type == PageItem::Line) return QRectF(it.line.p1(), it.line.p2()).normalized().adjusted(-w, -w, w, w);
    const double b = it.border.shadow ? kShadow : kHairline * 2;
    return it.box.adjusted(-b - w, -b - w, b + w, b + w);
}

// One metrics for the run of items in the same font (the lines of a control).
class Widths {
public:
    double of(const PageItem& it)
    {
        // The fm_ test is needed for the first item, whose font may equal the default one.
        // Alternating fonts only cost a rebuild.
        if (!fm_ || font_ != it.font) {
            font_ = it.font;
            fm_.emplace(font_);
        }
        return fm_->horizontalAdvance(it.text);
    }

private:
    QFont font_;
    std::optional<QFontMetricsF> fm_;
};

void drawText(QPainter& p, const PageItem& it, PagePainter::Output output, Widths& widths)
{
    if (it.text.isEmpty()) return;
    QFont f = it.font;
    // Vertical hinting sharpens the text on screen without changing its horizontal advances, so
    // lines keep their widths.
    if (output == PagePainter::Screen) f.setHintingPreference(QFont::PreferVerticalHinting);
    p.setFont(f);
    p.setPen(it.foreColor);
    const double w = widths.of(it);
    // A line wider than its box (a text that may not wrap) is cut at the box.
    const bool clip = it.baseline.x() < it.box.left() - 0.5 || it.baseline.x() + w > it.box.right() + 0.5;
    // The half twip absorbs rounding: with a box from 100 to 500 and text starting at 100, a width
    // of 400.3 is not clipped, 401 is.
    if (clip) {
        p.save();
        p.setClipRect(it.box, Qt::IntersectClip);
    }
    p.drawText(it.baseline, it.text);
    if (clip) p.restore();
}

void drawBorder(QPainter& p, const PageItem& it)
{
    const Border& b = it.border;
    const QRectF r = it.box;
    if (b.shadow) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // This strip runs from 30 below the top to 30 below the bottom, so it also fills the
        // corner, and the bottom strip ends where it begins.
        p.drawRect(QRectF(r.right(), r.top() + kShadow, kShadow, r.height()));
        p.drawRect(QRectF(r.left() + kShadow, r.bottom(), r.width() - kShadow, kShadow));
        p.setBrush(Qt::NoBrush);
    }
    struct Edge {
        int style;
        qint32 color;
        QLineF line;
        QPointF inward;  // where the second line of a double edge goes
    };
    const Edge edges[] = {
        {b.topStyle, b.topColor, QLineF(r.topLeft(), r.topRight()), QPointF(0, 1)},
        {b.bottomStyle, b.bottomColor, QLineF(r.bottomLeft(), r.bottomRight()), QPointF(0, -1)},
        {b.leftStyle, b.leftColor, QLineF(r.topLeft(), r.bottomLeft()), QPointF(1, 0)},
        {b.rightStyle, b.rightColor, QLineF(r.topRight(), r.bottomRight()), QPointF(-1, 0)},
    };
    for (const Edge& e : edges) {
        if (e.style == BorderNone) continue;
        const QPen pen = PagePainter::borderPen(e.style, OleColor::toQColor(e.color));
        p.setPen(pen);
        p.drawLine(e.line);
        // The second line lies two pen widths inward, leaving a gap of one pen width: 30 twips for
        // BorderDouble, 60 for BorderThickDouble.
        if (e.style == BorderDouble || e.style == BorderThickDouble)
            p.drawLine(e.line.translated(e.inward * pen.widthF() * 2));
    }
}

void drawShape(QPainter& p, const PageItem& it)
{
    p.setPen(it.pen);
    p.setBrush(it.brush);
    // The relative radii are percentages of half the box's sides: a round rectangle of 2000 by
    // 1000 gets radii of 200 and 100.
    if (it.type == PageItem::Ellipse) p.drawEllipse(it.box);
    else if (it.type == PageItem::RoundRectangle) p.drawRoundedRect(it.box, 20, 20, Qt::RelativeSize);
    else if (it.pen.style() != Qt::NoPen || it.brush.style() != Qt::NoBrush) p.drawRect(it.box);
    p.setBrush(Qt::NoBrush);
    drawBorder(p, it);
}

void drawImage(QPainter& p, const PageItem& it)
{
    // Painted first, so it shows through transparent pixels and wherever the picture leaves the
    // box uncovered.
    if (it.brush.style() != Qt::NoBrush) p.fillRect(it.box, it.brush);
    const QImage img = it.data.isEmpty() ? QImage() : QImage::fromData(it.data);
    if (!img.isNull()) {
        // Pixels to twips at the picture's own resolution (96 dpi when it has none).
        const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 96 / 0.0254;
        // Pixels divided by dots per inch, times 1440: 300 pixels at 300 dpi make 1440 twips, one
        // inch.
        const QSizeF size(img.width() * 1440 / (dpmX * 0.0254), img.height() * 1440 / (dpmY * 0.0254));
        const int mode = it.control ? it.control->value(PropId::SizeMode).toInt() : SizeClip;
        const int align = it.control ? it.control->value(PropId::PictureAlignment).toInt() : PictureTopLeft;
        const QRectF target = PagePainter::pictureRect(size, it.box, mode, align);
        p.save();
        // A picture kept at its own size may be larger than the box.
        p.setClipRect(it.box, Qt::IntersectClip);
        p.drawImage(target, img);
        p.restore();
    }
    if (it.pen.style() != Qt::NoPen) {
        p.setPen(it.pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(it.box);
    }
    drawBorder(p, it);
}

// One line of a laid-out rich text, and its bullet on a list's first line.
void drawRich(QPainter& p, const PageItem& it)
{
    if (!it.rich) return;
    const QTextBlock block = it.rich->findBlockByNumber(it.richBlock);
    const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    // A document that has not been laid out has no lines, so nothing is drawn for it.
    if (!layout || it.richLine < 0 || it.richLine >= layout->lineCount()) return;
    const QTextLine line = layout->lineAt(it.richLine);
    p.save();
    // Moves document coordinates to the page: with a source top of 720 and a box top of 2000,
    // everything shifts down by 1280.
    p.translate(it.box.left() - it.source.left(), it.box.top() - it.source.top());
    p.setPen(Qt::black);
    const QPointF at = layout->position();
    line.draw(&p, at);
    // QTextLine draws only the text, so the list mark is drawn here: a dot a quarter of the font
    // height wide, left of the text and half an x-height above the baseline.
    if (it.richLine == 0 && block.textList()) {
        const QFontMetricsF fm(block.charFormat().font(), layoutDevice());
        const double d = fm.height() / 4;
        const QPointF c(at.x() + line.x() - fm.height() / 2 - d / 2, at.y() + line.y() + line.ascent() - fm.xHeight() / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(block.charFormat().foreground().style() != Qt::NoBrush ? block.charFormat().foreground().color() : QColor(Qt::black));
        p.drawEllipse(c, d / 2, d / 2);
    }
    p.restore();
}

}  // namespace

void PagePainter::setItemPainter(PageItem::Type type, ItemPainter painter)
{
    // A type beyond the table is ignored. paint consults the table only for types its switch does
    // not handle itself.
    if (size_t(type) < itemPainters().size()) itemPainters()[size_t(type)] = std::move(painter);
}

QPen PagePainter::borderPen(int style, const QColor& color)
{
    if (style <= BorderNone || style > BorderThickDouble) return QPen(Qt::NoPen);
    const bool thick = style >= BorderThickSolid;
    // Maps a thick style to its thin counterpart: BorderThickDot, 9, becomes 9 - 7 + 1 = 3,
    // BorderDot. Double styles fall through to a solid line, which drawBorder draws twice.
    const int base = thick ? style - BorderThickSolid + BorderSolid : style;
    QPen pen(color);
    pen.setWidthF(thick ? kHairline * 2 : kHairline);
    pen.setStyle(base == BorderDash ? Qt::DashLine : base == BorderDot ? Qt::DotLine : base == BorderDashDot ? Qt::DashDotLine
                 : base == BorderDashDotDot ? Qt::DashDotDotLine : Qt::SolidLine);
    // The default square cap would lengthen the line by half a pen width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QRectF PagePainter::pictureRect(const QSizeF& picture, const QRectF& box, int sizeMode, int alignment)
{
    if (sizeMode == SizeStretch || picture.isEmpty()) return box;
    QSizeF s = picture;
    // A picture of 2000 by 1000 in a box of 1000 by 1000 becomes 1000 by 500; PictureCenter then
    // puts it 250 below the box's top.
    if (sizeMode == SizeZoom) s = picture.scaled(box.size(), Qt::KeepAspectRatio);
    const bool right = alignment == PictureTopRight || alignment == PictureBottomRight;
    const bool bottom = alignment == PictureBottomLeft || alignment == PictureBottomRight;
    const double x = alignment == PictureCenter ? box.left() + (box.width() - s.width()) / 2
                     : right ? box.right() - s.width() : box.left();
    const double y = alignment == PictureCenter ? box.top() + (box.height() - s.height()) / 2
                     : bottom ? box.bottom() - s.height() : box.top();
    return QRectF(QPointF(x, y), s);
}

void PagePainter::paint(QPainter& p, const Page& page, qreal dpi, const QRectF& area, Output output)
{
    p.save();
    // There are 1440 twips to an inch: at 96 dpi an item 1440 wide covers 96 pixels.
    p.scale(dpi / 1440.0, dpi / 1440.0);
    p.setRenderHint(QPainter::Antialiasing, output == Screen);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const bool all = area.isEmpty();
    Widths widths;
    for (const PageItem& it : page.items) {
        // Both rectangles are in twips. reach must cover whatever an item paints, or a partial
        // repaint would leave pieces out.
        if (!all && !reach(it).intersects(area)) continue;
        switch (it.type) {
        case PageItem::Text: drawText(p, it, output, widths); break;
        case PageItem::Rectangle: case PageItem::RoundRectangle: case PageItem::Ellipse: drawShape(p, it); break;
        case PageItem::Line:
            p.setPen(it.pen);
            p.drawLine(it.line);
            break;
        case PageItem::Image: drawImage(p, it); break;
        case PageItem::RichText: drawRich(p, it); break;
        default:
            if (size_t(it.type) < itemPainters().size() && itemPainters()[size_t(it.type)]) {
                // Keeps changes a registered painter makes to the painter's state from reaching
                // the next item.
                p.save();
                itemPainters()[size_t(it.type)](p, it);
                p.restore();
            }
            break;
        }
    }
    p.restore();
}

}  // namespace rk

#include <QPagedPaintDevice>

namespace rk {

QPageLayout pageLayout(const Page& page)
{
    // Zero margins make the whole sheet the painting area.
    return QPageLayout(page.paper.isValid() ? page.paper : QPageSize(QPageSize::A4), page.orientation, QMarginsF(0, 0, 0, 0));
}

// Paints pages first to last, both included. The first goes on the sheet already open, so its
// layout has to be set before the call, and no blank sheet follows the last.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const PageDocument& document, int first, int last, qreal dpi, bool ownPaper)
{
    for (int i = first; i <= last; ++i) {
        const Page& page = document.page(i);
        if (i > first) {
            const QPageLayout l = pageLayout(page);
            // Has to come before newPage, because a layout applies to the sheet started after it.
            if (ownPaper && !l.isEquivalentTo(device.pageLayout())) device.setPageLayout(l);
            device.newPage();
        }
        PagePainter::paint(painter, page, dpi);
    }
}

}  // namespace rk
