// A text report of 10,000 detail records: a page header of 3 lines, a
// detail of 2 lines with 6 fields (text, date, amount, quantity, whole
// number, and a remark spread over four lines), 2 charges lines and a page
// footer with the page number, 60 body lines a page. Printed: the bare
// fetch of the source, the section rows, the page assembly, and the whole
// build with its text in the viewer (goal on SQLite: 1 s). "--quick" runs
// 1,000 records.
#include "BenchHarness.h"
#include "Db.h"
#include "ReportQuery.h"
#include "FontSubstitutions.h"
#include "Paths.h"
#include "RunState.h"
#include "TextPrint.h"
#include "frmReportViewerTF.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::textreports;

namespace {

// Both the bare fetch and the template's detail section use this text, so the two timings cover
// the same rows in the same order. The fetch loop reads the columns by position, 0 to 5; a column
// added here needs that bound, the table and the template changed with it.
const QString kSource = QStringLiteral("SELECT Name, LDate, Amount, Qty, Cases, Remarks FROM BENCH_LINES ORDER BY Id");

// Writes the template that main then names to the viewer as bench.trf, replacing one left by an
// earlier backend. Only the detail section has a query; the other three sources are NA.
void writeTemplate()
{
    // The folder has to exist first, since QFile creates the file but not its directory.
    Paths::makeFolder(Paths::inProgramFolder(QStringLiteral("Reports")));
    const QStringList lines{
        QStringLiteral("[DETAIL COUNT]=60"), QStringLiteral("[CHARGE PRINT POS]=1"), QStringLiteral("[PH SOURCE]=NA"),
        QStringLiteral("[D SOURCE]=") + kSource, QStringLiteral("[C SOURCE]=NA"), QStringLiteral("[PF SOURCE]=NA"),
        QStringLiteral("[PAGE HEADER]"), QStringLiteral("                              BENCH TRADERS"),
        QStringLiteral("Name                          Date             Amount       Qty  Cases"),
        QStringLiteral("-").repeated(80), QStringLiteral("[PAGE HEADER END]"), QStringLiteral("[DETAIL]"),
        QStringLiteral("{[DSource].Name, TEXT, 30, 1}{[DSource].LDate, DATE, 10, 1} {[DSource].Amount, AMOUNT, 14, 1}"
                       "{[DSource].Qty, DOUBLE, 10, 1}{[DSource].Cases, INT, 7, 1}"),
        QStringLiteral("    {[DSource].Remarks, TEXT, 20, 0}"), QStringLiteral("[DETAIL END]"), QStringLiteral("[CHARGE]"),
        QStringLiteral("Freight"), QStringLiteral("Packing"), QStringLiteral("[CHARGE END]"),
        QStringLiteral("[PAGE FOOTER]"), QStringLiteral("Page [PAGE NO]"), QStringLiteral("[PAGE FOOTER END]")};
    QFile f(Paths::inProgramFolder(QStringLiteral("Reports/bench.trf")));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The last line gets its line end too. The file is closed when f goes out of scope, so the
    // template is complete on disk before the viewer reads it.
    f.write(reports::encodeTextPrint(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

}  // namespace

// Each backend gets its own table and template, then four timings in a fixed order. CreatePage is
// timed without a new clear() or fetch, so it works on what the last CreateRawData run left in the
// engine.
int main(int argc, char* argv[])
{
    // Qt picks its platform when QApplication is built, so this must come before it. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = app.arguments().contains(QStringLiteral("--quick")) ? 1000 : 10000;
    reports::installFontSubstitutions();
    bench::printHeader(QStringLiteral("Text report: %1 detail records of 2 lines, 60 body lines a page").arg(records));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        c.exec(QStringLiteral("CREATE TABLE BENCH_LINES (Id int NOT NULL PRIMARY KEY, Name varchar(50), LDate date, "
                              "Amount decimal(19,4), Qty decimal(19,4), Cases int, Remarks varchar(100))"));
        // Date arithmetic differs between the backends. The remainder keeps the dates within one
        // year: row 1 gets 2 April 2026, row 364 31 March 2027, row 365 1 April 2026 again.
        const QString date = b == Backend::SQLite ? QStringLiteral("date('2026-04-01', '+' || (i % 365) || ' days')")
                                                  : QStringLiteral("DATE '2026-04-01' + (i % 365)");
        // arg() fills %1 with the record count, then %2 with the date expression. The remainder
        // signs survive because a space follows them; "i %100" would be taken for a place marker.
        c.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO BENCH_LINES (Id, Name, LDate, Amount, Qty, Cases, Remarks) "
                              "SELECT i, 'Item number ' || i, %2, i * 12.5, i / 8.0, i % 100, "
                              "'Remark of line ' || i || ' that runs over four lines of twenty' FROM n")
                   .arg(records)
                   .arg(date));
        // Eighths need at most three decimals (1 / 8 = 0.125) and multiples of 12.5 only one, so
        // these scales hold the generated figures exactly.
        rs().opt.op_var_AmtScale = 2;
        rs().opt.op_var_QtyScale = 3;
        writeTemplate();
        const QString n = env.backendName();

        const double fetch = bench::timeMs(
            [&] {
                // The query is made anew in each run, and every field is turned into text so that
                // the conversion is counted with the fetch.
                QSqlQuery q = reportQuery(c, kSource, {});
                QString sink;
                while (q.next())
                    for (int i = 0; i < 6; ++i) sink = q.value(i).toString();
            },
            3);
        bench::printFigure(n, QStringLiteral("bare fetch of the source"), fetch, QStringLiteral("ms"));

        frmReportViewerTF& w = frmReportViewerTF::load();
        w.setStrTmplateFileName(QStringLiteral("bench.trf"));
        TextTemplate& e = frmReportViewerTF::state().engine;
        const double raw = bench::timeMs(
            [&] {
                // Empties the engine so that a run does not start on the rows of the one before.
                // The row count printed below is thus that of the last run alone.
                e.clear();
                w.GetParametersTRF();
                w.CreateReportFiles();
                w.GetSectionLineCounts();
                w.CreateRawData();
            },
            3);
        bench::printFigure(n, QStringLiteral("CreateRawData (%1 rows)").arg(e.mRaw.rows.size()), raw, QStringLiteral("ms"));
        const double page = bench::timeMs(
            [&] {
                w.rt->clear();
                w.CreatePage();
            },
            3);
        bench::printFigure(n, QStringLiteral("CreatePage"), page, QStringLiteral("ms"));
        // Shown before the last timing, so MakePrintTF is measured with its text going into a
        // visible viewer.
        w.showViewer();
        const double whole = bench::timeMs([&] { w.MakePrintTF(); }, 3);
        bench::printFigure(n, QStringLiteral("MakePrintTF, the text shown (goal on SQLite 1000 ms)"), whole,
                           QStringLiteral("ms"));
        frmReportViewerTF::unload();
        // No event loop runs here, so objects waiting for deleteLater() would stay alive. Sending
        // these events by hand ends them before the next backend loads the viewer again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
