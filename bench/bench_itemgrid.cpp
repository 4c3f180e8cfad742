// A line-item grid of 2,000 rows and 20 columns on a shown form: filled
// through TextMatrix as a document host loads its lines, then one cell
// changed and the line totals recomputed as a host does from its
// CellTextChanged handler (the changed row's formulas and the column
// totals). Every row's formulas are timed too, to show what the one-row
// path saves. Runs on the offscreen platform unless another is set.
#include "BenchHarness.h"
#include "ItemGrid.h"
#include "Totals.h"

#include <QApplication>
#include <QVBoxLayout>
#include <cstdio>

using namespace ovik;

namespace {

// Measures how long an ItemGrid takes to fill, recompute and edit, once per available backend.
// main() shows a form, layOut() defines the columns and their formulas, and fill() writes the rows
// with both formula columns at 0, which modData::SetIGTotal then computes. The CellTextChanged
// handler is connected only after the fill and the all-rows timing, so neither figure includes its
// work. The later timings share the grid and the two totals, which the handler and the
// column-total timing overwrite.
const int kRows = bench::size(2000, 100);
constexpr int kCols = 20;
constexpr int kQuantity = 2, kRate = 3, kAmount = 4, kDisc = 5, kDiscount = 6;

void layOut(ItemGrid& g)
{
    g.setRowHeightMin(300);
    g.setCols(kCols);
    // Columns are numbered from 1, and row 0 holds the headings.
    for (int c = 1; c <= kCols; ++c) {
        QString name = QStringLiteral("C%1").arg(c), type = QStringLiteral("TEXT");
        switch (c) {
        case 1: name = QStringLiteral("Item"); break;
        case kQuantity: name = QStringLiteral("Quantity"), type = QStringLiteral("DECIMAL"); break;
        case kRate: name = QStringLiteral("Rate"), type = QStringLiteral("AMOUNT"); break;
        case kAmount: name = QStringLiteral("Amount"), type = QStringLiteral("AMOUNT"); break;
        case kDisc: name = QStringLiteral("Disc"), type = QStringLiteral("DECIMAL"); break;
        case kDiscount: name = QStringLiteral("Discount"), type = QStringLiteral("AMOUNT"); break;
        default: if (c % 3 == 0) type = QStringLiteral("INT"); else if (c % 4 == 0) type = QStringLiteral("DATE");
        }
        g.setTextMatrix(0, c, name);
        // The formulas below refer to columns by this name in square brackets, so renaming a
        // column means changing them too.
        g.setColName(c, name);
        g.setColWidth(c, 1000);
        g.setColDataType(c, type);
        g.setColDataLength(c, QStringLiteral("50"));
        g.setColDataPrecision(c, QStringLiteral("2"));
    }
    // Discount is worked out from Amount, so Amount has to be current first. Row 4 is filled with
    // quantity 5, rate 14.25 and disc 4: Amount becomes 71.25 and Discount 71.25 * 4 / 100 = 2.85.
    g.setCellTag(0, kAmount, QStringLiteral("[Quantity]*[Rate]"));
    g.setCellTag(0, kDiscount, QStringLiteral("[Amount]*[Disc]/100"));
    g.LockCol(kAmount, 2);
    g.LockCol(kDiscount, 2);
}

void fill(ItemGrid& g)
{
    for (int r = 1; r <= kRows; ++r) {
        // Row 1 is already there after layOut(), so rows are added from the second on.
        if (r > 1) g.AddRow(r);
        for (int c = 1; c <= kCols; ++c) {
            QString v;
            switch (c) {
            case 1: v = QStringLiteral("Item %1").arg(r); break;
            case kQuantity: v = QString::number(r % 17 + 1); break;
            case kRate: v = QStringLiteral("%1.25").arg(r % 101 + 10); break;
            case kAmount:
            case kDiscount: v = QStringLiteral("0"); break;
            case kDisc: v = QString::number(r % 5); break;
            default: v = c % 4 == 0 ? QStringLiteral("01/04/2024") : QStringLiteral("%1").arg(r * c);
            }
            g.setTextMatrix(r, c, v);
        }
        g.setRowData(r, r);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin when QApplication is constructed, so the variable has to be set
    // before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Line-item grid: %1 rows of %2 columns, two formula columns").arg(kRows).arg(kCols));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        const QString name = env.backendName();

        QWidget form;
        form.setObjectName(QStringLiteral("frmBench"));
        auto* layout = new QVBoxLayout(&form);
        // The form owns the layout and the grid, so both are deleted with it at the end of each
        // pass.
        auto* grid = new ItemGrid(&form);
        grid->setObjectName(QStringLiteral("IG"));
        layout->addWidget(grid);
        form.resize(1000, 700);
        form.show();
        layOut(*grid);
        QApplication::processEvents();

        // Events are processed inside the timed call so that repaints and layout work posted by
        // the fill count towards it.
        const double fillMs = bench::timeMs([&] {
            fill(*grid);
            QApplication::processEvents();
        });
        bench::printFigure(name, QStringLiteral("fill through TextMatrix (AddRow, %1 cells)").arg(kRows * kCols), fillMs,
                           QStringLiteral("ms"));

        // Row 0 asks for every row, while a row number recomputes that row alone.
        const double allMs = bench::timeMs([&] { modData::SetIGTotal(*grid, 0); });
        bench::printFigure(name, QStringLiteral("every row's line totals (for comparison)"), allMs, QStringLiteral("ms"));

        // The host's handler: the edited row's formulas, then the column totals.
        Decimal amountTotal, discountTotal;
        QObject::connect(grid, &ItemGrid::CellTextChanged, grid, [&](int row, int col) {
            // Only the formulas' inputs pass. Amount and Discount return here, so a signal raised
            // by SetIGTotal's own writes can't start another recompute.
            if (col != kQuantity && col != kRate && col != kDisc) return;
            modData::SetIGTotal(*grid, row);
            amountTotal = modData::GetIGTotal(*grid, kAmount);
            discountTotal = modData::GetIGTotal(*grid, kDiscount);
        });
        int n = 0;
        const double cellMs = bench::timeMs(
            [&] {
                // n gives each run a different quantity (7, 8, 9 and so on), so a run never
                // repeats the text the one before it wrote.
                grid->setTextMatrix(kRows / 2, kQuantity, QString::number(7 + n++));
                // Called outright, so the line is recomputed whether or not a write from code
                // raises CellTextChanged.
                modData::SetIGTotal(*grid, kRows / 2);
                QApplication::processEvents();
            },
            5);
        bench::printFigure(name, QStringLiteral("one cell changed and its line recomputed"), cellMs, QStringLiteral("ms"));
        const double totalsMs = bench::timeMs(
            [&] {
                amountTotal = modData::GetIGTotal(*grid, kAmount);
                discountTotal = modData::GetIGTotal(*grid, kDiscount);
            },
            5);
        bench::printFigure(name, QStringLiteral("the two column totals"), totalsMs, QStringLiteral("ms"));

        ItemGridModel& m = grid->model();
        m.clickCell(kRows / 2, kRate);
        QApplication::processEvents();
        const double keyMs = bench::timeMs(
            [&] {
                // The edit text grows by one character a run, so each run is a real change.
                m.setEditText(m.EditText() + u'5');
                QApplication::processEvents();
            },
            5);
        bench::printFigure(name, QStringLiteral("one keystroke in a rate cell, with the host's totals"), keyMs,
                           QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("every row / one cell"), allMs / cellMs);
        std::printf("  %-11s amount total %s, discount total %s\n", qPrintable(name),
                    qPrintable(amountTotal.toString()), qPrintable(discountTotal.toString()));
    }
    return 0;
}
