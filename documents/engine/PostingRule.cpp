/*
 * Turns a document's lines and charge rows into debit and credit rows in memory and reckons the
 * party's total from them. buildPostings first gathers the line and charge rows, then takes the
 * total from the last GRANDTOTAL row or from the balance of those rows, and last adds the header
 * row for it. partyTotal goes through the same reckoning without keeping the rows, so both give
 * one figure for the same rule and lines. The tag helpers split a cell's tag at its first "#".
 */
#include "PostingRule.h"

#include "Conversions.h"
#include "DocumentLines.h"
#include "ItemGridModel.h"
#include "Totals.h"

namespace ovik::documents {

using modData::ToDBAmt;

Decimal PostingSet::debits() const
{
    Decimal sum;
    for (const PostingRow& p : rows)
        if (p.AccSign == u"Dr") sum += p.Amount;
    return sum;
}

Decimal PostingSet::credits() const
{
    Decimal sum;
    for (const PostingRow& p : rows)
        if (p.AccSign == u"Cr") sum += p.Amount;
    return sum;
}

// The pointer leads into rows, so it holds only until rows is changed.
const PostingRow* PostingSet::withoutAccount() const
{
    for (const PostingRow& p : rows)
        if (p.AccID == 0) return &p;
    return nullptr;
}

// " discount #5" gives "DISCOUNT"; the capitals matter because the kinds compared here are spelled
// that way.
QString chargeKindOf(const QString& tag)
{
    return tag.section(u'#', 0, 0).trimmed().toUpper();
}

QString chargeRegisterOf(const QString& tag)
{
    return tag.section(u'#', 0, 0);
}

QString chargeRoundingOf(const QString& tag)
{
    const qsizetype at = tag.indexOf(u'#');
    // "Freight#0.50" has its "#" at 7 and gives "0.50"; a second "#" would stay in the result.
    return at < 0 ? QStringLiteral("") : tag.mid(at + 1, 10);
}

int lineSrNo(const ItemGridModel& IG, int Row)
{
    const long long n = ToDBAmt(IG.TextMatrix(Row, 0)).toLongLong();
    // A cell of "3" gives 3, while 0 or a number below it falls back to Row.
    return n > 0 ? static_cast<int>(n) : Row;
}

namespace {

bool isTotalRow(const QString& kind)
{
    return kind == u"COLUMNTOTAL" || kind == u"SUBTOTAL" || kind == u"GRANDTOTAL";
}

QString otherSide(const QString& sign)
{
    return sign == u"Dr" ? QStringLiteral("Cr") : QStringLiteral("Dr");
}

// The last GRANDTOTAL charge row, nullptr for none.
const ChargeLine* grandTotalRow(const DocumentLines& lines)
{
    const ChargeLine* grand = nullptr;
    for (const ChargeLine& c : lines.charges)
        if (c.kind == u"GRANDTOTAL") grand = &c;
    return grand;
}

// Every line and every posted charge row of the kind's rule.
PostingSet linesAndCharges(const DocumentLines& lines, const PostingRule& rule)
{
    PostingSet set;
    for (const DocumentLine& l : lines.lines) {
        if (rule.positiveLinesOnly && !(l.Amount > Decimal())) continue;
        PostingRow p;
        p.SrNo = l.SrNo;
        p.NarrID = l.ItemID;
        p.Narration = l.Narration;
        p.Amount = l.Amount;
        p.AccID = l.AccID;
        p.AccSign = rule.lineSign;
        p.Remark = l.Remark;
        p.RegColName = rule.lineRegister.isEmpty() ? l.RegColName : rule.lineRegister;
        p.RegSign = rule.regSign;
        set.add(p);
    }
    for (const ChargeLine& c : lines.charges) {
        if (c.kind.isEmpty()) continue;  // no charge
        if (isTotalRow(c.kind)) continue;
        if (c.amount == Decimal()) continue;
        const QString& sign = c.kind == u"DISCOUNT" ? rule.discountSign : rule.chargeSign;
        PostingRow p;
        p.SrNo = c.RowSrNo;
        p.ChargeType = QStringLiteral("V");
        p.Narration = c.caption;
        // A row below 0 works against its kind: the other side, the amount unsigned.
        p.Amount = c.amount.abs();
        p.AccID = c.AccID;
        // With a chargeSign of Cr, a row of -50 becomes 50 on Dr.
        p.AccSign = c.amount > Decimal() ? sign : otherSide(sign);
        p.RegColName = c.RegColName;
        p.RegSign = rule.regSign;
        set.add(p);
    }
    return set;
}

// The party's total from the GRANDTOTAL row or from the balance of rows,
// the lines and charges already built.
PartyTotal partyTotalOf(const PostingRule& rule, const ChargeLine* grand, const PostingSet& rows)
{
    PartyTotal t;
    if (grand) {
        t.text = grand->amountText;
        t.amount = grand->amount;
        t.RegColName = grand->RegColName;
        const Decimal step = modData::RoundingStep(grand->regTag);
        if (step > Decimal()) t.roundingStep = step;
    } else if (rule.posts) {
        // No grand total: the party takes the balance of the rows.
        const bool headerDebit = rule.headerSign == u"Dr";
        // The amount that evens the two sides: lines of 1000 and a charge of 180 on Cr, with a
        // discount of 100 on Dr, give a Dr header 1180 - 100 = 1080.
        t.amount = headerDebit ? rows.credits() - rows.debits() : rows.debits() - rows.credits();
        t.text = modData::ToScreenAmt(t.amount, 2);
    }
    return t;
}

}  // namespace

bool hasGrandTotal(const DocumentLines& lines)
{
    return grandTotalRow(lines) != nullptr;
}

PartyTotal partyTotal(const PostingRule& rule, const DocumentLines& lines)
{
    const ChargeLine* grand = grandTotalRow(lines);
    // With a grand total row the lines need not be built.
    if (grand || !rule.posts) return partyTotalOf(rule, grand, {});
    return partyTotalOf(rule, nullptr, linesAndCharges(lines, rule));
}

PostingSet buildPostings(const PostingRule& rule, const DocumentLines& lines, qint64 headerAccount)
{
    if (!rule.posts) {
        PostingSet none;
        none.party = partyTotal(rule, lines);
        return none;
    }
    PostingSet set = linesAndCharges(lines, rule);
    // Must come before the header row is added: without a GRANDTOTAL row the balance is taken from
    // set, and the header's own amount would upset it.
    set.party = partyTotalOf(rule, grandTotalRow(lines), set);
    const PartyTotal& total = set.party;

    PostingRow h;
    h.Narration = QStringLiteral("Grand Total");
    h.AccID = headerAccount;
    h.AccSign = rule.headerSign;
    h.RegSign = rule.regSign;
    h.Amount = total.amount;
    h.RegColName = total.RegColName;
    // A total of 0 or below adds no header row and leaves hasHeader false, though set.party still
    // holds the amount.
    if (h.Amount > Decimal()) {
        set.headerAmount = h.Amount;
        set.hasHeader = true;
        set.add(h);
    }
    return set;
}

}  // namespace ovik::documents
