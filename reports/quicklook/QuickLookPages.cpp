/*
 * Reads the quick look's pages, groups and members from the database, fills and runs a page's
 * query, and turns the result into grid texts and sort keys. FindPage gives a page's query and
 * format string, FillPlaceholders and ReadFormatString prepare them, ReadPage runs the query and
 * settles how each column shows, and PageValues makes one cell's text or key from that decision.
 * The comparison functions and the layout arithmetic hold no state and touch no database.
 */
#include "QuickLookPages.h"

#include "Conversions.h"
#include "Decimal.h"
#include "ReportQuery.h"
#include "SqlText.h"

#include <QRegularExpression>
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
    // Groups.MSTName holds the plural of the folder: "Supplier" is looked up as "Suppliers".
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
    // Both queries return the same four columns in the same order (group id, member id, name,
    // account id), so one loop reads either. Items have no account, hence the constant 0. The left
    // join gives a NULL group id where the group name is not one of this master's.
    const bool items = folder == u"Item";
    // The members of this master's groups, and those of no group at all (a
    // new year's customers have none); a member of another master's group
    // is not this window's. By name.
    QSqlQuery q = items ? conn.exec(QStringLiteral("SELECT G.TabSrNo, N.TabSrNo, N.ItemName, 0 FROM TAB_NarrMst N "
                                                   "LEFT JOIN Groups G ON G.GroupName = N.ItemCat AND G.MSTName = ? "
                                                   "WHERE N.NarrType = 'I' AND (G.TabSrNo IS NOT NULL OR NOT EXISTS "
                                                   "(SELECT 1 FROM Groups O WHERE O.GroupName = N.ItemCat)) "
                                                   "ORDER BY N.ItemName, N.TabSrNo, G.TabSrNo"),
                                    {masterOf(folder)})
                        : conn.exec(QStringLiteral("SELECT G.TabSrNo, P.TabSrNo, P.Name, P.AccID FROM TAB_Parties P "
                                                   "LEFT JOIN Groups G ON G.GroupName = P.PartyGroup AND G.MSTName = ? "
                                                   "WHERE P.PartyType = ? AND (G.TabSrNo IS NOT NULL OR NOT EXISTS "
                                                   "(SELECT 1 FROM Groups O WHERE O.GroupName = P.PartyGroup)) "
                                                   "ORDER BY P.Name, P.TabSrNo, G.TabSrNo"),
                                    {masterOf(folder), folder == u"Supplier" ? QStringLiteral("S") : QStringLiteral("C")});
    QList<Member> out;
    QSet<qint64> seen;
    while (q.next()) {
        // A group name two groups share would bring the member twice: once is enough.
        const qint64 id = q.value(1).toLongLong();
        // Rows come by name, member id, then group id, so the row kept is the one with the lowest
        // group id.
        if (seen.contains(id)) continue;
        seen.insert(id);
        // A NULL group id becomes 0, which SetLists reads as the root of the tree.
        out.append({q.value(0).isNull() ? 0 : q.value(0).toLongLong(), id, q.value(2).toString(), q.value(3).toLongLong()});
    }
    return out;
}

PageQuery FindPage(const DbConn& conn, const QString& caption, const QString& folder)
{
    // Enabled is not tested here, unlike in PagesOf: a page switched off after its tab was made is
    // still found.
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
    // Key "P0042" gives "42". A group's key "K7" starts with a letter once the "P"s are gone, so
    // it gives "0", as does a run of digits too long for 64 bits.
    const QString p0 = QString::number(digits.left(n).toLongLong());
    QString out = query;
    out.replace(QStringLiteral("<P0>"), p0);
    // Men's goes in as Men''s, so that the apostrophe does not end an SQL string the name stands
    // in.
    out.replace(QStringLiteral("<P1>"), literalText(text));
    if (party) out.replace(QStringLiteral("<T0>"), tag);
    return out;
}

namespace {

// A date as the database gives it: a date value, or the text of one
// ("yyyy-MM-dd", a time after it) as SQLite keeps dates.
std::optional<QDateTime> dateOf(const QVariant& v)
{
    // A bare date becomes midnight of that day, which PageValues::text shows without a time.
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    // "yyyy-MM-dd", then " HH:mm", ":ss" and a fraction, each optional;
    // read by hand: a page may hold thousands.
    const QString s = v.toString();
    // Reads exactly n digits from position at. It checks the length itself, so a caller may ask
    // past the end of the text; on failure out may hold a partial number and must not be used.
    const auto digits = [&](qsizetype at, qsizetype n, int& out) {
        if (at + n > s.size()) return false;
        out = 0;
        for (qsizetype i = at; i < at + n; ++i) {
            if (s[i] < u'0' || s[i] > u'9') return false;
            out = out * 10 + (s[i].unicode() - u'0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, sec = 0;
    // The length is tested before s[4] and s[7] are read; indexing past the end of a QString is
    // not allowed.
    if (!digits(0, 4, y) || s.size() < 10 || s[4] != u'-' || !digits(5, 2, mo) || s[7] != u'-' || !digits(8, 2, d))
        return std::nullopt;
    qsizetype at = 10;
    if (at < s.size()) {
        // An hour needs its minutes: "2024-04-01 09" is refused, "2024-04-01T09:30" is read.
        if ((s[at] != u' ' && s[at] != u'T') || !digits(at + 1, 2, h) || at + 3 >= s.size() || s[at + 3] != u':' ||
            !digits(at + 4, 2, mi))
            return std::nullopt;
        // Past the separator, two digits, the colon and two digits, at stands at 16: the end, or
        // the sign that opens seconds or a fraction.
        at += 6;
        if (at < s.size() && s[at] == u':') {
            if (!digits(at + 1, 2, sec)) return std::nullopt;
            at += 3;
        }
        if (at < s.size() && s[at] == u'.') {
            qsizetype j = at + 1;
            while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') ++j;
            if (j == at + 1) return std::nullopt;
            // The fraction is checked but not kept, so two texts that differ only in it get the
            // same date and the same sort key.
            at = j;
        }
        // Whatever is left over, such as a trailing zone letter, makes the whole text no date.
        if (at != s.size()) return std::nullopt;
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    // The digits alone would let "2024-02-30" or an hour of 25 through; the validity check refuses
    // them.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

std::optional<Decimal> numberOf(const QVariant& v)
{
    // Text is parsed as a number after trimming; other types must pass IsNumeric before they are
    // converted.
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) return Decimal::parse(v.toString().trimmed());
    if (!modData::IsNumeric(v)) return std::nullopt;
    return Decimal::fromVariant(v);
}

}  // namespace

PageValues ReadPage(const DbConn& conn, const QString& query, const QString& caption, const QList<FormatColumn>& format,
                    int decimals)
{
    using Shown = PageValues::Shown;
    QSqlQuery q = reportQuery(conn, mapBrackets(query), caption);
    PageValues out;
    out.decimals = decimals;
    // The names come from the record, not from a row, so a result without rows still has its
    // columns.
    const QSqlRecord r = q.record();
    const int columns = r.count();
    for (int i = 0; i < columns; ++i) out.columns << r.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) row << q.value(i);
        out.values << row;
    }
    // How each column shows: by what all its values are.
    out.shown = QList<Shown>(columns, Shown::AsItIs);
    for (int c = 0; c < columns; ++c) {
        // Any column may turn out to be dates, but only one the format aligns right may become an
        // amount. A left-aligned column of codes such as "007" therefore keeps its text.
        bool dates = true, numbers = c < format.size() && format[c].align == Qt::AlignRight, any = false;
        for (const QVariantList& row : std::as_const(out.values)) {
            const QVariant& v = row[c];
            // A null says nothing about the column's kind and shows as it is whatever the others
            // are.
            if (v.isNull()) continue;
            any = true;
            if (dates && !dateOf(v)) dates = false;
            if (numbers && !numberOf(v)) numbers = false;
            if (!dates && !numbers) break;
        }
        // A column of nulls, or a result without rows, stays AsItIs instead of passing as dates
        // for want of a counterexample.
        if (any) out.shown[c] = dates ? Shown::Date : numbers ? Shown::Amount : Shown::AsItIs;
    }
    return out;
}

QString PageValues::text(int row, int column) const
{
    const QVariant& v = values[row][column];
    // Nulls must leave here: ReadPage skipped them when it chose the column's kind, so the
    // dereferences below do not hold for them.
    if (v.isNull() || shown[column] == Shown::AsItIs) return queryValueText(v);
    if (shown[column] == Shown::Date) {
        // ReadPage chose Date only after dateOf succeeded on each non-null value of the column.
        // Changing values or shown afterwards would break this.
        const QDateTime d = *dateOf(v);
        // Decided cell by cell: one column may show plain dates beside dates with a time.
        const bool midnight = d.time() == QTime(0, 0);
        return d.toString(midnight ? ScreenDateFormat : ScreenDateFormat + QStringLiteral(" HH:mm:ss"));
    }
    return modData::ToScreenAmt(*numberOf(v), decimals);
}

CellKey PageValues::key(int row, int column) const
{
    const QVariant& v = values[row][column];
    if (v.isNull() || shown[column] == Shown::AsItIs) return cellKey(queryValueText(v));
    // Year first, so that comparing texts gives the order of time. In the shown form 01/02/2024
    // would sort before 31/01/2024.
    if (shown[column] == Shown::Date) return CellKey{std::nullopt, dateOf(v)->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    const Decimal n = *numberOf(v);
    // The key holds the unrounded number: 10.001 and 10.004 both show with two decimals as 10.00,
    // yet sort apart.
    return CellKey{n, modData::ToScreenAmt(n, decimals)};
}

PageRows RunPage(const DbConn& conn, const QString& query, const QString& caption, const QList<FormatColumn>& format,
                 int decimals)
{
    const PageValues v = ReadPage(conn, query, caption, format, decimals);
    PageRows out;
    out.columns = v.columns;
    out.rows.reserve(v.rowCount());
    out.keys.reserve(v.rowCount());
    for (int r = 0; r < v.rowCount(); ++r) {
        QStringList cells;
        QList<CellKey> keys;
        for (int c = 0; c < v.columns.size(); ++c) {
            cells << v.text(r, c);
            keys << v.key(r, c);
        }
        out.rows << cells;
        out.keys << keys;
    }
    return out;
}

QList<FormatColumn> ReadFormatString(const QString& format)
{
    const QString columns = format.section(u';', 0, 0);
    QList<FormatColumn> out;
    // Splitting an empty text would still give one column with a blank header.
    if (format.isEmpty()) return out;
    for (QString seg : columns.split(u'|')) {
        FormatColumn c;
        if (!seg.isEmpty()) {
            const QChar a = seg[0];
            if (a == u'<' || a == u'^' || a == u'>') {
                // "<Name|>Amount" gives "Name" at the left and "Amount" at the right. Right
                // alignment also makes the column a candidate for amounts in ReadPage.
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
    // A blank cell is no number, so it sorts among the texts, after the numbers. The key keeps the
    // text untrimmed.
    return {t.isEmpty() ? std::nullopt : Decimal::parse(t), cell};
}

bool keyLess(const CellKey& a, const CellKey& b)
{
    // As numbers 9 comes before 10; as texts it would come after.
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
    // The upper bound is applied last and wins in a narrow window: at a width of 2000, x is raised
    // to 1500 and then brought down to 500.
    if (x > windowWidth - 1500) x = windowWidth - 1500;
    l.x = x;
    l.caption = {50, 50, 0, labelHeight};
    const int top = l.caption.top + labelHeight + 50;
    l.tree = {0, top, x, innerHeight - top};
    // The tabs start 40 right of the splitter and end 160 short of the window's right edge.
    l.tabs = {x + 40, top, windowWidth - (x + 200), l.tree.height};
    // The page stands 100 in from the sides and bottom of the tabs, and 400 down to leave room for
    // the tab strip.
    l.page = {l.tabs.left + 100, l.tabs.top + 400, l.tabs.width - 200, l.tabs.height - 500};
    l.grab = {x, top, 150, l.tree.height};
    return l;
}

int DragBarLeft(int pos, int windowWidth)
{
    // The lower bound returns at once, so a position under 500 gives 500 whatever the width. These
    // limits are wider than those of SizeControls, which clamps again when the bar is dropped.
    if (pos < 500) return 500;
    if (pos > windowWidth - 500) return windowWidth - 500;
    return pos;
}

int ResizedWidth(int width, bool normal)
{
    return normal && width < 3000 ? 3000 : width;
}

}  // namespace ovik::quicklook
