#include "VoucherDocument.h"

#include "ItemGridModel.h"

namespace ovik::vouchers {

VoucherDocument::VoucherDocument(const VoucherKind& kind, QString DocSName, qint64 DocID, bool flgAdd,
                                 ItemGridModel& IG, FieldGridAccess& grCustom, DocNoBox& txtDocNo)
    : kind_(kind),
      docSName_(std::move(DocSName)),
      docId_(DocID),
      flgAdd_(flgAdd),
      ig_(IG),
      grCustom_(grCustom),
      txtDocNo_(txtDocNo)
{
}

documents::DocumentRef VoucherDocument::ref() const
{
    documents::DocumentRef r;
    r.DocID = docId_;
    r.DocSName = docSName_;
    r.kindCode = kind_.customFieldKey;
    r.formName = kind_.formName;
    r.flgAdd = flgAdd_;
    return r;
}

void VoucherDocument::keyNewLines()
{
    for (int r = 1; r <= ig_.Rows(); ++r)
        if (ig_.RowKey(r) == 0) ig_.setRowKey(r, --lastNewKey_);
}

}  // namespace ovik::vouchers
