#pragma once

#include <QTableWidget>
#include <QVariant>

// A check list: three columns (0 the row's index, hidden and read-only;
// 1 a tick; 2 the value, read-only text), no row heads or grid lines, odd
// rows shaded. Space or a click toggles a tick. A plain model, no SQL.
class CheckList : public QTableWidget {
    Q_OBJECT
public:
    explicit CheckList(QWidget* parent = nullptr);

    int QtyRows() const { return rowCount(); }
    // 0 empties the list.
    void setQtyRows(int n);
    // Outside the list a read gives an empty value and a write does nothing;
    // column 1 holds true or false whatever is written there.
    QVariant value(int col, int row) const;
    void setValue(int col, int row, const QVariant& v);
    void selectRow(int row);
    void RowUnselectAll();
    // A cell outside the list is ignored; a move ends an open edit.
    void SetActiveCell(int col, int row);
    // No repaint between the two.
    void BatchBegin();
    void BatchEnd();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void shade(int row);
    void toggle(int row);
    int batch_ = 0;
};
