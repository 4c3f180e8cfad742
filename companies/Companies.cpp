/*
 * Looks up, adds and renames companies through the system connection the caller passes in. Names
 * and short names are trimmed before they reach a query, so lookups and inserts agree on the same
 * text. A rename reuses the year lookup to reach each year's own database.
 */
#include "Companies.h"

#include "Conversions.h"
#include "DbAdmin.h"
#include "FinancialYears.h"
#include "OvikError.h"

namespace ovik::companies {

QList<CompanyYear> CompanyYears(const DbConn& sys, const QString& sName)
{
    QList<CompanyYear> out;
    // A blank short name gives an empty list without a query.
    if (sName.trimmed().isEmpty()) return out;
    QSqlQuery q = sys.exec(QStringLiteral("SELECT FYID, FYFrom, FYTo, ServerName, Hidden FROM COMPFY WHERE CompSName = ? "
                                          "ORDER BY FYFrom"),
                           {sName.trimmed()});
    while (q.next())
        out << CompanyYear{q.value(0).toInt(), modData::DateFromDb(q.value(1)).toString(ovik::ScreenDateFormat),
                           modData::DateFromDb(q.value(2)).toString(ovik::ScreenDateFormat), q.value(3).toString(),
                           q.value(4).toInt() != 0};
    return out;
}

bool CompanyNameExists(const DbConn& sys, const QString& name)
{
    return sys.scalar(QStringLiteral("SELECT 1 FROM COMP WHERE CompName = ?"), {name.trimmed()}).isValid();
}

bool ShortNameExists(const DbConn& sys, const QString& sName)
{
    return sys.scalar(QStringLiteral("SELECT 1 FROM COMP WHERE CompSName = ?"), {sName.trimmed()}).isValid();
}

void AddCompany(const DbConn& sys, const QString& name, const QString& sName)
{
    sys.exec(QStringLiteral("INSERT INTO COMP (CompName, CompSName) VALUES (?, ?)"), {name.trimmed(), sName.trimmed()});
}

// The system row changes first, then the year databases one by one. A year with id 12 is addressed
// as DB12; if its update reports false, DB12 joins the returned list and the loop goes on.
QStringList RenameCompany(const DbConn& sys, const QString& name, const QString& sName)
{
    sys.exec(QStringLiteral("UPDATE COMP SET CompName = ? WHERE CompSName = ?"), {name.trimmed(), sName.trimmed()});
    QStringList failed;
    for (const CompanyYear& y : CompanyYears(sys, sName)) {
        const QString db = QStringLiteral("DB") + QString::number(y.fyid);
        if (!modDMO::BackupDB(db, QStringLiteral("UPDATE COMP SET C_Name = ? WHERE C_SName = ?"),
                              {name.trimmed(), sName.trimmed()}, YearServer(sys, y.fyid).server))
            failed << db;
    }
    return failed;
}

}  // namespace ovik::companies
