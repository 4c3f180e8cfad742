#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace ovik {

// Formulas are evaluated by the database, so the functions they use must
// give the same results on every backend: ROUND (with the optional third
// argument that truncates), CEILING and FLOOR, computed on exact decimals.
// SQLite gets them as functions of each connection; PostgreSQL gets the
// forms it lacks defined in each database. The reports' queries get the
// same way MONTH(date) and DAYSBETWEEN(from, to), the days between two
// dates.
void registerSqliteFunctions(const QSqlDatabase& db);
QStringList postgresFunctionDefinitions();
// Statements of this SQLite connection end with "interrupted" after
// timeLimitMs of work, and no text or blob may grow beyond maxLength bytes.
void guardSqliteStatements(const QSqlDatabase& db, int timeLimitMs, int maxLength);

}  // namespace ovik
