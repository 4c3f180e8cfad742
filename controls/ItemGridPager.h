#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class ItemGridModel;
class QTableView;

// A long list read into a line grid a page at a time: the first page at
// once, the next whenever the current row or the shown rows come near the
// last row read, so that a list of any length costs one page to open.
class ItemGridPager : public QObject {
    Q_OBJECT
public:
    // Adds the rows from offset on, at most limit of them, to the grid and
    // gives how many it added. It reports its own failures: a failure
    // raised ends the reading.
    using Fetch = std::function<int(int offset, int limit)>;
    ItemGridPager(ItemGridModel& grid, int pageSize, Fetch fetch, QObject* parent = nullptr);

    // The first page; the rows already in the grid stay before it.
    void start();
    // The next page, unless the last one read was the end; false when
    // nothing more came.
    bool fetchMore();
    bool atEnd() const { return atEnd_; }
    int pagesRead() const { return pages_; }
    int rowsRead() const { return rows_; }
    // Scrolling the view near its end reads on too.
    void watch(QTableView* view);

private:
    void rowReached(int row);
    void quietly();

    ItemGridModel& grid_;
    int pageSize_;
    Fetch fetch_;
    int pages_ = 0;
    int rows_ = 0;
    bool atEnd_ = false;
    bool fetching_ = false;
    QPointer<QTableView> view_;
};
