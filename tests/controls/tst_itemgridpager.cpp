#include "ItemGridModel.h"
#include "ItemGridPager.h"
#include "TestEnv.h"

#include <QtTest>
#include <stdexcept>

// A long list read into a line grid a page at a time.
class TstItemGridPager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void onePageThenMoreAsTheRowNears_data();
    void onePageThenMoreAsTheRowNears();
    void aFailingSourceIsNotAskedAgain();

private:
    // A source of `total` rows: each read adds its rows to the grid.
    ItemGridPager::Fetch source(int total)
    {
        return [this, total](int offset, int limit) {
            asked << offset;
            const int n = qMax(0, qMin(limit, total - offset));
            for (int i = 0; i < n; ++i) {
                const int r = grid->Rows() + 1;
                grid->AddRow(r);
                grid->setTextMatrix(r, 1, QString::number(offset + i + 1));
            }
            return n;
        };
    }

    std::unique_ptr<ovik::test::TestEnv> env_;
    std::unique_ptr<ItemGridModel> grid;
    QList<int> asked;
};

void TstItemGridPager::init()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    grid = std::make_unique<ItemGridModel>();
    grid->InitNewGrid();
    grid->setCols(3);
    asked.clear();
}

void TstItemGridPager::cleanup()
{
    grid.reset();
    env_.reset();
}

void TstItemGridPager::onePageThenMoreAsTheRowNears_data()
{
    QTest::addColumn<bool>("byKey");  // the row moved by the arrow key, else set
    QTest::newRow("arrow key") << true;
    QTest::newRow("cell set") << false;
}

// 250 rows in pages of 100: opening reads one page; a row far from its
// end reads nothing; a row a quarter page before it reads the next; the
// short last page ends the reading.
void TstItemGridPager::onePageThenMoreAsTheRowNears()
{
    QFETCH(bool, byKey);
    ItemGridPager pager(*grid, 100, source(250));
    pager.start();
    QCOMPARE(asked, QList<int>{0});
    // The grid's own first line stays before the page; the cursor moves
    // in an empty column, where the arrow keys leave the cell.
    QCOMPARE(grid->Rows(), 101);
    grid->SetActiveCell(50, 2);
    QCOMPARE(pager.pagesRead(), 1);
    auto reach = [&](int row) {
        if (!byKey) return grid->SetActiveCell(row, 2);
        while (grid->Row() < row) QVERIFY(grid->keyDown(Qt::Key_Down, Qt::NoModifier));
    };
    reach(90);
    QCOMPARE(asked, (QList<int>{0, 100}));
    QCOMPARE(grid->TextMatrix(201, 1), QStringLiteral("200"));
    reach(190);
    QCOMPARE(asked, (QList<int>{0, 100, 200}));
    QVERIFY(pager.atEnd());
    QCOMPARE(pager.rowsRead(), 250);
    reach(240);
    QVERIFY(!pager.fetchMore());
    QCOMPARE(asked.size(), 3);
}

// A source that fails is not asked again by every move; start reads anew.
void TstItemGridPager::aFailingSourceIsNotAskedAgain()
{
    int calls = 0;
    ItemGridPager pager(*grid, 10, [&](int, int) -> int {
        ++calls;
        throw std::runtime_error("the database went away");
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, pager.start());
    for (int r = 2; r <= 5; ++r) grid->AddRow(r);
    grid->SetActiveCell(5, 1);
    QCOMPARE(calls, 1);
    QVERIFY(pager.atEnd());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, pager.start());
    QCOMPARE(calls, 2);
}

QTEST_MAIN(TstItemGridPager)
#include "tst_itemgridpager.moc"
