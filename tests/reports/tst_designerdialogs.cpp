/*
 * Plays a user's clicks and typing into the designer's dialogs and checks what reaches the report,
 * the disk and the message sink. Tests that open a modal dialog queue a step on steps_ first, then
 * open the dialog by its table entry or a window command; the step fills the dialog in, clicks a
 * button and returns its result, and the checks follow once the dialog is done. initTestCase runs
 * a three-page report once and keeps its pages in pages_, which the export tests and kitOperations
 * share. init and cleanup put the year back and close the designer around every test row. The last
 * test walks a table of lambdas that call the rk classes directly, each answering true or false.
 */
#include "ToolRun.h"
#include "DesignerWindow.h"
#include "DialogTable.h"
#include "FileChooser.h"
#include "Paths.h"
#include "ReportDataProvider.h"
#include "ReportPaper.h"
#include "SystemDb.h"
#include "engine/ReportRun.h"
#include "export/ExportFilter.h"
#include "export/HtmlExport.h"
#include "export/PdfExport.h"
#include "export/RtfExport.h"
#include "export/TextExport.h"
#include "export/TiffExport.h"
#include "export/XlsxExport.h"
#include "frmARDataSource.h"
#include "frmARExport.h"
#include "frmARProperties.h"
#include "frmARReportProperties.h"
#include "frmAbout.h"
#include "model/LayoutFile.h"
#include "render/ReportPrinter.h"
#include "widgets/PropertyList.h"
#include "widgets/ReportViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::designer;

// The designer's report properties, export, data source, object properties
// and About dialogs in a year made as New Company makes it, opened through
// the dialog table as the window's commands open them; and the walk over
// every kit operation the designer calls.
class TstDesignerDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs private slots in the order declared and finds these four by name: the first
    // pair once around the whole run, the second pair around every test function and every data
    // row. A slot ending in _data supplies the rows for the slot of the same name without the
    // ending.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void margins_data();
    void margins();
    void printOptionsWritten();
    void papers_data();
    void papers();
    void pagesAndButtons();

    void exportFromThePreview();
    void exportDoesNothing_data();
    void exportDoesNothing();
    void exportFormats_data();
    void exportFormats();
    void exportOptions();
    void exportBrowse();
    void exportFailureKeepsTheDialog();

    void dataSource();
    void objectProperties();
    void aboutBox();

    void kitOperations_data();
    void kitOperations();

private:
    // The report properties dialog over report, played by step, through
    // the table.
    void openProperties(rk::Report* report, std::function<void(frmARReportProperties&)> step);

    // Must stay declared before steps_: members are initialised in declaration order and steps_
    // refers to an object inside year_.
    test::DesignerWindowYear year_;
    test::DialogSteps& steps_ = year_.steps;
    // The finished pages of the report run in initTestCase. The shared pointer keeps them alive
    // after that report is gone; they are const, so tests can share them without changing each
    // other's input.
    std::shared_ptr<const rk::PageDocument> pages_;
    // Holds the files the export tests write. It lasts for the whole run, so a test that compares
    // folder listings must take one beforehand or remove what it made.
    QTemporaryDir dir_;
};

namespace {

QString numbers(int n)
{
    return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                          "SELECT I AS no, 'Party ' || I AS party FROM N ORDER BY I")
        .arg(n);
}

// A page a row, the party's name on it.
std::unique_ptr<rk::Report> partiesReport(int rows)
{
    auto r = rk::Report::newBlank();
    rk::Section& d = r->section(u"Detail");
    // The break after each Detail section turns the row count into the page count, which is how
    // the tests know to expect three pages from three rows.
    d.set(u"NewPage", int(rk::NewPageAfter));
    rk::Control& f = d.add(u"DDActiveReports2.Field");
    // Has to match the column alias in numbers(); the exports are searched for this text.
    f.set(u"DataField", u"party"_qs);
    f.set(u"Width", 3000);
    f.set(u"Height", 270);
    d.add(u"DDActiveReports2.DataControl").set(u"Source", numbers(rows));
    return r;
}

using ovik::test::tool;

// Counts only the data controls in Detail, so that dataSource can compare before and after
// whatever else the section holds. The comparison yields a bool, added as 0 or 1.
int dataControls(const rk::Report& r)
{
    int n = 0;
    const rk::Section& d = r.section(u"Detail");
    for (int i = 0; i < d.count(); ++i) n += d.item(i).kind() == rk::Kind::DataControl;
    return n;
}

}  // namespace

void TstDesignerDialogs::initTestCase()
{
    QVERIFY(year_.start());
    installReportRuntime();
    SystemDb::openReportsConnection();
    QVERIFY(dir_.isValid());
    // The report's query runs during runToEnd, so the runtime and the reports connection are set
    // up above first. The report itself is local; only its document is kept.
    auto r = partiesReport(3);
    rk::ReportRun run(*r);
    run.runToEnd();
    pages_ = r->document();
    // Guards every later test that expects three pages: if this fails, Qt Test skips the test
    // functions instead of reporting misleading export failures.
    QCOMPARE(pages_->pageCount(), 3);
}

void TstDesignerDialogs::cleanupTestCase()
{
    year_.stop();
}

// Tests compare the sink's boxes and steps_.seen with exact lists and counts, so both have to
// start empty for each data row, not just for each test function.
void TstDesignerDialogs::init()
{
    year_.reset();
}

// Runs after a failed check too, so a window opened by a test that returned early is still closed.
// It also runs after tests that opened no window.
void TstDesignerDialogs::cleanup()
{
    year_.closeDesigner();
}

// Queues step as the next dialog's script and opens the dialog on report, which may be null. The
// step has to click a button itself, since the result handed back is whatever the dialog holds
// when it ends. Checks belong after this call: a QVERIFY inside the step would leave only the
// step, with the dialog still open. Steps may capture the caller's locals by reference because
// they run before this returns.
void TstDesignerDialogs::openProperties(rk::Report* report, std::function<void(frmARReportProperties&)> step)
{
    steps_.steps << [step](QDialog& d) {
        step(static_cast<frmARReportProperties&>(d));
        return d.result();
    };
    QVERIFY(openDesignerDialog(dialogs::frmARReportProperties, {.report = report}));
    // An empty queue proves that the dialog really opened and used the step; without this a step
    // that never ran could go unnoticed.
    QVERIFY(steps_.steps.isEmpty());
}

void TstDesignerDialogs::margins_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("twips");
    QTest::newRow("1") << u"1"_qs << 1440.0;
    QTest::newRow("0.5") << u"0.5"_qs << 720.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("abc") << u"abc"_qs << 0.0;
    QTest::newRow("leading number") << u"2 in"_qs << 2880.0;
}

// A margin box is inches: its leading number times 1440, 0 when none.
void TstDesignerDialogs::margins()
{
    QFETCH(QString, typed);
    QFETCH(double, twips);
    auto r = rk::Report::newBlank();
    openProperties(r.get(), [&](frmARReportProperties& d) {
        // Boxes 0 and 4 are the left margin and the gutter and take the text under test. The
        // others get 0.25, which is 360 twips, so a value written to the wrong setting shows up
        // below.
        for (int i = 0; i < 5; ++i) d.txtMargin[size_t(i)]->setText(i == 0 || i == 4 ? typed : u"0.25"_qs);
        d.btnOK->click();
    });
    const rk::PageSettings& ps = r->pageSettings();
    QCOMPARE(ps.get(u"LeftMargin").toDouble(), twips);
    QCOMPARE(ps.get(u"Gutter").toDouble(), twips);
    QCOMPARE(ps.get(u"RightMargin").toDouble(), 360.0);
    QCOMPARE(ps.get(u"BottomMargin").toDouble(), 360.0);
}

// The boxes filled from the report, and mirror margins, orientation and
// the document name written back; shown again as written.
void TstDesignerDialogs::printOptionsWritten()
{
    // Two openings on the same report: the first reads the boxes as filled and writes new values
    // with OK, the second only looks and leaves with Cancel. The second proves that the dialog
    // reads back the form it wrote.
    auto r = rk::Report::newBlank();
    // 720 twips is half an inch, so box 2, the top margin, has to show "0.5".
    r->pageSettings().set(u"TopMargin", 720);
    r->set(u"DocumentName", u"Stock Register"_qs);
    QString shownTop, shownName;
    bool defaultChosen = false;
    openProperties(r.get(), [&](frmARReportProperties& d) {
        shownTop = d.txtMargin[2]->text();
        shownName = d.txtDocumentName->text();
        defaultChosen = d.optOrientation[0]->isChecked();
        d.chkMirrorMargins->setChecked(true);
        d.optOrientation[2]->setChecked(true);
        d.txtDocumentName->setText(u"Ravi's Stock"_qs);
        d.btnOK->click();
    });
    QCOMPARE(shownTop, u"0.5"_qs);
    QCOMPARE(shownName, u"Stock Register"_qs);
    QVERIFY(defaultChosen);
    QVERIFY(r->pageSettings().get(u"MirrorMargins").toBool());
    // Option 2 is stored as the number 2, and the second opening has to turn that number back into
    // the same option.
    QCOMPARE(r->pageSettings().get(u"Orientation").toInt(), 2);
    QCOMPARE(r->get(u"DocumentName").toString(), u"Ravi's Stock"_qs);
    // Both start false, so the final check cannot pass unless the second step ran.
    bool landscape = false, mirror = false;
    openProperties(r.get(), [&](frmARReportProperties& d) {
        landscape = d.optOrientation[2]->isChecked();
        mirror = d.chkMirrorMargins->isChecked();
        d.btnCancel->click();
    });
    QVERIFY(landscape && mirror);
}

// Two markers are used in these rows: a paper width or height of -1 means the setting must stay as
// it was before the dialog, and a paper of -2 means either of the two codes for a custom paper is
// accepted.
void TstDesignerDialogs::papers_data()
{
    QTest::addColumn<int>("stored");     // the report's paper before
    QTest::addColumn<QString>("choice");  // entry chosen; empty: none
    QTest::addColumn<QString>("width");   // typed into the boxes; empty: as shown
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("paper");  // PaperSize after OK
    QTest::addColumn<double>("paperWidth");
    QTest::addColumn<double>("paperHeight");
    // A stored number the list does not offer must survive OK: nothing is selected, the boxes show
    // 0, and 77 with its old size is still there afterwards.
    QTest::newRow("in no entry") << 77 << QString() << QString() << QString() << false << 77 << -1.0 << -1.0;
    // 8.5 and 11 inches times 1440 give 12240 and 15840 twips. The report starts on paper 9, so
    // the change to custom is visible.
    QTest::newRow("custom 8.5 x 11") << 9 << u"Custom"_qs << u"8.5"_qs << u"11"_qs << true << -2 << 12240.0 << 15840.0;
    QTest::newRow("A4") << 1 << u"A4"_qs << QString() << QString() << false << 9 << -1.0 << -1.0;
}

// The paper list: "Default" first, the printer's papers (the standard list
// without a printer), "Custom" last; only a custom paper takes the boxes.
void TstDesignerDialogs::papers()
{
    QFETCH(int, stored);
    QFETCH(QString, choice);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, enabled);
    QFETCH(int, paper);
    QFETCH(double, paperWidth);
    QFETCH(double, paperHeight);
    auto r = rk::Report::newBlank();
    rk::PageSettings& ps = r->pageSettings();
    ps.set(u"PaperSize", stored);
    const QVariant widthBefore = ps.get(u"PaperWidth"), heightBefore = ps.get(u"PaperHeight");
    QString first, last, shownWidth, shownHeight;
    // Starts at a value currentIndex() does not return, since -1 is a valid answer here for
    // "nothing selected". boxesOn likewise starts at the opposite of what is expected, so a step
    // that did not run fails the checks.
    int selected = -2;
    bool boxesOn = !enabled;
    openProperties(r.get(), [&](frmARReportProperties& d) {
        first = d.cboPaperSizes->itemText(0) + u'|' + d.cboPaperSizes->itemData(0).toString();
        last = d.cboPaperSizes->itemText(d.cboPaperSizes->count() - 1) + u'|' +
               d.cboPaperSizes->itemData(d.cboPaperSizes->count() - 1).toString();
        // Matches on the start of the entry's text, so an entry that carries more than the bare
        // paper name is found as well. With no choice the selection the dialog made by itself is
        // left alone.
        if (!choice.isEmpty()) d.cboPaperSizes->setCurrentIndex(d.cboPaperSizes->findText(choice, Qt::MatchStartsWith));
        selected = d.cboPaperSizes->currentIndex();
        boxesOn = d.txtPaperWidth->isEnabled() && d.txtPaperHeight->isEnabled();
        // Read before anything is typed, so these are the sizes the dialog shows for the selected
        // paper.
        shownWidth = d.txtPaperWidth->text();
        shownHeight = d.txtPaperHeight->text();
        if (!width.isEmpty()) d.txtPaperWidth->setText(width);
        if (!height.isEmpty()) d.txtPaperHeight->setText(height);
        d.btnOK->click();
    });
    QCOMPARE(first, u"Default|-1"_qs);
    QCOMPARE(last, u"Custom|256"_qs);
    QCOMPARE(boxesOn, enabled);
    if (choice.isEmpty()) {
        QCOMPARE(selected, -1);
        QCOMPARE(shownWidth + u'|' + shownHeight, u"0|0"_qs);
    }
    // Only the first five characters of the height are compared, since A4 is 297 mm or about
    // 11.693 inches and may show further digits.
    if (choice == u"A4") QCOMPARE(shownWidth + u'|' + shownHeight.left(5), u"8.27|11.69"_qs);
    const int after = ps.get(u"PaperSize").toInt();
    if (paper == -2) QVERIFY2(after == rk::PaperUserDefined || after == rk::PaperCustom, qPrintable(QString::number(after)));
    else QCOMPARE(after, paper);
    // The size is written for a custom paper only. For A4 the boxes showed 8.27 and 11.69, yet the
    // report's own width and height must be unchanged.
    QCOMPARE(ps.get(u"PaperWidth"), paperWidth < 0 ? widthBefore : QVariant(paperWidth));
    QCOMPARE(ps.get(u"PaperHeight"), paperHeight < 0 ? heightBefore : QVariant(paperHeight));
    if (paper != -2) QCOMPARE(ps.get(u"PaperWidth"), widthBefore);
}

// No page until a node is clicked; a top node shows its first child's
// page; the tree cannot be folded; OK without a report keeps the dialog;
// Cancel after edits writes nothing. The paper list is read once.
void TstDesignerDialogs::pagesAndButtons()
{
    // Compares addresses, not contents: two calls must return the same list object, which shows it
    // is kept between calls.
    const QList<rk::PrinterPaper>* papers = &PaperPrinter::papers();
    QCOMPARE(&PaperPrinter::papers(), papers);
    auto r = rk::Report::newBlank();
    // The whole layout as text, taken before the dialog opens. Comparing it again after Cancel
    // covers every setting the layout file stores, not only the three edited below.
    const QByteArray before = rk::LayoutFile::toText(*r);
    QStringList shown;
    bool openAfterOk = false;
    openProperties(r.get(), [&](frmARReportProperties& d) {
        // Joins the titles of all pages on show, so two pages visible at once would give a longer
        // string and fail. isVisibleTo asks whether a page would show if the dialog did, so the
        // answer does not depend on the dialog being on screen.
        const auto onShow = [&d] {
            QString t;
            for (int i = 0; i < 8; ++i)
                if (d.picPage[size_t(i)]->isVisibleTo(&d)) t += d.lblPageTitle[size_t(i)]->text();
            return t;
        };
        shown << onShow();
        d.tv_NodeClick(d.node(u"RS_PRT"_qs));
        shown << onShow();
        d.tv_NodeClick(d.node(u"RP9"_qs));
        // The second click on the same node must leave its page in place, neither hiding it nor
        // adding another.
        d.tv_NodeClick(d.node(u"RP9"_qs));
        shown << onShow();
        d.tv_NodeClick(d.node(u"RS_RPT"_qs));
        shown << onShow();
        d.tv->collapseItem(d.node(u"RS_SEC"_qs));
        // Lets any queued reaction to the collapse run before the node's state is read.
        QCoreApplication::processEvents();
        shown << (d.node(u"RS_SEC"_qs)->isExpanded() ? u"expanded"_qs : u"folded"_qs);
        d.txtMargin[0]->setText(u"3"_qs);
        d.optOrientation[1]->setChecked(true);
        d.txtDocumentName->setText(u"Edited"_qs);
        d.btnCancel->click();
    });
    QCOMPARE(shown, (QStringList{"", "  Paper Size", "  Users", "  Document Name", "expanded"}));
    QCOMPARE(rk::LayoutFile::toText(*r), before);
    openProperties(nullptr, [&](frmARReportProperties& d) {
        // Shown explicitly, because the check below uses isVisible(), which is false for a dialog
        // that was never shown. A result of 0 means neither accept nor any other result has been
        // set; Cancel then ends the dialog.
        d.show();
        d.btnOK->click();
        openAfterOk = d.isVisible() && d.result() == 0;
        d.btnCancel->click();
    });
    QVERIFY(openAfterOk);
    QVERIFY(year_.env->sink().boxes.isEmpty());
}

// The preview's whole run handed to the dialog by the export command;
// a PDF of its three pages.
void TstDesignerDialogs::exportFromThePreview()
{
    frmRptDesignerAR* w = year_.openDesigner();
    QVERIFY(w);
    // Copies the parties report into the designer's own report object, so the window goes on using
    // the same object. The tab is switched afterwards, and the pages it produces are what the
    // export must pick up.
    w->ard->report().assign(*partiesReport(3));
    w->SetCurrentTab(1);
    const QString path = dir_.filePath(u"preview.pdf"_qs);
    const rk::PageDocument* handed = nullptr;
    // Starts as a text the filter cannot be expected to give, so an empty result proves the value
    // was read from the filter.
    QString fonts = u"unset"_qs;
    steps_.steps << [&](QDialog& d) {
        auto& e = static_cast<frmARExport&>(d);
        handed = e.Pages;
        e.cboExportFormat->setCurrentIndex(frmARExport::Pdf);
        e.txtFilename[frmARExport::Pdf]->setText(path);
        // The filter returned by makeFilter is a temporary that lives to the end of this
        // statement, long enough to copy the string out. No font is selected here, so the list
        // must be empty.
        fonts = static_cast<rk::PdfExport*>(e.makeFilter().get())->fontsNotEmbedded;
        e.btnOK->click();
        return e.result();
    };
    w->FileExport();
    QCOMPARE(steps_.seen, QStringList{"frmARExport"});
    // The same document object, not an equal one: the dialog has to export the pages already in
    // the viewer instead of running the report again.
    QCOMPARE(handed, w->arv->pages());
    QCOMPARE(fonts, QString());
    QVERIFY(QFile::exists(path));
    QVERIFY(tool(u"pdfinfo"_qs, {path}).contains(QRegularExpression(u"Pages:\\s+3"_qs)));
    QVERIFY(tool(u"pdftotext"_qs, {path, u"-"_qs}).contains(u"Party 2"_qs));
    QVERIFY(year_.env->sink().boxes.isEmpty());
}

// Each row lacks one thing. A format of -1 leaves the format list unselected, and an empty name
// clears the file name boxes.
void TstDesignerDialogs::exportDoesNothing_data()
{
    QTest::addColumn<bool>("pages");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty name") << true << int(frmARExport::Rtf) << QString();
    QTest::newRow("no format") << true << -1 << u"none.rtf"_qs;
    QTest::newRow("no pages") << false << int(frmARExport::Rtf) << u"none.rtf"_qs;
    QTest::newRow("HTML without a prefix") << true << int(frmARExport::Html) << QString();
}

// OK with something missing: no file, no message, the dialog open.
void TstDesignerDialogs::exportDoesNothing()
{
    QFETCH(bool, pages);
    QFETCH(int, format);
    QFETCH(QString, name);
    frmARExport e;
    e.Pages = pages ? pages_.get() : nullptr;
    e.show();
    // The dialog opens with no format selected, which the "no format" row relies on.
    QCOMPARE(e.cboExportFormat->currentIndex(), -1);
    if (format >= 0) e.cboExportFormat->setCurrentIndex(format);
    // Fills every format's box, so in the "no format" row the missing format is the only reason
    // left for doing nothing.
    for (QLineEdit* box : e.txtFilename) box->setText(name.isEmpty() ? QString() : dir_.filePath(name));
    e.btnOK->click();
    QVERIFY(e.isVisible());
    QCOMPARE(e.result(), 0);
    QVERIFY(!QFile::exists(dir_.filePath(u"none.rtf"_qs)));
    QVERIFY(year_.env->sink().boxes.isEmpty());
}

// name is what gets typed and written is the file expected in the folder. They differ for Excel,
// where "out.xls" must come out as "out.xlsx". HTML has no expected name, because its text is a
// prefix for the files it makes.
void TstDesignerDialogs::exportFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("RTF") << int(frmARExport::Rtf) << u"out.rtf"_qs << u"out.rtf"_qs;
    QTest::newRow("TIFF") << int(frmARExport::Tiff) << u"out.tif"_qs << u"out.tif"_qs;
    QTest::newRow("text, Unicode") << int(frmARExport::Text) << u"out.txt"_qs << u"out.txt"_qs;
    QTest::newRow("Excel as .xlsx") << int(frmARExport::Excel) << u"out.xls"_qs << u"out.xlsx"_qs;
    QTest::newRow("HTML, folders empty") << int(frmARExport::Html) << u"pages"_qs << QString();
}

// Each format through its filter; the file read back by its own tool.
void TstDesignerDialogs::exportFormats()
{
    QFETCH(int, format);
    QFETCH(QString, name);
    QFETCH(QString, written);
    const bool html = format == frmARExport::Html;
    // With its folder boxes left empty the HTML export writes into the program's folder, so that
    // is the folder to watch. The listing taken here lets the test tell new files from those
    // already there.
    const QString folder = html ? Paths::programFolder() : dir_.path();
    const QStringList before = QDir(folder).entryList(QDir::Files);
    steps_.steps << [&](QDialog& d) {
        auto& e = static_cast<frmARExport&>(d);
        e.cboExportFormat->setCurrentIndex(format);
        e.txtFilename[size_t(format)]->setText(html ? name : dir_.filePath(name));
        // Set for every row, though only the text export is checked for it; the box is off by
        // default, as exportOptions shows.
        e.chkTXTUnicode->setChecked(true);
        e.btnOK->click();
        return e.result();
    };
    // The pages are passed straight to the dialog table here, with no designer window open.
    QVERIFY(openDesignerDialog(dialogs::frmARExport, {.pages = pages_.get()}));
    QVERIFY2(year_.env->sink().boxes.isEmpty(), qPrintable(year_.env->sink().texts().join(u'|')));
    QStringList made = QDir(folder).entryList(QDir::Files);
    // Leaves only the files this row created. A file of the same name left from earlier would be
    // dropped from the list, which is why each row deletes its output.
    for (const QString& f : before) made.removeAll(f);
    if (html) {
        QVERIFY(!made.isEmpty());
        // Each new file must carry the typed prefix, and is removed at once so that the program's
        // folder is left as it was found.
        for (const QString& f : made) {
            QVERIFY2(f.startsWith(name), qPrintable(f));
            QFile::remove(QDir(folder).filePath(f));
        }
        return;
    }
    QCOMPARE(made, QStringList{written});
    const QString path = dir_.filePath(written);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The content is held in memory and the file deleted before the checks, so a failed check
    // leaves nothing behind for the next row. The formats checked by an outside tool are written
    // back to disk for as long as the tool needs them.
    const QByteArray bytes = f.readAll();
    f.close();
    QFile::remove(path);
    switch (format) {
    case frmARExport::Rtf: QVERIFY(bytes.startsWith("{\\rtf")); break;
    case frmARExport::Tiff: {
        QFile::remove(path);
        QFile back(path);
        QVERIFY(back.open(QIODevice::WriteOnly));
        back.write(bytes);
        back.close();
        // A TIFF file has one directory per page, so three are expected for the three pages.
        QCOMPARE(tool(u"tiffinfo"_qs, {path}).count(u"TIFF Directory"_qs), 3);
        QFile::remove(path);
        break;
    }
    case frmARExport::Text: {
        // FF FE is the byte order mark of little-endian UTF-16. The text after it starts at byte 2
        // and takes two bytes per unit, so "Party 3" fills 14 bytes.
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QVERIFY(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                    .contains(u"Party 3"_qs));
        break;
    }
    case frmARExport::Excel: {
        QFile back(path);
        QVERIFY(back.open(QIODevice::WriteOnly));
        back.write(bytes);
        back.close();
        // Starts at -1, so the comparison with 0 holds only if the tool's exit code was stored. An
        // .xlsx file is a ZIP archive, and unzip's test mode checks every entry in it.
        int code = -1;
        tool(u"unzip"_qs, {u"-tq"_qs, path}, &code);
        QCOMPARE(code, 0);
        QFile::remove(path);
        break;
    }
    default: break;
    }
}

// The options as the filters take them: numbers rounded half to even, the
// fonts not to embed each followed by ";", the program's folder for empty
// HTML folders, Excel's name made ".xlsx".
void TstDesignerDialogs::exportOptions()
{
    // The dialog is never shown or run here: values are set in its controls and makeFilter is
    // called, which builds the filter without writing a file.
    frmARExport e;
    e.Pages = pages_.get();
    e.cboExportFormat->setCurrentIndex(frmARExport::Excel);
    e.txtFilename[frmARExport::Excel]->setText(u"book.xls"_qs);
    QCOMPARE(static_cast<rk::XlsxExport*>(e.makeFilter().get())->targetName(), u"book.xlsx"_qs);
    QCOMPARE(frmARExport::fileFilter(frmARExport::Excel), u"Microsoft Excel Document (*.xlsx)|*.xlsx"_qs);
    // 59.5 and 58.5 tell the rounding rules apart: half to even gives 60 and 58, while half up
    // would give 60 and 59. Text without a number gives 0. The first pair names its type so that
    // the bare braces after it can follow.
    for (const auto& [typed, passed] : {std::pair{"59", 59.0}, {"59.5", 60.0}, {"58.5", 58.0}, {"x", 0.0}, {"", 0.0}}) {
        e.txtXLSBorderSpace->setText(QString::fromLatin1(typed));
        QCOMPARE(static_cast<rk::XlsxExport*>(e.makeFilter().get())->borderSpace, passed);
    }
    // From here on the checks are for the values the dialog starts with: the boxes, marks and
    // lists below have not been touched unless the line above sets them.
    QCOMPARE(e.txtXLSMinColWidth->text() + u'|' + e.txtXLSMinRowHeight->text(), u"1011|128"_qs);
    QVERIFY(e.chkXLSTrimEmptySpace->isChecked() && e.chkXLSAutoRowHeight->isChecked());

    e.cboExportFormat->setCurrentIndex(frmARExport::Pdf);
    // Choosing a format shows its own options panel and hides the one before it.
    QVERIFY(e.picOptions[frmARExport::Pdf]->isVisibleTo(&e) && !e.picOptions[frmARExport::Excel]->isVisibleTo(&e));
    QCOMPARE(e.cboAcrobatVersion->currentIndex(), 1);
    QCOMPARE(e.cboPDFJPGQuality->currentText(), u"75"_qs);
    QVERIFY(e.lstPDFFonts->count() >= 2);
    // Selected in reverse on purpose: the names must come out in list order whatever the order of
    // clicks. For fonts A and B the filter gets "A;B;".
    e.lstPDFFonts->item(1)->setSelected(true);
    e.lstPDFFonts->item(0)->setSelected(true);
    const auto pdf = e.makeFilter();
    QCOMPARE(static_cast<rk::PdfExport*>(pdf.get())->fontsNotEmbedded,
             e.lstPDFFonts->item(0)->text() + u';' + e.lstPDFFonts->item(1)->text() + u';');
    QCOMPARE(static_cast<rk::PdfExport*>(pdf.get())->acrobatVersion, 1);
    QCOMPARE(static_cast<rk::PdfExport*>(pdf.get())->jpegQuality, 75);

    e.cboExportFormat->setCurrentIndex(frmARExport::Html);
    e.txtFilename[frmARExport::Html]->setText(u"pages"_qs);
    auto html = e.makeFilter();
    const auto* h = static_cast<rk::HtmlExport*>(html.get());
    // Both folders fall back separately; neither box has been filled in.
    QCOMPARE(h->outputFolder, Paths::programFolder());
    QCOMPARE(h->imagesFolder, Paths::programFolder());
    QVERIFY(h->multiPage);
    QCOMPARE(h->htmlVersion, 1);

    e.cboExportFormat->setCurrentIndex(frmARExport::Text);
    QCOMPARE(e.txtTXTTextDelimiter->text(), u","_qs);
    const auto text = e.makeFilter();
    QVERIFY(!static_cast<rk::TextExport*>(text.get())->unicode);
}

// The browse buttons: the format's filter, the name chosen put in its box,
// a cancelled dialog leaving the box as it was; the folder buttons alike.
void TstDesignerDialogs::exportBrowse()
{
    // record stands in for both choosers: it notes the title and filters asked for and returns
    // answer. While answer is empty it acts as a cancelled dialog.
    QStringList asked;
    QString answer;
    const auto record = [&](const shell::FileRequest& r) {
        asked << r.title + u'|' + r.filters.join(u';');
        return answer;
    };
    // Each setter hands back the chooser it replaces. Both are kept and put back below, since the
    // choosers are shared by the whole program.
    const shell::FileChooser oldSave = shell::setSaveFileChooser(record);
    const shell::FileChooser oldFolder = shell::setFolderChooser(record);
    frmARExport e;
    e.txtFilename[frmARExport::Excel]->setText(u"kept.xlsx"_qs);
    e.btnBrowse[frmARExport::Excel]->click();
    QCOMPARE(e.txtFilename[frmARExport::Excel]->text(), u"kept.xlsx"_qs);
    answer = dir_.filePath(u"chosen.xlsx"_qs);
    e.btnBrowse[frmARExport::Excel]->click();
    QCOMPARE(e.txtFilename[frmARExport::Excel]->text(), answer);
    answer = dir_.path();
    e.btnHTMLFolder->click();
    e.btnAuxFolder->click();
    shell::setSaveFileChooser(oldSave);
    shell::setFolderChooser(oldFolder);
    QCOMPARE(e.txtHTMLFolder->text() + u'|' + e.txtAuxFolder->text(), dir_.path() + u'|' + dir_.path());
    // The save requests come with filters and no title, the folder requests with a title and no
    // filters. The Excel request appears twice, because the cancelled click asks as well.
    QCOMPARE(asked, (QStringList{"|Microsoft Excel Document (*.xlsx)", "|Microsoft Excel Document (*.xlsx)",
                                 "Select the HTML pages folder|", "Select the HTML images folder|"}));
    // HTML takes a file name prefix, and its entry in the array is null. Code that loops over
    // btnBrowse has to check for that.
    QVERIFY(!e.btnBrowse[frmARExport::Html]);
}

// A folder that cannot be written: the message, no part-written file, the
// dialog open with its values for another try.
void TstDesignerDialogs::exportFailureKeepsTheDialog()
{
    // A plain file stands where the path needs a folder, so creating anything below it fails for
    // every user, which a folder with restricted rights would not ensure.
    QTemporaryDir here;
    QFile blocker(here.filePath(u"notAFolder"_qs));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString name = here.filePath(u"notAFolder/out.pdf"_qs);
    bool open = false;
    QString kept;
    steps_.steps << [&](QDialog& d) {
        auto& e = static_cast<frmARExport&>(d);
        e.show();
        e.cboExportFormat->setCurrentIndex(frmARExport::Pdf);
        e.txtFilename[frmARExport::Pdf]->setText(name);
        e.btnOK->click();
        // Read between OK and Cancel, the only time when it shows that the failed export left the
        // dialog open. The dialog was shown explicitly for this.
        open = e.isVisible() && e.result() == 0;
        kept = e.txtFilename[frmARExport::Pdf]->text();
        e.btnCancel->click();
        return e.result();
    };
    QVERIFY(openDesignerDialog(dialogs::frmARExport, {.pages = pages_.get()}));
    QVERIFY(open);
    QCOMPARE(kept, name);
    // Exactly one message, compared before first() is used, since first() needs a list that is not
    // empty.
    QCOMPARE(year_.env->sink().boxes.size(), 1);
    QCOMPARE(year_.env->sink().boxes.first().title, u"Error Exporting Document"_qs);
    QVERIFY2(year_.env->sink().boxes.first().text.contains(u" - "_qs), qPrintable(year_.env->sink().boxes.first().text));
    // Hidden entries are listed too, so a temporary file left by the export would be found as well
    // as a partly written one.
    QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"notAFolder"});
}

// Each OK adds one data control to Detail with an empty connection string,
// whatever was typed; a report without "Detail" gets the message and
// nothing, and the dialog closes all the same.
void TstDesignerDialogs::dataSource()
{
    frmRptDesignerAR* w = year_.openDesigner();
    QVERIFY(w);
    // Counted first because the designer's report may already hold data controls; only the
    // difference of two matters.
    const int before = dataControls(w->ard->report());
    QStringList nodes;
    for (int i = 0; i < 2; ++i) {
        steps_.steps << [&](QDialog& d) {
            auto& s = static_cast<frmARDataSource&>(d);
            // Cleared on each pass, so the comparison after the loop sees the tree of the second
            // dialog only and not both lists together.
            nodes.clear();
            for (int n = 0; n < s.tv->topLevelItemCount(); ++n) nodes << s.tv->topLevelItem(n)->text(0);
            s.txtCnn->setPlainText(u"Provider=Elsewhere"_qs);
            s.btnOK->click();
            return s.result();
        };
        w->miVDataSource->trigger();
    }
    QCOMPARE(steps_.seen, (QStringList{"frmARDataSource", "frmARDataSource"}));
    QCOMPARE(nodes, (QStringList{"Connection", "Fields", "Relate", "Sort", "Filter"}));
    const rk::Section& d = w->ard->report().section(u"Detail");
    QCOMPARE(dataControls(w->ard->report()), before + 2);
    // Covers the controls already there as well as the two new ones. The typed
    // "Provider=Elsewhere" must appear in none of them.
    for (int i = 0; i < d.count(); ++i)
        if (d.item(i).kind() == rk::Kind::DataControl) QCOMPARE(d.item(i).get(u"ConnectionString").toString(), QString());

    // A bare Report comes with one section, unlike newBlank, which makes three. Renaming that one
    // to "Body" leaves no section called "Detail" to find.
    auto noDetail = std::make_unique<rk::Report>();
    noDetail->section(0).set(u"Name", u"Body"_qs);
    bool closed = false;
    steps_.steps << [&](QDialog& d) {
        static_cast<frmARDataSource&>(d).btnOK->click();
        // The dialog must count as accepted even though nothing was added, so the caller sees an
        // ordinary OK.
        closed = !d.isVisible() && d.result() == QDialog::Accepted;
        return d.result();
    };
    QVERIFY(openDesignerDialog(dialogs::frmARDataSource, {.report = noDetail.get()}));
    QVERIFY(closed);
    // Nothing may be put in another section in place of the missing one.
    QCOMPARE(noDetail->section(0).count(), 0);
    QCOMPARE(year_.env->sink().boxes.size(), 1);
    QCOMPARE(year_.env->sink().boxes.first().title, u"Error: SaveDataSource"_qs);
}

// One window loaded hidden with the designer, shown for a section and
// then for a control with the same empty page; OK, Cancel and the close
// box hide it.
void TstDesignerDialogs::objectProperties()
{
    frmRptDesignerAR* w = year_.openDesigner();
    QVERIFY(w);
    // The window keeps this pointer for as long as it is open, so the same object is expected at
    // each opening and after the close at the end.
    frmARProperties* p = w->frmARProperties;
    QVERIFY(p && !p->isVisible());
    rk::Section& detail = w->ard->report().section(u"Detail");
    rk::Control& label = detail.add(u"DDActiveReports2.Label");
    QStringList seen;
    // Sections and controls are both layout objects; the casts give the list a single element
    // type.
    for (rk::LayoutObject* object : {static_cast<rk::LayoutObject*>(&detail), static_cast<rk::LayoutObject*>(&label)}) {
        // Opened without modal, the call returns while the window is still up, so the test works
        // on it directly and needs no queued step.
        QVERIFY(openDesignerDialog(dialogs::frmARProperties, {.parent = w, .object = object, .modal = false}));
        // Still a single child of this type after each opening: the hidden window is reused, not
        // made again.
        QCOMPARE(w->findChildren<frmARProperties*>().size(), 1);
        QVERIFY(p->isVisible());
        seen << p->lblTitle->text() + u'|' + p->lblPageTitle->text() + u'|' + QString::number(p->tv->topLevelItemCount());
        p->btnOK->click();
        QVERIFY(!p->isVisible());
    }
    QCOMPARE(seen, (QStringList{"XXX Properties|  Properties|0", "XXX Properties|  Properties|0"}));
    // close() must only hide the window. If it were deleted on close, the checks below and the
    // next opening would use a dead pointer.
    openDesignerDialog(dialogs::frmARProperties, {.parent = w, .object = &label, .modal = false});
    p->close();
    QVERIFY(!p->isVisible());
    QCOMPARE(w->frmARProperties, p);
}

// Only OK (or Enter) closes the About box: no close box, Esc does nothing.
void TstDesignerDialogs::aboutBox()
{
    QStringList stillOpen;
    bool noCloseBox = false;
    steps_.steps << [&](QDialog& d) {
        auto& a = static_cast<frmAbout&>(d);
        // Shown explicitly, since the step judges each key and click by isVisible().
        a.show();
        QTest::keyClick(&a, Qt::Key_Escape);
        stillOpen << (a.isVisible() ? u"Esc: open"_qs : u"Esc: closed"_qs);
        // Unlike Esc, this takes the path of a window's close event, which the box has to refuse
        // by itself even without a close button in its frame.
        a.close();
        stillOpen << (a.isVisible() ? u"close box: open"_qs : u"close box: closed"_qs);
        noCloseBox = !(a.windowFlags() & Qt::WindowCloseButtonHint);
        // Must come last, as it ends the dialog; the result is read after it.
        QTest::keyClick(&a, Qt::Key_Return);
        stillOpen << (a.isVisible() ? u"Enter: open"_qs : u"Enter: closed"_qs);
        return a.result();
    };
    QVERIFY(openDesignerDialog(dialogs::frmAbout, {}));
    QCOMPARE(stillOpen, (QStringList{"Esc: open", "close box: open", "Enter: closed"}));
    QVERIFY(noCloseBox);
    // A second box made directly, only to read its texts; nothing is shown or played.
    frmAbout a;
    QCOMPARE(a.windowTitle(), u"About Tessel Reports for Ovik 2.0 (Beta)"_qs);
    QCOMPARE(a.lblTitle->text(), u"Tessel Reports for Ovik 2.0 (Beta)"_qs);
    for (const char* notice : {"Ovik 2.0", "Qt", "libxlsxwriter", "libtiff"})
        QVERIFY2((a.txtCredits->toPlainText() + a.txtLicense->toPlainText()).contains(QLatin1StringView(notice)), notice);
}

namespace {

// Every kit operation the designer calls, one row each; a gap raises
// KitError or answers wrong.
struct KitCall {
    // Also the name of the data row, so it tells which operation failed in the test output.
    const char* name;
    // Gets the shared three-page document and an empty folder for its files. It returns false for
    // a wrong answer and may throw KitError.
    std::function<bool(const rk::PageDocument& pages, const QString& folder)> call;
};

// Built on the first call and kept, so kitOperations_data and kitOperations see the same rows at
// the same positions. The short aliases D and F let a lambda leave out the names of arguments it
// does not use.
const QList<KitCall>& kitCalls()
{
    using D = const rk::PageDocument&;
    using F = const QString&;
    static const QList<KitCall> calls{
        {"surface: blank, load, store", [](D, F) {
             // The label travels from a report into the surface and out into another report.
             // Finding it in the last one proves both directions, and the count of three shows the
             // surface took over the sections.
             rk::DesignSurface s;
             s.clear();
             auto r = rk::Report::newBlank();
             r->section(u"Detail").add(u"DDActiveReports2.Label").set(u"Name", u"lblX"_qs);
             s.loadFrom(*r);
             rk::Report out;
             s.saveTo(out);
             return s.report().sectionCount() == 3 && out.findControl(u"lblX") != nullptr;
         }},
        {"surface: modified mark, grid", [](D, F) {
             rk::DesignSurface s;
             s.setChanged(true);
             s.setGrid(false);
             const bool off = !s.grid();
             s.setGrid(true);
             return s.changed() && off && s.grid();
         }},
        {"surface: status words, selection, section under a point", [](D, F) {
             rk::DesignSurface s;
             // The surface needs a size before viewport points can be worked out, as it is never
             // shown here.
             s.resize(800, 600);
             rk::Section& d = s.report().section(u"Detail");
             rk::Control& c = d.add(u"DDActiveReports2.Field");
             s.setSelection({&c});
             const int status = s.status(2);  // any action: a word, not a refusal
             // A point inside Detail is turned into viewport coordinates and back into twips. The
             // section found there must be the one started from, so the two conversions have to
             // agree.
             const QPointF inDetail = s.twipsAt(s.viewportPoint(d, QPointF(100, 50)));
             return s.selection().size() == 1 && s.selection().first() == &c && status >= 0 &&
                    s.sectionNameAt(float(inDetail.x()), float(inDetail.y())) == u"Detail";
         }},
        {"surface: events", [](D, F) {
             rk::DesignSurface s;
             int changes = 0, selections = 0;
             QObject::connect(&s, &rk::DesignSurface::layoutChanged, [&] { ++changes; });
             QObject::connect(&s, &rk::DesignSurface::selChange, [&] { ++selections; });
             rk::Control& c = s.report().section(u"Detail").add(u"DDActiveReports2.Label");
             s.applyProperty({&c}, u"Left"_qs, 300);
             s.setSelection({&c});
             // Lets signals that are sent with a delay arrive before the counts are read. Only "at
             // least one" is asked for, so several changes may be reported together or separately.
             QCoreApplication::processEvents();
             return changes > 0 && selections > 0;
         }},
        {"report: sections by index and name, print width, document name", [](D, F) {
             auto r = rk::Report::newBlank();
             r->set(u"PrintWidth", 9000);
             r->set(u"DocumentName", u"Doc"_qs);
             // Compares addresses: looking up by index and by name must give the same section, not
             // a copy.
             return r->sectionCount() == 3 && &r->section(1) == &r->section(u"Detail") &&
                    r->get(u"PrintWidth").toDouble() == 9000 && r->get(u"DocumentName").toString() == u"Doc";
         }},
        {"report: layout file", [](D, F folder) {
             auto r = rk::Report::newBlank();
             r->section(u"Detail").add(u"DDActiveReports2.Field").set(u"Name", u"txtSaved"_qs);
             const QString path = QDir(folder).filePath(u"layout.rpx"_qs);
             rk::LayoutFile::save(*r, path);
             return rk::LayoutFile::load(path)->findControl(u"txtSaved") != nullptr;
         }},
        {"section: type codes 0 to 6, add by class", [](D, F) {
             rk::Report r;
             // The bare report's own section goes first, so that section t is the one added with
             // type t and the index can stand for both below.
             r.removeSection(0);
             for (int t = 0; t <= 6; ++t) r.addSection(QStringLiteral("S%1").arg(t), t, t);
             bool types = true;
             for (int t = 0; t <= 6; ++t) types = types && r.section(t).type() == t;
             rk::Control& f = r.section(u"S6").add(u"DDActiveReports2.Field");
             rk::Control& dc = r.section(u"S6").add(u"DDActiveReports2.DataControl");
             r.section(u"S4").set(u"DataField", u"Party"_qs);
             r.section(u"S4").set(u"GrpKeepTogether", 1);
             r.section(u"S4").set(u"NewPage", 3);
             return types && f.kind() == rk::Kind::Field && dc.kind() == rk::Kind::DataControl &&
                    r.section(u"S4").get(u"NewPage").toInt() == 3;
         }},
        {"control: members", [](D, F) {
             auto r = rk::Report::newBlank();
             rk::Control& c = r->section(u"Detail").add(u"DDActiveReports2.Field");
             const QList<std::pair<const char16_t*, QVariant>> values{
                 {u"Left", 100.0}, {u"Top", 50.0},  {u"Width", 2000.0},       {u"Height", 285.0},
                 {u"Text", u"T"_qs}, {u"Alignment", 1}, {u"VerticalAlignment", 1}, {u"Visible", false},
                 {u"SummaryType", 4}, {u"SummaryRunning", 0}, {u"DataField", u"=rpt.PageNumber"_qs}};
             for (const auto& [name, v] : values) c.set(name, v);
             bool same = c.typeName() == u"Field" && !c.name().isEmpty();
             // Read back only after all of them are set, so a setting that disturbs an earlier one
             // is noticed too. The font goes through its own methods and is checked apart.
             for (const auto& [name, v] : values) same = same && c.get(name) == v;
             QFont font(u"Arial"_qs, 12);
             c.setFont(font);
             return same && c.font().family() == u"Arial" && c.font().pointSize() == 12;
         }},
        {"data control: connection string and query", [](D, F) {
             auto r = rk::Report::newBlank();
             rk::Control& dc = r->section(u"Detail").add(u"DDActiveReports2.DataControl");
             dc.set(u"ConnectionString", QString());
             dc.set(u"Source", u"SELECT 1"_qs);
             return dc.get(u"ConnectionString").toString().isEmpty() && dc.get(u"Source").toString() == u"SELECT 1";
         }},
        {"page settings: paper -1 and 256, orientation -1, 1, 2, margins", [](D, F) {
             auto r = rk::Report::newBlank();
             rk::PageSettings& ps = r->pageSettings();
             ps.set(u"PaperSize", -1);
             const bool byDefault = ps.get(u"PaperSize").toInt() == -1;
             ps.set(u"PaperSize", 256);
             // The kit may answer 255 or 256 for a custom paper; either is accepted here, as in
             // papers().
             const int custom = ps.get(u"PaperSize").toInt();
             bool orientations = true;
             for (int o : {-1, 1, 2}) {
                 ps.set(u"Orientation", o);
                 orientations = orientations && ps.get(u"Orientation").toInt() == o;
             }
             for (const char16_t* m : {u"LeftMargin", u"TopMargin", u"RightMargin", u"BottomMargin", u"Gutter"}) ps.set(m, 720);
             ps.set(u"MirrorMargins", true);
             ps.set(u"PaperWidth", 12240);
             ps.set(u"PaperHeight", 15840);
             // 12240 twips over 1440 is 8.5 inches, so the page size has to follow PaperWidth once
             // the paper is custom. The loop left the orientation at 2, yet the width is still
             // that of the upright sheet.
             return byDefault && (custom == 255 || custom == 256) && orientations && ps.get(u"Gutter").toDouble() == 720 &&
                    ps.get(u"MirrorMargins").toBool() && qAbs(ps.pageSize().size(QPageSize::Inch).width() - 8.5) < 0.01;
         }},
        {"printer: papers with their numbers, a paper's size", [](D, F) {
             const QList<rk::PrinterPaper> papers = rk::ReportPrinter::papers();
             PaperPrinter p;
             p.setPaperSize(9);
             // Paper 9 is A4: 210 mm is about 11905.5 twips, hence the margin of 2 in the check
             // below.
             const bool a4 = std::any_of(papers.begin(), papers.end(), [](const rk::PrinterPaper& x) { return x.number == 9; });
             return !papers.isEmpty() && a4 && p.paperSize() == 9 && qAbs(p.paperWidth() - 11906) < 2;
         }},
        {"viewer: report, pages, zoom, switches, current page, history", [](D pages, F) {
             rk::ReportViewer v;
             // The viewer gets a report of its own with as many rows as the shared document has
             // pages. finish() comes before the page checks, which need the complete run.
             v.setReport(partiesReport(pages.pageCount()));
             v.finish();
             v.setZoom(rk::ReportViewer::PageWidth);
             // The fit to page width reads back as -1 and not as a percentage. It is noted here,
             // before setZoom(150) replaces it.
             const bool fitted = v.zoom() == -1;
             v.setZoom(150);
             v.setTocShown(true);
             v.setRulerShown(true);
             v.setCurrentPage(2);
             v.setCurrentPage(1);
             // Worked out before cancel and clear, which drop the report these answers depend on.
             const bool ok = v.pageCount() == 3 && fitted && v.zoom() == 150 && v.tocShown() && v.rulerShown() &&
                             v.currentPage() == 1 && v.historyCount() >= 2;
             v.cancel();
             v.clear();
             return ok && !v.report();
         }},
        {"export: the six filters", [](D pages, F folder) {
             const QDir d(folder);
             rk::PdfExport pdf;
             pdf.fileName = d.filePath(u"k.pdf"_qs);
             rk::RtfExport rtf;
             rtf.fileName = d.filePath(u"k.rtf"_qs);
             rk::XlsxExport xlsx;
             // Given as .xls but looked for as k.xlsx below: the filter itself changes the ending,
             // not just the dialog.
             xlsx.fileName = d.filePath(u"k.xls"_qs);
             rk::TiffExport tiff;
             tiff.fileName = d.filePath(u"k.tif"_qs);
             rk::TextExport text;
             text.fileName = d.filePath(u"k.txt"_qs);
             rk::HtmlExport html;
             html.fileNamePrefix = u"k"_qs;
             html.outputFolder = folder;
             // Runs all six through the common base class. The list's type is written out because
             // pointers to six different classes do not give one by themselves.
             for (rk::ExportFilter* f : std::initializer_list<rk::ExportFilter*>{&pdf, &rtf, &xlsx, &tiff, &text, &html})
                 f->exportPages(pages);
             // The HTML file names are made by the filter from the prefix, so any name that starts
             // with k and has an .htm or .html ending is enough.
             return d.exists(u"k.pdf"_qs) && d.exists(u"k.rtf"_qs) && d.exists(u"k.xlsx"_qs) && d.exists(u"k.tif"_qs) &&
                    d.exists(u"k.txt"_qs) && !d.entryList({u"k*.htm*"_qs}).isEmpty();
         }},
        {"property list: the objects given", [](D, F) {
             rk::PropertyList plist;
             auto r = rk::Report::newBlank();
             rk::Control& c = r->section(u"Detail").add(u"DDActiveReports2.Label");
             plist.setObject(&c);
             // One object given must come back as one object, and its properties must have been
             // listed as rows.
             return plist.objects().size() == 1 && plist.rows().contains(u"Left"_qs);
         }},
    };
    return calls;
}

}  // namespace

void TstDesignerDialogs::kitOperations_data()
{
    // Only the position in kitCalls() is passed as test data; kitOperations looks the entry up
    // again.
    QTest::addColumn<int>("row");
    for (int i = 0; i < kitCalls().size(); ++i) QTest::newRow(kitCalls().at(i).name) << i;
}

void TstDesignerDialogs::kitOperations()
{
    QFETCH(int, row);
    // New for each row, so fixed names such as k.pdf or layout.rpx cannot be left over from
    // another one. It is removed with its content at the end.
    QTemporaryDir folder;
    // A KitError is turned into an ordinary failure with its number and text, so the remaining
    // rows still run.
    try {
        QVERIFY(kitCalls().at(row).call(*pages_, folder.path()));
    } catch (const rk::KitError& e) {
        QFAIL(qPrintable(QStringLiteral("%1 - %2").arg(e.number).arg(e.description)));
    }
}

// Supplies main() with the application object that widgets need. As the Q_OBJECT class is defined
// in a source file, its moc output has to be included after it, or the meta-object would be
// missing at link time.
QTEST_MAIN(TstDesignerDialogs)
#include "tst_designerdialogs.moc"
