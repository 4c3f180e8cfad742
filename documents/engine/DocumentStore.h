#pragma once

#include "Db.h"
#include "DocumentLines.h"
#include "DocumentRef.h"
#include "DocumentView.h"
#include "PostingRule.h"
#include "StockSettlement.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class ItemGridModel;

namespace ovik {
class FieldGridAccess;
}

namespace ovik::documents {

// The writes of a document's save, each inside the caller's transaction
// and on the document's reference and plain values, so that every kind
// (trading documents, vouchers, one-line documents) saves through them;
// every one raises on a refusal, so the caller rolls back.
namespace DocumentStore {

// The header row: INSERT for a new document, else UPDATE (DocSName kept),
// with the number parts, date, version and the kind's columns. False only
// when the number is another document's (the statement ran under a
// savepoint and left the transaction sound).
bool writeHeader(const DbConn& conn, const DocumentRef& doc, const HeaderValues& values);
// The header under the type's numbering: the number given when free; an
// "AUTO" number taken meanwhile moves on to the next free one (values
// then hold it); a "MANUAL" one taken is refused with its message: false.
// Raises when the header's own id is another row's.
bool writeNumberedHeader(const DbConn& conn, const DocumentRef& doc, HeaderValues& values, const QString& DocNoType);
// An edit's claim on its header row: the version read at the opening
// (version - 1) moves on to version. False when another user's save moved
// it first; a row gone is left to writeHeader to tell.
bool claimVersion(const DbConn& conn, const DocumentRef& doc, qint64 version);
// The header of a save, first in its transaction: the form's lock (and a
// new document's reserved id) confirmed still this run's, an edit's claim
// on its version, then the numbered header. "" when written; else the
// refusal's reason, said (taken over, another user's edit; a typed number
// taken, the focus on the number).
QString writeSaveHeader(const DbConn& conn, const DocumentRef& doc, HeaderValues& values, const QString& DocNoType,
                        qint64 version, DocumentView& view,
                        const QString& numberBox = QStringLiteral("txtDocNo"));

// The extension row of a save: the stored one's id, else one reserved for
// user outside the transaction and given back once this ends (a committed
// row then holds it).
class ExtensionId {
public:
    ExtensionId() = default;
    ExtensionId(DbConn conn, QString table, qint64 id, bool reserved);
    ExtensionId(ExtensionId&& other) noexcept;
    ExtensionId& operator=(ExtensionId&& other) noexcept;
    ExtensionId(const ExtensionId&) = delete;
    ExtensionId& operator=(const ExtensionId&) = delete;
    ~ExtensionId();
    qint64 id() const { return id_; }
    // Newly reserved, or a key not stored yet: the row is to be inserted.
    bool insert() const { return insert_; }

private:
    friend ExtensionId documentExtensionId(const DbConn& conn, const QString& table, qint64 DocID);
    void release();
    DbConn conn_;
    QString table_;
    qint64 id_ = 0;
    bool reserved_ = false;
    bool insert_ = false;
};
ExtensionId reserveExtensionId(const DbConn& conn, const QString& table, qint64 DocID, const QString& user);
// The extension row of a kind keyed by the document id itself: the stored
// row's id, else the document id, to be inserted (nothing to reserve: the
// document id is the document's own).
ExtensionId documentExtensionId(const DbConn& conn, const QString& table, qint64 DocID);

// The extension row extensionId of table: inserted with its DocID when
// insert, else its columns set again; values in the columns' order.
void writeExtension(const DbConn& conn, const DocumentRef& doc, const QString& table, const QStringList& columns,
                    const QVariantList& values, qint64 extensionId, bool insert);
// The custom fields of the extension row under the kind's code, each
// value trimmed.
void writeCustomFields(const DbConn& conn, const DocumentRef& doc, FieldGridAccess& fields, qint64 extensionId);
// The document's stock lines and postings deleted, its lines written; the
// keys of the lines as written.
LineKeys replaceLines(const DbConn& conn, const DocumentRef& doc, const DocumentLines& lines);
void replacePostings(const DbConn& conn, const DocumentRef& doc, const PostingSet& postings);
// The charge rows with their words.
void replaceCharges(const DbConn& conn, const DocumentRef& doc, const DocumentLines& lines, qint64 TmplID,
                    const QString& RegSign);
// The terms rows of a terms grid.
void replaceTerms(const DbConn& conn, const DocumentRef& doc, const ItemGridModel& IC, qint64 TmplID);

// The words of an amount as the documents store them: "" for none.
QString amountInWords(const Decimal& amount);

}  // namespace DocumentStore

}  // namespace ovik::documents
