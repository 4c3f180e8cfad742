#include "Locks.h"

#include "Conversions.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"
#include "SaveRefused.h"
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
QHash<QString, QString> g_markedDatabases;    // PostgreSQL: name -> its database
int g_beatMs = 30000;

// A beat in the server's clock, so that machines whose clocks differ agree.
const QString kBeatSql = QStringLiteral(
    "INSERT INTO RUNBEAT (RunId, BeatAt) VALUES (?, CAST(EXTRACT(EPOCH FROM CURRENT_TIMESTAMP) AS bigint)) "
    "ON CONFLICT (RunId) DO UPDATE SET BeatAt = EXCLUDED.BeatAt");

// Seconds since a run's beat, or since the server started when that is
// later.
const QString kBeatAge = QStringLiteral(
    "CAST(EXTRACT(EPOCH FROM CURRENT_TIMESTAMP) AS bigint) - GREATEST(BeatAt, "
    "CAST(EXTRACT(EPOCH FROM pg_postmaster_start_time()) AS bigint))");
const QString kBeatAgeSql = QStringLiteral("SELECT ") + kBeatAge + QStringLiteral(" FROM RUNBEAT WHERE RunId=?");

struct GiveBack {
    QString conn;
    QString sql;
    QVariantList binds;
    QString lockTab;
    qint64 lockId = 0;
};
QMutex g_giveBackMutex;
QList<GiveBack> g_giveBacks;

// What this run holds as written (its lock rows, its reserved ids), by
// kind, connection, database and table: ranges of ids. Saves confirm only
// these: a row never written (locking off) has nothing to lose.
QMutex g_heldMutex;
QHash<QString, QList<QPair<qint64, qint64>>> g_held;

// The database a connection is on (the server's name, the file): the one it
// was last open on while it waits to be reopened.
QString databaseOf(const DbConn& conn)
{
    static QMutex mutex;
    static QHash<QString, QString> known;
    const QString now = conn.db().databaseName();
    QMutexLocker l(&mutex);
    if (now.isEmpty()) return known.value(conn.name());
    known.insert(conn.name(), now);
    return now;
}

QString heldPrefix(HeldForSave::Kind kind, const QString& connection)
{
    return QString::number(kind) + u'|' + connection + u'|';
}

QString heldKey(HeldForSave::Kind kind, const DbConn& conn, const QString& table)
{
    return heldPrefix(kind, conn.name()) + databaseOf(conn) + u'|' + table.toUpper();
}

// The connection closes for good: what the run holds is no longer reached
// through it.
void forgetHeld(const QString& connection)
{
    QMutexLocker l(&g_heldMutex);
    for (auto it = g_held.begin(); it != g_held.end();) {
        if (it.key().startsWith(heldPrefix(HeldForSave::Lock, connection)) ||
            it.key().startsWith(heldPrefix(HeldForSave::Reservation, connection)))
            it = g_held.erase(it);
        else
            ++it;
    }
}

void noteHeld(HeldForSave::Kind kind, const DbConn& conn, const QString& table, qint64 first, qint64 last)
{
    const QString key = heldKey(kind, conn, table);
    QMutexLocker l(&g_heldMutex);
    g_held[key].append({first, last});
}

void dropHeld(HeldForSave::Kind kind, const DbConn& conn, const QString& table, qint64 first, qint64 last)
{
    const QString key = heldKey(kind, conn, table);
    QMutexLocker l(&g_heldMutex);
    auto it = g_held.find(key);
    if (it == g_held.end()) return;
    QList<QPair<qint64, qint64>> kept;
    for (const auto& [a, b] : std::as_const(*it)) {
        if (b < first || a > last) {
            kept.append({a, b});
            continue;
        }
        if (a < first) kept.append({a, first - 1});
        if (b > last) kept.append({last + 1, b});
    }
    if (kept.isEmpty()) g_held.erase(it);
    else *it = kept;
}

bool isHeld(HeldForSave::Kind kind, const DbConn& conn, const QString& table, qint64 id)
{
    const QString key = heldKey(kind, conn, table);
    QMutexLocker l(&g_heldMutex);
    for (const auto& [a, b] : g_held.value(key))
        if (id >= a && id <= b) return true;
    return false;
}

struct InForce {
    HeldForSave::Kind kind;
    QString conn;
    QString table;
    qint64 id;
};
QMutex g_inForceMutex;
QHash<quint64, InForce> g_inForce;
quint64 g_inForceTokens = 0;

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
        // A database the run leaves keeps no beat of it (its advisory lock
        // goes with the session).
        onConnectionEnding([](const QString& name) {
            forgetHeld(name);
            bool shared = false;
            {
                QMutexLocker l(&g_presenceMutex);
                if (!g_markedConnections.remove(name)) return;
                g_lastBeat.remove(name);
                const QString database = g_markedDatabases.take(name);
                for (auto it = g_markedDatabases.cbegin(); it != g_markedDatabases.cend(); ++it)
                    shared = shared || it.value() == database;
            }
            const DbConn c(name);
            // Not reopened for this: a dead run's beat goes later as such.
            if (shared || TransactionScope::active(c) || !c.db().isOpen() || c.dialect().sessionEnded(c.db())) return;
            try {
                c.exec(QStringLiteral("DELETE FROM RUNBEAT WHERE RunId=?"), {rs().RunId});
            } catch (...) {
            }
        });
    });
}

// The beats of runs dead for two intervals, gone: rows of killed runs that
// no lock or reservation of theirs brought up.
void sweepDeadBeats(const DbConn& conn)
{
    const qint64 beatSeconds = std::max<qint64>(1, (g_beatMs + 999) / 1000);
    QStringList runs;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT RunId FROM RUNBEAT WHERE RunId <> ? AND ") + kBeatAge +
                                QStringLiteral(" > ?"),
                            {rs().RunId, 2 * beatSeconds});
    while (q.next()) runs << q.value(0).toString();
    for (const QString& run : std::as_const(runs)) runIsAlive(conn, run);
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
            const QString database = databaseOf(conn);
            QMutexLocker l(&g_presenceMutex);
            g_markedConnections.insert(conn.name(), gen);
            g_markedDatabases.insert(conn.name(), database);
        }
        if (beatDue) beat(conn);
        if (!marked && !TransactionScope::active(conn)) sweepDeadBeats(conn);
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
        // run's network broke) and it has not reconnected yet. Its beat
        // tells, counted from the server's start at the earliest: no run
        // beats while the server is down.
        const qint64 beatSeconds = std::max<qint64>(1, (g_beatMs + 999) / 1000);
        const QVariant age = conn.scalar(kBeatAgeSql, {runId});
        if (age.isValid() && !age.isNull() && age.toLongLong() <= 2 * beatSeconds) return true;
        // Dead: its beat goes with it.
        if (age.isValid()) conn.exec(QStringLiteral("DELETE FROM RUNBEAT WHERE RunId=?"), {runId});
        return false;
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
            a.computer = thisComputer();
            a.lockTime = stamp;
            noteHeld(HeldForSave::Lock, conn, TabName, TabSrNo, TabSrNo);
            return a;
        }
        Holder h;
        if (!readHolder(conn, TabName, TabSrNo, h)) continue;
        a.holder = h.user;
        a.computer = h.computer;
        a.lockTime = h.lockTime;
        if (h.runId == rs().RunId && releasePending(conn, TabName, TabSrNo)) {
            a.granted = true;
            noteHeld(HeldForSave::Lock, conn, TabName, TabSrNo, TabSrNo);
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
    dropHeld(HeldForSave::Lock, conn, TabName, TabSrNo, TabSrNo);
    giveBack(conn,
             QStringLiteral("DELETE FROM TABLOCK WHERE UserName=? AND TabName=? AND TabSrNo=? AND ComputerName=? AND "
                            "RunId=?"),
             {UserName, TabName, TabSrNo, thisComputer(), rs().RunId}, TabName, TabSrNo);
}

bool lockStillHeld(const DbConn& conn, const QString& TabName, qint64 TabSrNo)
{
    if (!isHeld(HeldForSave::Lock, conn, TabName, TabSrNo)) return true;
    // A write, so that a takeover meanwhile waits for the transaction.
    return conn.executeKept(QStringLiteral("UPDATE TABLOCK SET RunId = RunId WHERE TabName=? AND TabSrNo=? AND RunId=?"),
                            {TabName, TabSrNo, rs().RunId}) > 0;
}

bool reservationStillHeld(const DbConn& conn, const QString& table, qint64 id)
{
    if (!isHeld(HeldForSave::Reservation, conn, table, id)) return true;
    return conn.executeKept(QStringLiteral("UPDATE IDRESERVE SET RunId = RunId WHERE TabName=? AND TabSrNo=? AND RunId=?"),
                            {table, id, rs().RunId}) > 0;
}

HeldForSave::HeldForSave(const DbConn& conn, Kind kind, const QString& table, qint64 id)
{
    QMutexLocker l(&g_inForceMutex);
    token_ = ++g_inForceTokens;
    g_inForce.insert(token_, InForce{kind, conn.name(), table, id});
}

HeldForSave::~HeldForSave()
{
    QMutexLocker l(&g_inForceMutex);
    g_inForce.remove(token_);
}

void confirmHeldForSave(const DbConn& conn)
{
    QList<InForce> mine;
    {
        QMutexLocker l(&g_inForceMutex);
        for (const InForce& f : std::as_const(g_inForce))
            if (f.conn == conn.name()) mine.append(f);
    }
    QSet<QString> seen;
    for (const InForce& f : std::as_const(mine)) {
        const QString key = QString::number(f.kind) + u'|' + f.table.toUpper() + u'|' + QString::number(f.id);
        if (seen.contains(key)) continue;
        seen.insert(key);
        const bool still = f.kind == HeldForSave::Lock ? lockStillHeld(conn, f.table, f.id)
                                                       : reservationStillHeld(conn, f.table, f.id);
        if (!still) Refuse(kTakenOver, kTakenOverTitle);
    }
}

void noteReserved(const DbConn& conn, const QString& table, qint64 first, qint64 last)
{
    noteHeld(HeldForSave::Reservation, conn, table, first, last);
}

void dropReserved(const DbConn& conn, const QString& table, qint64 first, qint64 last)
{
    dropHeld(HeldForSave::Reservation, conn, table, first, last);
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

// The stored lock time ("dd-MMM-yyyy#HH:mm:ss") as the screens show a
// moment; a text of another shape as it is.
QString lockTimeText(const QString& stored)
{
    const QStringList parts = stored.split(u'#');
    if (parts.size() != 2) return stored;
    const QDate d = ParseDate(parts[0]);
    const QTime t = QTime::fromString(parts[1].trimmed(), QStringLiteral("HH:mm:ss"));
    if (!d.isValid() || !t.isValid()) return stored;
    return d.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + t.toString(QStringLiteral("hh:mm"));
}

// Who holds a record and where: two machines may sign in as one user.
QString lockHolderText(const LockAttempt& a)
{
    return a.computer.isEmpty() ? a.holder : a.holder + QStringLiteral(" on ") + a.computer;
}

bool lockOn(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo, const char* proc)
{
    if (!rs().MultiUserLock) return true;
    try {
        LockAttempt a = TryLock(conn, UserName, TabName, TabSrNo);
        if (a.staleOwn) {
            if (MsgBox(QStringLiteral("You left this record locked when Ovik 2.0 ended on this computer. ") + u'\n' +
                           QStringLiteral(" Lock Time = ") + lockTimeText(a.lockTime) + QStringLiteral(". Open it again?"),
                       MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("Record Locked.")) != MsgResult::Yes)
                return false;
            a = TryLock(conn, UserName, TabName, TabSrNo, true);
        }
        if (a.granted) return true;
        MsgBox(lockHolderText(a) + QStringLiteral(" is using this record. ") + u'\n' + QStringLiteral(" Lock Time = ") +
                   lockTimeText(a.lockTime) + u'.',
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
    if (held_) inForce_.emplace(cnCompany(), HeldForSave::Lock, TabName, TabSrNo);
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
    {
        QMutexLocker l(&g_heldMutex);
        g_held.clear();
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
