/*
 * Sets up a payment grid from one constant table and reacts when an account is picked in it.
 * accountPicked finds its columns by the names that layout gave them, so a renamed column must be
 * changed in both. The ledger type read from the database then decides the lock and text of the
 * cheque cells in that row.
 */
#include "AdvanceGrid.h"

#include "ItemGridModel.h"

namespace ovik::documents::AdvanceGrid {

void layout(ItemGridModel& IA, int listKey)
{
    IA.Clear();
    IA.setCols(6);
    IA.setRowHeightMin(350);
    IA.setRowHeight(0, 0);
    IA.setListKey(QString::number(listKey));
    IA.setVerifyLockeBeforeDelete(false);
    IA.setTraverseAllCells(false);
    IA.setAutoNumbering(true);
    struct Column {
        const char* caption;
        int width;
        const char* name;
        const char* type;
        int length;
        int precision;
        qint16 alignment;
    };
    static const Column columns[] = {{"Sr. No.", 750, "SrNo", "INT", 3, 0, 0},
                                     {"Account", 3000, "Account", "TEXT", 500, 0, 0},
                                     {"Amount", 1300, "Amount", "AMOUNT", 15, 2, 6},
                                     {"Cheque No.", 1200, "ChequeNo", "TEXT", 15, 0, 0},
                                     {"Cheque Date", 1300, "ChequeDate", "Date", 15, 0, 0},
                                     {"Drawn On", 1600, "DrawnOn", "TEXT", 50, 0, 0},
                                     {"Remark", 1600, "Remark", "TEXT", 1000, 0, 0}};
    // Columns are numbered 0 to Cols(), so setCols(6) gives the seven that the table describes.
    for (int c = 0; c < 7; ++c) {
        const Column& k = columns[c];
        IA.setTextMatrix(0, c, QString::fromLatin1(k.caption));
        IA.setColWidth(c, k.width);
        IA.setColName(c, QString::fromLatin1(k.name));
        IA.setColAlignment(c, k.alignment);
        IA.setColDataType(c, QString::fromLatin1(k.type));
        IA.setColDataLength(c, k.length);
        IA.setColDataPrecision(c, k.precision);
        // A typed character opens the account list.
        if (c == 1) IA.LockCol(1, 1);
    }
}

void accountPicked(ItemGridModel& IA, int Row, int Col, const QString& key, const DbConn& conn)
{
    if (key.isEmpty() || Col != IA.ColPos(QStringLiteral("Account"))) return;
    const qint64 id = key.trimmed().toLongLong();
    // The account is written before its type is looked up, so the row keeps it even when the
    // lookup ends the work early.
    IA.setRowData(Row, static_cast<qint32>(id));
    const QVariant type = conn.scalar(QStringLiteral("SELECT LedgerType FROM TAB_AccMst WHERE TabSrNo = ?"), {id});
    if (type.isNull()) return;
    // Exactly as the account master stores them.
    const QString t = type.toString();
    const bool cash = t == u"Cash";
    if (!cash && t != u"Bank") return;
    for (const char* name : {"ChequeNo", "ChequeDate", "DrawnOn"}) {
        const int c = IA.ColPos(QString::fromLatin1(name));
        if (c <= 0) continue;
        // Only cash removes texts: a row changed from Bank to Cash and back has open but empty
        // cheque cells.
        IA.setCellLock(Row, c, cash ? 2 : 0);
        if (cash) IA.setTextMatrix(Row, c, QString());
    }
}

}  // namespace ovik::documents::AdvanceGrid
