#pragma once

#include "TextSections.h"

#include <array>

namespace ovik::textreports {

// Where one section lies in the raw grid: its number of rows, its first
// and last row (-1 when it has none).
struct SectionExtent {
    qint32 count = 0;
    qint32 first = -1;
    qint32 last = -1;
};

// The page assembly of a text report over its raw grid.
class TextPages {
public:
    // Indices of the extents, in the order of the counts.
    enum Mark : int { RH, PH, D, C, RF, PF };

    // Sets the six extents from the tags (a tag counts for the first mark
    // it holds, tested in the order RH#, PH#, D#, C#, RF#, PF#) and returns
    // the six counts joined by ";" in that order.
    static QString GetLineCount(const RawGrid& grid, std::array<SectionExtent, 6>& extents);

    // The report's pages, each ending with a form feed and CR LF when the
    // template has a page footer, as one text with CR LF line ends. The
    // body runs from the first detail-or-charges row to the last one.
    static QString CreatePage(const RawGrid& grid, qint32 detailCount, qint32 chargePrintPos,
                              std::array<SectionExtent, 6>& extents);
};

}  // namespace ovik::textreports
