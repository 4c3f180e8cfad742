#pragma once

#include "TradeDocForm.h"

class CheckedDateEdit;
class MemoBox;
class ItemGrid;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QTabBar;

namespace ovik::documents {

// The excise invoice: the sales invoice with six header pages (customer,
// consignee, order and challan, excise, other details, custom fields), the
// items and the charges on a detail strip of their own, and an advance-
// payment grid that no tab shows. Its own fields are the extension row's.
class frmEII : public TradeDocForm {
    Q_OBJECT
public:
    explicit frmEII(QWidget* parent = nullptr);

    void Form_Load() override;

    // The invoice date is the engine's document date box.
    QDateEdit* txtInvDate = nullptr;
    // Multi-line with a scroll bar here: they stand for the engine's
    // one-line boxes of the same names, which stay hidden.
    MemoBox* txtPartyAddress = nullptr;
    MemoBox* txtConAddress = nullptr;
    MemoBox* txtPTerms = nullptr;
    MemoBox* txtDTerms = nullptr;
    QLineEdit* txtPartyCode = nullptr;
    QLineEdit* txtPONo = nullptr;
    CheckedDateEdit* txtPODate = nullptr;
    QLineEdit* txtDCNo = nullptr;
    CheckedDateEdit* txtDCDate = nullptr;
    QLineEdit* txtOrderConfRef = nullptr;
    QLineEdit* txtRRNo = nullptr;
    QLineEdit* txtInsurance = nullptr;
    QLineEdit* txtCommodityName = nullptr;
    QLineEdit* txtTariffHeadNo = nullptr;
    QLineEdit* txtNotifNo = nullptr;
    CheckedDateEdit* txtIssueDate = nullptr;
    CheckedDateEdit* txtIssueTime = nullptr;
    CheckedDateEdit* txtRemovalDate = nullptr;
    CheckedDateEdit* txtRemovalTime = nullptr;
    QLineEdit* txtVehicleRegNo = nullptr;

    QTabBar* TabDet = nullptr;
    QList<QFrame*> frDet;  // items, charges, and the advance grid no tab shows
    ItemGrid* IA = nullptr;

    // The header frame shown before a header tab is chosen (the engine's).
    int& iPrevHeadTab = intHeadFrame;
    int iPrevDetTab = 1;

    void TabHead_TabClick(int n) { TabHead_Click(n); }
    void TabDet_BeforeClick();
    void TabDet_Click();

    // The order and challan numbers: the list key in any shift state, or a
    // double click, lists the party's documents; typing is free.
    void txtPONo_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtPONo_DblClick();
    void txtDCNo_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtDCNo_DblClick();
    void txtInvDate_Change() { txtDocDate_Change(); }
    void IA_AfterAutoListShow(int Row, int Col);

    // The page of a grid's cell asked for comes forward first: the items'
    // or the charges' page.
    void setCurrentCell(const QString& grid, int Row, int Col) override;

protected:
    void addKindControls() override;
    void kindLists() override;
    void showKindFields() override;
    void gatherKindFields() override;

    // The page of a box comes forward first: the header page of the party
    // and the header account, the items' or the charges' page of a grid.
    void bringForward(QWidget* w) override;

private:
    void buildHeaderPages();
    void referenceKeyDown(QLineEdit* box, const char* name, int KeyCode);
    int detShown_ = 0;  // the detail tab whose frame shows, from 0
};

}  // namespace ovik::documents
