// The graph viewer and the charts it draws, over the report connection of
// a year made as New Company makes it: the lists and the axis top from a
// query's records, the bar and the pie as drawn, the style switch reading
// the query again, Help's empty viewer, printing (and its failure) with the
// buttons hidden meanwhile and shown again.
#include "GraphData.h"
#include "ReportCharts.h"
#include "ReportRuntime.h"
#include "Session.h"
#include "TestEnv.h"
#include "TextReportYear.h"
#include "WindowKeys.h"
#include "charts/ChartPanel.h"
#include "dlgGraphViewer.h"
#include "modReport.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;

namespace {

// Reports shown in the catalogue, by category, as the year's rows have them.
// The compiled reports' categories (the library's ids), whatever the
// year's designed reports are.
const QString ByCategory = QStringLiteral(
    "SELECT Category, COUNT(*) AS Reports FROM RPTMST WHERE IsVisible = 1 AND RPTID >= 211001 GROUP BY Category "
    "ORDER BY Category");

// Makes a query that needs no table: {"A", "100"} and {"B", "40"} give SELECT 'A' AS Label, 100 AS
// Amount UNION ALL SELECT 'B' AS Label, 40 AS Amount. The value goes in unquoted, so it has to be
// a number.
QString pairs(const QList<std::pair<QString, QString>>& rows)
{
    QStringList parts;
    for (const auto& [label, value] : rows) parts << QStringLiteral("SELECT '%1' AS Label, %2 AS Amount").arg(label, value);
    return parts.join(QStringLiteral(" UNION ALL "));
}

// Null when the region holds no chart, when the chart has no series, or when its first series is a
// pie. Charts are counted from 1.
QAbstractBarSeries* bars(rk::ChartPanel& p)
{
    QChart* c = p.chart(1);
    return c ? qobject_cast<QAbstractBarSeries*>(c->series().value(0)) : nullptr;
}

// An empty list stands for "no bar chart", so a comparison with values also proves that bars and
// not a pie are shown.
QList<double> barValues(rk::ChartPanel& p)
{
    QList<double> out;
    if (QAbstractBarSeries* s = bars(p))
        for (int i = 0; i < s->barSets().first()->count(); ++i) out << s->barSets().first()->at(i);
    return out;
}

// Needs a chart in region 1, unlike barValues; call it once the values have been compared, since a
// failed check leaves the script before this is reached.
QValueAxis* valueAxis(rk::ChartPanel& p)
{
    return qobject_cast<QValueAxis*>(p.chart(1)->axes(Qt::Vertical).value(0));
}

QBarCategoryAxis* labelAxis(rk::ChartPanel& p)
{
    return qobject_cast<QBarCategoryAxis*>(p.chart(1)->axes(Qt::Horizontal).value(0));
}

// Setting the index from code does not send activated, which Qt keeps for a choice made by the
// user, so the signal is emitted by hand. It goes out even if the style is already the current
// one.
void choose(dlgGraphViewer& d, const QString& style)
{
    d.lstStyle->setCurrentIndex(d.lstStyle->findText(style));
    emit d.lstStyle->activated(d.lstStyle->currentIndex());
}

}  // namespace

// All tests share one year and one temporary folder, so a test that changes the catalogue has to
// put it back, as aUserRunsAGraph does.
class TstGraphViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void graphMax_data();
    void graphMax();
    void graphData_data();
    void graphData();
    void aUserRunsAGraph();
    void axisOfTheValues_data();
    void axisOfTheValues();
    void fromHelp();
    void noRecordsKeepsTheChart();
    void printing_data();
    void printing();

private:
    // Opens the viewer with args and runs script while it is shown.
    void run(const QVariantMap& args, const std::function<void(dlgGraphViewer&)>& script);
    std::unique_ptr<test::TestEnv> env_;
    QTemporaryDir dir_;
};

void TstGraphViewer::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    makeTextReportYear(0);
    reports::registerWindows();
    QVERIFY(dir_.isValid());
}

void TstGraphViewer::init()
{
    env_->sink().clear();
    // Query and name are static and outlive the dialog on purpose. Left in place, the query of one
    // test would run in fromHelp, which expects a viewer with nothing set.
    dlgGraphViewer::strSource.clear();
    dlgGraphViewer::strName.clear();
    // Removes the printer hook of aUserRunsAGraph, which refers to locals of that test; printing()
    // needs the ordinary way to the printer.
    setGraphImagePrinter({});
}

void TstGraphViewer::cleanupTestCase()
{
    shell::setDialogRunner({});
    shell::WindowRegistry::instance().clear();
    env_.reset();
}

void TstGraphViewer::run(const QVariantMap& args, const std::function<void(dlgGraphViewer&)>& script)
{
    bool shown = false;
    // Takes the place of the modal loop: open() hands the finished dialog to this function, the
    // script works on it, and Rejected closes the call.
    shell::setDialogRunner([&](QDialog& d) {
        shown = true;
        auto* g = qobject_cast<dlgGraphViewer*>(&d);
        if (g) script(*g);
        return int(QDialog::Rejected);
    });
    dlgGraphViewer::open(args);
    // The runner refers to locals of this call, so it must not stay installed after it.
    shell::setDialogRunner({});
    // Without this a viewer that never opened would pass, because the checks in the script would
    // not have run. A failed check in the script leaves only the script, but the test counts as
    // failed.
    QVERIFY(shown);
}

void TstGraphViewer::graphMax_data()
{
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint64>("expected");
    // The top is the maximum plus a tenth, rounded to a whole number with halves going to the even
    // neighbour: 95 gives 104.5 and so 104, 25 gives 27.5 and so 28.
    QTest::newRow("100") << qint64(100) << qint64(110);
    QTest::newRow("95: 104.5 to the even 104") << qint64(95) << qint64(104);
    QTest::newRow("15: 16.5 to the even 16") << qint64(15) << qint64(16);
    QTest::newRow("25: 27.5 to the even 28") << qint64(25) << qint64(28);
    QTest::newRow("7: 7.7 up") << qint64(7) << qint64(8);
    QTest::newRow("0") << qint64(0) << qint64(0);
    QTest::newRow("past 32 bits") << qint64(3000000000) << qint64(3300000000);
    // Gives 236,223,201.5 and so the even 236,223,202. Ten times the maximum is 2,147,483,650,
    // just above the largest signed 32-bit number, so a calculation in 32 bits would overflow on
    // the way.
    QTest::newRow("214,748,365") << qint64(214748365) << qint64(236223202);
}

void TstGraphViewer::graphMax()
{
    QFETCH(qint64, maximum);
    QFETCH(qint64, expected);
    QCOMPARE(GraphMax(maximum), expected);
}

void TstGraphViewer::graphData_data()
{
    QTest::addColumn<QVariantList>("labels");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("xLabels");
    QTest::addColumn<QString>("yValues");
    QTest::addColumn<qint64>("max");
    // The star stands between entries and not after them, so n records have n - 1 stars and a
    // single one has none.
    QTest::newRow("one record: no star") << QVariantList{"Jan"} << QVariantList{100} << "Jan" << "100" << qint64(110);
    QTest::newRow("empty label between two") << QVariantList{"Jan", "", "Mar"} << QVariantList{5, 95, 20}
                                             << "Jan**Mar" << "5*95*20" << qint64(104);
    // The NULL value keeps its place as an empty entry, so labels and values stay in step, but it
    // does not count for the maximum: 15 gives 16.5 and so 16.
    QTest::newRow("NULLs are empty entries") << QVariantList{"A", QVariant(), "C"} << QVariantList{QVariant(), 15, 3}
                                             << "A**C" << "*15*3" << qint64(16);
    // The maximum starts at 0 and negative values do not lower it, so the result is 0 and not a
    // number below it.
    QTest::newRow("all at or below 0") << QVariantList{"A", "B"} << QVariantList{-5, 0} << "A*B" << "-5*0" << qint64(0);
    // Values are rounded before the tenth is added: 94.5 becomes the even 94, then 103.4 becomes
    // 103. Rounded up to 95 it would be 104. The text keeps the unrounded values.
    QTest::newRow("values rounded, a half to even") << QVariantList{"A", "B", "C"} << QVariantList{94.5, 94.4, 15.5}
                                                    << "A*B*C" << "94.5*94.4*15.5" << qint64(103);
    // 94.6 becomes 95, and 104.5 then goes to the even 104.
    QTest::newRow("rounded up") << QVariantList{"A"} << QVariantList{94.6} << "A" << "94.6" << qint64(104);
    // The text keeps the closing zero of 99.60, which a detour through a double would lose; for
    // the maximum it counts as 100.
    QTest::newRow("exact decimals as text") << QVariantList{"A"} << QVariantList{"99.60"} << "A" << "99.60" << qint64(110);
    QTest::newRow("past 32 bits") << QVariantList{"A", "B"} << QVariantList{qint64(3000000000), 7}
                                  << "A*B" << "3000000000*7" << qint64(3300000000);
    // A text stays in the list as it is and is passed over for the maximum, so 10 alone decides
    // and gives 11.
    QTest::newRow("a text that is no number") << QVariantList{"A", "B"} << QVariantList{"n/a", 10} << "A*B" << "n/a*10"
                                              << qint64(11);
}

void TstGraphViewer::graphData()
{
    QFETCH(QVariantList, labels);
    QFETCH(QVariantList, values);
    QFETCH(QString, xLabels);
    QFETCH(QString, yValues);
    QFETCH(qint64, max);
    QList<GraphRow> rows;
    for (int i = 0; i < labels.size(); ++i) rows.append({labels.at(i), values.at(i)});
    const GraphData g = MakeGraphData(QStringLiteral("Month"), QStringLiteral("Amount"), rows);
    QCOMPARE(g.XLabels, xLabels);
    QCOMPARE(g.YValues, yValues);
    QCOMPARE(g.Max, max);
    QCOMPARE(g.Min, qint64(0));
    // Records with an empty or NULL label count too.
    QCOMPARE(g.Count, qint32(labels.size()));
    QCOMPARE(g.XName, QStringLiteral("Month"));
}

// The dispatch's road: a graph report by key; bars, then a pie, then bars
// again over data changed meanwhile; printed; closed; its query and name
// kept for the next opening.
void TstGraphViewer::aUserRunsAGraph()
{
    QVERIFY(shell::WindowRegistry::instance().has(keys::dlgGraphViewer));
    run({{graphViewerArgs::strSource, ByCategory}, {graphViewerArgs::strName, QStringLiteral("Reports by Category")}},
        [&](dlgGraphViewer& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Graph Viewer - Reports by Category"));
            QCOMPARE(d.size(), QSize(622, 482));
            QCOMPARE(d.lstStyle->currentText(), QStringLiteral("Bar Graph"));
            QCOMPARE(d.lstStyle->count(), 2);
            QVERIFY(!d.lstStyle->isEditable());
            QCOMPARE(d.lblStyle->text(), QStringLiteral("Graph Style"));
            QCOMPARE(d.cmdPrint->text(), QStringLiteral("&Print"));
            QCOMPARE(d.cmdClose->text(), QStringLiteral("&Close"));
            rk::ChartPanel& chart = *d.RMChart1;
            QCOMPARE(chart.geometry(), QRect(2, 26, 619, 455));

            // Bars: the region framed 5, 10 in from the top left and 5 from
            // the far edges; labels and values of the two columns.
            QCOMPARE(chart.regionCount(), 1);
            const QSize size = chart.drawingSize();
            // 5 at the left and 5 at the right make the width less 10; 10 at the top and 5 at the
            // bottom make the height less 15.
            QCOMPARE(chart.drawnRect(1), QRectF(5, 10, size.width() - 10, size.height() - 15));
            QCOMPARE(chart.fontName(), QStringLiteral("Tahoma"));
            QChart* c = chart.chart(1);
            QCOMPARE(c->title(), QStringLiteral("Reports by Category"));
            QVERIFY(c->titleFont().bold());
            QCOMPARE(c->titleFont().pointSize(), 12);
            QCOMPARE(c->plotAreaBackgroundBrush().color(), QColor(0xF5, 0xFF, 0xFA));
            // In the order of the query's ORDER BY, so each number belongs to the category at the
            // same place in the label axis below.
            QCOMPARE(barValues(chart), (QList<double>{3, 3, 4}));
            QVERIFY(bars(chart)->isLabelsVisible());
            QVERIFY(bars(chart)->barSets().first()->color().alpha() < 255);
            QCOMPARE(labelAxis(chart)->categories(), (QStringList{"Customers", "Receivables", "Sales"}));
            // Compared in lower case, so the check does not hang on how the connection spells the
            // column's name.
            QCOMPARE(labelAxis(chart)->titleText().toLower(), QStringLiteral("category"));
            QCOMPARE(labelAxis(chart)->linePenColor(), QColor(0, 0, 255));
            QCOMPARE(valueAxis(chart)->min(), 0.0);
            QCOMPARE(valueAxis(chart)->max(), 4.0);  // 4.4
            // Eleven ticks divide the axis into ten equal steps.
            QCOMPARE(valueAxis(chart)->tickCount(), 11);
            QCOMPARE(valueAxis(chart)->labelsBrush().color(), QColor(255, 0, 0));
            QVERIFY(chart.legendTexts(1).isEmpty());

            // The pie: the labels as its legend.
            choose(d, QStringLiteral("Pie Chart"));
            c = chart.chart(1);
            auto* pie = qobject_cast<QPieSeries*>(c->series().value(0));
            QVERIFY(pie);
            QCOMPARE(pie->count(), 3);
            QCOMPARE(pie->slices().at(2)->value(), 4.0);
            QVERIFY(pie->slices().at(0)->isLabelVisible());
            QCOMPARE(chart.legendTexts(1), (QStringList{"Customers", "Receivables", "Sales"}));
            QCOMPARE(c->title(), QStringLiteral("Reports by Category"));

            // Bars again, the query read afresh: a sales report hidden meanwhile.
            cnCompany().exec(QStringLiteral("UPDATE RPTMST SET IsVisible = 0 WHERE RPTID = 211011"));
            choose(d, QStringLiteral("Bar Graph"));
            // Sales falls from 4 to 3 only if the style switch ran the query again; bars redrawn
            // from the first reading would still show 4.
            QCOMPARE(barValues(chart), (QList<double>{3, 3, 3}));

            QList<bool> buttonsAtPrint;
            QSize printed;
            setGraphImagePrinter([&](const QImage& image, const QString& job) {
                // Records the buttons at the moment the image is handed over, since before and
                // after the print they are shown. isHidden looks at the button's own state,
                // whatever the dialog's is.
                buttonsAtPrint << !d.cmdPrint->isHidden() << !d.cmdClose->isHidden();
                // The image may have more pixels than the window on a scaled screen; divided by
                // the ratio it compares with the dialog's size.
                printed = image.size() / image.devicePixelRatio();
                QCOMPARE(job, QStringLiteral("Graph Viewer - Reports by Category"));
            });
            d.cmdPrint->click();
            QCOMPARE(buttonsAtPrint, (QList<bool>{false, false}));
            QCOMPARE(printed, d.size());
            QVERIFY(!d.cmdPrint->isHidden() && !d.cmdClose->isHidden());
            d.cmdClose->click();
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QVERIFY(!d.isVisible());
        });
    // The year is shared, so the report is shown again for the reopening below and for the other
    // tests.
    cnCompany().exec(QStringLiteral("UPDATE RPTMST SET IsVisible = 1 WHERE RPTID = 211011"));
    QCOMPARE(env_->sink().texts(), QStringList());

    // Opened again with nothing set: the last query and name.
    QCOMPARE(dlgGraphViewer::strSource, ByCategory);
    // No arguments at all: the heading and the bars come from the static query and name, read
    // against the restored data.
    run({}, [&](dlgGraphViewer& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Graph Viewer - Reports by Category"));
        QCOMPARE(barValues(*d.RMChart1), (QList<double>{3, 3, 4}));
    });
}

void TstGraphViewer::axisOfTheValues_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<double>("top");
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("largest 100") << pairs({{"A", "100"}, {"B", "40"}}) << 110.0 << QList<double>{100, 40};
    QTest::newRow("largest 95") << pairs({{"A", "95"}}) << 104.0 << QList<double>{95};
    QTest::newRow("largest 15") << pairs({{"A", "15"}, {"B", "15"}}) << 16.0 << QList<double>{15, 15};
    QTest::newRow("3,000,000,000") << pairs({{"A", "3000000000"}, {"B", "1"}}) << 3300000000.0
                                   << QList<double>{3000000000.0, 1};
    // A largest value of 0 would make an axis from 0 to 0, so its top is set to 1. The bars keep
    // their own values, the -5 included.
    QTest::newRow("all at or below 0: 0 to 1") << pairs({{"A", "-5"}, {"B", "0"}}) << 1.0 << QList<double>{-5, 0};
}

void TstGraphViewer::axisOfTheValues()
{
    QFETCH(QString, source);
    QFETCH(double, top);
    QFETCH(QList<double>, values);
    run({{graphViewerArgs::strSource, source}, {graphViewerArgs::strName, QStringLiteral("Amounts")}}, [&](dlgGraphViewer& d) {
        QCOMPARE(barValues(*d.RMChart1), values);
        QCOMPARE(valueAxis(*d.RMChart1)->min(), 0.0);
        QCOMPARE(valueAxis(*d.RMChart1)->max(), top);
    });
    QCOMPARE(env_->sink().texts(), QStringList());
}

// The catalogue's Help: nothing set, no query run, no error, an empty chart.
void TstGraphViewer::fromHelp()
{
    run({}, [&](dlgGraphViewer& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Graph Viewer - "));
        QCOMPARE(d.RMChart1->regionCount(), 0);
        QCOMPARE(d.RMChart1->chart(1), nullptr);
        // Changing the style with no query set must not run one either, so there is still no chart
        // and no message.
        choose(d, QStringLiteral("Pie Chart"));
        QCOMPARE(d.RMChart1->chart(1), nullptr);
    });
    QCOMPARE(env_->sink().texts(), QStringList());
}

// No records leave the chart as it was; a query that fails is told and the
// viewer stays with what it showed.
void TstGraphViewer::noRecordsKeepsTheChart()
{
    run({{graphViewerArgs::strSource, pairs({{"A", "10"}, {"B", "20"}})}}, [&](dlgGraphViewer& d) {
        QCOMPARE(barValues(*d.RMChart1), (QList<double>{10, 20}));
        // Replacing the static query under the open viewer works because each style switch reads
        // it anew.
        dlgGraphViewer::strSource = QStringLiteral("SELECT Category, RPTID FROM RPTMST WHERE RPTID < 0");
        choose(d, QStringLiteral("Pie Chart"));
        // The pie was chosen, yet bars are still there: with no records the old chart is not even
        // redrawn in the new style.
        QCOMPARE(barValues(*d.RMChart1), (QList<double>{10, 20}));
        QCOMPARE(env_->sink().texts(), QStringList());

        dlgGraphViewer::strSource = QStringLiteral("SELECT Label, Amount FROM TAB_NoSuchTable");
        choose(d, QStringLiteral("Bar Graph"));
        // Exactly one message for the failed query, and the earlier chart survives it.
        QCOMPARE(env_->sink().boxes.size(), 1);
        QVERIFY(env_->sink().boxes.first().title.startsWith(QStringLiteral("Ovik 2.0 - Error No.= ")));
        QCOMPARE(barValues(*d.RMChart1), (QList<double>{10, 20}));
        QVERIFY(!d.cmdClose->isHidden());
    });
}

// Print on the default printer (the print file here): the window's image;
// a print that cannot be made is told, the buttons back before it.
void TstGraphViewer::printing_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("printed") << false;
    QTest::newRow("the print fails") << true;
}

void TstGraphViewer::printing()
{
    QFETCH(bool, fails);
    // The failing case points into a folder that does not exist, so the file cannot be created.
    const QString pdf = fails ? dir_.filePath(QStringLiteral("no-such-folder/graph.pdf")) : dir_.filePath(QStringLiteral("graph.pdf"));
    QFile::remove(pdf);
    // Sends the print to this file in place of the default printer; it is unset again at the end
    // so that it holds for this test only.
    qputenv("OVIK_PRINT_TO", pdf.toLocal8Bit());
    QList<bool> shownWhenTold;
    run({{graphViewerArgs::strSource, ByCategory}, {graphViewerArgs::strName, QStringLiteral("Reports")}}, [&](dlgGraphViewer& d) {
        // A sink that looks at the buttons at the moment the message comes up. The environment's
        // sink would tell only that it came, not that the buttons were back by then.
        struct Watch : test::RecordingSink {
            dlgGraphViewer* d;
            QList<bool>* shown;
            MsgResult messageBox(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons) override
            {
                *shown << (!d->cmdPrint->isHidden() && !d->cmdClose->isHidden());
                return RecordingSink::messageBox(icon, title, text, buttons);
            }
        } watch;
        watch.d = &d;
        watch.shown = &shownWhenTold;
        // The previous sink is kept and put back right after the click, because watch lives only
        // as long as this script.
        MessageSink* old = setMessageSink(&watch);
        d.cmdPrint->click();
        setMessageSink(old);
        QVERIFY(!d.cmdPrint->isHidden() && !d.cmdClose->isHidden());
        QCOMPARE(watch.boxes.size(), fails ? 1 : 0);
        if (fails) QVERIFY2(watch.boxes.first().text.contains(QStringLiteral("Path/File access error")), qPrintable(watch.boxes.first().text));
    });
    qunsetenv("OVIK_PRINT_TO");
    // One true for the failure, and nothing for the good print, which must not show a message.
    QCOMPARE(shownWhenTold, fails ? QList<bool>{true} : QList<bool>{});
    QCOMPARE(QFile::exists(pdf), !fails);
    if (!fails) {
        QProcess p;
        // Needs the pdfinfo tool on the machine; if it cannot be started the wait fails, and with
        // it the test.
        p.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(p.waitForFinished(30000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        // The word boundary keeps "Pages: 10" from passing for one page.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))), qPrintable(info));
        // The window's title was passed on as the name of the print job and ends up in the file's
        // details.
        QVERIFY2(info.contains(QStringLiteral("Graph Viewer - Reports")), qPrintable(info));
    }
}

QTEST_MAIN(TstGraphViewer)
#include "tst_graphviewer.moc"
