#include "ReportRuntime.h"

#include "Session.h"
#include "WindowKeys.h"
#include "dlgGraphViewer.h"
#include "dlgRptParams.h"
#include "frmReports.h"
#include "frmReportViewerAR.h"
#include "modReport.h"

namespace ovik::reports {

void registerWindows()
{
    // The dialog's OK dispatches the report itself.
    setReportProcessor(modReport::ProcessPrintOvikReport);
    // The report dispatch opens it (dlgRptParams::args); parameters are
    // read from the open year.
    shell::WindowRegistry::instance().add(
        keys::dlgRptParams, [](const QVariantMap& args) { dlgRptParams::open(args); },
        shell::Session::Requirement{.needsCompany = true});
    // A window per report; the dispatch shows its reports through
    // frmReportViewerAR::showReport, the registry opens an empty one
    // (viewerArgs). Reports read the open year.
    shell::WindowRegistry::instance().add(
        keys::frmReportViewerAR, [](const QVariantMap& args) { frmReportViewerAR::open(args); },
        shell::Session::Requirement{.needsCompany = true});
    // "&All Reports" (its rule is the menu item's).
    shell::WindowRegistry::instance().add(keys::frmReports, [](const QVariantMap& args) { frmReports::open(args); });
    // Graph reports of the dispatch (graphViewerArgs) and the catalogue's Help;
    // the query reads the open year.
    shell::WindowRegistry::instance().add(
        keys::dlgGraphViewer, [](const QVariantMap& args) { dlgGraphViewer::open(args); },
        shell::Session::Requirement{.needsCompany = true});
}

}  // namespace ovik::reports
