#pragma once

#include "Db.h"
#include "Decimal.h"
#include "PrcCats.h"

#include <QList>
#include <QString>

// An item's rates (ITEMRates): per price category of a party type and per
// unit, a rate and the default-unit flag, as the item dialog's two grids
// show them.
namespace ovik::masters {

struct RateLine {
    QString unit;
    QString defFlag;       // the row's "Def": stored into every category of the row
    QList<Decimal> rates;  // one per category of the sheet, in its order
};

// One grid: the categories of a party type ("C" sales, "S" purchase) and
// one line per unit.
struct RateSheet {
    QString partyType;
    QString grid;  // the grid's object name, for messages
    QList<PrcCat> cats;
    QList<RateLine> lines;
};

// The categories of the type, and the item's rates of them: one line per
// unit (by name); a category without a row of the unit rates 0. The flag
// is that of the last category, left to right, that has a row.
RateSheet ReadRates(const DbConn& conn, qint64 itemId, const QString& partyType, const QString& grid);

// A rate cell's value: the stored value when the cell still shows it as
// loaded (shown by the grid with fewer decimals), else what it shows now;
// empty or no number: 0.
Decimal RateOfCell(const QString& shown, const QString& stored, int decimals);

// Refuses (SaveRefused) a unit entered twice in one sheet, in any case.
void CheckRates(const QList<RateSheet>& sheets);
// Replaces the item's rates by the sheets' lines that have a unit. Runs
// inside the caller's transaction; raises on failure.
void WriteRates(const DbConn& conn, qint64 itemId, const QList<RateSheet>& sheets);

}  // namespace ovik::masters
