#pragma once

#include "Db.h"
#include "PostingRule.h"
#include "StockSettlement.h"

#include <QString>

namespace ovik::documents {

class TradeDocument;

// The writes of a document's save, each inside the caller's transaction;
// every one raises on a refusal, so the caller rolls back.
namespace DocumentStore {

// The header row: INSERT for a new document, else UPDATE (DocSName kept),
// with the kind's columns, number as given and WAmount when the kind posts
// or stores words. False only when the number is another document's (the
// statement ran under a savepoint and left the transaction sound).
bool writeHeader(const DbConn& conn, const TradeDocument& doc, qint32 DocNo, const QString& WAmount);
// An edit's claim on its header row: the version read at the opening
// moves on by one. False when another user's save moved it first; a
// row gone is left to writeHeader to tell.
bool claimVersion(const DbConn& conn, const TradeDocument& doc);
// The extension row extensionId: inserted when insert, else its kind
// columns set again.
void writeExtension(const DbConn& conn, const TradeDocument& doc, qint64 extensionId, bool insert);
// The custom fields of the extension row, each value trimmed.
void writeCustomFields(const DbConn& conn, TradeDocument& doc, qint64 extensionId);
// The document's stock lines and postings deleted, its lines written; the
// keys of the lines as written.
LineKeys replaceLines(const DbConn& conn, const TradeDocument& doc);
void replacePostings(const DbConn& conn, const TradeDocument& doc, const PostingSet& postings);
// The charge rows with their words.
void replaceCharges(const DbConn& conn, const TradeDocument& doc);
// The terms rows of a terms grid.
void replaceTerms(const DbConn& conn, const TradeDocument& doc);

// The words of an amount as the documents store them: "" for none.
QString amountInWords(const Decimal& amount);

}  // namespace DocumentStore

}  // namespace ovik::documents
