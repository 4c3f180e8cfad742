// Backup and restore of a year of many rows, against the bare copy of the
// same rows: a SELECT per table, a prepared INSERT per row, one transaction.
// The row count is the first argument (default 1,000,000; 2,000 quick).
#include "BackupFile.h"
#include "BenchHarness.h"
#include "Messages.h"
#include "OviksBackup.h"
#include "OviksRestore.h"
#include "SqlText.h"
#include "Transaction.h"
#include "YearTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

using namespace ovik;
using namespace ovik::exchange;

namespace {

// Prints the text of a message box to stderr and answers Yes, so a backup or restore that asks
// something goes on without anyone at the screen. The title is dropped.
class QuietSink : public MessageSink {
public:
    MsgResult messageBox(MsgIcon, const QString&, const QString& text, MsgButtons) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return MsgResult::Yes;
    }
};

// Both fill and makeTables create their tables from these texts, and the INSERTs name no columns,
// so a change in column order must be carried into the value lists of fill. The second entry holds
// two statements parted by a semicolon, which makeTables relies on to cut the index off.
const char* kTables[] = {
    "CREATE TABLE BDocs (DocID int NOT NULL, DocNo nvarchar(20), DocDate datetime, PartyName nvarchar(100), "
    "Amount money, CONSTRAINT PK_BDocs PRIMARY KEY (DocID))",
    "CREATE TABLE BLines (LineID int NOT NULL, DocID int, ItemName nvarchar(100), Qty decimal(18,4), Rate money, "
    "Done bit, CONSTRAINT PK_BLines PRIMARY KEY (LineID)); CREATE INDEX IX_BLines_Doc ON BLines (DocID)",
    "CREATE TABLE BPosts (PostID int NOT NULL, AccID int, PostDate datetime, Dr money, Cr money, Narration ntext, "
    "CONSTRAINT PK_BPosts PRIMARY KEY (PostID))"};

// Expects an empty database. The order counts: the TABS table and the data tables come first, then
// the TABS rows that describe them, then the data, all before the one commit at the end.
void fill(const DbConn& c, qint64 rows)
{
    TransactionScope tx(c);
    YearTemplate::createTabs(c);
    DbAdmin::executeDdl(c, QStringLiteral("CREATE TABLE COMP (C_Name nvarchar(50), C_SName nvarchar(5), C_FYStart datetime, "
                                          "C_FYEnd datetime, C_Address ntext, C_DBName nvarchar(50))"));
    DbAdmin::executeDdl(c, QStringLiteral("CREATE TABLE info (iTitle nvarchar(50), iValue nvarchar(255), SrNo int)"));
    c.exec(QStringLiteral("INSERT INTO COMP (C_Name, C_SName, C_FYStart, C_FYEnd) VALUES ('Bench', 'BN', '2026-04-01', '2027-03-31')"));
    int srNo = 0;
    for (const char* t : kTables) DbAdmin::executeDdl(c, QString::fromLatin1(t));
    // Runs after the tables are created because scriptTable is asked for the script of each by
    // name. The braced list is evaluated from left to right, so the five names get SrNo 1 to 5 in
    // the order written.
    for (const char* name : {"COMP", "info", "BDocs", "BLines", "BPosts"})
        c.exec(QStringLiteral("INSERT INTO TABS (Name, SrNo, OType, QType, Qry, Scope) VALUES (?, ?, 'U', 'T', ?, NULL)"),
               {QString::fromLatin1(name), ++srNo, c.dialect().scriptTable(c, QString::fromLatin1(name))});
    // Whole division, so the total can fall short by one or two rows: 1,000,000 gives 333,333 in
    // each table, 999,999 in all, and 2,000 gives 666 each.
    const qint64 per = rows / 3;
    QSqlQuery d = c.prepare(QStringLiteral("INSERT INTO BDocs VALUES (?, ?, ?, ?, ?)"));
    QSqlQuery l = c.prepare(QStringLiteral("INSERT INTO BLines VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery p = c.prepare(QStringLiteral("INSERT INTO BPosts VALUES (?, ?, ?, ?, ?, ?)"));
    const QDate day(2026, 4, 1);
    for (qint64 i = 1; i <= per; ++i) {
        // The remainder runs from 0 to 364, which keeps the dates inside the year stored in COMP:
        // i = 364 gives 2027-03-31 and i = 365 starts again at 2026-04-01.
        const QString date = day.addDays(i % 365).toString(Qt::ISODate);
        // Amounts go in as text with fixed decimals, not as doubles. For i = 12345 the row holds
        // S/12345, Party's 345 and 2345.10; the apostrophe puts a quote character into the data.
        c.execPrepared(d, {i, QStringLiteral("S/%1").arg(i), date, QStringLiteral("Party's %1").arg(i % 500),
                           QStringLiteral("%1.10").arg(i % 10000)});
        // Line i belongs to document i, so each document has exactly one line and DocID is as
        // varied as the key.
        c.execPrepared(l, {i, i, QStringLiteral("Item %1").arg(i % 2000), QStringLiteral("1.2500"), QStringLiteral("0.10"), i % 2});
        // Each seventh row has a typed null string as its narration, so the copies meet NULLs
        // among the texts.
        c.execPrepared(p, {i, i % 300, date, QStringLiteral("%1.01").arg(i % 999), QStringLiteral("0.00"),
                           i % 7 ? QVariant(QStringLiteral("Being sale")) : QVariant(QMetaType::fromType<QString>())});
    }
    tx.commit();
}

// The bare copy: each table's rows read and inserted, tables made beforehand.
void bareCopy(const DbConn& from, const DbConn& to)
{
    // Only the target gets a transaction. The commit after the last table is part of the time
    // measured, as both callers time the whole function.
    TransactionScope tx(to);
    for (const char* name : {"BDocs", "BLines", "BPosts"}) {
        // The rows are read with SELECT * and inserted by position, so source and target must have
        // their columns in the same order.
        QSqlQuery src = from.exec(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(name));
        // The number of marks comes from the result itself: BDocs has five columns and gets
        // (?,?,?,?,?).
        const int n = src.record().count();
        QStringList marks;
        for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
        QSqlQuery ins = to.prepare(QStringLiteral("INSERT INTO ") + QString::fromLatin1(name) + QStringLiteral(" VALUES (") +
                                   marks.join(u',') + u')');
        QVariantList row;
        while (src.next()) {
            // The list is reused from row to row. Without clearing it, the second row of BDocs
            // would bind ten values to five marks.
            row.clear();
            for (int i = 0; i < n; ++i) row << src.value(i);
            to.execPrepared(ins, row);
        }
    }
    tx.commit();
}

// With withIndexes false, what follows the first semicolon is dropped, so BLines is made without
// IX_BLines_Doc. The primary keys stay, being part of CREATE TABLE.
void makeTables(const DbConn& c, bool withIndexes)
{
    for (const char* t : kTables) {
        QString s = QString::fromLatin1(t);
        // indexOf gives -1 where there is no semicolon, as in BDocs and BPosts, and the whole text
        // is then kept.
        if (!withIndexes) s = s.left(s.indexOf(u';') < 0 ? s.size() : s.indexOf(u';'));
        DbAdmin::executeDdl(c, s);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    qint64 rows = bench::size(1000000, 2000);
    // The switch --quick is passed over so that it is not read as a number. Of several counts the
    // last one holds, and text that is not a number gives 0 rows.
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) != u"--quick") rows = QString::fromLocal8Bit(argv[i]).toLongLong();
    int rc = 0;
    QuietSink sink;
    setMessageSink(&sink);
    bench::printHeader(QStringLiteral("Backup and restore of a year of %1 rows in three tables").arg(rows));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        // A backend whose environment is not ready is left out and does not touch rc, so its
        // absence is no failure.
        if (!env.ok()) continue;
        const QString name = env.backendName();
        DbConn year = env.createDatabase(QStringLiteral("BYEAR"), QStringLiteral("bench_year"));
        QElapsedTimer setup;
        setup.start();
        fill(year, rows);
        // Filling the year is reported on its own and enters neither ratio.
        bench::printFigure(name, QStringLiteral("setting up the year"), setup.elapsed() / 1000.0, QStringLiteral("s"));

        QTemporaryDir dir;
        // Bare backup: into a SQLite file with the tables made.
        const QString bareFile = dir.filePath(QStringLiteral("bare.sqlite"));
        double bareBackup = 0;
        {
            // The connection lives only inside this block, and the tables are made before the
            // clock starts, so the figure covers rows alone.
            ScopedConnection f(ConnectionSpec::sqliteFile(bareFile));
            // With the rollback journal and the syncs off, SQLite neither keeps undo pages nor
            // waits for the disk, which makes this a low yardstick.
            f->exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            f->exec(QStringLiteral("PRAGMA synchronous=OFF"));
            makeTables(f.conn(), false);
            bareBackup = bench::timeMs([&] { bareCopy(year, f.conn()); });
        }
        const QString file = dir.filePath(QStringLiteral("year.ovb"));
        bool ok = true;
        const double backup = bench::timeMs([&] { ok = OviksBackup::CreateMDB(env.admin().server(), QStringLiteral("BYEAR"), file); });
        // Ends the work for this backend only; the next one still runs, and rc carries the failure
        // to the exit status.
        if (!ok) {
            std::fprintf(stderr, "%s: the backup failed\n", qPrintable(name));
            rc = 1;
            continue;
        }
        bench::printFigure(name, QStringLiteral("bare copy into a file"), bareBackup, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("backup"), backup, QStringLiteral("ms"));
        // Above 1 the backup is slower than the copy: 1,500 ms against 1,000 ms gives the target
        // of 1.5.
        bench::printRatio(name, QStringLiteral("backup / bare copy (target 1.5)"), backup / bareBackup);

        // Bare restore: from the file into a year with the tables made.
        double bareRestore = 0;
        {
            DbConn to = env.createDatabase(QStringLiteral("BBARE"), QStringLiteral("bench_bare"));
            makeTables(to, false);
            // Reads from the backup just written, not from the bare file, so that the bare copy
            // and the restore start from the same rows in the same file.
            ScopedConnection f(ConnectionSpec::sqliteFile(file, true));
            bareRestore = bench::timeMs([&] { bareCopy(f.conn(), to); });
        }
        // Read before the clock starts, so the restore figure does not include this call.
        const BackupContents contents = ReadBackupFile(file);
        if (!contents.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(contents.fault));
            rc = 1;
            continue;
        }
        DbConn target = env.createDatabase(QStringLiteral("BREST"), QStringLiteral("bench_rest"));
        // The flag ok is used again here; it was true after the backup, or this point would not
        // have been reached.
        const double restore =
            bench::timeMs([&] { ok = OviksRestore::RestoreOviks(target, QStringLiteral("BREST"), contents, contents.name); });
        if (!ok) {
            std::fprintf(stderr, "%s: the restore failed\n", qPrintable(name));
            rc = 1;
            continue;
        }
        bench::printFigure(name, QStringLiteral("bare copy from the file"), bareRestore, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("restore (scripts, indexes included)"), restore, QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("restore / bare copy (target 2)"), restore / bareRestore);
        // Both limits are inclusive and both must hold for the target to be met.
        bench::printTargets(name, QStringLiteral("backup <= 1.5x its bare copy, restore <= 2x"),
                            backup / bareBackup <= 1.5 && restore / bareRestore <= 2);
    }
    return bench::exitStatus(rc != 0);
}
