#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Costings: a named valuation of one bill of material (COSTMST), with an
// amount per line of the bill and price category (CostDET). The saves
// refuse (SaveRefused) what the user can mend, and nothing is written then.
namespace ovik::inventory {

struct CostingHeader {
    qint64 id = 0;
    QString name;
    qint64 bomId = 0;  // 0 when the bill is gone
    QString bomName;
};

struct CostCategory {
    qint64 id = 0;
    QString name;
};

// A line of the costed bill.
struct CostLine {
    qint64 lineId = 0;
    qint64 itemId = 0;
    QString narration;
    Decimal quantity;
    QString unit;
};

// A line of the sheet as saved: its amounts as the cells show them.
struct CostSheetLine {
    qint64 lineId = 0;  // 0: a line added by hand
    qint64 itemId = 0;  // 0: no item, not stored
    QString invSign;
    struct Amount {
        qint64 prcCatId = 0;
        QString procName;
        QString text;
    };
    QList<Amount> amounts;
};

inline const QString kCostSuppliers = QStringLiteral("S");
inline const QString kCostCustomers = QStringLiteral("C");

// The costing list: "ID", "Name", by id.
QString CostingListSelect(const DbConn& conn);
// The header with its bill's name (a costing whose bill is gone keeps its own).
std::optional<CostingHeader> ReadCosting(const DbConn& conn, qint64 id);
// The price categories of a party type, by their order.
QList<CostCategory> CostingCategories(const DbConn& conn, const QString& partyType);
// The bill's lines of one stock sign, by position.
QList<CostLine> CostingLines(const DbConn& conn, qint64 bomId, const QString& invSign);
// The stored amounts of a costing, by (line id, category id), in one read.
QHash<QPair<qint64, qint64>, Decimal> StoredCostAmounts(const DbConn& conn, qint64 costId);
// The item's rates in a unit, by category id.
QHash<qint64, Decimal> ItemRatesIn(const DbConn& conn, qint64 itemId, const QString& unit);

// True when another costing has the trimmed name (letter case aside).
bool IsDuplicateCosting(const DbConn& conn, const QString& name, qint64 id);
// A new costing's header; any amounts under its id go. Refuses an empty or
// blank name, a missing bill and a name in use.
void SaveCostingHeader(const DbConn& conn, const CostingHeader& h);
// The header (inserted or updated) and every amount, replaced in one
// transaction; lines without an item are not stored, an empty amount is 0.
void SaveCosting(const DbConn& conn, const CostingHeader& h, bool add, const QList<CostSheetLine>& lines);
void DeleteCosting(const DbConn& conn, qint64 id);

}  // namespace ovik::inventory
