#pragma once

#include "Db.h"
#include "DocumentView.h"
#include "StockSettlement.h"

#include <QString>
#include <optional>

class QObject;

namespace ovik::documents {

class TradeDocument;

// What picking on a line fills into it: the unit list of an item line, the
// line from the picked item or narration master, and the settlement offer
// of a line being left. editBox is the line grid's edit box, the control
// the lists are opened on.
namespace LinePicks {

// The parameter of the "UnitA" list for the cell: the row's item id ("0"
// for none), only on the "Unit" column of a line whose unit cell has lock
// 1 (of any line for a kind that opens it there); none otherwise.
std::optional<QString> unitListParam(const TradeDocument& doc, int Row, int Col);
// Opens the "UnitA" list where unitListParam gives a parameter.
void unitList(TradeDocument& doc, int Row, int Col, QObject* editBox, DocumentView& view);

// The line Row filled from the master key picked in column Col: only on
// the "Narration" column, with a key and a price category. Line kind,
// locks, account and register column where the type has line accounts
// (asked for through the lists where the master has none), then the
// price category's default unit and rate. A kind that picks rates only
// takes the default unit and rate alone, the unit whatever its lock.
void itemPicked(TradeDocument& doc, int Row, int Col, const QString& key, QObject* editBox, DocumentView& view,
                const DbConn& conn);

// A return's line from the item picked in column Col (only "Narration",
// with a key): the item's account of the side into RowData, then, with a
// price category, its default unit and rate.
void returnItemPicked(TradeDocument& doc, int Row, int Col, const QString& key, const DbConn& conn);
// The price category's default unit and rate of item id into line Row:
// empty and 0 without a default row.
void defaultUnitAndRate(TradeDocument& doc, int Row, qint64 id, const DbConn& conn);

// The settlement line of Row; none when the kind settles against nothing
// or the line has no item.
std::optional<SettlementLine> settlementLine(const TradeDocument& doc, int Row, const QString& fullDocNo,
                                             const QString& docDateText);
// Offers the settlement of the line being left when one is installed and
// allows it.
void settlementOffer(TradeDocument& doc, int Row, const QString& fullDocNo, const QString& docDateText);

}  // namespace LinePicks

}  // namespace ovik::documents
