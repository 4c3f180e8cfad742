#include "VoucherLists.h"

#include "Catalogue.h"
#include "ColPropLayout.h"
#include "ItemGridModel.h"
#include "VoucherDocument.h"

namespace ovik::vouchers {

void SetLists(VoucherDocument& doc, const DbConn& conn, int listKey)
{
    ItemGridModel& IG = doc.IG();
    IG.setListKey(QString::number(listKey));
    IG.setRowHeightMin(400);
    IG.setRowHeight(0, 100);
    IG.setTraverseAllCells(false);
    IG.setAutoList(true);
    IG.setAllowAddRow(true);
    IG.setAutoNumbering(true);
    QList<catalogue::GridColumnDef> rows = catalogue::colPropRows(conn, doc.DocSName());
    // A column without a lock keeps the grid's.
    for (catalogue::GridColumnDef& c : rows)
        if (c.nullAt == 7) {
            c.nullAt = -1;
            c.lock = -1;
        }
    ColPropLayout::apply(IG, rows);
}

}  // namespace ovik::vouchers
