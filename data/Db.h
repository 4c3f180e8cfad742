#pragma once

#include "SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace ovik {

// A handle on one named connection. Every statement goes through it, so
// that a refused statement becomes an error the reporter can show.
class DbConn {
public:
    DbConn() = default;
    explicit DbConn(const QString& connectionName) : name_(connectionName) {}

    const QString& name() const { return name_; }
    QSqlDatabase db() const;
    // The connection is open, or was and waits to be reopened: the server
    // ended its session (a restart, an outage) and no one closed it.
    bool isValid() const;
    const SqlDialect& dialect() const;
    Backend backend() const { return dialect().backend(); }

    // Runs one statement, values bound in order to its "?" placeholders.
    // Raises on failure. The query is forward-only. A connection whose
    // session the server ended is reopened before the statement is sent
    // (outside a transaction); a SELECT cut off by the session ending is run
    // again once reopened, a write is reported (it may have been done).
    // Every failure of the server going away raises ServerAwayText.
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {}) const;
    // Rows changed by one statement.
    int execute(const QString& sql, const QVariantList& binds = {}) const;
    // The first column of the first row; an invalid value when there is none.
    QVariant scalar(const QString& sql, const QVariantList& binds = {}) const;
    // A prepared statement to run many times with execPrepared.
    QSqlQuery prepare(const QString& sql) const;
    void execPrepared(QSqlQuery& q, const QVariantList& binds) const;
    // execPrepared for a write whose result is not read (neither rows nor
    // the count changed): the same values stored, bound more cheaply where
    // the backend allows, for statements of many values.
    void execPreparedWrite(QSqlQuery& q, const QVariantList& binds) const;
    // A statement prepared on its first use and kept, by its text, until
    // the connection closes or reopens: for the fixed statements of
    // frequent writes, which then skip preparing (a round trip each on
    // PostgreSQL) every time. Run it with execPrepared; not while it is in
    // use further up the stack.
    QSqlQuery& kept(const QString& sql) const;
    // execute and scalar on a kept statement; a SELECT found on a dropped
    // connection is run again as exec does.
    int executeKept(const QString& sql, const QVariantList& binds) const;
    QVariant scalarKept(const QString& sql, const QVariantList& binds) const;
    // Runs each statement of a batch in turn, in one transaction.
    void executeBatch(const QString& batch) const;

    [[noreturn]] void raise(const QSqlError& e, const QString& sql) const;
    // Reopens the connection when the server ended its session, unless a
    // transaction is open on it (its work is lost: ServerAwayText, and the
    // transaction can only roll back). Raises ServerAwayText while the
    // server does not answer. Every statement passes here first.
    void ensureOpen() const;

private:
    QSqlDatabase openDb(const QString& sql) const;
    QSqlQuery execOnce(const QString& sql, const QVariantList& binds) const;
    template <typename F>
    auto retryingSelect(const QString& sql, F&& run) const;
    QString name_;
};

// The statements this program has sent on all its connections so far:
// what a piece of work costs, read before and after it.
quint64 statementsSent();

// A value as the drivers take it: decimals as exact text or whole numbers,
// booleans as 0/1 (bit columns are integers on every backend).
QVariant bindable(const QVariant& v);

// Opens (or reopens) the named connection. Raises when it cannot.
DbConn openConnection(const QString& name, const ConnectionSpec& spec);
// Closes the connection, and its companions when they are open.
void closeConnection(const QString& name);
bool connectionIsOpen(const QString& name);
// Called with a connection's name just before it closes, so that caches
// can let go of their prepared statements on it.
void onConnectionClosing(std::function<void(const QString&)> listener);
// Called with a connection's name when the program closes it for good (not
// when it reopens it), while it is still open: what a run keeps on the
// database for itself can go with it.
void onConnectionEnding(std::function<void(const QString&)> listener);
// Called with a connection's name when it has been reopened after the
// server ended its session, before any other statement runs on it.
void onConnectionReopened(std::function<void(const QString&)> listener);
// Counts the openings of a named connection, so that what is cached for a
// connection (prepared statements, catalogue rows) can tell it is stale.
quint64 connectionGeneration(const QString& name);
// Inserts a row unless it would break a unique key; false then. Inside an
// open transaction it runs under a savepoint, so the refusal does not
// spoil the transaction. Other errors raise.
bool insertUnlessDuplicate(const DbConn& conn, const QString& sql, const QVariantList& binds);
// The same for any write: the rows it changed, or -1 when it would break a
// unique key.
int executeUnlessDuplicate(const DbConn& conn, const QString& sql, const QVariantList& binds);
// How an open connection was made; raises when the name is not open.
ConnectionSpec connectionSpecOf(const QString& name);
// A read-only connection to the same database as conn, opened on first
// use and kept until conn is closed or reopened. Statements that must not
// change data (database-evaluated formulas) run on it.
DbConn readOnlyCompanion(const DbConn& conn);
// How long one statement on a companion may run (5 s); companions open now
// are closed so that they reopen with it. Tests set a short one.
void setCompanionTimeLimit(int ms);
// The read-only connection every statement taken from stored report data
// runs on (report queries, text-report sources, parameter lists, graph and
// quick-look queries): like readOnlyCompanion, under a name of its own and
// with a limit long enough for a year's report, the setting
// "Reports/QueryTimeLimit" in seconds (300 when unset).
DbConn reportCompanion(const DbConn& conn);
// Replaces that limit (ms; below 0: the setting again); report companions
// open now reopen with it.
void setReportTimeLimit(int ms);
// That limit in ms, as report companions open with it.
int reportTimeLimit();

// A connection that lives as long as the object, under a name of its own.
class ScopedConnection {
public:
    explicit ScopedConnection(const ConnectionSpec& spec);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    const DbConn& conn() const { return conn_; }
    const DbConn* operator->() const { return &conn_; }

private:
    DbConn conn_;
};

inline const QString kSystemConnection = QStringLiteral("cnSystem");
inline const QString kCompanyConnection = QStringLiteral("cnCompany");
inline const QString kReportsConnection = QStringLiteral("cnReports");

}  // namespace ovik

// The program's three connections: the system database, the open year and
// the local report database.
ovik::DbConn cnSystem();
ovik::DbConn cnCompany();
ovik::DbConn cnReports();
