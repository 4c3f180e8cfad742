/*
 * Drives dlgUpdate with patch files (.pat, text with scrambled lines) and update files (.upd,
 * SQLite databases holding INF, SYS and DB0), both written into the test's home folder. A test
 * queues a path for the replaced file chooser, clicks cmdPath to have the file read into
 * lstDetails and cmdOK to run it, then checks the message sink, the dialog's result and the
 * databases. Patches and DB0 statements change the company database, SYS statements the system
 * database. init() opens both and creates the table PT, whose n values tell which statements ran.
 */
#include "CompanyDialogs.h"
#include "FileChooser.h"
#include "ModCrypto.h"
#include "Session.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "Updates.h"
#include "dlgUpdate.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::companies;

// Qt Test calls init() and cleanup() around each data row as well as each plain test, so PT starts
// out empty every time.
class TstUpdates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void readsAndRunsPatches_data();
    void readsAndRunsPatches();
    void patchInTheTemplatesSql();
    void failingBatchLeavesTheYearAsItWas();
    void updateFiles_data();
    void updateFiles();
    void failingUpdateLeavesBothDatabases();
    void invalidUpdateFilesAreRefused_data();
    void invalidUpdateFilesAreRefused();
    void theSameFileTwiceRunsTwice();
    void browsing();
    void theFileShownIsTheFileRun();
    void openedThroughTheShell();

private:
    // Lines as stored: the first and every "#" line as they are, the
    // others scrambled.
    QString writePatch(const QString& name, const QStringList& lines, const QByteArray& eol = "\r\n",
                       const QByteArray& tail = {})
    {
        QByteArray out;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& l = lines[i];
            out += (i == 0 || l.startsWith(u'#') ? l : ModCrypto::EnCrypto(l)).toLatin1() + eol;
        }
        return writeBytes(name, out + tail);
    }
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(env_->home()).filePath(name);
        QFile f(path);
        // Ends the whole run: the helper returns a string, so it can't use QVERIFY, which leaves
        // with a bare return.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
        // The QFile destructor closes the file on return, so the bytes are on disk before the
        // dialog opens the path.
        f.write(bytes);
        return path;
    }
    // One statement for SYS or DB0. The text is a QVariant so that a NULL Qry can be stored as
    // well.
    struct Row {
        int srNo;
        QVariant qry;
    };
    // Builds an update file as an SQLite database. INF gets two rows, so a test can tell that the
    // first is the one shown. SYS and DB0 exist even when empty, and their rows go in as listed,
    // not sorted by SrNo, which lets a test prove that running them sorts them.
    QString writeUpdate(const QString& name, const QList<Row>& sys, const QList<Row>& db0, bool withInf = true)
    {
        const QString path = QDir(env_->home()).filePath(name);
        // SQLite would open a file left from before, and CREATE TABLE would then fail on the
        // tables already in it.
        QFile::remove(path);
        ScopedConnection c(ConnectionSpec::sqliteFile(path));
        if (withInf) {
            c->exec(QStringLiteral("CREATE TABLE INF (PatchName text, PatchVersion int, ReleaseDate text, CnComp text, "
                                   "CnDate text, Warnings text)"));
            c->exec(QStringLiteral("INSERT INTO INF VALUES ('Spring update', 3, '2026-05-01', 'All', NULL, 'Back up first')"));
            c->exec(QStringLiteral("INSERT INTO INF VALUES ('Second row', 4, NULL, NULL, NULL, NULL)"));
        }
        for (const char* t : {"SYS", "DB0"}) c->exec(QStringLiteral("CREATE TABLE %1 (SrNo int, Qry text)").arg(QLatin1String(t)));
        for (const Row& r : sys) c->exec(QStringLiteral("INSERT INTO SYS VALUES (?, ?)"), {r.srNo, r.qry});
        for (const Row& r : db0) c->exec(QStringLiteral("INSERT INTO DB0 VALUES (?, ?)"), {r.srNo, r.qry});
        return path;
    }
    // Answers the file dialog with these paths in turn, then cancels.
    void answerFiles(const QStringList& paths)
    {
        answers_ = paths;
        // Runs long after answerFiles() has returned, so it works on members and not on the
        // argument. The null string it gives once the paths are used up stands for Cancel;
        // answerFiles({}) therefore cancels the very next browse.
        shell::setOpenFileChooser([this](const shell::FileRequest& r) {
            requests_ << r;
            return answers_.isEmpty() ? QString() : answers_.takeFirst();
        });
    }
    // Row keys live in Qt::UserRole of column 0. The text of that column is a caption and can
    // differ, as "Release Date" does from the key "ReleaseDate".
    QStringList keys(const dlgUpdate& d) const
    {
        QStringList out;
        for (int i = 0; i < d.lstDetails->topLevelItemCount(); ++i)
            out << d.lstDetails->topLevelItem(i)->data(0, Qt::UserRole).toString();
        return out;
    }
    QString value(const dlgUpdate& d, const QString& key) const
    {
        QTreeWidgetItem* it = d.detailRow(key);
        return it ? it->text(1) : QStringLiteral("<none>");
    }
    int count(const DbConn& c, const QString& table)
    {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // Asks for the table's columns and takes an empty list as "no such table", where a SELECT on a
    // missing table would raise an error.
    bool hasTable(const DbConn& c, const QString& table) { return !c.dialect().columns(c, table).isEmpty(); }
    // Database errors are recognised by the start of the title; the error number after it is not
    // compared.
    bool errorReported() const
    {
        for (const auto& b : env_->sink().boxes)
            if (b.title.startsWith(QStringLiteral("Ovik 2.0 - Error No.="))) return true;
        return false;
    }

    std::unique_ptr<test::TestEnv> env_;
    // Paths still to be handed out, taken from the front.
    QStringList answers_;
    // Requests the chooser has received, cancelled ones included, until a test or init() clears
    // them.
    QList<shell::FileRequest> requests_;
};

// The order counts: the system database has to exist before it is connected to, and a company has
// to be open before PT can be created in it.
void TstUpdates::init()
{
    env_ = std::make_unique<test::TestEnv>();
    SystemDb::ensureDatabase(test::server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    env_->openCompany();
    DbAdmin::executeDdl(cnCompany(), QStringLiteral("CREATE TABLE PT (n int, s nvarchar(50))"));
    // One TstUpdates object serves all the tests, so its members would carry over from the test
    // before.
    requests_.clear();
}

void TstUpdates::cleanup()
{
    // The chooser and the runner are process-wide hooks that hold pointers or references into a
    // test, so they are removed before the session and the environment go.
    shell::setOpenFileChooser({});
    shell::setDialogRunner({});
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    env_.reset();
}

void TstUpdates::readsAndRunsPatches_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("eol");
    QTest::addColumn<QByteArray>("tail");
    // Keys expected in lstDetails, top to bottom.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("ok");
    // Counts batches, not statements. A batch is closed by a line that ends in ";", so two INSERTs
    // on one line make a total of 1.
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("rowsRun");  // n values in PT, in order
    // The text after the colon is kept as written: "[Version: 1]" gives " 1" with its space,
    // "[Version:2]" gives "2".
    QTest::addColumn<QString>("version");

    const QByteArray crlf = "\r\n";
    const QStringList statusOnly{QStringLiteral("File_Status")};
    QTest::newRow("three lines, one batch")
        << QStringList{"#[Version: 1]", "INSERT INTO PT (n, s) ", "VALUES (1, ", "'one');", "#<END>"} << crlf
        << QByteArray() << QStringList{"Version", "File_Status"} << true << 1 << "1" << " 1";
    QTest::newRow("LF endings")
        << QStringList{"#", "INSERT INTO PT (n) VALUES (1);", "INSERT INTO PT (n) VALUES (2);", "#<END>"}
        << QByteArray("\n") << QByteArray() << statusOnly << true << 2 << "1,2" << "<none>";
    QTest::newRow("empty line adds nothing")
        << QStringList{"#", "INSERT INTO PT (n) ", "", "VALUES (7);", "#<END>"} << crlf << QByteArray() << statusOnly
        << true << 1 << "7" << "<none>";
    // A "#" line is passed over once a statement has been read; the same kind of line before the
    // first statement makes the file invalid, as a later row shows.
    QTest::newRow("comment after the first statement")
        << QStringList{"#", "INSERT INTO PT (n) VALUES (1);", "# a note", "INSERT INTO PT (n) VALUES (2);", "#<END>"}
        << crlf << QByteArray() << statusOnly << true << 2 << "1,2" << "<none>";
    QTest::newRow("two statements in one batch")
        << QStringList{"#", "INSERT INTO PT (n) VALUES (1); INSERT INTO PT (n) VALUES (2);", "#<END>"} << crlf
        << QByteArray() << statusOnly << true << 1 << "1,2" << "<none>";
    QTest::newRow("only a warning")
        << QStringList{"#[Warning: back up first]", "INSERT INTO PT (n) VALUES (1);", "#<END>"} << crlf
        << QByteArray() << QStringList{"Warning", "File_Status"} << true << 1 << "1" << "<none>";
    // The tags are listed in a fixed order whatever their order in the line: Patch For stands
    // first in the header but fourth among the rows.
    QTest::newRow("every tag, anywhere in the line")
        << QStringList{"# [Patch For:All][Patch By:Us] [Release Date:1-Apr-2026][Version:2][Warning:None]",
                       "INSERT INTO PT (n) VALUES (1);", "#<END>"}
        << crlf << QByteArray()
        << QStringList{"Version", "Release_Date", "Patch_By", "Patch_For", "Warning", "File_Status"} << true << 1 << "1" << "2";
    // A refused file runs nothing, not even the complete statement at its start, so no row reaches
    // PT.
    QTest::newRow("last statement without ;")
        << QStringList{"#", "INSERT INTO PT (n) VALUES (1);", "INSERT INTO PT (n) VALUES (2)", "#<END>"} << crlf
        << QByteArray() << statusOnly << false << 0 << "" << "<none>";
    QTest::newRow("empty line after the end")
        << QStringList{"#", "INSERT INTO PT (n) VALUES (1);", "#<END>"} << crlf << crlf << statusOnly << false << 0 << "" << "<none>";
    QTest::newRow("no end line") << QStringList{"#", "INSERT INTO PT (n) VALUES (1);"} << crlf << QByteArray()
                                 << statusOnly << false << 0 << "" << "<none>";
    // The end marker is compared with its case.
    QTest::newRow("end in other case") << QStringList{"#", "INSERT INTO PT (n) VALUES (1);", "#<end>"} << crlf
                                       << QByteArray() << statusOnly << false << 0 << "" << "<none>";
    // Refused, yet its version is shown: a tag is read whether or not the line it stands in is a
    // valid header.
    QTest::newRow("header without #")
        << QStringList{"[Version: 1]", "INSERT INTO PT (n) VALUES (1);", "#<END>"} << crlf << QByteArray()
        << QStringList{"Version", "File_Status"} << false << 0 << "" << " 1";
    // The unclosed Warning gets no row and makes the file invalid, while the Version before it is
    // still listed.
    QTest::newRow("tag without ]")
        << QStringList{"#[Version: 2] [Warning: careful", "INSERT INTO PT (n) VALUES (1);", "#<END>"} << crlf
        << QByteArray() << QStringList{"Version", "File_Status"} << false << 0 << "" << " 2";
    QTest::newRow("# line before the first statement")
        << QStringList{"#", "# note", "INSERT INTO PT (n) VALUES (1);", "#<END>"} << crlf << QByteArray() << statusOnly
        << false << 0 << "" << "<none>";
    QTest::newRow("empty file") << QStringList{} << crlf << QByteArray() << statusOnly << false << 0 << "" << "<none>";
}

void TstUpdates::readsAndRunsPatches()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, eol);
    QFETCH(QByteArray, tail);
    QFETCH(QStringList, rows);
    QFETCH(bool, ok);
    QFETCH(int, total);
    QFETCH(QString, rowsRun);
    QFETCH(QString, version);

    const QString path = writePatch(QStringLiteral("fix.pat"), lines, eol, tail);
    answerFiles({path});
    dlgUpdate dlg;
    dlg.show();
    dlg.cmdPath->click();
    QCOMPARE(dlg.txtPath->text(), path);
    QCOMPARE(keys(dlg), rows);
    QCOMPARE(value(dlg, QStringLiteral("File_Status")), ok ? QStringLiteral("OK") : kInvalidFile);
    QTEST(value(dlg, QStringLiteral("Version")), "version");

    // Drops whatever reading the file may have reported, so that the count below belongs to cmdOK
    // alone.
    env_->sink().clear();
    dlg.cmdOK->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QStringList ns;
    QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT n FROM PT ORDER BY n"));
    while (q.next()) ns << q.value(0).toString();
    // The n values joined in order, such as "1,2", or an empty text if nothing ran.
    QCOMPARE(ns.join(u','), rowsRun);
    if (ok) {
        QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("Total %1 changes made successfully.").arg(total));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(value(dlg, QStringLiteral("Changes")), QString::number(total));
    } else {
        // An invalid file is told with the same text as in the list. The dialog stays open and
        // gets no Changes row, unlike a valid file whose batch fails while running, which shows
        // "0".
        QCOMPARE(env_->sink().boxes[0].text, kInvalidFile);
        QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Exclamation);
        QVERIFY(dlg.isVisible());
        QVERIFY(!dlg.detailRow(QStringLiteral("Changes")));
    }
}

void TstUpdates::patchInTheTemplatesSql()
{
    // Two batches make the total of 2: the CREATE spread over four lines and the INSERT over two.
    // The SQL uses SQL Server types, getdate() and bracketed names whichever backend runs the
    // test, and the semicolon inside 'Ravi''s; shop' must not end a batch.
    const QString path = writePatch(
        QStringLiteral("Tables.PAT"),
        {"#[Version: 5]", "CREATE TABLE TAB_Extra (TabSrNo int NOT NULL, Name nvarchar(50), ",
         "Flag bit NOT NULL DEFAULT 0, Amt money, Added datetime DEFAULT getdate(), ",
         "CONSTRAINT PK_TAB_Extra PRIMARY KEY (TabSrNo));", "# rows", "INSERT INTO [TAB_Extra] (TabSrNo, Name, Amt) ",
         "VALUES (1, 'Ravi''s; shop', 12.5);", "#<END>"});
    answerFiles({path});
    dlgUpdate dlg;
    dlg.show();
    dlg.cmdPath->click();
    dlg.cmdOK->click();
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("Total 2 changes made successfully."));
    QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT Name, Flag, Amt FROM TAB_Extra WHERE TabSrNo = 1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Ravi's; shop"));
    // Flag is not in the INSERT, so the 0 comes from the column's default.
    QCOMPARE(q.value(1).toInt(), 0);
    QCOMPARE(q.value(2).toDouble(), 12.5);
}

void TstUpdates::failingBatchLeavesTheYearAsItWas()
{
    // The first two batches are good and the third names a missing table, so the checks below show
    // whether finished work is taken back, CREATE TABLE included.
    const QString path = writePatch(QStringLiteral("bad.pat"),
                                    {"#", "CREATE TABLE TAB_New (TabSrNo int NOT NULL);", "INSERT INTO PT (n) VALUES (1);",
                                     "INSERT INTO NoSuchTable (n) VALUES (1);", "#<END>"});
    answerFiles({path});
    dlgUpdate dlg;
    dlg.show();
    dlg.cmdPath->click();
    QCOMPARE(value(dlg, QStringLiteral("File_Status")), QStringLiteral("OK"));
    // Run twice: the second attempt fails the same way, nothing is left over.
    for (int attempt = 0; attempt < 2; ++attempt) {
        env_->sink().clear();
        dlg.cmdOK->click();
        QVERIFY(errorReported());
        QCOMPARE(env_->sink().boxes.size(), 1);
        QVERIFY(dlg.isVisible());
        // Rejected is 0, which is also the result of a dialog that has not been closed, so
        // isVisible() is needed to tell the two apart.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // The count goes back to 0 although two batches had already run.
        QCOMPARE(value(dlg, QStringLiteral("Changes")), QStringLiteral("0"));
        QVERIFY(!hasTable(cnCompany(), QStringLiteral("TAB_New")));
        QCOMPARE(count(cnCompany(), QStringLiteral("PT")), 0);
    }
    // The connection is usable afterwards.
    cnCompany().exec(QStringLiteral("INSERT INTO PT (n) VALUES (9)"));
    // Just the 9 is there; a row from either failed attempt would raise the count.
    QCOMPARE(count(cnCompany(), QStringLiteral("PT")), 1);
}

void TstUpdates::updateFiles_data()
{
    QTest::addColumn<QVariantList>("sys");  // pairs SrNo, Qry
    QTest::addColumn<QVariantList>("db0");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("sysRows");  // rows of UPDSYS, -1: no table
    QTest::addColumn<QString>("pt");

    const QVariant null;
    // SrNo gives the order of running. The INSERT numbered 2 is stored ahead of the CREATE
    // numbered 1 and would fail if the stored order were used.
    QTest::newRow("SYS only") << QVariantList{2, "INSERT INTO UPDSYS (n) VALUES (1)", 1, "CREATE TABLE UPDSYS (n int)"}
                              << QVariantList{} << 2 << 1 << "";
    // SrNo 1 inserts 1 and SrNo 5 multiplies it by 10, giving 10; in stored order the UPDATE would
    // find no row and PT would hold 1. The NULL between them is not counted, hence 2.
    QTest::newRow("DB0 in order, NULL skipped")
        << QVariantList{} << QVariantList{5, "UPDATE PT SET n = n * 10", 3, null, 1, "INSERT INTO PT (n) VALUES (1)"}
        << 2 << -1 << "10";
    // One SYS row and one DB0 row make 2, though the DB0 row holds two INSERTs. UPDSYS is created
    // but not filled, so it has 0 rows.
    QTest::newRow("both") << QVariantList{1, "CREATE TABLE UPDSYS (n int)"}
                          << QVariantList{1, "INSERT INTO PT (n) VALUES (4); INSERT INTO PT (n) VALUES (5)"} << 2 << 0
                          << "4,5";
    // A file without any statement still succeeds and reports 0 changes.
    QTest::newRow("nothing to run") << QVariantList{1, null} << QVariantList{} << 0 << -1 << "";
}

void TstUpdates::updateFiles()
{
    QFETCH(QVariantList, sys);
    QFETCH(QVariantList, db0);
    QFETCH(int, total);
    QFETCH(int, sysRows);
    QFETCH(QString, pt);
    auto rows = [](const QVariantList& l) {
        QList<Row> out;
        // Takes the flat list two entries at a time, so {2, "INSERT…", 1, "CREATE…"} becomes two
        // Rows.
        for (qsizetype i = 0; i + 1 < l.size(); i += 2) out << Row{l[i].toInt(), l[i + 1]};
        return out;
    };
    const QString path = writeUpdate(QStringLiteral("spring.upd"), rows(sys), rows(db0));
    answerFiles({path});
    dlgUpdate dlg;
    dlg.show();
    dlg.cmdPath->click();
    // The keys are not quite the column names: PatchVersion is listed as Version. A NULL such as
    // CnDate keeps its row and shows an empty text.
    QCOMPARE(keys(dlg), (QStringList{"PatchName", "Version", "ReleaseDate", "CnComp", "CnDate", "Warnings"}));
    QCOMPARE(value(dlg, QStringLiteral("PatchName")), QStringLiteral("Spring update"));
    // The value of the first INF row; the second row holds 4.
    QCOMPARE(value(dlg, QStringLiteral("Version")), QStringLiteral("3"));
    QCOMPARE(value(dlg, QStringLiteral("CnDate")), QString());
    QCOMPARE(dlg.detailRow(QStringLiteral("ReleaseDate"))->text(0), QStringLiteral("Release Date"));

    dlg.cmdOK->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("Total %1 changes made successfully.").arg(total));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // With -1 the table must not exist at all, so counting its rows would itself fail.
    if (sysRows < 0) QVERIFY(!hasTable(cnSystem(), QStringLiteral("UPDSYS")));
    else QCOMPARE(count(cnSystem(), QStringLiteral("UPDSYS")), sysRows);
    QStringList ns;
    QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT n FROM PT ORDER BY n"));
    while (q.next()) ns << q.value(0).toString();
    QCOMPARE(ns.join(u','), pt);
}

void TstUpdates::failingUpdateLeavesBothDatabases()
{
    // Both SYS statements and the first DB0 statement succeed before the last one fails, so work
    // has to be undone in two databases on separate connections. The capitals in "bad.UPD" also
    // show that the extension is matched without regard to case.
    const QString path = writeUpdate(QStringLiteral("bad.UPD"),
                                     {{1, QStringLiteral("CREATE TABLE UPDSYS (n int)")},
                                      {2, QStringLiteral("INSERT INTO UPDSYS (n) VALUES (1)")}},
                                     {{1, QStringLiteral("INSERT INTO PT (n) VALUES (1)")},
                                      {2, QStringLiteral("INSERT INTO Nowhere (n) VALUES (1)")}});
    answerFiles({path});
    dlgUpdate dlg;
    dlg.show();
    dlg.cmdPath->click();
    dlg.cmdOK->click();
    QVERIFY(errorReported());
    QVERIFY(dlg.isVisible());
    QCOMPARE(value(dlg, QStringLiteral("Changes")), QStringLiteral("0"));
    QVERIFY(!hasTable(cnSystem(), QStringLiteral("UPDSYS")));
    QCOMPARE(count(cnCompany(), QStringLiteral("PT")), 0);
}

void TstUpdates::invalidUpdateFilesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text named .upd") << "text";
    QTest::newRow("no INF") << "noinf";
    QTest::newRow("SYS without Qry") << "nocolumn";
}

void TstUpdates::invalidUpdateFilesAreRefused()
{
    QFETCH(QString, kind);
    QString path;
    if (kind == u"text") {
        // Readable SQL under an .upd name: the extension has it taken for an update file, and its
        // content then fails as a database.
        path = writeBytes(QStringLiteral("fake.upd"), "INSERT INTO PT (n) VALUES (1);\r\n");
    } else {
        // The DB0 statement is a good one, so an empty PT at the end means that the file was
        // refused as a whole.
        path = writeUpdate(QStringLiteral("part.upd"), {}, {{1, QStringLiteral("INSERT INTO PT (n) VALUES (1)")}},
                           kind != u"noinf");
        // writeUpdate() gives SYS both columns, so the table is replaced afterwards to lose Qry.
        if (kind == u"nocolumn") {
            ScopedConnection c(ConnectionSpec::sqliteFile(path));
            c->exec(QStringLiteral("DROP TABLE SYS"));
            c->exec(QStringLiteral("CREATE TABLE SYS (SrNo int)"));
        }
    }
    answerFiles({path});
    dlgUpdate dlg;
    dlg.show();
    dlg.cmdPath->click();
    // A file of the wrong shape is told as an invalid file, not as a database error.
    QVERIFY(!errorReported());
    QCOMPARE(keys(dlg), QStringList{QStringLiteral("File_Status")});
    QCOMPARE(value(dlg, QStringLiteral("File_Status")), kInvalidFile);
    dlg.cmdOK->click();
    QCOMPARE(env_->sink().boxes.value(0).text, kInvalidFile);
    QCOMPARE(env_->sink().boxes.value(0).icon, MsgIcon::Exclamation);
    QVERIFY(dlg.isVisible());
    QCOMPARE(count(cnCompany(), QStringLiteral("PT")), 0);
    // Left as it was: the file is not held open.
    QVERIFY(QFile::remove(path));
}

void TstUpdates::theSameFileTwiceRunsTwice()
{
    // The patch inserts 1 and the update inserts 2, so the two counts at the end tell the kinds
    // apart.
    const QString patch = writePatch(QStringLiteral("again.pat"), {"#", "INSERT INTO PT (n) VALUES (1);", "#<END>"});
    const QString update = writeUpdate(QStringLiteral("again.upd"), {}, {{1, QStringLiteral("INSERT INTO PT (n) VALUES (2)")}});
    for (const QString& path : {patch, patch, update, update}) {
        answerFiles({path});
        // A fresh dialog for each pass, since an accepted one has closed.
        dlgUpdate dlg;
        dlg.show();
        dlg.cmdPath->click();
        dlg.cmdOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM PT WHERE n = 1")).toInt(), 2);
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM PT WHERE n = 2")).toInt(), 2);
}

void TstUpdates::browsing()
{
    rs().LastFolder = env_->home();
    const QString patch = writePatch(QStringLiteral("one.pat"), {"#[Version:1]", "INSERT INTO PT (n) VALUES (1);", "#<END>"});
    // Has a patch's header and end line, so the extension is all that keeps it from being taken.
    const QString other = writeBytes(QStringLiteral("notes.txt"), "#\r\n#<END>\r\n");
    // Neither kind: nothing changes, and Update browses.
    answerFiles({other});
    dlgUpdate dlg;
    dlg.show();
    dlg.cmdPath->click();
    QCOMPARE(dlg.lstDetails->topLevelItemCount(), 0);
    QCOMPARE(dlg.txtPath->text(), QString());
    // With no file listed, this click browses. It makes the second request after cmdPath's, and as
    // the one queued path is used up, it ends as a cancelled browse.
    dlg.cmdOK->click();
    QCOMPARE(requests_.size(), 2);
    const shell::FileRequest& r = requests_.first();
    QCOMPARE(r.title, QStringLiteral("Select Patch File for Ovik ver 2.0"));
    QCOMPARE(r.filters, (QStringList{"All Files (*.*)", "Patch (*.pat)", "Update Files (*.upd)"}));
    QCOMPARE(r.selectedFilter, QStringLiteral("Update Files (*.upd)"));
    QCOMPARE(r.folder, env_->home());
    QVERIFY(env_->sink().boxes.isEmpty());

    // A cancelled browse keeps the list, and Update browses again.
    answerFiles({patch});
    dlg.cmdPath->click();
    QCOMPARE(value(dlg, QStringLiteral("Version")), QStringLiteral("1"));
    answerFiles({});
    dlg.cmdPath->click();
    QCOMPARE(value(dlg, QStringLiteral("Version")), QStringLiteral("1"));
    requests_.clear();
    // After the cancelled browse the list still shows the patch, but this click asks for a file
    // again instead of running it; PT therefore stays empty.
    dlg.cmdOK->click();
    QCOMPARE(requests_.size(), 1);
    QCOMPARE(count(cnCompany(), QStringLiteral("PT")), 0);
    // Cancel runs nothing.
    dlg.cmdCancel->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(count(cnCompany(), QStringLiteral("PT")), 0);
}

void TstUpdates::theFileShownIsTheFileRun()
{
    const QString first = writePatch(QStringLiteral("first.pat"), {"#[Version:1]", "INSERT INTO PT (n) VALUES (1);", "#<END>"});
    const QString second = writePatch(QStringLiteral("second.pat"), {"#[Version:2]", "INSERT INTO PT (n) VALUES (2);", "#<END>"});
    answerFiles({first});
    dlgUpdate dlg;
    dlg.show();
    dlg.cmdPath->click();
    // A typed name is read first and runs only at the next Update.
    dlg.txtPath->setText(second);
    // The typed path is not the file in the list, so this click reads second.pat and shows it,
    // without running anything or giving a message.
    dlg.cmdOK->click();
    QCOMPARE(value(dlg, QStringLiteral("Version")), QStringLiteral("2"));
    QCOMPARE(count(cnCompany(), QStringLiteral("PT")), 0);
    QVERIFY(env_->sink().boxes.isEmpty());
    // Path and list agree now, so the file runs. PT ends with the 2 of second.pat and nothing of
    // first.pat.
    dlg.cmdOK->click();
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT n FROM PT")).toInt(), 2);
    QCOMPARE(count(cnCompany(), QStringLiteral("PT")), 1);
}

void TstUpdates::openedThroughTheShell()
{
    registerWindows();
    auto& reg = shell::WindowRegistry::instance();
    const auto up = reg.requirement(QStringLiteral("dlgUpdate"));
    const auto st = reg.requirement(QStringLiteral("dlgCompStat"));
    // A company right is a position in the grant text, counted from 1: "111111011" has its 0 in
    // position 7 and so lacks this one.
    QCOMPARE(up.companyRight, 7);
    QVERIFY(up.needsCompany);
    QCOMPARE(st.companyRight, 2);
    QVERIFY(st.needsCompany);

    QStringList shown;
    // Returns Rejected throughout, yet open() gives true below: its result tells whether the
    // window was let open, not how it was closed.
    shell::setDialogRunner([&](QDialog& d) {
        shown << d.objectName();
        return int(QDialog::Rejected);
    });
    shell::Session& s = shell::Session::instance();
    s.signIn({3, QStringLiteral("Admin"), QStringLiteral("111111111")});
    // The user holds all nine rights here, so the missing year is the reason for the refusal.
    QVERIFY(!reg.open(QStringLiteral("dlgUpdate")));  // no year open
    shell::YearEntry y;
    y.fyid = 1;
    s.openCompany(y);
    QVERIFY(reg.open(QStringLiteral("dlgUpdate")));
    QVERIFY(reg.open(QStringLiteral("dlgCompStat")));
    s.signIn({3, QStringLiteral("Admin"), QStringLiteral("111111011")});
    // The year is opened again so that right 7 is the one thing lacking.
    s.openCompany(y);
    QVERIFY(!reg.open(QStringLiteral("dlgUpdate")));  // right 7 not held
    // Two names for four calls of open(): a refused window doesn't reach the runner.
    QCOMPARE(shown, (QStringList{"dlgUpdate", "dlgCompStat"}));
}

QTEST_MAIN(TstUpdates)
#include "tst_updates.moc"
