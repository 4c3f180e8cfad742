#pragma once

#include "Db.h"

#include <QString>
#include <optional>

// The category trees of the masters (Groups): reading a group, what a
// parent pick gives, the checks and the save that keeps every path, level
// and number of the tree consistent.
namespace ovik::masters {

struct GroupDetails {
    qint64 id = 0;
    QString mstName;     // the master's list name
    QString name;
    qint64 parentId = 0; // 0: none
    int levelNo = 0;     // held level: the row's, or what the parent pick gave
    int groupSrNo = 0;   // held number, likewise
};

std::optional<GroupDetails> ReadGroup(const DbConn& conn, qint64 id);
QString GroupName(const DbConn& conn, qint64 id);

// The level and number a group gets under parent: the parent's level + 1
// (1 when it has none) and the next number at that level in the master.
struct ParentPlace {
    int levelNo = 0;
    int groupSrNo = 0;
};
ParentPlace PlaceUnder(const DbConn& conn, const QString& mstName, qint64 parentId);

// True when parent is the group itself or lies under it.
bool IsUnderItself(const DbConn& conn, qint64 id, qint64 parentId);
// True when another group of the master has the name.
bool IsDuplicateGroup(const DbConn& conn, const QString& mstName, const QString& name, qint64 id);

// The path piece of a number: padded with "0" on the left to width, a
// longer one cut to its first width characters.
QString PathDigits(qint64 n, int width);

// Writes the group (a new row when add) and positions it and everything
// under it, in one transaction. Raises on failure, leaving nothing.
void SaveGroup(const DbConn& conn, const GroupDetails& d, bool add);

}  // namespace ovik::masters
