#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class QChart;

namespace rk {

// Lists the chart takes as one text joined by "*": "a**b" is three
// entries, the middle one empty; an empty text is no entry at all.
QStringList splitChartList(const QString& joined);
// The same for values; an entry that is no number counts as 0.
QList<double> splitChartValues(const QString& joined);
// A stored chart colour: -2 the chart's default palette (an invalid
// colour), else the ARGB value as a signed 32-bit number.
QColor chartColor(qint64 argb);

struct ChartCaption {
    QString text;
    int fontSize = 10;
    bool bold = false;
    QColor color = Qt::black;
};

// The axis of the values: its range, its ticks (divisions), the numbers'
// decimals and unit ("%"), and a caption.
struct ChartValueAxis {
    Qt::Alignment placement = Qt::AlignLeft;  // left, right, top or bottom
    double minimum = 0;
    double maximum = 0;
    int ticks = 10;
    int fontSize = 8;
    QColor textColor = Qt::black;
    QColor lineColor = Qt::black;
    Qt::PenStyle lineStyle = Qt::SolidLine;
    int decimals = 0;
    QString unit;
    QString caption;
};

// The axis of the labels: one category per label, padded to count.
struct ChartLabelAxis {
    int count = 0;
    Qt::Alignment placement = Qt::AlignBottom;
    int fontSize = 8;
    QColor textColor = Qt::black;
    QColor lineColor = Qt::black;
    Qt::PenStyle lineStyle = Qt::SolidLine;
    QString caption;
    QStringList labels;
};

enum class BarKind { Single, SideBySide, Stacked100 };

// One series of bars. The bar series of a region draw together as the
// first one's kind and orientation say.
struct ChartBarSeries {
    BarKind kind = BarKind::Single;
    bool horizontal = false;
    QColor color;  // invalid: the palette's
    bool translucent = false;
    bool valueLabels = false;
    QList<double> data;
};

struct ChartPieSeries {
    bool explode = false;
    double startAngle = 0;  // degrees, clockwise from the top
    bool translucent = false;
    bool valueLabels = false;
    QMap<int, QColor> colors;  // a slice's colour by its position (from 0)
    QList<double> data;
};

struct ChartLegend {
    Qt::Alignment alignment = Qt::AlignBottom;
    QStringList texts;
};

// A legend's entry: its text and the colour of its series or slice
// (invalid when it has none).
struct ChartLegendEntry {
    QString text;
    QColor color;
};

// One region of a chart panel: where it stands in the panel's drawing (in
// pixels) and what it shows. A region without series still draws its
// frame, caption and axes.
class ChartRegion {
public:
    // A width or height of 0 or less reaches to that many pixels short of
    // the drawing's right or bottom edge.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString footer;
    bool border = true;

    std::optional<ChartCaption> caption;
    std::optional<QColor> plotBackground;
    std::optional<ChartValueAxis> valueAxis;
    std::optional<ChartLabelAxis> labelAxis;
    std::optional<ChartLegend> legend;
    QList<ChartBarSeries> bars;
    std::optional<ChartPieSeries> pie;

    QRect rectIn(const QSize& drawing) const;
    // Builds what the region shows into an empty chart of size pixels,
    // texts in fontName. Value labels go only where they can be read: on
    // bars a dozen pixels wide or more, on slices of 5 degrees or more.
    void fill(QChart& chart, const QString& fontName, const QSizeF& size) const;
    // The legend's entries for the chart filled, in order.
    QList<ChartLegendEntry> legendEntries(const QChart& chart) const;
};

}  // namespace rk
