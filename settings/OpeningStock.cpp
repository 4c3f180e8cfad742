/*
 * Loads and replaces the opening stock lines of one location. Both functions select by the same
 * three values, 'OPSTK', document 0 and the location, and the save writes them into each row, so
 * what it stores is what the next read or save finds.
 */
#include "OpeningStock.h"

#include "BulkInsert.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::settings {

QList<OpeningStockLine> ReadOpeningStock(const DbConn& conn, qint64 locId)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, Remark FROM ColVals "
                                           "WHERE DocSName = 'OPSTK' AND DocID = 0 AND LocID = ? ORDER BY SrNo, ItemID"),
                            {locId});
    QList<OpeningStockLine> out;
    while (q.next()) {
        // NULL quantities and rates read as a zero-argument Decimal, others are rounded to 4
        // places.
        auto dec = [&](int i) { return q.value(i).isNull() ? Decimal() : Decimal::fromVariant(q.value(i)).round(4); };
        out.append({q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString(), dec(4),
                    q.value(5).toString(), dec(6), q.value(7).toString()});
    }
    return out;
}

void SaveOpeningStock(const DbConn& conn, qint64 locId, const QList<OpeningStockLine>& lines)
{
    TransactionScope tx(conn);
    // The old lines go first, so the list passed in is the complete new set: a line left out of it
    // is gone, and an empty list clears the location.
    conn.execute(QStringLiteral("DELETE FROM ColVals WHERE DocSName = 'OPSTK' AND DocID = 0 AND LocID = ?"), {locId});
    BulkInsert rows(conn, QStringLiteral("ColVals"),
                    {QStringLiteral("DocSName"), QStringLiteral("DocID"), QStringLiteral("SrNo"), QStringLiteral("ItemID"),
                     QStringLiteral("Narration"), QStringLiteral("Batch"), QStringLiteral("Quantity"), QStringLiteral("Unit"),
                     QStringLiteral("Rate"), QStringLiteral("InvSign"), QStringLiteral("LocID"), QStringLiteral("Remark")});
    for (const OpeningStockLine& l : lines)
        rows.add({QStringLiteral("OPSTK"), 0, l.srNo, l.itemId, l.narration.trimmed(), l.batch.trimmed(),
                  QVariant::fromValue(l.quantity), l.unit.trimmed(), QVariant::fromValue(l.rate), QStringLiteral("IN"), locId,
                  l.remark.trimmed()});
    // The flush must come before the commit, so that rows still held by the batch go in under the
    // same transaction as the delete.
    rows.flush();
    tx.commit();
}

}  // namespace ovik::settings
