#pragma once

#include "Db.h"

#include <QString>

// The record commands of the master list window, without the window: the
// user's rights on a list, Edit through the dispatch table under the
// record's lock, and Delete under the lock in one transaction.
namespace ovik::masters {

// Characters 1, 2, 3 of the user's GrantCode for the list's menu item in
// the module: the Masters row of its MSTIndex, or for a list a command
// opens (Charge Types) that command's row.
struct MasterRights {
    bool add = false;
    bool edit = false;
    bool del = false;
};
MasterRights ReadMasterRights(const DbConn& conn, qint32 userId, qint32 modId, const QString& lstName);
// The rights a menu key (the Groups window's "Groups") grants.
MasterRights ReadMenuRights(const DbConn& conn, qint32 userId, qint32 modId, const QString& menuKey);

// True when the list's dialog is registered (else New and Edit are off).
bool HasMasterDialog(const QString& lstName);

// Opens the list's dialog through the window registry for record id, as
// the dispatch table says; false when nothing opened.
bool OpenMasterDialog(const DbConn& conn, const QString& lstName, qint64 id, bool flgAdd);

// Edit: takes the record's lock as user (refused: LockTab's message, false),
// opens the dialog and releases the lock whatever happens after it was taken.
bool EditMaster(const DbConn& conn, const QString& user, const QString& lstName, qint64 id);

// The table ValidToDelete asks about: "TAB_" + the list's TableName.
QString MasterTable(const DbConn& conn, const QString& lstName);

enum class DeleteOutcome { Deleted, Locked, Refused };
// Delete under the record's lock: the reference check, the list's own
// checks and every row of the record in one transaction; a refusal shows
// its message and deletes nothing. Database failures raise, leaving
// everything; the lock is released in every case.
DeleteOutcome DeleteMaster(const DbConn& conn, const QString& user, const QString& lstName, qint64 id);

}  // namespace ovik::masters
