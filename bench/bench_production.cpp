// A bill of 1,000 lines (700 consumed, 300 produced) picked on a new
// production in the shown frmIPR, to both totals; the quantity changed,
// every line rescaled; the production saved. Each beside the bare
// statements it needs: the bill's SELECTs, its formulas evaluated bare in
// chunks, the same rows inserted one by one in one transaction.
#include "BenchHarness.h"
#include "DocumentBench.h"
#include "BomExpansion.h"
#include "BomStore.h"
#include "Formula.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "PickList.h"
#include "ProductionDocument.h"
#include "ProductionForm.h"
#include "RunState.h"
#include "Transaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::documents;

namespace {

const int kOut = bench::size(700, 35);
const int kIn = bench::size(300, 15);
// Nothing is stored under this id by fill; the form and the bare inserts both use it.
constexpr qint64 kDoc = 500;
constexpr qint64 kBill = 1;
// The grid column that holds a line's quantity, read for the bare formulas and for the printed
// first line.
constexpr int cQuantity = 3;

// The bill list answered with the bill at once.
class BillPicker : public FlyListPicker {
public:
    // The answer is in the run state before this returns and no window opens, so the timed key
    // press holds no wait for a user.
    void pick(const FlyListRequest&) override
    {
        rs().FlyListKey = QString::number(kBill);
        rs().FlyListText = QStringLiteral("Big Bill");
    }
};

void fill(const DbConn& c)
{
    // Yields the numbers 1 to %1. The count is put in before the INSERT text is appended, so that
    // text can number its own placeholders from %1 again.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    const int lines = kOut + kIn;
    // One item more than there are lines: the last, lines + 1, is the product the bill makes, so
    // it is never one of the bill's own lines.
    c.exec(n.arg(lines + 1) + QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) "
                                             "SELECT i, 'Part ' || CAST(i AS VARCHAR(10)), 'I' FROM n"));
    c.exec(QStringLiteral("INSERT INTO TAB_BOMMST (TabSrNo, BOMName, ItemID, Quantity, Unit, BOMStatus, Version) "
                          "VALUES (?, 'Big Bill', ?, 10, 'Nos', 'ACTIVE', 1)"),
           {kBill, lines + 1});
    // As the line dialog stores them: rate 0, no wastage, no remark.
    c.exec(n.arg(lines) + QStringLiteral("INSERT INTO TAB_BOMDET (TabSrNo, BOMID, InvSign, DetSrNo, ItemID, Narration, "
                                         "Wastage, Quantity, Unit, Rate, Remark) SELECT i, %1, "
                                         "CASE WHEN i <= %2 THEN 'OUT' ELSE 'IN' END, "
                                         "CASE WHEN i <= %2 THEN i ELSE i - %2 END, i, "
                                         "'Part ' || CAST(i AS VARCHAR(10)), 0, 1 + i % 9, 'Nos', 0, '' FROM n")
                              .arg(kBill)
                              .arg(kOut));
    // A rate on every line, so that the amounts and totals are not all 0.
    c.exec(QStringLiteral("UPDATE TAB_BOMDET SET Rate = 2.5"));
    // The tables were filled in bulk just now; ANALYZE gives the query planner statistics that
    // match them before anything is timed.
    for (const char* t : {"TAB_BOMDET", "TAB_BOMMST"}) c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// The formulas of both grids as the form sends them, numbers in place.
QStringList formulas(const ProductionForm& f)
{
    // Reads the quantities out of the grids as they stand, so it has to be called after the step
    // whose formulas are wanted. Rows count from 1, and a row with an empty column 1 is passed
    // over. The 2.5 is the rate fill put on every line: a quantity of 4 becomes 4 times 2.5.
    QStringList out;
    for (const ItemGrid* g : {f.IGC, f.IGP}) {
        const ItemGridModel& m = g->model();
        for (int r = 1; r <= m.Rows(); ++r)
            if (!m.TextMatrix(r, 1).isEmpty())
                out << modData::ToDBAmt(m.TextMatrix(r, cQuantity)).toString() + QStringLiteral("*2.5");
    }
    return out;
}

// The callback drops each result, so the time is that of evaluating the list and not of using the
// amounts.
double bareFormulas(const DbConn& c, const QStringList& list)
{
    return bench::timeMs([&] { formula::evalEach(list, c, [](qsizetype, const Decimal&) {}); }, 3);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("A bill of %1 lines (%2 consumed, %3 produced) on a new production")
                           .arg(kOut + kIn)
                           .arg(kOut)
                           .arg(kIn));
    bench::workInBenchYear();
    // The same code is passed to txtBOMName_KeyDown below; the two have to stay equal for that key
    // press to be the list key.
    rs().opt.op_var_ListKey = 123;
    rs().opt.op_var_QtyScale = 4;
    // Lives on main's stack while a pointer to it is installed, so the former picker has to be put
    // back before main returns.
    BillPicker picker;
    FlyListPicker* old = setFlyListPicker(&picker);
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createYear();
        fill(c);
        const QString name = env.backendName();

        // Declared after env and c, so the form is destroyed before the connection and the
        // environment in each pass.
        frmIPR f;
        f.strUser = QStringLiteral("bench");
        bench::showForm(f, kDoc, QStringLiteral("IPR"), true);

        // A negative value means no run yet; the fastest of the three runs is kept.
        double pick = -1;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer t;
            t.start();
            f.txtBOMName_KeyDown(123, {});
            // Inside the timed span, so that repaints and other events the pick left in the queue
            // are counted with it.
            QCoreApplication::processEvents();
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            if (pick < 0 || ms < pick) pick = ms;
        }
        // The bill's header is read once and its lines once for each direction; the three times
        // are added up.
        const double selects =
            bench::timeMs([&] { inventory::ReadBom(c, kBill); }, 3) +
            bench::bareReadMs(c, QStringLiteral("SELECT * FROM TAB_BOMDET WHERE BOMID = ? AND InvSign = ? ORDER BY DetSrNo, TabSrNo"),
                              {kBill, QStringLiteral("OUT")}, 3) +
            bench::bareReadMs(c, QStringLiteral("SELECT * FROM TAB_BOMDET WHERE BOMID = ? AND InvSign = ? ORDER BY DetSrNo, TabSrNo"),
                              {kBill, QStringLiteral("IN")}, 3);
        // The grids now hold the picked bill, so these are the formulas of the pick and not yet
        // those of a rescale.
        const double pickFormulas = bareFormulas(c, formulas(f));
        // The parts are timed apart from the pick and can add up to more than it. A pick of 30 ms
        // with 20 ms of SELECTs and 12 ms of formulas would give -2, shown as 0.
        const double pickOwn = std::max(0.0, pick - selects - pickFormulas);
        bench::printFigure(name, QStringLiteral("bill picked, both grids and totals (%1 / %2)")
                                     .arg(f.txtIGC->text(), f.txtIGP->text()),
                           pick, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  bare: the bill's SELECTs"), selects, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  bare: its %1 formulas in chunks").arg(kOut + kIn), pickFormulas,
                           QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  our own work"), pickOwn, QStringLiteral("ms"));

        double rescale = -1;
        for (int run = 0; run < 3; ++run) {
            // The runs enter 20, 25 and 30, so each one is a real change of quantity. Setting the
            // text stays outside the timer; the last value, 30, is what gets saved further down.
            f.txtQuantity->setText(QString::number(20 + run * 5));
            QElapsedTimer t;
            t.start();
            f.txtQuantity_LostFocus();
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            if (rescale < 0 || ms < rescale) rescale = ms;
        }
        // Built anew, because the rescale changed the quantities the formulas are made of.
        const double rescaleFormulas = bareFormulas(c, formulas(f));
        const double rescaleOwn = std::max(0.0, rescale - rescaleFormulas);
        bench::printFigure(name, QStringLiteral("quantity changed, every line rescaled (first %1)")
                                     .arg(f.IGC->TextMatrix(1, cQuantity)),
                           rescale, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  our own work, less the formulas bare"), rescaleOwn, QStringLiteral("ms"));

        // The save, each run on an empty year again.
        f.txtDocNo->setText(QStringLiteral("1"));
        // save is the whole call on the form, writes just the part that ProductionSave reports as
        // writesMs; each keeps its own fastest run.
        double save = -1, writes = -1;
        bool ok = true;
        for (int run = 0; run < 3; ++run) {
            // Clears the rows of the run before, ahead of the timer, so that each run inserts into
            // emptied tables and the deleting is not measured.
            for (const char* t : {"ColVals", "TAB_IPR", "TAB_DOCHdr"})
                c.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
            // Set before each run, so that no run depends on the flag the previous save left
            // behind.
            f.document()->setModified(true);
            QElapsedTimer t;
            t.start();
            // saveDocument answers with a bool and gives no writesMs, which is why the writes are
            // measured in a loop of their own.
            const SaveResult r = f.saveDocument() ? SaveResult{true, {}} : SaveResult{};
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            // One refused save keeps ok false to the end: the figure is then marked REFUSED and
            // the targets count as missed.
            ok = ok && r.ok;
            if (save < 0 || ms < save) save = ms;
        }
        // The writes alone, through the save's road.
        for (int run = 0; run < 3; ++run) {
            for (const char* t : {"ColVals", "TAB_IPR", "TAB_DOCHdr"})
                c.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
            const SaveResult r = ProductionSave::save(*f.document(), f, c, QStringLiteral("bench"));
            ok = ok && r.ok;
            if (writes < 0 || r.writesMs < writes) writes = r.writesMs;
        }
        // Taken once before the timing, so the bare figure holds the inserts but not the work of
        // deriving the lines from the document.
        const DocumentLines stock = ProductionSave::lines(*f.document());
        const double bare = bench::timeMs(
            [&] {
                // Runs ahead of the transaction but within the timed call. Without it the repeats
                // would pile up the same document's lines.
                c.exec(QStringLiteral("DELETE FROM ColVals"));
                TransactionScope tx(c);
                for (const DocumentLine& l : stock.lines)
                    c.execute(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, "
                                             "Quantity, Unit, Rate, InvSign, LocID, Remark) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {QStringLiteral("IPR"), kDoc, l.SrNo, l.ItemID, l.Narration, l.Batch,
                               QVariant::fromValue(l.Quantity), l.Unit, QVariant::fromValue(l.Rate), l.InvSign, l.LocID,
                               l.Remark});
                // Part of the timed call, so the bare figure includes its COMMIT as the save's
                // writes do.
                tx.commit();
            },
            3);
        bench::printFigure(name, QStringLiteral("saved, %1 stock lines%2").arg(stock.lines.size()).arg(ok ? QString() : QStringLiteral(" (REFUSED)")),
                           save, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  the writes, BEGIN to COMMIT"), writes, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  bare: the lines inserted one by one in one transaction"), bare,
                           QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("writes / bare inserts"), writes / bare);
        // The limits are checked for SQLite alone; other backends just print their figures.
        if (b == Backend::SQLite)
            bench::printTargets(name,
                                QStringLiteral("pick < 100 ms and rescale < 50 ms of our own, save < 200 ms, "
                                               "writes <= 1.5x bare inserts"),
                                ok && pickOwn < 100 && rescaleOwn < 50 && save < 200 && writes <= 1.5 * bare);
        f.document()->setModified(false);
    }
    // Has to come before picker goes out of scope, or the installed pointer would dangle.
    setFlyListPicker(old);
    return bench::exitStatus();
}
