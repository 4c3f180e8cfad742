#pragma once

#include "Db.h"

#include <QString>

// The local report database behind cnReports: one workstation's report
// choices, kept in a file under the program's folder on every backend.
namespace ovik::ReportsDb {

// The schema of the local report database, as kept in the repository.
QString schemaSource();
// Creates the tables the file lacks (all of them in a new one); tables it
// has keep their rows.
void createTables(const DbConn& conn);

}  // namespace ovik::ReportsDb
