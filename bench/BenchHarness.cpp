/*
 * Gives benchmarks a scratch database environment, timing helpers and uniform output. A BenchEnv
 * sets up a temporary home and a database prefix, creates databases on request and drops them at
 * its end; callers check ok() before using it. The timing functions return milliseconds, which the
 * print functions write in aligned columns. printTargets records a missed target in a process-wide
 * flag that exitStatus reads, so the exit status is taken after the last verdict. Quick mode
 * affects both the sizes and whether a verdict counts.
 */
#include "BenchHarness.h"

#include "OvikError.h"
#include "RunState.h"
#include "Settings.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "YearTemplate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace ovik::bench {

// A server that cannot be started does not throw out of here: the message goes to stderr and ok_
// stays false.
BenchEnv::BenchEnv(Backend b) : backend_(b)
{
    qputenv("OVIK_HOME", dir_.path().toLocal8Bit());
    server_ = test::serverFor(b);
    Config::setDBType(b);
    Config::setServerName(server_.server);
    Config::setDBUserName(server_.user);
    // The process id keeps benchmarks running at the same time out of each other's databases.
    Config::setDatabasePrefix(QStringLiteral("bench%1_").arg(QCoreApplication::applicationPid()));
    rs().resetAll();
    try {
        admin().EnsureServerRunning();
        ok_ = true;
    } catch (const OvikException& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(backendName()), qPrintable(e.info().description));
    }
}

BenchEnv::~BenchEnv()
{
    // Connections are closed before the drops, because PostgreSQL refuses to drop a database that
    // is still in use.
    for (const QString& c : std::as_const(connections_)) closeConnection(c);
    try {
        DbAdmin a = admin();
        // An exception leaving a destructor would end the program, so a failed cleanup is passed
        // over.
        for (const QString& db : a.databases()) a.drop(db);
    } catch (...) {
    }
}

QString BenchEnv::backendName() const
{
    return backend_ == Backend::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

DbConn BenchEnv::createDatabase(const QString& name, const QString& connName)
{
    // Noted before the database is made, so the destructor also closes the connection if creation
    // fails halfway.
    connections_ << connName;
    return test::recreateDatabase(admin(), name, connName);
}

DbConn BenchEnv::createYear()
{
    DbConn c = createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
    YearSchema::apply(c);
    c.executeBatch(YearTemplate::rowsScript());
    return c;
}

QList<Backend> backends()
{
    QList<Backend> r{Backend::SQLite};
    if (!qEnvironmentVariable("OVIK_TEST_PGHOST").isEmpty()) r << Backend::PostgreSQL;
    return r;
}

bool quick()
{
    // Read once, on the first call. The arguments in this file are separated by NUL bytes, and
    // only an exact "--quick" counts; where the file cannot be opened, the full sizes apply.
    static const bool on = [] {
        QFile f(QStringLiteral("/proc/self/cmdline"));
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QList<QByteArray> args = f.readAll().split('\0');
        return args.contains(QByteArrayLiteral("--quick"));
    }();
    return on;
}

// Row 0 falls on 1 April 2026, row 364 on 31 March 2027, and row 365 on 1 April 2026 again. In
// SQLite || binds tighter than %, so the remainder needs its parentheses.
QString dayOfYear(Backend b, const QString& i)
{
    if (b == Backend::PostgreSQL) return QStringLiteral("(DATE '2026-04-01' + (%1 % 365))").arg(i);
    return QStringLiteral("date('2026-04-01', '+' || (%1 % 365) || ' days')").arg(i);
}

int size(int full, int small)
{
    return quick() ? small : full;
}

double timeMs(const std::function<void()>& f, int runs)
{
    // Negative means no run yet, and is what comes back when runs is 0 or less.
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (best < 0 || ms < best) best = ms;
    }
    return best;
}

void printHeader(const QString& title)
{
    if (quick())
        std::printf("\n%s [quick: small sizes, no target judged]\n", qPrintable(title));
    else
        std::printf("\n%s\n", qPrintable(title));
}

void printFigure(const QString& backend, const QString& what, double value, const QString& unit)
{
    std::printf("  %-11s %-58s %12.2f %s\n", qPrintable(backend), qPrintable(what), value, qPrintable(unit));
}

void printRatio(const QString& backend, const QString& what, double ratio)
{
    std::printf("  %-11s %-58s %12.2f x\n", qPrintable(backend), qPrintable(what), ratio);
}

namespace {
// Set by a missed target and not cleared again, so one miss on one backend decides the exit status
// of the whole run.
bool g_targetMissed = false;
}

bool printTargets(const QString& backend, const QString& targets, bool met)
{
    std::printf("%s: targets (%s) %s\n", qPrintable(backend), qPrintable(targets),
                quick() ? "not judged (quick)" : met ? "met" : "NOT met");
    // Piped output is buffered; flushing shows the verdict even if a later step ends the program.
    std::fflush(stdout);
    if (!quick() && !met) g_targetMissed = true;
    return met;
}

int exitStatus(bool failed)
{
    return failed || g_targetMissed ? 1 : 0;
}

void printPhases(const QString& backend, const QList<std::pair<QString, double>>& phases)
{
    for (const auto& [what, ms] : phases) printFigure(backend, QStringLiteral("  phase: ") + what, ms, QStringLiteral("ms"));
}

void printBare(const QString& backend, const QList<std::pair<QString, double>>& bare)
{
    for (const auto& [what, ms] : bare) printFigure(backend, QStringLiteral("  bare: ") + what, ms, QStringLiteral("ms"));
}

void printPlan(const DbConn& c, QString sql, const QVariantList& binds)
{
    qsizetype at = 0;
    for (const QVariant& v : binds) {
        at = sql.indexOf(u'?', at);
        if (at < 0) break;
        const bool number = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                            v.typeId() == QMetaType::Double;
        const QString literal = number ? v.toString() : u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
        sql.replace(at, 1, literal);
        // Continues behind the inserted value, so a question mark inside a text value is not taken
        // for the next placeholder.
        at += literal.size();
    }
    const bool pg = c.backend() == Backend::PostgreSQL;
    QSqlQuery q = c.exec((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql);
    // PostgreSQL returns the plan as a single text column, while SQLite puts its description in
    // the last column, after the ids.
    const int col = pg ? 0 : q.record().count() - 1;
    while (q.next()) std::printf("      plan: %s\n", qPrintable(q.value(col).toString()));
    std::fflush(stdout);
}

double bareReadMs(const DbConn& c, const QString& sql, const QVariantList& binds, int runs)
{
    return timeMs(
        [&] {
            // The statement is run inside the timed function, so its execution counts as well as
            // the reading of the rows.
            QSqlQuery q = c.exec(sql, binds);
            const int cols = q.record().count();
            while (q.next())
                for (int k = 0; k < cols; ++k) q.value(k);
        },
        runs);
}

// First copies the document's rows into memory, then three times deletes them and inserts them
// again. The last run leaves them in place, and the tables are filled in the order given.
std::pair<double, int> bareInserts(const DbConn& c, qint64 id, const QStringList& tableNames)
{
    const QVariantList doc{id};
    QList<QPair<QString, QList<QVariantList>>> tables;
    for (const QString& t : tableNames) {
        QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" WHERE DocID = ?"), doc);
        QList<QVariantList> rows;
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i) cols << q.record().fieldName(i);
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < cols.size(); ++i) row << q.value(i);
            rows << row;
        }
        // Table and columns travel as one text, "table|col,col", and are split again below, so no
        // name may contain a bar or a comma.
        tables.append({t + u'|' + cols.join(u','), rows});
    }
    int bareRows = 0;
    double bare = -1;
    for (int run = 0; run < 3; ++run) {
        for (const QString& t : tableNames) c.exec(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE DocID = ?"), doc);
        // Counted afresh in each run, so the result is the rows of one pass, not of three.
        bareRows = 0;
        QElapsedTimer timer;
        // Started after the deletes, so the figure covers the transaction, the preparing, the
        // inserts and the commit.
        timer.start();
        TransactionScope tx(c);
        for (const auto& [what, rows] : tables) {
            const QString table = what.section(u'|', 0, 0);
            const QStringList cols = what.section(u'|', 1).split(u',');
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
            QSqlQuery q = c.prepare(QStringLiteral("INSERT INTO ") + table + u'(' + cols.join(u',') +
                                    QStringLiteral(") VALUES (") + marks.join(u',') + u')');
            for (const QVariantList& r : rows) {
                QVariantList binds;
                for (const QVariant& v : r) binds << bindable(v);
                c.execPrepared(q, binds);
                ++bareRows;
            }
        }
        tx.commit();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (bare < 0 || ms < bare) bare = ms;
    }
    return {bare, bareRows};
}

// The same year that dayOfYear spreads its rows over, so rows filled that way lie within the
// financial year set here.
void workInBenchYear()
{
    rs().CurComp.FYStart = QDate(2026, 4, 1);
    rs().CurComp.FYEnd = QDate(2027, 3, 31);
    // Switched off before the date is set, for the working date to stay at 10 April.
    rs().opt.op_var_AutoDateUpdate = false;
    rs().setWorkDate(QDate(2026, 4, 10));
}

}  // namespace ovik::bench
