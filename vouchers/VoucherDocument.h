#pragma once

#include "DocumentRef.h"
#include "Numbering.h"
#include "DocumentBase.h"
#include "PickValue.h"
#include "VoucherKind.h"

#include <QDate>
#include <QString>

class ItemGridModel;

namespace ovik {
class FieldGridAccess;
}

namespace ovik::vouchers {

using documents::PickValue;

// The bank details of a header account, shown only, never saved.
struct BankDetails {
    QString BankName, Branch, AccountNo;
};

// The header values of one voucher as its form shows them; the number
// parts live in the number box.
struct VoucherHeader {
    QDate minDate, maxDate;  // the bounds of the voucher date: the company year
    QDate docDate;
    QDate dueDate;
    QDate refDate;
    qint64 version = 0;      // DocVersion: the version the save writes
    PickValue headerAccount;
    PickValue headerNarration;  // the text, the narration id in the tag
    QString refNo;
    qint64 customRecordId = 0;  // the key of the custom fields, 0 for none yet
    BankDetails bank;           // the header account's, for a kind that shows them
};

// What every open voucher has, with or without a line grid: the kind, the
// type and the id, the header, the type's settings, and the models of the
// form's custom fields and number box, read and written in place. It owns
// no widget: a form passes its widgets' models, a test standalone ones.
class VoucherBase : public documents::DocumentBase {
public:
    VoucherBase(const VoucherKind& kind, QString DocSName, qint64 DocID, bool flgAdd, FieldGridAccess& grCustom,
                DocNoBox& txtDocNo);
    virtual ~VoucherBase() = default;
    VoucherBase(const VoucherBase&) = delete;
    VoucherBase& operator=(const VoucherBase&) = delete;

    const VoucherKind& kind() const { return kind_; }

    VoucherHeader& header() { return header_; }
    const VoucherHeader& header() const { return header_; }

    // The type's settings (GetDocInfo) and its two account filters, "" when
    // not set.
    DocInfo recDocInfo;
    QString strHAccCode;
    QString strDAccCode;

    FieldGridAccess& grCustom() { return grCustom_; }
    DocNoBox& txtDocNo() { return txtDocNo_; }
    const DocNoBox& txtDocNo() const { return txtDocNo_; }

private:
    const VoucherKind& kind_;
    FieldGridAccess& grCustom_;
    DocNoBox& txtDocNo_;
    VoucherHeader header_;
};

// One open voucher of a line grid: a line keeps its account id in the row
// data, its narration id in the tag of its "Narration" cell, and a row
// key: its SrNo when loaded, a new negative key when added.
class VoucherDocument : public VoucherBase {
public:
    VoucherDocument(const VoucherKind& kind, QString DocSName, qint64 DocID, bool flgAdd, ItemGridModel& IG,
                    FieldGridAccess& grCustom, DocNoBox& txtDocNo);

    ItemGridModel& IG() { return ig_; }
    const ItemGridModel& IG() const { return ig_; }

    // Gives every line without a key a new negative one; the form calls it
    // whenever the grid adds a line.
    void keyNewLines();

private:
    ItemGridModel& ig_;
    qint64 lastNewKey_ = 0;
};

}  // namespace ovik::vouchers
