/*
 * Sets the grid-wide behaviour of a voucher's line model, then applies the column rows the
 * catalogue holds for its DocSName; it works on the document's model and touches no widget.
 */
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
    ColPropLayout::apply(IG, catalogue::colPropRows(conn, doc.DocSName()), ColPropLayout::NullLock::Ignore);
}

}  // namespace ovik::vouchers
