/*
 * Turns column descriptions into calls on an ItemGridModel. applyLineGrid clears the grid and sets
 * its row rules before it hands the rows to apply, which works column by column and raises at a
 * NULL it may not pass. applyChargeGrid takes no rows: its columns are fixed here and scaled to
 * the given width.
 */
#include "ColPropLayout.h"

#include "FieldType.h"
#include "ItemGridModel.h"
#include "OvikError.h"

namespace ColPropLayout {

void apply(ItemGridModel& grid, const QList<ovik::catalogue::GridColumnDef>& rows, NullLock nullLock)
{
    if (rows.isEmpty()) return;
    // The grid counts its columns without the serial one.
    grid.setCols(static_cast<int>(rows.size()) - 1);
    for (int k = 0; k < rows.size(); ++k) {
        const auto& c = rows[k];
        // The values in their order, up to a NULL one.
        auto next = [&c, k](int at) {
            if (c.nullAt != at) return;
            ovik::Raise(ovik::err::InvalidUse, QStringLiteral("ColPropLayout"),
                        QStringLiteral("Column %1 of the grid has no %2 (NULL); the grid is laid out up to there.")
                            .arg(k)
                            .arg(c.nullColumn));
        };
        // Each next(n) guards the write below it. With nullAt at 2, the caption and width of
        // column k are set, then next(2) raises before the name, and the later columns are not
        // reached.
        next(0);
        grid.setTextMatrix(0, k, c.caption);
        next(1);
        grid.setColWidth(k, c.width);
        next(2);
        grid.setColName(k, c.name);
        next(3);
        grid.setColAlignment(k, static_cast<qint16>(c.alignment));
        next(4);
        grid.setColDataType(k, c.dataType);
        next(5);
        grid.setColDataLength(k, c.dataLength);
        next(6);
        grid.setColDataPrecision(k, c.precision);
        if (!c.formula.isNull()) grid.setCellTag(0, k, c.formula.toString());
        if (nullLock == NullLock::Ignore) {
            if (c.nullAt != 7 && c.lock >= 0 && c.lock <= 3) grid.LockCol(k, c.lock);
            continue;
        }
        next(7);
        grid.LockCol(k, c.lock);
    }
}

void applyLineGrid(ItemGridModel& IG, const QList<ovik::catalogue::GridColumnDef>& rows, int listKey,
                   NullLock nullLock)
{
    // Cleared before apply, which returns at once when there are no rows and removes nothing
    // itself.
    IG.Clear();
    IG.setListKey(QString::number(listKey));
    IG.setRowHeightMin(400);
    IG.setRowHeight(0, 400);
    IG.setVerifyLockeBeforeDelete(false);
    IG.setTraverseAllCells(false);
    apply(IG, rows, nullLock);
}

void applyChargeGrid(ItemGridModel& IC, int widthTwips)
{
    IC.Clear();
    // Column 0 is not counted, so this gives columns 0 to 2.
    IC.setCols(2);
    IC.setRowHeightMin(275);
    IC.setRowHeight(0, 0);
    IC.setVerifyLockeBeforeDelete(true);
    IC.setAutoNumbering(false);
    IC.setAllowAddRow(false);
    IC.setTextMatrix(0, 0, QStringLiteral("Charges"));
    IC.setTextMatrix(0, 1, QStringLiteral("%"));
    IC.setTextMatrix(0, 2, QStringLiteral("Amount"));
    const double w = widthTwips;
    // A width of 3000 gives 1225, 450 and 1000. The double keeps fractions that whole-number
    // division would drop.
    IC.setColWidth(0, QString::number(w / 2 - 275));
    IC.setColWidth(1, QString::number(w / 6 - 50));
    IC.setColWidth(2, QString::number(2 * w / 6));
    // Indexed by column number; the loop starts at 1, so the first entry only fills the place of
    // column 0.
    const char* lengths[] = {"", "5", "9"};
    for (int c = 1; c <= 2; ++c) {
        IC.setColDataType(c, ovik::fieldTypeName(ovik::FieldType::Amount));
        IC.setColDataLength(c, QString::fromLatin1(lengths[c]));
        IC.setColDataPrecision(c, QStringLiteral("2"));
        IC.setColAlignment(c, 2);
    }
}

}  // namespace ColPropLayout
