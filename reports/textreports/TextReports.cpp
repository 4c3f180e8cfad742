#include "TextReports.h"

#include "Session.h"
#include "WindowKeys.h"
#include "frmReportViewerTF.h"
#include "frmRptDesigner.h"

namespace ovik::textreports {

void registerWindows()
{
    // The report runtime and the template editor's Preview open it; its
    // reports read the open year.
    shell::WindowRegistry::instance().add(
        keys::frmReportViewerTF, [](const QVariantMap& args) { frmReportViewerTF::open(args); },
        shell::Session::Requirement{.needsCompany = true});
    // Opened by the Window menu's "TMP", whose row gives its rule.
    shell::WindowRegistry::instance().add(keys::frmRptDesigner, [](const QVariantMap& args) { frmRptDesigner::open(args); });
}

}  // namespace ovik::textreports
