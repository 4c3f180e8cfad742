/*
 * Reads the metadata tables into plain structs. Each public function runs one SELECT on the
 * caller's connection and copies the rows by column position, so a column list and the code that
 * reads it must change together. The shared column lists and row readers at the top keep the
 * field, master and link queries in step. Nothing is cached, so a later call sees changed
 * metadata. A lookup of a single definition gives nullopt when no row matches; the list readers
 * then give an empty list.
 */
#include "Catalogue.h"
#include "StoredValues.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ovik::catalogue {

namespace {

// The FIELDS columns every field reader selects, in the order fieldAt reads them.
const QString kFieldColumns = QStringLiteral(
    "F.FldID, F.TabName, F.fldName, F.fldCaption, F.FldRequired, F.IsMultiLine, F.fldType, F.fldScale, "
    "F.FldLength, F.FldPKEY, F.RowHeight, F.fldMST, F.Formula");

using stored::textOf;

// NULL and 0 are off, any other number is on, so -1 counts like 1. Text that is no number converts
// to 0 and is off too.
bool flagOf(const QVariant& v)
{
    return !v.isNull() && v.toInt() != 0;
}

// first is the position where kFieldColumns begins in the caller's SELECT: 0 when it stands alone,
// 9 in listColumns, where nine AutoLists columns come before it. A column added to kFieldColumns
// anywhere but at its end shifts the offsets below.
FieldDef fieldAt(const QSqlQuery& q, int first)
{
    FieldDef f;
    f.id = q.value(first).toInt();
    f.tabName = textOf(q.value(first + 1));
    f.name = textOf(q.value(first + 2));
    f.caption = textOf(q.value(first + 3));
    f.required = flagOf(q.value(first + 4));
    f.multiLine = flagOf(q.value(first + 5));
    f.type = textOf(q.value(first + 6));
    // Scale, length and row height stay variants, so that a caller can tell NULL from a stored 0.
    f.scale = q.value(first + 7);
    f.length = q.value(first + 8);
    f.pkey = flagOf(q.value(first + 9));
    f.rowHeight = q.value(first + 10);
    f.mst = textOf(q.value(first + 11));
    f.formula = textOf(q.value(first + 12));
    return f;
}

QList<FieldDef> fieldsOf(QSqlQuery q)
{
    QList<FieldDef> r;
    while (q.next()) r << fieldAt(q, 0);
    return r;
}

// Ends with a space, as the callers append their WHERE or ORDER BY directly.
const QString kMasterColumns =
    QStringLiteral("SELECT lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD FROM MSTMST ");

// The values fill MasterDef by position, so its members, this list and kMasterColumns share one
// order.
MasterDef masterAt(const QSqlQuery& q)
{
    return MasterDef{textOf(q.value(0)), textOf(q.value(1)), textOf(q.value(2)),
                     q.value(3),         flagOf(q.value(4)), textOf(q.value(5))};
}

// Takes the first row only. The link queries have no ORDER BY, so the reader relies on one row for
// a form, field and parent.
std::optional<LinkDef> linkOf(QSqlQuery q)
{
    if (!q.next()) return std::nullopt;
    LinkDef l;
    l.listCaption = textOf(q.value(0));
    l.query = textOf(q.value(1));
    l.pkName = textOf(q.value(2));
    l.hidePk = q.value(3);
    l.selColNo = q.value(4);
    l.captionList = textOf(q.value(5));
    l.fldList = textOf(q.value(6));
    l.valList = textOf(q.value(7));
    return l;
}

const QString kLinkColumns =
    QStringLiteral("SELECT ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList FROM LINKS ");

}  // namespace

QList<FieldDef> allFields(const DbConn& conn)
{
    return fieldsOf(conn.exec(QStringLiteral("SELECT ") + kFieldColumns + QStringLiteral(" FROM FIELDS F")));
}

// The inner join drops AutoForms rows whose field is not in FIELDS.
QList<FieldDef> formFields(const DbConn& conn, const QString& setName, const QString& includeString)
{
    return fieldsOf(conn.exec(QStringLiteral("SELECT ") + kFieldColumns +
                                  QStringLiteral(" FROM FIELDS F INNER JOIN AutoForms A ON F.FldID = A.fldID "
                                                 "WHERE A.frmName = ? AND A.IncludeString = ? ORDER BY A.ColNo"),
                              {setName, includeString}));
}

// Looks at the whole set whatever the IncludeString, unlike formFields. A set with fields in
// tables "B" and "A" gives "A".
QString valueTable(const DbConn& conn, const QString& setName)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT DISTINCT F.TabName FROM FIELDS F INNER JOIN AutoForms A ON F.FldID = A.fldID "
                                           "WHERE A.frmName = ? ORDER BY F.TabName"),
                            {setName});
    return q.next() ? textOf(q.value(0)) : QString();
}

// table is compared as stored in FIELDS, without "TAB_", which is the form valueTable returns. A
// NULL FldPKEY fails the "<> 0" test, so such a field is no key.
QList<FieldDef> keyFields(const DbConn& conn, const QString& setName, const QString& includeString,
                          const QString& table)
{
    return fieldsOf(conn.exec(QStringLiteral("SELECT ") + kFieldColumns +
                                  QStringLiteral(" FROM FIELDS F INNER JOIN AutoForms A ON F.FldID = A.fldID "
                                                 "WHERE A.frmName = ? AND A.IncludeString = ? AND F.TabName = ? "
                                                 "AND F.FldPKEY <> 0 ORDER BY A.ColNo"),
                              {setName, includeString, table}));
}

std::optional<ListDef> listDef(const DbConn& conn, const QString& listName)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT LstIDFld, MaxFldCount FROM AutoListPrp WHERE LstName = ?"), {listName});
    if (!q.next()) return std::nullopt;
    // A NULL MaxFldCount reads as 0, the same as a stored 0.
    return ListDef{q.value(0).toString().trimmed(), q.value(1).toInt()};
}

// The left join keeps list columns that have no FIELDS row, such as computed ones; their field
// stays empty. Hidden columns are returned too, with visible false, as their order and where parts
// may still be wanted.
QList<ListColumnDef> listColumns(const DbConn& conn, const QString& listName)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT a.ColName, a.ColCaption, a.IsVisible, a.OrderBy, a.WhereClause1, "
                                           "a.WhereClause2, a.ColNo, a.Alignment, a.ColWidth, ") +
                                kFieldColumns +
                                QStringLiteral(" FROM AutoLists a LEFT JOIN FIELDS F ON F.FldID = a.FLDID "
                                               "WHERE a.lstName = ? ORDER BY a.ColNo, a.ColName"),
                            {listName});
    QList<ListColumnDef> cols;
    while (q.next()) {
        ListColumnDef c;
        c.colName = q.value(0).toString();
        c.caption = q.value(1).toString();
        c.visible = q.value(2).toInt() != 0;
        c.orderBy = q.value(3).toInt();
        c.where1 = q.value(4).toString().trimmed();
        c.where2 = q.value(5).toString().trimmed();
        c.colNo = q.value(6).toInt();
        c.alignment = q.value(7).toInt();
        c.width = q.value(8).toInt();
        // Position 9 is F.FldID. The join matches on it, so it is NULL exactly when no FIELDS row
        // was found.
        if (!q.value(9).isNull()) c.field = fieldAt(q, 9);
        cols << c;
    }
    return cols;
}

// Both sides are upper-cased in the database, so "TAB_Item" also finds a field that refers to
// "TAB_ITEM".
QList<FieldRef> referringFields(const DbConn& conn, const QString& table)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabName, fldName FROM FIELDS WHERE UPPER(FldFKTab) = UPPER(?) "
                                           "ORDER BY FldID"),
                            {table});
    QList<FieldRef> r;
    while (q.next()) r << FieldRef{textOf(q.value(0)), textOf(q.value(1))};
    return r;
}

std::optional<MasterDef> masterDef(const DbConn& conn, const QString& lstName)
{
    QSqlQuery q = conn.exec(kMasterColumns + QStringLiteral("WHERE lstName = ?"), {lstName});
    if (!q.next()) return std::nullopt;
    return masterAt(q);
}

// If several masters share the caption, the first row the database delivers is taken.
std::optional<MasterDef> masterByCaption(const DbConn& conn, const QString& caption)
{
    QSqlQuery q = conn.exec(kMasterColumns + QStringLiteral("WHERE MSTCaption = ?"), {caption});
    if (!q.next()) return std::nullopt;
    return masterAt(q);
}

QList<MasterDef> allMasters(const DbConn& conn)
{
    QSqlQuery q = conn.exec(kMasterColumns + QStringLiteral("ORDER BY MSTCaption, MSTIndex"));
    QList<MasterDef> r;
    while (q.next()) r << masterAt(q);
    return r;
}

// Needs nothing from FIELDS, so it reads AutoLists alone. NULL alignments and widths become 0
// here, while listViewColumns keeps them as NULL.
QList<ListLayoutColumn> listLayout(const DbConn& conn, const QString& listName)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT ColName, ColCaption, Alignment, ColWidth FROM AutoLists "
                                           "WHERE IsVisible = 1 AND lstName = ? ORDER BY ColNo, ColName"),
                            {listName});
    QList<ListLayoutColumn> cols;
    while (q.next())
        cols << ListLayoutColumn{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()};
    return cols;
}

QList<ListViewColumn> listViewColumns(const DbConn& conn, const QString& listName)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT a.ColName, a.ColCaption, a.Alignment, a.ColWidth, f.fldType, a.colType "
                                           "FROM AutoLists a LEFT JOIN FIELDS f ON a.FLDID = f.FldID "
                                           "WHERE a.IsVisible = 1 AND a.lstName = ? ORDER BY a.ColNo, a.ColName"),
                            {listName});
    QList<ListViewColumn> cols;
    while (q.next()) {
        // The field's own type wins; colType serves columns without a field or whose field has no
        // type.
        const QVariant tag = q.value(4).isNull() ? q.value(5) : q.value(4);
        cols << ListViewColumn{q.value(0).toString(), q.value(1), q.value(2), q.value(3),
                               tag.isNull() ? QString() : tag.toString()};
    }
    return cols;
}

// Starts from AutoListPrp, so a list without that row gives no rows and an empty source. A list
// with the row but no columns still gives one row, with NULLs for the column parts, and so a
// source that is not empty. F.* takes in every FIELDS column, so a change in any of them changes
// the text.
ListViewDefinition listViewDefinition(const DbConn& conn, const QString& listName)
{
    // The first two columns are only laid out, not built into the statement.
    QSqlQuery q = conn.exec(
        QStringLiteral("SELECT a.Alignment, a.ColWidth, a.IsVisible, a.ColName, a.ColCaption, F.fldType, a.colType, "
                       "p.LstIDFld, p.MaxFldCount, a.OrderBy, a.WhereClause1, a.WhereClause2, a.ColNo, a.FLDID, F.* "
                       "FROM AutoListPrp p LEFT JOIN AutoLists a ON a.lstName = p.LstName "
                       "LEFT JOIN FIELDS F ON F.FldID = a.FLDID WHERE p.LstName = ? ORDER BY a.ColNo, a.ColName"),
        {listName});
    ListViewDefinition d;
    while (q.next()) {
        const int n = q.record().count();
        // Starts at 2 to leave out alignment and width: a user who only widens a column keeps the
        // same source.
        for (int i = 2; i < n; ++i) {
            const QVariant v = q.value(i);
            // NULL gets a mark of its own, so it differs from an empty text. The 0x1f after each
            // value and the 0x1e after each row keep the borders visible: "ab", "c" and "a", "bc"
            // would otherwise give the same text.
            d.source += v.isNull() ? QString(QChar(0x1d)) : v.toString();
            d.source += QChar(0x1f);
        }
        d.source += QChar(0x1e);
        // Hidden columns are already in the source by now, since they can shape the statement, but
        // are not laid out. A NULL name also covers the row of a list without columns.
        if (q.value(2).toInt() != 1 || q.value(3).isNull()) continue;
        const QVariant tag = q.value(5).isNull() ? q.value(6) : q.value(5);
        d.columns << ListViewColumn{q.value(3).toString(), q.value(4), q.value(0), q.value(1),
                                    tag.isNull() ? QString() : tag.toString()};
    }
    return d;
}

// A pick list has its own query because "ParentName = ?" would never match NULL.
std::optional<LinkDef> pickListLink(const DbConn& conn, const QString& formName, const QString& fldName)
{
    return linkOf(conn.exec(kLinkColumns + QStringLiteral("WHERE ParentName IS NULL AND FormName = ? AND FldName = ?"),
                            {formName, fldName}));
}

// The bound values follow the order of the WHERE clause, parent first, not that of the parameters.
std::optional<LinkDef> fillLink(const DbConn& conn, const QString& formName, const QString& fldName,
                                const QString& parentName)
{
    return linkOf(conn.exec(kLinkColumns + QStringLiteral("WHERE ParentName = ? AND FormName = ? AND FldName = ?"),
                            {parentName, formName, fldName}));
}

// The SELECT puts the eight needed columns first, in the order of the nullAt codes, and the
// formula last at 8, outside the check.
QList<GridColumnDef> colPropRows(const DbConn& conn, const QString& gridName)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, "
                                           "ColPrecision, ColLocked, ColFormula FROM COLProp WHERE DocSName = ? "
                                           "ORDER BY ColSrNo"),
                            {gridName});
    static const char* const kNeeded[] = {"ColCaption",    "ColWidth",     "ColName",      "ColAlignment",
                                          "ColDataType",   "ColDataLength", "ColPrecision", "ColLocked"};
    QList<GridColumnDef> r;
    while (q.next()) {
        // GridColumnDef has the formula before the lock, hence 8 before 7.
        GridColumnDef d{q.value(0).toString(), q.value(1).toInt(),    q.value(2).toString(),
                        q.value(3).toInt(),    q.value(4).toString(), q.value(5).toString(),
                        q.value(6).toInt(),    q.value(8),            q.value(7).toInt()};
        // Stops at the first NULL: a row without width and type gets nullAt 1 and "ColWidth". The
        // row is still returned, and the caller decides what to do with it.
        for (int c = 0; c < 8; ++c)
            if (q.value(c).isNull()) {
                d.nullAt = c;
                d.nullColumn = QString::fromLatin1(kNeeded[c]);
                break;
            }
        r << d;
    }
    return r;
}

}  // namespace ovik::catalogue
