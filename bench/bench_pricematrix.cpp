// The price matrix over 10,000 items x 3 units x 10 categories of the type
// shown (300,000 rates): the first screen, the whole matrix read through
// the model beside the same rows read bare by one statement to its end
// (the faster of its two shapes), and a change of party type.
#include "BenchHarness.h"
#include "PriceMatrix.h"
#include "YearSchema.h"
#include "frmPriceMatrix.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeView>
#include <algorithm>

using namespace ovik;

int main(int argc, char* argv[])
{
    // Has to precede the QApplication, which picks its platform plugin as it is built; the windows
    // below are then laid out without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int kItems = bench::size(10000, 300);
    constexpr int kCats = 10;
    bench::printHeader(QStringLiteral("Price matrix: %1 items x 3 units x %2 categories").arg(kItems).arg(kCats));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        // A numbered series from 1 to the given count, placed in front of each INSERT so that the
        // database makes the rows itself.
        const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
        c.exec(series.arg(kItems) + QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) "
                                                   "SELECT i, 'Item ' || CAST(i * 7919 % 100003 AS VARCHAR(10)), 'I' FROM n"));
        // Both party types get ten categories, with ids 1 to 10 for 'C' and 101 to 110 for 'S', so
        // they cannot clash. Rates are inserted for the 'C' ones only, so the change of party type
        // below goes to categories without rates.
        for (int k = 1; k <= kCats; ++k) {
            c.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, 'C', ?, ?)"),
                   {k, k, QStringLiteral("Cat %1").arg(k)});
            c.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, 'S', ?, ?)"),
                   {100 + k, k, QStringLiteral("Sup %1").arg(k)});
            // Three units in each of ten categories make 30 statements of one rate per item,
            // 300,000 rows at full size. Item 4 in category 3 gets 4 * 1.25 + 3 = 8.00 in each
            // unit.
            for (const char* u : {"Pcs", "Box", "Kg"})
                c.exec(series.arg(kItems) + QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate) "
                                                           "SELECT i, %1, '%2', i * 1.25 + %1 FROM n")
                                                .arg(k)
                                                .arg(QLatin1String(u)));
        }
        // The tables were filled a moment ago, and PostgreSQL's planner needs statistics on them
        // to choose sensibly between the two shapes of the statement.
        if (b == Backend::PostgreSQL) c.exec(QStringLiteral("ANALYZE TAB_NarrMst, ITEMRates, PrcCats"));
        const QString be = env.backendName();
        const QList<masters::PrcCat> cats = masters::PrcCatsOf(c, QStringLiteral("C"));

        // Reads all 3 + 10 = 13 values of every row, because stepping over the rows alone would
        // leave the cost of fetching the values out of the comparison with the model.
        const auto readBare = [&](masters::MatrixShape shape) {
            QSqlQuery q = c.exec(masters::PriceMatrixSql(cats, shape));
            while (q.next()) {
                for (int k = 0; k < 3 + kCats; ++k) (void)q.value(k);
            }
        };
        // Each best time starts far above any real one, so the first run replaces it.
        double firstScreen = 1e9, change = 1e9, whole = 1e9, joined = 1e9, grouped = 1e9;
        for (int run = 0; run < bench::size(5, 1); ++run) {
            frmPriceMatrix* w = nullptr;
            // The pending events are processed inside the timing, so the layout they bring is
            // counted and not just the building of the window.
            firstScreen = std::min(firstScreen, bench::timeMs([&] {
                                       w = frmPriceMatrix::open();
                                       w->resize(1200, 800);
                                       app.processEvents();
                                   }));
            // Works on the window opened just before, so the figure holds the change alone. The
            // type is put in the box first, then the lists are set and the rows filled.
            change = std::min(change, bench::timeMs([&] {
                                  w->txtDocType->setText(QStringLiteral("SUPPLIERS"));
                                  w->SetLists();
                                  w->FillList(QStringLiteral("SUPPLIERS"));
                                  app.processEvents();
                              }));
            // Deleted outside the timings, so closing the window burdens neither figure, and the
            // next run opens a fresh one.
            delete w;
            whole = std::min(whole, bench::timeMs([&] {
                                 // A new model for each run, so nothing loaded earlier can shorten
                                 // it. fetchAll follows load so that the whole matrix is read and
                                 // not only its first part.
                                 masters::PriceMatrixModel m;
                                 m.load(c, QStringLiteral("C"), 4);
                                 m.fetchAll();
                             }));
            joined = std::min(joined, bench::timeMs([&] { readBare(masters::MatrixShape::JoinThenGroup); }));
            grouped = std::min(grouped, bench::timeMs([&] { readBare(masters::MatrixShape::GroupThenJoin); }));
        }
        // The model is measured against whichever shape was faster on this backend, so a poor plan
        // for one of them cannot flatter it.
        const double bare = std::min(joined, grouped);
        bench::printFigure(be, QStringLiteral("first screen (open, laid out)"), firstScreen, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("another party type"), change, QStringLiteral("ms"));
        bench::printRatio(be, QStringLiteral("party type change / opening"), change / std::max(firstScreen, 0.001));
        bench::printFigure(be, QStringLiteral("whole matrix through the model"), whole, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("one statement run bare: joined, then grouped"), joined, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("one statement run bare: grouped, then joined"), grouped, QStringLiteral("ms"));
        bench::printRatio(be, QStringLiteral("model / the faster bare statement"), whole / std::max(bare, 0.001));
    }
    return 0;
}
