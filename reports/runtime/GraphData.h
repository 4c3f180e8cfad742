#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace ovik::reports {

// What a graph is drawn from: the labels and values of a query's first two
// columns, each joined by "*", the names of those columns, the value axis's
// range and the number of records.
struct GraphData {
    QString XName;
    QString YName;
    QString XLabels;
    QString YValues;
    qint64 Min = 0;
    qint64 Max = 0;
    qint32 Count = 0;
};

// One record of a graph query: its first and second column.
struct GraphRow {
    QVariant label;
    QVariant value;
};

// The top of the value axis for the largest value: a tenth more, to the
// nearest whole number, an exact half to the even one. Raises an overflow
// beyond what 64 bits hold.
qint64 GraphMax(qint64 maximum);

// The lists of the records in order, the largest value (each value rounded
// to whole, never below 0) and the axis from it. An empty value makes an
// empty entry and is no number; a text that is no number is none either.
GraphData MakeGraphData(const QString& xName, const QString& yName, const QList<GraphRow>& rows);

}  // namespace ovik::reports
