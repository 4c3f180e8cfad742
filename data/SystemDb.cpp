/*
 * Creates the system database, keeps its tables and version in step with the program, and opens
 * the connections to it and to the reports file. One SQL script in the program's resources feeds
 * all of this: the tables to create, the stamp of the version and the reference an older database
 * is compared with. A second part looks after the year databases, named "DB" or, while unfinished,
 * "TMPDB" plus a number, and checks them against the rows of COMPFY.
 */
#include "SystemDb.h"

#include "ClsDSN.h"
#include "DbAdmin.h"
#include "OvikError.h"
#include "SqlText.h"
#include "Paths.h"
#include "ReportsDb.h"
#include "RunState.h"
#include "Secrets.h"
#include "Settings.h"
#include "Transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

namespace ovik::SystemDb {

QString schemaSource()
{
    QFile f(QStringLiteral(":/ovik/sql/OvikSYS.sql"));
    if (!f.open(QIODevice::ReadOnly))
        Raise(err::FileError, AppTitle, QStringLiteral("The schema of the system database is missing."));
    return QString::fromUtf8(f.readAll());
}

void createTables(const DbConn& conn)
{
    createMissingTables(conn, schemaSource());
}

// Existing tables are listed once, before the loop. A table created here is not in that list, so
// its indexes run as plain CREATE INDEX statements. A statement the pattern does not recognise is
// run on each call.
void createMissingTables(const DbConn& conn, const QString& schema)
{
    const QStringList have = conn.dialect().tables(conn);
    auto has = [&](const QString& t) { return have.contains(t, Qt::CaseInsensitive); };
    // Skips leading "--" lines and captures the table for both kinds of statement: "CREATE UNIQUE
    // INDEX IX_A ON COMPFY (FYID)" gives COMPFY. A name in brackets does not match.
    static const QRegularExpression tableOf(
        QStringLiteral("^\\s*(?:--[^\\n]*\\n\\s*)*CREATE\\s+(?:UNIQUE\\s+)?(?:TABLE|INDEX\\s+\\S+\\s+ON)\\s+([A-Za-z_0-9]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression createIndex(QStringLiteral("(CREATE\\s+(?:UNIQUE\\s+)?INDEX)\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
    // All statements take effect together or not at all; an exception on the way leaves the scope
    // without the commit.
    TransactionScope tx(conn);
    for (const QString& stmt : splitStatements(schema)) {
        const auto m = tableOf.match(stmt);
        QString sql = stmt;
        if (m.hasMatch() && has(m.captured(1))) {
            // An existing table is left alone, but gets an index it lacks.
            if (!createIndex.match(stmt).hasMatch()) continue;
            // "CREATE INDEX IX_A ON T" becomes "CREATE INDEX IF NOT EXISTS IX_A ON T". An index is
            // matched by name alone, so one with changed columns but its old name stays as it is.
            sql.replace(createIndex, QStringLiteral("\\1 IF NOT EXISTS "));
        }
        for (const QString& s : conn.dialect().translateDdl(sql)) conn.exec(s);
    }
    tx.commit();
}

// The stamp is the first 32 of the 64 hex digits of the script's SHA-256. Any edit of the script
// changes it, even one in a comment, while kVersion is set apart from it. It is computed once per
// run.
schema::Version buildVersion()
{
    static const QString stamp = QString::fromLatin1(
        QCryptographicHash::hash(schemaSource().toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
    return schema::Version{kVersion, stamp};
}

schema::Reference reference()
{
    schema::Reference ref;
    ref.version = buildVersion();
    for (const auto& [name, script] : schema::schemaObjects(schemaSource()).tables)
        ref.tables << schema::tableDef(name, script);
    // Before the version row came: 2 with the run heartbeat table, else 1.
    ref.inferVersion = [](const DbConn& c) {
        return c.dialect().tables(c).contains(QStringLiteral("RUNBEAT"), Qt::CaseInsensitive) ? 2 : 1;
    };
    return ref;
}

namespace {

// Of several runs starting at once on one server, one upgrades the system
// database and the others wait: a lock of the session on PostgreSQL. On
// SQLite the upgrade's write transaction keeps a second one out, and it
// finds the work done when its turn comes.
class SessionLock {
public:
    explicit SessionLock(const DbConn& c) : c_(c) {}
    // An exception leaving a destructor would end the program, so it is swallowed. PostgreSQL
    // frees the lock anyway when the session ends.
    ~SessionLock()
    {
        try {
            if (held_) c_.exec(QStringLiteral("SELECT pg_advisory_unlock(?)"), {kKey});
        } catch (...) {
        }
    }
    // Returns at once instead of waiting. held_ keeps the destructor from unlocking what another
    // session holds.
    bool take()
    {
        held_ = c_.scalar(QStringLiteral("SELECT pg_try_advisory_lock(?)"), {kKey}).toBool();
        return held_;
    }

private:
    // Apart from the runs' presence keys, which are their ids' first 60 bits.
    static constexpr qint64 kKey = -7226210421LL;
    // Unlocking works only in the session that took the lock, so the connection is kept here with
    // it.
    DbConn c_;
    bool held_ = false;
};

}  // namespace

bool bringUpToDate(const DbConn& sys)
{
    schema::Subject s = schema::subjectOf(Name, connectionSpecOf(sys.name()).server, schema::BackupOf::SystemDatabase,
                                          buildVersion(), QStringLiteral("The system database"),
                                          QStringLiteral("Ovik 2.0 cannot start with it as it is."));
    // The turn lasts as long as the returned pointer lives, and null means another run has it.
    // SQLite needs no lock here, so it gets a dummy that is merely not null.
    s.takeTurn = [sys]() -> std::shared_ptr<void> {
        if (sys.backend() != Backend::PostgreSQL) return std::make_shared<int>(0);
        auto lock = std::make_shared<SessionLock>(sys);
        return lock->take() ? lock : nullptr;
    };
    const schema::Outcome o = schema::bringUpToDate(sys, s, reference);
    return o == schema::Outcome::Current || o == schema::Outcome::Upgraded;
}

// An existing database only gains missing tables and indexes. The version is written for a new one
// alone: stamping an old one would make it pass for upgraded. The result tells whether it was
// created.
bool ensureDatabase(const ServerSpec& admin)
{
    DbAdmin a(admin);
    bool created = false;
    if (!a.exists(Name)) {
        a.create(Name);
        created = true;
    }
    try {
        ScopedConnection c(a.connectionTo(Name));
        createTables(c.conn());
        if (created) schema::writeVersion(c.conn(), buildVersion());
    } catch (...) {
        // A new system database without its tables would be taken for a good one.
        if (created) {
            // A failed drop is swallowed so that the rethrow below passes on the first error, the
            // one that explains the failure.
            try {
                a.drop(Name);
            } catch (...) {
            }
        }
        throw;
    }
    return created;
}

bool createDataSource()
{
    return ClsDSN::CreateMSSQLDSN(DataSource, QStringLiteral("Ovik 2.0 System"), Name, Config::ServerName(),
                                  Config::DBUserName());
}

// Needs the data source that createDataSource sets up under the same name. The run state is filled
// first, as the connection is opened with its user and password.
void openSystemConnection()
{
    auto& s = rs();
    s.ServerName = Config::ServerName();
    s.DBUserName = Config::DBUserName();
    s.DBUserPassword = Config::DBUserPassword();
    s.MultiUserLock = Config::MultiUserLock();
    registerSecret(s.DBUserPassword);
    registerSecret(Config::AdminPassword());
    openConnection(kSystemConnection, ClsDSN::connectionSpec(DataSource, s.DBUserName, s.DBUserPassword));
}

// dropUnfinishedYears looks for the same "TMPDB" stem, so the two must change together.
QString temporaryYearName(qint32 fyid)
{
    return QStringLiteral("TMPDB") + QString::number(fyid);
}

namespace {

// The id of a year database name ("DB12" -> 12), or 0.
qint32 idOf(const QString& name, const QString& stem)
{
    // One to five digits and nothing else: "DB12" gives 12, while "DB12_old" and "DB123456" give
    // 0. The limit also keeps toInt from overflowing.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    if (!name.startsWith(stem, Qt::CaseInsensitive)) return 0;
    const QString rest = name.mid(stem.size());
    return digits.match(rest).hasMatch() ? rest.toInt() : 0;
}

bool registered(const DbConn& sys, qint32 fyid)
{
    return sys.scalar(QStringLiteral("SELECT 1 FROM COMPFY WHERE FYID = ?"), {fyid}).isValid();
}

}  // namespace

QStringList dropUnfinishedYears(const DbConn& sys, const DbAdmin& admin)
{
    QStringList dropped;
    const QStringList dbs = admin.databases();
    for (const QString& db : dbs) {
        const qint32 id = idOf(db, QStringLiteral("TMPDB"));
        if (id <= 0) continue;
        const QString finalName = QStringLiteral("DB") + QString::number(id);
        // A registered year whose final database is missing lacked only the renaming, which is
        // done now: TMPDB12 becomes DB12. Without its row, or with DB12 already there, the
        // temporary one is dropped and reported.
        if (registered(sys, id) && !dbs.contains(finalName, Qt::CaseInsensitive)) {
            admin.rename(db, finalName);
        } else {
            admin.drop(db);
            dropped << db;
        }
    }
    return dropped;
}

// Only reports and changes nothing. "TMPDB12" does not begin with "DB", so unfinished years do not
// show up here.
QStringList unregisteredYears(const DbConn& sys, const DbAdmin& admin)
{
    QStringList out;
    for (const QString& db : admin.databases()) {
        const qint32 id = idOf(db, QStringLiteral("DB"));
        if (id > 0 && !registered(sys, id)) out << db;
    }
    return out;
}

void openReportsConnection()
{
    const DbConn c = openConnection(kReportsConnection, ConnectionSpec::sqliteFile(Paths::inProgramFolder(ReportsFile)));
    try {
        ReportsDb::createTables(c);
    } catch (...) {
        // Whatever opens cnReports may rely on its tables.
        closeConnection(kReportsConnection);
        throw;
    }
}

}  // namespace ovik::SystemDb
