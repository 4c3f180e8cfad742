#pragma once

#include "Db.h"
#include "SaveRefused.h"
#include "Decimal.h"

#include <QList>
#include <QString>
#include <optional>

// Units of measure (TAB_Units): reading, checking and saving one unit, the
// columns that refer to a unit by its name, and quantity conversion.
namespace ovik::masters {

using ovik::EmptyBox;

struct UnitDetails {
    qint64 id = 0;
    QString unitName;
    QString dispName;
    QString type;
    QString dimension;
    QString baseUnit;
    Decimal convFactor;  // 0: none
};

std::optional<UnitDetails> ReadUnit(const DbConn& conn, qint64 id);
// True when a unit other than id has the name (the column compares
// without regard to case).
bool IsDuplicateUnit(const DbConn& conn, const QString& unitName, qint64 id);

// The first empty required box; nullopt when none is empty.
std::optional<EmptyBox> FirstEmptyUnitBox(const UnitDetails& d);

// The columns of masters and documents that hold a unit's name
// (modData::referringColumns, which the delete checks). A rename carries
// them along in its transaction.
struct UnitReference {
    QString table;
    QString column;
};
const QList<UnitReference>& unitReferences();
void addUnitReference(const UnitReference& r);

// True when a master or a document names the unit.
bool UnitInUse(const DbConn& conn, qint64 id);

// Writes the unit (a new row when add) through the record store, and on a
// rename every reference, in one transaction. Refuses a duplicate name
// (SaveRefused); raises on other failures, leaving nothing.
void SaveUnit(const DbConn& conn, const UnitDetails& d, bool add);

// qty of from in units of to, rounded to scale decimals: a unit to itself
// 1; to its base the factor; from its base divided by the factor; 0 for
// units without such a relation.
Decimal ConvertQty(const DbConn& conn, const Decimal& qty, const QString& from, const QString& to, int scale);

}  // namespace ovik::masters
