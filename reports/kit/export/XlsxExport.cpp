/*
 * Turns laid-out pages into an .xlsx workbook with libxlsxwriter. exportPages() first gathers the
 * texts of the pages as boxes in twips, on one sheet or several, then has grid() reduce the box
 * edges to column and row edges, and then places each box on the cells between those edges. Within
 * a sheet, columns and rows are sized and numbered before the texts are written, since trimming
 * shifts the numbers the texts need. The output goes to a temporary file beside the target, which
 * takes the target's name only after workbook_close() has succeeded, so a failed export leaves an
 * earlier file as it was.
 */
#include "export/XlsxExport.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <xlsxwriter.h>

namespace rk {

QString XlsxExport::targetName() const
{
    // Only the "x" is added and the case is kept: "Sales.XLS" becomes "Sales.XLSx". A name with
    // another ending, or with none, goes through unchanged.
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) return fileName + u'x';
    return fileName;
}

// The gap is measured from the last edge kept, not from the last one seen, so a row of close edges
// cannot collapse into one. With a minimum of 60, the edges 0, 40 and 80 give 0 and 80: 40 is
// dropped, and 80 is then compared with 0. No edges give an empty grid.
std::vector<double> XlsxExport::grid(std::vector<Edge> edges, double minimum, bool doubleBoundaries)
{
    std::stable_sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.at < b.at; });
    std::vector<double> out;
    bool lastRight = false;
    for (const Edge& e : edges) {
        if (out.empty()) {
            out.push_back(e.at);
            lastRight = e.right;
            continue;
        }
        const double gap = e.at - out.back();
        // Keeps the narrow gap between two neighbours as a column or row of its own. A right edge
        // at 1000 and a left edge at 1020 both stay, though 20 is below a minimum of 60; half a
        // twip or less counts as touching.
        const bool keepApart = doubleBoundaries && lastRight && !e.right && gap > 0.5;
        if (gap >= minimum || keepApart) {
            out.push_back(e.at);
            lastRight = e.right;
        }
    }
    return out;
}

namespace {

struct Cell {
    PageItem item;  // a copy: a long run's pages come back from its file a few at a time
    double left, top, right, bottom;  // twips on the sheet, border space included
};

int indexOf(const std::vector<double>& g, double at)
{
    // The last edge at or before the point (within half a twip).
    auto it = std::upper_bound(g.begin(), g.end(), at + 0.5);
    // A point before the first edge falls into the first cell.
    return std::max(0, int(it - g.begin()) - 1);
}

// Index of the closest edge. A point halfway between two goes to the later one, and a point past
// the end to the last. The grid must not be empty; the caller skips grids of fewer than two edges.
int nearest(const std::vector<double>& g, double at)
{
    auto it = std::lower_bound(g.begin(), g.end(), at);
    if (it == g.end()) return int(g.size()) - 1;
    if (it != g.begin() && at - *(it - 1) < *it - at) --it;
    return int(it - g.begin());
}

// "1,234.50" → "#,##0.00": the shape of the number as the report shows it.
QString numberFormat(const QString& text)
{
    const qsizetype dot = text.lastIndexOf(u'.');
    int decimals = 0;
    // Counting stops at the first character that is no digit, so "12.5-" has one decimal and gives
    // "0.0".
    if (dot >= 0)
        for (qsizetype i = dot + 1; i < text.size() && text[i].isDigit(); ++i) ++decimals;
    QString f = text.contains(u',') ? u"#,##0"_qs : u"0"_qs;
    if (decimals) f += u'.' + QString(decimals, u'0');
    return f;
}

}  // namespace

void XlsxExport::exportPages(const PageDocument& pages)
{
    const QString target = targetName();
    if (target.isEmpty()) throw accessError(target);
    // Written beside the target and put in its place once complete.
    const QFileInfo info(target);
    QString temp;
    {
        // The same directory keeps the final rename within one file system, where it can replace
        // the target in one step.
        QTemporaryFile t(info.absolutePath() + u"/."_qs + info.fileName() + u".XXXXXX"_qs);
        if (!t.open()) throw accessError(target);
        temp = t.fileName();
        // The file has to outlive this block, because the workbook is written to it by name. From
        // here on the error branches below delete it themselves.
        t.setAutoRemove(false);
    }
    lxw_workbook* wb = workbook_new(QFile::encodeName(temp).constData());
    if (!wb) {
        QFile::remove(temp);
        throw accessError(target);
    }
    QHash<QString, lxw_format*> formats;
    QHash<QString, std::shared_ptr<QFontMetricsF>> metrics;
    // Gives one workbook format for each key, made on first use. Number format and alignment
    // belong to the key, so the same font gets separate formats for text, dates and numbers. The
    // formats belong to the workbook and must not be used after workbook_close().
    const auto formatFor = [&](const QFont& f, const QColor& fore, const QString& num, int align) {
        const QString key = f.family() + u'|' + QString::number(f.pointSizeF()) + u'|' + QString::number(f.bold()) + QString::number(f.italic()) +
                            QString::number(f.underline()) + u'|' + fore.name() + u'|' + num + u'|' + QString::number(align);
        auto it = formats.constFind(key);
        if (it != formats.constEnd()) return *it;
        lxw_format* fm = workbook_add_format(wb);
        format_set_font_name(fm, f.family().toUtf8().constData());
        if (f.pointSizeF() > 0) format_set_font_size(fm, f.pointSizeF());
        if (f.bold()) format_set_bold(fm);
        if (f.italic()) format_set_italic(fm);
        if (f.underline()) format_set_underline(fm, LXW_UNDERLINE_SINGLE);
        if (f.strikeOut()) format_set_font_strikeout(fm);
        // An invalid colour has the name "#000000", so it shares its key with black; both leave
        // the colour out. The mask strips the alpha byte, as the library takes plain RGB.
        if (fore.isValid() && fore != Qt::black) format_set_font_color(fm, lxw_color_t(fore.rgb() & 0xffffff));
        if (!num.isEmpty()) format_set_num_format(fm, num.toUtf8().constData());
        format_set_align(fm, align == AlignRight ? LXW_ALIGN_RIGHT : align == AlignCenter ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        format_set_align(fm, LXW_ALIGN_VERTICAL_TOP);
        formats.insert(key, fm);
        return fm;
    };

    // Sheets: one a page, or every page below the one before on one sheet.
    struct Sheet {
        std::vector<Cell> cells;
        std::vector<double> pageTops;
        double left = 0, top = 0, width = 0, height = 0;
    };
    std::vector<Sheet> sheets;
    // Where the current page starts on its sheet, in twips. On a single sheet with pages 15840
    // high, an item 1440 down the second page lands at 17280.
    double offset = 0;
    for (int pg = 0; pg < pages.pageCount(); ++pg) {
        if (multipleSheets || sheets.empty()) {
            sheets.emplace_back();
            offset = 0;
        }
        Sheet& s = sheets.back();
        const Page& page = pages.page(pg);
        s.pageTops.push_back(offset);
        for (const PageItem* it : texts(page))
            s.cells.push_back({*it, it->box.left() - borderSpace, offset + it->box.top() - borderSpace, it->box.right() + borderSpace,
                               offset + it->box.bottom() + borderSpace});
        s.width = std::max(s.width, page.size.width());
        offset += page.size.height();
        s.height = offset;
    }

    bool ok = true;
    for (size_t si = 0; si < sheets.size() && ok; ++si) {
        Sheet& s = sheets[si];
        const QByteArray name = multipleSheets ? QStringLiteral("Page %1").arg(si + 1).toUtf8() : QByteArray("Sheet1");
        lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
        if (!ws) { ok = false; break; }
        std::vector<XlsxExport::Edge> xs, ys;
        double minX = 1e18, minY = 1e18;
        for (const Cell& c : s.cells) {
            xs.push_back({c.left, false});
            xs.push_back({c.right, true});
            ys.push_back({c.top, false});
            ys.push_back({c.bottom, true});
            minX = std::min(minX, c.left);
            minY = std::min(minY, c.top);
        }
        // An edge at 0 makes a column or row out of the margin: with the leftmost item at 1440
        // twips it is 96 pixels wide. No item covers it, so trimEmptySpace drops it again.
        if (showMarginSpace) {
            xs.push_back({0, false});
            ys.push_back({0, false});
        }
        // A page top becomes an edge so that a row can start there, which is what the search for
        // breaks below looks for.
        if (pageBreaks && !multipleSheets)
            for (double t : s.pageTops) ys.push_back({t, false});
        std::vector<double> gx = grid(xs, minColumnWidth, doubleBoundaries);
        std::vector<double> gy = grid(ys, minRowHeight, doubleBoundaries);
        // One edge bounds no cell. The worksheet has been added already, so a page without texts
        // stays as an empty sheet and the page numbers in the names keep in step.
        if (gx.size() < 2 || gy.size() < 2) continue;
        // Each item's cells.
        struct Place {
            // Points into s.cells, which must not grow or move while the places are in use.
            const Cell* cell;
            int c1, c2, r1, r2;  // inclusive
        };
        std::vector<Place> places;
        std::vector<bool> colUsed(gx.size(), false), rowUsed(gy.size(), false);
        for (const Cell& c : s.cells) {
            Place p{&c, indexOf(gx, c.left), 0, indexOf(gy, c.top), 0};
            // Edge k closes column k - 1. On the edges 0, 600 and 1200, an item from 0 to 1200
            // ends nearest edge 2 and so covers columns 0 and 1. An item whose two edges were
            // merged still gets one cell.
            p.c2 = std::max(p.c1, nearest(gx, c.right) - 1);
            p.r2 = std::max(p.r1, nearest(gy, c.bottom) - 1);
            // n edges bound n - 1 columns, so the last index is n - 2. An item from 600 to 640 on
            // the edges 0 and 600 starts at the last edge, where no column follows, and is moved
            // back into column 0.
            p.c2 = std::min(p.c2, int(gx.size()) - 2);
            p.r2 = std::min(p.r2, int(gy.size()) - 2);
            p.c1 = std::min(p.c1, p.c2);
            p.r1 = std::min(p.r1, p.r2);
            for (int k = p.c1; k <= p.c2; ++k) colUsed[size_t(k)] = true;
            for (int k = p.r1; k <= p.r2; ++k) rowUsed[size_t(k)] = true;
            places.push_back(p);
        }
        // Columns and rows as written: trimmed of empty ones when asked.
        std::vector<int> colAt(gx.size(), 0), rowAt(gy.size(), 0);
        int nc = 0, nr = 0;
        for (size_t k = 0; k + 1 < gx.size(); ++k) {
            colAt[k] = nc;
            if (!trimEmptySpace || colUsed[k]) {
                // 15 twips make a pixel at 96 dpi (1440 / 96).
                worksheet_set_column_pixels(ws, lxw_col_t(nc), lxw_col_t(nc), std::max(1.0, (gx[k + 1] - gx[k]) / 15.0), nullptr);
                ++nc;
            }
        }
        std::vector<lxw_row_t> breaks;
        for (size_t k = 0; k + 1 < gy.size(); ++k) {
            rowAt[k] = nr;
            if (!trimEmptySpace || rowUsed[k]) {
                if (!autoRowHeight) worksheet_set_row_pixels(ws, lxw_row_t(nr), std::max(1.0, (gy[k + 1] - gy[k]) / 15.0), nullptr);
                // The library breaks above the given 0-based row. Row 0 is left out because
                // nothing comes before it and because 0 ends the list.
                if (pageBreaks && !multipleSheets && nr > 0)
                    for (double t : s.pageTops)
                        if (t > 0 && std::abs(gy[k] - t) < 0.5) breaks.push_back(lxw_row_t(nr));
                ++nr;
            }
        }
        if (!breaks.empty()) {
            // The list has no length of its own; the library reads it up to this 0.
            breaks.push_back(0);
            worksheet_set_h_pagebreaks(ws, breaks.data());
        }
        for (const Place& p : places) {
            const PageItem& it = p.cell->item;
            QColor fore;
            const QFont f = lineFont(it, &fore);
            const int r1 = rowAt[size_t(p.r1)], r2 = rowAt[size_t(p.r2)], c1 = colAt[size_t(p.c1)], c2 = colAt[size_t(p.c2)];
            // Where the run put the line in its box tells its alignment.
            int align = AlignLeft;
            if (it.type == PageItem::Text && it.baseline.x() > it.box.left() + 1) {
                auto m = metrics.find(it.font.key());
                if (m == metrics.end()) m = metrics.insert(it.font.key(), std::make_shared<QFontMetricsF>(it.font));
                const double room = it.box.width() - (*m)->horizontalAdvance(it.text);
                // In a centred line twice the indent equals the free room. With 600 twips free, an
                // indent of 300 gives a difference of 0 and means centred, while 600 gives 600 and
                // means right; up to 30 twips are allowed for rounding.
                align = std::abs((it.baseline.x() - it.box.left()) * 2 - room) < 30 ? AlignCenter : AlignRight;
            }
            const int vt = it.value.metaType().id();
            const bool date = vt == QMetaType::QDate || vt == QMetaType::QDateTime;
            const bool number = it.value.isValid() && !date;
            // The cell keeps the full value and only the format follows the report: 1234.567 shown
            // as "1,234.57" is stored as 1234.567 with "#,##0.00".
            const QString num = date ? u"dd/mm/yyyy"_qs : number ? numberFormat(it.text) : QString();
            lxw_format* fm = formatFor(f, fore, num, align);
            // Merging comes first, with an empty text; the write below then fills the top left
            // cell of the range. The library refuses to merge a single cell, hence the test.
            if (r2 > r1 || c2 > c1)
                worksheet_merge_range(ws, lxw_row_t(r1), lxw_col_t(c1), lxw_row_t(r2), lxw_col_t(c2), "", fm);
            if (number) {
                worksheet_write_number(ws, lxw_row_t(r1), lxw_col_t(c1), it.value.toDouble(), fm);
            } else if (date) {
                const QDateTime dt = vt == QMetaType::QDate ? it.value.toDate().startOfDay() : it.value.toDateTime();
                lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                worksheet_write_datetime(ws, lxw_row_t(r1), lxw_col_t(c1), &d, fm);
            } else {
                worksheet_write_string(ws, lxw_row_t(r1), lxw_col_t(c1), it.text.toUtf8().constData(), fm);
            }
        }
    }
    // A document without pages still gives a workbook with one empty sheet.
    if (sheets.empty()) workbook_add_worksheet(wb, "Sheet1");
    // The close stands first so that it runs even after a failure: it frees the workbook as well
    // as writing it.
    ok = workbook_close(wb) == LXW_NO_ERROR && ok;
    if (!ok) {
        QFile::remove(temp);
        throw accessError(target);
    }
    // The temporary file is the owner's only; the workbook gets what the file
    // it replaces had, else what a new file gets.
    QFile::setPermissions(temp, QFileInfo::exists(target) ? QFile::permissions(target)
                                                          : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                                                QFile::ReadGroup | QFile::ReadOther);
    // rename() puts the new file in the old one's place in one step.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temp);
        throw accessError(target);
    }
}

}  // namespace rk
