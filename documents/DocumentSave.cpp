/*
 * Saves a trade document in one transaction and tells the caller whether it went through, with a
 * reason when it did not. The way leads from recomputed totals over the checks to the postings,
 * which get a round-off row where needed and must balance, then to the extension id and the
 * writes. Refusals return before the commit. The form's number, record id, version and modified
 * flag are touched only after the commit, so a refused save leaves them as they were.
 */
#include "DocumentSave.h"

#include "Conversions.h"
#include "DocumentChecks.h"
#include "DocumentStore.h"
#include "DocumentTotals.h"
#include "Messages.h"
#include "Numbering.h"
#include "OvikError.h"
#include "PostingRule.h"
#include "RecordStore.h"
#include "Session.h"
#include "SqlText.h"
#include "Totals.h"
#include "Transaction.h"

#include <QElapsedTimer>

namespace ovik::documents::DocumentSave {

namespace {

// Null until setSavePhases() is called. Only the pointer is kept, so the caller's object must live
// until another pointer or null is set.
SavePhases* phases_ = nullptr;

// An extension id reserved for this save, given back whatever happens once
// the transaction has ended (a committed row now holds it).
struct Reservation {
    DbConn conn;
    QString table;
    qint64 id = 0;
    ~Reservation()
    {
        // The id stays 0 when the extension row already existed, and then there is nothing to give
        // back.
        if (id <= 0) return;
        // An exception must not leave a destructor: thrown while another one unwinds, it would end
        // the program.
        try {
            modData::ReleaseId(conn, table, id);
        } catch (...) {
            LogError(QStringLiteral("DocumentSave"), QStringLiteral("ReleaseId"));
        }
    }
};

SaveResult refused(const QString& reason)
{
    return {false, reason};
}

QString notBalanced(const PostingSet& postings)
{
    const Decimal difference = (postings.debits() - postings.credits()).abs();
    // Shows as many decimals as the difference needs, from 2 up to 8. A difference of 0.125
    // changes when rounded to 2 places but not to 3, so 3 are shown; with a fixed 2, 0.001 would
    // read as 0.00.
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
    const Decimal dr = postings.debits();
    const Decimal cr = postings.credits();
    if (dr == cr) return {};
    // With a step of 1, debits of 1000.40 against credits of 1000.00 pass, as 0.40 is below the
    // step; a difference of exactly 1.00 is refused. A step of 0 refuses any difference.
    if ((dr - cr).abs() >= postings.party.roundingStep) return notBalanced(postings);
    const PostingRule rule = PostingRule::of(doc.kind());
    const auto row = modData::RoundOffRow(dr, cr, doc.header().chargeTmpl.id(), rule.saleRoundOff, conn);
    // No row is not a refusal here: the set stays unbalanced, and the balance test in save() then
    // stops it.
    if (!row) return {};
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
    // The row's own register sign wins; the kind's sign fills in when it is empty.
    p.RegSign = row->RegSign.isEmpty() ? rule.regSign : row->RegSign;
    postings.rows << p;
    return {};
}

}  // namespace

void setSavePhases(SavePhases* phases)
{
    phases_ = phases;
}

SaveResult save(TradeDocument& doc, DocumentView& view, const DbConn& conn)
{
    // The user's name serves only to reserve an extension id.
    return save(doc, view, conn, shell::Session::instance().user().name);
}

SaveResult save(TradeDocument& doc, DocumentView& view, const DbConn& conn, const QString& user)
{
    const TradeDocKind& kind = doc.kind();
    const QString where = kind.formName + QStringLiteral(".cmdSave_Click");
    if (doc.readOnly()) return refused(QStringLiteral("The document opened read-only."));
    QElapsedTimer clock;
    clock.start();
    try {
        // The amounts as the user sees them, recomputed after any change.
        if (doc.modified() || doc.flgAdd()) {
            // A stored document without changes skips this and is posted with the amounts it
            // holds. Kinds with another charge mode, such as Terms, do not run charges().
            DocumentTotals totals(doc);
            totals.allLines();
            if (kind.charges == ChargeMode::Charges) totals.charges();
            totals.grandTotal();
        }
    } catch (...) {
        ErrorIn(where);
        return refused(QStringLiteral("The totals could not be computed."));
    }
    if (DocumentChecks::IsDuplicate(doc, view, conn)) return refused(QStringLiteral("This Document Number already exists."));
    if (!DocumentChecks::IsValidate(doc, view, conn)) return refused(QStringLiteral("The document is not complete."));

    // Declared outside the try and before the transaction, so it is destroyed after the
    // transaction on every way out, return or exception.
    Reservation reserved{conn, kind.extensionTable, 0};
    // A working copy: the retries below may move it on while the form keeps showing its own number
    // until the commit.
    qint32 number = doc.txtDocNo().DocNoValue();
    qint64 extensionId = 0;
    SaveResult result{true, {}};
    try {
        PostingSet postings = buildPostings(doc);
        // A total of exactly 0 passes.
        if (postings.party.amount < Decimal()) {
            MsgBox(QStringLiteral("The total of this document cannot be below 0."), MsgIcon::Critical);
            return refused(QStringLiteral("The total is below 0."));
        }
        if (PostingRule::of(kind).posts) {
            // Must come before the balance test, which would otherwise refuse a plain rounding
            // difference. Kinds that do not post skip this whole block.
            if (const QString reason = addRoundOff(doc, conn, postings); !reason.isEmpty()) return refused(reason);
            // What is written must balance and name its accounts.
            if (!postings.balanced()) return refused(notBalanced(postings));
            if (const PostingRow* p = postings.withoutAccount()) {
                MsgBox(QStringLiteral("Select account for %1.").arg(p->Narration.isEmpty() ? QStringLiteral("every posting")
                                                                                            : p->Narration),
                       MsgIcon::Critical);
                return refused(QStringLiteral("A posting has no account."));
            }
        }
        const QString WAmount = postings.hasHeader ? DocumentStore::amountInWords(postings.headerAmount) : QStringLiteral("");

        // The extension row: the stored one, else an id of its own reserved
        // outside the transaction.
        requireIdentifier(kind.extensionTable, where);
        const QVariant found = conn.scalar(QStringLiteral("SELECT TABSrNo FROM ") + kind.extensionTable +
                                               QStringLiteral(" WHERE DocID = ?"),
                                           {doc.DocID()});
        if (found.isValid() && !found.isNull()) {
            extensionId = Decimal::fromVariant(found).toLongLong();
        } else {
            // Stored in reserved at once, so its destructor gives the id back even if a later step
            // throws. A non-zero reserved.id also tells writeExtension below that the id is new.
            reserved.id = modData::ReserveId(conn, kind.extensionTable, user);
            extensionId = reserved.id;
        }
        // Milliseconds so far, with the totals, the checks and the time their messages stay open.
        // Opening the transaction already counts as writing.
        const double before = clock.nsecsElapsed() / 1e6;

        {
            // Any return or exception inside this block leaves it without reaching commit().
            TransactionScope tx(conn);
            // First, so that another user's save of this document waits here or is refused.
            if (!doc.flgAdd() && !DocumentStore::claimVersion(conn, doc)) {
                MsgBox(QStringLiteral("Another user changed this document. Close it and open it again."),
                       MsgIcon::Exclamation);
                return refused(QStringLiteral("Another user changed this document."));
            }
            bool written = DocumentStore::writeHeader(conn, doc, number, WAmount);
            // The header's own id taken (another machine's row) meets the same
            // unique refusal as a number taken: no other number cures it.
            if (!written && doc.flgAdd() &&
                conn.scalar(QStringLiteral("SELECT 1 FROM TAB_DOCHdr WHERE TABSrNo = ?"), {doc.DocID()}).isValid())
                Raise(err::DuplicateKey, where, QStringLiteral("The record number %1 is already used.").arg(doc.DocID()));
            if (!written) {
                // Taken meanwhile: an automatic number moves on, a typed one is the user's to change.
                if (doc.info().doc.DocNoType.compare(QStringLiteral("AUTO"), Qt::CaseInsensitive) != 0) {
                    MsgBox(QStringLiteral("This Document Number already exists."), MsgIcon::Critical, MsgButtons::Ok,
                           QStringLiteral("Dulicate Entry."));
                    view.focusControl(QStringLiteral("txtDocNo"));
                    return refused(QStringLiteral("This Document Number already exists."));
                }
                // Each round asks for the next free number again, as another user may take one in
                // between. If 41 is taken, 42 is tried, then perhaps 43, for at most 10 rounds;
                // getting the same number back means no progress and ends the loop.
                for (int tries = 0; !written && tries < 10; ++tries) {
                    const qint32 next =
                        modData::NextDocNo(conn, doc.DocSName(), doc.numberPrefix(), doc.numberSuffix());
                    if (next == number) break;
                    number = next;
                    written = DocumentStore::writeHeader(conn, doc, number, WAmount);
                }
                // Caught at the end of this function, where it is reported and becomes a refusal.
                if (!written) Raise(err::BadArgument, where, QStringLiteral("This Document Number already exists."));
            }
            DocumentStore::writeExtension(conn, doc, extensionId, reserved.id != 0);
            DocumentStore::writeCustomFields(conn, doc, extensionId);
            // The keys of the new lines are needed by the stock settlement below, so the lines are
            // written before it.
            const LineKeys keys = DocumentStore::replaceLines(conn, doc);
            if (kind.charges == ChargeMode::Charges) DocumentStore::replaceCharges(conn, doc);
            else if (kind.charges == ChargeMode::Terms) DocumentStore::replaceTerms(conn, doc);
            DocumentStore::replacePostings(conn, doc, postings);
            // Without a settlement object this step is skipped. It runs before the commit, so that
            // it stands or falls with the document.
            if (StockSettlement* s = stockSettlement()) s->writePending(conn, doc.DocID(), keys);
            tx.commit();
        }
        result.prepareMs = before;
        // Elapsed time less the preparation, commit included: 12.5 in all with 4 before gives 8.5.
        result.writesMs = clock.nsecsElapsed() / 1e6 - before;
        if (phases_) {
            phases_->prepare = result.prepareMs;
            phases_->writes = result.writesMs;
        }
    } catch (...) {
        ErrorIn(where);
        return refused(QStringLiteral("The document could not be saved."));
    }

    // Only a save that went through changes what the form shows.
    if (number != doc.txtDocNo().DocNoValue()) doc.txtDocNo().setDocNo(number);
    doc.header().customRecordId = extensionId;
    // Kept in step for the next save from the same form, which hands this document to claimVersion
    // again; 3 becomes 4. A new document made no claim and keeps its version.
    if (!doc.flgAdd()) ++doc.header().version;
    doc.setModified(false);
    return result;
}

}  // namespace ovik::documents::DocumentSave
