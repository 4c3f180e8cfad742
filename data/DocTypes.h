#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <optional>

// The one reader of the document types (DOCMST) of a year.
namespace ovik::doctypes {

// A DOCMST row as stored: NULL numbers give 0, NULL texts "".
struct DocType {
    qint32 DocID = 0;
    QString TXNType;
    QString FormType;
    QString DocSName;
    QString DocName;
    bool DocAnCatPrompt = false;
    qint32 DefPartyID = 0;
    qint32 DefAccID = 0;
    qint32 DefTmplID = 0;
    qint32 DefLocID = 0;
    QString DocHAccCode;
    QString DocDAccCode;
    qint32 DocRptID = 0;
    QString DocRptPrmName;
    QString DocInvSign;
    QString DocAccSign;
    QString DocNoPrefixType;
    QString DocNoType;
    QString DocNoSuffixType;
    QString DocNoPrefix;
    QString DocNoSuffix;
    std::optional<qint32> DocNoStart;  // nullopt for NULL
    QString DocNoSepChar;
    QString DocNoRenumber;
    bool DocEnable = false;
};

std::optional<DocType> typeBySName(const DbConn& conn, const QString& docSName);
std::optional<DocType> typeById(const DbConn& conn, qint32 docId);
// The types of a category (TXNType), by name.
QList<DocType> typesOfCategory(const DbConn& conn, const QString& txnType);

// A document category (DOCHeads row); a NULL code gives "".
struct DocCategory {
    qint32 HeadSrNo = 0;
    QString SName;
    QString Name;
    bool Enable = false;
    int ImageID = 0;
};
// Every category, by name, then code.
QList<DocCategory> categoriesByName(const DbConn& conn);

// A type as lists name it.
struct DocTypeName {
    qint32 DocID = 0;
    QString DocName;
    QString DocSName;
};
// Every type, by id.
QList<DocTypeName> allTypes(const DbConn& conn);
// The active types (DocEnable 1), by name, then id.
QList<DocTypeName> enabledTypes(const DbConn& conn);
// The active types on which the user holds any right in the module, by name.
QList<DocTypeName> grantedTypes(const DbConn& conn, qint32 userId, qint32 modId);

}  // namespace ovik::doctypes
