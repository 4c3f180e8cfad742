#pragma once

#include <QList>
#include <QString>

// What makes one voucher kind differ from another: one constant row per
// kind, read by the loader and the forms. Every rule reads a column here,
// never the code.
namespace ovik::vouchers {

// Where the header narration box sits.
enum class NarrationFrame {
    Lines,          // beside the line grid, always shown
    HeaderAccount,  // on the header-account page, shown with it
};

struct VoucherKind {
    QString code;             // the form kind, DOCMST.FormType
    QString formName;         // "frm" + code
    QString caption;          // the form's own caption, replaced by the opener's
    QString numberLabel;      // the label in front of the number box
    QString extensionTable;   // "TAB_" + code
    QString customFieldKey;   // the key of the custom fields; "" for none
    QString lineSign;         // AccSign of each line's posting
    QString headerSign;       // AccSign of the balancing header posting
    QString chequeDirection;  // InvSign of the cheque rows
    bool maximised = false;   // opens maximised, else at the design size
    bool keyPreview = false;  // the form sees keys before its controls
    NarrationFrame narrationFrame = NarrationFrame::HeaderAccount;
    QString referenceLabel;   // the label of the reference box
    bool renumberOnDate = true;  // a new date works the number out again
    QString analysisCode;     // the transaction type of its analysis categories
    // One counter-account, one amount and at most one cheque, without a
    // line grid; the label of the counter-account.
    bool oneLine = false;
    QString detailLabel;
    // The reference date shown, a new voucher starting on the working
    // date; hidden, a new voucher has none.
    bool referenceDateShown = true;
    int chequeNoLength = 0;   // the longest cheque number; 0: the line grid's column says
    // A bank header account's lines carry cheques; off, no cheque is
    // checked, read or written.
    bool cheques = true;
    // The header account's bank details shown under it, read-only.
    bool bankBoxes = false;
    // The extension row keyed by the document id itself, else by an id
    // of its own reserved at the first save.
    bool extensionKeyIsDocId = false;
    // A new voucher's header row names the seven trading columns, each NULL.
    bool tradingColumnsNull = false;
};

namespace VoucherKinds {

// PAY, RCT, CrN, DrN, JV, the one-line RCTS and PAYS, then the contra
// kinds CD, CW, CT and BT.
const QList<VoucherKind>& all();
bool has(const QString& code);
// Raises for a code that is no voucher kind.
const VoucherKind& get(const QString& code);

}  // namespace VoucherKinds

}  // namespace ovik::vouchers
