#pragma once

#include "InventoryForms.h"

class ItemGrid;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTreeView;

// A new costing: its name and its bill, whose lines it lists; the rates
// grid is a scratch pad and is not stored. The opener (frmCosting)
// reserves the id and holds the lock.
class dlgCosting : public CostingDialog {
    Q_OBJECT
public:
    explicit dlgCosting(QWidget* parent = nullptr);
    ~dlgCosting() override;

    // The bill's lines under a heading row per stock sign: the sign, "ID"
    // (the item, hidden), "Item Name", "Quantity", "Unit".
    QTreeView* lstItems = nullptr;
    ItemGrid* IGR = nullptr;

    void SetLists() override;

protected:
    void Form_Load2() override {}
    void saveRecord() override;
    // The bill's lines listed.
    void billPicked() override;

private:
    QStandardItemModel* items_ = nullptr;
};
