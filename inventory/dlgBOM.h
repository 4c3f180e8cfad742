#pragma once

#include "MasterDialogBase.h"

class BomHeaderBoxes;
class ItemGrid;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// A bill of material on one form: its header and all its lines, typed into
// two grids (consumed "OUT" in IGC, produced "IN" in IGP) laid out from
// their column rows, saved at once. The opener reserves the id and holds
// the lock.
class dlgBOM : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgBOM(QWidget* parent = nullptr);
    ~dlgBOM() override;

    QLineEdit* txtName = nullptr;
    QDateEdit* txtDate = nullptr;
    PickBox* txtItem = nullptr;
    PickBox* txtStatus = nullptr;
    QLineEdit* txtQuantity = nullptr;
    PickBox* txtUnit = nullptr;
    QPlainTextEdit* txtRemark = nullptr;
    QPushButton* cmdNewItem = nullptr;
    ItemGrid* IGC = nullptr;
    QLineEdit* txtIGC = nullptr;
    ItemGrid* IGP = nullptr;
    QLineEdit* txtIGP = nullptr;

    bool IsDuplicate() override;
    bool IsValidate() override;
    void SetLists() override;
    void txtName_KeyDown();
    void cmdNewItem_Click();
    void cmdSave_GotFocus();
    void IGC_RowChanged(int Row);
    void IGP_RowChanged(int Row);

protected:
    void Form_Load2() override;
    void clearBoxes() override {}
    void saveRecord() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Side {
        ItemGrid* grid;
        QLineEdit* total;
        QString sign;
        int current = 0;
    };
    // Bill id's header and lines, put before the rows there; own: the
    // lines are this bill's and keep their ids.
    void loadBill(qint64 id, bool own);
    // Row >= 1: that line; 0: every line. Then the grid's total.
    void recompute(Side& s, int row);
    void rowChanged(Side& s, int row, const char* handler);

    BomHeaderBoxes* header_ = nullptr;
    Side igc_, igp_;
};
