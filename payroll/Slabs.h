#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// Slabs: a named list of conditions with a value each, tried in their
// order; a payroll formula names a slab by its short name in braces.
namespace ovik::payroll {

struct SlabRow {
    QString condition;
    Decimal value;
    int gridRow = 0;  // the dialog's row it came from (0: read from the database)
};

struct SlabDetails {
    qint64 id = 0;
    QString name, shortName;
    QList<SlabRow> rows;  // in their order
};

// Every slab with its rows in order, read once for a whole calculation.
class SlabSet {
public:
    static SlabSet read(const DbConn& conn);
    // By short name, letters in either case as the column compares them.
    const SlabDetails* find(const QString& shortName) const;
    // The slab put in place of the stored one of its id (a slab being edited).
    void put(const SlabDetails& slab);
    const QList<SlabDetails>& slabs() const { return slabs_; }

private:
    void index();
    QList<SlabDetails> slabs_;
    QHash<QString, qsizetype> byName_;
};

// The slab list: id, "Name", "Short Name", by id.
QString SlabListSelect(const DbConn& conn);

std::optional<SlabDetails> ReadSlab(const DbConn& conn, qint64 id);
// The one slab of that short name with its rows in order, or nullopt.
std::optional<SlabDetails> ReadSlabByShortName(const DbConn& conn, const QString& shortName);

inline const QString kSlabExists = QStringLiteral("This Slab already exists.");
inline const QString kSlabUsed = QStringLiteral("Can not Delete. Already Used in Other Masters");

// Whether a slab other than id has the short name (either case).
bool IsDuplicateSlab(const DbConn& conn, qint64 id, const QString& shortName);

// The first row whose condition cannot be evaluated on the sample row
// (month 30, present 26, LWP 2, every head 1000, the slabs with this one as
// typed), with the reason; nullopt when every row's can.
struct ConditionRefusal {
    int gridRow = 0;
    QString text;  // "Row n: the condition can not be evaluated." and the reason
};
std::optional<ConditionRefusal> CheckSlabConditions(const DbConn& conn, const SlabDetails& slab);

// The slab and its rows, numbered 1, 2, … in their order, in one
// transaction; a short name another slab took meanwhile is refused
// (SaveRefused, box "txtSName").
void SaveSlab(const DbConn& conn, const SlabDetails& slab, bool add);

// Whether a salary head's formula or another slab's condition names the
// slab's token.
bool IsSlabUsed(const DbConn& conn, qint64 id);
// The slab and its rows in one transaction; refused while it is used.
void DeleteSlab(const DbConn& conn, qint64 id);

}  // namespace ovik::payroll
