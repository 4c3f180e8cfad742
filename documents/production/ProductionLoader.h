#pragma once

#include "Db.h"
#include "ProductionDocument.h"

#include <QDate>

namespace ovik::documents {

// What the opening of a production takes from the session.
struct ProductionSession {
    QDate FYStart, FYEnd;  // the company year: the bounds of the date
    QDate workDate;        // a new document's date
    int listKey = 123;     // the key that opens a pick list
};

// The opening of a production, unassembly or stock journal over its
// document's models.
namespace ProductionLoader {

// Both grids from their layouts: the list key and tag, row heights, Tab
// over the open cells only, the columns, ten empty rows each and the item
// column picked, never typed. Raises when a layout cannot be read.
void SetLists(ProductionDocument& doc, const DbConn& conn, int listKey);

// The date within the year, the number ("AUTO": the next one, not to be
// typed), a new document's version 1; for a saved one its header, its
// bill, item, quantity and unit, both grids' lines with their formulas
// and the totals. False: the opening stopped (reported); a saved document
// then opens read-only, or is missing when its header is gone.
bool load(ProductionDocument& doc, const DbConn& conn, const ProductionSession& session);

}  // namespace ProductionLoader

}  // namespace ovik::documents
