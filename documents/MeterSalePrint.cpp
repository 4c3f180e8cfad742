/*
 * Prints a meter-sale invoice in two forms: a text page with fixed columns, and rows staged in the
 * report database. Both draw on the same small queries against the company data. For the text
 * page, reading and layout are separate steps, so PlainTextInvoice needs no database. The two
 * Print functions let no exception out: they report it and tell the caller by an empty or false
 * result.
 */
#include "MeterSalePrint.h"

#include "Conversions.h"
#include "OvikError.h"
#include "SqlText.h"
#include "StoredValues.h"
#include "TextPrint.h"
#include "Transaction.h"
#include "modPrintInv.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>

using ovik::DbConn;
using ovik::Decimal;
using ovik::documents::MeterSale::Subject;

namespace modPrintInv {

namespace {

// The first is matched against RegColName to find the discount charges; the second is the label
// both forms print for them.
const QString kDiscounts = QStringLiteral("Discounts");
const QString kLessDiscount = QStringLiteral("Less Discount");
constexpr int kItemBlock = 7;  // lines the item block fills at least

// The third argument picks the side: 0 puts the text at the left of its field, 1 at the right. The
// page's columns hold only if each field comes out at its full width.
QString left(const QString& text, int width) { return Padding(text, QStringLiteral(" "), 0, qint16(width)); }
QString right(const QString& text, int width) { return Padding(text, QStringLiteral(" "), 1, qint16(width)); }
QString blanks(int n) { return QString(n, u' '); }

// NULL gives a blank field, not a zero amount.
QString amountText(const QVariant& v) { return v.isNull() ? QString() : modData::ToScreenAmt(Decimal::fromVariant(v), 2); }

// Plain decimal text after a blank, or after "-" when negative; a zero
// before the point.
QString averageText(const Decimal& a)
{
    // The sign always takes one place, so 7.5 and -7.5 start their digits in the same column.
    // abs() keeps the minus from appearing twice.
    return (a.sign() < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + a.abs().toString();
}

QString firstLine(const QString& text)
{
    // A line break inside the address would push every later line of the page down, so the text is
    // cut at the first one.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

QString dateText(const QVariant& v)
{
    const QDate d = ovik::stored::dateOf(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString timeText(const QString& stored)
{
    // "9:05:07" becomes "09:05:07"; text that is no such time is shown as stored.
    const QTime t = QTime::fromString(stored.trimmed(), QStringLiteral("H:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : stored;
}

// The readings row of the invoice in subject's own table.
struct ReadingsRow {
    QString prev, curr, time, number;
    // Tells an invoice without a readings row from one whose readings are NULL.
    bool found = false;
};

ReadingsRow readings(const DbConn& conn, qint64 DocID, const Subject& subject)
{
    ovik::requireIdentifier(subject.table, QStringLiteral("modPrintInv"));
    ovik::requireIdentifier(subject.column, QStringLiteral("modPrintInv"));
    QSqlQuery q = conn.exec(QStringLiteral("SELECT PrevReading, CurrReading, InvTime, %1 FROM %2 WHERE DocID = ?")
                                .arg(subject.column, subject.table),
                            {DocID});
    ReadingsRow r;
    if (!q.next()) return r;
    r = {ovik::stored::valueText(q.value(0)), ovik::stored::valueText(q.value(1)), q.value(2).toString(), q.value(3).toString(), true};
    return r;
}

// The lines under DocSName in line order; a line's location is not printed,
// so a line whose location is gone or unset is printed all the same.
QSqlQuery lines(const DbConn& conn, qint64 DocID, const QString& DocSName)
{
    return conn.exec(QStringLiteral("SELECT Narration, Quantity, Rate FROM ColVals WHERE DocSName = ? AND DocID = ? "
                                    "ORDER BY SrNo"),
                     {DocSName, DocID});
}

QSqlQuery discountRows(const DbConn& conn, qint64 DocID)
{
    return conn.exec(QStringLiteral("SELECT ChargeRate, ChargeValue FROM DocCharges WHERE DocID = ? AND RegColName = ? "
                                    "ORDER BY RowSrNo"),
                     {DocID, kDiscounts});
}

// The header with its party; a deleted party or template loses only the
// party's name and address.
QSqlQuery header(const DbConn& conn, qint64 DocID)
{
    return conn.exec(QStringLiteral("SELECT H.DocNo, H.DocDate, P.Name, P.BAddress FROM TAB_DOCHdr H "
                                    "LEFT JOIN TAB_Parties P ON P.TabSrNo = H.PartyID WHERE H.TABSrNo = ?"),
                     {DocID});
}

}  // namespace

QString PlainTextInvoice(const TextInvoice& inv)
{
    QStringList page;
    page << QString() << blanks(68) + left(inv.date, 10) << QString();
    page << blanks(17) + left(inv.transMode, 6) + blanks(10) + left(inv.docNo, 16) + blanks(7) + left(inv.time, 10) +
                blanks(13) + left(inv.location, 8);
    page << blanks(9) + left(inv.party, 36) + blanks(10) + left(inv.vehicle, 15) + blanks(6) +
                left(averageText(inv.average), 10);
    // Both readings start in column 63: 9 + 36 + 17 blanks and fields here, 62 blanks on the next
    // line.
    page << blanks(9) + left(firstLine(inv.address), 36) + blanks(17) + left(inv.currReading, 15);
    page << blanks(62) + left(inv.prevReading, 15);
    page << QString() << QString();

    Decimal total;
    int n = 0;
    for (const TextInvoice::Line& l : inv.lines) {
        ++n;
        QString amount;
        // A line lacking quantity or rate prints a zero amount beside the blank field and adds
        // nothing to the total. PrintPPSP stages NULL for it instead.
        if (l.quantity.isNull() || l.rate.isNull()) amount = modData::ToScreenAmt(Decimal(), 2);
        else amount = modData::ToScreenAmt(Decimal::fromVariant(l.quantity) * Decimal::fromVariant(l.rate), 2);
        // The total counts each amount as printed, in full where the field cuts it.
        total += modData::ToDBAmt(amount);
        // Fields and gaps before the amount add up to 72, as they do on the discount and total
        // lines, so all amounts share one column. Changing a width here means changing it there.
        page << blanks(5) + left(QString::number(n), 3) + blanks(5) + left(l.narration, 30) + blanks(3) +
                    right(amountText(l.quantity), 10) + blanks(3) + right(amountText(l.rate), 10) + blanks(3) +
                    right(amount, 14);
    }
    // Three items leave four blank lines; seven or more leave none, and the discounts and total
    // move down.
    for (; n < kItemBlock; ++n) page << QString();
    for (const Decimal& value : inv.discounts) {
        // Discounts are stored positive and turned here: 50 prints as -50.00 and lowers the total
        // by 50.
        const QString amount = modData::ToScreenAmt(-value, 2);
        total += modData::ToDBAmt(amount);
        page << blanks(13) + left(kLessDiscount, 30) + blanks(29) + right(amount, 14);
    }
    // One blank line takes the place of a discount, so the total stays on the same line with none
    // as with one.
    if (inv.discounts.isEmpty()) page << QString();
    page << blanks(72) + right(modData::ToScreenAmt(total, 2), 14);
    // Line breaks go between lines only; the page ends with a form feed.
    return page.join(QStringLiteral("\r\n")) + QChar(12);
}

TextInvoice ReadTextInvoice(const DbConn& conn, qint64 DocID, const QString& DocSName, const QString& TransMode,
                            const Decimal& Average, const QString& Location, const Subject& subject)
{
    TextInvoice inv;
    inv.transMode = TransMode;
    inv.location = Location;
    inv.average = Average;
    // A missing header leaves date, party and address empty, and the rest is still read.
    if (QSqlQuery h = header(conn, DocID); h.next()) {
        inv.date = dateText(h.value(1));
        inv.party = h.value(2).toString();
        inv.address = h.value(3).toString();
    }
    // The text page shows FDocNo, while PrintPPSP stages the DocNo that header() returns. No row
    // gives an empty text.
    inv.docNo = conn.scalar(QStringLiteral("SELECT FDocNo FROM DOCs WHERE TabSrNo = ?"), {DocID}).toString();
    const ReadingsRow r = readings(conn, DocID, subject);
    inv.prevReading = r.prev;
    inv.currReading = r.curr;
    inv.time = r.found ? timeText(r.time) : QString();
    inv.vehicle = r.number;
    for (QSqlQuery l = lines(conn, DocID, DocSName); l.next();)
        inv.lines << TextInvoice::Line{l.value(0).toString(), l.value(1), l.value(2)};
    // Only the charge value is used here; the rate in column 0 is staged by PrintPPSP.
    for (QSqlQuery c = discountRows(conn, DocID); c.next();) inv.discounts << Decimal::fromVariant(c.value(1));
    return inv;
}

std::optional<QString> PrintPPSPTXT(const DbConn& conn, qint64 DocID, const QString& DocSName, const QString& TransMode,
                                   const Decimal& Average, const QString& Location, const Subject& subject)
{
    try {
        // The file is written before the page is returned, so a failed write gives no page either.
        const QString page = PlainTextInvoice(ReadTextInvoice(conn, DocID, DocSName, TransMode, Average, Location, subject));
        ovik::reports::writeTextPrintFile(textPageName(DocID) + QStringLiteral(".txt"), page);
        return page;
    } catch (...) {
        ::ErrorIn(QStringLiteral("modPrintInv.PrintPPSPTXT"));
        return std::nullopt;
    }
}

QString textPageName(qint64 DocID)
{
    // Document 15 gives "PPSP15"; the name depends on the id alone, so a reprint uses the same
    // one.
    return QStringLiteral("PPSP%1").arg(DocID);
}

bool PrintPPSP(const DbConn& company, const DbConn& reports, qint64 DocID, const QString& DocSName,
               const Decimal& Average, const QString& Location, const Subject& subject)
{
    try {
        // Read first, so a failing read leaves the staged invoice before alone.
        struct Row {
            // Variants, so that a missing figure reaches the table as NULL.
            QVariant srNo, narration, quantity, rate, amount;
        };
        QList<Row> detail;
        int n = 0;
        for (QSqlQuery l = lines(company, DocID, DocSName); l.next();) {
            const QVariant q = l.value(1), r = l.value(2);
            // The product is staged unrounded, unlike the amount on the text page, and is NULL
            // when either factor is.
            const QVariant amount = q.isNull() || r.isNull()
                                        ? QVariant()
                                        : (Decimal::fromVariant(r) * Decimal::fromVariant(q)).toVariant();
            detail << Row{++n, l.value(0), q.isNull() ? QVariant() : Decimal::fromVariant(q).toVariant(),
                          r.isNull() ? QVariant() : Decimal::fromVariant(r).toVariant(), amount};
        }
        // Discounts follow the items without a line number, with quantity 0, their rate, and the
        // value negated.
        for (QSqlQuery c = discountRows(company, DocID); c.next();)
            detail << Row{QVariant(), kLessDiscount, 0, Decimal::fromVariant(c.value(0)).toVariant(),
                          (-Decimal::fromVariant(c.value(1))).toVariant()};

        // Places for DocID, DocNo, date, name and address. They stay NULL when the header is gone,
        // which keeps the count at the eleven values the INSERT expects.
        QVariantList head{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
        if (QSqlQuery h = header(company, DocID); h.next()) {
            const QString date = dateText(h.value(1));
            head = {QString::number(DocID), h.value(0), date.isEmpty() ? QVariant() : QVariant(date), h.value(2),
                    h.value(3)};
        }
        const ReadingsRow r = readings(company, DocID, subject);
        // Without a readings row, or with a null text, the field is staged as NULL.
        auto orNull = [&r](const QString& v) { return r.found && !v.isNull() ? QVariant(v) : QVariant(); };
        head << orNull(r.prev) << orNull(r.curr) << orNull(r.time) << orNull(r.number) << Average.toVariant()
             << Location;

        // Clearing and filling are one transaction, so a failed insert does not leave the tables
        // half filled.
        ovik::TransactionScope t(reports);
        // Deleted without a condition: the staging tables hold one invoice at a time.
        reports.execute(QStringLiteral("DELETE FROM DocHeader"));
        reports.execute(QStringLiteral("DELETE FROM DocDetail"));
        for (const Row& d : detail)
            reports.execute(QStringLiteral("INSERT INTO DocDetail (DocID, SrNo, Narration, Quantity, Rate, Amount) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                            {QString::number(DocID), d.srNo, d.narration, d.quantity, d.rate, d.amount});
        reports.execute(QStringLiteral("INSERT INTO DocHeader (DocID, DocNo, DOCDate, Name, BAddress, PrevReading, "
                                       "CurrReading, InvTime, VehicleNo, Average, Location) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        head);
        t.commit();
        return true;
    } catch (...) {
        ::ErrorIn(QStringLiteral("modPrintInv.PrintPPSP"));
        return false;
    }
}

}  // namespace modPrintInv
