#include "VoucherKind.h"

#include "OvikError.h"

namespace ovik::vouchers::VoucherKinds {

namespace {

VoucherKind row(const char* code, const char* caption, const char* numberLabel, const char* lineSign,
                const char* headerSign, const char* cheque, bool maximised, bool keyPreview, NarrationFrame frame,
                const char* reference)
{
    const QString c = QString::fromLatin1(code);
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
                       QString::fromLatin1(reference)};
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
    };
}

}  // namespace

const QList<VoucherKind>& all()
{
    static const QList<VoucherKind> kinds = makeKinds();
    return kinds;
}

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
