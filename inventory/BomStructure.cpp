/*
 * Finds out whether an item would be consumed in its own making, and puts saves in line so that
 * the answer still holds when they write. LockBomSaves has to come before the ContainsItself
 * check, inside the same transaction.
 */
#include "BomStructure.h"

#include "OvikError.h"
#include "SqlDialect.h"
#include "Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace ovik::inventory {

bool ContainsItself(const DbConn& conn, qint64 finishedItem, const QList<qint64>& consumedItems)
{
    if (finishedItem == 0) return false;
    if (consumedItems.contains(finishedItem)) return true;
    // made -> consumed, every bill at once.
    QHash<qint64, QList<qint64>> consumes;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT m.ItemID, d.ItemID FROM TAB_BOMMST m INNER JOIN TAB_BOMDET d ON d.BOMID = m.TabSrNo "
                                           "WHERE d.InvSign = 'OUT' AND m.ItemID <> 0 AND d.ItemID <> 0"));
    while (q.next()) consumes[q.value(0).toLongLong()].append(q.value(1).toLongLong());
    QSet<qint64> seen;
    QList<qint64> todo;
    for (qint64 c : consumedItems)
        if (c != 0 && !seen.contains(c)) {
            // An item is marked seen as it is queued, not as it is taken, so it is queued at most
            // once.
            seen.insert(c);
            todo.append(c);
        }
    // With finished item 1, consumed items {2} and bills 2 -> 3 and 3 -> 1, taking 2 queues 3, and
    // taking 3 meets 1.
    while (!todo.isEmpty()) {
        const qint64 item = todo.takeLast();
        for (qint64 c : consumes.value(item)) {
            if (c == finishedItem) return true;
            if (!seen.contains(c)) {
                seen.insert(c);
                todo.append(c);
            }
        }
    }
    return false;
}

void LockBomSaves(const DbConn& conn)
{
    if (!TransactionScope::active(conn))
        Raise(err::BadArgument, QStringLiteral("LockBomSaves"), QStringLiteral("A bill is saved outside a transaction."));
    QSqlQuery q = conn.exec(QStringLiteral("SELECT GuardID FROM TAB_BOMGuard WHERE GuardID = 1") + conn.dialect().lockRows());
    // The first save creates the guard row that later ones lock.
    if (!q.next()) conn.execute(QStringLiteral("INSERT INTO TAB_BOMGuard (GuardID) VALUES (1)"));
}

}  // namespace ovik::inventory
