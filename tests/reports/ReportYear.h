#pragma once

#include "CompanyConnection.h"
#include "FinancialYears.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QtTest>

// A year (2026-27 unless given) of a new company made as New Company makes
// it, opened as the company connection; its id, 0 when it could not be opened.
inline qint32 makeReportYear(const QString& sName, const QString& companyName, const QDate& from = QDate(2026, 4, 1),
                             const QDate& to = QDate(2027, 3, 31))
{
    using namespace ovik;
    SystemDb::ensureDatabase(test::server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    YearTemplate::installShippedFiles();
    modData::SetStstUser(QStringLiteral("Admin"), 3);
    companies::YearDetails d;
    d.sName = sName;
    d.sCompName = companyName;
    d.fyStart = from;
    d.fyEnd = to;
    d.addCompany = true;
    d.templateEntry = companies::FileEntry(YearTemplate::StandardName);
    const qint32 fyid = companies::CreateYear(d, [] { return true; });
    return modData::SetCompConnection(QStringLiteral("DB%1").arg(fyid), test::server().server, test::backend()) ? fyid
                                                                                                              : 0;
}
