/*
 * Reads the visible fields behind a field-list key and arranges them under groups. fieldRows
 * delivers sorted rows, and FieldTree::fill files each under its group without sorting again, so
 * captions keep that order inside a group. Groups stay in order of first appearance until
 * sortedGroups returns a sorted copy.
 */
#include "FieldList.h"

#include "DesignerDocument.h"

#include <QSqlQuery>
#include <algorithm>

namespace ovik::reports::designer {

namespace {

// The exact comparison decides only between texts equal but for case, so the order of "Tax" and
// "tax" is fixed.
bool textBefore(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

QList<FieldRow> fieldRows(const QString& key, const DbConn& conTmp, const DbConn& conn)
{
    const bool templ = keyKind(key) == u"1";
    QSqlQuery q = templ ? conTmp.exec(QStringLiteral("SELECT FieldGroup, FieldCaption FROM TemplateSource "
                                                     "WHERE IsVisible = 1 AND TemplateID = ? ORDER BY FieldCaption"),
                                      {keyId(key)})
                        : conn.exec(QStringLiteral("SELECT FldGroup, FLDCaption FROM RPTQryAR "
                                                   "WHERE IsVisible = 1 AND RptID = ? ORDER BY FLDCaption"),
                                    {keyId(key)});
    QList<FieldRow> rows;
    while (q.next()) rows << FieldRow{q.value(0).toString(), q.value(1).toString()};
    std::stable_sort(rows.begin(), rows.end(), [](const FieldRow& a, const FieldRow& b) { return textBefore(a.caption, b.caption); });
    return rows;
}

QString groupKey(const QString& text)
{
    QString key = text;
    key.remove(u' ');
    return key;
}

// The pointer goes into groups_, so use it before another group is appended.
FieldTree::Group* FieldTree::byKey(const QString& key)
{
    for (Group& g : groups_)
        if (g.key == key) return &g;
    return nullptr;
}

void FieldTree::IfNotExistsTVI(const QString& text)
{
    for (const Group& g : groups_)
        if (g.text == text) return;
    // "Sales Tax" and "SalesTax" share the key "SalesTax": the second text adds no node and its
    // fields go under the first.
    if (byKey(groupKey(text))) return;
    groups_.append(Group{groupKey(text), text, {}});
}

FieldTree FieldTree::fill(const QList<FieldRow>& rows)
{
    const QString other = QStringLiteral("Other");
    FieldTree tree;
    for (const FieldRow& row : rows) {
        // Repeated for each row but adds the group once; with no rows the tree stays empty,
        // without "Other".
        tree.IfNotExistsTVI(other);
        QString group = other;
        if (!row.group.isEmpty()) {
            tree.IfNotExistsTVI(row.group);
            group = row.group;
        }
        // byKey finds a group here, because the calls above ensured one with this key.
        tree.byKey(groupKey(group))->fields << row.caption;
    }
    return tree;
}

QList<FieldTree::Group> FieldTree::sortedGroups() const
{
    QList<Group> out = groups_;
    std::stable_sort(out.begin(), out.end(), [](const Group& a, const Group& b) { return textBefore(a.text, b.text); });
    return out;
}

int FieldTree::fieldCount() const
{
    int n = 0;
    for (const Group& g : groups_) n += int(g.fields.size());
    return n;
}

}  // namespace ovik::reports::designer
