/*
 * Carriers for one stock group and one stock item, and the two functions that turn a carrier, a
 * company and an action into a message returned as a string.
 */
#pragma once

#include <QString>

// The builders of the stock-group and stock-item messages.
namespace modTallyIm {

struct TallyStockGroup {
    QString OldName, Name, Parent, CostingMethod, ValuationMethod, BaseUnits, AdditionalUnits, IsBatchWiseOn,
        IsPerishableOn, IsAddable, IgnorePhysicalDifference, IgnoreNegativeStock, TreatSalesAsManufactured,
        TreatPurchasesAsConsumed, TreatRejectsAsScrap, HasMfgDate, AllowUseOfExpiredItems, IgnoreBatches,
        IgnoreGodowns;
};

// Every field is text, flags and figures such as Denominator and RateOfVAT included, so the type
// checks no format. A field that is not filled in stays a null QString, not a default such as zero
// or "No".
struct TallyStockItem {
    QString OldName, Name, AdditionalUnits, AllowUseOfExpiredItems, BaseUnits, BasicRateOfExcise, Category,
        CostingMethod, Denominator, ExciseItemClassification, Parent, MinOrderAsHigher, HasMfgDate, IgnoreBatches,
        IgnoreGodowns, IgnoreNegativeStock, IgnorePhysicalDifference, IsBatchWiseOn, IsCostCentresOn, IsMRPInclOfTax,
        IsPerishableOn, ReorderAsHigher, RateOfVAT, TaxClassificationName, TreatSalesAsManufactured,
        TreatPurchasesAsConsumed, TreatRejectsAsScrap, ValuationMethod;
};

QString CreateStockGroupXML(const QString& company, const TallyStockGroup& g, const QString& action);
QString CreateStockItemXML(const QString& company, const TallyStockItem& i, const QString& action);

}  // namespace modTallyIm
