// The report kit's printing and PDF: prints without a dialog go to the
// print file (or fail clearly when there is no printer), on the run's
// paper with the document name; PDFs by version, long texts whole and in
// order, the substituted fonts embedded, an unwritable path refused
// without a partial file. Read back with poppler's pdfinfo, pdftotext and
// pdffonts, over the runtime's data on a year made as New Company makes it.
#include "CompanyConnection.h"
#include "FinancialYears.h"
#include "FontSubstitutions.h"
#include "NewCompanyYear.h"
#include "ReportListing.h"
#include "ReportDataProvider.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "YearTemplate.h"
#include "engine/ReportRun.h"
#include "export/PdfExport.h"
#include "export/TextExport.h"
#include "export/XlsxExport.h"
#include "model/KitError.h"
#include "render/ReportPrinter.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace ovik;

namespace {

// Makes a query for rows 1 to n that reads no table, so the reports need no sample data. For 3 it
// gives Party 1, Party 2 and Party 3; the first row comes even when n is less than 1.
QString numbers(int n)
{
    return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                          "SELECT I AS NO, 'Party ' || I AS PARTY FROM N ORDER BY I")
        .arg(n);
}

// Adds a text field to a section, measured in twips. The section owns the control, and the
// reference returned lets callers set more on it.
rk::Control& field(rk::Section& s, const QString& dataField, double top = 0, double left = 0, double width = 3000)
{
    rk::Control& c = s.add(u"DDActiveReports2.Field");
    c.set(u"Top", top);
    c.set(u"Left", left);
    c.set(u"Width", width);
    c.set(u"Height", 270);
    c.set(u"DataField", dataField);
    return c;
}

// A page per row (rows of the report connection), "Page n of m" in the footer.
std::unique_ptr<rk::Report> pageARow(int rows)
{
    auto r = rk::Report::newBlank();
    rk::Section& d = r->section(u"Detail");
    d.set(u"Height", 300);
    // The break after each detail makes the number of pages equal to the number of rows, so page 3
    // must show Party 3.
    d.set(u"NewPage", int(rk::NewPageAfter));
    // The query names its column PARTY, so this also relies on field names being matched without
    // regard to case.
    field(d, u"Party"_qs);
    field(r->section(u"PageFooter"), u"=\"Page \" & rpt.PageNumber & \" of \" & rpt.PageCount"_qs);
    d.add(rk::className(rk::Kind::DataControl)).set(u"Source", numbers(rows));
    return r;
}

std::shared_ptr<const rk::PageDocument> run(rk::Report& r)
{
    // The run object ends with this function, while the finished document lives on through the
    // shared pointer.
    rk::ReportRun run(r);
    run.runToEnd();
    return r.document();
}

// Runs a command-line program and returns what it printed. A failure comes back as a text in angle
// brackets instead of stopping the test, so the caller's failing check shows the reason.
QString tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished() is also false when the program could not be started, so a tool that is not
    // installed ends up here too.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Picks one value from pdfinfo's "Key:   value" lines, such as 7 from "Pages:   7". The key goes
// into the pattern as it stands, so it must hold no special characters. The result is empty when
// no line matches.
QString info(const QString& pdf, const QString& key)
{
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return re.match(tool(u"pdfinfo"_qs, {pdf})).captured(1).trimmed();
}

// "595.276 x 841.89 pts (A4)" as whole points.
QSize pageSize(const QString& pdf, int page = 1)
{
    // Given a page range, pdfinfo prints a size line with the page number in it, "Page    1 size:
    // ...", which is the form the pattern below expects.
    const QString s = tool(u"pdfinfo"_qs, {u"-f"_qs, QString::number(page), u"-l"_qs, QString::number(page), pdf});
    const auto m = QRegularExpression(u"Page\\s+\\d+ size:\\s*([\\d.]+) x ([\\d.]+)"_qs).match(s);
    // Rounding turns 595.276 x 841.89 into 595 x 842. If nothing matched, the captures are empty
    // and the size is 0 x 0, which equals none of the expected sizes.
    return QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
}

QString pageText(const QString& pdf, int page)
{
    return tool(u"pdftotext"_qs, {u"-layout"_qs, u"-f"_qs, QString::number(page), u"-l"_qs, QString::number(page), pdf, u"-"_qs});
}

// Parties with their bills: each master row's sub-report runs its query
// with the party's name (an apostrophe in every one) bound in.
std::unique_ptr<rk::Report> partiesWithBills()
{
    auto r = rk::Report::newBlank();
    rk::Section& d = r->section(u"Detail");
    d.set(u"Height", 600);
    field(d, u"Name"_qs);
    auto bills = std::make_unique<rk::Report>();
    rk::Section& bd = bills->section(u"Detail");
    bd.set(u"Height", 270);
    // Party is taken from the sub-report's own row, so the printed line shows which party the
    // inner query was really run for.
    field(bd, u"=\"Bill \" & BillNo & \" of \" & Party"_qs);
    // Nine bills, three to a party by whole-number division: for bill 4, (4 - 1) / 3 + 1 = 2. The
    // part in <% %> is replaced with the master row's Name, whose apostrophe must be doubled for
    // the SQL to stay valid.
    bd.add(rk::className(rk::Kind::DataControl))
        .set(u"Source", u"WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 9) "
                        "SELECT 'O''Neil ' || ((I - 1) / 3 + 1) AS PARTY, I AS BILLNO FROM N "
                        "WHERE 'O''Neil ' || ((I - 1) / 3 + 1) = '<%Name%>' ORDER BY I"_qs);
    rk::Control& sub = d.add(u"DDActiveReports2.SubReport");
    // Below the name field, which is 270 high and starts at the top of the section.
    sub.set(u"Top", 300);
    sub.set(u"Left", 500);
    sub.set(u"Height", 270);
    // Ownership moves to the control. The reference bd stays good, as the report itself does not
    // move, but bills is null from here on.
    sub.setSubReport(std::move(bills));
    d.add(rk::className(rk::Kind::DataControl))
        .set(u"Source", u"WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 3) "
                        "SELECT 'O''Neil ' || I AS NAME FROM N ORDER BY I"_qs);
    return r;
}

// A label sheet: Code 128 labels in two columns, the code under the bars.
std::unique_ptr<rk::Report> labelSheet(int labels)
{
    auto r = rk::Report::newBlank();
    rk::Section& d = r->section(u"Detail");
    d.set(u"Height", 1440);
    // Two labels stand side by side, so 20 labels need 10 rows of one inch each.
    d.set(u"ColumnCount", 2);
    d.set(u"ColumnSpacing", 360);
    rk::Control& bc = d.add(u"DDActiveReports2.Barcode");
    bc.set(u"Top", 100);
    bc.set(u"Left", 100);
    bc.set(u"Width", 4000);
    bc.set(u"Height", 1000);
    bc.set(u"Style", int(rk::Code128Auto));
    // The caption is what the test can read back: pdftotext finds the code as text, while the bars
    // are only drawn.
    bc.set(u"CaptionPosition", int(rk::CaptionBelow));
    bc.set(u"DataField", u"Code"_qs);
    // Label 1 gets the code LBL-1001 and label 20 gets LBL-1020.
    d.add(rk::className(rk::Kind::DataControl))
        .set(u"Source", QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                                       "SELECT 'LBL-' || (1000 + I) AS CODE FROM N ORDER BY I")
                            .arg(labels));
    return r;
}

// A letter: a bold salutation and bullets in a rich-text box.
std::unique_ptr<rk::Report> letter()
{
    auto r = rk::Report::newBlank();
    rk::Section& d = r->section(u"Detail");
    rk::Control& body = d.add(u"DDActiveReports2.RichEdit");
    body.set(u"Width", 8000);
    // Bold is set inside a group and ends with its brace. The bullet is set after the second \pard
    // and, with no further \pard, holds for the last paragraph too.
    body.set(u"TextRTF", u"{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\pard{\\f0\\b Dear Party 1,}\\par"
                         "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}{\\f0 your bill is due}\\par{\\f0 please pay}}"_qs);
    d.add(rk::className(rk::Kind::DataControl)).set(u"Source", numbers(1));
    return r;
}

// Two items alike in all that is drawn or exported.
bool sameItem(const rk::PageItem& a, const rk::PageItem& b)
{
    // The type of value is compared as well because QVariant treats numbers of different types as
    // equal: an int 7 equals a double 7.0. An export that goes by type could still treat them
    // differently.
    return a.type == b.type && a.box == b.box && a.text == b.text && a.baseline == b.baseline && a.font == b.font &&
           a.foreColor == b.foreColor && a.pen == b.pen && a.brush == b.brush && a.line == b.line &&
           a.hyperlink == b.hyperlink && a.controlName == b.controlName && a.control == b.control && a.data == b.data &&
           a.rich == b.rich && a.deferred == b.deferred && a.value == b.value && a.value.typeId() == b.value.typeId();
}

}  // namespace

// The tests share one company database and one temporary folder. initTestCase() makes both ready,
// and init() then gives each test a connection and a print file with nothing left in it.
class TstKitPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);  // the settings of this test only
        env_ = std::make_unique<test::TestEnv>();
        // The number returned is kept because init() builds the database name from it.
        fyid_ = test::createNewCompanyYear(test::newCompanyDetails(QStringLiteral("KP"), QStringLiteral("Ravi's Traders")));
        reports::installFontSubstitutions();
        reports::installReportRuntime();
        // A failure here stops the whole test program, as every test writes into this folder.
        QVERIFY(dir_.isValid());
    }
    void init()
    {
        // The connection is kept from test to test and made again only when it is no longer valid.
        if (!cnCompany().isValid())
            QVERIFY(modData::SetCompConnection(QStringLiteral("DB%1").arg(fyid_), test::server().server, test::backend()));
        sink_ = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentTestFunction()));
        // The rows of a data-driven test share one function name and so one file. Removing it
        // first means that an earlier row's output cannot pass for a new print.
        QFile::remove(sink_);
        // Set again before each test, since noPrinterNoSink() takes the variable away.
        qputenv("OVIK_PRINT_TO", sink_.toLocal8Bit());
    }
    void cleanupTestCase() { env_.reset(); }

    void noPrinterNoSink()
    {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
        qunsetenv("OVIK_PRINT_TO");
        auto r = pageARow(2);
        const auto doc = run(*r);
        try {
            rk::ReportPrinter().print(*doc, false);
            // Reached only when print() returns without throwing.
            QFAIL("printed to nothing");
        } catch (const rk::KitError& e) {
            QCOMPARE(e.description, u"No printer is installed."_qs);
        }
        // The setting names the print file as the environment does.
        QSettings().setValue(u"Reports/PrintTo"_qs, sink_);
        rk::ReportPrinter().print(*doc, false);
        // Removed before the check, because a failing QCOMPARE leaves the function and the setting
        // would stay for the tests that follow.
        QSettings().remove(u"Reports/PrintTo"_qs);
        QCOMPARE(info(sink_, u"Pages"_qs), u"2"_qs);
    }

    void printsToTheSink()
    {
        auto r = pageARow(7);
        // Must be set before the run: the document made by the run carries the name on to the
        // print job and to the PDF's title.
        r->set(u"DocumentName", u"Sales Register"_qs);
        const auto doc = run(*r);
        QCOMPARE(doc->pageCount(), 7);
        rk::ReportPrinter printer;
        printer.setPageSettings(r->pageSettings());
        QVERIFY(printer.print(*doc, false));
        QCOMPARE(printer.jobName(), u"Sales Register"_qs);
        QCOMPARE(info(sink_, u"Pages"_qs), u"7"_qs);
        QCOMPARE(info(sink_, u"Title"_qs), u"Sales Register"_qs);
        // One page is read back for two things: the row that belongs on it, and a total that was
        // known only at the end of the run.
        const QString third = pageText(sink_, 3);
        QVERIFY2(third.contains(u"Page 3 of 7"_qs) && third.contains(u"Party 3"_qs), qPrintable(third));
        // The same pages as a PDF.
        rk::PdfExport pdf;
        pdf.fileName = dir_.filePath(u"export.pdf"_qs);
        pdf.exportPages(*doc);
        QCOMPARE(info(pdf.fileName, u"Pages"_qs), u"7"_qs);
        QCOMPARE(info(pdf.fileName, u"Title"_qs), u"Sales Register"_qs);
        QCOMPARE(info(pdf.fileName, u"Creator"_qs), u"Ovik 2.0"_qs);
        QVERIFY(pageText(pdf.fileName, 7).contains(u"Page 7 of 7"_qs));
    }

    void paper_data()
    {
        // Each row gives the settings and the page size expected in points, 72 to the inch. Letter
        // landscape is 11 x 8.5 inches, so 792 x 612, and the custom paper is 8 * 72 = 576 by 5 *
        // 72 = 360.
        QTest::addColumn<int>("paperSize");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("points");
        QTest::newRow("printer default") << -1 << -1 << QSize(595, 842);
        QTest::newRow("letter landscape") << 1 << 2 << QSize(792, 612);
        QTest::newRow("A4 landscape") << 9 << 2 << QSize(842, 595);
        QTest::newRow("custom 8 x 5 in") << 256 << 1 << QSize(576, 360);
    }
    void paper()
    {
        QFETCH(int, paperSize);
        QFETCH(int, orientation);
        QFETCH(QSize, points);
        // The default paper depends on the installed printer, so the size in this row can be
        // expected only where there is none.
        if (paperSize == -1 && !QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
        auto r = pageARow(2);
        rk::PageSettings& ps = r->pageSettings();
        ps.set(u"PaperSize", paperSize);
        ps.set(u"Orientation", orientation);
        // Only the custom paper takes its size from these two settings, given in twips; the other
        // rows go by the paper number.
        if (paperSize == 256) {
            ps.set(u"PaperWidth", 8 * 1440);
            ps.set(u"PaperHeight", 5 * 1440);
        }
        const auto doc = run(*r);
        rk::ReportPrinter().print(*doc, false);
        QCOMPARE(pageSize(sink_, 1), points);
        // The second page is checked too, so that a paper applied to the first page alone would be
        // noticed.
        QCOMPARE(pageSize(sink_, 2), points);
        rk::PdfExport pdf;
        pdf.fileName = dir_.filePath(u"paper.pdf"_qs);
        pdf.exportPages(*doc);
        QCOMPARE(pageSize(pdf.fileName, 2), points);
    }

    void papersWithoutPrinter()
    {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
        const QList<rk::PrinterPaper> papers = rk::ReportPrinter::papers();
        QCOMPARE(papers.size(), 9);
        // The place in the list and the paper's number are different things: A4 is second in the
        // list but has the number 9, and Letter is fourth with the number 1.
        QCOMPARE(papers.at(1).number, 9);
        QVERIFY(papers.at(1).name.startsWith(u"A4"));
        QCOMPARE(papers.at(3).number, 1);  // Letter
    }

    void pdfVersions_data()
    {
        // Rows 0 and 2 both expect version 1.4, so only the PDF/A mark in the metadata tells them
        // apart.
        QTest::addColumn<int>("acrobat");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("pdfa");
        QTest::newRow("0") << 0 << "1.4" << false;
        QTest::newRow("1") << 1 << "1.6" << false;
        QTest::newRow("2") << 2 << "1.4" << true;
    }
    void pdfVersions()
    {
        QFETCH(int, acrobat);
        QFETCH(QString, version);
        QFETCH(bool, pdfa);
        auto r = pageARow(1);
        const auto doc = run(*r);
        rk::PdfExport pdf;
        pdf.fileName = dir_.filePath(u"version.pdf"_qs);
        pdf.acrobatVersion = acrobat;
        pdf.jpegQuality = 25;              // accepted, no effect
        pdf.fontsNotEmbedded = u"Arial;"_qs;  // accepted: fonts are always embedded
        pdf.exportPages(*doc);
        QCOMPARE(info(pdf.fileName, u"PDF version"_qs), version);
        // With -meta, pdfinfo prints the XMP metadata, where a PDF/A file names its part of the
        // standard under pdfaid:part.
        const QString meta = tool(u"pdfinfo"_qs, {u"-meta"_qs, pdf.fileName});
        QCOMPARE(meta.contains(u"pdfaid:part"_qs), pdfa);
        const QString fonts = tool(u"pdffonts"_qs, {pdf.fileName});
        // The font that stands in for Arial is listed although Arial was named in
        // fontsNotEmbedded.
        QVERIFY2(fonts.contains(u"LiberationSans"_qs), qPrintable(fonts));
    }

    void longTextAcrossPages()
    {
        auto r = rk::Report::newBlank();
        QStringList lines;
        // Numbers are padded to three digits, 7 becoming 007, so that the pattern used on the
        // PDF's text finds each line in the same form.
        for (int i = 1; i <= 300; ++i) lines << QStringLiteral("Line %1 of the notes").arg(i, 3, 10, QLatin1Char('0'));
        rk::Control& notes = r->section(u"Detail").add(u"DDActiveReports2.Field");
        notes.set(u"Width", 6000);
        notes.set(u"Height", 270);
        // The box starts one line high and must grow to hold all 300 lines, far more than a page.
        notes.set(u"CanGrow", true);
        notes.set(u"MultiLine", true);
        notes.set(u"Text", lines.join(u'\n'));
        // Under a title: the run splits a band only below something on the page.
        rk::Section& title = r->addSection(u"ReportHeader"_qs, 0, rk::ReportHeader);
        title.set(u"Height", 300);
        field(title, QString()).set(u"Text", u"Notes"_qs);
        // A single row, so the notes are printed once.
        r->section(u"Detail").add(rk::className(rk::Kind::DataControl)).set(u"Source", numbers(1));
        const auto doc = run(*r);
        // On failure the message gives the page count and the texts of the first page, enough to
        // see whether the band was split.
        QVERIFY2(doc->pageCount() > 3, qPrintable(QString::number(doc->pageCount()) + doc->texts(0).join(u"|")));
        rk::PdfExport pdf;
        pdf.fileName = dir_.filePath(u"notes.pdf"_qs);
        pdf.exportPages(*doc);
        QStringList found;
        const QString all = tool(u"pdftotext"_qs, {u"-layout"_qs, pdf.fileName, u"-"_qs});
        for (const auto& m : QRegularExpression(u"Line \\d{3} of the notes"_qs).globalMatch(all)) found << m.captured(0);
        // Comparing the whole list shows a line that was lost, printed twice at a page break or
        // put out of order.
        QCOMPARE(found, lines);
    }

    void unwritablePath()
    {
        auto r = pageARow(1);
        const auto doc = run(*r);
        rk::PdfExport pdf;
        pdf.fileName = dir_.filePath(u"no such folder/out.pdf"_qs);
        try {
            pdf.exportPages(*doc);
            QFAIL("wrote to a folder that does not exist");
        } catch (const rk::KitError& e) {
            QCOMPARE(e.number, 75);
            // The message must name the file, so that the user can tell which path was refused.
            QVERIFY2(e.description.contains(pdf.fileName), qPrintable(e.description));
        }
        QVERIFY(!QFileInfo::exists(pdf.fileName));
        // The export must not create the folder on its way to failing.
        QVERIFY(!QFileInfo::exists(dir_.filePath(u"no such folder"_qs)));
    }

    void fontsEmbedded()
    {
        auto r = rk::Report::newBlank();
        rk::Section& d = r->section(u"Detail");
        // Each family has its expected substitute at the same place in the list further down:
        // Arial with LiberationSans, Tahoma with DejaVuSans, Courier New with LiberationMono.
        const char* families[] = {"Arial", "Tahoma", "Courier New"};
        for (int i = 0; i < 3; ++i) {
            rk::Control& c = field(d, u"Party"_qs, 300.0 * i);
            c.set(u"FontName", QString::fromLatin1(families[i]));
        }
        d.add(rk::className(rk::Kind::DataControl)).set(u"Source", numbers(1));
        const auto doc = run(*r);
        rk::PdfExport pdf;
        pdf.fileName = dir_.filePath(u"fonts.pdf"_qs);
        pdf.exportPages(*doc);
        // The first two lines of pdffonts are the column titles and a rule of dashes.
        const QStringList rows = tool(u"pdffonts"_qs, {pdf.fileName}).split(u'\n').mid(2);
        // In the pattern, the optional group before the name takes the prefix of a subset font,
        // such as ABCDEF+. The space after the name keeps LiberationSans from matching
        // LiberationSans-Bold.
        for (const char* f : {"LiberationSans", "DejaVuSans", "LiberationMono"}) {
            // name, type, encoding, then embedded, subset, Unicode, object, generation
            const QRegularExpression row(QStringLiteral("^(\\w+\\+)?%1\\s.*\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$").arg(QLatin1String(f)));
            const QStringList hit = rows.filter(row);
            QVERIFY2(hit.size() == 1, qPrintable(rows.join(u'\n')));
            // Group 1 is the subset prefix, so group 2 is the first yes or no, the embedded
            // column.
            QCOMPARE(row.match(hit.first()).captured(2), u"yes"_qs);
        }
    }

    // A master-detail report, a label sheet and a letter print and export alike.
    void richContentPrints_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("parties with their bills")
            << 0 << QStringList{u"O'Neil 1"_qs, u"Bill 1 of O'Neil 1"_qs, u"Bill 3 of O'Neil 1"_qs, u"O'Neil 2"_qs,
                                u"Bill 4 of O'Neil 2"_qs, u"Bill 9 of O'Neil 3"_qs};
        QTest::newRow("label sheet") << 1 << QStringList{u"LBL-1001"_qs, u"LBL-1002"_qs, u"LBL-1020"_qs};
        QTest::newRow("letter") << 2 << QStringList{u"Dear Party 1,"_qs, u"your bill is due"_qs, u"please pay"_qs};
    }
    void richContentPrints()
    {
        QFETCH(int, which);
        QFETCH(QStringList, expected);
        // The number in the data row chooses the builder; the label sheet gets 20 labels, the
        // count checked at the end.
        auto r = which == 0 ? partiesWithBills() : which == 1 ? labelSheet(20) : letter();
        const auto doc = run(*r);
        QVERIFY(rk::ReportPrinter().print(*doc, false));
        rk::PdfExport pdf;
        pdf.fileName = dir_.filePath(u"rich.pdf"_qs);
        pdf.exportPages(*doc);
        const QString printed = tool(u"pdftotext"_qs, {sink_, u"-"_qs});
        // The print file and the export must read the same, so the search below needs to look at
        // only one of them.
        QCOMPARE(tool(u"pdftotext"_qs, {pdf.fileName, u"-"_qs}), printed);
        qsizetype at = 0;
        for (const QString& e : expected) {
            const qsizetype i = printed.indexOf(e, at);
            QVERIFY2(i >= 0, qPrintable(e + u" in\n"_qs + printed));
            // The next search starts after this hit, so the expected texts must appear in the
            // given order and not just somewhere in the file.
            at = i + e.size();
        }
        // Each bill must appear exactly once. A party's name not bound into the inner query would
        // change this count.
        if (which == 0) QCOMPARE(printed.count(u"Bill "_qs), 9);
        if (which == 1) QCOMPARE(printed.count(u"LBL-"_qs), 20);
    }

    // Exact decimals of the database (text on PostgreSQL, which keeps every
    // digit) reach the workbook as numbers, as whole numbers and dates do.
    void amountsToTheWorkbook()
    {
        auto r = rk::Report::newBlank();
        rk::Section& d = r->section(u"Detail"_qs);
        // The page shows 1,234.50 by this format, while the workbook has to get the number behind
        // it.
        field(d, u"Amount"_qs, 0, 0, 1500).set(u"OutputFormat", u"#,##0.00"_qs);
        field(d, u"Qty"_qs, 0, 2000, 1000);
        // The value is text made of digits. Read as a number it would lose its leading zeros and
        // become 42.
        field(d, u"Code"_qs, 0, 4000, 1000);
        d.add(rk::className(rk::Kind::DataControl))
            .set(u"Source", u"SELECT CAST(1234.5 AS DECIMAL(18, 2)) AS AMOUNT, 7 AS QTY, '0042' AS CODE"_qs);
        const auto doc = run(*r);
        rk::XlsxExport x;
        x.fileName = dir_.filePath(u"amounts.xlsx"_qs);
        x.exportPages(*doc);
        // An xlsx file is a zip archive, and unzip -p prints one member of it. Numbers stand in
        // the sheet itself, texts in the shared strings.
        const QString sheet = tool(u"unzip"_qs, {u"-p"_qs, x.fileName, u"xl/worksheets/sheet1.xml"_qs});
        const QString strings = tool(u"unzip"_qs, {u"-p"_qs, x.fileName, u"xl/sharedStrings.xml"_qs});
        QVERIFY2(sheet.contains(u"<v>1234.5</v>"_qs), qPrintable(sheet));
        QVERIFY2(sheet.contains(u"<v>7</v>"_qs), qPrintable(sheet));
        // The formatted amount among the strings would mean that it was written as text.
        QVERIFY(!strings.contains(u"1,234.50"_qs));
        QVERIFY(strings.contains(u">0042<"_qs));  // a code stays text
    }

    // A long run keeps its first pages in memory and the rest in its file:
    // its pages (read in any order), its text and PDF exports and its print
    // are those of the same run held wholly in memory.
    void longRunFromItsFile_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("budget");
        // A page count of 0 means that the number is not known beforehand; the test then asks only
        // for more than 40 pages. The budget is in bytes, here 64 KB.
        QTest::newRow("sales by group and party") << 0 << 0 << 64 * 1024;
        QTest::newRow("a page a row") << 1 << 150 << 4 * 1024;
    }
    void longRunFromItsFile()
    {
        QFETCH(int, which);
        QFETCH(int, pages);
        QFETCH(int, budget);
        // Only the sales listing needs rows in the company's tables; the other report makes its
        // own by query.
        if (which == 0) reportbench::fill(cnCompany(), 3000);
        const qint64 before = rk::PageDocument::residentBudget();
        // Runs the same report under a given memory budget. The budget is static and so shared by
        // all documents, which is why it is put back as soon as the run ends. The report is
        // destroyed on return, so both documents are read without it.
        auto runWith = [&](qint64 bytes) {
            rk::PageDocument::setResidentBudget(bytes);
            auto r = which == 0 ? reportbench::listing() : pageARow(pages);
            auto doc = run(*r);
            rk::PageDocument::setResidentBudget(before);
            return doc;
        };
        // About 10^12 bytes, more than the run can use, so no page goes to the file. The cast is
        // needed because shifting an int by 40 is undefined.
        const auto held = runWith(qint64(1) << 40);
        const auto stored = runWith(budget);
        QCOMPARE(held->storedPages(), 0);
        // Makes sure that the comparisons below really read pages back from the file; with most
        // pages still in memory they would prove little.
        QVERIFY2(stored->storedPages() > held->pageCount() / 2, qPrintable(QString::number(stored->storedPages())));
        QCOMPARE(stored->pageCount(), held->pageCount());
        if (pages) QCOMPARE(stored->pageCount(), pages);
        else QVERIFY(held->pageCount() > 40);
        QVERIFY(stored->byteSize() < held->byteSize() / 4);
        // Last page first, then from the start, as a viewer jumps.
        for (int p = held->pageCount() - 1; p >= 0; p -= 7) {
            const rk::Page& a = held->page(p);
            const rk::Page& b = stored->page(p);
            QCOMPARE(b.size, a.size);
            // Equal sizes are checked first, as the loop below uses one index for both lists.
            QCOMPARE(b.items.size(), a.items.size());
            for (size_t i = 0; i < a.items.size(); ++i) QVERIFY2(sameItem(a.items[i], b.items[i]), qPrintable(a.items[i].text));
        }
        const QString last = QStringLiteral("Page %1 of").arg(held->pageCount());
        // The total became known only after most pages had gone to the file, so this shows that it
        // still reaches a page read back from there.
        QVERIFY(stored->texts(stored->pageCount() - 1).join(QString()).contains(last + u' ' + QString::number(held->pageCount())));

        rk::TextExport text;
        QCOMPARE(text.text(*stored), text.text(*held));
        rk::PdfExport pdf;
        pdf.fileName = dir_.filePath(u"held.pdf"_qs);
        pdf.exportPages(*held);
        // The name is kept aside because the same exporter is given a new file name for the second
        // export.
        const QString heldPdf = pdf.fileName;
        pdf.fileName = dir_.filePath(u"stored.pdf"_qs);
        pdf.exportPages(*stored);
        QCOMPARE(info(pdf.fileName, u"Pages"_qs), QString::number(held->pageCount()));
        QCOMPARE(tool(u"pdftotext"_qs, {u"-layout"_qs, pdf.fileName, u"-"_qs}), tool(u"pdftotext"_qs, {u"-layout"_qs, heldPdf, u"-"_qs}));
        QVERIFY(pageText(pdf.fileName, held->pageCount()).contains(last));

        // One sheet of every page's cells.
        QStringList sheets;
        for (const auto& doc : {held, stored}) {
            rk::XlsxExport x;
            x.fileName = dir_.filePath(doc == held ? u"held.xlsx"_qs : u"stored.xlsx"_qs);
            x.exportPages(*doc);
            // Cells refer to shared strings by index, so the sheet and the strings are joined and
            // compared together.
            sheets << tool(u"unzip"_qs, {u"-p"_qs, x.fileName, u"xl/worksheets/sheet1.xml"_qs}) +
                          tool(u"unzip"_qs, {u"-p"_qs, x.fileName, u"xl/sharedStrings.xml"_qs});
        }
        // Without this, two outputs that were empty or had failed alike would count as equal.
        QVERIFY(sheets[0].contains(u"Party 1"_qs));
        QVERIFY(sheets[1] == sheets[0]);

        QVERIFY(rk::ReportPrinter().print(*stored, false));
        QCOMPARE(info(sink_, u"Pages"_qs), QString::number(held->pageCount()));
        // Both prints go to the same file, so the text of the first is read before the second
        // print replaces it.
        const QString printed = tool(u"pdftotext"_qs, {u"-layout"_qs, sink_, u"-"_qs});
        QVERIFY(rk::ReportPrinter().print(*held, false));
        QCOMPARE(printed, tool(u"pdftotext"_qs, {u"-layout"_qs, sink_, u"-"_qs}));
    }

private:
    // Made in initTestCase() rather than with the object, so that it comes after test mode is
    // switched on.
    std::unique_ptr<test::TestEnv> env_;
    int fyid_ = 0;
    // Holds the files the tests write and is deleted, contents included, with the test object.
    QTemporaryDir dir_;
    // The print file of the current test, set by init() and named after the test function.
    QString sink_;
};

QTEST_MAIN(TstKitPrint)
#include "tst_kitprint.moc"
