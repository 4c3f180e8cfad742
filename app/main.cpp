/*
 * Starts the desktop program: it creates the Qt application, connects the report, printing and
 * message services, has the modules register their windows, and hands control to the shell. The
 * documents' printer, the message sink and the pay slip printer are passed in through setters
 * here, which ties those modules to modReport and the widgets in one place. All of it is done
 * before RunProgram, whose result becomes the exit status.
 */
#include "CompanyDialogs.h"
#include "Documents.h"
#include "FontSubstitutions.h"
#include "Inventory.h"
#include "Masters.h"
#include "Payroll.h"
#include "QuickLook.h"
#include "OvikError.h"
#include "OvikRS.h"
#include "ReportDataProvider.h"
#include "ReportDesigner.h"
#include "ReportDocumentPrinter.h"
#include "SettingsWindows.h"
#include "Startup.h"
#include "ReportRuntime.h"
#include "TestForms.h"
#include "TextReports.h"
#include "Vouchers.h"
#include "WidgetMessageSink.h"
#include "dlgExportTally.h"
#include "frmPayroll.h"
#include "modReport.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Qt needs the application object before any widget is created, so it comes first and is
    // destroyed last.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovik2"));
    QApplication::setApplicationDisplayName(ovik::ProgramName);
    QApplication::setApplicationVersion(QStringLiteral(OVIK_VERSION));

    ovik::reports::installFontSubstitutions();
    ovik::reports::installReportRuntime();
    ovik::report_library::registerReports();
    // Passed on by address, so it has to live until RunProgram has returned; the same holds for
    // sink below.
    ovik::ReportDocumentPrinter printer;
    ovik::documents::setDocumentPrinter(&printer);
    ovik::WidgetMessageSink sink;
    ovik::setMessageSink(&sink);
    ovik::companies::registerWindows();
    ovik::exchange::registerWindows();
    ovik::masters::registerWindows();
    ovik::inventory::registerWindows();
    ovik::payroll::registerWindows();
    ovik::payroll::setPaySlipPrinter([](const QString& form, const QString& link, int showParams, const QString& header,
                                        const QString& group, const QString& selection) {
        modReport::PrintOvikReport(form, link, showParams, header, group, selection);
    });
    ovik::settings::registerWindows();
    ovik::documents::registerWindows();
    ovik::textreports::registerWindows();
    ovik::reports::registerWindows();
    ovik::reports::designer::registerWindows();
    ovik::quicklook::registerWindows();
    ovik::testforms::registerWindows();
    ovik::vouchers::registerWindows();
    return ovik::shell::RunProgram();
}
