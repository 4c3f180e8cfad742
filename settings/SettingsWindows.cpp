#include "SettingsWindows.h"

#include "dlgChargeTemplate.h"
#include "dlgChargeTypes.h"
#include "dlgDocProp.h"
#include "frmDocMgmt.h"
#include "frmExciseSlabs.h"
#include "frmOPDocs.h"
#include "frmOpStock.h"
#include "MasterDialog.h"
#include "MDIMain.h"
#include "Session.h"
#include "WindowKeys.h"

namespace ovik::settings {

void registerWindows()
{
    // The master lists "Charges" and "ChargeTypes" open these by key.
    masters::registerMasterDialog(keys::dlgChargeTemplate, masters::masterDialogOpener<dlgChargeTemplate>());
    masters::registerMasterDialog(keys::dlgChargeTypes, masters::masterDialogOpener<dlgChargeTypes>());
    // One window, brought forward when chosen again.
    shell::WindowRegistry::instance().add(keys::frmExciseSlabs, [](const QVariantMap& a) { frmExciseSlabs::open(a); });
    // The opening documents' matching and the opening stock: one window
    // each, under its menu item's rule.
    shell::WindowRegistry::instance().add(keys::frmOPDocs, [](const QVariantMap& a) { frmOPDocs::open(a); });
    shell::WindowRegistry::instance().add(keys::frmOpStock, [](const QVariantMap& a) { frmOpStock::open(a); });
    // Document types: the management window (its menu item gives its rule)
    // and the editor it opens, under the same right.
    shell::WindowRegistry::instance().add(keys::frmDocMgmt, [](const QVariantMap& a) { frmDocMgmt::open(a); });
    shell::WindowRegistry::instance().add(
        keys::dlgDocProp,
        [](const QVariantMap& a) {
            dlgDocProp d(MDIMain::instance());
            d.strMSTSrNo = a.value(QStringLiteral("strMSTSrNo")).toInt();
            d.flgAdd = a.value(QStringLiteral("flgAdd"), true).toBool();
            d.Form_Load();
            shell::runDialog(d);
        },
        shell::Session::Requirement{.needsCompany = true, .menuKey = QStringLiteral("DocSettings")});
}

}  // namespace ovik::settings
