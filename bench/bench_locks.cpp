// Record lock plus unlock round trips per second.
#include "BenchHarness.h"
#include "Locks.h"
#include "YearSchema.h"

#include <QCoreApplication>

using namespace ovik;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int kRounds = bench::size(5000, 200);
    int rc = 0;
    bench::printHeader(QStringLiteral("Record locks: %1 lock + unlock pairs").arg(kRounds));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
        YearSchema::apply(c);
        // Gathered with &=, which does not short-circuit: a refused lock clears the flag, yet the
        // later rounds still lock and unlock, so the count behind the figure stays right.
        bool allGranted = true;
        const double ms = bench::timeMs([&] {
            for (int i = 1; i <= kRounds; ++i) {
                allGranted &= TryLock(c, QStringLiteral("bench"), QStringLiteral("Items"), i).granted;
                ReleaseLock(c, QStringLiteral("bench"), QStringLiteral("Items"), i);
            }
        });
        // A refusal makes the exit status 1, but the figure is still printed and the next backend
        // still runs.
        if (!allGranted) {
            std::fprintf(stderr, "a lock was refused\n");
            rc = 1;
        }
        // 5000 pairs in 250 ms give 5000 * 1000 / 250 = 20000 per second.
        bench::printFigure(env.backendName(), QStringLiteral("lock + unlock round trips per second"),
                           kRounds * 1000.0 / ms, QStringLiteral("/s"));
    }
    return rc;
}
