#pragma once

#include "Db.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What OK of the report parameters dialog hands the report dispatch, built
// from the report's CHKLST rows: the parameter array (rows 'P'), the group
// selection in the formula syntax of report files (rows 'G'), the record
// selection with its field references in braces (rows 'R'), and for a
// designed report the value of each placeholder as an SQL literal.
namespace ovik::reports {

struct ChkRow {
    QString ParamName, DataType, CtlName, ParamVal, Condition, ParamType;
};

// The report's rows on cnReports, by ParamName (compared by code points,
// the same on every backend), then in the order they were written.
QList<ChkRow> readEntries(const DbConn& reportsConn, qint32 RptID);

// Columns 0 to 3, one row per 'P' row and an empty last row.
QList<QStringList> parameterArray(const QList<ChkRow>& rows);
QString groupSelection(const QList<ChkRow>& rows);
// Date terms compare the column as a date with the dialect's literals.
QString recordSelection(const QList<ChkRow>& rows, const SqlDialect& dialect);
// Parameter name -> its value as an SQL literal of its data type: ticked
// values joined by ", ", a range as two literals joined by " AND ".
QHash<QString, QString> placeholderValues(const QList<ChkRow>& rows, const SqlDialect& dialect);

// A date as CHKLST stores it ("MMM dd, yyyy", English month names).
QString storedDate(const QDate& d);

// A parameter's date as stored ("Apr 01, 2026") or typed; raises for a
// text that is none.
QDate readDate(const QString& text);

}  // namespace ovik::reports
