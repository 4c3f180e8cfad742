#pragma once

#include "Db.h"

namespace ovik::vouchers {

class VoucherDocument;

// The line grid of a voucher laid out for its type (SetLists): the list
// key, rows 400 twips high under a heading of 100, Tab over the open cells
// only, then the type's column rows. A NULL or out-of-range column lock is
// no lock; any other NULL raises where the layout stops. No rows: the
// grid's design layout. Lists, added lines and numbering stay on.
void SetLists(VoucherDocument& doc, const DbConn& conn, int listKey);

}  // namespace ovik::vouchers
