/*
 * Reads and writes costings, each a header in COSTMST with its amounts in CostDET. Both saves go
 * through savingHeader, which checks the header before any transaction is opened and then runs the
 * write it is given. That write stores the header, clears the amounts under the costing's id and,
 * in the full save, inserts the sheet's amounts anew, all in one transaction. The reading
 * functions supply the sheet's parts separately: the bill's lines, the price categories, the
 * stored amounts and the item rates.
 */
#include "Costings.h"

#include "BomStore.h"
#include "BulkInsert.h"
#include "Conversions.h"
#include "MasterSave.h"
#include "SaveRefused.h"
#include "SqlDialect.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::inventory {

namespace {

// The box named in refusals about the costing's name; CostingDialog creates its line edit under
// the same object name.
const QString kCostName = QStringLiteral("txtCostName");

// Checks in the order name, bill, duplicate, so the name is known not to be blank when it is
// looked up.
void checkHeader(const DbConn& conn, const CostingHeader& h)
{
    if (h.name.trimmed().isEmpty()) Refuse(kBomEmpty, QString(), kCostName);
    if (h.bomId == 0) Refuse(kBomEmpty, QString(), QStringLiteral("txtBOMName"));
    if (IsDuplicateCosting(conn, h.name, h.id)) Refuse(kBomDuplicate, QStringLiteral("Dulicate Entry."), kCostName);
}

void writeHeader(const DbConn& conn, const CostingHeader& h, bool add)
{
    // The id stands last because both statements take it last; one list then serves the insert and
    // the update.
    const QVariantList values{h.name.trimmed(), h.bomId, h.id};
    const int rows = add ? conn.execute(QStringLiteral("INSERT INTO COSTMST (CostName, BomID, CostID) VALUES (?, ?, ?)"), values)
                         : conn.execute(QStringLiteral("UPDATE COSTMST SET CostName = ?, BomID = ? WHERE CostID = ?"), values);
    // An update that matches no row means the costing was deleted in the meantime. Raising here
    // keeps the caller from going on to store amounts without a header.
    if (rows != 1) Raise(err::RecordDeleted, QStringLiteral("Costings"), QStringLiteral("This record no longer exists."), QStringLiteral("COSTMST"));
}

// A save whose name another user took meanwhile is refused as a duplicate.
template <typename W>
void savingHeader(const DbConn& conn, const CostingHeader& h, W&& write)
{
    checkHeader(conn, h);
    masters::refusingDuplicates(conn, std::forward<W>(write), [&] { return IsDuplicateCosting(conn, h.name, h.id); }, kBomDuplicate, kCostName);
}

}  // namespace

QString CostingListSelect(const DbConn& conn)
{
    const SqlDialect& d = conn.dialect();
    // The dialect quotes the aliases because PostgreSQL folds unquoted names to lower case.
    return QStringLiteral("SELECT CostID AS ") + d.quoteAlias(QStringLiteral("ID")) + QStringLiteral(", CostName AS ") +
           d.quoteAlias(QStringLiteral("Name")) + QStringLiteral(" FROM COSTMST ORDER BY CostID");
}

std::optional<CostingHeader> ReadCosting(const DbConn& conn, qint64 id)
{
    // The left join still returns the costing when its bill is gone; the bill's name is then null.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT c.CostName, c.BomID, b.BOMName FROM COSTMST c LEFT JOIN TAB_BOMMST b ON b.TabSrNo = c.BomID "
                                           "WHERE c.CostID = ?"),
                            {id});
    if (!q.next()) return std::nullopt;
    // A bill that is gone is to be picked again, not saved under its old id.
    const bool billFound = !q.value(2).isNull();
    // With bomId 0, checkHeader refuses a save until a bill has been picked.
    return CostingHeader{id, q.value(0).toString(), billFound ? q.value(1).toLongLong() : 0, q.value(2).toString()};
}

QList<CostCategory> CostingCategories(const DbConn& conn, const QString& partyType)
{
    QList<CostCategory> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ? ORDER BY SrNo, PrcCatID"), {partyType});
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

QList<CostLine> CostingLines(const DbConn& conn, qint64 bomId, const QString& invSign)
{
    QList<CostLine> out;
    // TabSrNo settles the order of lines that share a position.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo, ItemID, Narration, Quantity, Unit FROM TAB_BOMDET WHERE BOMID = ? AND InvSign = ? "
                                           "ORDER BY DetSrNo, TabSrNo"),
                            {bomId, invSign});
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), Decimal::fromVariant(q.value(3)), q.value(4).toString()});
    return out;
}

QHash<QPair<qint64, qint64>, Decimal> StoredCostAmounts(const DbConn& conn, qint64 costId)
{
    QHash<QPair<qint64, qint64>, Decimal> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT BOMDetID, PrcCatID, Amount FROM CostDET WHERE CostID = ?"), {costId});
    while (q.next()) {
        const QPair<qint64, qint64> key{q.value(0).toLongLong(), q.value(1).toLongLong()};
        // The first row of a line and category counts.
        if (!out.contains(key)) out.insert(key, Decimal::fromVariant(q.value(2)));
    }
    return out;
}

QHash<qint64, Decimal> ItemRatesIn(const DbConn& conn, qint64 itemId, const QString& unit)
{
    QHash<qint64, Decimal> out;
    // A category that comes twice keeps its later rate, as insert replaces the value;
    // StoredCostAmounts keeps the first.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT PrcCatID, Rate FROM ITEMRates WHERE ItemID = ? AND UnitName = ?"), {itemId, unit.trimmed()});
    while (q.next()) out.insert(q.value(0).toLongLong(), Decimal::fromVariant(q.value(1)));
    return out;
}

bool IsDuplicateCosting(const DbConn& conn, const QString& name, qint64 id)
{
    // The costing's own id is left out, so saving it again under an unchanged name is no
    // duplicate.
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM COSTMST WHERE CostName = ? AND CostID <> ?"), {name.trimmed(), id}).toInt() > 0;
}

// Works for new costings alone: writeHeader is told to insert.
void SaveCostingHeader(const DbConn& conn, const CostingHeader& h)
{
    savingHeader(conn, h, [&] {
        TransactionScope tx(conn);
        writeHeader(conn, h, true);
        conn.execute(QStringLiteral("DELETE FROM CostDET WHERE CostID = ?"), {h.id});
        tx.commit();
    });
}

void SaveCosting(const DbConn& conn, const CostingHeader& h, bool add, const QList<CostSheetLine>& lines)
{
    savingHeader(conn, h, [&] {
        TransactionScope tx(conn);
        writeHeader(conn, h, add);
        conn.execute(QStringLiteral("DELETE FROM CostDET WHERE CostID = ?"), {h.id});
        // The column order must match the order of the values passed to rows.add below.
        BulkInsert rows(conn, QStringLiteral("CostDET"),
                        {QStringLiteral("CostID"), QStringLiteral("ItemID"), QStringLiteral("InvSign"), QStringLiteral("ProcName"),
                         QStringLiteral("Amount"), QStringLiteral("BOMDetID"), QStringLiteral("PrcCatID")});
        for (const CostSheetLine& l : lines) {
            if (l.itemId == 0) continue;
            // One row is stored per amount: two lines with three amounts each give six rows, and a
            // third line without an item adds none.
            for (const CostSheetLine::Amount& a : l.amounts)
                rows.add({h.id, l.itemId, l.invSign, a.procName, modData::ToDBAmt(a.text).toVariant(), l.lineId, a.prcCatId});
        }
        // The flush comes before the commit so that the amounts belong to the same transaction as
        // the header.
        rows.flush();
        tx.commit();
    });
}

void DeleteCosting(const DbConn& conn, qint64 id)
{
    TransactionScope tx(conn);
    conn.execute(QStringLiteral("DELETE FROM CostDET WHERE CostID = ?"), {id});
    conn.execute(QStringLiteral("DELETE FROM COSTMST WHERE CostID = ?"), {id});
    tx.commit();
}

}  // namespace ovik::inventory
