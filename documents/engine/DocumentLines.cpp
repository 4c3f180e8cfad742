/*
 * Walks a grid from row 1 to Rows() inclusive and copies each row it keeps into a plain value
 * record, so later edits of the grid do not reach the result. Item columns are looked up by name
 * and may be absent; charge columns are taken by their fixed positions 0 to 2. read() gets its
 * charge rows through readCharges(), and append() joins two results.
 */
#include "DocumentLines.h"

#include "Conversions.h"
#include "ItemGridModel.h"
#include "PostingRule.h"

namespace ovik::documents {

using modData::ToDBAmt;

DocumentLines DocumentLines::read(const ItemGridModel& IG, const ItemGridModel* IC, const QString& invSign,
                                  qint64 locId)
{
    DocumentLines out;
    const int narr = IG.ColPos(QStringLiteral("Narration"));
    const int batch = IG.ColPos(QStringLiteral("Batch"));
    const int qty = IG.ColPos(QStringLiteral("Quantity"));
    const int unit = IG.ColPos(QStringLiteral("Unit"));
    const int rate = IG.ColPos(QStringLiteral("Rate"));
    const int amount = IG.ColPos(QStringLiteral("Amount"));
    const int remark = IG.ColPos(QStringLiteral("Remark"));
    // Line texts are stored without their leading and trailing blanks.
    auto cell = [&IG](int row, int col) { return col < 0 ? QString() : IG.TextMatrix(row, col).trimmed(); };
    auto number = [&cell](int row, int col) { return col < 0 ? Decimal() : ToDBAmt(cell(row, col)); };
    for (int r = 1; r <= IG.Rows(); ++r) {
        if (IG.CellTag(r, 1).isEmpty()) continue;
        DocumentLine l;
        l.SrNo = lineSrNo(IG, r);
        l.rowKey = IG.RowKey(r);
        // Without a Narration column the id comes from the tag of column 1, which the row test
        // above has found filled.
        l.ItemID = ToDBAmt(IG.CellTag(r, narr < 0 ? 1 : narr)).toLongLong();
        l.Narration = cell(r, narr);
        l.Batch = cell(r, batch);
        l.Unit = cell(r, unit);
        l.Remark = cell(r, remark);
        l.Quantity = number(r, qty);
        l.Rate = number(r, rate);
        l.Amount = number(r, amount);
        l.AccID = IG.RowData(r);
        l.RegColName = IG.CellTag(r, 0);
        l.InvSign = invSign;
        l.LocID = locId;
        out.lines << l;
    }
    if (IC) out.charges = readCharges(*IC).charges;
    return out;
}

DocumentLines DocumentLines::readCharges(const ItemGridModel& grid)
{
    DocumentLines out;
    const ItemGridModel* IC = &grid;
    for (int r = 1; r <= IC->Rows(); ++r) {
        if (IC->CellTag(r, 0).isEmpty()) continue;
        ChargeLine c;
        // The grid row itself, so skipped rows leave gaps: with only rows 1 and 3 tagged, the
        // numbers are 1 and 3.
        c.RowSrNo = r;
        c.caption = IC->TextMatrix(r, 0);
        c.name = IC->CellTag(r, 0);
        const QString typeTag = IC->CellTag(r, 1);
        c.kind = chargeKindOf(typeTag);
        // "A#B" gives "A"; a tag without "#" is taken whole.
        c.RowType = typeTag.section(u'#', 0, 0);
        c.rate = ToDBAmt(IC->TextMatrix(r, 1));
        c.amountText = IC->TextMatrix(r, 2);
        c.amount = ToDBAmt(c.amountText);
        c.regTag = IC->CellTag(r, 2);
        c.RegColName = chargeRegisterOf(c.regTag);
        c.RoundOff = chargeRoundingOf(c.regTag);
        c.AccID = IC->RowData(r);
        out.charges << c;
    }
    return out;
}

void DocumentLines::append(const DocumentLines& other)
{
    // Nothing is renumbered, so SrNo and RowSrNo can repeat once two grids are joined.
    lines += other.lines;
    charges += other.charges;
}

}  // namespace ovik::documents
