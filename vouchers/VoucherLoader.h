#pragma once

#include "Db.h"

#include <QDate>

namespace ovik::vouchers {

class VoucherBase;
class VoucherDocument;
struct BankDetails;

// What every opening shares once its dates are set: the type's settings,
// its number for the voucher date (the separator kept in recDocInfo), its
// default header account and its account codes.
void startVoucher(VoucherBase& doc, const DbConn& conn);
// A stored voucher's header row into its header and number box, a NULL
// column leaving its value; false when the row is gone or of another type
// (said; the voucher is then missing).
bool readStoredHeader(VoucherBase& doc, const DbConn& conn);

// The bank details of an account's first TAB_Banks row into bank, each
// field that is not NULL; nothing for no account id, or for an account
// that is gone.
void readBankDetails(const DbConn& conn, qint64 accountId, BankDetails& bank);

// Where the time of a saved voucher's opening goes, in milliseconds; for
// the benchmark.
struct VoucherLoadPhases {
    double header = 0;  // the type, the number, the header and its narration
    double lines = 0;   // the lines with their cheques read and put into the grid
    double custom = 0;  // the extension row
};

// The opening of a voucher (Form_Load2 without its widgets): the date
// bounds and defaults, the type's settings and number, its default header
// account and account filters, then a new voucher's four empty lines or a
// saved one's header, header narration, lines and cheques; last the key of
// its custom fields and, for a kind that shows them, the header account's
// bank details. A saved voucher dated outside the year opens read-only.
// The line grid is laid out before.
class VoucherLoader {
public:
    // conn: the company connection; workingDate the date a voucher starts
    // with; the company year bounds the voucher date.
    VoucherLoader(DbConn conn, QDate workingDate, QDate yearStart, QDate yearEnd);

    // False when a failure, reported under the form's name, stopped the
    // load part-way (a new voucher stays editable).
    bool loadNew(VoucherDocument& doc) const;
    // False when the load stopped part-way: the voucher is then read-only,
    // or, when its header row is gone, missing (said once; the form
    // closes).
    bool loadSaved(VoucherDocument& doc) const;

    // Receives the phases of every later loadSaved; nullptr for none.
    void setPhases(VoucherLoadPhases* phases) { phases_ = phases; }

private:
    void commonStart(VoucherDocument& doc) const;
    // A saved voucher read in steps: the header (false when it is gone:
    // said) with its narration and bank details, the lines with their
    // cheques, the custom fields' key.
    void readSaved(VoucherDocument& doc) const;
    bool readHeader(VoucherDocument& doc) const;
    void readLines(VoucherDocument& doc) const;
    void readCustomKey(VoucherDocument& doc) const;
    void accountName(VoucherDocument& doc) const;

    DbConn conn_;
    QDate workingDate_, yearStart_, yearEnd_;
    VoucherLoadPhases* phases_ = nullptr;
};

}  // namespace ovik::vouchers
