/*
 * Works out where the summary's chart control and its four regions stand, and fills each region
 * from figures already read. FillSummaryRegion picks captions, axes, legend and series by region
 * number and by party or item, and the small helpers build the parts. Texts that hold several
 * entries carry them with "*" between. Positions are left to the caller: filling a region does not
 * place it.
 */
#include "QuickLookSummary.h"

namespace ovik::quicklook {

namespace {

// Halves to even, as the chart control rounds its sizes.
int halfEven(int twice)
{
    // Takes twice the wanted size, so that the half is still exact when it is rounded: 401 stands
    // for 200.5 and gives 200, 403 for 201.5 and gives 202.
    return int(MadeWhole(Decimal(twice) / 2));
}

const QColor kBeige(245, 245, 220);
const QColor kAlice(240, 248, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kGoldenrod(218, 165, 32);
const QColor kCornflower(102, 153, 255);
// Six entries, matching the count of 6 given to region 2's label axis; change them together.
const QString kDays = QStringLiteral("30*60*90*120*150*>150");

rk::ChartCaption captionOf(const QString& text)
{
    return {.text = text, .fontSize = 10, .bold = true, .color = Qt::black};
}

rk::ChartValueAxis valueAxis(Qt::Alignment placement, qint64 min, qint64 max, const QString& caption = {})
{
    rk::ChartValueAxis a;
    a.placement = placement;
    a.minimum = double(min);
    a.maximum = double(max);
    a.ticks = 11;
    a.fontSize = 8;
    a.caption = caption;
    return a;
}

rk::ChartLabelAxis labelAxis(Qt::Alignment placement, int count, const QString& labels, const QString& caption = {})
{
    rk::ChartLabelAxis a;
    a.placement = placement;
    a.count = count;
    a.fontSize = 8;
    a.labels = rk::splitChartList(labels);
    a.caption = caption;
    return a;
}

rk::ChartLegend legendOf(const QString& texts)
{
    return {.alignment = Qt::AlignBottom, .texts = rk::splitChartList(texts)};
}

rk::ChartBarSeries bars(rk::BarKind kind, bool horizontal, const QColor& color, const QString& values)
{
    return {.kind = kind, .horizontal = horizontal, .color = color, .data = rk::splitChartValues(values)};
}

}  // namespace

SummaryPlace SummaryPlaceIn(int frameWidth, int frameHeight)
{
    SummaryPlace p;
    // Margins in twips: 60 at the left, 40 at the right, 200 above and 50 below.
    p.control = QRect(60, 200, frameWidth - 100, frameHeight - 250);
    // When this is false the drawing size is never set, so callers must test valid before using
    // it.
    p.valid = p.control.width() > 0 && p.control.height() > 0;
    if (p.valid)
        p.drawing = QSize(int(MadeWhole(Decimal(p.control.width()) / 15)), int(MadeWhole(Decimal(p.control.height()) / 15)));
    return p;
}

std::array<RegionPlace, 4> SummaryRegions(int w, int h)
{
    // Halves taken after the 3 pixels on each side of the middle lines.
    const int leftW = halfEven(w - 6), rightL = halfEven(w + 6);
    const int topH = halfEven(h - 6), bottomT = halfEven(h + 6);
    // Top left, top right, bottom left, bottom right; region n is element n - 1. A drawing 407
    // wide has its left regions end at 200 and its right ones start at 206. The zeros let the
    // right and bottom regions reach the edge whatever the rounding.
    return {RegionPlace{0, 0, leftW, topH}, RegionPlace{rightL, 0, 0, topH}, RegionPlace{0, bottomT, leftW, 0},
            RegionPlace{rightL, bottomT, 0, 0}};
}

void FillSummaryRegion(rk::ChartRegion& r, SummaryKind kind, int n, const FigureSet& f, const QString& nodeText)
{
    const bool item = kind == SummaryKind::Item;
    // What a case below does not set stays as the region had it, so the region should be freshly
    // added, as drawSummaryCharts does after resetting the panel.
    r.footer.clear();
    r.border = true;
    switch (n) {
    case 1:
        r.caption = captionOf(item ? QStringLiteral("Monthly Purchase & Sale") : QStringLiteral("Monthly Sale & Recovery"));
        r.plotBackground = kBeige;
        // Only this region takes its minimum from the figures; the other value axes start at 0.
        r.valueAxis = valueAxis(Qt::AlignLeft, f.lAxisMin, f.lAxisMax);
        r.labelAxis = labelAxis(Qt::AlignBottom, 12, f.strLabels);
        r.legend = legendOf(item ? QStringLiteral("Total Purchase*Total Sale") : QStringLiteral("Total Sale*Total Recovery"));
        r.bars = {bars(rk::BarKind::SideBySide, false, kRed, f.strSeries1),
                  bars(rk::BarKind::SideBySide, false, kGreen, f.strSeries2)};
        break;
    case 2: {
        // The item's is a placeholder: blank texts, a fixed scale, no values.
        const QString blank = QStringLiteral(" ");
        r.caption = captionOf(item ? blank : QStringLiteral("Dues Recieved"));
        r.plotBackground = kBeige;
        r.valueAxis = valueAxis(Qt::AlignBottom, 0, item ? 100 : f.lAxisMax, item ? blank : QStringLiteral("No. of Bills"));
        r.labelAxis = labelAxis(Qt::AlignLeft, 6, kDays, item ? blank : QStringLiteral("No. of Days"));
        r.legend = legendOf(item ? blank : QStringLiteral("No. of Bills"));
        r.bars = {bars(rk::BarKind::Single, true, kGoldenrod, item ? QString() : f.strSeries1)};
        break;
    }
    case 3: {
        r.caption = captionOf(QStringLiteral("Share in Total Sale"));
        // A pie has no axes, so the legend alone tells the slices apart: the member's own name,
        // then all the others together.
        r.legend = legendOf(nodeText + (item ? QStringLiteral("*Other Items") : QStringLiteral("*Other Customers")));
        rk::ChartPieSeries pie;
        pie.data = rk::splitChartValues(f.strSeries1);
        r.pie = pie;
        break;
    }
    case 4:
        r.plotBackground = kAlice;
        r.labelAxis = labelAxis(Qt::AlignLeft, 5, f.strLabels);
        if (item) {
            r.caption = captionOf(QStringLiteral("Party-wise Sale (Top 5)"));
            r.valueAxis = valueAxis(Qt::AlignBottom, 0, f.lAxisMax);
            r.legend = legendOf(QStringLiteral("Total Sale Quantity"));
            r.bars = {bars(rk::BarKind::Single, true, kCornflower, f.strSeries1)};
        } else {
            r.caption = captionOf(QStringLiteral("Bill-wise Outstanding (Top 5)"));
            // The bars are stacked to 100 percent, so the scale is fixed and the figures' own
            // maximum is not used: 300 recovered and 100 outstanding fill 75 and 25 percent of a
            // bar.
            rk::ChartValueAxis a = valueAxis(Qt::AlignBottom, 0, 100);
            a.unit = QStringLiteral("%");
            a.textColor = QColor(0, 0, 255);
            r.valueAxis = a;
            r.legend = legendOf(QStringLiteral("Recovered Amount*Outstanding Amount"));
            r.bars = {bars(rk::BarKind::Stacked100, true, kCornflower, f.strSeries1),
                      bars(rk::BarKind::Stacked100, true, kRed, f.strSeries2)};
        }
        break;
    default:
        // Any other number leaves the region with just its footer cleared and its border on.
        break;
    }
}

}  // namespace ovik::quicklook
