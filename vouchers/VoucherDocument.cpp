/*
 * Binds an open voucher by reference to the models its form owns and hands added lines negative
 * keys.
 */
#include "VoucherDocument.h"

#include "ItemGridModel.h"

namespace ovik::vouchers {

VoucherBase::VoucherBase(const VoucherKind& kind, QString DocSName, qint64 DocID, bool flgAdd, FieldGridAccess& grCustom,
                         DocNoBox& txtDocNo)
    : DocumentBase({DocID, std::move(DocSName), kind.code, kind.formName, flgAdd, kind.analysisCode}),
      kind_(kind),
      grCustom_(grCustom),
      txtDocNo_(txtDocNo)
{
}

VoucherDocument::VoucherDocument(const VoucherKind& kind, QString DocSName, qint64 DocID, bool flgAdd,
                                 ItemGridModel& IG, FieldGridAccess& grCustom, DocNoBox& txtDocNo)
    : VoucherBase(kind, std::move(DocSName), DocID, flgAdd, grCustom, txtDocNo), ig_(IG)
{
}

void VoucherDocument::keyNewLines()
{
    // Zero marks a line without a key. Row keys 1, 2, 0, 0 become 1, 2, -1, -2, and a second call
    // then changes nothing.
    for (int r = 1; r <= ig_.Rows(); ++r)
        if (ig_.RowKey(r) == 0) ig_.setRowKey(r, --lastNewKey_);
}

}  // namespace ovik::vouchers
