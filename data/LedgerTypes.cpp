#include "PickList.h"

#include "OvikError.h"
#include "SqlText.h"

#include <QHash>

namespace modData {

namespace {

// The ledger types by their codes.
const QHash<QString, QString>& ledgerTypeNames()
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("A"), QStringLiteral("ASSET")},
        {QStringLiteral("B"), QStringLiteral("BANK")},
        {QStringLiteral("C"), QStringLiteral("CASH")},
        {QStringLiteral("CA"), QStringLiteral("CAPITAL ACCOUNT")},
        {QStringLiteral("CR"), QStringLiteral("CUSTOMER")},
        {QStringLiteral("CS"), QStringLiteral("CUSTOMER-SUPPLIER")},
        {QStringLiteral("D-A"), QStringLiteral("DEPOSIT (ASSET)")},
        {QStringLiteral("DEX"), QStringLiteral("DIRECT EXPENSE")},
        {QStringLiteral("DIN"), QStringLiteral("DIRECT INCOME")},
        {QStringLiteral("E"), QStringLiteral("EXPENSE")},
        {QStringLiteral("FA"), QStringLiteral("FIXED ASSET")},
        {QStringLiteral("I"), QStringLiteral("INCOME")},
        {QStringLiteral("IDN"), QStringLiteral("INDIRECT INCOME")},
        {QStringLiteral("IEX"), QStringLiteral("INDIRECT EXPENSE")},
        {QStringLiteral("INV"), QStringLiteral("INVESTMENT")},
        {QStringLiteral("L"), QStringLiteral("LIABILITY")},
        {QStringLiteral("LN-A"), QStringLiteral("LOAN (ASSET)")},
        {QStringLiteral("ME-A"), QStringLiteral("MISC.EXPENSES (ASSET)")},
        {QStringLiteral("O"), QStringLiteral("OVERDRAFT")},
        {QStringLiteral("PAC"), QStringLiteral("PURCHASE ACCOUNT")},
        {QStringLiteral("PL"), QStringLiteral("PROFIT & LOSS ACCOUNT")},
        {QStringLiteral("PR"), QStringLiteral("PROVISION")},
        {QStringLiteral("SL"), QStringLiteral("SECURED LOAN")},
        {QStringLiteral("SAC"), QStringLiteral("SALES ACCOUNT")},
        {QStringLiteral("SP"), QStringLiteral("SURPLUS")},
        {QStringLiteral("SR"), QStringLiteral("SUPPLIER")},
        {QStringLiteral("STK"), QStringLiteral("STOCK-IN-HAND")},
        {QStringLiteral("SU"), QStringLiteral("SUSPENSE ACCOUNT")},
        {QStringLiteral("TX"), QStringLiteral("TAX")},
        {QStringLiteral("UL"), QStringLiteral("UNSECURED LOAN")},
    };
    return names;
}

}  // namespace

ovik::ListCondition DocAccountCondition(const QString& CodeList)
{
    try {
        if (CodeList.isEmpty()) return ovik::ListCondition(QString());
        const qsizetype last = CodeList.lastIndexOf(u';');
        if (last < 0)
            ovik::Raise(ovik::err::BadArgument, QStringLiteral("modData"),
                        QStringLiteral("The ledger-type list \"%1\" has no \";\".").arg(CodeList));
        QStringList terms;
        for (const QString& code : CodeList.left(last).split(u';')) {
            const QString upper = code.toUpper();
            const QString name = ledgerTypeNames().value(upper, upper);
            terms << QStringLiteral(" LedgerType='") + ovik::literalText(name) + u'\'';
        }
        return ovik::ListCondition(terms.join(QStringLiteral(" OR")));
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("DocAccountCondition"));
        return ovik::ListCondition(QString());
    }
}

}  // namespace modData
