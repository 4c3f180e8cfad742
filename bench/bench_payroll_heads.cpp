// Salary heads: the formula builder over 200 heads and 50 slabs of ten
// rows, opened, and its "&Test Formula" on a formula of five head and two
// slab tokens.
#include "BenchHarness.h"
#include "FormulaCheck.h"
#include "SalHeads.h"
#include "Slabs.h"
#include "dlgFormula.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

using namespace ovik;
using namespace ovik::payroll;

namespace {

// The formula names heads H1 to H5 and slabs S1 and S2, so the counts must not fall below 5 and 2;
// the reduced sizes of 20 and 5 still cover them.
const int kHeads = bench::size(200, 20);
const int kSlabs = bench::size(50, 5);
const QString kFormula = QStringLiteral("[H1]*0.4 + [H2] + [H3]/2 + [H4] - [H5] + {S1} + {S2}");

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int rc = 0;
    bench::printHeader(QStringLiteral("Formula builder: %1 heads, %2 slabs of ten rows").arg(kHeads).arg(kSlabs));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createYear();
        // Numbering starts at 1, which leaves H0 unused by the saved heads; the check further down
        // passes that name.
        for (int h = 1; h <= kHeads; ++h)
            SaveSalHead(c, SalHeadDetails{h, QStringLiteral("C%1").arg(h), QStringLiteral("Head %1").arg(h), QStringLiteral("H%1").arg(h),
                                          QStringLiteral("EARNING"), QStringLiteral("FIXED"), QStringLiteral("100"), QStringLiteral("GRADE"),
                                          QString::number(h), QStringLiteral("BANK"), QStringLiteral("N")},
                        true);
        for (int s = 1; s <= kSlabs; ++s) {
            SlabDetails slab{s, QStringLiteral("Slab %1").arg(s), QStringLiteral("S%1").arg(s), {}};
            // The ten limits run from 500 to 5000 in steps of 500, all on H1, and each row's value
            // is its own index.
            for (int r = 0; r < 10; ++r) slab.rows.append({QStringLiteral("[H1] < %1").arg(500 * (r + 1)), Decimal(r), 0});
            SaveSlab(c, slab, true);
        }
        const QString n = env.backendName();
        int nodes = 0;
        // The dialog is built and destroyed inside the timing. The nodes are assigned, not added
        // up, so a repeated call leaves the count of one opening.
        const double open = bench::timeMs([&] {
            dlgFormula d;
            nodes = d.tvOptions->topLevelItem(0)->childCount() + d.tvOptions->topLevelItem(1)->childCount();
        }, 5);
        QString refusal, value;
        // The sample value is worked out only for a formula that was not refused. A refused one
        // would look faster than it is, but the test below then reports it and sets rc.
        const double test = bench::timeMs([&] {
            refusal = FormulaCheck::check(c, kFormula, QStringLiteral("H0"));
            if (refusal.isEmpty()) value = FormulaCheck::sampleValue(c, kFormula);
        }, 5);
        // The children of the two top items must add up to the heads and slabs saved, 200 + 50 =
        // 250 at full size, so an incomplete tree cannot pass as a quick opening.
        if (nodes != kHeads + kSlabs || !refusal.isEmpty()) {
            std::fprintf(stderr, "builder: %d nodes; %s\n", nodes, qPrintable(refusal));
            rc = 1;
        }
        bench::printFigure(n, QStringLiteral("builder opened (%1 nodes)").arg(nodes), open, QStringLiteral("ms"));
        bench::printFigure(n, QStringLiteral("Test Formula (sample value %1)").arg(value), test, QStringLiteral("ms"));
        if (b == Backend::SQLite)
            bench::printTargets(n, QStringLiteral("Test Formula < 50 ms, opening < 100 ms"), test < 50 && open < 100);
    }
    return bench::exitStatus(rc != 0);
}
