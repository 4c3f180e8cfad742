/*
 * Starts the test program again as a child process and talks with it over its standard input and
 * output, one line each way. The parent half launches the child, waits for its ready line, then
 * writes commands and reads answers. The child half, runChild, opens the databases, announces its
 * run id and handles commands from its event loop until it is told to exit or its input closes.
 * Both halves are the same executable, so main has to ask isChild before it starts any tests.
 */
#include "OtherRun.h"

#include "DbAdmin.h"
#include "Locks.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Settings.h"
#include "SystemDb.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QHash>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <unistd.h>

namespace ovik::test {

namespace {
QHash<QString, OtherRun::Command>& commands()
{
    // Built on first use, so a command can be registered before main, whatever order the files'
    // globals are initialised in.
    static QHash<QString, OtherRun::Command> c;
    return c;
}
}  // namespace

// A second registration under the same name replaces the first. runChild tries its built-in names
// before these, so one registered as "lock" is never reached.
void OtherRun::addCommand(const QString& name, Command run)
{
    commands().insert(name, std::move(run));
}

OtherRun::OtherRun(const QString& prefix, const QString& user, int beatMs)
{
    p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_.start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--session"), prefix, user, QString::number(beatMs)});
    const QString first = readLine();
    // Anything but the ready line, be it an error or a timeout, ends the whole test program. The
    // prefix is six characters long: "ready 17" leaves "17" as the run id.
    if (!first.startsWith(QStringLiteral("ready "))) qFatal("session did not start: %s", qPrintable(first));
    runId = first.mid(6);
}

OtherRun::~OtherRun()
{
    if (p_.state() != QProcess::NotRunning) kill9();
}

QString OtherRun::ask(const QString& command)
{
    send(command);
    return answer();
}

void OtherRun::send(const QString& command)
{
    p_.write(command.toUtf8() + '\n');
    // Out now: the test may not wait in an event loop before it looks.
    p_.waitForBytesWritten(20000);
}

QString OtherRun::answer()
{
    return readLine();
}

// The child must still be running: processId() is 0 afterwards, and kill with 0 signals the
// caller's own process group. The destructor checks the state for that reason.
void OtherRun::kill9()
{
    ::kill(static_cast<pid_t>(p_.processId()), SIGKILL);
    p_.waitForFinished();
}

bool OtherRun::waitForEnd()
{
    return p_.waitForFinished(20000);
}

QString OtherRun::readLine()
{
    // Output can arrive in pieces, so this waits until a whole line is there, up to 20 seconds for
    // each piece. An answer that comes after the timeout stays queued and is read as the answer to
    // the next command.
    while (!p_.canReadLine())
        if (!p_.waitForReadyRead(20000)) return QStringLiteral("(no answer)");
    return QString::fromUtf8(p_.readLine()).trimmed();
}

bool OtherRun::isChild(int argc, char** argv)
{
    return argc > 3 && qstrcmp(argv[1], "--session") == 0;
}

int OtherRun::runChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const QString user = QString::fromLocal8Bit(argv[3]);
    QTextStream out(stdout);
    if (argc > 4) setRunBeatInterval(QByteArray(argv[4]).toInt());
    try {
        const ServerSpec s = test::server();
        Config::setDBType(s.backend);
        Config::setServerName(s.server);
        Config::setDBUserName(s.user);
        Config::setDBUserPassword(s.password);
        Config::setDatabasePrefix(prefix);
        rs().ServerName = s.server;
        rs().DBUserName = s.user;
        rs().DBUserPassword = s.password;
        rs().MultiUserLock = true;
        openConnection(kCompanyConnection, DbAdmin(s).connectionTo(QStringLiteral("DB1")));
        SystemDb::createDataSource();
        SystemDb::openSystemConnection();
        out << "ready " << rs().RunId << Qt::endl;
    } catch (const OvikException& e) {
        out << "error " << e.info().description << Qt::endl;
        return 1;
    }
    // Commands are read in the event loop, so that the run beats meanwhile.
    QSocketNotifier stdinReady(0, QSocketNotifier::Read);
    // Read byte by byte, without a buffer: a second command swallowed into a buffer would leave
    // the descriptor quiet and the notifier would not fire for it.
    QObject::connect(&stdinReady, &QSocketNotifier::activated, &app, [&] {
        QByteArray line;
        char c = 0;
        while (::read(0, &c, 1) == 1 && c != '\n') line += c;
        // Nothing read and no newline means end of input, as when the parent has gone, so the
        // child does not outlive it. A bare newline still counts as a command.
        if (line.isEmpty() && c != '\n') {
            app.quit();
            return;
        }
        const QStringList w = QString::fromUtf8(line).split(u' ');
        const QString cmd = w.value(0);
        try {
            if (cmd == u"lock" || cmd == u"locksys") {
                const DbConn conn = cmd == u"lock" ? cnCompany() : cnSystem();
                out << (TryLock(conn, user, w.value(1), w.value(2).toLongLong()).granted ? "granted" : "refused");
            } else if (cmd == u"unlock") {
                ReleaseLock(cnCompany(), user, w.value(1), w.value(2).toLongLong());
                out << "done";
            } else if (cmd == u"reserve") {
                out << modData::ReserveId(cnCompany(), w.value(1), user);
            } else if (cmd == u"signin") {
                modData::LogUserSignIn(w.value(1).toInt(), user);
                out << "done";
            } else if (cmd == u"exit") {
                modData::RemoveUserSession(w.value(1).toInt(), user);
                closeConnection(kCompanyConnection);
                closeConnection(kSystemConnection);
                out << "done";
                // The loop ends only after this handler returns, so "done" is still flushed below.
                app.quit();
            } else if (cmd == u"pending") {
                out << pendingGiveBacks();
            } else if (commands().contains(cmd)) {
                out << commands().value(cmd)(w, user);
            }
        } catch (const OvikException& e) {
            out << "error " << e.info().description;
        }
        // Written for failed and unknown commands too; the latter get an empty line, so the parent
        // is not left waiting for its timeout.
        out << Qt::endl;
    });
    return app.exec();
}

}  // namespace ovik::test
