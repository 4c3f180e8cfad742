/*
 * Reads what a document browser shows: the heads and types a user is granted, the columns and
 * paged rows of a type's list, and the text of its cells. It also stores column widths, deletes a
 * document with its dependent rows and prepares its print request. DocumentListCache keeps columns
 * and rows per type and sort column for one connection; its clear marks the types stale, and the
 * next list call checks a stale type against the catalogue before using it again. The deletes and
 * width updates run in a TransactionScope.
 */
#include "DocumentBrowser.h"

#include "Catalogue.h"
#include "Conversions.h"
#include "FieldType.h"
#include "Decimal.h"
#include "DocTypes.h"
#include "LeadingNumber.h"
#include "Lists.h"
#include "Masters.h"
#include "Session.h"
#include "SqlDialect.h"
#include "SqlText.h"
#include "StoredValues.h"
#include "Transaction.h"
#include "WindowKeys.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>

#include <optional>

namespace ovik::documents {

namespace {

// Shared by both tree queries, which bind the user and then the module. The text is concatenated
// and not passed through arg(), so LIKE '%1%' reaches the server as it stands and asks for a grant
// code containing 1.
const QString kGranted = QStringLiteral(
    "DOCMST.DOCID = MODUSRS.MenuNo AND MODUSRS.GRANTCODE LIKE '%1%' AND DOCMST.DOCEnable = 1 "
    "AND MODUSRS.UserID = ? AND MODUSRS.MODID = ? AND MODUSRS.MenuType = 4");

using stored::textOf;

// "dd/MM/yyyy", as the list statement gives its dates, read without the
// cost of a picture parse for every cell.
QDate dayMonthYear(QStringView s)
{
    if (s.size() != 10 || s[2] != u'/' || s[5] != u'/') return {};
    auto number = [&](qsizetype at, qsizetype n) {
        int v = 0;
        for (qsizetype i = at; i < at + n; ++i) {
            if (!s[i].isDigit()) return -1;
            v = v * 10 + s[i].digitValue();
        }
        return v;
    };
    const int day = number(0, 2), month = number(3, 2), year = number(6, 4);
    if (day < 0 || month < 0 || year < 0) return {};
    // QDate checks the calendar: 31/02/2026 has the right shape and still comes back invalid.
    return QDate(year, month, day);
}

}  // namespace

// The types are tested in a subquery, so a head with several granted types is not repeated for
// each.
QList<DocHead> GrantedHeads(const DbConn& conn, qint32 userId, qint32 modId)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT SName, Name, ImageID FROM DOCHeads WHERE DOCHeads.Enable = 1 AND "
                                           "DOCHeads.SName IN (SELECT DOCMST.TXNType FROM DOCMST, MODUSRS WHERE ") +
                                kGranted + QStringLiteral(") ORDER BY HeadSrNo"),
                            {userId, modId});
    QList<DocHead> r;
    while (q.next()) r << DocHead{textOf(q.value(0)), textOf(q.value(1)), q.value(2)};
    return r;
}

// The head's Enable flag is tested here too, so a type under a disabled head is left out.
QList<DocTypeNode> GrantedTypes(const DbConn& conn, qint32 userId, qint32 modId)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT DOCMST.DocID, DOCMST.DocSName, DOCMST.DocName, DOCMST.FormType, "
                                           "DOCMST.TXNType FROM DOCMST, MODUSRS, DOCHeads WHERE "
                                           "DOCMST.TXNType = DOCHeads.SName AND DOCHeads.Enable = 1 AND ") +
                                kGranted + QStringLiteral(" ORDER BY DOCMST.DocID"),
                            {userId, modId});
    QList<DocTypeNode> r;
    while (q.next())
        r << DocTypeNode{q.value(0).toInt(), textOf(q.value(1)), textOf(q.value(2)), textOf(q.value(3)), textOf(q.value(4))};
    return r;
}

namespace {

QList<DocListColumn> listColumns(const QList<catalogue::ListViewColumn>& columns)
{
    QList<DocListColumn> r;
    for (const catalogue::ListViewColumn& c : columns) {
        DocListColumn d;
        d.caption = c.caption.isNull() ? c.colName : c.caption.toString();
        d.alignment = c.alignment.isNull() ? 0 : c.alignment.toInt();
        d.width = c.width.isNull() ? -1 : c.width.toInt();
        d.tag = c.typeTag;
        r << d;
    }
    return r;
}

}  // namespace

QList<DocListColumn> DocumentListColumns(const DbConn& conn, const QString& DocSName)
{
    return listColumns(catalogue::listViewColumns(conn, DocSName));
}

QString DocumentRowsSql(const DbConn& conn, const QString& DocSName, int sortColumn)
{
    // The condition is stored-list SQL: the name goes in as a literal.
    const QString cond = QStringLiteral("TAB_DOCHDR.DocSName = '") + literalText(DocSName) + u'\'';
    return sortColumn > 0 ? modData::CreateSortedListQry(conn, DocSName, cond, sortColumn)
                          : modData::CreateListQry(conn, DocSName, cond);
}

namespace {

masters::PagedQuery rowsOf(const DbConn& conn, const QString& sql)
{
    if (sql.isEmpty()) return {};
    masters::PagedQuery rows(conn, sql);
    rows.setUniqueKey(true);  // the list's key: the header's TABSrNo
    return rows;
}

}  // namespace

masters::PagedQuery DocumentRows(const DbConn& conn, const QString& DocSName, int sortColumn)
{
    return rowsOf(conn, DocumentRowsSql(conn, DocSName, sortColumn));
}

// Tries the cheapest source first: rows kept for the type and sort column, then a query kept under
// the same SQL text, then a new one. A type marked stale has its definition read again before its
// rows may be used.
DocumentList DocumentListCache::list(const DbConn& conn, const QString& DocSName, int sortColumn)
{
    if (conn.name() != connection_) {
        types_.clear();
        statements_.clear();
        connection_ = conn.name();
    }
    std::optional<catalogue::ListViewDefinition> read;
    auto entry = types_.find(DocSName);
    if (entry != types_.end() && !entry->current) {
        read = catalogue::listViewDefinition(conn, DocSName);
        // With the same source as before the rows stay in use and the columns are renewed. A
        // changed or empty source drops the entry with its rows for every sort column.
        if (!read->source.isEmpty() && read->source == entry->definition) {
            entry->columns = listColumns(read->columns);
            entry->current = true;
        } else {
            types_.erase(entry);
            entry = types_.end();
        }
    }
    if (entry != types_.end()) {
        const auto rows = entry->rows.constFind(sortColumn);
        if (rows != entry->rows.cend()) return {entry->columns, *rows};
    }
    const QString sql = DocumentRowsSql(conn, DocSName, sortColumn);
    auto known = statements_.constFind(sql);
    // Kept by text, so a type dropped above finds its query again when its SQL comes out the same.
    if (known == statements_.cend() && !sql.isEmpty()) known = statements_.insert(sql, rowsOf(conn, sql));
    // Nothing to show: an empty list goes back and no rows are recorded for this sort column.
    if (known == statements_.cend() || !known->isValid()) return {};
    masters::PagedQuery rows = *known;
    if (entry == types_.end()) {
        if (!read) read = catalogue::listViewDefinition(conn, DocSName);
        entry = types_.insert(DocSName, Entry{read->source, listColumns(read->columns), {}, true});
    }
    entry->rows.insert(sortColumn, rows);
    return {entry->columns, std::move(rows)};
}

// Writes the widths that differ from the kept ones, then updates the kept ones so that later list
// calls return them. With 120 and 80 kept, widths of 120 and 95 store just the second; a column
// that is not kept counts as changed.
void DocumentListCache::storeWidths(const DbConn& conn, const QString& DocSName, const QList<QPair<QString, int>>& widths)
{
    const auto entry = conn.name() == connection_ ? types_.find(DocSName) : types_.end();
    // Points into the kept entry, so a width set through it changes the cache; null when the type
    // or caption is not kept.
    auto kept = [&](const QString& caption) -> DocListColumn* {
        if (entry == types_.end()) return nullptr;
        for (DocListColumn& c : entry->columns)
            if (c.caption == caption) return &c;
        return nullptr;
    };
    QList<QPair<QString, int>> changed;
    for (const auto& w : widths) {
        const DocListColumn* c = kept(w.first);
        if (!c || c->width != w.second) changed << w;
    }
    if (changed.isEmpty()) return;
    // The database goes first: when it raises, the kept widths are not touched.
    StoreDocumentListWidths(conn, DocSName, changed);
    for (const auto& [caption, width] : std::as_const(changed))
        if (DocListColumn* c = kept(caption); c && width > 0) c->width = width;
}

void DocumentListCache::clear()
{
    for (Entry& e : types_) e.current = false;
}

QString DocumentCellText(const QVariant& value, const QString& tag, int amtScale)
{
    if (value.isNull() || !value.isValid()) return {};
    // The tag is the catalogue's spelling, to the letter.
    const FieldType type = fieldTypeOf(tag, TypeSpelling::Exact, TypeAliases::None);
    if (type == FieldType::Amount) return modData::ToScreenAmt(value, amtScale);
    if (type == FieldType::Date) {
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            return modData::ToOvikScreenDate(value.toDate());
        const QString s = value.toString().trimmed();
        // Three readings in turn: 01/04/2026 as day first, then the first ten characters as ISO,
        // which drops a time behind them, then the screen format. Text that fits none is shown
        // trimmed.
        QDate d = dayMonthYear(s);
        if (!d.isValid()) d = QDate::fromString(QStringView(s).left(10), Qt::ISODate);
        if (!d.isValid()) d = QDate::fromString(s, ScreenDateFormat);
        return d.isValid() ? modData::ToOvikScreenDate(d) : s;
    }
    return queryValueText(value);
}

// One transaction for the whole list, so a failure on one caption leaves no other width changed.
void StoreDocumentListWidths(const DbConn& conn, const QString& DocSName, const QList<QPair<QString, int>>& widths)
{
    TransactionScope tx(conn);
    for (const auto& [caption, width] : widths) {
        if (width <= 0) continue;
        // Captions are unique within a list.
        conn.exec(QStringLiteral("UPDATE AutoLists SET ColWidth = ? WHERE lstName = ? AND ColCaption = ?"),
                  {width, DocSName, caption});
    }
    tx.commit();
}

bool HasTable(const DbConn& conn, const QString& table)
{
    return conn.dialect().tables(conn).contains(table, Qt::CaseInsensitive);
}

// Deletes the rows that carry the document as DocID in three side tables. Unlike DeleteDocument it
// leaves rows that name it as LinkDocID.
void ClearLeftovers(const DbConn& conn, qint64 DocID)
{
    const QStringList have = conn.dialect().tables(conn);
    TransactionScope tx(conn);
    // A refused DELETE would doom the transaction, so a table that is not there is skipped rather
    // than tried.
    for (const char* t : {"DOCAccLinks", "DOCLinks", "AnCatsDoc"})
        if (have.contains(QLatin1String(t), Qt::CaseInsensitive))
            conn.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t) + QStringLiteral(" WHERE DocID = ?"), {DocID});
    tx.commit();
}

// txnType is filled as soon as the type asks for categories; wanted also needs at least one row in
// AnCatMst.
AnCatPrompt AnCatPromptFor(const DbConn& conn, const QString& DocSName)
{
    AnCatPrompt r;
    const std::optional<doctypes::DocType> t = doctypes::typeBySName(conn, DocSName);
    if (!t || !t->DocAnCatPrompt) return r;
    r.txnType = t->TXNType;
    // A year without the categories yet has none to ask for.
    if (!HasTable(conn, QStringLiteral("AnCatMst"))) return r;
    r.wanted = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatMst")).toInt() > 0;
    return r;
}

// formType becomes part of a table name, where nothing can be bound, so it has to pass as an
// identifier before anything is deleted.
void DeleteDocument(const DbConn& conn, qint64 DocID, const QString& formType)
{
    // A type without a kind has no extension table.
    if (!formType.isEmpty()) requireIdentifier(formType, QStringLiteral("FormType"));
    const QStringList have = conn.dialect().tables(conn);
    struct Target {
        QString table;
        QString column;
    };
    // DOCLinks and DOCAccLinks stand twice, so links go whichever end the document is on. A form
    // type XY adds TAB_XY; an empty one leaves an empty table name, which the loop skips.
    const QList<Target> targets = {
        {QStringLiteral("TAB_DOCHdr"), QStringLiteral("TABSrNo")},
        {QStringLiteral("ColVals"), QStringLiteral("DocID")},
        {formType.isEmpty() ? QString() : QStringLiteral("TAB_") + formType, QStringLiteral("DocID")},
        {QStringLiteral("AnCatsDoc"), QStringLiteral("DocID")},
        {QStringLiteral("DOCLinks"), QStringLiteral("DocID")},
        {QStringLiteral("DOCLinks"), QStringLiteral("LinkDocID")},
        {QStringLiteral("ACCPST"), QStringLiteral("DocID")},
        {QStringLiteral("DocCharges"), QStringLiteral("DocID")},
        {QStringLiteral("DocTCs"), QStringLiteral("DocID")},
        {QStringLiteral("DOCAccLinks"), QStringLiteral("DocID")},
        {QStringLiteral("DOCAccLinks"), QStringLiteral("LinkDocID")},
        {QStringLiteral("Cheques"), QStringLiteral("DocID")},
    };
    TransactionScope tx(conn);
    for (const Target& t : targets) {
        if (t.table.isEmpty() || !have.contains(t.table, Qt::CaseInsensitive)) continue;
        conn.exec(QStringLiteral("DELETE FROM ") + t.table + QStringLiteral(" WHERE ") + t.column + QStringLiteral(" = ?"),
                  {DocID});
    }
    tx.commit();
}

DocumentPrintArgs DocumentPrintRequest(const DbConn& conn, const QString& DocSName, qint32 DocID)
{
    DocumentPrintArgs r;
    QString name;
    if (const std::optional<doctypes::DocType> t = doctypes::typeBySName(conn, DocSName)) {
        r.rptId = t->DocRptID;
        r.selection = t->DocRptPrmName;
        name = t->DocName;
    }
    // With DocID 42 each <P0> becomes 42. An unknown type leaves the caption without a name.
    r.selection.replace(QStringLiteral("<P0>"), QString::number(DocID));
    r.caption = QStringLiteral("Document Viewer - ") + name;
    return r;
}

void PromptAnCats(const QString& DocSName, qint64 DocID)
{
    const AnCatPrompt p = AnCatPromptFor(cnCompany(), DocSName);
    if (!p.wanted) return;
    masters::FlyAnCat(DocID, p.txnType);
}

qint64 IdCellNumber(const QString& text)
{
    // toLongLong gives 0 when there is no number to convert or it does not fit 64 bits.
    return readLeadingNumber(text, {.sign = NumberRule::Sign::Minus}).text.toLongLong();
}

}  // namespace ovik::documents
