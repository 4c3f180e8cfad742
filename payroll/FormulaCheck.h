#pragma once

#include "Db.h"

#include <QSet>
#include <QString>
#include <optional>

// Whether a salary head's formula or fixed amount can be stored: a formula
// names only the days, other heads and slabs, and works out on a sample
// row; a fixed amount is a plain number. Each check gives "" when sound,
// else the message.
namespace ovik::payroll::FormulaCheck {

// Where a head's column stands in the sheet: by serial number, then id.
struct HeadPlace {
    int srNo = 0;
    qint64 id = 0;
    bool before(const HeadPlace& o) const { return srNo != o.srNo ? srNo < o.srNo : id < o.id; }
};

// ownShortName: the head's own token (a formula may not name it); ownId:
// the head's stored row, left out of the heads a formula may name; place:
// the head's column, when given: the sheet works a row's heads left to
// right, so a formula may name only the heads before it.
QString check(const DbConn& conn, const QString& text, const QString& ownShortName, qint64 ownId = 0,
              std::optional<HeadPlace> place = std::nullopt);
// The stored heads' check of place alone: "[B] is worked out after this
// head." for the first head token of text worked out at or after place
// (heads of the basic pay's method, typed, aside); "" for none.
QString checkOrder(const DbConn& conn, const QString& text, const HeadPlace& place);
// The first "[name]" of text whose name is one of names; "" for none.
QString firstTokenOf(const QString& text, const QSet<QString>& names);
QString laterHeadText(const QString& shortName);
// The sample row's value of a sound formula, as "&Test Formula" shows it.
QString sampleValue(const DbConn& conn, const QString& text, qint64 ownId = 0);
QString checkFixed(const QString& text);

}  // namespace ovik::payroll::FormulaCheck
