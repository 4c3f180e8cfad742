#pragma once

#include "MasterDialogBase.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ItemGrid;
class PickBox;
namespace ovik::masters {
struct RateSheet;
}

// The item dialog: one stock item with its stock data, accounts, register
// columns, rates per price category and unit, and custom fields.
class dlgItem : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgItem(QWidget* parent = nullptr);
    ~dlgItem() override;

    QLineEdit* txtItemCode = nullptr;
    QLineEdit* txtItemName = nullptr;
    QPlainTextEdit* txtItemDesc = nullptr;
    PickBox* txtItemCat = nullptr;
    PickBox* txtStockUnit = nullptr;
    QLineEdit* txtMinimumQty = nullptr;
    PickBox* txtSalesAcc = nullptr;
    PickBox* txtSTaxColumn = nullptr;
    PickBox* txtPurchaseAcc = nullptr;
    PickBox* txtPTaxColumn = nullptr;
    ItemGrid* IGS = nullptr;
    ItemGrid* IGP = nullptr;
    QPushButton* cmdNewGroup = nullptr;
    QPushButton* cmdNewUnit = nullptr;
    QPushButton* cmdSuppliers = nullptr;

    // The base's load, with the supplier button and the first tab's click.
    void Form_Load();
    void SetLists() override;
    bool IsDuplicate() override;
    bool IsValidate() override;
    void TabStrip_BeforeClick();
    void TabStrip_Click();
    void cmdNewGroup_Click();
    void cmdNewUnit_Click();
    void cmdSuppliers_Click();
    void txtItemCode_Validate();
    void txtItemName_Validate();
    void IGS_AutoListDemanded(int Row, int Col);
    void IGP_AutoListDemanded(int Row, int Col);

protected:
    void Form_Load2() override;
    void clearBoxes() override;
    void saveRecord() override;

private:
    void setListsOf(ItemGrid* g, const QString& partyType, const QString& listTag);
    void fillRates(ItemGrid* g, const ovik::masters::RateSheet& s);
    ovik::masters::RateSheet ratesOf(ItemGrid* g, const QString& partyType) const;
    void unitList(ItemGrid* g, int col, const QString& suffix, const char* handler);
    int prevTab_ = 0;
    QString codeBefore_, nameBefore_;
};
