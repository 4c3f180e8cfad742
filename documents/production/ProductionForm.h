#pragma once

#include "DocumentForm.h"
#include "DocumentView.h"
#include "ProductionDocument.h"

#include <functional>
#include <memory>

class ItemGrid;
class PickBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ovik::documents {

// The window of a production, an unassembly or a stock journal: a bill of
// materials, its finished item with quantity and unit, the goods consumed
// and the other goods produced. The rules are ProductionDocument's,
// ProductionLoader's, BomExpansion's and ProductionSave's.
class ProductionForm : public DocumentForm {
    Q_OBJECT
public:
    explicit ProductionForm(const QString& code, QWidget* parent = nullptr);
    ~ProductionForm() override;

    PickBox* txtBOMName = nullptr;
    QPushButton* cmdNewParty = nullptr;
    QLineEdit* txtItemName = nullptr;
    QLineEdit* txtQuantity = nullptr;
    PickBox* txtUnit = nullptr;
    QLineEdit* txtBatch = nullptr;  // the production's alone
    QDateEdit* txtDocDate = nullptr;
    QLineEdit* txtDocNo = nullptr;
    ItemGrid* IGC = nullptr;
    ItemGrid* IGP = nullptr;
    QLineEdit* txtIGC = nullptr;  // "Text1" on the stock journal
    QLineEdit* txtIGP = nullptr;  // "Text2"
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdAnCats = nullptr;

    void Form_Load() override;
    void SetLists();
    void Form_Load2();
    bool IsDuplicate();
    bool IsValidate();

    void txtBOMName_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtBOMName_KeyPress(int KeyAscii);
    void txtUnit_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtUnit_KeyPress(int KeyAscii);
    void IGC_RowChanged(int Row);
    void IGP_RowChanged(int Row);
    void txtQuantity_LostFocus();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdNewParty_Click();
    void cmdAnCats_Click();

    // The open document; nullptr before the load.
    ProductionDocument* document() { return doc_.get(); }

    // IGC's and IGP's models stand for their edit boxes.
    QObject* listBox(QObject* control) override;
    void setCurrentCell(const QString& grid, int Row, int Col) override;

    DocumentRef openRef() const override;
    bool documentModified() const override;
    bool documentReadOnly() const override;
    bool saveDocument() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handle(const char* procedure, const std::function<void()>& f);
    void showHeader();
    void gatherHeader();
    void gridRowChanged(bool consumed, int Row);

    QString code_;
    std::unique_ptr<ProductionDocument> doc_;
    bool handlersOn_ = false;
    int rowOf_[2] = {0, 0};  // each grid's current row, to tell the line left
};

class frmIPR : public ProductionForm {
    Q_OBJECT
public:
    frmIPR() : ProductionForm(QStringLiteral("IPR")) {}
};

class frmIUN : public ProductionForm {
    Q_OBJECT
public:
    frmIUN() : ProductionForm(QStringLiteral("IUN")) {}
};

class frmSJV : public ProductionForm {
    Q_OBJECT
public:
    frmSJV() : ProductionForm(QStringLiteral("SJV")) {}
};

// Registers the three kinds' forms.
void registerProductionForms();

}  // namespace ovik::documents
