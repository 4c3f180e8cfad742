/*
 * Enters the bill and costing windows in the shell's registry, each under its key with the
 * function that opens it; the dialogs also carry a requirement, while the two windows frmBOM and
 * frmCosting are added without one.
 */
#include "Inventory.h"

#include "MasterDialog.h"
#include "Session.h"
#include "WindowKeys.h"
#include "dlgBOM.h"
#include "dlgBOM2.h"
#include "dlgBOMRates.h"
#include "dlgCosting.h"
#include "frmBOM.h"
#include "frmCosting.h"
#include "frmCostingPrcCats.h"

namespace ovik::inventory {

void registerWindows()
{
    auto& registry = shell::WindowRegistry::instance();
    // The menu item names the list's rule; its dialogs open under the same.
    registry.add(keys::frmBOM, [](const QVariantMap& a) { frmBOM::open(a); });
    const shell::Session::Requirement bom{.needsCompany = true, .menuKey = QStringLiteral("BOM")};
    registry.add(keys::dlgBOM2, masters::masterDialogOpener<dlgBOM2>(), bom);
    // This dialog is opened by its own function, where the other dialogs use the
    // masterDialogOpener template.
    registry.add(keys::dlgBOMRates, &dlgBOMRates::open, bom);
    registry.add(keys::dlgBOM, masters::masterDialogOpener<dlgBOM>(), bom);
    registry.add(keys::frmCosting, [](const QVariantMap& a) { frmCosting::open(a); });
    const shell::Session::Requirement costing{.needsCompany = true, .menuKey = QStringLiteral("Costing")};
    registry.add(keys::dlgCosting, masters::masterDialogOpener<dlgCosting>(), costing);
    registry.add(keys::frmCostingPrcCats, masters::masterDialogOpener<frmCostingPrcCats>(), costing);
}

}  // namespace ovik::inventory
