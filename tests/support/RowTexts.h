#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>

namespace ovik::test {

// Each row of a query as one text: %1 to %9 of pattern stand for its
// columns in order, each written as its letter in kinds says: 'i' a whole
// number, 's' the text, 'd' an exact decimal, 'g' a number to 15
// significant digits, 'f' to 6 (as QString::arg writes a double), 'D' an
// ISO date or NULL.
inline QStringList rowTexts(const DbConn& c, const QString& pattern, const char* kinds, const QString& sql,
                            const QVariantList& binds = {})
{
    QStringList out;
    QSqlQuery q = c.exec(sql, binds);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; kinds[i]; ++i) {
            const QVariant v = q.value(i);
            switch (kinds[i]) {
            case 'i': cells << QString::number(v.toLongLong()); break;
            case 'd': cells << Decimal::fromVariant(v).toString(); break;
            case 'g': cells << QString::number(v.toDouble(), 'g', 15); break;
            case 'f': cells << QString::number(v.toDouble(), 'g', 6); break;
            case 'D': cells << (v.isNull() ? QStringLiteral("NULL") : v.toDate().toString(Qt::ISODate)); break;
            default: cells << v.toString(); break;
            }
        }
        // One pass, as QString::arg with every value at once.
        QString text;
        for (int i = 0; i < pattern.size(); ++i) {
            const int n = i + 1 < pattern.size() && pattern[i] == u'%' ? pattern[i + 1].digitValue() : -1;
            if (n >= 1 && n <= cells.size()) {
                text += cells[n - 1];
                ++i;
            } else {
                text += pattern[i];
            }
        }
        out << text;
    }
    return out;
}

}  // namespace ovik::test
