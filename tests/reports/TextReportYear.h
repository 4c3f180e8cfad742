#pragma once

#include "CompanyConnection.h"
#include "FinancialYears.h"
#include "Parties.h"
#include "RecordStore.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QtTest>

// A year made as New Company makes it, opened as the company connection,
// with parties as the party dialog saves them ("Party 01" ... in order).
inline void makeTextReportYear(int parties)
{
    using namespace ovik;
    SystemDb::ensureDatabase(test::server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    YearTemplate::installShippedFiles();
    modData::SetStstUser(QStringLiteral("Admin"), 3);
    companies::YearDetails d;
    d.sName = QStringLiteral("TR");
    d.sCompName = QStringLiteral("Text Traders");
    d.fyStart = QDate(2026, 4, 1);
    d.fyEnd = QDate(2027, 3, 31);
    d.addCompany = true;
    d.templateEntry = companies::FileEntry(YearTemplate::StandardName);
    const qint32 fyid = companies::CreateYear(d, [] { return true; });
    QVERIFY(modData::SetCompConnection(QStringLiteral("DB%1").arg(fyid), test::server().server, test::backend()));
    for (int i = 1; i <= parties; ++i) {
        masters::PartyDetails p;
        p.id = modData::NextId(cnCompany(), QStringLiteral("TAB_Parties"));
        p.kind = QStringLiteral("Customer");
        p.code = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        p.name = QStringLiteral("Party %1").arg(i, 2, 10, QLatin1Char('0'));
        masters::SaveParty(cnCompany(), p, true, {}, QStringLiteral("Admin"));
    }
}
