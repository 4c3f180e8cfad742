/*
 * Turns the user's choice of data location into a ServerSpec, tries it against the server and
 * writes it to the settings. Comparing, connecting and storing all go through spec(), so they work
 * on the same trimmed server and user names.
 */
#include "ServerChoice.h"

#include "DbAdmin.h"
#include "OvikError.h"
#include "Secrets.h"
#include "Settings.h"
#include "ShellLogic.h"
#include "SystemDb.h"

namespace ovik::shell {

ServerSpec ServerChoice::spec() const
{
    // Server or login text left in the fields is dropped here, so two SQLite choices compare equal
    // whatever else they hold.
    if (backend == Backend::SQLite) return ServerSpec{};
    return ServerSpec{backend, server.trimmed(), user.trimmed(), password};
}

bool ServerChoice::sameServer(const ServerChoice& o) const
{
    const ServerSpec a = spec(), b = o.spec();
    return a.backend == b.backend && a.server == b.server;
}

bool ServerChoice::sameLogin(const ServerChoice& o) const
{
    const ServerSpec a = spec(), b = o.spec();
    return sameServer(o) && a.user == b.user && a.password == b.password;
}

ServerChoice CurrentServerChoice()
{
    const ServerSpec s = ServerSpec::fromSettings();
    return ServerChoice{s.backend, s.server, s.user, s.password};
}

QString TestServerChoice(const ServerChoice& c)
{
    if (c.backend == Backend::SQLite) return {};
    if (c.user.trimmed().isEmpty()) return QStringLiteral("Enter the login name of the server.");
    // Registered before the connection attempt, so that scrubSecrets() knows the password if the
    // error text quotes it.
    registerSecret(c.password);
    try {
        DbAdmin(c.spec()).EnsureServerRunning();
    } catch (const OvikException& e) {
        return scrubSecrets(e.info().description);
    }
    return {};
}

bool SystemDatabaseReady(const ServerChoice& c)
{
    const DbAdmin admin(c.spec());
    if (!admin.exists(SystemDb::Name)) return false;
    ScopedConnection sys(admin.connectionTo(SystemDb::Name));
    return sys->dialect().tables(sys.conn()).contains(QStringLiteral("USRS"), Qt::CaseInsensitive) &&
           HasUsers(sys.conn());
}

void StoreServerChoice(const ServerChoice& c)
{
    // Must be worked out before the setters run: afterwards the settings would already name the
    // new server and nothing would seem to have moved.
    const bool moved = !c.sameServer(CurrentServerChoice());
    const ServerSpec s = c.spec();
    Config::setDBType(s.backend);
    Config::setServerName(s.server);
    Config::setDBUserName(s.user);
    Config::setDBUserPassword(s.password);
    if (moved) Config::removeAdminLogin();
}

}  // namespace ovik::shell
