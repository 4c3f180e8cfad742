#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>

// Companies: the system COMP rows and the rename of a company in every
// year database that carries it.
namespace ovik::companies {

struct CompanyYear {
    qint32 fyid = 0;
    QString from;  // dd/mm/yyyy
    QString to;
    QString serverName;
    bool hidden = false;
};
QList<CompanyYear> CompanyYears(const DbConn& sys, const QString& sName);

bool CompanyNameExists(const DbConn& sys, const QString& name);
bool ShortNameExists(const DbConn& sys, const QString& sName);
void AddCompany(const DbConn& sys, const QString& name, const QString& sName);
// Renames the company in the system database and in each of its years'
// databases, each on its own server. Returns the year databases that could
// not be reached (each failure is reported as it happens).
QStringList RenameCompany(const DbConn& sys, const QString& name, const QString& sName);

}  // namespace ovik::companies
