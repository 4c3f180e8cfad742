#pragma once

#include "Db.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ovik {

// Rows for one table written in few statements: add() keeps a row, flush()
// writes what is kept. Run inside the caller's transaction; a refusal
// raises and the kept rows are dropped.
class BulkInsert {
public:
    BulkInsert(const DbConn& conn, const QString& table, const QStringList& columns);
    // A row of values in the columns' order.
    void add(const QVariantList& row);
    void flush();
    int pending() const { return int(rows_.size()); }

private:
    DbConn conn_;
    QString table_;
    QStringList columns_;
    QList<QVariantList> rows_;
};

}  // namespace ovik
