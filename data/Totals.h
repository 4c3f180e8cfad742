#pragma once

#include "Db.h"
#include "Decimal.h"
#include "LineGrid.h"

#include <QList>
#include <QString>
#include <optional>

// Rounding of charge amounts and the round-off posting of a document.
namespace modData {

// Value rounded to multiples of 1/f, f = 10^(Digits - 1): Digits 1 gives
// whole units, 0 tens, 3 hundredths. Mode "U" rounds away from zero, "N"
// to the nearest (halves away from zero), "D" toward zero; any other mode
// gives Value unchanged.
ovik::Decimal RoundValue(const ovik::Decimal& Value, int Digits, const QString& Mode);

// The step a charge row's register tag ("register column#mode(digits)")
// rounds its amount to, as RoundValue takes the mode and digits: 1/f for
// mode "U", "N" or "D"; 0 when the tag rounds nothing.
ovik::Decimal RoundingStep(const QString& RegisterTag);

// Balances the document's postings: when its 'Dr' and 'Cr' amounts in
// ACCPST differ, posts the difference on the short side to the round-off
// account of the charge template (SaleRoundOffAcc or PurRoundOffAcc). A
// failure is reported; false then, and nothing is posted.
bool PostRoundOff(qlonglong DocID, const QString& DocSName, qlonglong ChargeTmplID, bool IsSale);

// The row that balances postings summing to Dr and Cr: SrNo 999,
// "Round Off", on the short side, on the template's round-off account of
// the side (SaleRoundOffAcc or PurRoundOffAcc).
struct RoundOffPosting {
    qlonglong AccID = 0;  // 0: no such template, or it has no round-off account
    QString AccSign;      // "Dr" or "Cr"
    ovik::Decimal Amount;
    QString RegSign;      // "S" or "P"; "" without a template row
};
// None when Dr equals Cr. Raises when the template cannot be read.
std::optional<RoundOffPosting> RoundOffRow(const ovik::Decimal& Dr, const ovik::Decimal& Cr, qlonglong ChargeTmplID,
                                           bool IsSale, const ovik::DbConn& conn = cnCompany());

// Line totals. Every one reports its own failure ("modData") and returns.

// Sum of column Col over the rows StartRow to Rows, each cell read without
// grouping commas; empty cells add nothing, and a cell that is neither
// empty nor a number makes the total 0. A column the grid does not have is
// reported; the sum so far (0) is returned then.
ovik::Decimal GetIGTotal(const ovik::LineGridAccess& Grid, int Col, int StartRow = 1);

// How a line formula's tokens read their cells where the shared rule does
// not hold: a form of its own (the purchase orders) puts a text cell in as
// one quoted literal wherever its token stands, counts a locked "Quantity"
// by its cell like any other, takes no token for the serial column 0 and
// reports a failure under its own name.
struct LineFormulaRule {
    bool textAsLiteral = false;
    bool lockedQuantityIsOne = true;
    bool serialIsToken = true;
    QString reportAs;  // "": "modData.SetIGTotal"
};

// Recomputes the formula columns (a formula in the heading cell's tag) for
// Row, or for every row when Row is 0; rows whose column 1 is empty are
// skipped. "[ColName]" stands for the row's cell: the number of a numeric
// column (a "Quantity" cell with lock 2 counts as 1), else its text. The
// lines' formulas of a column are evaluated together (EvalFormulas); a
// failure is reported after the lines before it were written.
void SetIGTotal(ovik::LineGridAccess& LineGrid, int Row, const LineFormulaRule& rule = {});

// The first column whose "{" + ColName + "}" is Text, case-sensitive; -1
// when none.
int GetIGColPos(const ovik::LineGridAccess& Grid, const QString& Text);

// One row of a charge grid as its formula tokens read it.
struct ChargeTokenRow {
    QString name;  // "" : the row has no tokens
    ovik::Decimal rate;
    ovik::Decimal amount;
};
// A charge formula with its tokens replaced, as the charge computation
// sends it: for each row in order its rate token "[NameRATE]" (only with
// rateTokens) becomes "(" + the rate + ")", then its amount token "[Name]"
// the amount with four decimals; the earlier row takes a token two rows
// could claim. pointedRates writes every rate with a decimal point ("(7.0)"),
// so a formula that divides whole numbers can be told from one that does not.
QString ChargeFormulaText(const QString& Formula, const QList<ChargeTokenRow>& Rows, bool rateTokens,
                          bool pointedRates = false);

// The charge computation over a charge grid (column 0 the caption, 1 the
// rate, 2 the amount; tag 0 the row name, tag 1 "kind#formula", tag 2
// "register column#mode(digits)"), row by row, each row rounded before the
// next reads it. A row without a kind tag is no charge and is skipped. A
// failing formula is reported and ends the pass.
void SetICTotal(const ovik::LineGridAccess& ItemGrid, ovik::LineGridAccess& ChargeGrid);

// The amount text of the last "GRANDTOTAL" row; empty when there is none.
QString GetICTotal(const ovik::LineGridAccess& ChargeGrid);

}  // namespace modData
