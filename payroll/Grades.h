#pragma once

#include "Db.h"
#include "SaveRefused.h"

#include <QList>
#include <QString>
#include <optional>

// Grades (TAB_Grades) and the salary heads given through them
// (GRSalHeads): reading, saving and what their delete refuses, without a
// window.
namespace ovik::payroll {

struct GradeDetails {
    qint64 id = 0;
    QString code, name, shortName, payScale;
};

inline const QString kGradeExists = QStringLiteral("This Grade already exists.");

std::optional<GradeDetails> ReadGrade(const DbConn& conn, qint64 id);

// The heads a grade can be given: level GRADE, with a code, by type then id.
struct GradeHeadRow {
    qint64 id = 0;
    QString name, type;
};
QList<GradeHeadRow> GradeSalHeads(const DbConn& conn);
QList<qint64> GradeLinks(const DbConn& conn, qint64 gradeId);

bool IsDuplicateGrade(const DbConn& conn, qint64 id, const QString& name);

// The grade and exactly heads as its links, in one transaction; a renamed
// grade takes its employees along. A name another user took meanwhile is
// refused; an edit of a grade that is gone raises; nothing is kept of a
// failed save.
void SaveGrade(const DbConn& conn, const GradeDetails& d, bool add, const QList<qint64>& heads);

// "" when the grade may go, else why not (an employee is on it).
QString GradeInUse(const DbConn& conn, qint64 id);
void registerGradeDelete();

}  // namespace ovik::payroll
