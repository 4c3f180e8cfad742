#include "Masters.h"

#include "MDIMain.h"
#include "MasterCommands.h"
#include "MasterDialog.h"
#include "RecordStore.h"
#include "Session.h"
#include "WindowKeys.h"
#include "dlgAutoListProps.h"
#include "dlgFlyList.h"
#include "dlgMaster.h"
#include "dlgTabCats.h"
#include "frmMaster.h"

#include <QLineEdit>

namespace ovik::masters {

void registerWindows()
{
    static FlyListWindow picker;
    setFlyListPicker(&picker);
    shell::WindowRegistry::instance().add(keys::frmMaster, [](const QVariantMap& args) { frmMaster::open(args); });
    shell::WindowRegistry::instance().add(keys::dlgAutoListProps, &dlgAutoListProps::open, shell::Session::Requirement{.companyRight = 2, .needsCompany = true});
    // New of every master: the dialog of the dispatch table's New column.
    modData::setNewMasterOpener(
        [](const QString& lstName, qint64 id) { OpenMasterDialog(cnCompany(), lstName, id, true); });
    registerMasterDialog(keys::dlgMaster, masterDialogOpener<dlgMaster>());
    registerMasterDialog(keys::dlgTabCats,
                         masterDialogOpener<dlgTabCats>([](dlgTabCats& d, const QString& n, const QVariant& v) {
                             if (n != args::txtMSTName) return false;
                             d.txtMSTName->setText(v.toString());
                             return true;
                         }));
}

}  // namespace ovik::masters
