/*
 * Looks up field names in RPTFLDsTFDef with one query, both arguments filling its ? placeholders,
 * and gives an empty list when no row matches.
 */
#include "TextFields.h"

#include "Db.h"

#include <QSqlQuery>

namespace ovik::textreports {

QStringList TextFieldNames(const DbConn& conn, const QString& section, const QString& reportType)
{
    QSqlQuery q = conn.exec(
        QStringLiteral("Select * from RPTFLDsTFDef where Section=? AND ReportType=? ORDER BY FLDName"),
        {section, reportType});
    QStringList names;
    while (q.next()) names << q.value(QStringLiteral("FLDName")).toString();
    return names;
}

}  // namespace ovik::textreports
