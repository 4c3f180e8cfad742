/*
 * Wraps a SELECT as a subquery and reads it in pages with LIMIT and OFFSET. The constructor asks
 * the database for the column names, then takes the query's ORDER BY apart and rebuilds it as
 * order_ for the outer statement. setFilter() adds a prefix condition, pageSql() puts the text and
 * bound values together, and page() runs them. The values must follow the question marks from left
 * to right, so the text and the value list have to change together.
 */
#include "PagedQuery.h"

#include "Formula.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ovik::masters {

namespace {

const QString kAlias = QStringLiteral("ovik_q");

// Strips one pair of brackets or double quotes: [Name] gives Name. The size test keeps a lone
// quote from counting as both ends of a pair.
QString unquoted(QString s)
{
    s = s.trimmed();
    if (s.size() >= 2 && ((s.front() == u'[' && s.back() == u']') || (s.front() == u'"' && s.back() == u'"')))
        s = s.mid(1, s.size() - 2);
    return s;
}

// The length of the words "order by" standing at the start of s.
qsizetype orderByLength(const QString& s)
{
    // The white space between the words may vary, so the length is measured: with two spaces it is
    // 9.
    static const QRegularExpression re(QStringLiteral("^order\\s+by"), QRegularExpression::CaseInsensitiveOption);
    return re.match(s).capturedLength();
}

}  // namespace

PagedQuery::PagedQuery(const DbConn& conn, const QString& query, const QVariantList& binds)
    : conn_(conn), innerBinds_(binds)
{
    QString q = query.trimmed();
    while (q.endsWith(u';')) q.chop(1);
    // The caller's query is one SELECT of allowed calls; it and the pages
    // built around it read through the read-only companion.
    formula::checkQuery(q, conn.dialect());
    // Within an active transaction the given connection stays, so the pages are read as part of
    // it.
    if (!TransactionScope::active(conn)) conn_ = readOnlyCompanion(conn);

    {
        QSqlQuery r = conn_.exec(QStringLiteral("SELECT * FROM (") + q + QStringLiteral(") ") + kAlias +
                                    QStringLiteral(" WHERE 1 = 0"),
                                binds);
        const QSqlRecord rec = r.record();
        for (int i = 0; i < rec.count(); ++i) columns_ << rec.fieldName(i);
    }

    // A compound query is not taken apart: its text stays whole and the pages sort by the first
    // column alone.
    const bool compound = findTopLevel(q, QStringLiteral("union")) >= 0 ||
                          findTopLevel(q, QStringLiteral("except")) >= 0 ||
                          findTopLevel(q, QStringLiteral("intersect")) >= 0;
    const qsizetype orderAt = compound ? -1 : findTopLevel(q, QStringLiteral("order by"));
    const qsizetype limitAt = findTopLevel(q, QStringLiteral("limit"), orderAt < 0 ? 0 : orderAt);
    const qsizetype fromAt = findTopLevel(q, QStringLiteral("from"));

    QStringList extras;
    if (orderAt >= 0) {
        const qsizetype itemsAt = orderAt + orderByLength(q.mid(orderAt));
        const QString items = q.mid(itemsAt, (limitAt >= 0 ? limitAt : q.size()) - itemsAt);
        static const QRegularExpression dir(QStringLiteral("\\s+(asc|desc)\\s*$"), QRegularExpression::CaseInsensitiveOption);
        for (QString item : splitTopLevelList(items)) {
            if (item.isEmpty()) continue;
            QString suffix;
            const auto m = dir.match(item);
            if (m.hasMatch()) {
                suffix = u' ' + m.captured(1).toUpper();
                item = item.left(m.capturedStart()).trimmed();
            }
            bool isNumber = false;
            const int ordinal = item.toInt(&isNumber);
            QString col;
            // ORDER BY 2 means the second column, columns_[1].
            if (isNumber && ordinal >= 1 && ordinal <= columns_.size()) col = columns_[ordinal - 1];
            for (const QString& c : std::as_const(columns_))
                if (col.isEmpty() && c.compare(unquoted(item), Qt::CaseInsensitive) == 0) col = c;
            if (!col.isEmpty()) {
                order_ << kAlias + u'.' + quotedIdentifier(col) + suffix;
            } else if (fromAt >= 0) {
                // Sorted by what the result does not show: it goes along, unseen.
                const QString alias = QStringLiteral("ovik_o%1").arg(extras.size() + 1);
                // Example: SELECT id, name FROM t ORDER BY rate DESC. rate is not among the
                // columns, so it goes in before FROM as ovik_o1, and the outer order becomes
                // ovik_q.ovik_o1 DESC, then id. Added columns come last, so page() leaves them out
                // by reading just the first columns_.size() values.
                extras << item + QStringLiteral(" AS ") + alias;
                order_ << kAlias + u'.' + alias + suffix;
            }
        }
    }
    if (!columns_.isEmpty()) order_ << kAlias + u'.' + quotedIdentifier(columns_.first());

    // The query's own order goes unless a limit needs it to pick its rows.
    QString body = q;
    if (orderAt >= 0 && limitAt < 0) body = q.left(orderAt);
    if (!extras.isEmpty()) body = body.left(fromAt) + QStringLiteral(", ") + extras.join(QStringLiteral(", ")) + u' ' + body.mid(fromAt);
    inner_ = body;
}

void PagedQuery::setFilter(int column, const QString& typed)
{
    // The old filter goes first, so an empty text or a column out of range lists all rows.
    filter_.clear();
    filterBinds_.clear();
    if (typed.isEmpty() || column < 0 || column >= columns_.size()) return;
    filter_ = conn_.dialect().prefixMatch(kAlias + u'.' + quotedIdentifier(columns_[column]), typed, filterBinds_);
}

QString PagedQuery::pageSql(QVariantList* binds) const
{
    const QString orderBy = QStringLiteral(" ORDER BY ") + order_.join(QStringLiteral(", "));
    QString page = QStringLiteral("SELECT * FROM (") + inner_ + QStringLiteral(") ") + kAlias;
    if (!filter_.isEmpty()) page += QStringLiteral(" WHERE ") + filter_;
    if (!uniqueKey_ || columns_.isEmpty() || !conn_.dialect().pageKeysFirst()) {
        if (binds) *binds = innerBinds_ + filterBinds_;
        return page + orderBy + QStringLiteral(" LIMIT ? OFFSET ?");
    }
    // The page's keys sorted and cut without the columns only shown, then
    // those rows in the same order; the limit stays the last bound value.
    const QString key = kAlias + u'.' + quotedIdentifier(columns_.first());
    QString keys = page;
    // 8 is the length of "SELECT *", which becomes a SELECT of the key alone.
    keys.replace(0, 8, QStringLiteral("SELECT ") + key);
    // inner_ stands twice in the statement, in the outer SELECT and in the key list, so its values
    // are bound twice; the filter sits in the key list only.
    if (binds) *binds = innerBinds_ + innerBinds_ + filterBinds_;
    // IN gives no order, so ORDER BY is repeated outside. A repeated key would return more rows
    // than the limit, and a NULL key would match none.
    return QStringLiteral("SELECT * FROM (") + inner_ + QStringLiteral(") ") + kAlias + QStringLiteral(" WHERE ") + key +
           QStringLiteral(" IN (") + keys + orderBy + QStringLiteral(" LIMIT ? OFFSET ?)") + orderBy;
}

QList<QVariantList> PagedQuery::page(qsizetype offset, int count) const
{
    QList<QVariantList> rows;
    if (!isValid()) return rows;
    QVariantList binds;
    const QString sql = pageSql(&binds);
    // Count and offset follow the order of LIMIT ? OFFSET ?. Being bound, they leave the text the
    // same from page to page, so one kept statement can serve them.
    binds << count << offset;
    const int n = static_cast<int>(columns_.size());
    auto read = [&](QSqlQuery& r) {
        while (r.next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i) row << r.value(i);
            rows << row;
        }
    };
    if (!conn_.dialect().keepsPageStatements()) {
        QSqlQuery r = conn_.exec(sql, binds);
        read(r);
        return rows;
    }
    // Parsing and planning the statement costs about what running it does.
    QSqlQuery& r = conn_.kept(sql);
    try {
        conn_.execPrepared(r, binds);
        read(r);
    } catch (...) {
        // The statement outlives this call, so it is finished on failure too.
        r.finish();
        throw;
    }
    r.finish();  // an unfinished read would hold its lock
    return rows;
}

}  // namespace ovik::masters
