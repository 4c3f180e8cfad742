#pragma once

#include "Db.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The analysis values of documents (AnCatsDoc), without a window: which
// categories a document's transaction code has, where each value type takes
// its values from, and the values' reads and writes.
namespace ovik::masters {

// A list value type's source: the pick list's query (key, name) and the
// name of one stored id. Empty query for "ANY" and for a type outside the
// eleven.
QString AnCatListQuery(const QString& valueType, qint64 catId);
// The (id, name) of a stored value; nullopt when it no longer exists (or
// for 0, "ANY" and unknown types).
std::optional<QPair<qint64, QString>> AnCatValueName(const DbConn& conn, const QString& valueType, qint64 catId,
                                                     qint64 valueId);

// The categories a transaction code has (whole codes, letter case counts),
// by AnCatSrNo, of either level.
struct DocAnCat {
    qint64 id = 0;
    QString name;
    QString valueType;
};
QList<DocAnCat> DocAnCats(const DbConn& conn, const QString& txnType);

// A document's stored row of a category: the ValueID (NULL: none) and the
// free text.
struct StoredDocValue {
    QVariant valueId;
    QVariant value;
};
QHash<qint64, StoredDocValue> StoredDocValues(const DbConn& conn, qint64 docId);

// One listed category's value as the dialog holds it: the free text of
// "ANY", else the chosen id ("" or not a number: 0).
struct DocValueRow {
    qint64 catId = 0;
    QString valueType;
    QString text;
    QString tag;
};
// Inserts or updates the document's row of each category, in one
// transaction, at level source.
void SaveDocAnalysis(const DbConn& conn, qint64 docId, const QList<DocValueRow>& rows,
                     const QString& source = QStringLiteral("DOC HEADER"));

// Removes every analysis value of the document (the Cancel of a new one).
void DeleteDocAnalysis(const DbConn& conn, qint64 docId);

}  // namespace ovik::masters
