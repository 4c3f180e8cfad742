/*
 * Fills a production document from a bill of materials and keeps its quantities and totals in
 * step. billPicked loads the header and both grids, rescale multiplies the line quantities when
 * the header quantity changes, and both then call recompute, which runs the line formulas before
 * summing the amounts. For kinds that rescale, the header's base quantity is the one the lines
 * currently stand for: billPicked sets it and rescale moves it on.
 */
#include "BomExpansion.h"

#include "BomStore.h"
#include "Conversions.h"
#include "Decimal.h"
#include "ItemGridModel.h"
#include "StoredValues.h"
#include "Totals.h"

namespace ovik::documents::BomExpansion {

using stored::cellText;

namespace {

// The bill's lines of the grid's sign from row 1, each field in the column
// of its name (the database may give the names in lower case).
void fill(ProductionDocument& doc, const DbConn& conn, qint64 billId, bool consumed)
{
    ItemGridModel& g = consumed ? doc.IGC() : doc.IGP();
    const QList<QHash<QString, QVariant>> rows = inventory::ReadBomDetRows(conn, billId, doc.billSignOf(consumed));
    const int cols = g.Cols();
    QList<QString> field(cols + 1);
    for (int c = 1; c <= cols; ++c) field[c] = g.ColName(c).toLower();
    ItemGridModel::BulkUpdate bulk(g);
    int k = 0;
    for (const QHash<QString, QVariant>& r : rows) {
        g.AddRow(++k);
        // Negative keys, -1, -2 and so on, are unique within the grid.
        g.setRowKey(k, -k);
        const QVariant item = r.value(QStringLiteral("itemid"));
        if (item.isValid() && !item.isNull())
            g.setCellTag(k, 1, QString::number(Decimal::fromVariant(item).toLongLong()));
        for (int c = 1; c <= cols; ++c) {
            const auto v = r.constFind(field[c]);
            // A column without a field of its name, or a NULL, leaves the cell as AddRow made it.
            if (v == r.constEnd() || v->isNull()) continue;
            g.setTextMatrix(k, c, cellText(*v));
        }
    }
}

// Through GetIGTotal, one amount that is no number turns the whole total into 0.
QString totalOf(const ItemGridModel& g, int qtyScale)
{
    return modData::ToScreenAmt(modData::GetIGTotal(g, g.ColPos(QStringLiteral("Amount"))), qtyScale);
}

// Every quantity of the grid not locked 2 and not empty, times new / base.
void scale(ItemGridModel& g, const Decimal& now, const Decimal& base)
{
    const int col = g.ColPos(QStringLiteral("Quantity"));
    if (col <= 0) return;
    ItemGridModel::BulkUpdate bulk(g);
    for (int r = 1; r <= g.Rows(); ++r) {
        const QString text = g.TextMatrix(r, col);
        if (text.isEmpty() || g.CellLock(r, col) == ItemGridModel::LockFixed) continue;
        // Multiplied before dividing: a quantity of 6 going from base 3 to 4 is 24 / 3 = 8, while
        // 4 / 3 taken first would already be inexact. The base is not zero, as rescale checks.
        g.setTextMatrix(r, col, (modData::ToDBAmt(text) * now).divide(base).toString());
    }
}

}  // namespace

bool billPicked(ProductionDocument& doc, const PickResult& pick, const DbConn& conn)
{
    if (!pick.picked()) return false;
    ProductionHeader& h = doc.header();
    const qint64 billId = modData::ToDBAmt(pick.key).toLongLong();
    h.bill.tag = pick.key;
    if (!pick.text.isEmpty()) h.bill.text = pick.text;
    // Without such a bill the header keeps its item, quantity and unit, while the grids below are
    // still emptied.
    if (const std::optional<inventory::BomHeader> bill = inventory::ReadBom(conn, billId)) {
        // An item gone, or none, is no finished item: the previous bill's
        // must not stay.
        if (bill->itemId > 0 && !bill->itemName.isEmpty()) {
            h.item.text = bill->itemName;
            h.item.tag = QString::number(bill->itemId);
        } else {
            h.item = {};
        }
        h.quantity = modData::ToScreenAmt(bill->quantity, doc.qtyScale);
        if (doc.kind().rescales) h.baseQuantity = h.quantity;
        h.unit.text = bill->unit;
    }
    // fill numbers its rows from 1, so the old ones go first.
    doc.IGC().ClearRows();
    doc.IGP().ClearRows();
    fill(doc, conn, billId, true);
    fill(doc, conn, billId, false);
    recompute(doc);
    doc.setModified(true);
    return true;
}

void unitPicked(ProductionDocument& doc, const PickResult& pick)
{
    if (!pick.picked()) return;
    doc.header().unit.tag = pick.key;
    if (!pick.text.isEmpty()) doc.header().unit.text = pick.text;
    doc.setModified(true);
}

void rowLeft(ProductionDocument& doc, bool consumed, int row)
{
    ItemGridModel& g = consumed ? doc.IGC() : doc.IGP();
    // A row outside the grid becomes 0, which has SetIGTotal recompute all rows.
    if (row < 0 || row > g.Rows()) row = 0;
    modData::SetIGTotal(g, row);
    (consumed ? doc.header().totalConsumed : doc.header().totalProduced) = totalOf(g, doc.qtyScale);
}

bool rescale(ProductionDocument& doc)
{
    if (!doc.kind().rescales) return false;
    ProductionHeader& h = doc.header();
    const Decimal now = modData::ToDBAmt(h.quantity);
    // No quantity: nothing to scale to, and the base stays.
    if (now.isZero()) return false;
    const Decimal base = modData::ToDBAmt(h.baseQuantity);
    const bool scaled = !base.isZero() && now != base;
    if (scaled) {
        scale(doc.IGC(), now, base);
        scale(doc.IGP(), now, base);
    }
    // Moved on even when nothing was scaled, so a first quantity typed over a zero base becomes
    // the base. From 10 to 25 a line of 4 becomes 10; a later 50 is then measured from 25 and
    // gives 20.
    h.baseQuantity = h.quantity;
    if (scaled) {
        // scale changed the quantities alone; formula columns and totals still hold the old
        // figures.
        recompute(doc);
        doc.setModified(true);
    }
    return scaled;
}

void recompute(ProductionDocument& doc)
{
    modData::SetIGTotal(doc.IGC(), 0);
    modData::SetIGTotal(doc.IGP(), 0);
    totals(doc);
}

void totals(ProductionDocument& doc)
{
    doc.header().totalConsumed = totalOf(doc.IGC(), doc.qtyScale);
    doc.header().totalProduced = totalOf(doc.IGP(), doc.qtyScale);
}

}  // namespace ovik::documents::BomExpansion
