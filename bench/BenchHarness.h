#pragma once

#include "DbAdmin.h"

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace ovik::bench {

// A scratch installation for one benchmark run on one backend: its own
// home folder and settings, and databases under a prefix of their own that
// are dropped at the end.
class BenchEnv {
public:
    explicit BenchEnv(Backend b);
    ~BenchEnv();
    bool ok() const { return ok_; }
    Backend backend() const { return backend_; }
    QString backendName() const;
    DbAdmin admin() const { return DbAdmin(server_); }
    DbConn createDatabase(const QString& name, const QString& connName);
    // The year BENCH as the company's connection, made from the year
    // template as New Company makes it: the schema and the shipped rows.
    DbConn createYear();

private:
    QTemporaryDir dir_;
    Backend backend_;
    ServerSpec server_;
    QStringList connections_;
    bool ok_ = false;
};

// The backends to measure: SQLite always, PostgreSQL when the test server's
// variables (OVIK_TEST_PGHOST ...) are set.
QList<Backend> backends();

// Quick mode, "--quick" on the command line: small sizes, only to show that
// the bench still runs to its end; its figures judge no target. Read from
// the process's own command line, so that sizes kept at namespace scope can
// be fixed before main runs.
bool quick();
// The size to use: `full` normally, `small` in quick mode.
int size(int full, int small);

// SQL for the date of row i (an SQL expression) in a filling INSERT: the
// year from 1 April 2026, round and round.
QString dayOfYear(Backend b, const QString& i);

// Milliseconds taken by f, best of `runs`.
double timeMs(const std::function<void()>& f, int runs = 1);
// A bare SELECT: run, and every value of every row read; the best of runs.
double bareReadMs(const DbConn& c, const QString& sql, const QVariantList& binds, int runs);
// The rows of document id in tables inserted bare again: one prepared
// single-row INSERT each, one transaction, after its rows there were
// deleted; the best of three and the number of rows. The rows end as they
// were.
std::pair<double, int> bareInserts(const DbConn& c, qint64 id, const QStringList& tables);

void printHeader(const QString& title);
// The plan the backend gives sql with its values written in (a plan cannot
// be prepared on every backend): numbers as they are, the rest quoted.
void printPlan(const DbConn& c, QString sql, const QVariantList& binds);
void printFigure(const QString& backend, const QString& what, double value, const QString& unit);
void printRatio(const QString& backend, const QString& what, double ratio);
// The verdict on a bench's targets, kept for its exit status; in quick
// mode none is judged. Gives met back.
bool printTargets(const QString& backend, const QString& targets, bool met);
// What main returns: 1 when a target judged in full mode was missed or the
// bench itself failed (a refused save, a wrong result), else 0.
int exitStatus(bool failed = false);
// The parts of the figure printed before, each as "  phase: <what>"; the
// bare statements beside them, each as "  bare: <what>".
void printPhases(const QString& backend, const QList<std::pair<QString, double>>& phases);
void printBare(const QString& backend, const QList<std::pair<QString, double>>& bare);

// The documents' windows work in the year 2026-27 on 10 April 2026, the
// working date left as set.
void workInBenchYear();

}  // namespace ovik::bench
