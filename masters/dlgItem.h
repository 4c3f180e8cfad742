#pragma once

#include "ItemBoxesDialog.h"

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
class dlgItem : public ItemBoxesDialog {
    Q_OBJECT
public:
    explicit dlgItem(QWidget* parent = nullptr);
    ~dlgItem() override;

    PickBox* txtStockUnit = nullptr;
    QLineEdit* txtMinimumQty = nullptr;
    ItemGrid* IGS = nullptr;
    ItemGrid* IGP = nullptr;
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
    void txtItemCode_Validate() override;
    void txtItemName_Validate() override;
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
