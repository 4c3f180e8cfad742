#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QList>
#include <QString>

// The opening stock of a stock location: lines of ColVals under 'OPSTK',
// document 0, direction 'IN', one set per location.
namespace ovik::settings {

struct OpeningStockLine {
    int srNo = 0;
    qint64 itemId = 0;
    QString narration;  // the item's name as stored
    QString batch;
    Decimal quantity;
    QString unit;
    Decimal rate;
    QString remark;
};

// The location's stored lines by serial number, whatever became of their
// items (a line whose item is now a narration keeps its stored name).
QList<OpeningStockLine> ReadOpeningStock(const DbConn& conn, qint64 locId);
// The location's lines replaced by these (texts trimmed), in one
// transaction: a failure keeps the stored ones. Other locations' lines and
// documents' lines are not touched.
void SaveOpeningStock(const DbConn& conn, qint64 locId, const QList<OpeningStockLine>& lines);

}  // namespace ovik::settings
