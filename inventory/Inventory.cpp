#include "Inventory.h"

#include "MasterDialog.h"
#include "Session.h"
#include "WindowKeys.h"
#include "dlgBOM2.h"
#include "dlgBOMRates.h"
#include "frmBOM.h"

namespace ovik::inventory {

void registerWindows()
{
    auto& registry = shell::WindowRegistry::instance();
    // The menu item names the list's rule; its dialogs open under the same.
    registry.add(keys::frmBOM, [](const QVariantMap& a) { frmBOM::open(a); });
    const shell::Session::Requirement bom{.needsCompany = true, .menuKey = QStringLiteral("BOM")};
    registry.add(keys::dlgBOM2, masters::masterDialogOpener<dlgBOM2>(), bom);
    registry.add(keys::dlgBOMRates, &dlgBOMRates::open, bom);
}

}  // namespace ovik::inventory
