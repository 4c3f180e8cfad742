// The report viewer window driven headless as a user drives it: reports
// run over the report connection of a year made as New Company makes it,
// paged, zoomed, searched, printed to the print file and closed; the
// hidden Open and Grab commands.
#include "CompanyConnection.h"
#include "FinancialYears.h"
#include "FontSubstitutions.h"
#include "NewCompanyYear.h"
#include "Paths.h"
#include "ReportDataProvider.h"
#include "ReportRuntime.h"
#include "ReportViewers.h"
#include "Session.h"
#include "WindowKeys.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "YearTemplate.h"
#include "engine/ReportRun.h"
#include "frmReportViewerAR.h"
#include "model/LayoutFile.h"
#include "render/ReportPrinter.h"
#include "widgets/ReportViewer.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QMimeData>
#include <QTreeWidget>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace ovik;

namespace {

// n rows, one a page; failAt: the row the database fails to give.
QString rows(int n, int failAt = 0)
{
    QString party = QStringLiteral("'Party ' || I");
    // The failing expression depends on I, so it goes wrong only when row failAt is worked out.
    // SQLite gives null for a division by zero instead of an error, hence the malformed JSON
    // there; PostgreSQL gets 1 / (I - 4) when failAt is 4.
    if (failAt > 0)
        party = test::backend() == Backend::SQLite
                    ? QStringLiteral("CASE WHEN I = %1 THEN json('not json') ELSE 'Party ' || I END").arg(failAt)
                    : QStringLiteral("'Party ' || CASE WHEN I = %1 THEN 1 / (I - %1) ELSE I END").arg(failAt);
    // The recursive part counts from 1 to n. A failing query goes without ORDER BY, because a sort
    // would work out all rows before giving the first, and the error would come before any page.
    return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                          "SELECT I AS NO, %2 AS PARTY FROM N%3")
        .arg(n)
        .arg(party, failAt > 0 ? QString() : QStringLiteral(" ORDER BY I"));
}

rk::Control& field(rk::Section& s, const QString& dataField, double left = 0)
{
    return test::boundField(s, dataField, left, 3000);
}

std::unique_ptr<rk::Report> pageARow(int n, int failAt = 0, bool landscape = false)
{
    auto r = rk::Report::newBlank();
    if (landscape) r->pageSettings().set(u"Orientation", 2);
    rk::Section& d = r->section(u"Detail");
    d.set(u"Height", 300);
    // The page break after each detail row makes n rows into n pages. Page index i therefore shows
    // "Party i+1", which the tests below use to tell pages apart.
    d.set(u"NewPage", int(rk::NewPageAfter));
    field(d, QStringLiteral("Party"));
    // Each page carries text such as "Page 3 of 12" besides its party, giving findsAName something
    // to look for outside the detail rows.
    field(r->section(u"PageFooter"), QStringLiteral("=\"Page \" & rpt.PageNumber & \" of \" & rpt.PageCount"));
    d.add(rk::className(rk::Kind::DataControl)).set(u"Source", rows(n, failAt));
    return r;
}

frmReportViewerAR* show(std::unique_ptr<rk::Report> r, QSize size = QSize(1280, 900))
{
    // The viewer takes over the report. The 5 becomes the window's RPTID and the last text its
    // title, as toolsAfterLoad checks. The fixed size given below matters to the tests that look
    // at zoom and at the pages painted.
    auto* w = frmReportViewerAR::showReport(std::move(r), 5, QStringLiteral("{TAB_Parties.Name}='x'"), QStringLiteral("Party List"));
    w->showNormal();
    w->resize(size);
    return w;
}

// Runs the event loop until the report has finished, for at most 30 seconds. True means only that
// the run has ended: a run that failed counts as loaded too, so callers also check the page count
// or the message boxes.
bool loaded(frmReportViewerAR* w)
{
    QElapsedTimer t;
    t.start();
    while (w->arv->running() && t.elapsed() < 30000) QCoreApplication::processEvents();
    return !w->arv->running();
}

// Closed windows are deleted by a deferred event, which processEvents() called from a test
// function does not deliver. Sending these events directly makes the deletion happen now, so a
// QPointer to the window can be tested on the next line.
void deleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Reads the page count with the external pdfinfo program, which must be on the path. If it cannot
// start, or the file is missing, nothing matches and the result is empty, so the caller's
// comparison fails. The multiline option lets ^ match at the start of the Pages line inside the
// output.
QString pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("^Pages:\\s*(\\d+)"), QRegularExpression::MultilineOption)
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.captured(1);
}

}  // namespace

// One environment and one company year serve all tests. init gives each data row a print file and
// clears the stored layouts, and cleanup closes the windows even when a check has returned early.
class TstReportViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { test::closeReportViewers(); }
    void cleanupTestCase() { env_.reset(); }

    void aUserReadsTwoReports();
    void printWithoutPrinter();
    void toolsAfterLoad();
    void closeTools_data();
    void closeTools();
    void zoomFitsThePage_data();
    void zoomFitsThePage();
    void zoomSteps_data();
    void zoomSteps();
    void paging_data();
    void paging();
    void history();
    void findsAName();
    void contentsCopyAndPageModes();
    void longRunShowsItsFirstPage();
    void failedRun_data();
    void failedRun();
    void open_data();
    void open();
    void grab_data();
    void grab();
    void grabFailure();

private:
    std::unique_ptr<test::TestEnv> env_;
    QTemporaryDir dir_;
    // The PDF that Print writes to for the current data row, set again by init before each one.
    QString sink_;
    qint32 fyid_ = 0;
};

void TstReportViewer::initTestCase()
{
    // Switched on before the environment is made, so that standard locations looked up from then
    // on are Qt's test folders and not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    env_ = std::make_unique<test::TestEnv>();
    fyid_ = test::newCompanyYear(QStringLiteral("RV"), QStringLiteral("Ravi's Traders"));
    // A zero id means no year was made, and there would be no company tables for the later tests
    // to work on.
    QVERIFY(fyid_);
    reports::installFontSubstitutions();
    reports::installReportRuntime();
    QVERIFY(dir_.isValid());
}

void TstReportViewer::init()
{
    sink_ = test::printFileOfCase(*env_, dir_);
    // Grabbed layouts are really committed, so they are cleared before each data row; the ids
    // expected by grab() depend on it. The compiled reports, numbered from 211001, lie above the
    // limit in the next statement and stay in the catalogue.
    for (const char* t : {"RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR"})
        cnCompany().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(t)));
    cnCompany().exec(QStringLiteral("DELETE FROM RPTMST WHERE RPTID < 200000"));
}


// Two reports in two windows: paged, zoomed, a name found, back, one
// printed, one closed by its Close tool; the other stays.
void TstReportViewer::aUserReadsTwoReports()
{
    // QPointer turns null when the window is deleted, so the test can ask later whether a window
    // still exists without touching freed memory.
    QPointer<frmReportViewerAR> a = show(pageARow(12));
    QPointer<frmReportViewerAR> b = show(pageARow(3, 0, true));
    QVERIFY(loaded(a) && loaded(b));
    rk::ReportViewer& v = *a->arv;
    QCOMPARE(v.pageCount(), 12);
    v.clickTool(v.tool(rk::ReportViewer::ToolNextPage));
    v.clickTool(v.tool(rk::ReportViewer::ToolNextPage));
    // Pages are numbered from 0 in the code and from 1 in the box: two steps from page 0 reach
    // index 2, shown as "3/12".
    QCOMPARE(v.pageBoxText(), QStringLiteral("3/12"));
    v.clickTool(v.tool(rk::ReportViewer::ToolZoomIn));
    QCOMPARE(v.zoom(), 100);
    // The search ignores case: "party 9" finds "Party 9", on page index 8. The jump enters the
    // history, which is why Back returns to index 2.
    QVERIFY(v.find(QStringLiteral("party 9")));
    QCOMPARE(v.currentPage(), 8);
    v.clickTool(v.tool(rk::ReportViewer::ToolBack));
    QCOMPARE(v.currentPage(), 2);
    // The page on show is painted, and nothing else.
    QVERIFY(QTest::qWaitForWindowExposed(a));
    // repaint() paints at once instead of queuing the work, so paintedPages() is up to date on the
    // next line. It needs the window to be exposed, hence the wait before it.
    v.viewport()->repaint();
    QCOMPARE(v.paintedPages(), QList<int>{2});

    b->arv->clickTool(b->arv->tool(rk::ReportViewer::ToolPrint));
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(pdfPages(sink_), QStringLiteral("3"));

    // Index 22 is the Close tool, the last of the 23 listed in toolsAfterLoad. It is addressed by
    // number because it stands after the viewer's own tools.
    v.clickTool(v.tool(22));
    deleteClosed();
    QVERIFY(!a);
    QVERIFY(b);
    QCOMPARE(b->arv->pageCount(), 3);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// No printer and no print file: Print offers the print dialog's PDF file
// output, named after the document; what the dialog is given is written.
// Cancelled, nothing is.
void TstReportViewer::printWithoutPrinter()
{
    // With a default printer present, Print would have somewhere to go and the PDF offer tested
    // here would not arise.
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
    qunsetenv("OVIK_PRINT_TO");
    auto r = pageARow(2);
    // The colon is there on purpose: the offered file name must turn it into an underscore, giving
    // "Party Dues_ May.pdf".
    r->set(u"DocumentName", u"Party Dues: May"_qs);
    QPointer<frmReportViewerAR> w = show(std::move(r));
    QVERIFY(loaded(w));
    QString offered;
    // This stands in for the dialog. It notes the offered file only if the printer is set to PDF,
    // then points the output at this case's file and answers true, as a user pressing Print would.
    // The previous hook is kept so that it can be put back.
    const auto before = rk::ReportPrinter::setPrintDialog([&](QPrinter& printer, QWidget*) {
        offered = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
        printer.setOutputFileName(sink_);
        return true;
    });
    w->arv->clickTool(w->arv->tool(rk::ReportViewer::ToolPrint));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
    QVERIFY2(offered.endsWith(u"/Party Dues_ May.pdf"_qs), qPrintable(offered));
    QCOMPARE(pdfPages(sink_), QStringLiteral("2"));
    // Qt's own dialog, its PDF file output chosen; cancelled.
    QFile::remove(sink_);
    // An empty hook brings back Qt's own dialog.
    rk::ReportPrinter::setPrintDialog({});
    bool pdf = false;
    // Queued before the click because the modal dialog blocks until it is closed. The timer fires
    // inside the dialog's own event loop, notes whether PDF is the chosen output and rejects it.
    // If some other window is active the cast gives null and pdf stays false.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        pdf = d && d->printer()->outputFormat() == QPrinter::PdfFormat;
        if (d) d->reject();
    });
    w->arv->clickTool(w->arv->tool(rk::ReportViewer::ToolPrint));
    // The hook is static and outlives this test, so it is restored before the checks that could
    // return early.
    rk::ReportPrinter::setPrintDialog(before);
    QVERIFY(pdf);
    QVERIFY(!QFileInfo::exists(sink_));
    QVERIFY(env_->sink().boxes.isEmpty());
    deleteClosed();
    QVERIFY(w);
}

void TstReportViewer::toolsAfterLoad()
{
    auto* w = show(pageARow(2));
    const rk::ReportViewer& v = *w->arv;
    QCOMPARE(v.toolCount(), 23);
    QStringList captions, separators;
    for (const rk::ViewerTool* t : v.tools()) {
        captions << t->caption();
        // The caption has just been added, so size() - 1 is this tool's own index.
        if (t->type() == rk::ViewerTool::Separator) separators << QString::number(captions.size() - 1);
    }
    QCOMPARE(captions, (QStringList{"Table of &Contents", "&Copy", "&Print...", "", "&Find", "", "Single Page",
                                    "Multiple Pages", "", "Zoom &Out", "", "Zoom &In", "", "Previous Page", "Next Page",
                                    "", "", "&Back", "&Forward", "", "&Ruler", "", "&Close  "}));
    // Indexes 10 and 15 have blank captions as well but are not separators, so the type has to be
    // checked apart from the caption.
    QCOMPARE(separators, (QStringList{"3", "5", "8", "12", "16", "19", "21"}));
    QVERIFY(!v.tool(0)->visible());
    QVERIFY(!v.tool(1)->visible());
    QCOMPARE(v.tool(2)->caption(), QStringLiteral("&Print..."));
    QVERIFY(v.tool(2)->visible());
    QCOMPARE(v.tool(21)->caption(), QString());
    QCOMPARE(v.tool(21)->type(), int(rk::ViewerTool::Separator));
    QCOMPARE(v.tool(22)->caption(), QStringLiteral("&Close  "));
    // Copies of an icon share its cache key, so equal keys show that the tool uses the very icon
    // of the hidden cmdClose button.
    QCOMPARE(v.tool(22)->icon().cacheKey(), w->cmdClose->icon().cacheKey());
    // -1 is the fit-to-page-width mode and not a percentage; -2 is the whole page.
    QCOMPARE(v.zoom(), -1);
    QCOMPARE(w->windowTitle(), QStringLiteral("Party List"));
    QCOMPARE(w->RPTID, 5);
    // The buttons are hidden but still work: open() and grab() call click() on them, which does
    // not need a visible widget.
    for (QPushButton* b : {w->cmdClose, w->cmdPrint, w->cmdOpen, w->cmdGrab}) QVERIFY(!b->isVisible());
    // The registry's window: its values, no report yet.
    reports::registerWindows();
    QVERIFY(shell::WindowRegistry::instance().has(keys::frmReportViewerAR));
    // Opened by key with arguments alone, the window just stores RPTID and DefParam. It runs
    // nothing, keeps the default title and shows "0/0", but already has all 23 tools.
    auto* empty = frmReportViewerAR::open({{reports::viewerArgs::RPTID, 12}, {reports::viewerArgs::DefParam, QStringLiteral("x")}});
    QCOMPARE(empty->RPTID, 12);
    QCOMPARE(empty->DefParam, QStringLiteral("x"));
    QCOMPARE(empty->windowTitle(), QStringLiteral("Report Viewer"));
    QCOMPARE(empty->arv->toolCount(), 23);
    QCOMPARE(empty->arv->pageBoxText(), QStringLiteral("0/0"));
}

void TstReportViewer::closeTools_data()
{
    QTest::addColumn<QString>("caption");  // empty: the window's close box
    QTest::addColumn<bool>("closes");
    // The window goes by the tool's caption, with blanks at both ends ignored and case respected:
    // "&Close  " and " &Close" close it, while "&close" does not.
    QTest::newRow("the Close tool") << "&Close  " << true;
    QTest::newRow("blanks around") << " &Close" << true;
    QTest::newRow("another case") << "&close" << false;
    QTest::newRow("the close box") << "" << true;
}

void TstReportViewer::closeTools()
{
    QFETCH(QString, caption);
    QFETCH(bool, closes);
    QPointer<frmReportViewerAR> mine = show(pageARow(2));
    QPointer<frmReportViewerAR> other = show(pageARow(2));
    if (caption.isEmpty()) mine->close();
    else if (caption == u"&Close  ") mine->arv->clickTool(mine->arv->tool(22));
    else mine->arv->clickTool(mine->arv->addTool(caption));
    deleteClosed();
    QCOMPARE(mine.isNull(), closes);
    QVERIFY(other);
}

void TstReportViewer::zoomFitsThePage_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::newRow("A4") << false;
    QTest::newRow("landscape") << true;
}

void TstReportViewer::zoomFitsThePage()
{
    QFETCH(bool, landscape);
    auto* w = show(pageARow(2, 0, landscape));
    QVERIFY(loaded(w));
    rk::ReportViewer& v = *w->arv;
    QCOMPARE(v.zoom(), -1);
    // In page-width mode the page takes the viewport's width less 24 pixels; the tolerance of 1
    // allows for rounding.
    QVERIFY(qAbs(v.pageRect(0).width() - (v.viewport()->width() - 24)) <= 1);
    const double before = v.zoomPercent();
    QSignalSpy changed(&v, &rk::ReportViewer::zoomChanged);
    // A smaller window must shrink the page while the mode stays at -1: zoom() gives the chosen
    // mode and zoomPercent() the scale it works out to.
    w->resize(900, 700);
    QCoreApplication::processEvents();
    QCOMPARE(v.zoom(), -1);
    QVERIFY(qAbs(v.pageRect(0).width() - (v.viewport()->width() - 24)) <= 1);
    QVERIFY(v.zoomPercent() < before);
    QVERIFY(!changed.isEmpty());
    // The whole page fits both ways; chosen in the zoom box.
    auto* box = v.findChild<QComboBox*>(QStringLiteral("zoomBox"));
    // activated is the signal of a user's choice, and setting the index from code would not send
    // it, so the test emits it. Entry 1 is the whole page.
    emit box->activated(1);
    QCOMPARE(v.zoom(), -2);
    QVERIFY(v.pageRect(0).width() <= v.viewport()->width() - 24 && v.pageRect(0).height() <= v.viewport()->height() - 24);
}

void TstReportViewer::zoomSteps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("in");
    QTest::addColumn<int>("expected");
    // From a fitting mode either direction lands on 100, whatever scale the page had at that
    // moment.
    QTest::newRow("in from page width") << -1 << true << 100;
    QTest::newRow("in from 100") << 100 << true << 125;
    QTest::newRow("in from 110") << 110 << true << 125;
    QTest::newRow("in from 790") << 790 << true << 800;
    QTest::newRow("out from whole page") << -2 << false << 100;
    // A percentage between two steps behaves like the step below it: 110 counts as 100, so zooming
    // in gives 125 and zooming out gives 75, not 100. Likewise 30 goes out to 25.
    QTest::newRow("out from 110") << 110 << false << 75;
    QTest::newRow("out from 30") << 30 << false << 25;
}

void TstReportViewer::zoomSteps()
{
    QFETCH(int, from);
    QFETCH(bool, in);
    QFETCH(int, expected);
    auto* w = show(pageARow(1));
    rk::ReportViewer& v = *w->arv;
    v.setZoom(from);
    v.clickTool(v.tool(in ? rk::ReportViewer::ToolZoomIn : rk::ReportViewer::ToolZoomOut));
    QCOMPARE(v.zoom(), expected);
}

void TstReportViewer::paging_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("expected");
    // from and expected count pages from 0, so 11 is the last of twelve, while the typed numbers
    // count from 1. Steps past either end stay where they are.
    QTest::newRow("next at the last") << 11 << "next" << 11;
    QTest::newRow("previous at the first") << 0 << "previous" << 0;
    QTest::newRow("last from 3") << 3 << "last" << 11;
    QTest::newRow("first from 0") << 0 << "first" << 0;
    QTest::newRow("next from 4") << 4 << "next" << 5;
    QTest::newRow("page 7 typed") << 0 << "type 7" << 6;
    QTest::newRow("page 7 of 12 typed") << 0 << "type 7/12" << 6;
    // A number past the last page, or text that is no number, leaves the page as it was. In "7/12"
    // only the part before the slash counts.
    QTest::newRow("page 13 typed") << 2 << "type 13" << 2;
    QTest::newRow("letters typed") << 2 << "type x" << 2;
}

void TstReportViewer::paging()
{
    QFETCH(int, from);
    QFETCH(QString, step);
    QFETCH(int, expected);
    auto* w = show(pageARow(12));
    QVERIFY(loaded(w));
    rk::ReportViewer& v = *w->arv;
    v.setCurrentPage(from);
    if (step == u"next") v.clickTool(v.tool(rk::ReportViewer::ToolNextPage));
    else if (step == u"previous") v.clickTool(v.tool(rk::ReportViewer::ToolPreviousPage));
    else if (step == u"last") v.lastPage();
    else if (step == u"first") v.firstPage();
    else {
        auto* box = v.findChild<QLineEdit*>(QStringLiteral("pageBox"));
        // Drops the five characters of "type " and leaves what the user enters, such as "7/12".
        // Return is then signalled by hand.
        box->setText(step.mid(5));
        emit box->returnPressed();
        // The box is rewritten even when the entry is refused: after "13" typed on page index 2 it
        // reads "3/12" again.
        QCOMPARE(box->text(), QStringLiteral("%1/12").arg(expected + 1));
    }
    QCOMPARE(v.currentPage(), expected);
    QCOMPARE(v.pageBoxText(), QStringLiteral("%1/12").arg(expected + 1));
}

void TstReportViewer::history()
{
    auto* w = show(pageARow(12));
    QVERIFY(loaded(w));
    rk::ReportViewer& v = *w->arv;
    v.setCurrentPage(5);
    v.setCurrentPage(9);
    // Three entries: the starting page 0, then 5 and 9.
    QCOMPARE(v.historyCount(), 3);
    QList<int> seen;
    for (int tool : {rk::ReportViewer::ToolBack, rk::ReportViewer::ToolBack, rk::ReportViewer::ToolForward}) {
        v.clickTool(v.tool(tool));
        seen << v.currentPage();
    }
    QCOMPARE(seen, (QList<int>{5, 0, 5}));
    // A jump from the middle drops what lay ahead.
    v.setCurrentPage(2);
    // After back, back and forward the history stands at 5 with 9 ahead of it. Going to page 2
    // drops 9 and adds 2, leaving 0, 5, 2, again three entries. With nothing ahead, forward() then
    // does nothing.
    QCOMPARE(v.historyCount(), 3);
    v.forward();
    QCOMPARE(v.currentPage(), 2);
}

void TstReportViewer::findsAName()
{
    auto* w = show(pageARow(12));
    QVERIFY(loaded(w));
    rk::ReportViewer& v = *w->arv;
    QVERIFY(v.find(QStringLiteral("Party 7")));
    QCOMPARE(v.currentPage(), 6);
    QCOMPARE(v.foundPage(), 6);
    // foundItem() is an index into the items of the found page, so it is only meaningful together
    // with foundPage().
    QCOMPARE(v.pages()->page(6).items[size_t(v.foundItem())].text, QStringLiteral("Party 7"));
    // A search without a match returns false and leaves both the page on show and the last hit
    // alone, so the next search still starts from that hit.
    QVERIFY(!v.find(QStringLiteral("Ravi Kumar")));
    QCOMPARE(v.currentPage(), 6);
    QCOMPARE(v.foundPage(), 6);
    // Found again from the line after: page 7's footer, then round to the first page.
    QVERIFY(v.find(QStringLiteral("Page 1 of")));
    QCOMPARE(v.currentPage(), 0);
}

void TstReportViewer::contentsCopyAndPageModes()
{
    auto r = pageARow(12);
    r->set(u"TOCEnabled", true);
    r->set(u"TOCVisible", true);
    // Inserted at the index of Detail, so the header comes before it. Grouping by Party, which
    // differs on each row, gives twelve groups and so twelve entries in the contents.
    rk::Section& g = r->addSection(QStringLiteral("GroupHeader1"), r->sectionIndex(u"Detail"), rk::GroupHeader);
    g.set(u"DataField", QStringLiteral("Party"));
    g.set(u"Height", 300);
    auto* w = show(std::move(r));
    QVERIFY(loaded(w));
    rk::ReportViewer& v = *w->arv;
    QVERIFY(v.tocShown());
    auto* toc = v.findChild<QTreeWidget*>();
    QCOMPARE(toc->topLevelItemCount(), 12);
    QCOMPARE(toc->topLevelItem(6)->text(0), QStringLiteral("Party 7"));
    // Entry 6 is "Party 7", which stands on page index 6. The tree's click signal is emitted
    // directly, in place of a mouse click.
    emit toc->itemClicked(toc->topLevelItem(6), 0);
    QCOMPARE(v.currentPage(), 6);
    v.clickTool(v.tool(rk::ReportViewer::ToolContents));
    QVERIFY(!v.tocShown());
    v.clickTool(v.tool(rk::ReportViewer::ToolRuler));
    QVERIFY(v.rulerShown());

    // copyPage takes an index from 0, so 2 is the page of "Party 3". The clipboard gets the page
    // both as a picture and as text, and the page on show stays at 6.
    v.copyPage(2);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->hasImage());
    QVERIFY(copied->text().contains(QStringLiteral("Party 3")));

    // Set up before the mode tools are used, so that both changes are recorded: true for several
    // pages, then false for one.
    QSignalSpy mode(&v, &rk::ReportViewer::pageModeChanged);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    v.clickTool(v.tool(rk::ReportViewer::ToolMultiPage));
    v.viewport()->repaint();
    // The view starts from the current page, 6, and at this window size four pages are painted.
    QCOMPARE(v.paintedPages(), (QList<int>{6, 7, 8, 9}));
    v.clickTool(v.tool(rk::ReportViewer::ToolSinglePage));
    QCOMPARE(mode.size(), 2);
    QCOMPARE(mode[0][0].toBool(), true);
    QCOMPARE(mode[1][0].toBool(), false);
}

void TstReportViewer::longRunShowsItsFirstPage()
{
    QPointer<frmReportViewerAR> w = show(pageARow(217));
    // The spy is connected before the event loop runs again. show() returns with the first page
    // made and the run still going, and the other 216 pages come while done.wait() runs the loop.
    QSignalSpy done(w->arv, &rk::ReportViewer::loadCompleted);
    QVERIFY(w->arv->running());
    QCOMPARE(w->arv->pageCount(), 1);
    QVERIFY(done.wait(30000));
    QCOMPARE(w->arv->pageCount(), 217);
    QCOMPARE(done.size(), 1);
    // Closed while it runs: the run goes with the window.
    QPointer<frmReportViewerAR> closing = show(pageARow(217));
    QVERIFY(closing->arv->running());
    // Makes sure that there is a run to stop, as otherwise the empty list after closing would
    // prove nothing.
    QVERIFY(!rk::ReportRun::activeRuns().empty());
    // Closing ends the run at once, before the window is deleted. The list of active runs is
    // therefore checked both before and after deleteClosed().
    closing->close();
    QVERIFY(rk::ReportRun::activeRuns().empty());
    deleteClosed();
    QVERIFY(!closing);
    QVERIFY(rk::ReportRun::activeRuns().empty());
}

// The run fails on the fourth row, while the third page is made: the
// pages made stay and the error is reported once. PostgreSQL hands a whole
// result over with its statement, so there a report's own rows fail
// before the first page; a sub-report's rows, read for each row of the
// master, fail mid-way on both.
void TstReportViewer::failedRun_data()
{
    QTest::addColumn<bool>("inSubReport");
    QTest::addColumn<int>("pages");
    // The count is 2 and not 3, because the third page is still unfinished when the fourth row
    // fails and only finished pages are kept.
    QTest::newRow("the fourth row") << false << (test::backend() == Backend::SQLite ? 2 : 0);
    QTest::newRow("a sub-report's rows for the fourth row") << true << 2;
}

void TstReportViewer::failedRun()
{
    QFETCH(bool, inSubReport);
    QFETCH(int, pages);
    // Just one of the two queries fails: with a sub-report the master's own rows are all good, so
    // the error can only come from below.
    auto r = pageARow(6, inSubReport ? 0 : 4);
    if (inSubReport) {
        auto sub = rk::Report::newBlank();
        const QString fails = test::backend() == Backend::SQLite ? QStringLiteral("json('not json')")
                                                                 : QStringLiteral("1 / (<%NO%> - 4)");
        // <%NO%> is filled in from the master's current row. For the fourth row PostgreSQL gets 1
        // / (4 - 4); for the other rows the condition is false and X is 1.
        sub->section(u"Detail").add(rk::className(rk::Kind::DataControl))
            .set(u"Source", QStringLiteral("SELECT CASE WHEN <%NO%> = 4 THEN %1 ELSE 1 END AS X").arg(fails));
        field(sub->section(u"Detail"), QStringLiteral("X"));
        rk::Control& c = r->section(u"Detail").add(u"DDActiveReports2.SubReport");
        c.set(u"Left", 3200);
        c.set(u"Width", 3000);
        c.set(u"Height", 300);
        c.setSubReport(std::move(sub));
    }
    QPointer<frmReportViewerAR> w = show(std::move(r));
    QVERIFY(loaded(w));
    QCOMPARE(w->arv->pageCount(), pages);
    // Exactly one message for the failure; the window stays open and no run is left behind.
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(w);
    QVERIFY(rk::ReportRun::activeRuns().empty());
}

void TstReportViewer::open_data()
{
    QTest::addColumn<QString>("file");  // "layout", "none", "garbage"
    QTest::newRow("the layout file") << "layout";
    QTest::newRow("no file") << "none";
    QTest::newRow("not a layout") << "garbage";
}

void TstReportViewer::open()
{
    QFETCH(QString, file);
    const QString path = Paths::inProgramFolder(QStringLiteral("Reports/Customer List.rpx"));
    QDir().mkpath(QFileInfo(path).path());
    // Any file left from an earlier case goes first, so that "none" really finds no file.
    QFile::remove(path);
    if (file == u"layout") {
        // Four pages, against two in the report on show, so the page count tells which of them is
        // displayed.
        rk::LayoutFile::save(*pageARow(4), path);
    } else if (file == u"garbage") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Customer List, a spreadsheet\n");
    }
    auto* w = show(pageARow(2));
    QVERIFY(loaded(w));
    const rk::Report* before = w->arv->report();
    w->cmdOpen->click();
    // A layout that opens is run anew, so the test has to wait again before counting pages.
    QVERIFY(loaded(w));
    // A missing file is passed over silently; only a file that is not a layout brings up a
    // message. In both cases the report on show stays and no template is set.
    QCOMPARE(env_->sink().boxes.size(), file == u"garbage" ? 1 : 0);
    if (file == u"layout") {
        QVERIFY(w->rptTemplate);
        QVERIFY(w->arv->report() != before);
        QCOMPARE(w->arv->pageCount(), 4);
    } else {
        QVERIFY(!w->rptTemplate);
        QCOMPARE(w->arv->report(), before);
        QCOMPARE(w->arv->pageCount(), 2);
    }
    QFile::remove(path);
}

void TstReportViewer::grab_data()
{
    QTest::addColumn<int>("layoutId");     // a layout already stored; 0: none
    QTest::addColumn<int>("catalogueId");  // a catalogue row; 0: none
    QTest::addColumn<int>("rptId");        // the window's RPTID
    QTest::addColumn<QList<int>>("ids");   // the ids of two grabs in a row
    // The new id is one past the highest in the layouts and the catalogue together: 57 beats 41,
    // so 58. The second grab finds 58 stored and takes 59.
    QTest::newRow("layouts to 41, catalogue to 57") << 41 << 57 << 5 << QList<int>{58, 59};
    // With nothing stored, the window's own RPTID is the starting point: 9, then 10. The compiled
    // reports from 211001 on are in the catalogue but do not count.
    QTest::newRow("empty tables") << 0 << 0 << 9 << QList<int>{9, 10};
    QTest::newRow("a catalogue row without layout") << 0 << 30 << 5 << QList<int>{31, 32};
}

void TstReportViewer::grab()
{
    QFETCH(int, layoutId);
    QFETCH(int, catalogueId);
    QFETCH(int, rptId);
    QFETCH(QList<int>, ids);
    if (layoutId)
        cnCompany().exec(QStringLiteral("INSERT INTO RPTFLDsAR (RptID, FLDID, FLDType, FLDSrNo, FLDName, GroupName) "
                                        "VALUES (?, 1, 'PageSettings', 1, '', '')"),
                         {layoutId});
    if (catalogueId)
        cnCompany().exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, Category) VALUES (?, 'Ledger', 'Sales')"),
                         {catalogueId});
    // The layout file holds a label and an image with its picture.
    const QString path = Paths::inProgramFolder(QStringLiteral("Reports/Customer List.rpx"));
    QDir().mkpath(QFileInfo(path).path());
    {
        auto r = pageARow(1);
        rk::Section& d = r->section(u"Detail");
        d.add(u"DDActiveReports2.Label").set(u"Caption", QStringLiteral("Party's name"));
        // A real PNG is made in memory, so the layout file carries a picture and the check that
        // grabbing stores none has something to find.
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        d.add(u"DDActiveReports2.Image").setPicture(png);
        rk::LayoutFile::save(*r, path);
    }
    auto* w = show(pageARow(1));
    w->RPTID = rptId;
    // Open sets rptTemplate, and Grab stores that report and clears it. The second grab below
    // therefore has no template and stores a blank report in its place.
    w->cmdOpen->click();
    QVERIFY(w->rptTemplate);
    w->cmdGrab->click();
    // The window takes on the id that its layout was stored under, so its RPTID changes with each
    // grab.
    QCOMPARE(w->RPTID, ids[0]);
    QVERIFY(!w->rptTemplate);
    QCOMPARE(w->arv->pageCount(), 1);  // the pages on show stay
    w->cmdGrab->click();                // a fresh report of the window's own
    QCOMPARE(w->RPTID, ids[1]);
    QVERIFY(env_->sink().boxes.isEmpty());

    // Each statement has a single placeholder for the id, so one helper serves all the counts
    // below.
    const auto count = [](const QString& sql, qint32 id) { return cnCompany().scalar(sql, {id}).toInt(); };
    for (qint32 id : ids) {
        // The rows a grab leaves out: field 0 with its properties, pictures, font names and the
        // catalogue entry. The missing catalogue row is why new ids must also look at the stored
        // layouts.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPTFLDsAR WHERE RptID = ? AND FLDID = 0"), id), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPTFLDPropsAR WHERE RPTID = ? AND FLDID = 0"), id), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPTFldImgAR WHERE RPTID = ?"), id), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPTFLDPropsAR WHERE RPTID = ? AND FLDProp = 'FontName'"), id), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPTMST WHERE RPTID = ?"), id), 0);
    }
    // The image control itself is stored, although its picture is not.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPTFLDsAR WHERE RptID = ? AND FLDType = 'Image'"), ids[0]), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPTFLDsAR WHERE RptID = ?"), ids[1]), 2);  // page settings, detail
    QFile::remove(path);
}

void TstReportViewer::grabFailure()
{
    const bool sqlite = test::backend() == Backend::SQLite;
    // Counted before each insert, so eight property rows go in and the ninth is refused. The
    // failure comes when part of the layout is already written, which is what makes the empty
    // tables at the end worth checking.
    const QString when = QStringLiteral("(SELECT COUNT(*) FROM RPTFLDPropsAR WHERE RPTID = NEW.RPTID) >= 8");
    if (sqlite) {
        // SQLite takes the condition in the trigger itself. PostgreSQL needs a function to raise
        // the error, and the trigger calls it for each row.
        cnCompany().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON RPTFLDPropsAR WHEN %1 "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(when));
    } else {
        cnCompany().exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE EXCEPTION "
                                        "'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql").arg(when));
        cnCompany().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON RPTFLDPropsAR FOR EACH ROW EXECUTE FUNCTION refuse()"));
    }
    QPointer<frmReportViewerAR> w = show(pageARow(1));
    w->RPTID = 9;
    w->cmdGrab->click();
    // The trigger is dropped before the checks, so a failed check cannot leave it behind. On
    // PostgreSQL it goes before the function it depends on.
    if (sqlite) {
        cnCompany().exec(QStringLiteral("DROP TRIGGER refuse"));
    } else {
        cnCompany().exec(QStringLiteral("DROP TRIGGER refuse ON RPTFLDPropsAR"));
        cnCompany().exec(QStringLiteral("DROP FUNCTION refuse()"));
    }
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(w);
    QCOMPARE(w->RPTID, 9);
    // The template is cleared only by a grab that succeeds. After a failure it stays set and the
    // window keeps its id, so the report is still at hand.
    QVERIFY(w->rptTemplate);
    // init emptied these tables, so zero rows means that the eight property rows written before
    // the refusal were rolled back along with the field rows.
    for (const char* t : {"RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR"})
        QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1StringView(t))).toInt(), 0);
}

// Needs a full application with widgets, since the tests open real windows.
QTEST_MAIN(TstReportViewer)
#include "tst_reportviewer.moc"
