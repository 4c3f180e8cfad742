#include "ChequeStore.h"

#include "BulkInsert.h"

namespace ovik::vouchers::ChequeStore {

void replace(const DbConn& conn, qint64 DocID, const QList<ChequeLine>& lines, const QString& direction,
             qint64 firstId)
{
    // The rows of lines no longer posted, or of a header that is no longer
    // a bank, go too: opening the voucher would show them again.
    conn.execute(QStringLiteral("DELETE FROM Cheques WHERE DocID = ?"), {DocID});
    if (lines.isEmpty()) return;
    BulkInsert rows(conn, QStringLiteral("Cheques"),
                    {QStringLiteral("ChequeID"), QStringLiteral("DocID"), QStringLiteral("SrNo"),
                     QStringLiteral("ChequeNo"), QStringLiteral("ChequeDate"), QStringLiteral("BankName"),
                     QStringLiteral("Branch"), QStringLiteral("Amount"), QStringLiteral("DrawnOn"),
                     QStringLiteral("InvSign")});
    auto text = [](const QString& v) { return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v); };
    qint64 id = firstId;
    for (const ChequeLine& l : lines)
        rows.add({id++, DocID, l.SrNo, text(l.ChequeNo),
                  l.ChequeDate.isValid() ? QVariant(l.ChequeDate) : QVariant(QMetaType(QMetaType::QDate)),
                  text(l.BankName), text(l.Branch), QVariant::fromValue(l.Amount), text(l.DrawnOn), direction});
    rows.flush();
}

}  // namespace ovik::vouchers::ChequeStore
