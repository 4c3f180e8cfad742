/*
 * Reads the summary charts' figures of one party or item, at most one statement to a chart, and
 * packs them into the caller's FigureSet as "*"-joined lists and axis limits. Amounts and
 * quantities are rounded to whole numbers on the way, while the share totals keep their decimals.
 * The procedures hold no results themselves, but lAxisMax passes from one to the next: the monthly
 * ones raise the value they are given instead of starting at 0, so the order of calls on one
 * FigureSet affects the axis. The statement texts are built once and shared by both classes.
 */
#include "QuickLookFigures.h"

#include "Conversions.h"
#include "FormKit.h"
#include "OvikError.h"
#include "ReportQuery.h"
#include "SqlText.h"

#include <QSqlQuery>
#include <array>

namespace ovik::quicklook {

namespace {

const QString kParty = QStringLiteral("frmFolderParty.");
const QString kItem = QStringLiteral("frmFolderItem.");

// The binds fill the ? marks from left to right, so their order must follow the statement's text.
QSqlQuery run(const DbConn& conn, const QString& sql, const QVariantList& binds)
{
    return reportQuery(conn, mapBrackets(sql), QStringLiteral("Summary Information"), binds);
}

qint64 wholeOf(const QVariant& v)
{
    // SUM gives null when no row of the group has a value, as for a month with sales but no
    // purchases; that counts as 0.
    return v.isNull() ? 0 : MadeWhole(Decimal::fromVariant(v));
}

// Both series of a monthly chart: "0" where no row placed a figure.
struct MonthlySeries {
    std::array<qint64, 12> first{};
    std::array<qint64, 12> second{};
    QString text(const std::array<qint64, 12>& s) const
    {
        QStringList out;
        for (qint64 v : s) out << QString::number(v);
        return JoinList(out);
    }
};

// Reads the monthly rows into f: each figure at its month's place, the
// largest raising lAxisMax.
template <typename Figures>
void readMonths(QSqlQuery& q, FigureSet& f, Figures figures)
{
    // Starts with twelve zeros in each series, so a month without a row still has its place in the
    // list.
    MonthlySeries s;
    while (q.next()) {
        const auto [first, second] = figures(q);
        const int at = MonthPlace(q.value(QStringLiteral("CMon")).toLongLong());
        // A month that cannot be placed is skipped; its -1 must not reach the arrays as an index.
        if (at < 0) continue;
        // Assigned, not added: this relies on the statement grouping by month and giving one row
        // for each.
        s.first[size_t(at)] = first;
        s.second[size_t(at)] = second;
        // Compares with what the caller left in lAxisMax, so an earlier, larger value survives.
        f.lAxisMax = std::max(f.lAxisMax, std::max(first, second));
    }
    // Written after the last row, so a failure while reading leaves both series as the caller had
    // set them.
    f.strSeries1 = s.text(s.first);
    f.strSeries2 = s.text(s.second);
}

}  // namespace

FigureSubject FigureSubject::of(const QString& key, const QString& tag)
{
    // "P12x7" gives 12: the "P"s go first, then reading stops at the first character that is no
    // digit. With no leading digit the text is empty and the id is 0, as is the account for a tag
    // that is no number.
    const QString digits = QString(key).remove(u'P');
    qsizetype n = 0;
    while (n < digits.size() && digits[n].isDigit()) ++n;
    return {digits.left(n).toLongLong(), tag.trimmed().toLongLong()};
}

qint64 MadeWhole(const Decimal& value)
{
    const Decimal whole = value.integerPart();
    const Decimal rest = (value - whole).abs();
    // Kept as a Decimal so that a half is compared exactly, without the error of a double.
    const Decimal half = *Decimal::parse(u"0.5");
    qint64 n = whole.toLongLong();
    const qint64 away = value.sign() < 0 ? -1 : 1;
    // n moves away from zero, so the sign of value decides the step. A remainder of -1 also means
    // odd, which is why the test is against 0 and not 1: a whole part of -3 with a rest of 0.5
    // gives -4.
    if (rest > half || (rest == half && n % 2 != 0)) n += away;
    return n;
}

qint64 AddTenth(qint64 value)
{
    // The product comes before the division, in Decimal, and the rounding last: 105 gives 115.5
    // and then 116. Small values may gain nothing: 4 gives 4.4 and stays 4.
    return MadeWhole(Decimal(value) + Decimal(value) * 10 / 100);
}

QString JoinList(const QStringList& items)
{
    // An empty list gives an empty text; a single item has no "*".
    return items.join(u'*');
}

QStringList MonthLabels()
{
    // MonthPlace depends on this order; the two must change together.
    return {QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"),
            QStringLiteral("Aug"), QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"),
            QStringLiteral("Dec"), QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar")};
}

int MonthPlace(qint64 month)
{
    if (month < 1 || month > 12) return -1;
    // April (4) gives 12 % 12 = 0, December (12) gives 8, January (1) gives 9 and March (3) gives
    // 11.
    return int((month + 8) % 12);
}

int AgeBucket(qint64 days)
{
    if (days <= 0) return 0;
    if (days > 150) return 6;
    // Taking off one day first keeps day 30 in bucket 1 and puts day 31 in bucket 2; day 150 gives
    // 149 / 30 + 1 = 5.
    return int((days - 1) / 30) + 1;
}

const FigureStatements& figureStatements()
{
    // The lambda runs once, on the first call, and the reference returned stays valid until the
    // program ends.
    static const FigureStatements st = [] {
        FigureStatements s;
        // Per month with any: the debits and the credits of the party's
        // account, and its cash and bank sales, whose header rows post to a
        // cash or bank ledger instead; opening balances (DocID 0) left out.
        // One pass over the postings, grouped, not a sum per month.
        s.partyMonthly = QStringLiteral(
            "SELECT X.CMon, SUM(X.DrAmt) AS SUMAMT, SUM(X.CrAmt) AS SUMAdjAMT, SUM(X.CashAmt) AS SUMCashAMT FROM ("
            "SELECT MONTH(DOCs.DDocDate) AS CMon, CASE WHEN ACCPST.AccSign = 'Dr' THEN ACCPST.Amount ELSE 0 END AS DrAmt, "
            "CASE WHEN ACCPST.AccSign = 'Cr' THEN ACCPST.Amount ELSE 0 END AS CrAmt, 0 AS CashAmt "
            "FROM TAB_Parties II, ACCPST, DOCs WHERE II.TabSrNo = ? AND ACCPST.AccID = II.AccID AND ACCPST.DocID <> 0 "
            "AND DOCs.TabSrNo = ACCPST.DocID "
            "UNION ALL SELECT MONTH(DOCs.DDocDate), 0, 0, ACCPST.Amount FROM DOCs, ACCPST, TAB_AccMst "
            "WHERE DOCs.PartyID = ? AND DOCs.TXNType = 'II' AND ACCPST.DocID = DOCs.TabSrNo AND ACCPST.DocID <> 0 "
            "AND ACCPST.SrNo = 0 AND ACCPST.AccSign = 'Dr' AND TAB_AccMst.TabSrNo = ACCPST.AccID "
            "AND TAB_AccMst.LedgerType IN ('Cash', 'Bank')) X GROUP BY X.CMon");
        // One row a bill: its header posting (SrNo 0), with what settled it
        // and the date of the last document that did.
        s.partyDues = QStringLiteral(
            "SELECT DISTINCT ACCPST.DocID, DOCs.DDocDate, "
            "DOCs.DDueDate, V_DocAccAdj.Amount, "
            "V_DocAccAdj.BTotAdjAmount, (SELECT MAX(S.DDocDate) "
            "FROM DOCAccLinks, DOCs S "
            "WHERE DOCAccLinks.DocID = S.TabSrNo AND "
            "DOCAccLinks.LinkDocID = ACCPST.DocID) AS MAXDOCDate "
            "FROM DOCs, ACCPST, V_DocAccAdj WHERE ACCPST.DocID = "
            "DOCs.TabSrNo AND ACCPST.SrNo = 0 "
            "AND DOCs.TabSrNo = V_DocAccAdj.DocID AND "
            "V_DocAccAdj.SrNo = 0 AND DOCs.TXNType = 'II' "
            "AND DOCs.PartyID = ?");
        // The subject's sale and everyone's, in one pass: ThisAmt is missing
        // when the subject has none.
        s.partyShare = QStringLiteral(
            "SELECT SUM(CASE WHEN ACCPST.AccID = ? THEN ACCPST.Amount END) AS ThisAmt, SUM(ACCPST.Amount) AS TotAmt "
            "FROM ACCPST, DOCs WHERE ACCPST.DocID = DOCs.TabSrNo AND DOCs.TXNType = 'II' AND ACCPST.DocID <> 0 "
            "AND ACCPST.SrNo = 0");
        // Equal balances by document, so that both backends agree.
        s.partyBills = QStringLiteral(
            "SELECT DOCs.FDocNo, V_DocAccAdj.Amount, "
            "V_DocAccAdj.BTotAdjAmount FROM V_DocAccAdj, DOCs "
            "WHERE V_DocAccAdj.DocID = DOCs.TabSrNo AND "
            "V_DocAccAdj.DocID <> 0 AND DOCs.TXNType = 'II' "
            "AND V_DocAccAdj.AccID = ? "
            "ORDER BY (V_DocAccAdj.Amount - "
            "V_DocAccAdj.BTotAdjAmount) DESC, DOCs.TabSrNo LIMIT 5");
        // The lines' own view and the headers': the item's quantities in and
        // out, by month.
        s.itemMonthly = QStringLiteral(
            "SELECT MONTH(DOCs.DDocDate) AS CMon, "
            "SUM(CASE WHEN V_DocCOls.InvSign = 'IN' THEN V_DocCOls.Quantity END) AS Purchase, "
            "SUM(CASE WHEN V_DocCOls.InvSign = 'OUT' THEN V_DocCOls.Quantity END) AS Sale "
            "FROM V_Items II, V_DocCOls, DOCs WHERE II.ItemID = ? AND V_DocCOls.ItemID = II.ItemID "
            "AND DOCs.TabSrNo = V_DocCOls.DocID GROUP BY MONTH(DOCs.DDocDate)");
        // The item is picked inside the CASE, not in the WHERE, which would cut TotAmt down to the
        // same item. With no ELSE, an item without sales leaves ThisAmt null, which share() shows
        // as "0".
        s.itemShare = QStringLiteral(
            "SELECT SUM(CASE WHEN V_DocCOls.ItemID = ? THEN V_DocCOls.Quantity * V_DocCOls.Rate END) AS ThisAmt, "
            "SUM(V_DocCOls.Quantity * V_DocCOls.Rate) AS TotAmt FROM V_DocCOls, DOCs "
            "WHERE V_DocCOls.DocID = DOCs.TabSrNo AND DOCs.TXNType = 'II'");
        // Grouped by name, so parties that share one are counted together. The name also orders
        // equal quantities, which fixes who is among the five. Lines without a BUnit are left out.
        s.itemBuyers = QStringLiteral(
            "SELECT V_DocumentHeader.[Party Name] AS Name, "
            "SUM(CAST(V_DocumentColumnValues.Quantity AS DECIMAL(10,2))) AS Qty "
            "FROM V_DocumentColumnValues, V_DocumentHeader WHERE "
            "V_DocumentColumnValues.BUnit IS NOT NULL "
            "AND V_DocumentHeader.[Document ID] = V_DocumentColumnValues.[Document ID] "
            "AND V_DocumentHeader.[Transaction Type] = 'II' AND "
            "V_DocumentColumnValues.[Item ID] = ? "
            "GROUP BY V_DocumentHeader.[Party Name] ORDER BY Qty DESC, "
            "V_DocumentHeader.[Party Name] "
            "LIMIT 5");
        return s;
    }();
    return st;
}

void PartyFigures::GetMonthlySale(FigureSet& f) const
{
    reportingErrors(kParty + QStringLiteral("GetMonthlySale"), [&] {
        const QString months = JoinList(MonthLabels());
        // The series hold the month names until readMonths replaces them, and keep them if the
        // statement fails.
        f.strLabels = f.strSeries1 = f.strSeries2 = months;
        // The first value picks the party's ledger postings, the second its cash and bank sales.
        QSqlQuery q = run(conn_, figureStatements().partyMonthly, {subject_.memberId, subject_.memberId});
        readMonths(q, f, [](const QSqlQuery& r) {
            // Cash and bank sales count on both sides, as sold and as recovered at once: debits of
            // 1000, credits of 600 and cash of 200 give 1200 and 800.
            const qint64 cash = wholeOf(r.value(QStringLiteral("SUMCashAMT")));
            return std::pair{wholeOf(r.value(QStringLiteral("SUMAMT"))) + cash,
                             wholeOf(r.value(QStringLiteral("SUMAdjAMT"))) + cash};
        });
        f.lTickCount = 12;
        f.lAxisMin = 0;
        // Must follow readMonths, which finds the largest figure; the tenth is headroom above it.
        // 1200 gives 1320.
        f.lAxisMax = AddTenth(f.lAxisMax);
    });
}

void PartyFigures::GetDuesRcvd(FigureSet& f) const
{
    reportingErrors(kParty + QStringLiteral("GetDuesRcvd"), [&] {
        f.strSeries1.clear();
        QSqlQuery q = run(conn_, figureStatements().partyDues, {subject_.memberId});
        // One place for each of the buckets 1 to 6; bucket 0 has none.
        std::array<qint64, 6> counts{};
        qint64 rows = 0;
        while (q.next()) {
            ++rows;
            const QDate due = modData::DateFromDb(q.value(QStringLiteral("DDueDate")));
            // Age runs from the due date, or from the document's own date when no due date is set.
            const QDate start = due.isValid() ? due : modData::DateFromDb(q.value(QStringLiteral("DDocDate")));
            const Decimal left = Decimal::fromVariant(q.value(QStringLiteral("Amount"))) -
                                 Decimal::fromVariant(q.value(QStringLiteral("BTotAdjAmount")));
            const QDate last = modData::DateFromDb(q.value(QStringLiteral("MAXDOCDate")));
            // A settled bill stops ageing at the last document that settled it. An open bill, or a
            // settled one with no such date, ages up to the working date.
            const QDate end = left.sign() <= 0 && last.isValid() ? last : workDate_;
            // One bill without a usable date ends the whole count, and strSeries1 stays empty as
            // cleared above.
            if (!start.isValid() || !end.isValid())
                Raise(err::TypeMismatch, QStringLiteral("GetDuesRcvd"), QStringLiteral("Type mismatch"));
            // An age of 45 days is bucket 2 and raises counts[1]. A bill settled by its start date
            // gives 0 and is not counted, though it is still in rows, so the counts may add up to
            // less than rows.
            if (const int b = AgeBucket(start.daysTo(end))) ++counts[size_t(b - 1)];
        }
        if (rows == 0) {
            // No bills at all give a single "0", not six of them.
            f.strSeries1 = QStringLiteral("0");
        } else {
            QStringList out;
            for (qint64 c : counts) out << QString::number(c);
            f.strSeries1 = JoinList(out);
        }
        f.lAxisMin = 0;
        // No bucket can exceed the number of bills, so rows bounds the axis: 10 bills give 10, 11
        // give 12. This replaces the incoming lAxisMax, unlike the monthly charts.
        f.lAxisMax = rows <= 10 ? 10 : AddTenth(rows);
    });
}

namespace {

// A total as text: 15 significant digits, so that what SQLite's sums of
// doubles add at the last place does not show.
QString numberText(double v)
{
    // For example, 0.1 + 0.2 as doubles shows as 0.3.
    return QString::number(v, 'g', 15);
}

// The share of one subject against all, "this*all - this", from the
// statement's ThisAmt and TotAmt: "0" for a total that is missing; a
// subject without an account (mine false) has none of its own.
void share(const DbConn& conn, FigureSet& f, const QString& sql, qint64 id, bool mine)
{
    f.strSeries1.clear();
    QSqlQuery q = run(conn, sql, {id});
    // The statement runs even when mine is false, because the total of all is still needed.
    const bool row = q.next();
    const QVariant own = row && mine ? q.value(QStringLiteral("ThisAmt")) : QVariant();
    // Stays 0 when the subject has no figure, so that nothing is taken off the total below.
    double total = 0;
    if (own.isNull()) {
        f.strSeries1 = QStringLiteral("0");
    } else {
        total = Decimal::fromVariant(own).toDouble();
        f.strSeries1 = numberText(total);
    }
    f.strSeries1 += u'*';
    const QVariant all = row ? q.value(QStringLiteral("TotAmt")) : QVariant();
    // With 300 of its own out of 1000 in all, the text becomes "300*700".
    f.strSeries1 += all.isNull() ? QStringLiteral("0") : numberText(Decimal::fromVariant(all).toDouble() - total);
}

}  // namespace

void PartyFigures::GetTotalShare(FigureSet& f) const
{
    reportingErrors(kParty + QStringLiteral("GetTotalShare"), [&] {
        // A party without a ledger account has no share of its own.
        share(conn_, f, figureStatements().partyShare, subject_.accId, subject_.accId != 0);
    });
}

void PartyFigures::GetBillwiseOS(FigureSet& f) const
{
    reportingErrors(kParty + QStringLiteral("GetBillwiseOS"), [&] {
        f.strLabels.clear();
        f.strSeries1.clear();
        f.strSeries2.clear();
        qint64 rows = 0;
        // Without a ledger account no statement runs: the lists stay empty and lTickCount is 0.
        if (subject_.accId) {
            QSqlQuery q = run(conn_, figureStatements().partyBills, {subject_.accId});
            QStringList labels, settled, open;
            while (q.next()) {
                const qint64 amount = wholeOf(q.value(QStringLiteral("Amount")));
                const qint64 adjusted = wholeOf(q.value(QStringLiteral("BTotAdjAmount")));
                labels << q.value(QStringLiteral("FDocNo")).toString();
                settled << QString::number(adjusted);
                // The difference is taken after rounding, so the settled and open parts add up to
                // the rounded amount: 100.6 and 40.4 give 101 - 40 = 61.
                open << QString::number(amount - adjusted);
                // Joined anew after each bill, so a failure part way leaves lists of equal length
                // for the bills read so far.
                f.strLabels = JoinList(labels);
                f.strSeries1 = JoinList(settled);
                f.strSeries2 = JoinList(open);
                ++rows;
            }
        }
        // Up to five, the statement's limit. lAxisMax is not touched and stays as the previous
        // procedure left it.
        f.lTickCount = rows;
        f.lAxisMin = 0;
    });
}

void ItemFigures::GetMonthlySale(FigureSet& f) const
{
    reportingErrors(kItem + QStringLiteral("GetMonthlySale"), [&] {
        const QString months = JoinList(MonthLabels());
        f.strLabels = f.strSeries1 = f.strSeries2 = months;
        QSqlQuery q = run(conn_, figureStatements().itemMonthly, {subject_.memberId});
        readMonths(q, f, [](const QSqlQuery& r) {
            // The purchases go to strSeries1 and the sales to strSeries2.
            return std::pair{wholeOf(r.value(QStringLiteral("Purchase"))), wholeOf(r.value(QStringLiteral("Sale")))};
        });
        f.lAxisMin = 0;
        // The axis reaches at least 100: a largest figure of 99 gives 100, while 100 gives 110.
        f.lAxisMax = f.lAxisMax < 100 ? 100 : AddTenth(f.lAxisMax);
    });
}

void ItemFigures::GetTotalShare(FigureSet& f) const
{
    reportingErrors(kItem + QStringLiteral("GetTotalShare"), [&] {
        // An item is matched by its own id and needs no ledger account, so mine is always true.
        share(conn_, f, figureStatements().itemShare, subject_.memberId, true);
    });
}

void ItemFigures::GetPartywiseSale(FigureSet& f) const
{
    reportingErrors(kItem + QStringLiteral("GetPartywiseSale"), [&] {
        // Starts the maximum afresh, so that an earlier chart's larger axis does not flatten these
        // bars.
        f.lAxisMax = 0;
        f.strLabels.clear();
        f.strSeries1.clear();
        f.strSeries2.clear();
        QSqlQuery q = run(conn_, figureStatements().itemBuyers, {subject_.memberId});
        QStringList names, quantities;
        qint64 rows = 0;
        while (q.next()) {
            const qint64 qty = wholeOf(q.value(QStringLiteral("Qty")));
            names << q.value(QStringLiteral("Name")).toString();
            quantities << QString::number(qty);
            // The lists grow with each row, so those already read remain if a later one fails.
            f.strLabels = JoinList(names);
            f.strSeries1 = JoinList(quantities);
            f.lAxisMax = std::max(f.lAxisMax, qty);
            ++rows;
        }
        // One category for each buyer found; with none it is 0, the lists are empty and the axis
        // still runs to 100.
        f.lTickCount = rows;
        f.lAxisMin = 0;
        f.lAxisMax = f.lAxisMax < 100 ? 100 : AddTenth(f.lAxisMax);
    });
}

}  // namespace ovik::quicklook
