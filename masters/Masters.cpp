#include "Masters.h"

#include "RecordStore.h"
#include "Session.h"
#include "WindowKeys.h"
#include "dlgAutoListProps.h"
#include "dlgFlyList.h"
#include "dlgTabCats.h"
#include "frmMaster.h"
#include "MDIMain.h"

namespace ovik::masters {

void registerWindows()
{
    static FlyListWindow picker;
    setFlyListPicker(&picker);
    shell::WindowRegistry::instance().add(keys::frmMaster, [](const QVariantMap& args) { frmMaster::open(args); });
    shell::WindowRegistry::instance().add(keys::dlgAutoListProps, &dlgAutoListProps::open, shell::Session::Requirement{.companyRight = 2, .needsCompany = true});
    // New on the list "Groups": a group under the id NewMaster reserved.
    modData::setNewMasterOpener([](const QString& lstName, qint64 id) {
        if (lstName.compare(QStringLiteral("Groups"), Qt::CaseInsensitive) != 0) return;
        dlgTabCats d(MDIMain::instance());
        d.flgAdd = true;
        d.strMSTSrNo = static_cast<qint32>(id);
        d.setWindowTitle(QStringLiteral("Adding record to Groups..."));
        d.Form_Load();
        shell::runDialog(d);
    });
}

}  // namespace ovik::masters
