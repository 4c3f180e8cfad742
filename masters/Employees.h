#pragma once

#include "Db.h"
#include "SaveRefused.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Employees (TAB_Employees) and their own salary heads (EMPSalHeads):
// reading, checking and saving them without a window.
namespace ovik::masters {

using ovik::EmptyBox;

struct EmployeeDetails {
    qint64 id = 0;
    QString code, name, address, branch, department, section, designation, grade;
    std::optional<QDate> joinDate;
    std::optional<QDate> resignDate;  // none: still employed
};

std::optional<EmployeeDetails> ReadEmployee(const DbConn& conn, qint64 id);

// The heads linked per employee (level "EMPLOYEE", with a code), by type.
struct SalHeadRow {
    qint64 id = 0;
    QString name, type;
};
QList<SalHeadRow> EmployeeSalHeads(const DbConn& conn);
QList<qint64> LinkedSalHeads(const DbConn& conn, qint64 empId);

bool IsDuplicateEmployee(const DbConn& conn, const QString& name, qint64 id);
// The first empty required box; nullopt when none is empty.
std::optional<EmptyBox> FirstEmptyEmployeeBox(const EmployeeDetails& d);

// Writes the employee (a new row when add) and replaces its salary-head
// links with heads, in one transaction. Refuses a name in use
// (SaveRefused); an edit of an employee that is gone raises; nothing is
// kept of a failed save.
void SaveEmployee(const DbConn& conn, const EmployeeDetails& d, bool add, const QList<qint64>& heads);

}  // namespace ovik::masters
