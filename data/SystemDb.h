#pragma once

#include "Db.h"
#include "DbAdmin.h"
#include "SchemaUpgrade.h"

#include <QString>

namespace ovik::SystemDb {

inline const QString Name = QStringLiteral("OvikSYS");
inline const QString DataSource = QStringLiteral("OvikSYS");
// The local report database, a file under the program's folder.
inline const QString ReportsFile = QStringLiteral("Reports/Raports.mdb");

// The schema of the system database, as kept in the repository.
QString schemaSource();
// Creates the tables the database lacks (all of them in a new one).
void createTables(const DbConn& conn);
// The same for any schema source: its missing tables are created, the
// others left as they are but given the indexes they lack; one transaction.
void createMissingTables(const DbConn& conn, const QString& schema);
// This build's version of the system database (raise kVersion when an
// earlier build must not open one of this build), and the database as an
// upgrade compares with it.
inline constexpr int kVersion = 3;
schema::Version buildVersion();
schema::Reference reference();
// At start-up: one version read when the system database is current; an
// older one is upgraded after a backup, a newer one refused. False: the
// program cannot go on with it, and the user has been told why.
bool bringUpToDate(const DbConn& sys);

// Creates the system database when the server has none, with its tables
// and its version. Returns true when it was created.
bool ensureDatabase(const ServerSpec& admin = ServerSpec::adminFromSettings());
// Points the data source "OvikSYS" at the system database.
bool createDataSource();
// Opens cnSystem through "OvikSYS" with the program's login; raises on failure.
void openSystemConnection();
// A year is built under this name and takes "DB" + id only once its
// system rows are committed, so a crash never leaves a complete-looking
// database that no year names.
QString temporaryYearName(qint32 fyid);
// Finishes or drops what crashed year builds left: a temporary database
// whose year is registered takes its name, the others are dropped. Returns
// the databases dropped.
QStringList dropUnfinishedYears(const DbConn& sys, const DbAdmin& admin);
// The year databases ("DB" + id) that no COMPFY row names.
QStringList unregisteredYears(const DbConn& sys, const DbAdmin& admin);

// Opens cnReports on the local report database, creating the file if
// needed, with the tables it lacks (ReportsDb).
void openReportsConnection();

}  // namespace ovik::SystemDb
