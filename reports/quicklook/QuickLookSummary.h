#pragma once

#include "QuickLookFigures.h"
#include "charts/ChartRegion.h"

#include <QRect>
#include <QSize>
#include <array>

// The summary page's four charts as the chart panel takes them: where the
// control and its regions stand, and what each region shows from the
// figures of its procedure. No database.
namespace ovik::quicklook {

// Whose summary: the party window's charts or the item window's.
enum class SummaryKind { Party, Item };

// The control in the frame (twips) and its drawing size (pixels, 15 twips
// a pixel, halves to even); valid is false when the frame leaves the
// control no size (under 100 by 250 twips).
struct SummaryPlace {
    QRect control;  // twips
    QSize drawing;  // pixels
    bool valid = false;
};
SummaryPlace SummaryPlaceIn(int frameWidth, int frameHeight);

// A region's left, top, width and height in pixels of a drawing w by h; a
// width or height of 0 reaches the right or bottom edge.
struct RegionPlace {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const RegionPlace&, const RegionPlace&) = default;
};
std::array<RegionPlace, 4> SummaryRegions(int w, int h);

// Fills region n (1 to 4) of the kind's summary from f, the outputs of its
// figure procedure; nodeText is the member's name (the share's legend).
void FillSummaryRegion(rk::ChartRegion& region, SummaryKind kind, int n, const FigureSet& f, const QString& nodeText);

}  // namespace ovik::quicklook
