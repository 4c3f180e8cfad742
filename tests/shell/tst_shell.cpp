/*
 * Runs the shell from first start through sign-in, menus, window rules and exit, with a scripted
 * function pressing the buttons of each modal dialog. init() makes a fresh TestEnv and installs
 * that function; a test then changes fields of script_, and the function reads them when a dialog
 * opens. Tests that open a year call prepareSystem(), makeCompany() and signInWithScript() in that
 * order, because the company's rows go into the system database and the sign-in reads them.
 * Results are read from the message sink, the list of dialogs seen, the databases and process-wide
 * objects such as Session and WindowRegistry. cleanup() empties those two so that nothing carries
 * over into the next test.
 */
#include "CatalogueBuilder.h"
#include "ClsDSN.h"
#include "DesktopKeys.h"
#include "Locks.h"
#include "MDIMain.h"
#include "PasswordHash.h"
#include "Paths.h"
#include "RunState.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "ShellDialogs.h"
#include "SignInCatalogue.h"
#include "Startup.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "YearSchema.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCloseEvent>
#include <QtTest>

using namespace ovik;
using namespace ovik::shell;

namespace {

// What the scripted dialogs do, by dialog name.
struct Script {
    // The first run seeds this name as UserID 1, the same id that the tests pass to makeCompany().
    QString user = QStringLiteral("Admin");
    // Typed into both the first-run dialog and the sign-in form, so by default the password set
    // first is the one that signs in. A test that wants a wrong password must change it after
    // prepareSystem().
    QString password = QStringLiteral("secret1");
    QString confirm;  // first-run confirmation; empty: the same password
    // Once the user is accepted, true presses OK a second time to open the year and false presses
    // Skip.
    bool openYear = true;
    // Lies inside the year that makeCompany() makes, 2026-04-01 to 2027-03-31, so the year opens
    // unless a test moves the date.
    QDate workDate = QDate(2026, 6, 15);
    // Row 0 is the module that signIn() finds open as "Accounts".
    int module = 0;  // row of the module chooser; -1 cancels it
    // One name per dialog run, in order. Tests clear it between stages so that a comparison covers
    // the last stage alone.
    QStringList seen;
    std::function<void()> inOtherDialog;  // runs inside any other dialog, which then closes
};

}  // namespace

// Qt Test runs init() and cleanup() around each test function and again around each row of its
// _data function, so rows don't build on one another. A _data slot is matched to its test by name.
class TstShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstRunCreatesTheSystemDatabase();
    void firstRunAsksAgainUntilAPasswordIsSet();
    void configuredInstallationIsNeverMadeNew_data();
    void configuredInstallationIsNeverMadeNew();
    void systemDatabaseWithoutUsersAsksAgain();
    void settingsWritesAreChecked();
    void signIn_data();
    void signIn();
    void workDateMustLieInTheYear();
    void menuVisibility_data();
    void menuVisibility();
    void rightsAreCheckedWhereTheWindowOpens();
    void windowRules_data();
    void windowRules();
    void signInWaitsLongerAfterEachFailure();
    void skipShowsOnlyWithTheYears();
    void busyTextEndsWithTheWork_data();
    void busyTextEndsWithTheWork();
    void closeCompanyKeepsTheUserSignedIn();
    void exitRemovesTheLogRowAndLocks();
    void exitKeptByAWindowKeepsTheOthers();
    void mainWindowRenders();
    void childWindowKeys_data();
    void childWindowKeys();

private:
    void prepareSystem();
    // A company "ABC" with year 1 (FY 2026-27) that the user may open, and
    // its year database with catalogue rows and the user's module rows.
    void makeCompany(qint32 userId, const QStringList& grants);
    bool signInWithScript();

    // Holds the test's data folder, databases and message sink. It must outlive main_, which is
    // why cleanup() resets it last.
    std::unique_ptr<test::TestEnv> env_;
    // Stays null until signInWithScript() first needs it; the tests that show frmLogin themselves
    // run without a main window.
    std::unique_ptr<MDIMain> main_;
    Script script_;
};

// Each branch of the scripted function has to leave its dialog closed, since no person is there to
// finish it. A branch presses the buttons first and rejects the dialog if it is still open or not
// accepted.
void TstShell::init()
{
    env_ = std::make_unique<test::TestEnv>();
    script_ = Script{};
    // The function holds this rather than a copy of the script, so a test may change script_
    // between two dialogs and the later one sees the new values.
    test::scriptDialogs(script_.seen, [this](QDialog& d) -> int {
        if (auto* f = qobject_cast<dlgFirstRun*>(&d)) {
            QTest::keyClicks(f->txtPassword, script_.password);
            QTest::keyClicks(f->txtConfirm, script_.confirm.isEmpty() ? script_.password : script_.confirm);
            f->cmdOK->click();
            // OK that was refused leaves the result other than Accepted. Rejecting here plays a
            // user who gives up after one try, which makes PrepareSystemDatabase() return false.
            if (d.result() != QDialog::Accepted) d.reject();
        } else if (auto* l = qobject_cast<frmLogin*>(&d)) {
            // The sign-in form works in two stages: the first OK checks the name and password, the
            // second opens the year at the working date.
            QTest::keyClicks(l->txtUserName, script_.user);
            QTest::keyClicks(l->txtPassword, script_.password);
            l->dtpWorkDate->setDate(script_.workDate);
            l->cmdOK->click();
            // Still open with the user accepted means that the form has reached its second stage
            // and now waits for a year.
            if (l->isVisible() && l->signedIn()) {
                if (script_.openYear) l->cmdOK->click();
                else l->cmdSkip->click();
            }
            // Reached with the form still open after a refused password or a date outside the
            // year. For 2027-04-01 both OK clicks are made, the second is refused, and this
            // cancels the form.
            if (l->isVisible()) l->reject();
        } else if (auto* m = qobject_cast<dlgSelModule*>(&d)) {
            if (script_.module < 0) {
                d.reject();
            } else {
                m->lstModules->setCurrentRow(script_.module);
                m->cmdOK->click();
            }
        } else if (auto* w = qobject_cast<dlgWorkDate*>(&d)) {
            // A date inside the year closes the dialog on OK. Any other leaves it open, and the
            // line after the click cancels it, so the old working date stays.
            w->dtpWorkDate->setDate(script_.workDate);
            w->cmdOK->click();
            if (d.isVisible()) d.reject();
        } else {
            // Called before the reject, so the callback sees the program's state while the dialog
            // is still up; busyTextEndsWithTheWork() depends on that.
            if (script_.inOtherDialog) script_.inOtherDialog();
            d.reject();
        }
        // Read after the branch has closed the dialog, so the caller gets the outcome of the
        // clicks above.
        return d.result();
    });
}

// The order matters: the main window goes while the environment it works on still exists, then the
// process-wide objects are emptied, and the environment goes last.
void TstShell::cleanup()
{
    main_.reset();
    setDialogRunner({});
    // Handlers added by the tests capture local counters by reference. Those locals are gone once
    // the test returns, so the handlers must not stay registered.
    WindowRegistry::instance().clear();
    Session::instance().signOut();
    env_.reset();
}

// On a fresh environment this goes through the first-run dialog with script_.password. On a
// prepared one it just opens the connection again, so a test can call it twice to play two starts.
void TstShell::prepareSystem()
{
    QVERIFY(PrepareSystemDatabase());
    QVERIFY(cnSystem().isValid());
}

// Needs prepareSystem() first. Each grant becomes one MODUSRS row of module 1: "2:3:100" for user
// 1 is stored as (1, 1, 2, 3, '100').
void TstShell::makeCompany(qint32 userId, const QStringList& grants)
{
    DbConn sys = cnSystem();
    // The name differs on purpose from the 'old name' written to the year's own COMP row below;
    // signIn() checks that opening the year brings the two together.
    sys.exec(QStringLiteral("INSERT INTO COMP VALUES ('ABC', 'ABC Traders')"));
    // These two dates are the limits that workDateMustLieInTheYear() tests from both sides.
    sys.exec(QStringLiteral("INSERT INTO COMPFY VALUES (1, 'ABC', '2026-04-01', '2027-03-31', 0, '', 1, 1, 0)"));
    sys.exec(QStringLiteral("INSERT INTO COMPUSRS VALUES (1, ?, 1)"), {userId});
    // DB1 goes with year 1 of COMPFY; signIn() expects this name after the year has opened.
    DbConn y = env_->createYearDatabase(QStringLiteral("DB1"), QStringLiteral("setup"));
    // The script is run as one text with no bound values, so replace() puts the user's id in for
    // each question mark: for user 1 the first MODUSRS row reads (1, 0, 0, 1, '111'). No other
    // question mark may appear in the text. The first value of an OTHMST row is the number that
    // grants refer to, as in "1:10:100" for AnLinks.
    DbAdmin::executeDdl(y, QStringLiteral(
        "INSERT INTO COMP (C_SName, C_Name) VALUES ('ABC', 'old name');"
        "INSERT INTO OTHMST VALUES (6, 'FolderItem', 'Item', 1, 'System');"
        "INSERT INTO OTHMST VALUES (7, 'FolderCustomer', 'Customer', 1, 'System');"
        "INSERT INTO OTHMST VALUES (8, 'ChargeTypes', 'Charge Types', 1, 'Admin');"
        "INSERT INTO OTHMST VALUES (9, 'FolderSupplier', 'Supplier', 1, 'System');"
        "INSERT INTO OTHMST VALUES (10, 'AnLinks', '&Analysis Categories', 1, 'Admin');"
        "INSERT INTO MODUSRS VALUES (?, 0, 0, 1, '111');"
        "INSERT INTO MODUSRS VALUES (?, 0, 0, 2, '000')")
                                .replace(u'?', QString::number(userId)));
    test::signInCatalogue(y);
    // A type turned off.
    test::CatalogueBuilder(y).docType({.id = 2, .sname = "OLD", .start = QVariant(), .txnType = QVariant(), .formType = QVariant(),
                                       .name = "Old Type", .more = {{"DocEnable", 0}}});
    // Grants: "type:menuNo:code" for module 1.
    for (const QString& g : grants) {
        // Exactly three parts are expected, as they are indexed without a check. The third stays
        // text, so a code such as "010" keeps its leading zero.
        const QStringList p = g.split(u':');
        y.exec(QStringLiteral("INSERT INTO MODUSRS VALUES (?, 1, ?, ?, ?)"), {userId, p[0].toInt(), p[1].toInt(), p[2]});
    }
    // The year is closed again so that the sign-in opens it on a connection of its own.
    closeConnection(y.name());
}

// Keeps the main window from an earlier call, so a test can fail to sign in, change the script and
// try again on the same window.
bool TstShell::signInWithScript()
{
    if (!main_) main_ = std::make_unique<MDIMain>();
    return main_->signIn();
}

void TstShell::firstRunCreatesTheSystemDatabase()
{
    // Checks the starting point: with this flag already off, a missing system database would be an
    // error instead of a first run.
    QVERIFY(Config::FirstRun());
    script_.password = QStringLiteral("adm1n-pass");
    prepareSystem();
    QCOMPARE(script_.seen, QStringList{QStringLiteral("dlgFirstRun")});
    QVERIFY(!Config::FirstRun());
    // The start also registers the system database as a data source;
    // exitRemovesTheLogRowAndLocks() expects the entry to be gone after the exit.
    QVERIFY(ClsDSN::Exists(QStringLiteral("OvikSYS")));
    QVERIFY(cnReports().isValid());
    // Two users are seeded, read here in order of id: the administrator with the typed password,
    // then one that has none.
    QSqlQuery q = cnSystem().exec(QStringLiteral("SELECT UserID, UserName, Password, CompGrant, Version FROM USRS ORDER BY UserID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QStringLiteral("Admin"));
    QVERIFY(PasswordHash::verify(q.value(2).toString(), QStringLiteral("adm1n-pass")));
    // One digit for each company right, counted from the left; nine ones give the administrator
    // the full set.
    QCOMPARE(q.value(3).toString(), QStringLiteral("111111111"));
    QCOMPARE(q.value(4).toInt(), 1);
    QVERIFY(q.next());
    QCOMPARE(q.value(4).toInt(), 1);
    QVERIFY(q.value(2).isNull());  // no password until one is set
    QVERIFY(!q.next());

    // The next start neither asks nor seeds again.
    closeConnection(kSystemConnection);
    // Emptied so that the check below speaks for the second start alone.
    script_.seen.clear();
    prepareSystem();
    QVERIFY(script_.seen.isEmpty());
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRS")).toInt(), 2);
}

// Plays two starts: the first is given up after a mismatch and must leave nothing behind, the
// second then goes through as an ordinary first run.
void TstShell::firstRunAsksAgainUntilAPasswordIsSet()
{
    // Passwords that differ are refused and the dialog stays: here given up.
    script_.confirm = QStringLiteral("other");
    // The script types "secret1" and then "other", is refused once and cancels, so the start
    // reports false instead of throwing.
    QVERIFY(!PrepareSystemDatabase());
    // value(0) gives an empty box when no message was shown, so a missing message fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("The passwords do not match."));
    QVERIFY(Config::FirstRun());
    // Given up before anything was made: no system database without users.
    QVERIFY(!env_->admin().exists(SystemDb::Name));
    // An empty confirmation makes the script type the same password twice again.
    script_.confirm.clear();
    prepareSystem();
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRS")).toInt(), 2);
}

// The message column holds just a part of the expected text, because the rest varies with the
// backend and the file's path.
void TstShell::configuredInstallationIsNeverMadeNew_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("system database gone") << QStringLiteral("gone") << QStringLiteral("The system database \"OvikSYS\" is not ");
    QTest::newRow("unknown database type") << QStringLiteral("type")
                                           << QStringLiteral("The database type \"PostgresSQL\" of the settings is unknown.");
    QTest::newRow("unreadable settings") << QStringLiteral("file") << QStringLiteral("cannot be read. It was kept as");
}

// An installation marked as configured must stop with an error when its data can't be found or its
// settings can't be understood. Going on as a first run would put a new, empty system database in
// place of the real one.
void TstShell::configuredInstallationIsNeverMadeNew()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    // This alone is the "gone" case: the settings say that the program has run before, while the
    // fresh environment holds no system database.
    Config::setFirstRun(false);
    const QString file = settingsFilePath();
    // Written as raw text under the key, so that a name which matches no backend can get into the
    // settings.
    if (damage == u"type") Config::setValue(QStringLiteral("DBType"), QStringLiteral("PostgresSQL"));
    if (damage == u"file") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The length is given because the text contains a zero byte. Without it QByteArray would
        // stop there, after the first 24 bytes, and the file would be readable settings.
        f.write(QByteArray("[Config]\nFirstRun=false\n\x00\x01\xff\xfe garbage=\x80\x81\n[[[\n", 43));
    }
    try {
        // Has to throw; a return of either true or false ends the test as a failure on the next
        // line.
        PrepareSystemDatabase();
        QFAIL("a damaged installation started");
    } catch (const OvikException& e) {
        QVERIFY2(e.info().description.contains(message), qPrintable(e.info().description));
        // The message must also say where the database was looked for: the program folder with
        // SQLite, the server otherwise.
        if (damage == u"gone")
            QVERIFY(e.info().description.contains(test::backend() == Backend::SQLite ? Paths::programFolder()
                                                                                    : QStringLiteral("on the server")));
    }
    // The refusal comes before any dialog, so the user is never offered a first run here.
    QVERIFY(script_.seen.isEmpty());
    if (damage == u"file") {
        // The unreadable file is moved and not copied: its old path must be free and the content
        // kept under the .bad name.
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(QFileInfo::exists(file + QStringLiteral(".bad")));
    } else {
        QVERIFY(!env_->admin().exists(SystemDb::Name));
    }
}

void TstShell::systemDatabaseWithoutUsersAsksAgain()
{
    // What a cancelled or killed first run of an older start left behind.
    SystemDb::ensureDatabase(test::server());
    // With the flag off, the dialog that appears below can't come from the setting; it is the
    // empty USRS table that makes the start ask.
    Config::setFirstRun(false);
    prepareSystem();
    QCOMPARE(script_.seen, QStringList{QStringLiteral("dlgFirstRun")});
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRS")).toInt(), 2);
}

void TstShell::settingsWritesAreChecked()
{
    // A data folder made by the program is for its owner alone.
    const QString fresh = QDir(env_->home()).filePath(QStringLiteral("new/data"));
    // The variable holds for the whole process, so the test sets it back to the environment's
    // folder before it ends.
    qputenv("OVIK_HOME", fresh.toLocal8Bit());
    // Any setting would do; the write is what makes the folder.
    Config::setMultiUserLock(false);
    // Qt reports the owner's bits a second time as the User bits when the running user owns the
    // folder, so both sets belong in the expected value. Group and others have no bit in it.
    const auto privateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                               QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(QFile::permissions(fresh), privateFolder);
    QCOMPARE(QFile::permissions(QDir(env_->home()).filePath(QStringLiteral("new"))), privateFolder);
    // A folder that cannot be written (here a file stands in its way).
    QFile blocker(QDir(env_->home()).filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = blocker.fileName() + QStringLiteral("/data");
    qputenv("OVIK_HOME", blocked.toLocal8Bit());
    try {
        // The write has to throw, since a caller that heard nothing would believe the setting was
        // kept.
        Config::setFirstRun(false);
        QFAIL("a lost setting was taken for a saved one");
    } catch (const OvikException& e) {
        QCOMPARE(e.info().description, QStringLiteral("The data folder \"%1\" cannot be written.").arg(blocked));
    }
    qputenv("OVIK_HOME", env_->home().toLocal8Bit());
}

// Each row signs in against the users of the first run, whose administrator has the password
// "secret1". Names are matched without regard to case, passwords with it: "ADMIN" passes and
// "Secret1" does not.
void TstShell::signIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("ok");
    QTest::newRow("right password") << "Admin" << "secret1" << true;
    QTest::newRow("name in another case") << "ADMIN" << "secret1" << true;
    QTest::newRow("wrong password") << "Admin" << "Secret1" << false;
    QTest::newRow("unknown user") << "Nobody" << "secret1" << false;
    // This seeded user has NULL as its password, which an empty entry must not match.
    QTest::newRow("user without a password") << "User" << "" << false;
    QTest::newRow("no name") << "" << "secret1" << false;
}

void TstShell::signIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, ok);
    prepareSystem();
    makeCompany(1, {});
    // The row's name and password are set after prepareSystem(), which used the default "secret1".
    // Set earlier, the wrong password would have become the administrator's real one.
    script_.seen.clear();
    script_.user = user;
    script_.password = password;
    // The counter runs on for the whole process, so the difference is compared. It must be one for
    // each row, with an empty name and a user without a password included.
    const int verified = PasswordHash::verifications();
    QCOMPARE(signInWithScript(), ok);
    // A known and an unknown name cost the same: one verification.
    QCOMPARE(PasswordHash::verifications() - verified, 1);
    if (!ok) {
        // One message that does not say which of the two was wrong.
        QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("Invalid user name or password."));
        QCOMPARE(Session::instance().state(), ShellState::SignedOut);
        // A row in USRLOG stands for a signed-in user, so a refused attempt must not leave one.
        QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRLOG")).toInt(), 0);
        return;
    }
    QCOMPARE(modData::GetStstUser().UserName, QStringLiteral("Admin"));
    QCOMPARE(modData::GetStstUser().UserID, 1);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT UserName FROM USRLOG")).toString(), QStringLiteral("Admin"));
    // The year opened, the company's name was brought up to date, the module chosen.
    QCOMPARE(modData::GetStstSComp(), QStringLiteral("DB1"));
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT C_Name FROM COMP")).toString(), QStringLiteral("ABC Traders"));
    QCOMPARE(modData::GetStstModule().ModName, QStringLiteral("Accounts"));
    QCOMPARE(Session::instance().state(), ShellState::ModuleChosen);
    QCOMPARE(rs().workDate(), QDate(2026, 6, 15));
    // The first-run dialog is missing here because the list was cleared after prepareSystem().
    QCOMPARE(script_.seen, (QStringList{QStringLiteral("frmLogin"), QStringLiteral("dlgSelModule")}));
}

void TstShell::workDateMustLieInTheYear()
{
    prepareSystem();
    makeCompany(1, {});
    // One day after the year ends. The name and password are right, so the refusal comes from the
    // date alone.
    script_.workDate = QDate(2027, 4, 1);
    QVERIFY(!signInWithScript());
    QVERIFY(env_->sink().boxes.value(0).text.startsWith(QStringLiteral("The working date must lie within the financial year")));
    // Emptied so that the count of one box further down belongs to the change of the working date.
    env_->sink().clear();
    // The last day of the year still counts as inside it.
    script_.workDate = QDate(2027, 3, 31);
    QVERIFY(signInWithScript());
    // The working-date change keeps within the open year as well.
    script_.workDate = QDate(2026, 3, 31);
    // 2026-03-31 is one day before the year begins: the dialog refuses it, the script cancels, and
    // the date from the sign-in stays.
    main_->mnuWorkDate_Click();
    QCOMPARE(rs().workDate(), QDate(2027, 3, 31));
    QCOMPARE(env_->sink().boxes.size(), 1);
    // The first day is inside too, so the change goes through without a message.
    script_.workDate = QDate(2026, 4, 1);
    main_->mnuWorkDate_Click();
    QCOMPARE(rs().workDate(), QDate(2026, 4, 1));
    QCOMPARE(rs().panel(QStringLiteral("Date")).text, QStringLiteral("01-Apr-2026"));
}

// Each row gives the nine company rights, the grants in module 1 and the menu items expected on
// each side. A fixed item is given by its object name, a built one as name:caption.
void TstShell::menuVisibility_data()
{
    QTest::addColumn<QString>("compGrant");  // "NULL" for a NULL value
    QTest::addColumn<QStringList>("grants");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QStringList companyItems = {"mnuCompNew", "mnuCompModify", "mnuCompStat", "mnuCompDelete", "mnuUsers",
                                      "mnuBackup", "mnuRestore", "mnuUpdate", "mnuImport", "mnuExport", "mnuRepair"};
    // Company rights reach the company's items and nothing else: the module's menus stay hidden
    // until a grant asks for them.
    QTest::newRow("every company right") << "111111111" << QStringList() << companyItems
                                         << QStringList{"mnuMasters", "mnuAdmin", "mnuSystem", "mnuTrans", "mnuReports"};
    QTest::newRow("no company right") << "000000000" << QStringList() << QStringList{"mnuCompOpen", "mnuExit"} << companyItems;
    QTest::newRow("NULL rights") << "NULL" << QStringList() << QStringList{"mnuExit"} << companyItems;
    // Rights go by position in the text. The first digit is 0, so just right 1, a new company, is
    // missing; read as a number, the digits would shift by one place.
    QTest::newRow("a leading zero counts") << "011111111" << QStringList()
                                           << QStringList{"mnuCompModify", "mnuCompStat", "mnuRepair", "mnuExport"}
                                           << QStringList{"mnuCompNew"};
    QTest::newRow("right 9: export and repair") << "000000001" << QStringList() << QStringList{"mnuExport", "mnuRepair"}
                                                << QStringList{"mnuImport", "mnuUsers"};
    QTest::newRow("one administration item") << "000000000" << QStringList{"1:1:100"}
                                             << QStringList{"mnuAdmin", "mnuGroups", "mnuRegCol"}
                                             << QStringList{"mnuExciseSlabs", "mnuSystem", "mnuMasters"};
    // A row whose code is 000 counts as if there were no row, and a menu left without items is
    // hidden as well.
    QTest::newRow("a grant of 000 is none") << "000000000" << QStringList{"1:1:000"} << QStringList()
                                            << QStringList{"mnuAdmin"};
    // One non-zero digit anywhere in the code is enough, here the middle one.
    QTest::newRow("item under the menu its row names") << "000000000" << QStringList{"1:4:010"}
                                                       << QStringList{"mnuAdmin", "mnuCosting_Admin"}
                                                       << QStringList{"mnuCosting", "mnuGroups"};
    QTest::newRow("a disabled item is not offered") << "000000000" << QStringList{"3:5:111"} << QStringList()
                                                    << QStringList{"mnuSystem", "mnuDocSettings"};
    QTest::newRow("system item") << "000000000" << QStringList{"3:3:001"} << QStringList{"mnuSystem", "mnuPCats"}
                                 << QStringList{"mnuAdmin"};
    QTest::newRow("masters by grant") << "000000000" << QStringList{"2:1:100", "2:3:100"}
                                      << QStringList{"mnuMasters", "mnuItems", "mnuShowMst:Brands of Goods"}
                                      << QStringList{"mnuUnits", "mnuCustomers"};
    // Number 2 is the "Old Type" that makeCompany() turns off, so even the full code 111 leaves
    // the menu without an item.
    QTest::newRow("transactions need an enabled type") << "000000000" << QStringList{"4:2:111"} << QStringList()
                                                       << QStringList{"mnuTrans"};
    QTest::newRow("transactions") << "000000000" << QStringList{"4:1:100"}
                                  << QStringList{"mnuTrans", "mnuTransList", "mnuShowTrans:Sales Invoice"}
                                  << QStringList{"mnuShowTrans:Old Type"};
    // Unlike the grants above, a report's row shows the menu even with the code 000.
    QTest::newRow("reports whatever the grant") << "000000000" << QStringList{"5:7:000"}
                                                << QStringList{"mnuReports", "mnuAllReports"} << QStringList{"mnuQuickLook"};
    QTest::newRow("a report row of no report") << "000000000" << QStringList{"5:8:111"} << QStringList()
                                               << QStringList{"mnuReports"};
}

void TstShell::menuVisibility()
{
    QFETCH(QString, compGrant);
    QFETCH(QStringList, grants);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    prepareSystem();
    // The word "NULL" in the table becomes a null value of string type, so the column holds a real
    // NULL and not four letters. The update comes before the sign-in so that the session starts
    // with these rights.
    cnSystem().exec(QStringLiteral("UPDATE USRS SET CompGrant = ? WHERE UserID = 1"),
                    {compGrant == u"NULL" ? QVariant(QMetaType::fromType<QString>()) : QVariant(compGrant)});
    makeCompany(1, grants);
    QVERIFY(signInWithScript());
    auto visible = [this](const QString& spec) -> bool {
        if (spec.contains(u':')) {  // a built item: name:caption
            const QString name = spec.section(u':', 0, 0), caption = spec.section(u':', 1);
            // Built items share one object name, so the caption picks the right one. A caption
            // that was never built counts as hidden.
            for (QAction* a : main_->findChildren<QAction*>(name))
                if (a->text() == caption) return a->isVisible();
            return false;
        }
        // A QMenu is itself visible just while it is popped up; its menuAction() tells whether the
        // entry in the bar is shown.
        if (QMenu* m = main_->menu(spec)) return m->menuAction()->isVisible();
        QAction* a = main_->action(spec);
        // A misspelt name stops the run here. Returned as false, it would let a typing error in
        // the hidden column pass as a hidden item.
        if (!a) qFatal("no menu item %s", qPrintable(spec));
        return a->isVisible();
    };
    for (const QString& s : shown) QVERIFY2(visible(s), qPrintable(s + QStringLiteral(" is hidden")));
    for (const QString& s : hidden) QVERIFY2(!visible(s), qPrintable(s + QStringLiteral(" is shown")));
}

void TstShell::rightsAreCheckedWhereTheWindowOpens()
{
    prepareSystem();
    makeCompany(1, {QStringLiteral("2:1:100")});
    // The fourth digit is 0, which takes away right 4 and leaves the others.
    cnSystem().exec(QStringLiteral("UPDATE USRS SET CompGrant = '111011111' WHERE UserID = 1"));
    QVERIFY(signInWithScript());
    int opened = 0;
    // The handlers open nothing and just count, so opened tells whether the rules let a call
    // through.
    WindowRegistry::instance().add(keys::frmUsers, [&](const QVariantMap&) { ++opened; });
    WindowRegistry::instance().add(keys::frmMaster, [&](const QVariantMap&) { ++opened; });
    // Whether an item is enabled depends on a handler being registered for its window, so the
    // menus are worked out again after the two were added.
    main_->applyMenuState();
    // No right 4: the users list refuses, whatever leads to it.
    QVERIFY(!main_->action(QStringLiteral("mnuUsers"))->isVisible());
    // The registry checks the rights itself, so a direct call that goes round the hidden menu item
    // is refused and the handler doesn't run.
    QVERIFY(!WindowRegistry::instance().open(keys::frmUsers));
    main_->action(QStringLiteral("mnuUsers"))->trigger();
    QCOMPARE(opened, 0);
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("You do not have the rights to open this window."));
    // A granted master list opens, another does not.
    QVERIFY(main_->action(QStringLiteral("mnuItems"))->isEnabled());
    main_->action(QStringLiteral("mnuItems"))->trigger();
    QCOMPARE(opened, 1);
    // Same window, other list: the rights depend on the arguments, so having opened Items says
    // nothing about Units.
    QVERIFY(!WindowRegistry::instance().open(keys::frmMaster, {{QStringLiteral("strMSTName"), QStringLiteral("Units")}}));
    QCOMPARE(opened, 1);
    // A window no part has built yet is shown by the rules but disabled.
    QVERIFY(main_->action(QStringLiteral("mnuCompNew"))->isVisible());
    QVERIFY(!main_->action(QStringLiteral("mnuCompNew"))->isEnabled());
}

// Each row asks for one window with given rights and arguments. With right 1 alone, for example,
// dlgCompParam opens for flgAdd true and is refused for flgAdd false.
void TstShell::windowRules_data()
{
    QTest::addColumn<QString>("compGrant");
    QTest::addColumn<QStringList>("grants");  // type:menuNo:code of module 1
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<bool>("opens");
    const QString none = QStringLiteral("000000000");
    const QStringList items{QStringLiteral("2:1:100")};        // the master list Items
    const QStringList folderItem{QStringLiteral("3:6:100")};   // Quick Look: Item
    const QStringList folderCustomer{QStringLiteral("3:7:100")};
    auto list = [](const char* name) { return QVariantMap{{QStringLiteral("strMSTName"), QString::fromLatin1(name)}}; };
    auto party = [](const char* type) { return QVariantMap{{QStringLiteral("strPartyType"), QString::fromLatin1(type)}}; };
    // Names a list and a menu item together; the rows below show that such a call needs the rights
    // of both.
    QVariantMap accountsByItem = list("Accounts");
    accountsByItem.insert(QStringLiteral("menuKey"), QStringLiteral("FolderItem"));
    QVariantMap itemsByItem = list("Items");
    itemsByItem.insert(QStringLiteral("menuKey"), QStringLiteral("FolderItem"));

    QTest::newRow("a granted list") << none << items << "frmMaster" << list("Items") << true;
    QTest::newRow("a list not granted") << none << items << "frmMaster" << list("Units") << false;
    // The user holds the grant for FolderItem but none for the list Accounts, so the item must not
    // serve as a way into it.
    QTest::newRow("a granted item opens no other list") << none << folderItem << "frmMaster" << accountsByItem << false;
    // The reverse case: Items is granted, but the menu item named beside it is not.
    QTest::newRow("an item in the arguments narrows") << none << items << "frmMaster" << itemsByItem << false;
    QTest::newRow("a built list by its own grant") << none << QStringList{"2:3:100"} << "frmMaster" << list("Brands") << true;
    QTest::newRow("charge types by its item") << none << QStringList{"1:8:100"} << "frmMaster" << list("ChargeTypes") << true;
    // Without a list's name the grant for Items isn't enough, as the call could mean any of them.
    QTest::newRow("no list named: every list's rule") << none << items << "frmMaster" << QVariantMap() << false;
    QTest::newRow("party folder by its type") << none << folderCustomer << "frmFolderParty" << party("Customer") << true;
    QTest::newRow("party folder of another type") << none << folderCustomer << "frmFolderParty" << party("Supplier") << false;
    // With no type given the call needs Customer and Supplier together; the next row adds the
    // missing grant and opens.
    QTest::newRow("party folder without a type needs both") << none << folderCustomer << "frmFolderParty" << QVariantMap() << false;
    QTest::newRow("party folder of both grants") << none << QStringList{"3:7:100", "3:9:100"} << "frmFolderParty"
                                                 << QVariantMap() << true;
    // Both grants are held, and a type that neither of them covers is still refused.
    QTest::newRow("party folder of no such type") << none << QStringList{"3:7:100", "3:9:100"} << "frmFolderParty"
                                                  << party("Other") << false;
    QTest::newRow("item folder") << none << folderItem << "frmFolderItem" << QVariantMap() << true;
    QTest::newRow("item folder not granted") << none << folderCustomer << "frmFolderItem" << QVariantMap() << false;
    QTest::newRow("new company: right 1") << "100000000" << QStringList() << "dlgCompParam"
                                          << QVariantMap{{QStringLiteral("flgAdd"), true}} << true;
    QTest::newRow("modify company: right 2") << "100000000" << QStringList() << "dlgCompParam"
                                             << QVariantMap{{QStringLiteral("flgAdd"), false}} << false;
    // Has a handler, and the user has each company right, yet it stays shut: no rule means no, not
    // yes.
    QTest::newRow("a window without a rule") << "111111111" << QStringList() << "dlgNoRule" << QVariantMap() << false;
    QTest::newRow("a year open is a rule") << none << QStringList() << "dlgYearOnly" << QVariantMap() << true;
    QTest::newRow("an unknown window") << "111111111" << QStringList() << "dlgNobody" << QVariantMap() << false;
}

void TstShell::windowRules()
{
    QFETCH(QString, compGrant);
    QFETCH(QStringList, grants);
    QFETCH(QString, key);
    QFETCH(QVariantMap, args);
    QFETCH(bool, opens);
    prepareSystem();
    cnSystem().exec(QStringLiteral("UPDATE USRS SET CompGrant = ? WHERE UserID = 1"), {compGrant});
    makeCompany(1, grants);
    QVERIFY(signInWithScript());
    // Grants belong to a module, so the rows mean something only once one has been chosen.
    QCOMPARE(Session::instance().state(), ShellState::ModuleChosen);
    int opened = 0;
    auto& reg = WindowRegistry::instance();
    for (QLatin1String k : {keys::frmMaster, keys::frmFolderParty, keys::frmFolderItem, keys::dlgCompParam})
        reg.add(k, [&](const QVariantMap&) { ++opened; });
    // Registered with no requirement, while dlgYearOnly below brings its own. The name dlgNobody
    // from the last row is left unregistered.
    reg.add(QStringLiteral("dlgNoRule"), [&](const QVariantMap&) { ++opened; });
    reg.add(QStringLiteral("dlgYearOnly"), [&](const QVariantMap&) { ++opened; }, Session::Requirement{.needsCompany = true});
    QCOMPARE(reg.open(key, args), opens);
    QCOMPARE(opened, opens ? 1 : 0);
    // Asks the session directly about the same requirement. Its verdict must agree with what
    // open() returned and with whether the handler ran.
    QCOMPARE(Session::instance().allows(reg.requirement(key, args)), opens);
}

void TstShell::signInWaitsLongerAfterEachFailure()
{
    prepareSystem();
    auto& throttle = SignInThrottle::instance();
    // The form is used directly because the scripted function would cancel it after the first
    // refusal, and this test needs several attempts on one form.
    frmLogin login;
    login.show();
    QTest::keyClicks(login.txtUserName, QStringLiteral("Admin"));
    QTest::keyClicks(login.txtPassword, QStringLiteral("guess"));
    login.cmdOK->click();
    QCOMPARE(throttle.failures(), 1);
    // While the wait runs, another attempt is not even tried.
    QVERIFY(!login.cmdOK->isEnabled());
    const int verified = PasswordHash::verifications();
    // Return and a direct call of the slot both go round the disabled button; neither may reach
    // the password check.
    QTest::keyClick(login.txtPassword, Qt::Key_Return);
    QMetaObject::invokeMethod(&login, "cmdOK_Click");
    QCOMPARE(PasswordHash::verifications(), verified);
    // Still the one message of the first failure: the blocked attempts add none.
    QCOMPARE(env_->sink().boxes.size(), 1);
    QTRY_VERIFY(login.cmdOK->isEnabled());
    // Each failure doubles the wait, up to eight times the first.
    QCOMPARE(throttle.waitAfter(0), 0);
    // The wait is 20 doubled for each further failure and held at 160. Four failures reach that
    // limit, and nine, which would come to 5120, stay at it.
    QCOMPARE(throttle.waitAfter(1), 20);
    QCOMPARE(throttle.waitAfter(2), 40);
    QCOMPARE(throttle.waitAfter(3), 80);
    QCOMPARE(throttle.waitAfter(4), 160);
    QCOMPARE(throttle.waitAfter(9), 160);
    // keyClicks() types into the box without clearing it. For "secret1" to count later, a refused
    // attempt must leave the old text removed or selected.
    QTest::keyClicks(login.txtPassword, QStringLiteral("other"));
    login.cmdOK->click();
    QCOMPARE(throttle.failures(), 2);
    // The wait has to run out first, because a click on a disabled button does nothing.
    QTRY_VERIFY(login.cmdOK->isEnabled());
    // The right password signs in and starts the count again.
    QTest::keyClicks(login.txtPassword, QStringLiteral("secret1"));
    login.cmdOK->click();
    QVERIFY(login.signedIn());
    QCOMPARE(throttle.failures(), 0);
}

void TstShell::skipShowsOnlyWithTheYears()
{
    prepareSystem();
    makeCompany(1, {});
    frmLogin login;
    login.show();
    // isVisible() is false for any child of a window not shown, so without this the check for a
    // hidden Skip would prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    QVERIFY(!login.cmdSkip->isVisible());
    QTest::keyClicks(login.txtUserName, QStringLiteral("Admin"));
    QTest::keyClicks(login.txtPassword, QStringLiteral("wrong"));
    login.cmdOK->click();
    QVERIFY(!login.cmdSkip->isVisible());
    QTRY_VERIFY(login.cmdOK->isEnabled());
    QTest::keyClicks(login.txtPassword, QStringLiteral("secret1"));
    // The same button is used for both attempts; just the one that signs in moves the form on to
    // its list of years.
    login.cmdOK->click();
    QVERIFY(login.signedIn());
    QCOMPARE(login.lstYears->count(), 1);
    QVERIFY(login.cmdSkip->isVisible());
}

// The text in "how" is also read by the test: its start chooses where the work runs, and an ending
// of "help" adds the help text.
void TstShell::busyTextEndsWithTheWork_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("tip");  // the panel once the work is over
    QTest::newRow("a window's work") << "window" << "";
    QTest::newRow("a help text written meanwhile stays") << "window, then help" << "Press F12 for the list";
    QTest::newRow("work outside any window") << "loose" << "";
    QTest::newRow("nested stretches end with the outermost") << "nested" << "";
    QTest::newRow("a dialog's handler, while the dialog stays open") << "dialog" << "";
}

void TstShell::busyTextEndsWithTheWork()
{
    QFETCH(QString, how);
    QFETCH(QString, tip);
    auto tipText = [] { return rs().panel(QStringLiteral("Tip")).text; };
    prepareSystem();
    makeCompany(1, {});
    QVERIFY(signInWithScript());
    // Sets the busy text twice, so that the check shows the named text replacing the default one.
    // It does not end the text itself; that is left to whatever ran it.
    auto work = [&](const QVariantMap&) {
        modData::SetBusy();
        modData::SetBusy(QStringLiteral("Creating"));
        QCOMPARE(tipText(), QStringLiteral("Creating... \\"));
        // Overwrites the busy text while the work still counts as running. Ending the work must
        // then leave the panel alone instead of emptying it.
        if (how.endsWith(u"help")) modData::SetStstHelp(QStringLiteral("Press F12 for the list"));
    };
    if (how.startsWith(u"window")) {
        WindowRegistry::instance().add(QStringLiteral("dlgBusy"), work, Session::Requirement{.needsCompany = true});
        // No events are processed between this call and the final check, so the text must already
        // be gone when open() returns.
        QVERIFY(WindowRegistry::instance().open(QStringLiteral("dlgBusy")));
    } else if (how == u"dialog") {
        // A save inside a modal dialog: the dialog's own loop ends the text.
        QString duringDialog = QStringLiteral("not run");
        script_.inOtherDialog = [&] {
            work({});
            // Stands for the dialog's own event loop turning while it is still open; the tip is
            // read before the script closes the dialog.
            QCoreApplication::processEvents();
            duringDialog = tipText();
        };
        // A plain QDialog matches none of the types the script knows, so it reaches the last
        // branch, which runs inOtherDialog.
        WindowRegistry::instance().add(QStringLiteral("dlgBusy"), [](const QVariantMap&) {
            QDialog d;
            d.setObjectName(QStringLiteral("dlgBusy"));
            runDialog(d);
        }, Session::Requirement{.needsCompany = true});
        QVERIFY(WindowRegistry::instance().open(QStringLiteral("dlgBusy")));
        QCOMPARE(duringDialog, tip);
    } else if (how == u"loose") {
        // With no window and no scope around it, the text stays after the work returns and goes
        // when the event loop next turns.
        work({});
        QCOMPARE(tipText(), QStringLiteral("Creating... \\"));
        QCoreApplication::processEvents();
    } else {
        modData::BusyScope outer;
        {
            modData::BusyScope inner;
            work({});
        }
        // The inner scope has ended here and the outer one has not, so the text must still stand.
        QCOMPARE(tipText(), QStringLiteral("Creating... \\"));
    }
    QCOMPARE(tipText(), tip);
    // One more turn of the event loop must not change the result, neither wiping the help text nor
    // bringing the busy text back.
    QCoreApplication::processEvents();
    QCOMPARE(tipText(), tip);
    QCOMPARE(main_->panel(QStringLiteral("Tip"))->text(), tip);
}

void TstShell::closeCompanyKeepsTheUserSignedIn()
{
    prepareSystem();
    makeCompany(1, {QStringLiteral("1:1:100")});
    QVERIFY(signInWithScript());
    // This entry lasts as long as the year is open; closing the company removes it and leaves the
    // one of the system database.
    QVERIFY(ClsDSN::Exists(QStringLiteral("Ovik2")));
    main_->mnuCompClose_Click();
    QCOMPARE(Session::instance().state(), ShellState::SignedIn);
    QVERIFY(!cnCompany().isValid());
    QCOMPARE(modData::GetStstSComp(), QString());
    QCOMPARE(rs().panel(QStringLiteral("Mod")).text, QString());
    QVERIFY(!ClsDSN::Exists(QStringLiteral("Ovik2")));
    QVERIFY(ClsDSN::Exists(QStringLiteral("OvikSYS")));
    QVERIFY(!main_->menu(QStringLiteral("mnuAdmin"))->menuAction()->isVisible());
    QVERIFY(!main_->action(QStringLiteral("mnuCompClose"))->isVisible());
    QCOMPARE(modData::GetStstUser().UserName, QStringLiteral("Admin"));
    // Change Module does nothing without a company.
    script_.seen.clear();
    // Would run the module chooser if a company were open, and its name would then turn up in the
    // emptied list.
    main_->mnuChangeModule_Click();
    QVERIFY(script_.seen.isEmpty());
}

void TstShell::exitRemovesTheLogRowAndLocks()
{
    prepareSystem();
    makeCompany(1, {});
    QVERIFY(signInWithScript());
    // Two locks in two places: this one lies in the year's TABLOCK, the next in the system
    // database's, and the exit has to clear both.
    QVERIFY(modData::LockTab(QStringLiteral("Admin"), QStringLiteral("Items"), 4));
    QVERIFY(modData::LockSYSTab(QStringLiteral("Admin"), QStringLiteral("USRS"), 2));
    // A second user's row, which the exit must leave alone; the count of one at the end is this
    // row.
    cnSystem().exec(QStringLiteral("INSERT INTO USRLOG (UserID, UserName) VALUES (2, 'User')"));
    // Both descriptions are taken while the connections are open, as the exit closes them and the
    // databases are looked into again afterwards.
    const ConnectionSpec yearSpec = connectionSpecOf(kCompanyConnection);
    const ConnectionSpec sysSpec = connectionSpecOf(kSystemConnection);

    // Answered No, the exit must change nothing; the system connection checked below is still in
    // use.
    env_->sink().answers = {MsgResult::No};
    QVERIFY(!main_->exitProgram(true));
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("Do you want to Exit Ovik 2.0?"));
    QCOMPARE(env_->sink().boxes.value(0).buttons, MsgButtons::YesNo);
    QVERIFY(cnSystem().isValid());

    env_->sink().answers = {MsgResult::Yes};
    QVERIFY(main_->exitProgram(true));
    QVERIFY(!cnSystem().isValid());
    QVERIFY(!cnCompany().isValid());
    QVERIFY(!ClsDSN::Exists(QStringLiteral("OvikSYS")));
    QVERIFY(!ClsDSN::Exists(QStringLiteral("Ovik2")));
    ScopedConnection sys(sysSpec);
    QCOMPARE(sys->scalar(QStringLiteral("SELECT COUNT(*) FROM USRLOG WHERE UserName = 'Admin'")).toInt(), 0);
    QCOMPARE(sys->scalar(QStringLiteral("SELECT COUNT(*) FROM USRLOG")).toInt(), 1);
    QCOMPARE(sys->scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
    ScopedConnection year(yearSpec);
    QCOMPARE(year->scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
}

namespace {

// A child window whose close asks about its changes and, told so, stays.
class AskingChild : public QWidget {
public:
    // The test turns this off for the second exit, which then goes through.
    bool stays = true;
    int asked = 0;

protected:
    // An ignored close event leaves the window open. The count shows that one exit puts the
    // question once.
    void closeEvent(QCloseEvent* e) override
    {
        ++asked;
        if (stays) e->ignore();
        else e->accept();
    }
};

}  // namespace

// Exit refused by a window's close question leaves every window open, the
// ones opened before it too.
void TstShell::exitKeptByAWindowKeepsTheOthers()
{
    prepareSystem();
    makeCompany(1, {});
    QVERIFY(signInWithScript());
    // A QPointer turns null when its widget is deleted. Together with WA_DeleteOnClose it shows
    // whether the window was really closed.
    QPointer<QWidget> plain = new QWidget;
    plain->setAttribute(Qt::WA_DeleteOnClose);
    // Added before the asking window, so closing them one after another would already have lost
    // this one by the time the other refuses.
    QMdiSubWindow* first = main_->mdiArea()->addSubWindow(plain);
    first->setAttribute(Qt::WA_DeleteOnClose);
    first->show();
    QPointer<AskingChild> asking = new AskingChild;
    asking->setAttribute(Qt::WA_DeleteOnClose);
    asking->setProperty("asksOnClose", true);
    QMdiSubWindow* second = main_->mdiArea()->addSubWindow(asking);
    second->setAttribute(Qt::WA_DeleteOnClose);
    second->show();

    // The exit question itself is answered Yes, so the false result comes from the child window.
    env_->sink().answers = {MsgResult::Yes};
    QVERIFY(!main_->exitProgram(true));
    // Windows closed with WA_DeleteOnClose are deleted by a posted event. It is delivered here so
    // that a wrongly closed window doesn't still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(plain && asking);
    QCOMPARE(asking->asked, 1);
    QCOMPARE(main_->mdiArea()->subWindowList().size(), 2);
    QVERIFY(cnSystem().isValid());

    asking->stays = false;
    env_->sink().answers = {MsgResult::Yes};
    QVERIFY(main_->exitProgram(true));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!plain && !asking);
}

void TstShell::mainWindowRenders()
{
    prepareSystem();
    makeCompany(1, {QStringLiteral("1:1:100"), QStringLiteral("2:1:100"), QStringLiteral("4:1:100")});
    QVERIFY(signInWithScript());
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    const QImage shot = main_->grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.width() > 200 && shot.height() > 200);
    // Not one flat colour: menus, tool bar and panels were drawn.
    QSet<QRgb> colours;
    // Every seventh pixel in both directions is enough to find a few colours and keeps the loop
    // short.
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
    QVERIFY(colours.size() > 3);
    QVERIFY(main_->panel(QStringLiteral("User"))->text() == u"Admin");
    // Saving the picture is optional and doesn't affect the result. The backend's name in the file
    // keeps the pictures of two runs apart.
    const QString dir = qEnvironmentVariable("OVIK_SCREENSHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        shot.save(QDir(dir).filePath(QStringLiteral("main-window-%1.png").arg(backendName(test::backend()).toLower())));
    }
}

// The keys of the main window with a child window of its own: the child's
// access keys before the menus', Ctrl+A in a text box, Ctrl+F4.
void TstShell::childWindowKeys_data()
{
    QTest::addColumn<QStringList>("buttons");  // the child's; none: no child
    QTest::addColumn<QString>("focus");        // the child's control with the focus
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("pressed");      // the child's button that ran
    QTest::addColumn<QString>("menu");         // the menu that opened
    QTest::addColumn<QString>("selected");     // the focus box's selected text
    QTest::addColumn<int>("anCats");           // Analysis Categories opened
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QString>("focused");      // the control with the focus after; none: not compared
    const QStringList both = {"&Save", "&Cancel"};
    const QKeySequence altS(Qt::ALT | Qt::Key_S), ctrlA(Qt::CTRL | Qt::Key_A);
    // The shortcut clicks the button and also gives it the focus, which is why the last column
    // expects "&Save".
    QTest::newRow("Alt+S: the child's Save") << both << "txtName" << altS << "&Save" << "" << "" << 0 << true << "&Save";
    QTest::newRow("Alt+C: the child's Cancel, not the Company menu")
        << both << "txtNote" << QKeySequence(Qt::ALT | Qt::Key_C) << "&Cancel" << "" << "" << 0 << true << "";
    // With no child there is nothing to stay, so the column is false here for a different reason
    // than in the Ctrl+F4 row.
    QTest::newRow("Alt+S without a child: the System menu") << QStringList() << "" << altS << "" << "mnuSystem" << ""
                                                            << 0 << false << "";
    QTest::newRow("Alt+S, the child has none: the System menu")
        << QStringList{"&Print"} << "txtName" << altS << "" << "mnuSystem" << "" << 0 << true << "";
    // Two buttons claim the same key, so Qt clicks neither and passes the focus from one to the
    // other.
    QTest::newRow("Alt+S shared by two: the focus moves to the next")
        << QStringList{"&Save", "&Select"} << "&Save" << altS << "" << "" << "" << 0 << true << "&Select";
    QTest::newRow("Ctrl+A in a text box") << both << "txtName" << ctrlA << "" << "" << "Ravi" << 0 << true << "";
    QTest::newRow("Ctrl+A in a read-only text box") << both << "txtNote" << ctrlA << "" << "" << "Paid by cheque" << 0
                                                    << true << "";
    // The focus is on a button, which has no text to select, so the key falls through to the menu
    // and opens Analysis Categories once.
    QTest::newRow("Ctrl+A elsewhere: the menu's") << both << "&Save" << ctrlA << "" << "" << "" << 1 << true << "";
    QTest::newRow("Ctrl+F4 closes the child") << both << "txtName" << QKeySequence(Qt::CTRL | Qt::Key_F4) << "" << ""
                                              << "" << 0 << false << "";
}

void TstShell::childWindowKeys()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, focus);
    QFETCH(QKeySequence, key);
    QFETCH(QString, pressed);
    QFETCH(QString, menu);
    QFETCH(QString, selected);
    QFETCH(int, anCats);
    QFETCH(bool, stays);
    QFETCH(QString, focused);
    prepareSystem();
    // Analysis Categories under Administration, Price Categories under System.
    makeCompany(1, {QStringLiteral("1:10:100"), QStringLiteral("3:3:001")});
    int opened = 0;
    // Registered before applyMenuState() runs, since an item without a handler stays disabled and
    // its shortcut would do nothing.
    WindowRegistry::instance().add(keys::frmAnCats, [&](const QVariantMap&) { ++opened; });
    QVERIFY(signInWithScript());
    main_->applyMenuState();
    QVERIFY(main_->action(QStringLiteral("mnuAnLinks"))->isVisible());
    QVERIFY(main_->action(QStringLiteral("mnuAnLinks"))->isEnabled());
    QVERIFY(main_->menu(QStringLiteral("mnuSystem"))->menuAction()->isVisible());

    QStringList ran;
    // Stays null for the row without buttons; the code below takes that to mean the main window
    // itself gets the key.
    QPointer<QWidget> child;
    if (!buttons.isEmpty()) {
        child = new QWidget;
        child->setAttribute(Qt::WA_DeleteOnClose);
        auto* v = new QVBoxLayout(child);
        auto* name = new QLineEdit(QStringLiteral("Ravi"), child);
        name->setObjectName(QStringLiteral("txtName"));
        auto* note = new QPlainTextEdit(QStringLiteral("Paid by cheque"), child);
        note->setObjectName(QStringLiteral("txtNote"));
        note->setReadOnly(true);
        v->addWidget(name);
        v->addWidget(note);
        for (const QString& caption : buttons) {
            auto* b = new QPushButton(caption, child);
            // The caption doubles as the object name, so the focus column can name a button in the
            // same way as a text box.
            b->setObjectName(caption);
            connect(b, &QPushButton::clicked, child, [&ran, caption] { ran << caption; });
            v->addWidget(b);
        }
        QMdiSubWindow* sub = main_->mdiArea()->addSubWindow(child);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        test::useDesktopCloseKey(sub);
        sub->show();
    }
    main_->show();
    QApplication::setActiveWindow(main_.get());
    // Shortcuts work in the active window alone, so the key must wait until the main window has
    // become it.
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    QPointer<QWidget> target = main_.get();
    if (child) {
        target = child->findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        // Focus may arrive with a later event, so the check is repeated for a while before the key
        // is sent.
        QTRY_COMPARE(QApplication::focusWidget(), target);
    }
    // The sequences in the table hold a single key combination each, so the first is the whole of
    // it.
    const QKeyCombination k = key[0];
    QTest::keyClick(target, k.key(), k.keyboardModifiers());
    QTest::qWait(20);

    QCOMPARE(ran, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    // An opened menu shows up as the active popup. It is closed again below, as a popup keeps hold
    // of the keyboard.
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(open ? open->objectName() : QString(), menu);
    if (open) open->close();
    // At most one of these two casts applies. For a button, or a target already deleted by
    // Ctrl+F4, both give null and the selection isn't compared.
    if (auto* e = qobject_cast<QLineEdit*>(target.data())) QCOMPARE(e->selectedText(), selected);
    if (auto* e = qobject_cast<QPlainTextEdit*>(target.data())) QCOMPARE(e->textCursor().selectedText(), selected);
    QCOMPARE(opened, anCats);
    if (!focused.isEmpty()) QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    // A closed child is deleted later by the event loop, so the check is repeated until the
    // pointer matches.
    QTRY_COMPARE(!child.isNull(), stays);
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// at the end, after the declaration.
QTEST_MAIN(TstShell)
#include "tst_shell.moc"
