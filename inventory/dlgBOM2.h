#pragma once

#include "BomStore.h"
#include "MasterDialogBase.h"

class BomHeaderBoxes;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;
class QTreeView;

// One bill of material: its header, saved here, and its lines, listed
// grouped by kind and each kept by the line dialog (dlgBOMRates) at once.
// The opener (frmBOM) reserves the id and holds the lock.
class dlgBOM2 : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgBOM2(QWidget* parent = nullptr);
    ~dlgBOM2() override;

    QLineEdit* txtName = nullptr;
    QDateEdit* txtDate = nullptr;
    PickBox* txtItem = nullptr;  // Tag: the item id
    PickBox* txtStatus = nullptr;
    QLineEdit* txtQuantity = nullptr;
    PickBox* txtUnit = nullptr;
    QPlainTextEdit* txtRemark = nullptr;
    QPushButton* cmdNewItem = nullptr;
    // The lines under a heading row per kind: the kind, "ID" (hidden),
    // "Sr. No.", "Item Name", "Quantity", "Unit", "Amount".
    QTreeView* IGC = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLineEdit* txtTotal = nullptr;

    bool IsDuplicate() override;
    bool IsValidate() override;
    void SetLists() override;
    void ReLoadIGC();

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdNewItem_Click();
    void txtName_KeyDown();

    // The line id of the selected row; 0 on a heading row or none.
    qint64 selectedLineId() const;

protected:
    void Form_Load2() override;
    void clearBoxes() override;
    void saveRecord() override;
    void done(int r) override;

private:
    // Opens the line dialog; the grid is read again when it closes.
    void openLine(bool add, qint64 lineId);

    BomHeaderBoxes* header_ = nullptr;
    QStandardItemModel* lines_ = nullptr;
};
