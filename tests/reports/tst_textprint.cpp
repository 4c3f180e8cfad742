/*
 * Checks that PrintTextFile writes a text print to disk in the set encoding and then passes it on:
 * to a print queue, to a command, or to Qt's printing. Each test stores TextPrint settings, prints
 * one file and compares the bytes written, the programs launched and the message boxes shown. A
 * launcher stub put in by init() records command lines instead of starting anything, so no real
 * printer is touched. The environment and the stub are renewed for each data row, so settings have
 * to be written inside the test itself.
 */
#include "FontSubstitutions.h"
#include "Paths.h"
#include "Settings.h"
#include "TestEnv.h"
#include "TestHelpers.h"
#include "TextPrint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace ovik;
using ovik::test::fileBytes;
using ovik::test::loggedMethods;
using namespace ovik::reports;

namespace {

// Passed to each print and expected back as the logged method name when one fails.
const QString kLocation = QStringLiteral("frmReportViewerTF.PrintToPrinterTF");

void setPrintSetting(const QString& name, const QString& value)
{
    auto s = openSettings();
    s->setValue(QStringLiteral("TextPrint/") + name, value);
    // Written out at once, because the printing code does not share this settings object.
    s->sync();
}

// A poppler tool's output; fails the test when the tool is missing.
QString poppler(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForStarted()) {
        // qFail only records the failure and does not leave the caller, which goes on with an
        // empty string; the QFAIL macro can't be used here as its bare return does not fit a
        // function with a result.
        QTest::qFail(qPrintable(tool + QStringLiteral(" missing: install poppler-utils")), __FILE__, __LINE__);
        return {};
    }
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TstTextPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void writesTheFileByteForByte_data();
    void writesTheFileByteForByte();
    void handsTheFileToTheSetProgram_data();
    void handsTheFileToTheSetProgram();
    void printsThroughQtOnePagePerFormFeed();
    void failuresAreReportedOnce_data();
    void failuresAreReportedOnce();

private:
    // Holds only while no Folder setting is stored.
    QString printFile() const { return Paths::inProgramFolder(QStringLiteral("DOSPRINT/TF12.txt")); }
    std::unique_ptr<test::TestEnv> env_;
    // One entry per launch, the program first and its arguments after it.
    QList<QStringList> launched_;
    // What the stub answers; false plays a program that does not start.
    bool launchStarts_ = true;
};

void TstTextPrint::init()
{
    env_ = std::make_unique<test::TestEnv>();
    launched_.clear();
    launchStarts_ = true;
    setTextPrintLauncher([this](const QString& program, const QStringList& args) {
        launched_ << (QStringList{program} + args);
        return launchStarts_;
    });
}

void TstTextPrint::cleanup()
{
    // The stub captures this, so it is taken out before the test object can go.
    setTextPrintLauncher({});
    env_.reset();
}

void TstTextPrint::writesTheFileByteForByte_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QByteArray>("expected");
    // The rupee sign has no place in ISO-8859-1 and comes out as "?", while é is the single byte
    // E9. In UTF-8 they take three bytes and two.
    const QByteArray latin = "INVOICE\r\nRs. ? 1,250.00 caf\xe9\r\n\fPage 2\r\n\f";
    QTest::newRow("default ISO-8859-1") << QString() << latin;
    QTest::newRow("ISO-8859-1 named") << QStringLiteral("ISO-8859-1") << latin;
    QTest::newRow("UTF-8") << QStringLiteral("UTF-8")
                           << QByteArray("INVOICE\r\nRs. \xe2\x82\xb9 1,250.00 caf\xc3\xa9\r\n\fPage 2\r\n\f");
}

void TstTextPrint::writesTheFileByteForByte()
{
    QFETCH(QString, encoding);
    QFETCH(QByteArray, expected);
    if (!encoding.isEmpty()) setPrintSetting(QStringLiteral("Encoding"), encoding);
    // An older print of the same name is replaced whole.
    QVERIFY(PrintTextFile(QStringLiteral("TF12.txt"), QStringLiteral("an older, longer print\r\n").repeated(20), kLocation));
    // The older print is 20 times 24 bytes, 480 in all, and this one is 40 in ISO-8859-1, so a
    // file not cut to its new length would show a leftover tail.
    const QString text = QStringLiteral("INVOICE\r\nRs. \u20b9 1,250.00 caf\u00e9\r\n\fPage 2\r\n\f");
    QVERIFY(PrintTextFile(QStringLiteral("TF12.txt"), text, kLocation));
    QCOMPARE(fileBytes(printFile()), expected);
    // With no queue, command or printer set, writing the file is the whole job.
    QVERIFY(launched_.isEmpty());
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstTextPrint::handsTheFileToTheSetProgram_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("expected");  // "<file>": the print file's path
    QTest::newRow("raw queue") << QStringLiteral("DOTMATRIX") << QString()
                               << QStringList{"lp", "-d", "DOTMATRIX", "-o", "raw", "<file>"};
    // The quotes keep "LPT 1" together as one argument and are dropped; the file's path is added
    // last.
    QTest::newRow("command with arguments") << QString() << QStringLiteral("/opt/dprint/send --port \"LPT 1\"")
                                            << QStringList{"/opt/dprint/send", "--port", "LPT 1", "<file>"};
    QTest::newRow("the queue before the command") << QStringLiteral("Q") << QStringLiteral("send")
                                                  << QStringList{"lp", "-d", "Q", "-o", "raw", "<file>"};
}

void TstTextPrint::handsTheFileToTheSetProgram()
{
    QFETCH(QString, queue);
    QFETCH(QString, command);
    QFETCH(QStringList, expected);
    setPrintSetting(QStringLiteral("Queue"), queue);
    setPrintSetting(QStringLiteral("Command"), command);
    // A printer is set in every row as well, and the PDF must not appear: a queue or command goes
    // before it.
    setPrintSetting(QStringLiteral("Printer"), QStringLiteral("pdf:") + env_->home() + QStringLiteral("/not.pdf"));
    QVERIFY(PrintTextFile(QStringLiteral("TF12.txt"), QStringLiteral("x\r\n"), kLocation));
    // The rows are built before init() makes the environment, so the path is filled in only here.
    expected.replaceInStrings(QStringLiteral("<file>"), printFile());
    QCOMPARE(launched_, QList<QStringList>{expected});
    QCOMPARE(fileBytes(printFile()), QByteArray("x\r\n"));
    QVERIFY(!QFile::exists(env_->home() + QStringLiteral("/not.pdf")));
}

void TstTextPrint::printsThroughQtOnePagePerFormFeed()
{
    const QString pdf = env_->home() + QStringLiteral("/out.pdf");
    setPrintSetting(QStringLiteral("Printer"), QStringLiteral("pdf:") + pdf);
    // 263 characters: the 60 W's and "CUT" must fit on the page, the 200 X's must not.
    const QString wide = QStringLiteral("W").repeated(60) + QStringLiteral("CUT") + QStringLiteral("X").repeated(200);
    const QString text = QStringLiteral("TAX INVOICE\r\nItem One      10\r\n") + wide + QStringLiteral("\r\n\f")
                         + QStringLiteral("Second page\r\nPage 2\r\n\f") + QStringLiteral("Third page\r\n\f");
    QVERIFY(PrintTextFile(QStringLiteral("TF12.txt"), text, kLocation));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QVERIFY(launched_.isEmpty());

    QVERIFY(poppler(QStringLiteral("pdfinfo"), {pdf}).contains(QLatin1String("(A4)")));
    QStringList pages = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\f');
    // pdftotext ends each page with a form feed, so three pages split into four pieces, the last
    // one empty.
    if (pages.last().trimmed().isEmpty()) pages.removeLast();
    // The form feed that ends the text must not start a fourth page. This check also guards the
    // indexing below, since a failed QCOMPARE returns.
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains(QLatin1String("TAX INVOICE")));
    QVERIFY(pages[0].contains(QLatin1String("Item One      10")));
    // A line wider than the page is cut, not wrapped onto a line of its own.
    QVERIFY(pages[0].contains(QStringLiteral("W").repeated(60) + QStringLiteral("CUT")));
    QVERIFY(!pages[0].contains(QStringLiteral("X").repeated(200)));
    // Title, item and the wide line; a wrapped line would make a fourth.
    QCOMPARE(pages[0].trimmed().split(u'\n').size(), 3);
    QVERIFY(pages[1].contains(QLatin1String("Second page")) && pages[1].contains(QLatin1String("Page 2")));
    QVERIFY(pages[2].contains(QLatin1String("Third page")));
}

void TstTextPrint::failuresAreReportedOnce_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<bool>("launchStarts");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("launches");
    // A file where the folder should be: no folder can be made under it.
    QTest::newRow("folder cannot be made") << QStringLiteral("blocker/DOSPRINT") << QString() << QString() << true << false << 0;
    QTest::newRow("encoding not known") << QString() << QStringLiteral("NO-SUCH-CODE") << QString() << true << false << 0;
    // The file is written before the launch, so it stays on disk although the print fails.
    QTest::newRow("program does not start") << QString() << QString() << QString() << false << true << 1;
    QTest::newRow("printer not there") << QString() << QString() << QStringLiteral("No Such Printer") << true << true << 0;
}

void TstTextPrint::failuresAreReportedOnce()
{
    QFETCH(QString, folder);
    QFETCH(QString, encoding);
    QFETCH(QString, printer);
    QFETCH(bool, launchStarts);
    QFETCH(bool, written);
    QFETCH(int, launches);
    // Made for every row, but only the row whose folder lies under it is affected.
    QFile blocker(Paths::inProgramFolder(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setPrintSetting(QStringLiteral("Folder"), folder);
    setPrintSetting(QStringLiteral("Encoding"), encoding);
    // Only one of the two is set: a queue stored beside the missing printer would be used first
    // and hide that failure. The first two rows do set a queue, yet expect no launch, as they fail
    // before the file is written.
    setPrintSetting(printer.isEmpty() ? QStringLiteral("Queue") : QStringLiteral("Printer"),
                    printer.isEmpty() ? QStringLiteral("Q") : printer);
    launchStarts_ = launchStarts;

    QVERIFY(!PrintTextFile(QStringLiteral("TF12.txt"), QStringLiteral("x\r\n"), kLocation));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(loggedMethods(), QStringList{kLocation});
    QCOMPARE(launched_.size(), launches);
    // textPrintFolder() is asked rather than printFile(), because the first row moves the folder.
    QCOMPARE(QFile::exists(QDir(textPrintFolder()).filePath(QStringLiteral("TF12.txt"))), written);
}

// The class is declared in a .cpp file, so moc's output has to be included after it for the
// Q_OBJECT members to link.
QTEST_MAIN(TstTextPrint)
#include "tst_textprint.moc"
