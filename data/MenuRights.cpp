/*
 * Lists the menu items a year offers and passes new ones on to users whose rights were complete
 * before. One list of ids for each menu type is read from the year's own tables. Each list is then
 * split, by the MODUSRS rows, into items somebody already holds and items nobody holds. The second
 * group is inserted for the holders of a module who have the whole first group in it.
 */
#include "MenuRights.h"

#include "DocTypes.h"
#include "Transaction.h"

#include <QSet>
#include <QSqlQuery>

namespace ovik::rights {

namespace {

// Matched as a whole text, so a row with any other GrantCode does not count as a full grant.
const QString kEvery = QStringLiteral("111");

QList<qint32> ids(const DbConn& year, const QString& sql)
{
    QList<qint32> out;
    QSqlQuery q = year.exec(sql);
    while (q.next()) out << q.value(0).toInt();
    return out;
}

}  // namespace

QList<MenuItems> grantableItems(const DbConn& year)
{
    QList<qint32> types;
    for (const doctypes::DocTypeName& t : doctypes::allTypes(year)) types << t.DocID;
    return {{1, ids(year, QStringLiteral("SELECT MenuID FROM OTHMST WHERE ParentMenu = 'Admin'"))},
            {2, ids(year, QStringLiteral("SELECT MSTIndex FROM MSTMST WHERE MSTIndex IS NOT NULL"))},
            {3, ids(year, QStringLiteral("SELECT MenuID FROM OTHMST WHERE ParentMenu = 'System'"))},
            {4, types},
            {5, ids(year, QStringLiteral("SELECT RPTID FROM RPTMST"))}};
}

void grantNewItems(const DbConn& year)
{
    TransactionScope tx(year);
    // In rows with MODID 0 and MenuType 0, MenuNo names the module itself rather than an item in
    // it.
    QList<QPair<qint32, qint32>> holders;  // (user, module)
    {
        QSqlQuery q = year.exec(QStringLiteral("SELECT UserID, MenuNo FROM MODUSRS WHERE MODID = 0 AND MenuType = 0 "
                                               "AND GrantCode = ?"),
                                {kEvery});
        while (q.next()) holders.append({q.value(0).toInt(), q.value(1).toInt()});
    }
    QSqlQuery ins = year.prepare(
        QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (?, ?, ?, ?, ?)"));
    for (const MenuItems& kind : grantableItems(year)) {
        QSet<qint32> held;
        // A grant to any user in any module, whatever its GrantCode, makes an item old. An item
        // inserted below is therefore old on the next run and is not inserted twice.
        for (qint32 id : ids(year, QStringLiteral("SELECT DISTINCT MenuNo FROM MODUSRS WHERE MODID <> 0 AND MenuType = ") +
                                       QString::number(kind.menuType)))
            held.insert(id);
        QList<qint32> fresh, old;
        for (qint32 id : kind.ids) (held.contains(id) ? old : fresh) << id;
        if (fresh.isEmpty()) continue;
        for (const auto& [user, module] : holders) {
            QSet<qint32> full;
            QSqlQuery q = year.exec(QStringLiteral("SELECT MenuNo FROM MODUSRS WHERE UserID = ? AND MODID = ? AND "
                                                   "MenuType = ? AND GrantCode = ?"),
                                    {user, module, kind.menuType, kEvery});
            while (q.next()) full.insert(q.value(0).toInt());
            // With items 1, 2 and 3 of which 3 is fresh, a user with full rights to 1 and 2 in the
            // module gets 3, and one with only 1 gets nothing. When the kind has no old items the
            // test holds for every holder of a module.
            if (!std::all_of(old.cbegin(), old.cend(), [&](qint32 id) { return full.contains(id); })) continue;
            for (qint32 id : std::as_const(fresh)) year.execPrepared(ins, {user, module, kind.menuType, id, kEvery});
        }
    }
    tx.commit();
}

}  // namespace ovik::rights
