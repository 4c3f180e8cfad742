#pragma once

#include "Db.h"
#include "DocTypes.h"

#include <QString>
#include <QStringList>
#include <optional>

// The reads, checks and save of the document-type editor.
namespace ovik::settings {

// What a save writes of a type. The category, form kind and short name
// are written only when the type is created.
struct DocTypeDetails {
    QString DocName;
    QString DocSName;
    QString TXNType;   // category code
    QString FormType;  // form-kind code
    bool DocAnCatPrompt = false;
    qint32 DefPartyID = 0;
    qint32 DefAccID = 0;
    qint32 DefTmplID = 0;
    qint32 DefLocID = 0;
    QString DocHAccCode;
    QString DocDAccCode;
    qint32 DocRptID = 0;
    QString DocInvSign;  // "" when the type does not affect stock
    QString DocAccSign;
    QString DocNoPrefixType;  // "AUTO" or "MANUAL"
    QString DocNoType;
    QString DocNoSuffixType;
    QString DocNoPrefix;
    QString DocNoSuffix;
    qint32 DocNoStart = 0;
    QString DocNoSepChar;
    QString DocNoRenumber;
};

// The names behind a stored type's keys; "" where no row or a NULL name.
struct DocTypeNames {
    QString category, formKind, party, account, tmpl, location, report;
};
DocTypeNames namesOf(const DbConn& conn, const doctypes::DocType& t);

// Every ledger type, by name.
QStringList ledgerTypeNames(const DbConn& conn);

// Whether a type other than docId already has the name or the short name
// (both trimmed; letter case aside).
bool isDuplicateDocType(const DbConn& conn, const QString& name, const QString& sname, qint32 docId);

// "Start Numbers from": its leading digits, 0 for none; nullopt when they
// make a number beyond 32 bits.
std::optional<qint32> startNumber(const QString& text);

// The code of a picked category or form kind: its SName, "" when the row
// or its code is missing.
QString categoryCode(const DbConn& conn, const QString& headSrNo);
QString formKindCode(const DbConn& conn, const QString& formSrNo);

// Writes the type in one transaction: a new one (flgAdd) under an id
// reserved for it, the settings of an existing one under docId. Returns
// the type's id. Raises on any failure, having kept nothing.
qint32 SaveDocType(const DbConn& conn, const DocTypeDetails& d, bool flgAdd, qint32 docId, const QString& userName);

// The pick lists of the editor: query, key column, captions, list caption.
// "$P$" stands for the code the list depends on.
struct PickListDef {
    QString query;
    QString keyName;
    QString captions;
    QString caption;
};
enum class EditorList { Category, FormKind, InvSign, AccSign, Party, Account, Template, Location, PrintFormat };
// formType: the type's form kind; a quotation's default template is a
// terms template.
PickListDef editorList(EditorList list, const QString& formType = QString());

}  // namespace ovik::settings
