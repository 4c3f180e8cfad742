#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class Grid;
class ItemGrid;
class PickBox;
namespace ovik {
class BoxRules;
namespace masters {
struct RateSheet;
}
}  // namespace ovik

// The item dialog: one stock item with its stock data, accounts, register
// columns, rates per price category and unit, and custom fields.
class dlgItem : public QDialog {
    Q_OBJECT
public:
    explicit dlgItem(QWidget* parent = nullptr);
    ~dlgItem() override;

    qint32 strMSTSrNo = 0;
    bool flgAdd = true;
    QString strTabName = QStringLiteral("Items");

    QTabWidget* TabStrip = nullptr;
    QList<QWidget*> Frame1;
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
    Grid* grCustom = nullptr;
    QCheckBox* chkActive = nullptr;
    QPushButton* cmdNewGroup = nullptr;
    QPushButton* cmdNewUnit = nullptr;
    QPushButton* cmdSuppliers = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    ovik::BoxRules* rules = nullptr;

    void Form_Load();
    void SetLists();
    bool IsDuplicate();
    bool IsValidate();
    void TabStrip_BeforeClick();
    void TabStrip_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdNewGroup_Click();
    void cmdNewUnit_Click();
    void cmdSuppliers_Click();
    void chkActive_Click();
    void txtItemCode_Validate();
    void txtItemName_Validate();
    void IGS_AutoListDemanded(int Row, int Col);
    void IGP_AutoListDemanded(int Row, int Col);

protected:
    void done(int r) override;

private:
    void Form_Load2();
    void Form_KeyDown(bool forward);
    void setListsOf(ItemGrid* g, const QString& partyType, const QString& listTag);
    void fillRates(ItemGrid* g, const ovik::masters::RateSheet& s);
    ovik::masters::RateSheet ratesOf(ItemGrid* g, const QString& partyType) const;
    void clearAll();
    void switchTo(qint64 id, const QString& caption, QLineEdit* box, const QString& oldText);
    void unitList(ItemGrid* g, int col, const QString& suffix, const char* handler);
    void pick(PickBox* box, const char* handler, bool keepsKey);
    void showGeneral();
    int prevTab_ = 0;
    qint64 switchLock_ = 0;  // the record a code or name switch locked
    qint32 openedId_ = -1;   // the id the opener gave (and locked)
    QString codeBefore_, nameBefore_;
};
