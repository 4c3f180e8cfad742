#pragma once

#include "AmountAdjustment.h"

#include <QDialog>

class ItemGrid;
class ItemGridPager;
class QLineEdit;
class QPushButton;

// "Adjust Amount": how much of a voucher line goes against each posting
// of its account. Adjust hands the line's set to the document's pending
// store; nothing is written before the document's save.
class dlgAdjAcc : public QDialog {
    Q_OBJECT
public:
    dlgAdjAcc(ovik::documents::AmountAdjustment& logic, QWidget* parent = nullptr);

    // The protocol of the callers, in its order, then the dialog shown.
    static void offer(ovik::documents::AmountAdjustment& logic, const ovik::documents::AmountLine& line);

    qint64 iAccID = 0;
    qint64 iSrNo = 0;

    QLineEdit* txtDocNo = nullptr;    // Tag: the caller's document id
    QLineEdit* txtDocDate = nullptr;
    QLineEdit* txtAccName = nullptr;  // Tag: the account id
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtTotalQty = nullptr;
    ItemGrid* IG = nullptr;
    QPushButton* cmdAdjust = nullptr;
    QPushButton* cmdCancel = nullptr;

    void SetLists();
    void FillGrid();
    void SetTotal();
    bool IsValidate();
    void IG_CellTextChanged(int Row, int Col);
    void cmdAdjust_Click();
    void cmdCancel_Click();

    ItemGridPager* pager() const { return pager_; }
    static constexpr int PageSize = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    int fillPage(int offset, int limit);
    QString cell(int Row, int Col) const;
    QHash<ovik::settlement::LineRef, ovik::Decimal> typed() const;
    ovik::settlement::LineRef billOf(int Row) const;

    ovik::documents::AmountAdjustment& logic_;
    ItemGridPager* pager_ = nullptr;
    bool guarding_ = false;
};
