#pragma once

#include "Db.h"
#include "DocumentView.h"
#include "ProductionDocument.h"

namespace ovik::documents {

// What fills a production while the user enters it: the bill picked, the
// lines left, the quantity changed.
namespace BomExpansion {

// The bill a pick list gave: its finished item, quantity and unit in the
// header, its lines in both grids by their position (consumed and
// produced as the kind has it), each field in the column of its name;
// then the formulas and totals. Cancel changes nothing. False when
// nothing was picked.
bool billPicked(ProductionDocument& doc, const PickResult& pick, const DbConn& conn);
// The unit a pick list gave: its key in the unit's tag.
void unitPicked(ProductionDocument& doc, const PickResult& pick);
// A grid's current row moved on from rowLeft (0: every line): that line's
// formulas, then the grid's total.
void rowLeft(ProductionDocument& doc, bool consumed, int rowLeft);
// The quantity left: on a kind that rescales, every quantity not locked
// becomes line x new / base, the base the typed text. A quantity or base
// reading 0 changes no line (a base of 0 still takes the typed text).
// True when lines changed.
bool rescale(ProductionDocument& doc);
// The formulas of every line of both grids, then both totals.
void recompute(ProductionDocument& doc);
// Both "Total Value" boxes: the sums of the "Amount" columns in the
// quantity decimals.
void totals(ProductionDocument& doc);

}  // namespace BomExpansion

}  // namespace ovik::documents
