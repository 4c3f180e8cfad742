/*
 * Reads the definitions of report parameters and stores the values entered for them. The lookups
 * share one column list and one reader and differ only in their conditions, with `RptID` 0 marking
 * the parameters that belong to no single report. Entered values are kept in CHKLST by report and
 * parameter name, through the connection passed as `reportsConn`.
 */
#include "RptParamsData.h"

#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace ovik::reports {

namespace {

// `read` takes these columns by position, 0 to 7, so a change of order here needs the same change
// there. The blank at the end parts the table name from the WHERE added by each caller.
const QString kColumns = QStringLiteral(
    "SELECT ParamID, ParamName, Caption, DataType, ParamType, QSource, MultiVals, IsRequired FROM RPTPRMs ");

QList<ParamDef> read(QSqlQuery q)
{
    QList<ParamDef> out;
    while (q.next()) {
        ParamDef d;
        d.ParamID = q.value(0).toInt();
        d.ParamName = q.value(1).toString();
        d.Caption = q.value(2).toString();
        d.DataType = q.value(3).toString();
        d.ParamType = q.value(4).toString();
        d.QSource = q.value(5).toString();
        // NULL reads as 0 and so as false, here and for `IsRequired`.
        d.MultiVals = q.value(6).toInt() != 0;
        d.IsRequired = q.value(7).toInt() != 0;
        out << d;
    }
    return out;
}

std::optional<ParamDef> first(const QList<ParamDef>& l)
{
    if (l.isEmpty()) return std::nullopt;
    return l.first();
}

}  // namespace

QList<ParamDef> ownParams(const DbConn& conn, qint32 RptID, bool multiVals)
{
    // `ParamID` settles the order of parameters with an equal `PrmSrNo`, so the list comes out the
    // same each time.
    return read(conn.exec(kColumns + QStringLiteral("WHERE MultiVals = ? AND RptID = ? ORDER BY PrmSrNo, ParamID"),
                          {multiVals ? 1 : 0, RptID}));
}

std::optional<ParamDef> sharedParam(const DbConn& conn, const QString& ParamName)
{
    return first(read(
        conn.exec(kColumns + QStringLiteral("WHERE RptID = 0 AND ParamName = ? ORDER BY PrmSrNo, ParamID"), {ParamName})));
}

std::optional<ParamDef> paramById(const DbConn& conn, qint32 ParamID)
{
    return first(read(conn.exec(kColumns + QStringLiteral("WHERE ParamID = ?"), {ParamID})));
}

QList<ParamDef> requiredParams(const DbConn& conn, qint32 RptID)
{
    return read(conn.exec(kColumns + QStringLiteral("WHERE IsRequired = 1 AND RptID = ? ORDER BY ParamName, ParamID"),
                          {RptID}));
}

QStringList placeholderNames(const QString& sql)
{
    QStringList names;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = sql.indexOf(QStringLiteral("<%"), from);
        if (open < 0) break;
        // The next search starts just behind this opening mark, whether or not a name is taken, so
        // the loop always moves forward.
        from = open + 2;
        const qsizetype close = sql.indexOf(QStringLiteral("%>"), from);
        if (close < 0) break;
        const qsizetype bar = sql.indexOf(u'|', from);
        // A bar beyond the closing mark belongs to a later placeholder. "<%A|x%> <%B%> <%C|y%>
        // <%A|z%>" therefore gives A and C: B has no bar of its own, and the second A is already
        // listed.
        if (bar < 0 || bar > close) continue;
        const QString name = sql.mid(from, bar - from).trimmed();
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    return names;
}

void clearEntries(const DbConn& reportsConn, qint32 RptID)
{
    reportsConn.exec(QStringLiteral("DELETE FROM CHKLST WHERE RptID = ?"), {RptID});
}

bool hasEntry(const DbConn& reportsConn, qint32 RptID, const QString& ParamName)
{
    return reportsConn
        .scalar(QStringLiteral("SELECT COUNT(*) FROM CHKLST WHERE ParamName = ? AND RptID = ?"), {ParamName, RptID})
        .toInt() > 0;
}

void storeGeneral(const DbConn& reportsConn, qint32 RptID, const QList<GeneralValue>& values)
{
    // Deletes and inserts are committed together at the end, so a failure halfway does not leave
    // an old value removed without its new one.
    TransactionScope tx(reportsConn);
    // MAX over no rows is NULL and reads as 0, so a report's first entry gets row 1.
    qint32 rowNo =
        reportsConn.scalar(QStringLiteral("SELECT MAX(RowNo) FROM CHKLST WHERE RptID = ?"), {RptID}).toInt();
    for (const GeneralValue& v : values) {
        // The old entry goes before the value is looked at, so an empty value clears the
        // parameter. If a name comes twice in the list, the later value wins.
        reportsConn.exec(QStringLiteral("DELETE FROM CHKLST WHERE RptID = ? AND ParamName = ?"), {RptID, v.ParamName});
        if (v.Value.isEmpty()) continue;
        // The number rises only for rows really inserted: after a highest row of 4, the values
        // "x", "" and "y" are stored as rows 5 and 6, with nothing for the empty one.
        reportsConn.exec(QStringLiteral("INSERT INTO CHKLST (RptID, ParamName, DataType, CtlName, CtlKey, ParamVal, "
                                        "Condition, ParamType, RowNo) VALUES (?, ?, ?, 'IG', 0, ?, '=', ?, ?)"),
                         {RptID, v.ParamName, v.DataType, v.Value, v.ParamType, ++rowNo});
    }
    tx.commit();
}

}  // namespace ovik::reports
