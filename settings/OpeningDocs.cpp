/*
 * Lists parties and their open postings, and settles one credit against one debit. OpeningParties
 * gives the account id that OpenDocs takes, and the lines and balances OpenDocs returns are what
 * AdjustOpening expects back. The amount rules sit in PrefillAmount and ClampAmount, and
 * AdjustOpening applies the first of them again to balances read under lock, since those shown may
 * be out of date by then.
 */
#include "OpeningDocs.h"

#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::settings {

QList<OpeningParty> OpeningParties(const DbConn& conn)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo, Name, PartyType, AccID FROM TAB_Parties "
                                           "WHERE PartyType IN ('C', 'S') ORDER BY PartyType, Name, TabSrNo"));
    QList<OpeningParty> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString().trimmed().toUpper(),
                    q.value(3).toLongLong()});
    return out;
}

QList<OpenDoc> OpenDocs(const DbConn& conn, qint64 accId, bool supplier, OpenSide side, int offset, int limit)
{
    // Debits are the postings with serial number 0, matched by the direction of their document
    // type. Credits are the other lines, matched by their own sign. Both variants hold one
    // placeholder, so the bound values keep the same order: account, sign, limit, offset.
    const bool debits = side == OpenSide::Debits;
    const QString which = debits ? QStringLiteral("P.SrNo = 0 AND M.DocAccSign = ?") : QStringLiteral("P.SrNo <> 0 AND P.AccSign = ?");
    const QString sign = debits ? (supplier ? QStringLiteral("OUT") : QStringLiteral("IN"))
                                : (supplier ? QStringLiteral("Dr") : QStringLiteral("Cr"));
    // The document id and serial number end the sort so that rows of equal date and number keep a
    // fixed order. Without them a row could show up on two pages or on none.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT D.DocDate, D.FDocNo, P.DocID, P.SrNo, P.Amount, P.BTotAdjAmount "
                                           "FROM V_DocAccAdj P INNER JOIN DOCs D ON D.TabSrNo = P.DocID "
                                           "INNER JOIN DOCMST M ON M.DocSName = D.DocSName WHERE P.AccID = ? AND ") +
                                which +
                                QStringLiteral(" ORDER BY D.DDocDate DESC, D.FDocNo DESC, P.DocID DESC, P.SrNo DESC "
                                               "LIMIT ? OFFSET ?"),
                            {accId, sign, limit, offset});
    QList<OpenDoc> out;
    while (q.next()) {
        OpenDoc d;
        const QVariant date = q.value(0);
        // The date may arrive as a date-time, a date or text. Of text the first ten characters are
        // read as an ISO date, and anything else gives an invalid date.
        d.date = date.metaType().id() == QMetaType::QDateTime ? date.toDateTime().date()
                 : date.metaType().id() == QMetaType::QDate   ? date.toDate()
                                                               : QDate::fromString(date.toString().left(10), Qt::ISODate);
        d.docNo = q.value(1).toString();
        d.line = {q.value(2).toLongLong(), q.value(3).toInt()};
        d.amount = Decimal::fromVariant(q.value(4)).round(4);
        // Both figures are rounded to 4 places before the subtraction: 1000 with 250.5 settled
        // leaves 749.5.
        d.balance = d.amount - Decimal::fromVariant(q.value(5)).round(4);
        out << d;
    }
    return out;
}

Decimal PrefillAmount(const Decimal& debit, const Decimal& credit)
{
    return debit < credit ? debit : credit;
}

Decimal ClampAmount(const Decimal& typed, const Decimal& debit, const Decimal& credit)
{
    // With a debit of 500 and a credit of 300, a typed 400 becomes 300 and a typed 120 stays. Zero
    // and negative amounts pass through, so the caller has to test for them.
    const Decimal m = PrefillAmount(debit, credit);
    return typed > m ? m : typed;
}

AdjustOutcome AdjustOpening(const DbConn& conn, const LineRef& credit, const LineRef& debit, const Decimal& amount,
                            const Decimal& debitShown, const Decimal& creditShown)
{
    const Decimal x = ClampAmount(amount, debitShown, creditShown);
    if (x <= Decimal()) return AdjustOutcome::Nothing;
    TransactionScope tx(conn);
    // The two postings in one order, so that two users never wait for each other.
    const bool creditFirst = credit.docId != debit.docId ? credit.docId < debit.docId : credit.srNo < debit.srNo;
    // The lower document id is read first, or the lower serial number within one document. For
    // credit 12 and debit 7 the debit comes first, and c and d below put the two results back in
    // their roles.
    const auto first = settlement::postingBalance(conn, creditFirst ? credit : debit, true);
    const auto second = settlement::postingBalance(conn, creditFirst ? debit : credit, true);
    if (!first || !second) return AdjustOutcome::Refused;
    const Decimal& c = creditFirst ? *first : *second;
    const Decimal& d = creditFirst ? *second : *first;
    // The pair it replaces counts as free again.
    const Decimal before = Decimal::fromVariant(conn.scalar(
        QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM DOCAccLinks WHERE DocID = ? AND DocSrNo = ? AND LinkDocID = ? "
                       "AND LinkSrNo = ?"),
        {credit.docId, credit.srNo, debit.docId, debit.srNo})).round(4);
    // If 100 is already stored between the two, and the debit has 400 and the credit 200 left, the
    // limit is the smaller of 500 and 300, so 300.
    if (x > PrefillAmount(d + before, c + before)) return AdjustOutcome::Refused;
    settlement::writeAmountPair(conn, credit, debit, x);
    tx.commit();
    return AdjustOutcome::Written;
}

}  // namespace ovik::settings
