#pragma once

#include "ShippedReports.h"

// The statements a shop reads every day, shipped in every new year as
// designed reports of the catalogue: "Account Ledger" (an account from one
// date to another: its opening, each posting and the running balance, its
// closing), "Trial Balance" (every account with a balance as on a date, in
// its group, in a Dr or a Cr column) and "Stock Summary" (each item's
// opening, inward, outward and closing quantity in its stock unit, by
// location, as on a date). Their parameters are the placeholders of their
// queries, laid out by the parameters dialog from the shared definitions.
namespace ovik::reports::shipped {

inline constexpr qint32 AccountLedgerId = FirstShippedId + 1;
inline constexpr qint32 TrialBalanceId = FirstShippedId + 2;
inline constexpr qint32 StockSummaryId = FirstShippedId + 3;

// The shared definitions of the placeholders "Account", "FromDate",
// "ToDate" and "AsOnDate".
QList<Parameter> statementParameters();
QList<ShippedReport> statements();

// The row file of the statements, as templates/rows holds it.
inline const QString StatementsFile = QStringLiteral("26-statements.sql");
QString statementsScript();

}  // namespace ovik::reports::shipped
