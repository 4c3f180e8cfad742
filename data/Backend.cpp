/*
 * Translates between backend names and the enum, and builds login and connection specs from the
 * settings or a file path; nothing here opens a connection.
 */
#include "Backend.h"

#include "Settings.h"

#include <QFileInfo>

namespace ovik {

QString backendName(Backend b)
{
    return b == Backend::PostgreSQL ? QStringLiteral("POSTGRESQL") : QStringLiteral("SQLITE");
}

Backend backendFromName(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    // Names are compared trimmed and in upper case, so " pgsql " gives PostgreSQL.
    if (n == u"POSTGRESQL" || n == u"PGSQL" || n == u"POSTGRES" || n == u"QPSQL") return Backend::PostgreSQL;
    return Backend::SQLite;
}

ServerSpec ServerSpec::fromSettings()
{
    return ServerSpec{Config::DBType(), Config::ServerName(), Config::DBUserName(), Config::DBUserPassword()};
}

ServerSpec ServerSpec::adminFromSettings()
{
    return ServerSpec{Config::DBType(), Config::ServerName(), Config::AdminUserName(), Config::AdminPassword()};
}

ConnectionSpec ConnectionSpec::sqliteFile(const QString& path, bool readOnly)
{
    ConnectionSpec s;
    s.server.backend = Backend::SQLite;
    // An absolute path holds a "/", which marks it as a file and not a database name of the
    // program.
    s.database = QFileInfo(path).absoluteFilePath();
    s.readOnly = readOnly;
    return s;
}

}  // namespace ovik
