#include "Vouchers.h"

#include "SingleVoucherForm.h"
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
    registerDocumentKind(QStringLiteral("RCTS"), [] { return new frmRCTS; });
    registerDocumentKind(QStringLiteral("PAYS"), [] { return new frmPAYS; });
    registerDocumentKind(QStringLiteral("CD"), [] { return new frmCD; });
    registerDocumentKind(QStringLiteral("CW"), [] { return new frmCW; });
    registerDocumentKind(QStringLiteral("CT"), [] { return new frmCT; });
    registerDocumentKind(QStringLiteral("BT"), [] { return new frmBT; });
}

}  // namespace ovik::vouchers
