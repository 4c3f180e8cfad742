#pragma once

#include "Db.h"

#include <QString>
#include <optional>

// Charge types (TAB_ChargeTypes, through the record store).
namespace ovik::settings {

struct ChargeTypeDetails {
    qint64 id = 0;
    QString name;
    QString op;  // the operator as its pick list shows it
    QString group;
};

std::optional<ChargeTypeDetails> ReadChargeType(const DbConn& conn, qint64 id);
// True when another charge type has the trimmed name (the column's own
// comparison, letter case aside).
bool IsDuplicateChargeType(const DbConn& conn, const QString& name, qint64 id);
// Writes the three fields at once in one transaction. Refuses (SaveRefused)
// a name in use: "This Charge already exists."; an edit of a charge type
// that is gone raises "This record no longer exists.".
void SaveChargeType(const DbConn& conn, const ChargeTypeDetails& d, bool add);

}  // namespace ovik::settings
