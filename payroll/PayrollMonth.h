#pragma once

#include "Db.h"
#include "Decimal.h"
#include "SaveRefused.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// A payroll month (PayMST) with its employees' rows (PayHED) and head
// amounts (PayDET): the sheet's columns, reading, saving and deleting,
// without a window.
namespace ovik::payroll {

// A head column of the sheet. current: a salary head of today (with its
// method); otherwise only what a stored month kept of it.
struct PayHeadCol {
    qint64 id = 0;
    QString name, shortName, type, lwp, method, formula;
    bool current = true;
    // "Basic (E)"
    QString caption() const;
    // id#LWP#method#formula for a current head, the id alone otherwise.
    QString headerTag() const;
};

// The current heads in sheet order (SrNo, then id).
QList<PayHeadCol> CurrentPayHeads(const DbConn& conn);
// The heads a stored month holds, in their order.
QList<PayHeadCol> StoredPayHeads(const DbConn& conn, qint64 payId);
// An open month's columns: the current heads, then the stored heads that
// are no longer current.
QList<PayHeadCol> OpenMonthHeads(const DbConn& conn, qint64 payId);

struct PayEmployee {
    qint64 id = 0;
    QString code, name;
};
QList<PayEmployee> PayEmployees(const DbConn& conn);

struct PayMonthHeader {
    qint64 id = 0;
    QDate payFor;
    QString closeFlag = QStringLiteral("N");
    QString daysInMonth, weeklyOffs, paidHolidays;
};
std::optional<PayMonthHeader> ReadPayMonth(const DbConn& conn, qint64 id);

struct PayAmount {
    Decimal amount;
    std::optional<Decimal> full;
};
struct PayStoredRow {
    qint64 empId = 0;
    QString code, name;
    QString present, lwp;
    QHash<qint64, PayAmount> amounts;  // by SalHeadID
};
// The month's rows by employee id, each with its amounts.
QList<PayStoredRow> ReadPayRows(const DbConn& conn, qint64 id);

// The month a date falls in, as PayFor holds it (its first day).
QDate PayMonthOf(const QDate& d);
inline const QString kPayrollExists = QStringLiteral("This Payroll already exists.");
bool IsDuplicatePayMonth(const DbConn& conn, qint64 id, const QDate& payFor);

// A sheet row (from 1) whose present days and LWP together are more than
// the month's days: the refusal's text; none when they fit.
std::optional<QString> DaysOverMonth(const QString& daysInMonth, const QString& present, const QString& lwp, int row);

// What Save writes: the month, its columns and its rows in sheet order.
struct PaySaveRow {
    qint64 empId = 0;
    QString present, lwp;
    QList<PayAmount> amounts;  // one per column
};
struct PayMonthSave {
    qint64 id = 0;
    QDate payFor;
    QString daysInMonth, weeklyOffs, paidHolidays;
    QList<PayHeadCol> heads;
    QList<PaySaveRow> rows;
};
// One transaction: a new month under its reserved id, or an open month's
// rows replaced; the employees' texts read once. A row whose days do not
// fit the month (DaysOverMonth, box "IGP/<row>") and a month taken
// meanwhile are refused (SaveRefused); nothing is kept of a failed save.
void SavePayMonth(const DbConn& conn, const PayMonthSave& m, bool add);
// The month and its rows in one transaction.
void DeletePayMonth(const DbConn& conn, qint64 id);

// The payroll list: ID, Month ("MMM/yyyy"), Closed, by month.
QString PayrollListSelect(const DbConn& conn);
// The pay slip's record selection for a stored month's date.
QString PaySlipSelection(const DbConn& conn, const QDate& payFor);
std::optional<QDate> PayForOf(const DbConn& conn, qint64 id);

}  // namespace ovik::payroll
