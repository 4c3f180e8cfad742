#pragma once

#include "Db.h"
#include "Locks.h"

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The metadata-driven record store: every master lives in "TAB_" + its
// name, one row per record keyed by TabSrNo, one column per field that
// FIELDS describes.
namespace modData {

// Stores one field of record TabSrNo of "TAB_" + TabName. With bFirst and
// no such row, the row is first inserted holding only its TabSrNo. The
// field's FIELDS type decides the value: "TEXT", "PWD" as text, "DATE" as a
// date ("dd-MMM-yyyy" or ISO; empty gives NULL), "DECIMAL", "INT", "MONEY"
// as the number ToDBAmt reads. Other types and fields without a FIELDS row
// are not stored. A failure is reported and the call returns false, so
// that a caller saving several fields can tell the save did not succeed.
// Text longer than the field's FldLength is cut to it, as the field grid
// cuts. An edit (bFirst false) of a record another user deleted stores
// nothing and returns false: "This record no longer exists.".
bool AddFldVal(const QString& TabName, qint64 TabSrNo, const QString& FldName, const QString& Value,
               bool bFirst = false);
bool AddFldVal(const ovik::DbConn& conn, const QString& TabName, qint64 TabSrNo, const QString& FldName,
               const QString& Value, bool bFirst = false);
// A whole record in one statement, each field checked against FIELDS as
// AddFldVal checks it (fields it would not store are left out). bNew
// creates the row, and refuses an id already in the table ("The record
// number … is already used."); otherwise the row is updated, and a row
// that is gone is refused as by AddFldVal. Reported; false on failure.
bool SaveRecord(const ovik::DbConn& conn, const QString& TabName, qint64 TabSrNo,
                const QList<QPair<QString, QString>>& fields, bool bNew);
// The same, raising instead of reporting, for a save that has its own
// messages (the open transaction can then only roll back).
void StoreRecord(const ovik::DbConn& conn, const QString& TabName, qint64 TabSrNo,
                 const QList<QPair<QString, QString>>& fields, bool bNew);

// Deletes the record; a failure is reported and gives false.
bool DeleteFldVal(const QString& TabName, qint64 TabSrNo);

// The largest id of the table plus one; 1 for an empty table.
qint64 NextId(const ovik::DbConn& conn, const QString& table, const QString& keyColumn = QStringLiteral("TabSrNo"));
// A new id that no other user is given until it is released: the next id
// after both the table's and the reserved ones, taken under a unique key
// and retried on a clash. Raises when none can be had.
qint64 ReserveId(const ovik::DbConn& conn, const QString& table, const QString& userName,
                 const QString& keyColumn = QStringLiteral("TabSrNo"));
void ReleaseId(const ovik::DbConn& conn, const QString& table, qint64 id);
// A new id reserved for a stretch of code: ReserveId when made (raising as
// it raises), ReleaseId when it goes, however the stretch ends, unless
// handed over to a window that keeps it until it closes. A give-back that
// fails is logged (the id stays reserved until the run ends) under
// failureLocation, or "modData.ReleaseId" without one.
class ReservedId {
public:
    ReservedId(const ovik::DbConn& conn, const QString& table, const QString& userName,
               const QString& keyColumn = QStringLiteral("TabSrNo"), const QString& failureLocation = {});
    ~ReservedId();
    ReservedId(const ReservedId&) = delete;
    ReservedId& operator=(const ReservedId&) = delete;
    qint64 id() const { return id_; }
    void handOver()
    {
        held_ = false;
        inForce_.reset();
    }

private:
    ovik::DbConn conn_;
    QString table_;
    QString where_;
    qint64 id_;
    bool held_ = true;
    std::optional<ovik::HeldForSave> inForce_;  // saves made under it confirm it
};
// count consecutive new ids at once, reserved as ReserveId reserves one
// (for a run that adds many records); returns the first.
qint64 ReserveIds(const ovik::DbConn& conn, const QString& table, const QString& userName, int count,
                  const QString& keyColumn = QStringLiteral("TabSrNo"));
// Gives back this run's reservations first to last of the table.
void ReleaseIds(const ovik::DbConn& conn, const QString& table, qint64 first, qint64 last);

// Adds a master through its dialog: reserves the id in "TAB_" + the
// master's TableName (the category table "Groups" as it is), locks it,
// opens the dialog the master framework registered, and unlocks when it
// closes, whatever fails. Nothing is taken for a user without the list's
// Add right.
// Returns true when the dialog was opened.
bool NewMaster(const QString& lstName);
using NewMasterOpener = std::function<void(const QString& lstName, qint64 id)>;
void setNewMasterOpener(NewMasterOpener opener);
// Asked by NewMaster before anything is reserved: false (its own message
// shown) when the user may not add to the list.
using NewMasterRightsCheck = std::function<bool(const ovik::DbConn& conn, const QString& lstName)>;
void setNewMasterRightsCheck(NewMasterRightsCheck check);

// Forgets the cached FIELDS rows (call after changing FIELDS).
void InvalidateFieldCache();

}  // namespace modData

namespace ovik {

// The stored record TabSrNo of "TAB_" + table, its columns by name; an
// empty record when there is no such row.
QSqlRecord readRecord(const DbConn& conn, const QString& table, qint64 tabSrNo);

// True when a record of "TAB_" + table other than TabSrNo holds all these
// column values; an invalid value stands for NULL.
bool hasOtherRecord(const DbConn& conn, const QString& table, qint64 tabSrNo,
                    const QList<QPair<QString, QVariant>>& values);

}  // namespace ovik
