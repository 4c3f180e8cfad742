#include "Db.h"

#include "Decimal.h"
#include "OvikError.h"
#include "Settings.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QAtomicInteger>
#include <QHash>
#include <QMutex>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlResult>
#include <QThread>
#include <memory>
#include <sqlite3.h>
#include <optional>
#include <unordered_map>

namespace ovik {

namespace {

// The connections the program has opened and not closed, by name: a
// connection whose session the server ended is reopened from its entry.
QMutex g_specMutex;
QHash<QString, ConnectionSpec> g_specs;
QHash<QString, quint64> g_generations;

std::optional<ConnectionSpec> ownSpec(const QString& name)
{
    QMutexLocker l(&g_specMutex);
    auto it = g_specs.constFind(name);
    if (it == g_specs.constEnd()) return std::nullopt;
    return *it;
}

std::optional<ConnectionSpec> companionSpec(const QString& name);
QString companionYear(const QString& name);

// How a connection is (re)opened: its own settings, or a companion's from
// its year's connection while that is wanted, so that a companion someone
// keeps a handle on comes back however it went (a restart, a reopening of
// its year, a new time limit).
std::optional<ConnectionSpec> wantedSpec(const QString& name)
{
    if (auto spec = ownSpec(name)) return spec;
    return companionSpec(name);
}

void reopenConnection(const QString& name, const ConnectionSpec& spec);

QAtomicInteger<quint64> g_statementsSent = 0;

}  // namespace

quint64 statementsSent()
{
    return g_statementsSent.loadRelaxed();
}

QSqlDatabase DbConn::db() const
{
    return QSqlDatabase::database(name_, false);
}

bool DbConn::isValid() const
{
    if (name_.isEmpty()) return false;
    if (QSqlDatabase::contains(name_) && db().isOpen()) return true;
    return wantedSpec(name_).has_value();
}

const SqlDialect& DbConn::dialect() const
{
    const QString driver = db().driverName();
    // Between a failed reopening and the next, only the connection's settings are left.
    if (driver.isEmpty())
        if (const auto spec = wantedSpec(name_)) return dialectFor(spec->server.backend);
    return dialectForDriver(driver);
}

void DbConn::ensureOpen() const
{
    const QSqlDatabase d = db();
    if (d.isOpen() && !dialect().sessionEnded(d)) return;
    const auto spec = wantedSpec(name_);
    if (!spec) return;  // never opened, or closed: openDb tells
    if (TransactionScope::active(*this)) {
        TransactionScope::markFailed(*this);
        Raise(err::ServerUnreachable, dialect().displayName(), serverAwayText(),
              QStringLiteral("The session of \"%1\" ended inside a transaction.").arg(name_));
    }
    reopenConnection(name_, *spec);
}

void DbConn::raise(const QSqlError& e, const QString& sql) const
{
    // The database's own codes would collide with the program's error
    // numbers (SQLite's 5 or 13): every refusal is 3146, and the code goes
    // to the log.
    ErrorInfo info{err::Database, dialect().displayName(), {}, sql.isEmpty() ? QString() : QStringLiteral("SQL: ") + sql,
                   e.nativeErrorCode()};
    QString description = e.databaseText().trimmed();
    // SQLite answers "not an error" for a statement Qt itself refused.
    if (description.isEmpty() || description.compare(QStringLiteral("not an error"), Qt::CaseInsensitive) == 0)
        description = e.driverText().trimmed();
    if (description.isEmpty()) description = QStringLiteral("The database refused the statement.");
    info.description = description;
    if (dialect().sessionLost(db(), info)) {
        if (!info.detail.isEmpty()) info.detail += u'\n';
        info.detail += description;
        info.number = err::ServerUnreachable;
        info.description = serverAwayText();
    } else if (dialect().isBusy(info)) {
        if (!info.detail.isEmpty()) info.detail += u'\n';
        info.detail += description;
        info.description = QStringLiteral("Another user is saving. Try again.");
    }
    TransactionScope::markFailed(*this);
    throw OvikException(info);
}

QVariant bindable(const QVariant& v)
{
    if (!v.isValid()) return QVariant(QMetaType::fromType<QString>());
    if (v.userType() == qMetaTypeId<Decimal>()) return v.value<Decimal>().toVariant();
    if (v.typeId() == QMetaType::Bool) return QVariant(v.toBool() ? 1 : 0);
    // An empty text is text: a null QString would reach the driver as NULL.
    // NULL itself is asked for with a null variant.
    if (v.typeId() == QMetaType::QString && !v.isNull() && v.toString().isNull()) return QVariant(QStringLiteral(""));
    return v;
}

QSqlDatabase DbConn::openDb(const QString& sql) const
{
    ensureOpen();
    QSqlDatabase d = db();
    if (!d.isOpen())
        Raise(err::Database, AppTitle, QStringLiteral("The connection \"%1\" is not open.").arg(name_), sql);
    return d;
}

QSqlQuery DbConn::prepare(const QString& sql) const
{
    QSqlQuery q(openDb(sql));
    q.setForwardOnly(true);
    if (!q.prepare(sql)) raise(q.lastError(), sql);
    return q;
}

void DbConn::execPrepared(QSqlQuery& q, const QVariantList& binds) const
{
    for (int i = 0; i < binds.size(); ++i) q.bindValue(i, bindable(binds[i]));
    g_statementsSent.fetchAndAddRelaxed(1);
    if (!q.exec()) raise(q.lastError(), q.lastQuery());
}

namespace {

// SQLite's own statement under a prepared query; null on other backends.
sqlite3_stmt* sqliteStatement(const QSqlQuery& q)
{
    const QSqlResult* r = q.result();
    if (!r) return nullptr;
    const QVariant h = r->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt* const*>(h.data());
}

bool isNullValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate: return !static_cast<const QDate*>(v.constData())->isValid();
    default: return false;
    }
}

// The values bound straight to SQLite's statement, each as Qt's driver
// binds it; false, nothing sent, for a value this does not bind as the
// driver would (times) or a count of values the statement does not take.
// Qt's binding by position names every value anew (":1", ":2" ...), which
// costs more than the insert itself in a statement of hundreds of values.
bool bindToSqlite(sqlite3_stmt* stmt, const QVariantList& binds, QList<QString>& texts)
{
    if (sqlite3_bind_parameter_count(stmt) != binds.size()) return false;
    for (const QVariant& v : binds) {
        const int t = v.typeId();
        if (t == QMetaType::QDateTime || t == QMetaType::QTime || t == QMetaType::QUuid) return false;
    }
    sqlite3_reset(stmt);
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& v = binds[i];
        int res = SQLITE_OK;
        if (isNullValue(v)) {
            res = sqlite3_bind_null(stmt, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray: {
                const QByteArray* ba = static_cast<const QByteArray*>(v.constData());
                res = sqlite3_bind_blob(stmt, i + 1, ba->constData(), int(ba->size()), SQLITE_STATIC);
                break;
            }
            case QMetaType::Int:
            case QMetaType::Bool: res = sqlite3_bind_int(stmt, i + 1, v.toInt()); break;
            case QMetaType::Double: res = sqlite3_bind_double(stmt, i + 1, v.toDouble()); break;
            case QMetaType::UInt:
            case QMetaType::LongLong: res = sqlite3_bind_int64(stmt, i + 1, v.toLongLong()); break;
            case QMetaType::QString: {
                const QString* s = static_cast<const QString*>(v.constData());
                res = sqlite3_bind_text16(stmt, i + 1, s->unicode(), int(s->size() * sizeof(QChar)), SQLITE_STATIC);
                break;
            }
            default: {
                // Kept until the statement has run.
                texts.append(v.toString());
                const QString& s = texts.constLast();
                res = sqlite3_bind_text16(stmt, i + 1, s.unicode(), int(s.size() * sizeof(QChar)), SQLITE_STATIC);
                break;
            }
            }
        }
        if (res != SQLITE_OK) {
            sqlite3_clear_bindings(stmt);
            return false;
        }
    }
    return true;
}

}  // namespace

void DbConn::execPreparedWrite(QSqlQuery& q, const QVariantList& binds) const
{
    sqlite3_stmt* stmt = sqliteStatement(q);
    QVariantList values;
    QList<QString> texts;
    if (stmt) {
        values.reserve(binds.size());
        for (const QVariant& v : binds) values.append(bindable(v));
        texts.reserve(binds.size());
    }
    if (!stmt || !bindToSqlite(stmt, values, texts)) {
        execPrepared(q, binds);
        return;
    }
    g_statementsSent.fetchAndAddRelaxed(1);
    int res = sqlite3_step(stmt);
    while (res == SQLITE_ROW) res = sqlite3_step(stmt);
    // A failed step's own code comes with the reset (as the driver reads it).
    const int reset = sqlite3_reset(stmt);
    if (res != SQLITE_DONE) {
        const int code = res == SQLITE_ERROR ? reset : res;
        sqlite3* db = sqlite3_db_handle(stmt);
        const QString text = QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(db)));
        sqlite3_clear_bindings(stmt);
        raise(QSqlError(QStringLiteral("Unable to fetch row"), text, QSqlError::ConnectionError, QString::number(code)),
              q.lastQuery());
    }
    // The values bound go with this call.
    sqlite3_clear_bindings(stmt);
}

template <typename F>
auto DbConn::retryingSelect(const QString& sql, F&& run) const
{
    try {
        return run();
    } catch (const OvikException& e) {
        if (!isServerAway(e.info()) || TransactionScope::active(*this)) throw;
        // The session ended while the statement was under way. A write is
        // not sent twice: whether it reached the server is unknown. The
        // connection is reopened for the next action all the same.
        if (!sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)) {
            try {
                ensureOpen();
            } catch (const OvikException&) {
            }
            throw;
        }
    }
    return run();
}

QSqlQuery DbConn::exec(const QString& sql, const QVariantList& binds) const
{
    return retryingSelect(sql, [&] { return execOnce(sql, binds); });
}

namespace {

// Kept statements, per connection name and opening. Nodes stay put while
// others are added, so a reference lives until the connection goes.
struct KeptStatements {
    quint64 generation = 0;
    std::unordered_map<QString, QSqlQuery> byText;
};
QMutex g_keptMutex;
std::unordered_map<QString, std::unique_ptr<KeptStatements>> g_kept;

void dropKept(const QString& name)
{
    QMutexLocker l(&g_keptMutex);
    g_kept.erase(name);
}

}  // namespace

QSqlQuery& DbConn::kept(const QString& sql) const
{
    ensureOpen();  // a reopening lets go of the statements kept on the old one
    const quint64 gen = connectionGeneration(name_);
    QMutexLocker l(&g_keptMutex);
    auto& slot = g_kept[name_];
    if (!slot || slot->generation != gen) {
        slot = std::make_unique<KeptStatements>();
        slot->generation = gen;
    }
    auto it = slot->byText.find(sql);
    if (it == slot->byText.end()) it = slot->byText.emplace(sql, prepare(sql)).first;
    return it->second;
}

int DbConn::executeKept(const QString& sql, const QVariantList& binds) const
{
    QSqlQuery& q = kept(sql);
    execPrepared(q, binds);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

QVariant DbConn::scalarKept(const QString& sql, const QVariantList& binds) const
{
    return retryingSelect(sql, [&] {
        // Looked up each time: a reconnect lets go of the old one.
        QSqlQuery& q = kept(sql);
        execPrepared(q, binds);
        QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();  // SQLite: an unfinished read would hold its lock
        return v;
    });
}

QSqlQuery DbConn::execOnce(const QString& sql, const QVariantList& binds) const
{
    if (binds.isEmpty()) {
        QSqlQuery q(openDb(sql));
        q.setForwardOnly(true);
        g_statementsSent.fetchAndAddRelaxed(1);
        if (!q.exec(sql)) raise(q.lastError(), sql);
        return q;
    }
    QSqlQuery q = prepare(sql);
    execPrepared(q, binds);
    return q;
}

int DbConn::execute(const QString& sql, const QVariantList& binds) const
{
    return exec(sql, binds).numRowsAffected();
}

QVariant DbConn::scalar(const QString& sql, const QVariantList& binds) const
{
    QSqlQuery q = exec(sql, binds);
    if (!q.next()) return {};
    return q.value(0);
}

void DbConn::executeBatch(const QString& batch) const
{
    TransactionScope tx(*this);
    for (const QString& s : splitStatements(batch)) exec(s);
    tx.commit();
}

namespace {

QString companionName(const QString& name)
{
    return name + QStringLiteral("#readonly");
}

QString reportCompanionName(const QString& name)
{
    return name + QStringLiteral("#reports");
}

QList<std::function<void(const QString&)>>& closeListeners()
{
    static QList<std::function<void(const QString&)>> l;
    return l;
}

QList<std::function<void(const QString&)>>& endingListeners()
{
    static QList<std::function<void(const QString&)>> l;
    return l;
}

QList<std::function<void(const QString&)>>& reopenListeners()
{
    static QList<std::function<void(const QString&)>> l;
    return l;
}

void removeConnection(const QString& name)
{
    if (!QSqlDatabase::contains(name)) return;
    dropKept(name);
    for (const auto& f : closeListeners()) f(name);
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

namespace {

// Opens name as spec says; a failure raises number with description, the
// server's own words as the detail.
DbConn openNamed(const QString& name, const ConnectionSpec& spec, long number, const QString& description)
{
    const SqlDialect& d = dialectFor(spec.server.backend);
    QSqlDatabase db = QSqlDatabase::addDatabase(d.driverName(), name);
    d.configure(db, spec);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        QString why = e.databaseText().trimmed();
        if (why.isEmpty()) why = e.driverText().trimmed();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        const QString opening = QStringLiteral("Could not open the database \"%1\": %2").arg(spec.database, why);
        if (description.isEmpty()) Raise(number, d.displayName(), opening, {}, e.nativeErrorCode());
        Raise(number, d.displayName(), description, opening, e.nativeErrorCode());
    }
    DbConn c(name);
    try {
        d.afterOpen(c);
        if (spec.statementTimeLimitMs > 0) d.limitStatements(c, spec.statementTimeLimitMs);
    } catch (...) {
        removeConnection(name);
        throw;
    }
    QMutexLocker l(&g_specMutex);
    g_specs.insert(name, spec);
    ++g_generations[name];
    return c;
}

void reopenConnection(const QString& name, const ConnectionSpec& spec)
{
    // A companion's year comes back first, and with it what the run keeps
    // there (its presence), before the companion's work: after an outage
    // that may be the first thing the run does.
    if (const QString year = companionYear(name); !year.isEmpty() && !TransactionScope::active(DbConn(year)))
        DbConn(year).ensureOpen();
    // The companions' sessions went the same way: they reopen on their next use.
    removeConnection(companionName(name));
    removeConnection(reportCompanionName(name));
    removeConnection(name);
    openNamed(name, spec, err::ServerUnreachable, serverAwayText());
    for (const auto& f : reopenListeners()) f(name);
}

}  // namespace

DbConn openConnection(const QString& name, const ConnectionSpec& spec)
{
    closeConnection(name);
    return openNamed(name, spec, err::ServerUnreachable, {});
}

void onConnectionReopened(std::function<void(const QString&)> listener)
{
    reopenListeners().append(std::move(listener));
}

void onConnectionEnding(std::function<void(const QString&)> listener)
{
    endingListeners().append(std::move(listener));
}

void onConnectionClosing(std::function<void(const QString&)> listener)
{
    closeListeners().append(std::move(listener));
}

quint64 connectionGeneration(const QString& name)
{
    QMutexLocker l(&g_specMutex);
    return g_generations.value(name);
}

bool insertUnlessDuplicate(const DbConn& conn, const QString& sql, const QVariantList& binds)
{
    return executeUnlessDuplicate(conn, sql, binds) >= 0;
}

int executeUnlessDuplicate(const DbConn& conn, const QString& sql, const QVariantList& binds)
{
    const bool inTransaction = TransactionScope::active(conn);
    if (inTransaction) conn.exec(QStringLiteral("SAVEPOINT ovik_unique"));
    int rows = 0;
    try {
        std::optional<TransactionScope::Shield> shield;
        if (inTransaction) shield.emplace(conn);
        rows = conn.execute(sql, binds);
    } catch (const OvikException& e) {
        if (inTransaction) conn.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ovik_unique"));
        if (conn.dialect().isUniqueViolation(e.info())) return -1;
        TransactionScope::markFailed(conn);
        throw;
    }
    if (inTransaction) conn.exec(QStringLiteral("RELEASE SAVEPOINT ovik_unique"));
    return rows;
}

void closeConnection(const QString& name)
{
    if (ownSpec(name))
        for (const auto& f : endingListeners()) f(name);
    {
        QMutexLocker l(&g_specMutex);
        g_specs.remove(name);
        g_specs.remove(companionName(name));
        g_specs.remove(reportCompanionName(name));
    }
    removeConnection(companionName(name));
    removeConnection(reportCompanionName(name));
    removeConnection(name);
}

ConnectionSpec connectionSpecOf(const QString& name)
{
    QMutexLocker l(&g_specMutex);
    auto it = g_specs.constFind(name);
    if (it == g_specs.constEnd())
        Raise(err::Database, AppTitle, QStringLiteral("The connection \"%1\" is not open.").arg(name));
    return *it;
}

namespace {
int g_companionTimeLimitMs = 5000;
int g_reportTimeLimitMs = -1;  // below 0: the setting

// Closes the open companions whose names end so; they reopen with the
// limit now in force on their next use.
void closeCompanions(const QString& suffix)
{
    QStringList open;
    {
        QMutexLocker l(&g_specMutex);
        for (auto it = g_specs.constBegin(); it != g_specs.constEnd(); ++it)
            if (it.key().endsWith(suffix)) open << it.key();
        for (const QString& name : std::as_const(open)) g_specs.remove(name);
    }
    for (const QString& name : std::as_const(open)) removeConnection(name);
}

int reportTimeLimitMs()
{
    if (g_reportTimeLimitMs >= 0) return g_reportTimeLimitMs;
    bool ok = false;
    const int seconds = openSettings()->value(QStringLiteral("Reports/QueryTimeLimit"), 300).toInt(&ok);
    return ok && seconds > 0 ? seconds * 1000 : 300 * 1000;
}

DbConn companionOf(const DbConn& conn, const QString& name)
{
    connectionSpecOf(conn.name());  // its year must be open
    // Opened now, or reopened when its session ended: its year is open, so
    // failing to open it means the server is away.
    const DbConn c(name);
    c.ensureOpen();
    return c;
}
}  // namespace

namespace {

// The connection a companion's name belongs to; "" for any other name.
QString companionYear(const QString& name)
{
    for (const QString& suffix : {companionName(QString()), reportCompanionName(QString())})
        if (name.endsWith(suffix)) return name.left(name.size() - suffix.size());
    return {};
}

std::optional<ConnectionSpec> companionSpec(const QString& name)
{
    const QString year = companionYear(name);
    if (year.isEmpty()) return std::nullopt;
    auto spec = ownSpec(year);
    if (!spec) return std::nullopt;
    spec->readOnly = true;
    spec->statementTimeLimitMs =
        name.endsWith(reportCompanionName(QString())) ? reportTimeLimitMs() : g_companionTimeLimitMs;
    return spec;
}

}  // namespace

void setCompanionTimeLimit(int ms)
{
    g_companionTimeLimitMs = ms;
    closeCompanions(companionName(QString()));
}

DbConn readOnlyCompanion(const DbConn& conn)
{
    return companionOf(conn, companionName(conn.name()));
}

void setReportTimeLimit(int ms)
{
    g_reportTimeLimitMs = ms;
    closeCompanions(reportCompanionName(QString()));
}

DbConn reportCompanion(const DbConn& conn)
{
    return companionOf(conn, reportCompanionName(conn.name()));
}

int reportTimeLimit()
{
    return reportTimeLimitMs();
}

bool connectionIsOpen(const QString& name)
{
    return DbConn(name).isValid();
}

namespace {
QAtomicInteger<quint64> g_scopedCounter;
}

ScopedConnection::ScopedConnection(const ConnectionSpec& spec)
{
    const QString name = QStringLiteral("ovik_tmp_%1_%2")
                             .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()))
                             .arg(++g_scopedCounter);
    conn_ = openConnection(name, spec);
}

ScopedConnection::~ScopedConnection()
{
    closeConnection(conn_.name());
}

}  // namespace ovik

ovik::DbConn cnSystem() { return ovik::DbConn(ovik::kSystemConnection); }
ovik::DbConn cnCompany() { return ovik::DbConn(ovik::kCompanyConnection); }
ovik::DbConn cnReports() { return ovik::DbConn(ovik::kReportsConnection); }
