// The report parameters dialog of a report with 10 tab parameters and 30
// General rows, loaded and shown; and the selection assembly of 5,000
// ticked values of one parameter; a list of 50,000 values filled, and a
// tab of 20,000 values with 5,000 ticks left (stored) and shown again.
#include "BenchHarness.h"
#include "CheckList.h"
#include "ReportsDb.h"
#include "SelectionAssembly.h"
#include "Session.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "dlgRptParams.h"

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTemporaryDir>
#include <cstdio>

using namespace ovik;

// Seeds a company database on each usable backend with the parameters of two reports, then opens
// dialogs through a dialog runner of its own that returns without waiting for a user. The first
// runner only shows the dialog; the second works its tabs and writes the timings into locals of
// the loop. The seed rows are committed before the company connection is opened on them, and both
// connections stay open until the last dialog is done. Targets are judged on SQLite at full size
// only.
int main(int argc, char* argv[])
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    // A platform already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr qint32 kReport = 7;
    const int ticked = bench::size(5000, 500);
    const int listRows = bench::size(50000, 2000);
    // Must not exceed listRows, or the 'Some' list would hold fewer values than its printed label
    // says.
    const int someRows = bench::size(20000, 1000);
    QTemporaryDir dir;
    bench::printHeader(QStringLiteral("dlgRptParams with 10 tabs and 30 General rows; assembly of %1 ticked values").arg(ticked));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
        YearSchema::apply(c);
        {
            // One transaction for the whole seed; on SQLite each insert would otherwise be a
            // commit of its own, 50,000 of them for the list alone.
            TransactionScope tx(c);
            // MultiVals is what parts the tabs from the General rows: i = 10 still gets 1, i = 11
            // gets 0.
            for (int i = 1; i <= 40; ++i)
                c.exec(QStringLiteral("INSERT INTO RPTPRMs (ParamID, RptID, ParamType, PrmSrNo, ParamName, Caption, "
                                      "DataType, MultiVals, IsRequired) VALUES (?, ?, 'R', ?, ?, ?, 'TEXT', ?, 0)"),
                       {i, kReport, i, QStringLiteral("P%1").arg(i), QStringLiteral("Parameter %1").arg(i), i <= 10 ? 1 : 0});
            // Report 8: a list of every value and one of the first 20,000.
            c.exec(QStringLiteral("CREATE TABLE BenchVals (n int, v varchar(50))"));
            // n starts at 0, so "n < 20000" picks exactly 20,000 rows. The padding to six digits
            // ("Value 000042") makes text order the same as the order of n.
            for (int i = 0; i < listRows; ++i)
                c.exec(QStringLiteral("INSERT INTO BenchVals (n, v) VALUES (?, ?)"), {i, QStringLiteral("Value %1").arg(i, 6, 10, QChar(u'0'))});
            c.exec(QStringLiteral("INSERT INTO RPTPRMs (ParamID, RptID, ParamType, PrmSrNo, ParamName, Caption, DataType, "
                                  "QSource, MultiVals, IsRequired) VALUES (41, 8, 'R', 1, 'All', 'All', 'TEXT', ?, 1, 0)"),
                   {QStringLiteral("SELECT v AS TVVal FROM BenchVals ORDER BY n")});
            c.exec(QStringLiteral("INSERT INTO RPTPRMs (ParamID, RptID, ParamType, PrmSrNo, ParamName, Caption, DataType, "
                                  "QSource, MultiVals, IsRequired) VALUES (42, 8, 'R', 2, 'Some', 'Some', 'TEXT', ?, 1, 0)"),
                   {QStringLiteral("SELECT v AS TVVal FROM BenchVals WHERE n < %1 ORDER BY n").arg(someRows)});
            tx.commit();
        }
        openConnection(kCompanyConnection, connectionSpecOf(c.name()));
        // The reports database is a SQLite file whatever the backend under test; the backend's
        // name in the file name gives each its own, so createTables starts from an empty one.
        openConnection(kReportsConnection, ConnectionSpec::sqliteFile(QDir(dir.path()).filePath(env.backendName() + ".db")));
        ReportsDb::createTables(cnReports());
        // processEvents lets the pending show and paint events run inside the timed call; without
        // it the figure could leave out the drawing.
        shell::setDialogRunner([](QDialog& d) {
            d.show();
            QApplication::processEvents();
            return 0;
        });
        const QVariantMap args = reports::dlgRptParams::args(kReport, 0, QString(), QStringLiteral("grid"), QString(),
                                                             QString(), QString());
        const double shown = bench::timeMs([&] { reports::dlgRptParams::open(args); }, 3);
        // All rows belong to one parameter and differ only in their value, so grouping has a
        // single large group to build.
        QList<reports::ChkRow> rows;
        for (int i = 0; i < ticked; ++i)
            rows << reports::ChkRow{QStringLiteral("Party"), QStringLiteral("TEXT"), QStringLiteral("LST"),
                                    QStringLiteral("Party %1").arg(i), QStringLiteral("="), QStringLiteral("R")};
        QString record;
        const double assembly = bench::timeMs([&] {
            reports::parameterArray(rows);
            reports::groupSelection(rows);
            record = reports::recordSelection(rows, cnCompany().dialect());
        }, 3);
        // Declared outside the runner, which fills them by reference while open() below is
        // running; they hold 0 until then.
        double fill = 0, back = 0, leave = 0;
        shell::setDialogRunner([&](QDialog& dlg) {
            // The cast is unchecked and holds because the one dialog opened under this runner is a
            // dlgRptParams.
            auto& d = static_cast<reports::dlgRptParams&>(dlg);
            d.show();
            fill = bench::timeMs([&] {
                // QTabBar signals nothing when the index is already current, so each run goes back
                // to tab 0 first. From the second run on, the figure therefore also includes
                // leaving 'All'.
                d.TabStrip->setCurrentIndex(0);
                d.TabStrip->setCurrentIndex(d.tabIndex(QStringLiteral("All")));
            }, 3);
            d.TabStrip->setCurrentIndex(d.tabIndex(QStringLiteral("Some")));
            // Every fourth row (0, 4, 8 ...) is ticked: 20,000 rows give 5,000 ticks, the someRows
            // / 4 printed in the label.
            for (int i = 0; i < d.lstVals->QtyRows(); i += 4) d.lstVals->setValue(1, i, 1);
            // Timed once only: a second run would find tab 0 already current and measure nothing.
            // It must come before the way back, which shows the ticks stored here.
            leave = bench::timeMs([&] { d.TabStrip->setCurrentIndex(0); }, 1);
            back = bench::timeMs([&] { d.TabStrip->setCurrentIndex(d.tabIndex(QStringLiteral("Some"))); }, 1);
            return 0;
        });
        reports::dlgRptParams::open(
            reports::dlgRptParams::args(8, 0, QString(), QStringLiteral("grid"), QString(), QString(), QString()));
        bench::printFigure(env.backendName(), QStringLiteral("list of %1 values filled").arg(listRows), fill, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("tab of %1 values, %2 ticks, shown again").arg(someRows).arg(someRows / 4), back, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("the same tab left (ticks stored)"), leave, QStringLiteral("ms"));
        if (b == Backend::SQLite && !bench::quick())
            bench::printTargets(env.backendName(), QStringLiteral("fill 500 ms, shown again 300 ms, left 200 ms"),
                                fill <= 500.0 && back <= 300.0 && leave <= 200.0);
        bench::printFigure(env.backendName(), QStringLiteral("dialog loaded and shown"), shown, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("selection assembly"), assembly, QStringLiteral("ms"));
        if (b == Backend::SQLite && !bench::quick())
            bench::printTargets(env.backendName(), QStringLiteral("dialog 100 ms, assembly 20 ms"),
                                shown <= 100.0 && assembly <= 20.0);
        // Drops the runner while the locals it refers to are still alive, and before the next
        // backend sets its own.
        shell::setDialogRunner({});
        // The next backend opens its connections under these same two names.
        closeConnection(kReportsConnection);
        closeConnection(kCompanyConnection);
    }
    return bench::exitStatus();
}
