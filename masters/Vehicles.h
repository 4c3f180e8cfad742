#pragma once

#include "Db.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Vehicles (TAB_Vehicles) and MDN numbers (TAB_MDNs): a number kept in
// upper case and unique, its owning party and its type, with custom
// fields, all through the record store.
namespace ovik::masters {

enum class MeterKind { Vehicle, MDN };

struct MeterDef {
    QString tabName;      // the record store's name: "Vehicles", "MDNs"
    QString numberField;  // "VehicleNo", "MDNNo"
    QString typeField;    // "VehicleType", "MDNType"
    QString duplicate;    // the duplicate number's message
};
const MeterDef& meterDef(MeterKind kind);

struct MeterRecord {
    qint64 id = 0;
    QString number;
    qint64 ownerId = 0;  // 0: none
    QString type;
};

std::optional<MeterRecord> ReadMeterRecord(const DbConn& conn, MeterKind kind, qint64 id);
// The first other row holding the number (trimmed, letter case aside);
// nullopt for an empty number or none.
std::optional<qint64> FindOtherNumber(const DbConn& conn, MeterKind kind, const QString& number, qint64 id);
bool IsDuplicateNumber(const DbConn& conn, MeterKind kind, const QString& number, qint64 id);

// The owning party's name and billing address; nullopt when it is gone.
struct OwnerDetails {
    QString name;
    QString address;
};
std::optional<OwnerDetails> ReadOwner(const DbConn& conn, qint64 partyId);

// Writes the row's fields and its custom fields at once in one
// transaction: the number trimmed and upper-cased. Refuses (SaveRefused) a
// number in use; an edit of a row that is gone raises "This record no
// longer exists.".
void SaveMeterRecord(const DbConn& conn, MeterKind kind, const MeterRecord& r, bool add,
                     const QList<QPair<QString, QString>>& custom);

}  // namespace ovik::masters
