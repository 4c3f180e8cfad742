#pragma once

#include "Db.h"

#include <QList>
#include <QString>

// Price categories (PrcCats): one named price list of a party type, "C"
// customer, "S" supplier, "B" bill of materials, in SrNo order.
namespace ovik::masters {

struct PrcCatDetails {
    qint64 id = 0;
    QString partyType;  // the word shown ("Customer") or the code; its first character is kept
    int srNo = 0;
    QString name;
};

struct PrcCat {
    qint64 id = 0;
    QString name;
};
// The categories of a party type code, by SrNo, then id.
QList<PrcCat> PrcCatsOf(const DbConn& conn, const QString& partyType);
// The serial order a new category of the type gets: the largest plus one.
int NextPrcCatSrNo(const DbConn& conn, const QString& partyType);
// True when another category of the same type has the name.
bool IsDuplicatePrcCat(const DbConn& conn, const QString& name, const QString& partyType, qint64 id);
// Adds (add) or renames the category, in one transaction: a duplicate name
// is refused (SaveRefused), an edit of a row that is gone too.
void SavePrcCat(const DbConn& conn, const PrcCatDetails& d, bool add);

}  // namespace ovik::masters
