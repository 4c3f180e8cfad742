#pragma once

#include "Db.h"

#include <QString>

class ItemGridModel;

// The advance-payment grid of the excise invoice: cash and bank payments
// made before the invoice. Laid out and given rows; neither saved nor
// loaded.
namespace ovik::documents::AdvanceGrid {

// Cleared, then seven columns (serial, account picked with lock 1, amount,
// cheque number, date and bank, remark), rows 350 twips under a heading of
// no height, numbered, Tab over the open cells only.
void layout(ItemGridModel& IA, int listKey);

// After the grid's own list closed on (Row, Col) with key: on the account
// column the row takes the account; a cash account empties and locks the
// cheque cells, a bank account opens them with their texts kept; any other
// ledger type, an account no longer there, another column or no key change
// no lock.
void accountPicked(ItemGridModel& IA, int Row, int Col, const QString& key, const DbConn& conn);

}  // namespace ovik::documents::AdvanceGrid
