/*
 * Draws the two report charts on a panel the caller owns. Both functions take the same road:
 * `prepare` clears the panel and adds its one region, the function fills that region in place
 * through the returned reference, and `draw` comes last, once caption, axes and series are set.
 * Labels and values arrive as joined texts and are split here, just before they are stored. The
 * whole of each function runs inside `reportingErrors`, so a failure while splitting or filling
 * leaves `draw` uncalled.
 */
#include "ReportCharts.h"

#include "FormKit.h"
#include "charts/ChartPanel.h"

namespace modReport {

namespace {

// Both charts start alike: one region filling the drawing but for a
// margin, framed, in Tahoma.
rk::ChartRegion& prepare(rk::ChartPanel& Chart)
{
    // The reset comes before everything else: a panel may be drawn on again, and the settings and
    // the region below must start from nothing rather than add to the previous chart.
    Chart.reset();
    Chart.setBackColor(rk::chartColor(-1));
    Chart.setChartStyle(0);
    Chart.setWatermark(QString());
    Chart.setFontName(QStringLiteral("Tahoma"));
    // The region belongs to the panel and `r` only refers to it, so what the callers set through
    // the returned reference is what `draw` later finds. A copy taken here would be filled in
    // vain.
    rk::ChartRegion& r = Chart.addRegion();
    r.left = 5;
    r.top = 10;
    r.width = -5;
    r.height = -5;
    r.footer.clear();
    r.border = true;
    return r;
}

rk::ChartCaption title(const QString& Title)
{
    return rk::ChartCaption{.text = Title, .fontSize = 12, .bold = true};
}

}  // namespace

void DoTheBarChart(rk::ChartPanel& Chart, const QString& Title, const QString& XName, const QString& XLabels,
                   const QString&, const QString& YValues, qint64 Min, qint64 Max, qint32 Count)
{
    ovik::reportingErrors(QStringLiteral("modReport.DoTheBarChart"), [&] {
        rk::ChartRegion& r = prepare(Chart);
        r.caption = title(Title);
        r.plotBackground = rk::chartColor(0xFFF5FFFA);
        // The range is the caller's and is not worked out from the values. The whole numbers
        // become doubles, exact up to 2^53.
        r.valueAxis = rk::ChartValueAxis{.placement = Qt::AlignLeft,
                                         .minimum = double(Min),
                                         .maximum = double(Max),
                                         .ticks = 10,
                                         .fontSize = 8,
                                         .textColor = rk::chartColor(0xFFFF0000),
                                         .lineColor = rk::chartColor(0xFFFFFF99),
                                         .lineStyle = Qt::DotLine,
                                         .decimals = 0};
        // `Count` is handed on as given, apart from the split labels; nothing here compares the
        // two.
        r.labelAxis = rk::ChartLabelAxis{.count = Count,
                                         .placement = Qt::AlignBottom,
                                         .fontSize = 8,
                                         .textColor = rk::chartColor(0xFF000000),
                                         .lineColor = rk::chartColor(0xFF0000FF),
                                         .lineStyle = Qt::DotLine,
                                         .caption = XName,
                                         .labels = rk::splitChartList(XLabels)};
        r.bars << rk::ChartBarSeries{.kind = rk::BarKind::Single,
                                     .horizontal = false,
                                     .color = rk::chartColor(-2),
                                     .translucent = true,
                                     .valueLabels = true,
                                     .data = rk::splitChartValues(YValues)};
        Chart.draw();
    });
}

// The unnamed parameters keep the signature equal to that of the bar chart, so a caller can pass
// one set of arguments to either.
void DoThePieChart(rk::ChartPanel& Chart, const QString& Title, const QString&, const QString& XLabels,
                   const QString&, const QString& YValues, qint64, qint64, qint32)
{
    ovik::reportingErrors(QStringLiteral("modReport.DoThePieChart"), [&] {
        rk::ChartRegion& r = prepare(Chart);
        r.legend = rk::ChartLegend{.alignment = Qt::AlignRight, .texts = rk::splitChartList(XLabels)};
        r.caption = title(Title);
        r.pie = rk::ChartPieSeries{.explode = false,
                                   .startAngle = 0,
                                   .translucent = false,
                                   .valueLabels = true,
                                   .data = rk::splitChartValues(YValues)};
        Chart.draw();
    });
}

}  // namespace modReport
