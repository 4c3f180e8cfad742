#include "Lists.h"

#include "FieldType.h"
#include "OvikError.h"
#include "SqlText.h"
#include "SqlDialect.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace modData {

namespace {

struct ListColumn {
    QString colName;
    QString caption;
    bool visible = false;
    int orderBy = 0;
    QString where1;
    QString where2;
    bool hasField = false;  // the column has a FIELDS row
    QString tabName;
    QString fldName;
    QString fldType;
    QString fldMst;
    QString formula;

    bool isFormula() const { return hasField && fldMst.trimmed().toUpper() == u"FOR"; }

    // The column as the list's tables hold it: TAB_T.field, or the bare
    // column name when there is no field (lists over views and the like).
    QString columnRef() const
    {
        if (!hasField) return ovik::mapBrackets(u'[' + colName + u']');
        if (tabName.trimmed().isEmpty()) return ovik::mapBrackets(u'[' + fldName + u']');
        return ovik::mapBrackets(QStringLiteral("[TAB_") + tabName.trimmed() + QStringLiteral("].[") + fldName +
                                 u']');
    }
};

QString selectItem(const ListColumn& c, const ovik::SqlDialect& d)
{
    // A stored caption may be empty; an empty alias is no SQL.
    const QString alias = d.quoteAlias(c.caption.isEmpty() ? c.colName : c.caption);
    if (c.isFormula()) {
        // The formula carries its own alias.
        const QString f = c.formula.trimmed();
        return f.isEmpty() ? QStringLiteral("NULL AS ") + alias : ovik::mapBrackets(f);
    }
    const QString col = c.columnRef();
    // The catalogue's own names only: a "smallint" or "datetime" column shows as stored.
    const ovik::FieldType type = ovik::fieldTypeOf(c.fldType, ovik::TypeSpelling::Loose, ovik::TypeAliases::None);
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

QString CreateListQry(const ovik::DbConn& conn, const QString& ListName, const QString& ExtraCondition)
{
    try {
        const ovik::SqlDialect& d = conn.dialect();

        QSqlQuery prp = conn.exec(QStringLiteral("SELECT LstIDFld, MaxFldCount FROM AutoListPrp WHERE LstName = ?"),
                                  {ListName});
        if (!prp.next()) return {};
        const QString idFld = prp.value(0).toString().trimmed();
        if (idFld.isEmpty()) return {};
        const int maxCount = prp.value(1).toInt();

        QSqlQuery q = conn.exec(
            QStringLiteral("SELECT a.ColName, a.ColCaption, a.IsVisible, a.OrderBy, a.WhereClause1, a.WhereClause2, "
                           "f.FldID, f.TabName, f.fldName, f.fldType, f.fldMST, f.Formula "
                           "FROM AutoLists a LEFT JOIN FIELDS f ON f.FldID = a.FLDID "
                           "WHERE a.lstName = ? ORDER BY a.ColNo, a.ColName"),
            {ListName});
        QList<ListColumn> cols;
        while (q.next()) {
            ListColumn c;
            c.colName = q.value(0).toString();
            c.caption = q.value(1).toString();
            c.visible = q.value(2).toInt() != 0;
            c.orderBy = q.value(3).toInt();
            c.where1 = q.value(4).toString().trimmed();
            c.where2 = q.value(5).toString().trimmed();
            c.hasField = !q.value(6).isNull();
            c.tabName = q.value(7).toString();
            c.fldName = q.value(8).toString();
            c.fldType = q.value(9).toString();
            c.fldMst = q.value(10).toString();
            c.formula = q.value(11).toString();
            cols.append(c);
        }

        QStringList items;
        QList<const ListColumn*> visible;
        for (const ListColumn& c : std::as_const(cols)) {
            if (!c.visible) continue;
            visible.append(&c);
            items << selectItem(c, d);
        }
        if (visible.isEmpty()) return {};

        QString sql = QStringLiteral("SELECT ") + ovik::mapBrackets(idFld) + QStringLiteral(" AS ") +
                      d.quoteAlias(QStringLiteral("ID")) + QStringLiteral(", ") + items.join(QStringLiteral(", "));

        // Every field's table, hidden ones too: their criteria still apply.
        QStringList tables;
        for (const ListColumn& c : std::as_const(cols)) {
            const QString t = c.tabName.trimmed();
            if (!c.hasField || t.isEmpty()) continue;
            const QString name = QStringLiteral("TAB_") + t;
            if (!tables.contains(name, Qt::CaseInsensitive)) tables << name;
        }
        if (!tables.isEmpty()) sql += QStringLiteral(" FROM ") + tables.join(QStringLiteral(", "));

        // Each condition in parentheses, so that an OR in one cannot undo the others.
        QStringList conds;
        for (const ListColumn& c : std::as_const(cols))
            if (!c.where1.isEmpty()) conds << u'(' + ovik::mapBrackets(c.where1) + u')';
        for (const ListColumn& c : std::as_const(cols))
            if (!c.where2.isEmpty()) conds << u'(' + c.columnRef() + u' ' + ovik::mapBrackets(c.where2) + u')';
        if (!ExtraCondition.trimmed().isEmpty()) conds << u'(' + ExtraCondition.trimmed() + u')';
        if (!conds.isEmpty()) sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));

        QList<int> sortKeys;  // indexes into visible
        for (int i = 0; i < visible.size(); ++i)
            if (visible[i]->orderBy != 0) sortKeys << i;
        std::stable_sort(sortKeys.begin(), sortKeys.end(), [&](int a, int b) {
            return std::abs(visible[a]->orderBy) < std::abs(visible[b]->orderBy);
        });
        if (!sortKeys.isEmpty()) {
            QStringList order;
            for (int i : std::as_const(sortKeys)) {
                const ListColumn& c = *visible[i];
                // Stored columns sort by their value, not by the text the list
                // shows; a formula has no column and sorts by its place in the list.
                const QString key = c.isFormula() ? QString::number(i + 2) : c.columnRef();
                order << key + (c.orderBy > 0 ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
            }
            sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
        }

        // "Last n" is recorded as a negative count and still lists the first n.
        if (maxCount != 0) sql += d.limitClause(std::abs(maxCount));
        return sql;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("CreateListQry"));
        return {};
    }
}

}  // namespace modData
