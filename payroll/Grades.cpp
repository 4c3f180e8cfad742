/*
 * Reads and saves grades with their salary head links, and supplies what the master delete needs
 * for them. Employees hold their grade by name while GRSalHeads holds it by id, so a rename must
 * be carried over to the employees but leaves the links valid. SaveGrade does its checks, the
 * record, the rename and the links inside one transaction.
 */
#include "Grades.h"

#include "MasterDispatch.h"
#include "MasterSave.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "SalHeads.h"
#include "StoredValues.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::payroll {

namespace {

// The name passed to the shared store and delete helpers; the SQL written here uses TAB_Grades.
const QString kTable = QStringLiteral("Grades");

using stored::textOf;

}  // namespace

std::optional<GradeDetails> ReadGrade(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT Code, GradeName, GradeSName, PayScale FROM TAB_Grades WHERE TabSrNo = ?"), {id});
    if (!q.next()) return std::nullopt;
    return GradeDetails{id, textOf(q.value(0)), textOf(q.value(1)), textOf(q.value(2)), textOf(q.value(3))};
}

QList<GradeHeadRow> GradeSalHeads(const DbConn& conn)
{
    QList<GradeHeadRow> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo, HeadName, HeadType FROM TAB_SalHeads WHERE ApplLevel = 'GRADE' "
                                           "AND Code IS NOT NULL ORDER BY HeadType, TabSrNo"));
    while (q.next()) out << GradeHeadRow{q.value(0).toLongLong(), textOf(q.value(1)), textOf(q.value(2))};
    return out;
}

QList<qint64> GradeLinks(const DbConn& conn, qint64 gradeId)
{
    QList<qint64> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT SalHeadID FROM GRSalHeads WHERE GradeID = ? ORDER BY SalHeadID"), {gradeId});
    while (q.next()) out << q.value(0).toLongLong();
    return out;
}

// The record's own id is left out, so a grade saved under its unchanged name is no duplicate. The
// name is trimmed as SaveGrade trims it before storing.
bool IsDuplicateGrade(const DbConn& conn, qint64 id, const QString& name)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Grades WHERE GradeName = ? AND TabSrNo <> ?"), {name.trimmed(), id}).toInt() > 0;
}

void SaveGrade(const DbConn& conn, const GradeDetails& d, bool add, const QList<qint64>& heads)
{
    // Trimmed once, so that the duplicate check, the stored name and the employees' update all use
    // the same text.
    const QString name = d.name.trimmed();
    masters::refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            // Checked before anything is written. The same question is handed to
            // refusingDuplicates again as a separate lambda, with the same message and field.
            if (IsDuplicateGrade(conn, d.id, name)) Refuse(kGradeExists, QStringLiteral("Dulicate Entry."), QStringLiteral("txtName"));
            // Stays empty for a new grade, which skips the employees' update below. An empty
            // stored name skips it too; otherwise each employee with a blank grade would be moved
            // onto this one.
            QString old;
            if (!add) {
                // The old name has to be read before StoreRecord overwrites it, or the rename
                // could not be noticed.
                QSqlQuery q = conn.exec(QStringLiteral("SELECT GradeName FROM TAB_Grades WHERE TabSrNo = ?"), {d.id});
                if (!q.next())
                    Raise(err::RecordDeleted, kTable, QStringLiteral("This record no longer exists."), QStringLiteral("TAB_Grades"));
                old = textOf(q.value(0));
            }
            modData::StoreRecord(conn, kTable, d.id,
                                 {{QStringLiteral("Code"), d.code.trimmed()},
                                  {QStringLiteral("GradeName"), name},
                                  {QStringLiteral("GradeSName"), d.shortName.trimmed()},
                                  {QStringLiteral("PayScale"), d.payScale.trimmed()}},
                                 add);
            // Employees name their grade: they follow a rename.
            if (!old.isEmpty() && old != name)
                conn.execute(QStringLiteral("UPDATE TAB_Employees SET Grade = ? WHERE Grade = ?"), {name, old});
            // The links are replaced as a whole: clearing them first removes the heads no longer
            // chosen, and an empty list leaves the grade with none.
            conn.execute(QStringLiteral("DELETE FROM GRSalHeads WHERE GradeID = ?"), {d.id});
            // An insert that does not write exactly one row raises, which leaves the block before
            // the commit.
            for (qint64 h : heads)
                if (conn.execute(QStringLiteral("INSERT INTO GRSalHeads (GradeID, SalHeadID) VALUES (?, ?)"), {d.id, h}) != 1)
                    Raise(err::Database, kTable, QStringLiteral("A salary head of the grade was not written."), QStringLiteral("GRSalHeads"));
            tx.commit();
        },
        [&] { return IsDuplicateGrade(conn, d.id, name); }, kGradeExists, QStringLiteral("txtName"));
}

QString GradeInUse(const DbConn& conn, qint64 id)
{
    // The join goes through the grade's stored name, as employees carry no grade id.
    const int n = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Employees e JOIN TAB_Grades g ON e.Grade = g.GradeName "
                                             "WHERE g.TabSrNo = ?"),
                              {id})
                      .toInt();
    return n > 0 ? kHeadUsed : QString();
}

void registerGradeDelete()
{
    // The first entry refuses the delete of a grade in use; the second clears the grade's rows in
    // GRSalHeads.
    masters::addDeleteExtras(kTable, {&GradeInUse, [](const DbConn& conn, qint64 id) {
                                          conn.execute(QStringLiteral("DELETE FROM GRSalHeads WHERE GradeID = ?"), {id});
                                      }});
}

}  // namespace ovik::payroll
