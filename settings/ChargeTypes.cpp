/*
 * Reads charge types by id and saves them through the record store. SaveChargeType makes the
 * duplicate test inside its own transaction, ahead of the write, and hands the same test to
 * masters::refusingDuplicates.
 */
#include "ChargeTypes.h"

#include "MasterSave.h"
#include "RecordStore.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::settings {

namespace {
const QString kDuplicate = QStringLiteral("This Charge already exists.");
}

std::optional<ChargeTypeDetails> ReadChargeType(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT ChargeName, Operator, ChargeGroup FROM TAB_ChargeTypes WHERE TabSrNo = ?"), {id});
    if (!q.next()) return std::nullopt;
    return ChargeTypeDetails{id, q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

bool IsDuplicateChargeType(const DbConn& conn, const QString& name, qint64 id)
{
    // The record's own id is left out so that an edit can keep its name: with "Freight" stored
    // under id 7, saving "Freight " counts 0 for id 7 but 1 for id 8.
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_ChargeTypes WHERE ChargeName = ? AND TabSrNo <> ?"),
                       {name.trimmed(), id})
               .toInt() > 0;
}

void SaveChargeType(const DbConn& conn, const ChargeTypeDetails& d, bool add)
{
    // Trimmed once here, so both duplicate tests and the stored value use the same text.
    const QString name = d.name.trimmed();
    masters::refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            if (IsDuplicateChargeType(conn, name, d.id)) masters::Refuse(kDuplicate, QStringLiteral("Dulicate Entry."));
            modData::StoreRecord(conn, QStringLiteral("ChargeTypes"), d.id,
                                 {{QStringLiteral("ChargeName"), name},
                                  {QStringLiteral("Operator"), d.op.trimmed()},
                                  {QStringLiteral("ChargeGroup"), d.group.trimmed()}},
                                 add);
            tx.commit();
        },
        [&] { return IsDuplicateChargeType(conn, name, d.id); }, kDuplicate, QString());
}

}  // namespace ovik::settings
