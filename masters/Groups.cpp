/*
 * Reads groups, answers the questions asked before a save, and writes a group together with the
 * positions of everything below it. Each group carries a path, AbsPos, made of its parent's path
 * plus fixed-width digits for level and number, so moving one group means rewriting its whole
 * subtree. SaveGroup does this in one transaction: it locks the list, checks for a cycle, writes
 * the row, positions it, then walks down through the sub-groups. IsDuplicateGroup is not part of
 * that save, so a caller that wants unique names has to ask it first.
 */
#include "Groups.h"

#include "OvikError.h"
#include "SqlDialect.h"
#include "StoredValues.h"
#include "Transaction.h"
#include "modPrintInv.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace ovik::masters {

namespace {

// Turns a row count other than 1 into an error. In SaveGroup this leaves before the commit, so a
// write that hits no row cannot end in a half-positioned tree.
void expectOne(int changed, const QString& what)
{
    if (changed != 1)
        Raise(err::Database, QStringLiteral("dlgTabCats"), QStringLiteral("The group could not be %1.").arg(what));
}

}  // namespace

std::optional<GroupDetails> ReadGroup(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT MSTName, GroupName, ParentID, LevelNo, GroupSrNo FROM Groups WHERE TabSrNo = ?"),
                            {id});
    if (!q.next()) return std::nullopt;
    GroupDetails d;
    d.id = id;
    d.mstName = q.value(0).toString();
    d.name = q.value(1).toString();
    d.parentId = stored::wholeOf(q.value(2));
    d.levelNo = q.value(3).toInt();
    d.groupSrNo = q.value(4).toInt();
    return d;
}

QString GroupName(const DbConn& conn, qint64 id)
{
    return conn.scalar(QStringLiteral("SELECT GroupName FROM Groups WHERE TabSrNo = ?"), {id}).toString();
}

ParentPlace PlaceUnder(const DbConn& conn, const QString& mstName, qint64 parentId)
{
    // A parent that is not found leaves level 0, and the number is then looked up at that level.
    // With a parent at level 2 the group gets level 3, and if the highest number there is 7 it
    // gets 8.
    ParentPlace p;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT LevelNo FROM Groups WHERE TabSrNo = ?"), {parentId});
    if (q.next()) p.levelNo = q.value(0).isNull() ? 1 : q.value(0).toInt() + 1;
    const QVariant max = conn.scalar(QStringLiteral("SELECT MAX(GroupSrNo) + 1 FROM Groups WHERE MSTName = ? AND LevelNo = ?"),
                                     {mstName, p.levelNo});
    // MAX over no rows gives NULL, so the first group at a level gets number 1.
    p.groupSrNo = max.isNull() || !max.isValid() ? 1 : max.toInt();
    return p;
}

// Climbs from the proposed parent towards the top with one query per step. A parent of 0 gives
// false at once. SaveGroup calls this after locking the list, because the answer holds only while
// no other parent changes.
bool IsUnderItself(const DbConn& conn, qint64 id, qint64 parentId)
{
    // Up from the parent; a stored cycle ends the walk too.
    QSet<qint64> seen;
    for (qint64 at = parentId; at > 0 && !seen.contains(at);) {
        if (at == id) return true;
        seen.insert(at);
        at = stored::wholeOf(conn.scalar(QStringLiteral("SELECT ParentID FROM Groups WHERE TabSrNo = ?"), {at}));
    }
    return false;
}

bool IsDuplicateGroup(const DbConn& conn, const QString& mstName, const QString& name, qint64 id)
{
    // The group's own row is left out, so saving it again under an unchanged name is no duplicate.
    // The name is trimmed because SaveGroup stores it trimmed.
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE MSTName = ? AND GroupName = ? AND TabSrNo <> ?"),
                       {mstName.trimmed(), name.trimmed(), id})
               .toInt() > 0;
}

// The fixed width is what lets SaveGroup cut a group's own number back out of a path as its last
// six characters.
QString PathDigits(qint64 n, int width)
{
    return modPrintInv::Padding(QString::number(n), QStringLiteral("0"), 1, static_cast<qint16>(width));
}

void SaveGroup(const DbConn& conn, const GroupDetails& d, bool add)
{
    if (d.mstName.trimmed().isEmpty())
        Raise(err::BadArgument, QStringLiteral("dlgTabCats"), QStringLiteral("Group of can not be empty."));

    TransactionScope tx(conn);
    // The list's groups held until the save ends, so that another user's
    // move cannot make a cycle with this one after the check.
    {
        // The result is read to its end and the query destroyed with the block, so no cursor stays
        // open on Groups while the writes below run.
        QSqlQuery held = conn.exec(
            QStringLiteral("SELECT TabSrNo FROM Groups WHERE MSTName = ? ORDER BY TabSrNo") + conn.dialect().lockRows(), {d.mstName});
        while (held.next()) {
        }
    }
    if (d.parentId > 0 && IsUnderItself(conn, d.id, d.parentId))
        Raise(err::BadArgument, QStringLiteral("dlgTabCats"),
              QStringLiteral("A group can not be placed under itself or under one of its sub-groups."));
    const QString name = d.name.trimmed();
    // No parent is stored as NULL, not as 0.
    const QVariant parent = d.parentId > 0 ? QVariant(d.parentId) : QVariant();
    if (add)
        expectOne(conn.execute(QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, "
                                              "GroupSrNo) VALUES (?, ?, ?, '', ?, ?, ?)"),
                               {d.id, d.mstName, name, parent, d.levelNo, d.groupSrNo}),
                  QStringLiteral("added"));
    else
        expectOne(conn.execute(QStringLiteral("UPDATE Groups SET MSTName = ?, GroupName = ?, AbsPos = '', ParentID = ?, "
                                              "LevelNo = ?, GroupSrNo = ? WHERE TabSrNo = ?"),
                               {d.mstName, name, parent, d.levelNo, d.groupSrNo, d.id}),
                  QStringLiteral("saved"));

    if (d.parentId > 0) {
        QSqlQuery p = conn.exec(QStringLiteral("SELECT AbsPos, LevelNo FROM Groups WHERE TabSrNo = ?"), {d.parentId});
        if (!p.next()) Raise(err::Database, QStringLiteral("dlgTabCats"), QStringLiteral("The parent group is gone."));
        // With parent path "000012", level 2 and number 5 the path becomes "000012" + "02" +
        // "000005", that is "00001202000005".
        const QString path = p.value(0).toString() + PathDigits(d.levelNo, 2) + PathDigits(d.groupSrNo, 6);
        const int level = p.value(1).toInt() + 1;
        expectOne(conn.execute(QStringLiteral("UPDATE Groups SET AbsPos = ?, LevelNo = ? WHERE TabSrNo = ?"),
                               {path, level, d.id}),
                  QStringLiteral("placed"));
        expectOne(conn.execute(QStringLiteral("UPDATE Groups SET GroupSrNo = (SELECT MAX(g.GroupSrNo) + 1 FROM Groups g "
                                              "WHERE g.ParentID = ? AND g.MSTName = ?) WHERE TabSrNo = ?"),
                               {d.parentId, d.mstName, d.id}),
                  QStringLiteral("numbered"));
    } else {
        // A top-level path is just the six digits of the id: group 12 gets "000012".
        expectOne(conn.execute(QStringLiteral("UPDATE Groups SET AbsPos = ?, ParentID = NULL, LevelNo = 1 WHERE TabSrNo = ?"),
                               {PathDigits(d.id, 6), d.id}),
                  QStringLiteral("placed"));
        expectOne(conn.execute(QStringLiteral("UPDATE Groups SET GroupSrNo = (SELECT MAX(g.GroupSrNo) + 1 FROM Groups g "
                                              "WHERE g.LevelNo = 1 AND g.MSTName = ?) WHERE TabSrNo = ?"),
                               {d.mstName, d.id}),
                  QStringLiteral("numbered"));
    }

    // Everything under the group follows it: level and path from the parent.
    struct Node {
        QString path;
        int level;
    };
    QHash<qint64, QList<qint64>> children;
    QHash<qint64, Node> nodes;
    {
        // Read after the updates above, so nodes already holds the group's new path and level,
        // from which the walk below starts.
        QSqlQuery all = conn.exec(QStringLiteral("SELECT TabSrNo, ParentID, AbsPos, LevelNo FROM Groups WHERE MSTName = ?"),
                                  {d.mstName});
        while (all.next()) {
            const qint64 id = all.value(0).toLongLong();
            children[stored::wholeOf(all.value(1))] << id;
            nodes.insert(id, Node{all.value(2).toString(), all.value(3).toInt()});
        }
    }
    // Breadth first: a parent's new level and path are settled before its children are computed
    // from them. done keeps a stored cycle from looping and keeps the saved group from being moved
    // again as its own descendant.
    QList<qint64> todo{d.id};
    QSet<qint64> done{d.id};
    while (!todo.isEmpty()) {
        const qint64 at = todo.takeFirst();
        const Node parentNode = nodes.value(at);
        for (qint64 child : children.value(at)) {
            if (done.contains(child)) continue;
            done.insert(child);
            // A reference, so the new values land in nodes and are there when this child's own
            // children are handled.
            Node& c = nodes[child];
            c.level = parentNode.level + 1;
            // Only the last six characters, the child's own number, survive from the old path. If
            // the parent is now "000012" at level 1, a child stored as "00000702000005" becomes
            // "00001202000005".
            c.path = parentNode.path + PathDigits(c.level, 2) + c.path.right(6);
            expectOne(conn.execute(QStringLiteral("UPDATE Groups SET LevelNo = ?, AbsPos = ? WHERE TabSrNo = ?"),
                                   {c.level, c.path, child}),
                      QStringLiteral("moved"));
            todo << child;
        }
    }
    tx.commit();
}

}  // namespace ovik::masters
