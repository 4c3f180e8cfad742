/*
 * Copies a whole database into a new SQLite file and gives that file its name only once it is
 * complete and checked. BackupOviks refreshes the year's script and calls CreateMDB, and
 * UpgradeBackup does the like before a schema upgrade; both paths end in WriteBackupFile. That
 * function claims a temporary file, has writeFile fill it from a single read snapshot, syncs it
 * and links it to the target name. The row counts taken at the start of the snapshot are the
 * yardstick for both the copy and the final check. The functions in the OviksBackup namespace turn
 * exceptions into false, while those in ovik::exchange let them through.
 */
#include "OviksBackup.h"

#include "Conversions.h"
#include "DbAdmin.h"
#include "OvikError.h"
#include "RunState.h"
#include "SQLScripter.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <fcntl.h>
#include <unistd.h>

namespace ovik::exchange {

// For example, "{SHORTNAME}_{YEAR}{MONTH}{DAY}" with short name ABC on 5 March 2024 gives
// "ABC_20240305": month and day keep their leading zero.
QString ProposedName(QString pattern, const QString& shortName, const QDate& today)
{
    // An empty pattern falls back to the default a fresh CompanyOptions carries.
    if (pattern.isEmpty()) pattern = CompanyOptions{}.op_var_BackupFileNameFormat;
    pattern.replace(QStringLiteral("{SHORTNAME}"), shortName);
    pattern.replace(QStringLiteral("{YEAR}"), today.toString(QStringLiteral("yyyy")));
    pattern.replace(QStringLiteral("{MONTH}"), today.toString(QStringLiteral("MM")));
    pattern.replace(QStringLiteral("{DAY}"), today.toString(QStringLiteral("dd")));
    return pattern;
}

QList<BackupYear> BackupYears(const DbConn& sys, qint32 userId)
{
    QList<BackupYear> out;
    // The inner joins drop a year whose company has no COMP row.
    QSqlQuery q = sys.exec(QStringLiteral("SELECT f.FYID, c.CompName, f.FYFrom, f.FYTo, c.CompSName, f.ServerName "
                                          "FROM COMPFY f JOIN COMPUSRS u ON u.FYID = f.FYID "
                                          "JOIN COMP c ON c.CompSName = f.CompSName WHERE u.UserID = ? "
                                          "ORDER BY f.CompSName, f.FYDefault"),
                           {userId});
    while (q.next()) {
        const QDate from = modData::DateFromDb(q.value(2)), to = modData::DateFromDb(q.value(3));
        // The month has no leading zero, so a year from April 2023 to March 2024 reads "(4/2023 To
        // 3/2024)".
        auto my = [](const QDate& d) { return QString::number(d.month()) + u'/' + d.toString(QStringLiteral("yyyy")); };
        // The values are filled in by position, so they must follow the member order of
        // BackupYear: fyid, caption, shortName, server.
        out << BackupYear{q.value(0).toInt(),
                          q.value(1).toString() + QStringLiteral("  (") + my(from) + QStringLiteral(" To ") + my(to) + u')',
                          q.value(4).toString(), q.value(5).toString()};
    }
    return out;
}

namespace {

// One moment of the year: a read transaction that others' commits do not
// change (SQLite in WAL mode: a deferred one, fixed by its first read).
class ReadSnapshot {
public:
    ReadSnapshot(const DbConn& c, const QString& firstTable) : c_(c)
    {
        c_.exec(c_.backend() == Backend::PostgreSQL
                    ? QStringLiteral("BEGIN TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY")
                    : QStringLiteral("BEGIN"));
        open_ = true;
        // BEGIN alone does not fix the view of the data; this first query does, so it must run
        // before anything is counted or copied. The count itself is not used.
        c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + firstTable);
    }
    // Ends the transaction when an exception leaves writeFile before end() was reached. A failing
    // ROLLBACK is swallowed, because an exception thrown while another unwinds the stack would
    // terminate the program.
    ~ReadSnapshot()
    {
        if (!open_) return;
        try {
            c_.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
    void end()
    {
        // Cleared before the COMMIT, so that the destructor sends no ROLLBACK after it, even when
        // the COMMIT throws.
        open_ = false;
        c_.exec(QStringLiteral("COMMIT"));
    }

private:
    DbConn c_;
    bool open_ = false;
};

// A source table as the snapshot shows it; rows is the count that copyTable's result and the
// finished file must both match.
struct TableToCopy {
    QString name;
    QList<SqlDialect::DeclaredColumn> columns;
    qint64 rows = 0;
};

// "nvarchar(50)" gives (50); "decimal(18,4)" gives (18, 4).
QList<int> typeArguments(const QString& declared)
{
    static const QRegularExpression re(QStringLiteral("\\(([^)]*)\\)"));
    QList<int> out;
    const auto m = re.match(declared);
    if (!m.hasMatch()) return out;
    for (const QString& a : m.captured(1).split(u',')) {
        bool ok = false;
        const int n = a.trimmed().toInt(&ok);
        // An argument that is no number is left out, so "nvarchar(max)" gives an empty list, just
        // like a type without parentheses.
        if (ok) out << n;
    }
    return out;
}

// A null that still carries the type int, for the integer columns of I_T that have no value.
QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

// Fills I_T with one row per copied column, since the created tables themselves carry only names
// and declared types. IPosition counts from 1 and starts again for each table; IPKey is left null
// throughout.
void writeColumnList(const DbConn& file, const QList<TableToCopy>& tables)
{
    DbAdmin::executeDdl(file, QStringLiteral("CREATE TABLE I_T (ITableName nvarchar(128), IFldName nvarchar(128), "
                                             "IDataType nvarchar(128), ISize int, IPrecision int, IScale int, "
                                             "INull int, IPKey int, IPosition int)"));
    QSqlQuery ins = file.prepare(QStringLiteral("INSERT INTO I_T (ITableName, IFldName, IDataType, ISize, IPrecision, "
                                                "IScale, INull, IPKey, IPosition) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const TableToCopy& t : tables) {
        int position = 0;
        for (const auto& c : t.columns) {
            const QList<int> a = typeArguments(c.declared);
            const qsizetype p = c.declared.indexOf(u'(');
            const QString type = (p < 0 ? c.declared : c.declared.left(p)).trimmed().toLower();
            // One argument is a size, two are precision and scale: "nvarchar(50)" stores nvarchar
            // with ISize 50, "decimal(18,4)" stores decimal with IPrecision 18 and IScale 4, and a
            // plain "int" leaves all three null.
            file.execPrepared(ins, {t.name, c.name, type, a.size() == 1 ? QVariant(a[0]) : nullInt(),
                                    a.size() == 2 ? QVariant(a[0]) : nullInt(), a.size() == 2 ? QVariant(a[1]) : nullInt(),
                                    c.nullable ? 1 : 0, nullInt(), ++position});
        }
    }
}

// Builds the table from column names and declared types only. Whether a column may be null is not
// repeated here; it is kept in INull of I_T.
QString createStatement(const TableToCopy& t)
{
    QStringList cols;
    for (const auto& c : t.columns) cols << identifierText(c.name) + u' ' + c.declared;
    return QStringLiteral("CREATE TABLE ") + identifierText(t.name) + QStringLiteral(" (") +
           cols.join(QStringLiteral(", ")) + u')';
}

// The file as written: the tables the restore needs and every row read.
void checkFile(const DbConn& file, const QList<TableToCopy>& tables, bool year)
{
    // I_T is required in every backup, the other three tables only in a year's. Names are compared
    // without regard to case.
    const QStringList present = file.dialect().tables(file);
    for (const char* t : {"TABS", "COMP", "info", "I_T"})
        if ((year || qstrcmp(t, "I_T") == 0) && !present.contains(QString::fromLatin1(t), Qt::CaseInsensitive))
            Raise(err::FileError, QStringLiteral("OviksBackup"),
                  QStringLiteral("The backup holds no table %1.").arg(QString::fromLatin1(t)));
    for (const TableToCopy& t : tables) {
        const qint64 n = file.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + identifierText(t.name)).toLongLong();
        if (n != t.rows)
            Raise(err::FileError, QStringLiteral("OviksBackup"),
                  QStringLiteral("The backup holds %1 rows of %2, not the %3 read.").arg(n).arg(t.name).arg(t.rows));
    }
    // SQLite answers with the single word "ok" when it finds no fault; otherwise the text
    // describes the damage and goes into the error.
    const QString check = file.scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (check != u"ok")
        Raise(err::FileError, QStringLiteral("OviksBackup"), QStringLiteral("The backup is damaged: ") + check);
}

// Forces the file's contents to disk. The copy ran with synchronous=OFF, so without this step the
// final name could point to data that a power cut would lose.
void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0) ::close(fd);
        Raise(err::FileError, QStringLiteral("OviksBackup"), QStringLiteral("The backup could not be written to disk."));
    }
    ::close(fd);
}

// Both connections are local, so they are closed by the time the caller syncs and links the file.
// The snapshot is declared after the source connection and is therefore destroyed first, while its
// ROLLBACK can still be sent.
void writeFile(const ServerSpec& server, const QString& database, const QString& tmp, bool year, const Progress& progress)
{
    ScopedConnection db(ConnectionSpec{server, database});
    ScopedConnection file(ConnectionSpec::sqliteFile(tmp));
    // One self-contained file, written by nobody else: no journal.
    file->exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    // SQLite does not wait for the disk during the copy; syncFile does that once at the end.
    file->exec(QStringLiteral("PRAGMA synchronous=OFF"));

    // The table named here only has to exist in the kind of database being read, as the snapshot's
    // first query counts its rows.
    ReadSnapshot snapshot(db.conn(), year ? QStringLiteral("TABS") : QStringLiteral("USRS"));
    const SqlDialect& d = db->dialect();
    QList<TableToCopy> tables;
    qint64 total = 0;
    for (const QString& t : d.tables(db.conn())) {
        TableToCopy c{t, d.declaredColumns(db.conn(), t)};
        // Counted inside the snapshot, so rows that others add meanwhile cannot make the later
        // comparison fail.
        c.rows = db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + identifierText(t)).toLongLong();
        total += c.rows;
        tables << c;
    }
    {
        // The column list, the tables and their rows are written in one transaction, which spares
        // a commit per statement.
        TransactionScope tx(file.conn());
        writeColumnList(file.conn(), tables);
        modData::SetBusy();
        qint64 done = 0;
        for (const TableToCopy& t : tables) {
            DbAdmin::executeDdl(file.conn(), createStatement(t));
            // done holds the rows of the tables already finished, so progress can span the whole
            // database: with tables of 10 and 30 rows, the second call gets done 10 and total 40.
            const qint64 n = copyTable(db.conn(), t.name, file.conn(), t.name, progress, done, total);
            if (n != t.rows)
                Raise(err::Database, QStringLiteral("OviksBackup"),
                      QStringLiteral("%1 rows of %2 were read, %3 counted.").arg(n).arg(t.name).arg(t.rows));
            done += n;
            modData::SetBusy();
        }
        tx.commit();
    }
    // The source is released before the check, which reads only the new file and the counts in
    // memory.
    snapshot.end();
    checkFile(file.conn(), tables, year);
}

}  // namespace

void WriteBackupFile(const ServerSpec& server, const QString& database, const QString& path, bool year,
                     const Progress& progress)
{
    // Stays empty until the temporary file exists; the catch block relies on that to know whether
    // there is anything to delete.
    QString tmp;
    try {
        // These checks spare a long copy that could not be named in the end; the link below
        // remains the deciding test. isSymLink() is asked as well because exists() follows links
        // and is false for one that points nowhere.
        const QFileInfo target(path);
        if (target.exists() || target.isSymLink())
            Raise(err::FileError, QStringLiteral("OviksBackup"), QStringLiteral("File already exists."));
        if (!target.absoluteDir().exists())
            Raise(err::FileError, QStringLiteral("OviksBackup"), QStringLiteral("Invalid Path."));
        {
            // The temporary name is claimed, so that two backups never share it.
            QTemporaryFile claim(target.absoluteFilePath() + QStringLiteral(".XXXXXX.tmp"));
            // The file must outlive this block, where claim is destroyed. It is left empty, which
            // SQLite opens as a new database. It lies in the target's own folder because a hard
            // link cannot cross file systems.
            claim.setAutoRemove(false);
            if (!claim.open())
                Raise(err::FileError, QStringLiteral("OviksBackup"),
                      QStringLiteral("The folder \"%1\" cannot be written.").arg(target.absolutePath()));
            tmp = claim.fileName();
        }
        writeFile(server, database, tmp, year, progress);
        syncFile(tmp);
        // A hard link fails on an existing name, where rename() would replace it.
        if (::link(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0)
            Raise(err::FileError, QStringLiteral("OviksBackup"), QStringLiteral("File already exists."));
        // Only the temporary name goes; the data stays reachable under the final one.
        QFile::remove(tmp);
    } catch (...) {
        // Removes the temporary file and any side files SQLite may have put next to it, then
        // passes the error on unchanged.
        if (!tmp.isEmpty())
            for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(tmp + QString::fromLatin1(suffix));
        throw;
    }
}

void UpgradeBackup(schema::BackupOf kind, const ServerSpec& server, const QString& database, const QString& path)
{
    // Only a year has its snapshot rebuilt; the system database is written as it stands, and
    // checkFile then asks for I_T alone.
    const bool year = kind == schema::BackupOf::Year;
    // As the backup dialog's: the snapshot first, so the file restores the year whole.
    if (year) SQLScripter::ScriptDatabase(database);
    WriteBackupFile(server, database, path, year);
}

}  // namespace ovik::exchange

namespace OviksBackup {

using namespace ovik;

bool BackupOviks(const ServerSpec& server, const QString& DatabaseName, const QString& FileName, const QString& Folder,
                 const exchange::Progress& progress)
{
    try {
        // An absolute FileName is taken as it is, and Folder then plays no part.
        const QString path = QDir(Folder).filePath(FileName);
        modData::SetBusy();
        // A backup whose scripts are not today's would restore another schema.
        if (!SQLScripter::Script(DatabaseName)) return false;
        // CreateMDB catches its own errors, so the handler below sees only those raised before
        // this call and no failure is reported twice.
        return CreateMDB(server, DatabaseName, path, progress);
    } catch (...) {
        ErrorIn(QStringLiteral("OviksBackup"), QStringLiteral("BackupOviks"));
        return false;
    }
}

bool CreateMDB(const ServerSpec& server, const QString& DatabaseName, const QString& path,
               const exchange::Progress& progress)
{
    try {
        modData::SetBusy(QStringLiteral("Backinp the Data."));
        exchange::WriteBackupFile(server, DatabaseName, path, true, progress);
        modData::SetBusy();
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("OviksBackup"), QStringLiteral("CreateMDB"));
        return false;
    }
}

}  // namespace OviksBackup
