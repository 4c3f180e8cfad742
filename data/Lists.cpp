#include "Lists.h"

#include "Catalogue.h"
#include "FieldType.h"
#include "Formula.h"
#include "OvikError.h"
#include "SqlText.h"
#include "SqlDialect.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace modData {

namespace {

using namespace ovik;

using catalogue::ListColumnDef;

bool isFormula(const ListColumnDef& c)
{
    return c.field && c.field->mst.trimmed().toUpper() == u"FOR";
}

QString tableOf(const ListColumnDef& c)
{
    return c.field ? c.field->tabName.trimmed() : QString();
}

// The column as the list's tables hold it: TAB_T.field, or the bare
// column name when there is no field (lists over views and the like).
QString columnRef(const ListColumnDef& c)
{
    if (!c.field) return ovik::mapBrackets(u'[' + c.colName + u']');
    if (tableOf(c).isEmpty()) return ovik::mapBrackets(u'[' + c.field->name + u']');
    return ovik::mapBrackets(QStringLiteral("[TAB_") + tableOf(c) + QStringLiteral("].[") + c.field->name + u']');
}

QString selectItem(const ListColumnDef& c, const ovik::SqlDialect& d)
{
    // A stored caption may be empty; an empty alias is no SQL.
    const QString alias = d.quoteAlias(c.caption.isEmpty() ? c.colName : c.caption);
    if (isFormula(c)) {
        // The formula carries its own alias.
        const QString f = c.field->formula.trimmed();
        return f.isEmpty() ? QStringLiteral("NULL AS ") + alias : ovik::mapBrackets(f);
    }
    const QString col = columnRef(c);
    // The catalogue's own names only: a "smallint" or "datetime" column shows as stored.
    const ovik::FieldType type = c.field ? ovik::fieldTypeOf(c.field->type, ovik::TypeSpelling::Loose, ovik::TypeAliases::None)
                                         : ovik::FieldType::Other;
    QString expr = col;
    if (ovik::isStoredNumber(type))
        expr = QStringLiteral("CAST(") + col + QStringLiteral(" AS VARCHAR(15))");
    else if (type == ovik::FieldType::Date)
        expr = d.dateToText103(col);
    return expr + QStringLiteral(" AS ") + alias;
}

}  // namespace

QString CreateListQry(const QString& ListName, const QString& ExtraCondition)
{
    return CreateListQry(cnCompany(), ListName, ExtraCondition);
}

namespace {

// The list's SELECT; with sortColumn (a visible column, from 1) it also
// gives that column's value as the last column, kSortAlias, and is ordered
// by it: a limited list keeps its own rows, sorted.
QString buildListQry(const ovik::DbConn& conn, const QString& ListName, const QString& ExtraCondition, int sortColumn)
{
    const ovik::SqlDialect& d = conn.dialect();

    const auto prp = catalogue::listDef(conn, ListName);
    if (!prp || prp->idField.isEmpty()) return {};
    const QString idFld = prp->idField;
    const int maxCount = prp->maxCount;
    const QList<ListColumnDef> cols = catalogue::listColumns(conn, ListName);

    QStringList items;
    QList<const ListColumnDef*> visible;
    for (const ListColumnDef& c : cols) {
        if (!c.visible) continue;
        visible.append(&c);
        items << selectItem(c, d);
    }
    if (visible.isEmpty()) return {};
    const bool sorted = sortColumn >= 1 && sortColumn <= visible.size();
    QString sortKey;
    if (sorted) {
        const ListColumnDef& c = *visible[sortColumn - 1];
        // A formula has no column of its own: it sorts by what it shows.
        items << (isFormula(c) ? QStringLiteral("NULL") : columnRef(c)) + QStringLiteral(" AS ") +
                     d.quoteAlias(QString(kSortAlias));
        sortKey = isFormula(c) ? QString::number(sortColumn + 1) : d.quoteAlias(QString(kSortAlias));
    }

    QString sql = QStringLiteral("SELECT ") + ovik::mapBrackets(idFld) + QStringLiteral(" AS ") +
                  d.quoteAlias(QStringLiteral("ID")) + QStringLiteral(", ") + items.join(QStringLiteral(", "));

    // Every field's table, hidden ones too: their criteria still apply.
    QStringList tables;
    for (const ListColumnDef& c : cols) {
        const QString t = tableOf(c);
        if (t.isEmpty()) continue;
        const QString name = QStringLiteral("TAB_") + t;
        if (!tables.contains(name, Qt::CaseInsensitive)) tables << name;
    }
    if (!tables.isEmpty()) sql += QStringLiteral(" FROM ") + tables.join(QStringLiteral(", "));

    // Each condition in parentheses, so that an OR in one cannot undo the others.
    QStringList conds;
    for (const ListColumnDef& c : cols)
        if (!c.where1.isEmpty()) conds << u'(' + ovik::mapBrackets(c.where1) + u')';
    for (const ListColumnDef& c : cols)
        if (!c.where2.isEmpty()) conds << u'(' + columnRef(c) + u' ' + ovik::mapBrackets(c.where2) + u')';
    if (!ExtraCondition.trimmed().isEmpty()) conds << u'(' + ExtraCondition.trimmed() + u')';
    if (!conds.isEmpty()) sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));

    QList<int> sortKeys;  // indexes into visible
    for (int i = 0; i < visible.size(); ++i)
        if (visible[i]->orderBy != 0) sortKeys << i;
    std::stable_sort(sortKeys.begin(), sortKeys.end(), [&](int a, int b) {
        return std::abs(visible[a]->orderBy) < std::abs(visible[b]->orderBy);
    });
    if (sorted && maxCount == 0) sortKeys.clear();
    if (!sortKeys.isEmpty()) {
        QStringList order;
        for (int i : std::as_const(sortKeys)) {
            const ListColumnDef& c = *visible[i];
            // Stored columns sort by their value, not by the text the list
            // shows; a formula has no column and sorts by its place in the list.
            const QString key = isFormula(c) ? QString::number(i + 2) : columnRef(c);
            order << key + (c.orderBy > 0 ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
        }
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }

    // "Last n" is recorded as a negative count and still lists the first n.
    if (maxCount != 0) sql += d.limitClause(std::abs(maxCount));
    if (sorted && maxCount != 0)
        sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") ovik_l ORDER BY ") + sortKey + QStringLiteral(" ASC");
    else if (sorted)
        sql += QStringLiteral(" ORDER BY ") + sortKey + QStringLiteral(" ASC");
    // The stored criteria and the caller's condition are SQL text: the
    // whole must be one statement the scanner accepts.
    formula::checkQuery(sql, d);
    return sql;
}

}  // namespace

QString CreateListQry(const ovik::DbConn& conn, const QString& ListName, const QString& ExtraCondition)
{
    try {
        return buildListQry(conn, ListName, ExtraCondition, 0);
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("CreateListQry"));
        return {};
    }
}

QString CreateSortedListQry(const ovik::DbConn& conn, const QString& ListName, const QString& ExtraCondition,
                            int SortColumn)
{
    try {
        return buildListQry(conn, ListName, ExtraCondition, SortColumn);
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("CreateListQry"));
        return {};
    }
}

}  // namespace modData
