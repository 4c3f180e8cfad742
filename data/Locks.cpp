#include "Locks.h"

#include "Conversions.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSysInfo>

#include <algorithm>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovik {

namespace {

struct Holder {
    QString user, lockTime, computer, runId;
};

bool readHolder(const DbConn& conn, const QString& TabName, qint64 TabSrNo, Holder& h)
{
    QSqlQuery q = conn.exec(
        QStringLiteral("SELECT UserName, LockDateTime, ComputerName, RunId FROM TABLOCK WHERE TabName=? AND TabSrNo=?"),
        {TabName, TabSrNo});
    if (!q.next()) return false;
    h = Holder{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return true;
}

// The advisory-lock key of a run: the first 60 bits of its id.
qint64 runKey(const QString& runId)
{
    QString hex = runId;
    hex.remove(u'-');
    return hex.left(15).toLongLong(nullptr, 16);
}

QString runFile(const DbConn& conn, const QString& runId)
{
    const QString folder = QFileInfo(conn.db().databaseName()).absolutePath();
    return folder + QStringLiteral("/runs/") + runId + QStringLiteral(".lock");
}

bool sameFile(int fd, const QString& path)
{
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_ino == b.st_ino &&
           a.st_dev == b.st_dev;
}

QMutex g_presenceMutex;
QHash<QString, quint64> g_markedConnections;  // PostgreSQL: name -> generation marked
QHash<QString, int> g_presenceFiles;          // SQLite: file -> descriptor held shared
QHash<QString, QElapsedTimer> g_lastBeat;     // PostgreSQL: name -> since its last beat
int g_beatMs = 30000;

// A beat in the server's clock, so that machines whose clocks differ agree.
const QString kBeatSql = QStringLiteral(
    "INSERT INTO RUNBEAT (RunId, BeatAt) VALUES (?, CAST(EXTRACT(EPOCH FROM CURRENT_TIMESTAMP) AS bigint)) "
    "ON CONFLICT (RunId) DO UPDATE SET BeatAt = EXCLUDED.BeatAt");

struct GiveBack {
    QString conn;
    QString sql;
    QVariantList binds;
    QString lockTab;
    qint64 lockId = 0;
};
QMutex g_giveBackMutex;
QList<GiveBack> g_giveBacks;

void beat(const DbConn& conn)
{
    // Inside a transaction the beat would go with its rollback.
    if (TransactionScope::active(conn)) return;
    conn.exec(kBeatSql, {rs().RunId});
    QMutexLocker l(&g_presenceMutex);
    g_lastBeat[conn.name()].start();
}

bool onMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Beats every marked connection of the main thread on a timer, so that a
// run left idle keeps its rows, and takes its presence back on its own
// after a server restart (the beat reopens the connection).
class RunBeat : public QObject {
public:
    static RunBeat& instance()
    {
        static RunBeat* b = new RunBeat(QCoreApplication::instance());
        return *b;
    }
    void watch(const QString& name)
    {
        names_.insert(name);
        timer_.setInterval(g_beatMs);
        if (!timer_.isActive()) timer_.start();
    }
    void forget() { names_.clear(); }
    void setInterval(int ms) { timer_.setInterval(ms); }

private:
    explicit RunBeat(QObject* parent) : QObject(parent)
    {
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    }
    void tick()
    {
        for (const QString& name : QSet<QString>(names_)) {
            const DbConn c(name);
            if (!c.isValid()) {
                names_.remove(name);
                continue;
            }
            try {
                c.ensureOpen();
                markRunPresent(c);
                beat(c);
                retryGiveBacks(c);
            } catch (...) {
                // The server is away: tried again on the next beat, told to no one.
            }
        }
    }
    QTimer timer_;
    QSet<QString> names_;
};

void registerReopening()
{
    static std::once_flag once;
    std::call_once(once, [] {
        onConnectionReopened([](const QString& name) {
            bool marked = false;
            {
                QMutexLocker l(&g_presenceMutex);
                marked = g_markedConnections.contains(name);
            }
            if (!marked) return;
            // Before anything else: until then another run could take this
            // run's rows for a dead run's.
            const DbConn c(name);
            markRunPresent(c);
            retryGiveBacks(c);
        });
    });
}

}  // namespace

QString thisComputer()
{
    return QSysInfo::machineHostName();
}

void setRunBeatInterval(int ms)
{
    g_beatMs = std::max(ms, 100);
    if (onMainThread()) RunBeat::instance().setInterval(g_beatMs);
}

int runBeatInterval()
{
    return g_beatMs;
}

void markRunPresent(const DbConn& conn)
{
    registerReopening();
    if (conn.backend() == Backend::PostgreSQL) {
        const quint64 gen = connectionGeneration(conn.name());
        bool marked = false, beatDue = true;
        {
            QMutexLocker l(&g_presenceMutex);
            marked = g_markedConnections.value(conn.name()) == gen;
            auto it = g_lastBeat.constFind(conn.name());
            beatDue = !marked || it == g_lastBeat.constEnd() || it->elapsed() >= g_beatMs / 2;
        }
        if (!marked) {
            conn.exec(QStringLiteral("SELECT pg_advisory_lock_shared(?)"), {runKey(rs().RunId)});
            QMutexLocker l(&g_presenceMutex);
            g_markedConnections.insert(conn.name(), gen);
        }
        if (beatDue) beat(conn);
        if (onMainThread()) RunBeat::instance().watch(conn.name());
        return;
    }
    QMutexLocker l(&g_presenceMutex);
    const QString path = runFile(conn, rs().RunId);
    auto it = g_presenceFiles.find(path);
    if (it != g_presenceFiles.end()) {
        if (sameFile(*it, path)) return;
        ::close(*it);
        g_presenceFiles.erase(it);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) break;
        // A run that tests us holds the file alone for a moment: wait for it.
        if (::flock(fd, LOCK_SH) == 0 && sameFile(fd, path)) {
            g_presenceFiles.insert(path, fd);
            return;
        }
        ::close(fd);
    }
    Raise(err::FileError, AppTitle, QStringLiteral("The lock file \"%1\" could not be written.").arg(path));
}

bool runIsAlive(const DbConn& conn, const QString& runId)
{
    if (runId.isEmpty() || runId == rs().RunId) return true;
    if (conn.backend() == Backend::PostgreSQL) {
        const qint64 key = runKey(runId);
        if (!conn.scalar(QStringLiteral("SELECT pg_try_advisory_lock(?)"), {key}).toBool()) return true;
        conn.exec(QStringLiteral("SELECT pg_advisory_unlock(?)"), {key});
        // The lock is free: the run ended, or the server restarted (or the
        // run's network broke) and it has not reconnected yet. Its beat tells.
        const qint64 beatSeconds = std::max<qint64>(1, (g_beatMs + 999) / 1000);
        const QVariant age = conn.scalar(
            QStringLiteral("SELECT CAST(EXTRACT(EPOCH FROM CURRENT_TIMESTAMP) AS bigint) - BeatAt FROM RUNBEAT WHERE RunId=?"),
            {runId});
        return age.isValid() && !age.isNull() && age.toLongLong() <= 2 * beatSeconds;
    }
    const QString path = runFile(conn, runId);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool alive = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!alive) ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
    return alive;
}

void giveBack(const DbConn& conn, const QString& sql, const QVariantList& binds, const QString& lockTab, qint64 lockId)
{
    retryGiveBacks(conn);
    try {
        // Kept prepared: ids are given back once per saved record.
        conn.executeKept(sql, binds);
    } catch (const OvikException& e) {
        if (!isServerAway(e.info()) || TransactionScope::active(conn)) throw;
        QMutexLocker l(&g_giveBackMutex);
        g_giveBacks.append(GiveBack{conn.name(), sql, binds, lockTab, lockId});
    }
}

void retryGiveBacks(const DbConn& conn)
{
    QList<GiveBack> mine;
    {
        QMutexLocker l(&g_giveBackMutex);
        for (auto it = g_giveBacks.begin(); it != g_giveBacks.end();) {
            if (it->conn == conn.name()) {
                mine.append(*it);
                it = g_giveBacks.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (mine.isEmpty() || TransactionScope::active(conn)) {
        QMutexLocker l(&g_giveBackMutex);
        g_giveBacks.append(mine);
        return;
    }
    for (int i = 0; i < mine.size(); ++i) {
        try {
            conn.executeKept(mine[i].sql, mine[i].binds);
        } catch (...) {
            // Still away (or refused): kept, with the ones not yet tried.
            QMutexLocker l(&g_giveBackMutex);
            g_giveBacks.append(mine.mid(i));
            return;
        }
    }
}

int pendingGiveBacks()
{
    QMutexLocker l(&g_giveBackMutex);
    return g_giveBacks.size();
}

// A lock of this run whose release is waiting for the server: the run has
// let go of it, so it does not stand in the run's own way.
static bool releasePending(const DbConn& conn, const QString& TabName, qint64 TabSrNo)
{
    QMutexLocker l(&g_giveBackMutex);
    for (auto it = g_giveBacks.begin(); it != g_giveBacks.end(); ++it)
        if (it->conn == conn.name() && it->lockId == TabSrNo && !it->lockTab.isEmpty() &&
            it->lockTab.compare(TabName, Qt::CaseInsensitive) == 0) {
            g_giveBacks.erase(it);
            return true;
        }
    return false;
}

void dropRunPresence()
{
    QMutexLocker l(&g_presenceMutex);
    for (auto it = g_presenceFiles.cbegin(); it != g_presenceFiles.cend(); ++it) {
        ::unlink(QFile::encodeName(it.key()).constData());
        ::close(it.value());
    }
    g_presenceFiles.clear();
}

// A lock attempt that meets another user's save waits the busy time once
// more before it reports: saves are short. Inside a transaction the save
// has failed already, so there is nothing to retry.
static bool insertLockRow(const DbConn& conn, const QVariantList& binds)
{
    const QString sql = QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime, ComputerName, "
                                       "RunId) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING");
    try {
        return conn.execute(sql, binds) > 0;
    } catch (const OvikException& e) {
        if (TransactionScope::active(conn) || !conn.dialect().isBusy(e.info())) throw;
    }
    return conn.execute(sql, binds) > 0;
}

LockAttempt TryLock(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo,
                    bool takeOverOwn)
{
    LockAttempt a;
    markRunPresent(conn);
    retryGiveBacks(conn);
    // The insert is the test: the unique key refuses a second holder without
    // an error. A holder who lets go, or a stale row taken over, between our
    // insert and our look gives another try.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QDateTime now = QDateTime::currentDateTime();
        const QString stamp = modData::ToScreenDate2(now.date()) + u'#' + now.time().toString(QStringLiteral("HH:mm:ss"));
        if (insertLockRow(conn, {UserName, TabName, TabSrNo, stamp, thisComputer(), rs().RunId})) {
            a.granted = true;
            a.holder = UserName;
            a.lockTime = stamp;
            return a;
        }
        Holder h;
        if (!readHolder(conn, TabName, TabSrNo, h)) continue;
        a.holder = h.user;
        a.lockTime = h.lockTime;
        if (h.runId == rs().RunId && releasePending(conn, TabName, TabSrNo)) {
            a.granted = true;
            return a;
        }
        if (runIsAlive(conn, h.runId)) return a;
        if (!takeOverOwn && h.user.compare(UserName, Qt::CaseInsensitive) == 0 && h.computer == thisComputer()) {
            a.staleOwn = true;
            return a;
        }
        conn.exec(QStringLiteral("DELETE FROM TABLOCK WHERE TabName=? AND TabSrNo=? AND RunId=?"),
                  {TabName, TabSrNo, h.runId});
    }
    return a;
}

void ReleaseLock(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo)
{
    giveBack(conn,
             QStringLiteral("DELETE FROM TABLOCK WHERE UserName=? AND TabName=? AND TabSrNo=? AND ComputerName=? AND "
                            "RunId=?"),
             {UserName, TabName, TabSrNo, thisComputer(), rs().RunId}, TabName, TabSrNo);
}

bool YearBeingRestored(const DbConn& sys, qint32 fyid)
{
    Holder h;
    if (!readHolder(sys, kRestoreLock, fyid, h)) return false;
    if (runIsAlive(sys, h.runId)) return true;
    sys.exec(QStringLiteral("DELETE FROM TABLOCK WHERE TabName=? AND TabSrNo=? AND RunId=?"), {kRestoreLock, fyid, h.runId});
    return false;
}

YearRestoreClaim::YearRestoreClaim(const DbConn& sys, const QString& UserName, qint32 fyid)
    : sys_(sys), user_(UserName), fyid_(fyid)
{
    // Our own claim left by a run that ended is ours to take again.
    held_ = TryLock(sys_, user_, kRestoreLock, fyid_, true).granted;
}

YearRestoreClaim::~YearRestoreClaim()
{
    if (!held_) return;
    try {
        ReleaseLock(sys_, user_, kRestoreLock, fyid_);
    } catch (...) {
        // Left behind, the row holds nothing once this run has ended.
    }
}

bool YearBeingUpgraded(const DbConn& sys, qint32 fyid)
{
    Holder h;
    return readHolder(sys, kUpgradeLock, fyid, h) && runIsAlive(sys, h.runId);
}

YearUpgradeClaim::YearUpgradeClaim(const DbConn& sys, const QString& UserName, qint32 fyid)
    : sys_(sys), user_(UserName), fyid_(fyid)
{
    // The mark first: whoever then finds the year claimed knows to wait.
    marked_ = TryLock(sys_, user_, kUpgradeLock, fyid_, true).granted;
    if (marked_) year_ = std::make_unique<YearRestoreClaim>(sys_, user_, fyid_);
}

YearUpgradeClaim::~YearUpgradeClaim()
{
    year_.reset();
    if (!marked_) return;
    try {
        ReleaseLock(sys_, user_, kUpgradeLock, fyid_);
    } catch (...) {
        // Left behind, the row holds nothing once this run has ended.
    }
}

}  // namespace ovik

namespace modData {

using namespace ovik;

namespace {

bool lockOn(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo, const char* proc)
{
    if (!rs().MultiUserLock) return true;
    try {
        LockAttempt a = TryLock(conn, UserName, TabName, TabSrNo);
        if (a.staleOwn) {
            if (MsgBox(QStringLiteral("You left this record locked when Ovik 2.0 ended on this computer. ") + u'\n' +
                           QStringLiteral(" Lock Time = ") + a.lockTime + QStringLiteral(". Open it again?"),
                       MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("Record Locked.")) != MsgResult::Yes)
                return false;
            a = TryLock(conn, UserName, TabName, TabSrNo, true);
        }
        if (a.granted) return true;
        MsgBox(a.holder + QStringLiteral(" is using this record. ") + u'\n' + QStringLiteral(" Lock Time = ") +
                   a.lockTime + u'.',
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Record Locked."));
        return false;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QString::fromLatin1(proc));
        return false;
    }
}

void unlockOn(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo, const char* proc)
{
    if (!rs().MultiUserLock) return;
    try {
        ReleaseLock(conn, UserName, TabName, TabSrNo);
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QString::fromLatin1(proc));
    }
}

}  // namespace

bool LockTab(const QString& UserName, const QString& TabName, qint64 TabSrNo)
{
    return lockOn(cnCompany(), UserName, TabName, TabSrNo, "LockTab");
}

void UnLockTab(const QString& UserName, const QString& TabName, qint64 TabSrNo)
{
    unlockOn(cnCompany(), UserName, TabName, TabSrNo, "UnLockTab");
}

RecordLock::RecordLock(const QString& UserName, const QString& TabName, qint64 TabSrNo)
    : user_(UserName), tab_(TabName), id_(TabSrNo), held_(LockTab(UserName, TabName, TabSrNo))
{
}

RecordLock::~RecordLock()
{
    if (held_) UnLockTab(user_, tab_, id_);  // reports its own failures, never raises
}

bool LockSYSTab(const QString& UserName, const QString& TabName, qint64 TabSrNo)
{
    return lockOn(cnSystem(), UserName, TabName, TabSrNo, "LockSYSTab");
}

void UnLockSYSTab(const QString& UserName, const QString& TabName, qint64 TabSrNo)
{
    unlockOn(cnSystem(), UserName, TabName, TabSrNo, "UnLockSYSTab");
}

void LogUserSignIn(qint32 UserID, const QString& UserName)
{
    try {
        const DbConn sys = cnSystem();
        // Present first, so that a run signing in meanwhile keeps our row.
        markRunPresent(sys);
        QStringList runs;
        QSqlQuery q = sys.exec(QStringLiteral("SELECT DISTINCT RunId FROM USRLOG WHERE RunId IS NOT NULL"));
        while (q.next()) runs << q.value(0).toString();
        for (const QString& run : std::as_const(runs))
            if (!runIsAlive(sys, run)) sys.exec(QStringLiteral("DELETE FROM USRLOG WHERE RunId=?"), {run});
        sys.exec(QStringLiteral("INSERT INTO USRLOG (UserID, UserName, ComputerName, LoginTime, RunId) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {UserID, UserName, thisComputer(), QDateTime::currentDateTime(), rs().RunId});
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("LogUserSignIn"));
    }
}

void RemoveUserSession(qint32 UserID, const QString& UserName)
{
    const QVariantList session{UserName, thisComputer(), rs().RunId};
    const QString mine = QStringLiteral(" WHERE UserName=? AND ComputerName=? AND RunId=?");
    // Each database on its own: a year whose server is away does not keep
    // the system database's rows.
    auto endOn = [&](const DbConn& c, bool system) {
        if (!c.isValid()) return;
        try {
            if (system)
                c.exec(QStringLiteral("DELETE FROM USRLOG WHERE UserID=? AND ComputerName=? AND RunId=?"),
                       {UserID, thisComputer(), rs().RunId});
            c.exec(QStringLiteral("DELETE FROM TABLOCK") + mine, session);
            c.exec(QStringLiteral("DELETE FROM IDRESERVE") + mine, session);
            if (c.backend() == Backend::PostgreSQL)
                c.exec(QStringLiteral("DELETE FROM RUNBEAT WHERE RunId=?"), {rs().RunId});
        } catch (const OvikException& e) {
            if (!isServerAway(e.info())) throw;
            // Left as a dead run's rows: nothing for the user to do.
            LogError(QStringLiteral("modData"), QStringLiteral("RemoveUserSession"));
        }
    };
    try {
        endOn(cnSystem(), true);
        endOn(cnCompany(), false);
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("RemoveUserSession"));
    }
    {
        QMutexLocker l(&g_giveBackMutex);
        g_giveBacks.clear();
    }
    dropRunPresence();
}

void ClearLocks(const DbConn& conn)
{
    QStringList runs;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT DISTINCT RunId FROM TABLOCK WHERE RunId IS NOT NULL"));
    while (q.next()) runs << q.value(0).toString();
    for (const QString& run : std::as_const(runs))
        if (!runIsAlive(conn, run)) conn.exec(QStringLiteral("DELETE FROM TABLOCK WHERE RunId=?"), {run});
}

}  // namespace modData
