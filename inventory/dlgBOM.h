#pragma once

#include "BomHeaderBoxes.h"

class ItemGrid;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// A bill of material on one form: its header and all its lines, typed into
// two grids (consumed "OUT" in IGC, produced "IN" in IGP) laid out from
// their column rows, saved at once. The opener reserves the id and holds
// the lock.
class dlgBOM : public BomDialog {
    Q_OBJECT
public:
    explicit dlgBOM(QWidget* parent = nullptr);
    ~dlgBOM() override;

    ItemGrid* IGC = nullptr;
    QLineEdit* txtIGC = nullptr;
    ItemGrid* IGP = nullptr;
    QLineEdit* txtIGP = nullptr;

    void SetLists() override;
    void cmdSave_GotFocus();
    void IGC_RowChanged(int Row);
    void IGP_RowChanged(int Row);

protected:
    void Form_Load2() override;
    void namePicked(qint64 bomId) override;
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

    Side igc_, igp_;
};
