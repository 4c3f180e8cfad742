/*
 * Reads, checks, saves and deletes bills: a header in TAB_BOMMST, its lines in TAB_BOMDET and the
 * process rates of a line in TAB_BOMDetRates. There are two ways to save: SaveBom writes a header
 * whose lines SaveBomLine has already stored one by one, while SaveBomGrid writes the header and
 * the whole list of lines together. Both share checkedName before the transaction and
 * writeBomHeader inside it. The saves and DeleteBom call LockBomSaves first thing in their
 * transaction, so that what they check still holds when they write.
 */
#include "BomStore.h"

#include "BomStructure.h"
#include "Conversions.h"
#include "MasterSave.h"
#include "RecordStore.h"
#include "SqlDialect.h"
#include "StoredValues.h"
#include "Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ovik::inventory {

namespace {

// A missing or invalid date is bound as a null that still carries the date type, so the column
// gets NULL instead of an invalid date.
QVariant dateBind(const std::optional<QDate>& d)
{
    return d && d->isValid() ? QVariant(*d) : QVariant(QMetaType(QMetaType::QDate));
}

// The items a stored bill uses up, as ContainsItself needs them. An item on two lines appears
// twice.
QList<qint64> outItemsOf(const DbConn& conn, qint64 bomId)
{
    QList<qint64> items;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT ItemID FROM TAB_BOMDET WHERE BOMID = ? AND InvSign = 'OUT'"), {bomId});
    while (q.next()) items.append(q.value(0).toLongLong());
    return items;
}

// Each header, line or rate write addresses one row by its key, so any other count means the row
// is gone or was not written. The error is raised before the caller's commit is reached.
void checkWritten(int rows, const QString& what)
{
    if (rows != 1) Raise(err::RecordDeleted, QStringLiteral("BomStore"), QStringLiteral("This record no longer exists."), what);
}

}  // namespace

QString BomListSelect(const DbConn& conn)
{
    const SqlDialect& d = conn.dialect();
    // The date column is converted to text for display; the order therefore rests on TabSrNo and
    // not on that text.
    return QStringLiteral("SELECT TabSrNo AS ") + d.quoteAlias(QStringLiteral("ID")) + QStringLiteral(", BOMName AS ") +
           d.quoteAlias(QStringLiteral("Name")) + QStringLiteral(", ") + d.dateToText103(QStringLiteral("BOMDate")) + QStringLiteral(" AS ") +
           d.quoteAlias(QStringLiteral("Date")) + QStringLiteral(", BOMStatus AS ") + d.quoteAlias(QStringLiteral("Status")) +
           QStringLiteral(" FROM TAB_BOMMST ORDER BY TabSrNo");
}

QString BomUnitListQuery(const QString& lineUnit)
{
    QString unit = lineUnit;
    // The query goes back as plain text without bound values, so the unit has to stand in it as a
    // quoted literal, passed through ParseVals first. For a line in Kg it lists the unit Kg itself
    // and the units whose base unit is Kg.
    const QString literal = u'\'' + modData::ParseVals(unit) + u'\'';
    return QStringLiteral("SELECT TabSrNo AS \"ID\", UnitName AS \"Unit Name\", UnitDispName AS \"Display Name\" FROM TAB_Units "
                          "WHERE UnitName = ") +
           literal + QStringLiteral(" OR BaseUnitName = ") + literal + QStringLiteral(" ORDER BY UnitName");
}

std::optional<BomHeader> ReadBom(const DbConn& conn, qint64 id)
{
    // The left join keeps a bill whose item has no row in TAB_NarrMst; its itemName is then empty,
    // while itemId still holds the stored id.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT b.BOMName, b.BOMDate, b.ItemID, n.ItemName, b.Quantity, b.Unit, b.BOMStatus, b.BOMRemark "
                                           "FROM TAB_BOMMST b LEFT JOIN TAB_NarrMst n ON n.TabSrNo = b.ItemID WHERE b.TabSrNo = ?"),
                            {id});
    if (!q.next()) return std::nullopt;
    BomHeader h;
    h.id = id;
    h.name = q.value(0).toString();
    h.date = stored::optionalDateOf(q.value(1));
    h.itemId = q.value(2).toLongLong();
    h.itemName = q.value(3).toString();
    h.quantity = Decimal::fromVariant(q.value(4));
    h.unit = q.value(5).toString();
    // A NULL status leaves the value a new BomHeader starts with instead of overwriting it with an
    // empty string.
    if (!q.value(6).isNull()) h.status = q.value(6).toString();
    h.remark = q.value(7).toString();
    return h;
}

QList<BomLine> ReadBomLines(const DbConn& conn, qint64 bomId)
{
    // The amounts are summed in one grouped query and matched to the lines by id, instead of one
    // query per line. Rates of 2 at 10 and 3 at 5 give their line an amount of 35.
    QHash<qint64, Decimal> amounts;
    {
        QSqlQuery q = conn.exec(QStringLiteral("SELECT BOMDetID, SUM(Quantity * Rate) FROM TAB_BOMDetRates WHERE BOMID = ? GROUP BY BOMDetID"), {bomId});
        while (q.next()) amounts.insert(q.value(0).toLongLong(), Decimal::fromVariant(q.value(1)));
    }
    QList<BomLine> lines;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo, InvSign, DetSrNo, ItemID, Narration, Quantity, Unit FROM TAB_BOMDET "
                                           "WHERE BOMID = ? ORDER BY InvSign, DetSrNo, TabSrNo"),
                            {bomId});
    while (q.next()) {
        BomLine l;
        l.id = q.value(0).toLongLong();
        l.invSign = q.value(1).toString();
        l.detSrNo = q.value(2).toInt();
        l.itemId = q.value(3).toLongLong();
        l.narration = q.value(4).toString();
        l.quantity = Decimal::fromVariant(q.value(5));
        l.unit = q.value(6).toString();
        // A line without rate rows is not in the hash and gets a default Decimal. The line's own
        // Rate column plays no part in the amount.
        l.amount = amounts.value(l.id);
        lines.append(l);
    }
    return lines;
}

Decimal BomTotal(const QList<BomLine>& lines)
{
    // "OUT" lines add to the total and "IN" lines reduce it: OUT amounts of 100 and 50 with an IN
    // amount of 20 give 130. A line with any other sign is left out.
    Decimal total;
    for (const BomLine& l : lines) {
        if (l.invSign == kInvOut) total += l.amount;
        else if (l.invSign == kInvIn) total -= l.amount;
    }
    return total;
}

std::optional<BomLineDetails> ReadBomLine(const DbConn& conn, qint64 bomId, qint64 lineId)
{
    // Both ids must match, so a line id that belongs to another bill gives nullopt as a missing
    // line does.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT d.ItemID, n.ItemName, d.Quantity, d.Unit, d.InvSign FROM TAB_BOMDET d "
                                           "LEFT JOIN TAB_NarrMst n ON n.TabSrNo = d.ItemID WHERE d.BOMID = ? AND d.TabSrNo = ?"),
                            {bomId, lineId});
    if (!q.next()) return std::nullopt;
    BomLineDetails l;
    l.id = lineId;
    l.bomId = bomId;
    l.itemId = q.value(0).toLongLong();
    l.itemName = q.value(1).toString();
    l.quantity = Decimal::fromVariant(q.value(2)).toString();
    l.unit = q.value(3).toString();
    l.invSign = q.value(4).toString();
    // Quantities and rates are handed over as text, the rates' figures with a scale of 2. The left
    // join keeps a rate whose process is missing from PrcCats, with an empty process name.
    QSqlQuery r = conn.exec(QStringLiteral("SELECT r.PRCCATID, p.PrcCatName, r.Quantity, r.Unit, r.Rate FROM TAB_BOMDetRates r "
                                           "LEFT JOIN PrcCats p ON p.PrcCatID = r.PRCCATID WHERE r.BOMID = ? AND r.BOMDetID = ? "
                                           "ORDER BY r.TabSrNo"),
                            {bomId, lineId});
    while (r.next())
        l.rates.append(BomRateRow{r.value(0).toLongLong(), r.value(1).toString(), Decimal::fromVariant(r.value(2)).toString(2),
                                  r.value(3).toString(), Decimal::fromVariant(r.value(4)).toString(2)});
    return l;
}

bool IsDuplicateBom(const DbConn& conn, const QString& name, qint64 id)
{
    // The name is trimmed as checkedName trims it before storing, so " Chair " clashes with a
    // stored "Chair". The row with the given id is excluded, which lets a bill keep its own name.
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMMST WHERE BOMName = ? AND TabSrNo <> ?"), {name.trimmed(), id}).toInt() > 0;
}

namespace {

// The header's checks and write, inside the save's transaction, after the
// guard: a name in use, a finished item that its "OUT" items contain.
void writeBomHeader(const DbConn& conn, const BomHeader& h, bool add, const QString& name, const QList<qint64>& outItems,
                    bool hasLines, const QString& linesBox)
{
    // These checks repeat under the guard what a dialog may have checked earlier, since another
    // user can have saved the same name in between.
    if (IsDuplicateBom(conn, name, h.id)) Refuse(kBomDuplicate, QStringLiteral("Dulicate Entry."), QStringLiteral("txtName"));
    // linesBox names the control to report for a bill without lines: SaveBom passes "cmdNew" and
    // SaveBomGrid "IGC".
    if (!hasLines) Refuse(kBomNoLines, QString(), linesBox);
    if (ContainsItself(conn, h.itemId, outItems)) Refuse(kBomOwnItem, QString(), QStringLiteral("txtItem"));
    // The order is that of the first seven placeholders in both statements below. The id is
    // appended as the eighth, which is TabSrNo in the INSERT and the WHERE value in the UPDATE; a
    // new column has to keep all three in step.
    const QVariantList common{name, dateBind(h.date), h.itemId, h.quantity.toVariant(), h.unit.trimmed(), h.status.trimmed(), h.remark.trimmed()};
    if (add) {
        checkWritten(conn.execute(QStringLiteral("INSERT INTO TAB_BOMMST (BOMName, BOMDate, ItemID, Quantity, Unit, BOMStatus, "
                                                 "BOMRemark, TabSrNo, Version, BOMTaxTmplID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"),
                                  common + QVariantList{h.id}),
                     QStringLiteral("TAB_BOMMST"));
    } else {
        // Version starts at 1 in the INSERT and goes up by one with each later save, computed in
        // the database and not from a value read earlier.
        checkWritten(conn.execute(QStringLiteral("UPDATE TAB_BOMMST SET BOMName = ?, BOMDate = ?, ItemID = ?, Quantity = ?, Unit = ?, "
                                                 "BOMStatus = ?, BOMRemark = ?, Version = Version + 1 WHERE TabSrNo = ?"),
                                  common + QVariantList{h.id}),
                     QStringLiteral("TAB_BOMMST"));
    }
}

// Returns the trimmed name, which the callers use for both the duplicate test and the write, so
// the two cannot differ. It needs no database and runs before any id or lock is taken.
QString checkedName(const BomHeader& h)
{
    const QString name = h.name.trimmed();
    if (name.isEmpty()) Refuse(kBomEmpty, QString(), QStringLiteral("txtName"));
    // A bill says what it makes and how much of it.
    if (h.itemId <= 0) Refuse(kBomEmpty, QString(), QStringLiteral("txtItem"));
    if (h.quantity.sign() <= 0) Refuse(kBomNoQuantity, QString(), QStringLiteral("txtQuantity"));
    return name;
}

}  // namespace

void SaveBom(const DbConn& conn, const BomHeader& h, bool add)
{
    const QString name = checkedName(h);
    // The first function does the whole save; the second answers whether the name is now in use by
    // another bill, and goes along with the message and the box that belong to that case.
    masters::refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            // Taken before the lines are counted and the OUT items read, so both belong to the
            // guarded save.
            LockBomSaves(conn);
            // Its lines are the line dialog's, stored before the header.
            const bool lines = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET WHERE BOMID = ?"), {h.id}).toInt() > 0;
            writeBomHeader(conn, h, add, name, outItemsOf(conn, h.id), lines, QStringLiteral("cmdNew"));
            tx.commit();
        },
        [&] { return IsDuplicateBom(conn, name, h.id); }, kBomDuplicate, QStringLiteral("txtName"));
}

QList<QHash<QString, QVariant>> ReadBomDetRows(const DbConn& conn, qint64 bomId, const QString& invSign)
{
    QList<QHash<QString, QVariant>> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT * FROM TAB_BOMDET WHERE BOMID = ? AND InvSign = ? ORDER BY DetSrNo, TabSrNo"), {bomId, invSign});
    while (q.next()) {
        const QSqlRecord r = q.record();
        QHash<QString, QVariant> row;
        // Keys are lower case whatever case the driver reports, so callers look up "itemid" and
        // not "ItemID". With SELECT * every column of the table is in the row.
        for (int i = 0; i < r.count(); ++i) row.insert(r.fieldName(i).toLower(), r.value(i));
        out.append(row);
    }
    return out;
}

void SaveBomGrid(const DbConn& conn, const BomHeader& h, bool add, const QList<BomGridLine>& lines, const QString& userName)
{
    const QString name = checkedName(h);
    // Runs twice: before the transaction to count the ids needed, and again under the guard to
    // decide what is really updated, added or removed.
    const auto storedLines = [&] {
        QSet<qint64> ids;
        QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo FROM TAB_BOMDET WHERE BOMID = ?"), {h.id});
        while (q.next()) ids.insert(q.value(0).toLongLong());
        return ids;
    };
    QList<qint64> outItems;
    int fresh = 0;
    {
        // A line of the bill that is gone meanwhile is written anew.
        const QSet<qint64> before = storedLines();
        for (const BomGridLine& l : lines) {
            if (l.invSign == kInvOut) outItems.append(l.itemId);
            if (l.id == 0 || !before.contains(l.id)) ++fresh;
        }
    }
    // New line ids are reserved before the transaction (a clash retries,
    // which an open transaction could not) and given back after it.
    const qint64 first = fresh > 0 ? modData::ReserveIds(conn, QStringLiteral("TAB_BOMDET"), userName, fresh) : 0;
    // The destructor gives the ids back on every way out, a refusal or database error included.
    // The transaction lives inside the function passed below, so it has ended by then.
    struct GiveBack {
        DbConn conn;
        qint64 first;
        int count;
        ~GiveBack()
        {
            // With no new lines nothing was reserved. Otherwise the range is inclusive: first 40
            // and count 2 release 40 to 41.
            if (count <= 0) return;
            // A destructor that throws while another error is being passed on ends the program, so
            // a failure here is only logged.
            try {
                modData::ReleaseIds(conn, QStringLiteral("TAB_BOMDET"), first, first + count - 1);
            } catch (...) {
                // A reservation left behind is a dead run's, taken over later.
                qWarning("BomStore: line ids %lld-%lld not given back", first, first + count - 1);
            }
        }
    } giveBack{conn, first, fresh};
    masters::refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            LockBomSaves(conn);
            // The OUT items come from the grid and not from outItemsOf, because the table still
            // holds the old lines at this point.
            writeBomHeader(conn, h, add, name, outItems, !lines.isEmpty(), QStringLiteral("IGC"));
            // Read again because lines may have been removed or added since the first reading; the
            // set from before the transaction only served the count.
            const QSet<qint64> stored = storedLines();
            QSet<qint64> kept;
            for (const BomGridLine& l : lines)
                if (l.id > 0 && stored.contains(l.id)) kept.insert(l.id);
            // The bill's other lines go, with their rates.
            for (qint64 id : stored)
                if (!kept.contains(id)) {
                    // Rates are found by their line's id, so they go together with the line;
                    // otherwise they would stay behind without one.
                    conn.execute(QStringLiteral("DELETE FROM TAB_BOMDetRates WHERE BOMDetID = ?"), {id});
                    conn.execute(QStringLiteral("DELETE FROM TAB_BOMDET WHERE TabSrNo = ?"), {id});
                }
            qint64 next = first;
            for (const BomGridLine& l : lines) {
                // Nine values in the order both statements use. The UPDATE appends the line id,
                // the INSERT the new id and the bill id. Wastage, quantity and rate arrive as
                // screen text and are converted here.
                const QVariantList values{l.invSign, l.detSrNo, l.itemId, l.narration.trimmed(), modData::ToDBAmt(l.wastage).toVariant(),
                                          modData::ToDBAmt(l.quantity).toVariant(), l.unit.trimmed(), modData::ToDBAmt(l.rate).toVariant(),
                                          l.remark.trimmed()};
                if (l.id > 0 && kept.contains(l.id)) {
                    // Only the TAB_BOMDET row changes; the process rates of a kept line stay as
                    // they were.
                    checkWritten(conn.execute(QStringLiteral("UPDATE TAB_BOMDET SET InvSign = ?, DetSrNo = ?, ItemID = ?, Narration = ?, "
                                                             "Wastage = ?, Quantity = ?, Unit = ?, Rate = ?, Remark = ? WHERE TabSrNo = ?"),
                                              values + QVariantList{l.id}),
                                 QStringLiteral("TAB_BOMDET"));
                } else {
                    // Only a line removed by another run since the count
                    // above finds the reserved ids used up.
                    if (next >= first + fresh)
                        Raise(err::Database, QStringLiteral("BomStore"),
                              QStringLiteral("The bill's lines were changed by another user meanwhile. Save again."));
                    checkWritten(conn.execute(QStringLiteral("INSERT INTO TAB_BOMDET (InvSign, DetSrNo, ItemID, Narration, Wastage, Quantity, Unit, "
                                                             "Rate, Remark, TabSrNo, BOMID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                              values + QVariantList{next++, h.id}),
                                 QStringLiteral("TAB_BOMDET"));
                }
            }
            tx.commit();
        },
        [&] { return IsDuplicateBom(conn, name, h.id); }, kBomDuplicate, QStringLiteral("txtName"));
}

void SaveBomLine(const DbConn& conn, const BomLineDetails& line, bool add, qint64 finishedItem)
{
    // All checks of the typed values come before the transaction, so an incomplete line is refused
    // without taking the guard. Each refusal names the box concerned.
    if (line.itemId == 0 || line.itemName.trimmed().isEmpty()) Refuse(kBomEmpty, QString(), QStringLiteral("txtItemName"));
    if (line.quantity.trimmed().isEmpty()) Refuse(kBomEmpty, QString(), QStringLiteral("txtQuantity"));
    if (!modData::IsPositiveQuantity(line.quantity)) Refuse(modData::kQuantityAboveZero, QString(), QStringLiteral("txtQuantity"));
    if (line.unit.trimmed().isEmpty()) Refuse(kBomEmpty, QString(), QStringLiteral("txtUnit"));
    // Case and outer spaces do not matter: " out " is stored as "OUT", the form the queries and
    // BomTotal compare with.
    const QString sign = line.invSign.trimmed().toUpper();
    if (sign.isEmpty()) Refuse(kBomEmpty, QString(), QStringLiteral("txtInvSign"));
    if (sign != kInvOut && sign != kInvIn) Refuse(kBomEmpty, QString(), QStringLiteral("txtInvSign"));
    // Every rate read before anything is written; a process given twice
    // keeps its later row.
    QList<qint64> order;
    // Rows for processes 3, 5 and 3 give the order 3, 5, and process 3 takes its figures from the
    // third row. The list keeps the order in which processes first appear, which the hash would
    // lose.
    QHash<qint64, BomRateRow> byProcess;
    for (int row = 0; row < line.rates.size(); ++row) {
        const BomRateRow& r = line.rates.at(row);
        // A row without a process is skipped before its rate is checked, so a blank grid row does
        // no harm.
        if (r.prcCatId == 0) continue;
        // The row in the box name counts from 0, so a missing rate in the third row is reported as
        // "IG/2".
        if (r.rate.trimmed().isEmpty()) Refuse(kBomEmpty, QString(), QStringLiteral("IG/%1").arg(row));
        if (!byProcess.contains(r.prcCatId)) order.append(r.prcCatId);
        byProcess.insert(r.prcCatId, r);
    }

    TransactionScope tx(conn);
    LockBomSaves(conn);
    // Only what goes into a product can make it contain itself, so "IN" lines skip this test.
    if (sign == kInvOut) {
        qint64 finished = finishedItem;
        // A caller that passes 0 gets the finished item from the stored header. If that row does
        // not exist yet the item is 0 here, and SaveBom tests all OUT items again when the header
        // is saved.
        if (finished == 0) finished = conn.scalar(QStringLiteral("SELECT ItemID FROM TAB_BOMMST WHERE TabSrNo = ?"), {line.bomId}).toLongLong();
        if (ContainsItself(conn, finished, {line.itemId})) Refuse(kBomOwnItem, QString(), QStringLiteral("txtItemName"));
    }
    const QVariant quantity = modData::ToDBAmt(line.quantity).toVariant();
    const QString unit = line.unit.trimmed();
    const QString narration = line.itemName.trimmed();
    if (add) {
        // Positions count separately for each sign. MAX over no rows is NULL and reads as 0, so
        // the first line gets 1; after positions 1, 2 and 5 comes 6, as gaps are not filled.
        const qint64 pos = conn.scalar(QStringLiteral("SELECT MAX(DetSrNo) FROM TAB_BOMDET WHERE BOMID = ? AND InvSign = ?"), {line.bomId, sign})
                               .toLongLong() + 1;
        checkWritten(conn.execute(QStringLiteral("INSERT INTO TAB_BOMDET (TabSrNo, BOMID, InvSign, DetSrNo, ItemID, Narration, Wastage, "
                                                 "Quantity, Unit, Rate, Remark) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, 0, '')"),
                                  {line.id, line.bomId, sign, pos, line.itemId, narration, quantity, unit}),
                     QStringLiteral("TAB_BOMDET"));
    } else {
        // DetSrNo is not among the columns, so an edited line keeps its position number.
        checkWritten(conn.execute(QStringLiteral("UPDATE TAB_BOMDET SET InvSign = ?, ItemID = ?, Narration = ?, Wastage = 0, Quantity = ?, "
                                                 "Unit = ?, Rate = 0, Remark = '' WHERE TabSrNo = ?"),
                                  {sign, line.itemId, narration, quantity, unit, line.id}),
                     QStringLiteral("TAB_BOMDET"));
    }
    // The rates: those of processes no longer listed go; the others are
    // updated in place or added. Ids are taken under the guard above, which
    // every writer of the table holds.
    QList<qint64> stored;
    {
        QSqlQuery q = conn.exec(QStringLiteral("SELECT PRCCATID FROM TAB_BOMDetRates WHERE BOMID = ? AND BOMDetID = ?"), {line.bomId, line.id});
        while (q.next()) stored.append(q.value(0).toLongLong());
    }
    for (qint64 p : stored)
        if (!byProcess.contains(p))
            conn.execute(QStringLiteral("DELETE FROM TAB_BOMDetRates WHERE BOMID = ? AND BOMDetID = ? AND PRCCATID = ?"), {line.bomId, line.id, p});
    // The maximum is taken over the whole table and not just this bill, as TabSrNo numbers all
    // rates. An empty table starts at 1, and only inserts advance the number: with a maximum of
    // 80, the first new process gets 81 however many stored ones were updated before it.
    qint64 nextId = conn.scalar(QStringLiteral("SELECT MAX(TabSrNo) FROM TAB_BOMDetRates")).toLongLong() + 1;
    for (qint64 p : order) {
        const BomRateRow& r = byProcess[p];
        const QVariantList values{modData::ToDBAmt(r.quantity).toVariant(), r.unit.trimmed(), modData::ToDBAmt(r.rate).toVariant()};
        if (stored.contains(p)) {
            checkWritten(conn.execute(QStringLiteral("UPDATE TAB_BOMDetRates SET Quantity = ?, Unit = ?, Rate = ?, Wastage = 0 "
                                                     "WHERE BOMID = ? AND BOMDetID = ? AND PRCCATID = ?"),
                                      values + QVariantList{line.bomId, line.id, p}),
                         QStringLiteral("TAB_BOMDetRates"));
        } else {
            checkWritten(conn.execute(QStringLiteral("INSERT INTO TAB_BOMDetRates (Quantity, Unit, Rate, TabSrNo, BOMID, BOMDetID, PRCCATID, "
                                                     "Wastage) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                                      values + QVariantList{nextId++, line.bomId, line.id, p}),
                         QStringLiteral("TAB_BOMDetRates"));
        }
    }
    tx.commit();
}

void DeleteBomLine(const DbConn& conn, qint64 lineId)
{
    // One transaction for both tables, so a line never disappears without its rates. A line that
    // is already gone is no error here, as the row counts are not looked at.
    TransactionScope tx(conn);
    conn.execute(QStringLiteral("DELETE FROM TAB_BOMDET WHERE TabSrNo = ?"), {lineId});
    conn.execute(QStringLiteral("DELETE FROM TAB_BOMDetRates WHERE BOMDetID = ?"), {lineId});
    tx.commit();
}

void RemoveBomLines(const DbConn& conn, qint64 bomId)
{
    // Clears the lines and rates of a bill but leaves any header row in place, unlike DeleteBom.
    TransactionScope tx(conn);
    conn.execute(QStringLiteral("DELETE FROM TAB_BOMDetRates WHERE BOMID = ?"), {bomId});
    conn.execute(QStringLiteral("DELETE FROM TAB_BOMDET WHERE BOMID = ?"), {bomId});
    tx.commit();
}

bool IsBomUsed(const DbConn& conn, qint64 bomId)
{
    // Four counts are added in one query, so the bill id is bound four times, once per table;
    // TAB_SJV keeps it in BOMNo. Counts of 0, 2, 0 and 0 give 2, and the bill is in use.
    return conn.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_IPR WHERE BOMID = ?) + (SELECT COUNT(*) FROM TAB_IUN WHERE BOMID = ?) "
                                      "+ (SELECT COUNT(*) FROM TAB_SJV WHERE BOMNo = ?) + (SELECT COUNT(*) FROM COSTMST WHERE BomID = ?)"),
                       {bomId, bomId, bomId, bomId})
               .toLongLong() > 0;
}

void DeleteBom(const DbConn& conn, qint64 bomId)
{
    TransactionScope tx(conn);
    LockBomSaves(conn);
    // Tested after the guard and before the first delete, so a bill in use is refused with all its
    // rows intact.
    if (IsBomUsed(conn, bomId)) Refuse(kBomUsed, QString());
    conn.execute(QStringLiteral("DELETE FROM TAB_BOMDetRates WHERE BOMID = ?"), {bomId});
    conn.execute(QStringLiteral("DELETE FROM TAB_BOMDET WHERE BOMID = ?"), {bomId});
    conn.execute(QStringLiteral("DELETE FROM TAB_BOMMST WHERE TabSrNo = ?"), {bomId});
    tx.commit();
}

}  // namespace ovik::inventory
