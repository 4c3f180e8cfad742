/*
 * Reads and saves employees together with the salary heads linked to them. SaveEmployee writes the
 * record through StoreRecord and then rebuilds the links in EMPSalHeads, all in one transaction.
 * The duplicate check runs before the write and is also handed to refusingDuplicates as its second
 * callable. Empty boxes are not checked during the save, so FirstEmptyEmployeeBox has to be called
 * beforehand.
 */
#include "Employees.h"

#include "Conversions.h"
#include "MasterSave.h"
#include "RecordStore.h"
#include "StoredValues.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ovik::masters {

namespace {

// StoreRecord is given the name without the "TAB_" prefix, while the queries in this namespace
// spell out TAB_Employees.
const QString kEmployees = QStringLiteral("Employees");
const QString kDuplicate = QStringLiteral("This Employee already exists.");

using stored::textOf;

// The picker's value as the record store takes a date: GetDTPDate's text
// without its apostrophes, "" for none.
QString dateText(const std::optional<QDate>& d)
{
    if (!d) return {};
    QString t = modData::GetDTPDate(d);
    // Both apostrophes must be there for either to go: the cut starts at 1 and drops two
    // characters from the length, so 'abc' with its marks, five characters, becomes the three
    // inside.
    if (t.startsWith(u'\'') && t.endsWith(u'\'')) t = t.mid(1, t.size() - 2);
    return t;
}

}  // namespace

std::optional<EmployeeDetails> ReadEmployee(const DbConn& conn, qint64 id)
{
    // The fields below are read by position, so a column added or moved here shifts the numbers
    // passed to q.value.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT EmpCode, EmpName, Address, Branch, Department, EmpSection, Designation, Grade, "
                                           "JoinDate, ResignDate FROM TAB_Employees WHERE TabSrNo = ?"),
                            {id});
    if (!q.next()) return std::nullopt;
    EmployeeDetails d;
    d.id = id;
    d.code = textOf(q.value(0));
    d.name = textOf(q.value(1));
    d.address = textOf(q.value(2));
    d.branch = textOf(q.value(3));
    d.department = textOf(q.value(4));
    d.section = textOf(q.value(5));
    d.designation = textOf(q.value(6));
    d.grade = textOf(q.value(7));
    d.joinDate = stored::optionalDateOf(q.value(8));
    d.resignDate = stored::optionalDateOf(q.value(9));
    return d;
}

QList<SalHeadRow> EmployeeSalHeads(const DbConn& conn)
{
    QList<SalHeadRow> out;
    // Heads without a code are left out of the list. TabSrNo settles the order within one type.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo, HeadName, HeadType FROM TAB_SalHeads WHERE ApplLevel = 'EMPLOYEE' "
                                           "AND Code IS NOT NULL ORDER BY HeadType, TabSrNo"));
    while (q.next()) out << SalHeadRow{q.value(0).toLongLong(), textOf(q.value(1)), textOf(q.value(2))};
    return out;
}

QList<qint64> LinkedSalHeads(const DbConn& conn, qint64 empId)
{
    QList<qint64> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT SalHeadID FROM EMPSalHeads WHERE EmpID = ? ORDER BY SalHeadID"), {empId});
    while (q.next()) out << q.value(0).toLongLong();
    return out;
}

// The trimmed name is compared with a plain "=", so whether letter case counts is up to the
// database. The employee's own id is excluded, which lets a record keep its name when edited.
bool IsDuplicateEmployee(const DbConn& conn, const QString& name, qint64 id)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Employees WHERE EmpName = ? AND TabSrNo <> ?"), {name.trimmed(), id})
               .toInt() > 0;
}

// Boxes are tested in the order code, name, and blanks alone count as empty. With both empty, the
// code is reported first.
std::optional<EmptyBox> FirstEmptyEmployeeBox(const EmployeeDetails& d)
{
    if (d.code.trimmed().isEmpty()) return EmptyBox{QStringLiteral("txtCode"), QStringLiteral("Employee Code can not be empty.")};
    if (d.name.trimmed().isEmpty()) return EmptyBox{QStringLiteral("txtName"), QStringLiteral("Employee Name can not be empty.")};
    return std::nullopt;
}

void SaveEmployee(const DbConn& conn, const EmployeeDetails& d, bool add, const QList<qint64>& heads)
{
    const QString name = d.name.trimmed();
    refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            if (IsDuplicateEmployee(conn, name, d.id)) Refuse(kDuplicate, QStringLiteral("Dulicate Entry."), QStringLiteral("txtName"));
            // The text fields are trimmed here, so the stored name equals the one the duplicate
            // check looked for. A missing date goes in as "", the form dateText gives it.
            modData::StoreRecord(conn, kEmployees, d.id,
                                 {{QStringLiteral("EmpName"), name},
                                  {QStringLiteral("EmpCode"), d.code.trimmed()},
                                  {QStringLiteral("Address"), d.address.trimmed()},
                                  {QStringLiteral("Branch"), d.branch.trimmed()},
                                  {QStringLiteral("Department"), d.department.trimmed()},
                                  {QStringLiteral("EmpSection"), d.section.trimmed()},
                                  {QStringLiteral("Designation"), d.designation.trimmed()},
                                  {QStringLiteral("Grade"), d.grade.trimmed()},
                                  {QStringLiteral("JoinDate"), dateText(d.joinDate)},
                                  {QStringLiteral("ResignDate"), dateText(d.resignDate)}},
                                 add);
            // Links are replaced, not merged: with 3 and 4 stored and heads holding 4 and 6, both
            // old rows go and 4 and 6 are inserted. An empty list leaves the employee without
            // links.
            conn.execute(QStringLiteral("DELETE FROM EMPSalHeads WHERE EmpID = ?"), {d.id});
            for (qint64 h : heads) conn.execute(QStringLiteral("INSERT INTO EMPSalHeads (EmpID, SalHeadID) VALUES (?, ?)"), {d.id, h});
            // Committing after the links keeps the record and its heads together: a failure in the
            // loop must not leave the employee saved with half of them.
            tx.commit();
        },
        [&] { return IsDuplicateEmployee(conn, name, d.id); }, kDuplicate, QStringLiteral("txtName"));
}

}  // namespace ovik::masters
