/*
 * Ties trading codes to factories that create their windows. registerTradeDocForms passes the
 * codes one by one to registerTradeKind, which looks up the kind, registers the factory and, for a
 * kind with charge or terms lines, adds designed grid settings. The terms grid's filler is
 * installed last.
 */
#include "TradeDocForm.h"

#include "ItemGridSettings.h"
#include "Terms.h"
#include "frmChallan.h"
#include "frmEII.h"
#include "frmFSP.h"
#include "frmMeterSale.h"
#include "frmOrder.h"
#include "frmPOS.h"
#include "frmQuotation.h"
#include "frmReturn.h"

// The trading family's window registration: its forms by code; the kinds'
// facts come from TradeDocKinds through the kinds' registry.
namespace ovik::documents {

void registerTradeKind(const QString& code, DocumentFormFactory factory)
{
    // The lookup comes first, so a code that the kinds' table lacks raises an error before its
    // factory is registered.
    const TradeDocKind& kind = TradeDocKinds::get(code);
    registerDocumentKind(code, std::move(factory));
    // Terms passes this test as well as Charges: QI, whose mode is Terms, gets "IC" settings under
    // frmQI just as II does under frmII.
    if (kind.charges.mode != ChargeMode::None)
        ItemGridSettings::registerDesigned(kind.formName, QStringLiteral("IC"),
                                           {{QStringLiteral("Cols"), 3}, {QStringLiteral("AutoNumbering"), false}});
}

void registerTradeDocForms()
{
    registerTradeKind(QStringLiteral("II"), [] { return new frmII; });
    registerTradeKind(QStringLiteral("IR"), [] { return new frmIR; });
    registerTradeKind(QStringLiteral("EII"), [] { return new frmEII; });
    // registerTradeKind adds settings for "IC" alone, so the "IA" grid needs its own call; frmEII
    // ends up with both.
    ItemGridSettings::registerDesigned(QStringLiteral("frmEII"), QStringLiteral("IA"),
                                       {{QStringLiteral("Cols"), 3}, {QStringLiteral("AutoNumbering"), false}});
    registerTradeKind(QStringLiteral("QI"), [] { return new frmQI; });
    registerTradeKind(QStringLiteral("QR"), [] { return new frmQR; });
    registerTradeKind(QStringLiteral("SR"), [] { return new frmSR; });
    registerTradeKind(QStringLiteral("PR"), [] { return new frmPR; });
    registerTradeKind(QStringLiteral("PPSP"), [] { return new frmPPSP; });
    registerTradeKind(QStringLiteral("SPSP"), [] { return new frmSPSP; });
    // No document type list names these; a type's FormType opens them.
    registerTradeKind(QStringLiteral("FSP"), [] { return new frmFSP; });
    registerTradeKind(QStringLiteral("POS"), [] { return new frmPOS; });
    registerTradeKind(QStringLiteral("POI"), [] { return new frmPOI; });
    registerTradeKind(QStringLiteral("POR"), [] { return new frmPOR; });
    registerTradeKind(QStringLiteral("CBI"), [] { return new frmCBI; });
    registerTradeKind(QStringLiteral("CBR"), [] { return new frmCBR; });
    registerTradeKind(QStringLiteral("CNBI"), [] { return new frmCNBI; });
    registerTradeKind(QStringLiteral("CNBR"), [] { return new frmCNBR; });
    setTermsGridFiller(settings::FillTermsFromTemplate);
}

}  // namespace ovik::documents
