#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace ovik::vouchers {

// The cheque entries of one posted voucher line, as typed; the date is
// NULL (invalid) when its cell is empty.
struct ChequeLine {
    int SrNo = 0;
    Decimal Amount;  // as posted
    QString ChequeNo, BankName, Branch, DrawnOn;
    QDate ChequeDate;
};

namespace ChequeStore {

// Every cheque row of the voucher deleted, then one per line under the ids
// firstId, firstId + 1, ... (reserved by the caller); inside the caller's
// transaction. No lines: the voucher keeps none.
void replace(const DbConn& conn, qint64 DocID, const QList<ChequeLine>& lines, const QString& direction,
             qint64 firstId);

// The one cheque of a one-line voucher, inside the caller's transaction:
// the held cheque (heldId) updated while it is this voucher's or no
// document's (written again under its id when it was deleted meanwhile),
// else a new row on line 1 under newId, reserved by the caller; the
// voucher's other cheque rows deleted. No cheque (nullopt): the voucher
// keeps none. A held cheque another voucher took refuses.
void keepOne(const DbConn& conn, qint64 DocID, const std::optional<ChequeLine>& cheque, qint64 heldId,
             const QString& direction, qint64 newId);

}  // namespace ChequeStore

}  // namespace ovik::vouchers
