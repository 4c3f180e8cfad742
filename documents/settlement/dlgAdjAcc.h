#pragma once

#include "AmountAdjustment.h"
#include "SettlementDialog.h"

class QLineEdit;

// "Adjust Amount": how much of a voucher line goes against each posting
// of its account. Adjust hands the line's set to the document's pending
// store; nothing is written before the document's save.
class dlgAdjAcc : public ovik::documents::SettlementDialog {
    Q_OBJECT
public:
    dlgAdjAcc(ovik::documents::AmountAdjustment& logic, QWidget* parent = nullptr);

    // The protocol of the callers, in its order, then the dialog shown.
    static void offer(ovik::documents::AmountAdjustment& logic, const ovik::documents::AmountLine& line);

    qint64 iAccID = 0;
    qint64 iSrNo = 0;

    QLineEdit* txtAccName = nullptr;  // Tag: the account id
    QLineEdit* txtAmount = nullptr;

    void SetLists();
    void FillGrid() override;
    void SetTotal();
    bool IsValidate();
    void IG_CellTextChanged(int Row, int Col) override;
    void cmdAdjust_Click() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    int fillPage(int offset, int limit) override;
    QHash<ovik::settlement::LineRef, ovik::Decimal> typed() const;
    ovik::settlement::LineRef billOf(int Row) const;

    ovik::documents::AmountAdjustment& logic_;
};
