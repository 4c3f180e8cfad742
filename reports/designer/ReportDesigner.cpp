#include "ReportDesigner.h"

#include "Session.h"
#include "DialogTable.h"
#include "WindowKeys.h"
#include "frmARDataSource.h"
#include "frmARExport.h"
#include "frmARExpressionBuilder.h"
#include "frmARPageNumbers.h"
#include "frmARProperties.h"
#include "frmARReportProperties.h"
#include "frmARSortingAndGrouping.h"
#include "frmAbout.h"
#include "frmRptDesignerAR.h"

namespace ovik::reports::designer {

void registerDialogs()
{
    registerDesignerDialog(dialogs::frmARProperties, &frmARProperties::open);
    registerDesignerDialog(dialogs::frmARReportProperties, &frmARReportProperties::open);
    registerDesignerDialog(dialogs::frmARExpressionBuilder, &frmARExpressionBuilder::open);
    registerDesignerDialog(dialogs::frmARPageNumbers, &frmARPageNumbers::open);
    registerDesignerDialog(dialogs::frmARSortingAndGrouping, &frmARSortingAndGrouping::open);
    registerDesignerDialog(dialogs::frmARDataSource, &frmARDataSource::open);
    registerDesignerDialog(dialogs::frmARExport, &frmARExport::open);
    registerDesignerDialog(dialogs::frmAbout, &frmAbout::open);
}

void registerWindows()
{
    // Its rule is the menu item's ("Report Designer"); the catalogue's New
    // and Edit open it too (keys::designerFileOpen).
    shell::WindowRegistry::instance().add(keys::frmRptDesignerAR,
                                          [](const QVariantMap& args) { frmRptDesignerAR::open(args); });
    registerDialogs();
}

}  // namespace ovik::reports::designer
