#include "ARQuery.h"

#include "OvikError.h"

#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>

namespace modReport {

namespace {

struct QueryRow {
    QString table, field, caption, formula, from, where1, where2;
    qint32 orderBy = 0;
    QString orderField;  // the field the ordering names
};

// The qualifier of a field: its table and ".", nothing without a table (a
// bare "." would be no valid SQL).
QString qualifier(const QueryRow& r)
{
    return r.table.isEmpty() ? QString() : r.table + u'.';
}

// One read of the visible rows in field order; every list is built from it.
QString assemble(const QList<QueryRow>& rows)
{
    if (rows.isEmpty()) return {};
    QStringList select, from, terms, order;
    for (const QueryRow& r : rows) {
        select << (r.formula.isEmpty() ? qualifier(r) + r.field + QStringLiteral(" AS [") + r.caption + u']'
                                       : u' ' + r.formula);
        if (!r.from.isEmpty()) from << r.from;
        if (!r.where1.isEmpty()) terms << r.where1;
    }
    for (const QueryRow& r : rows)
        if (!r.where2.trimmed().isEmpty()) terms << qualifier(r) + r.field + u' ' + r.where2;
    QList<const QueryRow*> ordered;
    for (const QueryRow& r : rows)
        if (r.orderBy != 0 && !r.orderField.isEmpty()) ordered << &r;
    // Equal ranks keep field order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QueryRow* a, const QueryRow* b) { return qAbs(a->orderBy) < qAbs(b->orderBy); });
    for (const QueryRow* r : ordered)
        order << qualifier(*r) + u'[' + r->orderField + u']' + (r->orderBy > 0 ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));

    QString sql = QStringLiteral("Select ") + select.join(QStringLiteral(", "));
    if (!from.isEmpty()) sql += QStringLiteral(" from ") + from.join(QStringLiteral(", "));
    if (!terms.isEmpty()) sql += QStringLiteral(" where ") + terms.join(QStringLiteral(" AND "));
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return sql;
}

// The rows of one query definition, its columns in the order of
// QueryRow's members; a ninth column stands in for a missing field name in
// the ordering.
QList<QueryRow> readRows(const ovik::DbConn& conn, const QString& sql, qint32 id)
{
    QList<QueryRow> rows;
    QSqlQuery q = conn.exec(sql, {id});
    const bool standIn = q.record().count() > 8;
    while (q.next()) {
        QueryRow r;
        r.table = q.value(0).toString();
        r.field = q.value(1).toString();
        r.caption = q.value(2).toString();
        r.formula = q.value(3).toString();
        r.from = q.value(4).toString();
        r.where1 = q.value(5).toString();
        r.where2 = q.value(6).toString();
        r.orderBy = q.value(7).toInt();
        r.orderField = standIn && q.value(1).isNull() ? q.value(8).toString() : r.field;
        rows << r;
    }
    return rows;
}

}  // namespace

QString CreateARQry(qint32 RptID)
{
    try {
        return assemble(readRows(cnCompany(),
                                 QStringLiteral("SELECT TableName, FLDName, FLDCaption, Formula, FromTab, Where1, Where2, "
                                                "OrderBy FROM RPTQryAR WHERE IsVisible = 1 AND RptID = ? ORDER BY FldID"),
                                 RptID));
    } catch (...) {
        ErrorIn(QStringLiteral("modReport"), QStringLiteral("CreateARQry"));
        return {};
    }
}

QString CreateARTmplQry(qint32 TemplateID, const ovik::DbConn& conTmp)
{
    try {
        // The ordering names ColName where FieldName is missing.
        return assemble(readRows(conTmp,
                                 QStringLiteral("SELECT TableName, FieldName, FieldCaption, Formula, FromTable, Where1, "
                                                "Where2, OrderBy, ColName FROM TemplateSource WHERE IsVisible = 1 AND "
                                                "TemplateID = ? ORDER BY FieldID"),
                                 TemplateID));
    } catch (...) {
        ErrorIn(QStringLiteral("modReport"), QStringLiteral("CreateARTmplQry"));
        return {};
    }
}

}  // namespace modReport
