/*
 * Turns a document held in memory into the rows of its header, extension, lines, postings, charges
 * and terms. One list of header columns feeds both the INSERT and the UPDATE, while the child
 * tables are emptied for the document and filled again, so a delete must share a transaction with
 * the inserts after it. On an edit claimVersion has to run before writeHeader: both write the new
 * version, and a claim made second would find it already stored and report a conflict. Grid rows
 * count from 1, and rows with an empty key tag are skipped.
 */
#include "DocumentStore.h"

#include "BulkInsert.h"
#include "Conversions.h"
#include "ItemGridModel.h"
#include "OvikError.h"
#include "PickListForms.h"
#include "RecordStore.h"
#include "SqlText.h"
#include "TradeDocument.h"
#include "modNumberToWord.h"

#include <QPair>

namespace ovik::documents::DocumentStore {

using modData::ToDBAmt;

namespace {

const QString kWhere = QStringLiteral("DocumentStore");

// Texts are stored as typed, an empty one as '' (never NULL).
QVariant text(const QString& v)
{
    // A null QString would be bound as SQL NULL, so it is swapped for an empty one that is not
    // null. Text that is empty but not null passes as it is.
    return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v);
}

QVariant date(const QDate& d)
{
    // An invalid date becomes a null of date type, so the column gets NULL rather than a made-up
    // day.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant amount(const Decimal& d)
{
    return QVariant::fromValue(d);
}

using Columns = QList<QPair<QString, QVariant>>;

// The header columns the kind writes, in their order, after the number,
// the date and the version.
Columns headerColumns(const TradeDocument& doc, qint32 DocNo, const QString& WAmount)
{
    const DocumentHeader& h = doc.header();
    const TradeDocKind& k = doc.kind();
    // These six columns are written for every kind. DocNo is bound as text although it comes in as
    // an integer.
    Columns c{{QStringLiteral("DocNoPrefix"), text(doc.numberPrefix())},
              {QStringLiteral("DocNo"), QString::number(DocNo)},
              {QStringLiteral("DocNoSuffix"), text(doc.numberSuffix())},
              {QStringLiteral("DocNoSepChar"), text(doc.numberSeparator())},
              {QStringLiteral("DocDate"), date(h.docDate)},
              {QStringLiteral("Version"), h.version}};
    using H = HeaderColumn;
    if (k.header & H::Template) c.append({QStringLiteral("ChargeTmplID"), h.chargeTmpl.id()});
    if (k.header & H::Account) c.append({QStringLiteral("ACCID"), h.headerAccount.id()});
    // A kind with partyNull still names the column but writes NULL, so an edit also clears a party
    // stored before.
    if (k.header & H::Party)
        c.append({QStringLiteral("PartyID"), k.partyNull ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(h.party.id())});
    if (k.header & H::PriceCat) c.append({QStringLiteral("DocPrcCatID"), h.priceCat.id()});
    if (k.header & H::Consignee)
        c.append({QStringLiteral("ConsineeID"), h.kindFields.value(QStringLiteral("ConsineeID"), qint64(0))});
    if (k.header & H::Delivery) {
        c.append({QStringLiteral("ConsineeName"), text(h.consineeName)});
        c.append({QStringLiteral("ConsineeAddress"), text(h.consineeAddress)});
        c.append({QStringLiteral("PaymentTerms"), text(h.paymentTerms)});
        c.append({QStringLiteral("DeliveryTerms"), text(h.deliveryTerms)});
        c.append({QStringLiteral("DeliveredThru"), text(h.deliveredThru)});
        c.append({QStringLiteral("Destination"), text(h.destination)});
    }
    // WAmount has two possible places but must be named once, since a column listed twice would
    // fail the statement. A Sales kind without the Words flag skips the first append and gets it
    // last; one with the flag gets it here and skips the later one.
    const bool words = (k.header & H::Words) || k.posting == PostingKind::Sales || k.posting == PostingKind::Purchase;
    if (k.header & H::Words) c.append({QStringLiteral("WAmount"), text(WAmount)});
    if (k.header & H::DueDate) c.append({QStringLiteral("DueDate"), date(h.dueDate)});
    if (k.header & H::Reference) {
        c.append({QStringLiteral("RefDate"), date(h.refDate)});
        c.append({QStringLiteral("RefNo"), text(h.refNo)});
    }
    // Written as a single blank, not as an empty text.
    if (k.header & H::PartyType) c.append({QStringLiteral("PartyType"), QStringLiteral(" ")});
    if (words && !(k.header & H::Words)) c.append({QStringLiteral("WAmount"), text(WAmount)});
    return c;
}

QString marks(qsizetype n)
{
    // marks(3) gives "?, ?, ?" and marks(0) an empty text, with no trailing comma to trim.
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

QString cellOf(const ItemGridModel& g, int row, int col)
{
    // A column the grid lacks reads as a null text, which text() then stores as ''. Kinds with
    // fewer columns can thus share one insert.
    return col < 0 ? QString() : g.TextMatrix(row, col);
}

}  // namespace

QString amountInWords(const Decimal& amount)
{
    const QString words = modNumberToWord::NumberToWords(amount.toString(), true, true, QStringLiteral("."),
                                                         QStringLiteral("Rs."), QStringLiteral("Paise"));
    // " Only" is added just to words that exist, so an amount without words does not end up as "
    // Only" alone.
    return words.isEmpty() ? QStringLiteral("") : words + QStringLiteral(" Only");
}

bool writeHeader(const DbConn& conn, const TradeDocument& doc, qint32 DocNo, const QString& WAmount)
{
    const Columns cols = headerColumns(doc, DocNo, WAmount);
    QStringList names;
    QVariantList binds;
    // Names and values grow in step; the placeholders are matched by position alone.
    for (const auto& [name, value] : cols) {
        names << name;
        binds << bindable(value);
    }
    if (doc.flgAdd()) {
        // Prepended in reverse: DocSName goes in first and is then pushed to second place by the
        // id, which gives the order TABSrNo, DocSName of the column list. The marks are counted
        // after both are in.
        binds.prepend(doc.DocSName());
        binds.prepend(doc.DocID());
        const QString sql = QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, ") + names.join(QStringLiteral(", ")) +
                            QStringLiteral(") VALUES (") + marks(binds.size()) + u')';
        return insertUnlessDuplicate(conn, sql, binds);
    }
    // The separator carries the placeholder of the name before it, and the tail closes the last
    // one: A and B give "SET A = ?, B = ? WHERE TABSrNo = ?". The id is therefore bound last.
    const QString sql = QStringLiteral("UPDATE TAB_DOCHdr SET ") + names.join(QStringLiteral(" = ?, ")) +
                        QStringLiteral(" = ? WHERE TABSrNo = ?");
    binds << doc.DocID();
    // A new number of an edit meets the same unique index.
    if (!insertUnlessDuplicate(conn, sql, binds)) return false;
    // An UPDATE that matches no row is no error in SQL, so a header deleted meanwhile would pass
    // as saved without this look.
    if (!conn.scalar(QStringLiteral("SELECT 1 FROM TAB_DOCHdr WHERE TABSrNo = ?"), {doc.DocID()}).isValid())
        Raise(err::BadArgument, kWhere, QStringLiteral("This record no longer exists."));
    return true;
}

bool claimVersion(const DbConn& conn, const TradeDocument& doc)
{
    // The header's version is the one this save writes, one past the one read.
    const qint64 written = doc.header().version;
    // Test and change are one statement, so two saves that read the same version cannot both
    // match. A document read at version 4 carries 5 here and sets 5 only where 4 is still stored.
    // A NULL version counts as 0, so its first edit writes 1.
    if (conn.execute(QStringLiteral("UPDATE TAB_DOCHdr SET Version = ? WHERE TABSrNo = ? AND COALESCE(Version, 0) = ?"),
                     {written, doc.DocID(), written - 1}) == 1)
        return true;
    // No row matched, for one of two reasons: a row that still exists has another version, which
    // gives false; a row that is gone gives true, and writeHeader raises for it.
    return !conn.scalar(QStringLiteral("SELECT 1 FROM TAB_DOCHdr WHERE TABSrNo = ?"), {doc.DocID()}).isValid();
}

void writeExtension(const DbConn& conn, const TradeDocument& doc, qint64 extensionId, bool insert)
{
    const TradeDocKind& k = doc.kind();
    // Table and column names are joined into the SQL text and cannot be bound, so each is checked
    // before a statement is built from it.
    requireIdentifier(k.extensionTable, kWhere);
    QVariantList values;
    for (const QString& c : k.extensionColumns) {
        requireIdentifier(c, kWhere);
        values << bindable(doc.header().kindFields.value(c));
    }
    if (insert) {
        // The two extra marks are for TABSrNo and DocID: three kind columns make five marks, none
        // make two.
        const QString sql = QStringLiteral("INSERT INTO ") + k.extensionTable + QStringLiteral(" (TABSrNo, DocID") +
                            (k.extensionColumns.isEmpty() ? QString() : QStringLiteral(", ") + k.extensionColumns.join(QStringLiteral(", "))) +
                            QStringLiteral(") VALUES (") + marks(values.size() + 2) + u')';
        conn.execute(sql, QVariantList{extensionId, doc.DocID()} + values);
        return;
    }
    // Without kind columns there is nothing to set, and the UPDATE below would have an empty name
    // in its SET list.
    if (k.extensionColumns.isEmpty()) return;
    const QString sql = QStringLiteral("UPDATE ") + k.extensionTable + QStringLiteral(" SET ") +
                        k.extensionColumns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE TABSrNo = ?");
    // The id follows the column values because its placeholder is in the WHERE clause. Any count
    // but one means the row was not there to update, and the save is refused.
    if (conn.execute(sql, values << extensionId) != 1)
        Raise(err::BadArgument, kWhere, QStringLiteral("This record no longer exists."));
}

void writeCustomFields(const DbConn& conn, TradeDocument& doc, qint64 extensionId)
{
    if (!doc.kind().customFields) return;
    FieldGridAccess& g = doc.grCustom();
    // This grid is read from row 0, unlike the item grids. Column 1 holds the field's name and
    // column 10 its value; rows without a name are passed over.
    for (int i = 0; i < g.Rows(); ++i) {
        const QString name = g.TextMatrix(i, 1);
        if (name.isEmpty()) continue;
        if (!modData::AddFldVal(conn, doc.kind().code, extensionId, name, g.TextMatrix(i, 10).trimmed(), doc.flgAdd()))
            Raise(err::BadArgument, kWhere, QStringLiteral("The custom field %1 could not be stored.").arg(name));
    }
}

LineKeys replaceLines(const DbConn& conn, const TradeDocument& doc)
{
    // Lines are keyed by type name and id together, so both are needed to reach just this
    // document's rows.
    conn.execute(QStringLiteral("DELETE FROM ColVals WHERE DocSName = ? AND DocID = ?"), {doc.DocSName(), doc.DocID()});
    const ItemGridModel& IG = doc.IG();
    // Columns are looked up by name once, before the loop. A negative position means the grid has
    // no such column, and the cell then reads as empty.
    const int narr = IG.ColPos(QStringLiteral("Narration"));
    const int batch = IG.ColPos(QStringLiteral("Batch"));
    const int qty = IG.ColPos(QStringLiteral("Quantity"));
    const int unit = IG.ColPos(QStringLiteral("Unit"));
    const int rate = IG.ColPos(QStringLiteral("Rate"));
    const int remark = IG.ColPos(QStringLiteral("Remark"));
    // Sign and location belong to the document, so all its lines get the same pair.
    const QString invSign = doc.info().doc.DocInvSign;
    const qint64 loc = doc.header().location.id();
    BulkInsert rows(conn, QStringLiteral("ColVals"),
                    {QStringLiteral("DocSName"), QStringLiteral("DocID"), QStringLiteral("SrNo"), QStringLiteral("ItemID"),
                     QStringLiteral("Narration"), QStringLiteral("Batch"), QStringLiteral("Quantity"), QStringLiteral("Unit"),
                     QStringLiteral("Rate"), QStringLiteral("InvSign"), QStringLiteral("LocID"), QStringLiteral("Remark")});
    LineKeys keys;
    for (int r = 1; r <= IG.Rows(); ++r) {
        // The tag of column 1 marks a row that holds an item; text typed in a row without it is
        // not stored.
        if (IG.CellTag(r, 1).isEmpty()) continue;
        const int srNo = lineSrNo(IG, r);
        // The item's id is read from the tag of the Narration cell, or from column 1 when the grid
        // has no Narration column.
        rows.add({doc.DocSName(), doc.DocID(), srNo, ToDBAmt(IG.CellTag(r, narr < 0 ? 1 : narr)).toLongLong(),
                  text(cellOf(IG, r, narr)), text(cellOf(IG, r, batch)), amount(ToDBAmt(cellOf(IG, r, qty))),
                  text(cellOf(IG, r, unit)), amount(ToDBAmt(cellOf(IG, r, rate))), text(invSign), loc,
                  text(cellOf(IG, r, remark))});
        // Pairs the grid's row key with the number just stored, so the caller can find the written
        // line again even where skipped rows make row and line differ.
        keys.append({IG.RowKey(r), srNo});
    }
    rows.flush();
    return keys;
}

void replacePostings(const DbConn& conn, const TradeDocument& doc, const PostingSet& postings)
{
    conn.execute(QStringLiteral("DELETE FROM ACCPST WHERE DocSName = ? AND DocID = ?"), {doc.DocSName(), doc.DocID()});
    BulkInsert rows(conn, QStringLiteral("ACCPST"),
                    {QStringLiteral("DocSName"), QStringLiteral("DocID"), QStringLiteral("SrNo"), QStringLiteral("ChargeType"),
                     QStringLiteral("NarrID"), QStringLiteral("Narration"), QStringLiteral("Amount"), QStringLiteral("AccID"),
                     QStringLiteral("AccSign"), QStringLiteral("RecnlFlg"), QStringLiteral("Remark"),
                     QStringLiteral("RegColName"), QStringLiteral("RegSign")});
    // The rows are stored with the numbers and signs they were given; nothing is computed here.
    // RecnlFlg is "0" on each new row, whatever the deleted rows held.
    for (const PostingRow& p : postings.rows)
        rows.add({doc.DocSName(), doc.DocID(), p.SrNo, text(p.ChargeType), p.NarrID, text(p.Narration), amount(p.Amount),
                  p.AccID, p.AccSign, QStringLiteral("0"), text(p.Remark), text(p.RegColName), text(p.RegSign)});
    rows.flush();
}

void replaceCharges(const DbConn& conn, const TradeDocument& doc)
{
    // Charges are keyed by the document's id alone. The delete runs even when the grid is empty,
    // so charges taken off the document disappear from the table too.
    conn.execute(QStringLiteral("DELETE FROM DocCharges WHERE DocID = ?"), {doc.DocID()});
    const ItemGridModel& IC = doc.IC();
    BulkInsert rows(conn, QStringLiteral("DocCharges"),
                    {QStringLiteral("DocID"), QStringLiteral("TmplID"), QStringLiteral("RowSrNo"), QStringLiteral("ChargeRate"),
                     QStringLiteral("RowType"), QStringLiteral("ChargeValue"), QStringLiteral("RegColName"),
                     QStringLiteral("RegSign"), QStringLiteral("RoundOff"), QStringLiteral("WChargeValue")});
    const qint64 tmpl = doc.header().chargeTmpl.id();
    for (int r = 1; r <= IC.Rows(); ++r) {
        if (IC.CellTag(r, 0).isEmpty()) continue;
        const Decimal value = ToDBAmt(IC.TextMatrix(r, 2));
        // One tag carries both the register column and the rounding of the charge; the two helpers
        // each take their part from it.
        const QString regTag = IC.CellTag(r, 2);
        // RowSrNo is the grid row, so skipped rows leave gaps: rows 1 and 3 are stored as 1 and 3.
        // RowType is the part of the tag before the first '#', or the whole tag without one.
        // Figure and words come from the same value and so agree.
        rows.add({doc.DocID(), tmpl, r, amount(ToDBAmt(IC.TextMatrix(r, 1))), text(IC.CellTag(r, 1).section(u'#', 0, 0)),
                  amount(value), text(chargeRegisterOf(regTag)), text(doc.kind().regSign), text(chargeRoundingOf(regTag)),
                  text(amountInWords(value))});
    }
    rows.flush();
}

void replaceTerms(const DbConn& conn, const TradeDocument& doc)
{
    conn.execute(QStringLiteral("DELETE FROM DocTCs WHERE DocID = ?"), {doc.DocID()});
    // Terms are kept in the same grid as charges but read differently: the whole tag of column 1
    // is the type, and the text of that column is stored as typed, not parsed as an amount.
    const ItemGridModel& IC = doc.IC();
    BulkInsert rows(conn, QStringLiteral("DocTCs"),
                    {QStringLiteral("DocID"), QStringLiteral("TmpID"), QStringLiteral("RowSrNo"), QStringLiteral("RowType"),
                     QStringLiteral("RowValue")});
    const qint64 tmpl = doc.header().chargeTmpl.id();
    for (int r = 1; r <= IC.Rows(); ++r) {
        if (IC.CellTag(r, 0).isEmpty()) continue;
        rows.add({doc.DocID(), tmpl, r, text(IC.CellTag(r, 1)), text(IC.TextMatrix(r, 1))});
    }
    rows.flush();
}

}  // namespace ovik::documents::DocumentStore
