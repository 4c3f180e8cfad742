#pragma once

// What the print formats' tests print from: a year made as New Company
// makes it, the report runtime installed, signed in with every voucher kind
// granted, stock items and a credit customer saved as their dialogs save
// them. Header only: for programs that link vouchers/ and masters/.
#include "FormFixture.h"
#include "Items.h"
#include "Parties.h"
#include "ReportDataProvider.h"
#include "NewCompanyYear.h"
#include "Vouchers.h"

#include <utility>

namespace ovik::test {

// The year, its items (id and name, in "Nos" on the sales account) and the
// customer "Acme Traders" of "12 Mill Road" under partyId: the customer's
// account, 0 when the year could not be made.
inline qint64 makePrintingYear(const QString& sName, const QDate& day, std::initializer_list<std::pair<qint64, const char*>> items,
                               qint64 partyId)
{
    if (!ovik::test::newCompanyYear(sName, QStringLiteral("Ravi's Traders"))) return 0;
    const DbConn c = cnCompany();
    reports::installReportRuntime();
    startSession(c, day);
    vouchers::registerWindows();
    if (!grantDocTypes(c, {u"RCT"_qs, u"PAY"_qs, u"JV"_qs, u"CrN"_qs, u"DrN"_qs, u"CD"_qs, u"CW"_qs, u"CT"_qs, u"BT"_qs}))
        return 0;
    for (const auto& [id, name] : items) {
        masters::ItemDetails item;
        item.id = id;
        item.name = QString::fromLatin1(name);
        item.code = item.name.left(1);
        item.sAccId = 2;
        item.stockUnit = QStringLiteral("Nos");
        masters::SaveItem(c, item, true, {}, {});
    }
    masters::PartyDetails p;
    p.id = partyId;
    p.kind = QStringLiteral("Customer");
    p.name = QStringLiteral("Acme Traders");
    p.bAddress = QStringLiteral("12 Mill Road");
    p.credit = true;
    return masters::SaveParty(c, p, true, {}, QStringLiteral("Asha"));
}

}  // namespace ovik::test
