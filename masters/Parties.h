#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Customers and suppliers (TAB_Parties) with a credit party's ledger
// account (TAB_AccMst) and opening balance (ACCPST 'OPBAL'): reading,
// looking up and saving them without a window.
namespace ovik::masters {

// "Customer" -> "C", "Supplier" -> "S": the stored PartyType.
QString PartyTypeOf(const QString& kind);

struct PartyDetails {
    qint64 id = 0;
    QString kind;  // "Customer" or "Supplier"
    QString code, name, group;
    qint64 prcCatId = 0;  // 0: none
    QString prcCatName;
    QString conPerson, bAddress, sAddress, telNo, faxNo, email, webUrl;
    QString cstNo, sstNo, panNo, tanNo, eccNo;
    Decimal creditLimit;
    Decimal creditDays;
    QString other;
    bool active = true;
    bool credit = false;  // LedgerAcc 'Y'
    qint64 accId = 0;     // 0: no account of its own
    QString accCode, accGroup;
    Decimal opening;
    QString openingSign = QStringLiteral("Dr");
};

// The party with its account (an AccID naming no account reads as 0) and
// the account's first opening balance; nullopt when there is no row.
std::optional<PartyDetails> ReadParty(const DbConn& conn, qint64 id);

// The first other party of the kind whose code, or name, is the value,
// letter case aside.
enum class PartyKey { Code, Name };
std::optional<qint64> FindOtherParty(const DbConn& conn, const QString& kind, PartyKey key, const QString& value, qint64 id);
// True when another party of the kind has the name.
bool IsDuplicatePartyName(const DbConn& conn, const QString& kind, const QString& name, qint64 id);

// Writes, in one transaction: for a credit party its account (a new one
// under an id reserved for the save and released after it) and its
// opening balance; the party; its custom fields (name, value). Returns the
// party's account id. Refuses a name in use (SaveRefused); an edit of a
// party that is gone raises "This record no longer exists."; nothing is
// kept of a failed save.
qint64 SaveParty(const DbConn& conn, const PartyDetails& d, bool add, const QList<QPair<QString, QString>>& custom,
                 const QString& userName);

// A new party from another master's form (the vehicle dialog): the user
// must be granted New on the kind's list; the id is reserved, not locked;
// name, when given, is put into the name box. False when nothing opened.
bool NewPartyFromForm(const QString& kind, const QString& name = {});

}  // namespace ovik::masters
