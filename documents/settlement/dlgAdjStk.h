#pragma once

#include "SettlementDialog.h"
#include "StockAdjustment.h"

#include <QList>

class QLineEdit;

// "Adjust Stock": how much of a trading line's quantity goes against each
// open line of the earlier pending documents of its party, item and batch.
// Adjust hands the line's set to the document's pending store.
class dlgAdjStk : public ovik::documents::SettlementDialog {
    Q_OBJECT
public:
    dlgAdjStk(ovik::documents::StockAdjustment& logic, QWidget* parent = nullptr);

    // The protocol of the callers, in its order, then the dialog shown.
    static void offer(ovik::documents::StockAdjustment& logic, const ovik::documents::SettlementLine& line);

    QString strAdjType;
    qint64 iPartyID = 0;
    qint64 iSrNo = 0;

    QLineEdit* txtItemName = nullptr;  // Tag: the item id
    QLineEdit* txtQty = nullptr;
    QLineEdit* txtUnit = nullptr;
    QLineEdit* txtBatch = nullptr;

    // The load: the grid laid out for strAdjType.
    void Form_Load();
    void SetLists();
    void FillGrid() override;
    void SetTotal();
    bool IsValidate();
    void IG_CellTextChanged(int Row, int Col) override;
    void cmdAdjust_Click() override;

private:
    struct RowInfo {
        int link = -1;  // an index of the logic's links, -1 for an open line
        ovik::settlement::LineRef line;
        bool touched = false;
    };
    int fillPage(int offset, int limit) override;
    void putRow(int row, const QDate& date, const QString& docNo, qint64 docId, int srNo, const ovik::Decimal& quantity,
                const QString& unit, const QString& batch, const QString& bal, const QString& adj);
    // A missing column reads as empty.
    QString cell(int Row, int Col) const;

    ovik::documents::StockAdjustment& logic_;
    QList<RowInfo> rows_;  // by grid row - 1
};
