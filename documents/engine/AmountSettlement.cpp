/*
 * Keeps the installed amount and stock settlements for the rest of the program, and refuses a save
 * that would break what other documents have settled. Callers must expect a null pointer until
 * something is installed.
 */
#include "AmountSettlement.h"

#include "Conversions.h"
#include "OvikError.h"
#include "RunState.h"
#include "SaveRefused.h"
#include "Settlement.h"

namespace ovik::documents {

namespace {

// Returning a reference to the local static lets one function serve both setting and reading; a
// later install replaces the earlier pointer without deleting it.
AmountSettlement*& installed()
{
    static AmountSettlement* s = nullptr;
    return s;
}

StockSettlement*& installedStock()
{
    static StockSettlement* s = nullptr;
    return s;
}

}  // namespace

void installAmountSettlement(AmountSettlement* settlement)
{
    installed() = settlement;
}

AmountSettlement* amountSettlement()
{
    return installed();
}

void installStockSettlement(StockSettlement* settlement)
{
    installedStock() = settlement;
}

StockSettlement* stockSettlement()
{
    return installedStock();
}

void refuseOutgrownSettlements(const DbConn& conn, qint64 DocID)
{
    if (const auto p = settlement::outgrownPosting(conn, DocID))
        Refuse(QStringLiteral("This document is adjusted against other documents for %1. Change those adjustments first.")
                   .arg(modData::ToScreenAmt(p->settled, rs().opt.op_var_AmtScale)),
               AppTitle);
    // Reached only when no posting is outgrown, as Refuse does not return; one refusal is reported
    // at a time.
    if (const auto l = settlement::outgrownLine(conn, DocID)) refuseSettledLine(l->srNo, l->settled);
}

void refuseSettledLine(int srNo, const Decimal& settled)
{
    Refuse(QStringLiteral("The quantity of line %1 is already adjusted (%2) by other documents.")
               .arg(srNo)
               .arg(modData::ToScreenAmt(settled, rs().opt.op_var_QtyScale)),
           AppTitle);
}

}  // namespace ovik::documents
