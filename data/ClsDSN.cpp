/*
 * Keeps named connection definitions in the settings and turns them into connection specs.
 * CreateDSN writes a group of values per name plus an entry in a common list, and RemoveDSN takes
 * both away. The Driver value marks a definition as present for Exists and Get. connectionSpec
 * builds on Get and adds the login, which is not part of the definition apart from the last user's
 * name.
 */
#include "ClsDSN.h"

#include "OvikError.h"
#include "Settings.h"

namespace {

QString group(const QString& dsn)
{
    return QStringLiteral("ODBC/") + dsn;
}

}  // namespace

bool ClsDSN::CreateMSSQLDSN(const QString& DSN, const QString& Description, const QString& Database,
                            const QString& Server, const QString& LastUser)
{
    return CreateDSN(DSN, Description, Database, Server, LastUser, ovik::Config::DBType());
}

// Writing over an existing name replaces its values. Errors do not leave this method: those raised
// inside are reported through ErrorIn and become false, so callers must check the result.
bool ClsDSN::CreateDSN(const QString& DSN, const QString& Description, const QString& Database,
                       const QString& Server, const QString& LastUser, ovik::Backend backend)
{
    try {
        if (DSN.trimmed().isEmpty())
            ovik::Raise(ovik::err::BadArgument, QStringLiteral("ClsDSN"), QStringLiteral("The data source has no name."));
        auto s = ovik::openSettings();
        s->beginGroup(group(DSN));
        s->setValue(QStringLiteral("Database"), Database);
        s->setValue(QStringLiteral("Description"), Description);
        s->setValue(QStringLiteral("Driver"), ovik::backendName(backend));
        s->setValue(QStringLiteral("LastUser"), LastUser);
        s->setValue(QStringLiteral("Server"), Server);
        s->endGroup();
        // Written after endGroup, because the key would otherwise land inside the definition's own
        // group.
        s->setValue(QStringLiteral("ODBC Data Sources/") + DSN, ovik::backendName(backend));
        // QSettings may delay its writing; sync() forces it, so that status() below tells whether
        // it worked.
        s->sync();
        if (s->status() != QSettings::NoError)
            ovik::Raise(ovik::err::FileError, QStringLiteral("ClsDSN"),
                        QStringLiteral("The settings file \"%1\" could not be written.").arg(s->fileName()));
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("ClsDSN"), QStringLiteral("CreateMSSQLDSN"));
        return false;
    }
}

bool ClsDSN::RemoveDSN(const QString& DSN)
{
    // Asked before the removal, as the result tells whether there was anything to remove.
    const bool had = Exists(DSN);
    auto s = ovik::openSettings();
    s->remove(group(DSN));
    s->remove(QStringLiteral("ODBC Data Sources/") + DSN);
    s->sync();
    return had;
}

bool ClsDSN::Exists(const QString& DSN)
{
    auto s = ovik::openSettings();
    // CreateDSN always writes Driver, even when the database or server is empty.
    return s->contains(group(DSN) + QStringLiteral("/Driver"));
}

std::optional<ClsDSN::Definition> ClsDSN::Get(const QString& DSN)
{
    auto s = ovik::openSettings();
    if (!s->contains(group(DSN) + QStringLiteral("/Driver"))) return std::nullopt;
    s->beginGroup(group(DSN));
    // The values are in the order of Definition's members.
    Definition d{s->value(QStringLiteral("Database")).toString(), s->value(QStringLiteral("Description")).toString(),
                 s->value(QStringLiteral("Driver")).toString(), s->value(QStringLiteral("LastUser")).toString(),
                 s->value(QStringLiteral("Server")).toString()};
    s->endGroup();
    return d;
}

ovik::ConnectionSpec ClsDSN::connectionSpec(const QString& DSN, const QString& user, const QString& password,
                                            bool readOnly)
{
    const auto d = Get(DSN);
    if (!d)
        ovik::Raise(ovik::err::ServerUnreachable, QStringLiteral("ClsDSN"),
                    QStringLiteral("Data source name \"%1\" not found.").arg(DSN));
    // An empty database name is refused here, before anyone tries to open it.
    if (d->database.isEmpty())
        ovik::Raise(ovik::err::ServerUnreachable, QStringLiteral("ClsDSN"),
                    QStringLiteral("The data source \"%1\" names no database.").arg(DSN));
    ovik::ConnectionSpec spec;
    // A driver text that backendFromName does not know gives SQLite.
    spec.server = ovik::ServerSpec{ovik::backendFromName(d->driver), d->server, user, password};
    spec.database = d->database;
    spec.readOnly = readOnly;
    return spec;
}
