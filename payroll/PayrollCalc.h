#pragma once

#include "Db.h"
#include "PayrollMonth.h"

#include <QList>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

// The payroll sheet's calculation on its rows as data: each head column,
// left to right, by the head's method, for the employees it applies to
// (through their grade or their own heads).
namespace ovik::payroll {

struct CalcSheet {
    QString monthDays;
    QList<PayHeadCol> heads;  // the head columns in order
    struct Row {
        qint64 empId = 0;
        QString present, lwp;
        QStringList text, tag;  // one per head column: shown and full amounts
    };
    QList<Row> rows;
};

// Which employee has which head: by a grade of the employee's grade name,
// or as the employee's own.
struct Applicability {
    QHash<qint64, QList<qint64>> gradesOf;    // employee id -> grade ids
    QSet<QPair<qint64, qint64>> gradeHeads;  // (grade id, head id)
    QSet<QPair<qint64, qint64>> own;         // (employee id, head id)
    static Applicability read(const DbConn& conn);
    bool applies(qint64 empId, qint64 headId) const
    {
        if (own.contains({empId, headId})) return true;
        for (const qint64 g : gradesOf.value(empId))
            if (gradeHeads.contains({g, headId})) return true;
        return false;
    }
};

// Why the sheet cannot be calculated: the message, the box or the row
// (from 0) and column to show.
struct CalcRefusal {
    QString text;
    QString box;
    int row = -1, col = -1;
};
std::optional<CalcRefusal> CheckCalculation(const CalcSheet& sheet);

// Every row: the BASIC column's text into its tag, then each column.
// Returns one report per formula head that failed for some employees.
QStringList Calculate(const DbConn& conn, CalcSheet& sheet);
// One row, as Calculate works it (the BASIC copy left to the caller).
QStringList CalculateRow(const DbConn& conn, CalcSheet& sheet, int row);

// full × payable ÷ month days, at 2 decimals, halves away from zero.
Decimal Prorated(const Decimal& full, int monthDays, int lwpDays);

}  // namespace ovik::payroll
