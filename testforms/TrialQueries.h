#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The reads of the developer test windows, as plain rows.
namespace ovik::testforms {

// An item or narration with what left and entered stock through the
// document lines; no line of a direction: no value (not zero).
struct ItemMovement {
    qint64 TabSrNo = 0;
    QString ItemName;
    std::optional<Decimal> IOut;
    std::optional<Decimal> IIn;
};
// Every TAB_NarrMst row, by TabSrNo.
QList<ItemMovement> ItemMovements(const DbConn& conn);

// A stock line (InvSign neither NULL nor "NIL") with its document's price
// category and party; a missing header, category or party gives empty texts.
struct StockLine {
    QString Batch;
    QString Narration;
    QString InvSign;
    QString DocSName;
    qint64 ItemID = 0;
    Decimal Quantity;  // NULL: zero
    QString Unit;
    QString PrcCatName;
    QString PartyName;
    QVariant DocTabSrNo;  // NULL without a header
    QVariant DocNo;
};
// By batch, a line without one first, then document id and line number: one
// order on every backend.
QList<StockLine> StockLines(const DbConn& conn);

}  // namespace ovik::testforms
