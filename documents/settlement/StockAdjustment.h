#pragma once

#include "PendingStore.h"
#include "Settlement.h"
#include "StockSettlement.h"

#include <QHash>
#include <QList>

// Settling a line's quantity against open lines of earlier pending
// documents of its party, item and batch. As with amounts, a line's
// allocation waits in a store until its document is saved.
namespace ovik::documents {

using settlement::LineRef;

// One link a line is to hold: the pending line, the quantity in unit,
// the batch as given. kept: a stored link left as it was (not checked
// again at the save).
struct PendingStockLink {
    LineRef link;
    Decimal quantity;
    QString unit;
    QString batch;
    bool kept = false;
};
// A line's whole set of links, replacing the stored one; made for the
// item and batch the line had.
struct PendingStock {
    qint64 itemId = 0;
    QString batch;
    QList<PendingStockLink> links;
};

using StockPendingStore = PendingStore<PendingStock>;

// One opening of the settlement for a line: its own links first, then the
// open lines (balances in the line's unit, net of the document's pending
// sets), the guard, Adjust.
class StockAdjustment {
public:
    StockAdjustment(const DbConn& conn, StockPendingStore& store, const SettlementLine& line);

    // The line's links as they stand (pending, else stored), each with
    // its quantity in the line's unit.
    struct Link {
        PendingStockLink stored;
        QDate docDate;
        QString docNo;
        Decimal inUnit;
    };
    const QList<Link>& links() const { return links_; }
    // The open lines of other documents, limit from offset.
    QList<settlement::PendingLine> page(int offset, int limit) const;

    // The text a typed quantity keeps: "0" below 0 or above the balance.
    static QString guarded(const QString& typed, const Decimal& balance);

    // What the grid holds at Adjust: for each of links() whether its cell
    // was left as filled, the quantity typed on each open line.
    struct Entry {
        int link = -1;  // an index of links(), or -1 for an open line
        LineRef line;   // the open line
        bool untouched = false;
        Decimal quantity;
    };
    void adjust(const QList<Entry>& entries);

private:
    DbConn conn_;
    StockPendingStore& store_;
    SettlementLine line_;
    qint64 docId_ = 0;
    QList<Link> links_;
    QHash<LineRef, Decimal> pendingDelta_;  // in the line's unit
};

// The hook the trading forms call.
class StockAdjustments : public PendingHook<StockSettlement, PendingStock> {
public:
    bool allowed(const SettlementLine& line) override;
    void offer(const SettlementLine& line) override;
    void writePending(const DbConn& conn, qint64 DocID, const LineKeys& keys) override;
};

}  // namespace ovik::documents
