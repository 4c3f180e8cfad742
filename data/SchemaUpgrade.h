#pragma once

#include "Db.h"
#include "OvikError.h"
#include "TableScript.h"

#include <QList>
#include <QString>
#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The schema upgrade of a database made by an earlier build: what the
// build's own schema has and the database lacks is added (tables, columns
// with their defaults, indexes, views replaced by the build's text, and the
// catalogue rows missing by their key), after a backup, in one transaction.
// Nothing is dropped, and no row already there is changed. The version row
// (SCHEMAVER) says when a database needs no look: one read at open.
namespace ovik::schema {

inline const QString kVersionTable = QStringLiteral("SCHEMAVER");

// What a database's SCHEMAVER holds: the schema version it was brought
// to and the fingerprint of the sources that defined it.
struct Version {
    int number = 0;
    QString stamp;
};
// One statement. nullopt when the database has no version row (made
// before there was one); a database error raises.
std::optional<Version> readVersion(const DbConn& conn);
// Replaces the version row; in the caller's transaction when one is open.
void writeVersion(const DbConn& conn, const Version& v);

// A table of the build's schema: its creation script (the table and its
// indexes, as a new database gets it) and the parts read from it.
struct TableDef {
    QString name;
    QString script;
    TableScript parts;
};
struct ViewDef {
    QString name;
    QString script;
};

struct Step {
    QString title;  // what the step does, as the failure names it
    std::function<void(const DbConn&)> run;
};

// What a database of one kind holds in this build.
struct Reference {
    Version version;
    QList<TableDef> tables;
    QList<ViewDef> views;  // in the order they are made
    // The catalogue: the tables whose rows every database of the kind
    // holds, and a database holding those rows (made from the build's
    // own). A row is missing when no row of the database has its key: its
    // table's primary key or any unique key, else the columns of the
    // table's first index, else the whole row. The rows of a table whose
    // primary key begins with another catalogue table's key (a report's
    // fields, a document's columns) come as a group: added whole when the
    // database holds none of it, never added to.
    QStringList rowTables;
    DbConn rows;
    // The version of a database that has no version row, from its tables.
    std::function<int(const DbConn&)> inferVersion;
    // Run after the schema steps, in the same transaction (a year's new
    // items granted, its TABS).
    QList<Step> afterSteps;
    // What the reference keeps alive (the rows' database).
    std::shared_ptr<void> owner;
};
// The tables (each script its CREATE TABLE and the indexes on it) and the
// views of a schema source, in its order. Raises on a statement that is
// none of these.
struct SchemaObjects {
    QList<QPair<QString, QString>> tables, views;  // (name, script)
};
SchemaObjects schemaObjects(const QString& source);

// The parts of a table script; raises when the script is not one the
// upgrade can read (a template fault).
TableDef tableDef(const QString& name, const QString& script);

// The steps that bring conn to the reference, in order; none when nothing lacks.
QList<Step> plan(const DbConn& conn, const Reference& ref);

// A step that failed, and why.
struct StepFailed {
    QString step;
    ErrorInfo cause;
};
// Runs the steps, then afterSteps and the version row, in one
// transaction. Throws StepFailed, everything rolled back. before, when
// given, runs first inside the transaction: false ends it with nothing
// done (another run finished the upgrade meanwhile).
bool apply(const DbConn& conn, const QList<Step>& steps, const Reference& ref,
           const std::function<bool()>& before = {});

// The backup written before an upgrade, in the backup file's format: a year
// as the backup writes it, or the system database's tables. Installed at
// start by the backup's own folder; raises on failure.
enum class BackupOf { Year, SystemDatabase };
using BackupWriter =
    std::function<void(BackupOf kind, const ServerSpec& server, const QString& database, const QString& path)>;
void setBackupWriter(BackupWriter writer);
// The file a backup before an upgrade goes to: in the program's backups,
// named by the database, the date and the old version; never an existing one.
QString backupPath(const QString& database, int oldVersion, const QDate& today);

// Who is upgrading a database, and how its texts speak of it.
struct Subject {
    QString database;  // the name the backup is made of ("DB7", "OvikSYS")
    ServerSpec server;
    BackupOf kind = BackupOf::Year;
    Version build;  // this build's version of such a database
    QString noticeText;   // what will be done; %1 the backup's path
    QString newerText;    // the refusal of a database newer than the build
    QString notDoneText;  // after a failure: what did not happen
    QString waitingText;  // the busy text while another run upgrades it
    QString busyText;     // the refusal once the wait is over
    bool mayDecline = false;  // the notice offers Cancel
    // Takes this run's turn to upgrade; null while another run holds it.
    std::function<std::shared_ptr<void>()> takeTurn;
    // Whether another run is upgrading it now: then this one waits.
    std::function<bool()> othersUpgrading;
};
// A subject the user knows as what ("This company"), with its texts;
// notDone is said after a failure.
Subject subjectOf(const QString& database, const ServerSpec& server, BackupOf kind, const Version& build,
                  const QString& what, const QString& notDone);
// How long a run waits for another's upgrade before it gives up (ms).
void setUpgradeWait(int ms);

enum class Outcome {
    Current,   // nothing to do (or another run did it)
    Upgraded,
    Refused,   // newer than the build, declined, or still busy: told
    Failed,    // the backup or a step failed: told, nothing changed
};
// The open's check: one version read when the database is current.
// Otherwise the whole upgrade, with every message shown here.
Outcome bringUpToDate(const DbConn& conn, const Subject& subject, const std::function<Reference()>& reference);

}  // namespace ovik::schema
