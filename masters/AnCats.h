#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Analysis categories (AnCatMst) and their fixed values (AnCatVals), without
// a window: the category dialog's reads and save, the categories window's
// list and delete, the value and name dialog's save.
namespace ovik::masters {

// The two levels and the eleven value types, as stored.
const QStringList& AnCatLevels();
const QStringList& AnCatValueTypes();
inline const QString kFixed = QStringLiteral("FIXED");
inline const QString kAny = QStringLiteral("ANY");

// An enabled document head: its code (SName) and name, by name.
struct DocHead {
    QString sName;
    QString name;
};
QList<DocHead> EnabledDocHeads(const DbConn& conn);

// The stored code list of the checked codes, in order: ";" then each code
// and ";" (";" alone for none); and back, the codes of a list.
QString TxnTypeList(const QStringList& codes);
QStringList TxnTypeCodes(const QString& list);

struct AnCatValue {
    qint64 id = 0;  // 0: a row added in the dialog
    QString name;
    int srNo = 0;   // the grid row
    bool inUse = false;
};

struct AnCatDetails {
    qint64 id = 0;
    QString name;
    QString level;
    QString valueType;
    QString required;  // "YES", "NO" or ""
    QString txnTypes;  // the stored code list
    QList<AnCatValue> values;
};

// The category with its values by ValueSrNo (in use: one query for all of
// them); nullopt when there is no such row.
std::optional<AnCatDetails> ReadAnCat(const DbConn& conn, qint64 id);

// True when another category has the name, without regard to case.
bool IsDuplicateAnCat(const DbConn& conn, const QString& name, qint64 id);

// Creates (add) or updates the category and, for "FIXED", its values, in
// one transaction. A refusal (SaveRefused) writes nothing: a duplicate
// name, a level or value type outside the lists, a category gone meanwhile.
// Values keep their ids; new ones lie above the table's and every kept id;
// values in use stay even when their row went from the grid.
void SaveAnCat(const DbConn& conn, const AnCatDetails& d, bool add);

// The categories window: the level's categories by AnCatSrNo.
struct AnCatRow {
    qint64 id = 0;
    int srNo = 0;
    QString name;
    QString valueType;
};
QList<AnCatRow> AnCatRows(const DbConn& conn, const QString& level);

// Deletes the category with its values and its documents' values under the
// lock ("AnCatMst", id), in one transaction; false when the lock was refused.
bool DeleteAnCat(const DbConn& conn, const QString& user, qint64 id);

// The value and name dialog: mode "Cat" names a category (a new one is a
// header category of type "ANY" for no document), mode "Val" one value of a
// category (a new one after the category's largest ValueSrNo). Another
// mode writes nothing. Duplicates are refused (SaveRefused), names of
// values within their category, without regard to case.
bool IsDuplicateAnVal(const DbConn& conn, const QString& mode, qint64 id, qint64 catId, const QString& name);
void SaveAnVal(const DbConn& conn, const QString& mode, bool add, qint64 id, qint64 catId, const QString& name);

}  // namespace ovik::masters
