#include "Startup.h"

#include "ClsDSN.h"
#include "DbAdmin.h"
#include "MDIMain.h"
#include "OvikError.h"
#include "Settings.h"
#include "ShellDialogs.h"
#include "SystemDb.h"
#include "YearTemplate.h"

#include <QApplication>

namespace ovik::shell {

bool PrepareSystemDatabase(QWidget* parent)
{
    const bool firstRun = Config::FirstRun() || !DbAdmin().exists(SystemDb::Name);
    if (firstRun) SystemDb::ensureDatabase();
    // Exit removes the data source, so every start points it again.
    if (!SystemDb::createDataSource())
        Raise(err::FileError, AppTitle, QStringLiteral("The data source \"OvikSYS\" could not be written."));
    SystemDb::openSystemConnection();
    if (firstRun) {
        if (!HasUsers(cnSystem())) {
            dlgFirstRun dlg(parent);
            if (runDialog(dlg) != QDialog::Accepted) return false;
            SeedFirstUsers(cnSystem(), dlg.password());
        }
        Config::setFirstRun(false);
    }
    SystemDb::openReportsConnection();
    YearTemplate::installShippedFiles();
    return true;
}

int RunProgram()
{
    frmSplash splash;
    splash.show();
    QApplication::processEvents();
    try {
        splash.setStatus(QStringLiteral("Looking for the database server..."));
        EnsureServerRunning();
        splash.setStatus(QStringLiteral("Opening the system database..."));
        if (!PrepareSystemDatabase(&splash)) return 0;
    } catch (...) {
        // Nothing runs without the system database.
        ErrorIn(QStringLiteral("frmSplash.Form_Load"));
        return 1;
    }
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
