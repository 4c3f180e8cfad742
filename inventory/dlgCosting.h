#pragma once

#include "MasterDialogBase.h"

class ItemGrid;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTreeView;

// A new costing: its name and its bill, whose lines it lists; the rates
// grid is a scratch pad and is not stored. The opener (frmCosting)
// reserves the id and holds the lock.
class dlgCosting : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgCosting(QWidget* parent = nullptr);
    ~dlgCosting() override;

    QLabel* lblDocCaption = nullptr;
    QLineEdit* txtCostName = nullptr;
    PickBox* txtBOMName = nullptr;  // Tag: the bill id
    // The bill's lines under a heading row per stock sign: the sign, "ID"
    // (the item, hidden), "Item Name", "Quantity", "Unit".
    QTreeView* lstItems = nullptr;
    ItemGrid* IGR = nullptr;

    bool IsDuplicate() override;
    bool IsValidate() override;
    void SetLists() override;
    void txtBOMName_KeyDown();

protected:
    void Form_Load2() override {}
    void clearBoxes() override {}
    void saveRecord() override;

private:
    QStandardItemModel* items_ = nullptr;
};
