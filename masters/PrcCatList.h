#pragma once

#include "Db.h"

#include <QList>
#include <QString>

// The price-category window's reads and its delete.
namespace ovik::masters {

struct PrcCatRow {
    qint64 id = 0;
    int srNo = 0;
    QString name;
};
// The categories of a party type code, by SrNo, then id.
QList<PrcCatRow> PrcCatRows(const DbConn& conn, const QString& partyType);

// True when item rates, parties, documents or bill-of-material rates (those
// the year has) carry the category (modData::FindReference).
bool PrcCatInUse(const DbConn& conn, qint64 id);

// Deletes the category under its lock ("PrcCats", id) in one transaction;
// one in use stays, after the refusal's message (modData::ValidToDelete).
enum class PrcCatDeleteOutcome { Deleted, Locked, InUse };
PrcCatDeleteOutcome DeletePrcCat(const DbConn& conn, const QString& user, qint64 id);

}  // namespace ovik::masters
