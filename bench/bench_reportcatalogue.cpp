// The report catalogue's list of a category of 500 reports, filled by a
// click on its node; the graph viewer's DrawGraph over 1,000 records, as
// bars and as a pie.
#include "BenchHarness.h"
#include "GraphData.h"
#include "ReportQuery.h"
#include "RunState.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "charts/ChartPanel.h"
#include "dlgGraphViewer.h"
#include "frmReports.h"

#include <QApplication>
#include <QSqlQuery>
#include <QComboBox>
#include <QTableWidget>
#include <QTreeWidget>

using namespace ovik;

// Measures two report screens on each backend that starts, calling their handlers directly instead
// of running an event loop. It first seeds one database with reports, user rights and graph
// records, then opens that database again as the company connection the screens work on. The
// catalogue's category list is timed first; then the graph's records are read into lists without a
// chart, and DrawGraph is timed as bars and as a pie, so the cost of the data can be told from the
// cost of the drawing. Time targets are judged on SQLite at full size only.
int main(int argc, char* argv[])
{
    // Must come before QApplication, which picks its platform plug-in when constructed. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int reportCount = bench::size(500, 50);
    const int records = bench::size(1000, 100);
    bench::printHeader(QStringLiteral("frmReports: a category of %1 reports; dlgGraphViewer.DrawGraph over %2 records")
                           .arg(reportCount)
                           .arg(records));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
        YearSchema::apply(c);
        {
            // A single transaction for thousands of inserts; one commit per row would make the
            // seeding far slower.
            TransactionScope tx(c);
            c.exec(QStringLiteral("INSERT INTO MODs (MODID, ModName, Enable) VALUES (1, 'Accounts', 1)"));
            // Other categories around the one listed, and rights of another user.
            for (int i = 1; i <= reportCount * 3; ++i) {
                // Every third report is in Sales, so of 1,500 reports exactly 500 are, spread
                // among the two other categories rather than stored in one block.
                const QString category = i % 3 == 0 ? QStringLiteral("Sales") : QStringLiteral("Other %1").arg(i % 3);
                c.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, CFPath) "
                                      "VALUES (?, ?, ?, ?, 'R', 1, ?)"),
                       {i, QStringLiteral("Report %1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("Caption %1").arg(i),
                        category, QString::number(i)});
                // Both users get a right to each report, so half the MODUSRS rows belong to
                // someone other than user 1, who is set as the current user below.
                for (int user : {1, 2})
                    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (?, 1, 5, ?, '111')"),
                           {user, i});
            }
            c.exec(QStringLiteral("CREATE TABLE BenchGraph (n int, Label varchar(50), Amount decimal(18, 2))"));
            // 37 shares no factor with 1,000, so 1,000 records get 1,000 different amounts in
            // scattered order: record 30 gives 1110 % 1000 + 0.25 = 110.25.
            for (int i = 0; i < records; ++i)
                c.exec(QStringLiteral("INSERT INTO BenchGraph (n, Label, Amount) VALUES (?, ?, ?)"),
                       {i, QStringLiteral("Item %1").arg(i), (i * 37 % 1000) + 0.25});
            tx.commit();
        }
        // A second connection to the same database, under the company name. The seed has to be
        // committed by now to be visible through it.
        openConnection(kCompanyConnection, connectionSpecOf(c.name()));
        modData::SetStstUser(QStringLiteral("Admin"), 1);
        modData::SetStstModule(QStringLiteral("Accounts"), 1);

        frmReports w;
        w.resize(900, 600);
        w.show();
        w.Form_Load();
        // Without Qt::MatchRecursive only top-level items are searched, so the category has to be
        // a top-level node.
        QTreeWidgetItem* sales = w.TreeItems->findItems(QStringLiteral("Sales"), Qt::MatchExactly).value(0);
        const double list = bench::timeMs([&] { w.TreeItems_NodeClick(sales); }, 5);
        // Read after repeated clicks, so a handler that added to the list instead of refilling it
        // would show here as too many rows and miss the target below.
        const int listed = w.ListVals->rowCount();
        bench::printFigure(env.backendName(), QStringLiteral("list of the category (%1 rows)").arg(listed), list,
                           QStringLiteral("ms"));

        // Static members, set before the dialog is made and loaded. Ordering by n keeps the
        // records in sequence; ordering by label would put "Item 10" before "Item 2".
        dlgGraphViewer::strSource = QStringLiteral("SELECT Label, Amount FROM BenchGraph ORDER BY n");
        dlgGraphViewer::strName = QStringLiteral("Amounts");
        // The records read and made into the chart's lists, without the chart.
        const double lists = bench::timeMs([&] {
            QSqlQuery q = reportQuery(cnCompany(), dlgGraphViewer::strSource, {});
            QList<reports::GraphRow> rows;
            while (q.next()) rows.append({q.value(0), q.value(1)});
            reports::MakeGraphData(QStringLiteral("Label"), QStringLiteral("Amount"), rows);
        }, 3);
        bench::printFigure(env.backendName(), QStringLiteral("records read into the lists"), lists, QStringLiteral("ms"));
        dlgGraphViewer d;
        d.show();
        d.Form_Load();
        const double bars = bench::timeMs([&] { d.DrawGraph(); }, 3);
        // Done outside the timing, so anything the change of style itself sets off is not counted
        // in the pie's figure.
        d.lstStyle->setCurrentIndex(1);
        const double pie = bench::timeMs([&] { d.DrawGraph(); }, 3);
        bench::printFigure(env.backendName(), QStringLiteral("DrawGraph, bars of %1 records").arg(records), bars,
                           QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("DrawGraph, a pie of %1 records").arg(records), pie,
                           QStringLiteral("ms"));
        // A quick run uses 50 reports and 100 records, too few to compare with targets meant for
        // the full sizes.
        if (b == Backend::SQLite && !bench::quick()) {
            bench::printTargets(env.backendName(), QStringLiteral("list 100 ms, graph as loaded (bars) 150 ms"),
                                list <= 100.0 && bars <= 150.0 && listed == reportCount);
            // A legend of a thousand entries: Qt Charts lays its markers out in quadratic time.
            bench::printTargets(env.backendName(), QStringLiteral("graph as a pie 150 ms"), pie <= 150.0);
        }
        // Frees the connection name, which the next backend opens again for its own database.
        closeConnection(kCompanyConnection);
    }
    return bench::exitStatus();
}
