#include "QuickLookPages.h"

#include "Conversions.h"
#include "Decimal.h"
#include "SqlText.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace ovik::quicklook {

QString folderOf(const QString& kind)
{
    if (kind == u"Supplier" || kind == u"Item") return kind;
    return QStringLiteral("Customer");
}

QString captionOf(const QString& folder)
{
    return QStringLiteral("Quick Look ") + folder;
}

QList<Page> PagesOf(const DbConn& conn, const QString& folder)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT MenuCaption, MenuType FROM FOLDMST WHERE Enabled = 1 AND FolderName = ? "
                                           "ORDER BY Srno, MenuCaption"),
                            {folder});
    QList<Page> out;
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

namespace {

QString masterOf(const QString& folder)
{
    return folder == u"Item" ? QStringLiteral("Items") : folder + u's';
}

}  // namespace

QList<Group> GroupsOf(const DbConn& conn, const QString& folder)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ? ORDER BY AbsPos, TabSrNo"),
                            {masterOf(folder)});
    QList<Group> out;
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

QList<Member> MembersOf(const DbConn& conn, const QString& folder)
{
    const bool items = folder == u"Item";
    // Only members whose group belongs to this master; by name.
    QSqlQuery q = items ? conn.exec(QStringLiteral("SELECT G.TabSrNo, N.TabSrNo, N.ItemName, 0 FROM TAB_NarrMst N "
                                                   "INNER JOIN Groups G ON G.GroupName = N.ItemCat AND G.MSTName = ? "
                                                   "WHERE N.NarrType = 'I' ORDER BY N.ItemName, N.TabSrNo, G.TabSrNo"),
                                    {masterOf(folder)})
                        : conn.exec(QStringLiteral("SELECT G.TabSrNo, P.TabSrNo, P.Name, P.AccID FROM TAB_Parties P "
                                                   "INNER JOIN Groups G ON G.GroupName = P.PartyGroup AND G.MSTName = ? "
                                                   "WHERE P.PartyType = ? ORDER BY P.Name, P.TabSrNo, G.TabSrNo"),
                                    {masterOf(folder), folder == u"Supplier" ? QStringLiteral("S") : QStringLiteral("C")});
    QList<Member> out;
    QSet<qint64> seen;
    while (q.next()) {
        // A group name two groups share would bring the member twice: once is enough.
        const qint64 id = q.value(1).toLongLong();
        if (seen.contains(id)) continue;
        seen.insert(id);
        out.append({q.value(0).toLongLong(), id, q.value(2).toString(), q.value(3).toLongLong()});
    }
    return out;
}

PageQuery FindPage(const DbConn& conn, const QString& caption, const QString& folder)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT Query, FormatString FROM FOLDMST WHERE MenuCaption = ? AND FolderName = ?"),
                            {caption, folder});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

QString FillPlaceholders(const QString& query, const QString& key, const QString& text, const QString& tag, bool party)
{
    // The key's leading digits once its "P"s are gone; 0 when there are none.
    const QString digits = QString(key).remove(u'P');
    qsizetype n = 0;
    while (n < digits.size() && digits[n].isDigit()) ++n;
    const QString p0 = QString::number(digits.left(n).toLongLong());
    QString out = query;
    out.replace(QStringLiteral("<P0>"), p0);
    out.replace(QStringLiteral("<P1>"), literalText(text));
    if (party) out.replace(QStringLiteral("<T0>"), tag);
    return out;
}

PageRows RunPage(const DbConn& conn, const QString& query)
{
    QSqlQuery q = reportCompanion(conn).exec(mapBrackets(query));
    PageRows out;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) out.columns << r.fieldName(i);
    while (q.next()) {
        QStringList row;
        row.reserve(r.count());
        for (int i = 0; i < r.count(); ++i) row << queryValueText(q.value(i));
        out.rows << row;
    }
    return out;
}

QList<FormatColumn> ReadFormatString(const QString& format)
{
    const QString columns = format.section(u';', 0, 0);
    QList<FormatColumn> out;
    if (format.isEmpty()) return out;
    for (QString seg : columns.split(u'|')) {
        FormatColumn c;
        if (!seg.isEmpty()) {
            const QChar a = seg[0];
            if (a == u'<' || a == u'^' || a == u'>') {
                c.align = a == u'<' ? Qt::AlignLeft : a == u'^' ? Qt::AlignHCenter : Qt::AlignRight;
                seg.remove(0, 1);
            }
        }
        c.header = seg;
        out << c;
    }
    return out;
}

CellKey cellKey(const QString& cell)
{
    const QString t = cell.trimmed();
    return {t.isEmpty() ? std::nullopt : Decimal::parse(t), cell};
}

bool keyLess(const CellKey& a, const CellKey& b)
{
    if (a.number && b.number) return *a.number < *b.number;
    // A number comes before a text.
    if (a.number || b.number) return bool(a.number);
    return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
}

bool CellLess(const QString& a, const QString& b)
{
    return keyLess(cellKey(a), cellKey(b));
}

Layout SizeControls(int x, int windowWidth, int innerHeight, int labelHeight)
{
    Layout l;
    if (x < 1500) x = 1500;
    if (x > windowWidth - 1500) x = windowWidth - 1500;
    l.x = x;
    l.caption = {50, 50, 0, labelHeight};
    const int top = l.caption.top + labelHeight + 50;
    l.tree = {0, top, x, innerHeight - top};
    l.tabs = {x + 40, top, windowWidth - (x + 200), l.tree.height};
    l.page = {l.tabs.left + 100, l.tabs.top + 400, l.tabs.width - 200, l.tabs.height - 500};
    l.grab = {x, top, 150, l.tree.height};
    return l;
}

int DragBarLeft(int pos, int windowWidth)
{
    if (pos < 500) return 500;
    if (pos > windowWidth - 500) return windowWidth - 500;
    return pos;
}

int ResizedWidth(int width, bool normal)
{
    return normal && width < 3000 ? 3000 : width;
}

}  // namespace ovik::quicklook
