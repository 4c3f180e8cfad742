#include "Decimal.h"
#include "Formula.h"
#include "Locks.h"
#include "OtherRun.h"
#include "RecordStore.h"
#include "ReportQuery.h"
#include "RunState.h"
#include "ServerControl.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "Transaction.h"

#include <QSysInfo>
#include <QtTest>

using namespace ovik;

// The database server restarts or goes away while runs are signed in: live
// runs keep their locks and reserved ids, connections come back, releases
// wait for the server, Exit ends the run all the same.
class TstOutage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void liveRunKeepsItsRowsAcrossARestart();
    void connectionsComeBack();
    void failedReleaseIsDoneWhenTheServerIsBack();
    void exitWithTheServerDown();

private:
    int rowsOf(const DbConn& c, const QString& table, const QString& runId)
    {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE RunId = ?"), {runId})
            .toInt();
    }
    // Whether runId holds its presence lock on the year's database.
    bool marked(const QString& runId)
    {
        return runIsAlive(c_, runId) &&
               c_.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND pid <> "
                                        "pg_backend_pid() AND granted"))
                       .toInt() > 0;
    }
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

void TstOutage::init()
{
    OVIK_REQUIRE_SERVER_CONTROL();
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    rs().MultiUserLock = true;
    SystemDb::ensureDatabase(test::server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Items (TabSrNo int NOT NULL)"));
    // Long enough for a restart on a busy machine to fit well inside twice
    // the beat.
    setRunBeatInterval(6000);
}

void TstOutage::cleanup()
{
    test::ensureServerStarted();
    env_.reset();
    setRunBeatInterval(30000);
}

// Run A holds a lock and a reservation; the server restarts. Another run is
// refused both, before and after A has taken its presence back; once A is
// killed, its rows are taken over after two beats.
void TstOutage::liveRunKeepsItsRowsAcrossARestart()
{
    test::OtherRun asha(env_->prefix(), QStringLiteral("Asha"), 6000);
    QCOMPARE(asha.ask(QStringLiteral("lock Items 1")), QStringLiteral("granted"));
    QCOMPARE(asha.ask(QStringLiteral("reserve TAB_Items")), QStringLiteral("1"));

    test::restartServer();
    QVERIFY(!modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), 1));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(env_->sink().boxes[0].text.startsWith(QStringLiteral("Asha on ") + QSysInfo::machineHostName() + QStringLiteral(" is using this record. ")),
             qPrintable(env_->sink().boxes[0].text));
    QCOMPARE(modData::ReserveId(c_, QStringLiteral("TAB_Items"), QStringLiteral("Ravi")), 2);

    // A takes its presence back on its own (its beat reopens the connection).
    QTRY_VERIFY_WITH_TIMEOUT(marked(asha.runId), 30000);
    QVERIFY(!modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), 1));
    QCOMPARE(asha.ask(QStringLiteral("lock Items 2")), QStringLiteral("granted"));

    asha.kill9();
    QTRY_VERIFY_WITH_TIMEOUT(!runIsAlive(c_, asha.runId), 40000);
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), 1));
    QCOMPARE(modData::ReserveId(c_, QStringLiteral("TAB_Items"), QStringLiteral("Ravi")), 3);
    QCOMPARE(rowsOf(c_, QStringLiteral("IDRESERVE"), asha.runId), 0);
    QCOMPARE(env_->sink().boxes.size(), 2);
}

// While the server is away every statement fails with the one message, the
// companions' too (a list's rows, a report, a formula), and a transaction
// reports; once it is back the same connections work at the first try, a
// write sent first after a restart included, and so do the companions'
// handles kept meanwhile (a list keeps its rows' connection).
void TstOutage::connectionsComeBack()
{
    const DbConn rows = readOnlyCompanion(c_);
    const DbConn users = readOnlyCompanion(cnSystem());
    // The roads of a list's rows, a report and a formula.
    auto listed = [&] { return rows.scalar(QStringLiteral("SELECT 1")).toInt() + users.scalar(QStringLiteral("SELECT 1")).toInt(); };
    auto reported = [&] {
        QSqlQuery q = reportQuery(c_, QStringLiteral("SELECT 1"), QStringLiteral("Sales"));
        return q.next() ? q.value(0).toInt() : 0;
    };
    auto worked = [&] { return modData::EvalFormula(QStringLiteral("2*3"), c_); };
    QCOMPARE(listed(), 2);
    QCOMPARE(reported(), 1);
    test::stopServer();
    auto away = [](auto&& f) {
        try {
            f();
        } catch (const OvikException& e) {
            return isServerAway(e.info()) ? QString() : e.info().description;
        }
        return QStringLiteral("no failure");
    };
    QCOMPARE(away([&] { c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")); }), QString());
    QCOMPARE(away([&] { c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")); }), QString());
    QCOMPARE(away([&] { readOnlyCompanion(c_).scalar(QStringLiteral("SELECT 1")); }), QString());
    QCOMPARE(away([&] { rows.scalar(QStringLiteral("SELECT 1")); }), QString());
    QCOMPARE(away([&] { users.scalar(QStringLiteral("SELECT 1")); }), QString());
    QCOMPARE(away(reported), QString());
    QCOMPARE(away(worked), QString());
    QCOMPARE(away([&] {
                 TransactionScope t(c_);
                 c_.exec(QStringLiteral("INSERT INTO TAB_Items (TabSrNo) VALUES (1)"));
                 t.commit();
             }),
             QString());
    QVERIFY(c_.isValid());  // still the open year, waiting for the server

    test::startServer();
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Items")).toInt(), 0);
    QCOMPARE(readOnlyCompanion(c_).scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    QCOMPARE(listed(), 2);
    QCOMPARE(reported(), 1);
    QCOMPARE(worked(), Decimal(6));

    // After a restart each works at the first try, whichever comes first;
    // a list's rows first bring the run's presence back on its year, before
    // another machine could take its lock for a dead run's.
    QVERIFY(modData::LockTab(QStringLiteral("Asha"), QStringLiteral("Items"), 9));
    test::restartServer();
    QCOMPARE(listed(), 2);
    {
        ScopedConnection other(env_->admin().connectionTo(QStringLiteral("DB1")));
        QCOMPARE(other.conn()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND granted"))
                     .toInt(),
                 1);
    }
    test::restartServer();
    QCOMPARE(reported(), 1);
    test::restartServer();
    QCOMPARE(worked(), Decimal(6));
    QCOMPARE(listed(), 2);
    QCOMPARE(reported(), 1);

    test::restartServer();
    QCOMPARE(c_.execute(QStringLiteral("INSERT INTO TAB_Items (TabSrNo) VALUES (1)")), 1);
    test::restartServer();
    {
        TransactionScope t(c_);
        c_.exec(QStringLiteral("INSERT INTO TAB_Items (TabSrNo) VALUES (2)"));
        t.commit();
    }
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Items")).toInt(), 2);
}

// A window closed while the server is away gives back its lock and id
// later: nothing is shown, the run's own next lock of the record is granted,
// and once the release is done the record opens for others.
void TstOutage::failedReleaseIsDoneWhenTheServerIsBack()
{
    const QString me = QStringLiteral("Asha");
    QVERIFY(modData::LockTab(me, QStringLiteral("Items"), 5));
    QVERIFY(modData::LockTab(me, QStringLiteral("Items"), 6));
    const qint64 id = modData::ReserveId(c_, QStringLiteral("TAB_Items"), me);
    test::stopServer();
    modData::UnLockTab(me, QStringLiteral("Items"), 5);
    modData::UnLockTab(me, QStringLiteral("Items"), 6);
    modData::ReleaseId(c_, QStringLiteral("TAB_Items"), id);
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(pendingGiveBacks(), 3);
    test::startServer();

    QVERIFY(modData::LockTab(me, QStringLiteral("Items"), 5));
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(pendingGiveBacks(), 0);
    test::OtherRun ravi(env_->prefix(), QStringLiteral("Ravi"));
    QCOMPARE(ravi.ask(QStringLiteral("lock Items 6")), QStringLiteral("granted"));
    QCOMPARE(ravi.ask(QStringLiteral("lock Items 5")), QStringLiteral("refused"));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);

    // The run's releases wait for the server in the other run too, and its
    // beat does them without another action.
    test::stopServer();
    QCOMPARE(ravi.ask(QStringLiteral("unlock Items 6")), QStringLiteral("done"));
    QCOMPARE(ravi.ask(QStringLiteral("pending")), QStringLiteral("1"));
    test::startServer();
    QTRY_COMPARE_WITH_TIMEOUT(ravi.ask(QStringLiteral("pending")), QStringLiteral("0"), 10000);
    QVERIFY(modData::LockTab(me, QStringLiteral("Items"), 6));
}

// Exit while the server is down ends the run with nothing shown; its
// sign-in row, locks and reservations go as a dead run's once the server is back.
void TstOutage::exitWithTheServerDown()
{
    test::OtherRun asha(env_->prefix(), QStringLiteral("Asha"), 6000);
    QCOMPARE(asha.ask(QStringLiteral("signin 7")), QStringLiteral("done"));
    QCOMPARE(asha.ask(QStringLiteral("lock Items 9")), QStringLiteral("granted"));
    test::stopServer();
    QCOMPARE(asha.ask(QStringLiteral("exit 7")), QStringLiteral("done"));
    QVERIFY(asha.waitForEnd());
    test::startServer();

    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRLOG WHERE UserID = 7")).toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!runIsAlive(cnSystem(), asha.runId), 40000);
    modData::LogUserSignIn(1, QStringLiteral("Ravi"));
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRLOG WHERE UserID = 7")).toInt(), 0);
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), 9));
    QVERIFY(env_->sink().boxes.isEmpty());
}

int main(int argc, char** argv)
{
    if (test::OtherRun::isChild(argc, argv)) return test::OtherRun::runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TstOutage tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_outage.moc"
