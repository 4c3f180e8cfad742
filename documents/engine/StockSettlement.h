#pragma once

#include "Db.h"

#include <QList>
#include <QString>

namespace ovik::documents {

// A line being left, as the settlement of its stock against open lines of
// earlier documents sees it, in the order the settlement is filled.
struct SettlementLine {
    QString adjType;   // the settle-against type of the kind ("CBI")
    qint64 partyId = 0;
    qint64 itemId = 0;
    QString batch;
    QString unit;
    qint64 srNo = 0;   // the line's serial number
    QString docNo;     // the full number shown
    QString docId;     // strDocID
    QString docDate;   // in the date box's own format
    QString itemText;
    QString quantity;
    qint64 rowKey = 0; // follows the line through insertions and deletions
};

// A line's key, the serial number it is saved under and its account (0
// for a stock line).
struct LineKey {
    qint64 rowKey = 0;
    int srNo = 0;
    qint64 accId = 0;
};
using LineKeys = QList<LineKey>;

// The settlement of a document's lines against open quantities, installed
// by the stock subsystem. None installed: nothing is offered.
class StockSettlement {
public:
    virtual ~StockSettlement() = default;
    // Whether the line's item, batch and unit have open quantity on
    // documents of the type for the party.
    virtual bool allowed(const SettlementLine& line) = 0;
    // Shows the settlement of the line; it keeps its links itself.
    virtual void offer(const SettlementLine& line) = 0;
    // The links kept for the document's lines written under their numbers,
    // inside the caller's transaction.
    virtual void writePending(const DbConn& conn, qint64 DocID, const LineKeys& keys) = 0;
    // The links kept for an unsaved document dropped.
    virtual void discardPending(qint64 DocID) = 0;
};

// The installed settlement (not owned); nullptr for none.
void installStockSettlement(StockSettlement* settlement);
StockSettlement* stockSettlement();

}  // namespace ovik::documents
