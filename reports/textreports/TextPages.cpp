/*
 * Turns the tagged rows of a raw grid into the finished text of a report. GetLineCount measures
 * the six sections first, and CreatePage then writes headers, body, footers and filler in one
 * pass. The running line count covers body, filler and report footer lines, but no header or page
 * footer lines, and it decides the page breaks and the length of the filler.
 */
#include "TextPages.h"

namespace ovik::textreports {

namespace {

// Indexed by TextPages::Mark, so the order here must match the enum.
const QLatin1String kMarks[] = {QLatin1String("RH#"), QLatin1String("PH#"), QLatin1String("D#"),
                                QLatin1String("C#"),  QLatin1String("RF#"), QLatin1String("PF#")};
const QString kCrLf = QStringLiteral("\r\n");
const QString kPageEnd = QStringLiteral("\f\r\n");

}  // namespace

QString TextPages::GetLineCount(const RawGrid& grid, std::array<SectionExtent, 6>& extents)
{
    extents = {};
    for (qint32 r = 0; r < grid.rows.size(); ++r) {
        const QString& tag = grid.rows[r].tag;
        for (int k = RH; k <= PF; ++k) {
            if (!tag.contains(kMarks[k])) continue;
            SectionExtent& e = extents[k];
            if (e.first < 0) e.first = r;
            e.last = r;
            ++e.count;
            break;
        }
    }
    QStringList counts;
    for (const SectionExtent& e : extents) counts << QString::number(e.count);
    return counts.join(u';');
}

QString TextPages::CreatePage(const RawGrid& grid, qint32 detailCount, qint32 chargePrintPos,
                              std::array<SectionExtent, 6>& extents)
{
    const QStringList counts = GetLineCount(grid, extents).split(u';');
    qint32 n[6];
    for (int k = RH; k <= PF; ++k) n[k] = counts[k].toInt();

    QString out;
    const auto emitLine = [&out](const QString& text) {
        out += text;
        out += kCrLf;
    };
    const auto emitRows = [&](int k) {
        const SectionExtent& e = extents[k];
        if (e.first < 0) return;
        // An extent may span rows of other sections, so the tag is tested again for each row.
        for (qint32 r = e.first; r <= e.last; ++r)
            if (grid.rows[r].tag.contains(kMarks[k])) emitLine(grid.lineText(r));
    };
    qint32 page = 1;
    qint32 lines = 0;
    const auto emitPageFooter = [&] {
        const SectionExtent& e = extents[PF];
        if (e.first < 0) return;
        const QString number = QString::number(page);
        for (qint32 r = e.first; r <= e.last; ++r) {
            if (!grid.rows[r].tag.contains(kMarks[PF])) continue;
            // Replaced cell by cell: a "[PAGE NO]" made by joining two cells stays.
            for (QString cell : grid.rows[r].cells) out += cell.replace(QLatin1String("[PAGE NO]"), number);
            out += kCrLf;
        }
    };

    if (n[RH] > 0) emitRows(RH);
    // The body: every row from the first detail-or-charges row to the last.
    qint32 first = -1;
    qint32 last = -1;
    for (int k : {D, C}) {
        const SectionExtent& e = extents[k];
        if (e.first < 0) continue;
        first = first < 0 ? e.first : std::min(first, e.first);
        last = std::max(last, e.last);
    }
    for (qint32 r = first; first >= 0 && r <= last; ++r) {
        // A line count of 0 marks the top of a page.
        if (lines == 0 && n[PH] > 0) emitRows(PH);
        if (!grid.rows[r].tag.contains(kMarks[D]) && chargePrintPos == 1 && n[C] < detailCount - lines) {
            // The charges filler: the charges block ends on the page's last body line.
            for (qint32 i = detailCount - lines - n[C]; i > 0; --i, ++lines) out += kCrLf;
        }
        emitLine(grid.lineText(r));
        ++lines;
        // Breaks only while body rows remain: with detailCount 10, 25 detail rows break after rows
        // 10 and 20, but 20 rows break once, as the closing footer ends page 2. Without a page
        // footer the count never resets, so the page header prints once.
        if (qint64(page - 1) * detailCount + lines < qint64(n[D]) + n[C] && lines >= detailCount && n[PF] > 0) {
            emitPageFooter();
            out += kPageEnd;
            ++page;
            lines = 0;
        }
    }
    if (n[RF] > 0) {
        const SectionExtent& e = extents[RF];
        // These lines use up body lines of the page, which shortens the closing filler.
        for (qint32 r = e.first; r <= e.last; ++r)
            if (grid.rows[r].tag.contains(kMarks[RF])) emitLine(grid.lineText(r)), ++lines;
    }
    if (n[PF] > 0) {
        // The closing filler: the last page footer where the others stand.
        for (; lines < detailCount; ++lines) out += kCrLf;
        emitPageFooter();
        out += kPageEnd;
    }
    return out;
}

}  // namespace ovik::textreports
