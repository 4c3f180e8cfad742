/*
 * Reads, checks and saves vehicles and MDNs with one set of functions: meterDef gives the table,
 * the field names and the duplicate message of a kind, and the statements are built from them.
 * SaveMeterRecord stores numbers trimmed and in upper case, and IsDuplicateNumber brings its input
 * to that form before comparing. FindOtherNumber instead leaves case to the database dialect and
 * returns the other row's id.
 */
#include "Vehicles.h"

#include "MasterSave.h"
#include "RecordStore.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

const MeterDef& meterDef(MeterKind kind)
{
    // Both definitions are static, so the references returned stay valid after the call. A kind
    // other than Vehicle gets the MDN names.
    static const MeterDef vehicle{QStringLiteral("Vehicles"), QStringLiteral("VehicleNo"), QStringLiteral("VehicleType"),
                                  QStringLiteral("This Vehicle No. already exists.")};
    static const MeterDef mdn{QStringLiteral("MDNs"), QStringLiteral("MDNNo"), QStringLiteral("MDNType"),
                              QStringLiteral("This MDN No. already exists.")};
    return kind == MeterKind::Vehicle ? vehicle : mdn;
}

std::optional<MeterRecord> ReadMeterRecord(const DbConn& conn, MeterKind kind, qint64 id)
{
    const MeterDef& m = meterDef(kind);
    QSqlQuery q = conn.exec(QStringLiteral("SELECT %1, OwnerID, %2 FROM TAB_%3 WHERE TabSrNo = ?").arg(m.numberField, m.typeField, m.tabName),
                            {id});
    if (!q.next()) return std::nullopt;
    // A NULL owner is read as 0, which ReadOwner answers with no owner and without a query.
    return MeterRecord{id, q.value(0).toString(), q.value(1).isNull() ? 0 : q.value(1).toLongLong(), q.value(2).toString()};
}

std::optional<qint64> FindOtherNumber(const DbConn& conn, MeterKind kind, const QString& number, qint64 id)
{
    const QString n = number.trimmed();
    if (n.isEmpty()) return std::nullopt;
    const MeterDef& m = meterDef(kind);
    // MIN gives one row even without a match, and its NULL then means none; with matches 7 and 12
    // the answer is 7.
    const QVariant found = conn.scalar(QStringLiteral("SELECT MIN(TabSrNo) FROM TAB_%1 WHERE %2 = %3 AND TabSrNo <> ?")
                                           .arg(m.tabName, m.numberField, conn.dialect().caseInsensitiveText(QStringLiteral("?"))),
                                       {n, id});
    if (found.isNull() || !found.isValid()) return std::nullopt;
    return found.toLongLong();
}

bool IsDuplicateNumber(const DbConn& conn, MeterKind kind, const QString& number, qint64 id)
{
    const MeterDef& m = meterDef(kind);
    // The text " ab12 " is compared as "AB12". A blank number is counted like any other here,
    // while FindOtherNumber returns none for it.
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_%1 WHERE %2 = ? AND TabSrNo <> ?").arg(m.tabName, m.numberField),
                       {number.trimmed().toUpper(), id})
               .toInt() > 0;
}

std::optional<OwnerDetails> ReadOwner(const DbConn& conn, qint64 partyId)
{
    if (partyId <= 0) return std::nullopt;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT Name, BAddress FROM TAB_Parties WHERE TabSrNo = ?"), {partyId});
    if (!q.next()) return std::nullopt;
    return OwnerDetails{q.value(0).toString(), q.value(1).toString()};
}

void SaveMeterRecord(const DbConn& conn, MeterKind kind, const MeterRecord& r, bool add, const QList<QPair<QString, QString>>& custom)
{
    const MeterDef& m = meterDef(kind);
    const QString number = r.number.trimmed().toUpper();
    refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            if (IsDuplicateNumber(conn, kind, number, r.id)) Refuse(m.duplicate, QStringLiteral("Dulicate Entry."), QStringLiteral("number"));
            QList<QPair<QString, QString>> fields{{m.numberField, number},
                                                  {QStringLiteral("OwnerID"), QString::number(r.ownerId)},
                                                  {m.typeField, r.type.trimmed()}};
            // Custom fields join the fixed three in a single StoreRecord call, so they are written
            // with the record under the same commit.
            fields.append(custom);
            modData::StoreRecord(conn, m.tabName, r.id, fields, add);
            tx.commit();
        },
        [&] { return IsDuplicateNumber(conn, kind, number, r.id); }, m.duplicate, QStringLiteral("number"));
}

}  // namespace ovik::masters
