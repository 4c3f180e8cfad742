#pragma once

#include "Db.h"

#include <QList>
#include <QString>

// The stored entries of one parameter of the report parameters dialog
// (CHKLST on cnReports): replaced as a whole when its tab is left, read
// back in the order written when it is shown again.
namespace ovik::reports::ParamStore {

struct Row {
    QString DataType, CtlName;
    qint32 CtlKey = 0;
    QString ParamVal, Condition, ParamType;
};

// The parameter's rows deleted and rows written, RowNo in write order, in
// one transaction: a failure keeps the rows it had.
void replace(const DbConn& reportsConn, qint32 RptID, const QString& ParamName, const QList<Row>& rows);
// In write order; skipCondn leaves out the "CONDN" row of a date range.
QList<Row> read(const DbConn& reportsConn, qint32 RptID, const QString& ParamName, bool skipCondn = false);

}  // namespace ovik::reports::ParamStore
