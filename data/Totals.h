#pragma once

#include "Decimal.h"

#include <QString>

// Rounding of charge amounts and the round-off posting of a document.
namespace modData {

// Value rounded to multiples of 1/f, f = 10^(Digits - 1): Digits 1 gives
// whole units, 0 tens, 3 hundredths. Mode "U" rounds away from zero, "N"
// to the nearest (halves away from zero), "D" toward zero; any other mode
// gives Value unchanged.
ovik::Decimal RoundValue(const ovik::Decimal& Value, int Digits, const QString& Mode);

// Balances the document's postings: when its 'Dr' and 'Cr' amounts in
// ACCPST differ, posts the difference on the short side to the round-off
// account of the charge template (SaleRoundOffAcc or PurRoundOffAcc). A
// failure is reported; false then, and nothing is posted.
bool PostRoundOff(qlonglong DocID, const QString& DocSName, qlonglong ChargeTmplID, bool IsSale);

}  // namespace modData
