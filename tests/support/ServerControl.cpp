/*
 * Stops and starts the test run's PostgreSQL cluster by running pg_ctl, with its paths taken from
 * the environment. Tests ask serverControlMissing first, since the other functions rely on those
 * paths. A flag shared by them remembers a stop until a start has succeeded.
 */
#include "ServerControl.h"

#include "TestEnv.h"

#include <QDir>
#include <QProcess>
#include <QtGlobal>
#include <unistd.h>

namespace ovik::test {

namespace {

void pgCtl(QStringList args)
{
    const QString bin = qEnvironmentVariable("OVIK_TEST_PGBIN");
    const QString data = qEnvironmentVariable("OVIK_TEST_PGDATA");
    args.prepend(data);
    args.prepend(QStringLiteral("-D"));
    QString program = bin + QStringLiteral("/pg_ctl");
    // The cluster belongs to "postgres" when the tests run as root.
    if (::geteuid() == 0) {
        // Prepending builds the command backwards; a stop run as root becomes "runuser -u postgres
        // -- <bin>/pg_ctl -D <data> -m fast -w stop".
        args.prepend(program);
        args.prepend(QStringLiteral("--"));
        args.prepend(QStringLiteral("postgres"));
        args.prepend(QStringLiteral("-u"));
        program = QStringLiteral("runuser");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("pg_ctl %s failed: %s", qPrintable(args.join(u' ')), p.readAll().constData());
}

}  // namespace

QString serverControlMissing()
{
    if (backend() != Backend::PostgreSQL) return QStringLiteral("only a PostgreSQL server can restart or go away");
    if (qEnvironmentVariable("OVIK_TEST_PGDATA").isEmpty() || qEnvironmentVariable("OVIK_TEST_PGBIN").isEmpty())
        return QStringLiteral("the test server's data folder is not known (start it with scripts/pg-server.sh)");
    return {};
}

namespace {
bool g_stopped = false;
}

void stopServer()
{
    g_stopped = true;
    // Fast mode disconnects the sessions instead of waiting for them to leave, and -w returns only
    // once the server is down.
    pgCtl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
}

void startServer()
{
    // The log lies beside the data folder: /tmp/pg/data gives /tmp/pg/server.log.
    const QString log = QDir(qEnvironmentVariable("OVIK_TEST_PGDATA")).absoluteFilePath(QStringLiteral("../server.log"));
    pgCtl({QStringLiteral("-l"), log, QStringLiteral("-w"), QStringLiteral("-o"), qEnvironmentVariable("OVIK_TEST_PGOPTS"),
           QStringLiteral("start")});
    g_stopped = false;
}

void ensureServerStarted()
{
    if (g_stopped) startServer();
}

void restartServer()
{
    stopServer();
    startServer();
}

}  // namespace ovik::test
