/*
 * Checks a voucher, turns its grid rows into balanced postings and writes them with the header,
 * extension row and cheques. The work is handed to DocumentSave::runSave as a set of steps: two
 * checks, prepare and write. Prepare reads the grid and reserves ids into locals of save, and
 * write uses just those locals, so it depends on prepare having succeeded. Refusals travel as
 * text, where an empty string means go on, while database failures raise.
 */
#include "VoucherSave.h"

#include "AmountSettlement.h"
#include "Conversions.h"
#include "NumberCheck.h"
#include "DocumentStore.h"
#include "ItemGridModel.h"
#include "Messages.h"
#include "OvikError.h"
#include "SaveRefused.h"
#include "RecordStore.h"
#include "RunState.h"


namespace ovik::vouchers::VoucherSave {

using documents::PostingRow;
using documents::PostingSet;
using documents::SaveResult;

namespace {

// Takes the -1 of an absent column as well as column 0, the serial number, and gives empty text
// for both. A grid without cheque columns thus yields empty cheque fields.
QString cell(const ItemGridModel& IG, int Row, int Col)
{
    return Col > 0 ? IG.TextMatrix(Row, Col) : QString();
}

// Read as the grid reads a typed date; empty gives NULL (an invalid date),
// text that is no date nullopt.
std::optional<QDate> chequeDate(const QString& text)
{
    // Empty text gives an optional that holds an invalid date, which still tests true. Callers
    // must test the optional to find bad text, and the date itself to find NULL.
    if (text.trimmed().isEmpty()) return QDate();
    const QDate d = modData::ParseTypedDate(text);
    if (d.isValid()) return d;
    return std::nullopt;
}

// Ids reserved before the transaction, given back once it ends.
class ReservedIds {
public:
    ReservedIds(const DbConn& conn, const QString& table, const QString& column, const QString& user, int count)
        : conn_(conn), table_(table)
    {
        // With nothing to reserve first_ stays 0, which the destructor reads as nothing to give
        // back.
        if (count <= 0) return;
        first_ = modData::ReserveIds(conn, table, user, count, column);
        // The range includes both ends: 3 ids from 50 are 50 to 52.
        last_ = first_ + count - 1;
    }
    ~ReservedIds()
    {
        if (first_ == 0) return;
        // An exception leaving a destructor would end the program, so a failed release is dropped.
        try {
            modData::ReleaseIds(conn_, table_, first_, last_);
        } catch (...) {
        }
    }
    // A copy would release the same range a second time.
    ReservedIds(const ReservedIds&) = delete;
    ReservedIds& operator=(const ReservedIds&) = delete;
    qint64 first() const { return first_; }

private:
    DbConn conn_;
    QString table_;
    qint64 first_ = 0, last_ = 0;
};

}  // namespace

// Reads the grid once into plain values for both the checks and the save. Columns are found by
// name, and one the grid lacks leaves its field at the default, so the same code serves kinds with
// different layouts.
QList<VoucherLine> postedLines(const VoucherDocument& doc)
{
    const ItemGridModel& IG = doc.IG();
    const int cNarr = IG.ColPos(QStringLiteral("Narration"));
    const int cAmount = IG.ColPos(QStringLiteral("Amount"));
    const int cRemark = IG.ColPos(QStringLiteral("Remark"));
    const int cNo = IG.ColPos(QStringLiteral("ChequeNo"));
    const int cDate = IG.ColPos(QStringLiteral("ChequeDate"));
    const int cBank = IG.ColPos(QStringLiteral("BankName"));
    const int cBranch = IG.ColPos(QStringLiteral("Branch"));
    const int cDrawn = IG.ColPos(QStringLiteral("DrawnOn"));
    QList<VoucherLine> out;
    for (int r = 1; r <= IG.Rows(); ++r) {
        // A row without an account posts nothing.
        if (IG.RowData(r) == 0) continue;
        VoucherLine l;
        l.Row = r;
        l.rowKey = IG.RowKey(r);
        PostingRow& p = l.posting;
        p.SrNo = documents::lineSrNo(IG, r);
        p.AccID = IG.RowData(r);
        p.AccSign = doc.kind().lineSign;
        if (cNarr > 0) {
            p.NarrID = modData::ToDBAmt(IG.CellTag(r, cNarr)).toLongLong();
            p.Narration = IG.TextMatrix(r, cNarr).trimmed();
        }
        // As ACCPST keeps it, so that the header's sum is the lines' sum.
        if (cAmount > 0) p.Amount = modData::ToDBAmt(IG.TextMatrix(r, cAmount)).round(4);
        if (cRemark > 0) p.Remark = IG.TextMatrix(r, cRemark).trimmed();
        ChequeLine& c = l.cheque;
        // The cheque repeats the posting's serial number and its rounded amount, so both rows of a
        // line agree.
        c.SrNo = p.SrNo;
        c.Amount = p.Amount;
        c.ChequeNo = cell(IG, r, cNo);
        c.BankName = cell(IG, r, cBank);
        c.Branch = cell(IG, r, cBranch);
        c.DrawnOn = cell(IG, r, cDrawn);
        l.chequeDateText = cell(IG, r, cDate);
        // Text that is no date becomes an invalid date here, the same as an empty cell.
        // chequeDateText keeps what was typed so that IsValidate can tell the two apart.
        c.ChequeDate = chequeDate(l.chequeDateText).value_or(QDate());
        out << l;
    }
    return out;
}

// Lines of 100 and 50.25 give a header row of 150.25. The sides come only from the kind's lineSign
// and headerSign, so these must be opposite for the set to balance. With no lines the header row
// is still added, for 0.
PostingSet postings(const VoucherDocument& doc, const QList<VoucherLine>& lines)
{
    PostingSet set;
    Decimal total;
    for (const VoucherLine& l : lines) {
        set.add(l.posting);
        total = total + l.posting.Amount;
    }
    // The header balances what the lines post: rows without an account and
    // cells that are no number count for nothing.
    const VoucherHeader& h = doc.header();
    PostingRow head;
    head.SrNo = 0;
    head.AccID = h.headerAccount.id();
    head.NarrID = modData::ToDBAmt(h.headerNarration.tag).toLongLong();
    head.Narration = h.headerNarration.text.trimmed();
    head.Amount = total;
    head.AccSign = doc.kind().headerSign;
    set.add(head);
    set.hasHeader = true;
    set.headerAmount = total;
    return set;
}

QString totalRefusal(const Decimal& total)
{
    if (!modData::IsStorableAmount(total)) return QStringLiteral("The total of this voucher is too large.");
    // Only the sum counts: lines of 100 and -30 pass with 70, and a total of exactly 0 passes too.
    if (total < Decimal()) return QStringLiteral("The total of this document cannot be below 0.");
    return {};
}

QString headerAccountLineText()
{
    return QStringLiteral("A line cannot post to the header account.");
}

bool isBank(const DbConn& conn, qint64 accountId)
{
    // The value is tested for invalid and NULL first; either one means the account is treated as
    // no bank.
    const QVariant t = conn.scalar(QStringLiteral("SELECT LedgerType FROM TAB_AccMst WHERE TabSrNo = ?"), {accountId});
    // Case counts: only "Bank" itself.
    return t.isValid() && !t.isNull() && t.toString() == u"Bank";
}

// The result is the name of a control, which refuseEmpty passes to focusControl. The order of the
// tests decides which box gets the focus when several are empty.
QString emptyHeaderBox(const VoucherHeader& h, const DocNoBox& number)
{
    // An account name without its id would post on account 0.
    if (h.headerAccount.text.trimmed().isEmpty() || h.headerAccount.id() == 0) return QStringLiteral("txtHeaderAccount");
    if (!h.docDate.isValid()) return QStringLiteral("txtDocDate");
    if (number.DocNoValue() == 0) return QStringLiteral("txtDocNo");
    return {};
}

bool refuseEmpty(documents::DocumentView& view, const QString& box)
{
    MsgBox(QStringLiteral("This field can not be empty."), MsgIcon::Critical, MsgButtons::Ok, AppTitle);
    view.focusControl(box);
    // Always false, so that a check can return this call directly.
    return false;
}

bool IsDuplicate(const VoucherDocument& doc, documents::DocumentView& view, const DbConn& conn)
{
    const DocNoBox& no = doc.txtDocNo();
    return documents::DocumentChecks::IsDuplicate(doc.ref(), doc.recDocInfo.DocNoType, no.Prefix(), no.DocNoValue(),
                                                  no.Suffix(), view, conn, doc.where("IsDuplicate"));
}

bool IsValidate(const VoucherDocument& doc, documents::DocumentView& view, const DbConn& conn)
{
    const VoucherHeader& h = doc.header();
    if (const QString box = emptyHeaderBox(h, doc.txtDocNo()); !box.isEmpty()) return refuseEmpty(view, box);
    try {
        // The same condition as in prepare: cheque dates are checked just where cheques will be
        // written.
        if (!doc.kind().cheques || !isBank(conn, h.headerAccount.id())) return true;
        const int cDate = doc.IG().ColPos(QStringLiteral("ChequeDate"));
        // Rows without an account are not in this list, so a bad date on such a row does not stop
        // the save.
        for (const VoucherLine& l : postedLines(doc)) {
            // Tests the optional, not the date, so an empty cheque date passes.
            if (chequeDate(l.chequeDateText)) continue;
            MsgBox(QStringLiteral("The Cheque Date is not a valid date."), MsgIcon::Critical, MsgButtons::Ok, AppTitle);
            view.setCurrentCell(QStringLiteral("IG"), l.Row, cDate);
            view.focusControl(QStringLiteral("IG"));
            return false;
        }
        return true;
    } catch (...) {
        // A check that could not run lets nothing through.
        ErrorIn(doc.where("IsValidate"));
        return false;
    }
}

documents::HeaderValues headerValues(const VoucherBase& doc)
{
    const VoucherHeader& h = doc.header();
    const DocNoBox& box = doc.txtDocNo();
    documents::HeaderValues header;
    header.DocNoPrefix = box.Prefix();
    header.DocNo = box.DocNoValue();
    header.DocNoSuffix = box.Suffix();
    header.DocNoSepChar = box.SeperatorString();
    // An unset date becomes a null value that still carries the date type.
    auto date = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); };
    const QVariant nullId(QMetaType(QMetaType::LongLong));
    const QVariant nullText(QMetaType(QMetaType::QString));
    header.DocDate = date(h.docDate);
    header.Version = h.version;
    header.columns = {{QStringLiteral("PartyID"), nullId}, {QStringLiteral("AccID"), h.headerAccount.id()}};
    // A new voucher of some kinds names the trading columns too, each NULL.
    if (doc.kind().tradingColumnsNull && doc.flgAdd())
        header.columns += {{QStringLiteral("DocPrcCatID"), nullId},       {QStringLiteral("ConsineeName"), nullText},
                           {QStringLiteral("ConsineeAddress"), nullText}, {QStringLiteral("PaymentTerms"), nullText},
                           {QStringLiteral("DeliveryTerms"), nullText},   {QStringLiteral("DeliveredThru"), nullText},
                           {QStringLiteral("Destination"), nullText}};
    // Unset dates go out as NULL, but a null RefNo is turned into empty text.
    header.columns += {{QStringLiteral("DueDate"), date(h.dueDate)},
                       {QStringLiteral("RefDate"), date(h.refDate)},
                       {QStringLiteral("RefNo"), h.refNo.isNull() ? QStringLiteral("") : h.refNo}};
    return header;
}

QString writeVoucher(const DbConn& conn, VoucherBase& doc, documents::DocumentView& view, documents::HeaderValues& header,
                     const PostingSet& set, const documents::DocumentStore::ExtensionId& extension,
                     documents::SavedIds& saved, const std::function<void()>& more)
{
    namespace Store = documents::DocumentStore;
    const documents::DocumentRef ref = doc.ref();
    // Comes first because it can refuse: the version claim or a taken number ends the save here,
    // before any other row is written.
    if (const QString reason =
            Store::writeSaveHeader(conn, ref, header, doc.recDocInfo.DocNoType, doc.header().version, view);
        !reason.isEmpty())
        return reason;
    // Filled after the header is written, since that step may have put a different number into
    // header.DocNo.
    saved = {header.DocNo, extension.id()};
    const VoucherKind& kind = doc.kind();
    Store::writeExtension(conn, ref, kind.extensionTable, {}, {}, extension.id(), extension.insert());
    if (!kind.customFieldKey.isEmpty()) Store::writeCustomFields(conn, ref, doc.grCustom(), extension.id());
    Store::replacePostings(conn, ref, set);
    if (more) more();
    // Comes last, so that it sees the new postings and whatever more has written, such as pending
    // settlements.
    documents::refuseOutgrownSettlements(conn, doc.DocID());
    return {};
}

documents::SaveSteps steps(VoucherBase& doc)
{
    documents::SaveSteps s;
    s.where = doc.where("cmdSave_Click");
    s.failure = QStringLiteral("The voucher could not be saved.");
    s.duplicateReason = QStringLiteral("This Document Number already exists.");
    s.invalidReason = QStringLiteral("The voucher is not complete.");
    // The lambda holds doc by reference and version points into its header, so the voucher must
    // outlive the returned steps.
    s.showSaved = [&doc](const documents::SavedIds& saved) {
        documents::DocumentSave::showSaved(doc.txtDocNo(), doc.header().customRecordId, saved);
    };
    s.version = &doc.header().version;
    return s;
}

// The steps below capture the locals by reference, so they are only usable while this call runs.
// The header account, lines and total are examined in prepare, ahead of the id reservations, so a
// refused voucher reserves no ids.
SaveResult save(VoucherDocument& doc, documents::DocumentView& view, const DbConn& conn, const QString& user)
{
    namespace Store = documents::DocumentStore;
    const VoucherKind& kind = doc.kind();
    const VoucherHeader& h = doc.header();
    // What prepare makes and write writes.
    QList<VoucherLine> lines;
    PostingSet set;
    QList<ChequeLine> cheques;
    documents::HeaderValues header;
    Store::ExtensionId extension;
    // Empty until prepare has passed its checks. It is destroyed when save returns, after runSave
    // has ended the transaction, and that is when the reserved range is released.
    std::optional<ReservedIds> chequeIds;

    documents::SaveSteps s = steps(doc);
    s.isDuplicate = [&] { return IsDuplicate(doc, view, conn); };
    s.isValid = [&] { return IsValidate(doc, view, conn); };
    s.prepare = [&]() -> QString {
        lines = postedLines(doc);
        // Stops at the first line on the header account and puts the current cell there; the text
        // returned is the reason of the refusal.
        for (const VoucherLine& l : lines) {
            if (l.posting.AccID != h.headerAccount.id()) continue;
            MsgBox(headerAccountLineText(), MsgIcon::Critical);
            view.setCurrentCell(QStringLiteral("IG"), l.Row, doc.IG().ColPos(QStringLiteral("Account")));
            view.focusControl(QStringLiteral("IG"));
            return headerAccountLineText();
        }
        set = postings(doc, lines);
        if (const QString total = totalRefusal(set.headerAmount); !total.isEmpty()) {
            MsgBox(total, MsgIcon::Critical);
            return total;
        }
        // What is written must balance and name its accounts.
        if (!set.balanced() || set.withoutAccount()) {
            MsgBox(QStringLiteral("The postings of this document do not balance."), MsgIcon::Critical);
            return QStringLiteral("The postings do not balance.");
        }
        // Asked again here instead of relying on IsValidate, as the answer decides whether the
        // cheque list is filled. For a header account that is no bank it stays empty.
        const bool bank = kind.cheques && isBank(conn, h.headerAccount.id());
        if (bank)
            for (const VoucherLine& l : lines) cheques << l.cheque;

        header = headerValues(doc);

        // The ids outside the transaction: the extension row's, the cheques'.
        extension = kind.extensionKeyIsDocId ? Store::documentExtensionId(conn, kind.extensionTable, doc.DocID())
                                             : Store::reserveExtensionId(conn, kind.extensionTable, doc.DocID(), user);
        // No cheques means a count of 0: nothing is reserved and first() gives 0.
        chequeIds.emplace(conn, QStringLiteral("Cheques"), QStringLiteral("ChequeID"), user, int(cheques.size()));
        return {};
    };
    // This conn is the one runSave passes in and hides the outer one, so every write in the lambda
    // goes through it.
    s.write = [&](const DbConn& conn, documents::SavedIds& saved) {
        return writeVoucher(conn, doc, view, header, set, extension, saved, [&] {
            // Called for every cheque kind, even with an empty list, so a voucher moved from a
            // bank account to another account goes through the replacement too.
            if (kind.cheques) ChequeStore::replace(conn, doc.DocID(), cheques, kind.chequeDirection, chequeIds->first());
            if (documents::AmountSettlement* a = documents::amountSettlement()) {
                documents::LineKeys keys;
                // Ties each grid row's key to the serial number and account just posted, so that
                // settlements offered under the row key can be matched to their lines.
                for (const VoucherLine& l : lines) keys.append({l.rowKey, l.posting.SrNo, l.posting.AccID});
                a->writePending(conn, doc.DocID(), keys);
            }
        });
    };
    return documents::DocumentSave::runSave(doc, conn, s);
}

}  // namespace ovik::vouchers::VoucherSave
