#pragma once

#include "Db.h"
#include "PagedQuery.h"

#include <QList>
#include <QString>
#include <QVariantList>

// What the master list window shows: the master's caption and category
// column, its category tree, the condition of a tree node and the list's
// rows, and the widths it stores back.
namespace ovik::masters {

struct MasterInfo {
    bool found = false;
    QString caption;  // MSTCaption
    QString catFld;   // "" when the master has no categories
};
MasterInfo ReadMaster(const DbConn& conn, const QString& lstName);

struct GroupNode {
    qint64 id = 0;
    QString name;
    QList<GroupNode> children;
};
// The master's groups as a tree from their ParentID links, siblings by
// LevelNo, ParentID, GroupSrNo; a group whose parent is missing, or that
// lies on a stored cycle, stands at the top.
QList<GroupNode> GroupTree(const DbConn& conn, const QString& lstName);

// Tree node keys: "K" + a group's id, or these two.
inline const QString kAllNode = QStringLiteral("All");
inline const QString kOtherNode = QStringLiteral("Other");

// The list's rows for a node of the tree ("" or "All": every record;
// "Other": those without category, NULL or empty; "K<id>": the records of
// that group, named groupName). Invalid when the list has no query.
PagedQuery MasterRows(const DbConn& conn, const QString& lstName, const QString& catFld, const QString& nodeKey,
                      const QString& groupName);

// Stores the widths (twips) of the list's columns by ColName; a width of
// 0 is not stored, one under 100 hides the column from then on.
struct ColumnWidth {
    QString colName;
    int width = 0;
};
void StoreListWidths(const DbConn& conn, const QString& lstName, const QList<ColumnWidth>& widths);

}  // namespace ovik::masters
