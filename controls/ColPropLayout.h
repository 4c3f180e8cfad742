#pragma once

#include "Catalogue.h"

#include <QList>

class ItemGrid;

// Lays a line grid out from its column rows (catalogue::gridColumns): the
// first row describes column 0, the serial column; heading, width, name,
// alignment, type, length, decimals, a formula in the heading's tag and the
// column's lock. No rows leave the grid as it is.
void LayOutGrid(ItemGrid& grid, const QList<ovik::catalogue::GridColumnDef>& columns);
