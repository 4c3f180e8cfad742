/*
 * Turns a trade document's line grid and charge grid into ledger rows marked Dr or Cr, and works
 * out the party's total. The rule for the document's kind gives the sides; helpers build the line
 * and charge rows, and the total then comes from a GRANDTOTAL charge row or, without one, from the
 * balance of those rows. buildPostings adds the header account's row last, once the total is
 * known, while partyTotal gives the total alone. Cell tags carry the narration ids, charge kinds
 * and registers behind the visible text.
 */
#include "PostingRule.h"

#include "Conversions.h"
#include "ItemGridModel.h"
#include "Totals.h"
#include "TradeDocument.h"

namespace ovik::documents {

using modData::ToDBAmt;

PostingRule PostingRule::of(const TradeDocKind& kind)
{
    PostingRule r;
    const QString dr = QStringLiteral("Dr");
    const QString cr = QStringLiteral("Cr");
    switch (kind.posting) {
    case PostingKind::Sales:
        // Filled by position, so the values must keep the order of PostingRule's fields: two
        // swapped signs still compile but post to the wrong side.
        r = {true, cr, dr, cr, dr, QStringLiteral("S"), kind.lineRegister, true};
        break;
    case PostingKind::Purchase:
        r = {true, dr, cr, dr, cr, QStringLiteral("P"), kind.lineRegister, false};
        break;
    case PostingKind::Returns:  // their rule comes with the returns
    case PostingKind::None:
        break;
    }
    return r;
}

Decimal PostingSet::debits() const
{
    Decimal sum;
    // Signs are compared exactly; a row that is neither Dr nor Cr counts in neither sum.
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

// The result points into rows, so it holds only until that list changes; nullptr means every row
// has an account.
const PostingRow* PostingSet::withoutAccount() const
{
    for (const PostingRow& p : rows)
        if (p.AccID == 0) return &p;
    return nullptr;
}

QString chargeKindOf(const QString& tag)
{
    // The kind is the part before the first #, made uniform for comparing: " discount#x" gives
    // "DISCOUNT".
    return tag.section(u'#', 0, 0).trimmed().toUpper();
}

QString chargeRegisterOf(const QString& tag)
{
    // Same part as the kind, but case and spaces stay, since this text names a register.
    return tag.section(u'#', 0, 0);
}

QString chargeRoundingOf(const QString& tag)
{
    const qsizetype at = tag.indexOf(u'#');
    // At most 10 characters after the first #: "VAT#0.50" gives "0.50", and a tag without # gives
    // an empty text.
    return at < 0 ? QStringLiteral("") : tag.mid(at + 1, 10);
}

int lineSrNo(const ItemGridModel& IG, int Row)
{
    const long long n = ToDBAmt(IG.TextMatrix(Row, 0)).toLongLong();
    // A number of 0 or less falls back to the row: "7" in row 3 gives 7, "0" gives 3.
    return n > 0 ? static_cast<int>(n) : Row;
}

namespace {

bool isTotalRow(const QString& kind)
{
    // Expects capitals, as chargeKindOf returns them. These rows sum up others, so posting them
    // too would count amounts twice.
    return kind == u"COLUMNTOTAL" || kind == u"SUBTOTAL" || kind == u"GRANDTOTAL";
}

QString otherSide(const QString& sign)
{
    return sign == u"Dr" ? QStringLiteral("Cr") : QStringLiteral("Dr");
}

qint64 wholeOf(const QString& text)
{
    return ToDBAmt(text).toLongLong();
}

// The last GRANDTOTAL charge row, 0 for none.
int grandTotalRow(const ItemGridModel& IC)
{
    int grandRow = 0;
    for (int r = 1; r <= IC.Rows(); ++r)
        if (!IC.CellTag(r, 0).isEmpty() && chargeKindOf(IC.CellTag(r, 1)) == u"GRANDTOTAL") grandRow = r;
    return grandRow;
}

// Every line and every posted charge row of the kind's rule.
PostingSet linesAndCharges(const TradeDocument& doc, const PostingRule& rule)
{
    PostingSet set;
    const ItemGridModel& IG = doc.IG();
    const ItemGridModel& IC = doc.IC();

    const int narr = IG.ColPos(QStringLiteral("Narration"));
    const int amount = IG.ColPos(QStringLiteral("Amount"));
    const int remark = IG.ColPos(QStringLiteral("Remark"));
    auto cell = [&IG](int row, int col) { return col < 0 ? QString() : IG.TextMatrix(row, col); };
    for (int r = 1; r <= IG.Rows(); ++r) {
        // The tag of column 1 decides whether a row is a line; text alone doesn't make one.
        if (IG.CellTag(r, 1).isEmpty()) continue;
        PostingRow p;
        p.SrNo = lineSrNo(IG, r);
        p.NarrID = narr < 0 ? 0 : wholeOf(IG.CellTag(r, narr));
        p.Narration = cell(r, narr);
        p.Amount = ToDBAmt(cell(r, amount));
        p.AccID = IG.RowData(r);
        p.AccSign = rule.lineSign;
        p.Remark = cell(r, remark);
        // A register fixed by the kind wins; otherwise each line brings its own in the tag of
        // column 0.
        p.RegColName = rule.lineRegister.isEmpty() ? IG.CellTag(r, 0) : rule.lineRegister;
        p.RegSign = rule.regSign;
        set.rows << p;
    }

    for (int r = 1; r <= IC.Rows(); ++r) {
        if (IC.CellTag(r, 0).isEmpty()) continue;
        const QString kind = chargeKindOf(IC.CellTag(r, 1));
        if (kind.isEmpty()) continue;  // no charge
        if (isTotalRow(kind)) continue;
        const Decimal value = ToDBAmt(IC.TextMatrix(r, 2));
        if (value == Decimal()) continue;
        const QString& sign = kind == u"DISCOUNT" ? rule.discountSign : rule.chargeSign;
        PostingRow p;
        // The grid row itself is the number, so skipped rows leave gaps.
        p.SrNo = r;
        p.ChargeType = QStringLiteral("V");
        p.Narration = IC.TextMatrix(r, 0);
        // A row below 0 works against its kind: the other side, the amount unsigned.
        p.Amount = value.abs();
        p.AccID = IC.RowData(r);
        // With sign Cr, a value of 5 posts 5 Cr and a value of -5 posts 5 Dr.
        p.AccSign = value > Decimal() ? sign : otherSide(sign);
        p.RegColName = chargeRegisterOf(IC.CellTag(r, 2));
        p.RegSign = rule.regSign;
        set.rows << p;
    }
    return set;
}

// The party's total from the GRANDTOTAL row (grandRow > 0) or from the
// balance of rows, the lines and charges already built.
PartyTotal partyTotalOf(const TradeDocument& doc, const PostingRule& rule, int grandRow, const PostingSet& rows)
{
    PartyTotal t;
    const ItemGridModel& IC = doc.IC();
    if (grandRow > 0) {
        t.text = IC.TextMatrix(grandRow, 2);
        t.amount = ToDBAmt(t.text);
        t.RegColName = chargeRegisterOf(IC.CellTag(grandRow, 2));
        const Decimal step = modData::RoundingStep(IC.CellTag(grandRow, 2));
        // Without a positive step in the tag, PartyTotal keeps its own default.
        if (step > Decimal()) t.roundingStep = step;
    } else if (rule.posts) {
        // No grand total: the party takes the balance of the rows.
        const bool headerDebit = rule.headerSign == u"Dr";
        // With a Dr header, credits of 118 and debits of 10 give the party 108; a negative result
        // means the rows lean the other way.
        t.amount = headerDebit ? rows.credits() - rows.debits() : rows.debits() - rows.credits();
        t.text = modData::ToScreenAmt(t.amount, 2);
    }
    return t;
}

}  // namespace

PartyTotal partyTotal(const TradeDocument& doc)
{
    const PostingRule rule = PostingRule::of(doc.kind());
    const int grandRow = grandTotalRow(doc.IC());
    // With a grand total row the lines need not be read.
    if (grandRow > 0 || !rule.posts) return partyTotalOf(doc, rule, grandRow, {});
    return partyTotalOf(doc, rule, 0, linesAndCharges(doc, rule));
}

PostingSet buildPostings(const TradeDocument& doc)
{
    const PostingRule rule = PostingRule::of(doc.kind());
    if (!rule.posts) {
        PostingSet none;
        none.party = partyTotal(doc);
        return none;
    }
    PostingSet set = linesAndCharges(doc, rule);
    // Must come before the header row is appended, or the balance would include the header itself.
    set.party = partyTotalOf(doc, rule, grandTotalRow(doc.IC()), set);
    const PartyTotal& total = set.party;

    PostingRow h;
    h.Narration = QStringLiteral("Grand Total");
    h.AccID = doc.header().headerAccount.id();
    h.AccSign = rule.headerSign;
    h.RegSign = rule.regSign;
    h.Amount = total.amount;
    h.RegColName = total.RegColName;
    // A total of 0 or below adds no header row and leaves hasHeader and headerAmount untouched.
    if (h.Amount > Decimal()) {
        set.headerAmount = h.Amount;
        set.hasHeader = true;
        set.rows << h;
    }
    return set;
}

}  // namespace ovik::documents
