/*
 * Checks what the program keeps outside its databases: the configuration file, the scrambling of
 * stored text, the registry and data source classes, the folders, the password hashes and the
 * masking of passwords in messages. Each test gets a fresh environment with its own settings.
 * Values are written through one interface and read back through another object or from the raw
 * file, which shows both that they survive and in what form they are stored. Several tests also
 * cover the fallback used when a setting is missing.
 */
#include "ClsDSN.h"
#include "ModCrypto.h"
#include "PasswordHash.h"
#include "Secrets.h"
#include "Paths.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QFile>
#include <QtTest>

using namespace ovik;

class TstSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { env_ = std::make_unique<test::TestEnv>(); }
    void cleanup() { env_.reset(); }

    void configRoundTripKeepsLoginsScrambled();
    void loginNamesWrittenByHandAreReadBack();
    void scramblerRoundTrip_data();
    void scramblerRoundTrip();
    void scrambledLinesNeverStartWithHash();
    void scramblerKeysComeFromSettings();
    void registryClass();
    void dataSources();
    void programFolder();
    void passwordHashes();
    void passwordsReadAreMasked_data();
    void passwordsReadAreMasked();

private:
    std::unique_ptr<test::TestEnv> env_;
};

void TstSettings::configRoundTripKeepsLoginsScrambled()
{
    Config::setServerName(QStringLiteral("db.example:5433"));
    Config::setDBType(Backend::PostgreSQL);
    Config::setDBUserName(QStringLiteral("ovik"));
    Config::setDBUserPassword(QStringLiteral("S3cret-Pass"));
    Config::setFirstRun(false);
    Config::setMultiUserLock(false);

    QCOMPARE(Config::ServerName(), QStringLiteral("db.example:5433"));
    QCOMPARE(Config::DBType(), Backend::PostgreSQL);
    QCOMPARE(Config::DBUserName(), QStringLiteral("ovik"));
    QCOMPARE(Config::DBUserPassword(), QStringLiteral("S3cret-Pass"));
    QVERIFY(!Config::FirstRun());
    QVERIFY(!Config::MultiUserLock());
    // Without an administrative login of its own, the program's login serves.
    QCOMPARE(Config::AdminUserName(), QStringLiteral("ovik"));
    Config::setAdminLogin(QStringLiteral("sa"), QStringLiteral("Adm1nPass"));
    QCOMPARE(Config::AdminPassword(), QStringLiteral("Adm1nPass"));

    QFile f(settingsFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Reading back through Config would undo the scrambling, so the bytes of the file are searched
    // for the passwords instead.
    const QByteArray raw = f.readAll();
    QVERIFY(raw.contains("[Config]"));
    QVERIFY(!raw.contains("S3cret-Pass"));
    QVERIFY(!raw.contains("Adm1nPass"));
    // Masks out the read rights of group and others and expects nothing to remain, since the file
    // holds logins.
    QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// The login names are kept as typed, so that a file written by hand (as the
// README documents it) and one the program wrote read back alike.
void TstSettings::loginNamesWrittenByHandAreReadBack()
{
    {
        // The inner block closes the file, and so flushes it, before Config reads it.
        QFile f(settingsFilePath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Config]\nDBType=POSTGRESQL\nServerName=db.office:5433\nDBUserName=ovik\nAdminUserName=postgres\n");
    }
    QCOMPARE(Config::DBType(), Backend::PostgreSQL);
    QCOMPARE(Config::ServerName(), QStringLiteral("db.office:5433"));
    QCOMPARE(Config::DBUserName(), QStringLiteral("ovik"));
    QCOMPARE(Config::AdminUserName(), QStringLiteral("postgres"));
    QCOMPARE(Config::DBUserPassword(), QString());
    Config::setDBUserName(QStringLiteral("clerk"));
    Config::setAdminLogin(QStringLiteral("root"), QStringLiteral("Adm1nPass"));
    // value() returns the entry as it stands in the file, so this shows the name is stored
    // unscrambled, while the getter below agrees with it.
    QCOMPARE(Config::value(QStringLiteral("DBUserName")).toString(), QStringLiteral("clerk"));
    QCOMPARE(Config::DBUserName(), QStringLiteral("clerk"));
    QCOMPARE(Config::AdminUserName(), QStringLiteral("root"));
    QCOMPARE(Config::AdminPassword(), QStringLiteral("Adm1nPass"));
    Config::removeAdminLogin();
    // With the administrative login removed, its name falls back to the program's current login,
    // which is now clerk.
    QCOMPARE(Config::AdminUserName(), QStringLiteral("clerk"));
}

void TstSettings::scramblerRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("login") << QStringLiteral("sa");
    QTest::newRow("statement") << QStringLiteral("UPDATE TAB_Items SET Name='D''Souza' WHERE TabSrNo=12");
    QTest::newRow("longer than both keys") << QString(200, u'x');
    QTest::newRow("non-latin") << QStringLiteral("पासवर्ड ₹ 123");
}

void TstSettings::scramblerRoundTrip()
{
    QFETCH(QString, text);
    const QString s = ModCrypto::EnCrypto(text);
    // One character in gives one character out, also for text outside Latin script.
    QCOMPARE(s.size(), text.size());
    // A text of one or two characters could come out unchanged by chance, so only longer ones must
    // differ.
    if (text.size() > 2) QVERIFY(s != text);
    QCOMPARE(ModCrypto::DeCrypto(s), text);
    // Printable text stays on one line.
    if (text.size() > 0 && text[0].unicode() < 128) QVERIFY(!s.contains(u'\n') && !s.contains(u'\r'));
}

void TstSettings::scrambledLinesNeverStartWithHash()
{
    // Goes through the printable ASCII characters, 32 to 126, as the first of a line. A scrambled
    // line may begin with '#' only if the plain one began with something other than a letter, a
    // digit or one of the five marks listed.
    for (char16_t c = 32; c < 127; ++c) {
        const QString line = QString(QChar(c)) + QStringLiteral("rest of line");
        if (ModCrypto::EnCrypto(line).startsWith(u'#'))
            QVERIFY2(!QChar(c).isLetterOrNumber() && c != u'(' && c != u'-' && c != u'/' && c != u'"' && c != u'[',
                     qPrintable(QString(QChar(c))));
    }
}

void TstSettings::scramblerKeysComeFromSettings()
{
    const QString before = ModCrypto::EnCrypto(QStringLiteral("password"));
    // The key is looked up again on use, so a change in the settings takes effect at once, in both
    // directions.
    Config::setValue(QStringLiteral("CryptoKey1"), QStringLiteral("ANOTHERKEY"));
    const QString after = ModCrypto::EnCrypto(QStringLiteral("password"));
    QVERIFY(before != after);
    QCOMPARE(ModCrypto::DeCrypto(after), QStringLiteral("password"));
    Config::setValue(QStringLiteral("CryptoKey1"), QString());
    QCOMPARE(ModCrypto::EnCrypto(QStringLiteral("x")), QString());
    QCOMPARE(env_->sink().boxes.size(), 1);  // an empty key is reported
}

void TstSettings::registryClass()
{
    CRegistry r;
    QVERIFY(r.OpenKey(CRegistry::HKEY_CURRENT_USER, QStringLiteral("Software\\Ovik 2.0")));
    QCOMPARE(r.GetDWordValue(QStringLiteral("ShowFileDialogOnStartup"), 1), 1u);
    QCOMPARE(r.SetStringValue(QStringLiteral("MRU1"), QStringLiteral("Sales Register")), 0L);
    QCOMPARE(r.SetDWordValue(QStringLiteral("ShowFileDialogOnStartup"), 0), 0L);
    // A second object on the same key shows that the values are shared through the store and not
    // held in the first object. Its path ends in a backslash, which must lead to the same key.
    CRegistry again;
    again.OpenKey(CRegistry::HKEY_CURRENT_USER, QStringLiteral("Software\\Ovik 2.0\\"));
    QCOMPARE(again.GetStringValue(QStringLiteral("MRU1"), {}), QStringLiteral("Sales Register"));
    QCOMPARE(again.GetDWordValue(QStringLiteral("ShowFileDialogOnStartup"), 1), 0u);
    QCOMPARE(again.GetStringValue(QStringLiteral("MRU2"), QStringLiteral("none")), QStringLiteral("none"));
    again.SetStringValue(QStringLiteral("Long"), QString(300, u'a'));
    // A text of 300 characters comes back as 255.
    QCOMPARE(again.GetStringValue(QStringLiteral("Long"), {}).size(), 255);
    // An empty path opens the program's own default key, and currentKey() reports it with forward
    // slashes.
    QVERIFY(r.OpenKey(CRegistry::HKEY_CURRENT_USER, QString()));
    QCOMPARE(r.currentKey(), QStringLiteral("Software/Ovik2/Ovik 2.0"));
}

void TstSettings::dataSources()
{
    QVERIFY(!ClsDSN::Exists(QStringLiteral("Ovik2")));
    QVERIFY(ClsDSN::CreateMSSQLDSN(QStringLiteral("Ovik2"), QStringLiteral("Ovik 2.0"), QStringLiteral("DB1"),
                                   QStringLiteral("srv"), QStringLiteral("ovik")));
    auto d = ClsDSN::Get(QStringLiteral("Ovik2"));
    QVERIFY(d);
    QCOMPARE(d->database, QStringLiteral("DB1"));
    // The driver recorded is that of the backend the tests run on, whatever the method's name
    // says.
    QCOMPARE(d->driver, backendName(test::backend()));
    // Calling it again re-points the source.
    ClsDSN::CreateMSSQLDSN(QStringLiteral("Ovik2"), QStringLiteral("Ovik 2.0"), QStringLiteral("DB2"),
                           QStringLiteral("srv"), QStringLiteral("ovik"));
    // The definition supplies the database, and the caller supplies the login for this one use.
    // DB2 shows that the second call replaced the first definition.
    const ConnectionSpec spec = ClsDSN::connectionSpec(QStringLiteral("Ovik2"), QStringLiteral("u"), QStringLiteral("p"));
    QCOMPARE(spec.database, QStringLiteral("DB2"));
    QCOMPARE(spec.server.password, QStringLiteral("p"));
    // The password is never stored with the definition.
    QFile f(settingsFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("=p\n"));

    QVERIFY(ClsDSN::RemoveDSN(QStringLiteral("Ovik2")));
    QVERIFY(!ClsDSN::Exists(QStringLiteral("Ovik2")));
    bool raised = false;
    try {
        // A missing source raises an error that names it; an empty specification would only fail
        // later, at connecting.
        ClsDSN::connectionSpec(QStringLiteral("Ovik2"), {}, {});
    } catch (const OvikException& e) {
        raised = e.info().description.contains(QStringLiteral("Ovik2"));
    }
    QVERIFY(raised);
}

void TstSettings::programFolder()
{
    // Until a program path is set, the program folder is the data folder.
    QCOMPARE(Paths::programFolder(), Paths::dataFolder());
    QCOMPARE(Paths::dataFolder(), QDir(env_->home()).absolutePath());
    // Paths written with backslashes are turned into the form the platform uses, so the same
    // constant works everywhere.
    QCOMPARE(Paths::inProgramFolder(QStringLiteral("Reports\\Raports.mdb")),
             QDir(env_->home()).filePath(QStringLiteral("Reports/Raports.mdb")));
    const QString other = env_->home() + QStringLiteral("/prog");
    Config::setAppPath(other);
    // The error log follows the program folder as soon as that is changed.
    QCOMPARE(Paths::errorLogPath(), other + QStringLiteral("/Ovik2Errors.txt"));
}

void TstSettings::passwordHashes()
{
    // The same password hashed twice gives different texts, so hashes cannot be compared with each
    // other; a check has to go through verify().
    const QString h1 = PasswordHash::hash(QStringLiteral("mango123"));
    const QString h2 = PasswordHash::hash(QStringLiteral("mango123"));
    QVERIFY(h1 != h2);  // salted
    QVERIFY(!h1.contains(QStringLiteral("mango123")));
    QVERIFY(h1.size() <= 128);  // fits USRS.Password
    QVERIFY(PasswordHash::verify(h1, QStringLiteral("mango123")));
    QVERIFY(!PasswordHash::verify(h1, QStringLiteral("Mango123")));
    QVERIFY(!PasswordHash::verify(h1, QString()));
    // A password stored in the clear is no hash and matches nothing.
    QVERIFY(!PasswordHash::verify(QStringLiteral("mango123"), QStringLiteral("mango123")));
    // An empty password is a valid one: it can be hashed and then matches itself, though it does
    // not match the hash of another.
    QVERIFY(PasswordHash::verify(PasswordHash::hash(QString()), QString()));
}

void TstSettings::passwordsReadAreMasked_data()
{
    QTest::addColumn<bool>("admin");  // read through the administrative login
    QTest::addColumn<bool>("ownAdminLogin");
    QTest::newRow("the program's login") << false << false;
    QTest::newRow("the administrative login") << true << true;
    QTest::newRow("the administrative login falls back") << true << false;
}

void TstSettings::passwordsReadAreMasked()
{
    QFETCH(bool, admin);
    QFETCH(bool, ownAdminLogin);
    Config::setDBUserPassword(QStringLiteral("Prog#Pass7"));
    if (ownAdminLogin) Config::setAdminLogin(QStringLiteral("root"), QStringLiteral("Adm#Pass9"));
    const QString password = ownAdminLogin ? QStringLiteral("Adm#Pass9") : QStringLiteral("Prog#Pass7");
    // Storing the logins above may already have made the passwords known to the masking.
    // Forgetting them leaves the read below as the only way for them to be learnt.
    forgetSecrets();
    // The settings as the first connection reads them, before any is open.
    const ServerSpec spec = admin ? ServerSpec::adminFromSettings() : ServerSpec::fromSettings();
    QCOMPARE(spec.password, password);
    const QString report = scrubSecrets(QStringLiteral("could not connect as x with ") + password);
    QVERIFY2(!report.contains(password), qPrintable(report));
    QVERIFY(report.endsWith(QStringLiteral("****")));
    // The known passwords are kept outside this object, so they are dropped here to leave nothing
    // for the next row or test.
    forgetSecrets();
}

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
