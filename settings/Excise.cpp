/*
 * Reads a whole excise reference table into display text. The enum value picks a fixed query, the
 * column names come from the result itself, and each row becomes a list of strings in that same
 * column order.
 */
#include "Excise.h"

#include "Conversions.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ovik::settings {

ExciseRows ReadExciseTable(const DbConn& conn, ExciseTable table)
{
    const QString sql = table == ExciseTable::TariffHeads ? QStringLiteral("SELECT * FROM TAB_TariffHeads ORDER BY TabSrNo")
                                                          : QStringLiteral("SELECT * FROM TAB_ExciseHED ORDER BY TabSrNo");
    QSqlQuery q = conn.exec(sql);
    ExciseRows out;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) out.columns << rec.fieldName(i);
    // NULL becomes an empty cell, so on screen it looks the same as empty text. A date with a time
    // keeps only its date part.
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull()) cells << QString();
            else if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
                cells << v.toDate().toString(ScreenDateFormat);
            else cells << v.toString();
        }
        out.rows << cells;
    }
    return out;
}

}  // namespace ovik::settings
