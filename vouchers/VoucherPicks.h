#pragma once

#include "AmountSettlement.h"
#include "Db.h"
#include "DocumentView.h"

#include <QDate>
#include <QString>
#include <optional>

class QObject;

namespace ovik::vouchers {

class VoucherDocument;

// What picking fills into a voucher: the account and narration of a line,
// the header account and narration, the number after a new date, and the
// settlement offer of a line being left. Lists open through the view on
// the named box, or on the line grid's edit box (the grid's model).
namespace VoucherPicks {

// The list asked for in a cell of the line grid: the narration column
// first, then the account column; any other column nothing.
void lineList(VoucherDocument& doc, int Row, int Col, bool byGroup, documents::DocumentView& view);
// The line accounts of the type's line codes (every account for none); a
// key picked becomes the line's account id, Cancel changes nothing.
bool lineAccount(VoucherDocument& doc, int Row, documents::DocumentView& view);

// The header account of the type's header codes (every account for none),
// filtered by the name shown; Cancel keeps name and id. A kind that shows
// bank details shows the new account's, or none.
bool headerAccountList(VoucherDocument& doc, QObject* box, documents::DocumentView& view, const DbConn& conn);
// The header narration, with the header codes' condition for "$P$"; a
// choice sets text and id, Cancel keeps both.
bool headerNarrationList(VoucherDocument& doc, QObject* box, documents::DocumentView& view);

// The voucher date changed: for a kind that renumbers on the date, the
// number worked out again for it (the separator kept in recDocInfo); the
// other dates and the lines stay.
void dateChanged(VoucherDocument& doc, const QDate& date);

// The settlement line of Row; none when its narration is empty or the
// grid has no narration column.
std::optional<documents::AmountLine> amountLine(const VoucherDocument& doc, int Row, const QString& fullDocNo,
                                                const QString& docDateText);
// Offers the settlement of the line being left when one is installed and
// allows it. Nothing is read back and nothing on the line changes.
void settlementOffer(const VoucherDocument& doc, int Row, const QString& fullDocNo, const QString& docDateText);

}  // namespace VoucherPicks

}  // namespace ovik::vouchers
