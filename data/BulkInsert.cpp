#include "BulkInsert.h"

#include "OvikError.h"
#include "SqlText.h"

#include <QSqlQuery>

namespace ovik {

BulkInsert::BulkInsert(const DbConn& conn, const QString& table, const QStringList& columns)
    : conn_(conn), table_(table), columns_(columns)
{
}

void BulkInsert::add(const QVariantList& row)
{
    if (row.size() != columns_.size())
        Raise(5, QStringLiteral("BulkInsert"), QStringLiteral("A row of %1 values for %2 columns.").arg(row.size()).arg(columns_.size()));
    rows_.append(row);
}

void BulkInsert::flush()
{
    if (rows_.isEmpty()) return;
    QStringList marks;
    for (int i = 0; i < columns_.size(); ++i) marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table_, columns_.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const QList<QVariantList> rows = std::move(rows_);
    rows_.clear();
    QSqlQuery q = conn_.prepare(sql);
    for (const QVariantList& row : rows) {
        QVariantList binds;
        binds.reserve(row.size());
        for (const QVariant& v : row) binds << bindable(v);
        conn_.execPrepared(q, binds);
    }
}

}  // namespace ovik
