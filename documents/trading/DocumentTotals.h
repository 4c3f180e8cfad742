#pragma once

#include "Db.h"

#include <QString>

class ItemGridModel;

namespace ovik::documents {

class TradeDocument;

// The totals pipeline of a document: line formulas, then the charge rows,
// then the grand total, each through the landed totals services. What runs
// depends on the trigger; every trigger keeps that order.
class DocumentTotals {
public:
    explicit DocumentTotals(TradeDocument& doc) : doc_(doc) {}

    // The formulas of one line (from 1); a row the grid no longer has is
    // left alone.
    void lineLeft(int Row);
    // The formulas of every line whose first column is set.
    void allLines();
    // Every charge row, top to bottom.
    void charges();
    // The total the save posts on the party (partyTotal), into the header
    // too.
    QString grandTotal();

    // The current line changed: the line that was left (the row of the
    // last BeforeRowChanged, 0 for none), the charges, the grand total.
    QString afterLineLeft(int leftRow);
    // A charge template was chosen: every line, the charges, the total.
    QString afterTemplate();
    // The current charge row changed: the charges and the total.
    QString afterChargeRow();

private:
    TradeDocument& doc_;
};

// The line formulas of Row (0: every line) as the kind computes them: not
// at all, by the shared rule, or by the form's own (a text cell as one
// literal, a locked quantity by its cell, no token for the serial column, a
// failure reported under the form's name).
void SetIGTotal(TradeDocument& doc, int Row);

// The charge grid laid out (column widths from the grid's width, the list
// key) and filled from the template in the header's template tag for the
// document's side; the template's name into the header. No template: one
// empty row, which is no charge. Nothing is computed here.
void SetChargeGrid(TradeDocument& doc, const DbConn& conn, int widthTwips, int listKey);

// The locks and alignments every filled charge grid ends with: column 0
// locked, both cells of row 1 locked, captions left, amounts right.
void finishChargeGrid(ItemGridModel& IC);


}  // namespace ovik::documents
