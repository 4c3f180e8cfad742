#pragma once

#include "Db.h"

#include <QString>
#include <memory>

#include <optional>

namespace ovik {

struct LockAttempt {
    bool granted = false;
    QString holder;    // who holds the record when not granted
    QString computer;  // where
    QString lockTime;  // since when, as stored
    // Refused only because the row is the caller's own (same user, this
    // computer) from a run that has ended: taken over when asked again
    // with takeOverOwn.
    bool staleOwn = false;
};

// Lock and reservation rows belong to a session: the user, this computer and
// this run (RunState::RunId). A row whose run no program holds any more is
// stale and is taken over.
QString thisComputer();
// Makes this run's presence visible on conn's database, so that other runs
// can tell its rows are live: a shared advisory lock on PostgreSQL, a
// locked file beside the database file on SQLite. Kept while the run lasts.
// On PostgreSQL a server restart or a network break ends the session and
// with it the advisory lock: the run takes it back on the reopened
// connection before anything else, and writes a heartbeat row (RUNBEAT, in
// the server's time) every beat interval and at its lock calls.
void markRunPresent(const DbConn& conn);
// False when no running program holds runId any more. A row without a run
// (or of this run) counts as live. On PostgreSQL a run is dead only when
// its advisory lock is free AND its heartbeat is older than twice the beat
// interval (or gone): a restart frees the lock, not the heartbeat.
bool runIsAlive(const DbConn& conn, const QString& runId);
// Gives up this run's SQLite presence files (the session ended).
void dropRunPresence();
// The beat interval: 30 s, so a killed run's rows are taken over within a
// minute or so. Every run on one server must use the same; tests set a
// short one.
void setRunBeatInterval(int ms);
int runBeatInterval();

// Runs a statement that gives back what this run holds (its lock row, a
// reserved id). While the server is away it is kept and run again as soon
// as the connection is back (the next statement, lock call or beat);
// other failures raise. lockTab/lockId name the lock row it deletes, if any:
// until then that lock does not stand in this run's own way.
void giveBack(const DbConn& conn, const QString& sql, const QVariantList& binds, const QString& lockTab = {},
              qint64 lockId = 0);
// The give-backs kept for conn, run now; those that still cannot run stay.
void retryGiveBacks(const DbConn& conn);
int pendingGiveBacks();

// Takes the lock row of (TabName, TabSrNo) unless a live session holds it;
// a stale row of another's is taken over. The unique key on the lock table
// makes this safe against a second user doing the same at the same moment.
// Shows nothing; raises on a database error.
LockAttempt TryLock(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo,
                    bool takeOverOwn = false);
// Deletes this session's lock row of (TabName, TabSrNo); raises on a database
// error. While the server is away the release is kept and done when it is
// back (giveBack).
void ReleaseLock(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo);

// What a save refuses with when a lock row or a reserved id it rests on is
// no longer this run's: another run took it over (taken for a dead run's
// while the connection was lost).
inline const QString kTakenOver =
    QStringLiteral("Another user took this record over while the connection was lost. Close it and open it again.");
inline const QString kTakenOverTitle = QStringLiteral("Record Locked.");

// Whether this run's lock row of (TabName, TabSrNo), or its reservation of
// id in table, is still its own: true too when the run holds none (record
// locking off, nothing reserved), as there is nothing to lose then. Inside
// a transaction the row stays the run's until it ends: a takeover waits.
bool lockStillHeld(const DbConn& conn, const QString& TabName, qint64 TabSrNo);
bool reservationStillHeld(const DbConn& conn, const QString& table, qint64 id);

// A lock row or a reserved id of this run that the saves made meanwhile
// rest on: while one lives, every transaction begun on its connection
// first confirms it (lockStillHeld, reservationStillHeld) and is refused
// with kTakenOver (SaveRefused) when it is not. RecordLock and ReservedId
// hold one while they hold their row; a window that was handed a lock or
// an id makes one for its save.
class HeldForSave {
public:
    enum Kind { Lock, Reservation };
    HeldForSave(const DbConn& conn, Kind kind, const QString& table, qint64 id);
    ~HeldForSave();
    HeldForSave(const HeldForSave&) = delete;
    HeldForSave& operator=(const HeldForSave&) = delete;

private:
    quint64 token_;
};
// Called by a transaction as it begins: raises SaveRefused(kTakenOver)
// when a HeldForSave of conn is no longer this run's.
void confirmHeldForSave(const DbConn& conn);
// This run's reservations as ReserveIds wrote them and ReleaseIds gives
// them back (the record store keeps these; nothing else should).
void noteReserved(const DbConn& conn, const QString& table, qint64 first, qint64 last);
void dropReserved(const DbConn& conn, const QString& table, qint64 first, qint64 last);

// A restore holds its year with the lock row ("Restore", FYID) in the system
// database, taken whatever the record-locking setting, so that no one opens
// or deletes the year meanwhile. A claim whose run has ended holds nothing.
inline const QString kRestoreLock = QStringLiteral("Restore");
inline const QString kYearBeingRestored = QStringLiteral("This company year is being restored. Try again later.");
bool YearBeingRestored(const DbConn& sys, qint32 fyid);
// Takes the claim (refused while another live run holds it) and gives it up
// however the restore ends.
class YearRestoreClaim {
public:
    YearRestoreClaim(const DbConn& sys, const QString& UserName, qint32 fyid);
    ~YearRestoreClaim();
    YearRestoreClaim(const YearRestoreClaim&) = delete;
    YearRestoreClaim& operator=(const YearRestoreClaim&) = delete;
    bool held() const { return held_; }

private:
    DbConn sys_;
    QString user_;
    qint32 fyid_;
    bool held_ = false;
};

// The schema upgrade of a year holds it as a restore does, and marks it as
// its own with the row ("Upgrade", FYID), so that others opening the year
// wait for it rather than give up.
inline const QString kUpgradeLock = QStringLiteral("Upgrade");
bool YearBeingUpgraded(const DbConn& sys, qint32 fyid);
class YearUpgradeClaim {
public:
    YearUpgradeClaim(const DbConn& sys, const QString& UserName, qint32 fyid);
    ~YearUpgradeClaim();
    YearUpgradeClaim(const YearUpgradeClaim&) = delete;
    YearUpgradeClaim& operator=(const YearUpgradeClaim&) = delete;
    bool held() const { return marked_ && year_ && year_->held(); }

private:
    DbConn sys_;
    QString user_;
    qint32 fyid_;
    bool marked_ = false;
    std::unique_ptr<YearRestoreClaim> year_;
};

}  // namespace ovik

namespace modData {

// Record locks of the open year (cnCompany) and of the system database
// (cnSystem, for user records). With record locking off the locks are
// granted at once and nothing is written. A record held by anyone, the
// caller included, is refused with the message "… is using this record."
// titled "Record Locked."; a database error is reported and refuses. A lock
// left by the caller's own ended run is taken again once the user agrees.
bool LockTab(const QString& UserName, const QString& TabName, qint64 TabSrNo);
void UnLockTab(const QString& UserName, const QString& TabName, qint64 TabSrNo);
bool LockSYSTab(const QString& UserName, const QString& TabName, qint64 TabSrNo);

// A record lock held for a stretch of code: LockTab when made, UnLockTab
// when it goes, however the stretch ends, unless handed over to a window
// that keeps it until it closes.
class RecordLock {
public:
    RecordLock(const QString& UserName, const QString& TabName, qint64 TabSrNo);
    ~RecordLock();
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;
    bool held() const { return held_; }
    // The window that was opened keeps the lock from now on.
    void handOver()
    {
        held_ = false;
        inForce_.reset();
    }

private:
    QString user_, tab_;
    qint64 id_;
    bool held_;
    std::optional<ovik::HeldForSave> inForce_;  // saves made under it confirm it
};
void UnLockSYSTab(const QString& UserName, const QString& TabName, qint64 TabSrNo);

// The user log of the system database: one row per sign-in, keyed by user,
// computer and run. The rows of runs that have ended without removing
// theirs go at the same time.
void LogUserSignIn(qint32 UserID, const QString& UserName);
// At exit: this session's log row, locks and reserved ids, in the system
// database and in the open year. Other sessions of the same user name
// (another computer, another run) keep theirs. With the server away it
// ends quietly: the rows left are a dead run's, removed later as such
// (the log rows at the next sign-in).
void RemoveUserSession(qint32 UserID, const QString& UserName);
// Company log-in with locking off: removes the lock rows whose session has
// ended. Reserved ids stay; ReserveId takes over the stale ones itself.
void ClearLocks(const ovik::DbConn& conn);

}  // namespace modData
