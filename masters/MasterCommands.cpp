/*
 * Works out a user's rights on a master list, opens its dialog and deletes its records. Rights
 * come from the grant of the menu command that opens the list or, without such a command, from the
 * grant of the master itself. Dialogs are found by the key that dispatchFor gives for the list
 * name. Editing and deleting first take the record lock and go no further without it.
 */
#include "MasterCommands.h"

#include "Catalogue.h"
#include "Locks.h"
#include "MasterDispatch.h"
#include "MenuCatalogue.h"
#include "Messages.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "References.h"
#include "Session.h"
#include "SqlText.h"
#include "Transaction.h"
#include "WindowKeys.h"

namespace ovik::masters {

namespace {

// The command (OTHMST MenuName) whose menu item opens the list, if any.
QString commandOf(const QString& lstName)
{
    for (const shell::MenuItem& i : shell::menuCatalogue()) {
        if (i.window != keys::frmMaster || i.rule.menuKey.isEmpty()) continue;
        if (i.args.value(QStringLiteral("strMSTName")).toString() == lstName) return i.rule.menuKey;
    }
    return {};
}

// Each right is one character of the grant code, counted from 1, and only '1' grants it: "101"
// gives the first and third but not the second. A missing or null code, or one too short, grants
// nothing.
MasterRights rightsOf(const QVariant& code)
{
    const QString g = code.isValid() && !code.isNull() ? code.toString() : QString();
    auto at = [&](int n) { return g.size() >= n && g.at(n - 1) == u'1'; };
    return MasterRights{at(1), at(2), at(3)};
}

// Commands under the Admin menu are kept with MenuType 1, other commands with 3. The type has to
// match as well, or a grant of another kind with the same MenuNo could be taken.
QVariant menuGrant(const DbConn& conn, qint32 userId, qint32 modId, const QString& menuKey)
{
    return conn.scalar(QStringLiteral("SELECT r.GrantCode FROM MODUSRS r JOIN OTHMST k ON k.MenuID = r.MenuNo "
                                      "WHERE r.UserID = ? AND r.MODID = ? AND k.MenuName = ? AND r.MenuType = "
                                      "CASE WHEN k.ParentMenu = 'Admin' THEN 1 ELSE 3 END"),
                       {userId, modId, menuKey});
}

}  // namespace

MasterRights ReadMenuRights(const DbConn& conn, qint32 userId, qint32 modId, const QString& menuKey)
{
    return rightsOf(menuGrant(conn, userId, modId, menuKey));
}

MasterRights ReadMasterRights(const DbConn& conn, qint32 userId, qint32 modId, const QString& lstName)
{
    QVariant code;
    const QString command = commandOf(lstName);
    if (!command.isEmpty()) {
        code = menuGrant(conn, userId, modId, command);
    } else {
        // Without a menu command the master's own index serves as MenuNo, under MenuType 2. A list
        // with no definition or no index gives no rights.
        const auto m = catalogue::masterDef(conn, lstName);
        if (!m || m->index.isNull()) return {};
        code = conn.scalar(QStringLiteral("SELECT GrantCode FROM MODUSRS WHERE UserID = ? AND MODID = ? AND MenuType = 2 "
                                          "AND MenuNo = ?"),
                           {userId, modId, m->index.toInt()});
    }
    return rightsOf(code);
}

bool HasMasterDialog(const QString& lstName)
{
    return shell::WindowRegistry::instance().has(dispatchFor(lstName).key);
}

bool OpenMasterDialog(const DbConn& conn, const QString& lstName, qint64 id, bool flgAdd)
{
    const DispatchRow& row = dispatchFor(lstName);
    return shell::WindowRegistry::instance().open(row.key, dialogArgs(conn, row, lstName, id, flgAdd));
}

// False means either that the lock was not obtained or that the dialog did not open. The lock
// object lives until the return, so it covers the whole open call.
bool EditMaster(const DbConn& conn, const QString& user, const QString& lstName, qint64 id)
{
    const modData::RecordLock lock(user, lstName, id);
    if (!lock.held()) return false;
    return OpenMasterDialog(conn, lstName, id, false);
}

QString MasterTable(const DbConn& conn, const QString& lstName)
{
    const auto m = catalogue::masterDef(conn, lstName);
    const QString name = m && !m->tableName.trimmed().isEmpty() ? m->tableName.trimmed() : lstName;
    // A table name cannot be a bound parameter and callers paste this one into SQL, so it must
    // pass as an identifier first.
    requireIdentifier(name, AppTitle);
    return QStringLiteral("TAB_") + name;
}

DeleteOutcome DeleteMaster(const DbConn& conn, const QString& user, const QString& lstName, qint64 id)
{
    const modData::RecordLock lock(user, lstName, id);
    if (!lock.held()) return DeleteOutcome::Locked;
    const QString table = MasterTable(conn, lstName);
    const QList<DeleteExtras> extras = deleteExtras(lstName);
    TransactionScope tx(conn);
    if (!modData::ValidToDelete(conn, table, id)) return DeleteOutcome::Refused;
    // All checks run before the first DELETE; the first one with a message shows it and ends the
    // delete with the record untouched.
    for (const DeleteExtras& e : extras) {
        if (!e.check) continue;
        const QString refusal = e.check(conn, id);
        if (refusal.isEmpty()) continue;
        MsgBox(refusal, MsgIcon::Critical, MsgButtons::Ok, AppTitle);
        return DeleteOutcome::Refused;
    }
    conn.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE TabSrNo = ?"), {id});
    // An item is its narration row and its item row: both go, or neither.
    if (lstName == QStringLiteral("Items"))
        conn.exec(QStringLiteral("DELETE FROM TAB_ItemMst WHERE ItemID = ?"), {id});
    // These rows go in the same transaction as the record, so they are deleted together with it or
    // not at all.
    for (const DeleteExtras& e : extras)
        if (e.deleteRows) e.deleteRows(conn, id);
    tx.commit();
    return DeleteOutcome::Deleted;
}

}  // namespace ovik::masters
