#include "Vouchers.h"

#include "VoucherForm.h"

namespace ovik::vouchers {

void registerWindows()
{
    using documents::registerDocumentKind;
    registerDocumentKind(QStringLiteral("PAY"), [] { return new frmPAY; });
    registerDocumentKind(QStringLiteral("RCT"), [] { return new frmRCT; });
    registerDocumentKind(QStringLiteral("CrN"), [] { return new frmCrN; });
    registerDocumentKind(QStringLiteral("DrN"), [] { return new frmDrN; });
    registerDocumentKind(QStringLiteral("JV"), [] { return new frmJV; });
}

}  // namespace ovik::vouchers
