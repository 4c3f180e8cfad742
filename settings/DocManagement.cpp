/*
 * Reads the document list's column settings from the catalogue and writes changed widths back,
 * matched by heading.
 */
#include "DocManagement.h"

#include "Catalogue.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::settings {

QList<ListColumnWidth> storedWidths(const DbConn& conn)
{
    QList<ListColumnWidth> out;
    for (const catalogue::ListColumnDef& c : catalogue::listColumns(conn, kDocMgmtList))
        out << ListColumnWidth{c.caption, c.width, c.visible};
    return out;
}

void StoreDocListWidths(const DbConn& conn, const QList<ListColumnWidth>& widths)
{
    TransactionScope tx(conn);
    for (const ListColumnWidth& w : widths) {
        // A column without a positive width keeps its stored width and visibility.
        if (w.width <= 0) continue;
        // 99 hides the column; 100 leaves the flag as it was, so widening does not show a hidden
        // one.
        conn.execute(QStringLiteral("UPDATE AutoLists SET ColWidth = ?, IsVisible = CASE WHEN ? < 100 THEN 0 ELSE IsVisible END "
                                    "WHERE lstName = ? AND ColCaption = ?"),
                     {w.width, w.width, kDocMgmtList, w.caption});
    }
    tx.commit();
}

}  // namespace ovik::settings
