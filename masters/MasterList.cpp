/*
 * Reads what the master list window shows and stores its column widths. The category column found
 * for a master feeds the row query, and the group tree supplies the node key and group name that
 * narrow it. Nothing is kept between calls: each one works from the connection and the arguments
 * it is given.
 */
#include "MasterList.h"

#include "Catalogue.h"
#include "Lists.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace ovik::masters {

MasterInfo ReadMaster(const DbConn& conn, const QString& lstName)
{
    MasterInfo m;
    const auto def = catalogue::masterDef(conn, lstName);
    if (!def) return m;
    m.found = true;
    m.caption = def->caption;
    m.catFld = def->catField.trimmed();
    return m;
}

QList<GroupNode> GroupTree(const DbConn& conn, const QString& lstName)
{
    struct Row {
        qint64 id;
        qint64 parent;
        QString name;
    };
    // The tree below is linked by pointers into this list, so it must not be changed once the loop
    // over children and top has begun.
    QList<Row> rows;
    QSet<qint64> ids;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo, ParentID, GroupName FROM Groups WHERE MSTName = ? "
                                           "ORDER BY LevelNo, ParentID, GroupSrNo, TabSrNo"),
                            {lstName});
    while (q.next()) {
        // A NULL parent is stored as 0, the value the later tests take for "no parent".
        rows << Row{q.value(0).toLongLong(), q.value(1).isNull() ? 0 : q.value(1).toLongLong(), q.value(2).toString()};
        ids.insert(rows.last().id);
    }
    QHash<qint64, qint64> parentOf;
    for (const Row& r : rows) parentOf.insert(r.id, r.parent);
    // A group stands at the top unless its parents lead up to one that does.
    auto reachesTop = [&](qint64 id) {
        // Remembers the ids met on the way up, so that a loop in the links ends the walk. With 5
        // under 6 and 6 under 5, starting at 5 visits 5, 6 and meets 5 again: false.
        QSet<qint64> seen;
        for (qint64 at = id; at > 0;) {
            if (seen.contains(at)) return false;
            seen.insert(at);
            const qint64 p = parentOf.value(at);
            if (p == 0 || !ids.contains(p)) return true;
            at = p;
        }
        return true;
    };
    QHash<qint64, QList<const Row*>> children;
    QList<const Row*> top;
    for (const Row& r : rows) {
        const bool onCycle = !reachesTop(r.id);
        // A group that merely hangs below a cycle is put at the top too. If 7 is under 5 in that
        // example, then 5, 6 and 7 all stand at the top without children, and none is lost. Rows
        // are appended in query order, which keeps siblings sorted.
        if (r.parent == 0 || !ids.contains(r.parent) || onCycle || !reachesTop(r.parent)) top << &r;
        else children[r.parent] << &r;
    }
    // The recursion ends because children holds only groups whose parents lead to the top. A
    // std::function is used since the lambda has to call itself by name.
    std::function<GroupNode(const Row*)> build = [&](const Row* r) {
        GroupNode n{r->id, r->name, {}};
        for (const Row* c : children.value(r->id)) n.children << build(c);
        return n;
    };
    QList<GroupNode> out;
    for (const Row* r : std::as_const(top)) out << build(r);
    return out;
}

PagedQuery MasterRows(const DbConn& conn, const QString& lstName, const QString& catFld, const QString& nodeKey,
                      const QString& groupName)
{
    // Stays empty, meaning no condition, for "", "All" and for a master without a category column,
    // whatever the node.
    QString cond;
    const QString col = mapBrackets(catFld.trimmed());
    if (!col.isEmpty() && nodeKey == kOtherNode) {
        // Covers both ways a record can lack a category. A "K" node instead compares the column
        // with the group's name, not with the id in the key: "K12" named Oils looks for 'Oils'.
        cond = col + QStringLiteral(" IS NULL OR ") + col + QStringLiteral(" = ''");
    } else if (!col.isEmpty() && nodeKey.startsWith(u'K')) {
        // A list condition is SQL text: the name goes in as a literal.
        cond = col + QStringLiteral(" = '") + literalText(groupName) + u'\'';
    }
    const QString sql = modData::CreateListQry(conn, lstName, cond);
    if (sql.isEmpty()) return {};
    return PagedQuery(conn, sql);
}

void StoreListWidths(const DbConn& conn, const QString& lstName, const QList<ColumnWidth>& widths)
{
    TransactionScope tx(conn);
    for (const ColumnWidth& w : widths) {
        // Negative widths are passed over like 0, so the stored width survives.
        if (w.width <= 0) continue;
        // A width of 80 stores 80 and hides the column; 100 or more leaves IsVisible as it was, so
        // widening does not bring a hidden column back.
        conn.execute(QStringLiteral("UPDATE AutoLists SET ColWidth = ?, IsVisible = CASE WHEN ? < 100 THEN 0 ELSE IsVisible END "
                                    "WHERE lstName = ? AND ColName = ?"),
                     {w.width, w.width, lstName, w.colName});
    }
    // Reached only when every update went through; a raise on the way skips it.
    tx.commit();
}

}  // namespace ovik::masters
