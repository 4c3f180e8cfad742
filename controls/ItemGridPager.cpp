#include "ItemGridPager.h"

#include "ItemGridModel.h"

#include <QScrollBar>
#include <QTableView>

ItemGridPager::ItemGridPager(ItemGridModel& grid, int pageSize, Fetch fetch, QObject* parent)
    : QObject(parent), grid_(grid), pageSize_(qMax(1, pageSize)), fetch_(std::move(fetch))
{
    // Every move of the cursor, the arrow keys' too (they raise no row event).
    connect(&grid_, &ItemGridModel::currentCellChanged, this, [this] { rowReached(grid_.Row()); });
}

void ItemGridPager::start()
{
    pages_ = rows_ = 0;
    atEnd_ = false;
    fetchMore();
}

bool ItemGridPager::fetchMore()
{
    if (atEnd_ || fetching_) return false;
    fetching_ = true;
    int n = 0;
    try {
        n = fetch_(rows_, pageSize_);
    } catch (...) {
        fetching_ = false;
        atEnd_ = true;  // a failing source is not asked again and again
        throw;
    }
    fetching_ = false;
    ++pages_;
    rows_ += n;
    if (n < pageSize_) atEnd_ = true;
    return n > 0;
}

void ItemGridPager::watch(QTableView* view)
{
    view_ = view;
    if (!view) return;
    QScrollBar* bar = view->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (value >= bar->maximum() - bar->pageStep()) quietly();
    });
}

void ItemGridPager::rowReached(int row)
{
    // A quarter of a page before the end, so that the arrows never wait.
    if (!atEnd_ && row > grid_.Rows() - qMax(1, pageSize_ / 4)) quietly();
}

void ItemGridPager::quietly()
{
    // From the grid's and the view's signals: the source reports its own
    // failures, and a failed source is not asked again.
    try {
        fetchMore();
    } catch (...) {
    }
}
