/*
 * Turns laid-out pages into named blocks of bytes (HTML, CSS, PNG) and then writes them to disk.
 * The first step happens wholly in memory: one walk over the pages builds a body per page and
 * collects style rules and pictures on the side. The bodies are then wrapped into documents, a
 * contents page and frameset are added on request, and the result is either a path for each block
 * or one MIME archive. The order matters, because the style sheet is complete only after the last
 * page. The write step then stores the blocks and undoes a partial run.
 */
#include "export/HtmlExport.h"

#include "engine/TextMeasure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

namespace rk {

namespace {

// 1440 twips give "96.00" and so "96px"; 1000 twips give 66.666..., rounded to "66.67px". The
// fixed two decimals guarantee a point, which stops the zero stripping: "100.00" shrinks to "100",
// not to "1".
QString px(double twips)
{
    // Two decimals at most, trailing zeros dropped.
    QString s = QString::number(qRound(twips / 15.0 * 100) / 100.0, 'f', 2);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s + u"px"_qs;
}

// Markup-safe text; anything beyond ASCII as a character reference, so the
// bytes read right in every ASCII-based character set.
QString escape(const QString& t)
{
    // The double quote is replaced as well, so the result fits inside a quoted attribute as well
    // as between tags. An e with an acute accent, code 233, comes out as &#233;.
    QString out;
    out.reserve(t.size());
    for (const QChar c : t) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default:
            if (c.unicode() >= 128) out += QStringLiteral("&#%1;").arg(c.unicode());
            else out += c;
        }
    }
    return out;
}

QString colour(const QColor& c) { return c.name(QColor::HexRgb); }

// Builds the family list as requested font, then the substitute found on this machine, then a
// generic family, so a browser without the first still gets something close. The size is passed in
// because the font may carry none in points.
QString fontCss(const QFont& f, double pointSize)
{
    static QHash<QString, QString> substitutes;  // looking a font up is slow; the answer does not change
    const QString family = f.family();
    auto known = substitutes.constFind(family);
    if (known == substitutes.constEnd()) known = substitutes.insert(family, TextMeasure::resolvedFamily(family));
    const QString sub = *known;
    // The generic family is judged by the substitute's name, not the requested one. "Sans" has to
    // be ruled out before "Serif" counts, or a name such as "MS Sans Serif" would end up as serif.
    const QString generic = sub.contains(u"Mono"_qs) || sub.contains(u"Courier"_qs) ? u"monospace"_qs
                            : sub.contains(u"Serif"_qs) && !sub.contains(u"Sans"_qs) ? u"serif"_qs
                                                                                    : u"sans-serif"_qs;
    QString css = QStringLiteral("font-family:\"%1\"").arg(family);
    if (sub != family) css += QStringLiteral(", \"%1\"").arg(sub);
    css += u", "_qs + generic + QStringLiteral(";font-size:%1pt").arg(pointSize);
    if (f.bold()) css += u";font-weight:bold"_qs;
    if (f.italic()) css += u";font-style:italic"_qs;
    if (f.underline() || f.strikeOut())
        css += u";text-decoration:"_qs + (f.underline() ? u"underline "_qs : QString()) + (f.strikeOut() ? u"line-through"_qs : QString());
    return css;
}

// Takes a rectangle in twips; the values only place an item because the base rules make everything
// inside a page absolutely positioned.
QString boxCss(const QRectF& r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4").arg(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
}

// The page is the positioned ancestor that item offsets count from. border-box keeps an item's
// border inside the width and height given, and white-space:pre keeps runs of spaces and prevents
// wrapping, since each text item is already a finished line.
const char* kBase = ".page{position:relative;overflow:hidden;background:#fff;margin:0 0 12px 0;border:1px solid #ccc}\n"
                    ".page div,.page img{position:absolute;margin:0;padding:0;box-sizing:border-box}\n"
                    ".t{white-space:pre;overflow:visible;line-height:1}\n";

}  // namespace

// Nothing is written here; the method only returns paths and bytes. Local helpers share the style
// text, the picture list and the id counter by reference, so the page loop has to finish before
// documents are put together.
std::vector<std::pair<QString, QByteArray>> HtmlExport::files(const PageDocument& pages) const
{
    const QString outDir = outputFolder.isEmpty() ? QCoreApplication::applicationDirPath() : outputFolder;
    const QString imgDir = imagesFolder.isEmpty() ? outDir : imagesFolder;
    const QString prefix = fileNamePrefix.isEmpty() ? u"Report"_qs : fileNamePrefix;
    // Pictures are referenced relative to the HTML files: with output in /out and images in
    // /out/img, a source reads "img/Report_img1.png". An empty result or "." means both folders
    // are the same, and then the bare name is used.
    const QString imgRel = QDir(outDir).relativeFilePath(imgDir);
    const auto imgRef = [&](const QString& name) { return imgRel.isEmpty() || imgRel == u"." ? name : imgRel + u'/' + name; };
    // Page index 0 gives "Report_1.html" with a file per page; otherwise every index gives the
    // same "Report.html". The contents links go through this too, so they follow either layout.
    const auto pageFile = [&](int pg) { return multiPage ? QStringLiteral("%1_%2.html").arg(prefix).arg(pg + 1) : prefix + u".html"_qs; };

    std::vector<std::pair<QString, QByteArray>> images;  // name, bytes
    QString css = QString::fromLatin1(kBase);
    std::vector<QString> bodies(size_t(pages.pageCount()));
    // Not reset between pages. Together with the page prefix it gives ids such as "p2i7", unique
    // across the shared style sheet.
    int serial = 0;
    for (int pg = 0; pg < pages.pageCount(); ++pg) {
        const Page& page = pages.page(pg);
        QString& out = bodies[size_t(pg)];
        const QString pageId = QStringLiteral("p%1").arg(pg + 1);
        // Returns only the opening tag; the caller adds content and the closing tag, which an img
        // does not have. With createCss each call also consumes a serial number and appends a rule
        // to the style sheet, so call it only for items that are really output.
        const auto open = [&](const QString& cls, const QString& style, const QString& tag = u"div"_qs, const QString& extra = QString()) {
            QString s = u'<' + tag + QStringLiteral(" class=\"%1\"").arg(cls);
            if (createCss) {
                const QString id = QStringLiteral("%1i%2").arg(pageId).arg(++serial);
                s += QStringLiteral(" id=\"%1\"").arg(id);
                css += u'#' + id + u'{' + style + u"}\n"_qs;
            } else {
                s += QStringLiteral(" style=\"%1\"").arg(style);
            }
            return s + extra + u'>';
        };
        const QString pageStyle = QStringLiteral("width:%1;height:%2").arg(px(page.size.width()), px(page.size.height()));
        if (createCss) css += u'#' + pageId + u'{' + pageStyle + u"}\n"_qs;
        // The page id is written in both style modes because the contents links jump to it as
        // "#p3" and the like.
        out += QStringLiteral("<div class=\"page\" id=\"%1\"%2>\n").arg(pageId, createCss ? QString() : QStringLiteral(" style=\"%1\"").arg(pageStyle));
        for (const PageItem& it : page.items) {
            switch (it.type) {
            case PageItem::Text: case PageItem::RichText: {
                if (it.text.isEmpty() || (it.type == PageItem::RichText && !it.rich)) break;
                QColor fore;
                const QFont f = lineFont(it, &fore);
                // A font sized in pixels reports a point size of -1, so 10 points stand in for it.
                QString style = boxCss(lineBox(it)) + u';' + fontCss(f, f.pointSizeF() > 0 ? f.pointSizeF() : 10);
                if (fore.isValid() && fore != Qt::black) style += u";color:"_qs + colour(fore);
                QString inner = escape(it.text);
                // Both values go into one arg() call, which replaces the markers in a single pass.
                // Report text that itself contains "%2" is therefore left as it is.
                if (!it.hyperlink.isEmpty()) inner = QStringLiteral("<a href=\"%1\">%2</a>").arg(escape(it.hyperlink), inner);
                out += open(u"t"_qs, style) + inner + u"</div>\n"_qs;
                break;
            }
            case PageItem::Rectangle: case PageItem::RoundRectangle: case PageItem::Ellipse: {
                // Bars do not become boxes of their own; the bar code case below draws them into
                // one picture.
                if (isBar(it)) break;
                QString style = boxCss(it.box);
                // Borders are at least 15 twips, one pixel, so hairlines stay visible. Any pen
                // style other than solid becomes dashed.
                if (it.pen.style() != Qt::NoPen)
                    style += QStringLiteral(";border:%1 %2 %3").arg(px(std::max(15.0, it.pen.widthF())), it.pen.style() == Qt::SolidLine ? u"solid"_qs : u"dashed"_qs, colour(it.pen.color()));
                if (it.brush.style() != Qt::NoBrush) style += u";background:"_qs + colour(it.brush.color());
                if (it.type == PageItem::Ellipse) style += u";border-radius:50%"_qs;
                if (it.type == PageItem::RoundRectangle) style += u";border-radius:10%"_qs;
                const Border& bd = it.border;
                // Edge colours hold red in the lowest byte: 0xC08040 gives red 0x40, green 0x80,
                // blue 0xC0, so "#4080c0". Style 0 means no edge. These declarations follow the
                // pen's border, and in CSS the later one wins, so a single edge overrides the
                // frame on its side.
                const auto edge = [&](const char* side, int st, qint32 c) {
                    if (st) style += QStringLiteral(";border-%1:1px %2 %3").arg(QLatin1String(side), st == BorderDash ? u"dashed"_qs : st == BorderDot ? u"dotted"_qs : st == BorderDouble ? u"double"_qs : u"solid"_qs,
                                                                              colour(QColor::fromRgb(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff)));
                };
                edge("top", bd.topStyle, bd.topColor);
                edge("bottom", bd.bottomStyle, bd.bottomColor);
                edge("left", bd.leftStyle, bd.leftColor);
                edge("right", bd.rightStyle, bd.rightColor);
                // A rectangle without pen, brush or edges has gained nothing beyond its position,
                // so it is dropped.
                if (style == boxCss(it.box)) break;  // nothing to see
                out += open(u"r"_qs, style) + u"</div>\n"_qs;
                break;
            }
            case PageItem::Line: {
                const QLineF l = it.line;
                const double w = std::max(15.0, it.pen.widthF());
                QRectF r = QRectF(l.p1(), l.p2()).normalized();
                QString style;
                // A horizontal or vertical line becomes a box as thick as the pen, centred on the
                // line and filled by a single border. With a 30 twip pen at y = 3000, the box
                // starts at 2985 and its top border is 2px.
                if (std::abs(l.dy()) < 1) style = boxCss(QRectF(r.left(), r.top() - w / 2, r.width(), w)) + u";border-top:"_qs;
                else if (std::abs(l.dx()) < 1) style = boxCss(QRectF(r.left() - w / 2, r.top(), w, r.height())) + u";border-left:"_qs;
                else style = boxCss(r) + u";border-top:"_qs;  // slanted lines as their box's top
                style += px(w) + u" solid "_qs + colour(it.pen.color());
                out += open(u"l"_qs, style) + u"</div>\n"_qs;
                break;
            }
            case PageItem::Image: case PageItem::Barcode: {
                QImage img;
                if (it.type == PageItem::Image) img = it.data.isEmpty() ? QImage() : QImage::fromData(it.data);
                else {
                    const std::vector<const PageItem*> bars = barsOf(page, it);
                    if (!bars.empty()) img = render(bars, it.box, 300);
                }
                // Leaving before the name is made keeps picture numbers free of gaps: undecodable
                // data or a bar code without bars takes no number. Numbers run on across pages, so
                // names do not repeat.
                if (img.isNull()) break;
                const QString name = QStringLiteral("%1_img%2.png").arg(prefix).arg(images.size() + 1);
                images.emplace_back(name, ExportFilter::png(img));
                out += open(u"i"_qs, boxCss(it.box), u"img"_qs, QStringLiteral(" src=\"%1\" alt=\"\"").arg(escape(imgRef(name))));
                out += u'\n';
                break;
            }
            default: break;
            }
        }
        out += u"</div>\n"_qs;
    }

    const QString doctype = htmlVersion == 0 ? u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"_qs
                                             : u"<!DOCTYPE html>\n"_qs;
    const QString docTitle = title.isEmpty() ? pages.name() : title;
    // A style sheet link takes precedence over the embedded base rules. The contents page passes
    // neither, as it has no placed items.
    const auto head = [&](const QString& cssLink, bool withStyle) {
        QString h = doctype + u"<html>\n<head>\n"_qs;
        if (!charSet.isEmpty())
            h += htmlVersion == 0 ? QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">\n").arg(escape(charSet))
                                  : QStringLiteral("<meta charset=\"%1\">\n").arg(escape(charSet));
        h += QStringLiteral("<title>%1</title>\n").arg(escape(docTitle));
        if (!cssLink.isEmpty()) h += QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">\n").arg(escape(cssLink));
        else if (withStyle) h += u"<style type=\"text/css\">\n"_qs + QString::fromLatin1(kBase) + u"</style>\n"_qs;
        return h + u"</head>\n"_qs;
    };
    const QString cssName = prefix + u".css"_qs;

    std::vector<std::pair<QString, QByteArray>> out;  // names relative to the output folder, or images
    std::vector<std::pair<QString, QByteArray>> docs;
    // Joins the bodies from one page to another, both inclusive. Without pages the upper bound is
    // -1, the loop does not run and the document has an empty body.
    const auto pageDoc = [&](int from, int to) {
        QString h = head(createCss ? cssName : QString(), true) + u"<body>\n"_qs;
        for (int pg = from; pg <= to; ++pg) h += bodies[size_t(pg)];
        return (h + u"</body>\n</html>\n"_qs).toLatin1();
    };
    if (multiPage)
        for (int pg = 0; pg < pages.pageCount(); ++pg) docs.emplace_back(pageFile(pg), pageDoc(pg, pg));
    else
        docs.emplace_back(pageFile(0), pageDoc(0, pages.pageCount() - 1));
    // Added only now, when the page loop has put in its last rule.
    if (createCss) docs.emplace_back(cssName, css.toLatin1());
    if (createFrameset) {
        // The contents: the entries of the run, else a link a page.
        QString toc = head(QString(), false) + u"<body>\n"_qs;
        // The target is the name of the right-hand frame below, so a click changes the page and
        // leaves the contents in place. Page index 2 links to "Report_3.html#p3", or to
        // "Report.html#p3" in a single file. The text is inserted last, so percent signs in it are
        // not read as markers.
        const auto link = [&](const QString& text, int page) {
            return QStringLiteral("<a href=\"%1#p%2\" target=\"pages\">%3</a>").arg(pageFile(page)).arg(page + 1).arg(escape(text));
        };
        const std::vector<TocEntry>& entries = pages.contents();
        if (entries.empty()) {
            toc += u"<ul>\n"_qs;
            for (int pg = 0; pg < pages.pageCount(); ++pg) toc += u"<li>"_qs + link(QStringLiteral("Page %1").arg(pg + 1), pg) + u"</li>\n"_qs;
            toc += u"</ul>\n"_qs;
        } else if (tocFormat == 0) {
            toc += u"<ul>\n"_qs;
            for (const TocEntry& e : entries) toc += u"<li>"_qs + link(e.text, e.page) + u"</li>\n"_qs;
            toc += u"</ul>\n"_qs;
        } else {
            // The number of open lists is level + 1. Entries at levels 0, 1, 1, 0 open one list,
            // open a second, stay, and close the second; the loop after the entries then closes
            // the one left. A jump of several levels opens or closes that many lists.
            int level = -1;
            for (const TocEntry& e : entries) {
                while (level < e.level) { toc += u"<ul>\n"_qs; ++level; }
                while (level > e.level) { toc += u"</ul>\n"_qs; --level; }
                toc += u"<li>"_qs + link(e.text, e.page) + u"</li>\n"_qs;
            }
            while (level-- >= 0) toc += u"</ul>\n"_qs;
        }
        toc += u"</body>\n</html>\n"_qs;
        const QString tocName = prefix + u"_toc.html"_qs;
        docs.emplace_back(tocName, toc.toLatin1());
        // Uses the HTML 4.01 Frameset doctype whatever htmlVersion says, because HTML5 has no
        // framesets.
        QString index = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"http://www.w3.org/TR/html4/frameset.dtd\">\n<html>\n<head>\n"_qs;
        if (!charSet.isEmpty()) index += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">\n").arg(escape(charSet));
        index += QStringLiteral("<title>%1</title>\n</head>\n<frameset cols=\"20%,80%\">\n"
                                "<frame name=\"contents\" src=\"%2\">\n<frame name=\"pages\" src=\"%3\">\n</frameset>\n</html>\n")
                     .arg(escape(docTitle), tocName, pageFile(0));
        docs.emplace_back(prefix + u"_index.html"_qs, index.toLatin1());
    }

    // The archive replaces the separate files: the method returns early with a single entry.
    if (createMimeArchive) {
        const QByteArray boundary = "----=_OvikPart_000_0001";
        QByteArray mht = "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"" + boundary + "\"; type=\"text/html\"\r\n\r\n";
        // The location must equal the name that the documents use in their links, since that is
        // how a reader matches parts to references. Base64 contains no hyphen, so the boundary
        // cannot turn up inside a part, and its lines are cut at 76 characters, the MIME limit.
        const auto part = [&](const QString& location, const QByteArray& type, const QByteArray& bytes) {
            mht += "--" + boundary + "\r\nContent-Type: " + type + "\r\nContent-Transfer-Encoding: base64\r\nContent-Location: " +
                   location.toUtf8() + "\r\n\r\n";
            const QByteArray b64 = bytes.toBase64();
            for (qsizetype i = 0; i < b64.size(); i += 76) mht += b64.mid(i, 76) + "\r\n";
            mht += "\r\n";
        };
        for (const auto& [name, bytes] : docs)
            part(name, name.endsWith(u".css") ? QByteArray("text/css") : QByteArray("text/html; charset=\"") + (charSet.isEmpty() ? QByteArray("utf-8") : charSet.toLatin1()) + "\"", bytes);
        for (const auto& [name, bytes] : images) part(imgRef(name), "image/png", bytes);
        mht += "--" + boundary + "--\r\n";
        out.emplace_back(QDir(outDir).filePath(prefix + u".mht"_qs), mht);
        return out;
    }
    for (auto& [name, bytes] : docs) out.emplace_back(QDir(outDir).filePath(name), std::move(bytes));
    for (auto& [name, bytes] : images) out.emplace_back(QDir(imgDir).filePath(name), std::move(bytes));
    return out;
}

void HtmlExport::exportPages(const PageDocument& pages)
{
    // Everything is generated before the first write, so a failure while building the documents
    // leaves the disk untouched.
    const std::vector<std::pair<QString, QByteArray>> all = files(pages);
    std::vector<QString> written;
    try {
        for (const auto& [path, bytes] : all) {
            // The images folder may differ from the output folder, so the directory is ensured for
            // each path.
            if (!QDir().mkpath(QFileInfo(path).absolutePath())) throw accessError(path);
            writeWhole(path, bytes);
            // Recorded only after a successful write; the handler below removes exactly these
            // files and passes the original exception on. Folders created on the way stay.
            written.push_back(path);
        }
    } catch (...) {
        for (const QString& p : written) QFile::remove(p);
        throw;
    }
}

}  // namespace rk
