#include "Startup.h"

#include "ClsDSN.h"
#include "CompanyConnection.h"
#include "DbAdmin.h"
#include "DesignerFile.h"
#include "FormKit.h"
#include "MDIMain.h"
#include "OvikError.h"
#include "Paths.h"
#include "RunState.h"
#include "ServerChoice.h"
#include "Settings.h"
#include "ShellDialogs.h"
#include "ShellLogic.h"
#include "SystemDb.h"
#include "Transaction.h"
#include "YearTemplate.h"
#include "YearUpgrade.h"

#include <QApplication>

namespace ovik::shell {

namespace {

// The system database of a configured installation is gone (folder moved,
// "AppPath" changed, another server): a new empty one would lock everyone out.
[[noreturn]] void raiseMissingSystemDatabase(const DbAdmin& admin)
{
    const QString where = admin.server().backend == Backend::SQLite
                              ? QStringLiteral("in the data folder \"%1\"").arg(Paths::programFolder())
                              : QStringLiteral("on the server \"%1\"").arg(admin.server().server.isEmpty()
                                                                                ? QStringLiteral("(local)")
                                                                                : admin.server().server);
    Raise(err::Database, AppTitle,
          QStringLiteral("The system database \"%1\" is not %2. Check the settings, or restore the database.")
              .arg(SystemDb::Name, where));
}

// The first-run dialog: it stores the place of the data it was given.
bool askFirstRun(QWidget* parent, QString& password)
{
    dlgFirstRun dlg(parent);
    if (runDialog(dlg) != QDialog::Accepted) return false;
    password = dlg.password();
    return true;
}

enum class Asked { GaveUp, Same, Moved };

// Asked again for the administrator's password: the dialog may also move the
// data elsewhere, and the start then begins afresh there.
Asked askAgain(QWidget* parent, QString& password)
{
    const ServerChoice before = CurrentServerChoice();
    if (!askFirstRun(parent, password)) return Asked::GaveUp;
    if (CurrentServerChoice().sameServer(before)) return Asked::Same;
    Config::setFirstRun(true);
    return Asked::Moved;
}

}  // namespace

bool IsFirstRun()
{
    return !settingsFileExists() || Config::FirstRun();
}

bool PrepareSystemDatabase(QWidget* parent)
{
    checkSettingsReadable();
    // Only a new installation runs the first run; a configured one whose
    // system database is missing is an error.
    const bool firstRun = IsFirstRun();
    QString password;
    // The first run says where the data lives before anything is looked for there.
    if (firstRun && !askFirstRun(parent, password)) return false;
    const DbAdmin admin;
    const bool exists = admin.exists(SystemDb::Name);
    if (!exists && !firstRun) raiseMissingSystemDatabase(admin);
    // Exit removes the data source, so every start points it again.
    if (!SystemDb::createDataSource())
        Raise(err::FileError, AppTitle, QStringLiteral("The data source \"OvikSYS\" could not be written."));
    // A first run on a server that holds the system database asked no password.
    if (!exists && password.isEmpty()) {
        const Asked a = askAgain(parent, password);
        if (a != Asked::Same) return a == Asked::Moved && PrepareSystemDatabase(parent);
    }
    if (!exists) admin.create(SystemDb::Name);
    try {
        SystemDb::openSystemConnection();
        const DbConn sys = cnSystem();
        // Without users the database is an unfinished first run: ask again.
        const bool seed = !exists || !sys.dialect().tables(sys).contains(QStringLiteral("USRS"), Qt::CaseInsensitive) ||
                          !HasUsers(sys);
        if (seed && password.isEmpty()) {
            const Asked a = askAgain(parent, password);
            if (a == Asked::GaveUp) return false;
            if (a == Asked::Moved) {
                closeConnection(kSystemConnection);
                return PrepareSystemDatabase(parent);
            }
        }
        if (seed) {
            // The tables and the first users together: no start finds one without the other.
            TransactionScope tx(sys);
            SystemDb::createTables(sys);
            SeedFirstUsers(sys, password);
            tx.commit();
        }
        // A database of an earlier build is brought up to this one's (told
        // here, and backed up first); one of a later build is refused.
        if (!SystemDb::bringUpToDate(sys)) {
            closeConnection(kSystemConnection);
            return false;
        }
    } catch (...) {
        if (!exists) {
            closeConnection(kSystemConnection);
            try {
                admin.drop(SystemDb::Name);
            } catch (...) {
            }
        }
        throw;
    }
    if (firstRun) Config::setFirstRun(false);
    reportingErrors(QStringLiteral("frmSplash.DropUnfinishedYears"),
                    [] { SystemDb::dropUnfinishedYears(cnSystem(), DbAdmin(ServerSpec::fromSettings())); });
    SystemDb::openReportsConnection();
    YearTemplate::installShippedFiles();
    // Only the report designer needs it: a store that cannot be made is
    // told, and the program goes on.
    reportingErrors(QStringLiteral("frmSplash.InstallDesignerStore"), [] { DesignerFile::ensure(); });
    return true;
}

int RunProgram()
{
    frmSplash splash;
    splash.show();
    QApplication::processEvents();
    // Nothing runs without the system database: a failure ends the program.
    enum { Failed, GaveUp, Ready };
    const int started = reportingErrors(QStringLiteral("frmSplash.Form_Load"), [&] {
        splash.setStatus(QStringLiteral("Looking for the database server..."));
        // A first run tests the server it is given before it keeps it.
        if (!IsFirstRun()) EnsureServerRunning();
        splash.setStatus(QStringLiteral("Opening the system database..."));
        return PrepareSystemDatabase(&splash) ? int(Ready) : int(GaveUp);
    }, int(Failed));
    if (started != Ready) return started == Failed ? 1 : 0;
    // Every year opened is first brought up to this build's template.
    modData::setYearOpening(YearUpgrade::openingCheck);
    MDIMain main;
    main.show();
    splash.close();
    if (!main.signIn()) {
        main.exitProgram(false);
        return 0;
    }
    return QApplication::exec();
}

}  // namespace ovik::shell
