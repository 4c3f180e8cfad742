/*
 * Carries out the dialect's work for PostgreSQL through Qt's driver and libpq, and picks between
 * this dialect and the SQLite one. Declared column types are mapped to PostgreSQL types, and the
 * original declaration is stored as a comment on the column, from which the scripting and listing
 * methods read it back; views keep their statement the same way. A connection is set up by
 * configure before it opens and by afterOpen once it has a handle. From then on the notice
 * receiver records a dying session in a shared set, which sessionEnded consults. Work on whole
 * databases goes through a short connection to the server's "postgres" database.
 */
#include "Db.h"
#include "OvikError.h"
#include "SqlDialect.h"
#include "SqlFunctions.h"
#include "SqlText.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <libpq-fe.h>

namespace ovik {

namespace {

// Sessions whose server said goodbye (a FATAL message arriving while the
// connection was idle, as a restart or an administrator's termination
// sends it): ended, even before the stream's end has arrived.
QMutex g_farewellMutex;
// Keyed by the handle's address, which is compared but never followed. Every access holds
// g_farewellMutex. An entry goes when sessionEnded reports it or when afterOpen meets the same
// address again.
QSet<const PGconn*> g_farewells;

// libpq calls this with the argument given to PQsetNoticeReceiver, which afterOpen sets to the
// connection itself. The non-localized severity is read because the ordinary field may be
// translated to the server's language. Lesser notices are dropped.
void receiveNotice(void* arg, const PGresult* res)
{
    const char* severity = PQresultErrorField(res, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0)) {
        QMutexLocker l(&g_farewellMutex);
        g_farewells.insert(static_cast<const PGconn*>(arg));
    }
}

// "NVARCHAR(50)" gives "nvarchar"; whatever follows the opening parenthesis is lost, so typeArgs
// has to read it from the full declaration.
QString baseType(const QString& declared)
{
    const qsizetype p = declared.indexOf(u'(');
    return (p < 0 ? declared : declared.left(p)).trimmed().toLower();
}

// "decimal(10,2)" gives "(10,2)", parentheses included, so the result can be appended directly to
// another type name.
QString typeArgs(const QString& declared)
{
    const qsizetype p = declared.indexOf(u'(');
    return p < 0 ? QString() : declared.mid(p);
}

// The text length a declared type keeps: "nvarchar(50)" 50; 0 for none or "(max)".
int declaredLength(const QString& declared)
{
    static const QRegularExpression len(QStringLiteral("^\\s*n?(?:var)?char\\s*\\(\\s*(\\d+)\\s*\\)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = len.match(declared);
    // A number too large for an int also converts to 0 and so counts as no limit.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Case-insensitive text of at most n characters, as a domain over citext.
QString lengthLimitedText(int n)
{
    // One domain serves each length. neutralType recognizes the same prefix and cuts off its ten
    // characters to find the length, so the two must change together.
    return QStringLiteral("ovik_text_") + QString::number(n);
}

// Holds no data of its own, so a single instance serves every connection; what has to be
// remembered per session sits in g_farewells.
class PostgresDialect final : public SqlDialect {
public:
    Backend backend() const override { return Backend::PostgreSQL; }
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    QString displayName() const override { return QStringLiteral("PostgreSQL"); }

    QString mapColumnType(const QString& declared) const override
    {
        const QString b = baseType(declared);
        // Text compares without regard to case, as the program expects of names.
        static const QStringList text = {QStringLiteral("nvarchar"), QStringLiteral("varchar"),
                                         QStringLiteral("nchar"),    QStringLiteral("char"),
                                         QStringLiteral("ntext"),    QStringLiteral("text"),
                                         QStringLiteral("sysname"),  QStringLiteral("xml"),
                                         QStringLiteral("uniqueidentifier")};
        if (text.contains(b)) {
            const int n = declaredLength(declared);
            // "nvarchar(50)" becomes ovik_text_50 and "ntext" becomes citext. The domain must
            // exist before a column uses it; typeDefinitions supplies its statement from the same
            // declaredLength, so both agree on the name.
            return n > 0 ? lengthLimitedText(n) : QStringLiteral("citext");
        }
        if (b == u"int" || b == u"integer") return QStringLiteral("integer");
        // A bit stays a number, because a PostgreSQL boolean column does not take the integers 0
        // and 1 without a cast.
        if (b == u"smallint" || b == u"tinyint" || b == u"bit") return QStringLiteral("smallint");
        if (b == u"bigint") return QStringLiteral("bigint");
        if (b == u"datetime" || b == u"smalldatetime" || b == u"datetime2" || b == u"date")
            return QStringLiteral("timestamp");
        if (b == u"time") return QStringLiteral("time");
        // A fixed numeric is used because the decimals of PostgreSQL's own money type depend on
        // the server's locale.
        if (b == u"money" || b == u"smallmoney") return QStringLiteral("numeric(19,4)");
        if (b == u"decimal" || b == u"numeric") {
            const QString a = typeArgs(declared);
            // A bare numeric would keep any number of decimals in PostgreSQL, so the default is
            // written out: "decimal" becomes numeric(18,0), "decimal(10,2)" becomes numeric(10,2).
            return QStringLiteral("numeric") + (a.isEmpty() ? QStringLiteral("(18,0)") : a);
        }
        if (b == u"float" || b == u"double" || b == u"double precision") return QStringLiteral("double precision");
        if (b == u"real") return QStringLiteral("real");
        if (b == u"image" || b == u"varbinary" || b == u"binary" || b == u"blob") return QStringLiteral("bytea");
        // An unlisted type goes through as it was written, letter case and arguments included, and
        // the server decides whether it knows it.
        return declared;
    }

    bool isUniqueViolation(const ErrorInfo& e) const override { return e.code == u"23505"; }

    // A table filled within one run has no figures until autovacuum comes,
    // and kept statements planned on an empty table scan it.
    void refreshStatistics(const DbConn& conn, const QString& table) const override
    {
        // The name becomes part of the statement text, since ANALYZE takes no bound parameters; it
        // is therefore checked first.
        requireIdentifier(table, displayName());
        conn.exec(QStringLiteral("ANALYZE ") + table);
    }
    // lock_timeout ran out, or the server broke a deadlock.
    bool isBusy(const ErrorInfo& e) const override { return e.code == u"55P03" || e.code == u"40P01"; }

    // The leading space lets a caller append this straight to a SELECT.
    QString lockRows() const override { return QStringLiteral(" FOR UPDATE"); }

    // After a failed statement PostgreSQL refuses everything in the transaction until it is rolled
    // back, and libpq then reports PQTRANS_INERROR, which gives false here. So does an idle
    // connection, which has no transaction. When the driver gives no recognizable handle, the
    // transaction counts as usable.
    bool transactionUsable(const DbConn& conn) const override
    {
        const QVariant h = conn.db().driver()->handle();
        // Qt registers the handle under the struct's own name.
        if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
            return true;
        PGconn* pg = *static_cast<PGconn* const*>(h.data());
        // Active: a forward-only result is still being read; the server
        // has not refused anything yet.
        const PGTransactionStatusType st = pg ? PQtransactionStatus(pg) : PQTRANS_UNKNOWN;
        return st == PQTRANS_INTRANS || st == PQTRANS_ACTIVE;
    }

    // The variant stores the pointer itself, so data() is the address of a pointer and is followed
    // once. The cast checks nothing, which is why the type name is compared first. The driver
    // keeps ownership: callers may use the connection but must not close it.
    static PGconn* pgHandle(const QSqlDatabase& db)
    {
        if (!db.isValid() || !db.driver()) return nullptr;
        const QVariant h = db.driver()->handle();
        if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
            return nullptr;
        return *static_cast<PGconn* const*>(h.data());
    }

    // Asks whether an idle session has died without sending a statement. It works only for
    // connections that went through afterOpen as far as farewells are concerned; the state of the
    // stream is checked in either case.
    bool sessionEnded(const QSqlDatabase& db) const override
    {
        PGconn* pg = pgHandle(db);
        if (!pg) return false;
        // An ended session left its farewell and the end of the stream
        // unread: the first read takes the message, the second meets the end.
        // Inside a statement (a result still being read) nothing is read.
        if (PQtransactionStatus(pg) != PQTRANS_ACTIVE) {
            // PQconsumeInput takes what has arrived and does not wait for more, so a healthy idle
            // connection costs little. The loop stops early once the status turns bad.
            for (int i = 0; i < 2 && PQstatus(pg) == CONNECTION_OK; ++i) PQconsumeInput(pg);
            // Parses what arrived: a farewell reaches receiveNotice.
            if (PQstatus(pg) == CONNECTION_OK) PQisBusy(pg);
        }
        {
            // The lock is taken only after PQisBusy, because that call can run receiveNotice,
            // which locks the same mutex; holding it earlier would deadlock.
            QMutexLocker l(&g_farewellMutex);
            // remove both tests and forgets, so a farewell is reported once; later calls depend on
            // the connection status.
            if (g_farewells.remove(pg)) return true;
        }
        return PQstatus(pg) != CONNECTION_OK;
    }

    bool sessionLost(const QSqlDatabase& db, const ErrorInfo& e) const override
    {
        // Class 08: connection exceptions; 57P01-03: the server shutting
        // down, or ended the session, or is starting.
        if (e.code.startsWith(QStringLiteral("08")) || e.code == u"57P01" || e.code == u"57P02" || e.code == u"57P03")
            return true;
        // An error without one of these codes can still come from a broken stream, so the handle's
        // status decides. With no handle the session is not taken as lost.
        PGconn* pg = pgHandle(db);
        return pg && PQstatus(pg) != CONNECTION_OK;
    }

    QString caseInsensitiveText(const QString& literal) const override
    {
        // The literal must arrive quoted and escaped: 'abc' becomes ('abc'::citext). The
        // parentheses keep the cast together inside a larger expression.
        return u'(' + literal + QStringLiteral("::citext)");
    }

    // A citext LIKE cannot use a btree index: the typed text up to its
    // first wildcard also bounds the column, which the index serves.
    QString prefixMatch(const QString& column, const QString& typed, QVariantList& binds) const override
    {
        // The backslash is LIKE's escape here, a plain character elsewhere.
        binds << QString(typed).replace(u'\\', QStringLiteral("\\\\")) + u'%';
        // The pattern was bound first because its placeholder comes first in the returned text.
        // Callers must likewise have bound the values of all earlier placeholders before calling.
        const QString like = column + QStringLiteral(" LIKE ?");
        qsizetype w = 0;
        while (w < typed.size() && typed[w] != u'%' && typed[w] != u'_') ++w;
        // Typing AB%C binds the pattern AB%C%, but only AB can bound the column, since anything
        // may follow it.
        const QString fixed = typed.left(w);
        // Empty text or a leading wildcard leaves nothing to bound by, so the LIKE stands alone
        // with its single bound value.
        if (fixed.isEmpty()) return like;
        // Lower bound, then upper bound, in placeholder order. U+10FFFF is the highest code point
        // and is appended to form the upper end of the range. A backslash stays single here, since
        // these are plain comparisons.
        binds << fixed << fixed + QString::fromUcs4(U"\U0010FFFF", 1);
        return u'(' + like + QStringLiteral(" AND ") + column + QStringLiteral(" >= CAST(? AS citext) AND ") + column +
               QStringLiteral(" < CAST(? AS citext))");
    }

    QString dateToText103(const QString& expr) const override
    {
        // The fourth of March 2024 comes out as 04/03/2024, day first and with leading zeros.
        return QStringLiteral("to_char(") + expr + QStringLiteral(", 'DD/MM/YYYY')");
    }

    void initializeDatabase(const DbConn& conn) const override
    {
        // Text columns, the length domains and prefixMatch all need the citext type, and an
        // extension belongs to one database, so each new database gets its own. IF NOT EXISTS lets
        // this statement be repeated.
        conn.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        for (const QString& f : postgresFunctionDefinitions()) conn.exec(f);
    }

    // "db1:5433" gives host db1 and port 5433. "db1" and "db1:abc" stay whole with port -1, which
    // configure takes as no port given. A colon in first position does not split either.
    static void splitServer(const QString& server, QString& host, int& port)
    {
        host = server.trimmed();
        port = -1;
        const qsizetype colon = host.lastIndexOf(u':');
        if (colon > 0) {
            bool ok = false;
            const int p = host.mid(colon + 1).toInt(&ok);
            if (ok) {
                port = p;
                host = host.left(colon);
            }
        }
    }

    void configure(QSqlDatabase& db, const ConnectionSpec& spec) const override
    {
        QString host;
        int port;
        splitServer(spec.server.server, host, port);
        // Empty parts are left unset, so that libpq falls back to its own defaults for them.
        if (!host.isEmpty()) db.setHostName(host);
        if (port > 0) db.setPort(port);
        if (!spec.server.user.isEmpty()) db.setUserName(spec.server.user);
        if (!spec.server.password.isEmpty()) db.setPassword(spec.server.password);
        db.setDatabaseName(spec.rawName ? spec.database : physicalDatabaseName(spec.database));
        QString opts = QStringLiteral("connect_timeout=10");
        // Set at the start, so that the driver reads the setting it escapes
        // by; a row wait behind a vanished machine ends, like SQLite's busy wait.
        QStringList settings{QStringLiteral("-c standard_conforming_strings=on"), QStringLiteral("-c lock_timeout=10s")};
        // Transactions then start read-only and the server itself refuses their writes, whatever
        // the statement text looks like.
        if (spec.readOnly) settings << QStringLiteral("-c default_transaction_read_only=on");
        if (spec.statementTimeLimitMs > 0)
            settings << QStringLiteral("-c statement_timeout=%1").arg(spec.statementTimeLimitMs);
        // The settings contain spaces, so the quotes are needed for libpq to read them as one
        // options value. The semicolon separates Qt's connect options.
        opts += QStringLiteral(";options='") + settings.join(u' ') + u'\'';
        db.setConnectOptions(opts);
        // Numeric columns come back as exact text.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }

    // Must run on an open connection, because before that there is no handle to attach the
    // receiver to.
    void afterOpen(const DbConn& conn) const override
    {
        if (PGconn* pg = pgHandle(conn.db())) {
            {
                QMutexLocker l(&g_farewellMutex);
                g_farewells.remove(pg);  // a new session at an old address
            }
            // The connection is passed as its own argument, so receiveNotice knows which session
            // is ending.
            PQsetNoticeReceiver(pg, &receiveNotice, pg);
        }
        // Keeps out notices such as the one CREATE EXTENSION IF NOT EXISTS sends when the
        // extension is already there.
        conn.exec(QStringLiteral("SET client_min_messages = warning"));
    }

    // PostgreSQL does not let a session drop or rename the database it is connected to, so such
    // work needs a connection to another one.
    static ConnectionSpec maintenance(const ServerSpec& server)
    {
        return ConnectionSpec{server, QStringLiteral("postgres"), false, true};
    }

    void ensureServer(const ServerSpec& server) const override
    {
        try {
            ScopedConnection c(maintenance(server));
            // A full round trip shows that the server answers statements, beyond having accepted
            // the login.
            c->exec(QStringLiteral("SELECT 1"));
        } catch (const OvikException& e) {
            // Both texts go in through one arg call, so a percent sign in the server name is not
            // taken for a placeholder. The cause is kept as the last line of the message.
            Raise(err::ServerUnreachable, displayName(),
                  QStringLiteral("The database server \"%1\" cannot be reached. Check that it is running and that "
                                 "the login in the settings is right.\n%2")
                      .arg(server.server.isEmpty() ? QStringLiteral("(local)") : server.server,
                           e.info().description));
        }
    }

    QStringList listDatabases(const ServerSpec& server) const override
    {
        // Mapping an empty name leaves just the prefix that marks this program's databases. Others
        // on the server are skipped, and the prefix is cut off so that the names fit the other
        // methods here, which add it again.
        const QString prefix = physicalDatabaseName(QString());
        ScopedConnection c(maintenance(server));
        QSqlQuery q = c->exec(QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate ORDER BY datname"));
        QStringList out;
        while (q.next()) {
            const QString n = q.value(0).toString();
            if (n.startsWith(prefix)) out << n.mid(prefix.size());
        }
        return out;
    }

    bool databaseExists(const ServerSpec& server, const QString& name) const override
    {
        ScopedConnection c(maintenance(server));
        // The selected 1 does not matter; a valid value means that a row was found.
        return c->scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"),
                         {physicalDatabaseName(name)})
            .isValid();
    }

    void createDatabase(const ServerSpec& server, const QString& name) const override
    {
        const QString phys = physicalDatabaseName(name);
        {
            // The inner block closes the maintenance connection before the new database is opened.
            // template0 is named because it accepts UTF8 whatever encoding template1 has.
            ScopedConnection c(maintenance(server));
            c->exec(QStringLiteral("CREATE DATABASE ") + quoteIdentifier(phys) +
                    QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8'"));
        }
        try {
            ScopedConnection c(ConnectionSpec{server, name});
            initializeDatabase(c.conn());
        } catch (...) {
            // A database without what every connection relies on is of no use: take it back.
            try {
                // The connection to the new database was already closed when the exception left
                // its block. A failure of the drop itself is swallowed, so that the rethrow below
                // still reports the error that caused it.
                dropDatabase(server, name);
            } catch (...) {
            }
            throw;
        }
    }

    void dropDatabase(const ServerSpec& server, const QString& name) const override
    {
        // FORCE ends the sessions still connected, which would otherwise make the server refuse
        // the drop. A database that does not exist raises an error.
        ScopedConnection c(maintenance(server));
        c->exec(QStringLiteral("DROP DATABASE ") + quoteIdentifier(physicalDatabaseName(name)) +
                QStringLiteral(" WITH (FORCE)"));
    }

    void allowConnections(const ServerSpec& server, const QString& name, bool allow) const override
    {
        // This stops new connections only; sessions already open carry on.
        ScopedConnection c(maintenance(server));
        c->exec(QStringLiteral("ALTER DATABASE ") + quoteIdentifier(physicalDatabaseName(name)) +
                (allow ? QStringLiteral(" WITH ALLOW_CONNECTIONS true") : QStringLiteral(" WITH ALLOW_CONNECTIONS false")));
    }

    void renameDatabase(const ServerSpec& server, const QString& from, const QString& to) const override
    {
        // The server refuses to rename a database while other sessions are connected to it, so
        // they must have ended first.
        ScopedConnection c(maintenance(server));
        c->exec(QStringLiteral("ALTER DATABASE ") + quoteIdentifier(physicalDatabaseName(from)) +
                QStringLiteral(" RENAME TO ") + quoteIdentifier(physicalDatabaseName(to)));
    }

    QStringList listOf(const DbConn& conn, const QString& sql) const
    {
        QStringList out;
        QSqlQuery q = conn.exec(sql);
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    QStringList tables(const DbConn& conn) const override
    {
        return listOf(conn, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                           "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name"));
    }

    QStringList views(const DbConn& conn) const override
    {
        return listOf(conn, QStringLiteral("SELECT table_name FROM information_schema.views WHERE table_schema = "
                                           "current_schema() ORDER BY table_name"));
    }

    QStringList columns(const DbConn& conn, const QString& table) const override
    {
        QStringList out;
        // to_regclass gives NULL for an unknown table, so the list is then empty and no error is
        // raised. System columns have numbers below 1, and dropped columns stay in the catalogue
        // with a mark, so both are filtered out.
        QSqlQuery q = conn.exec(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) "
                                               "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                                {table});
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    QStringList indexes(const DbConn& conn, const QString& table) const override
    {
        QStringList out;
        // Unquoted names are stored in lower case, hence lower(?). Indexes that back a constraint
        // are left out, as they belong to the constraint. The table is bound twice, once for each
        // placeholder.
        QSqlQuery q = conn.exec(QStringLiteral("SELECT i.indexname FROM pg_indexes i WHERE i.schemaname = current_schema() "
                                               "AND i.tablename = lower(?) AND NOT EXISTS (SELECT 1 FROM pg_constraint c "
                                               "WHERE c.conrelid = to_regclass(?) AND c.conname = i.indexname) "
                                               "ORDER BY i.indexname"),
                                {table, table});
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    QList<DeclaredColumn> declaredColumns(const DbConn& conn, const QString& table) const override
    {
        QList<DeclaredColumn> out;
        QSqlQuery q = conn.exec(QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
                                               "col_description(a.attrelid, a.attnum) FROM pg_attribute a "
                                               "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped "
                                               "ORDER BY a.attnum"),
                                {table});
        while (q.next()) {
            const QString declared = q.value(3).toString();
            // The column comment holds the type as it was declared; only a column without one is
            // described from what the server reports.
            QString type = declared.isEmpty() ? neutralType(q.value(1).toString()) : declared;
            // SQLite keeps "nvarchar(max)" as "nvarchar"; both report it so.
            if (type.endsWith(QStringLiteral("(max)"), Qt::CaseInsensitive)) type.chop(5);
            out.append({q.value(0).toString(), type, !q.value(2).toBool()});
        }
        return out;
    }

    // The template form of a column type the server reports.
    static QString neutralType(const QString& pgType)
    {
        // Several declared types share one PostgreSQL type, so this way back is approximate: a
        // money column without its comment returns as decimal(19,4). Prefix tests are used where
        // the server adds arguments or words, as in "timestamp without time zone".
        const QString t = pgType.toLower();
        if (t == u"citext" || t == u"text") return QStringLiteral("ntext");
        if (t.startsWith(QStringLiteral("ovik_text_"))) return QStringLiteral("nvarchar(") + t.mid(10) + u')';
        if (t.startsWith(QStringLiteral("character varying"))) return QStringLiteral("nvarchar") + typeArgs(t);
        if (t == u"integer") return QStringLiteral("int");
        if (t.startsWith(QStringLiteral("timestamp"))) return QStringLiteral("datetime");
        if (t.startsWith(QStringLiteral("numeric"))) return QStringLiteral("decimal") + typeArgs(t);
        if (t == u"double precision") return QStringLiteral("float");
        if (t == u"bytea") return QStringLiteral("image");
        if (t == u"boolean") return QStringLiteral("bit");
        return t;
    }

    // The server prints casts that other dialects cannot read: 'N'::character varying becomes 'N'.
    static QString stripCasts(QString expr)
    {
        static const QRegularExpression cast(QStringLiteral("::[a-z_ ]+(\\(\\d+(,\\d+)?\\))?"));
        return expr.remove(cast);
    }

    // Builds the script from the catalogue: columns in table order, then constraints, then the
    // remaining indexes as separate statements. Statements are separated by semicolons, with none
    // after the last.
    QString scriptTable(const DbConn& conn, const QString& table) const override
    {
        QSqlQuery q = conn.exec(
            QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
                           "pg_get_expr(d.adbin, d.adrelid), col_description(a.attrelid, a.attnum) "
                           "FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                           "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped "
                           "ORDER BY a.attnum"),
            {table});
        QStringList items;
        while (q.next()) {
            // The declared type survives as the column's comment.
            const QString declared = q.value(4).toString();
            QString item = q.value(0).toString() + u' ' +
                           (declared.isEmpty() ? neutralType(q.value(1).toString()) : declared);
            if (q.value(2).toBool()) item += QStringLiteral(" NOT NULL");
            // The outer join keeps columns without a default, for which this value is NULL.
            if (!q.value(3).isNull()) item += QStringLiteral(" DEFAULT ") + stripCasts(q.value(3).toString());
            items << item;
        }
        // An unknown table yields no columns, which is how it is noticed here.
        if (items.isEmpty())
            Raise(err::Database, displayName(), QStringLiteral("The table \"%1\" does not exist.").arg(table));
        QSqlQuery c = conn.exec(QStringLiteral("SELECT conname, pg_get_constraintdef(oid) FROM pg_constraint "
                                               "WHERE conrelid = to_regclass(?) AND contype IN ('p', 'u', 'c', 'f') "
                                               "ORDER BY contype, conname"),
                                {table});
        QStringList constraintNames;
        while (c.next()) {
            constraintNames << c.value(0).toString();
            items << QStringLiteral("CONSTRAINT ") + c.value(0).toString() + u' ' + stripCasts(c.value(1).toString());
        }
        QString script = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (\n  ") +
                         items.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
        QSqlQuery ix = conn.exec(QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = "
                                                "current_schema() AND tablename = lower(?) ORDER BY indexname"),
                                 {table});
        static const QRegularExpression schema(QStringLiteral("\\bON (public|\"public\")\\."));
        static const QRegularExpression using_(QStringLiteral(" USING btree"));
        while (ix.next()) {
            // The index behind a primary key or unique constraint bears the constraint's name and
            // comes into being with it; scripting it again would clash.
            if (constraintNames.contains(ix.value(0).toString())) continue;
            QString def = ix.value(1).toString();
            // "CREATE INDEX ix ON public.t USING btree (a)" ends up as "CREATE INDEX ix ON t (a)",
            // free of the schema and of the server's default index method.
            def.replace(schema, QStringLiteral("ON "));
            def.remove(using_);
            script += QStringLiteral(";\n") + def;
        }
        return script;
    }

    QString scriptView(const DbConn& conn, const QString& view) const override
    {
        // The text the view was made from, when it was made through the dialect.
        const QVariant made =
            conn.scalar(QStringLiteral("SELECT obj_description(to_regclass(?), 'pg_class')"), {view});
        if (made.isValid() && !made.isNull() && !made.toString().trimmed().isEmpty()) return made.toString();
        // Reached for views without a stored statement. The server's own rendering is used then,
        // and an unknown view gives NULL.
        const QVariant def = conn.scalar(QStringLiteral("SELECT pg_get_viewdef(to_regclass(?), true)"), {view});
        if (!def.isValid() || def.isNull())
            Raise(err::Database, displayName(), QStringLiteral("The view \"%1\" does not exist.").arg(view));
        QString body = def.toString().trimmed();
        // pg_get_viewdef ends its text with a semicolon; it is removed so that the script ends
        // without one, like that of a table.
        if (body.endsWith(u';')) body.chop(1);
        return QStringLiteral("CREATE VIEW ") + view + QStringLiteral(" AS\n") + body;
    }

protected:
    QStringList typeDefinitions(const QString& declared) const override
    {
        const int n = declaredLength(declared);
        if (n <= 0) return {};
        const QString name = lengthLimitedText(n);
        // CREATE DOMAIN has no IF NOT EXISTS, so the type is looked up first. Another session may
        // still create it in between, and the exception handler accepts that. For "nvarchar(50)"
        // this creates ovik_text_50 with a check for at most 50 characters.
        return {QStringLiteral("DO $$BEGIN IF to_regtype('%1') IS NULL THEN "
                               "CREATE DOMAIN %1 AS citext CHECK (char_length(VALUE) <= %2); END IF; "
                               "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END$$")
                    .arg(name)
                    .arg(n)};
    }

    // Each pair is a column name and its declared type. Storing the type lets declaredColumns and
    // scriptTable give back "money" where the server knows only a numeric.
    QStringList afterCreateTable(const QString& table, const QList<QPair<QString, QString>>& columns) const override
    {
        QStringList out;
        for (const auto& c : columns)
            out << QStringLiteral("COMMENT ON COLUMN %1.%2 IS '%3'")
                       .arg(table, c.first, literalText(c.second));
        return out;
    }

    // Keeps the statement word for word, because the server stores a view in parsed form and would
    // return it reformatted.
    QStringList afterCreateView(const QString& view, const QString& statement) const override
    {
        return {QStringLiteral("COMMENT ON VIEW %1 IS '%2'").arg(view, literalText(statement))};
    }

    QString translateAlterColumn(const QString& table, const QString& column, const QString& type) const override
    {
        const QString t = mapColumnType(type);
        // The explicit cast allows conversions the server would not make by itself, such as text
        // to integer; a value that cannot be converted makes the whole statement fail. For column
        // Qty and "int" it ends in TYPE integer USING Qty::integer.
        return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING %2::%3").arg(table, column, t);
    }
};

}  // namespace

const SqlDialect& postgresDialect()
{
    // Built on the first call, which C++ makes safe across threads, and kept until the program
    // ends, so callers may hold on to the reference.
    static PostgresDialect d;
    return d;
}

const SqlDialect& sqliteDialect();

const SqlDialect& dialectFor(Backend b)
{
    return b == Backend::PostgreSQL ? postgresDialect() : sqliteDialect();
}

const SqlDialect& dialectForDriver(const QString& driverName)
{
    // Any other driver name, an empty one included, gets the SQLite dialect.
    return driverName == u"QPSQL" ? postgresDialect() : sqliteDialect();
}

}  // namespace ovik
