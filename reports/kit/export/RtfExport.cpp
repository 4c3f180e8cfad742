/*
 * Builds one RTF string from the pages and writes it in a single step. Each page item becomes a
 * positioned frame, a drawing object or an embedded PNG, all placed in twips from the page's
 * corner. Fonts and colours are registered in shared tables while the body grows, and the body
 * refers to them by number. The tables belong in front of the body, so the final string can only
 * be joined once all pages are done.
 */
#include "export/RtfExport.h"

#include "render/RtfCodec.h"

#include <QTextDocument>
#include <set>

namespace rk {

namespace {

// Opens a paragraph placed relative to the page, not the margins. The minus sign is part of the
// format and makes the height exact instead of a minimum. Sizes are kept at 1 or more because 0
// would mean automatic.
QString frame(const QRectF& box)
{
    return QStringLiteral("\\pard\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4")
        .arg(qRound(box.left()))
        .arg(qRound(box.top()))
        .arg(std::max(1, qRound(box.width())))
        .arg(std::max(1, qRound(box.height())));
}

// picw and pich are the size in pixels, the goal values the size on paper in twips, so the image
// is scaled to its box whatever its resolution.
QString picture(const QImage& img, const QRectF& box)
{
    const QByteArray png = ExportFilter::png(img);
    QString out = QStringLiteral("{") + frame(box) + QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
                                                        .arg(img.width())
                                                        .arg(img.height())
                                                        .arg(qRound(box.width()))
                                                        .arg(qRound(box.height()));
    const QByteArray hex = png.toHex();
    // RTF readers skip line breaks within the hex data; each line holds 64 bytes of the picture.
    for (qsizetype i = 0; i < hex.size(); i += 128) out += QString::fromLatin1(hex.mid(i, 128)) + u'\n';
    out += QStringLiteral("}\\par}\n");
    return out;
}

// A drawing object on the page: "rect", "ellipse", "rect\\dproundr" in a
// box, or a line from its box's top-left corner by (dx, dy).
QString drawing(const QString& kind, const QRectF& box, const QPen& pen, const QBrush& brush, const QPointF& lineTo = QPointF())
{
    // The kind is pasted right after \dp, so "rect\dproundr" yields both keywords, \dprect and
    // \dproundr.
    QString out = QStringLiteral("{\\*\\do\\dobxpage\\dobypage\\dp%1").arg(kind);
    if (kind == u"line")
        out += QStringLiteral("\\dpptx0\\dppty0\\dpptx%1\\dppty%2").arg(qRound(lineTo.x())).arg(qRound(lineTo.y()));
    out += QStringLiteral("\\dpx%1\\dpy%2\\dpxsize%3\\dpysize%4")
               .arg(qRound(box.left()))
               .arg(qRound(box.top()))
               .arg(qRound(box.width()))
               .arg(qRound(box.height()));
    if (pen.style() == Qt::NoPen) {
        out += QStringLiteral("\\dplinehollow");
    } else {
        const QColor c = pen.color();
        out += QStringLiteral("\\dplinew%1\\dplinecor%2\\dplinecog%3\\dplinecob%4").arg(qRound(pen.widthF())).arg(c.red()).arg(c.green()).arg(c.blue());
    }
    if (brush.style() != Qt::NoBrush) {
        const QColor c = brush.color();
        // arg() replaces every occurrence of a marker, so the three values fill in background and
        // foreground alike and the fill has one colour.
        out += QStringLiteral("\\dpfillpat1\\dpfillbgcr%1\\dpfillbgcg%2\\dpfillbgcb%3\\dpfillfgcr%1\\dpfillfgcg%2\\dpfillfgcb%3")
                   .arg(c.red()).arg(c.green()).arg(c.blue());
    }
    out += QStringLiteral("}\n");
    return out;
}

}  // namespace

QString RtfExport::text(const PageDocument& pages) const
{
    RtfTables tables;
    // The header declares font 0 as the default, so Arial is registered before any item can ask
    // for a font.
    tables.font(QStringLiteral("Arial"));
    QString body;
    for (int pg = 0; pg < pages.pageCount(); ++pg) {
        const Page& page = pages.page(pg);
        if (pg > 0) body += QStringLiteral("\\page\n");
        // Starts afresh on each page, so a rich text box that runs over several pages gets a frame
        // on each of them.
        std::set<const QTextDocument*> richDone;
        for (const PageItem& it : page.items) {
            switch (it.type) {
            case PageItem::Text: {
                if (it.text.isEmpty()) break;
                QColor fore;
                const QFont f = lineFont(it, &fore);
                // \fs counts half points: 10.5 points become \fs21.
                body += u'{' + frame(lineBox(it)) + QStringLiteral("{\\f%1\\fs%2").arg(tables.font(f.family())).arg(qRound(f.pointSizeF() * 2));
                if (f.bold()) body += QStringLiteral("\\b");
                if (f.italic()) body += QStringLiteral("\\i");
                if (f.underline()) body += QStringLiteral("\\ul");
                if (f.strikeOut()) body += QStringLiteral("\\strike");
                if (fore.isValid() && fore != Qt::black) body += QStringLiteral("\\cf%1").arg(tables.color(fore));
                body += u' ' + RtfCodec::escape(it.text) + QStringLiteral("}\\par}\n");
                break;
            }
            case PageItem::RichText: {
                // A rich-text box once a page: its paragraphs from this page's first line to its last.
                if (!it.rich || richDone.count(it.rich.get())) break;
                richDone.insert(it.rich.get());
                QRectF box = it.box;
                // The items of one rich text box share the same document. Their boxes are united
                // and their paragraph numbers reduced to a range: lines from paragraphs 3, 4, 4
                // and 5 give one frame with paragraphs 3 to 5. The other items of the box are then
                // skipped through richDone.
                int firstBlock = it.richBlock, lastBlock = it.richBlock;
                for (const PageItem& o : page.items)
                    if (o.type == PageItem::RichText && o.rich == it.rich) {
                        box = box.united(o.box);
                        lastBlock = std::max(lastBlock, o.richBlock);
                        firstBlock = std::min(firstBlock, o.richBlock);
                    }
                body += u'{' + frame(box) + u' ' + RtfCodec::body(*it.rich, tables, firstBlock, lastBlock) + QStringLiteral("\\par}\n");
                break;
            }
            case PageItem::Line:
                // A line needs its end point as well as its box: it runs from (0, 0) to (dx, dy)
                // within the object.
                body += drawing(u"line"_qs, QRectF(it.line.p1(), QSizeF(it.line.dx(), it.line.dy())), it.pen, QBrush(),
                                QPointF(it.line.dx(), it.line.dy()));
                break;
            case PageItem::Rectangle: case PageItem::RoundRectangle: case PageItem::Ellipse:
                if (isBar(it)) break;
                // Without outline and fill there would be nothing to see, so no object is written.
                if (it.pen.style() == Qt::NoPen && it.brush.style() == Qt::NoBrush) break;
                body += drawing(it.type == PageItem::Ellipse ? u"ellipse"_qs : it.type == PageItem::RoundRectangle ? u"rect\\dproundr"_qs : u"rect"_qs,
                                it.box, it.pen, it.brush);
                break;
            case PageItem::Image: {
                const QImage img = it.data.isEmpty() ? QImage() : QImage::fromData(it.data);
                // A picture that is empty or cannot be decoded still shows its frame if it has a
                // pen.
                if (!img.isNull()) body += picture(img, it.box);
                else if (it.pen.style() != Qt::NoPen) body += drawing(u"rect"_qs, it.box, it.pen, QBrush());
                break;
            }
            case PageItem::Barcode: {
                const std::vector<const PageItem*> bars = barsOf(page, it);
                if (!bars.empty()) body += picture(render(bars, it.box, 300), it.box);
                break;
            }
            default: break;
            }
        }
    }
    // RTF gets one paper size for the whole document, taken from the first page; the fixed size
    // serves only a document without pages.
    const QSizeF first = pages.pageCount() ? pages.page(0).size : QSizeF(11906, 16838);
    return QStringLiteral("{\\rtf1\\ansi\\deff0") + tables.text() +
           QStringLiteral("\n\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0\n").arg(qRound(first.width())).arg(qRound(first.height())) +
           body + u'}';
}

// toLatin1() loses characters beyond Latin-1, so text has to enter the string already escaped.
void RtfExport::exportPages(const PageDocument& pages) { writeWhole(fileName, text(pages).toLatin1()); }

}  // namespace rk
