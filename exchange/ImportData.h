#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The master import: a supplier, customer or item of the import file into
// the masters of the open year. Each add operation looks its master up by
// name within its kind and adds or overwrites it; each row import writes
// its records in one transaction.
namespace ImportData {

// What an add operation or a row import did.
enum Result : int { Failed = 0, Added = 1, Updated = 2 };

struct AccountInfo {
    QString Code, Name, AccountType, LedgerType, IsSystemAccount, Status;
};

struct PartyInfo {
    QString PartyCode, PartyType, Name, PartyGroup;
    qint32 PrcCatID = 0;
    QString ConPerson, BAddress, SAddress, TelNo, FAXNo, Email, WebURL, CSTNo, SSTNo, PANNo, TANNo, ECCNo;
    ovik::Decimal CreditLimit, CreditDays;
    QString Other, Status;
    qint32 AccID = 0;    // the party's ledger account; 0 for none
    QString LedgerAcc;   // "Y" with an account of its own, else "N"
};

struct ItemInfo {
    QString ItemName, NarrDesc, SRegCol, PRegCol, Code, ItemCat, Status;
    qint32 SAccID = 0, PAccID = 0;
    QString Stockunit;
    ovik::Decimal MinimumQty;
};

// New keys for a run: reserved a block at a time before a row's
// transaction (so that the reservation is seen by other users at once),
// taken inside it, given back when the run ends. A rolled-back row's keys
// are taken again.
class ReservedKeys {
public:
    ReservedKeys(ovik::DbConn conn, QString userName) : conn_(std::move(conn)), user_(std::move(userName)) {}
    ~ReservedKeys();
    ReservedKeys(const ReservedKeys&) = delete;
    ReservedKeys& operator=(const ReservedKeys&) = delete;
    // Outside a transaction: a key ready in each table.
    void prepare(const QStringList& tables);
    // The next key of the table; raises when none was prepared.
    qint64 take(const QString& table);
    // After the row's transaction.
    void rowEnded(bool committed);

private:
    struct Block {
        qint64 first = 0, last = -1, next = 0;
        QList<qint64> returned;
        bool empty() const { return returned.isEmpty() && next > last; }
    };
    ovik::DbConn conn_;
    QString user_;
    QHash<QString, Block> blocks_;
    QList<QPair<QString, qint64>> taken_;
};

// Look the master up by name within its kind (accounts by LedgerType,
// parties by PartyType, items as NarrType "I"): none gives a new record
// under a reserved key (Added), one is overwritten when overwrite is set
// (Updated either way). An update writes only what the import feeds and
// the fixed values: an account keeps its Code, a party its PartyGroup and
// PrcCatID, an item its register columns and accounts. A name held by a
// master of another kind, or any failure, raises; the caller's transaction
// then rolls back. key gets the master's key.
int AddAccount(const ovik::DbConn& conn, AccountInfo& info, bool overwrite, qint32& key, ReservedKeys& keys);
int AddParty(const ovik::DbConn& conn, PartyInfo& info, bool overwrite, qint32& key, ReservedKeys& keys);
int AddItem(const ovik::DbConn& conn, ItemInfo& info, bool overwrite, qint32& key, ReservedKeys& keys);

// The item's sales rate for price category 1 in its stock unit: the old
// rate of that unit goes, no rate stays the default but the unit's.
void WriteSalesRate(const ovik::DbConn& conn, qint32 itemId, const QString& unit, const ovik::Decimal& rate);

// One row of the file, read: a supplier or customer ("S" or "C") with its
// AccountType, or an item with its sales rate (null when the row has none).
struct PartyRow {
    PartyInfo party;
    QString accountType;
};
struct ItemRow {
    ItemInfo item;
    QString stockUnit;  // as the row gives it; null for NULL
    std::optional<ovik::Decimal> salesRate;
};

// The row imports: every write of the row in one transaction, committed
// or rolled back whole. A failure is logged under ImportData and the
// procedure, and gives Failed.
int ImportPartyRow(const ovik::DbConn& conn, const PartyRow& row, ReservedKeys& keys);
int ImportItemRow(const ovik::DbConn& conn, const ItemRow& row, ReservedKeys& keys);

// Where a party of the kind posts: its account's type and ledger type.
QString AccountTypeFor(const QString& partyType);
QString LedgerTypeFor(const QString& partyType);

// The (table without "TAB_", field) pairs the import stores through the
// record store. The year's catalogue must describe each of them.
const QList<QPair<QString, QString>>& StoredFields();
// What the year lacks to take the import ("" when nothing).
QString CatalogueFault(const ovik::DbConn& conn);

}  // namespace ImportData
