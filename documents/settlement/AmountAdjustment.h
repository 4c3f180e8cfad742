#pragma once

#include "AmountSettlement.h"
#include "PendingStore.h"
#include "Settlement.h"

#include <QHash>
#include <QList>
#include <optional>

// Settling a line's amount against the postings of its account, bill by
// bill. The allocations of a line wait in a store until its document is
// saved; the save writes them with the lines' final numbers.
namespace ovik::documents {

using settlement::LineRef;

// What a line is to be settled with once its document is saved: its whole
// set of pairs, replacing the stored one.
struct PendingAmounts {
    qint64 accId = 0;  // the account they were made on
    QList<settlement::AmountLink> links;
};

using AmountPendingStore = PendingStore<PendingAmounts>;

// One opening of the settlement for a line: the postings it lists with
// their balances (net of what the document's other lines hold pending;
// this line's own pending pairs are no part of them, so a set refused at
// the save is judged on fresh balances), the line's earlier pairs, the
// checks of what is typed, the total and Adjust.
class AmountAdjustment {
public:
    AmountAdjustment(const DbConn& conn, AmountPendingStore& store, const AmountLine& line);

    struct Row {
        settlement::AccountPosting posting;
        Decimal balance;  // what is left of it, the line's stored pair counted
    };
    // The account's postings with something left, and those the line has
    // a pair with; other documents only, limit from offset.
    QList<Row> page(int offset, int limit) const;

    // The line's pair with the bill as it stands (pending, else stored).
    Decimal earlier(const LineRef& bill) const { return earlier_.value(bill); }
    bool hasEarlier(const LineRef& bill) const { return earlier_.contains(bill); }
    // The first pair the line would hold (typed, else earlier) above what
    // it may put against its bill (the bill's balance read afresh, less the
    // other lines' pending pairs, plus the line's stored pair, which the
    // new amount replaces): the bill and that limit; nullopt for none.
    struct OverLimit {
        LineRef bill;
        Decimal limit;
    };
    std::optional<OverLimit> overLimit(const QHash<LineRef, Decimal>& typed) const;
    // The text a typed amount keeps: "0" when it is below 0.
    static QString guarded(const QString& typed);
    // What the line settles with the amounts typed: its earlier pairs not
    // typed over, and the typed ones (a typed 0 takes a pair away).
    Decimal total(const QHash<LineRef, Decimal>& typed) const;
    // The line's new set handed to the store; false (nothing kept) when its
    // total is above lineAmount.
    bool adjust(const QHash<LineRef, Decimal>& typed, const Decimal& lineAmount);

private:
    DbConn conn_;
    AmountPendingStore& store_;
    AmountLine line_;
    qint64 docId_ = 0;
    QHash<LineRef, Decimal> earlier_;
    QList<LineRef> earlierOrder_;
    QHash<LineRef, Decimal> stored_;  // the line's pairs as stored
    // What the document's other lines' pending sets add to (or take from)
    // each bill.
    QHash<LineRef, Decimal> pendingDelta_;
};

// The hook the voucher forms call: offers the dialog, keeps the pending
// sets, writes them in the save's transaction.
class AmountAdjustments : public PendingHook<AmountSettlement, PendingAmounts> {
public:
    bool allowed(const AmountLine& line) override;
    void offer(const AmountLine& line) override;
    void writePending(const DbConn& conn, qint64 DocID, const LineKeys& keys) override;
};

// The message of a save that finds a bill settled by someone else meanwhile.
QString adjustAgainText(int srNo);

// Moves the links of renumbered lines to their new numbers, both
// directions, on table (DOCAccLinks or DOCLinks): from rowKey to srNo for
// each key of a loaded line.
void moveLinks(const DbConn& conn, const QString& table, qint64 DocID, const LineKeys& keys);

}  // namespace ovik::documents
