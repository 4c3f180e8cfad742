/*
 * Reads one master's groups as a flat list, turns that list into display order as a tree, and
 * deletes single groups. PlaceGroups does not sort: siblings come out in the order of the rows it
 * is given, so it depends on the ORDER BY in GroupsOfMaster. Deleting uses neither of them and
 * works on the stored rows under a record lock.
 */
#include "GroupTree.h"

#include "FormKit.h"
#include "Locks.h"
#include "Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <functional>

namespace ovik::masters {

QList<GroupRow> GroupsOfMaster(const DbConn& conn, const QString& mstName)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo, GroupName, ParentID, GroupSrNo FROM Groups WHERE MSTName = ? "
                                           "ORDER BY GroupSrNo, TabSrNo"),
                            {mstName});
    QList<GroupRow> rows;
    while (q.next())
        rows << GroupRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).isNull() ? 0 : q.value(2).toLongLong(),
                         q.value(3).toInt()};
    return rows;
}

QList<PlacedGroup> PlaceGroups(const QList<GroupRow>& rows)
{
    QHash<qint64, qint64> parentOf;
    for (const GroupRow& r : rows) parentOf.insert(r.id, r.parentId);
    // A row is on a stored cycle when its parents lead back to it.
    auto onCycle = [&](qint64 id) {
        // Ends the walk when it runs into a cycle that the row itself is not part of. With parents
        // 1→2, 2→1 and 3→1, the walk from 3 meets 1, 2 and 1 again, so 3 stays a child of 1 while
        // 1 and 2 become roots.
        QSet<qint64> seen;
        for (qint64 at = parentOf.value(id); at > 0 && parentOf.contains(at) && !seen.contains(at); at = parentOf.value(at)) {
            if (at == id) return true;
            seen.insert(at);
        }
        return false;
    };
    QHash<qint64, QList<int>> children;  // parent id -> row indexes, in row order
    QList<int> roots;
    for (int i = 0; i < rows.size(); ++i) {
        const GroupRow& r = rows[i];
        if (r.parentId > 0 && r.parentId != r.id && parentOf.contains(r.parentId) && !onCycle(r.id)) children[r.parentId] << i;
        else roots << i;
    }
    QList<PlacedGroup> out;
    QSet<qint64> placed;
    // Depth first from a row; a row met again (a cycle) is not placed twice.
    std::function<void(int, qint64)> place = [&](int i, qint64 parent) {
        const GroupRow& r = rows[i];
        if (placed.contains(r.id)) return;
        placed.insert(r.id);
        out << PlacedGroup{r, parent};
        for (int c : children.value(r.id)) place(c, r.id);
    };
    for (int i : roots) place(i, 0);
    return out;
}

GroupDeleteOutcome DeleteGroup(const DbConn& conn, const QString& user, qint64 id)
{
    const QString groups = QStringLiteral("Groups");
    // Declared before tx, so the lock is given up only after the transaction has ended.
    const modData::RecordLock lock(user, groups, id);
    if (!lock.held()) return GroupDeleteOutcome::Locked;
    TransactionScope tx(conn);
    // The row itself is left out of the search, so a group stored as its own parent does not count
    // as its own sub-group. Returning here skips the commit, with nothing written yet.
    if (conn.scalar(QStringLiteral("SELECT 1 FROM Groups WHERE ParentID = ? AND TabSrNo <> ? LIMIT 1"), {id, id}).isValid())
        return GroupDeleteOutcome::HasSubGroups;
    conn.execute(QStringLiteral("DELETE FROM Groups WHERE TabSrNo = ?"), {id});
    tx.commit();
    return GroupDeleteOutcome::Deleted;
}

}  // namespace ovik::masters
