/*
 * Lists the price categories of a party type and deletes a single category under a record lock,
 * inside a transaction.
 */
#include "PrcCatList.h"

#include "FormKit.h"
#include "Locks.h"
#include "References.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

QList<PrcCatRow> PrcCatRows(const DbConn& conn, const QString& partyType)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT PrcCatID, SrNo, PrcCatName FROM PrcCats WHERE PartyType = ? ORDER BY SrNo, PrcCatID"),
                            {partyType});
    QList<PrcCatRow> rows;
    while (q.next()) rows << PrcCatRow{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString()};
    return rows;
}

bool PrcCatInUse(const DbConn& conn, qint64 id)
{
    return modData::FindReference(conn, QStringLiteral("PrcCats"), id).has_value();
}

PrcCatDeleteOutcome DeletePrcCat(const DbConn& conn, const QString& user, qint64 id)
{
    const QString lock = QStringLiteral("PrcCats");
    // The lock comes before the use check and, being declared before tx, is destroyed after it, so
    // it covers the transaction to its end.
    const modData::RecordLock held(user, lock, id);
    if (!held.held()) return PrcCatDeleteOutcome::Locked;
    TransactionScope tx(conn);
    // Returning here leaves tx uncommitted, before the DELETE has run.
    if (!modData::ValidToDelete(conn, QStringLiteral("PrcCats"), id)) return PrcCatDeleteOutcome::InUse;
    conn.execute(QStringLiteral("DELETE FROM PrcCats WHERE PrcCatID = ?"), {id});
    tx.commit();
    return PrcCatDeleteOutcome::Deleted;
}

}  // namespace ovik::masters
