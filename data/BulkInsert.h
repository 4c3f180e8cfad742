#pragma once

#include "Db.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ovik {

// Rows for one table written in few statements: add() keeps a row, flush()
// writes what is kept, as prepared INSERTs of many rows each (at most
// maxRows rows and maxValues bound values a statement). A flush of more
// than one statement is one transaction, joining the caller's; a refusal
// raises, dooms it, and the kept rows are dropped.
class BulkInsert {
public:
    BulkInsert(const DbConn& conn, const QString& table, const QStringList& columns);
    // A row of values in the columns' order.
    void add(const QVariantList& row);
    void flush();
    int pending() const { return int(rows_.size()); }

    static constexpr int maxRows = 500;
    // Far below what the databases take: the drivers match a statement's
    // placeholders to its values in time that grows with the square of
    // their number, and past a few hundred a statement costs more than the
    // round trips it saves (bench_bulkinsert).
    static constexpr int maxValues = 500;
    // Rows a full statement holds for this many columns.
    static int rowsPerStatement(int columns);

private:
    QSqlQuery& statement(int rows);

    DbConn conn_;
    QString table_;
    QStringList columns_;
    QList<QVariantList> rows_;
    // The text of each shape (rows a statement), kept on the connection.
    QHash<int, QString> statements_;
};

}  // namespace ovik
