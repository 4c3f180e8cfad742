#include "ChequeStore.h"

#include "BulkInsert.h"
#include "OvikError.h"
#include "SaveRefused.h"

namespace ovik::vouchers::ChequeStore {

namespace {

QVariant text(const QString& v)
{
    return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v);
}

QVariant date(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

}  // namespace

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
    qint64 id = firstId;
    for (const ChequeLine& l : lines)
        rows.add({id++, DocID, l.SrNo, text(l.ChequeNo),
                  date(l.ChequeDate),
                  text(l.BankName), text(l.Branch), QVariant::fromValue(l.Amount), text(l.DrawnOn), direction});
    rows.flush();
}

void keepOne(const DbConn& conn, qint64 DocID, const std::optional<ChequeLine>& cheque, qint64 heldId,
             const QString& direction, qint64 newId)
{
    qint64 kept = 0;
    if (cheque) {
        const ChequeLine& c = *cheque;
        if (heldId != 0) {
            // Moved only from this voucher or from none: a cheque another
            // voucher took since it was picked stays where it is.
            const int n = conn.execute(
                QStringLiteral("UPDATE Cheques SET DocID = ?, ChequeNo = ?, ChequeDate = ?, BankName = ?, Branch = ?, "
                               "Amount = ? WHERE ChequeID = ? AND (DocID = ? OR NOT EXISTS (SELECT 1 FROM TAB_DOCHdr H "
                               "WHERE H.TABSrNo = Cheques.DocID))"),
                {DocID, text(c.ChequeNo), date(c.ChequeDate), text(c.BankName), text(c.Branch),
                 QVariant::fromValue(c.Amount), heldId, DocID});
            if (n == 1) kept = heldId;
            else if (conn.scalar(QStringLiteral("SELECT 1 FROM Cheques WHERE ChequeID = ?"), {heldId}).isValid())
                Refuse(QStringLiteral("This Cheque belongs to another document."), AppTitle, QStringLiteral("txtChqNo"));
        }
        // A new cheque, or one held but deleted meanwhile, written anew
        // (the deleted one under its own id).
        if (kept == 0) {
            kept = heldId != 0 ? heldId : newId;
            if (kept == 0) Raise(err::BadArgument, QStringLiteral("ChequeStore"), QStringLiteral("No cheque id was reserved."));
            conn.execute(QStringLiteral("INSERT INTO Cheques (ChequeID, DocID, SrNo, ChequeNo, ChequeDate, BankName, Branch, "
                                        "Amount, DrawnOn, InvSign) VALUES (?, ?, 1, ?, ?, ?, ?, ?, '', ?)"),
                         {kept, DocID, text(c.ChequeNo), date(c.ChequeDate), text(c.BankName), text(c.Branch),
                          QVariant::fromValue(c.Amount), direction});
        }
    }
    // A voucher no longer on a bank, or on another cheque, keeps no other
    // row: opening it would show that one.
    conn.execute(QStringLiteral("DELETE FROM Cheques WHERE DocID = ? AND ChequeID <> ?"), {DocID, kept});
}

}  // namespace ovik::vouchers::ChequeStore
