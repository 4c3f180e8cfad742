#include "ColPropLayout.h"

#include "ItemGrid.h"

void LayOutGrid(ItemGrid& grid, const QList<ovik::catalogue::GridColumnDef>& columns)
{
    if (columns.isEmpty()) return;
    // The grid counts its columns without the serial one.
    grid.setCols(static_cast<int>(columns.size()) - 1);
    for (int k = 0; k < columns.size(); ++k) {
        const auto& c = columns[k];
        grid.setTextMatrix(0, k, c.caption);
        grid.setColWidth(k, c.width);
        grid.setColName(k, c.name);
        grid.setColAlignment(k, static_cast<qint16>(c.alignment));
        grid.setColDataType(k, c.dataType);
        grid.setColDataLength(k, c.dataLength);
        grid.setColDataPrecision(k, c.precision);
        if (!c.formula.isNull()) grid.setCellTag(0, k, c.formula);
        grid.LockCol(k, c.lock);
    }
}
