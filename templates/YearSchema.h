#pragma once

#include "Db.h"

#include <QList>
#include <QPair>
#include <QString>

// The schema of a year database as kept in the repository: one script per
// subsystem, in the templates' neutral SQL.
namespace ovik::YearSchema {

// (file name, text) in the order they are applied.
QList<QPair<QString, QString>> scripts();
// Creates every table of the year schema in the connection's database.
void apply(const DbConn& conn);

}  // namespace ovik::YearSchema
