#pragma once

#include "Db.h"
#include "DocumentView.h"
#include "PickValue.h"

#include <QDate>
#include <QString>

class QObject;

namespace ovik::documents {

class TradeDocument;
struct DocumentHeader;

// What the header's pickers and boxes fill: the party and what follows
// from it, the header account limited to the type's ledger types, the
// other pickers' tags, the credit days and due date, the renumbering on a
// new date. They write the document's header; the form shows it.
namespace HeaderPicks {

// The party list on box; a choice runs partyPicked.
bool partyList(TradeDocument& doc, QObject* box, DocumentView& view, const DbConn& conn);
// The party fill after a choice of key, as far as the kind's partyFill
// goes: the party's price category, account (or the type's default),
// credit days and due date, then the names of the header account and the
// price category. No party row: only the tag, and the names from the
// current tags. Lines are never touched.
void partyPicked(TradeDocument& doc, const QString& key, const DbConn& conn);
// The header-account list, limited to the ledger types of the type's
// header-account codes (every account for none).
bool headerAccountList(TradeDocument& doc, QObject* box, DocumentView& view);
bool priceCatList(TradeDocument& doc, QObject* box, DocumentView& view);
bool locationList(TradeDocument& doc, QObject* box, DocumentView& view);
// The consignee list; a choice keeps the party's id (ConsineeID) and the
// name the list wrote.
bool consigneeList(TradeDocument& doc, QObject* box, DocumentView& view);
// The template list; a choice sets the template tag (the caller refills
// the charges and recomputes).
bool templateList(TradeDocument& doc, QObject* box, DocumentView& view);
// An order's or challan's number on box, from the list of the party's
// documents ("$P$" the party's id, "0" while there is none). The list
// writes its text, and its fill row what follows; nothing else is kept.
bool referenceList(const TradeDocument& doc, QObject* box, DocumentView& view);

// The credit days typed or set: due date = document date + the whole days
// of the number the text starts with (empty or not a number: 0).
void creditDaysChanged(TradeDocument& doc, const QString& text);
// The due date made from the header's credit days (which sets it, a NULL
// due date too).
void dueFromCreditDays(DocumentHeader& h);
// The character accepted by the credit-days box: digits, backspace and one
// decimal point; 0 for a refused one.
int creditDaysKey(const QString& text, int KeyAscii);
// The document date changed: for a kind that renumbers on the date, the
// number worked out again for it; for a kind with credit days the due
// date follows by them (a NULL due date stays NULL).
void dateChanged(TradeDocument& doc, const QDate& date);

}  // namespace HeaderPicks

}  // namespace ovik::documents
