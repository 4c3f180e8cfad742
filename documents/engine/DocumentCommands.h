#pragma once

#include "Db.h"
#include "DocumentRef.h"

#include <functional>

namespace ovik::documents {

// The save road as a command sees it: true when the document was saved.
using SaveRoad = std::function<bool()>;

// The commands of a document besides Save, on its reference. Those that end the
// form's life return whether it may close now; the form closes it.
namespace DocumentCommands {

// Saves, and only after the save went through prints the document on the
// printer in its type's print format ("<P0>" in the selection text is the
// document id). True: saved, the form closes. A refused save prints
// nothing and leaves the form open with its entries.
// A type without a print format is said so when sayWhenNone.
bool print(const DocumentRef& doc, const DbConn& conn, const SaveRoad& save, bool sayWhenNone = true);
// The stored document on the printer in its type's print format; a type
// without one prints nothing, saying so when sayWhenNone.
void printStored(const DocumentRef& doc, const DbConn& conn, bool sayWhenNone);

// Drops the document unsaved: a new one's analysis values, every pending
// settlement of its lines. Nothing else is written.
void cancel(const DocumentRef& doc, const DbConn& conn);

// Closing the form other than by its commands: a modified document that
// is not read-only asks whether to save it first (Yes saves, and closes
// only when saved; No drops it; Cancel keeps it open). True: the form may
// close; whatever an unsaved document left is then dropped as by cancel.
bool closeRequested(const DocumentRef& doc, bool modified, bool readOnly, const DbConn& conn, const SaveRoad& save);

// A new item or party through its master dialog, under a reserved and
// locked id. False when no dialog was opened (the lock refused, or an
// error reported).
bool newItem();
// partyList: the kind's party list ("Customers", "Suppliers"...).
bool newParty(const QString& partyList);

// The document's analysis values, in their window over the main window.
bool analysis(const DocumentRef& doc);

}  // namespace DocumentCommands

}  // namespace ovik::documents
