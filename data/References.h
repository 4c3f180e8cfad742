#pragma once

#include "Db.h"

#include <QString>
#include <optional>

// Whether a record may go: no field FIELDS marks as referring to its table
// (FldFKTab) holds its id.
namespace modData {

// The first referring table and column holding the id; nullopt when none.
struct Reference {
    QString tabName;  // without "TAB_"
    QString fldName;
};
std::optional<Reference> FindReference(const ovik::DbConn& conn, const QString& table, qint64 id);

// True when nothing refers to record id of table (the full name, "TAB_"
// included); otherwise the critical message "Can not Delete. Already Used
// in Other Masters" and false. Database failures raise.
bool ValidToDelete(const ovik::DbConn& conn, const QString& table, qint64 id);

}  // namespace modData
