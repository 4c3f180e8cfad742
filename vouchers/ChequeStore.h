#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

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

}  // namespace ChequeStore

}  // namespace ovik::vouchers
