#include "SqlFunctions.h"

#include "Decimal.h"
#include "OvikError.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <sqlite3.h>

namespace ovik {

namespace {

// The argument as an exact decimal; false for NULL.
bool decimalArg(sqlite3_value* v, Decimal& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        out = Decimal(static_cast<long long>(sqlite3_value_int64(v)));
        return true;
    case SQLITE_FLOAT:
        out = Decimal::fromDouble(sqlite3_value_double(v));
        return true;
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        auto d = Decimal::parse(QString::fromUtf8(text ? text : ""));
        if (!d)
            Raise(err::TypeMismatch, QStringLiteral("SQLite"),
                  QStringLiteral("Error converting \"%1\" to a number.").arg(QString::fromUtf8(text ? text : "")));
        out = *d;
        return true;
    }
    }
}

template <typename F>
void guarded(sqlite3_context* ctx, F f)
{
    try {
        f();
    } catch (const OvikException& e) {
        sqlite3_result_error(ctx, e.info().description.toUtf8().constData(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "error in a number function", -1);
    }
}

// ROUND(x [, n [, f]]): halves away from zero; a third argument other than 0 truncates.
void roundFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        Decimal x;
        if (!decimalArg(argv[0], x) || (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL)) {
            sqlite3_result_null(ctx);
            return;
        }
        const int n = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
        const bool truncate = argc > 2 && sqlite3_value_int(argv[2]) != 0;
        const Decimal r = x.round(n, truncate ? Decimal::RoundMode::TowardZero : Decimal::RoundMode::HalfAwayFromZero);
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) sqlite3_result_int64(ctx, r.toLongLong());
        else sqlite3_result_double(ctx, r.toDouble());
    });
}

// The result in the type of the argument: CEILING(4.5)/2 divides a
// decimal 5, CEILING(5)/2 an integer.
void setResultLike(sqlite3_context* ctx, sqlite3_value* arg, const Decimal& d)
{
    if (sqlite3_value_type(arg) == SQLITE_INTEGER) sqlite3_result_int64(ctx, d.toLongLong());
    else sqlite3_result_double(ctx, d.toDouble());
}

void ceilingFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        Decimal x;
        if (!decimalArg(argv[0], x)) return sqlite3_result_null(ctx);
        const Decimal t = x.integerPart();
        setResultLike(ctx, argv[0], (x.sign() > 0 && t != x) ? t + Decimal(1) : t);
    });
}

void floorFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        Decimal x;
        if (!decimalArg(argv[0], x)) return sqlite3_result_null(ctx);
        const Decimal t = x.integerPart();
        setResultLike(ctx, argv[0], (x.sign() < 0 && t != x) ? t - Decimal(1) : t);
    });
}

// ovik_remainder(x, y): x % y with the fractions kept (SQLite's own %
// drops them: 7.5 % 2 gives 1, not 1.5); the sign of x; NULL for y = 0.
void remainderFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        Decimal x, y;
        if (!decimalArg(argv[0], x) || !decimalArg(argv[1], y) || y.isZero()) return sqlite3_result_null(ctx);
        const Decimal a = x.abs(), b = y.abs();
        Decimal r = a - b * a.divide(b).integerPart();
        // The quotient was rounded at its last decimal; one step corrects it.
        if (r.sign() < 0) r += b;
        else if (r >= b) r -= b;
        if (x.sign() < 0) r = -r;
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER)
            sqlite3_result_int64(ctx, r.toLongLong());
        else
            sqlite3_result_double(ctx, r.toDouble());
    });
}

// A date argument as SQLite keeps dates (ISO text, a time after it or
// not); invalid for NULL and for anything else.
QDate dateArg(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QDate::fromString(QString::fromUtf8(text ? text : "").left(10), Qt::ISODate);
}

// MONTH(d): the month of the date, 1 to 12; NULL for no date.
void monthFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDate d = dateArg(argv[0]);
    if (!d.isValid()) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, d.month());
}

// DAYSBETWEEN(a, b): the days from the date of a to the date of b, the
// times of day aside (negative when b comes first); NULL without both.
void daysBetweenFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDate a = dateArg(argv[0]), b = dateArg(argv[1]);
    if (!a.isValid() || !b.isValid()) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, a.daysTo(b));
}

// The time one statement of a guarded connection may take. It counts the
// time SQLite spends stepping the statement: the progress handler runs
// every few thousand instructions, and a long gap between two calls is the
// program reading rows at its own pace, which does not count.
class StatementClock : public QObject {
public:
    StatementClock(QObject* owner, int limitMs) : QObject(owner), limitNs_(qint64(limitMs) * 1000000) { clock_.start(); }

    static int onStatement(unsigned, void* self, void*, void*)
    {
        auto* c = static_cast<StatementClock*>(self);
        c->used_ = 0;
        c->last_ = c->clock_.nsecsElapsed();
        return 0;
    }
    static int onProgress(void* self)
    {
        auto* c = static_cast<StatementClock*>(self);
        const qint64 now = c->clock_.nsecsElapsed();
        const qint64 step = now - c->last_;
        if (step < kIdleNs) c->used_ += step;
        c->last_ = now;
        return c->used_ > c->limitNs_ ? 1 : 0;
    }

private:
    static constexpr qint64 kIdleNs = 200 * 1000000LL;
    QElapsedTimer clock_;
    qint64 limitNs_;
    qint64 used_ = 0;
    qint64 last_ = 0;
};

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

}  // namespace

void guardSqliteStatements(const QSqlDatabase& db, int timeLimitMs, int maxLength)
{
    sqlite3* handle = sqliteHandle(db);
    if (!handle) return;
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, maxLength);
    // The clock lives as long as the driver, which outlives the handle's use.
    auto* clock = new StatementClock(db.driver(), timeLimitMs);
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &StatementClock::onStatement, clock);
    sqlite3_progress_handler(handle, 4000, &StatementClock::onProgress, clock);
}

void registerSqliteFunctions(const QSqlDatabase& db)
{
    sqlite3* handle = sqliteHandle(db);
    if (!handle) return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (int argc = 1; argc <= 3; ++argc)
        sqlite3_create_function_v2(handle, "ROUND", argc, flags, nullptr, roundFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "CEILING", 1, flags, nullptr, ceilingFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "FLOOR", 1, flags, nullptr, floorFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "ovik_remainder", 2, flags, nullptr, remainderFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "MONTH", 1, flags, nullptr, monthFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "DAYSBETWEEN", 2, flags, nullptr, daysBetweenFn, nullptr, nullptr, nullptr);
}

QStringList postgresFunctionDefinitions()
{
    return {
        QStringLiteral("CREATE OR REPLACE FUNCTION round(double precision, integer) RETURNS numeric "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT round($1::numeric, $2)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION round(numeric, integer, integer) RETURNS numeric "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT CASE WHEN $3 = 0 THEN round($1, $2) ELSE trunc($1, $2) END'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION round(double precision, integer, integer) RETURNS numeric "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT round($1::numeric, $2, $3)'"),
        // Whole numbers stay whole, so that CEILING(5)/2 divides integers.
        QStringLiteral("CREATE OR REPLACE FUNCTION round(integer, integer) RETURNS integer "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT round($1::numeric, $2)::integer'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION round(bigint, integer) RETURNS bigint "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT round($1::numeric, $2)::bigint'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION round(integer, integer, integer) RETURNS integer "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT round($1::numeric, $2, $3)::integer'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION round(bigint, integer, integer) RETURNS bigint "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT round($1::numeric, $2, $3)::bigint'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION ceiling(integer) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT $1'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION ceiling(bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS 'SELECT $1'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION floor(integer) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT $1'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION floor(bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS 'SELECT $1'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION month(timestamp) RETURNS integer "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT CAST(EXTRACT(MONTH FROM $1) AS integer)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION daysbetween(timestamp, timestamp) RETURNS integer "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT CAST($2 AS date) - CAST($1 AS date)'"),
    };
}

}  // namespace ovik
