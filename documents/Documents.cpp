#include "Documents.h"

#include "AmountAdjustment.h"
#include "StockAdjustment.h"
#include "DocumentTotals.h"
#include "ProductionForm.h"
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
    registerProductionForms();
    // The settlements of amounts and quantities the document forms offer.
    static AmountAdjustments amounts;
    static StockAdjustments stock;
    installAmountSettlement(&amounts);
    installStockSettlement(&stock);
}

}  // namespace ovik::documents
