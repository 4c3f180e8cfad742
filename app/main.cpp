#include "DbAdmin.h"
#include "MDIMain.h"
#include "OvikError.h"
#include "SystemDb.h"
#include "WidgetMessageSink.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovik2"));
    QApplication::setApplicationDisplayName(ovik::ProgramName);
    QApplication::setApplicationVersion(QStringLiteral(OVIK_VERSION));

    ovik::WidgetMessageSink sink;
    ovik::setMessageSink(&sink);

    // Nothing can run without the system database: a failure here ends the program.
    try {
        ovik::EnsureServerRunning();
        ovik::SystemDb::ensureDatabase();
        ovik::SystemDb::createDataSource();
        ovik::SystemDb::openSystemConnection();
        ovik::SystemDb::openReportsConnection();
    } catch (...) {
        ErrorIn(QStringLiteral("frmSplash"), QStringLiteral("Form_Load"));
        return 1;
    }

    MDIMain w;
    w.show();
    return app.exec();
}
