#pragma once

#include "Db.h"

#include <QString>
#include <optional>

// Stock locations (TAB_Locations, through the record store).
namespace ovik::masters {

struct LocationDetails {
    qint64 id = 0;
    QString name;
    QString address;
    QString group;
};

std::optional<LocationDetails> ReadLocation(const DbConn& conn, qint64 id);
// True when another location has the trimmed name (the column's own
// comparison, letter case aside).
bool IsDuplicateLocation(const DbConn& conn, const QString& name, qint64 id);
// Writes the location's three fields at once in one transaction. Refuses
// (SaveRefused) a name in use: "This Location already exists."; an edit of
// a location that is gone raises "This record no longer exists.".
void SaveLocation(const DbConn& conn, const LocationDetails& d, bool add);

}  // namespace ovik::masters
