/*
 * Gives each test an installation of its own and takes it away again. The constructor points the
 * home folder, settings, run state and message sink at fresh values, the create methods make
 * databases and note their connections, and the destructor closes, drops and restores. Those
 * values belong to the whole process, so the last environment constructed is the one in force.
 */
#include "TestEnv.h"

#include "Paths.h"
#include "RunState.h"
#include "Secrets.h"
#include "Settings.h"
#include "YearSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <atomic>

namespace ovik::test {

Backend backend()
{
    return backendFromName(qEnvironmentVariable("OVIK_TEST_BACKEND", QStringLiteral("sqlite")));
}

ServerSpec server()
{
    return serverFor(backend());
}

// For a backend other than PostgreSQL just the backend is filled in. A host "localhost" with port
// "5433" becomes "localhost:5433"; without a port the host stands alone.
ServerSpec serverFor(Backend b)
{
    ServerSpec s;
    s.backend = b;
    if (s.backend == Backend::PostgreSQL) {
        s.server = qEnvironmentVariable("OVIK_TEST_PGHOST");
        if (s.server.isEmpty())
            qFatal("OVIK_TEST_BACKEND=postgresql needs the test server's OVIK_TEST_PGHOST; run `make test`.");
        const QString port = qEnvironmentVariable("OVIK_TEST_PGPORT");
        if (!port.isEmpty()) s.server += u':' + port;
        s.user = qEnvironmentVariable("OVIK_TEST_PGUSER", QStringLiteral("postgres"));
    }
    return s;
}

MsgResult RecordingSink::messageBox(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons)
{
    boxes.append(Box{icon, title, text, buttons});
    // Scripted answers are used up in order before the defaults apply. The default for RetryCancel
    // is Retry, so code that keeps retrying needs a scripted answer to get out.
    if (!answers.isEmpty()) return answers.takeFirst();
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    default: return MsgResult::Ok;
    }
}

namespace {
std::atomic<int> g_envCounter{0};
}

TestEnv::TestEnv()
{
    oldHome_ = qgetenv("OVIK_HOME");
    qputenv("OVIK_HOME", dir_.path().toLocal8Bit());
    // Process id and counter keep test programs that share a server apart: the second environment
    // of process 4711 gets "t4711_2_".
    prefix_ = QStringLiteral("t%1_%2_").arg(QCoreApplication::applicationPid()).arg(++g_envCounter);
    const ServerSpec s = server();
    Config::setDBType(s.backend);
    Config::setServerName(s.server);
    Config::setDBUserName(s.user);
    Config::setDBUserPassword(s.password);
    Config::setDatabasePrefix(prefix_);
    // Has to come before the server fields are set, since the reset would wipe them.
    rs().resetAll();
    rs().ServerName = s.server;
    rs().DBUserName = s.user;
    rs().DBUserPassword = s.password;
    forgetSecrets();
    oldSink_ = setMessageSink(&sink_);
}

DbConn recreateDatabase(const DbAdmin& a, const QString& name, const QString& connName)
{
    if (a.exists(name)) a.drop(name);
    a.create(name);
    return openConnection(connName, a.connectionTo(name));
}

QString dropStatement(const DbConn& c, const QString& object)
{
    return QStringLiteral("DROP ") + object + (c.backend() == Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString());
}

DbConn TestEnv::createDatabase(const QString& name, const QString& connName)
{
    // Noted before the database is made, so the destructor closes this name even when creation
    // throws halfway.
    connections_ << connName;
    return recreateDatabase(admin(), name, connName);
}

DbConn TestEnv::createYearDatabase(const QString& name, const QString& connName)
{
    DbConn c = createDatabase(name, connName);
    YearSchema::apply(c);
    return c;
}

DbConn TestEnv::openCompany(const QString& name)
{
    DbConn c = createYearDatabase(name, kCompanyConnection);
    rs().CurDBName = name;
    return c;
}

TestEnv::~TestEnv()
{
    for (const QString& c : std::as_const(connections_)) closeConnection(c);
    // Also closes connections the test opened by itself. This comes before the drops because
    // PostgreSQL by default refuses to drop a database that still has sessions.
    for (const QString& c : QSqlDatabase::connectionNames()) closeConnection(c);
    if (backend() == Backend::PostgreSQL) {
        // An exception leaving a destructor would end the program, so a failed drop is swallowed;
        // the databases after it in the list are then not dropped.
        try {
            DbAdmin a = admin();
            for (const QString& db : a.databases()) a.drop(db);
        } catch (...) {
        }
    }
    setMessageSink(oldSink_);
    rs().resetAll();
    // An unset and an empty variable both read back as empty, and both end up unset.
    if (oldHome_.isEmpty()) qunsetenv("OVIK_HOME");
    else qputenv("OVIK_HOME", oldHome_);
}

QStringList loggedMethods()
{
    QFile f(Paths::errorLogPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList methods;
    // The multiline option lets ^ and $ match at each line of the log, so "Method   : SaveItem"
    // yields "SaveItem". A log that cannot be opened gives an empty list.
    const QRegularExpression line(QStringLiteral("^Method\\s*: (.*)$"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();) methods << it.next().captured(1).trimmed();
    return methods;
}

}  // namespace ovik::test
