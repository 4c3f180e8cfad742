#include "VoucherDocument.h"

#include "ItemGridModel.h"

namespace ovik::vouchers {

VoucherBase::VoucherBase(const VoucherKind& kind, QString DocSName, qint64 DocID, bool flgAdd, FieldGridAccess& grCustom,
                         DocNoBox& txtDocNo)
    : kind_(kind), docSName_(std::move(DocSName)), docId_(DocID), flgAdd_(flgAdd), grCustom_(grCustom), txtDocNo_(txtDocNo)
{
}

documents::DocumentRef VoucherBase::ref() const
{
    documents::DocumentRef r;
    r.DocID = docId_;
    r.DocSName = docSName_;
    r.kindCode = kind_.code;
    r.analysisKind = kind_.analysisCode;
    r.formName = kind_.formName;
    r.flgAdd = flgAdd_;
    return r;
}

VoucherDocument::VoucherDocument(const VoucherKind& kind, QString DocSName, qint64 DocID, bool flgAdd,
                                 ItemGridModel& IG, FieldGridAccess& grCustom, DocNoBox& txtDocNo)
    : VoucherBase(kind, std::move(DocSName), DocID, flgAdd, grCustom, txtDocNo), ig_(IG)
{
}

void VoucherDocument::keyNewLines()
{
    for (int r = 1; r <= ig_.Rows(); ++r)
        if (ig_.RowKey(r) == 0) ig_.setRowKey(r, --lastNewKey_);
}

}  // namespace ovik::vouchers
