#pragma once

#include "Db.h"
#include "Decimal.h"
#include "SaveRefused.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <QList>
#include <QString>
#include <optional>

// Bills of material: the header (TAB_BOMMST), its lines (TAB_BOMDET) and
// their process rates (TAB_BOMDetRates). Every read, save and delete of a
// bill goes through here; the saves refuse (SaveRefused) what the user can
// mend, and nothing is written then.
namespace ovik::inventory {

inline const QString kInvOut = QStringLiteral("OUT");
inline const QString kInvIn = QStringLiteral("IN");

struct BomHeader {
    qint64 id = 0;
    QString name;
    std::optional<QDate> date;
    qint64 itemId = 0;
    QString itemName;  // the item's current name; empty when it is gone
    Decimal quantity;
    QString unit;
    QString status = QStringLiteral("ACTIVE");
    QString remark;
};

struct BomLine {
    qint64 id = 0;
    QString invSign;
    int detSrNo = 0;
    qint64 itemId = 0;
    QString narration;
    Decimal quantity;
    QString unit;
    Decimal amount;  // sum of Quantity * Rate of its process rows
};

// A process row of a line as the grid holds it: texts, read as amounts.
struct BomRateRow {
    qint64 prcCatId = 0;  // 0: an empty row
    QString prcCatName;
    QString quantity;
    QString unit;
    QString rate;
};

struct BomLineDetails {
    qint64 id = 0;  // the line id (reserved by the editor for a new line)
    qint64 bomId = 0;
    QString invSign;
    qint64 itemId = 0;
    QString itemName;  // stored as the line's narration
    QString quantity;
    QString unit;
    QList<BomRateRow> rates;
};

// The refusals' texts.
inline const QString kBomEmpty = QStringLiteral("This field can not be empty.");
inline const QString kBomDuplicate = QStringLiteral("This Item already exists.");
inline const QString kBomOwnItem = QStringLiteral("A Bill of Material can not contain its own item.");
inline const QString kBomNoQuantity = QStringLiteral("Quantity must be more than zero.");
inline const QString kBomNoLines = QStringLiteral("A Bill of Material must have at least one line.");
inline const QString kBomUsed = QStringLiteral("Can not Delete. Already Used in Other Masters");

// The bill list: "ID", "Name", "Date" (dd/mm/yyyy), "Status", by id.
QString BomListSelect(const DbConn& conn);
// The units a process of a line may be counted in: the line's unit and
// those whose base unit it is ("ID" the key, "Unit Name", "Display Name").
// The unit goes in as a literal: the pick list runs the text as it stands.
QString BomUnitListQuery(const QString& lineUnit);

std::optional<BomHeader> ReadBom(const DbConn& conn, qint64 id);
// The lines by stock sign then position, each valued in one grouped read.
QList<BomLine> ReadBomLines(const DbConn& conn, qint64 bomId);
// Sum of the "OUT" amounts less the "IN" ones.
Decimal BomTotal(const QList<BomLine>& lines);
// The line with the item's current name and its stored process rows.
std::optional<BomLineDetails> ReadBomLine(const DbConn& conn, qint64 bomId, qint64 lineId);

// True when another bill has the trimmed name (letter case aside).
bool IsDuplicateBom(const DbConn& conn, const QString& name, qint64 id);
// Inserts (Version 1) or updates (Version + 1) the header in one
// transaction. Refuses an empty or blank name, no item, a quantity not
// above 0, a bill without a stored line, a name in use, and a finished
// item that its own "OUT" lines contain at any depth.
void SaveBom(const DbConn& conn, const BomHeader& h, bool add);

// A line of the two-grid bill dialog, its numbers as the cells show them.
struct BomGridLine {
    qint64 id = 0;  // the line's own id; 0 for a new or copied line
    QString invSign;
    int detSrNo = 0;  // its position in its grid
    qint64 itemId = 0;
    QString narration, quantity, unit, rate, wastage, remark;
};
// The bill's lines of one sign with all their columns (names in lower
// case), by position.
QList<QHash<QString, QVariant>> ReadBomDetRows(const DbConn& conn, qint64 bomId, const QString& invSign);
// The header and all the bill's lines in one transaction: a line of the
// bill keeps its id (and its rates) and is updated, the others get new
// ids, the bill's lines no longer listed go with their rates. Refuses as
// SaveBom (no line listed, on "IGC"), the containment judged over the
// listed "OUT" items.
void SaveBomGrid(const DbConn& conn, const BomHeader& h, bool add, const QList<BomGridLine>& lines, const QString& userName);

// Saves a line and its process rows in one transaction. finishedItem is
// the bill's item as the editor shows it (0: the stored one). Refuses, in
// this order, an empty item, quantity, unit or stock sign (the box named),
// a process row without a rate (box "IG/<row>", the row's index), and
// an "OUT" line of an item that contains the finished item.
// A new line takes the next position of its bill and sign; a process
// given twice keeps its later row; a process no longer in the rows is
// removed.
void SaveBomLine(const DbConn& conn, const BomLineDetails& line, bool add, qint64 finishedItem);
// Removes a line and its rates.
void DeleteBomLine(const DbConn& conn, qint64 lineId);
// Removes every line and rate under a bill id (a new bill given up, or an
// id handed out again).
void RemoveBomLines(const DbConn& conn, qint64 bomId);
// True when a production, an unassembly, a job or a cost sheet names it.
bool IsBomUsed(const DbConn& conn, qint64 bomId);
// Removes the bill with its lines and rates; refuses one in use.
void DeleteBom(const DbConn& conn, qint64 bomId);

}  // namespace ovik::inventory
