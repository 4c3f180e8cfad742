#pragma once

#include "Db.h"

#include <QString>

namespace ovik {

struct LockAttempt {
    bool granted = false;
    QString holder;    // who holds the record when not granted
    QString lockTime;  // since when, as stored
};

// Takes the lock row of (TabName, TabSrNo) unless anyone holds it. The
// unique key on the lock table makes this safe against a second user doing
// the same at the same moment. Shows nothing; raises on a database error.
LockAttempt TryLock(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo);
// Deletes the user's lock row of (TabName, TabSrNo); raises on a database error.
void ReleaseLock(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo);

}  // namespace ovik

namespace modData {

// Record locks of the open year (cnCompany) and of the system database
// (cnSystem, for user records). With record locking off the locks are
// granted at once and nothing is written. A record held by anyone, the
// caller included, is refused with the message "… is using this record."
// titled "Record Locked."; a database error is reported and refuses.
bool LockTab(const QString& UserName, const QString& TabName, qint64 TabSrNo);
void UnLockTab(const QString& UserName, const QString& TabName, qint64 TabSrNo);
bool LockSYSTab(const QString& UserName, const QString& TabName, qint64 TabSrNo);
void UnLockSYSTab(const QString& UserName, const QString& TabName, qint64 TabSrNo);

// The user log of the system database: one row per sign-in.
void LogUserSignIn(qint32 UserID, const QString& UserName);
// At exit: the user's log row, its locks and its reserved ids, in the system
// database and in the open year.
void RemoveUserSession(qint32 UserID, const QString& UserName);
// Empties the lock and id-reservation tables (company log-in with locking off).
void ClearLocks(const ovik::DbConn& conn);

}  // namespace modData
