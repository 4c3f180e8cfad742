#include "SettingsWindows.h"

#include "MasterDialog.h"
#include "Session.h"
#include "WindowKeys.h"
#include "dlgChargeTemplate.h"
#include "dlgChargeTypes.h"
#include "frmExciseSlabs.h"

namespace ovik::settings {

void registerWindows()
{
    // The master lists "Charges" and "ChargeTypes" open these by key.
    masters::registerMasterDialog(keys::dlgChargeTemplate, masters::masterDialogOpener<dlgChargeTemplate>());
    masters::registerMasterDialog(keys::dlgChargeTypes, masters::masterDialogOpener<dlgChargeTypes>());
    // One window, brought forward when chosen again.
    shell::WindowRegistry::instance().add(keys::frmExciseSlabs, [](const QVariantMap& a) { frmExciseSlabs::open(a); });
}

}  // namespace ovik::settings
