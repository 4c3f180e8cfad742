// A quantity changed on an invoice of 2,000 lines with a 20-row charge
// template in the shown frmII, and the line left: the line's formula, the
// charges and the grand total. Our own work is the pass minus the same
// formula statements run bare on the same connection. Also every line's
// formulas through the evaluator against one statement per line.
#include "BenchHarness.h"
#include "Decimal.h"
#include "DocumentTotals.h"
#include "ItemGrid.h"
#include "RunState.h"
#include "TradeDocForm.h"
#include "YearSchema.h"
#include "YearTemplate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::documents;

namespace {

const int kLines = bench::size(2000, 100);
constexpr int kChargeRows = 20;
// Grid columns of the quantity and the rate. The fill, the timed change and the statement built
// per line all index the grid with them, so they must agree with the columns the form's layout
// gives these two fields.
constexpr int kQuantity = 3, kRate = 5;

void fill(const DbConn& c)
{
    c.executeBatch(YearTemplate::rowsScript());
    // The new year's invoice type, its default template the bench's own.
    c.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (31, 'Big', 'ACTIVE')"));
    c.exec(QStringLiteral("UPDATE DOCMST SET DefTmplID = 31 WHERE DocSName = 'II'"));
    // The goods total, 18 percentages of it, the total of them all.
    QStringList parts{QStringLiteral("[GOODS]")};
    // The rows are built in order because the last one needs the names gathered before it. By r =
    // 20, parts holds [GOODS] and [C2] to [C19], so the grand total's formula is a sum of 19
    // terms.
    for (int r = 1; r <= kChargeRows; ++r) {
        const QString name = r == 1 ? QStringLiteral("GOODS") : r == kChargeRows ? QStringLiteral("TOTAL")
                                                                                 : QStringLiteral("C%1").arg(r);
        // These are the values of a middle row, such as [GOODS]*[C2RATE]/100 for r = 2; the two
        // lines below replace them for the first and the last row.
        QString type = QStringLiteral("TAX"), formula = QStringLiteral("[GOODS]*[C%1RATE]/100").arg(r);
        // The comma operator keeps both assignments under the one if. A semicolon in its place
        // would give every row the formula {Amount}.
        if (r == 1) type = QStringLiteral("COLUMNTOTAL"), formula = QStringLiteral("{Amount}");
        if (r == kChargeRows) type = QStringLiteral("GRANDTOTAL"), formula = parts.join(u'+');
        // GOODS is in the list from the start and TOTAL must stay out of it, or the grand total
        // would refer to itself.
        if (r > 1 && r < kChargeRows) parts << u'[' + name + u']';
        // The name is bound twice, as RowName and as RowCaption. The rate of 1 makes each middle
        // row one percent of the goods total, the same sum the bare statements work out later.
        c.execute(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, "
                                 "RowRate, RowRoundOffTo, RowRoundOffValue, RowFormula, RowSRCol) "
                                 "VALUES (31, ?, ?, ?, ?, ?, ?, 'N', ?, ?, 'Tax')"),
                  {r, name, name, type, r == 1 || r == kChargeRows ? QStringLiteral("NONE") : QStringLiteral("PERCENTAGE"),
                   QVariant::fromValue(Decimal(1)), QVariant::fromValue(Decimal(3)), formula});
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("A line left on an invoice of %1 lines, %2 charge rows").arg(kLines).arg(kChargeRows));
    bench::workInBenchYear();
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        fill(c);
        const QString name = env.backendName();

        // The id, the type and the add flag are set before Form_Load, which takes no arguments and
        // has to find them in the form's members.
        frmII f;
        f.strDocID = QStringLiteral("1");
        f.strDocName = QStringLiteral("II");
        f.flgAdd = true;
        f.Form_Load();
        f.show();
        ItemGridModel& IG = f.IG->model();
        {
            // The braces end the bulk update before the events are processed and the totals are
            // timed; the rows must be in place by then.
            ItemGridModel::BulkUpdate bulk(IG);
            while (IG.Rows() < kLines) IG.AddRow(IG.Rows() + 1);
            for (int r = 1; r <= kLines; ++r) {
                IG.setTextMatrix(r, 1, QStringLiteral("Item %1").arg(r));
                IG.setCellTag(r, 1, QString::number(1 + r % 300));
                IG.setTextMatrix(r, kQuantity, QString::number(1 + r % 7));
                IG.setTextMatrix(r, kRate, QString::number(10.5 + r % 13));
            }
        }
        // Events queued by the showing and the filling run here, so that they do not fall into the
        // first timed span.
        QCoreApplication::processEvents();
        // The totals work on the shown form's own document, so allLines goes over the lines just
        // filled. The charges are brought up after it and outside its time, as the goods total is
        // read from the charge grid later.
        DocumentTotals totals(*f.document());
        const double all = bench::timeMs([&] { totals.allLines(); }, 3);
        totals.afterChargeRow();

        // Only the move off the changed line is timed.
        double pass = -1;
        for (int n = 0; n < 5; ++n) {
            // The cell is set to the last column so that the Tab key leaves the line instead of
            // going to its next cell.
            f.IG->SetActiveCell(kLines / 2, f.IG->Cols());
            f.IG->setTextMatrix(kLines / 2, kQuantity, QString::number(2 + n));
            QElapsedTimer t;
            t.start();
            f.IG->model().tabKey(false);
            // This stands inside the timed span so that work the move has queued, such as
            // repainting, counts as part of the pass.
            QCoreApplication::processEvents();
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            // The fastest of the five passes is kept; -1 means that none has been measured yet.
            if (pass < 0 || ms < pass) pass = ms;
        }
        // The same statements bare: the line's formula and the 19 charge formulas.
        const QString goods = totals.grandTotal().isEmpty() ? QStringLiteral("0") : f.IC->TextMatrix(1, 2).remove(u',');
        // One run sends 20 statements: one for the line, 18 for the percentages and one for the
        // grand total. The goods amount is pasted in as text, so its thousands commas had to go
        // first: 1,234.50 would otherwise read as two SQL values.
        const double bare = bench::timeMs(
            [&] {
                c.exec(QStringLiteral("SELECT (3*(20.5)) AS F1")).next();
                for (int r = 2; r < kChargeRows; ++r)
                    c.exec(QStringLiteral("SELECT (%1)*(1)/100 AS FORMULAAMOUNT").arg(goods)).next();
                QStringList sum{goods};
                // A fixed amount stands in for each of the 18 charges. The result is thrown away,
                // and what counts is that the sum has as many terms as the template's last
                // formula.
                for (int r = 2; r < kChargeRows; ++r) sum << QStringLiteral("(%1)").arg(QStringLiteral("12.3456"));
                c.exec(QStringLiteral("SELECT ") + sum.join(u'+') + QStringLiteral(" AS FORMULAAMOUNT")).next();
            },
            5);
        bench::printFigure(name, QStringLiteral("line left: the line, charges, total (%1)").arg(f.txtGrandTotal->text()),
                           pass, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  bare: the same formula statements"), bare, QStringLiteral("ms"));
        // With a pass of 30 ms and 18 ms for the bare statements, 12 ms are left as our own work,
        // which meets the target of 16.
        bench::printFigure(name, QStringLiteral("  our own work (target < 16)"), pass - bare, QStringLiteral("ms"));
        bench::printTargets(name, QStringLiteral("our own work < 16 ms"), pass - bare < 16);

        const double perLine = bench::timeMs(
            [&] {
                // Quantity and rate lose their commas for the same reason as the goods amount. The
                // call of next() fetches the row, so that the cost of reading the result is in the
                // time as well.
                for (int r = 1; r <= kLines; ++r)
                    c.exec(QStringLiteral("SELECT (%1*(%2)) AS F1")
                               .arg(IG.TextMatrix(r, kQuantity).remove(u','), IG.TextMatrix(r, kRate).remove(u',')))
                        .next();
            },
            3);
        bench::printFigure(name, QStringLiteral("every line through the evaluator"), all, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  one statement per line"), perLine, QStringLiteral("ms"));
        // Above 1 the evaluator wins: 400 ms for the statements against 20 ms for the evaluator
        // prints 20.
        bench::printRatio(name, QStringLiteral("one statement per line / evaluator"), perLine / all);
    }
    // The last form is destroyed with its round of the loop, so nothing of this bench can call the
    // filler once it is emptied here.
    setChargeGridFiller({});
    return bench::exitStatus();
}
