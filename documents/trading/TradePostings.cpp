#include "TradePostings.h"

#include "DocumentLines.h"
#include "TradeDocument.h"

namespace ovik::documents {

PostingRule postingRuleOf(const TradeDocKind& kind)
{
    PostingRule r;
    const QString dr = QStringLiteral("Dr");
    const QString cr = QStringLiteral("Cr");
    switch (kind.postings.rule) {
    case PostingKind::Sales:
        r = {true, cr, dr, cr, dr, QStringLiteral("S"), kind.postings.lineRegister, true};
        break;
    case PostingKind::Purchase:
        r = {true, dr, cr, dr, cr, QStringLiteral("P"), kind.postings.lineRegister, false};
        break;
    case PostingKind::Returns:
        // A return undoes the invoice of its side: a sales return's lines
        // debit the sales accounts and credit the customer, a purchase
        // return's the other way. No register columns, no round-off: the
        // header row is the lines' exact sum.
        if (kind.checks.wording == Wording::Purchase) r = {true, cr, dr, cr, dr, QString(), QString(), false, true};
        else r = {true, dr, cr, dr, cr, QString(), QString(), true, true};
        break;
    case PostingKind::None:
        break;
    }
    return r;
}

namespace {

DocumentLines linesOf(const TradeDocument& doc)
{
    const bool charges = doc.kind().charges.mode == ChargeMode::Charges;
    return DocumentLines::read(doc.IG(), charges ? &doc.IC() : nullptr, doc.info().doc.DocInvSign,
                               doc.header().location.id());
}

}  // namespace

PartyTotal partyTotal(const TradeDocument& doc)
{
    const PostingRule rule = postingRuleOf(doc.kind());
    // With a grand total row, or no rule, the lines need not be read.
    if (doc.kind().charges.mode == ChargeMode::Charges) {
        const DocumentLines charges = DocumentLines::readCharges(doc.IC());
        if (hasGrandTotal(charges) || !rule.posts) return partyTotal(rule, charges);
    } else if (!rule.posts) {
        return {};
    }
    return partyTotal(rule, linesOf(doc));
}

PostingSet buildPostings(const TradeDocument& doc)
{
    return buildPostings(postingRuleOf(doc.kind()), linesOf(doc), doc.header().headerAccount.id());
}

}  // namespace ovik::documents
