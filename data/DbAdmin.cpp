/*
 * Carries out server and database administration by handing backend-specific work to the SQL
 * dialect chosen from the stored server settings. Whole-database operations pass those settings
 * straight to the dialect, while work inside a database opens a scoped connection that lasts for
 * one call. The static overloads for running table changes and copying rows work on connections
 * the caller already holds, and the overloads taking database names open connections and forward
 * to them. Both of these static overloads write inside a transaction on the connection they
 * change.
 */
#include "DbAdmin.h"

#include "OvikError.h"
#include "RecordStore.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QSqlRecord>

namespace ovik {

DbAdmin::DbAdmin(ServerSpec server) : server_(std::move(server)) {}

// Only pairs the server settings with a database name; nothing is opened until a ScopedConnection
// is built from the result.
ConnectionSpec DbAdmin::connectionTo(const QString& database) const
{
    return ConnectionSpec{server_, database};
}

void DbAdmin::EnsureServerRunning() const
{
    dialect().ensureServer(server_);
}

QStringList DbAdmin::databases() const
{
    return dialect().listDatabases(server_);
}

bool DbAdmin::exists(const QString& database) const
{
    return dialect().databaseExists(server_, database);
}

void DbAdmin::create(const QString& database) const
{
    dialect().createDatabase(server_, database);
}

void DbAdmin::drop(const QString& database) const
{
    dialect().dropDatabase(server_, database);
}

void DbAdmin::rename(const QString& from, const QString& to) const
{
    dialect().renameDatabase(server_, from, to);
}

void DbAdmin::allowConnections(const QString& database, bool allow) const
{
    dialect().allowConnections(server_, database, allow);
}

bool takeAlone(const DbConn& year)
{
    // The count leaves out this session by its pid, so one other client on the database gives 1
    // and the answer false.
    if (year.backend() == Backend::PostgreSQL)
        // The server's own workers (autovacuum) are nobody.
        return year.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                          "AND pid <> pg_backend_pid() AND backend_type = 'client backend'"))
                   .toInt() == 0;
    // With no busy timeout, a lock held elsewhere makes BEGIN EXCLUSIVE fail at once instead of
    // waiting for it.
    year.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    // In this mode SQLite keeps its file locks when a transaction ends, so the COMMIT below does
    // not let other connections back in. It must be set before the BEGIN that takes the lock.
    year.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    try {
        year.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    } catch (const OvikException&) {
        return false;
    }
    // The transaction was opened only to obtain the lock and has changed nothing.
    year.exec(QStringLiteral("COMMIT"));
    year.exec(QStringLiteral("PRAGMA busy_timeout = 10000"));
    return true;
}

// Takes the same path as executeDdl, so these batches are also translated and run as one
// transaction.
void DbAdmin::executeBatch(const QString& database, const QString& batch) const
{
    executeDdl(database, batch);
}

void DbAdmin::executeDdl(const DbConn& conn, const QString& ddl)
{
    // Both backends take table changes inside a transaction: a failing
    // statement leaves nothing of the batch.
    TransactionScope tx(conn);
    // One neutral statement may translate into several for the backend; they run in the order the
    // dialect returns them.
    for (const QString& stmt : splitStatements(ddl))
        for (const QString& s : conn.dialect().translateDdl(stmt)) conn.exec(s);
    // An exception from a statement skips both the commit and the cache reset, which is needed
    // only once the new table layout is in place.
    tx.commit();
    // The record store keeps what it learnt of the tables' columns and keys.
    modData::InvalidateFieldCache();
}

void DbAdmin::executeDdl(const QString& database, const QString& ddl) const
{
    ScopedConnection c(connectionTo(database));
    executeDdl(c.conn(), ddl);
}

DbAdmin::Rows DbAdmin::executeWithResults(const QString& database, const QString& sql,
                                          const QVariantList& binds) const
{
    // Declared before the query so that it is destroyed after it: the query needs its connection
    // open while rows are read.
    ScopedConnection c(connectionTo(database));
    QSqlQuery q = c->exec(sql, binds);
    Rows r;
    // Column names come from the query's record, not from a row, so an empty result still reports
    // its columns.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) r.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) row << q.value(i);
        r.rows << row;
    }
    return r;
}

QStringList DbAdmin::tables(const QString& database) const
{
    ScopedConnection c(connectionTo(database));
    return dialect().tables(c.conn());
}

QStringList DbAdmin::views(const QString& database) const
{
    ScopedConnection c(connectionTo(database));
    return dialect().views(c.conn());
}

QString DbAdmin::scriptTable(const QString& database, const QString& table) const
{
    ScopedConnection c(connectionTo(database));
    return dialect().scriptTable(c.conn(), table);
}

QString DbAdmin::scriptView(const QString& database, const QString& view) const
{
    ScopedConnection c(connectionTo(database));
    return dialect().scriptView(c.conn(), view);
}

int DbAdmin::copyRows(const QString& fromDatabase, const QString& toDatabase, const QString& table,
                      const QString& condition, const QVariantList& binds) const
{
    ScopedConnection from(connectionTo(fromDatabase));
    ScopedConnection to(connectionTo(toDatabase));
    return copyRows(from.conn(), to.conn(), table, condition, binds);
}

int DbAdmin::copyRows(const DbConn& from, const DbConn& to, const QString& table, const QString& condition,
                      const QVariantList& binds)
{
    // The condition is SQL text without the word WHERE, and its values go through binds; an empty
    // one selects the whole table.
    QSqlQuery src = from.exec(QStringLiteral("SELECT * FROM ") + table +
                                  (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
                              binds);
    const QStringList target = to.dialect().columns(to, table);
    if (target.isEmpty())
        Raise(err::Database, to.dialect().displayName(),
              QStringLiteral("The table \"%1\" does not exist in the target database.").arg(table));
    const QSqlRecord rec = src.record();
    // Pairs source positions with target names, ignoring case and keeping the target's spelling.
    // Source columns Id, Name, Old against target ID, name, New give srcIdx 0, 1 and names ID,
    // name; Old is dropped and New is left out of the INSERT.
    QList<int> srcIdx;
    QStringList names;
    for (int i = 0; i < rec.count(); ++i) {
        for (const QString& t : target) {
            if (t.compare(rec.fieldName(i), Qt::CaseInsensitive) == 0) {
                srcIdx << i;
                names << t;
                break;
            }
        }
    }
    // With no column in common there is nothing to insert, so this returns before a transaction is
    // opened.
    if (names.isEmpty()) return 0;
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    TransactionScope tx(to);
    QSqlQuery ins = to.prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                               names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                               marks.join(QStringLiteral(", ")) + u')');
    int n = 0;
    QVariantList row;
    while (src.next()) {
        row.clear();
        // Values follow srcIdx, the same order as names, so each one meets its own placeholder.
        // Every value passes through the target dialect's conversion, whatever its type.
        for (int i : srcIdx) row << to.dialect().storedDateTime(src.value(i));
        to.execPrepared(ins, row);
        ++n;
    }
    tx.commit();
    return n;
}

void EnsureServerRunning()
{
    // Uses the ordinary settings explicitly, because a DbAdmin built without arguments takes the
    // administrative ones.
    DbAdmin(ServerSpec::fromSettings()).EnsureServerRunning();
}

}  // namespace ovik

namespace modDMO {

bool BackupDB(const QString& DatabaseName, const QString& SQL, const QVariantList& binds, const QString& server)
{
    try {
        ovik::ServerSpec spec = ovik::ServerSpec::adminFromSettings();
        // A blank name keeps the server from the settings; a given one replaces only the server,
        // and the rest of the administrative settings still apply.
        if (!server.trimmed().isEmpty()) spec.server = server.trimmed();
        ovik::ScopedConnection c(ovik::DbAdmin(spec).connectionTo(DatabaseName));
        c->exec(SQL, binds);
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("modDMO"), QStringLiteral("BackupDB"));
        return false;
    }
}

}  // namespace modDMO
