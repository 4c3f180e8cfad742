#pragma once

#include "ChequeStore.h"
#include "Db.h"
#include "SaveRoad.h"
#include "DocumentStore.h"
#include "DocumentView.h"
#include "PostingRule.h"
#include "VoucherDocument.h"

#include <QList>
#include <functional>

namespace ovik::vouchers {

// One grid line a voucher posts (its row names an account), read once.
struct VoucherLine {
    int Row = 0;
    documents::PostingRow posting;
    qint64 rowKey = 0;
    ChequeLine cheque;
    QString chequeDateText;  // as typed, for the check
};

namespace VoucherSave {

// The lines of the grid with an account, top to bottom.
QList<VoucherLine> postedLines(const VoucherDocument& doc);
// The voucher's postings: one row per posted line with the kind's line
// sign, then the header row (SrNo 0) for their sum on the header account.
documents::PostingSet postings(const VoucherDocument& doc, const QList<VoucherLine>& lines);
// Why a voucher of this total may not post it: beyond what the amount
// columns hold, or below 0; "" when it may.
QString totalRefusal(const Decimal& total);
// "A line cannot post to the header account."
QString headerAccountLineText();

// Whether the header account's ledger type is exactly "Bank"; raises when
// it cannot tell.
bool isBank(const DbConn& conn, qint64 accountId);

// The first of the header's required boxes left empty: the header account
// (a name without its id too), the date, the number; "" for none.
QString emptyHeaderBox(const VoucherHeader& h, const DocNoBox& number);
// "This field can not be empty." with the focus on box; false.
bool refuseEmpty(documents::DocumentView& view, const QString& box);

// True when the save must stop on the number (message shown, focus on it).
bool IsDuplicate(const VoucherDocument& doc, documents::DocumentView& view, const DbConn& conn);
// False when the voucher may not be saved: the header's first empty field,
// or a posted line of a bank voucher whose cheque date is no date (message
// shown, focus or current cell on it); or the checks could not run.
bool IsValidate(const VoucherDocument& doc, documents::DocumentView& view, const DbConn& conn);

// The header row's values of a voucher's save: the number parts, date and
// version, PartyID NULL, the header account, (a new one-line voucher's
// trading columns NULL,) the due and reference dates, the reference.
documents::HeaderValues headerValues(const VoucherBase& doc);
// Inside the save's transaction: an edit's claim on its version, the
// numbered header (taking the number written), the extension row, the
// custom fields of a kind with a key, the postings, then more. The reason
// of a refusal (another user's edit, a typed number taken: said), else
// empty with what was written in saved. Failures raise.
QString writeVoucher(const DbConn& conn, VoucherBase& doc, documents::DocumentView& view, documents::HeaderValues& header,
                     const documents::PostingSet& set, const documents::DocumentStore::ExtensionId& extension,
                     documents::SavedIds& saved, const std::function<void()>& more);
// The save road's steps every voucher kind shares: where a failure is
// reported, its refusals' reasons, what the form shows after the save.
documents::SaveSteps steps(VoucherBase& doc);

// The checks, then every write of the voucher in one transaction; a refusal
// keeps nothing and leaves the document as it was. user: whom the ids are
// reserved for.
documents::SaveResult save(VoucherDocument& doc, documents::DocumentView& view, const DbConn& conn,
                           const QString& user);

}  // namespace VoucherSave

}  // namespace ovik::vouchers
