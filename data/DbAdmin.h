#pragma once

#include "Db.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace ovik {

// Server and database administration on either backend: reach the server,
// create, list and drop databases, run batches in a named database, script
// tables and views, and copy rows between databases.
class DbAdmin {
public:
    explicit DbAdmin(ServerSpec server = ServerSpec::adminFromSettings());

    const SqlDialect& dialect() const { return dialectFor(server_.backend); }
    const ServerSpec& server() const { return server_; }

    // Raises, with a message for the user, when the server cannot be reached.
    void EnsureServerRunning() const;

    QStringList databases() const;
    bool exists(const QString& database) const;
    void create(const QString& database) const;
    void drop(const QString& database) const;
    void rename(const QString& from, const QString& to) const;
    // Lets new connections to the database in, or keeps them out; those
    // already open stay. Nothing on SQLite, where takeAlone keeps others out.
    void allowConnections(const QString& database, bool allow) const;

    // Runs every statement of the batch in the database. Batches are written
    // in the templates' neutral SQL (nvarchar, bit, money, [names], getdate()),
    // translated here for the backend.
    void executeBatch(const QString& database, const QString& batch) const;
    void executeDdl(const QString& database, const QString& ddl) const;
    static void executeDdl(const DbConn& conn, const QString& ddl);

    struct Rows {
        QStringList columns;
        QList<QVariantList> rows;
    };
    Rows executeWithResults(const QString& database, const QString& sql, const QVariantList& binds = {}) const;

    QStringList tables(const QString& database) const;
    QStringList views(const QString& database) const;
    QString scriptTable(const QString& database, const QString& table) const;
    QString scriptView(const QString& database, const QString& view) const;

    // Copies the rows of a table (optionally only those of a condition) from
    // one database to another, in one transaction. Only the columns both
    // tables have are copied. Returns the rows copied.
    int copyRows(const QString& fromDatabase, const QString& toDatabase, const QString& table,
                 const QString& condition = {}, const QVariantList& binds = {}) const;
    static int copyRows(const DbConn& from, const DbConn& to, const QString& table, const QString& condition = {},
                        const QVariantList& binds = {});

    ConnectionSpec connectionTo(const QString& database) const;

private:
    ServerSpec server_;
};

// The splash's check, on the settings' server.
void EnsureServerRunning();

// True when no other connection is on the year's database. SQLite: the
// database is then taken for this connection alone until it closes, so
// nobody comes in meanwhile. PostgreSQL only counts the others: keep new
// ones out first (DbAdmin::allowConnections) when nobody may come in.
bool takeAlone(const DbConn& year);

}  // namespace ovik

// Runs one statement in a named database with the administrative login, on
// the settings' server or the one given; values bind to its "?". A failure
// is reported and the call returns false.
namespace modDMO {
bool BackupDB(const QString& DatabaseName, const QString& SQL, const QVariantList& binds = {},
              const QString& server = {});
}
