// A costing sheet of 1,000 lines and ten supplier categories (10,000
// amounts): the sheet opened as the costing list opens it, beside the bare
// SELECTs; and its save, beside the bare inserts of its amounts.
#include "BenchHarness.h"
#include "Costings.h"
#include "ItemGrid.h"
#include "RunState.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "frmCostingPrcCats.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::inventory;

namespace {

const int kLines = bench::size(1000, 50);
constexpr int kCats = 10;

void fill(const DbConn& c)
{
    TransactionScope tx(c);
    c.execute(QStringLiteral("INSERT INTO TAB_BOMMST (TabSrNo, BOMName, ItemID) VALUES (1, 'big', 1)"));
    c.execute(QStringLiteral("INSERT INTO COSTMST (CostID, CostName, BomID) VALUES (1, 'big', 1)"));
    for (int k = 1; k <= kCats; ++k)
        c.executeKept(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, 'S', ?, ?)"),
                      {k, k, QStringLiteral("Supplier %1").arg(k)});
    for (int n = 1; n <= kLines; ++n) {
        c.executeKept(QStringLiteral("INSERT INTO TAB_BOMDET (TabSrNo, BOMID, InvSign, DetSrNo, ItemID, Narration, Quantity, Unit) "
                                     "VALUES (?, 1, 'OUT', ?, ?, ?, 2, 'Kg')"),
                      {n, n, 1000 + n, QStringLiteral("Item %1").arg(n)});
        for (int k = 1; k <= kCats; ++k)
            c.executeKept(QStringLiteral("INSERT INTO CostDET (CostID, ItemID, InvSign, ProcName, Amount, BOMDetID, PrcCatID) "
                                         "VALUES (1, ?, 'OUT', ?, ?, ?, ?)"),
                          {1000 + n, QStringLiteral("Supplier %1").arg(k), n + k, n, k});
    }
    tx.commit();
}

}  // namespace

// Each backend gets its own database, filled once and then measured twice over, opening first and
// saving second. rc records wrong results and not slow ones: it turns 1 on a blank or zero total
// or on a wrong row count, while a missed time target leaves it alone.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int rc = 0;
    bench::printHeader(QStringLiteral("A costing sheet of %1 lines by %2 categories").arg(kLines).arg(kCats));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        fill(c);
        const QString name = env.backendName();

        QString total;
        const double open = bench::timeMs(
            [&] {
                // A fresh form is built and destroyed in each run, so both costs are part of the
                // figure. The key and the flag are set before Form_Load, and 1 is the CostID that
                // fill wrote. The total is carried out of the lambda to be checked once the timing
                // is over.
                frmCostingPrcCats f;
                f.strMSTSrNo = 1;
                f.flgAdd = false;
                f.Form_Load();
                total = f.txtIGC->text();
            },
            3);
        const double selects = bench::timeMs(
            [&] {
                for (const char* sql : {"SELECT * FROM COSTMST WHERE CostID = 1", "SELECT * FROM PrcCats", "SELECT * FROM TAB_BOMDET WHERE BOMID = 1",
                                        "SELECT * FROM CostDET WHERE CostID = 1"}) {
                    // The loop steps through the rows without reading a value, so this figure
                    // holds the statements and the fetching but no conversion of columns.
                    QSqlQuery q = c.exec(QString::fromLatin1(sql));
                    while (q.next()) {}
                }
            },
            3);
        // A sheet that opened without its amounts would look fast, so a blank or zero total fails
        // the run.
        if (total.isEmpty() || total == u"0.0000") rc = 1;
        bench::printFigure(name, QStringLiteral("sheet opened (total %1)").arg(total), open, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("bare SELECTs"), selects, QStringLiteral("ms"));

        // The save as the sheet gathers it, beside the bare inserts.
        QList<CostSheetLine> lines;
        for (int n = 1; n <= kLines; ++n) {
            CostSheetLine l{n, 1000 + n, QStringLiteral("OUT"), {}};
            for (int k = 1; k <= kCats; ++k) l.amounts.append({k, QStringLiteral("Supplier %1").arg(k), QString::number(n * k)});
            lines.append(l);
        }
        const CostingHeader h{1, QStringLiteral("big"), 1, QStringLiteral("big")};
        const double save = bench::timeMs([&] { SaveCosting(c, h, false, lines); }, 3);
        const double inserts = bench::timeMs(
            [&] {
                // The delete belongs to the timed work and shares the transaction with the
                // inserts. It also lets the lambda be repeated: each run replaces the rows of the
                // one before and does not add to them. The amounts are turned from text to
                // integers inside the timing too.
                TransactionScope tx(c);
                c.execute(QStringLiteral("DELETE FROM CostDET WHERE CostID = 1"));
                for (const CostSheetLine& l : lines)
                    for (const CostSheetLine::Amount& a : l.amounts)
                        c.executeKept(QStringLiteral("INSERT INTO CostDET (CostID, ItemID, InvSign, ProcName, Amount, BOMDetID, PrcCatID) "
                                                     "VALUES (1, ?, 'OUT', ?, ?, ?, ?)"),
                                      {l.itemId, a.procName, a.text.toLongLong(), l.lineId, a.prcCatId});
                tx.commit();
            },
            3);
        // However often the runs are repeated, one row per line and category must remain: 1,000
        // lines by 10 categories make 10,000.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM CostDET")).toInt() != kLines * kCats) rc = 1;
        bench::printFigure(name, QStringLiteral("sheet saved"), save, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("bare inserts"), inserts, QStringLiteral("ms"));
        // An insert time of zero prints a ratio of 0 and avoids the division.
        bench::printFigure(name, QStringLiteral("save / bare inserts"), inserts > 0 ? save / inserts : 0, QStringLiteral("x"));
        // The targets are judged on SQLite only. The save has to meet both limits: with bare
        // inserts of 150 ms it may take 225 ms, and with 250 ms it is still held below 300 ms.
        if (b == Backend::SQLite)
            bench::printTargets(name, QStringLiteral("opening < 200 ms, save < 300 ms and <= 1.5x the bare inserts"),
                                open < 200 && save < 300 && save <= 1.5 * inserts);
    }
    return bench::exitStatus(rc != 0);
}
