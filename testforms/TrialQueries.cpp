/*
 * Runs the two queries of the test windows and copies each result row into a plain struct. Columns
 * are read by position, so a change to a SELECT list must be matched in the q.value() numbers
 * below it.
 */
#include "StoredValues.h"
#include "TrialQueries.h"

#include <QSqlQuery>

namespace ovik::testforms {

namespace {

// SUM gives NULL when no line matches, and that stays apart from a sum of zero.
std::optional<Decimal> sumOf(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return Decimal::fromVariant(v);
}

}  // namespace

QList<ItemMovement> ItemMovements(const DbConn& conn)
{
    // The placeholders are bound in the order they stand in the text, "OUT" first. Separate
    // subqueries keep items without any lines in the result: an item with OUT lines of 3 and 2 and
    // no IN line gets IOut 5 and no IIn.
    QSqlQuery q = conn.exec(
        QStringLiteral("SELECT I1.TabSrNo, I1.ItemName, "
                       "(SELECT SUM(Quantity) FROM ColVals WHERE ColVals.InvSign = ? AND ColVals.ItemID = I1.TabSrNo) AS IOut, "
                       "(SELECT SUM(Quantity) FROM ColVals WHERE ColVals.InvSign = ? AND ColVals.ItemID = I1.TabSrNo) AS IIn "
                       "FROM TAB_NarrMst I1 ORDER BY I1.TabSrNo"),
        {QStringLiteral("OUT"), QStringLiteral("IN")});
    QList<ItemMovement> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), stored::textOf(q.value(1)), sumOf(q.value(2)), sumOf(q.value(3))});
    return rows;
}

// The left joins keep a line whose header, category or party is missing. The test on InvSign also
// drops lines where it is NULL, since a comparison with NULL is never true in SQL.
QList<StockLine> StockLines(const DbConn& conn)
{
    // PostgreSQL puts NULLs last, SQLite first: the CASE settles it.
    QSqlQuery q = conn.exec(
        QStringLiteral("SELECT ColVals.Batch, ColVals.Narration, ColVals.InvSign, ColVals.DocSName, ColVals.ItemID, "
                       "ColVals.Quantity, ColVals.Unit, PrcCats.PrcCatName, TAB_Parties.Name, TAB_DOCHdr.TABSrNo, "
                       "TAB_DOCHdr.DocNo FROM ColVals "
                       "LEFT JOIN TAB_DOCHdr ON TAB_DOCHdr.TABSrNo = ColVals.DocID "
                       "LEFT JOIN PrcCats ON TAB_DOCHdr.DocPrcCatID = PrcCats.PrcCatID "
                       "LEFT JOIN TAB_Parties ON TAB_DOCHdr.PartyID = TAB_Parties.TabSrNo "
                       "WHERE ColVals.InvSign <> ? "
                       "ORDER BY CASE WHEN ColVals.Batch IS NULL THEN 0 ELSE 1 END, ColVals.Batch, ColVals.DocID, "
                       "ColVals.SrNo"),
        {QStringLiteral("NIL")});
    QList<StockLine> rows;
    while (q.next()) {
        StockLine l;
        l.Batch = stored::textOf(q.value(0));
        l.Narration = stored::textOf(q.value(1));
        l.InvSign = stored::textOf(q.value(2));
        l.DocSName = stored::textOf(q.value(3));
        l.ItemID = q.value(4).toLongLong();
        l.Quantity = q.value(5).isNull() ? Decimal() : Decimal::fromVariant(q.value(5));
        l.Unit = stored::textOf(q.value(6));
        l.PrcCatName = stored::textOf(q.value(7));
        l.PartyName = stored::textOf(q.value(8));
        // Kept as QVariant so that a missing header stays NULL and is not mistaken for number 0.
        l.DocTabSrNo = q.value(9);
        l.DocNo = q.value(10);
        rows.append(l);
    }
    return rows;
}

}  // namespace ovik::testforms
