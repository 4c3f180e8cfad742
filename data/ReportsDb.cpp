/*
 * Hands the table script built into the program as a Qt resource to SystemDb, which creates on the
 * given connection the tables it lacks.
 */
#include "ReportsDb.h"

#include "OvikError.h"
#include "SystemDb.h"

#include <QFile>

namespace ovik::ReportsDb {

QString schemaSource()
{
    QFile f(QStringLiteral(":/ovik/sql/Raports.sql"));
    if (!f.open(QIODevice::ReadOnly))
        Raise(err::FileError, AppTitle, QStringLiteral("The schema of the report database is missing."));
    return QString::fromUtf8(f.readAll());
}

void createTables(const DbConn& conn)
{
    SystemDb::createMissingTables(conn, schemaSource());
}

}  // namespace ovik::ReportsDb
