/*
 * Reads document types and categories from DOCMST and DOCHeads into plain structs. Each function
 * runs one query and hands the rows to a shared reader: typeAt for full rows, names for the short
 * id and name lists. Those readers go by column position, so a SELECT list and its reader have to
 * change together. NULL is turned into 0, false or empty text on the way, except for DocNoStart.
 */
#include "DocTypes.h"

#include "Decimal.h"
#include "StoredValues.h"

#include <QSqlQuery>

namespace ovik::doctypes {

namespace {

// The order is fixed by the indexes 0 to 24 in typeAt; a column inserted in the middle would shift
// all later fields without an error. The blank at the end separates the table name from the WHERE
// that callers append.
const QString kColumns = QStringLiteral(
    "SELECT DocID, TXNType, FormType, DocSName, DocName, DocAnCatPrompt, DefPartyID, DefAccID, DefTmplID, DefLocID, "
    "DocHAccCode, DocDAccCode, DocRptID, DocRptPrmName, DocInvSign, DocAccSign, DocNoPrefixType, DocNoType, "
    "DocNoSuffixType, DocNoPrefix, DocNoSuffix, DocNoStart, DocNoSepChar, DocNoRenumber, DocEnable FROM DOCMST ");

// Goes through Decimal so that a number delivered as text or with decimals still reads: "12.00"
// gives 12, and 12.7 is cut to 12.
qint32 whole(const QVariant& v)
{
    return v.isNull() ? 0 : static_cast<qint32>(Decimal::fromVariant(v).toLongLong());
}

bool flag(const QVariant& v)
{
    return !v.isNull() && v.toInt() != 0;
}

DocType typeAt(const QSqlQuery& q)
{
    DocType d;
    d.DocID = whole(q.value(0));
    d.TXNType = stored::textOf(q.value(1));
    d.FormType = stored::textOf(q.value(2));
    d.DocSName = stored::textOf(q.value(3));
    d.DocName = stored::textOf(q.value(4));
    d.DocAnCatPrompt = flag(q.value(5));
    d.DefPartyID = whole(q.value(6));
    d.DefAccID = whole(q.value(7));
    d.DefTmplID = whole(q.value(8));
    d.DefLocID = whole(q.value(9));
    d.DocHAccCode = stored::textOf(q.value(10));
    d.DocDAccCode = stored::textOf(q.value(11));
    d.DocRptID = whole(q.value(12));
    d.DocRptPrmName = stored::textOf(q.value(13));
    d.DocInvSign = stored::textOf(q.value(14));
    d.DocAccSign = stored::textOf(q.value(15));
    d.DocNoPrefixType = stored::textOf(q.value(16));
    d.DocNoType = stored::textOf(q.value(17));
    d.DocNoSuffixType = stored::textOf(q.value(18));
    d.DocNoPrefix = stored::textOf(q.value(19));
    d.DocNoSuffix = stored::textOf(q.value(20));
    // Left unset for NULL, so that a stored start of 0 can be told from none at all.
    if (!q.value(21).isNull()) d.DocNoStart = whole(q.value(21));
    d.DocNoSepChar = stored::textOf(q.value(22));
    d.DocNoRenumber = stored::textOf(q.value(23));
    d.DocEnable = flag(q.value(24));
    return d;
}

// Takes the first row only; no row gives nullopt, and further matches are ignored.
std::optional<DocType> oneType(QSqlQuery q)
{
    if (!q.next()) return std::nullopt;
    return typeAt(q);
}

// Expects id, name and short name in that order, which the three list queries below select.
QList<DocTypeName> names(QSqlQuery q)
{
    QList<DocTypeName> out;
    while (q.next()) out << DocTypeName{whole(q.value(0)), stored::textOf(q.value(1)), stored::textOf(q.value(2))};
    return out;
}

}  // namespace

std::optional<DocType> typeBySName(const DbConn& conn, const QString& docSName)
{
    return oneType(conn.exec(kColumns + QStringLiteral("WHERE DocSName = ?"), {docSName}));
}

std::optional<DocType> typeById(const DbConn& conn, qint32 docId)
{
    return oneType(conn.exec(kColumns + QStringLiteral("WHERE DocID = ?"), {docId}));
}

// DocID breaks ties between equal names, so the order is the same on each call. An unknown
// category gives an empty list.
QList<DocType> typesOfCategory(const DbConn& conn, const QString& txnType)
{
    QSqlQuery q = conn.exec(kColumns + QStringLiteral("WHERE TXNType = ? ORDER BY DocName, DocID"), {txnType});
    QList<DocType> out;
    while (q.next()) out << typeAt(q);
    return out;
}

QList<DocCategory> categoriesByName(const DbConn& conn)
{
    QSqlQuery q = conn.exec(
        QStringLiteral("SELECT HeadSrNo, SName, Name, Enable, ImageID FROM DOCHeads ORDER BY Name, SName, HeadSrNo"));
    QList<DocCategory> out;
    while (q.next())
        out << DocCategory{whole(q.value(0)), stored::textOf(q.value(1)), stored::textOf(q.value(2)), flag(q.value(3)), whole(q.value(4))};
    return out;
}

QList<DocTypeName> allTypes(const DbConn& conn)
{
    return names(conn.exec(QStringLiteral("SELECT DocID, DocName, DocSName FROM DOCMST ORDER BY DocID")));
}

QList<DocTypeName> enabledTypes(const DbConn& conn)
{
    return names(conn.exec(
        QStringLiteral("SELECT DocID, DocName, DocSName FROM DOCMST WHERE DocEnable = 1 ORDER BY DocName, DocID")));
}

// EXISTS lists a type once even if several MODUSRS rows match, where a join would repeat it. A
// grant counts when GrantCode holds a 1 at any position. The values are bound by position, user
// first, then module. The '%1%' is SQL: passing this text through QString::arg would replace its
// %1.
QList<DocTypeName> grantedTypes(const DbConn& conn, qint32 userId, qint32 modId)
{
    return names(conn.exec(QStringLiteral("SELECT M.DocID, M.DocName, M.DocSName FROM DOCMST M WHERE M.DocEnable = 1 "
                                          "AND EXISTS (SELECT 1 FROM MODUSRS r WHERE r.UserID = ? AND r.MODID = ? "
                                          "AND r.MenuType = 4 AND r.MenuNo = M.DocID AND r.GrantCode LIKE '%1%') "
                                          "ORDER BY M.DocName, M.DocID"),
                           {userId, modId}));
}

}  // namespace ovik::doctypes
