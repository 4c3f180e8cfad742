/*
 * Turns a region's settings into the contents of a QChart, and works out where the region lies in
 * the drawing. fill() takes a new chart and adds bars, then the pie, then the axes, because a
 * series can only be attached to an axis once both are in the chart. Own colours are set after a
 * series has joined, over those of the theme. legendEntries() later reads the final colours back
 * from the chart and pairs them with the legend's texts by position, so it needs a chart that
 * fill() has already filled.
 */
#include "charts/ChartRegion.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFont>
#include <QHorizontalBarSeries>
#include <QHorizontalPercentBarSeries>
#include <QLegend>
#include <QPen>
#include <QPercentBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace rk {

namespace {

// How much of a translucent colour shows.
constexpr int TranslucentAlpha = 170;
// The narrowest bar (pixels) and slice (degrees) that carry a value label.
constexpr double MinLabelledBar = 12;
// Used on the slice's share of the full circle; see fill().
constexpr double MinLabelledSlice = 5;

// A point size below 1 is raised to 1, since a font needs a size above 0.
QFont chartFont(const QString& name, int size, bool bold = false)
{
    QFont f(name);
    f.setPointSize(std::max(1, size));
    f.setBold(bold);
    return f;
}

QColor translucent(QColor c)
{
    // Only ever lowers the alpha: an opaque 255 becomes 170, while a colour already at 100 stays
    // there.
    c.setAlpha(std::min(c.alpha(), TranslucentAlpha));
    return c;
}

QString valueText(double v)
{
    // Fifteen significant digits hide the rounding noise of doubles: 0.1 + 0.2 reads 0.3.
    return QString::number(v, 'g', 15);
}

// One series object holds all the bars, so the first entry's kind and direction decide for the
// whole region. Any kind but Stacked100 gives bars side by side.
QAbstractBarSeries* newBarSeries(const ChartBarSeries& first)
{
    if (first.kind == BarKind::Stacked100) {
        if (first.horizontal) return new QHorizontalPercentBarSeries;
        return new QPercentBarSeries;
    }
    if (first.horizontal) return new QHorizontalBarSeries;
    return new QBarSeries;
}

void styleAxis(QAbstractAxis& axis, const QString& fontName, int fontSize, const QColor& text, const QColor& line,
               Qt::PenStyle lineStyle, const QString& caption)
{
    axis.setLabelsFont(chartFont(fontName, fontSize));
    axis.setLabelsBrush(text);
    axis.setLinePen(QPen(line, 1));
    QPen grid(line, 1);
    grid.setStyle(lineStyle);
    axis.setGridLinePen(grid);
    axis.setTitleText(caption);
    axis.setTitleFont(chartFont(fontName, fontSize, true));
    axis.setTitleBrush(text);
}

QValueAxis* valueAxisOf(const ChartValueAxis& a, const QString& fontName)
{
    auto* axis = new QValueAxis;
    // An axis over no width (every value 0) runs one unit up from its start.
    const double max = a.maximum > a.minimum ? a.maximum : a.minimum + 1;
    axis->setRange(a.minimum, max);
    // The tick count includes both ends, so 5 steps need 6 ticks. The least is 2, which is also
    // the least the axis accepts.
    axis->setTickCount(std::max(1, a.ticks) + 1);
    QString unit = a.unit;
    // The label format is printf-like, so a percent sign in the unit must be doubled: one decimal
    // and the unit "%" make "%.1f%%", and 12.5 reads 12.5%.
    unit.replace(u'%', QStringLiteral("%%"));
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(std::max(0, a.decimals)) + unit);
    styleAxis(*axis, fontName, a.fontSize, a.textColor, a.lineColor, a.lineStyle, a.caption);
    return axis;
}

}  // namespace

QStringList splitChartList(const QString& joined)
{
    // Splitting an empty string would give one empty entry instead of none. Empty parts inside a
    // list are kept, so "a**b" gives three and the positions still match.
    if (joined.isEmpty()) return {};
    return joined.split(u'*');
}

QList<double> splitChartValues(const QString& joined)
{
    QList<double> out;
    // Text that is not a number counts as 0 and keeps its place: "1*x*3" gives 1, 0, 3.
    for (const QString& s : splitChartList(joined)) out << s.trimmed().toDouble();
    return out;
}

QColor chartColor(qint64 argb)
{
    // -2 gives an invalid colour, which fill() answers with a default of its own.
    if (argb == -2) return {};
    // Only the low 32 bits count, so a negative number works too: -1 is opaque white.
    return QColor::fromRgba(static_cast<QRgb>(static_cast<quint32>(argb)));
}

QRect ChartRegion::rectIn(const QSize& drawing) const
{
    // A width of 0 or less is measured back from the drawing's right edge: in a drawing 600 wide,
    // left 10 and width -20 end at 580, which makes 570. The height works the same way from the
    // bottom.
    const int right = width > 0 ? left + width : drawing.width() + width;
    const int bottom = height > 0 ? top + height : drawing.height() + height;
    // A region pushed past the edge gets size 0, never a negative one.
    return QRect(QPoint(left, top), QSize(std::max(0, right - left), std::max(0, bottom - top)));
}

void ChartRegion::fill(QChart& chart, const QString& fontName, const QSizeF& size) const
{
    chart.setBackgroundRoundness(0);
    chart.setBackgroundBrush(Qt::NoBrush);
    chart.setBackgroundPen(border ? QPen(QColor(128, 128, 128), 1) : QPen(Qt::NoPen));
    chart.setDropShadowEnabled(false);
    // The panel draws the legend itself: Qt's lays out every marker again
    // for each one, far too slow for a pie of many slices.
    chart.legend()->setVisible(false);
    if (caption) {
        chart.setTitle(caption->text);
        chart.setTitleFont(chartFont(fontName, caption->fontSize, caption->bold));
        chart.setTitleBrush(caption->color.isValid() ? caption->color : QColor(Qt::black));
    }
    if (plotBackground) {
        chart.setPlotAreaBackgroundBrush(*plotBackground);
        chart.setPlotAreaBackgroundVisible(true);
    }

    QAbstractBarSeries* barSeries = nullptr;
    if (!bars.isEmpty()) {
        barSeries = newBarSeries(bars.first());
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const ChartBarSeries& b = bars.at(i);
            // Sets take their names from the legend's texts by position; a bar series beyond the
            // last text has an empty name.
            auto* set = new QBarSet(legend && i < legend->texts.size() ? legend->texts.at(i) : QString());
            for (double v : b.data) set->append(v);
            set->setLabelFont(chartFont(fontName, 7));
            barSeries->append(set);
        }
        qsizetype points = 0;
        for (const ChartBarSeries& b : bars) points = std::max(points, b.data.size());
        // Horizontal bars are spread along the height, the others along the width.
        const double room = bars.first().horizontal ? size.height() : size.width();
        // Weighs the longest series only: 40 points need 480 pixels, so they are labelled in 500
        // but not in 400.
        const bool readable = points * MinLabelledBar <= room;
        // Labels belong to the whole group, so one series that asks for them switches them on for
        // all.
        for (const ChartBarSeries& b : bars)
            if (b.valueLabels && readable) barSeries->setLabelsVisible(true);
        chart.addSeries(barSeries);
        // The theme colours the sets as they join; own colours and
        // translucency go over it.
        for (qsizetype i = 0; i < bars.size(); ++i) {
            QBarSet* set = barSeries->barSets().at(i);
            QColor c = bars.at(i).color.isValid() ? bars.at(i).color : set->color();
            if (bars.at(i).translucent) c = translucent(c);
            set->setColor(c);
            set->setBorderColor(c.darker(130));
        }
    }

    QPieSeries* pieSeries = nullptr;
    if (pie) {
        pieSeries = new QPieSeries;
        pieSeries->setPieStartAngle(pie->startAngle);
        pieSeries->setPieEndAngle(pie->startAngle + 360);
        // Added at once: the series works its angles out once, not per slice.
        QList<QPieSlice*> slices;
        // Sizes are summed without their sign, to match the test on each slice below.
        double total = 0;
        for (double v : pie->data) total += std::abs(v);
        for (double v : pie->data) {
            auto* slice = new QPieSlice(pie->valueLabels ? valueText(v) : QString(), v);
            // A value of 1 in a total of 100 spans 3.6 degrees and gets no label; 2 spans 7.2 and
            // does. The test of total avoids dividing by zero when all values are 0.
            slice->setLabelVisible(pie->valueLabels && total > 0 && std::abs(v) * 360 / total >= MinLabelledSlice);
            slice->setLabelFont(chartFont(fontName, 8));
            slice->setExploded(pie->explode);
            slices << slice;
        }
        pieSeries->append(slices);
        chart.addSeries(pieSeries);
        for (qsizetype i = 0; i < slices.size(); ++i) {
            // A slice without a colour of its own keeps the one the theme gave it when the series
            // joined the chart, so this must come after addSeries.
            QColor c = pie->colors.value(int(i), slices.at(i)->color());
            if (pie->translucent) c = translucent(c);
            slices.at(i)->setColor(c);
        }
    }

    if (valueAxis) {
        QValueAxis* axis = valueAxisOf(*valueAxis, fontName);
        // The axis has to be in the chart before a series can be attached to it. A pie uses no
        // axis.
        chart.addAxis(axis, valueAxis->placement);
        if (barSeries) barSeries->attachAxis(axis);
    }
    // Bars get a category axis even when none was asked for; it is then made invisible further
    // down.
    if (labelAxis || barSeries) {
        const ChartLabelAxis a = labelAxis.value_or(ChartLabelAxis{.placement = Qt::AlignBottom});
        qsizetype n = std::max<qsizetype>(a.count, a.labels.size());
        for (const ChartBarSeries& b : bars) n = std::max(n, b.data.size());
        // One category for each position in use, with blanks for missing labels: a count of 3, two
        // labels and five values give five categories, the last three blank.
        QStringList categories = a.labels.mid(0, n);
        while (categories.size() < n) categories << QString();
        auto* axis = new QBarCategoryAxis;
        // Categories must differ and not be empty: such a label is told
        // apart by blanks that do not show.
        QStringList distinct;
        // With the labels "", "", "A", "A" the axis gets one blank, two blanks, "A" and "A" with a
        // blank after it.
        QSet<QString> seen;
        for (QString c : categories) {
            if (c.isEmpty()) c = QStringLiteral(" ");
            while (seen.contains(c)) c += u' ';
            seen.insert(c);
            distinct << c;
        }
        axis->append(distinct);
        styleAxis(*axis, fontName, a.fontSize, a.textColor, a.lineColor, a.lineStyle, a.caption);
        axis->setGridLineVisible(false);
        axis->setVisible(labelAxis.has_value());
        chart.addAxis(axis, a.placement);
        if (barSeries) barSeries->attachAxis(axis);
    }
}

QList<ChartLegendEntry> ChartRegion::legendEntries(const QChart& chart) const
{
    QList<ChartLegendEntry> out;
    if (!legend) return out;
    // Colours are gathered in the order the series were added, so with both bars and a pie the
    // bars' colours come first.
    QList<QColor> colors;
    for (QAbstractSeries* s : chart.series()) {
        if (auto* pie = qobject_cast<QPieSeries*>(s))
            for (QPieSlice* slice : pie->slices()) colors << slice->color();
        else if (auto* bar = qobject_cast<QAbstractBarSeries*>(s))
            for (QBarSet* set : bar->barSets()) colors << set->color();
    }
    // A text beyond the last colour gets an invalid one, which the panel draws as grey.
    for (qsizetype i = 0; i < legend->texts.size(); ++i) out.append({legend->texts.at(i), colors.value(i)});
    return out;
}

}  // namespace rk
