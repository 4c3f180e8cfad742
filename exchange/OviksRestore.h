#pragma once

#include "BackupFile.h"
#include "RunState.h"

#include <functional>

// Puts a backup file back into a year database.
namespace OviksRestore {

// In one transaction on the target: every view and table dropped, each
// table of the file made from its columns and keys and each view from its
// checked query (no script runs as written), the rows of its tables copied
// back by column name, TABS given the file's rows and the year's company row its database
// and company name. Reports a failure itself and returns false; the target
// is then as it was.
bool RestoreOviks(const ovik::DbConn& target, const QString& DatabaseName, const ovik::exchange::BackupContents& file,
                  const QString& companyName, const ovik::exchange::Progress& progress = {});

}  // namespace OviksRestore

namespace ovik::exchange {

// Where a backup goes: the year of the same short name and dates, or a new one.
struct RestoreTarget {
    QString dbName;     // "DB" + id
    qint32 fyid = 0;
    bool yearFound = false;
    bool companyFound = false;
    QString compName;  // the system company matched, shown beside the file's
};
RestoreTarget LookupTarget(const DbConn& sys, const BackupContents& file);

enum class RestoreResult { Done, Declined, OpenHere, OthersWorking, Failed };
// The refusal's message, for OpenHere and OthersWorking.
QString RestoreRefusal(RestoreResult r);

// The restore run: refuses a year open here or in use elsewhere, asks
// confirm before anything is written, restores (a new year into a database
// of its own, dropped again on failure), then writes the system rows in one
// transaction. Failures inside the restore are reported there (Failed);
// others raise.
RestoreResult RunRestore(const BackupContents& file, const RestoreTarget& target, const UserInfo& user,
                         const std::function<bool()>& confirm, const Progress& progress = {});

}  // namespace ovik::exchange
