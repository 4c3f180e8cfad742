/*
 * Checks how runs of the program share records through lock rows in TABLOCK and reserved ids in
 * IDRESERVE, and how a run's presence decides whether its rows still hold. Simple cases play
 * several users within this process; races use two threads with a connection each; cases about
 * other sessions or killed runs start child processes and send them commands as text. The year
 * database and the system database each have a lock table of their own, so counts are taken per
 * connection. Refusals and errors are observed through the message sink of the test environment.
 */
#include "Locks.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Settings.h"
#include "SystemDb.h"
#include "OtherRun.h"
#include "TestEnv.h"
#include "SaveRefused.h"
#include "Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QtTest>
#include <atomic>
#include <barrier>
#include <optional>
#include <thread>

using namespace ovik;

class TstLocks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { env_.reset(); }

    void lockIsRefusedToEveryoneElse();
    void unlockReleasesOnlyOwnLocks();
    void lockNamesCompareWithoutCase();
    void lockingSwitchedOff();
    void databaseErrorRefusesTheLock();
    void systemLocks();
    void userLogAndExit();
    void twoConnectionsNeverShareALockOrAnId();
    void anotherSessionOfTheSameUserKeepsItsRows();
    void locksOfAnEndedRunAreTakenOver();
    void droppedConnectionIsReopenedOnce();
    void lockAttemptWaitsOutAShortSave();
    void workOnATakenRowIsRefused_data();
    void workOnATakenRowIsRefused();
    void presenceGoesWithTheRun();

private:
    // Opens the system database for tests that need cnSystem(). The steps build on one another:
    // the database must exist before the data source and the connection. The empty TAB_Items is
    // there for id reservation, whose first number on it is 1.
    void openSystem()
    {
        SystemDb::ensureDatabase(test::server());
        SystemDb::createDataSource();
        SystemDb::openSystemConnection();
        DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Items (TabSrNo int NOT NULL)"));
    }
    // Counts the reservations of all runs in the year database, not just this one's.
    int reserved() { return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(); }
    // What is left of run's presence on conn's database: its beat rows on
    // PostgreSQL, its lock file on SQLite.
    int presence(const DbConn& conn, const QString& run)
    {
        if (conn.backend() == Backend::PostgreSQL)
            return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM RUNBEAT WHERE RunId = ?"), {run}).toInt();
        // Yields 1 or 0, so a test can compare the same numbers on both backends.
        return QFile::exists(QFileInfo(conn.db().databaseName()).absolutePath() + QStringLiteral("/runs/") + run +
                             QStringLiteral(".lock"))
                   ? 1
                   : 0;
    }
    // Takes the connection because a lock in the year database and one in the system database are
    // separate rows in separate tables.
    int locks(const DbConn& c) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(); }
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

// Locking is switched on again for each test, since some tests turn it off in the shared run
// state.
void TstLocks::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    rs().MultiUserLock = true;
    // A killed run's rows are taken over two beats after its last.
    setRunBeatInterval(1000);
}

void TstLocks::lockIsRefusedToEveryoneElse()
{
    QVERIFY(modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Customers"), 7));
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(!modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Customers"), 7));
    // The holder is refused a second lock on the same record as well.
    QVERIFY(!modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Customers"), 7));
    // One box for each refusal; the granted lock before them showed none.
    QCOMPARE(env_->sink().boxes.size(), 2);
    const auto& box = env_->sink().boxes[0];
    QCOMPARE(box.title, QStringLiteral("Record Locked."));
    QCOMPARE(box.icon, MsgIcon::Critical);
    // Who and where (one user may sign in on two machines), and the time as
    // the screens show one.
    const QRegularExpression said(QStringLiteral("^Asha on %1 is using this record\\. \n Lock Time = "
                                                 "\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\.$")
                                      .arg(QRegularExpression::escape(QSysInfo::machineHostName())));
    // The host name is escaped in the pattern, so a dot in it matches only a dot.
    QVERIFY2(said.match(box.text).hasMatch(), qPrintable(box.text));
    // Another record, or another list with the same id, is free.
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Customers"), 8));
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Suppliers"), 7));
    // Customers 7, Customers 8 and Suppliers 7; the refused attempts left no rows.
    QCOMPARE(locks(c_), 3);
}

// A release has to name the holder: Ravi's call is silently without effect on Asha's row. Once
// Asha has released it, the same record is free for Ravi.
void TstLocks::unlockReleasesOnlyOwnLocks()
{
    QVERIFY(modData::LockTab(QStringLiteral("Asha"), QStringLiteral("II"), 12));
    modData::UnLockTab(QStringLiteral("Ravi"), QStringLiteral("II"), 12);
    QCOMPARE(locks(c_), 1);
    modData::UnLockTab(QStringLiteral("Asha"), QStringLiteral("II"), 12);
    QCOMPARE(locks(c_), 0);
    modData::UnLockTab(QStringLiteral("Asha"), QStringLiteral("II"), 12);  // no row: no error
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("II"), 12));
}

void TstLocks::lockNamesCompareWithoutCase()
{
    QVERIFY(modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Groups"), 3));
    QVERIFY(!modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("GROUPS"), 3));
    // The user name is compared without case as well, so ASHA releases the lock taken by Asha.
    modData::UnLockTab(QStringLiteral("ASHA"), QStringLiteral("GROUPS"), 3);
    QCOMPARE(locks(c_), 0);
}

// With locking off both users are granted the same record and nothing is written.
void TstLocks::lockingSwitchedOff()
{
    rs().MultiUserLock = false;
    QVERIFY(modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Items"), 1));
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), 1));
    QCOMPARE(locks(c_), 0);
    // Put in by hand, as LockTab writes no row in this mode. It carries the user, list and number
    // passed to UnLockTab, which must leave the table alone all the same.
    c_.exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime) VALUES ('Asha', 'Items', 1, 'x')"));
    modData::UnLockTab(QStringLiteral("Asha"), QStringLiteral("Items"), 1);
    QCOMPARE(locks(c_), 1);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// A failing lock table counts as a refusal, so nobody edits a record without protection. The
// release reports its own failure too, which makes the second box.
void TstLocks::databaseErrorRefusesTheLock()
{
    c_.exec(QStringLiteral("DROP TABLE TABLOCK"));
    QVERIFY(!modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Items"), 1));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].title.startsWith(QStringLiteral("Ovik 2.0 - Error No.= ")));
    modData::UnLockTab(QStringLiteral("Asha"), QStringLiteral("Items"), 1);
    QCOMPARE(env_->sink().boxes.size(), 2);
}

// A system lock excludes other users just as a year lock does, but is stored in the system
// database.
void TstLocks::systemLocks()
{
    SystemDb::ensureDatabase(test::server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    QVERIFY(modData::LockSYSTab(QStringLiteral("Asha"), QStringLiteral("USRS"), 2));
    QVERIFY(!modData::LockSYSTab(QStringLiteral("Ravi"), QStringLiteral("USRS"), 2));
    QCOMPARE(locks(cnSystem()), 1);
    QCOMPARE(locks(c_), 0);  // the year's table is another one
    modData::UnLockSYSTab(QStringLiteral("Asha"), QStringLiteral("USRS"), 2);
    QCOMPARE(locks(cnSystem()), 0);
}

// Both users are played by this one run, so leaving has to go by user: Asha's log entry, her locks
// in both databases and her reserved id disappear, while Ravi's log entry and lock stay.
void TstLocks::userLogAndExit()
{
    SystemDb::ensureDatabase(test::server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    rs().MultiUserLock = true;
    modData::LogUserSignIn(1, QStringLiteral("Asha"));
    modData::LogUserSignIn(2, QStringLiteral("Ravi"));
    QSqlQuery q = cnSystem().exec(QStringLiteral("SELECT UserName, ComputerName, LoginTime FROM USRLOG WHERE UserID=1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QSysInfo::machineHostName());
    QVERIFY(!q.value(2).isNull());
    QVERIFY(modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Items"), 1));
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), 2));
    QVERIFY(modData::LockSYSTab(QStringLiteral("Asha"), QStringLiteral("USRS"), 2));
    // ReserveId is given the name of a table, so that table has to exist first.
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Items (TabSrNo int NOT NULL)"));
    modData::ReserveId(c_, QStringLiteral("TAB_Items"), QStringLiteral("Asha"));

    modData::RemoveUserSession(1, QStringLiteral("Asha"));
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRLOG")).toInt(), 1);
    QCOMPARE(locks(cnSystem()), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT UserName FROM TABLOCK")).toString(), QStringLiteral("Ravi"));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Two users at once against the same records: every lock goes to exactly
// one of them, and no id is handed to both.
void TstLocks::twoConnectionsNeverShareALockOrAnId()
{
    constexpr int kRounds = 60;
    // TAB_Parties comes with the year template.
    const ConnectionSpec spec = env_->admin().connectionTo(QStringLiteral("DB1"));
    // Both threads may raise the same counter, hence atomics. Ids and failure texts have one slot
    // per thread and are read only after the joins, so they need no guard.
    std::atomic<int> granted[kRounds] = {};
    QList<qint64> ids[2];
    QString failures[2];
    // Brings both threads together at the start of each round, so that they compete for the same
    // record number at nearly the same moment.
    std::barrier sync(2);
    auto user = [&](int who) {
        const QString name = QStringLiteral("user%1").arg(who);
        try {
            // Opened inside the thread because a Qt SQL connection may only be used by the thread
            // that created it.
            ScopedConnection c(spec);
            for (int r = 0; r < kRounds; ++r) {
                sync.arrive_and_wait();
                if (TryLock(c.conn(), name, QStringLiteral("Parties"), r).granted) ++granted[r];
                ids[who] << modData::ReserveId(c.conn(), QStringLiteral("TAB_Parties"), name);
            }
        } catch (const OvikException& e) {
            failures[who] = e.info().description;
            // Takes the failed thread out of the barrier; otherwise the other one would wait for
            // it forever and the joins would never return.
            sync.arrive_and_drop();
        }
    };
    std::thread a(user, 0), b(user, 1);
    a.join();
    b.join();
    QVERIFY2(failures[0].isEmpty() && failures[1].isEmpty(), qPrintable(failures[0] + failures[1]));
    // A count of 2 would mean a shared lock, 0 a record that neither got.
    for (int r = 0; r < kRounds; ++r) QCOMPARE(granted[r].load(), 1);
    QSet<qint64> all;
    for (const auto& l : ids)
        for (qint64 id : l) all.insert(id);
    // A set drops duplicates, so 2 * 60 = 120 entries prove that no id was handed out twice.
    QCOMPARE(all.size(), 2 * kRounds);
    QCOMPARE(locks(c_), kRounds);
}

// "Admin" signed in on two machines: one session's exit, and a log-in with
// locking off, leave the other's locks and reserved ids alone.
void TstLocks::anotherSessionOfTheSameUserKeepsItsRows()
{
    openSystem();
    // A separate process on the same databases, under the same user name but with a run id of its
    // own.
    test::OtherRun other(env_->prefix(), QStringLiteral("Admin"));
    QCOMPARE(other.ask(QStringLiteral("lock Items 1")), QStringLiteral("granted"));
    QCOMPARE(other.ask(QStringLiteral("locksys USRS 2")), QStringLiteral("granted"));
    const qint64 theirs = other.ask(QStringLiteral("reserve TAB_Items")).toLongLong();
    QCOMPARE(theirs, 1);

    modData::LogUserSignIn(1, QStringLiteral("Admin"));
    QVERIFY(modData::LockTab(QStringLiteral("Admin"), QStringLiteral("Items"), 5));
    modData::RemoveUserSession(1, QStringLiteral("Admin"));
    // Only the other run's rows are left: Items 1, USRS 2 and its reserved id. This run's lock on
    // Items 5 went with its exit.
    QCOMPARE(locks(c_), 1);
    QCOMPARE(locks(cnSystem()), 1);
    QCOMPARE(reserved(), 1);
    // The other run took locks but never signed in, so there is no log entry of its own to remain.
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRLOG")).toInt(), 0);

    QVERIFY(!modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), 1));
    QVERIFY(env_->sink().boxes.last().text.startsWith(QStringLiteral("Admin on ") + QSysInfo::machineHostName() +
                                                      QStringLiteral(" is using this record. ")));
    // The foreign reservation still counts, so a different number is given out. That makes two
    // reservations, which ClearLocks below leaves in place.
    QVERIFY(modData::ReserveId(c_, QStringLiteral("TAB_Items"), QStringLiteral("Ravi")) != theirs);

    rs().MultiUserLock = false;
    modData::ClearLocks(c_);
    QCOMPARE(locks(c_), 1);
    QCOMPARE(reserved(), 2);
}

// A run killed while it held locks and ids: its rows are stale. Another
// user's are taken over at once, one's own after a question, and a log-in
// with locking off clears the stale locks only.
void TstLocks::locksOfAnEndedRunAreTakenOver()
{
    openSystem();
    const QString me = QStringLiteral("Asha");
    test::OtherRun ravi(env_->prefix(), QStringLiteral("Ravi"));
    // Same user name as this run but another process, which separates the case of one's own stale
    // lock from that of somebody else's.
    test::OtherRun mine(env_->prefix(), me);
    QCOMPARE(ravi.ask(QStringLiteral("lock Items 1")), QStringLiteral("granted"));
    QCOMPARE(ravi.ask(QStringLiteral("lock Items 3")), QStringLiteral("granted"));
    QCOMPARE(ravi.ask(QStringLiteral("locksys USRS 2")), QStringLiteral("granted"));
    QCOMPARE(ravi.ask(QStringLiteral("reserve TAB_Items")), QStringLiteral("1"));
    QCOMPARE(mine.ask(QStringLiteral("lock Items 2")), QStringLiteral("granted"));
    // While they run, their rows hold.
    QVERIFY(!modData::LockTab(me, QStringLiteral("Items"), 1));
    QVERIFY(!modData::LockTab(me, QStringLiteral("Items"), 2));
    // Gets 2 because Ravi's living run holds 1. It is released at once, so that the later
    // reservation can show 1 becoming free.
    QCOMPARE(modData::ReserveId(c_, QStringLiteral("TAB_Items"), me), 2);
    modData::ReleaseId(c_, QStringLiteral("TAB_Items"), 2);
    QCOMPARE(env_->sink().boxes.size(), 2);

    ravi.kill9();
    mine.kill9();
    // The server notices a killed client's session a moment later.
    QTRY_VERIFY_WITH_TIMEOUT(!runIsAlive(c_, ravi.runId) && !runIsAlive(cnSystem(), ravi.runId), 10000);
    // Waiting is necessary: until the run counts as ended its rows still hold, and the takeovers
    // below would be refused.
    QTRY_VERIFY_WITH_TIMEOUT(!runIsAlive(c_, mine.runId), 10000);

    QVERIFY(modData::LockTab(me, QStringLiteral("Items"), 1));
    QVERIFY(modData::LockSYSTab(me, QStringLiteral("USRS"), 2));
    // Still the two boxes from before the kill, so both takeovers went through without a message.
    QCOMPARE(env_->sink().boxes.size(), 2);
    // Ravi's stale reservation no longer blocks the number, so it is 1 again and not 2.
    QCOMPARE(modData::ReserveId(c_, QStringLiteral("TAB_Items"), me), 1);

    // The sink answers questions in this order: the first attempt is declined and leaves the lock
    // refused, the second is accepted.
    env_->sink().answers = {MsgResult::No, MsgResult::Yes};
    QVERIFY(!modData::LockTab(me, QStringLiteral("Items"), 2));
    QCOMPARE(env_->sink().boxes.size(), 3);
    QCOMPARE(env_->sink().boxes.last().buttons, MsgButtons::YesNo);
    QCOMPARE(env_->sink().boxes.last().title, QStringLiteral("Record Locked."));
    QVERIFY(modData::LockTab(me, QStringLiteral("Items"), 2));
    // Taking over puts this run's id on the row, so from now on it counts as held by a living run.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT RunId FROM TABLOCK WHERE TabSrNo = 2")).toString(), rs().RunId);

    rs().MultiUserLock = false;
    modData::ClearLocks(c_);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE TabSrNo = 3")).toInt(), 0);
    // Items 3 was stale and is gone; Items 1 and 2 now belong to this run and stay, although
    // locking is off.
    QCOMPARE(locks(c_), 2);
    QCOMPARE(reserved(), 1);
}

// The server ended the year's session (a restart): the next statement
// outside a transaction reopens the connection first, a write as well (it
// never reached the server); inside a transaction the failure is reported.
void TstLocks::droppedConnectionIsReopenedOnce()
{
    if (test::backend() != Backend::PostgreSQL) QSKIP("the server ends sessions on PostgreSQL only");
    // A second session is needed to end the first and to watch it disappear.
    ScopedConnection admin(env_->admin().connectionTo(QStringLiteral("DB1")));
    auto dropYear = [&] {
        const QVariant pid = c_.scalar(QStringLiteral("SELECT pg_backend_pid()"));
        admin->exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        // pg_terminate_backend only signals the session and does not wait for its end. The loop
        // polls for up to 200 * 50 ms = 10 seconds, so the next statement really meets a dead
        // connection.
        for (int i = 0; i < 200; ++i) {
            if (admin->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() == 0)
                break;
            QThread::msleep(50);
        }
        return pid;
    };
    const QVariant first = dropYear();
    // Goes through cnCompany() while the next line asks c_: the reopened session must serve both,
    // and its process id must differ from the old one.
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
    QVERIFY(c_.scalar(QStringLiteral("SELECT pg_backend_pid()")) != first);

    dropYear();
    // One affected row here and a count of one afterwards show that the write was carried out
    // once, not lost and not repeated.
    QCOMPARE(c_.execute(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo) VALUES ('A', 'B', 1)")), 1);
    QCOMPARE(locks(c_), 1);

    {
        // Reopening here would silently lose what the transaction had done before, so the
        // statement has to fail with an error that isServerAway recognises.
        TransactionScope t(c_);
        dropYear();
        try {
            c_.exec(QStringLiteral("SELECT COUNT(*) FROM TABLOCK"));
            QFAIL("the transaction's connection was lost");
        } catch (const OvikException& e) {
            QVERIFY(isServerAway(e.info()));
        }
    }
}

void TstLocks::lockAttemptWaitsOutAShortSave()
{
    // Another machine's save holds the lock table a little longer than one
    // busy wait: the attempt waits once more instead of failing.
    c_.exec(c_.backend() == Backend::PostgreSQL ? QStringLiteral("SET lock_timeout = '500ms'")
                                                : QStringLiteral("PRAGMA busy_timeout = 500"));
    // Read before the thread starts, which then opens a connection of its own to the same
    // database.
    const ConnectionSpec spec = connectionSpecOf(c_.name());
    std::atomic<bool> holding{false};
    std::thread saver([&] {
        ScopedConnection other(spec);
        // A plain BEGIN in SQLite takes no lock until the first statement; IMMEDIATE takes the
        // write lock at once.
        other->exec(other->backend() == Backend::PostgreSQL ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        other->exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime) "
                                   "VALUES ('Ravi', 'Items', 1, 'x')"));
        holding = true;
        // Chosen to lie between one wait of 500 ms and two of 1000 ms: the first wait runs out,
        // the second ends in success.
        QThread::msleep(750);
        // Rolled back, so the record is free again and the waiting attempt can be granted.
        other->exec(QStringLiteral("ROLLBACK"));
    });
    while (!holding) QThread::msleep(5);
    const bool granted = modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Items"), 1);
    // Joined before the checks, because QVERIFY returns on failure and destroying a thread that is
    // still joinable ends the program.
    saver.join();
    QVERIFY(granted);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Work under a lock or a reserved id (a save while the window holds them)
// whose row another run took over, as it takes a dead run's, or that went:
// refused inside its transaction, nothing written. Rows the run never wrote
// (locking off) are not checked.
void TstLocks::workOnATakenRowIsRefused_data()
{
    QTest::addColumn<QString>("guard");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("refused");
    QTest::newRow("lock taken over") << "lock" << "taken over" << true;
    QTest::newRow("lock gone") << "lock" << "gone" << true;
    QTest::newRow("lock kept") << "lock" << "" << false;
    QTest::newRow("id taken over") << "id" << "taken over" << true;
    QTest::newRow("id gone") << "id" << "gone" << true;
    QTest::newRow("id kept") << "id" << "" << false;
    // Here the row belongs to another run from the start, but this run wrote none of its own, so
    // there is nothing to check and the work goes through.
    QTest::newRow("locking off") << "lock" << "another's row" << false;
}

void TstLocks::workOnATakenRowIsRefused()
{
    QFETCH(QString, guard);
    QFETCH(QString, change);
    QFETCH(bool, refused);
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Items (TabSrNo int NOT NULL)"));
    // Any run id will do, as long as it is not this run's.
    const QString other = QStringLiteral("0f0e0d0c-0b0a-0908-0706-050403020100");
    rs().MultiUserLock = change != u"another's row";
    // Declared outside the branches so that the guard lives through the transactions below, as it
    // would while a window is open.
    std::optional<modData::RecordLock> lock;
    std::optional<modData::ReservedId> id;
    qint64 n = 1;
    if (guard == u"lock") {
        lock.emplace(QStringLiteral("Asha"), QStringLiteral("Items"), 1);
        // Also true with locking off, when the guard has written no row.
        QVERIFY(lock->held());
    } else {
        id.emplace(c_, QStringLiteral("TAB_Items"), QStringLiteral("Asha"));
        n = id->id();
    }
    const QString table = guard == u"lock" ? QStringLiteral("TABLOCK") : QStringLiteral("IDRESERVE");
    // Locks are filed under the list name, reservations under the table name.
    const QString name = guard == u"lock" ? QStringLiteral("Items") : QStringLiteral("TAB_Items");
    // Changes the row in place, so it is still found under the same name and number and only its
    // holder tells that it was taken.
    if (change == u"taken over")
        c_.exec(QStringLiteral("UPDATE ") + table +
                    QStringLiteral(" SET UserName = 'Ravi', ComputerName = 'SHOP-2', RunId = ? WHERE TabName = ? AND "
                                   "TabSrNo = ?"),
                {other, name, n});
    else if (change == u"gone")
        c_.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE TabName = ? AND TabSrNo = ?"), {name, n});
    else if (change == u"another's row")
        c_.exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime, ComputerName, RunId) "
                               "VALUES ('Ravi', 'Items', 1, 'x', 'SHOP-2', ?)"),
                {other});
    // Stays empty when the work is committed, which is the expected value for the rows not
    // refused.
    QString said;
    try {
        TransactionScope t(c_);
        c_.exec(QStringLiteral("INSERT INTO TAB_Items (TabSrNo) VALUES (?)"), {n});
        t.commit();
    } catch (const SaveRefused& r) {
        said = r.text + u'|' + r.title;
    }
    QCOMPARE(said, refused ? kTakenOver + QStringLiteral("|Record Locked.") : QString());
    // The count shows that a refused insert left nothing behind and that an allowed one was
    // committed.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Items")).toInt(), refused ? 0 : 1);
    // Shown as the refusal it is when it reaches the error reporter.
    if (refused) {
        try {
            // Opening the scope is enough to be refused while the guard is alive; no statement is
            // needed.
            TransactionScope t(c_);
        } catch (...) {
            // Called within the catch block, where the exception is still current. The refusal
            // must appear with its own text and title, not as a program error.
            ErrorIn(QStringLiteral("dlgItem.cmdSave_Click"));
        }
        QCOMPARE(env_->sink().texts(), QStringList{kTakenOver});
        QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Record Locked."));
    }
}

// A run that ends normally leaves no presence behind, nor does a year it
// leaves; a killed run's is taken over, on PostgreSQL once two beats have
// passed, and goes with it.
void TstLocks::presenceGoesWithTheRun()
{
    openSystem();
    test::OtherRun ended(env_->prefix(), QStringLiteral("Ravi"));
    test::OtherRun killed(env_->prefix(), QStringLiteral("Mohan"));
    QCOMPARE(ended.ask(QStringLiteral("lock Items 1")), QStringLiteral("granted"));
    QCOMPARE(ended.ask(QStringLiteral("signin 2")), QStringLiteral("done"));
    QCOMPARE(killed.ask(QStringLiteral("lock Items 2")), QStringLiteral("granted"));
    QCOMPARE(presence(c_, ended.runId), 1);
    // The orderly way out, as opposed to the kill below; the process must have ended before its
    // presence is looked up.
    QCOMPARE(ended.ask(QStringLiteral("exit 2")), QStringLiteral("done"));
    QVERIFY(ended.waitForEnd());
    QCOMPARE(presence(c_, ended.runId), 0);
    QCOMPARE(presence(cnSystem(), ended.runId), 0);

    killed.kill9();
    bool taken = false;
    // QTRY_VERIFY evaluates its expression repeatedly, and once more after it came true. A second
    // attempt on a lock this run already holds would be refused, so the first success is kept in
    // taken and ends the trying.
    QTRY_VERIFY_WITH_TIMEOUT(taken = taken || TryLock(c_, QStringLiteral("Asha"), QStringLiteral("Items"), 2).granted,
                             10000);
    // The takeover removes the dead run's presence along with its claim on the record.
    QCOMPARE(presence(c_, killed.runId), 0);

    // What follows checks the beat row that closing a year's connection takes away, which exists
    // on PostgreSQL only.
    if (c_.backend() != Backend::PostgreSQL) return;
    QCOMPARE(presence(c_, rs().RunId), 1);
    // Opened before the close, since the year's own connection cannot be asked afterwards.
    ScopedConnection other(env_->admin().connectionTo(QStringLiteral("DB1")));
    closeConnection(c_.name());
    QCOMPARE(presence(other.conn(), rs().RunId), 0);
}

// Written out instead of QTEST_MAIN because the executable has two roles: started as a child it
// carries out the commands of an OtherRun, otherwise it runs the tests. The child check has to
// come first, or a child would start the whole suite again.
int main(int argc, char** argv)
{
    if (test::OtherRun::isChild(argc, argv)) return test::OtherRun::runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TstLocks tc;
// Part of what QTEST_MAIN would do; it tells Qt Test where the source lies, for finding test data.
QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_locks.moc"
