// Bills of material: the check that a bill does not contain its own item,
// for a bill of 1,000 components on five levels among 20,000 other lines,
// beside the bare recursive statement; and the editor opening a bill of
// 1,000 lines with three rates each, beside the bare SELECTs.
#include "BenchHarness.h"
#include "BomStore.h"
#include "BomStructure.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "dlgBOM2.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeView>

using namespace ovik;
using namespace ovik::inventory;

namespace {

// The items of level k are numbered from k * 1000 + 1, so this must stay at 1,000 or below or the
// levels would share items.
const int kPerLevel = bench::size(200, 20);  // five levels of these
const int kOther = bench::size(20000, 500);
const int kLines = bench::size(1000, 50);
// Far above the ids the counter in fill reaches: 1 top bill, 800 bills below it and 200 others end
// at 1001.
constexpr qint64 kBigBill = 900000;

// Builds three groups whose items do not overlap: the five levels under item 1, the other bills,
// and the big bill for the editor. The counters for bills and lines run on through the groups so
// that no id is given twice.
void fill(const DbConn& c)
{
    TransactionScope tx(c);
    const QString bill = QStringLiteral("INSERT INTO TAB_BOMMST (TabSrNo, BOMName, ItemID) VALUES (?, ?, ?)");
    const QString line = QStringLiteral("INSERT INTO TAB_BOMDET (TabSrNo, BOMID, InvSign, DetSrNo, ItemID) VALUES (?, ?, ?, ?, ?)");
    const QString rate = QStringLiteral("INSERT INTO TAB_BOMDetRates (TabSrNo, BOMID, BOMDetID, PRCCATID, Quantity, Rate) VALUES (?, ?, ?, ?, 2, 3.5)");
    qint64 lineId = 0, billId = 1;
    // Item 1 made of level 1 (items 1001..), each level-k item of one level k+1 item.
    c.executeKept(bill, {billId, QStringLiteral("top"), 1});
    for (int i = 0; i < kPerLevel; ++i) c.executeKept(line, {++lineId, billId, QStringLiteral("OUT"), i + 1, 1001 + i});
    // The loop stops at level 4, whose bills name items 5001 onward. Those have no bill of their
    // own, and there the recursion ends. One chain is 1 > 1001 > 2001 > 3001 > 4001 > 5001.
    for (int level = 1; level < 5; ++level)
        for (int i = 0; i < kPerLevel; ++i) {
            // The braced list is evaluated from left to right, so the name carries the id just
            // given: bill 2 is b2, for item 1001.
            c.executeKept(bill, {++billId, QStringLiteral("b%1").arg(billId), level * 1000 + 1 + i});
            c.executeKept(line, {++lineId, billId, QStringLiteral("OUT"), 1, (level + 1) * 1000 + 1 + i});
        }
    // Other bills, a hundred lines each, of items that do not meet the first.
    for (int n = 0; n < kOther; ++n) {
        // A new bill begins at n = 0, 100, 200 and so on, and its lines are numbered 1 to 100.
        // With the full sizes the first is bill 802, for item 100802.
        if (n % 100 == 0) c.executeKept(bill, {++billId, QStringLiteral("o%1").arg(billId), 100000 + billId});
        // Each seventh line, from n = 0 on, is an IN line, which the recursive statement below
        // filters out.
        c.executeKept(line, {++lineId, billId, n % 7 ? QStringLiteral("OUT") : QStringLiteral("IN"), n % 100 + 1, 200000 + n});
    }
    c.executeKept(bill, {kBigBill, QStringLiteral("big"), 300000});
    qint64 rateId = 0;
    for (int n = 0; n < kLines; ++n) {
        c.executeKept(line, {++lineId, kBigBill, QStringLiteral("OUT"), n + 1, 400000 + n});
        // lineId still holds the line inserted just above, so the three rates hang on it: 1,000
        // lines give 3,000 rates.
        for (int p = 1; p <= 3; ++p) c.executeKept(rate, {++rateId, kBigBill, lineId, p});
    }
    tx.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int rc = 0;
    bench::printHeader(QStringLiteral("Bills of material: %1 components on five levels among %2 lines; a bill of %3 lines")
                           .arg(kPerLevel * 5)
                           .arg(kOther)
                           .arg(kLines));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        fill(c);
        // The components of item 1 on the first level, 1001 to 1200 at full size; the check has to
        // go down from these.
        QList<qint64> top;
        for (int i = 0; i < kPerLevel; ++i) top.append(1001 + i);
        // Starts as true, the wrong answer, so that only a check that really says no passes the
        // test below.
        bool found = true;
        const double check = bench::timeMs([&] { found = ContainsItself(c, 1, top); }, 5) ;
        // UNION, unlike UNION ALL, drops items already reached, so each is counted once and the
        // recursion would end even on a circle.
        const QString recursive = QStringLiteral(
            "WITH RECURSIVE r(ItemID) AS (SELECT ItemID FROM TAB_BOMDET WHERE BOMID = 1 AND InvSign = 'OUT' UNION "
            "SELECT d.ItemID FROM r INNER JOIN TAB_BOMMST m ON m.ItemID = r.ItemID INNER JOIN TAB_BOMDET d ON d.BOMID = m.TabSrNo "
            "AND d.InvSign = 'OUT') SELECT COUNT(*) FROM r");
        int reached = 0;
        const double bare = bench::timeMs([&] { reached = c.scalar(recursive).toInt(); }, 5);
        // Nothing leads back to item 1, so found must be false, and the bare statement must reach
        // 200 * 5 = 1,000 items. A fast but wrong answer thus fails the run.
        if (found || reached != kPerLevel * 5) {
            std::fprintf(stderr, "wrong containment: %d reached\n", reached);
            rc = 1;
        }
        bench::printFigure(env.backendName(), QStringLiteral("ContainsItself"), check, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("bare recursive statement"), bare, QStringLiteral("ms"));
        int lines = 0;
        QString total;
        // The dialog is made and destroyed inside the lambda, so both are part of the time, as is
        // reading the list and the total.
        const double open = bench::timeMs([&] {
            dlgBOM2 d;
            // The bill and the mode are set before Form_Load, which is the call that has to find
            // them.
            d.strMSTSrNo = kBigBill;
            d.flgAdd = false;
            d.Form_Load();
            const QAbstractItemModel* m = d.IGC->model();
            // The lines are counted as children of the first top row; an empty model gives 0
            // without asking for that row.
            lines = m->rowCount() ? m->rowCount(m->index(0, 0)) : 0;
            total = d.txtTotal->text();
        }, 5);
        const double selects = bench::timeMs([&] {
            QSqlQuery h = c.exec(QStringLiteral("SELECT * FROM TAB_BOMMST WHERE TabSrNo = ?"), {kBigBill});
            // Steps to the last row, as a query that is only executed may not have fetched its
            // rows yet.
            while (h.next()) {}
            QSqlQuery l = c.exec(QStringLiteral("SELECT * FROM TAB_BOMDET WHERE BOMID = ?"), {kBigBill});
            while (l.next()) {}
            QSqlQuery r = c.exec(QStringLiteral("SELECT * FROM TAB_BOMDetRates WHERE BOMID = ?"), {kBigBill});
            while (r.next()) {}
        }, 5);
        if (lines != kLines) {
            std::fprintf(stderr, "the editor listed %d lines\n", lines);
            rc = 1;
        }
        bench::printFigure(env.backendName(), QStringLiteral("editor opened (total %1)").arg(total), open, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("bare SELECTs"), selects, QStringLiteral("ms"));
        // The limits are in milliseconds and are judged on SQLite alone; other backends only print
        // their figures.
        if (b == Backend::SQLite) bench::printTargets(env.backendName(), QStringLiteral("check < 100 ms, opening < 100 ms"), check < 100 && open < 100);
    }
    return bench::exitStatus(rc != 0);
}
