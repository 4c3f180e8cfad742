#pragma once

#include "DocumentRef.h"
#include "Numbering.h"
#include "TradeDocument.h"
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
class VoucherBase {
public:
    VoucherBase(const VoucherKind& kind, QString DocSName, qint64 DocID, bool flgAdd, FieldGridAccess& grCustom,
                DocNoBox& txtDocNo);
    virtual ~VoucherBase() = default;
    VoucherBase(const VoucherBase&) = delete;
    VoucherBase& operator=(const VoucherBase&) = delete;

    const VoucherKind& kind() const { return kind_; }
    const QString& DocSName() const { return docSName_; }
    qint64 DocID() const { return docId_; }
    bool flgAdd() const { return flgAdd_; }
    // What the engine's steps and commands work on: the id, the type, the
    // kind's code (custom fields), its analysis code and the form's name.
    documents::DocumentRef ref() const;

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

    // Changed by the user since the load.
    bool modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    // A saved voucher whose load stopped part-way: never saved over the
    // stored one.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    // The stored header was not found: the form closes.
    bool missing() const { return missing_; }
    void setMissing(bool on) { missing_ = on; }

private:
    const VoucherKind& kind_;
    QString docSName_;
    qint64 docId_;
    bool flgAdd_;
    FieldGridAccess& grCustom_;
    DocNoBox& txtDocNo_;
    VoucherHeader header_;
    bool modified_ = false;
    bool readOnly_ = false;
    bool missing_ = false;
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
