#include "Documents.h"

#include "DocumentTotals.h"
#include "Session.h"
#include "TradeDocForm.h"
#include "WindowKeys.h"
#include "frmTrans.h"

namespace ovik::documents {

void registerWindows()
{
    // Its rule is the menu item's: any granted document type.
    shell::WindowRegistry::instance().add(keys::frmTrans, [](const QVariantMap& args) { frmTrans::open(args); });
    registerTradeDocForms();
}

}  // namespace ovik::documents
