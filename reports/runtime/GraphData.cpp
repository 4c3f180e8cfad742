/*
 * Builds a graph's joined label and value lists in one pass over the records, tracking the largest
 * rounded value, from which GraphMax() derives the axis top in integer arithmetic.
 */
#include "GraphData.h"

#include "Conversions.h"
#include "OvikError.h"

#include <cmath>
#include <limits>

namespace ovik::reports {

namespace {

// The largest value that can be multiplied by 11 without overflowing 64 bits.
constexpr qint64 Largest = std::numeric_limits<qint64>::max() / 11;

[[noreturn]] void overflow()
{
    Raise(err::Overflow, QStringLiteral("modReport"), QStringLiteral("Overflow"));
}

}  // namespace

qint64 GraphMax(qint64 maximum)
{
    if (maximum > Largest || maximum < -Largest) overflow();
    const qint64 tenths = maximum * 11;
    qint64 whole = tenths / 10;
    const qint64 rest = tenths % 10;
    // A maximum of 5 gives 55 tenths, an odd 5 and a half, so 6; 15 gives 16.5, which stays 16.
    if (rest > 5 || (rest == 5 && whole % 2 != 0)) ++whole;
    else if (rest < -5 || (rest == -5 && whole % 2 != 0)) --whole;
    return whole;
}

GraphData MakeGraphData(const QString& xName, const QString& yName, const QList<GraphRow>& rows)
{
    GraphData g;
    g.XName = xName;
    g.YName = yName;
    g.Count = qint32(rows.size());
    QStringList labels, values;
    qint64 maximum = 0;
    for (const GraphRow& r : rows) {
        labels << queryValueText(r.label);
        const QString text = queryValueText(r.value);
        values << text;
        bool isNumber = false;
        const double v = text.trimmed().toDouble(&isNumber);
        if (!isNumber || !std::isfinite(v) || v <= double(maximum)) continue;
        // Tested before the cast below, which is undefined for a double outside qint64's range.
        if (v >= double(Largest)) overflow();
        // Halves to the even neighbour (the default rounding mode).
        maximum = qint64(std::nearbyint(v));
    }
    g.XLabels = labels.join(u'*');
    g.YValues = values.join(u'*');
    g.Max = GraphMax(maximum);
    return g;
}

}  // namespace ovik::reports
