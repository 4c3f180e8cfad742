#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The quick look's logic without its windows: which pages a folder offers,
// the tree of its master, a page's query with its placeholders filled, the
// grid's format string, the header sort and the layout in twips.
namespace ovik::quicklook {

// "Customer", "Supplier" or "Item": the FOLDMST folder; any kind other
// than "Supplier" and "Item" counts as "Customer".
QString folderOf(const QString& kind);
// The window caption of the folder ("Quick Look Customer" ...).
QString captionOf(const QString& folder);

// An enabled page of the folder, as its tab shows it: caption and type
// ("FIX", "RPT" ...), by Srno.
struct Page {
    QString caption;
    QString type;
};
QList<Page> PagesOf(const DbConn& conn, const QString& folder);

// The tree of the folder's master: its groups in the order read, and its
// members by name under their group's id; a member of no group (none
// named, or one no master has) has group 0 and stands at the tree's root.
// A party's account is 0 for none.
struct Group {
    qint64 id = 0;
    QString name;
};
struct Member {
    qint64 groupId = 0;
    qint64 id = 0;
    QString name;
    qint64 accId = 0;
};
QList<Group> GroupsOf(const DbConn& conn, const QString& folder);
QList<Member> MembersOf(const DbConn& conn, const QString& folder);

// A report page found again by caption and folder: its query (empty when
// the row is gone or holds none) and format string.
struct PageQuery {
    QString query;
    QString format;
};
PageQuery FindPage(const DbConn& conn, const QString& caption, const QString& folder);

// The query with "<P0>" (key without its "P"s, as a whole number), "<P1>"
// (text, apostrophes doubled) and, for a party (tagged), "<T0>" (the tag)
// replaced wherever they stand.
QString FillPlaceholders(const QString& query, const QString& key, const QString& text, const QString& tag,
                         bool party);

// The flex grid's format string: "|" between columns, a leading "<", "^"
// or ">" aligning the column (not shown), the text the header; what
// stands before ";" is the column part.
struct FormatColumn {
    QString header;
    Qt::Alignment align = Qt::AlignLeft;
};
QList<FormatColumn> ReadFormatString(const QString& format);

// The grid's generic comparison: cells that read wholly as numbers compare
// as numbers, others as text.
bool CellLess(const QString& a, const QString& b);
// A cell as the comparison reads it, for sorting many.
struct CellKey {
    std::optional<Decimal> number;
    QString text;
};
CellKey cellKey(const QString& cell);
bool keyLess(const CellKey& a, const CellKey& b);

// A page's result: column names, the cells as the grid shows them and as
// the header sort compares them.
struct PageRows {
    QStringList columns;
    QList<QStringList> rows;
    QList<QList<CellKey>> keys;
};
// A page's result as read: column names and values, and how each column
// shows; a cell's text and sort key are made when asked for.
class PageValues {
public:
    enum class Shown { AsItIs, Date, Amount };
    QStringList columns;
    QList<QVariantList> values;
    QList<Shown> shown;
    int decimals = 2;

    int rowCount() const { return int(values.size()); }
    QString text(int row, int column) const;
    CellKey key(int row, int column) const;
};
// Runs the page's query (a report statement named by the page's caption)
// on the read-only report connection of conn. The cells show as the
// screens do: a column all of dates as "dd/MM/yyyy", a column the format
// aligns right all of numbers as an amount (Indian grouping, decimals
// places); they sort by the value itself.
PageValues ReadPage(const DbConn& conn, const QString& query, const QString& caption,
                    const QList<FormatColumn>& format, int decimals);
// The same, every cell made.
PageRows RunPage(const DbConn& conn, const QString& query, const QString& caption,
                 const QList<FormatColumn>& format, int decimals);

// The layout in twips for the splitter at x: x clamped to 1500 .. width -
// 1500 (the lower bound first), then every control's rectangle.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};
struct Layout {
    int x = 0;  // the splitter, clamped
    Rect caption, tree, tabs, page, grab;
};
Layout SizeControls(int x, int windowWidth, int innerHeight, int labelHeight);
// The drag bar's left for a mouse at pos (the grab area's left + the
// mouse's x): 500 .. width - 500.
int DragBarLeft(int pos, int windowWidth);
// A normal window narrower than 3000 is widened to 3000.
int ResizedWidth(int width, bool normal);

}  // namespace ovik::quicklook
