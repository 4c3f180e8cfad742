#pragma once

// Header only: for programs that link companies/.
#include "CompanyConnection.h"
#include "FinancialYears.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QtTest>

namespace ovik::test {

// The system database as the program's first start leaves it, the shipped
// year templates installed and Admin the system user.
inline void prepareNewCompany()
{
    SystemDb::ensureDatabase(server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    YearTemplate::installShippedFiles();
    modData::SetStstUser(QStringLiteral("Admin"), 3);
}

// What New Company asks for a year (2026-27 unless given) of a new company
// on the standard template.
inline companies::YearDetails newCompanyDetails(const QString& sName, const QString& companyName,
                                                const QDate& from = QDate(2026, 4, 1), const QDate& to = QDate(2027, 3, 31))
{
    companies::YearDetails d;
    d.sName = sName;
    d.sCompName = companyName;
    d.fyStart = from;
    d.fyEnd = to;
    d.addCompany = true;
    d.templateEntry = companies::FileEntry(YearTemplate::StandardName);
    return d;
}

// The year made as New Company makes it, on a system database already
// there; makeDefault answers whether it becomes the user's default year.
inline qint32 makeYear(const companies::YearDetails& d, bool makeDefault = true)
{
    return companies::CreateYear(d, [makeDefault] { return makeDefault; });
}

// The same, the system database prepared first.
inline qint32 createNewCompanyYear(const companies::YearDetails& d, bool makeDefault = true)
{
    prepareNewCompany();
    return makeYear(d, makeDefault);
}

// A year of a new company made as New Company makes it, opened as the
// company connection; its id, 0 when it could not be opened.
inline qint32 newCompanyYear(const QString& sName, const QString& companyName, const QDate& from = QDate(2026, 4, 1),
                             const QDate& to = QDate(2027, 3, 31))
{
    const qint32 fyid = createNewCompanyYear(newCompanyDetails(sName, companyName, from, to));
    return modData::SetCompConnection(QStringLiteral("DB%1").arg(fyid), server().server, backend()) ? fyid : 0;
}

}  // namespace ovik::test
