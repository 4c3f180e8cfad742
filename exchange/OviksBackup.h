#pragma once

#include "BackupFile.h"
#include "SchemaUpgrade.h"

#include <QDate>

// The backup of a year database into a new backup file.
namespace OviksBackup {

// Rebuilds the year's snapshot, then writes folder + "/" + FileName. Reports
// a failure itself and returns false; no file is left then.
bool BackupOviks(const ovik::ServerSpec& server, const QString& DatabaseName, const QString& FileName,
                 const QString& Folder, const ovik::exchange::Progress& progress = {});
// Writes the file from one read transaction of the year, under a temporary
// name, checks it and gives it its name; an existing file is never
// replaced. Reports a failure itself and returns false.
bool CreateMDB(const ovik::ServerSpec& server, const QString& DatabaseName, const QString& path,
               const ovik::exchange::Progress& progress = {});

}  // namespace OviksBackup

namespace ovik::exchange {

// The file-name pattern with its placeholders filled ({SHORTNAME}, {YEAR},
// {MONTH}, {DAY}, each written so, every occurrence), without extension.
QString ProposedName(QString pattern, const QString& shortName, const QDate& today);

// Writes the backup file of a database (a year's, or with year false the
// system database's) from one read transaction, under a temporary name,
// checks it and gives it its name; an existing file is never replaced.
// Raises on failure; no file is left then.
void WriteBackupFile(const ServerSpec& server, const QString& database, const QString& path, bool year,
                     const Progress& progress = {});
// The backup written before a schema upgrade (schema::setBackupWriter):
// a year's with its snapshot rebuilt first, as the backup dialog's. Raises.
void UpgradeBackup(schema::BackupOf kind, const ServerSpec& server, const QString& database, const QString& path);

// A year the backup dialog lists.
struct BackupYear {
    qint32 fyid = 0;
    QString caption;  // "name  (m/yyyy To m/yyyy)"
    QString shortName;
    QString server;
};
// Every year linked to the user, hidden and deleted ones included, by
// short name and default mark.
QList<BackupYear> BackupYears(const DbConn& sys, qint32 userId);

}  // namespace ovik::exchange
