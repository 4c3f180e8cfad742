#pragma once

#include "Db.h"
#include "Decimal.h"
#include "StockSettlement.h"

#include <QString>

namespace ovik::documents {

// A voucher line being left, as the settlement of its amount against the
// open bills of its account sees it, in the order the settlement is filled.
// The caller's own document is left out of the bills offered.
struct AmountLine {
    qint64 accId = 0;     // the line's account (its row data), 0 for none
    qint64 srNo = 0;      // the line's serial number
    QString docNo;        // the full number shown
    QString docId;        // strDocID
    QString docDate;      // "dd/MM/yyyy"
    QString accTag;       // the account id, as text
    QString accName;      // the account as shown
    QString amount;       // as shown ("12,500.00"); empty without an "Amount" column
    qint64 narrId = 0;    // the narration id of the line, 0 for a typed one
    qint64 rowKey = 0;    // follows the line through insertions and deletions
};

// The settlement of a document's lines against open bills, installed by
// the adjustments subsystem. None installed: nothing is offered. The
// allocations wait for the document's save, which writes them with the
// final line keys inside its transaction.
class AmountSettlement {
public:
    virtual ~AmountSettlement() = default;
    // Whether the line's account has an open bill with the line's
    // narration id.
    virtual bool allowed(const AmountLine& line) = 0;
    // Shows the settlement of the line, modal over the main window; the
    // allocations are kept by the line's row key.
    virtual void offer(const AmountLine& line) = 0;
    // The allocations kept for the document's lines written under their
    // numbers, inside the caller's transaction.
    virtual void writePending(const DbConn& conn, qint64 DocID, const LineKeys& keys) = 0;
    // The allocations kept for an unsaved document dropped.
    virtual void discardPending(qint64 DocID) = 0;
};

// Refuses the save (SaveRefused) of a document that, as just written, no
// longer carries what other documents settle of it: a posting gone, on
// another account than its settling line, or settled beyond its amount; a
// line gone, of another item, or settled beyond its quantity. Inside the
// save's transaction, after its postings and lines.
void refuseOutgrownSettlements(const DbConn& conn, qint64 DocID);
// The refusal of line srNo, of which settled is adjusted by other documents.
[[noreturn]] void refuseSettledLine(int srNo, const Decimal& settled);

// The installed settlement (not owned); nullptr for none.
void installAmountSettlement(AmountSettlement* settlement);
AmountSettlement* amountSettlement();

}  // namespace ovik::documents
