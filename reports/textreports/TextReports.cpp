#include "TextReports.h"

#include "Session.h"
#include "WindowKeys.h"
#include "frmReportViewerTF.h"

namespace ovik::textreports {

void registerWindows()
{
    // The report runtime and the template editor's Preview open it; its
    // reports read the open year.
    shell::WindowRegistry::instance().add(
        keys::frmReportViewerTF, [](const QVariantMap& args) { frmReportViewerTF::open(args); },
        shell::Session::Requirement{.needsCompany = true});
}

}  // namespace ovik::textreports
