#pragma once

#include "Costings.h"
#include "InventoryForms.h"

class ItemGrid;
class QLabel;
class QLineEdit;

// A costing sheet: every line of the bill valued once per price category,
// the consumed lines (IGC) by the supplier categories, the produced ones
// (IGP) by the customer categories; the amounts are typed over and saved.
class frmCostingPrcCats : public CostingDialog {
    Q_OBJECT
public:
    explicit frmCostingPrcCats(QWidget* parent = nullptr);
    ~frmCostingPrcCats() override;

    ItemGrid* IGC = nullptr;        // Narration (its tag the item), Quantity, Unit, Total, a column per category
    QLineEdit* txtIGC = nullptr;
    ItemGrid* IGP = nullptr;
    QLineEdit* txtIGP = nullptr;
    QLineEdit* txtEffTotal = nullptr;

    void SetLists() override;
    // Row >= 1: that line; 0: every line; below 0: nothing. Then the grid's total.
    void SetIGCTotals(int Row);
    void SetIGPTotals(int Row);
    void IGC_AfterAutoListShow(int Row, int Col);
    void IGP_AfterAutoListShow(int Row, int Col);
    void IGC_RowChanged(int Row);
    void IGP_RowChanged(int Row);

protected:
    void Form_Load2() override;
    void saveRecord() override;
    // Both grids refilled, every line valued from the item rates.
    void billPicked() override { fillLines(false); }

private:
    struct Side {
        ItemGrid* grid;
        QLineEdit* total;
        QString sign;
        QList<ovik::inventory::CostCategory> cats;
        int current = 0;  // the line the cursor is on
    };
    void setUpGrid(Side& s, const QString& tag, const QString& partyType);
    // The bill's lines into both grids; stored amounts when a costing is
    // read, else every line valued from the item rates.
    void fillLines(bool stored);
    void valueLine(Side& s, int row);
    void totals(Side& s, int row);
    void rowChanged(Side& s, int row, const char* handler);
    Side igc_, igp_;
};
