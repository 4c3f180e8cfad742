#include "Db.h"
#include "OvikError.h"
#include "Paths.h"
#include "SqlDialect.h"
#include "SqlFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>
#include <unistd.h>

namespace ovik {

namespace {

// Lower-case and without a length, because they are compared with what baseType returns. Both
// mapColumnType and translateAlterColumn read the list: a type added here gets the NOCASE
// collation and also has its ALTER COLUMN turned into nothing.
const QStringList kTextTypes = {QStringLiteral("nvarchar"), QStringLiteral("varchar"), QStringLiteral("nchar"),
                                QStringLiteral("char"),     QStringLiteral("ntext"),   QStringLiteral("text"),
                                QStringLiteral("sysname"),  QStringLiteral("uniqueidentifier"),
                                QStringLiteral("xml")};

// What a guarded statement may build: enough for any row of the year.
constexpr int kGuardedMaxLength = 4 * 1024 * 1024;

// Cuts at the first parenthesis, then trims and lowers: "NVarChar (50)" gives "nvarchar", and
// "datetime" stays as it is.
QString baseType(const QString& declared)
{
    const qsizetype p = declared.indexOf(u'(');
    return (p < 0 ? declared : declared.left(p)).trimmed().toLower();
}

// Holds no fields, and its methods are const: what a call needs comes in as arguments or is read
// from the file or the connection, so one object can serve all connections.
class SqliteDialect final : public SqlDialect {
public:
    Backend backend() const override { return Backend::SQLite; }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    QString displayName() const override { return QStringLiteral("SQLite"); }
    bool pageKeysFirst() const override { return true; }
    bool keepsPageStatements() const override { return true; }

    // A name with a slash is taken as a full path and used untouched, without a suffix added. Any
    // other name becomes a file in the program folder; raw skips physicalDatabaseName, for a
    // caller that already has the physical name.
    static QString filePath(const SqlDialect& d, const QString& database, bool raw)
    {
        if (database.contains(u'/')) return database;
        return QDir(Paths::programFolder()).filePath((raw ? database : d.physicalDatabaseName(database)) +
                                                     QStringLiteral(".sqlite"));
    }

    // "nvarchar(50)" becomes "nvarchar(50) COLLATE NOCASE", "nvarchar(max)" becomes "nvarchar
    // COLLATE NOCASE", and "decimal(18,2)" stays as it is. The declared name has to survive, since
    // isDateColumn later knows a date column by it alone.
    QString mapColumnType(const QString& declared) const override
    {
        const QString base = baseType(declared);
        // SQLite takes the declared names as they are, but not "(max)".
        QString t = declared.contains(QStringLiteral("(max)"), Qt::CaseInsensitive) ? base : declared;
        // SQLite compares text by its bytes unless told otherwise; with the collation on the
        // column, comparisons, sorting and unique indexes on it ignore the case of ASCII letters.
        if (kTextTypes.contains(base)) t += QStringLiteral(" COLLATE NOCASE");
        return t;
    }

    // Gives day/month/year: a stored '2024-04-01' reads '01/04/2024'. It relies on the year-first
    // texts of storedDateTime, which strftime can parse; NULL stays NULL.
    QString dateToText103(const QString& expr) const override
    {
        return QStringLiteral("strftime('%d/%m/%Y', ") + expr + u')';
    }

    void afterOpen(const DbConn& conn) const override
    {
        // Write-ahead logging: one sync per commit, and readers do not wait
        // for a writer. It stays set in the file.
        if (!conn.db().connectOptions().contains(QStringLiteral("QSQLITE_OPEN_READONLY")))
            conn.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // SQLite keeps added functions with the connection and not in the file, so this runs at
        // each opening, for read-only connections too.
        registerSqliteFunctions(conn.db());
    }

    // Puts two bounds on the connection's statements: the caller's time limit in milliseconds and
    // the fixed length of 4 * 1024 * 1024 = 4194304.
    void limitStatements(const DbConn& conn, int timeLimitMs) const override
    {
        guardSqliteStatements(conn.db(), timeLimitMs, kGuardedMaxLength);
    }

    // Takes the write lock at the start. A plain BEGIN would take it at the first write, where a
    // transaction that has already read may be refused instead of waiting its turn.
    QString beginTransactionSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }

    // The parentheses tie the collation to this literal wherever it is placed. An explicit COLLATE
    // on one operand decides the whole comparison, so the other side needs none. NOCASE folds
    // ASCII letters only.
    QString caseInsensitiveText(const QString& literal) const override
    {
        return u'(' + literal + QStringLiteral(" COLLATE NOCASE)");
    }

    // ovik_remainder is no built-in of SQLite: the text works only on a connection where that
    // function has been registered.
    QString remainder(const QString& a, const QString& b) const override
    {
        return QStringLiteral("ovik_remainder(") + a + QStringLiteral(", ") + b + u')';
    }

    // The code is compared as text. The description is tried as well, so a violation reported
    // under another code is still recognised by SQLite's own wording.
    bool isUniqueViolation(const ErrorInfo& e) const override
    {
        return e.code == u"19" || e.code == u"2067" || e.code == u"1555" ||
               e.description.contains(QStringLiteral("UNIQUE constraint failed"), Qt::CaseInsensitive);
    }

    // The texts the record store writes and the date literals compare
    // with: a date, or a date and time when the time is not midnight.
    QVariant storedDateTime(const QVariant& v) const override
    {
        if (v.isNull()) return v;
        // 1 April 2024 at midnight becomes "2024-04-01", at 13:05:09 "2024-04-01 13:05:09". SQLite
        // compares these as texts, and the year-first, zero-padded form makes text order the same
        // as time order. Values of other types pass through unchanged.
        switch (v.typeId()) {
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                           : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        default:
            return v;
        }
    }

    // The column's declared type, which SQLite keeps beside its values.
    bool isDateColumn(const QSqlQuery& q, int column) const override
    {
        const QSqlResult* r = q.result();
        const QVariant h = r ? r->handle() : QVariant();
        // The handle is a void pointer inside a QVariant, so its type name is checked before the
        // cast. A query of another driver, or one without a statement, is answered with false.
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) return false;
        sqlite3_stmt* stmt = *static_cast<sqlite3_stmt* const*>(h.data());
        // Null for a result column that is an expression and not a plain table column: a computed
        // date therefore counts as no date column, even if it looks like one.
        const char* declared = stmt ? sqlite3_column_decltype(stmt, column) : nullptr;
        if (!declared) return false;
        const QString base = baseType(QString::fromUtf8(declared));
        return base == u"date" || base == u"datetime" || base == u"smalldatetime" || base == u"timestamp";
    }

    // SQLite's extended codes keep the primary code in the low byte: 517 & 0xff is 5, which is
    // SQLITE_BUSY. A code that is no number converts to 0, and ok keeps it from being taken for a
    // result.
    bool isBusy(const ErrorInfo& e) const override
    {
        bool ok = false;
        const int primary = e.code.toInt(&ok) & 0xff;
        return ok && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
    }

    // SQLite can end a transaction by itself after some errors, such as a full disk. Autocommit is
    // off (0) only while a transaction is open, so 0 means the caller's one still stands. With a
    // handle of another kind nothing can be asked, and the answer is true.
    bool transactionUsable(const DbConn& conn) const override
    {
        const QVariant h = conn.db().driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return true;
        sqlite3* db = *static_cast<sqlite3* const*>(h.data());
        // Back in autocommit: SQLite rolled the transaction back itself.
        return db && sqlite3_get_autocommit(db) == 0;
    }

    // Must run before the connection is opened, as Qt reads the options then. A writer waits up to
    // 10000 ms for a lock before it gets a busy error. A read-only connection creates no folder,
    // and afterOpen looks for the same QSQLITE_OPEN_READONLY text to leave the journal mode alone.
    void configure(QSqlDatabase& db, const ConnectionSpec& spec) const override
    {
        const QString path = filePath(*this, spec.database, spec.rawName);
        if (!spec.readOnly) Paths::makeFolder(QFileInfo(path).absolutePath());
        db.setDatabaseName(path);
        QString opts = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");
        if (spec.readOnly) opts += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(opts);
    }

    // The "server" of this backend is the program folder. It is made first and checked afterwards,
    // so a missing folder is no error unless it cannot be made or written.
    void ensureServer(const ServerSpec&) const override
    {
        const QString folder = Paths::programFolder();
        Paths::makeFolder(folder);
        QFileInfo fi(folder);
        if (!fi.isDir() || !fi.isWritable())
            Raise(err::ServerUnreachable, displayName(),
                  QStringLiteral("The data folder \"%1\" cannot be written.").arg(folder));
    }

    QStringList listDatabases(const ServerSpec&) const override
    {
        // The physical name of an empty name is just the prefix that physicalDatabaseName puts in
        // front. Files without it are skipped, and the rest are returned without it, so the
        // results can go back into filePath with raw false.
        const QString prefix = physicalDatabaseName(QString());
        QStringList out;
        const QStringList files =
            QDir(Paths::programFolder()).entryList({QStringLiteral("*.sqlite")}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            // Drops ".sqlite", seven characters; the filter above guarantees they are there.
            QString n = f.chopped(7);
            if (!n.startsWith(prefix, Qt::CaseInsensitive)) continue;
            out << n.mid(prefix.size());
        }
        return out;
    }

    bool databaseExists(const ServerSpec&, const QString& name) const override
    {
        return QFileInfo::exists(filePath(*this, name, false));
    }

    void createDatabase(const ServerSpec& server, const QString& name) const override
    {
        // The file is claimed before it is opened: of two creators at once,
        // one gets it and the other is told, so no two build into one file.
        const QString path = filePath(*this, name, false);
        Paths::makeFolder(QFileInfo(path).absolutePath());
        QFile claim(path);
        // NewOnly makes looking and creating one step in the file system. The empty file left
        // behind is a valid empty database for SQLite.
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            Raise(err::Database, displayName(), QStringLiteral("The database \"%1\" already exists.").arg(name));
        claim.close();
        try {
            ScopedConnection c(ConnectionSpec{server, name});
            // Writing the user version gives the empty file a real database header. The connection
            // is already gone when the handler below removes the file.
            c->exec(QStringLiteral("PRAGMA user_version = 1"));
        } catch (...) {
            QFile::remove(path);
            throw;
        }
    }

    void renameDatabase(const ServerSpec& server, const QString& from, const QString& to) const override
    {
        // For a moment both names lead to the same data, and the old one goes last, so a failure
        // at the link leaves the source as it was.
        const QString source = filePath(*this, from, false), target = filePath(*this, to, false);
        if (!databaseExists(server, from))
            Raise(err::Database, displayName(), QStringLiteral("The database \"%1\" does not exist.").arg(from));
        // A hard link fails on an existing name, where rename() would replace it.
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
            Raise(err::Database, displayName(), QStringLiteral("The database \"%1\" already exists.").arg(to));
        // SQLite finds the log by the database file's name. Commits not yet copied into the main
        // file exist only in "-wal", so it has to move along.
        for (const char* suffix : {"-wal", "-shm"}) {
            const QString s = source + QString::fromLatin1(suffix);
            if (QFileInfo::exists(s)) QFile::rename(s, target + QString::fromLatin1(suffix));
        }
        QFile::remove(source);
    }

    void dropDatabase(const ServerSpec& server, const QString& name) const override
    {
        const QString path = filePath(*this, name, false);
        if (!databaseExists(server, name))
            Raise(err::Database, displayName(), QStringLiteral("The database \"%1\" does not exist.").arg(name));
        // The side files go first: one left behind could be taken for the log of a later database
        // with the same name. Most are usually absent, so their results are ignored; only the main
        // file's removal must succeed.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) QFile::remove(path + QString::fromLatin1(suffix));
        if (!QFile::remove(path))
            Raise(err::FileError, displayName(), QStringLiteral("The database \"%1\" could not be removed.").arg(name));
    }

    // The escape makes "_" an ordinary character in the pattern, so just SQLite's own objects,
    // such as sqlite_sequence, are left out, and not a table called "sqliteX".
    QStringList objectsOfType(const DbConn& conn, const char* type) const
    {
        QStringList out;
        QSqlQuery q = conn.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE "
                                               "'sqlite!_%' ESCAPE '!' ORDER BY name"),
                                {QString::fromLatin1(type)});
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    QStringList tables(const DbConn& conn) const override { return objectsOfType(conn, "table"); }
    QStringList views(const DbConn& conn) const override { return objectsOfType(conn, "view"); }

    QStringList columns(const DbConn& conn, const QString& table) const override
    {
        QStringList out;
        QSqlQuery q = conn.exec(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    // Origin 'c' marks indexes made by CREATE INDEX. Those SQLite builds for UNIQUE and PRIMARY
    // KEY constraints are left out.
    QStringList indexes(const DbConn& conn, const QString& table) const override
    {
        QStringList out;
        QSqlQuery q = conn.exec(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name"), {table});
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    QList<DeclaredColumn> declaredColumns(const DbConn& conn, const QString& table) const override
    {
        QList<DeclaredColumn> out;
        QSqlQuery q = conn.exec(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid"), {table});
        while (q.next()) out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() == 0});
        return out;
    }

    QString scriptTable(const DbConn& conn, const QString& table) const override
    {
        QStringList items;
        QStringList pk;
        QSqlQuery q = conn.exec(
            QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"),
            {table});
        QList<QPair<int, QString>> pkCols;
        while (q.next()) {
            QString item = q.value(0).toString() + u' ' + q.value(1).toString();
            if (q.value(2).toInt()) item += QStringLiteral(" NOT NULL");
            if (!q.value(3).isNull()) item += QStringLiteral(" DEFAULT ") + q.value(3).toString();
            // pk is the column's place in the key counted from 1, and 0 outside it. For columns A,
            // B with the key (B, A) the pairs are (2, A) and (1, B); sorting them gives B, A, the
            // key's own order.
            if (q.value(4).toInt() > 0) pkCols.append({q.value(4).toInt(), q.value(0).toString()});
            items << item;
        }
        if (items.isEmpty())
            Raise(err::Database, displayName(), QStringLiteral("The table \"%1\" does not exist.").arg(table));
        std::sort(pkCols.begin(), pkCols.end());
        for (const auto& p : pkCols) pk << p.second;
        if (!pk.isEmpty())
            items << QStringLiteral("CONSTRAINT PK_%1 PRIMARY KEY (%2)").arg(table, pk.join(QStringLiteral(", ")));

        QStringList indexes;
        QSqlQuery ix = conn.exec(
            QStringLiteral("SELECT l.name, l.\"unique\", l.origin, m.sql FROM pragma_index_list(?) l "
                           "LEFT JOIN sqlite_master m ON m.type = 'index' AND m.name = l.name ORDER BY l.seq DESC"),
            {table});
        int unique = 0;
        while (ix.next()) {
            const QString origin = ix.value(2).toString();
            // SQLite stores no statement for a constraint's index, so it is rebuilt from its
            // columns and numbered: UQ_T_1, UQ_T_2 for table T. Indexes of origin "pk" match
            // neither branch, as the key is already among the items.
            if (origin == u"u") {
                QStringList cols;
                QSqlQuery ic = conn.exec(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                                         {ix.value(0)});
                while (ic.next()) cols << ic.value(0).toString();
                items << QStringLiteral("CONSTRAINT UQ_%1_%2 UNIQUE (%3)")
                             .arg(table)
                             .arg(++unique)
                             .arg(cols.join(QStringLiteral(", ")));
            } else if (origin == u"c" && !ix.value(3).isNull()) {
                indexes << ix.value(3).toString();
            }
        }
        QString script = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (\n  ") +
                         items.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
        for (const QString& i : indexes) script += QStringLiteral(";\n") + i;
        return script;
    }

    QString scriptView(const DbConn& conn, const QString& view) const override
    {
        const QVariant v =
            conn.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?"), {view});
        if (!v.isValid())
            Raise(err::Database, displayName(), QStringLiteral("The view \"%1\" does not exist.").arg(view));
        return v.toString();
    }

protected:
    // An empty result stands for "nothing to run". Any type outside kTextTypes raises, even if the
    // column already has it.
    QString translateAlterColumn(const QString& table, const QString& column, const QString& type) const override
    {
        // SQLite keeps no lengths, so widening a text column changes nothing.
        if (kTextTypes.contains(baseType(type))) return {};
        Raise(err::Database, displayName(),
              QStringLiteral("SQLite cannot change the type of column \"%1\" of table \"%2\".").arg(column, table));
    }
};

}  // namespace

// Built at the first call and kept until the program ends, so callers may hold on to the
// reference.
const SqlDialect& sqliteDialect()
{
    static SqliteDialect d;
    return d;
}

}  // namespace ovik
