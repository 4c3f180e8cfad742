#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>

class ItemGridModel;

namespace ovik::documents {

// One line of a document as the save reads it from its grid, once.
struct DocumentLine {
    int SrNo = 0;          // its column 0 number, or its row
    qint64 rowKey = 0;     // the grid's RowKey, which follows the row
    qint64 ItemID = 0;     // the item in the tag of the "Narration" cell
    QString Narration, Batch, Unit, Remark;
    Decimal Quantity, Rate, Amount;
    qint64 AccID = 0;      // the line's account (RowData)
    QString RegColName;    // the register column in the tag of column 0
    QString InvSign;
    qint64 LocID = 0;
};

// One row of a charge grid, likewise.
struct ChargeLine {
    int RowSrNo = 0;       // the grid row
    QString caption;       // column 0
    QString name;          // the column 0 tag: the row's name in formulas
    QString kind;          // chargeKindOf the column 1 tag: "" for no charge
    QString RowType;       // the column 1 tag before its first "#"
    Decimal rate;          // column 1
    QString amountText;    // column 2 as shown
    Decimal amount;
    QString RegColName;    // the column 2 tag before its first "#"
    QString RoundOff;      // after it (up to ten characters)
    QString regTag;        // the column 2 tag whole
    qint64 AccID = 0;
};

// The lines and charge rows of one save, read from the grids after the
// recompute; the checks of a save's rows, the postings and the writes all
// take them, so no cell is read twice.
class DocumentLines {
public:
    QList<DocumentLine> lines;
    QList<ChargeLine> charges;

    // The lines of IG (the rows with an item in the tag of column 1) and,
    // given a charge grid, its rows with a tag in column 0; every line
    // under invSign and locId.
    static DocumentLines read(const ItemGridModel& IG, const ItemGridModel* IC, const QString& invSign, qint64 locId);
    // The charge rows alone.
    static DocumentLines readCharges(const ItemGridModel& IC);
    // Another grid's lines and charge rows after these (a production's two
    // grids).
    void append(const DocumentLines& other);
};

}  // namespace ovik::documents
