#pragma once

#include "Parties.h"
#include "RecordStore.h"
#include "NewCompanyYear.h"

#include <QtTest>

// A year made as New Company makes it, opened as the company connection,
// with parties as the party dialog saves them ("Party 01" ... in order).
inline void makeTextReportYear(int parties)
{
    using namespace ovik;
    QVERIFY(ovik::test::newCompanyYear(QStringLiteral("TR"), QStringLiteral("Text Traders")) > 0);
    for (int i = 1; i <= parties; ++i) {
        masters::PartyDetails p;
        p.id = modData::NextId(cnCompany(), QStringLiteral("TAB_Parties"));
        p.kind = QStringLiteral("Customer");
        p.code = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        p.name = QStringLiteral("Party %1").arg(i, 2, 10, QLatin1Char('0'));
        masters::SaveParty(cnCompany(), p, true, {}, QStringLiteral("Admin"));
    }
}
