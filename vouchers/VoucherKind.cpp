/*
 * Builds the constant table of voucher kinds and answers lookups in it. A plain row derives its
 * names from the code; oneLine and contra start from such a row and override the columns in which
 * their group differs. The first call of all() makes the table and enters its codes in
 * KindRegistry, and has and get search that same list. The constant kRegistered makes this call
 * during start-up, so registration does not wait for a lookup.
 */
#include "VoucherKind.h"

#include "KindRegistry.h"
#include "OvikError.h"

namespace ovik::vouchers::VoucherKinds {

namespace {

VoucherKind row(const char* code, const char* caption, const char* numberLabel, const char* lineSign,
                const char* headerSign, const char* cheque, bool maximised, bool keyPreview, NarrationFrame frame,
                const char* reference)
{
    const QString c = QString::fromLatin1(code);
    // The values go in by position and must follow the member order of VoucherKind. "PAY" gives
    // form name "frmPAY", table "TAB_PAY", and "PAY" as both custom-field key and analysis code;
    // members after analysisCode keep their defaults.
    return VoucherKind{c,
                       QStringLiteral("frm") + c,
                       QString::fromLatin1(caption),
                       QString::fromLatin1(numberLabel),
                       QStringLiteral("TAB_") + c,
                       c,
                       QString::fromLatin1(lineSign),
                       QString::fromLatin1(headerSign),
                       QString::fromLatin1(cheque),
                       maximised,
                       keyPreview,
                       frame,
                       QString::fromLatin1(reference),
                       true,
                       c};
}

VoucherKind oneLine(const char* code, const char* caption, const char* numberLabel, const char* detailLabel,
                    const char* detailSign, const char* headerSign, const char* cheque, const char* customFields,
                    const char* analysis, bool referenceDate, int chequeNoLength)
{
    // The counter-account's sign takes the place of the line sign, since these kinds have no line
    // grid.
    VoucherKind k = row(code, caption, numberLabel, detailSign, headerSign, cheque, false, true,
                        NarrationFrame::HeaderAccount, "Referance");
    k.customFieldKey = QString::fromLatin1(customFields);
    k.renumberOnDate = false;
    // The analysis code may differ from the kind's own: RCTS uses RCT and PAYS uses PAY.
    k.analysisCode = QString::fromLatin1(analysis);
    k.oneLine = true;
    k.detailLabel = QString::fromLatin1(detailLabel);
    k.referenceDateShown = referenceDate;
    k.chequeNoLength = chequeNoLength;
    k.tradingColumnsNull = true;
    return k;
}

// Cash and bank moved without cheques, the header account's bank details
// shown, the narration beside the lines.
VoucherKind contra(const char* code, const char* caption, const char* lineSign, const char* headerSign,
                   const char* customFields, bool ownExtensionKey)
{
    VoucherKind k =
        row(code, caption, "Document No", lineSign, headerSign, "", false, true, NarrationFrame::Lines, "Referance ");
    // Replaces the code that row put here; CW passes an empty key and so has no custom fields.
    k.customFieldKey = QString::fromLatin1(customFields);
    k.cheques = false;
    k.bankBoxes = true;
    // The flag is inverted: BT passes true and gets an extension id of its own, while CD, CW and
    // CT are keyed by the document id.
    k.extensionKeyIsDocId = !ownExtensionKey;
    k.tradingColumnsNull = true;
    return k;
}

QList<VoucherKind> makeKinds()
{
    using F = NarrationFrame;
    return {
        row("PAY", "Payment", "Payment No", "Dr", "Cr", "OUT", true, true, F::Lines, "Referance "),
        row("RCT", "Receipt", "Receipt No", "Cr", "Dr", "IN", true, true, F::Lines, "Referance "),
        row("CrN", "Credit Note", "Document No", "Cr", "Dr", "IN", false, false, F::HeaderAccount, "Referance"),
        row("DrN", "Debit Note", "Document No", "Cr", "Dr", "IN", false, false, F::HeaderAccount, "Referance"),
        row("JV", "Journal Voucher", "Document No", "Cr", "Dr", "IN", false, false, F::HeaderAccount, "Referance"),
        oneLine("RCTS", "Reciept", "Receipt No", "Received From", "Cr", "Dr", "IN", "RCTS", "RCT", true, 50),
        oneLine("PAYS", "Payment", "Payment No", "Pay To", "Dr", "Cr", "OUT", "", "PAY", false, 25),
        contra("CD", "Cash Deposit", "Cr", "Dr", "CD", false),
        contra("CW", "Cash Withdrawals", "Dr", "Cr", "", false),
        contra("CT", "Cash Transfer", "Cr", "Dr", "CT", false),
        contra("BT", "Bank Transfer", "Cr", "Dr", "BT", true),
    };
}

}  // namespace

namespace {
// Registers the table's codes with the kinds' registry once the table is made.
QList<VoucherKind> registered(QList<VoucherKind> kinds)
{
    // An analysis code equal to the kind's own is registered as an empty string; only a differing
    // one is passed on, such as RCT for RCTS.
    for (const VoucherKind& k : kinds)
        documents::KindRegistry::add({k.code, documents::KindFamily::Voucher, k.formName, documents::KindLines::None,
                                      false, k.analysisCode == k.code ? QString() : k.analysisCode, true});
    return kinds;
}
}  // namespace

const QList<VoucherKind>& all()
{
    // Built once, on the first call, and never changed afterwards, so references handed out by
    // all() and get() stay valid while the program runs.
    static const QList<VoucherKind> kinds = registered(makeKinds());
    return kinds;
}

// The registry knows the vouchers wherever this table is linked in.
[[maybe_unused]] const bool kRegistered = !all().isEmpty();

// Codes match exactly, case included: "CrN" is found, "CRN" is not.
bool has(const QString& code)
{
    for (const VoucherKind& k : all())
        if (k.code == code) return true;
    return false;
}

const VoucherKind& get(const QString& code)
{
    for (const VoucherKind& k : all())
        if (k.code == code) return k;
    Raise(err::BadArgument, QStringLiteral("VoucherKinds"), QStringLiteral("\"%1\" is no kind of voucher.").arg(code));
}

}  // namespace ovik::vouchers::VoucherKinds
