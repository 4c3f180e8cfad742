/*
 * Writes a document's rows through SQL with bound values; table and column names handed in by the
 * caller become part of the statement text, so they pass requireIdentifier first. writeSaveHeader
 * comes before the other writes of a save: it confirms the lock, claims the version, then stores
 * the header through writeNumberedHeader and writeHeader. The extension row's key is settled by
 * reserveExtensionId or documentExtensionId, whose id() and insert() are what writeExtension
 * needs. Lines, postings, charges and terms are not compared with the stored ones: the replace
 * functions delete the document's rows and insert the current set.
 */
#include "DocumentStore.h"

#include "BulkInsert.h"
#include "Conversions.h"
#include "DocumentBrowser.h"
#include "ItemGridModel.h"
#include "Locks.h"
#include "OvikError.h"
#include "PickListForms.h"
#include "RecordStore.h"
#include "Messages.h"
#include "Numbering.h"
#include "SqlText.h"
#include "modNumberToWord.h"

#include <QPair>

namespace ovik::documents::DocumentStore {

using modData::ToDBAmt;

namespace {

const QString kWhere = QStringLiteral("DocumentStore");

// Texts are stored as typed, an empty one as '' (never NULL).
QVariant text(const QString& v)
{
    // A null QString would be bound as NULL, so an empty but non-null text takes its place.
    return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v);
}

QVariant amount(const Decimal& d)
{
    return QVariant::fromValue(d);
}

// The placeholder list of an INSERT: marks(3) gives "?, ?, ?".
QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

}  // namespace

QString amountInWords(const Decimal& amount)
{
    const QString words = modNumberToWord::NumberToWords(amount.toString(), true, true, QStringLiteral("."),
                                                         QStringLiteral("Rs."), QStringLiteral("Paise"));
    return words.isEmpty() ? QStringLiteral("") : words + QStringLiteral(" Only");
}

bool writeHeader(const DbConn& conn, const DocumentRef& doc, const HeaderValues& values)
{
    QStringList names{QStringLiteral("DocNoPrefix"), QStringLiteral("DocNo"), QStringLiteral("DocNoSuffix"),
                      QStringLiteral("DocNoSepChar"), QStringLiteral("DocDate"), QStringLiteral("Version")};
    // The binds follow the order of names one for one; a column added to one list needs its value
    // at the same place in the other.
    QVariantList binds{text(values.DocNoPrefix), QString::number(values.DocNo), text(values.DocNoSuffix),
                       text(values.DocNoSepChar), bindable(values.DocDate), values.Version};
    for (const auto& [name, value] : values.columns) {
        // A column name cannot be bound as a parameter, so it is checked before it joins the SQL
        // text.
        requireIdentifier(name, kWhere);
        names << name;
        binds << bindable(value);
    }
    if (doc.flgAdd) {
        // The type is prepended first and the id second, which leaves the id in front, as the
        // column list below has them.
        binds.prepend(doc.DocSName);
        binds.prepend(doc.DocID);
        const QString sql = QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, ") + names.join(QStringLiteral(", ")) +
                            QStringLiteral(") VALUES (") + marks(binds.size()) + u')';
        return insertUnlessDuplicate(conn, sql, binds);
    }
    // The separator carries the placeholders: DocNo and DocDate join to "DocNo = ?, DocDate", and
    // the tail adds the last " = ?". The id is therefore bound last.
    const QString sql = QStringLiteral("UPDATE TAB_DOCHdr SET ") + names.join(QStringLiteral(" = ?, ")) +
                        QStringLiteral(" = ? WHERE TABSrNo = ?");
    binds << doc.DocID;
    // A new number of an edit meets the same unique index.
    if (!insertUnlessDuplicate(conn, sql, binds)) return false;
    // An UPDATE that matches no row breaks no unique index and so looks like a success; only this
    // lookup tells that the row is gone.
    if (!conn.scalar(QStringLiteral("SELECT 1 FROM TAB_DOCHdr WHERE TABSrNo = ?"), {doc.DocID}).isValid())
        Raise(err::BadArgument, kWhere, QStringLiteral("This record no longer exists."));
    return true;
}

bool writeNumberedHeader(const DbConn& conn, const DocumentRef& doc, HeaderValues& values, const QString& DocNoType)
{
    const QString where = doc.formName + QStringLiteral(".cmdSave_Click");
    if (writeHeader(conn, doc, values)) return true;
    // The header's own id taken (another machine's row) meets the same
    // unique refusal as a number taken: no other number cures it.
    if (doc.flgAdd && conn.scalar(QStringLiteral("SELECT 1 FROM TAB_DOCHdr WHERE TABSrNo = ?"), {doc.DocID}).isValid())
        Raise(err::DuplicateKey, where, QStringLiteral("The record number %1 is already used.").arg(doc.DocID));
    // Taken meanwhile: an automatic number moves on, a typed one is the user's to change.
    if (DocNoType.compare(QStringLiteral("AUTO"), Qt::CaseInsensitive) != 0) {
        MsgBox(QStringLiteral("This Document Number already exists."), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("Dulicate Entry."));
        return false;
    }
    // Each round asks for the next number again, since others may save meanwhile: with 7 taken, 8
    // is tried, and if 8 has gone too, the number after it. Being offered the number just refused
    // means that a further try would fail the same way, so the loop ends and the error below is
    // raised, as it is after ten failed tries.
    for (int tries = 0; tries < 10; ++tries) {
        const qint32 next = modData::NextDocNo(conn, doc.DocSName, values.DocNoPrefix, values.DocNoSuffix);
        if (next == values.DocNo) break;
        values.DocNo = next;
        if (writeHeader(conn, doc, values)) return true;
    }
    Raise(err::BadArgument, where, QStringLiteral("This Document Number already exists."));
}

bool claimVersion(const DbConn& conn, const DocumentRef& doc, qint64 version)
{
    // The test and the change are one statement, so of two users who opened version 4 and both
    // save 5, only the first finds 4 still there. A NULL version counts as 0 and is claimed by
    // version 1.
    if (conn.execute(QStringLiteral("UPDATE TAB_DOCHdr SET Version = ? WHERE TABSrNo = ? AND COALESCE(Version, 0) = ?"),
                     {version, doc.DocID, version - 1}) == 1)
        return true;
    // No row was changed: true here means the row is gone, which the header write then raises;
    // false means it exists at another version.
    return !conn.scalar(QStringLiteral("SELECT 1 FROM TAB_DOCHdr WHERE TABSrNo = ?"), {doc.DocID}).isValid();
}

QString writeSaveHeader(const DbConn& conn, const DocumentRef& doc, HeaderValues& values, const QString& DocNoType,
                        qint64 version, DocumentView& view, const QString& numberBox)
{
    // The form's lock and a new document's id, taken over by another run
    // while the connection was lost, are not saved through.
    if (!lockStillHeld(conn, doc.DocSName, doc.DocID) ||
        (doc.flgAdd && !reservationStillHeld(conn, kDocHeaderTable, doc.DocID))) {
        MsgBox(kTakenOver, MsgIcon::Critical, MsgButtons::Ok, kTakenOverTitle);
        return kTakenOver;
    }
    // The claim has to precede the header write, because writeHeader sets Version without testing
    // the old value and would overwrite another user's save.
    if (!doc.flgAdd && !claimVersion(conn, doc, version)) {
        MsgBox(QStringLiteral("Another user changed this document. Close it and open it again."), MsgIcon::Exclamation);
        return QStringLiteral("Another user changed this document.");
    }
    if (!writeNumberedHeader(conn, doc, values, DocNoType)) {
        view.focusControl(numberBox);
        return QStringLiteral("This Document Number already exists.");
    }
    return {};
}

// insert_ starts out equal to reserved_: a freshly reserved id has no row yet, while a found one
// has.
ExtensionId::ExtensionId(DbConn conn, QString table, qint64 id, bool reserved)
    : conn_(std::move(conn)), table_(std::move(table)), id_(id), reserved_(reserved), insert_(reserved)
{
}

ExtensionId::ExtensionId(ExtensionId&& other) noexcept
    : conn_(other.conn_), table_(std::move(other.table_)), id_(other.id_), reserved_(other.reserved_),
      insert_(other.insert_)
{
    // Only one object may give the id back; without this the moved-from one would release an id
    // still in use.
    other.reserved_ = false;
}

ExtensionId& ExtensionId::operator=(ExtensionId&& other) noexcept
{
    // Moving onto itself must do nothing, as release() would give back the id the object goes on
    // holding.
    if (this != &other) {
        release();
        conn_ = other.conn_;
        table_ = std::move(other.table_);
        id_ = other.id_;
        reserved_ = other.reserved_;
        insert_ = other.insert_;
        other.reserved_ = false;
    }
    return *this;
}

ExtensionId::~ExtensionId()
{
    release();
}

void ExtensionId::release()
{
    if (!reserved_ || id_ <= 0) return;
    // Cleared before the call, so a failed release is not tried again by the destructor.
    reserved_ = false;
    try {
        modData::ReleaseId(conn_, table_, id_);
    } catch (...) {
        // The error is logged and goes no further: release() runs in the destructor and the
        // noexcept move assignment, where an escaping exception would end the program.
        LogError(kWhere, QStringLiteral("ReleaseId"));
    }
}

ExtensionId reserveExtensionId(const DbConn& conn, const QString& table, qint64 DocID, const QString& user)
{
    requireIdentifier(table, kWhere);
    const QVariant found =
        conn.scalar(QStringLiteral("SELECT TABSrNo FROM ") + table + QStringLiteral(" WHERE DocID = ?"), {DocID});
    // A stored row's id is marked as not reserved, so the destructor leaves it alone.
    if (found.isValid() && !found.isNull()) return {conn, table, Decimal::fromVariant(found).toLongLong(), false};
    return {conn, table, modData::ReserveId(conn, table, user), true};
}

ExtensionId documentExtensionId(const DbConn& conn, const QString& table, qint64 DocID)
{
    requireIdentifier(table, kWhere);
    const QVariant found =
        conn.scalar(QStringLiteral("SELECT TABSrNo FROM ") + table + QStringLiteral(" WHERE DocID = ?"), {DocID});
    if (found.isValid() && !found.isNull()) return {conn, table, Decimal::fromVariant(found).toLongLong(), false};
    ExtensionId e(conn, table, DocID, false);
    // Set by hand because the constructor ties insert_ to reserved_, and passing true there would
    // make the destructor release the document's own id.
    e.insert_ = true;
    return e;
}

void writeExtension(const DbConn& conn, const DocumentRef& doc, const QString& table, const QStringList& columns,
                    const QVariantList& values, qint64 extensionId, bool insert)
{
    requireIdentifier(table, kWhere);
    for (const QString& c : columns) requireIdentifier(c, kWhere);
    // Checked before any SQL is built, since placeholders are counted from the values but names
    // from the columns.
    if (values.size() != columns.size())
        Raise(err::BadArgument, kWhere, QStringLiteral("%1 values for %2 columns.").arg(values.size()).arg(columns.size()));
    QVariantList binds;
    for (const QVariant& v : values) binds << bindable(v);
    if (insert) {
        // The two extra placeholders are for TABSrNo and DocID: two columns make four marks.
        const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (TABSrNo, DocID") +
                            (columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", "))) +
                            QStringLiteral(") VALUES (") + marks(binds.size() + 2) + u')';
        conn.execute(sql, QVariantList{extensionId, doc.DocID} + binds);
        return;
    }
    // With no columns the SET list would be empty and the UPDATE invalid; the row is then not
    // looked up either.
    if (columns.isEmpty()) return;
    const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                        columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE TABSrNo = ?");
    // TABSrNo should match exactly one row; a count of 0 means the row has gone since its id was
    // read.
    if (conn.execute(sql, binds << extensionId) != 1)
        Raise(err::BadArgument, kWhere, QStringLiteral("This record no longer exists."));
}

void writeCustomFields(const DbConn& conn, const DocumentRef& doc, FieldGridAccess& g, qint64 extensionId)
{
    // This grid's rows count from 0, unlike the item grids, which start at 1. Column 1 holds the
    // field's name and column 10 its value; rows without a name are passed over.
    for (int i = 0; i < g.Rows(); ++i) {
        const QString name = g.TextMatrix(i, 1);
        if (name.isEmpty()) continue;
        if (!modData::AddFldVal(conn, doc.kindCode, extensionId, name, g.TextMatrix(i, 10).trimmed(), doc.flgAdd))
            Raise(err::BadArgument, kWhere, QStringLiteral("The custom field %1 could not be stored.").arg(name));
    }
}

// Stores the item, quantity and rate of each line but not its Amount, AccID or RegColName, which
// have no column in this insert. The returned keys pair each grid row's lasting rowKey with the
// SrNo it was stored under.
LineKeys replaceLines(const DbConn& conn, const DocumentRef& doc, const DocumentLines& lines)
{
    conn.execute(QStringLiteral("DELETE FROM ColVals WHERE DocSName = ? AND DocID = ?"), {doc.DocSName, doc.DocID});
    BulkInsert rows(conn, QStringLiteral("ColVals"),
                    {QStringLiteral("DocSName"), QStringLiteral("DocID"), QStringLiteral("SrNo"), QStringLiteral("ItemID"),
                     QStringLiteral("Narration"), QStringLiteral("Batch"), QStringLiteral("Quantity"), QStringLiteral("Unit"),
                     QStringLiteral("Rate"), QStringLiteral("InvSign"), QStringLiteral("LocID"), QStringLiteral("Remark")});
    LineKeys keys;
    for (const DocumentLine& l : lines.lines) {
        rows.add({doc.DocSName, doc.DocID, l.SrNo, l.ItemID, text(l.Narration), text(l.Batch), amount(l.Quantity),
                  text(l.Unit), amount(l.Rate), text(l.InvSign), l.LocID, text(l.Remark)});
        keys.append({l.rowKey, l.SrNo});
    }
    rows.flush();
    return keys;
}

// An empty set simply leaves the document without postings. RecnlFlg starts at "0" on each new
// row, whatever the deleted rows held.
void replacePostings(const DbConn& conn, const DocumentRef& doc, const PostingSet& postings)
{
    conn.execute(QStringLiteral("DELETE FROM ACCPST WHERE DocSName = ? AND DocID = ?"), {doc.DocSName, doc.DocID});
    BulkInsert rows(conn, QStringLiteral("ACCPST"),
                    {QStringLiteral("DocSName"), QStringLiteral("DocID"), QStringLiteral("SrNo"), QStringLiteral("ChargeType"),
                     QStringLiteral("NarrID"), QStringLiteral("Narration"), QStringLiteral("Amount"), QStringLiteral("AccID"),
                     QStringLiteral("AccSign"), QStringLiteral("RecnlFlg"), QStringLiteral("Remark"),
                     QStringLiteral("RegColName"), QStringLiteral("RegSign")});
    for (const PostingRow& p : postings.rows)
        rows.add({doc.DocSName, doc.DocID, p.SrNo, text(p.ChargeType), p.NarrID, text(p.Narration), amount(p.Amount),
                  p.AccID, p.AccSign, QStringLiteral("0"), text(p.Remark), text(p.RegColName), text(p.RegSign)});
    rows.flush();
}

void replaceCharges(const DbConn& conn, const DocumentRef& doc, const DocumentLines& lines, qint64 TmplID,
                    const QString& RegSign)
{
    // Charges are keyed by DocID alone, without DocSName as the lines and postings are.
    conn.execute(QStringLiteral("DELETE FROM DocCharges WHERE DocID = ?"), {doc.DocID});
    BulkInsert rows(conn, QStringLiteral("DocCharges"),
                    {QStringLiteral("DocID"), QStringLiteral("TmplID"), QStringLiteral("RowSrNo"), QStringLiteral("ChargeRate"),
                     QStringLiteral("RowType"), QStringLiteral("ChargeValue"), QStringLiteral("RegColName"),
                     QStringLiteral("RegSign"), QStringLiteral("RoundOff"), QStringLiteral("WChargeValue")});
    // Rows whose kind is empty are stored too; nothing is filtered here. The values must stay in
    // the order of the column list above.
    for (const ChargeLine& c : lines.charges)
        rows.add({doc.DocID, TmplID, c.RowSrNo, amount(c.rate), text(c.RowType), amount(c.amount), text(c.RegColName),
                  text(RegSign), text(c.RoundOff), text(amountInWords(c.amount))});
    rows.flush();
}

void replaceTerms(const DbConn& conn, const DocumentRef& doc, const ItemGridModel& IC, qint64 TmplID)
{
    conn.execute(QStringLiteral("DELETE FROM DocTCs WHERE DocID = ?"), {doc.DocID});
    BulkInsert rows(conn, QStringLiteral("DocTCs"),
                    {QStringLiteral("DocID"), QStringLiteral("TmpID"), QStringLiteral("RowSrNo"), QStringLiteral("RowType"),
                     QStringLiteral("RowValue")});
    // Read straight from the grid, not from DocumentLines. RowSrNo is the grid row, so untagged
    // rows leave gaps in the numbers.
    for (int r = 1; r <= IC.Rows(); ++r) {
        if (IC.CellTag(r, 0).isEmpty()) continue;
        rows.add({doc.DocID, TmplID, r, text(IC.CellTag(r, 1)), text(IC.TextMatrix(r, 1))});
    }
    rows.flush();
}

}  // namespace ovik::documents::DocumentStore
