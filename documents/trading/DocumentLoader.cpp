/*
 * Fills a trade document either with the defaults of a new one or from the database. Both ways run
 * inside runLoad and begin with commonStart, whose values the stored ones then replace. For a
 * saved document the order matters: the header brings the charge template, the lines give the map
 * from serial number to grid row, and the postings need that map. Formulas and totals follow once
 * the grids are filled, and the kind's extension row comes last. A record that cannot be shown is
 * marked missing, which stops the reading.
 */
#include "DocumentLoader.h"

#include "Decimal.h"
#include "DocTypes.h"
#include "DocumentTotals.h"
#include "ItemGridModel.h"
#include "LoadRun.h"
#include "Messages.h"
#include "OvikError.h"
#include "PhaseClock.h"
#include "TradePostings.h"
#include "StoredValues.h"
#include "SqlDialect.h"
#include "SqlText.h"
#include "Totals.h"
#include "TradeDocument.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace ovik::documents {

using stored::cellText;
using stored::dateOf;
using stored::wholeOf;

namespace {

// The part of a "kind#formula" tag before its first "#".
QString kindOfTag(const QString& tag)
{
    // The formula is left out of comparisons this way: "ABC" and "ABC#x" both give "ABC".
    const qsizetype hash = tag.indexOf(u'#');
    return hash < 0 ? tag : tag.left(hash);
}

}  // namespace

// The year's two dates later bound the document date, and the working date is the one proposed.
DocumentLoader::DocumentLoader(DbConn conn, QDate workingDate, QDate yearStart, QDate yearEnd)
    : conn_(std::move(conn)), workingDate_(workingDate), yearStart_(yearStart), yearEnd_(yearEnd)
{
}

void DocumentLoader::commonStart(TradeDocument& doc) const
{
    DocumentHeader& h = doc.header();
    h.minDate = yearStart_;
    h.maxDate = yearEnd_;
    h.docDate = workingDate_;
    // Equal dates mean no credit days until a stored due date replaces this one.
    h.dueDate = h.docDate;

    DocumentInfo& info = doc.info();
    info.doc = modData::GetDocInfo(doc.DocSName());
    QString sep;
    // Needs the numbering types from GetDocInfo and the document date, so both are set above. The
    // separator is filled in by this call and can be handed on only afterwards.
    modData::GetDocNoEx(doc.DocSName(), info.doc.DocNoPrefixType, info.doc.DocNoType, info.doc.DocNoSuffixType, sep,
                        h.docDate, doc.txtDocNo(), doc.DocID());
    doc.txtDocNo().setSeperatorString(sep);

    // A kind without type defaults, or a type that is not found, leaves the fields below as they
    // were.
    if (!doc.kind().loading.typeDefaults) return;
    if (const std::optional<doctypes::DocType> t = doctypes::typeBySName(conn_, doc.DocSName())) {
        // Only the id is set here. loadNew looks up the name at once; for a saved document
        // readPostings does so, after the stored account has replaced this default.
        h.headerAccount.tag = QString::number(t->DefAccID);
        info.DocHAccCode = t->DocHAccCode;
        info.DocDAccCode = t->DocDAccCode;
        info.DefLocID = t->DefLocID;
        info.DocRptID = t->DocRptID;
        info.DocRptPrmName = t->DocRptPrmName;
    }
}

bool DocumentLoader::loadNew(TradeDocument& doc) const
{
    return runLoad(doc, false, [&] {
        commonStart(doc);
        DocumentHeader& h = doc.header();
        // The number proposed by commonStart stays for automatic numbering and for kinds that
        // propose a typed one. Otherwise it becomes 0, which the header check refuses as an empty
        // number, so the user has to enter one.
        if (!doc.kind().numbering.proposesTypedNumber &&
            doc.info().doc.DocNoType.compare(QStringLiteral("AUTO"), Qt::CaseInsensitive) != 0)
            doc.txtDocNo().setDocNo(0);
        // Follows commonStart, which may have set the account id. An id without an account gives
        // an empty name.
        const QVariant name =
            conn_.scalar(QStringLiteral("SELECT Name FROM TAB_AccMst WHERE TabSrNo = ?"), {h.headerAccount.id()});
        h.headerAccount.text = name.toString();
        if (doc.kind().loading.defaultLocation) {
            QSqlQuery loc = conn_.exec(QStringLiteral("SELECT TabSrNo, LocName FROM TAB_Locations WHERE TabSrNo = ?"),
                                       {doc.info().DefLocID});
            if (loc.next()) {
                h.location.text = loc.value(1).toString();
                h.location.tag = QString::number(wholeOf(loc.value(0)));
            }
        }
        // SetCharges is given only the document, so the template's id has to be in the header
        // first.
        h.chargeTmpl.tag = QString::number(doc.info().doc.DefTmplID);
        SetCharges(doc, conn_);
        // A new document starts at 1; readHeader goes on from the stored version plus one.
        h.version = 1;
        for (int i = 0; i < 4; ++i) doc.IG().AddRow(1);
        h.customRecordId = 0;
        // Only a charge grid computes; a terms grid holds texts.
        if (doc.kind().loading.totalOnNew) {
            // The charge grid is totalled before partyTotal is asked, so the grand total can take
            // in the computed charges.
            if (doc.kind().charges.mode == ChargeMode::Charges) modData::SetICTotal(doc.IG(), doc.IC());
            h.grandTotal = partyTotal(doc).text;
        }
    });
}

bool DocumentLoader::loadSaved(TradeDocument& doc) const
{
    const bool read = runLoad(doc, true, [&] {
        // Timings are kept only when a target was given. It is cleared first so that no times of
        // an earlier load remain.
        if (phases_) *phases_ = LoadPhases();
        QElapsedTimer start;
        start.start();
        commonStart(doc);
        // Nanoseconds become milliseconds: 2,500,000 give 2.5.
        if (phases_) phases_->header = static_cast<double>(start.nsecsElapsed()) / 1e6;
        readSaved(doc);
    });
    // A missing record is no failure to runLoad, because readSaved simply returns; the flag must
    // be tested as well.
    return read && !doc.missing();
}

void DocumentLoader::readSaved(TradeDocument& doc) const
{
    PhaseClock clock(phases_);
    bool templateThere = false;
    if (!readHeader(doc, clock, templateThere)) return;
    clock.mark(&LoadPhases::header);
    const QHash<qint64, int> rowOfLine = readLines(doc);
    clock.mark(&LoadPhases::lines);
    // Stored charges go only into rows of the template, so without one they are not read. Terms
    // are read in either case, since readTerms can add rows of its own.
    if (templateThere && doc.kind().charges.mode != ChargeMode::Terms) readCharges(doc);
    if (doc.kind().charges.mode == ChargeMode::Terms) readTerms(doc);
    clock.mark(&LoadPhases::charges);
    readPostings(doc, rowOfLine);
    clock.mark(&LoadPhases::postings);

    // Follows the postings, because readPostings may fill the Amount column. The charge totals
    // come next, as they are given the item grid too.
    SetIGTotal(doc, 0);
    clock.mark(&LoadPhases::formulas);
    if (doc.kind().charges.mode == ChargeMode::Charges) modData::SetICTotal(doc.IG(), doc.IC());
    doc.header().grandTotal = partyTotal(doc).text;
    clock.mark(&LoadPhases::totals);

    readExtension(doc);
}

// Reads the header row with the names it refers to and calls SetCharges once, whether or not the
// template is there. False means the document was marked missing and the user told, so the caller
// reads nothing more. The caller must pass templateThere as false; it is only ever set when a
// template id is stored.
bool DocumentLoader::readHeader(TradeDocument& doc, PhaseClock<LoadPhases>& clock, bool& templateThere) const
{
    DocumentHeader& h = doc.header();
    const qint64 id = doc.DocID();
    // The header; a deleted party or template no longer hides it.
    requireIdentifier(doc.kind().loading.partyAddress, doc.kind().formName);
    // The address column's name becomes part of the statement, as a column cannot be a bound
    // value; hence the identifier check before it. The fields are read below by position, so a new
    // one belongs at the end: position 8 is the party's address, 20 the template's own id, 22 the
    // document type.
    QSqlQuery hq = conn_.exec(
        QStringLiteral("SELECT H.DocNoPrefix, H.DocNo, H.DocNoSuffix, H.DocDate, H.DueDate, H.Version, H.PartyID, "
                       "P.Name, P.") + doc.kind().loading.partyAddress + QStringLiteral(", H.DocPrcCatID, H.ConsineeName, H.ConsineeAddress, H.PaymentTerms, "
                       "H.DeliveryTerms, H.DeliveredThru, H.Destination, H.ChargeTmplID, C.TemplateName, H.RefNo, "
                       "H.RefDate, C.TabSrNo, H.ACCID, H.DocSName, H.ConsineeID, Q.Name, Q.BAddress "
                       "FROM TAB_DOCHdr H LEFT JOIN TAB_Parties P ON P.TabSrNo = H.PartyID "
                       "LEFT JOIN TAB_Charges C ON C.TabSrNo = H.ChargeTmplID "
                       "LEFT JOIN TAB_Parties Q ON Q.TabSrNo = H.ConsineeID WHERE H.TABSrNo = ?"),
        {id});
    if (!hq.next()) {
        doc.setMissing(true);
        MsgBox(QStringLiteral("This record no longer exists."), MsgIcon::Exclamation);
        return false;
    }
    // The right checked was the type's the form was opened for: a document
    // of another type is not shown under it.
    if (hq.value(22).toString().trimmed().compare(doc.DocSName().trimmed(), Qt::CaseInsensitive) != 0) {
        doc.setMissing(true);
        MsgBox(QStringLiteral("This document belongs to another document type."), MsgIcon::Exclamation);
        return false;
    }
    // A null leaves the field with what it held before.
    auto text = [&hq](int c, QString& into) {
        if (!hq.value(c).isNull()) into = hq.value(c).toString();
    };
    if (!hq.value(0).isNull()) doc.txtDocNo().setPrefix(hq.value(0).toString());
    if (!hq.value(1).isNull()) doc.txtDocNo().setDocNo(static_cast<qint32>(hq.value(1).toString().trimmed().toLongLong()));
    if (!hq.value(2).isNull()) doc.txtDocNo().setSuffix(hq.value(2).toString());
    if (!hq.value(3).isNull()) h.docDate = dateOf(hq.value(3));
    if (!hq.value(4).isNull()) h.dueDate = dateOf(hq.value(4));
    // The flag tells a null due date from a stored one, since the field then still holds the date
    // from commonStart.
    h.dueDateNull = hq.value(4).isNull();
    // A NULL version counts as 0: the next save writes 1.
    h.version = wholeOf(hq.value(5)) + 1;
    text(7, h.party.text);
    if (!hq.value(6).isNull()) h.party.tag = QString::number(wholeOf(hq.value(6)));
    text(8, h.partyAddress);
    if (!hq.value(9).isNull()) h.priceCat.tag = QString::number(wholeOf(hq.value(9)));
    text(10, h.consineeName);
    text(11, h.consineeAddress);
    text(12, h.paymentTerms);
    text(13, h.deliveryTerms);
    text(14, h.deliveredThru);
    text(15, h.destination);
    // A kind that keeps its consignee by id shows that party's name and
    // address, not the header's texts.
    if (doc.kind().stored.header.testFlag(HeaderColumn::Consignee) && !hq.value(23).isNull()) {
        h.kindFields.insert(QStringLiteral("ConsineeID"), wholeOf(hq.value(23)));
        // Read after positions 10 and 11, so these replace the header's texts. If the consignee's
        // party is gone, both are null and the header's texts remain.
        text(24, h.consineeName);
        text(25, h.consineeAddress);
    }
    text(18, h.refNo);
    // The stored header account; its posting, when there is one, says the
    // same. A document without one (total 0) kept it only here.
    if (!hq.value(21).isNull() && wholeOf(hq.value(21)) > 0) h.headerAccount.tag = QString::number(wholeOf(hq.value(21)));
    if (!hq.value(19).isNull()) h.refDate = dateOf(hq.value(19));
    h.refDateNull = hq.value(19).isNull();
    // A terms kind's template is the terms filler's to find and name.
    const bool terms = doc.kind().charges.mode == ChargeMode::Terms;
    if (!hq.value(16).isNull()) {
        h.chargeTmpl.tag = QString::number(wholeOf(hq.value(16)));
        // A terms template is named by its own table, never the charges'.
        if (!terms) h.chargeTmpl.text = hq.value(17).toString();
        // Position 20 comes from the joined template row. It is null when that row was deleted,
        // even though position 16 still names it.
        templateThere = terms || !hq.value(20).isNull();
        if (templateThere) {
            // The two marks count the time spent in SetCharges under charges instead of under the
            // header.
            clock.mark(&LoadPhases::header);
            SetCharges(doc, conn_);
            clock.mark(&LoadPhases::charges);
        }
    }
    // Without its template the charge grid still gets its locked empty row.
    if (!templateThere) SetCharges(doc, conn_);
    // Credit days are worked out from the two dates, not read: 1 April to 1 May gives 30, and a
    // due date before the document date gives a negative number.
    if (h.docDate.isValid() && h.dueDate.isValid()) h.creditDays = QString::number(h.docDate.daysTo(h.dueDate));
    // Everything needed has been copied out, so the result can be released before the next
    // statement.
    hq.finish();

    // A price category that no longer exists keeps its stored id and gains no name.
    if (!h.priceCat.tag.isEmpty()) {
        QSqlQuery pq = conn_.exec(QStringLiteral("SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PrcCatID = ?"),
                                  {h.priceCat.id()});
        if (pq.next()) {
            if (!pq.value(0).isNull()) h.priceCat.tag = QString::number(wholeOf(pq.value(0)));
            if (!pq.value(1).isNull()) h.priceCat.text = pq.value(1).toString();
        }
    }

    return true;
}

QHash<qint64, int> DocumentLoader::readLines(TradeDocument& doc) const
{
    DocumentHeader& h = doc.header();
    ItemGridModel& IG = doc.IG();
    QHash<qint64, int> rowOfLine;
    // The lines in one statement, their fields found once; the grid filled
    // without a signal until the end.
    {
        QSqlQuery lq = conn_.exec(QStringLiteral("SELECT ColVals.*, TAB_Locations.LocName AS LocName FROM ColVals "
                                                 "LEFT JOIN TAB_Locations ON ColVals.LocID = TAB_Locations.TabSrNo "
                                                 "WHERE ColVals.DocSName = ? AND ColVals.DocID = ? ORDER BY ColVals.SrNo"),
                                  {doc.DocSName(), doc.DocID()});
        const QSqlRecord rec = lq.record();
        const int cols = IG.Cols();
        // One entry per grid column, counted from 1, hence the extra place. It stays -1 where the
        // result has no field of the column's name.
        QList<int> field(cols + 1, -1);
        for (int i = 1; i <= cols; ++i) field[i] = rec.indexOf(IG.ColName(i));
        const int fItem = rec.indexOf(QStringLiteral("ItemID"));
        const int fSrNo = rec.indexOf(QStringLiteral("SrNo"));
        const int fLoc = rec.indexOf(QStringLiteral("LocID"));
        const int fLocName = rec.indexOf(QStringLiteral("LocName"));
        // The item goes where the save and the picks find it: the column
        // named "Narration" (the layouts keep it column 1).
        const int narrationCol = IG.ColPos(QStringLiteral("Narration"));
        const int itemCol = narrationCol > 0 ? narrationCol : 1;
        const int unitCol = IG.ColPos(QStringLiteral("Unit"));
        const int qtyCol = IG.ColPos(QStringLiteral("Quantity"));
        const bool lockedToo = doc.kind().loading.lockedCells;
        const bool narrations = doc.kind().loading.unitlessNarration;
        ItemGridModel::BulkUpdate bulk(IG);
        int o = 0;
        while (lq.next()) {
            // The first line alone gives the document its location. The grid is emptied only here,
            // so a document without stored lines keeps the rows it had.
            if (++o == 1) {
                if (!lq.value(fLocName).isNull()) h.location.text = lq.value(fLocName).toString();
                if (!lq.value(fLoc).isNull()) h.location.tag = QString::number(wholeOf(lq.value(fLoc)));
                IG.ClearRows();
            }
            IG.AddRow(o);
            const qint64 srNo = wholeOf(lq.value(fSrNo));
            IG.setRowKey(o, srNo);
            rowOfLine.insert(srNo, o);
            if (!lq.value(fItem).isNull()) IG.setCellTag(o, itemCol, QString::number(wholeOf(lq.value(fItem))));
            for (int i = 1; i <= cols; ++i) {
                // Tested before the missing field, so a closed column that is not stored raises no
                // error. Lock 2 is read for each cell after its row was added.
                if (!lockedToo && IG.CellLock(o, i) == 2) continue;
                // Kinds that load by name leave a column without a stored namesake empty.
                if (field[i] < 0 && (lockedToo || !doc.kind().loading.lineFieldsRequired)) continue;
                // Only a kind that requires its line fields and leaves closed cells alone gets
                // here. An open column without a field then stops the load instead of staying
                // empty.
                if (field[i] < 0)
                    Raise(err::BadArgument, doc.kind().formName,
                          QStringLiteral("The lines have no field \"%1\" for the column of that name.").arg(IG.ColName(i)));
                const QVariant v = lq.value(field[i]);
                if (!v.isNull()) IG.setTextMatrix(o, i, cellText(v));
            }
            // A line without a unit is a narration: its quantity is 1.
            if (narrations && unitCol > 0 && IG.TextMatrix(o, unitCol).isEmpty()) {
                // Decided after the columns are filled, because it depends on the unit just
                // loaded. The 1 below replaces whatever quantity was stored, and both cells are
                // closed.
                IG.setCellLock(o, unitCol, 2);
                if (qtyCol > 0) {
                    IG.setTextMatrix(o, qtyCol, QStringLiteral("1"));
                    IG.setCellLock(o, qtyCol, 2);
                }
            }
        }
    }

    return rowOfLine;
}

// Runs after SetCharges has laid out the template, whose rows are what the stored charges are
// matched against.
void DocumentLoader::readCharges(TradeDocument& doc) const
{
    ItemGridModel& IC = doc.IC();
    const qint64 id = doc.DocID();
    // The stored charge rows by position, each only into a template row of
    // its own kind; a template changed since keeps its own values there.
    {
        QSqlQuery cq = conn_.exec(QStringLiteral("SELECT ChargeRate, ChargeValue, RegColName, RoundOff, RowType "
                                                 "FROM DocCharges WHERE DocID = ? ORDER BY RowSrNo"),
                                  {id});
        bool changed = false;
        int m = 0;
        while (cq.next()) {
            ++m;
            // Position m also counts the rows passed over, so one mismatch does not shift those
            // after it. The formula is not compared: a template row whose formula alone changed
            // still takes its stored values.
            if (m > IC.Rows() || kindOfTag(IC.CellTag(m, 1)) != cq.value(4).toString()) {
                changed = true;
                continue;
            }
            // A closed rate or value cell keeps what the template put there; SetICTotal runs later
            // on the whole grid.
            if (IC.CellLock(m, 1) != 2) IC.setTextMatrix(m, 1, cellText(cq.value(0)));
            if (IC.CellLock(m, 2) != 2) IC.setTextMatrix(m, 2, cellText(cq.value(1)));
            if (!cq.value(2).isNull()) IC.setCellTag(m, 2, cq.value(2).toString());
            // Joined after the register: "Freight" with the round-off "1" gives "Freight#1". The
            // document checks take the part before "#" as the register.
            if (!cq.value(3).isNull()) IC.setCellTag(m, 2, IC.CellTag(m, 2) + u'#' + cq.value(3).toString());
        }
        if (changed)
            MsgBox(QStringLiteral("The Charge Template has changed since this document was saved."),
                   MsgIcon::Information);
    }

}

void DocumentLoader::readTerms(TradeDocument& doc) const
{
    ItemGridModel& IC = doc.IC();
    const qint64 id = doc.DocID();
    // The stored terms by position; a term beyond the template keeps its
    // value in a row of its own (no caption), so the next save keeps it.
    {
        QSqlQuery tq = conn_.exec(
            QStringLiteral("SELECT RowType, RowValue FROM DocTCs WHERE DocID = ? ORDER BY RowSrNo"), {id});
        // Counted before any row is added below, so it stands for the terms of the template alone.
        int tagged = 0;
        for (int r = 1; r <= IC.Rows(); ++r)
            if (!IC.CellTag(r, 0).isEmpty()) ++tagged;
        bool changed = false;
        int m = 0;
        while (tq.next()) {
            ++m;
            const QString type = tq.value(0).isNull() ? QString() : tq.value(0).toString();
            // One row at a time is enough, since m grows by one and so is at most one past the
            // end.
            if (m > IC.Rows()) IC.AddRow(IC.Rows() + 1);
            // A row without a tag is marked with its position, such as "#5". Types are compared
            // only where a tag was already there.
            if (IC.CellTag(m, 0).isEmpty()) IC.setCellTag(m, 0, QStringLiteral("#%1").arg(m));
            else if (IC.CellTag(m, 1) != type) changed = true;
            // The stored type replaces the template's even when they differ, so type and value
            // stay together.
            IC.setCellTag(m, 1, type);
            IC.setTextMatrix(m, 1, tq.value(1).isNull() ? QString() : tq.value(1).toString());
        }
        // Catches both directions: with 4 terms in the template, 6 stored ones or 3 stored ones
        // each count as a change.
        if (m != tagged) changed = true;
        if (changed)
            MsgBox(QStringLiteral("The Terms Template has changed since this document was saved."),
                   MsgIcon::Information);
    }

}

void DocumentLoader::readPostings(TradeDocument& doc, const QHash<qint64, int>& rowOfLine) const
{
    DocumentHeader& h = doc.header();
    ItemGridModel& IG = doc.IG();
    ItemGridModel& IC = doc.IC();
    const qint64 id = doc.DocID();
    // The postings: line accounts and registers, charge accounts, the
    // header account; the round-off row is not read back. It is told by
    // its text as well as its number: a document's line 999 posts under
    // 999 too. An amount column without a formula takes its line's posted
    // amount: the lines keep none.
    if (doc.kind().loading.readsPostings) {
        const int amountCol = IG.ColPos(QStringLiteral("Amount"));
        // Row 0 carries the column's formula in its tag; an empty one means that the amount is
        // typed.
        const bool typedAmount = amountCol > 0 && IG.CellTag(0, amountCol).trimmed().isEmpty();
        QSqlQuery aq = conn_.exec(QStringLiteral("SELECT ChargeType, SrNo, AccID, RegColName, Amount FROM ACCPST "
                                                 "WHERE DocID = ? AND NOT (SrNo = 999 AND Narration = ?) "
                                                 "ORDER BY ChargeType, SrNo"),
                                  {id, QStringLiteral("Roundoff differance adjusted.")});
        while (aq.next()) {
            const QString type = aq.value(0).toString();
            const qint64 srNo = wholeOf(aq.value(1));
            const QVariant acc = aq.value(2);
            if (type == u"A") continue;
            if (type == u"V") {
                // For this type the serial number is the row in the charge grid. One outside the
                // grid is ignored, such as 7 where there are six rows.
                if (!acc.isNull() && srNo >= 1 && srNo <= IC.Rows()) IC.setRowData(static_cast<int>(srNo), static_cast<qint32>(wholeOf(acc)));
                continue;
            }
            // Serial number 0 is the header account's posting and belongs to no line. It replaces
            // the id taken from the header row.
            if (srNo == 0) {
                if (!acc.isNull()) h.headerAccount.tag = QString::number(wholeOf(acc));
                continue;
            }
            // Grid rows start at 1, so 0 can stand for a posting whose line was not loaded.
            const int row = rowOfLine.value(srNo, 0);
            if (row == 0) continue;
            if (!acc.isNull()) IG.setRowData(row, static_cast<qint32>(wholeOf(acc)));
            if (!aq.value(3).isNull()) IG.setCellTag(row, 0, aq.value(3).toString());
            if (typedAmount && !aq.value(4).isNull()) IG.setTextMatrix(row, amountCol, cellText(aq.value(4)));
        }
    }

    // Looked up after the postings, which may have changed the id. It also runs for kinds that
    // read none, since they need the name too.
    const QVariant name =
        conn_.scalar(QStringLiteral("SELECT Name FROM TAB_AccMst WHERE TabSrNo = ?"), {h.headerAccount.id()});
    h.headerAccount.text = name.toString();
}

void DocumentLoader::readExtension(TradeDocument& doc) const
{
    // The extension row's id and the kind's columns in one statement.
    const TradeDocKind& kind = doc.kind();
    const TradeDocKind::Stored& stored = kind.stored;
    // Table and column names are joined into the statement, so each is checked before the text is
    // built.
    requireIdentifier(stored.extensionTable, kind.formName);
    for (const QString& c : stored.extensionColumns) requireIdentifier(c, kind.formName);
    QSqlQuery q = conn_.exec(QStringLiteral("SELECT TABSrNo") +
                                 (stored.extensionColumns.isEmpty()
                                      ? QString()
                                      : QStringLiteral(", ") + stored.extensionColumns.join(QStringLiteral(", "))) +
                                 QStringLiteral(" FROM ") + stored.extensionTable + QStringLiteral(" WHERE DocID = ?"),
                             {doc.DocID()});
    // Without an extension row the record id and the kind's fields stay as they were.
    if (!q.next()) return;
    DocumentHeader& h = doc.header();
    if (!q.value(0).isNull()) h.customRecordId = wholeOf(q.value(0));
    // A date column stored as text (SQLite) comes back as a date.
    std::optional<QStringList> dateColumns;
    for (int i = 0; i < kind.stored.extensionColumns.size(); ++i) {
        const QString& name = kind.stored.extensionColumns[i];
        // Position 0 is the row's own id, so the first extension column is at 1.
        QVariant v = q.value(i + 1);
        if (v.isNull()) {
            // A null still gets an entry, so the field's name is present with an empty value.
            h.kindFields.insert(name, QVariant());
            continue;
        }
        if (v.typeId() == QMetaType::QString) {
            // The declared types are fetched at the first text value and kept for the columns
            // after it; a row without texts needs no such query.
            if (!dateColumns) {
                dateColumns.emplace();
                for (const auto& d : conn_.dialect().declaredColumns(conn_, kind.stored.extensionTable))
                    if (d.declared.contains(QStringLiteral("date"), Qt::CaseInsensitive)) *dateColumns << d.name;
            }
            if (dateColumns->contains(name, Qt::CaseInsensitive)) v = dateOf(v);
        } else if (v.typeId() == QMetaType::QDateTime) {
            // The time of day is dropped, so a date is kept whichever way the database returned
            // it.
            v = v.toDateTime().date();
        }
        h.kindFields.insert(name, v);
    }
}

}  // namespace ovik::documents
