/*
 * Looks up a subject's preceding invoice and works out the average reading per unit. Readings and
 * quantities travel as text, and average parses them itself, so what the lookup returns can be
 * passed to it directly.
 */
#include "MeterSale.h"

#include "Conversions.h"
#include "Decimal.h"
#include "ItemGridModel.h"
#include "SqlText.h"

#include <QSqlQuery>

namespace ovik::documents::MeterSale {

namespace {

// NULL stays a null text, distinct from a stored 0.
QString textOf(const QVariant& v)
{
    if (v.isNull()) return {};
    if (isNumberType(v)) return Decimal::fromVariant(v).toString();
    return v.toString();
}

}  // namespace

std::optional<PreviousInvoice> previousInvoice(const DbConn& conn, const Subject& subject, const QString& number,
                                               qint64 id)
{
    // Both names are put into the SQL text, where they cannot be bound.
    requireIdentifier(subject.table, QStringLiteral("MeterSale"));
    requireIdentifier(subject.column, QStringLiteral("MeterSale"));
    // Below this one's id: an older invoice being edited must not read a
    // later sale of the same subject. Only invoices whose header is there.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT E.DocID, E.CurrReading, H.DocSName FROM %1 E "
                                           "INNER JOIN TAB_DOCHdr H ON H.TABSrNo = E.DocID "
                                           "WHERE E.%2 = ? AND E.DocID < ? ORDER BY E.DocID DESC LIMIT 1")
                                .arg(subject.table, subject.column),
                            {number, id});
    if (!q.next()) return std::nullopt;
    PreviousInvoice p;
    p.docId = q.value(0).toLongLong();
    const bool reading = !q.value(1).isNull();
    p.currReading = textOf(q.value(1));
    const QString sname = q.value(2).toString();
    // The values needed are copied out before finish, which discards the row.
    q.finish();
    // Without a reading the quantity is not looked up and stays null.
    if (!reading) return p;
    // Its lines are under its own type's name.
    QSqlQuery l = conn.exec(
        QStringLiteral("SELECT Quantity FROM ColVals WHERE DocSName = ? AND DocID = ? ORDER BY SrNo"), {sname, p.docId});
    if (l.next()) p.firstQuantity = textOf(l.value(0));
    return p;
}

std::optional<QString> average(const QString& current, const QString& previous, const QString& quantity)
{
    const Decimal q = modData::ToDBAmt(quantity);
    // Tested before the division. Readings of 1500 and 1200 over 40 units give 300 / 40 = 7.5.
    if (q.isZero()) return std::nullopt;
    const Decimal a = (modData::ToDBAmt(current) - modData::ToDBAmt(previous)).divide(q).round(2);
    return modData::ToScreenAmt(a, 2);
}

std::optional<QString> firstLineQuantity(const ItemGridModel& IG)
{
    const int c = IG.ColPos(QStringLiteral("Quantity"));
    // A missing column or line gives none; an empty cell gives an empty text instead.
    if (c < 0 || IG.Rows() < 1) return std::nullopt;
    return IG.TextMatrix(1, c);
}

}  // namespace ovik::documents::MeterSale
