#pragma once

#include "Db.h"
#include "FinancialYears.h"
#include "Paths.h"
#include "TableScript.h"

#include <QDate>
#include <QString>
#include <functional>

// The backup file: a SQLite file holding every table of one year database,
// its snapshot TABS among them, and I_T, the declared columns of each table.
namespace ovik::exchange {

// Where long work stands: the table being copied and the rows done of all.
using Progress = std::function<void(const QString& table, qint64 done, qint64 total)>;

inline const QString kNotABackup = QStringLiteral("This file is not an Ovik 2.0 backup, or it is damaged.");

// Copies the rows of one table into a table of the other connection, by
// column name without regard to case, values in the form the target keeps
// (decimals as exact text, dates as the record store writes them). Runs in
// the caller's transaction. Returns the rows copied.
qint64 copyTable(const DbConn& from, const QString& fromTable, const DbConn& to, const QString& toTable,
                 const Progress& progress = {}, qint64 doneBefore = 0, qint64 total = 0);

// An object of the file's snapshot that the restore makes: a table from
// its columns and keys, or a view from its checked query.
struct BackupObject {
    QString name;
    bool isView = false;
    TableScript table;
    QString query;
};

// The contents of a backup file as the restore reads them.
struct BackupContents {
    QString path;
    QString fault;  // empty when the file can be restored
    QString name, sName, address;
    QDate fyStart, fyEnd;
    QString updateVersion = QStringLiteral("0.0000");
    QList<companies::ScriptRow> scripts;
    QList<BackupObject> objects;  // the scripted ones, in replay order, TABS aside
    bool ok() const { return fault.isEmpty(); }
};
// Opens the file read-only and checks it: a SQLite file with TABS, COMP
// (name and short name set), info and I_T; every TABS name plain; every
// table's script only its columns, keys and indexes, every view's only its
// query, which passes the query check; every scripted table of QType "T"
// present. Nothing of a script runs as written. What is wrong goes to fault.
BackupContents ReadBackupFile(const QString& path);

}  // namespace ovik::exchange
