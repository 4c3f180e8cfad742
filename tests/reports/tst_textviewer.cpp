/*
 * Checks the viewer window of the text reports and the reading of its template files. A template
 * passes through GetParametersTRF, CreateReportFiles and GetSectionLineCounts, which leave
 * numbers, sources, lines and counts in an engine kept outside the window. MakePrintTF does the
 * whole build, and the print button writes the text to a file and hands it to a launcher that the
 * tests replace. Because that state outlives the window, every test row starts with a new
 * environment and a new state, and the window must be gone before either is replaced.
 */
#include "AdminSignIn.h"
#include "FontSubstitutions.h"
#include "MDIMain.h"
#include "Paths.h"
#include "Session.h"
#include "Settings.h"
#include "TestEnv.h"
#include "TestHelpers.h"
#include "TextPrint.h"
#include "TextReports.h"
#include "WindowKeys.h"
#include "frmReportViewerTF.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace ovik;
using ovik::test::fileBytes;
using ovik::test::loggedMethods;
using namespace ovik::textreports;

namespace {

// Puts a template in the program folder's "Reports", its lines ended by eol.
void writeTemplate(const QString& name, const QStringList& lines, const QString& eol = QStringLiteral("\r\n"))
{
    QVERIFY(Paths::makeFolder(Paths::inProgramFolder(QStringLiteral("Reports"))));
    QFile f(Paths::inProgramFolder(QStringLiteral("Reports/") + name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An empty list gives a file of no bytes, not a file with one empty line; the row "an empty
    // file" depends on it.
    f.write(reports::encodeTextPrint(lines.isEmpty() ? QString() : lines.join(eol) + eol));
}

// A fixture template of tests/reports/data copied into "Reports".
void copyFixture(const QString& name)
{
    QVERIFY(Paths::makeFolder(Paths::inProgramFolder(QStringLiteral("Reports"))));
    const QString to = Paths::inProgramFolder(QStringLiteral("Reports/") + name);
    // QFile::copy does not overwrite, so a file left under that name would make it fail.
    QFile::remove(to);
    QVERIFY(QFile::copy(QStringLiteral(TEXTREPORTS_DATA "/") + name, to));
}

// Only loads the window and sets its names; the caller decides which steps run. The window stays
// loaded and can be had again through current().
frmReportViewerTF& viewerFor(const QString& templateName)
{
    frmReportViewerTF& w = frmReportViewerTF::load();
    w.setRPTID(QStringLiteral("12"));
    w.setStrTmplateFileName(templateName);
    w.setStrOutputFileName(QStringLiteral("TF12"));
    return w;
}

// The template passes alone, before any section runs its source.
void readPasses(const QString& templateName)
{
    frmReportViewerTF& w = viewerFor(templateName);
    // The passes are called directly here, so the engine has to be emptied first, or values of the
    // template read before would show through.
    frmReportViewerTF::state().engine.clear();
    w.GetParametersTRF();
    w.CreateReportFiles();
    w.GetSectionLineCounts();
}

const TextTemplate& engine()
{
    return frmReportViewerTF::state().engine;
}

// Section n's lines joined by "|".
QStringList sectionTexts()
{
    QStringList texts;
    // Goes through the sections by number, 1 to 6: RH, RF, PH, PF, D, C. This is the order of all
    // the expected lists and differs from the order in which sections are created.
    for (int n = RH; n <= C; ++n) texts << engine().sectionLines(n).join(u'|');
    return texts;
}

QList<int> rowCounts()
{
    QList<int> counts;
    for (int n = RH; n <= C; ++n) counts << engine().rowCount[n];
    return counts;
}

// The windows deleted on close are gone.
void settle()
{
    // processEvents does not carry out deferred deletes by itself, so they are sent first.
    // References to a closed window are invalid after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

class TstTextViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { reports::installFontSubstitutions(); }
    void init();
    void cleanup();

    void readsNumbers_data();
    void readsNumbers();
    void readsSections_data();
    void readsSections();
    void findsTheTemplate_data();
    void findsTheTemplate();
    void missingTemplateOrNone();
    void eachBuildStartsAfresh();
    void createsTheSectionsInPageOrder();
    void printsAndClosesFromTheWindow();
    void runsTheRuntimeStepsThroughTheRegistry();
    void viewerLayoutAndFixedPitchFont();

private:
    std::unique_ptr<test::TestEnv> env_;
    // One entry for each launch, the program first and then its arguments.
    QList<QStringList> launched_;
};

void TstTextViewer::init()
{
    env_ = std::make_unique<test::TestEnv>();
    frmReportViewerTF::state() = TextViewerState{};
    launched_.clear();
    // Records the call and starts no program; returning true reports a successful launch. It
    // captures this test object, so cleanup takes it out again.
    reports::setTextPrintLauncher([this](const QString& program, const QStringList& args) {
        launched_ << (QStringList{program} + args);
        return true;
    });
}

// The window goes first, while the environment it works in still exists, and the environment goes
// last.
void TstTextViewer::cleanup()
{
    frmReportViewerTF::unload();
    settle();
    reports::setTextPrintLauncher({});
    shell::Session::instance().signOut();
    env_.reset();
}

void TstTextViewer::readsNumbers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("detailCount");
    QTest::addColumn<bool>("error");
    // The value serves as the name of the row too, so it must not occur twice.
    const auto row = [](const char* value, int expected, bool error = false) {
        QTest::newRow(value) << QStringLiteral("[DETAIL COUNT]=") + QString::fromLatin1(value) << expected << error;
    };
    row("40", 40);
    // Blanks and tabs within a number are skipped, while any other character that cannot belong to
    // it ends it: "40abc" is 40, and "x" is 0 without an error.
    row("4 0", 40);
    row("4\t0", 40);
    row("40abc", 40);
    row("", 0);
    row("x", 0);
    // A half is rounded to the even neighbour: 12.5 goes down to 12, 13.5 up to 14.
    row("12.5", 12);
    row("13.5", 14);
    row("-7", -7);
    // "&H" starts a hexadecimal number and "&O" an octal one: 10 in base 16 is 16, 17 in base 8 is
    // 15.
    row("&H10", 16);
    row("&O17", 15);
    row("1e2", 100);
    // An exponent without digits is ignored, so the 1 before it counts.
    row("1e", 1);
    // Too large for 32 bits, which end at 2147483647. 2000000000 further down does fit and is
    // refused only by the limit of 1000.
    row("99999999999", 0, true);
    // A page of more lines than that is refused: each would be built a page.
    row("1000", 1000);
    row("1001", 0, true);
    row("2000000000", 0, true);
    // The value starts where the key would end at the line's start: inside it.
    QTest::newRow("two blanks before the key") << QStringLiteral("  [DETAIL COUNT]=40") << 0 << false;
    // No key is found here, so the count stays 0. In the row before, the key is found but the
    // value is read from the 16th character on, which gives "]=40" and so 0 as well.
    QTest::newRow("lower case is no key") << QStringLiteral("[detail count]=40") << 0 << false;
}

void TstTextViewer::readsNumbers()
{
    QFETCH(QString, line);
    QFETCH(int, detailCount);
    QFETCH(bool, error);
    // Two keys stand before the number and one after it, so the values kept show where the pass
    // ended.
    writeTemplate(QStringLiteral("n.trf"), {QStringLiteral("[D SOURCE]=SELECT 1"), QStringLiteral("[CHARGE PRINT POS]=1"), line,
                                            QStringLiteral("[C SOURCE]=NA")});
    viewerFor(QStringLiteral("n.trf")).MakePrintTF();
    QCOMPARE(engine().detailCount, detailCount);
    // The lines before a number out of range are kept, the pass ends there.
    QCOMPARE(engine().source[D], QStringLiteral("SELECT 1"));
    QCOMPARE(engine().chargePrintPos, 1);
    // A number out of range ends GetParametersTRF, so this key after it is not read.
    QCOMPARE(engine().source[C], error ? QString() : QStringLiteral("NA"));
    QCOMPARE(loggedMethods(), error ? QStringList{"frmReportViewerTF.GetParametersTRF"} : QStringList{});
    QCOMPARE(env_->sink().boxes.size(), error ? 1 : 0);
    // Only these two values pass the conversion and meet the limit, so only they show its message;
    // 99999999999 fails before that.
    if (line.endsWith(u"=1001") || line.endsWith(u"=2000000000"))
        QVERIFY2(env_->sink().boxes[0].text.contains(u"is more than the 1000 lines a page may have."),
                 qPrintable(env_->sink().boxes[0].text));
}

void TstTextViewer::readsSections_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("sections");  // RH, RF, PH, PF, D, C: lines joined by "|"
    QTest::addColumn<QList<int>>("counts");
    // A start marker counts anywhere in a line, and the rest of that line is dropped. Lines
    // outside a block belong to no section.
    QTest::newRow("a start marker amid text") << QStringList{"head [DETAIL] tail", "d1", "[DETAIL END]", "outside"}
                                              << QStringList{"", "", "", "", "d1", ""} << QList<int>{0, 0, 0, 0, 1, 0};
    // An end marker has to be the whole line. With a blank after it, it is an ordinary line and
    // the block stays open.
    QTest::newRow("an end marker with a blank is a line")
        << QStringList{"[DETAIL]", "d1", "[DETAIL END] ", "d3", "[DETAIL END]"}
        << QStringList{"", "", "", "", "d1|[DETAIL END] |d3", ""} << QList<int>{0, 0, 0, 0, 3, 0};
    QTest::newRow("any end marker closes") << QStringList{"[REPORT HEADER]", "h1", "h2", "[DETAIL END]", "outside"}
                                           << QStringList{"h1|h2", "", "", "", "", ""} << QList<int>{2, 0, 0, 0, 0, 0};
    // The line number is not reset by a start marker in an open block. After p1 and p2 the
    // detail's first line gets number 3, so two empty lines come before it and its count is 3.
    QTest::newRow("a start marker in an open block numbers on")
        << QStringList{"[PAGE HEADER]", "p1", "p2", "[DETAIL]", "d3", "[DETAIL END]"}
        << QStringList{"", "", "p1|p2", "", "||d3", ""} << QList<int>{0, 0, 2, 0, 3, 0};
    QTest::newRow("page end restarts the numbering")
        << QStringList{"[PAGE FOOTER]", "f1", "f2", "[PAGE END]", "Page [PAGE NO]", "[PAGE FOOTER END]"}
        << QStringList{"", "", "", "Page [PAGE NO]", "", ""} << QList<int>{0, 0, 0, 1, 0, 0};
    QTest::newRow("a source key inside its block is a line too")
        << QStringList{"[CHARGE]", "[C SOURCE]=NA", "Freight", "[CHARGE END]"}
        << QStringList{"", "", "", "", "", "[C SOURCE]=NA|Freight"} << QList<int>{0, 0, 0, 0, 0, 2};
    // The shorter block leaves nothing of the longer one before it: r2 is not kept as a second
    // line.
    QTest::newRow("a later block replaces the section")
        << QStringList{"[REPORT FOOTER]", "r1", "r2", "[REPORT FOOTER END]", "[REPORT FOOTER]", "r3", "[REPORT FOOTER END]"}
        << QStringList{"", "r3", "", "", "", ""} << QList<int>{0, 1, 0, 0, 0, 0};
    QTest::newRow("no blocks") << QStringList{"[DETAIL COUNT]=4", "[D SOURCE]=NA"} << QStringList{"", "", "", "", "", ""}
                               << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("an empty file") << QStringList{} << QStringList{"", "", "", "", "", ""} << QList<int>{0, 0, 0, 0, 0, 0};
}

void TstTextViewer::readsSections()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, sections);
    QFETCH(QList<int>, counts);
    // Lines end at CR LF, at a lone CR and at a lone LF alike.
    for (const QString& eol : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        // Each turn overwrites the same file, and readPasses empties the engine, so a result
        // cannot come from the turn before.
        writeTemplate(QStringLiteral("s.trf"), lines, eol);
        readPasses(QStringLiteral("s.trf"));
        QCOMPARE(sectionTexts(), sections);
        QCOMPARE(rowCounts(), counts);
    }
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
}

void TstTextViewer::findsTheTemplate_data()
{
    QTest::addColumn<QString>("folder");  // under the program folder, where the template lies
    QTest::addColumn<QString>("name");    // "<program>": the program folder
    QTest::newRow("a name in Reports") << QStringLiteral("Reports") << QStringLiteral("invoice.trf");
    // The backslash works as a folder separator on every platform, and the name is still looked up
    // below "Reports".
    QTest::newRow("backslashes") << QStringLiteral("Reports/Sales") << QStringLiteral("Sales\\invoice.trf");
    QTest::newRow("a path of its own") << QStringLiteral("Elsewhere") << QStringLiteral("<program>/Elsewhere/invoice.trf");
    // The runtime puts the program folder before a name that starts with "\\".
    QTest::newRow("the program folder and a backslash name") << QStringLiteral("Forms")
                                                             << QStringLiteral("<program>\\Forms\\invoice.trf");
}

void TstTextViewer::findsTheTemplate()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    const QString dir = Paths::inProgramFolder(folder);
    QVERIFY(Paths::makeFolder(dir));
    // The copy fails if the file exists already; it relies on the new environment that init makes
    // for each row.
    QVERIFY(QFile::copy(QStringLiteral(TEXTREPORTS_DATA "/invoice.trf"), dir + QStringLiteral("/invoice.trf")));
    // The program folder is filled in here because QtTest calls the _data slot before init, when
    // the environment of this row does not exist yet.
    readPasses(name.replace(QStringLiteral("<program>"), Paths::programFolder()));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    // The 40 comes from invoice.trf, so it shows that the file was found and read, not merely that
    // no error was raised.
    QCOMPARE(engine().detailCount, 40);
}

void TstTextViewer::missingTemplateOrNone()
{
    // No template named: nothing is built, whatever the window holds.
    frmReportViewerTF& w = viewerFor(QString());
    // A text is set beforehand so that a build which wrongly ran, or cleared the window, would be
    // noticed.
    w.setViewerText(QStringLiteral("an earlier report"));
    w.MakePrintTF();
    QCOMPARE(w.rt->toPlainText(), QStringLiteral("an earlier report"));
    QVERIFY(env_->sink().boxes.isEmpty());

    // A missing one: each pass that reads it says so; the later steps run.
    frmReportViewerTF::unload();
    // The reference w is no longer valid after this, so the checks below ask current() for the new
    // window.
    settle();
    viewerFor(QStringLiteral("nowhere.trf")).MakePrintTF();
    QCOMPARE(loggedMethods(), (QStringList{"frmReportViewerTF.GetParametersTRF", "frmReportViewerTF.CreateReportFiles"}));
    // One box for each of the two passes that open the file. GetSectionLineCounts works on what
    // they left and reports nothing.
    QCOMPARE(env_->sink().boxes.size(), 2);
    QVERIFY(env_->sink().boxes[0].text.contains(QLatin1String("nowhere.trf")));
    QVERIFY(frmReportViewerTF::current()->rt->toPlainText().isEmpty());
    QCOMPARE(rowCounts(), (QList<int>{0, 0, 0, 0, 0, 0}));
}

void TstTextViewer::eachBuildStartsAfresh()
{
    copyFixture(QStringLiteral("invoice.trf"));
    copyFixture(QStringLiteral("summary.trf"));
    readPasses(QStringLiteral("invoice.trf"));
    frmReportViewerTF& w = *frmReportViewerTF::current();
    QCOMPARE(engine().detailCount, 40);
    QCOMPARE(engine().chargePrintPos, 1);
    QCOMPARE(engine().source[D], QStringLiteral("SELECT Name AS ItemName, TabSrNo AS Qty FROM TAB_Parties ORDER BY Name"));
    QCOMPARE(rowCounts(), (QList<int>{1, 1, 2, 1, 1, 2}));
    // readPasses builds no page text, so the text of a first report is put in by hand for the
    // second build to replace.
    w.setViewerText(QStringLiteral("TAX INVOICE\r\n\f"));

    // The second report on the same window: its own text and values only.
    w.setStrTmplateFileName(QStringLiteral("summary.trf"));
    w.MakePrintTF();
    QCOMPARE(w.viewerText(), QStringLiteral("STOCK SUMMARY\r\nNo items.\r\n"));
    QCOMPARE(engine().detailCount, 0);
    QCOMPARE(engine().chargePrintPos, 0);
    QCOMPARE(engine().source[D], QStringLiteral("NA"));
    // The summary has no such key. An empty source shows that the one of the invoice did not
    // survive.
    QCOMPARE(engine().source[PH], QString());
    QCOMPARE(sectionTexts(), (QStringList{"STOCK SUMMARY", "", "", "", "No items.", ""}));
    QCOMPARE(rowCounts(), (QList<int>{1, 0, 0, 0, 1, 0}));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstTextViewer::createsTheSectionsInPageOrder()
{
    // A separate engine without a window or a file: only the order of the calls and their
    // arguments matter.
    TextTemplate t;
    for (int n = RH; n <= C; ++n) {
        t.source[n] = QStringLiteral("source %1").arg(n);
        // Ten times the section number, so that a count passed with the wrong section shows in the
        // list.
        t.rowCount[n] = 10 * n;
    }
    QStringList calls;
    // Calls back for the sections 1, 3, 5, 6, 2, 4. Charges and report footer follow the detail,
    // and the page footer comes last, unlike the numbering.
    t.CreateRawData([&](QString& key, QString& key2, QString& source, qint32& number, qint32& rowCount) {
        calls << QStringLiteral("%1 %2 %3 %4 %5").arg(key, key2, source).arg(number).arg(rowCount);
        rowCount = -number;  // the engine's own value, by reference
    });
    QCOMPARE(calls, (QStringList{"RH RH source 1 1 10", "PH PH source 3 3 30", "D D source 5 5 50", "C C source 6 6 60",
                                 "RF RF source 2 2 20", "PF PF source 4 4 40"}));
    // The callback wrote -4 for PF through its reference, so what it stores must arrive in the
    // engine itself.
    QCOMPARE(t.rowCount[PF], -PF);
}

void TstTextViewer::printsAndClosesFromTheWindow()
{
    MDIMain main;
    main.show();
    // A second window in the same area, to show that closing the viewer leaves the others open.
    // The area takes over its ownership.
    auto* other = new QWidget;
    main.mdiArea()->addSubWindow(other)->show();
    {
        auto s = openSettings();
        // With a command set, printing writes the file and then launches the command with the file
        // as its argument.
        s->setValue(QStringLiteral("TextPrint/Command"), QStringLiteral("dprint"));
    }
    frmReportViewerTF& w = viewerFor(QString());
    w.showViewer();
    QVERIFY(w.isVisible());
    QVERIFY(qobject_cast<QMdiSubWindow*>(w.parentWidget())->isMaximized());
    const QString file = Paths::inProgramFolder(QStringLiteral("DOSPRINT/TF12.txt"));

    // Nothing built: an empty print file, handed on all the same.
    w.cmdPrint->click();
    QCOMPARE(fileBytes(file), QByteArray());
    // Longer than the next print on purpose: were the file not cut when rewritten, the end of this
    // text would remain after it.
    w.setViewerText(QStringLiteral("FIRST PRINT, LONGER THAN THE SECOND\r\n\f"));
    w.cmdPrint->click();
    w.setViewerText(QStringLiteral("Rs. \u20b9 5\r\nline 2\r\n\fpage 2\r\n\f"));
    w.cmdPrint->click();
    // The rupee sign has no place in the encoding of the print file and becomes "?", while CR LF
    // and form feeds pass unchanged.
    QCOMPARE(fileBytes(file), QByteArray("Rs. ? 5\r\nline 2\r\n\fpage 2\r\n\f"));
    QCOMPARE(launched_, (QList<QStringList>{{"dprint", file}, {"dprint", file}, {"dprint", file}}));
    QVERIFY(w.isVisible());

    // Once settle has run, w and its buttons are deleted, so what follows goes through current()
    // or a new load().
    w.cmdClose->click();
    settle();
    QVERIFY(!frmReportViewerTF::current());
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QCOMPARE(main.mdiArea()->subWindowList().first()->widget(), other);
    // What callers set outlives the window; the next one starts empty.
    QCOMPARE(frmReportViewerTF::load().RPTID(), QStringLiteral("12"));
    QVERIFY(frmReportViewerTF::current()->rt->toPlainText().isEmpty());
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstTextViewer::runsTheRuntimeStepsThroughTheRegistry()
{
    // The registry opens the viewer only with a year open, so company and sign-in come before the
    // first open call.
    env_->openCompany();
    signInAdminTo(1);
    registerWindows();
    copyFixture(QStringLiteral("invoice.trf"));
    auto& registry = shell::WindowRegistry::instance();

    // To the printer: built, printed, closed, never shown.
    QVERIFY(registry.open(keys::frmReportViewerTF,
                          {{viewerArgs::RPTID, QStringLiteral("7")},
                           {viewerArgs::strTmplateFileName, QStringLiteral("invoice.trf")},
                           {viewerArgs::strOutputFileName, QStringLiteral("TF7")},
                           {viewerArgs::Steps, QStringList{viewerSteps::MakePrintTF, viewerSteps::PrintToPrinterTF, viewerSteps::Unload}}}));
    QVERIFY(!frmReportViewerTF::current());
    // The window is gone by now, but the engine belongs to the shared state and can still be read.
    QCOMPARE(engine().detailCount, 40);
    QVERIFY(QFile::exists(Paths::inProgramFolder(QStringLiteral("DOSPRINT/TF7.txt"))));
    QVERIFY(launched_.isEmpty());  // nothing set: the file is the output

    // The preview: built and shown; the file destination then closes it.
    QVERIFY(registry.open(keys::frmReportViewerTF, {{viewerArgs::Steps, QStringList{viewerSteps::MakePrintTF, viewerSteps::Show}}}));
    QVERIFY(frmReportViewerTF::current() && frmReportViewerTF::current()->isVisible());
    // This call passed only steps, so the output name is the one set by the call before it.
    QCOMPARE(frmReportViewerTF::current()->strOutputFileName(), QStringLiteral("TF7"));
    QVERIFY(registry.open(keys::frmReportViewerTF, {{viewerArgs::Steps, QStringList{viewerSteps::Unload}}}));
    QVERIFY(!frmReportViewerTF::current());
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));

    // Without a year open the viewer opens for nobody.
    shell::Session::instance().closeCompany();
    env_->sink().clear();
    QVERIFY(!registry.open(keys::frmReportViewerTF, {}));
    QVERIFY(!frmReportViewerTF::current());
    // The registry is one object for the whole program; the windows registered here must not stay
    // for other tests.
    registry.clear();
}

void TstTextViewer::viewerLayoutAndFixedPitchFont()
{
    frmReportViewerTF& w = frmReportViewerTF::load();
    QCOMPARE(w.windowTitle(), QStringLiteral("Report Viewer"));
    QCOMPARE(w.rt->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(!w.rt->isReadOnly());
    // Exact positions in pixels: a change to the window's layout has to be made here too.
    QCOMPARE(w.rt->geometry(), QRect(10, 6, 773, 459));
    QCOMPARE(w.cmdPrint->text(), QStringLiteral("&Print"));
    QCOMPARE(w.cmdPrint->geometry(), QRect(614, 476, 72, 25));
    QCOMPARE(w.cmdClose->text(), QStringLiteral("&Close"));
    QCOMPARE(w.cmdClose->geometry(), QRect(696, 476, 72, 25));
    QCOMPARE(w.rt->font().family(), QStringLiteral("Courier"));
    QCOMPARE(w.rt->font().pointSizeF(), 9.75);
    // font() gives back only what was asked for, "Courier". QFontInfo tells what the system really
    // uses, and a proportional font would break the columns of a report.
    QVERIFY2(QFontInfo(w.rt->font()).fixedPitch(), "fixed-pitch font missing: install fonts-liberation2");
    // The whole text, lines ended by CR LF as the print file holds them.
    w.setViewerText(QStringLiteral("a\r\n\u00a0b\r\n\f"));
    // QPlainTextEdit's own toPlainText would return LF line ends and turn the no-break space into
    // a blank, so viewerText must give back both as they were set.
    QCOMPARE(w.viewerText(), QStringLiteral("a\r\n\u00a0b\r\n\f"));
}

QTEST_MAIN(TstTextViewer)
#include "tst_textviewer.moc"
