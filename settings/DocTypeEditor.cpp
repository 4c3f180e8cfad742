/*
 * Backs the document type editor: it turns stored ids and codes into names for display, supplies
 * the pick lists, parses the start number and saves the type. Lookups share firstText, which makes
 * a missing row and a NULL look the same, as empty text. SaveDocType reserves an id for a new
 * type, inserts a short row and then runs the same UPDATE that an edit uses, all of the writing in
 * one transaction. The form type decides which template table an id belongs to, both in namesOf
 * and in editorList.
 */
#include "DocTypeEditor.h"

#include "OvikError.h"
#include "RecordStore.h"
#include "Terms.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <limits>
#include <optional>

namespace ovik::settings {

namespace {

const QString kTable = QStringLiteral("DOCMST");
const QString kKey = QStringLiteral("DocID");

// The first row's first column as text; "" for no row or NULL.
QString firstText(const DbConn& conn, const QString& sql, const QVariant& key)
{
    QSqlQuery q = conn.exec(sql, {key});
    return q.next() && !q.value(0).isNull() ? q.value(0).toString() : QString();
}

// Raising before the commit abandons the save. An edit whose document type is gone affects 0 rows
// and ends here.
void requireOneRow(int affected)
{
    if (affected != 1)
        Raise(err::Database, AppTitle, QStringLiteral("The document type could not be written."));
}

}  // namespace

DocTypeNames namesOf(const DbConn& conn, const doctypes::DocType& t)
{
    // Ids start at 1 and codes are never empty: 0 and "" name nothing, and
    // are not looked up (a table still to come is then not asked either).
    const auto byId = [&](const char* sql, qint32 id) {
        return id == 0 ? QString() : firstText(conn, QString::fromLatin1(sql), id);
    };
    const auto byCode = [&](const char* sql, const QString& code) {
        return code.isEmpty() ? QString() : firstText(conn, QString::fromLatin1(sql), code);
    };
    DocTypeNames n;
    n.report = byId("SELECT RptCaption FROM RPTMST WHERE RPTID = ?", t.DocRptID);
    n.party = byId("SELECT Name FROM TAB_Parties WHERE TabSrNo = ?", t.DefPartyID);
    n.account = byId("SELECT Name FROM TAB_AccMst WHERE TabSrNo = ?", t.DefAccID);
    n.location = byId("SELECT LocName FROM TAB_Locations WHERE TabSrNo = ?", t.DefLocID);
    // DefTmplID alone does not tell its table: the same number can be a terms template and a
    // charge template. The test has to stay the same as in editorList, or the name shown would not
    // be that of the template picked.
    n.tmpl = TakesTermsTemplate(t.FormType) ? byId("SELECT TmpName FROM TCTmpMST WHERE TmpID = ?", t.DefTmplID)
                                             : byId("SELECT TemplateName FROM TAB_Charges WHERE TabSrNo = ?", t.DefTmplID);
    n.category = byCode("SELECT Name FROM DOCHeads WHERE SName = ?", t.TXNType);
    n.formKind = byCode("SELECT Name FROM FRMs WHERE SName = ?", t.FormType);
    return n;
}

QStringList ledgerTypeNames(const DbConn& conn)
{
    QStringList out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT LedgerType FROM LedgerTypes ORDER BY LedgerType"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

bool isDuplicateDocType(const DbConn& conn, const QString& name, const QString& sname, qint32 docId)
{
    // Either name in use is enough. The parentheses matter: AND binds tighter than OR, so without
    // them a type would clash with its own DocName on an edit.
    return conn.exec(QStringLiteral("SELECT DocID FROM DOCMST WHERE (DocName = ? OR DocSName = ?) AND DocID <> ?"),
                     {name.trimmed(), sname.trimmed(), docId})
        .next();
}

// Reads the leading digits only: "12A" gives 12, while "A12", "-5" and empty text give 0. No value
// means the number is too large, from 2147483648 up.
std::optional<qint32> startNumber(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] >= u'0' && text[n] <= u'9') ++n;
    if (n == 0) return 0;
    bool ok = false;
    const qlonglong v = text.left(n).toLongLong(&ok);
    // ok is false when the digits exceed even 64 bits; the second test catches those that fit
    // there but not in qint32.
    if (!ok || v > std::numeric_limits<qint32>::max()) return std::nullopt;
    return static_cast<qint32>(v);
}

QString categoryCode(const DbConn& conn, const QString& headSrNo)
{
    // Text that is not a number converts to 0, so key 0 is then looked up.
    return firstText(conn, QStringLiteral("SELECT SName FROM DOCHeads WHERE HeadSrNo = ?"), headSrNo.toLongLong());
}

QString formKindCode(const DbConn& conn, const QString& formSrNo)
{
    return firstText(conn, QStringLiteral("SELECT SName FROM FRMs WHERE FormSrNo = ?"), formSrNo.toLongLong());
}

qint32 SaveDocType(const DbConn& conn, const DocTypeDetails& d, bool flgAdd, qint32 docId, const QString& userName)
{
    // A new type's id is held for this user until the save ends, so two
    // users adding at once get ids of their own.
    std::optional<modData::ReservedId> reserved;
    if (flgAdd) {
        // The id passed in is ignored for a new type. reserved is declared before tx, and locals
        // are destroyed in reverse order, so the reservation outlasts the transaction.
        reserved.emplace(conn, kTable, userName, kKey);
        docId = static_cast<qint32>(reserved->id());
    }
    TransactionScope tx(conn);
    // TXNType, FormType and DocSName are written only here, so an edit leaves them as they were
    // whatever d holds. The remaining columns are filled by the UPDATE that follows.
    if (flgAdd)
        requireOneRow(conn.execute(QStringLiteral("INSERT INTO DOCMST (DocID, TXNType, FormType, DocSName, DocName) "
                                                  "VALUES (?, ?, ?, ?, ?)"),
                                   {docId, d.TXNType.trimmed(), d.FormType.trimmed(), d.DocSName.trimmed(),
                                    d.DocName.trimmed()}));
    // DocRptID is bound twice, for its own column and for the subquery that copies the report's
    // DefParam; with no such report DocRptPrmName becomes NULL. Prefix, suffix and separator are
    // not trimmed, so spaces in them are kept.
    requireOneRow(conn.execute(
        QStringLiteral("UPDATE DOCMST SET DocName = ?, DocAnCatPrompt = ?, DefPartyID = ?, DefAccID = ?, DefTmplID = ?, "
                       "DefLocID = ?, DocHAccCode = ?, DocDAccCode = ?, DocRptID = ?, "
                       "DocRptPrmName = (SELECT DefParam FROM RPTMST WHERE RPTID = ?), DocInvSign = ?, DocAccSign = ?, "
                       "DocNoPrefixType = ?, DocNoType = ?, DocNoSuffixType = ?, DocNoPrefix = ?, DocNoSuffix = ?, "
                       "DocNoStart = ?, DocNoSepChar = ?, DocNoRenumber = ? WHERE DocID = ?"),
        {d.DocName.trimmed(), d.DocAnCatPrompt ? 1 : 0, d.DefPartyID, d.DefAccID, d.DefTmplID, d.DefLocID,
         d.DocHAccCode.trimmed(), d.DocDAccCode.trimmed(), d.DocRptID, d.DocRptID, d.DocInvSign, d.DocAccSign,
         d.DocNoPrefixType, d.DocNoType, d.DocNoSuffixType, d.DocNoPrefix, d.DocNoSuffix, d.DocNoStart, d.DocNoSepChar,
         d.DocNoRenumber, docId}));
    tx.commit();
    return docId;
}

// Each definition holds the query, its key column, the headings separated by semicolons and the
// title. The headings must follow the order of the selected columns. $P$ is left in the text as a
// placeholder for a parameter, and formType matters only to the Template list.
PickListDef editorList(EditorList list, const QString& formType)
{
    switch (list) {
    case EditorList::Category:
        return {QStringLiteral("Select HeadSrNo, Name from DOCHeads"), QStringLiteral("HeadSrNo"),
                QStringLiteral("ID;Document Type"), QStringLiteral("Document Type")};
    case EditorList::FormKind:
        return {QStringLiteral("Select FormSrNo, Name from FRMs where TXNType=$P$"), QStringLiteral("FormSrNo"),
                QStringLiteral("ID;Form Type"), QStringLiteral("Form Type")};
    case EditorList::InvSign:
        return {QStringLiteral("Select ValueID, Value from FIXEDVALS where ValueName='INVSIGN'"), QStringLiteral("ValueID"),
                QStringLiteral("ID;Inventory Sign"), QStringLiteral("Inventory Sign")};
    case EditorList::AccSign:
        return {QStringLiteral("Select ValueID, Value from FIXEDVALS where ValueName='ACCSIGN'"), QStringLiteral("ValueID"),
                QStringLiteral("ID;Account Sign"), QStringLiteral("Account Sign")};
    case EditorList::Party:
        return {QStringLiteral("Select TabSrNo, Name, PartyType from TAB_Parties"), QStringLiteral("TabSrNo"),
                QStringLiteral("ID;Party Name;Party Type"), QStringLiteral("Default Party")};
    case EditorList::Account:
        return {QStringLiteral("Select TabSrNo, Name, LedgerType from TAB_AccMST"), QStringLiteral("TabSrNo"),
                QStringLiteral("ID;Account Name;Ledger Type"), QStringLiteral("Default Account")};
    case EditorList::Template:
        if (TakesTermsTemplate(formType))
            return {QStringLiteral("Select TmpID, TmpName from TCTmpMST"), QStringLiteral("TmpID"),
                    QStringLiteral("ID;Template Name"), QStringLiteral("Default Terms Template")};
        return {QStringLiteral("Select TabSrNo, TemplateName from TAB_Charges"), QStringLiteral("TabSrNo"),
                QStringLiteral("ID;Template Name"), QStringLiteral("Default Charge Template")};
    case EditorList::Location:
        return {QStringLiteral("Select TabSrNo, LocName, LocAddress from TAB_Locations"), QStringLiteral("TabSrNo"),
                QStringLiteral("ID;Location Name;Address"), QStringLiteral("Default Location")};
    case EditorList::PrintFormat:
        // Lists only reports whose CFPath is their own id written as text, such as report 12 with
        // CFPath "12"; the cast makes the number comparable with that text.
        return {QStringLiteral("Select RptID, RptCaption from RptMST where Cast(RptID AS VARCHAR(255)) =CFPath AND "
                               "Category=$P$"),
                QStringLiteral("RptID"), QStringLiteral("ID;Print Format Name"), QStringLiteral("Print Formats")};
    }
    // Reached only by a value outside the listed cases; it gives an empty definition.
    return {};
}

}  // namespace ovik::settings
