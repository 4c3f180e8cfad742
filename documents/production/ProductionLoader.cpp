/*
 * Prepares the two grids of a bill-of-materials document and fills the document from the database.
 * SetLists gives the grids their columns and empty rows and has to come first, because load
 * matches the fields of the stored lines to those column names. load sets the defaults of a new
 * document, then for a stored one replaces them with its header, its bill and its lines, and has
 * BomExpansion work out the rest. Failures are reported here and left as flags on the document,
 * which the form reads afterwards.
 */
#include "ProductionLoader.h"

#include "BomExpansion.h"
#include "Catalogue.h"
#include "ColPropLayout.h"
#include "Decimal.h"
#include "DocTypes.h"
#include "ItemGridModel.h"
#include "Messages.h"
#include "Numbering.h"
#include "OvikError.h"
#include "SqlText.h"
#include "StoredValues.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ovik::documents::ProductionLoader {

using stored::cellText;
using stored::dateOf;
using stored::wholeOf;

namespace {

// The layout rows come from the name the document gives for this grid, and the columns they set
// are the ones loadLines later fills.
void layOut(ProductionDocument& doc, const DbConn& conn, bool consumed, int listKey)
{
    ItemGridModel& g = consumed ? doc.IGC() : doc.IGP();
    g.setListKey(listKey);
    g.setListTag(consumed ? QStringLiteral("IGC") : QStringLiteral("IGP"));
    g.setRowHeightMin(325);
    g.setRowHeight(0, 400);
    g.setTraverseAllCells(false);
    ColPropLayout::apply(g, catalogue::colPropRows(conn, doc.layoutName(consumed)));
}

// The stored lines of one sign into a grid from row 1, before its empty
// rows; on a production the finished item's line 1 gives the batch and
// takes no row.
void loadLines(ProductionDocument& doc, const DbConn& conn, bool consumed)
{
    ItemGridModel& g = consumed ? doc.IGC() : doc.IGP();
    // The sign is that of the stored stock line, goods out or in. It does not depend on the kind's
    // swapped flag, which concerns the lines of a bill.
    const QString sign = consumed ? QStringLiteral("OUT") : QStringLiteral("IN");
    QSqlQuery q = conn.exec(QStringLiteral("SELECT * FROM ColVals WHERE DocSName = ? AND DocID = ? AND InvSign = ? "
                                           "ORDER BY SrNo"),
                            {doc.DocSName(), doc.DocID(), sign});
    const QSqlRecord rec = q.record();
    const int cols = g.Cols();
    // Columns count from 1, so slot 0 is unused; -1 marks a column without a field of its name.
    QList<int> field(cols + 1, -1);
    for (int c = 1; c <= cols; ++c) field[c] = rec.indexOf(g.ColName(c));
    const int fItem = rec.indexOf(QStringLiteral("ItemID"));
    const int fSrNo = rec.indexOf(QStringLiteral("SrNo"));
    const int fBatch = rec.indexOf(QStringLiteral("Batch"));
    const bool finished = !consumed && doc.kind().finishedLine;
    ItemGridModel::BulkUpdate bulk(g);
    int k = 0;
    while (q.next()) {
        const qint64 srNo = wholeOf(q.value(fSrNo));
        if (finished && srNo == 1) {
            if (!q.value(fBatch).isNull()) doc.header().batch = q.value(fBatch).toString();
            continue;
        }
        g.AddRow(++k);
        g.setRowKey(k, srNo);
        // Column 1 shows the item's text while its tag carries the id; a NULL id leaves the tag
        // unset.
        if (!q.value(fItem).isNull()) g.setCellTag(k, 1, QString::number(wholeOf(q.value(fItem))));
        for (int c = 1; c <= cols; ++c) {
            // Fixed cells are skipped before the field test, so such a column may have a name the
            // table does not know.
            if (g.CellLock(k, c) == ItemGridModel::LockFixed) continue;
            // Raised rather than passed over: load catches it and makes the document read-only, so
            // a save cannot drop the values of the unmatched column.
            if (field[c] < 0)
                Raise(err::BadArgument, doc.kindRow().formName,
                      QStringLiteral("The lines have no field \"%1\" for the column of that name.").arg(g.ColName(c)));
            const QVariant v = q.value(field[c]);
            if (!v.isNull()) g.setTextMatrix(k, c, cellText(v));
        }
    }
}

}  // namespace

// Both grids are laid out before the rows are added, and each gets ten empty rows. load later
// inserts the stored lines above them.
void SetLists(ProductionDocument& doc, const DbConn& conn, int listKey)
{
    layOut(doc, conn, true, listKey);
    layOut(doc, conn, false, listKey);
    // Appended: the current line stays the first, and the grid opens at it.
    for (int i = 0; i < 10; ++i) {
        doc.IGC().AddRow(doc.IGC().Rows() + 1);
        doc.IGP().AddRow(doc.IGP().Rows() + 1);
    }
    // The item can only be picked, not typed, because its id sits in the cell's tag and typed text
    // would bring none.
    doc.IGC().LockCol(1, ItemGridModel::LockPickOnly);
    doc.IGP().LockCol(1, ItemGridModel::LockPickOnly);
}

// Returns true only when everything was read. On false the document tells why: missing when the
// header row is gone, read-only when reading a stored document failed, and neither when only the
// numbering of a new one failed.
bool load(ProductionDocument& doc, const DbConn& conn, const ProductionSession& session)
{
    ProductionHeader& h = doc.header();
    h.minDate = session.FYStart;
    h.maxDate = session.FYEnd;
    h.docDate = session.workDate;
    // The working date is drawn into the company year: five days past its end becomes its last
    // day. An invalid bound is not applied, and a stored date read further down replaces the
    // result unchecked.
    if (h.minDate.isValid() && h.docDate < h.minDate) h.docDate = h.minDate;
    if (h.maxDate.isValid() && h.docDate > h.maxDate) h.docDate = h.maxDate;
    h.version = 1;
    try {
        // This runs for stored documents too, since they also need the numbering type and the
        // state of the number box. Their own number replaces the one set here, unless it is NULL.
        if (const auto type = doctypes::typeBySName(conn, doc.DocSName())) {
            h.DocNoType = type->DocNoType;
            if (type->DocNoType == u"AUTO") {
                // The number alone, as the header stores it.
                h.docNo = QString::number(modData::NextDocNo(conn, doc.DocSName(), QStringLiteral(""), QStringLiteral("")));
                h.docNoEnabled = false;
            } else {
                h.docNo.clear();
                h.docNoEnabled = true;
            }
        }
    } catch (...) {
        ErrorIn(doc.where("Form_Load2"));
        // Nothing stored to overwrite: a new document stays editable.
        if (doc.flgAdd()) return false;
        doc.setReadOnly(true);
        return false;
    }
    // A new document has no lines to read, so only the totals are set.
    if (doc.flgAdd()) {
        BomExpansion::totals(doc);
        return true;
    }

    try {
        QSqlQuery hq = conn.exec(QStringLiteral("SELECT DocNo, DocDate, Version FROM TAB_DOCHdr WHERE TABSrNo = ?"),
                                 {doc.DocID()});
        if (!hq.next()) {
            MsgBox(QStringLiteral("This record no longer exists."), MsgIcon::Exclamation);
            // Being gone is kept apart from a failed read: the form closes on this flag instead of
            // showing the document.
            doc.setMissing(true);
            return false;
        }
        if (!hq.value(0).isNull()) h.docNo = hq.value(0).toString();
        if (!hq.value(1).isNull()) h.docDate = dateOf(hq.value(1));
        // A NULL version counts as 0: the next save writes 1.
        h.version = wholeOf(hq.value(2)) + 1;

        const TradeDocKind& row = doc.kindRow();
        const QString table = row.stored.extensionTable;
        const QString billColumn = row.stored.extensionColumns.value(0);
        // The table and column names are put into the SQL as text, because placeholders can only
        // stand for values. They must pass this check before the statement is built.
        requireIdentifier(table, row.formName);
        requireIdentifier(billColumn, row.formName);
        // A bill or item deleted since keeps its id and the stored values.
        QSqlQuery eq = conn.exec(QStringLiteral("SELECT e.%2, e.ItemID, e.Quantity, e.Unit, b.BOMName, n.ItemName "
                                                "FROM %1 e LEFT JOIN TAB_BOMMST b ON b.TabSrNo = e.%2 "
                                                "LEFT JOIN TAB_NarrMst n ON n.TabSrNo = e.ItemID WHERE e.DocID = ?")
                                     .arg(table, billColumn),
                                 {doc.DocID()});
        // Without an extension row the bill, item, quantity and unit stay empty, and the lines are
        // still loaded.
        if (eq.next()) {
            if (!eq.value(0).isNull()) h.bill.tag = QString::number(wholeOf(eq.value(0)));
            if (!eq.value(1).isNull()) h.item.tag = QString::number(wholeOf(eq.value(1)));
            // Plain, as stored (10, not 10.0000), whatever the driver gives.
            if (!eq.value(2).isNull()) h.quantity = h.baseQuantity = Decimal::fromVariant(eq.value(2)).toString();
            if (!eq.value(3).isNull()) h.unit.text = eq.value(3).toString();
            if (!eq.value(4).isNull()) h.bill.text = eq.value(4).toString();
            if (!eq.value(5).isNull()) h.item.text = eq.value(5).toString();
        }

        // The lines come after the header, whose batch the finished item's line may set, and
        // before recompute, which needs both grids filled.
        loadLines(doc, conn, true);
        loadLines(doc, conn, false);
        BomExpansion::recompute(doc);
    } catch (...) {
        ErrorIn(doc.where("Form_Load2"));
        // Saving a part-loaded document would write its part over the whole.
        doc.setReadOnly(true);
        return false;
    }
    return true;
}

}  // namespace ovik::documents::ProductionLoader
