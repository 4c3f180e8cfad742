#pragma once

#include "SqlDialect.h"

#include <QString>
#include <optional>

// Named connection definitions ("OvikSYS" for the system database, "Ovik2"
// for the open year), kept in the settings under "ODBC/<name>". A
// definition names the backend, the server and the database; the login
// comes from the settings when a connection is opened.
class ClsDSN {
public:
    struct Definition {
        QString database;
        QString description;
        QString driver;  // the backend: "SQLITE" or "POSTGRESQL"
        QString lastUser;
        QString server;
    };

    // Creates or re-points the definition. The backend is the settings' DBType.
    static bool CreateMSSQLDSN(const QString& DSN, const QString& Description, const QString& Database,
                               const QString& Server, const QString& LastUser);
    static bool CreateDSN(const QString& DSN, const QString& Description, const QString& Database,
                          const QString& Server, const QString& LastUser, ovik::Backend backend);
    static bool RemoveDSN(const QString& DSN);
    static bool Exists(const QString& DSN);
    static std::optional<Definition> Get(const QString& DSN);
    // How to connect through the definition with the given login. Raises
    // when there is no such definition.
    static ovik::ConnectionSpec connectionSpec(const QString& DSN, const QString& user, const QString& password,
                                               bool readOnly = false);
};
