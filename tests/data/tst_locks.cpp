#include "Locks.h"
#include "RecordStore.h"
#include "RunState.h"
#include "SystemDb.h"
#include "TestEnv.h"

#include <QSysInfo>
#include <QtTest>
#include <atomic>
#include <barrier>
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

private:
    int locks(const DbConn& c) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(); }
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

void TstLocks::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    rs().MultiUserLock = true;
}

void TstLocks::lockIsRefusedToEveryoneElse()
{
    QVERIFY(modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Customers"), 7));
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(!modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Customers"), 7));
    // The holder is refused a second lock on the same record as well.
    QVERIFY(!modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Customers"), 7));
    QCOMPARE(env_->sink().boxes.size(), 2);
    const auto& box = env_->sink().boxes[0];
    QCOMPARE(box.title, QStringLiteral("Record Locked."));
    QCOMPARE(box.icon, MsgIcon::Critical);
    QVERIFY2(box.text.startsWith(QStringLiteral("Asha is using this record. \n Lock Time = ")), qPrintable(box.text));
    QVERIFY(box.text.endsWith(u'.'));
    QVERIFY(box.text.contains(u'#'));
    // Another record, or another list with the same id, is free.
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Customers"), 8));
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Suppliers"), 7));
    QCOMPARE(locks(c_), 3);
}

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
    modData::UnLockTab(QStringLiteral("ASHA"), QStringLiteral("GROUPS"), 3);
    QCOMPARE(locks(c_), 0);
}

void TstLocks::lockingSwitchedOff()
{
    rs().MultiUserLock = false;
    QVERIFY(modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Items"), 1));
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), 1));
    QCOMPARE(locks(c_), 0);
    c_.exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime) VALUES ('Asha', 'Items', 1, 'x')"));
    modData::UnLockTab(QStringLiteral("Asha"), QStringLiteral("Items"), 1);
    QCOMPARE(locks(c_), 1);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstLocks::databaseErrorRefusesTheLock()
{
    c_.exec(QStringLiteral("DROP TABLE TABLOCK"));
    QVERIFY(!modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Items"), 1));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].title.startsWith(QStringLiteral("Ovik 2.0 - Error No.= ")));
    modData::UnLockTab(QStringLiteral("Asha"), QStringLiteral("Items"), 1);
    QCOMPARE(env_->sink().boxes.size(), 2);
}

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
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Parties (TabSrNo int NOT NULL)"));
    const ConnectionSpec spec = env_->admin().connectionTo(QStringLiteral("DB1"));
    std::atomic<int> granted[kRounds] = {};
    QList<qint64> ids[2];
    QString failures[2];
    std::barrier sync(2);
    auto user = [&](int who) {
        const QString name = QStringLiteral("user%1").arg(who);
        try {
            ScopedConnection c(spec);
            for (int r = 0; r < kRounds; ++r) {
                sync.arrive_and_wait();
                if (TryLock(c.conn(), name, QStringLiteral("Parties"), r).granted) ++granted[r];
                ids[who] << modData::ReserveId(c.conn(), QStringLiteral("TAB_Parties"), name);
            }
        } catch (const OvikException& e) {
            failures[who] = e.info().description;
            sync.arrive_and_drop();
        }
    };
    std::thread a(user, 0), b(user, 1);
    a.join();
    b.join();
    QVERIFY2(failures[0].isEmpty() && failures[1].isEmpty(), qPrintable(failures[0] + failures[1]));
    for (int r = 0; r < kRounds; ++r) QCOMPARE(granted[r].load(), 1);
    QSet<qint64> all;
    for (const auto& l : ids)
        for (qint64 id : l) all.insert(id);
    QCOMPARE(all.size(), 2 * kRounds);
    QCOMPARE(locks(c_), kRounds);
}

QTEST_GUILESS_MAIN(TstLocks)
#include "tst_locks.moc"
