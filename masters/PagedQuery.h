#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ovik::masters {

// A SELECT read a page at a time, each page one bounded statement run to
// its end, in a total order: the query's own, then its first column (the
// key), so that every row shows once however the pages fall. A filter
// narrows it to the rows whose column starts with a typed text.
class PagedQuery {
public:
    PagedQuery() = default;
    // Reads the names of the result's columns; raises when the database
    // refuses the query. binds are the query's own "?" values.
    PagedQuery(const DbConn& conn, const QString& query, const QVariantList& binds = {});

    bool isValid() const { return !columns_.isEmpty(); }
    // The result's column names, as the database gives them.
    const QStringList& columns() const { return columns_; }
    // Only the rows whose column starts with typed ("%" and "_" are
    // wildcards, case ignored); "" lists every row.
    void setFilter(int column, const QString& typed);
    // Up to count rows from offset on, each the query's columns.
    QList<QVariantList> page(qsizetype offset, int count) const;
    // The first column is a unique key, never NULL: where the backend reads
    // pages faster so, a page takes its keys first and only then the shown
    // columns of those rows.
    void setUniqueKey(bool on) { uniqueKey_ = on; }
    // The statement page() runs, for tests and the benchmark.
    QString pageSql(QVariantList* binds = nullptr) const;

private:
    DbConn conn_;
    QString inner_;              // the query, its order columns added
    QVariantList innerBinds_;
    QStringList columns_;
    QStringList order_;          // outer ORDER BY items
    QString filter_;
    QVariantList filterBinds_;
    bool uniqueKey_ = false;
};

}  // namespace ovik::masters
