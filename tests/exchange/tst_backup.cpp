/*
 * Takes a company year through backup and restore and checks that what comes back equals what went
 * in, row by row and index by index, and that a refused or failed attempt changes nothing. A
 * typical test builds a year with fixtureYear(), writes it to an .ovb file with backUp(), and then
 * picks the file in a restore dialog or hands it to RunRestore(). The file is itself an SQLite
 * database, so tests open it like any other connection to inspect it or to spoil it with SQL.
 * Messages that would be shown to the user collect in the environment's sink, which has to be
 * cleared before the step whose messages are to be compared. The same tests serve PostgreSQL and
 * SQLite, hence the helpers that bring values, names and row order to one form.
 */
#include "BackupFile.h"
#include "Conversions.h"
#include "DeleteYear.h"
#include "Locks.h"
#include "MDIMain.h"
#include "FileChooser.h"
#include "FinancialYears.h"
#include "NewCompanyYear.h"
#include "OviksBackup.h"
#include "OviksRestore.h"
#include "Paths.h"
#include "SQLScripter.h"
#include "RunState.h"
#include "Session.h"
#include "Settings.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "Transaction.h"
#include "YearTemplate.h"
#include "dlgBackup.h"
#include "dlgExportTally.h"
#include "dlgRestore.h"

#include <QDateEdit>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUuid>
#include <QToolButton>
#include <QtTest>

using namespace ovik;
using namespace ovik::exchange;
using namespace ovik::companies;

namespace {

// A value as both backends give it back: decimals without trailing zeros,
// dates in ISO form, NULL apart from empty text.
QString canon(const QVariant& v)
{
    // Tested before anything is turned into text: a null variant also gives an empty string, so a
    // lost NULL would otherwise pass for ''.
    if (v.isNull()) return QStringLiteral("<NULL>");
    // A moment at midnight is written as the date alone, so a backend that returns a date and one
    // that returns a date with 00:00:00 compare equal. 2026-05-06 10:20:30 keeps its time.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate) : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // Ten fixed decimals keep a double out of exponent form, so the zero stripping below can work
    // on it: 0.1 becomes 0.1000000000 and then 0.1.
    QString s = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 10) : v.toString();
    static const QRegularExpression number(QStringLiteral("^-?\\d+\\.\\d+$"));
    // Only text with a decimal point is shortened, so 100 keeps its zeros. The rule looks at the
    // text and not at the column type: the version text 2.0150 becomes 2.015 too, on both sides of
    // a comparison alike.
    if (number.match(s).hasMatch()) {
        while (s.endsWith(u'0')) s.chop(1);
        // A whole number such as 2.0000 has been cut to "2." by now and loses the point as well.
        if (s.endsWith(u'.')) s.chop(1);
    }
    // Does for dates that arrive as text what the branch above does for typed ones:
    // 2026-04-05T00:00:00.000 becomes 2026-04-05. With any other time the pattern doesn't match
    // and the text stays as it is.
    static const QRegularExpression dateTime(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d)[ T]00:00:00(\\.000)?$"));
    if (auto m = dateTime.match(s); m.hasMatch()) s = m.captured(1);
    return s;
}

// Every table of a database, names in lower case, each a sorted list of
// its rows with the columns sorted by name.
QMap<QString, QStringList> contents(const DbConn& c)
{
    // The result is keyed by table name, so two databases can be compared whatever order their
    // tables are listed in.
    QMap<QString, QStringList> out;
    for (const QString& t : c.dialect().tables(c)) {
        QStringList rows;
        QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM ") + t);
        const QSqlRecord r = q.record();
        // Each name is paired with its position in the query, so after sorting by name the value
        // is still fetched from the right column. Without the sort, two databases that hold their
        // columns in a different order would seem to differ in every row.
        QList<QPair<QString, int>> cols;
        for (int i = 0; i < r.count(); ++i) cols.append({r.fieldName(i).toLower(), i});
        std::sort(cols.begin(), cols.end());
        while (q.next()) {
            QStringList cells;
            for (const auto& [name, i] : cols) cells << name + u'=' + canon(q.value(i));
            rows << cells.join(u'|');
        }
        // A SELECT without ORDER BY promises no order, so the rows are sorted here. Duplicate rows
        // stay in the list, which means that a row restored twice shows up as a difference.
        rows.sort();
        out.insert(t.toLower(), rows);
    }
    return out;
}

// The indexes made by name (those of the keys aside), in lower case.
QStringList indexNames(const DbConn& c)
{
    QStringList out;
    // On PostgreSQL an index behind a key or unique constraint carries the constraint's name and
    // is left out by it. On SQLite the indexes made automatically for keys have no SQL text. What
    // remains on both sides is what a CREATE INDEX made.
    QSqlQuery q = c.exec(c.backend() == Backend::PostgreSQL
                             ? QStringLiteral("SELECT lower(indexname) FROM pg_indexes WHERE schemaname = current_schema() "
                                              "AND indexname NOT IN (SELECT conname FROM pg_constraint)")
                             : QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
    while (q.next()) out << q.value(0).toString();
    out.sort();
    return out;
}

// The tables whose rows differ, with the first difference.
QStringList differences(const QMap<QString, QStringList>& a, const QMap<QString, QStringList>& b)
{
    QStringList out;
    // The tables of both sides are gone through, so one that only the second database has is
    // looked at too.
    QStringList tables = a.keys() + b.keys();
    tables.removeDuplicates();
    for (const QString& t : tables) {
        if (a.value(t) == b.value(t)) continue;
        const QStringList x = a.value(t), y = b.value(t);
        QString first;
        // Runs to the longer of the two lists. value() gives an empty string past the end, so a
        // row that only one side has is reported against nothing. With rows A, C and A, B, C the
        // first difference is "C <> B".
        for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i)
            if (x.value(i) != y.value(i)) {
                first = x.value(i) + QStringLiteral(" <> ") + y.value(i);
                break;
            }
        // A table that one side lacks altogether is reported as missing, since a row of it would
        // not tell the reader what happened.
        out << t + QStringLiteral(": ") + (a.contains(t) && b.contains(t) ? first : QStringLiteral("missing"));
    }
    return out;
}

}  // namespace

// QtTest calls init() and cleanup() around every test function and around every row of a
// data-driven one, so no test may count on a database, a file or a box left by another.
class TstBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void proposedNames_data();
    void proposedNames();
    void windowsAreRegistered();
    void roundTripKeepsEveryRow();
    void backupIsOneMoment();
    void backupRefusesAndLeavesNothing();
    void backupThroughTheDialog();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void restoreOverTheYear();
    void restoreRefusals();
    void comingInWhileTheQuestionWaits();
    void restoreHoldsTheYear();
    void failingScriptChangesNothing();
    void fileChangedAfterItsCheck();
    void restoreAsNewAndKnownCompany();
    void restoreIntoEmptySystem();

private:
    // Kept apart from init() because restoreIntoEmptySystem() needs the same preparation a second
    // time, after replacing the environment.
    void setUpSystem()
    {
        test::prepareNewCompany();
    }
    // The year runs from 1 April of the given year to 31 March of the next: 2026 gives 2026-04-01
    // to 2027-03-31. The apostrophe in the name and the line break in the address are there to be
    // carried through SQL scripts and the file.
    YearDetails details(const QString& sName = QStringLiteral("ABC"), int year = 2026) const
    {
        YearDetails d = test::newCompanyDetails(sName, QStringLiteral("Ravi's Traders"), QDate(year, 4, 1), QDate(year + 1, 3, 31));
        d.address = QStringLiteral("12 M.G. Road\nPune");
        return d;
    }
    // A year with what a backup must keep: apostrophes, NULLs and empty
    // texts, dates, 0.1 amounts, a view, and a table the object list does
    // not name.
    qint32 fixtureYear(const QString& sName = QStringLiteral("ABC"), int year = 2026)
    {
        // The id returned is also the database's name: year 1 lies in DB1. The tests build that
        // name again wherever they connect.
        const qint32 id = test::makeYear(details(sName, year));
        ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB") + QString::number(id)));
        // The table has a column for each kind of type the file must describe, besides a named
        // key, a named index and a view. PatchView keeps rows with PtAmt above 0, so of the three
        // rows below it shows two, 1 and 3; the NULL amount drops out.
        DbAdmin::executeDdl(y.conn(), QStringLiteral(
            "CREATE TABLE PatchTab (PtID int NOT NULL, PtName nvarchar(40), PtNote ntext, PtDate datetime, "
            "PtAmt money, PtRate decimal(18,4), PtFlag bit, CONSTRAINT PK_PatchTab PRIMARY KEY (PtID));"
            "CREATE INDEX IX_PatchTab_Name ON PatchTab (PtName);"
            "CREATE VIEW PatchView AS SELECT PtID, PtName, PtAmt FROM PatchTab WHERE PtAmt > 0"));
        // A null of type QString is bound as NULL, whereas an empty string would be stored as ''.
        // Row 1 has the empty text and row 2 the NULL in PtNote, so the tests can tell the two
        // apart.
        const QVariant null(QMetaType::fromType<QString>());
        QSqlQuery ins = y->prepare(QStringLiteral("INSERT INTO PatchTab (PtID, PtName, PtNote, PtDate, PtAmt, PtRate, PtFlag) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // The amounts are bound as text, so 0.1 and 1234.5678 are not first rounded to a binary
        // fraction on their way into the database.
        y->execPrepared(ins, {1, QStringLiteral("Ravi's 'quoted'"), QStringLiteral(""), QDate(2026, 4, 5),
                              QStringLiteral("0.1"), QStringLiteral("1234.5678"), 1});
        y->execPrepared(ins, {2, null, null, null, null, null, 0});
        // Has what row 1 doesn't: a line break inside a text, a date with a time of day, and a
        // negative rate in the last decimal that decimal(18,4) holds.
        y->execPrepared(ins, {3, QStringLiteral("O'Neil"), QStringLiteral("line\nbreak"), QDateTime(QDate(2026, 5, 6), QTime(10, 20, 30)),
                              QStringLiteral("0.3"), QStringLiteral("-0.0001"), 0});
        // The UPDATE does nothing if the year has no such row yet, hence the look afterwards and
        // the INSERT. Either way the year ends with version 2.0150, whose last zero the file has
        // to keep.
        y->exec(QStringLiteral("UPDATE info SET iValue = '2.0150' WHERE iTitle = 'Update Version'"));
        if (!y->scalar(QStringLiteral("SELECT 1 FROM info WHERE iTitle = 'Update Version'")).isValid())
            y->exec(QStringLiteral("INSERT INTO info (iTitle, iValue, SrNo) VALUES ('Update Version', '2.0150', 1)"));
        return id;
    }
    QString backupFolder() const { return QDir(Paths::programFolder()).filePath(QStringLiteral("Backup")); }
    // Gives the full path of the file, or an empty string if the backup was refused; callers that
    // depend on the file check for that.
    QString backUp(qint32 fyid, const QString& name = QStringLiteral("year.ovb"))
    {
        QDir().mkpath(backupFolder());
        const bool ok = OviksBackup::BackupOviks(YearServer(cnSystem(), fyid), QStringLiteral("DB") + QString::number(fyid),
                                                 name, backupFolder());
        // Puts the reason into the test log. If no box was shown the index is -1, for which
        // value() returns an empty box instead of failing.
        if (!ok) qWarning() << env_->sink().boxes.value(env_->sink().boxes.size() - 1).text;
        return ok ? QDir(backupFolder()).filePath(name) : QString();
    }
    // Picks the file in a fresh restore dialog; the boxes shown so far are cleared.
    std::unique_ptr<dlgRestore> pick(const QString& path)
    {
        // The path is captured by value because the chooser outlives this call: it stays in place
        // until another is set or cleanup() takes it away.
        shell::setOpenFileChooser([path](const shell::FileRequest&) { return path; });
        auto d = std::make_unique<dlgRestore>();
        d->show();
        // Cleared after the dialog is shown and before the click, so boxTexts() afterwards starts
        // with what picking the file has said.
        env_->sink().clear();
        d->cmdPath->click();
        return d;
    }
    // For any query that gives one whole number, not just COUNT(*): the tests also read a single
    // DefComp or FYID with it.
    int count(const DbConn& c, const QString& sql, const QVariantList& binds = {})
    {
        return c.scalar(sql, binds).toInt();
    }
    QStringList boxTexts() const { return env_->sink().texts(); }
    // Owns the test's databases and its message sink. Connections to the databases are locals of
    // the test functions, so they are closed before cleanup() lets go of this.
    std::unique_ptr<test::TestEnv> env_;
};

void TstBackup::init()
{
    // The environment comes first, as the system is prepared inside it.
    env_ = std::make_unique<test::TestEnv>();
    setUpSystem();
}

void TstBackup::cleanup()
{
    // The three hooks are set for the whole process and may hold lambdas that refer to locals of
    // the test just ended. They are emptied before the environment goes, so that no later test
    // calls one.
    shell::setDialogRunner({});
    shell::setOpenFileChooser({});
    shell::setSaveFileChooser({});
    env_.reset();
}

void TstBackup::proposedNames_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // An empty pattern stands for the default one, which the next row writes out; both must give
    // the same name. Month and day have two digits: 5 April 2007 becomes 20070405.
    QTest::newRow("default") << QString() << QStringLiteral("BACKUP_ABC_20070405");
    QTest::newRow("the default written out") << QStringLiteral("BACKUP_{SHORTNAME}_{YEAR}{MONTH}{DAY}")
                                             << QStringLiteral("BACKUP_ABC_20070405");
    // Placeholders are matched with their letter case, so {year} is ordinary text here while
    // {SHORTNAME} beside it is replaced.
    QTest::newRow("other letter case stays") << QStringLiteral("{year}-{SHORTNAME}") << QStringLiteral("{year}-ABC");
    QTest::newRow("a placeholder twice") << QStringLiteral("{DAY}{SHORTNAME}{DAY}") << QStringLiteral("05ABC05");
    QTest::newRow("no placeholder") << QStringLiteral("Fixed") << QStringLiteral("Fixed");
}

void TstBackup::proposedNames()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(ProposedName(pattern, QStringLiteral("ABC"), QDate(2007, 4, 5)), expected);
}

void TstBackup::windowsAreRegistered()
{
    // Called by the test itself, so that the two lookups below depend on this function alone.
    ovik::exchange::registerWindows();
    QVERIFY(shell::WindowRegistry::instance().has(keys::dlgBackup));
    QVERIFY(shell::WindowRegistry::instance().has(keys::dlgRestore));
}

void TstBackup::roundTripKeepsEveryRow()
{
    const qint32 id = fixtureYear();
    // The whole trip is year, first file, RT_MID, second file, RT_END. Comparing both databases
    // with the original shows at which half something was lost.
    const QString first = backUp(id, QStringLiteral("first.ovb"));
    QVERIFY(!first.isEmpty());
    // One file, no side files.
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files), QStringList{QStringLiteral("first.ovb")});
    {
        ScopedConnection f(ConnectionSpec::sqliteFile(first, true));
        // I_T describes the columns of the tables, one row each. The name is lowered because
        // PostgreSQL folds unquoted names to lower case.
        QSqlQuery it = f->exec(QStringLiteral("SELECT IDataType, ISize, IPrecision, IScale, INull, IPKey, IPosition FROM I_T "
                                              "WHERE lower(ITableName) = 'patchtab' ORDER BY IPosition"));
        QStringList cols;
        while (it.next()) {
            QStringList c;
            for (int i = 0; i < 7; ++i) c << canon(it.value(i));
            cols << c.join(u',');
        }
        // Reads as type, size, precision, scale, nullable, key, position. nvarchar(40) fills just
        // the size, decimal(18,4) just precision and scale. PtID is the one column declared NOT
        // NULL and so the one with 0 in the fifth place.
        QCOMPARE(cols, (QStringList{"int,<NULL>,<NULL>,<NULL>,0,<NULL>,1", "nvarchar,40,<NULL>,<NULL>,1,<NULL>,2",
                                    "ntext,<NULL>,<NULL>,<NULL>,1,<NULL>,3", "datetime,<NULL>,<NULL>,<NULL>,1,<NULL>,4",
                                    "money,<NULL>,<NULL>,<NULL>,1,<NULL>,5", "decimal,<NULL>,18,4,1,<NULL>,6",
                                    "bit,<NULL>,<NULL>,<NULL>,1,<NULL>,7"}));
    }
    const DbAdmin here = env_->admin();
    QMap<QString, QStringList> original;
    QStringList indexes;
    {
        ScopedConnection y(here.connectionTo(QStringLiteral("DB") + QString::number(id)));
        original = contents(y.conn());
        indexes = indexNames(y.conn());
    }
    // Makes sure that there is something to compare: were indexNames() to find nothing, the
    // comparisons of the index lists below would hold between empty lists.
    QVERIFY(indexes.contains(QStringLiteral("uq_units_unitname")) && indexes.contains(QStringLiteral("ix_patchtab_name")));
    // Through a year of the other backend (or a second one of this) and back.
    const Backend other = test::backend() == Backend::PostgreSQL ? Backend::SQLite : Backend::PostgreSQL;
    // SQLite needs no server, so from PostgreSQL the crossing is possible in any case. From SQLite
    // it takes a PostgreSQL host named in the environment; without one the middle database is a
    // second one on the test's own server.
    const bool cross = other == Backend::SQLite || !qEnvironmentVariable("OVIK_TEST_PGHOST").isEmpty();
    const DbAdmin there(cross ? test::serverFor(other) : test::server());
    const BackupContents one = ReadBackupFile(first);
    QVERIFY2(one.ok(), qPrintable(one.fault));
    QCOMPARE(one.updateVersion, QStringLiteral("2.0150"));
    there.create(QStringLiteral("RT_MID"));
    {
        ScopedConnection mid(there.connectionTo(QStringLiteral("RT_MID")));
        // The name passed is that of the original year and not RT_MID, since the restored rows are
        // compared with the original's right after this.
        QVERIFY(OviksRestore::RestoreOviks(mid.conn(), QStringLiteral("DB") + QString::number(id), one, one.name));
        { const QStringList dd = differences(contents(mid.conn()), original); QVERIFY2(dd.isEmpty(), qPrintable(dd.join(u'\n'))); }
        QCOMPARE(indexNames(mid.conn()), indexes);
        // Running the view shows that its script was not merely stored but works on the restored
        // table, and that the quotes in row 1 came through.
        QCOMPARE(mid->scalar(QStringLiteral("SELECT PtName FROM PatchView WHERE PtID = 1")).toString(),
                 QStringLiteral("Ravi's 'quoted'"));
    }
    // The middle year backs up as a year of its own.
    const QString second = QDir(backupFolder()).filePath(QStringLiteral("second.ovb"));
    {
        const QString saved = Config::DatabasePrefix();
        const Backend was = test::backend();
        // The middle database may belong to the other backend, so the configured type is switched
        // for the length of this one call. It is put back before ok is checked, because a failing
        // QVERIFY leaves the function at once and the wrong type would remain for the tests after
        // it.
        Config::setDBType(there.server().backend);
        const bool ok = OviksBackup::CreateMDB(there.server(), QStringLiteral("RT_MID"), second);
        Config::setDBType(was);
        QVERIFY(ok);
        Q_UNUSED(saved);
    }
    const BackupContents two = ReadBackupFile(second);
    QVERIFY2(two.ok(), qPrintable(two.fault));
    here.create(QStringLiteral("RT_END"));
    ScopedConnection end(here.connectionTo(QStringLiteral("RT_END")));
    // The second file was written from the other backend where one was at hand, so equality with
    // the original here covers both directions.
    QVERIFY(OviksRestore::RestoreOviks(end.conn(), QStringLiteral("DB") + QString::number(id), two, two.name));
    { const QStringList dd = differences(contents(end.conn()), original); QVERIFY2(dd.isEmpty(), qPrintable(dd.join(u'\n'))); }
    QCOMPARE(indexNames(end.conn()), indexes);
    // The keys hold as they did.
    QVERIFY_THROWS_EXCEPTION(OvikException, end->exec(QStringLiteral("INSERT INTO PatchTab (PtID) VALUES (1)")));
    // Casting to text shows the digits as the database holds them: PostgreSQL gives four decimals,
    // SQLite what was stored.
    QCOMPARE(end->scalar(QStringLiteral("SELECT CAST(PtAmt AS VARCHAR(20)) FROM PatchTab WHERE PtID = 1")).toString().left(6),
             test::backend() == Backend::PostgreSQL ? QStringLiteral("0.1000") : QStringLiteral("0.1"));
    // A NULL reads as an empty string through toString(), so comparing the texts alone would not
    // do. Row 2 must be null, row 1 must be empty and not null.
    QVERIFY(end->scalar(QStringLiteral("SELECT PtNote FROM PatchTab WHERE PtID = 2")).isNull());
    QCOMPARE(end->scalar(QStringLiteral("SELECT PtNote FROM PatchTab WHERE PtID = 1")).toString(), QString(""));
    QVERIFY(!end->scalar(QStringLiteral("SELECT PtNote FROM PatchTab WHERE PtID = 1")).isNull());
    QCOMPARE(end->scalar(QStringLiteral("SELECT COUNT(*) FROM PatchView")).toInt(), 2);
    // In a crossing RT_MID lies on the other backend's server and not on the test's own, so the
    // test removes it itself.
    if (cross) there.drop(QStringLiteral("RT_MID"));
}

void TstBackup::backupIsOneMoment()
{
    const qint32 id = fixtureYear();
    const QString db = QStringLiteral("DB") + QString::number(id);
    {
        ScopedConnection y(env_->admin().connectionTo(db));
        // One name sorts before the year's other tables and one after them, so in a copy made by
        // name everything else lies between the two.
        DbAdmin::executeDdl(y.conn(), QStringLiteral("CREATE TABLE AAA_First (v nvarchar(10)); CREATE TABLE ZZZ_Last (v nvarchar(10))"));
        y->exec(QStringLiteral("INSERT INTO AAA_First (v) VALUES ('before')"));
        y->exec(QStringLiteral("INSERT INTO ZZZ_Last (v) VALUES ('before')"));
    }
    // CreateMDB() is called directly in this test, so the scripts are taken first, now that the
    // year has gained two tables.
    QVERIFY(SQLScripter::Script(db));
    QDir().mkpath(backupFolder());
    const QString path = QDir(backupFolder()).filePath(QStringLiteral("moment.ovb"));
    bool written = false;
    // Another user commits to both tables while the first one is being copied.
    auto writer = [&](const QString&, qint64, qint64) {
        // The callback comes again and again during the copy. The flag is raised before the
        // writing starts, so the change is made once.
        if (written) return;
        written = true;
        ScopedConnection other(env_->admin().connectionTo(db));
        // Both updates become visible together. A file with "before" in one table and "after" in
        // the other would therefore show a state the year was never in.
        TransactionScope tx(other.conn());
        other->exec(QStringLiteral("UPDATE AAA_First SET v = 'after'"));
        other->exec(QStringLiteral("UPDATE ZZZ_Last SET v = 'after'"));
        tx.commit();
    };
    QVERIFY(OviksBackup::CreateMDB(YearServer(cnSystem(), id), db, path, writer));
    // Without this the test would also pass if the callback had not been called, since both tables
    // would then simply hold "before".
    QVERIFY(written);
    ScopedConnection f(ConnectionSpec::sqliteFile(path, true));
    QCOMPARE(f->scalar(QStringLiteral("SELECT v FROM AAA_First")).toString(), QStringLiteral("before"));
    QCOMPARE(f->scalar(QStringLiteral("SELECT v FROM ZZZ_Last")).toString(), QStringLiteral("before"));
    ScopedConnection y(env_->admin().connectionTo(db));
    // The other user's commit did go through during the copy. The file holds the old state because
    // it was read as of one moment, not because the writer was kept out.
    QCOMPARE(y->scalar(QStringLiteral("SELECT v FROM ZZZ_Last")).toString(), QStringLiteral("after"));
}

void TstBackup::backupRefusesAndLeavesNothing()
{
    const qint32 a = fixtureYear();
    // A second year of the same company, starting in April 2027, to be the open one while the
    // first is backed up.
    const qint32 b = test::makeYear(details(QStringLiteral("ABC"), 2027), false);
    // Year B is open; backing up A leaves it so.
    env_->openCompany(QStringLiteral("DB") + QString::number(b));
    // Remembered now so the end of the test can show that neither the run state nor the company
    // connection was moved to year A by its backups.
    const QString openName = rs().CurDBName;
    QDir().mkpath(backupFolder());
    const QString path = QDir(backupFolder()).filePath(QStringLiteral("a.ovb"));
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    // An existing file is never replaced.
    QVERIFY(!OviksBackup::BackupOviks(YearServer(cnSystem(), a), QStringLiteral("DB") + QString::number(a),
                                      QStringLiteral("a.ovb"), backupFolder()));
    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("keep me"));
    again.close();
    QFile::remove(path);
    // A copy that fails half-way leaves no file, temporary or not.
    env_->sink().clear();
    int calls = 0;
    // Stands in for a disk that fails during the copy: the first two progress calls pass and the
    // third raises, when part of the file has been written.
    auto failing = [&](const QString& table, qint64, qint64) {
        if (++calls == 3) Raise(err::Database, QStringLiteral("SQLite"), QStringLiteral("disk I/O error in ") + table);
    };
    // The error doesn't come out as an exception: CreateMDB() shows it in a box and returns false.
    QVERIFY(!OviksBackup::CreateMDB(YearServer(cnSystem(), a), QStringLiteral("DB") + QString::number(a), path, failing));
    // Lists every ordinary file in the folder and not just a.ovb, so a working copy under another
    // name would be noticed too.
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files), QStringList{});
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
    // A good one now, and the open year untouched.
    QVERIFY(!backUp(a, QStringLiteral("a.ovb")).isEmpty());
    QCOMPARE(rs().CurDBName, openName);
    QVERIFY(cnCompany().isValid());
    // The run state's name and the connection's database are separate things, so each is checked.
    QCOMPARE(connectionSpecOf(kCompanyConnection).database, openName);
}

void TstBackup::backupThroughTheDialog()
{
    const qint32 id = fixtureYear();
    {
        dlgBackup dlg;
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Backup"));
        QCOMPARE(dlg.ListVals->rowCount(), 1);
        // The months are written without a leading zero: April 2026 is 4/2026.
        QCOMPARE(dlg.ListVals->item(0, 1)->text(), QStringLiteral("Ravi's Traders  (4/2026 To 3/2027)"));
        QCOMPARE(dlg.txtFileName->text(), ProposedName({}, QStringLiteral("ABC"), QDate::currentDate()) + QStringLiteral(".ovb"));
        QCOMPARE(dlg.txtPath->text(), backupFolder());
        // This test hasn't made the folder itself; it has to be there once the dialog is shown.
        QVERIFY(QFileInfo(backupFolder()).isDir());

        // Refusals leave the dialog open.
        dlg.txtPath->setText(backupFolder() + QStringLiteral("/missing"));
        dlg.cmdOK->click();
        QCOMPARE(env_->sink().boxes.last().text, QStringLiteral("Invalid Path."));
        dlg.txtPath->setText(backupFolder());
        // With the slash the name would point into a subfolder b.ovb has no business in; the
        // folder belongs in the other field.
        dlg.txtFileName->setText(QStringLiteral("a/b.ovb"));
        dlg.cmdOK->click();
        QCOMPARE(env_->sink().boxes.last().text, QStringLiteral("Invalid Filename."));
        QVERIFY(dlg.isVisible());

        // The folder button takes the chosen file apart.
        QTemporaryDir elsewhere;
        QString asked;
        // Notes what the dialog asks the chooser for, then answers with a file in a folder of its
        // own, so that path and name can be seen to change separately.
        shell::setSaveFileChooser([&](const shell::FileRequest& r) {
            asked = r.title + u'|' + r.fileName;
            return elsewhere.filePath(QStringLiteral("mine.ovb"));
        });
        dlg.cmdPath->click();
        QCOMPARE(asked, QStringLiteral("Select Backup Folder|") + dlg.proposedName() + QStringLiteral(".ovb"));
        QCOMPARE(dlg.txtPath->text(), QDir(elsewhere.path()).absolutePath());
        QCOMPARE(dlg.txtFileName->text(), QStringLiteral("mine.ovb"));
        // Cancelled: the path stays, the name is the proposed one again.
        shell::setSaveFileChooser([](const shell::FileRequest&) { return QString(); });
        dlg.cmdPath->click();
        QCOMPARE(dlg.txtPath->text(), QDir(elsewhere.path()).absolutePath());
        QCOMPARE(dlg.txtFileName->text(), dlg.proposedName() + QStringLiteral(".ovb"));

        dlg.txtPath->setText(backupFolder());
        dlg.txtFileName->setText(QStringLiteral("dialog.ovb"));
        env_->sink().clear();
        dlg.cmdOK->click();
        // Exactly one box is expected, so a success message after some warning would fail here.
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Backup completed.")});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(ReadBackupFile(QDir(backupFolder()).filePath(QStringLiteral("dialog.ovb"))).ok());
        // The finished file is the only one, so nothing that was used while writing it stays
        // behind.
        QCOMPARE(QDir(backupFolder()).entryList(QDir::Files), QStringList{QStringLiteral("dialog.ovb")});
    }
    {
        // The same name again is refused; nothing is written.
        dlgBackup dlg;
        dlg.show();
        dlg.txtFileName->setText(QStringLiteral("dialog.ovb"));
        env_->sink().clear();
        dlg.cmdOK->click();
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("File already exists.")});
    }
    // A user with no year is told to pick one.
    modData::SetStstUser(QStringLiteral("Nobody"), 77);
    dlgBackup none;
    none.show();
    env_->sink().clear();
    none.cmdOK->click();
    QCOMPARE(boxTexts(), QStringList{QStringLiteral("Select the company year to back up.")});
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Backup"));
    Q_UNUSED(id);
}

void TstBackup::damagedFilesAreRefused_data()
{
    // The damage is an SQL statement run on a copy of a good file, apart from the word "text",
    // which makes damagedFilesAreRefused() write a plain text file. The fault is the second line
    // of the box the user sees.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("fault");
    const QString tab = QStringLiteral("The script of PatchTab does more than create it.");
    const QString view = QStringLiteral("The script of PatchView does more than create it.");
    // The script ends up inside an SQL literal, so quotes in it have to be passed doubled: ''x''
    // is stored as 'x'.
    auto tabScript = [](const char* script) {
        return QStringLiteral("UPDATE TABS SET Qry = '%1' WHERE Name = 'PatchTab'").arg(QString::fromLatin1(script));
    };
    auto viewScript = [](const char* script) {
        return QStringLiteral("UPDATE TABS SET Qry = '%1' WHERE Name = 'PatchView'").arg(QString::fromLatin1(script));
    };
    QTest::newRow("text file") << QStringLiteral("text") << QStringLiteral("It is no SQLite database.");
    QTest::newRow("no TABS") << QStringLiteral("DROP TABLE TABS") << QStringLiteral("The table TABS is missing.");
    QTest::newRow("a DROP in a script")
        << QStringLiteral("UPDATE TABS SET Qry = Qry || ';DROP TABLE COMP' WHERE Name = 'PatchTab'") << tab;
    QTest::newRow("an INSERT in a script")
        << QStringLiteral("UPDATE TABS SET Qry = 'INSERT INTO COMP (C_Name) VALUES (''x'')' WHERE Name = 'PatchView'") << view;
    QTest::newRow("a script of another object")
        << QStringLiteral("UPDATE TABS SET Qry = 'CREATE TABLE Other (x int)' WHERE Name = 'PatchTab'") << tab;
    // What starts as a table's creation and does more.
    QTest::newRow("a table made by a query")
        << tabScript("CREATE TABLE PatchTab (PtID) AS SELECT pg_terminate_backend(pid) FROM pg_stat_activity") << tab;
    // A default may be a plain value but not a call, which would run on the server each time a row
    // is added.
    QTest::newRow("a call in a DEFAULT") << tabScript("CREATE TABLE PatchTab (PtID int DEFAULT random())") << tab;
    QTest::newRow("a CHECK") << tabScript("CREATE TABLE PatchTab (PtID int, CHECK (PtID > 0))") << tab;
    QTest::newRow("INHERITS") << tabScript("CREATE TABLE PatchTab (PtID int) INHERITS (COMP)") << tab;
    QTest::newRow("LIKE") << tabScript("CREATE TABLE PatchTab (LIKE COMP)") << tab;
    QTest::newRow("PARTITION") << tabScript("CREATE TABLE PatchTab (PtID int) PARTITION BY RANGE (PtID)") << tab;
    QTest::newRow("a comment") << tabScript("CREATE TABLE PatchTab (PtID int /* ; */)") << tab;
    QTest::newRow("an unknown type") << tabScript("CREATE TABLE PatchTab (PtID regclass)") << tab;
    // Stored, the default reads E'\''; DROP TABLE COMP; --'. By the standard rule for quotes that
    // is one long text up to the last quote. PostgreSQL takes \' after E as an escaped quote, so
    // for it the text ends at the next one and the DROP is a statement of its own.
    QTest::newRow("an escaped text") << tabScript("CREATE TABLE PatchTab (PtID nvarchar(9) DEFAULT E''\\''''; DROP TABLE COMP; --'')") << tab;
    QTest::newRow("an index over a call")
        << tabScript("CREATE TABLE PatchTab (PtID int); CREATE INDEX IX_P ON PatchTab (abs(PtID))") << tab;
    QTest::newRow("a view that calls") << viewScript("CREATE VIEW PatchView AS SELECT load_extension(''x'')") << view;
    // The script stays with the year, to be run as written again.
    QTest::newRow("a comment in a view") << viewScript("CREATE VIEW PatchView AS SELECT PtID /* x */ FROM PatchTab") << view;
    QTest::newRow("a view of the server's tables") << viewScript("CREATE VIEW PatchView AS SELECT * FROM pg_authid") << view;
    // Here the scripts are as they were; the list in TABS still names a table whose rows the file
    // no longer has.
    QTest::newRow("a T row without its table") << QStringLiteral("DROP TABLE PatchTab") << QStringLiteral("The table PatchTab is missing.");
    QTest::newRow("no short name") << QStringLiteral("UPDATE COMP SET C_SName = NULL")
                                   << QStringLiteral("The company name or short name is missing.");
}

void TstBackup::damagedFilesAreRefused()
{
    QFETCH(QString, damage);
    QFETCH(QString, fault);
    const qint32 id = fixtureYear();
    const QString good = backUp(id);
    QVERIFY(!good.isEmpty());
    const QString bad = QDir(backupFolder()).filePath(QStringLiteral("bad.ovb"));
    // A file that SQLite can't read has to be made by hand; all other rows start from a good
    // backup.
    if (damage == u"text") {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database\n");
    } else {
        QVERIFY(QFile::copy(good, bad));
        ScopedConnection f(ConnectionSpec::sqliteFile(bad));
        f->exec(damage);
        // Leaving write-ahead mode folds pending changes into the database file and removes the
        // side file, so the one file that is picked holds all of the damage.
        f->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // A good pick first: a bad one after it shows nothing of the good one.
    auto dlg = pick(good);
    QCOMPARE(dlg->txtName->text(), QStringLiteral("Ravi's Traders"));
    shell::setOpenFileChooser([bad](const shell::FileRequest&) { return bad; });
    env_->sink().clear();
    dlg->cmdPath->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    // PostgreSQL names its objects in lower case.
    QCOMPARE(env_->sink().boxes[0].text.toLower(), (kNotABackup + u'\n' + fault).toLower());
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Restore"));
    QCOMPARE(dlg->txtPath->text(), bad);
    QCOMPARE(dlg->txtName->text(), QString());
    QCOMPARE(dlg->txtDBName->text(), QString());
    // Taken just before the click, to show that OK on a refused file adds no year.
    const int years = count(cnSystem(), QStringLiteral("SELECT COUNT(*) FROM COMPFY"));
    env_->sink().clear();
    dlg->cmdOK->click();
    // The refused path is still in its field, yet OK stops on it: a path alone is not enough
    // without contents that passed the check.
    QCOMPARE(boxTexts(), QStringList{QStringLiteral("Invalid Filename.")});
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT COUNT(*) FROM COMPFY")), years);
    ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB") + QString::number(id)));
    // The year the backup was made from still has its three rows.
    QCOMPARE(count(y.conn(), QStringLiteral("SELECT COUNT(*) FROM PatchTab")), 3);
}

void TstBackup::restoreOverTheYear()
{
    const qint32 id = fixtureYear();
    const QString db = QStringLiteral("DB") + QString::number(id);
    const QString path = backUp(id);
    QVERIFY(!path.isEmpty());
    // Sets a mark that is not part of the backup file but of the system database; the last line of
    // the test looks whether it outlived the restore.
    cnSystem().exec(QStringLiteral("UPDATE COMPUSRS SET DefComp = 1 WHERE FYID = ?"), {id});
    {
        ScopedConnection y(env_->admin().connectionTo(db));
        // Two changes made after the backup, a row and a table. They must survive a No and be gone
        // after a Yes.
        y->exec(QStringLiteral("INSERT INTO PatchTab (PtID, PtName) VALUES (9, 'later')"));
        y->exec(QStringLiteral("CREATE TABLE Stray (x int)"));
    }
    auto dlg = pick(path);
    QCOMPARE(boxTexts(), QStringList{});  // a known company of the same name
    QCOMPARE(dlg->txtSName->text(), QStringLiteral("ABC"));
    QCOMPARE(dlg->txtAddress->toPlainText(), QStringLiteral("12 M.G. Road\nPune"));
    QCOMPARE(dlg->txtFYStart->date(), QDate(2026, 4, 1));
    QCOMPARE(dlg->txtDBName->text(), db);
    // The tags say what was found in the system: 1 on the database name for a known year, 1 on the
    // company name for a known company. For something new the tag is 0.
    QCOMPARE(dlg->txtDBName->property("Tag").toString(), QStringLiteral("1"));
    QCOMPARE(dlg->txtCName->property("Tag").toString(), QStringLiteral("1"));
    QCOMPARE(dlg->lblUpdateVer->text(), QStringLiteral("2.0150"));

    // No: nothing changes, and the dialog closes.
    env_->sink().answers = {MsgResult::No};
    dlg->cmdOK->click();
    QCOMPARE(boxTexts(), QStringList{QStringLiteral("This will delete previous data. Do you want to continue?")});
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Delete Previous Data."));
    {
        ScopedConnection y(env_->admin().connectionTo(db));
        // Three rows from fixtureYear() and the later one, so the answer No left the year alone.
        QCOMPARE(count(y.conn(), QStringLiteral("SELECT COUNT(*) FROM PatchTab")), 4);
    }
    // Yes: the year is as it was backed up.
    dlg = pick(path);
    dlg->cmdOK->click();
    QCOMPARE(boxTexts(), (QStringList{QStringLiteral("This will delete previous data. Do you want to continue?"),
                                      QStringLiteral("Restore completed.")}));
    ScopedConnection y(env_->admin().connectionTo(db));
    QCOMPARE(count(y.conn(), QStringLiteral("SELECT COUNT(*) FROM PatchTab")), 3);
    // Restoring replaces the whole year and doesn't just refill the tables the file knows, so a
    // table made since the backup goes.
    QVERIFY(!y->dialect().tables(y.conn()).contains(QStringLiteral("Stray"), Qt::CaseInsensitive));
    QCOMPARE(y->scalar(QStringLiteral("SELECT C_DBName FROM COMP")).toString(), db);
    QVERIFY(count(y.conn(), QStringLiteral("SELECT COUNT(*) FROM TABS")) > 10);
    // Restoring over a known year reuses its entries in the system database: still one year and
    // one company.
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT COUNT(*) FROM COMPFY")), 1);
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT COUNT(*) FROM COMP")), 1);
    // The user's link keeps its default mark.
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT DefComp FROM COMPUSRS WHERE FYID = ? AND UserID = 3"), {id}), 1);
}

void TstBackup::restoreRefusals()
{
    const qint32 id = fixtureYear();
    const QString db = QStringLiteral("DB") + QString::number(id);
    const QString path = backUp(id);
    {
        // Open here.
        env_->openCompany(QStringLiteral("DBX"));
        // The company connection goes to DBX and just the current name is set to this year's, so
        // that the name is what the refusal answers to.
        rs().CurDBName = db;
        auto dlg = pick(path);
        dlg->cmdOK->click();
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("This company year is open. Close it, then restore.")});
        QVERIFY(dlg->isVisible());
        // Undone here, or the next block would meet this same refusal before it got to the other
        // user.
        closeConnection(kCompanyConnection);
        rs().CurDBName.clear();
    }
    {
        // Someone else in it.
        ScopedConnection other(env_->admin().connectionTo(db));
        // Opening alone may not touch the database: SQLite leaves its file unopened until the
        // first statement. The read makes the other user really present.
        other->scalar(QStringLiteral("SELECT COUNT(*) FROM PatchTab"));
        auto dlg = pick(path);
        dlg->cmdOK->click();
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Other users are working in this company year. Restore when they "
                                                        "have closed it.")});
    }
    // Once they have gone it goes ahead.
    auto dlg = pick(path);
    dlg->cmdOK->click();
    QCOMPARE(boxTexts().last(), QStringLiteral("Restore completed."));
}

void TstBackup::comingInWhileTheQuestionWaits()
{
    const qint32 id = fixtureYear();
    const QString db = QStringLiteral("DB") + QString::number(id);
    const QString path = backUp(id);
    {
        ScopedConnection y(env_->admin().connectionTo(db));
        // A marker for the result: four rows mean the year was left alone, three that it was
        // restored.
        y->exec(QStringLiteral("INSERT INTO PatchTab (PtID, PtName) VALUES (9, 'later')"));
    }
    const BackupContents file = ReadBackupFile(path);
    const RestoreTarget target = LookupTarget(cnSystem(), file);
    QVERIFY(target.yearFound);
    // Lives outside the callback so that the other user stays in the year after the question is
    // answered, while RunRestore() goes on.
    std::optional<ScopedConnection> other;
    bool otherGotIn = false;
    // Takes the place of the question to the user. It lets somebody into the year at the moment
    // between the first check and the deletion, then answers yes.
    const auto comeIn = [&] {
        try {
            other.emplace(env_->admin().connectionTo(db));
            other->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PatchTab"));
            // Set after the read, so a connection that opens but can't read doesn't count as
            // having got in.
            otherGotIn = true;
        } catch (const OvikException&) {
        }
        return true;
    };
    const RestoreResult r = RunRestore(file, target, UserInfo{3, QStringLiteral("Admin")}, comeIn, {});
    other.reset();
    ScopedConnection y(env_->admin().connectionTo(db));
    // Both outcomes are right, as long as they fit together: whoever got in stops the restore and
    // keeps all four rows; if nobody could, the restore finishes.
    if (otherGotIn) {
        QCOMPARE(r, RestoreResult::OthersWorking);
        QCOMPARE(count(y.conn(), QStringLiteral("SELECT COUNT(*) FROM PatchTab")), 4);
    } else {
        // SQLite: the year is the restore's alone from its first check on.
        QCOMPARE(y->backend(), Backend::SQLite);
        QCOMPARE(r, RestoreResult::Done);
        QCOMPARE(count(y.conn(), QStringLiteral("SELECT COUNT(*) FROM PatchTab")), 3);
    }
    // Refused or done, the restore has given back its claim on the year.
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
}

// While the restore runs the year is neither opened nor deleted, whatever
// the record-locking setting; once it ends, however, the year opens again.
void TstBackup::restoreHoldsTheYear()
{
    rs().MultiUserLock = false;
    // A failing QVERIFY leaves the function early; the guard switches record locking on again in
    // that case too.
    const auto lockingBack = qScopeGuard([] { rs().MultiUserLock = true; });
    const qint32 id = fixtureYear();
    const QString path = backUp(id);
    const BackupContents file = ReadBackupFile(path);
    const RestoreTarget target = LookupTarget(cnSystem(), file);
    // Nobody is there to answer, so any dialog the main window runs is closed as rejected.
    shell::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    MDIMain main;
    shell::Session::instance().signIn(shell::UserRecord{3, QStringLiteral("Admin"), QString()});
    const shell::YearEntry year = shell::UserYears(cnSystem(), 3).value(0);
    QCOMPARE(year.fyid, id);
    // Tries to open the year and closes it again on success, so that each try starts from the same
    // state. The boxes are cleared first and hold the messages of the last try alone.
    const auto opens = [&] {
        env_->sink().clear();
        const bool ok = main.openCompany(year, year.from);
        if (ok) main.closeCompany();
        return ok;
    };
    const auto confirm = [] { return true; };

    int calls = 0;
    const auto tryOpening = [&](const QString&, qint64, qint64) {
        // The first progress call is enough for the trial; later ones return at once. The count
        // also proves below that the trial took place.
        if (calls++) return;
        QVERIFY(!opens());
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("This company year is being restored. Try again later.")});
        // Deleting meets the same claim as opening and must not remove the year under the restore.
        QCOMPARE(DeleteYear(cnSystem(), year, 3, QString()), DeleteYearResult::OthersWorking);
    };
    QCOMPARE(RunRestore(file, target, UserInfo{3, QStringLiteral("Admin")}, confirm, tryOpening), RestoreResult::Done);
    QVERIFY(calls > 0);
    // The claim ended with the restore, so the very call that was refused during it now succeeds.
    QVERIFY(opens());

    // A failed restore lets go too.
    const auto failing = [&](const QString&, qint64, qint64) {
        QVERIFY(!opens());
        // Not one of the program's own exceptions: any standard one thrown during the copy must
        // also come back as Failed, with the claim released.
        throw std::runtime_error("stopped");
    };
    QCOMPARE(RunRestore(file, target, UserInfo{3, QStringLiteral("Admin")}, confirm, failing), RestoreResult::Failed);
    QVERIFY(opens());

    // A claim whose run has ended holds nothing.
    cnSystem().exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime, ComputerName, RunId) "
                                   "VALUES ('Admin', 'Restore', ?, 'x', 'elsewhere', ?)"),
                    {id, QUuid::createUuid().toString(QUuid::WithoutBraces)});
    // The claim put in above has a freshly made run id that belongs to no live run, so it doesn't
    // keep the year closed, and opening the year clears the row away.
    QVERIFY(opens());
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
}

void TstBackup::failingScriptChangesNothing()
{
    const qint32 id = fixtureYear();
    const QString db = QStringLiteral("DB") + QString::number(id);
    const QString good = backUp(id);
    const QString bad = QDir(backupFolder()).filePath(QStringLiteral("bad.ovb"));
    QVERIFY(QFile::copy(good, bad));
    {
        ScopedConnection f(ConnectionSpec::sqliteFile(bad));
        // A sound script whose key the file's rows break: the restore fails half-way.
        f->exec(QStringLiteral("INSERT INTO TABS (Name, SrNo, OType, QType, Qry, Scope) VALUES ('ZBad', 9999, 'U', 'T', "
                               "'CREATE TABLE ZBad (x int NOT NULL, CONSTRAINT PK_ZBad PRIMARY KEY (x))', NULL)"));
        // The file's own copy of the table has no key and so accepts the value 1 twice. The script
        // in TABS does have one, so the second row fails when it is put into the restored table.
        f->exec(QStringLiteral("CREATE TABLE ZBad (x int)"));
        f->exec(QStringLiteral("INSERT INTO ZBad (x) VALUES (1), (1)"));
        f->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    {
        ScopedConnection y(env_->admin().connectionTo(db));
        y->exec(QStringLiteral("INSERT INTO PatchTab (PtID, PtName) VALUES (9, 'later')"));
    }
    // Kept to compare with at the end: a failed restore must leave no half-made database on the
    // server.
    const QStringList databases = env_->admin().databases();
    auto dlg = pick(bad);
    dlg->cmdOK->click();
    QVERIFY(env_->sink().boxes.last().title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
    QVERIFY(!boxTexts().contains(QStringLiteral("Restore completed.")));
    // After an error the dialog stays, unlike after a No, so another file can be picked.
    QVERIFY(dlg->isVisible());
    ScopedConnection y(env_->admin().connectionTo(db));
    // Still four rows: the old year was not given up before the new one was complete.
    QCOMPARE(count(y.conn(), QStringLiteral("SELECT COUNT(*) FROM PatchTab")), 4);
    QCOMPARE(count(y.conn(), QStringLiteral("SELECT COUNT(*) FROM PatchView")), 2);

    // Into a new company: no database and no system rows are left.
    {
        ScopedConnection f(ConnectionSpec::sqliteFile(bad));
        // An unknown short name turns the same broken file into one for a new company, where a
        // failure has entries and a database to take back instead of an old year to keep.
        f->exec(QStringLiteral("UPDATE COMP SET C_SName = 'NEW', C_Name = 'New Co'"));
        f->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    dlg = pick(bad);
    QCOMPARE(dlg->txtDBName->property("Tag").toString(), QStringLiteral("0"));
    dlg->cmdOK->click();
    QVERIFY(!boxTexts().contains(QStringLiteral("Restore completed.")));
    QCOMPARE(env_->admin().databases(), databases);
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT COUNT(*) FROM COMPFY")), 1);
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT COUNT(*) FROM COMP")), 1);
}

void TstBackup::fileChangedAfterItsCheck()
{
    const qint32 id = fixtureYear();
    const QString path = backUp(id);
    const BackupContents checked = ReadBackupFile(path);
    QVERIFY2(checked.ok(), qPrintable(checked.fault));
    {
        ScopedConnection f(ConnectionSpec::sqliteFile(path));
        // Changes the file between check and restore, into a script that a check would refuse.
        // lower(Name) finds the row whichever case the backend wrote.
        f->exec(QStringLiteral("UPDATE TABS SET Qry = 'CREATE TABLE PatchTab (PtID int) AS SELECT 1' WHERE lower(Name) = 'patchtab'"));
        f->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    env_->admin().create(QStringLiteral("RT_CHANGED"));
    ScopedConnection t(env_->admin().connectionTo(QStringLiteral("RT_CHANGED")));
    // checked still says the file is sound. The restore has to look at the file again and not go
    // by that earlier result.
    QVERIFY(!OviksRestore::RestoreOviks(t.conn(), QStringLiteral("DB9"), checked, checked.name));
    QVERIFY(boxTexts().join(u'\n').contains(QStringLiteral("The file has changed since it was checked.")));
    // The target was created empty and still is, so none of the scripts has left a table behind.
    QCOMPARE(t->dialect().tables(t.conn()), QStringList{});
}

void TstBackup::restoreAsNewAndKnownCompany()
{
    const qint32 id = fixtureYear();
    const QString path = backUp(id);
    const QString copy = QDir(backupFolder()).filePath(QStringLiteral("other.ovb"));
    QVERIFY(QFile::copy(path, copy));
    {
        ScopedConnection f(ConnectionSpec::sqliteFile(copy));
        // Both names are changed, as the company is told apart by its short name. The apostrophe
        // has to survive the insert into the system database.
        f->exec(QStringLiteral("UPDATE COMP SET C_SName = 'NEW', C_Name = 'New O''Co'"));
        f->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // A company the system does not know.
    auto dlg = pick(copy);
    QCOMPARE(boxTexts(), QStringList{QStringLiteral("This Company does not exixts. A new company with above details will "
                                                    "automatically be created.")});
    // The system holds one year so far, so the next id is one higher: after DB1 comes DB2. The
    // dialog proposes this name before anything is created.
    const QString next = QStringLiteral("DB") + QString::number(id + 1);
    QCOMPARE(dlg->txtDBName->text(), next);
    env_->sink().clear();
    dlg->cmdOK->click();
    QCOMPARE(boxTexts().last(), QStringLiteral("Restore completed."));
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT CompName FROM COMP WHERE CompSName = 'NEW'")).toString(),
             QStringLiteral("New O'Co"));
    QSqlQuery f = cnSystem().exec(QStringLiteral("SELECT FYID, Hidden, SUID, FYDefault, Deleted, FYFrom FROM COMPFY WHERE CompSName = 'NEW'"));
    QVERIFY(f.next());
    QCOMPARE(f.value(0).toInt(), id + 1);
    // In the order of the query: not hidden, SUID 1, the company's default year, not deleted.
    QCOMPARE(QStringList({f.value(1).toString(), f.value(2).toString(), f.value(3).toString(), f.value(4).toString()}),
             (QStringList{"0", "1", "1", "0"}));
    QCOMPARE(modData::DateFromDb(f.value(5)), QDate(2026, 4, 1));
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT DefComp FROM COMPUSRS WHERE FYID = ? AND UserID = 3"), {id + 1}), 0);
    {
        ScopedConnection y(env_->admin().connectionTo(next));
        // The file was written from the first year and carries that name. The restored copy must
        // name the database it now lies in.
        QCOMPARE(y->scalar(QStringLiteral("SELECT C_DBName FROM COMP")).toString(), next);
        QCOMPARE(y->scalar(QStringLiteral("SELECT C_Name FROM COMP")).toString(), QStringLiteral("New O'Co"));
        QCOMPARE(count(y.conn(), QStringLiteral("SELECT COUNT(*) FROM PatchTab")), 3);
    }
    // A restore goes through a database with a temporary name, which must be gone once the year is
    // in place.
    QVERIFY(!env_->admin().databases().contains(SystemDb::temporaryYearName(id + 1), Qt::CaseInsensitive));

    // A known company, another year: a year row, no company row.
    const QString later = QDir(backupFolder()).filePath(QStringLiteral("later.ovb"));
    QVERIFY(QFile::copy(path, later));
    {
        ScopedConnection l(ConnectionSpec::sqliteFile(later));
        // The same company with a year the system doesn't have, so the company is found and the
        // year is not.
        l->exec(QStringLiteral("UPDATE COMP SET C_FYStart = '2030-04-01', C_FYEnd = '2031-03-31'"));
        l->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    dlg = pick(later);
    QCOMPARE(boxTexts(), QStringList{});
    // The two tags are independent of each other: 0 for the year, 1 for the company.
    QCOMPARE(dlg->txtDBName->property("Tag").toString(), QStringLiteral("0"));
    QCOMPARE(dlg->txtCName->property("Tag").toString(), QStringLiteral("1"));
    dlg->cmdOK->click();
    QCOMPARE(boxTexts().last(), QStringLiteral("Restore completed."));
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT COUNT(*) FROM COMP WHERE CompSName = 'ABC'")), 1);
    // The original year and the one from 2030, both under the single company row counted above.
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT COUNT(*) FROM COMPFY WHERE CompSName = 'ABC'")), 2);
}

void TstBackup::restoreIntoEmptySystem()
{
    // The backup folder lies below the environment's program folder, so the file is copied out
    // before that environment is thrown away.
    QTemporaryDir keep;
    const qint32 id = fixtureYear();
    QVERIFY(id > 0);
    const QString path = backUp(id);
    const QString kept = keep.filePath(QStringLiteral("year.ovb"));
    QVERIFY(QFile::copy(path, kept));
    // A fresh installation: no company, no year.
    env_.reset();
    env_ = std::make_unique<test::TestEnv>();
    setUpSystem();
    auto dlg = pick(kept);
    // The number comes from the system being restored into, which has no years and so starts at 1.
    QCOMPARE(dlg->txtDBName->text(), QStringLiteral("DB1"));
    dlg->cmdOK->click();
    QCOMPARE(boxTexts().last(), QStringLiteral("Restore completed."));
    QCOMPARE(count(cnSystem(), QStringLiteral("SELECT FYID FROM COMPFY")), 1);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT CompName FROM COMP")).toString(), QStringLiteral("Ravi's Traders"));
    ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB1")));
    QCOMPARE(count(y.conn(), QStringLiteral("SELECT COUNT(*) FROM PatchTab")), 3);
}

// Supplies main() with an application object, which the dialogs need before they can be created.
QTEST_MAIN(TstBackup)
#include "tst_backup.moc"
