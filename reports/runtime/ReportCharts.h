#pragma once

#include <QString>

namespace rk {
class ChartPanel;
}

// The bar and pie charts of one region that the graph viewer and the
// summary windows draw: labels and values as texts joined by "*".
namespace modReport {

// Bars of YValues over the labels XLabels (Count of them, the axis titled
// XName), against a value axis from Min to Max; YName is not shown.
// Failures are reported under "modReport.DoTheBarChart".
void DoTheBarChart(rk::ChartPanel& Chart, const QString& Title, const QString& XName, const QString& XLabels,
                   const QString& YName, const QString& YValues, qint64 Min, qint64 Max, qint32 Count);
// A pie of YValues with the legend XLabels; the names and the range play
// no part. Failures are reported under "modReport.DoThePieChart".
void DoThePieChart(rk::ChartPanel& Chart, const QString& Title, const QString& XName, const QString& XLabels,
                   const QString& YName, const QString& YValues, qint64 Min, qint64 Max, qint32 Count);

}  // namespace modReport
