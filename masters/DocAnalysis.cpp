/*
 * Ties documents to analysis categories: which categories a transaction code has, where their
 * values are picked from, and what the document stored. One table, kSources, drives both the
 * pick-list query and the lookup of a single name, so the two read the same rows. In AnCatsDoc a
 * category of type "ANY" uses the Value column and the other types use ValueID. The choice between
 * the two is made by the value type in each row passed to SaveDocAnalysis.
 */
#include "DocAnalysis.h"

#include "AnCats.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

namespace {

// Where a list value type takes its values: table, key, name and the
// column and value that narrow it ("FIXED": the category's own values).
struct Source {
    const char* type;
    const char* table;
    const char* key;
    const char* name;
    const char* filter;
    // For "FIXED" the filter value is known only per call, so the functions below put the category
    // id in its place.
    const char* filterValue;  // nullptr: the category id
};

// The table and column names are joined into SQL as they stand, so they must stay literals and not
// come from input.
const Source kSources[] = {
    {"FIXED", "AnCatVals", "ValueID", "ValueName", "AnCatID", nullptr},
    {"BOM PRICE CATEGORY", "PrcCats", "PrcCatID", "PrcCatName", "PartyType", "B"},
    {"CUSTOMER PRICE CATEGORY", "PrcCats", "PrcCatID", "PrcCatName", "PartyType", "C"},
    {"SUPPLIER PRICE CATEGORY", "PrcCats", "PrcCatID", "PrcCatName", "PartyType", "S"},
    {"ITEM GROUPS", "Groups", "TabSrNo", "GroupName", "MSTName", "Items"},
    {"SUPPLIER GROUPS", "Groups", "TabSrNo", "GroupName", "MSTName", "Suppliers"},
    {"CUSTOMER GROUPS", "Groups", "TabSrNo", "GroupName", "MSTName", "Customers"},
    {"BOM GROUPS", "Groups", "TabSrNo", "GroupName", "MSTName", "BOM"},
    {"TAX GROUPS", "Groups", "TabSrNo", "GroupName", "MSTName", "Charges"},
    {"NARRATION GROUPS", "Groups", "TabSrNo", "GroupName", "MSTName", "Narrations"},
};

// Gives nullptr for "ANY" and for an unknown type, which callers must test before use. The pointer
// refers to the static table and stays valid.
const Source* sourceOf(const QString& valueType)
{
    for (const Source& s : kSources)
        if (valueType == QLatin1String(s.type)) return &s;
    return nullptr;
}

// Ends in "= " on purpose: AnCatListQuery appends a literal, AnCatValueName a placeholder.
QString selectOf(const Source& s)
{
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ")
        .arg(QLatin1String(s.key), QLatin1String(s.name), QLatin1String(s.table), QLatin1String(s.filter));
}

qint64 number(const QString& tag)
{
    // Leading digits, as a number; nothing gives 0.
    qsizetype n = 0;
    while (n < tag.size() && tag.at(n).isDigit()) ++n;
    // Tag "12 x" gives 12, while "-5" and "" give 0. A run of digits too long for qint64 also
    // gives 0, as toLongLong does on overflow.
    return tag.left(n).toLongLong();
}

}  // namespace

// For "ITEM GROUPS" the query ends in MSTName = 'Items' and catId plays no part. For "FIXED" and
// category 5 it ends in AnCatID = 5.
QString AnCatListQuery(const QString& valueType, qint64 catId)
{
    const Source* s = sourceOf(valueType);
    if (!s) return {};
    // Only fixed texts and a number go into the list's query.
    return selectOf(*s) + (s->filterValue ? u'\'' + QLatin1String(s->filterValue) + u'\'' : QString::number(catId));
}

std::optional<QPair<qint64, QString>> AnCatValueName(const DbConn& conn, const QString& valueType, qint64 catId,
                                                     qint64 valueId)
{
    const Source* s = sourceOf(valueType);
    if (!s || valueId == 0) return std::nullopt;
    const QVariant filter = s->filterValue ? QVariant(QString::fromLatin1(s->filterValue)) : QVariant(catId);
    QSqlQuery& q = conn.kept(selectOf(*s) + QStringLiteral("? AND %1 = ?").arg(QLatin1String(s->key)));
    conn.execPrepared(q, {filter, valueId});
    if (!q.next()) return std::nullopt;
    // The query object belongs to the connection and is used again, so the row is copied out
    // before finish() ends its result.
    QPair<qint64, QString> out{q.value(0).toLongLong(), q.value(1).toString()};
    q.finish();
    return out;
}

QList<DocAnCat> DocAnCats(const DbConn& conn, const QString& txnType)
{
    QList<DocAnCat> out;
    if (txnType.isEmpty()) return out;
    // For code "SI" this is ";SI;", which is found in ";PO;SI;" but not in ";SIR;".
    const QString whole = u';' + txnType + u';';
    QSqlQuery q = conn.exec(QStringLiteral("SELECT AnCatID, AnCatName, AnCatValueType, AnCatTXNType FROM AnCatMst "
                                           "WHERE AnCatTXNType LIKE ? ORDER BY AnCatSrNo, AnCatID"),
                            {u'%' + whole + u'%'});
    // LIKE narrows; the exact test keeps wildcards in a code and the
    // backends' letter case from matching.
    while (q.next())
        if (q.value(3).toString().contains(whole, Qt::CaseSensitive))
            out << DocAnCat{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

// Keyed by category: if a document has several rows for one category, the last one read replaces
// the others.
QHash<qint64, StoredDocValue> StoredDocValues(const DbConn& conn, qint64 docId)
{
    QHash<qint64, StoredDocValue> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT AnCatID, ValueID, Value FROM AnCatsDoc WHERE DocID = ?"), {docId});
    while (q.next()) out.insert(q.value(0).toLongLong(), StoredDocValue{q.value(1), q.value(2)});
    return out;
}

void SaveDocAnalysis(const DbConn& conn, qint64 docId, const QList<DocValueRow>& rows, const QString& source)
{
    TransactionScope tx(conn);
    for (const DocValueRow& r : rows) {
        const bool any = r.valueType == kAny;
        // A tag without a number stores id 0, which AnCatValueName treats as no value.
        const QVariant valueId = any ? QVariant() : QVariant(number(r.tag));
        const QVariant value = any ? QVariant(r.text.trimmed()) : QVariant(QMetaType::fromType<QString>());
        // Each update sets just the column its type uses and leaves the other column, DocLevel and
        // ColNo as stored. The source argument therefore matters only for rows inserted below.
        const int n = any ? conn.executeKept(QStringLiteral("UPDATE AnCatsDoc SET Value = ? WHERE DocID = ? AND AnCatID = ?"),
                                             {value, docId, r.catId})
                          : conn.executeKept(QStringLiteral("UPDATE AnCatsDoc SET ValueID = ? WHERE DocID = ? AND AnCatID = ?"),
                                             {valueId, docId, r.catId});
        if (n > 0) continue;
        conn.executeKept(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES (?, ?, ?, ?, ?, NULL)"),
                         {docId, r.catId, any ? QVariant(QMetaType::fromType<int>()) : valueId, value, source});
    }
    tx.commit();
}

void DeleteDocAnalysis(const DbConn& conn, qint64 docId)
{
    conn.execute(QStringLiteral("DELETE FROM AnCatsDoc WHERE DocID = ?"), {docId});
}

}  // namespace ovik::masters
