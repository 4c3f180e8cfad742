// A stored challan issued of 500 lines, modified in the shown form and
// saved: Save to the commit, the writes beside the same lines inserted
// bare; a re-save; the same with an allocation pending on every line
// against an open order, the settlement's part beside its links inserted
// bare.
#include "BenchHarness.h"
#include "DocumentBench.h"
#include "DocumentSave.h"
#include "ItemGrid.h"
#include "RunState.h"
#include "StockAdjustment.h"
#include "TradeDocument.h"
#include "frmChallan.h"

#include <QApplication>
#include <QElapsedTimer>

using namespace ovik;
using namespace ovik::documents;

namespace {

const int kLines = bench::size(500, 50);
// Header ids of the stored order and challan. The allocations point at the first and the links are
// counted under the second.
constexpr qint64 kOrder = 400;
constexpr qint64 kChallan = 500;

// Stores an order and a challan of the same customer whose lines agree one to one: line i has SrNo
// i, item i and the name Item i in both. The allocations made in main depend on this.
void fill(const DbConn& c)
{
    bench::addCustomer(c, 41, QStringLiteral("Acme"), QStringLiteral("Road"), QStringLiteral("Dock"));
    bench::addLocation(c, QStringLiteral("Godown"));
    // A prefix that counts from 1 to the number put in for %1, so that one statement inserts all
    // the lines. It stops when i reaches the limit: for 500 the last row is 500.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // The customer's order received, a line for every challan line.
    for (const auto& [id, type, no] : {std::tuple{kOrder, "POR", "9"}, std::tuple{kChallan, "CBI", "4"}})
        c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                              "DocDate, Version, PartyID, DocPrcCatID, DueDate, RefDate, RefNo) "
                              "VALUES (?, ?, '', ?, '', '/', ?, 1, 41, 0, ?, ?, 'R-1')"),
               {id, QString::fromLatin1(type), QString::fromLatin1(no), QDate(2026, 4, 1), QDate(2026, 5, 1),
                QDate(2026, 4, 1)});
    // The count is put into the prefix before the two texts are joined, so %1 to %5 in the second
    // text are free for the id, type, quantity, sign and location. The order has 100 of each item
    // and the challan 2, which leaves room for an allocation of 1 per line.
    for (const auto& [id, type, sign] : {std::tuple{kOrder, "POR", "OUT"}, std::tuple{kChallan, "CBI", "OUT"}})
        c.exec(n.arg(kLines) + QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, "
                                              "Quantity, Unit, Rate, InvSign, LocID, Remark) SELECT '%2', %1, i, i, "
                                              "'Item ' || CAST(i AS VARCHAR(10)), 'B1', %3, 'Nos', 10.5, '%4', %5, '' "
                                              "FROM n")
                                   .arg(id)
                                   .arg(QString::fromLatin1(type), id == kOrder ? QStringLiteral("100")
                                                                                : QStringLiteral("2"),
                                        QString::fromLatin1(sign))
                                   .arg(bench::kLocation));
    c.exec(QStringLiteral("INSERT INTO TAB_POR (TABSrNo, DocID) VALUES (1, ?)"), {kOrder});
    c.exec(QStringLiteral("INSERT INTO TAB_CBI (TABSrNo, DocID, PartyCode) VALUES (1, ?, '')"), {kChallan});
    // Gives the items of the lines their names in the item master, with the same numbers 1 to
    // kLines.
    c.exec(n.arg(kLines) + QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) "
                                          "SELECT i, 'Item ' || CAST(i AS VARCHAR(10)), 'I' FROM n"));
    // Gives the query planner statistics on the two tables just filled; without them it would plan
    // on guesses.
    for (const char* t : {"TAB_DOCHdr", "ColVals"}) c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("A stored challan issued of %1 lines saved in its form").arg(kLines));
    bench::workInBenchYear();
    StockAdjustments hook;
    // The hook is handed over as a pointer, so it has to outlive its use; it is taken out again
    // before main returns.
    installStockSettlement(&hook);
    bool failed = false;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createYear();
        fill(c);
        const QString name = env.backendName();

        frmCBI f;
        bench::showStored(f, kChallan, QStringLiteral("CBI"));
        bool ok = true;
        // Save to the commit: the form's gathering and the save road; best of five.
        auto saved = [&](const std::function<void()>& before, double& writes) {
            // The writes figure handed back belongs to the fastest run as a whole, and is not the
            // smallest writes figure of the five.
            double best = -1;
            for (int run = 0; run < 5; ++run) {
                // Runs before the clock starts, so preparing allocations costs the figure nothing.
                before();
                // Puts 3, 4, 5, 6 and 7 into the same cell in turn, so that each run has a value
                // to store that differs from the one before.
                f.IG->model().setTextMatrix(1, 3, QString::number(3 + run));
                f.document()->setModified(true);
                QElapsedTimer t;
                t.start();
                // The header is gathered inside the clock, since the figure is meant to include
                // the form's share of a save.
                f.gatherHeader();
                const SaveResult r = DocumentSave::save(*f.document(), f, c, QString());
                const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
                // One refused save keeps ok false for the rest of this backend, and later figures
                // are marked as refused too.
                ok = ok && r.ok;
                if (best < 0 || ms < best) {
                    best = ms;
                    writes = r.writesMs;
                }
            }
            return best;
        };
        double writes = 0;
        // Nothing is prepared between the runs here. The call after it repeats the same five saves
        // on a document that has been saved already.
        const double save = saved([] {}, writes);
        bench::printFigure(name, QStringLiteral("modified challan saved%1").arg(ok ? QString() : QStringLiteral(" (REFUSED)")),
                           save, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  writes, BEGIN to COMMIT"), writes, QStringLiteral("ms"));
        double againWrites = 0;
        const double again = saved([] {}, againWrites);
        bench::printFigure(name, QStringLiteral("re-save"), again, QStringLiteral("ms"));
        // What the stock hook's pass over a challan without allocations costs.
        installStockSettlement(nullptr);
        double hooklessWrites = 0;
        // Only the writes are wanted, so the returned time is dropped. The hook is put back right
        // after, as the allocations below need it.
        saved([] {}, hooklessWrites);
        installStockSettlement(&hook);
        bench::printFigure(name, QStringLiteral("  writes without the stock hook"), hooklessWrites, QStringLiteral("ms"));
        const auto [bare, bareRows] = bench::bareInserts(c, kChallan, {QStringLiteral("ColVals")});
        bench::printFigure(name, QStringLiteral("  bare: the same %1 lines inserted one by one").arg(bareRows), bare,
                           QStringLiteral("ms"));
        // Takes the worse of the two series: 30 and 24 ms of writes against 20 ms bare give 1.5.
        const double ratio = std::max(writes, againWrites) / bare;
        bench::printRatio(name, QStringLiteral("writes / bare inserts (the larger)"), ratio);

        // An allocation of 1 pending on every line against its order line.
        auto pendAll = [&] {
            for (int r = 1; r <= f.IG->model().Rows(); ++r) {
                const qint64 key = f.IG->model().RowKey(r);
                // Rows without a positive key are passed over, as no allocation could be filed for
                // them.
                if (key <= 0) continue;
                hook.store().put(kChallan, key,
                                 {key, QStringLiteral("B1"),
                                  {{{kOrder, static_cast<int>(key)}, Decimal(1), QStringLiteral("Nos"), QStringLiteral("B1")}}});
            }
        };
        double pendingWrites = 0;
        // The allocations are put in again before each of the five runs, so each save finds one
        // pending on every keyed line.
        const double pending = saved(pendAll, pendingWrites);
        const int links = c.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCLinks WHERE DocID = ?"), {kChallan}).toInt();
        bench::printFigure(name, QStringLiteral("saved with an allocation pending on every line (%1 links)%2")
                                     .arg(links)
                                     .arg(ok ? QString() : QStringLiteral(" (REFUSED)")),
                           pending, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  writes, BEGIN to COMMIT"), pendingWrites, QStringLiteral("ms"));
        // The difference to the re-save is taken as the cost of settling. Timing noise could make
        // it negative, so it stops at 0: 42 - 30 gives 12, 28 - 30 gives 0.
        const double settlementPart = std::max(0.0, pendingWrites - againWrites);
        bench::printFigure(name, QStringLiteral("  the settlement's part"), settlementPart, QStringLiteral("ms"));
        const auto [bareLinks, linkRows] = bench::bareInserts(c, kChallan, {QStringLiteral("DOCLinks")});
        bench::printFigure(name, QStringLiteral("  bare: the same %1 links inserted one by one").arg(linkRows), bareLinks,
                           QStringLiteral("ms"));
        const double linkRatio = settlementPart / bareLinks;
        bench::printRatio(name, QStringLiteral("settlement's part / bare link inserts"), linkRatio);
        // Timings do not fail the run here, but a refused save does, and so does a link count
        // other than one per line. The flag is kept over all backends.
        failed = failed || !ok || links != kLines;
        // The limits on the save and its writes are judged on SQLite alone; the limit on the
        // settlement is judged on every backend.
        if (b == Backend::SQLite)
            bench::printTargets(name, QStringLiteral("saved < 0.2 s, writes <= 1.5x bare, settlement <= 1.5x bare"),
                                std::max(save, again) < 200 && ratio <= 1.5 && linkRatio <= 1.5);
        else
            bench::printTargets(name, QStringLiteral("settlement <= 1.5x bare"), linkRatio <= 1.5);
        // The last change has been dealt with, so the form goes out of scope at the end of the
        // round without being marked as modified.
        f.document()->setModified(false);
    }
    installStockSettlement(nullptr);
    return bench::exitStatus(failed);
}
