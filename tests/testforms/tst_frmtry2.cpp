/*
 * Tests the control trial window together with the rich text file it loads and saves. A test
 * writes the file first, opens the window by its key, presses the window's buttons or calls its
 * methods, and then compares the text box, the grid, the collected message boxes and the bytes on
 * disk. Opening already raises one box with a document number, so tests that count later messages
 * clear the sink after open(). The session is built and dropped around each data row.
 */
#include "DocNo.h"
#include "FormKit.h"
#include "Paths.h"
#include "TestFormsFixture.h"
#include "WindowKeys.h"
#include "frmTry2.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

using namespace ovik;

namespace {

// Makes the folder first, since opening a file for writing does not create missing folders.
// Truncate drops what an earlier write left.
void writeFile(const QString& text)
{
    const QString path = frmTry2::richTextFile();
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Gives an empty array when the file cannot be opened, so a missing file fails a comparison with
// expected text.
QByteArray fileBytes()
{
    QFile f(frmTry2::richTextFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of the file as the box would show it.
QString fileText()
{
    QTextDocument d;
    d.setHtml(QString::fromUtf8(fileBytes()));
    return d.toPlainText();
}

// Whether every character of the box has the property.
bool allOf(const QTextEdit* box, bool (*has)(const QTextCharFormat&))
{
    // A fragment is a run of characters with one format, so asking once per fragment covers its
    // characters. A box without text gives true.
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (!has(it.fragment().charFormat())) return false;
    return true;
}

// A folder that takes no new file while it lives: read-only, and for root,
// who writes there anyway, immutable where the file system allows it.
struct ReadOnlyFolder {
    // Tries the permissions first and chattr only if a file can still be created. Whether the lock
    // took hold is measured again at the end, so a missing chattr or a file system without the
    // flag leaves locked false instead of failing.
    explicit ReadOnlyFolder(const QString& path) : dir(path)
    {
        old = QFile::permissions(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
        if (takesFiles()) immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir}) == 0;
        locked = !takesFiles();
    }
    // The immutable flag has to go first, as an immutable folder refuses a change of its
    // permissions. It is lifted only if it was set here.
    ~ReadOnlyFolder()
    {
        if (immutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir});
        QFile::setPermissions(dir, old);
    }
    // Creates a real file instead of reading the permission bits, which do not bind root. The
    // probe is removed again, so listings of the folder do not show it.
    bool takesFiles() const
    {
        QFile probe(dir + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly)) return false;
        probe.remove();
        return true;
    }
    QString dir;
    QFile::Permissions old;
    bool immutable = false;
    bool locked = false;
};

}  // namespace

// The control trial window, opened by its key: the document-number box,
// the rich text file and its search, bold and underline.
class TstFrmTry2 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void load();
    void missingFile();
    void findWord_data();
    void findWord();
    void failedWriteKeepsTheFile();
    void toggles_data();
    void toggles();
    void rowSteps_data();
    void rowSteps();

private:
    frmTry2* open();
    std::unique_ptr<test::TestFormsSession> s_;
};

void TstFrmTry2::init()
{
    s_ = std::make_unique<test::TestFormsSession>(false);
}

// Also deletes the windows still open, so the next row cannot find an old one through
// shownWindow().
void TstFrmTry2::cleanup()
{
    s_.reset();
}

frmTry2* TstFrmTry2::open()
{
    if (!shell::WindowRegistry::instance().open(keys::frmTry2)) return nullptr;
    return test::shownWindow<frmTry2>();
}

// The file is plain text here, not HTML, and has to keep its line break in the box.
void TstFrmTry2::load()
{
    writeFile(QStringLiteral("Bill $SrNo$\nsecond line"));
    frmTry2* f = open();
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QStringLiteral("Try"));
    QVERIFY(f->isMaximized());
    QVERIFY(!(f->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(s_->env.sink().texts(), QStringList{"CASH-1-2005"});
    QCOMPARE(s_->env.sink().boxes[0].icon, MsgIcon::None);
    QCOMPARE(f->rt->toPlainText(), QStringLiteral("Bill $SrNo$\nsecond line"));
    QCOMPARE(f->ListVals->rowCount(), 50);
    QCOMPARE(f->ListVals->columnCount(), 50);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const QTableWidgetItem* i = f->ListVals->item(r, c);
            // Only the cells (1,1) and (2,2) hold text. Cells that were never filled have no item,
            // which counts as empty.
            QCOMPARE(i ? i->text() : QString(), r == c && r >= 1 && r <= 2 ? QStringLiteral("TEST") : QString());
        }
    QCOMPARE(Qt::Alignment(f->ListVals->item(1, 1)->textAlignment()), Qt::AlignHCenter | Qt::AlignBottom);
    // 700 twips are 47 pixels, the least height of the row.
    QVERIFY(f->ListVals->rowHeight(1) >= twipsToPixels(700));
    QVERIFY(test::loggedMethods().isEmpty());
}

// No file is written beforehand, so loading fails after the document number was shown. The failure
// is logged and shown once, the box keeps its initial text, the grid is still filled and the
// window stays open.
void TstFrmTry2::missingFile()
{
    frmTry2* f = open();
    QVERIFY(f);
    QCOMPARE(s_->env.sink().boxes.size(), 2);
    QCOMPARE(s_->env.sink().boxes[0].text, QStringLiteral("CASH-1-2005"));
    QCOMPARE(s_->env.sink().boxes[1].icon, MsgIcon::Critical);
    QCOMPARE(test::loggedMethods(), QStringList{"frmTry2.Form_Load"});
    QCOMPARE(f->rt->toPlainText(), QStringLiteral("rt"));
    QCOMPARE(f->ListVals->item(2, 2)->text(), QStringLiteral("TEST"));
    QVERIFY(f->isVisible());
    // The first search writes the file.
    f->Command4->click();
    QCOMPARE(s_->env.sink().texts().last(), QStringLiteral("Word not found."));
    QCOMPARE(fileText(), QStringLiteral("rt"));
}

void TstFrmTry2::findWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("after");
    QTest::newRow("at the start") << "$SrNo$ first\nsecond" << 1 << QStringList{"Word found on line 0"}
                                  << "000000 first\nsecond";
    // As the rich text box's search, letter case aside.
    QTest::newRow("on the third line") << "one\ntwo\nbill $srno$" << 1 << QStringList{"Word found on line 2"}
                                       << "one\ntwo\nbill 000000";
    QTest::newRow("twice, one per click") << "$SrNo$ and $SrNo$" << 1 << QStringList{"Word found on line 0"}
                                          << "000000 and $SrNo$";
    QTest::newRow("twice, three clicks")
        << "a\n$SrNo$ and $SrNo$" << 3
        << QStringList{"Word found on line 1", "Word found on line 1", "Word not found."} << "a\n000000 and 000000";
    QTest::newRow("absent") << "nothing here" << 1 << QStringList{"Word not found."} << "nothing here";
}

void TstFrmTry2::findWord()
{
    QFETCH(QString, text);
    QFETCH(int, clicks);
    QFETCH(QStringList, messages);
    QFETCH(QString, after);
    writeFile(text);
    frmTry2* f = open();
    QVERIFY(f);
    // Drops the document number shown on opening, so only the messages of the clicks are compared.
    s_->env.sink().clear();
    for (int i = 0; i < clicks; ++i) f->Command4->click();
    QCOMPARE(s_->env.sink().texts(), messages);
    QCOMPARE(f->rt->toPlainText(), after);
    // Written in every case, as the box holds it, and read back alike.
    QCOMPARE(fileText(), after);
    // The input was plain text, but the window saves HTML; the reopening below shows that it reads
    // its own format back.
    QVERIFY(fileBytes().trimmed().startsWith("<!DOCTYPE HTML"));
    // The first window has to go before open(), or shownWindow() could return it and the text
    // would not prove that the file was read.
    delete f;
    QVERIFY(open());
    QCOMPARE(test::shownWindow<frmTry2>()->rt->toPlainText(), after);
}

// The lock on the folder stops new files but leaves the existing one writable. A save that
// overwrote the file in place would therefore succeed and fail this test; the save has to need a
// new file beside the old one.
void TstFrmTry2::failedWriteKeepsTheFile()
{
    writeFile(QStringLiteral("$SrNo$ old text"));
    frmTry2* f = open();
    QVERIFY(f);
    s_->env.sink().clear();
    {
        ReadOnlyFolder folder(QFileInfo(frmTry2::richTextFile()).path());
        // Without a working lock the write would go through and the checks would mean nothing, so
        // the test is skipped.
        if (!folder.locked) QSKIP("this user writes into read-only folders");
        f->Command4->click();
    }
    // The search reports its hit before the save is tried, so the error comes as the second box.
    QCOMPARE(s_->env.sink().boxes.size(), 2);
    QCOMPARE(s_->env.sink().boxes[0].text, QStringLiteral("Word found on line 0"));
    QCOMPARE(s_->env.sink().boxes[1].icon, MsgIcon::Critical);
    QVERIFY2(s_->env.sink().boxes[1].text.contains(QLatin1String("could not be written")), qPrintable(s_->env.sink().boxes[1].text));
    QCOMPARE(test::loggedMethods(), QStringList{"frmTry2.Command4_Click"});
    QCOMPARE(fileBytes(), QByteArray("$SrNo$ old text"));
    // The old file has to be the only one in the folder: a failed save leaves no partial file
    // behind.
    QCOMPARE(QDir(QFileInfo(frmTry2::richTextFile()).path()).entryList(QDir::Files), QStringList{"tmp.Ovik2"});
    QVERIFY(f->isVisible());
}

// A click sets the property on the whole selection unless all of it has the property already; only
// then is it taken off. So bold next to plain becomes all bold, and all bold becomes plain.
void TstFrmTry2::toggles_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("allSet");  // after one click over the whole text
    QTest::newRow("bold on a mixed selection") << "<b>bold</b> plain" << "Command2" << true;
    QTest::newRow("bold off when all bold") << "<b>all bold</b>" << "Command2" << false;
    QTest::newRow("bold on plain text") << "plain" << "Command2" << true;
    QTest::newRow("underline on a mixed selection") << "<u>under</u> plain" << "Command3" << true;
    QTest::newRow("underline off when all underlined") << "<u>all</u>" << "Command3" << false;
}

void TstFrmTry2::toggles()
{
    QFETCH(QString, html);
    QFETCH(QString, command);
    QFETCH(bool, allSet);
    // The wrapper makes each row an HTML document, including the one whose text has no tags.
    writeFile(QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>"));
    frmTry2* f = open();
    QVERIFY(f);
    f->rt->selectAll();
    f->findChild<QPushButton*>(command)->click();
    auto bold = [](const QTextCharFormat& c) { return c.fontWeight() >= QFont::Bold; };
    // Not the same as failing the bold check: with this predicate a single bold character left
    // over fails the row.
    auto plain = [](const QTextCharFormat& c) { return c.fontWeight() < QFont::Bold; };
    auto under = [](const QTextCharFormat& c) { return c.fontUnderline(); };
    auto notUnder = [](const QTextCharFormat& c) { return !c.fontUnderline(); };
    // The + turns each lambda into a plain function pointer; two lambdas have different types and
    // could not share one conditional expression.
    if (command == u"Command2") QVERIFY(allOf(f->rt, allSet ? +bold : +plain));
    else QVERIFY(allOf(f->rt, allSet ? +under : +notUnder));
}

// Steps run over columns and rows 1 to 49. From column 49 of row 1 the next cell is column 1 of
// row 2, and back from column 1 of row 3 is column 49 of row 2. Elsewhere in a row, and at the
// first and last row, the cell stays.
void TstFrmTry2::rowSteps_data()
{
    QTest::addColumn<bool>("next");
    QTest::addColumn<QPoint>("from");  // (column, row) of ListVals
    QTest::addColumn<QPoint>("to");
    QTest::newRow("next from the last column") << true << QPoint(49, 1) << QPoint(1, 2);
    QTest::newRow("next inside a row") << true << QPoint(5, 1) << QPoint(5, 1);
    QTest::newRow("next on the last row") << true << QPoint(49, 49) << QPoint(49, 49);
    QTest::newRow("back from column 1") << false << QPoint(1, 3) << QPoint(49, 2);
    QTest::newRow("back on row 1") << false << QPoint(1, 1) << QPoint(1, 1);
}

void TstFrmTry2::rowSteps()
{
    QFETCH(bool, next);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    writeFile(QStringLiteral("text"));
    frmTry2* f = open();
    QVERIFY(f);
    // setCurrentCell() takes the row first, while the points hold the column in x, hence y before
    // x.
    f->ListVals->setCurrentCell(from.y(), from.x());
    next ? f->SetNextRow() : f->SetPrevRow();
    QCOMPARE(QPoint(f->ListVals->currentColumn(), f->ListVals->currentRow()), to);
}

QTEST_MAIN(TstFrmTry2)
#include "tst_frmtry2.moc"
