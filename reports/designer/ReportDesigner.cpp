#include "ReportDesigner.h"

#include "Session.h"
#include "WindowKeys.h"
#include "frmRptDesignerAR.h"

namespace ovik::reports::designer {

void registerWindows()
{
    // Its rule is the menu item's ("Report Designer"); the catalogue's New
    // and Edit open it too (keys::designerFileOpen).
    shell::WindowRegistry::instance().add(keys::frmRptDesignerAR,
                                          [](const QVariantMap& args) { frmRptDesignerAR::open(args); });
}

}  // namespace ovik::reports::designer
