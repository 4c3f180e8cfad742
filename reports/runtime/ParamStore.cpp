/*
 * Keeps a report parameter's entries in CHKLST, where RowNo alone carries their order: replace()
 * numbers the rows as it writes them and read() sorts by that number.
 */
#include "ParamStore.h"

#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace ovik::reports::ParamStore {

void replace(const DbConn& reportsConn, qint32 RptID, const QString& ParamName, const QList<Row>& rows)
{
    TransactionScope tx(reportsConn);
    // Deleted before MAX is read, so the parameter's old numbers don't count. If the report's
    // other rows end at 7, the new ones start at 8; with none left, MAX is NULL, toInt() gives 0
    // and they start at 1. Empty rows just clear the parameter.
    reportsConn.exec(QStringLiteral("DELETE FROM CHKLST WHERE RptID = ? AND ParamName = ?"), {RptID, ParamName});
    // Numbered after every row of the report, so the General grid's rows
    // and these never share a number.
    qint32 rowNo =
        reportsConn.scalar(QStringLiteral("SELECT MAX(RowNo) FROM CHKLST WHERE RptID = ?"), {RptID}).toInt();
    for (const Row& r : rows) {
        reportsConn.exec(QStringLiteral("INSERT INTO CHKLST (RptID, ParamName, DataType, CtlName, CtlKey, ParamVal, "
                                        "Condition, ParamType, RowNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {RptID, ParamName, r.DataType, r.CtlName, r.CtlKey, r.ParamVal, r.Condition, r.ParamType,
                          ++rowNo});
    }
    tx.commit();
}

QList<Row> read(const DbConn& reportsConn, qint32 RptID, const QString& ParamName, bool skipCondn)
{
    QString sql = QStringLiteral(
        "SELECT DataType, CtlName, CtlKey, ParamVal, Condition, ParamType FROM CHKLST WHERE RptID = ? AND ParamName = ?");
    // Added before ORDER BY, which has to come last; the two bound values stay the same.
    if (skipCondn) sql += QStringLiteral(" AND CtlName <> 'CONDN'");
    sql += QStringLiteral(" ORDER BY RowNo");
    QSqlQuery q = reportsConn.exec(sql, {RptID, ParamName});
    QList<Row> out;
    while (q.next()) {
        out << Row{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(),
                   q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    }
    return out;
}

}  // namespace ovik::reports::ParamStore
