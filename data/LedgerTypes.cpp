/*
 * Translates ledger types between short codes and stored names, and applies lists of codes such as
 * "CR;CS;" to accounts. One table serves both directions. DocAccountCondition turns each code of a
 * list into its name and builds an SQL condition on LedgerType, while IsValidDocAccount goes the
 * other way, turning one account's type into its code and looking for it in the list. In both, a
 * ";" ends a code, so text after the last one is ignored.
 */
#include "PickList.h"

#include "OvikError.h"
#include "SqlText.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace modData {

namespace {

// The ledger types by their codes, the names as accounts store them
// (LedgerTypes.LedgerType).
const QList<QPair<QString, QString>>& ledgerTypes()
{
    // Built on the first call and then shared by reference. The codes must stay in upper case,
    // because callers convert theirs to upper case and nameOfCode compares exactly.
    static const QList<QPair<QString, QString>> types = {
        {QStringLiteral("A"), QStringLiteral("Asset")},
        {QStringLiteral("B"), QStringLiteral("Bank")},
        {QStringLiteral("C"), QStringLiteral("Cash")},
        {QStringLiteral("CA"), QStringLiteral("Capital Account")},
        {QStringLiteral("CR"), QStringLiteral("Customer")},
        {QStringLiteral("CS"), QStringLiteral("Customer-Supplier")},
        {QStringLiteral("D-A"), QStringLiteral("Deposit (Asset)")},
        {QStringLiteral("DEX"), QStringLiteral("Direct Expense")},
        {QStringLiteral("DIN"), QStringLiteral("Direct Income")},
        {QStringLiteral("E"), QStringLiteral("Expense")},
        {QStringLiteral("FA"), QStringLiteral("Fixed Asset")},
        {QStringLiteral("I"), QStringLiteral("Income")},
        {QStringLiteral("IDN"), QStringLiteral("Indirect Income")},
        {QStringLiteral("IEX"), QStringLiteral("Indirect Expense")},
        {QStringLiteral("INV"), QStringLiteral("Investment")},
        {QStringLiteral("L"), QStringLiteral("Liability")},
        {QStringLiteral("LN-A"), QStringLiteral("Loan (Asset)")},
        {QStringLiteral("ME-A"), QStringLiteral("Misc.Expenses (Asset)")},
        {QStringLiteral("O"), QStringLiteral("Overdraft")},
        {QStringLiteral("PAC"), QStringLiteral("Purchase Account")},
        {QStringLiteral("PL"), QStringLiteral("Profit & Loss Account")},
        {QStringLiteral("PR"), QStringLiteral("Provision")},
        {QStringLiteral("SL"), QStringLiteral("Secured Loan")},
        {QStringLiteral("SAC"), QStringLiteral("Sales Account")},
        {QStringLiteral("SP"), QStringLiteral("Surplus")},
        {QStringLiteral("SR"), QStringLiteral("Supplier")},
        {QStringLiteral("STK"), QStringLiteral("Stock-in-Hand")},
        {QStringLiteral("SU"), QStringLiteral("Suspense Account")},
        {QStringLiteral("TX"), QStringLiteral("Tax")},
        {QStringLiteral("UL"), QStringLiteral("Unsecured Loan")},
    };
    return types;
}

// A code the table does not have comes back unchanged, so the caller gets a text to compare with
// in either case.
QString nameOfCode(const QString& code)
{
    for (const auto& [c, n] : ledgerTypes())
        if (c == code) return n;
    return code;
}

// The codes of a list: each piece ended by a ";", trimmed, in upper case.
QStringList codesOf(const QString& CodeList)
{
    QStringList out;
    // The cut at the last ";" drops an unfinished piece: "SAC; cr;X" gives SAC and CR, and a text
    // without any ";" gives no codes.
    const qsizetype last = CodeList.lastIndexOf(u';');
    if (last < 0) return out;
    for (const QString& piece : CodeList.left(last).split(u';')) {
        const QString code = piece.trimmed().toUpper();
        if (!code.isEmpty()) out << code;
    }
    return out;
}

}  // namespace

// An empty list gives an empty condition. "CR;CS;" gives " LedgerType='Customer' OR
// LedgerType='Customer-Supplier'"; each term brings its own leading blank, which is why the
// joining text has none after OR. The pieces are not trimmed, so a code has to follow its ";"
// directly.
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
            const QString name = nameOfCode(upper);
            terms << QStringLiteral(" LedgerType='") + ovik::literalText(name) + u'\'';
        }
        return ovik::ListCondition(terms.join(QStringLiteral(" OR")));
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("DocAccountCondition"));
        return ovik::ListCondition(QString());
    }
}

// Takes a name in any letter case, or a code: "customer" gives CR through the table, and "cr"
// matches no name and falls through to its upper-case form, also CR. An unknown type likewise
// comes back in upper case.
QString GetLedgerTypeCode(const QString& LedgerType)
{
    const QString upper = LedgerType.toUpper();
    for (const auto& [c, n] : ledgerTypes())
        if (n.toUpper() == upper) return c;
    return upper;
}

// The code has to be in upper case already: "CR" gives "Customer", but "cr" comes back as it is.
QString GetLedgerTypeName(const QString& Code)
{
    return nameOfCode(Code);
}

bool IsValidDocAccount(const QString& LedgerType, const QString& CodeList)
{
    // The types a list must name; any other type passes a list that is not
    // empty. Codes are compared whole: "SAC;" does not name CASH.
    static const QStringList named{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                   QStringLiteral("CR"), QStringLiteral("CS"), QStringLiteral("E"),
                                   QStringLiteral("I"), QStringLiteral("L"), QStringLiteral("O"),
                                   QStringLiteral("SR")};
    const QStringList codes = codesOf(CodeList);
    const QString code = GetLedgerTypeCode(LedgerType);
    // With the list "CR;CS;", Customer passes and Bank is refused, since both are among the named
    // types. Tax (TX) is not, so it passes because the list holds a code. A list without codes
    // refuses every type on either path.
    if (named.contains(code)) return codes.contains(code);
    return !codes.isEmpty();
}

}  // namespace modData
