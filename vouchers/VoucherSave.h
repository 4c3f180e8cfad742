#pragma once

#include "ChequeStore.h"
#include "Db.h"
#include "DocumentSave.h"
#include "DocumentView.h"
#include "PostingRule.h"
#include "VoucherDocument.h"

#include <QList>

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

// The checks, then every write of the voucher in one transaction; a refusal
// keeps nothing and leaves the document as it was. user: whom the ids are
// reserved for.
documents::SaveResult save(VoucherDocument& doc, documents::DocumentView& view, const DbConn& conn,
                           const QString& user);

}  // namespace VoucherSave

}  // namespace ovik::vouchers
