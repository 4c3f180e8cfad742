#pragma once

#include <QString>

// Which database system, and how to reach a server and a database on it.
namespace ovik {

enum class Backend { SQLite, PostgreSQL };
QString backendName(Backend b);                       // "SQLITE", "POSTGRESQL"
Backend backendFromName(const QString& name);          // unknown or empty: SQLite

// Where a server is and who logs in. For SQLite only the backend counts.
struct ServerSpec {
    Backend backend = Backend::SQLite;
    QString server;    // PostgreSQL: host, socket folder, or either with ":port"
    QString user;
    QString password;

    static ServerSpec fromSettings();        // the program's login
    static ServerSpec adminFromSettings();   // the administrative login
};

struct ConnectionSpec {
    // A SQLite file of the program's own (a template, the bridge, a backup).
    static ConnectionSpec sqliteFile(const QString& path, bool readOnly = false);

    ServerSpec server;
    // A database name of the program ("OvikSYS", "DB12"), or for SQLite a
    // file path (any name holding "/").
    QString database;
    bool readOnly = false;
    bool rawName = false;  // the server's own name: no installation prefix
    // Above 0: a statement ends with an error after this long, and (SQLite)
    // no text grows beyond a few MB. The read-only companion's guard.
    int statementTimeLimitMs = 0;
};

}  // namespace ovik
