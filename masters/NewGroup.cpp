/*
 * Opens the group dialog in add mode on a freshly reserved Groups id. The id is reserved first,
 * then locked, then handed to the dialog. Local objects undo this in reverse order on leaving: the
 * dialog goes, then the lock, then the reservation.
 */
#include "NewGroup.h"

#include "FormKit.h"
#include "Locks.h"
#include "MDIMain.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Session.h"
#include "dlgTabCats.h"

#include <QLineEdit>

namespace ovik::masters {

void OpenNewGroup(const QString& listName, const QString& location, const QString& caption)
{
    const DbConn conn = cnCompany();
    const QString user = modData::GetStstUser().UserName;
    const QString groups = QStringLiteral("Groups");
    const qint64 id = modData::ReserveId(conn, groups, user);
    struct Release {
        DbConn conn;
        QString table, location;
        qint64 id;
        // An exception leaving a destructor would end the program, so errors of the release are
        // contained here. This also runs when the lock below is refused.
        ~Release() { containingErrors(location, [&] { modData::ReleaseId(conn, table, id); }); }
    } release{conn, groups, location, id};
    if (!modData::LockTab(user, groups, id)) return;
    struct Unlock {
        QString user, name, location;
        qint64 id;
        ~Unlock() { containingErrors(location, [&] { modData::UnLockTab(user, name, id); }); }
    } unlock{user, groups, location, id};
    dlgTabCats d(MDIMain::instance());
    d.flgAdd = true;
    d.strMSTSrNo = static_cast<qint32>(id);
    d.txtMSTName->setText(caption.isEmpty() ? listName : caption);
    d.txtMSTName->setProperty("Tag", listName);
    d.setWindowTitle(QStringLiteral("Adding record to Groups..."));
    d.Form_Load();
    shell::runDialog(d);
}

}  // namespace ovik::masters
