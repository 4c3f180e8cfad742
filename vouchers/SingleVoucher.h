#pragma once

#include "Db.h"
#include "DocumentRef.h"
#include "SaveClock.h"
#include "DocumentView.h"
#include "Numbering.h"
#include "VoucherDocument.h"
#include "VoucherKind.h"

#include <QDate>
#include <QString>

class QObject;

namespace ovik {
class FieldGridAccess;
}

namespace ovik::vouchers {

// The one cheque of a bank voucher as its boxes show it; the tag is the
// ChequeID it updates (loaded or picked), "" for a new cheque.
struct SingleCheque {
    QString tag;
    QString ChequeNo;
    QDate ChequeDate;  // invalid: no date
    QString BankName, Branch;
    qint64 id() const { return tag.trimmed().toLongLong(); }
};

// What the form of a one-line voucher shows besides the header of every
// voucher (whose refDate is invalid for none: a payment's hidden one): the
// counter-account and its narration, the amount as shown and the cheque
// frame with its cheque.
struct SingleVoucherValues {
    PickValue detailAccount;
    PickValue detailNarration;   // the text, the narration id in the tag
    QString amount = QStringLiteral("0.00");
    bool chequeShown = false;    // the cheque frame: the save writes the cheque only while it shows
    QString bankTag;             // "Bank" when a saved voucher loaded on a bank account
    SingleCheque cheque;
};

// One open receipt or payment of one counter-account, without a line grid.
class SingleVoucher : public VoucherBase {
public:
    using VoucherBase::VoucherBase;

    SingleVoucherValues& values() { return values_; }
    const SingleVoucherValues& values() const { return values_; }

private:
    SingleVoucherValues values_;
};

// The rules of the one-line vouchers, without their window.
namespace SingleVoucherRules {

// Whether the account's ledger type is "Bank", in any case.
bool isBankAccount(const DbConn& conn, qint64 accountId);

// The opening: the voucher date the working date (the year's nearest day
// when it lies outside), due date the same, the receipt's reference date
// the working date, the type's number, default account and codes; a new
// voucher's default account with its cheque frame, or the stored voucher
// with its postings and cheque. A failure is reported under the form's
// name; a saved voucher is then read-only. More than one posting on a side
// opens read-only too, and a header gone is said and the voucher missing.
bool loadNew(SingleVoucher& doc, const DbConn& conn, QDate workingDate, QDate yearStart, QDate yearEnd);
bool loadSaved(SingleVoucher& doc, const DbConn& conn, QDate workingDate, QDate yearStart, QDate yearEnd,
               int amountScale);

// The lists of the five boxes, each with its own side's condition (the
// cheques with none); a choice sets the value's tag and text, Cancel
// changes nothing.
// The header account: a choice hides the cheque frame, shown again for a
// bank account (key 0: hidden, nothing read).
bool headerAccountList(SingleVoucher& doc, QObject* box, documents::DocumentView& view, const DbConn& conn);
bool headerNarrationList(SingleVoucher& doc, QObject* box, documents::DocumentView& view);
bool detailAccountList(SingleVoucher& doc, QObject* box, documents::DocumentView& view);
bool detailNarrationList(SingleVoucher& doc, QObject* box, documents::DocumentView& view);
// A stored cheque: its id held, its non-NULL number, date, bank, branch
// and amount copied.
bool chequeList(SingleVoucher& doc, QObject* box, documents::DocumentView& view, const DbConn& conn, int amountScale);

// The amount box left: the number with the company's decimals and
// grouping, anything else zero.
QString amountShown(const QString& text, int amountScale);

// True when the save must stop on the number (message shown, focus on it).
bool IsDuplicate(const SingleVoucher& doc, documents::DocumentView& view, const DbConn& conn);
// False when a required box is empty: the header account, the date, the
// number, then the counter-account (message shown, focus on it).
bool IsValidate(const SingleVoucher& doc, documents::DocumentView& view);
// The checks, then every write in one transaction: the header, the
// extension row, the receipt's custom fields, the two postings and, while
// the frame shows, the one cheque (the voucher's other cheque rows go). A
// refusal or failure keeps nothing.
documents::SaveResult save(SingleVoucher& doc, documents::DocumentView& view, const DbConn& conn, const QString& user);

}  // namespace SingleVoucherRules

}  // namespace ovik::vouchers
