/*
 * Checks how text reports are made, from the formatting of a single value up to a printed
 * document. CreateSection runs a section's source, fills the placeholders of its template lines
 * and adds tagged rows to the raw grid; CreatePage turns such a grid into page text with headers,
 * footers and form feeds. The lower tests call one step alone, the later ones write a template
 * file and run MakePrintTF over it. The engine sits in the viewer's shared state, so it is reset
 * before each test row, while the company data is made once and has to stay unchanged.
 */
#include "Db.h"
#include "FontSubstitutions.h"
#include "Paths.h"
#include "RunState.h"
#include "Settings.h"
#include "TestHelpers.h"
#include "TextPages.h"
#include "TextPrint.h"
#include "TextReportYear.h"
#include "frmReportViewerTF.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtTest>

using namespace ovik;
using ovik::test::fileBytes;
using ovik::test::loggedMethods;
using namespace ovik::textreports;

namespace {

// Fetched anew at each call, and writable: runSection fills the engine through it before the run,
// and rawRows reads the result from the same object afterwards.
TextTemplate& engine()
{
    return frmReportViewerTF::state().engine;
}

// The rows of the raw grid, each its tag, "|" and its line.
QStringList rawRows()
{
    QStringList rows;
    const RawGrid& g = engine().mRaw;
    for (int r = 0; r < g.rows.size(); ++r) rows << g.rows[r].tag + u'|' + g.lineText(r);
    return rows;
}

// One section run on a fresh engine, as CreateRawData makes it.
QStringList runSection(const QString& key, int number, const QString& source, const QStringList& lines)
{
    // tagsRows calls this several times within one test and compares whole lists, so rows of an
    // earlier call must not remain.
    engine().clear();
    engine().mT[number] = lines;
    // The engine holds the line count apart from the lines, so both are set. With an empty list
    // the count is 0 and CreateSection has nothing to do.
    engine().mTCount[number] = qint32(lines.size());
    // Local copies go in, so a change made to the arguments inside CreateSection does not reach
    // the caller. The section key is handed over twice, as CreateRawData does it.
    QString k = key, k2 = key, s = source;
    qint32 n = number, count = qint32(lines.size());
    frmReportViewerTF::load().CreateSection(k, k2, s, n, count);
    return rawRows();
}

// Ends each line, the last one too, with CR LF. A failed QVERIFY in here leaves only this helper:
// the failure is recorded, but the calling test runs on.
void writeTemplate(const QString& name, const QStringList& lines)
{
    QVERIFY(Paths::makeFolder(Paths::inProgramFolder(QStringLiteral("Reports"))));
    QFile f(Paths::inProgramFolder(QStringLiteral("Reports/") + name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(reports::encodeTextPrint(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// A grid of rows given as "tag|line" (the line in one cell, or split at
// "¦" into cells).
RawGrid grid(const QStringList& rows)
{
    RawGrid g;
    for (const QString& row : rows) {
        // Only the first bar separates, so the line itself may hold more of them. "D#1 1|Item 1"
        // gives the tag "D#1 1" and the line "Item 1". Each row needs its bar.
        const qsizetype bar = row.indexOf(u'|');
        g.rows.append(RawRow{row.left(bar), row.mid(bar + 1).split(u'\u00a6')});
    }
    return g;
}

// Reads the bytes one to a character and changes no line ends, so the golden files must hold the
// very CR LF and form feeds that CreatePage writes.
QString golden(const QString& name)
{
    return QString::fromLatin1(fileBytes(QStringLiteral(TEXTREPORTS_DATA "/") + name));
}

// A page text written readably: "\n" for CR LF, "^" for the form feed.
QString pages(QString text)
{
    // Works on its own copy of the text. Since each "^" becomes a form feed, an expected page
    // cannot contain that character itself.
    return text.replace(u'^', u'\f').replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

QString crlf(const char* text)
{
    return QString::fromLatin1(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

}  // namespace

// QtTest runs a slot with a _data partner once for each of its rows, with init and cleanup around
// every one. What a row changes in shared state must therefore be undone there.
class TstTextSections : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void formatsValues_data();
    void formatsValues();
    void formatsColumns_data();
    void formatsColumns();
    void tagsRows();
    void spreadsLongValues_data();
    void spreadsLongValues();
    void endsTheSectionOnAnError_data();
    void endsTheSectionOnAnError();
    void refusesASourceThatWrites();
    void emptyLineOfADataSection();
    void goldenPages_data();
    void goldenPages();
    void assemblesPages_data();
    void assemblesPages();
    void printsThePartiesOnThreePages();

private:
    // Lives from initTestCase to cleanupTestCase. Its sink collects the message boxes, which is
    // why tests that expect no error check that the list of boxes is empty.
    std::unique_ptr<test::TestEnv> env_;
};

void TstTextSections::initTestCase()
{
    reports::installFontSubstitutions();
    env_ = std::make_unique<test::TestEnv>();
    // The 23 is the number of parties: refusesASourceThatWrites counts them, and at ten to a page
    // they make the pages of 10, 10 and 3 that printsThePartiesOnThreePages expects.
    makeTextReportYear(23);
    // A failure here makes QtTest skip all the tests, which would otherwise fail one by one for
    // want of data.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
}

void TstTextSections::cleanupTestCase()
{
    env_.reset();
}

// Puts back what a row may have changed: the viewer state, the scales, the collected boxes and the
// error log. Without the last, an error of one row would show up in the list of logged methods of
// the next.
void TstTextSections::init()
{
    frmReportViewerTF::state() = TextViewerState{};
    // The scales set the decimals: with 2 an AMOUNT of -5 reads "-5.00", with 3 a DOUBLE of 2.5
    // reads "2.500". formatsColumns overrides the first for its own rows.
    rs().opt.op_var_AmtScale = 2;
    rs().opt.op_var_QtyScale = 3;
    env_->sink().clear();
    QFile::remove(Paths::errorLogPath());
}

void TstTextSections::cleanup()
{
    frmReportViewerTF::unload();
    // A deferred delete waits for an event loop, and none runs between tests, so it is delivered
    // by hand. Otherwise the old window could still be there when the next row loads one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstTextSections::formatsValues_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("errors");
    // Digits are grouped by three at the right and by two before that. "12,34,567.50" has exactly
    // 12 characters, so no blank is added.
    QTest::newRow("amount fills") << "AMOUNT" << "1234567.5" << 12 << "12,34,567.50" << 0;
    QTest::newRow("negative amount") << "AMOUNT" << "-5" << 12 << "       -5.00" << 0;
    // A number too long for its width loses its right end and no error is logged: the first 8
    // characters of "12,34,567.50" are "12,34,56", which reads like a smaller amount. Template
    // widths must allow for the commas.
    QTest::newRow("amount cut") << "AMOUNT" << "1234567.5" << 8 << "12,34,56" << 0;
    QTest::newRow("double") << "DOUBLE" << "2.5" << 8 << "   2.500" << 0;
    QTest::newRow("int") << "INT" << "123456" << 9 << " 1,23,456" << 0;
    QTest::newRow("text") << "TEXT" << "AB" << 5 << "AB   " << 0;
    // A DATE value is eight digits, year first. Other forms, such as the one with dashes below,
    // give the empty date mask and no error.
    QTest::newRow("date") << "DATE" << "20240315" << 10 << "15/03/2024" << 0;
    QTest::newRow("date cut") << "DATE" << "20240315" << 5 << "15/03" << 0;
    QTest::newRow("no date") << "DATE" << "2024-03-15" << 10 << "__/__/____" << 0;
    QTest::newRow("time") << "TIME" << "9:05:07" << 8 << "09:05:07" << 0;
    // A blank time gives blanks over the whole width, unlike a date, which shows its mask.
    QTest::newRow("no time") << "TIME" << " " << 8 << "        " << 0;
    // An unknown type hides the value but keeps the width, so the columns to its right stay in
    // place. Type names are matched in upper case only, as the next row shows.
    QTest::newRow("unknown type") << "MONEY" << "5" << 6 << "      " << 0;
    QTest::newRow("lower case is unknown") << "amount" << "5" << 3 << "   " << 0;
    QTest::newRow("width 0") << "TEXT" << "AB" << 0 << "" << 0;
    // Width 0 is a valid empty column; a negative width also returns an empty text but logs an
    // error.
    QTest::newRow("negative width") << "TEXT" << "AB" << -1 << "" << 1;
}

void TstTextSections::formatsValues()
{
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QFETCH(int, errors);
    // The last argument is the mode, the fourth part of a placeholder. The width is narrowed to 16
    // bits here, so the widths in the table must fit into that.
    QCOMPARE(frmReportViewerTF::load().FormatReportData(type, value, qint16(width), type == u"TEXT" ? 0 : 1), expected);
    // Builds a list with as many copies of the name as errors are expected; for 0 it is the empty
    // list.
    QCOMPARE(loggedMethods(), QStringList(errors, QStringLiteral("frmReportViewerTF.FormatReportData")));
}

// Here the values come out of a query, so the column's own type counts as well as the
// placeholder's. A placeholder reads {[section source].column, type, width, mode}.
void TstTextSections::formatsColumns_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<int>("amountScale");
    QTest::addColumn<QString>("expected");
    // NULL counts as zero for an AMOUNT. The scale of 4 gives "0.0000", six characters, and four
    // blanks fill the width of 10.
    QTest::newRow("NULL amount") << "SELECT NULL AS V" << "{[DSource].V, AMOUNT, 10, 1}" << 4 << "    0.0000";
    QTest::newRow("NULL text") << "SELECT NULL AS V" << "{[DSource].V, TEXT, 5, 1}" << 2 << "     ";
    QTest::newRow("NULL date") << "SELECT NULL AS V" << "{[DSource].V, DATE, 10, 1}" << 2 << "__/__/____";
    QTest::newRow("a date column") << "SELECT C_FYStart AS V FROM COMP" << "{[DSource].V, DATE, 10, 1}" << 2
                                   << "01/04/2026";
    QTest::newRow("a date column as text") << "SELECT C_FYStart AS V FROM COMP" << "{[DSource].V, TEXT, 8, 1}" << 2
                                           << "20260401";
    QTest::newRow("a text is no date column") << "SELECT '2026-04-01' AS V" << "{[DSource].V, DATE, 10, 1}" << 2
                                              << "__/__/____";
    QTest::newRow("a real number") << "SELECT 1234567.5 AS V" << "{[DSource].V, AMOUNT, 12, 1}" << 2
                                   << "12,34,567.50";
    QTest::newRow("an integer") << "SELECT 42 AS V" << "{[DSource].V, INT, 4, 1}" << 2 << "  42";
    QTest::newRow("a name in brackets") << "SELECT 'x' AS [Party Name]" << "{[DSource].[Party Name], TEXT, 2, 1}" << 2
                                        << "x ";
    // A section fills only the placeholders of its own source. Any other is left in the line with
    // its braces and raises no error.
    QTest::newRow("another section's field") << "SELECT 'x' AS V" << "{[PHSource].V, TEXT, 2, 1}" << 2
                                             << "{[PHSource].V, TEXT, 2, 1}";
    // The second placeholder names no type or width and takes both from the one before it, so "ab
    // " comes twice.
    QTest::newRow("type and width carried") << "SELECT 'ab' AS V" << "{[DSource].V, TEXT, 3, 1}{[DSource].V}|" << 2
                                            << "ab ab |";
    // With three parts the 8 is not taken as a width: the width of 3 is carried over from the
    // first placeholder. TEXT gives "7  " and INT gives "  7", together "7    7".
    QTest::newRow("three parts: the third is the mode")
        << "SELECT 7 AS V" << "{[DSource].V, TEXT, 3, 1}{[DSource].V, INT, 8}" << 2 << "7    7";
}

void TstTextSections::formatsColumns()
{
    QFETCH(QString, source);
    QFETCH(QString, placeholder);
    QFETCH(int, amountScale);
    QFETCH(QString, expected);
    // Has to come before runSection, because the scale is read while the values are formatted.
    rs().opt.op_var_AmtScale = amountScale;
    // "{[DSource].V}" alone has no comma: the carried case writes one.
    placeholder.replace(QStringLiteral("{[DSource].V}"), QStringLiteral("{[DSource].V,}"));
    // One record and one template line make one row, tagged with section, record number and line
    // number: "D#1 1".
    QCOMPARE(runSection(QStringLiteral("D"), D, source, {placeholder}), QStringList{QStringLiteral("D#1 1|") + expected});
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
}

void TstTextSections::tagsRows()
{
    const QString three = QStringLiteral("SELECT 1 AS N UNION ALL SELECT 2 UNION ALL SELECT 3");
    // Every record repeats all lines of the section, those without a placeholder too. Three
    // records and two lines give six rows, ordered by record and then by line.
    QCOMPARE(runSection(QStringLiteral("D"), D, three, {QStringLiteral("N {[DSource].N, INT, 2, 1}"), QStringLiteral("-")}),
             (QStringList{"D#1 1|N  1", "D#1 2|-", "D#2 1|N  2", "D#2 2|-", "D#3 1|N  3", "D#3 2|-"}));
    // Without records the lines go into the grid as they stand, placeholders included, and the tag
    // has only the line number: "PH#2" instead of "PH#1 2".
    const QStringList header{QStringLiteral("Sold to {[PHSource].N, INT, 2, 1}"), QString()};
    const QStringList statics{"PH#1|Sold to {[PHSource].N, INT, 2, 1}", "PH#2|"};
    QCOMPARE(runSection(QStringLiteral("PH"), PH, QStringLiteral("NA"), header), statics);
    // The EXCEPT takes away the same three rows again, so this source runs without error and
    // yields no record. The result must equal that of "NA".
    QCOMPARE(runSection(QStringLiteral("PH"), PH, three + QStringLiteral(" EXCEPT SELECT N FROM (") + three
                                                      + QStringLiteral(") x"), header),
             statics);
    // A row count of 0 runs nothing, not even a source that fails.
    QCOMPARE(runSection(QStringLiteral("D"), D, QStringLiteral("SELECT FROM"), {}), QStringList{});
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
}

void TstTextSections::spreadsLongValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("rows");
    // The X and Y show what happens to the text around a spread value: it is printed on the first
    // row, and the continuation rows have blanks in its place. Twelve characters at width 5 make
    // pieces of 5, 5 and 2, tagged 2, 2.1 and 2.2.
    const QString v = QStringLiteral("X{[DSource].V, TEXT, 5, 0}Y");
    QTest::newRow("spread over three") << "ABCDEFGHIJKL" << v
                                       << QStringList{"D#1 1|first", "D#1 2|XABCDEY", "D#1 2.1| FGHIJ ", "D#1 2.2| KL    "};
    QTest::newRow("mode 1 cuts") << "ABCDEFGHIJKL" << "X{[DSource].V, TEXT, 5, 1}Y"
                                 << QStringList{"D#1 1|first", "D#1 2|XABCDEY"};
    // Mode 1 drops the line break and closes the gap, so the two lines become "ABCD" before the
    // padding to 10.
    QTest::newRow("mode 1 joins the lines") << "AB\r\nCD" << "{[DSource].V, TEXT, 10, 1}"
                                            << QStringList{"D#1 1|first", "D#1 2|ABCD      "};
    QTest::newRow("a blank piece is skipped, its number kept")
        << "AB\r\n\r\nCD" << "{[DSource].V, TEXT, 5, 0}" << QStringList{"D#1 1|first", "D#1 2|AB   ", "D#1 2.2|CD   "};
    // Only blank continuation rows are left out. The first piece is empty here, but its row is the
    // template line itself and stays.
    QTest::newRow("a leading line break") << "\r\nXYZ" << "{[DSource].V, TEXT, 10, 0}"
                                          << QStringList{"D#1 1|first", "D#1 2|          ", "D#1 2.1|XYZ       "};
    // W is always "1234567", which needs two rows where V needs three. On row 2.2 the place of W
    // is filled with blanks, so the line keeps its width of 11.
    QTest::newRow("two spread values share their rows")
        << "ABCDEFGHIJKL" << "{[DSource].V, TEXT, 5, 0} {[DSource].W, TEXT, 5, 0}"
        << QStringList{"D#1 1|first", "D#1 2|ABCDE 12345", "D#1 2.1|FGHIJ 67   ", "D#1 2.2|KL         "};
}

void TstTextSections::spreadsLongValues()
{
    QFETCH(QString, value);
    QFETCH(QString, line);
    QFETCH(QStringList, rows);
    // Two records: the second's rows follow the first's continuation rows.
    const QString source = QStringLiteral("SELECT '%1' AS V, '1234567' AS W UNION ALL SELECT 'z', 'w'").arg(value);
    QStringList expected = rows;
    // The second record holds "z" and "w", which fit on one row whatever the mode, so it adds
    // exactly two rows. The padding follows the line under test: 4 blanks after "z" at width 5, 9
    // at width 10.
    expected << QStringLiteral("D#2 1|first") << (line.contains(u'W') ? QStringLiteral("D#2 2|z     w    ")
                                                  : line.startsWith(u'X') ? QStringLiteral("D#2 2|Xz    Y")
                                                  : QStringLiteral("D#2 2|z") + QString(line.contains(u"10") ? 9 : 4, u' '));
    QCOMPARE(runSection(QStringLiteral("D"), D, source, {QStringLiteral("first"), line}), expected);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
}

// Each pair must make the page header section fail, either in its line or in its source. In the
// source cases the line is plain text, so that the source alone can be the cause.
void TstTextSections::endsTheSectionOnAnError_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("line");
    QTest::newRow("no comma") << "SELECT C_Name FROM COMP" << "{[PHSource].C_Name}";
    QTest::newRow("an unknown column") << "SELECT C_Name FROM COMP" << "{[PHSource].Nowhere, TEXT, 5, 1}";
    QTest::newRow("a brace left open") << "SELECT C_Name FROM COMP" << "A {[PHSource].C_Name, TEXT, 5, 1";
    QTest::newRow("a closing brace first") << "SELECT C_Name FROM COMP" << "A } {[PHSource].C_Name, TEXT, 5, 1}";
    // A signed 16-bit width ends at 32767, so 40000 is an error and is not wrapped round to a
    // negative width.
    QTest::newRow("a width beyond 16 bits") << "SELECT C_Name FROM COMP" << "{[PHSource].C_Name, TEXT, 40000, 1}";
    QTest::newRow("a source that fails") << "SELECT C_Name FROM Nowhere" << "plain";
    // Empty is not the same as "NA": it counts as a source that fails, not as a section without
    // one.
    QTest::newRow("an empty source") << "" << "plain";
}

void TstTextSections::endsTheSectionOnAnError()
{
    QFETCH(QString, source);
    QFETCH(QString, line);
    writeTemplate(QStringLiteral("err.trf"), {QStringLiteral("[PH SOURCE]=") + source, QStringLiteral("[D SOURCE]=NA"),
                                              QStringLiteral("[PAGE HEADER]"), QStringLiteral("before"), line,
                                              QStringLiteral("after"), QStringLiteral("[PAGE HEADER END]"),
                                              QStringLiteral("[DETAIL]"), QStringLiteral("the detail"),
                                              QStringLiteral("[DETAIL END]")});
    frmReportViewerTF& w = frmReportViewerTF::load();
    w.setStrTmplateFileName(QStringLiteral("err.trf"));
    // The template name must be set before this call. It reads the file, builds all sections and
    // then the pages, and goes on to the detail although the page header failed.
    w.MakePrintTF();
    QCOMPARE(loggedMethods(), QStringList{QStringLiteral("frmReportViewerTF.CreateSection")});
    QCOMPARE(env_->sink().boxes.size(), 1);
    // The rows made before the failure stay; the detail is built.
    const QStringList rows = rawRows();
    QCOMPARE(rows.last(), QStringLiteral("D#1|the detail"));
    // A source that fails stops the section before its first row, so the detail is the first row
    // of the grid. A bad line stops it only when reached, after "before" has been added.
    QCOMPARE(rows.first(), source.isEmpty() || source.contains(QLatin1String("Nowhere")) ? QStringLiteral("D#1|the detail")
                                                                                         : QStringLiteral("PH#1 1|before"));
}

void TstTextSections::refusesASourceThatWrites()
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TAB_Parties");
    // The year is shared by all tests of the class, so the count must still be 23 here, and a
    // delete that went through would also upset the tests that follow.
    const int before = cnCompany().scalar(count).toInt();
    QCOMPARE(before, 23);
    QCOMPARE(runSection(QStringLiteral("D"), D, QStringLiteral("DELETE FROM TAB_Parties"), {QStringLiteral("x")}),
             QStringList{});
    QCOMPARE(loggedMethods(), QStringList{QStringLiteral("frmReportViewerTF.CreateSection")});
    QCOMPARE(cnCompany().scalar(count).toInt(), before);
}

void TstTextSections::emptyLineOfADataSection()
{
    // The names have two digits, so comparing them as text picks exactly the parties 01 to 03. The
    // width of 8 equals the length of "Party 01", so no padding hides in the expected rows.
    writeTemplate(QStringLiteral("gap.trf"),
                  {QStringLiteral("[DETAIL COUNT]=10"), QStringLiteral("[D SOURCE]=SELECT Name FROM TAB_Parties WHERE Name <= 'Party 03' ORDER BY Name"),
                   QStringLiteral("[DETAIL]"), QStringLiteral("{[DSource].Name, TEXT, 8, 1}"), QString(),
                   QStringLiteral("[DETAIL END]")});
    frmReportViewerTF& w = frmReportViewerTF::load();
    w.setStrTmplateFileName(QStringLiteral("gap.trf"));
    w.MakePrintTF();
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QCOMPARE(rawRows(), (QStringList{"D#1 1|Party 01", "D#1 2|", "D#2 1|Party 02", "D#2 2|", "D#3 1|Party 03", "D#3 2|"}));
    // Six lines of ten are used, yet nothing is filled up and no form feed follows, as there is no
    // page footer to be placed.
    QCOMPARE(w.viewerText(), crlf("Party 01\n\nParty 02\n\nParty 03\n\n"));
}

// The rows stand in the order in which the sections are created: RH, PH, D, C, RF, PF. Five
// details at three lines a page cannot fit on one page, so the second file shows the break.
void TstTextSections::goldenPages_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("detailCount");
    QTest::addColumn<int>("chargePos");
    QTest::addColumn<QString>("file");
    QTest::newRow("one page") << QStringList{"RH#1|TAX INVOICE", "PH#1|Text Traders", "PH#2|------", "D#1 1|Item 1",
                                             "D#2 1|Item 2", "D#3 1|Item 3", "D#4 1|Item 4", "C#1|Freight",
                                             "C#2|Packing", "RF#1|Thank you", "PF#1|Page [PAGE NO]"}
                              << 10 << 1 << "onepage.txt";
    QTest::newRow("several pages") << QStringList{"PH#1|Text Traders", "D#1 1|Item 1", "D#2 1|Item 2", "D#3 1|Item 3",
                                                  "D#4 1|Item 4", "D#5 1|Item 5", "C#1|Freight", "PF#1|Page [PAGE NO]"}
                                   << 3 << 0 << "severalpages.txt";
}

void TstTextSections::goldenPages()
{
    QFETCH(QStringList, rows);
    QFETCH(int, detailCount);
    QFETCH(int, chargePos);
    QFETCH(QString, file);
    // One entry for each of the six sections. CreatePage needs the array, but only the returned
    // text is compared here.
    std::array<SectionExtent, 6> extents;
    QCOMPARE(TextPages::CreatePage(grid(rows), detailCount, chargePos, extents), golden(file));
}

void TstTextSections::assemblesPages_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("detailCount");
    QTest::addColumn<int>("chargePos");
    QTest::addColumn<QString>("expected");
    // The two details and the charge fill the three body lines exactly. The report footer still
    // goes on this page, before the page footer, and no second page is begun.
    QTest::newRow("a body ending on a full page")
        << QStringList{"PH#1|H", "D#1 1|d1", "D#2 1|d2", "C#1|c1", "RF#1|end", "PF#1|p[PAGE NO]"} << 3 << 0
        << pages("H\nd1\nd2\nc1\nend\np1\n^\n");
    // The third detail exceeds the count of 2, but without a page footer the text runs on with
    // neither break nor form feed.
    QTest::newRow("no page footer") << QStringList{"PH#1|H", "D#1 1|d1", "D#2 1|d2", "D#3 1|d3", "C#1|c1"} << 2 << 1
                                    << pages("H\nd1\nd2\nd3\nc1\n");
    // d1, d2 and c1 fill page one. On page two the header is repeated, c2 follows after one empty
    // line, and another empty line fills the body up to three before the footer.
    QTest::newRow("charges split across a page")
        << QStringList{"PH#1|H", "D#1 1|d1", "D#2 1|d2", "C#1|c1", "C#2|c2", "PF#1|p[PAGE NO]"} << 3 << 1
        << pages("H\nd1\nd2\nc1\np1\n^\nH\n\nc2\n\np2\n^\n");
    // Every mark within a footer cell is replaced, hence "1/1". A mark split over two cells stays
    // as text, because neither cell holds all of it.
    QTest::newRow("page number only in the footer")
        << QStringList{"RH#1|r[PAGE NO]", "PH#1|h[PAGE NO]", "D#1 1|d[PAGE NO]", "C#1|c[PAGE NO]", "RF#1|f[PAGE NO]",
                       "PF#1|[PAGE NO]/[PAGE NO]", "PF#2|[PAGE ¦NO]"}
        << 5 << 0 << pages("r[PAGE NO]\nh[PAGE NO]\nd[PAGE NO]\nc[PAGE NO]\nf[PAGE NO]\n\n\n1/1\n[PAGE NO]\n^\n");
    QTest::newRow("no charges section: the details print")
        << QStringList{"PH#1|H", "D#1 1|d1", "D#2 1|d2", "D#3 1|d3", "PF#1|p[PAGE NO]"} << 2 << 1
        << pages("H\nd1\nd2\np1\n^\nH\nd3\n\np2\n^\n");
    // The page header does not count among the three body lines: c1 takes one and two empty ones
    // are added.
    QTest::newRow("no detail rows: the header stays out of the body")
        << QStringList{"RH#1|R", "PH#1|H", "C#1|c1", "PF#1|p[PAGE NO]"} << 3 << 0 << pages("R\nH\nc1\n\n\np1\n^\n");
    // Each body line gets its own page. The report footer ends up on a third page, which has no
    // page header.
    QTest::newRow("detail count 0 breaks after every line")
        << QStringList{"PH#1|H", "D#1 1|d1", "D#2 1|d2", "RF#1|end", "PF#1|p[PAGE NO]"} << 0 << 0
        << pages("H\nd1\np1\n^\nH\nd2\np2\n^\nend\np3\n^\n");
}

void TstTextSections::assemblesPages()
{
    QFETCH(QStringList, rows);
    QFETCH(int, detailCount);
    QFETCH(int, chargePos);
    QFETCH(QString, expected);
    std::array<SectionExtent, 6> extents;
    QCOMPARE(TextPages::CreatePage(grid(rows), detailCount, chargePos, extents), expected);
}

void TstTextSections::printsThePartiesOnThreePages()
{
    writeTemplate(QStringLiteral("parties.trf"),
                  {QStringLiteral("[DETAIL COUNT]=10"), QStringLiteral("[PH SOURCE]=SELECT C_Name FROM COMP"),
                   QStringLiteral("[D SOURCE]=SELECT Name, TabSrNo AS [Serial No] FROM TAB_Parties ORDER BY Name"),
                   QStringLiteral("[PF SOURCE]=NA"), QStringLiteral("[PAGE HEADER]"),
                   QStringLiteral("{[PHSource].C_Name, TEXT, 30, 1}"), QStringLiteral("[PAGE HEADER END]"),
                   QStringLiteral("[DETAIL]"), QStringLiteral("{[DSource].Name, TEXT, 20, 1}{[DSource].[Serial No], INT, 4, 1}"),
                   QStringLiteral("[DETAIL END]"), QStringLiteral("[PAGE FOOTER]"), QStringLiteral("Page [PAGE NO]"),
                   QStringLiteral("[PAGE FOOTER END]")});
    const QString pdf = env_->home() + QStringLiteral("/parties.pdf");
    {
        auto s = openSettings();
        // The "pdf:" prefix sends the print to a file, which the test can then read back. The
        // setting has to be in place before PrintToPrinterTF runs.
        s->setValue(QStringLiteral("TextPrint/Printer"), QStringLiteral("pdf:") + pdf);
    }
    frmReportViewerTF& w = frmReportViewerTF::load();
    w.setStrTmplateFileName(QStringLiteral("parties.trf"));
    w.setStrOutputFileName(QStringLiteral("TF9"));
    w.MakePrintTF();
    w.PrintToPrinterTF();
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    // One form feed ends each page, the last one included, so the count equals the number of
    // pages.
    QCOMPARE(w.viewerText().count(u'\f'), 3);

    QProcess p;
    // The last argument "-" sends the text to standard output, and "-layout" keeps the columns
    // where they stand on the page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(p.waitForStarted(), "pdftotext missing: install poppler-utils");
    p.waitForFinished();
    QStringList printed = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    // pdftotext ends every page with a form feed, so the split leaves an empty part after the last
    // page. It is removed before the pages are counted.
    if (printed.last().trimmed().isEmpty()) printed.removeLast();
    QCOMPARE(printed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(printed[i].contains(QLatin1String("Text Traders")));
        QVERIFY(printed[i].contains(QStringLiteral("Page %1").arg(i + 1)));
        // The first party of each page, with two digits: 01, 11 and 21 for i = 0, 1 and 2.
        QVERIFY(printed[i].contains(QStringLiteral("Party %1").arg(10 * i + 1, 2, 10, QLatin1Char('0'))));
    }
    // Page three holds only 21 to 23; finding 20 there would mean that the break came a line too
    // early.
    QVERIFY(printed[2].contains(QLatin1String("Party 23")) && !printed[2].contains(QLatin1String("Party 20")));
}

QTEST_MAIN(TstTextSections)
#include "tst_textsections.moc"
