#pragma once

#include "Db.h"

#include <QString>

// Whether a salary head's formula or fixed amount can be stored: a formula
// names only the days, other heads and slabs, and works out on a sample
// row; a fixed amount is a plain number. Each check gives "" when sound,
// else the message.
namespace ovik::payroll::FormulaCheck {

// ownShortName: the head's own token (a formula may not name it); ownId:
// the head's stored row, left out of the heads a formula may name.
QString check(const DbConn& conn, const QString& text, const QString& ownShortName, qint64 ownId = 0);
// The sample row's value of a sound formula, as "&Test Formula" shows it.
QString sampleValue(const DbConn& conn, const QString& text, qint64 ownId = 0);
QString checkFixed(const QString& text);

}  // namespace ovik::payroll::FormulaCheck
