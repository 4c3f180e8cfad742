/*
 * Hands out new ids for designed reports and their parameters by looking up the largest one in
 * use. Both functions first insist on an open transaction, because the id is only read here and
 * not reserved; the caller's inserts must follow in that same transaction.
 */
#include "ReportIds.h"

#include "OvikError.h"
#include "Transaction.h"

namespace ovik::reports {

namespace {

void requireTransaction(const DbConn& conn, const char* what)
{
    // Read outside the writing transaction, two saves could both take the id.
    if (!TransactionScope::active(conn))
        Raise(err::InvalidUse, AppTitle,
              QStringLiteral("%1 is read inside the transaction that uses it.").arg(QLatin1String(what)));
}

}  // namespace

qint32 nextFreeBlock(const DbConn& conn, qint32 count, qint32 whenEmpty)
{
    requireTransaction(conn, "A report id");
    if (count < 1 || whenEmpty < 1)
        Raise(err::BadArgument, AppTitle, QStringLiteral("A block of report ids needs a count and a first id of 1 or more."));
    const QVariant largest =
        conn.scalar(QStringLiteral("SELECT MAX(m) FROM (SELECT MAX(RPTID) AS m FROM RPTMST WHERE RPTID < ? "
                                   "UNION ALL SELECT MAX(RptID) AS m FROM RPTFLDsAR WHERE RptID < ?) ids"),
                    {FirstShippedId, FirstShippedId});
    // MAX over empty tables is null, which is kept apart from a real id. The sum is made in 64
    // bits, so a large count cannot overflow it.
    const qint64 first = !largest.isNull()          ? largest.toLongLong() + 1
                         : whenEmpty < FirstShippedId ? whenEmpty
                                                      : 1;
    // Tests the block's last id: with 189998 in use, one more report gets 189999, but two would
    // reach 190000 and are refused.
    if (first + count - 1 >= FirstShippedId)
        Raise(err::Overflow, AppTitle,
              QStringLiteral("There is no room for %1 more designed report(s): their ids would pass %2.")
                  .arg(count)
                  .arg(FirstShippedId - 1));
    return qint32(first);
}

qint32 nextParamId(const DbConn& conn)
{
    requireTransaction(conn, "A parameter id");
    return conn.scalar(QStringLiteral("SELECT COALESCE(MAX(ParamID), 0) + 1 FROM RPTPRMs WHERE ParamID < ?"), {FirstShippedId})
        .toInt();
}

}  // namespace ovik::reports
