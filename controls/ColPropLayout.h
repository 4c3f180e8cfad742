#pragma once

#include "Catalogue.h"

#include <QList>

class ItemGridModel;

// Line grids laid out from their column rows (catalogue::colPropRows).
namespace ColPropLayout {

// What a NULL lock does: stops the layout there, as any NULL value does;
// or, with its column's lock left as it is, as does a lock outside 0 to 2.
enum class NullLock { Stop, Ignore };

// The first row describes column 0, the serial column; each row gives its
// column's heading, width, name, alignment, type, length, decimals, a
// formula in the heading's tag, and the column's lock, in that order. No
// rows leave the grid as it is. A row with a NULL value raises there: the
// columns before it, and that row's values before the NULL, stay laid out.
void apply(ItemGridModel& grid, const QList<ovik::catalogue::GridColumnDef>& rows, NullLock nullLock = NullLock::Stop);

// A document's line grid: cleared, the pick-list key, rows 400 twips high
// (the heading too), locked lines deletable, Tab over the open cells only,
// then the columns (apply).
void applyLineGrid(ItemGridModel& IG, const QList<ovik::catalogue::GridColumnDef>& rows, int listKey,
                   NullLock nullLock = NullLock::Stop);

// A document's charge grid before its template fills it: cleared, columns
// "Charges", "%" and "Amount" of a control widthTwips wide, rows 275 twips
// high under a heading of no height, rows neither numbered nor added by the
// user, locked rows kept from deletion, rate and amount as amounts of two
// decimals.
void applyChargeGrid(ItemGridModel& IC, int widthTwips);

}  // namespace ColPropLayout
