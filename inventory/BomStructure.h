#pragma once

#include "Db.h"

#include <QList>

// How bills of material hang together: which items a finished item is made
// of, through the bills that make them.
namespace ovik::inventory {

// True when finishedItem is one of consumedItems, or is consumed at any
// depth by the bills (of any status) that make them. Only "OUT" lines count
// ("IN" lines are by-products); one read of the edges, and a cycle already
// stored ends the walk. An item id of 0 (none picked) contains nothing.
bool ContainsItself(const DbConn& conn, qint64 finishedItem, const QList<qint64>& consumedItems);

// Serialises the saves of bills and lines for the rest of the open
// transaction, so that two users cannot each close one half of a cycle:
// SQLite's write transactions already run one at a time; on PostgreSQL the
// guard row is locked. Call first inside the save's TransactionScope.
void LockBomSaves(const DbConn& conn);

}  // namespace ovik::inventory
