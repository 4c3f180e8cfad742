#include "modTallyIm.h"

#include "modTally.h"

namespace modTallyIm {

QString CreateStockGroupXML(const QString& company, const TallyStockGroup& g, const QString& action)
{
    return modTally::MasterMessage(company, QStringLiteral("STOCKGROUP"), g.OldName, g.Name, action,
                                   {{QStringLiteral("PARENT"), g.Parent},
                                    {QStringLiteral("COSTINGMETHOD"), g.CostingMethod},
                                    {QStringLiteral("VALUATIONMETHOD"), g.ValuationMethod},
                                    {QStringLiteral("BASEUNITS"), g.BaseUnits},
                                    {QStringLiteral("ADDITIONALUNITS"), g.AdditionalUnits},
                                    {QStringLiteral("ISBATCHWISEON"), g.IsBatchWiseOn},
                                    {QStringLiteral("ISPERISHABLEON"), g.IsPerishableOn},
                                    {QStringLiteral("ISADDABLE"), g.IsAddable},
                                    {QStringLiteral("IGNOREPHYSICALDIFFERENCE"), g.IgnorePhysicalDifference},
                                    {QStringLiteral("IGNORENEGATIVESTOCK"), g.IgnoreNegativeStock},
                                    {QStringLiteral("TREATSALESASMANUFACTURED"), g.TreatSalesAsManufactured},
                                    {QStringLiteral("TREATPURCHASESASCONSUMED"), g.TreatPurchasesAsConsumed},
                                    {QStringLiteral("TREATREJECTSASSCRAP"), g.TreatRejectsAsScrap},
                                    {QStringLiteral("HASMFGDATE"), g.HasMfgDate},
                                    {QStringLiteral("ALLOWUSEOFEXPIREDITEMS"), g.AllowUseOfExpiredItems},
                                    {QStringLiteral("IGNOREBATCHES"), g.IgnoreBatches},
                                    {QStringLiteral("IGNOREGODOWNS"), g.IgnoreGodowns}});
}

QString CreateStockItemXML(const QString& company, const TallyStockItem& i, const QString& action)
{
    return modTally::MasterMessage(company, QStringLiteral("STOCKITEM"), i.OldName, i.Name, action,
                                   {{QStringLiteral("PARENT"), i.Parent},
                                    {QStringLiteral("CATEGORY"), i.Category},
                                    {QStringLiteral("TAXCLASSIFICATIONNAME"), i.TaxClassificationName},
                                    {QStringLiteral("COSTINGMETHOD"), i.CostingMethod},
                                    {QStringLiteral("VALUATIONMETHOD"), i.ValuationMethod},
                                    {QStringLiteral("BASEUNITS"), i.BaseUnits},
                                    {QStringLiteral("ADDITIONALUNITS"), i.AdditionalUnits},
                                    {QStringLiteral("EXCISEITEMCLASSIFICATION"), i.ExciseItemClassification},
                                    {QStringLiteral("ISCOSTCENTRESON"), i.IsCostCentresOn},
                                    {QStringLiteral("ISBATCHWISEON"), i.IsBatchWiseOn},
                                    {QStringLiteral("ISPERISHABLEON"), i.IsPerishableOn},
                                    {QStringLiteral("IGNOREPHYSICALDIFFERENCE"), i.IgnorePhysicalDifference},
                                    {QStringLiteral("IGNORENEGATIVESTOCK"), i.IgnoreNegativeStock},
                                    {QStringLiteral("TREATSALESASMANUFACTURED"), i.TreatSalesAsManufactured},
                                    {QStringLiteral("TREATPURCHASESASCONSUMED"), i.TreatPurchasesAsConsumed},
                                    {QStringLiteral("TREATREJECTSASSCRAP"), i.TreatRejectsAsScrap},
                                    {QStringLiteral("HASMFGDATE"), i.HasMfgDate},
                                    {QStringLiteral("ALLOWUSEOFEXPIREDITEMS"), i.AllowUseOfExpiredItems},
                                    {QStringLiteral("IGNOREBATCHES"), i.IgnoreBatches},
                                    {QStringLiteral("IGNOREGODOWNS"), i.IgnoreGodowns},
                                    {QStringLiteral("ISMRPINCLOFTAX"), i.IsMRPInclOfTax},
                                    {QStringLiteral("REORDERASHIGHER"), i.ReorderAsHigher},
                                    {QStringLiteral("MINORDERASHIGHER"), i.MinOrderAsHigher},
                                    {QStringLiteral("DENOMINATOR"), i.Denominator},
                                    {QStringLiteral("BASICRATEOFEXCISE"), i.BasicRateOfExcise},
                                    {QStringLiteral("RATEOFVAT"), i.RateOfVAT}});
}

}  // namespace modTallyIm
