/*
 * Reads and saves items, which are spread over a general row in TAB_NarrMst, a stock row in
 * TAB_ItemMST and their rates. The general row is handled by its own functions, with the NarrType
 * passed in, so that other kinds of record can use them. SaveItem checks the rates, then hands
 * SaveNarrRow a callback that writes the stock row and the rates. General row, callback and custom
 * fields thus share one transaction and are stored together or not at all.
 */
#include "Items.h"
#include "MasterNames.h"

#include "MasterSave.h"
#include "RecordStore.h"
#include "StoredValues.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

namespace {

const QString kDuplicate = QStringLiteral("This Item already exists.");

using stored::textOf;

}  // namespace

std::optional<ItemDetails> ReadItem(const DbConn& conn, qint64 id)
{
    // The first nine columns must keep the order ReadNarrRow expects; the stock columns follow at
    // 9 and 10. The LEFT JOIN lets an item without a stock row still be read, with NULL in those
    // two.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT n.Code, n.ItemName, n.NarrDesc, n.ItemCat, n.SRegCol, n.PRegCol, n.Status, "
                                           "n.SAccID, n.PAccID, m.Stockunit, m.MinimumQty FROM TAB_NarrMst n "
                                           "LEFT JOIN TAB_ItemMST m ON m.ItemID = n.TabSrNo "
                                           "WHERE n.TabSrNo = ? AND n.NarrType = 'I'"),
                            {id});
    if (!q.next()) return std::nullopt;
    ItemDetails d;
    d.id = id;
    ReadNarrRow(q, 0, d);
    d.stockUnit = textOf(q.value(9));
    d.minimumQty = Decimal::fromVariant(q.value(10));
    return d;
}

QString AccountName(const DbConn& conn, qint64 accId)
{
    if (accId <= 0) return {};
    return textOf(conn.scalar(QStringLiteral("SELECT Name FROM TAB_AccMst WHERE TabSrNo = ?"), {accId}));
}

std::optional<qint64> FindOtherItem(const DbConn& conn, ItemKey key, const QString& value, qint64 id)
{
    // A column name cannot be bound as a parameter, so it is chosen from two fixed texts; the
    // value itself is bound.
    const QString column = key == ItemKey::Code ? QStringLiteral("Code") : QStringLiteral("ItemName");
    const QVariant v = conn.scalar(QStringLiteral("SELECT MIN(TabSrNo) FROM TAB_NarrMst WHERE NarrType = 'I' AND ") + column +
                                       QStringLiteral(" = ") + conn.dialect().caseInsensitiveText(QStringLiteral("?")) +
                                       QStringLiteral(" AND TabSrNo <> ?"),
                                   {value.trimmed(), id});
    // MIN returns a row even when nothing matches, holding NULL, so NULL means no other item. With
    // several matches the lowest id is given.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toLongLong();
}

bool IsDuplicateItemName(const DbConn& conn, const QString& name, qint64 id)
{
    // There is no NarrType condition, so a name taken by any kind of record counts. The name is
    // compared in its stored form; SaveNarrRow passes one already converted, so converting twice
    // must change nothing.
    return conn.scalarKept(QStringLiteral("SELECT COUNT(*) FROM TAB_NarrMst WHERE ItemName = ? AND TabSrNo <> ?"), {masternames::stored(name), id})
               .toInt() > 0;
}

void ClearSupplierPriorities(const DbConn& conn, qint64 id)
{
    conn.execute(QStringLiteral("DELETE FROM SPPriority WHERE ItemID = ?"), {id});
}

// Reads nine consecutive columns starting at first, so a caller may put its own columns before or
// after them.
void ReadNarrRow(const QSqlQuery& q, int first, NarrRow& d)
{
    d.code = textOf(q.value(first));
    d.name = textOf(q.value(first + 1));
    d.desc = textOf(q.value(first + 2));
    d.group = textOf(q.value(first + 3));
    d.sRegCol = textOf(q.value(first + 4));
    d.pRegCol = textOf(q.value(first + 5));
    // A NULL status counts as active; any text other than "ACTIVE" is inactive.
    d.active = q.value(first + 6).isNull() || q.value(first + 6).toString() == QStringLiteral("ACTIVE");
    d.sAccId = stored::wholeOf(q.value(first + 7));
    d.pAccId = stored::wholeOf(q.value(first + 8));
}

void WriteNarrRow(const DbConn& conn, const NarrRow& d, bool add, const QString& narrType, const QString& source)
{
    // One list serves both statements: the id and type come last because the UPDATE needs them in
    // its WHERE, and the INSERT names its columns in the same order. A change here has to be made
    // in both.
    const QVariantList binds{d.code.trimmed(),
                             masternames::stored(d.name),
                             d.desc.trimmed(),
                             d.group.trimmed(),
                             d.sRegCol.trimmed(),
                             d.pRegCol.trimmed(),
                             d.active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"),
                             d.sAccId,
                             d.pAccId,
                             d.id,
                             narrType};
    if (add) {
        conn.executeKept(QStringLiteral("INSERT INTO TAB_NarrMst (Code, ItemName, NarrDesc, ItemCat, SRegCol, PRegCol, "
                                        "Status, SAccID, PAccID, TabSrNo, NarrType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         binds);
    } else if (conn.executeKept(QStringLiteral("UPDATE TAB_NarrMst SET Code = ?, ItemName = ?, NarrDesc = ?, ItemCat = ?, "
                                               "SRegCol = ?, PRegCol = ?, Status = ?, SAccID = ?, PAccID = ? "
                                               "WHERE TabSrNo = ? AND NarrType = ?"),
                                binds) != 1) {
        // Also reached when the id exists but under another NarrType.
        Raise(err::RecordDeleted, source, QStringLiteral("This record no longer exists."));
    }
}

void SaveNarrRow(const DbConn& conn, const NarrRow& d, bool add, const QString& narrType, const QString& source,
                 const QList<QPair<QString, QString>>& custom, const std::function<void()>& more)
{
    // Items and narrations share the name.
    const QString name = masternames::stored(d.name);
    refusingDuplicates(
        conn,
        [&] {
            // The transaction lives inside the callback, so any exception from the steps below
            // leaves it uncommitted.
            TransactionScope tx(conn);
            // Tested before the write, with the record's own id left out, so an unchanged name
            // passes.
            if (IsDuplicateItemName(conn, name, d.id)) Refuse(kDuplicate, QStringLiteral("Dulicate Entry."), QStringLiteral("txtItemName"));
            WriteNarrRow(conn, d, add, narrType, source);
            // Runs after the general row is written and before the commit, so an exception from it
            // undoes that row too.
            if (more) more();
            if (!custom.isEmpty()) modData::StoreRecord(conn, QStringLiteral("NarrMst"), d.id, custom, false);
            tx.commit();
        },
        [&] { return IsDuplicateItemName(conn, name, d.id); }, kDuplicate, QStringLiteral("txtItemName"));
}

void SaveItem(const DbConn& conn, const ItemDetails& d, bool add, const QList<RateSheet>& rates,
              const QList<QPair<QString, QString>>& custom)
{
    // Done before the transaction starts, so a unit entered twice is refused with nothing written.
    CheckRates(rates);
    SaveNarrRow(conn, d, add, QStringLiteral("I"), QStringLiteral("dlgItem"), custom, [&] {
        // A new item goes straight to the INSERT. For an existing one the UPDATE runs first, and
        // the INSERT follows only if it changed no row. The stock row takes the item's id as its
        // own TabSrNo as well.
        const QVariant qty = d.minimumQty.toVariant();
        // An item without its stock row gets one.
        if (add || conn.executeKept(QStringLiteral("UPDATE TAB_ItemMST SET Stockunit = ?, MinimumQty = ? WHERE ItemID = ?"),
                                    {d.stockUnit.trimmed(), qty, d.id}) == 0)
            conn.executeKept(QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit, MinimumQty) VALUES (?, ?, ?, ?)"),
                             {d.id, d.id, d.stockUnit.trimmed(), qty});
        // Placed in the callback because WriteRates deletes before it inserts and opens no
        // transaction of its own.
        WriteRates(conn, d.id, rates);
    });
}

}  // namespace ovik::masters
