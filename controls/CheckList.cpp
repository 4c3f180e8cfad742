#include "CheckList.h"

#include "FormKit.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {
const QColor kOddRows(0xE0, 0xE0, 0xE0);
}

CheckList::CheckList(QWidget* parent) : QTableWidget(0, 3, parent)
{
    verticalHeader()->hide();
    horizontalHeader()->hide();
    setShowGrid(false);
    setColumnHidden(0, true);
    setColumnWidth(1, ovik::twipsToPixels(285));
    setColumnWidth(2, ovik::twipsToPixels(5400));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col == 1) toggle(row);
    });
}

void CheckList::setQtyRows(int n)
{
    const int old = rowCount();
    setRowCount(std::max(0, n));
    for (int r = old; r < rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* it = new QTableWidgetItem;
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c == 1) it->setCheckState(Qt::Unchecked);
            setItem(r, c, it);
        }
        shade(r);
    }
}

void CheckList::shade(int row)
{
    if (row % 2 == 0) return;
    for (int c = 0; c < 3; ++c)
        if (QTableWidgetItem* it = item(row, c)) it->setBackground(kOddRows);
}

QVariant CheckList::value(int col, int row) const
{
    const QTableWidgetItem* it = row >= 0 && col >= 0 && col < 3 ? item(row, col) : nullptr;
    if (!it) return {};
    if (col == 1) return it->checkState() == Qt::Checked;
    return it->text();
}

void CheckList::setValue(int col, int row, const QVariant& v)
{
    QTableWidgetItem* it = row >= 0 && col >= 0 && col < 3 ? item(row, col) : nullptr;
    if (!it) return;
    if (col == 1) {
        const bool on = v.typeId() == QMetaType::QString ? (v.toString() != QLatin1String("0") &&
                                                            v.toString().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 &&
                                                            !v.toString().isEmpty())
                                                         : v.toBool();
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    } else {
        it->setText(v.toString());
    }
}

void CheckList::selectRow(int row)
{
    if (row >= 0 && row < rowCount()) QTableWidget::selectRow(row);
}

void CheckList::RowUnselectAll() { clearSelection(); }

void CheckList::SetActiveCell(int col, int row)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= 3) return;
    // Moving the current cell ends an open edit.
    setCurrentCell(row, col, QItemSelectionModel::NoUpdate);
}

void CheckList::BatchBegin()
{
    if (batch_++ == 0) setUpdatesEnabled(false);
}

void CheckList::BatchEnd()
{
    if (batch_ > 0 && --batch_ == 0) setUpdatesEnabled(true);
}

void CheckList::toggle(int row)
{
    if (QTableWidgetItem* it = item(row, 1))
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void CheckList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && currentRow() >= 0) {
        toggle(currentRow());
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}
