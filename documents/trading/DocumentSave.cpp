/*
 * Builds the steps of a save as lambdas over the locals of save and hands them to runSave, which
 * calls them. Recompute brings the totals and a return's line accounts up to date in the document;
 * prepare then turns the document into lines, postings, header values and an extension id, and
 * write puts those same values into the database. Write therefore depends on prepare having run,
 * and prepare on recompute. These three steps answer with a reason text, empty when the save may
 * go on. The helpers above save make the round-off posting and look up the accounts of a return.
 */
#include "DocumentSave.h"

#include "AmountSettlement.h"
#include "Conversions.h"
#include "DocumentChecks.h"
#include "DocumentLines.h"
#include "DocumentStore.h"
#include "DocumentTotals.h"
#include "ItemGridModel.h"
#include "Messages.h"
#include "Numbering.h"
#include "OvikError.h"
#include "TradePostings.h"
#include "RecordStore.h"
#include "SaveRefused.h"
#include "SqlText.h"
#include "Totals.h"
#include "SaveRoad.h"

#include <QHash>
#include <QSqlQuery>
#include <optional>

namespace ovik::documents::DocumentSave {

namespace {

// Shows the difference and gives back the reason, so a caller can return the result directly as
// its own refusal.
QString notBalanced(const PostingSet& postings)
{
    // The places grow from 2 until rounding loses nothing, at most to 8, so that a small
    // difference is not shown as zero: 0.004 rounds to 0.00 at 2 places, which differs, and to
    // 0.004 at 3, which is used.
    const Decimal difference = (postings.debits() - postings.credits()).abs();
    int places = 2;
    while (places < 8 && difference.round(places) != difference) ++places;
    MsgBox(QStringLiteral("The postings of this document do not balance (difference %1).")
               .arg(modData::ToScreenAmt(difference, places)),
           MsgIcon::Critical);
    return QStringLiteral("The postings do not balance.");
}

// The round-off row the postings need: only for what the rounding of the
// grand total leaves, less than one of its steps; a larger difference is a
// fault of the document or its template, not rounding. The reason when
// refused (said), else empty.
QString addRoundOff(const TradeDocument& doc, const DbConn& conn, PostingSet& postings)
{
    // With debits 100.40, credits 100.00 and a step of 1, the difference 0.40 is below the step
    // and gets a row; with a step of 0.05 it is refused. A step of 0 refuses any difference.
    const Decimal dr = postings.debits();
    const Decimal cr = postings.credits();
    if (dr == cr) return {};
    if ((dr - cr).abs() >= postings.party.roundingStep) return notBalanced(postings);
    const PostingRule rule = postingRuleOf(doc.kind());
    const auto row = modData::RoundOffRow(dr, cr, doc.header().chargeTmpl.id(), rule.saleRoundOff, conn);
    // Without a row the set stays unbalanced and no reason is given here; the balance check that
    // follows in prepare refuses it.
    if (!row) return {};
    // A round-off row without an account would reach the ledger unassigned, so the user is sent to
    // the charge template instead.
    if (row->AccID == 0) {
        MsgBox(QStringLiteral("Select Roundoff Differance Account for this Charge Template."), MsgIcon::Critical);
        return QStringLiteral("Select Roundoff Differance Account for this Charge Template.");
    }
    PostingRow p;
    p.SrNo = 999;
    p.Narration = QStringLiteral("Roundoff differance adjusted.");
    p.Amount = row->Amount;
    p.AccID = row->AccID;
    p.AccSign = row->AccSign;
    p.RegColName = QStringLiteral("Round Off");
    // The template's own register sign wins; the kind's sign fills in for an empty one.
    p.RegSign = row->RegSign.isEmpty() ? rule.regSign : row->RegSign;
    postings.add(p);
    return {};
}

// A return's line without an account takes its item's account of the
// side, when that account exists; the items are read in a few statements.
void itemAccounts(TradeDocument& doc, const DbConn& conn)
{
    ItemGridModel& IG = doc.IG();
    const QString& column = doc.kind().postings.itemAccount;
    // The column name is put into the text of the statement, where a bound value cannot stand for
    // it, so it has to pass as an identifier first.
    requireIdentifier(column, doc.kind().formName);
    const int narration = IG.ColPos(QStringLiteral("Narration"));
    QHash<qint64, QList<int>> rowsOf;
    for (int r = 1; r <= IG.Rows(); ++r) {
        // Lines without an item and lines that already have an account are passed over, so an
        // account set earlier is never replaced here.
        if (IG.CellTag(r, 1).isEmpty() || IG.RowData(r) != 0) continue;
        // Rows are gathered under their item, so an item used on five lines is asked for once and
        // its account goes to all five. Without a Narration column the id is taken from the tag of
        // column 1.
        rowsOf[modData::ToDBAmt(IG.CellTag(r, narration < 0 ? 1 : narration)).toLongLong()] << r;
    }
    const QList<qint64> items = rowsOf.keys();
    // Each statement asks for at most 500 items: 1200 different items make three statements, of
    // 500, 500 and 200 marks.
    for (qsizetype from = 0; from < items.size(); from += 500) {
        const QList<qint64> chunk = items.mid(from, 500);
        QVariantList binds;
        QStringList marks;
        for (qint64 id : chunk) {
            binds << id;
            marks << QStringLiteral("?");
        }
        // The inner join drops an item whose account row does not exist; its lines then stay at 0.
        QSqlQuery q = conn.exec(QStringLiteral("SELECT n.TabSrNo, n.%1 FROM TAB_NarrMst n INNER JOIN TAB_AccMst a "
                                               "ON a.TabSrNo = n.%1 WHERE n.TabSrNo IN (%2)")
                                    .arg(column, marks.join(QStringLiteral(", "))),
                                binds);
        while (q.next()) {
            const qint64 account = Decimal::fromVariant(q.value(1)).toLongLong();
            if (account <= 0) continue;
            for (int r : rowsOf.value(Decimal::fromVariant(q.value(0)).toLongLong()))
                IG.setRowData(r, static_cast<qint32>(account));
        }
    }
}

// The ledger account a return's header row posts on: the party's, when it
// exists, else the type's default; 0 for neither.
qint64 partyAccount(const TradeDocument& doc, const DbConn& conn)
{
    const QVariant found = conn.scalar(QStringLiteral("SELECT p.AccID FROM TAB_Parties p INNER JOIN TAB_AccMst a "
                                                      "ON a.TabSrNo = p.AccID WHERE p.TabSrNo = ?"),
                                       {doc.header().party.id()});
    // No row, a NULL and an id of 0 or less all end the same way, in the type's default account.
    const qint64 account = found.isValid() && !found.isNull() ? Decimal::fromVariant(found).toLongLong() : 0;
    return account > 0 ? account : doc.info().doc.DefAccID;
}

}  // namespace

// The lambdas hold references to the locals declared here, so runSave has to be done with them
// before this function returns.
SaveResult save(TradeDocument& doc, DocumentView& view, const DbConn& conn, const QString& user,
                const KindWrites& kindWrites)
{
    const TradeDocKind& kind = doc.kind();
    const QString where = kind.formName + QStringLiteral(".cmdSave_Click");
    const bool returns = kind.postings.rule == PostingKind::Returns;
    const DocumentRef ref = doc.ref();
    // What prepare makes and write writes.
    std::optional<DocumentLines> lines;
    PostingSet postings;
    HeaderValues header;
    DocumentStore::ExtensionId extension;

    SaveSteps steps;
    steps.where = where;
    steps.failure = QStringLiteral("The document could not be saved.");
    // Exceptions are caught inside this step: ErrorIn reports them under the form's name, and the
    // returned reason tells runSave that the step failed.
    steps.recompute = [&]() -> QString {
        try {
            // The amounts as the user sees them, recomputed after any change.
            if (doc.modified() || doc.flgAdd()) {
                // A stored document that was not modified skips this and keeps the totals it has.
                // The lines come first, then the charges, then the grand total, because the later
                // figures build on the earlier ones.
                DocumentTotals totals(doc);
                totals.allLines();
                if (kind.charges.mode == ChargeMode::Charges) totals.charges();
                totals.grandTotal();
            }
        } catch (...) {
            ErrorIn(where);
            return QStringLiteral("The totals could not be computed.");
        }
        // This stands outside the test for changes, so a line left at 0 gets its account on a
        // later save too, once the item has one that exists.
        if (returns) {
            try {
                itemAccounts(doc, conn);
            } catch (...) {
                ErrorIn(where);
                return QStringLiteral("The line accounts could not be read.");
            }
        }
        return {};
    };
    steps.isDuplicate = [&] { return DocumentChecks::IsDuplicate(doc, view, conn); };
    steps.duplicateReason = QStringLiteral("This Document Number already exists.");
    steps.isValid = [&] { return DocumentChecks::IsValidate(doc, view, conn); };
    steps.invalidReason = QStringLiteral("The document is not complete.");
    // Nothing of the document's rows is written in this step. It collects what write needs, and
    // each refusal here comes before the extension id is reserved.
    steps.prepare = [&]() -> QString {
        // Every line and charge row read once, after the recompute.
        lines = DocumentLines::read(doc.IG(), kind.charges.mode == ChargeMode::Charges ? &doc.IC() : nullptr,
                                    doc.info().doc.DocInvSign, doc.header().location.id());
        // A charge the kind keeps in words: the last row of its name, in
        // words as the recompute left it; none, empty text.
        if (!kind.charges.wordsColumn.isEmpty()) {
            QString words = QStringLiteral("");
            for (const ChargeLine& c : lines->charges)
                if (c.name == kind.charges.wordsCharge) words = DocumentStore::amountInWords(c.amount);
            // The words are put into the document before tradeHeaderValues and extensionValues are
            // called on it; later they would miss this save.
            doc.header().kindFields.insert(kind.charges.wordsColumn, words);
        }
        const PostingRule rule = postingRuleOf(kind);
        // A return finds its header account through the party at save time; the other kinds take
        // the one chosen in the header.
        const qint64 headerAccount = returns ? partyAccount(doc, conn) : doc.header().headerAccount.id();
        postings = buildPostings(rule, *lines, headerAccount);
        if (returns && postings.hasHeader && headerAccount == 0) {
            MsgBox(QStringLiteral("This party has no ledger account."), MsgIcon::Critical);
            view.focusControl(QStringLiteral("txtPartyName"));
            return QStringLiteral("This party has no ledger account.");
        }
        // A total of exactly 0 passes; a negative one is refused even for a kind that makes no
        // ledger postings.
        if (postings.party.amount < Decimal()) {
            MsgBox(QStringLiteral("The total of this document cannot be below 0."), MsgIcon::Critical);
            return QStringLiteral("The total is below 0.");
        }
        // A kind that does not post skips the round-off, the balance and the account checks
        // together.
        if (rule.posts) {
            // The round-off row has to be added before the balance is tested: debits 100.40
            // against credits 100.00 balance only once the row for 0.40 is in the set.
            if (const QString reason = addRoundOff(doc, conn, postings); !reason.isEmpty()) return reason;
            // What is written must balance and name its accounts.
            if (!postings.balanced()) return notBalanced(postings);
            // Comes after the round-off so that its row is tested as well. The message names the
            // posting by its narration, or speaks of every posting when that is empty.
            if (const PostingRow* p = postings.withoutAccount()) {
                MsgBox(QStringLiteral("Select account for %1.").arg(p->Narration.isEmpty() ? QStringLiteral("every posting")
                                                                                            : p->Narration),
                       MsgIcon::Critical);
                return QStringLiteral("A posting has no account.");
            }
        }
        const QString WAmount = postings.hasHeader ? DocumentStore::amountInWords(postings.headerAmount) : QStringLiteral("");
        header = tradeHeaderValues(doc, doc.txtDocNo().DocNoValue(), WAmount);

        // The extension row: the stored one, else an id of its own reserved
        // outside the transaction.
        extension = DocumentStore::reserveExtensionId(conn, kind.stored.extensionTable, doc.DocID(), user);
        // The kind's own reservations come last, after the checks of this step have passed, so a
        // refused document does not reach them.
        if (kindWrites.before) kindWrites.before();
        return {};
    };
    // The conn of this step is the one runSave passes in and hides the outer conn of the same
    // name; all writes below must go through it to belong to the transaction.
    steps.write = [&](const DbConn& conn, SavedIds& saved) -> QString {
        // First, so that another user's save of this document waits here or is refused.
        if (const QString reason = DocumentStore::writeSaveHeader(conn, ref, header, doc.info().doc.DocNoType,
                                                                  doc.header().version, view, kind.numbering.box);
            !reason.isEmpty())
            return reason;
        // Filled only after the header was accepted; showSaved later puts this number and
        // extension id back into the document.
        saved = {header.DocNo, extension.id()};
        // The insert flag goes along with the id because the row may be a new one under a reserved
        // id or the stored one.
        DocumentStore::writeExtension(conn, ref, kind.stored.extensionTable, kind.stored.extensionColumns,
                                      extensionValues(doc), extension.id(), extension.insert());
        if (kind.stored.customFields) DocumentStore::writeCustomFields(conn, ref, doc.grCustom(), extension.id());
        // The keys of the written lines come from here and are needed by writePending below, so
        // the lines must be written before the stock settlements.
        const LineKeys keys = DocumentStore::replaceLines(conn, ref, *lines);
        // A kind whose mode is neither Charges nor Terms writes no charge rows.
        if (kind.charges.mode == ChargeMode::Charges)
            DocumentStore::replaceCharges(conn, ref, *lines, doc.header().chargeTmpl.id(), kind.postings.regSign);
        else if (kind.charges.mode == ChargeMode::Terms)
            DocumentStore::replaceTerms(conn, ref, doc.IC(), doc.header().chargeTmpl.id());
        DocumentStore::replacePostings(conn, ref, postings);
        // There may be no settlement service; the document is then saved without this step.
        if (StockSettlement* s = stockSettlement()) s->writePending(conn, doc.DocID(), keys);
        if (kindWrites.inside) kindWrites.inside(conn);
        // Comes after the lines, the pending settlements and the kind's own rows, so that it
        // judges the document as this save leaves it.
        refuseOutgrownSettlements(conn, doc.DocID());
        return {};
    };
    steps.showSaved = [&](const SavedIds& saved) { showSaved(doc.txtDocNo(), doc.header().customRecordId, saved); };
    // The address is passed, not a copy, so runSave works on the same version field that
    // writeSaveHeader is given.
    steps.version = &doc.header().version;
    return runSave(doc, conn, steps);
}

}  // namespace ovik::documents::DocumentSave
