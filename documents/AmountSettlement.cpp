/*
 * Keeps one program-wide pointer to the installed settlement, null until one is installed and not
 * deleted here.
 */
#include "AmountSettlement.h"

namespace ovik::documents {

namespace {

AmountSettlement*& installed()
{
    static AmountSettlement* s = nullptr;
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

}  // namespace ovik::documents
