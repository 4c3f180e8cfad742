#pragma once

#include <QString>

// How the masters tell one name from another, for every writer of them
// (the master dialogs, the import): a name is kept without the blanks
// around it, and two names are one when the name column compares them
// equal, letter case aside (NOCASE on SQLite, citext on PostgreSQL). An
// account's name is one among all accounts, a party's among the parties
// of its kind, an item's among items and narrations alike.
namespace ovik::masternames {

// The name as typed, as it is stored and looked up.
inline QString stored(const QString& typed)
{
    return typed.trimmed();
}

}  // namespace ovik::masternames
