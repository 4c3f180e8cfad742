#pragma once

#include "Db.h"

#include <QList>
#include <QString>

// An item's suppliers in priority order (SPPriority), without a window.
namespace ovik::masters {

struct SupplierPriority {
    qint64 partyId = 0;
    QString name;  // the party's; "" when it has none
    int priority = 0;
};

// The item's stored suppliers by priority; a supplier no longer in
// TAB_Parties is left out.
QList<SupplierPriority> ReadSupplierPriorities(const DbConn& conn, qint64 itemId);

// Replaces the item's list with rows (party, priority) in one transaction;
// rows without a party are skipped, keeping the others' priorities.
void SaveSupplierPriorities(const DbConn& conn, qint64 itemId, const QList<SupplierPriority>& rows);

}  // namespace ovik::masters
