/*
 * Registers the document windows and opens document forms through that registry, by a key made
 * from the kind. registerWindows has to run before either opening function can find a form.
 * EditDocument is OpenDocumentForm with a record lock taken first.
 */
#include "Documents.h"

#include "AmountAdjustment.h"
#include "StockAdjustment.h"
#include "DocumentTotals.h"
#include "KindRegistry.h"
#include "Locks.h"
#include "TradeDocKind.h"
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
    // The installers are given addresses, so both objects are static and outlive this call.
    installAmountSettlement(&amounts);
    installStockSettlement(&stock);
}

bool OpenDocumentForm(const QString& kind, const QString& DocSName, const QString& DocName, qint64 id, bool add,
                      const QString& user)
{
    // The names cross over here: strDocName carries the short DocSName, while DocName carries the
    // full name.
    QVariantMap args{{QStringLiteral("strDocID"), id},
                     {QStringLiteral("strDocName"), DocSName},
                     {QStringLiteral("flgAdd"), add},
                     {QStringLiteral("strUser"), user},
                     {QStringLiteral("DocName"), DocName}};
    // A kind that captions itself (number and type) keeps its caption.
    const KindFacts* facts = KindRegistry::find(kind);
    // A kind missing from the registry gets the browser's caption as well.
    if (!facts || !facts->ownCaption)
        args.insert(QStringLiteral("Caption"), (add ? QStringLiteral("Adding record to ")
                                                    : QStringLiteral("Editing record to ")) +
                                                   DocName + QStringLiteral(" ..."));
    return shell::WindowRegistry::instance().open(DocumentFormKey(kind), args);
}

bool EditDocument(const QString& kind, const QString& DocSName, const QString& DocName, qint64 id,
                  const QString& user)
{
    modData::RecordLock lock(user, DocSName, id);
    // The form is not tried without the lock. If it refuses to open, the lock is still owned here
    // and ends with this scope; handOver comes only after success.
    if (!lock.held() || !OpenDocumentForm(kind, DocSName, DocName, id, false, user)) return false;
    lock.handOver();
    return true;
}

}  // namespace ovik::documents
