#include "Payroll.h"

#include "MasterDialog.h"
#include "Session.h"
#include "WindowKeys.h"
#include "dlgSlab.h"
#include "frmSlabs.h"

namespace ovik::payroll {

void registerWindows()
{
    auto& registry = shell::WindowRegistry::instance();
    // The menu item names the list's rule; its dialog opens under the same.
    registry.add(keys::frmSlabs, [](const QVariantMap& a) { frmSlabs::open(a); });
    const shell::Session::Requirement slabs{.needsCompany = true, .menuKey = QStringLiteral("Slabs")};
    registry.add(keys::dlgSlab, masters::masterDialogOpener<dlgSlab>(), slabs);
}

}  // namespace ovik::payroll
