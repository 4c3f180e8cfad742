/*
 * Gathers rows and writes them as multi-row prepared INSERTs. add() only checks a row's width and
 * keeps it; flush() cuts the kept rows into blocks and asks statement() for a query that fits each
 * block's size. Nothing reaches the database before flush(), and rows still pending when the
 * object goes away are lost.
 */
#include "BulkInsert.h"

#include "OvikError.h"
#include "SqlText.h"
#include "Transaction.h"

namespace ovik {

BulkInsert::BulkInsert(const DbConn& conn, const QString& table, const QStringList& columns)
    : conn_(conn), table_(table), columns_(columns)
{
    const QString source = QStringLiteral("BulkInsert");
    if (columns_.isEmpty()) Raise(err::BadArgument, source, QStringLiteral("No columns for %1.").arg(table_));
    // Table and column names go into the SQL as text, since only values can be bound.
    requireIdentifier(table_, source);
    for (const QString& c : columns_) requireIdentifier(c, source);
}

int BulkInsert::rowsPerStatement(int columns)
{
    // 7 columns give 500 / 7 = 71 rows; 600 columns would give 0, so one row is the least.
    return std::max(1, std::min(maxRows, maxValues / std::max(1, columns)));
}

void BulkInsert::add(const QVariantList& row)
{
    if (row.size() != columns_.size())
        Raise(5, QStringLiteral("BulkInsert"), QStringLiteral("A row of %1 values for %2 columns.").arg(row.size()).arg(columns_.size()));
    rows_.append(row);
}

QSqlQuery& BulkInsert::statement(int rows)
{
    auto it = statements_.find(rows);
    if (it != statements_.end()) return conn_.kept(*it);
    QString marks = QStringLiteral("(?");
    for (int i = 1; i < columns_.size(); ++i) marks += QStringLiteral(", ?");
    marks += u')';
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table_, columns_.join(QStringLiteral(", ")));
    sql.reserve(sql.size() + rows * (marks.size() + 2));
    for (int r = 0; r < rows; ++r) {
        if (r > 0) sql += QStringLiteral(", ");
        sql += marks;
    }
    // Kept on the connection (looked up each time: a reopening lets go of
    // it): every save would otherwise prepare its statements again, and one
    // of hundreds of values costs more to prepare than to run.
    return conn_.kept(*statements_.insert(rows, sql));
}

void BulkInsert::flush()
{
    if (rows_.isEmpty()) return;
    // The rows leave the member first, so a write that raises leaves nothing behind for the next
    // flush.
    const QList<QVariantList> rows = std::move(rows_);
    rows_.clear();
    const int perStatement = rowsPerStatement(int(columns_.size()));
    const auto write = [&] {
        QVariantList binds;
        for (qsizetype at = 0; at < rows.size(); at += perStatement) {
            // 1000 rows of 7 columns make 14 statements of 71 rows and a last one of 6, so only
            // two shapes are prepared.
            const int n = int(std::min<qsizetype>(perStatement, rows.size() - at));
            binds.clear();
            binds.reserve(qsizetype(n) * columns_.size());
            for (int r = 0; r < n; ++r) binds << rows[at + r];
            QSqlQuery& q = statement(n);
            conn_.execPreparedWrite(q, binds);
            q.finish();
        }
    };
    if (rows.size() <= perStatement) {
        write();
        return;
    }
    TransactionScope tx(conn_);
    write();
    tx.commit();
}

}  // namespace ovik
