// A stored purchase order of 2,000 lines with two formula columns opened
// into the shown order form: the formula phase beside the same formulas
// evaluated bare in chunks and one statement per cell; a line edited and
// left; the order saved again.
#include "BenchHarness.h"
#include "DocumentBench.h"
#include "DocumentSave.h"
#include "Formula.h"
#include "ItemGrid.h"
#include "RunState.h"
#include "TradeDocument.h"
#include "frmOrder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::documents;

namespace {

const int kLines = bench::size(2000, 100);
constexpr qint64 kDoc = 500;
constexpr int cQuantity = 3, cAmount = 6;

// The tax column reads [Amount], so its value follows from another column's result. The header
// names party 41, the customer added just before it.
void fill(const DbConn& c)
{
    // The year's order columns with the amount, and a tax on it.
    c.exec(QStringLiteral("INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, "
                          "ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES "
                          "('POR', 8, 'Tax', 1200, 'Tax', 6, 'AMOUNT', '14', 2, '[Amount]*18/100', 2)"));
    bench::addCustomer(c, 41, QStringLiteral("Acme"), QStringLiteral("Road"), QStringLiteral("Dock"));
    bench::addLocation(c, QStringLiteral("Godown"));
    c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                          "DocDate, Version, PartyID, DocPrcCatID, ConsineeName, ConsineeAddress, PaymentTerms, "
                          "DeliveryTerms, DeliveredThru, Destination, DueDate, RefDate, RefNo) "
                          "VALUES (?, 'POR', '', '15', '', '/', ?, 1, 41, 0, 'Acme', 'Dock', '30 days', 'Ex works', "
                          "'Road', 'Pune', ?, ?, 'PO 9')"),
           {kDoc, QDate(2026, 4, 1), QDate(2026, 5, 1), QDate(2026, 3, 30)});
    bench::insertLines(c, QStringLiteral("POR"), kDoc, kLines, QStringLiteral("OUT"));
    c.exec(QStringLiteral("INSERT INTO TAB_POR (TABSrNo, DocID, RefNo, RefDate) VALUES (1, ?, 'PO 9', ?)"),
           {kDoc, QDate(2026, 3, 30)});
    for (const char* t : {"TAB_DOCHdr", "ColVals"}) c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// The two formulas of every line as the form sends them, numbers in place.
std::pair<QStringList, QStringList> formulas()
{
    QStringList amounts, taxes;
    for (int i = 1; i <= kLines; ++i) {
        const QString q = QString::number(1 + i % 7) + QStringLiteral(".0");
        const QString r = QString::number(10.5 + i % 13, 'f', 2);
        amounts << q + u'*' + r;
        taxes << QStringLiteral("(%1*%2)*18/100").arg(q, r);
    }
    return {amounts, taxes};
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("A stored purchase order of %1 lines, two formula columns").arg(kLines));
    bench::workInBenchYear();
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createYear();
        fill(c);
        const QString name = env.backendName();

        // The engine's opening with its phases.
        const LoadPhases best = bench::loadShown(c, QStringLiteral("POR"), kDoc).best;

        QString amount;
        // Each run makes a new form, so construction and destruction are part of the time. The
        // last line's amount is read and printed to show that the lines were filled down to the
        // end.
        const double open = bench::timeMs(
            [&] {
                frmPOR f;
                bench::showStored(f, kDoc, QStringLiteral("POR"), QStringLiteral("Editing record to PO Received ..."));
                amount = f.IG->TextMatrix(kLines, cAmount);
            },
            3);
        bench::printFigure(name, QStringLiteral("frmPOR opened and shown (last amount %1)").arg(amount), open,
                           QStringLiteral("ms"));
        bench::printPhases(name, {{QStringLiteral("lines read and filled"), best.lines},
                                  {QStringLiteral("line formulas"), best.formulas}});

        const auto [amounts, taxes] = formulas();
        // The callback drops the results, so this is the cost of evaluation without any grid work.
        const double chunked = bench::timeMs(
            [&] {
                for (const QStringList* list : {&amounts, &taxes})
                    formula::evalEach(*list, c, [](qsizetype, const Decimal&) {});
            },
            3);
        // With 2,000 lines these are 4,000 statements, run once where the other figures take three
        // runs.
        const double perCell = bench::timeMs(
            [&] {
                for (const QStringList* list : {&amounts, &taxes})
                    for (const QString& e : *list)
                        c.scalar(QStringLiteral("SELECT ") + e + QStringLiteral(" AS FORMULAAMOUNT"));
            },
            1);
        bench::printFigure(name, QStringLiteral("  bare: the %1 formulas in chunks").arg(2 * kLines), chunked,
                           QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  bare: one statement per cell"), perCell, QStringLiteral("ms"));
        // The first ratio shows what the form adds to the bare evaluation, the second what chunks
        // gain over a statement per cell.
        bench::printRatio(name, QStringLiteral("formula phase / bare chunks"), best.formulas / chunked);
        bench::printRatio(name, QStringLiteral("one statement per cell / formula phase"), perCell / best.formulas);

        frmPOR f;
        bench::showStored(f, kDoc, QStringLiteral("POR"));

        // A line edited and left: its two formulas, less the same two
        // statements run bare.
        const int line = kLines / 2;
        // -1 stands for no run yet; the lowest of the three times is kept.
        double pass = -1;
        for (int run = 0; run < 3; ++run) {
            // Entering the cell and setting its text are not timed. The formulas run when the move
            // to the next line leaves the edited one, and only that move is measured. Quantities
            // 3, 4 and 5 make each run a real change.
            f.IG->SetActiveCell(line, cQuantity);
            f.IG->model().setEditText(QString::number(3 + run));
            QElapsedTimer t;
            t.start();
            f.IG->SetActiveCell(line + 1, cQuantity);
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            if (pass < 0 || ms < pass) pass = ms;
        }
        // 3.0*10.5 is 31.5 and its tax 5.67. The quantity is not varied with the runs above; what
        // counts is the cost of two statements of this shape.
        const double bareLine = bench::timeMs(
            [&] {
                c.scalar(QStringLiteral("SELECT 3.0*10.5 AS FORMULAAMOUNT"));
                c.scalar(QStringLiteral("SELECT (31.5)*18/100 AS FORMULAAMOUNT"));
            },
            3);
        bench::printFigure(name, QStringLiteral("a line edited and left (amount %1)").arg(f.IG->TextMatrix(line, cAmount)),
                           pass, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  bare: its two formula statements"), bareLine, QStringLiteral("ms"));
        // The two times are measured apart, so the bare one can come out higher: 0.4 ms less 0.5
        // ms counts as 0, not as a negative time.
        const double ownWork = std::max(0.0, pass - bareLine);
        bench::printFigure(name, QStringLiteral("  our own work"), ownWork, QStringLiteral("ms"));

        // Stores the edited line first, untimed, so that the runs below save the same content
        // again.
        bool ok = f.saveDocument();
        double save = -1;
        for (int run = 0; run < 3; ++run) {
            // Raised again before the clock starts, so that each run begins with a document marked
            // as changed, whatever the save before it left.
            f.document()->setModified(true);
            QElapsedTimer t;
            t.start();
            // The save stands left of && so that it runs even after an earlier failure; once a
            // save is refused, ok stays false.
            ok = DocumentSave::save(*f.document(), f, c, QString()).ok && ok;
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            if (save < 0 || ms < save) save = ms;
        }
        bench::printFigure(name, QStringLiteral("save again, every line recomputed%1").arg(ok ? QString() : QStringLiteral(" (REFUSED)")),
                           save, QStringLiteral("ms"));
        // The limits are judged for SQLite alone; other backends only print their figures.
        if (b == Backend::SQLite)
            bench::printTargets(name, QStringLiteral("open < 200 ms, a line < 16 ms of our own, save < 500 ms"),
                                ok && open < 200 && ownWork < 16 && save < 500);
        // Cleared before f is destroyed at the end of the pass, so the form does not go down with
        // a document marked as changed.
        f.document()->setModified(false);
    }
    return bench::exitStatus();
}
