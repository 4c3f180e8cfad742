/*
 * Writes parties and items of an import file into the masters of a year, one transaction per row.
 * A row import first has ReservedKeys prepare keys, then opens the transaction, calls the add
 * operations and commits; rowEnded then settles the keys taken, whatever the outcome. The add
 * operations share lookUp, which finds the master by name within its kind, and then either update
 * it or store a new record under a taken key. CatalogueFault compares StoredFields with the year's
 * catalogue, so that list has to follow what the add operations store.
 */
#include "ImportData.h"

#include "Catalogue.h"
#include "FieldType.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "Transaction.h"

#include <QSet>

using namespace ovik;

namespace ImportData {

namespace {

using Fields = QList<QPair<QString, QString>>;

const QString kSource = QStringLiteral("ImportData");

std::optional<qint32> keyOf(const QVariant& v)
{
    // MIN over no matching row is NULL, which here means that no such master exists.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return static_cast<qint32>(v.toLongLong());
}

// The first master of the name in its own kind; a name only other kinds
// hold is refused. The statement gives both: MIN of the own kind's keys
// and the count of all.
std::optional<qint32> lookUp(const DbConn& conn, const QString& sql, const QVariantList& binds, const QString& name,
                             const QString& what)
{
    // The query object is kept by the connection and used again for the next row, so it is
    // finished below before anything is raised or written.
    QSqlQuery& q = conn.kept(sql);
    conn.execPrepared(q, binds);
    std::optional<qint32> own;
    qint64 all = 0;
    if (q.next()) {
        // For a name held by a customer under 12 and a supplier under 7, looking for the customer
        // gives 12 and a count of 2. Held by the supplier alone, it gives NULL and 1, which
        // raises; held by nobody, NULL and 0, which returns no key.
        own = keyOf(q.value(0));
        all = q.value(1).toLongLong();
    }
    q.finish();
    if (!own && all > 0)
        Raise(err::DuplicateKey, kSource, QStringLiteral("The name \"%1\" belongs to %2 of another kind.").arg(name, what));
    return own;
}

// Keys reserved at once: a block costs one round of statements.
constexpr int kKeyBlock = 64;

}  // namespace

ReservedKeys::~ReservedKeys()
{
    // Each block has its own try: a destructor must not let an exception out, and one table's
    // failure should not keep the others from being released. The whole range is passed, used keys
    // included.
    for (auto it = blocks_.cbegin(); it != blocks_.cend(); ++it) {
        try {
            if (it->last >= it->first) modData::ReleaseIds(conn_, it.key(), it->first, it->last);
        } catch (...) {
            // A reservation left behind ends with this run.
        }
    }
}

void ReservedKeys::prepare(const QStringList& tables)
{
    for (const QString& t : tables) {
        Block& b = blocks_[t];
        // A block with a key left, fresh or returned, is kept. One key per table is enough, since
        // a row takes at most one from each table it prepares.
        if (!b.empty()) continue;
        // The keys used meanwhile are in the table; the rest are free again.
        if (b.last >= b.first) modData::ReleaseIds(conn_, t, b.first, b.last);
        // Reset before the new reservation: if that raises, the block is empty and the destructor
        // does not release the old range a second time.
        b = Block{};
        // A block that starts at 100 ends at 163, which makes 64 keys.
        b.first = b.next = modData::ReserveIds(conn_, t, user_, kKeyBlock);
        b.last = b.first + kKeyBlock - 1;
    }
}

qint64 ReservedKeys::take(const QString& table)
{
    // For a table that was not prepared this inserts a default block, with next 0 above last -1,
    // which counts as empty and raises.
    Block& b = blocks_[table];
    if (b.empty()) Raise(err::InvalidUse, kSource, QStringLiteral("No key of %1 was reserved.").arg(table));
    // Returned keys go first, so rows that roll back leave no growing gaps in the numbering.
    const qint64 id = b.returned.isEmpty() ? b.next++ : b.returned.takeFirst();
    taken_.append({table, id});
    return id;
}

void ReservedKeys::rowEnded(bool committed)
{
    // After a rollback no record holds the keys, so the next take may give them out: with 100
    // taken and rolled back, the next row gets 100 and not 101. After a commit they are simply
    // forgotten.
    if (!committed)
        for (const auto& [table, id] : std::as_const(taken_)) blocks_[table].returned.append(id);
    taken_.clear();
}

int AddAccount(const DbConn& conn, AccountInfo& a, bool overwrite, qint32& key, ReservedKeys& keys)
{
    // The binds follow the order of the marks: the kind inside the CASE comes before the name.
    const auto found = lookUp(conn,
                              QStringLiteral("SELECT MIN(CASE WHEN LedgerType = ? THEN TabSrNo END), COUNT(*) FROM TAB_AccMst "
                                             "WHERE Name = ?"),
                              {a.LedgerType, a.Name}, a.Name, QStringLiteral("an account"));
    if (found) {
        // Without overwrite the record is left untouched, yet its key is handed back and the
        // result is still Updated.
        if (overwrite)
            modData::StoreRecord(conn, QStringLiteral("AccMst"), *found,
                                 {{QStringLiteral("Name"), a.Name},
                                  {QStringLiteral("AccountType"), a.AccountType},
                                  {QStringLiteral("LedgerType"), a.LedgerType},
                                  {QStringLiteral("IsSystemAccount"), a.IsSystemAccount},
                                  {QStringLiteral("Status"), a.Status}},
                                 false);
        key = *found;
        return Updated;
    }
    const qint64 id = keys.take(QStringLiteral("TAB_AccMst"));
    // Code is written here only, which is why an update leaves it alone.
    modData::StoreRecord(conn, QStringLiteral("AccMst"), id,
                         {{QStringLiteral("Code"), a.Code},
                          {QStringLiteral("Name"), a.Name},
                          {QStringLiteral("AccountType"), a.AccountType},
                          {QStringLiteral("LedgerType"), a.LedgerType},
                          {QStringLiteral("IsSystemAccount"), a.IsSystemAccount},
                          {QStringLiteral("Status"), a.Status}},
                         true);
    key = static_cast<qint32>(id);
    return Added;
}

int AddParty(const DbConn& conn, PartyInfo& p, bool overwrite, qint32& key, ReservedKeys& keys)
{
    // The fields an update and a new record have in common; whatever must survive an update is
    // appended further down, for new records only.
    Fields fields{
        {QStringLiteral("PartyCode"), p.PartyCode},
        {QStringLiteral("Name"), p.Name},
        {QStringLiteral("PartyType"), p.PartyType},
        {QStringLiteral("ConPerson"), p.ConPerson},
        {QStringLiteral("BAddress"), p.BAddress},
        {QStringLiteral("SAddress"), p.SAddress},
        {QStringLiteral("TelNo"), p.TelNo},
        {QStringLiteral("FAXNo"), p.FAXNo},
        {QStringLiteral("Email"), p.Email},
        {QStringLiteral("WebURL"), p.WebURL},
        {QStringLiteral("CSTNo"), p.CSTNo},
        {QStringLiteral("SSTNo"), p.SSTNo},
        {QStringLiteral("PANNo"), p.PANNo},
        {QStringLiteral("TANNo"), p.TANNo},
        {QStringLiteral("ECCNo"), p.ECCNo},
        {QStringLiteral("CreditLimit"), p.CreditLimit.toString()},
        {QStringLiteral("CreditDays"), p.CreditDays.toString()},
        {QStringLiteral("Other"), p.Other},
        {QStringLiteral("Status"), p.Status},
        {QStringLiteral("AccID"), QString::number(p.AccID)},
        {QStringLiteral("LedgerAcc"), p.LedgerAcc},
    };
    // Customers and suppliers are the two kinds.
    const auto found = lookUp(conn,
                              QStringLiteral("SELECT MIN(CASE WHEN PartyType = ? THEN TabSrNo END), COUNT(*) FROM TAB_Parties "
                                             "WHERE PartyType IN ('C', 'S') AND Name = ?"),
                              {p.PartyType, p.Name}, p.Name, QStringLiteral("a party"));
    // The count covers customers and suppliers alone, so a party of some other type with the same
    // name neither matches nor raises.
    if (found) {
        // The group and the price list are the user's; the file has neither.
        if (overwrite) modData::StoreRecord(conn, QStringLiteral("Parties"), *found, fields, false);
        key = *found;
        return Updated;
    }
    const qint64 id = keys.take(QStringLiteral("TAB_Parties"));
    fields.append({QStringLiteral("PartyGroup"), p.PartyGroup});
    fields.append({QStringLiteral("PrcCatID"), QString::number(p.PrcCatID)});
    modData::StoreRecord(conn, QStringLiteral("Parties"), id, fields, true);
    key = static_cast<qint32>(id);
    return Added;
}

int AddItem(const DbConn& conn, ItemInfo& i, bool overwrite, qint32& key, ReservedKeys& keys)
{
    // NarrType is fixed to "I" because items share their table with narrations; lookUp separates
    // the two by the same value.
    Fields item{
        {QStringLiteral("Code"), i.Code},
        {QStringLiteral("ItemName"), i.ItemName},
        {QStringLiteral("NarrDesc"), i.NarrDesc},
        {QStringLiteral("ItemCat"), i.ItemCat},
        {QStringLiteral("NarrType"), QStringLiteral("I")},
        {QStringLiteral("Status"), i.Status},
    };
    const QString qty = i.MinimumQty.toString();
    const auto found = lookUp(conn,
                              QStringLiteral("SELECT MIN(CASE WHEN NarrType = 'I' THEN TabSrNo END), COUNT(*) FROM TAB_NarrMst "
                                             "WHERE ItemName = ?"),
                              {i.ItemName}, i.ItemName, QStringLiteral("a narration or item"));
    if (found) {
        if (overwrite) {
            // Register columns and accounts are the user's; the file has none.
            modData::StoreRecord(conn, QStringLiteral("NarrMst"), *found, item, false);
            // The stock row is found by its ItemID, since its own key need not equal the item's.
            const auto stock = keyOf(conn.scalarKept(QStringLiteral("SELECT MIN(TabSrNo) FROM TAB_ItemMST WHERE ItemID = ?"), {*found}));
            if (stock)
                modData::StoreRecord(conn, QStringLiteral("ItemMST"), *stock,
                                     {{QStringLiteral("Stockunit"), i.Stockunit}, {QStringLiteral("MinimumQty"), qty}}, false);
            else  // an item without its stock row gets one
                modData::StoreRecord(conn, QStringLiteral("ItemMST"), *found,
                                     {{QStringLiteral("ItemID"), QString::number(*found)},
                                      {QStringLiteral("Stockunit"), i.Stockunit},
                                      {QStringLiteral("MinimumQty"), qty}},
                                     true);
        }
        key = *found;
        return Updated;
    }
    const qint64 id = keys.take(QStringLiteral("TAB_NarrMst"));
    item.append({QStringLiteral("SRegCol"), i.SRegCol});
    item.append({QStringLiteral("PRegCol"), i.PRegCol});
    item.append({QStringLiteral("SAccID"), QString::number(i.SAccID)});
    item.append({QStringLiteral("PAccID"), QString::number(i.PAccID)});
    modData::StoreRecord(conn, QStringLiteral("NarrMst"), id, item, true);
    // The stock row takes the item's key as its own, so no key is reserved for TAB_ItemMST.
    modData::StoreRecord(conn, QStringLiteral("ItemMST"), id,
                         {{QStringLiteral("ItemID"), QString::number(id)},
                          {QStringLiteral("Stockunit"), i.Stockunit},
                          {QStringLiteral("MinimumQty"), qty}},
                         true);
    // Priorities an abandoned dialog left under the id are no item's.
    conn.executeKept(QStringLiteral("DELETE FROM SPPriority WHERE ItemID = ?"), {id});
    key = static_cast<qint32>(id);
    return Added;
}

void WriteSalesRate(const DbConn& conn, qint32 itemId, const QString& unit, const Decimal& rate)
{
    // Deleting before inserting keeps one rate per unit in category 1, however often the file is
    // imported. Rates of the same unit in other categories stay.
    conn.executeKept(QStringLiteral("DELETE FROM ITEMRates WHERE ItemID = ? AND PrcCatID = 1 AND UnitName = ?"), {itemId, unit});
    conn.executeKept(QStringLiteral("UPDATE ITEMRates SET DefaultFlag = '' WHERE ItemID = ?"), {itemId});
    conn.executeKept(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES (?, 1, ?, ?, '')"),
                     {itemId, unit, rate.toVariant()});
    // No category in the condition: the flag is set on the unit's rates in every category. If Box
    // was the default and Pcs has rates in categories 1 and 2, writing Pcs clears Box and marks
    // both Pcs rows.
    conn.executeKept(QStringLiteral("UPDATE ITEMRates SET DefaultFlag = 'Y' WHERE ItemID = ? AND UnitName = ?"), {itemId, unit});
}

QString AccountTypeFor(const QString& partyType)
{
    // Only "S" makes a supplier; any other value is treated as a customer, here and in
    // LedgerTypeFor.
    return partyType == u"S" ? QStringLiteral("Liability") : QStringLiteral("Asset");
}

QString LedgerTypeFor(const QString& partyType)
{
    return partyType == u"S" ? QStringLiteral("Supplier") : QStringLiteral("Customer");
}

namespace {

// Runs the row's writes in one transaction; a failure is logged under the
// procedure f names and gives Failed.
template <typename F>
int inRowTransaction(const DbConn& conn, ReservedKeys& keys, const QStringList& tables, F&& f)
{
    // The name stands for the reservation until f sets its own, so a failure in prepare is logged
    // under ReserveIds.
    QString procedure = QStringLiteral("ReserveIds");
    bool committed = false;
    int result = Failed;
    try {
        // Must come before the transaction opens: a rollback would otherwise take the reservation
        // back while the block still counted its keys as usable.
        keys.prepare(tables);
        TransactionScope tx(conn);
        result = f(procedure);
        tx.commit();
        // Set only once commit has returned, so a commit that raises counts as a rollback and the
        // keys are given out again.
        committed = true;
    } catch (...) {
        LogError(kSource, procedure);
        result = Failed;
    }
    // Reached on both paths; the list of taken keys must be empty before the next row starts.
    keys.rowEnded(committed);
    return result;
}

}  // namespace

int ImportPartyRow(const DbConn& conn, const PartyRow& row, ReservedKeys& keys)
{
    return inRowTransaction(conn, keys, {QStringLiteral("TAB_AccMst"), QStringLiteral("TAB_Parties")}, [&](QString& procedure) {
        // A copy, because the account fields are filled in here while the caller's row is const.
        PartyInfo p = row.party;
        // "CASH" exactly: the party posts to no account of its own.
        if (row.accountType != u"CASH") {
            procedure = QStringLiteral("AddAccount");
            AccountInfo a{QString(),
                          p.Name,
                          AccountTypeFor(p.PartyType),
                          LedgerTypeFor(p.PartyType),
                          QStringLiteral("N"),
                          QStringLiteral("ACTIVE")};
            qint32 accId = 0;
            // The account comes first, since the party stores its key. Its own result is dropped:
            // a new account for a party already there still gives Updated.
            AddAccount(conn, a, true, accId, keys);
            p.AccID = accId;
            p.LedgerAcc = QStringLiteral("Y");
        } else {
            // An account that already exists under the name is not touched; only the party's link
            // to it is cleared.
            p.AccID = 0;
            p.LedgerAcc = QStringLiteral("N");
        }
        procedure = QStringLiteral("AddParty");
        qint32 key = 0;
        return AddParty(conn, p, true, key, keys);
    });
}

int ImportItemRow(const DbConn& conn, const ItemRow& row, ReservedKeys& keys)
{
    return inRowTransaction(conn, keys, {QStringLiteral("TAB_NarrMst")}, [&](QString& procedure) {
        procedure = QStringLiteral("AddItem");
        ItemInfo i = row.item;
        qint32 key = 0;
        const int result = AddItem(conn, i, true, key, keys);
        // Needs the key AddItem has just set, for new and existing items alike. A null unit or a
        // missing rate leaves the item's rates as they are, while a rate of zero is written.
        if (!row.stockUnit.isNull() && row.salesRate) WriteSalesRate(conn, key, row.stockUnit, *row.salesRate);
        return result;
    });
}

const QList<QPair<QString, QString>>& StoredFields()
{
    static const QList<QPair<QString, QString>> fields = [] {
        QList<QPair<QString, QString>> out;
        auto add = [&](const char* table, std::initializer_list<const char*> names) {
            for (const char* n : names) out.append({QString::fromLatin1(table), QString::fromLatin1(n)});
        };
        // Each field the add operations pass to StoreRecord has to be listed; one left out would
        // go unnoticed by CatalogueFault. ITEMRates and SPPriority are absent because they are
        // written by plain statements.
        add("AccMst", {"Code", "Name", "AccountType", "LedgerType", "IsSystemAccount", "Status"});
        add("Parties", {"PartyCode", "Name", "PartyType", "PartyGroup", "PrcCatID", "ConPerson", "BAddress", "SAddress", "TelNo",
                        "FAXNo", "Email", "WebURL", "CSTNo", "SSTNo", "PANNo", "TANNo", "ECCNo", "CreditLimit", "CreditDays",
                        "Other", "Status", "AccID", "LedgerAcc"});
        add("NarrMst", {"Code", "ItemName", "NarrDesc", "ItemCat", "SRegCol", "PRegCol", "NarrType", "Status", "SAccID", "PAccID"});
        add("ItemMST", {"ItemID", "Stockunit", "MinimumQty"});
        return out;
    }();
    return fields;
}

QString CatalogueFault(const DbConn& conn)
{
    // Both sides are put in lower case, as in "accmst.name", so spelling differences do not
    // matter. A field described with a type that is not stored counts as missing.
    QSet<QString> described;
    for (const catalogue::FieldDef& f : catalogue::allFields(conn))
        if (isStoredType(fieldTypeOf(f.type, TypeSpelling::Exact, TypeAliases::None)))
            described.insert(f.tabName.toLower() + u'.' + f.name.toLower());
    QStringList missing;
    for (const auto& [table, field] : StoredFields())
        if (!described.contains(table.toLower() + u'.' + field.toLower())) missing << QStringLiteral("TAB_") + table + u'.' + field;
    if (missing.isEmpty()) return {};
    return QStringLiteral("The fields %1 are not described in FIELDS.").arg(missing.join(QStringLiteral(", ")));
}

}  // namespace ImportData
