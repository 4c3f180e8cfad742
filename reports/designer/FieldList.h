#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>

// The designer's field list: the visible fields of the query of the report
// on show, under their groups. No widgets: the window draws the tree.
namespace ovik::reports::designer {

struct FieldRow {
    QString group;
    QString caption;
};

// The visible query rows a field-list key names, in caption order (letter
// case aside, then exactly, whatever the database's collation): kind "1"
// the template's TemplateSource through conTmp, any other kind the stored
// report's RPTQryAR on conn; the id bound.
QList<FieldRow> fieldRows(const QString& key, const DbConn& conTmp, const DbConn& conn);

// The tree: bold group nodes at the root (key the text without blanks),
// field nodes as their last children.
class FieldTree {
public:
    struct Group {
        QString key, text;
        QStringList fields;
    };

    // A group node for the text unless a group already has that text, or
    // that key (two texts differing only in blanks share the first's node).
    // A field's caption never stands in for a group.
    void IfNotExistsTVI(const QString& text);
    // The filling: "Other" first for any row, each row's group (or "Other"
    // for none), the field under it.
    static FieldTree fill(const QList<FieldRow>& rows);

    // The groups by text, as the tree shows them; fields in their order.
    QList<Group> sortedGroups() const;
    const QList<Group>& groups() const { return groups_; }
    bool isEmpty() const { return groups_.isEmpty(); }
    int fieldCount() const;

private:
    Group* byKey(const QString& key);
    QList<Group> groups_;
};

QString groupKey(const QString& text);

}  // namespace ovik::reports::designer
