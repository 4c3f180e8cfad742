#include "MDIMain.h"
#include "PasswordHash.h"
#include "RunState.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "ShellDialogs.h"
#include "Startup.h"
#include "SystemDb.h"
#include "TestEnv.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace ovik;
using namespace ovik::shell;

namespace {

// What the scripted first-run and server dialogs are given.
struct Script {
    bool onServer = false;
    ServerSpec server;
    bool test = false;          // Test before OK
    QString password = QStringLiteral("adm1n-pass");
    QString adminPassword;      // the administrator's, asked before "Server..."
    QStringList seen;
};

}  // namespace

class TstFirstRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstRunOnAServer_data();
    void firstRunOnAServer();
    void secondMachineGoesToSignIn();
    void askedAgainTheDataMayMove();
    void serverAsksTheAdministrator_data();
    void serverAsksTheAdministrator();

private:
    // The settings of a machine that never ran the program; only the
    // installation's database prefix is kept, so the test's databases stay apart.
    void freshMachine();
    bool firstRunOnTheTestServer();
    QString stored(const char* key) const { return Config::value(QString::fromLatin1(key)).toString(); }

    std::unique_ptr<test::TestEnv> env_;
    Script script_;
};

void TstFirstRun::init()
{
    env_ = std::make_unique<test::TestEnv>();
    script_ = Script{};
    test::scriptDialogs(script_.seen, [this](QDialog& d) -> int {
        if (auto* f = qobject_cast<dlgFirstRun*>(&d)) {
            if (script_.onServer) {
                f->optServer->click();
                f->txtServer->setText(script_.server.server);
                f->txtLogin->setText(script_.server.user);
                f->txtServerPassword->setText(script_.server.password);
            } else {
                f->optLocal->click();
            }
            if (f->txtPassword->isVisibleTo(f)) {
                QTest::keyClicks(f->txtPassword, script_.password);
                QTest::keyClicks(f->txtConfirm, script_.password);
            }
            if (script_.test) f->cmdTest->click();
            f->cmdOK->click();
            if (d.result() != QDialog::Accepted) d.reject();
        } else if (auto* a = qobject_cast<dlgAdminPassword*>(&d)) {
            QTest::keyClicks(a->txtPassword, script_.adminPassword);
            a->cmdOK->click();
        } else {
            d.reject();
        }
        return d.result();
    });
}

void TstFirstRun::cleanup()
{
    setDialogRunner({});
    env_.reset();
}

void TstFirstRun::freshMachine()
{
    closeConnection(kSystemConnection);
    closeConnection(kReportsConnection);
    const QString prefix = Config::DatabasePrefix();
    QFile::remove(settingsFilePath());
    Config::setDatabasePrefix(prefix);
    rs().resetAll();
    script_.seen.clear();
}

bool TstFirstRun::firstRunOnTheTestServer()
{
    script_.onServer = true;
    script_.server = test::serverFor(Backend::PostgreSQL);
    return PrepareSystemDatabase();
}

void TstFirstRun::firstRunOnAServer_data()
{
    QTest::addColumn<QString>("login");   // empty: the test server's
    QTest::addColumn<bool>("test");
    QTest::addColumn<QString>("message");  // empty: the run goes through
    QTest::newRow("unknown login") << "nobody_here" << false << "The database server \"";
    QTest::newRow("unknown login, tested") << "nobody_here" << true << "The database server \"";
    QTest::newRow("no login") << " " << false << "Enter the login name of the server.";
    QTest::newRow("the test server") << "" << false << "";
    QTest::newRow("the test server, tested") << "" << true << "The connection to the server succeeded.";
}

// The first run told to use a server: nothing is kept until the server
// answers; then the system database is made there and the settings hold the
// login as they read it back.
void TstFirstRun::firstRunOnAServer()
{
    if (test::backend() != Backend::PostgreSQL) QSKIP("needs the PostgreSQL test server (OVIK_TEST_BACKEND=postgresql)");
    QFETCH(QString, login);
    QFETCH(bool, test);
    QFETCH(QString, message);
    freshMachine();
    script_.onServer = true;
    script_.server = test::serverFor(Backend::PostgreSQL);
    if (!login.isEmpty()) script_.server.user = login;
    script_.server.password = QStringLiteral("Srv#Pass5");  // the test server trusts its logins
    script_.test = test;
    const bool good = login.isEmpty();
    QCOMPARE(PrepareSystemDatabase(), good);
    const QStringList texts = env_->sink().texts();
    if (!message.isEmpty()) {
        QVERIFY2(!texts.isEmpty() && texts.first().startsWith(message), qPrintable(texts.join(u'|')));
        for (const QString& t : texts) QVERIFY2(!t.contains(QStringLiteral("Srv#Pass5")), qPrintable(t));
    } else {
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(u'|')));
    }
    if (!good) {
        QVERIFY(!Config::value(QStringLiteral("DBType")).isValid());
        QVERIFY(!Config::value(QStringLiteral("ServerName")).isValid());
        QVERIFY(!Config::value(QStringLiteral("DBUserName")).isValid());
        QVERIFY(!Config::value(QStringLiteral("DBUserPassword")).isValid());
        QVERIFY(Config::FirstRun());
        QVERIFY(!env_->admin().exists(SystemDb::Name));
        return;
    }
    QVERIFY(env_->admin().exists(SystemDb::Name));
    QVERIFY(cnSystem().isValid());
    QVERIFY(!Config::FirstRun());
    QCOMPARE(Config::DBType(), Backend::PostgreSQL);
    QCOMPARE(Config::ServerName(), script_.server.server);
    QCOMPARE(Config::DBUserName(), script_.server.user);
    QCOMPARE(Config::DBUserPassword(), QStringLiteral("Srv#Pass5"));
    // The login name as typed, the password never in the clear.
    QCOMPARE(stored("DBUserName"), script_.server.user);
    QFile f(settingsFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("Srv#Pass5"));
    QVERIFY(PasswordHash::verify(
        cnSystem().scalar(QStringLiteral("SELECT Password FROM USRS WHERE UserID = 1")).toString(), script_.password));

    // The next start on this machine asks nothing.
    closeConnection(kSystemConnection);
    script_.seen.clear();
    QVERIFY(PrepareSystemDatabase());
    QVERIFY(script_.seen.isEmpty());
}

// A second machine pointed at a server that already holds the system
// database makes nothing and keeps the administrator's password.
void TstFirstRun::secondMachineGoesToSignIn()
{
    if (test::backend() != Backend::PostgreSQL) QSKIP("needs the PostgreSQL test server (OVIK_TEST_BACKEND=postgresql)");
    freshMachine();
    QVERIFY(firstRunOnTheTestServer());
    const QString hash = cnSystem().scalar(QStringLiteral("SELECT Password FROM USRS WHERE UserID = 1")).toString();
    const QStringList before = env_->admin().databases();

    freshMachine();
    script_.password.clear();  // no administrator's password is asked for
    QVERIFY(firstRunOnTheTestServer());
    QCOMPARE(script_.seen, QStringList{QStringLiteral("dlgFirstRun")});
    QVERIFY(env_->sink().texts().isEmpty());
    QCOMPARE(env_->admin().databases(), before);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRS")).toInt(), 2);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT Password FROM USRS WHERE UserID = 1")).toString(), hash);
    QVERIFY(!Config::FirstRun());
    QCOMPARE(Config::DBUserName(), test::serverFor(Backend::PostgreSQL).user);
}

// A system database left without users asks for the password again; told
// there to use this computer instead, the start goes on there and seeds
// nothing into the server's database.
void TstFirstRun::askedAgainTheDataMayMove()
{
    if (test::backend() != Backend::PostgreSQL) QSKIP("needs the PostgreSQL test server (OVIK_TEST_BACKEND=postgresql)");
    SystemDb::ensureDatabase(test::server());
    Config::setFirstRun(false);
    script_.onServer = false;
    QVERIFY(PrepareSystemDatabase());
    QCOMPARE(script_.seen, (QStringList{QStringLiteral("dlgFirstRun"), QStringLiteral("dlgFirstRun")}));
    QCOMPARE(Config::DBType(), Backend::SQLite);
    QVERIFY(!Config::FirstRun());
    QCOMPARE(cnSystem().backend(), Backend::SQLite);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRS")).toInt(), 2);
    ScopedConnection onServer(env_->admin().connectionTo(SystemDb::Name));
    QCOMPARE(onServer->scalar(QStringLiteral("SELECT COUNT(*) FROM USRS")).toInt(), 0);
}

void TstFirstRun::serverAsksTheAdministrator_data()
{
    QTest::addColumn<QString>("adminPassword");
    QTest::addColumn<QString>("to");  // "dead": a server that does not answer; "other": the other backend
    QTest::newRow("wrong password") << "wrong-one" << "other";
    QTest::newRow("server not answering") << "adm1n-pass" << "dead";
    QTest::newRow("changed") << "adm1n-pass" << "other";
}

// Sign In's "Server...": the administrator's password first; a server is
// kept only once it answers, and used from the next start.
void TstFirstRun::serverAsksTheAdministrator()
{
    QFETCH(QString, adminPassword);
    QFETCH(QString, to);
    const bool fromServer = test::backend() == Backend::PostgreSQL;
    if (to == u"other" && adminPassword == u"adm1n-pass" && !fromServer)
        QSKIP("moving to a server needs the PostgreSQL test server (OVIK_TEST_BACKEND=postgresql)");
    script_.onServer = fromServer;
    script_.server = test::server();
    QVERIFY(PrepareSystemDatabase());
    env_->sink().clear();
    script_.seen.clear();
    const QString settingsBefore = [] {
        QFile f(settingsFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();

    script_.adminPassword = adminPassword;
    if (to == u"dead") {
        script_.onServer = true;
        script_.server = ServerSpec{Backend::PostgreSQL, env_->home() + QStringLiteral("/no-server"),
                                    QStringLiteral("ovik"), QString()};
    } else {
        script_.onServer = !fromServer;
    }
    frmLogin login;
    login.show();
    login.cmdServer->click();

    const QStringList texts = env_->sink().texts();
    const bool wrong = adminPassword != u"adm1n-pass";
    if (wrong) {
        QCOMPARE(script_.seen, QStringList{QStringLiteral("dlgAdminPassword")});
        QCOMPARE(texts, QStringList{QStringLiteral("Invalid user name or password.")});
        QVERIFY(!login.cmdServer->isEnabled());  // waits, as the sign-in does
    } else {
        QCOMPARE(script_.seen, (QStringList{QStringLiteral("dlgAdminPassword"), QStringLiteral("dlgFirstRun")}));
    }
    if (wrong || to == u"dead") {
        if (to == u"dead") QVERIFY2(texts.value(0).startsWith(QStringLiteral("The database server \"")), qPrintable(texts.join(u'|')));
        QFile f(settingsFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), settingsBefore);
        return;
    }
    QCOMPARE(texts, QStringList{QStringLiteral("The new place of the data is used from the next start of Ovik 2.0.")});
    QCOMPARE(Config::DBType(), fromServer ? Backend::SQLite : Backend::PostgreSQL);
    // The new place holds no system database yet: the next start is its first run.
    QVERIFY(Config::FirstRun());
    // The running program stays on its system database.
    QVERIFY(cnSystem().isValid());
}

QTEST_MAIN(TstFirstRun)
#include "tst_firstrun.moc"
