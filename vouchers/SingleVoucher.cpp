/*
 * Moves a voucher of two postings, a counter-account and a header account for one amount, between
 * the database and the values of a SingleVoucher. Both loaders run commonStart inside runLoad;
 * loadSaved then lays the stored header, postings and cheque over those defaults. The list
 * functions change one picked value and mark the document modified, and a header account choice
 * also decides whether the cheque frame shows. That flag, chequeShown, later settles whether save
 * hands a cheque to ChequeStore or has the voucher's cheque rows deleted. The amount stays display
 * text until save parses it.
 */
#include "SingleVoucher.h"

#include "ChequeStore.h"
#include "Conversions.h"
#include "Decimal.h"
#include "NumberCheck.h"
#include "DocumentStore.h"
#include "LoadRun.h"
#include "PickValue.h"
#include "Messages.h"
#include "OvikError.h"
#include "PickList.h"
#include "RecordStore.h"
#include "SaveRefused.h"
#include "SqlText.h"
#include "StoredValues.h"
#include "VoucherLoader.h"
#include "VoucherSave.h"

#include <QSqlQuery>

namespace ovik::vouchers {

namespace SingleVoucherRules {

using documents::DocumentView;
using documents::PostingRow;
using documents::PostingSet;
using documents::SaveResult;

namespace {

using stored::wholeOf;

// Steps 1 to 7 of every opening.
void commonStart(SingleVoucher& doc, const DbConn& conn, QDate workingDate, QDate yearStart, QDate yearEnd)
{
    SingleVoucherValues& v = doc.values();
    VoucherHeader& h = doc.header();
    // The frame starts hidden; a loader turns it on only after finding that the header account is
    // a bank.
    v.chequeShown = false;
    h.minDate = yearStart;
    h.maxDate = yearEnd;
    // The date box takes no day outside the year: the nearest day of it.
    h.docDate = workingDate;
    // With a year ending 31 March, a working date of 5 April becomes 31 March. The validity tests
    // are needed because an invalid QDate compares below every valid one: without them a year end
    // that is not set would wipe the date.
    if (yearStart.isValid() && h.docDate < yearStart) h.docDate = yearStart;
    if (yearEnd.isValid() && h.docDate > yearEnd) h.docDate = yearEnd;
    // Taken after the limits were applied, so it equals the voucher date, while the reference date
    // below keeps the working date unchanged.
    h.dueDate = h.docDate;
    // A payment's reference date is hidden and holds none.
    h.refDate = doc.kind().referenceDateShown ? workingDate : QDate();

    startVoucher(doc, conn);
}

// The header account's name by its tag, and whether it is a bank.
bool headerAccountRead(SingleVoucher& doc, const DbConn& conn)
{
    // False means either that the account row is gone or that it is no bank. In the first case the
    // text is left as it was, so a caller that must not show an old name clears it beforehand.
    PickValue& a = doc.header().headerAccount;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT Name, LedgerType FROM TAB_AccMst WHERE TabSrNo = ?"), {a.id()});
    if (!q.next()) return false;
    a.text = q.value(0).isNull() ? QString() : q.value(0).toString();
    // A NULL type reads as an empty string and so counts as no bank; " bank " counts as one.
    return q.value(1).toString().trimmed().compare(QStringLiteral("BANK"), Qt::CaseInsensitive) == 0;
}

// Runs after commonStart and overwrites its defaults. When the header can't be read it stops at
// once, and loadSaved learns the outcome from the document's own state.
void readSaved(SingleVoucher& doc, const DbConn& conn, int amountScale)
{
    SingleVoucherValues& v = doc.values();
    VoucherHeader& h = doc.header();
    const qint64 id = doc.DocID();
    // A stored reference date is kept, shown or not.
    if (!readStoredHeader(doc, conn)) return;

    // A table name can't be bound as a parameter, so it is checked as an identifier before it is
    // joined into the SQL text.
    requireIdentifier(doc.kind().extensionTable, doc.kind().formName);
    h.customRecordId = wholeOf(conn.scalar(
        QStringLiteral("SELECT TABSrNo FROM ") + doc.kind().extensionTable + QStringLiteral(" WHERE DocID = ?"), {id}));

    // One posting a side; more than the window shows open read-only, since
    // a save would drop the others.
    {
        // The left join keeps a posting whose account row was deleted: its id is still loaded,
        // without a name.
        QSqlQuery pq = conn.exec(QStringLiteral("SELECT P.SrNo, P.AccID, P.NarrID, P.Narration, P.Amount, A.Name "
                                                "FROM ACCPST P LEFT JOIN TAB_AccMst A ON A.TabSrNo = P.AccID "
                                                "WHERE P.DocID = ? ORDER BY P.SrNo"),
                                 {id});
        int details = 0, headers = 0;
        QVariant headerAmount;
        while (pq.next()) {
            // save writes SrNo 1 for the counter-account and 0 for the header account, so the
            // number alone tells the side.
            const bool detail = wholeOf(pq.value(0)) > 0;
            ++(detail ? details : headers);
            PickValue& account = detail ? v.detailAccount : h.headerAccount;
            PickValue& narration = detail ? v.detailNarration : h.headerNarration;
            // NULL columns are skipped, so the value already held stays.
            if (!pq.value(2).isNull()) narration.tag = QString::number(wholeOf(pq.value(2)));
            if (!pq.value(3).isNull()) narration.text = pq.value(3).toString();
            if (!pq.value(1).isNull()) account.tag = QString::number(wholeOf(pq.value(1)));
            if (!pq.value(5).isNull()) account.text = pq.value(5).toString();
            if (detail && !pq.value(4).isNull()) v.amount = modData::ToScreenAmt(pq.value(4), amountScale);
            // Kept aside and used only when no detail posting exists; otherwise the amount comes
            // from the detail side.
            if (!detail) headerAmount = pq.value(4);
        }
        // A voucher stored with its header posting alone shows that amount.
        if (details == 0 && !headerAmount.isNull() && headerAmount.isValid())
            v.amount = modData::ToScreenAmt(headerAmount, amountScale);
        // Rows 0, 1 and 2 give one header and two details. The boxes then hold the values of row
        // 2, the last read, and saving them would lose row 1.
        if (details > 1 || headers > 1) {
            doc.setReadOnly(true);
            MsgBox(QStringLiteral("This voucher has more postings than this window shows. It opens read-only."),
                   MsgIcon::Exclamation);
        }
    }

    // For any other account the frame stays hidden, as commonStart left it, and the Cheques table
    // is not read.
    if (headerAccountRead(doc, conn)) v.bankTag = QStringLiteral("Bank");
    if (v.bankTag != u"Bank") return;
    v.chequeShown = true;
    // The amount stays the posted one.
    QSqlQuery cq = conn.exec(QStringLiteral("SELECT ChequeID, ChequeNo, ChequeDate, BankName, Branch FROM Cheques "
                                            "WHERE DocID = ? ORDER BY SrNo, ChequeID"),
                             {id});
    // Only the first row is taken. With no row the frame shows an empty cheque, whose id of 0
    // makes the next save insert a new one.
    if (!cq.next()) return;
    SingleCheque& c = v.cheque;
    c.tag = QString::number(wholeOf(cq.value(0)));
    if (!cq.value(1).isNull()) c.ChequeNo = cq.value(1).toString();
    if (!cq.value(2).isNull()) c.ChequeDate = modData::DateFromDb(cq.value(2));
    if (!cq.value(3).isNull()) c.BankName = cq.value(3).toString();
    if (!cq.value(4).isNull()) c.Branch = cq.value(4).toString();
}

}  // namespace

// Reads the type alone and leaves the document untouched, unlike headerAccountRead. An unknown id
// or a NULL type gives false.
bool isBankAccount(const DbConn& conn, qint64 accountId)
{
    const QVariant t = conn.scalar(QStringLiteral("SELECT LedgerType FROM TAB_AccMst WHERE TabSrNo = ?"), {accountId});
    return t.isValid() && !t.isNull() && t.toString().trimmed().compare(QStringLiteral("BANK"), Qt::CaseInsensitive) == 0;
}

bool loadNew(SingleVoucher& doc, const DbConn& conn, QDate workingDate, QDate yearStart, QDate yearEnd)
{
    return runLoad(doc, false, [&] {
        commonStart(doc, conn, workingDate, yearStart, yearEnd);
        doc.header().version = 1;
        // A default account deleted since keeps its id and shows no name.
        if (!doc.header().headerAccount.tag.isEmpty()) {
            // Cleared first because headerAccountRead changes the text only when it finds the
            // account.
            doc.header().headerAccount.text.clear();
            doc.values().chequeShown = headerAccountRead(doc, conn);
        }
    });
}

bool loadSaved(SingleVoucher& doc, const DbConn& conn, QDate workingDate, QDate yearStart, QDate yearEnd,
               int amountScale)
{
    const bool read = runLoad(doc, true, [&] {
        commonStart(doc, conn, workingDate, yearStart, yearEnd);
        readSaved(doc, conn, amountScale);
    });
    // True only for a voucher that can be edited. A false result may still leave the values
    // filled, as for a voucher opened read-only.
    return read && !doc.missing() && !doc.readOnly();
}

bool headerAccountList(SingleVoucher& doc, QObject* box, DocumentView& view, const DbConn& conn)
{
    SingleVoucherValues& v = doc.values();
    // A cancelled list leaves the frame as it was.
    if (!documents::HeaderPicks::pick(doc.header().headerAccount, box, modData::DocAccountCondition(doc.strHAccCode), view))
        return false;
    doc.setModified(true);
    // Hidden before the query, so a failing read leaves no frame open for the new account. The
    // cheque values are not cleared: choosing a bank again shows them again, while a save with the
    // frame hidden deletes the stored rows.
    v.chequeShown = false;
    const qint64 id = doc.header().headerAccount.id();
    if (id != 0) v.chequeShown = isBankAccount(conn, id);
    return true;
}

// Narrations of this side are listed under the same account condition, strHAccCode, as the header
// account.
bool headerNarrationList(SingleVoucher& doc, QObject* box, DocumentView& view)
{
    const bool picked = documents::HeaderPicks::pick(doc.header().headerNarration, box,
                                                     modData::DocAccountCondition(doc.strHAccCode), view);
    if (picked) doc.setModified(true);
    return picked;
}

// The account already on the header side can be picked here too; save is what refuses the same id
// on both sides.
bool detailAccountList(SingleVoucher& doc, QObject* box, DocumentView& view)
{
    const bool picked = documents::HeaderPicks::pick(doc.values().detailAccount, box,
                                                     modData::DocAccountCondition(doc.strDAccCode), view);
    if (picked) doc.setModified(true);
    return picked;
}

// Uses the counter-account's condition, strDAccCode, so the two narration lists can differ.
bool detailNarrationList(SingleVoucher& doc, QObject* box, DocumentView& view)
{
    const bool picked = documents::HeaderPicks::pick(doc.values().detailNarration, box,
                                                     modData::DocAccountCondition(doc.strDAccCode), view);
    if (picked) doc.setModified(true);
    return picked;
}

bool chequeList(SingleVoucher& doc, QObject* box, DocumentView& view, const DbConn& conn, int amountScale)
{
    // Opened without a condition. Whether a picked cheque may move to this voucher is decided in
    // ChequeStore::keepOne, inside the save.
    const documents::PickResult p = view.openList(box, QString(), QString(), QString(), QString());
    if (!p.picked()) return false;
    bool ok = false;
    // " 45 " gives 45, while "12A" fails and raises before any value has changed.
    const qint64 id = p.key.trimmed().toLongLong(&ok);
    if (!ok)
        Raise(err::BadArgument, doc.kind().formName,
              QStringLiteral("The cheque list gave \"%1\", which is no cheque id.").arg(p.key));
    SingleVoucherValues& v = doc.values();
    SingleCheque& c = v.cheque;
    c.tag = QString::number(id);
    // A first value from the list; the stored number replaces it below when there is one.
    if (!p.text.isEmpty()) c.ChequeNo = p.text;
    doc.setModified(true);
    QSqlQuery q = conn.exec(
        QStringLiteral("SELECT ChequeNo, ChequeDate, BankName, Branch, Amount FROM Cheques WHERE ChequeID = ?"), {id});
    // The row was deleted since the list was read. The id stays held, and keepOne writes the
    // cheque again under it. True is returned because the document did change.
    if (!q.next()) return true;
    if (!q.value(0).isNull()) c.ChequeNo = q.value(0).toString();
    if (!q.value(1).isNull()) c.ChequeDate = modData::DateFromDb(q.value(1));
    if (!q.value(2).isNull()) c.BankName = q.value(2).toString();
    if (!q.value(3).isNull()) c.Branch = q.value(3).toString();
    // The picked cheque sets the amount of the whole voucher, since both postings and the cheque
    // share one amount.
    if (!q.value(4).isNull()) v.amount = modData::ToScreenAmt(q.value(4), amountScale);
    return true;
}

QString amountShown(const QString& text, int amountScale)
{
    return modData::ToScreenAmt(QVariant(text), amountScale);
}

bool IsDuplicate(const SingleVoucher& doc, DocumentView& view, const DbConn& conn)
{
    // The number is read from the box itself and not from the gathered values, so it is the one on
    // screen.
    const DocNoBox& no = doc.txtDocNo();
    return documents::DocumentChecks::IsDuplicate(doc.ref(), doc.recDocInfo.DocNoType, no.Prefix(), no.DocNoValue(),
                                                  no.Suffix(), view, conn, doc.where("IsDuplicate"));
}

bool IsValidate(const SingleVoucher& doc, DocumentView& view)
{
    // Header boxes are tested first, so the focus goes to the first gap in that order. The
    // counter-account needs both a name and an id: a deleted account that loaded with its id alone
    // is refused.
    const SingleVoucherValues& v = doc.values();
    if (const QString box = VoucherSave::emptyHeaderBox(doc.header(), doc.txtDocNo()); !box.isEmpty())
        return VoucherSave::refuseEmpty(view, box);
    // Without its counter-account the voucher would post one side alone.
    if (v.detailAccount.text.trimmed().isEmpty() || v.detailAccount.id() == 0)
        return VoucherSave::refuseEmpty(view, QStringLiteral("txtDetailAccount"));
    return true;
}

SaveResult save(SingleVoucher& doc, DocumentView& view, const DbConn& conn, const QString& user)
{
    namespace Store = documents::DocumentStore;
    // The locals below are shared by reference between prepare and write, so prepare has to run
    // first. They outlive both calls, because runSave finishes before this function returns.
    const VoucherKind& kind = doc.kind();
    const SingleVoucherValues& v = doc.values();
    const VoucherHeader& h = doc.header();
    // What prepare makes and write writes.
    PostingSet set;
    documents::HeaderValues header;
    std::optional<ChequeLine> cheque;
    Store::ExtensionId extension;
    std::optional<modData::ReservedId> chequeId;

    documents::SaveSteps s = VoucherSave::steps(doc);
    // A refusal raised inside the writes focuses its box.
    s.refusalView = &view;
    s.isDuplicate = [&] { return IsDuplicate(doc, view, conn); };
    s.isValid = [&] { return IsValidate(doc, view); };
    // Returns an empty string to go on and the refusal text to stop; its own refusals have been
    // shown by then.
    s.prepare = [&]() -> QString {
        // An amount no column holds would read as 0.
        const std::optional<Decimal> read = modData::ReadAmount(v.amount);
        // The zero only fills in for an unreadable amount. The refusal set on the next line stops
        // the save before it could be posted.
        const Decimal amount = read.value_or(Decimal());
        QString refusal = read ? VoucherSave::totalRefusal(amount) : QStringLiteral("The total of this voucher is too large.");
        if (refusal.isEmpty() && v.detailAccount.id() == h.headerAccount.id())
            refusal = VoucherSave::headerAccountLineText();
        if (!refusal.isEmpty()) {
            MsgBox(refusal, MsgIcon::Critical);
            return refusal;
        }
        // The counter-account first, then the header account, for the one amount.
        auto add = [&](int SrNo, const PickValue& account, const PickValue& narration, const QString& sign) {
            PostingRow r;
            r.SrNo = SrNo;
            r.AccID = account.id();
            r.NarrID = modData::ToDBAmt(narration.tag).toLongLong();
            r.Narration = narration.text.trimmed();
            r.Amount = amount;
            r.AccSign = sign;
            set.add(r);
        };
        // For 1,500.00 both rows carry 1500; the side is told by AccSign and SrNo. readSaved
        // depends on the numbers 1 and 0.
        add(1, v.detailAccount, v.detailNarration, kind.lineSign);
        add(0, h.headerAccount, h.headerNarration, kind.headerSign);
        set.hasHeader = true;
        set.headerAmount = amount;
        if (!set.balanced() || set.withoutAccount()) {
            MsgBox(QStringLiteral("The postings of this document do not balance."), MsgIcon::Critical);
            return QStringLiteral("The postings do not balance.");
        }

        header = VoucherSave::headerValues(doc);

        // With the frame hidden the cheque stays empty. keepOne then keeps id 0 and deletes the
        // voucher's cheque rows.
        if (v.chequeShown) {
            ChequeLine c;
            c.SrNo = 1;
            c.Amount = amount;
            c.ChequeNo = v.cheque.ChequeNo;
            c.ChequeDate = v.cheque.ChequeDate;
            c.BankName = v.cheque.BankName;
            c.Branch = v.cheque.Branch;
            cheque = c;
        }
        // The ids outside the transaction: the extension row's, a new cheque's.
        extension = Store::reserveExtensionId(conn, kind.extensionTable, doc.DocID(), user);
        // Only a cheque without an id needs a reserved one; a held cheque that was deleted goes
        // back under its own. Reserving comes last, so a refused voucher uses up no id.
        if (cheque && v.cheque.id() == 0) chequeId.emplace(conn, QStringLiteral("Cheques"), user, QStringLiteral("ChequeID"));
        return {};
    };
    // The parameter hides the outer conn, so these writes use the connection runSave passes in,
    // within its transaction.
    s.write = [&](const DbConn& conn, documents::SavedIds& saved) {
        // Passing 0 without a reservation is allowed: it happens when there is no cheque or one
        // with an id, and keepOne needs newId in neither case.
        return VoucherSave::writeVoucher(conn, doc, view, header, set, extension, saved, [&] {
            ChequeStore::keepOne(conn, doc.DocID(), cheque, v.cheque.id(), kind.chequeDirection,
                                 chequeId ? chequeId->id() : 0);
        });
    };
    return documents::DocumentSave::runSave(doc, conn, s);
}

}  // namespace SingleVoucherRules

}  // namespace ovik::vouchers
