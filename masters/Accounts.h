#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Ledger accounts: the TAB_AccMst row, its one opening-balance posting
// ("OPBAL", DocID 0) and its custom fields; reading, looking up and saving
// them without a window.
namespace ovik::masters {

struct AccountDetails {
    qint64 id = 0;
    QString code;
    QString name;
    QString ledgerType;  // LedgerTypes.LedgerType as picked
    QString group;       // Groups.GroupName as picked
    bool active = true;
    Decimal opBalance;
    QString opSign;      // "Dr", "Cr" or ""
};

// The account with its opening balance (0 and "" when it has none);
// nullopt when there is no such account.
std::optional<AccountDetails> ReadAccount(const DbConn& conn, qint64 id);

// The first other account whose code, or name, is the whole trimmed value,
// letter case aside; nullopt for an empty value or none.
enum class AccountKey { Code, Name };
std::optional<qint64> FindOtherAccount(const DbConn& conn, AccountKey key, const QString& value, qint64 id);
// True when another account has the name (the column's own comparison).
bool IsDuplicateAccountName(const DbConn& conn, const QString& name, qint64 id);

// The account type accounts of the ledger type get; "Asset" for none.
QString AccountTypeOf(const DbConn& conn, const QString& ledgerType);

// Writes the account (a new row when add, marked no system account), its
// opening-balance row (made when missing, else rewritten) and its custom
// fields (name, value) in one transaction. Refuses (SaveRefused) a name in
// use; an edit of an account that is gone raises "This record no longer
// exists."; other failures raise; nothing is kept of a failed save.
void SaveAccount(const DbConn& conn, const AccountDetails& d, bool add, const QList<QPair<QString, QString>>& custom);

// The account's own opening-balance row (a delete takes it along).
void DeleteOpeningBalance(const DbConn& conn, qint64 id);

}  // namespace ovik::masters
