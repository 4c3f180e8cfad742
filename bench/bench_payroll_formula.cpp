// The payroll formula over a month's rows: "[BASIC]*0.12+{PT}-[ADV]" (PT a
// slab of five rows) for 5,000 rows by the batch form, beside the bare
// evaluation of the plain texts and the row-by-row form.
#include "BenchHarness.h"
#include "Formula.h"
#include "PayrollFormula.h"
#include "Slabs.h"
#include "YearSchema.h"

#include <QCoreApplication>

using namespace ovik;
using namespace ovik::payroll;

namespace {

// The reduced size changes what the rows cover: the basics climb by 53 a row, so 100 rows end at
// 8247.00 and meet only the first two slab limits, while 5,000 rows reach all five.
const int kRows = bench::size(5000, 100);
const int kRowByRow = bench::size(500, 20);  // the row-by-row form, on a share
const QString kFormula = QStringLiteral("[BASIC]*0.12+{PT}-[ADV]");

QList<PayRowView> sheetRows()
{
    QList<PayRowView> rows;
    for (int i = 0; i < kRows; ++i) {
        // The basic starts at 3000, grows by 53 a row and wraps at 40000, so it stays between
        // 3000.00 and 42999.00; row 500 has 26500 + 3000 = 29500.00. The advance cycles through 0,
        // 250, 500, 750 and 1000.
        const QString basic = QString::number(3000 + (i * 53) % 40000) + QStringLiteral(".00");
        rows << PayRowView{QStringLiteral("30"), QString::number(20 + i % 11), QString::number(i % 4),
                           {{QStringLiteral("BASIC"), basic, basic}, {QStringLiteral("ADV"), QString::number(i % 5 * 250), QString()}}};
    }
    return rows;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int rc = 0;
    bench::printHeader(QStringLiteral("Payroll formula %1 over %2 rows, a slab of five rows").arg(kFormula).arg(kRows));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        // A backend that is not ready is passed over and leaves rc as it was.
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        SlabDetails pt{1, QStringLiteral("Professional Tax"), QStringLiteral("PT"), {}};
        // The conditions overlap: a basic of 3000 meets the first four. Every basic meets at least
        // one, the fourth below 25000 and the last from there on, so no row is left without a slab
        // value.
        const QList<QPair<QString, int>> slabRows{{"[BASIC] < 5000", 0},     {"[BASIC] < 10000", 60},  {"[BASIC] < 15000", 110},
                                                  {"[BASIC] < 25000", 150}, {"[BASIC] >= 25000", 200}};
        for (const auto& [cond, value] : slabRows) pt.rows.append({cond, Decimal(value), 0});
        SaveSlab(c, pt, true);
        const QList<PayRowView> rows = sheetRows();

        FormulaResults batch;
        // The slabs are read inside the timed call, so the batch figure bears that cost too. The
        // rows were built beforehand and are not part of it.
        const double together = bench::timeMs([&] { batch = EvaluateFormulas(c, rows, kFormula, QStringLiteral("N"), SlabSet::read(c)); }, 3);

        // The same amounts as plain texts, evaluated bare.
        QStringList plain;
        // The texts are made outside the timing and in the order of the rows, so one index means
        // the same row in all three results.
        for (const PayRowView& r : rows) plain << SimplifyFormula(c, r, kFormula, QStringLiteral("N"), nullptr);
        QList<Decimal> bare;
        const double bareMs = bench::timeMs([&] { bare = modData::EvalFormulas(plain, c); }, 3);

        QList<Decimal> one;
        // The list is emptied first so that a repeated call cannot append to older results. The
        // slabs are read once for the whole loop, and each row's figure carries a share of that
        // read.
        const double oneMs = bench::timeMs([&] {
            one.clear();
            const SlabSet slabs = SlabSet::read(c);
            for (int i = 0; i < kRowByRow; ++i) one << EvaluateFormula(c, rows[i], kFormula, QStringLiteral("N"), &slabs);
        });
        // The size is checked before values are compared by index, and each value is tested before
        // it is dereferenced, so a row without a value counts as a disagreement.
        bool same = batch.firstFailure.isEmpty() && batch.values.size() == rows.size();
        for (int i = 0; same && i < rows.size(); ++i) same = batch.values[i] && *batch.values[i] == bare[i];
        // Only the first kRowByRow rows have a row-by-row result to compare.
        for (int i = 0; same && i < kRowByRow; ++i) same = one[i] == bare[i];
        if (!same) {
            std::fprintf(stderr, "the forms disagree: %s\n", qPrintable(batch.firstFailure));
            rc = 1;
        }
        const QString n = env.backendName();
        bench::printFigure(n, QStringLiteral("EvaluateFormulas, %1 rows").arg(kRows), together, QStringLiteral("ms"));
        bench::printFigure(n, QStringLiteral("bare EvalFormulas of the plain texts"), bareMs, QStringLiteral("ms"));
        bench::printRatio(n, QStringLiteral("EvaluateFormulas / bare"), bareMs > 0 ? together / bareMs : 0);
        const double perRow = oneMs / kRowByRow;
        bench::printFigure(n, QStringLiteral("row by row, %1 rows (%2 ms a row)").arg(kRowByRow).arg(perRow, 0, 'f', 3), oneMs, QStringLiteral("ms"));
        // The time for all rows is scaled up from the share: 500 rows in 1000 ms make 2 ms a row
        // and 10000 ms for 5,000, which against a batch of 200 ms gives a ratio of 50.
        bench::printRatio(n, QStringLiteral("row by row (all rows, estimated) / EvaluateFormulas"), together > 0 ? perRow * kRows / together : 0);
        // The target is printed for SQLite alone and does not change rc; only a disagreement
        // between the forms does.
        if (b == Backend::SQLite) bench::printTargets(n, QStringLiteral("EvaluateFormulas < 300 ms"), together < 300);
    }
    return bench::exitStatus(rc != 0);
}
