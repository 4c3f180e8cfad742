/*
 * Rebuilds lines of plain text from the positions of the text items, then encodes them and writes
 * the file in one go.
 */
#include "export/TextExport.h"

#include <algorithm>
#include <cmath>

namespace rk {

QString TextExport::text(const PageDocument& pages) const
{
    QString out;
    for (int pg = 0; pg < pages.pageCount(); ++pg) {
        if (pg > 0) out += u'\f';
        std::vector<const PageItem*> items = texts(pages.page(pg));
        // Grouping compares an item only with the latest line, so items must come in order of
        // their top. The stable sort keeps equal tops in their given order.
        std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) { return a->box.top() < b->box.top(); });
        struct Line {
            double top, height;
            std::vector<const PageItem*> items;
        };
        std::vector<Line> lines;
        for (const PageItem* it : items) {
            // At least 1, as the height is a divisor further down.
            const double h = std::max(1.0, it->box.height());
            // Measured from the line's first item, so a line cannot drift downwards. With top 1000
            // and height 240, an item at 1120 joins and one at 1121 starts a new line.
            if (!lines.empty() && it->box.top() - lines.back().top <= lines.back().height / 2) lines.back().items.push_back(it);
            else lines.push_back({it->box.top(), h, {it}});
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0 && !suppressEmptyLines) {
                // Tops 1000 and 1720 with height 240 give a gap of 3, hence two empty lines.
                const int gap = int(std::lround((lines[i].top - lines[i - 1].top) / lines[i - 1].height));
                for (int k = 1; k < gap; ++k) out += QLatin1String("\r\n");
            }
            std::vector<const PageItem*>& row = lines[i].items;
            std::stable_sort(row.begin(), row.end(), [](const PageItem* a, const PageItem* b) { return lineBox(*a).left() < lineBox(*b).left(); });
            for (size_t k = 0; k < row.size(); ++k) {
                if (k > 0) out += textDelimiter;
                out += row[k]->text;
            }
            out += QLatin1String("\r\n");
        }
    }
    return out;
}

void TextExport::exportPages(const PageDocument& pages)
{
    const QString t = text(pages);
    QByteArray bytes;
    if (unicode) {
        bytes = QByteArray("\xFF\xFE", 2);
        for (const QChar c : t) {
            // Low byte first, to match the byte-order mark.
            bytes += char(c.unicode() & 0xff);
            bytes += char(c.unicode() >> 8);
        }
    } else {
        bytes = t.toUtf8();
    }
    writeWhole(fileName, bytes);
}

}  // namespace rk
