/*
 * Reads an item's supplier list in priority order and stores it back by replacing all of the
 * item's rows, so a caller edits the whole list, not single rows.
 */
#include "SupplierPriorities.h"

#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

QList<SupplierPriority> ReadSupplierPriorities(const DbConn& conn, qint64 itemId)
{
    QList<SupplierPriority> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT SPPriority.PartyID, TAB_Parties.Name, SPPriority.PSrNo FROM SPPriority "
                                           "JOIN TAB_Parties ON TAB_Parties.TabSrNo = SPPriority.PartyID "
                                           "WHERE SPPriority.ItemID = ? ORDER BY SPPriority.PSrNo"),
                            {itemId});
    while (q.next())
        out << SupplierPriority{q.value(0).toLongLong(), q.value(1).isNull() ? QString() : q.value(1).toString(), q.value(2).toInt()};
    return out;
}

void SaveSupplierPriorities(const DbConn& conn, qint64 itemId, const QList<SupplierPriority>& rows)
{
    TransactionScope tx(conn);
    // An empty list of rows leaves the item with no suppliers.
    conn.execute(QStringLiteral("DELETE FROM SPPriority WHERE ItemID = ?"), {itemId});
    // Priorities are stored as given, not renumbered: 1, 2, 3 with no party in the second row are
    // stored as 1 and 3.
    for (const SupplierPriority& r : rows)
        if (r.partyId > 0)
            conn.execute(QStringLiteral("INSERT INTO SPPriority (ItemID, PartyID, PSrNo) VALUES (?, ?, ?)"), {itemId, r.partyId, r.priority});
    tx.commit();
}

}  // namespace ovik::masters
