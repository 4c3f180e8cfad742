#pragma once

#include "Backend.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ovik {

class DbConn;
struct ErrorInfo;

// The SQL date literal: a quoted ISO date, which both backends compare as a date.
QString sqlDateLiteral(const QDate& d);
QString sqlDateTimeLiteral(const QDateTime& dt);

// Every difference between the backends. The rest of the program writes
// the SQL both accept.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    virtual Backend backend() const = 0;
    virtual QString driverName() const = 0;   // the Qt SQL driver
    virtual QString displayName() const = 0;  // the error source

    // --- SQL text ---
    QString dateLiteral(const QDate& d) const { return sqlDateLiteral(d); }
    QString limitClause(int n) const { return QStringLiteral(" LIMIT ") + QString::number(n); }
    virtual QString quoteIdentifier(const QString& name) const;
    // A column alias or list heading as the backend quotes it ("Item Name").
    QString quoteAlias(const QString& name) const { return quoteIdentifier(name); }
    // A date column as text in the day/month/year form (dd/mm/yyyy).
    virtual QString dateToText103(const QString& expr) const = 0;
    // A table script in the server-neutral form of the year templates
    // (nvarchar, int, bit, datetime, money ...) as statements for this backend.
    QStringList translateDdl(const QString& statement) const;
    // The column type for a declared type of the templates. Text types get
    // the comparison without regard to case.
    virtual QString mapColumnType(const QString& declared) const = 0;
    virtual bool isUniqueViolation(const ErrorInfo& e) const = 0;
    // Another connection holds what the statement needed, past the wait.
    virtual bool isBusy(const ErrorInfo& e) const = 0;
    // A quoted text literal as an expression that compares without regard
    // to case, as the texts of formulas and conditions compare.
    virtual QString caseInsensitiveText(const QString& literal) const = 0;
    // column starting with the typed text, case ignored, "%" and "_" kept as
    // LIKE's wildcards, in a form an index on the column serves. The values
    // it binds are appended to binds.
    virtual QString prefixMatch(const QString& column, const QString& typed, QVariantList& binds) const
    {
        binds << typed + u'%';
        return column + QStringLiteral(" LIKE ?");
    }
    // a % b of a formula, its operands already grouped: the remainder with
    // the fractions kept (SQLite's own % drops them).
    virtual QString remainder(const QString& a, const QString& b) const
    {
        return QStringLiteral("((") + a + QStringLiteral(") % (") + b + QStringLiteral("))");
    }
    // A date or time value as this backend keeps it, for binding a value
    // read from the other backend.
    virtual QVariant storedDateTime(const QVariant& v) const { return v; }
    // Whether a result column is a date or date-time column, whatever type
    // its values come in (SQLite hands them over as text).
    virtual bool isDateColumn(const QSqlQuery& q, int column) const;
    // SQLite takes the write lock at once, so that two writers cannot both
    // read and then both wait for each other.
    virtual QString beginTransactionSql() const { return QStringLiteral("BEGIN"); }
    // Appended to a SELECT inside a transaction: the rows it reads stay
    // this transaction's until it ends. Nothing where the transaction holds
    // the write lock from its start.
    virtual QString lockRows() const { return {}; }
    // False when the open transaction of conn can no longer commit: the
    // database has aborted or ended it.
    virtual bool transactionUsable(const DbConn& conn) const = 0;
    // True when the server has ended the session of an open connection
    // (a restart, a network break) before anything was sent on it: read
    // without waiting, so it can run before every statement.
    virtual bool sessionEnded(const QSqlDatabase&) const { return false; }
    // A failure that came from the session ending, not from the server
    // refusing the statement.
    virtual bool sessionLost(const QSqlDatabase&, const ErrorInfo&) const { return false; }

    // --- connections ---
    QString physicalDatabaseName(const QString& logical) const;
    virtual void configure(QSqlDatabase& db, const ConnectionSpec& spec) const = 0;
    virtual void afterOpen(const DbConn& conn) const;
    // A connection whose spec asks for a statement time limit that configure
    // could not set (SQLite: per connection, once open).
    virtual void limitStatements(const DbConn&, int) const {}
    // After a table has grown by much within one run: the planner's
    // figures of it read afresh, so that lookups keep to their indexes.
    virtual void refreshStatistics(const DbConn&, const QString&) const {}
    // Whether a page of a list whose shown columns are costly is cheaper read
    // as its keys first, then the shown rows of those keys: SQLite works out
    // every column of the rows it sorts before it keeps the page.
    virtual bool pageKeysFirst() const { return false; }
    // Whether a list's page statement is best prepared once and kept: its
    // plan does not depend on the bound values (SQLite). PostgreSQL plans
    // each run with the values in; a kept statement may fall back to one
    // plan for all values.
    virtual bool keepsPageStatements() const { return false; }
    // Run once on a database the program creates: what every connection to
    // it relies on (PostgreSQL: case-insensitive text, the formula functions).
    virtual void initializeDatabase(const DbConn& conn) const;

    // --- administration ---
    virtual void ensureServer(const ServerSpec& server) const = 0;
    virtual QStringList listDatabases(const ServerSpec& server) const = 0;
    virtual bool databaseExists(const ServerSpec& server, const QString& name) const;
    virtual void createDatabase(const ServerSpec& server, const QString& name) const = 0;
    virtual void dropDatabase(const ServerSpec& server, const QString& name) const = 0;
    // Whether new connections to the database are let in; those open stay.
    // A file database has no such gate: its exclusive lock keeps others out.
    virtual void allowConnections(const ServerSpec&, const QString&, bool) const {}
    // Nobody may be connected to it; the new name must be free.
    virtual void renameDatabase(const ServerSpec& server, const QString& from, const QString& to) const = 0;
    virtual QStringList tables(const DbConn& conn) const = 0;
    virtual QStringList views(const DbConn& conn) const = 0;
    virtual QStringList columns(const DbConn& conn, const QString& table) const = 0;
    // The indexes made on a table by CREATE INDEX (not those behind its keys).
    virtual QStringList indexes(const DbConn& conn, const QString& table) const = 0;
    // Each column with its type as the templates declare it ("nvarchar(50)",
    // "decimal(18,4)"), the same on every backend.
    struct DeclaredColumn {
        QString name;
        QString declared;
        bool nullable = true;
    };
    virtual QList<DeclaredColumn> declaredColumns(const DbConn& conn, const QString& table) const = 0;
    virtual QString scriptTable(const DbConn& conn, const QString& table) const = 0;
    virtual QString scriptView(const DbConn& conn, const QString& view) const = 0;

protected:
    // Statements that make a type mapColumnType names, run before its first use.
    virtual QStringList typeDefinitions(const QString&) const { return {}; }
    // Statements that follow a created table (PostgreSQL keeps the declared
    // types as column comments, so that a table scripts back as written).
    virtual QStringList afterCreateTable(const QString& table,
                                         const QList<QPair<QString, QString>>& columns) const;
    // Statements that follow a created view (PostgreSQL keeps the text it was
    // made from, so that it scripts back in the neutral form).
    virtual QStringList afterCreateView(const QString& view, const QString& statement) const;
    virtual QString translateAlterColumn(const QString& table, const QString& column,
                                         const QString& type) const = 0;
    static QString neutralDefault(QString expr);
};

const SqlDialect& dialectFor(Backend b);
const SqlDialect& dialectForDriver(const QString& driverName);

}  // namespace ovik
