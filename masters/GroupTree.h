#pragma once

#include "Db.h"

#include <QList>
#include <QString>

// The group tree of one master as the Groups window shows it, and the
// delete of a group.
namespace ovik::masters {

struct GroupRow {
    qint64 id = 0;
    QString name;
    qint64 parentId = 0;  // 0: none stored
    int groupSrNo = 0;
};

// The master's groups, by GroupSrNo, then id.
QList<GroupRow> GroupsOfMaster(const DbConn& conn, const QString& mstName);

// Where each row goes: under placedParent (0: top level), in display order
// (every parent before its children, siblings by GroupSrNo). A row whose
// parent is not among the rows, or that lies on a stored cycle, goes to
// the top level: every row is placed once.
struct PlacedGroup {
    GroupRow row;
    qint64 placedParent = 0;
};
QList<PlacedGroup> PlaceGroups(const QList<GroupRow>& rows);

// Deletes the group under its lock ("Groups", id) in one transaction.
enum class GroupDeleteOutcome { Deleted, Locked, HasSubGroups };
GroupDeleteOutcome DeleteGroup(const DbConn& conn, const QString& user, qint64 id);

}  // namespace ovik::masters
