/*
 * Brings a document's figures up to date in a fixed order: line formulas, charge rows, grand
 * total. Each trigger enters at the first stage it affects and runs on to the end, with the
 * results kept in the document's grids and header. The free functions below adapt the line
 * formulas to the kind and lay out the charge grid.
 */
#include "DocumentTotals.h"

#include "Charges.h"
#include "ColPropLayout.h"
#include "ItemGridModel.h"
#include "TradePostings.h"
#include "Totals.h"
#include "TradeDocument.h"

namespace ovik::documents {

void DocumentTotals::lineLeft(int Row)
{
    // Row 0 must not get through: SetIGTotal would take it as every line.
    if (Row < 1 || Row > doc_.IG().Rows()) return;
    SetIGTotal(doc_, Row);
}

void DocumentTotals::allLines()
{
    SetIGTotal(doc_, 0);
}

void DocumentTotals::charges()
{
    // A terms grid holds texts: nothing in it computes.
    if (doc_.kind().charges.mode == ChargeMode::Terms) return;
    modData::SetICTotal(doc_.IG(), doc_.IC());
}

QString DocumentTotals::grandTotal()
{
    doc_.header().grandTotal = partyTotal(doc_).text;
    return doc_.header().grandTotal;
}

QString DocumentTotals::afterLineLeft(int leftRow)
{
    lineLeft(leftRow);
    charges();
    return grandTotal();
}

QString DocumentTotals::afterTemplate()
{
    allLines();
    charges();
    return grandTotal();
}

QString DocumentTotals::afterChargeRow()
{
    charges();
    return grandTotal();
}

void SetIGTotal(TradeDocument& doc, int Row)
{
    const TradeDocKind& kind = doc.kind();
    // For a kind without line formulas, the line amounts stay as they stand.
    if (!kind.loading.lineFormulas) return;
    modData::LineFormulaRule rule;
    if (kind.loading.ownLineFormulas) {
        rule.textAsLiteral = true;
        rule.lockedQuantityIsOne = false;
        rule.serialIsToken = false;
        rule.reportAs = kind.formName + QStringLiteral(".SetIGTotal");
    }
    modData::SetIGTotal(doc.IG(), Row, rule);
}

void finishChargeGrid(ItemGridModel& IC)
{
    // The calls below reach column 2, but a grid of fewer than two columns is left alone.
    if (IC.Cols() < 2) return;
    IC.LockCol(0, ItemGridModel::LockFixed);
    if (IC.Rows() >= 1) {
        IC.setCellLock(1, 1, ItemGridModel::LockFixed);
        IC.setCellLock(1, 2, ItemGridModel::LockFixed);
    }
    IC.setColAlignment(0, 0);
    IC.setColAlignment(1, 6);
    IC.setColAlignment(2, 6);
}

void SetChargeGrid(TradeDocument& doc, const DbConn& conn, int widthTwips, int listKey)
{
    ItemGridModel& IC = doc.IC();
    ColPropLayout::applyChargeGrid(IC, widthTwips);
    // Old rows go before the template's are filled in, so a change of template leaves none behind.
    IC.ClearRows();
    IC.setRowHeightMin(300);
    IC.setListKey(listKey);
    SetCharges(doc, conn);
    if (doc.kind().charges.mode != ChargeMode::Terms) finishChargeGrid(IC);
}


}  // namespace ovik::documents
