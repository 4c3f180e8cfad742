#pragma once

#include "Backend.h"

#include <QString>

// Where the data lives: the embedded database in the data folder, or a
// PostgreSQL server. The first run and Sign In's "Server..." choose it;
// the settings keep it.
namespace ovik::shell {

struct ServerChoice {
    Backend backend = Backend::SQLite;
    QString server;  // host[:port] or a socket folder; PostgreSQL only
    QString user;
    QString password;

    ServerSpec spec() const;
    // The same server, whatever the login.
    bool sameServer(const ServerChoice& o) const;
    bool sameLogin(const ServerChoice& o) const;
};

// The choice the settings hold now; the embedded default when they hold none.
ServerChoice CurrentServerChoice();
// Connects with the choice. Empty when that works, else what failed, in
// words for the user.
QString TestServerChoice(const ServerChoice& c);
// True when the choice's server holds the system database with its users.
bool SystemDatabaseReady(const ServerChoice& c);
// Writes the choice into the settings (the password scrambled). An
// administrative login of the settings belongs to the server it was
// written for and is dropped when the server changes.
void StoreServerChoice(const ServerChoice& c);

}  // namespace ovik::shell
