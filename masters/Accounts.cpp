/*
 * Reads, checks and saves accounts in TAB_AccMst together with their opening balance, which is
 * kept apart as the ACCPST row with DocSName 'OPBAL' and DocID 0. SaveAccount converts the name
 * once and passes it to writeAccount, which writes the account, its balance and any custom fields
 * in one TransactionScope. The functions take the connection from the caller and keep no state
 * between calls.
 */
#include "Accounts.h"
#include "MasterNames.h"

#include "MasterSave.h"
#include "RecordStore.h"
#include "StoredValues.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

namespace {

// Used by the check in writeAccount and by SaveAccount, so both report a duplicate in the same
// words.
const QString kDuplicate = QStringLiteral("This Account already exists.");

using stored::textOf;

}  // namespace

std::optional<AccountDetails> ReadAccount(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT Code, Name, LedgerType, AccGroup, Status FROM TAB_AccMst WHERE TabSrNo = ?"), {id});
    if (!q.next()) return std::nullopt;
    AccountDetails d;
    d.id = id;
    d.code = textOf(q.value(0));
    d.name = textOf(q.value(1));
    d.ledgerType = textOf(q.value(2));
    d.group = textOf(q.value(3));
    // A null status counts as active; any text other than exactly "ACTIVE" does not.
    d.active = q.value(4).isNull() || q.value(4).toString() == QStringLiteral("ACTIVE");
    QSqlQuery b = conn.exec(QStringLiteral("SELECT Amount, AccSign FROM ACCPST WHERE DocSName = 'OPBAL' AND DocID = 0 AND AccID = ?"), {id});
    // Without an opening-balance row the account is still returned, with the defaults of
    // AccountDetails for amount and sign.
    if (b.next()) {
        d.opBalance = Decimal::fromVariant(b.value(0));
        d.opSign = textOf(b.value(1));
    }
    return d;
}

std::optional<qint64> FindOtherAccount(const DbConn& conn, AccountKey key, const QString& value, qint64 id)
{
    const QString v = value.trimmed();
    if (v.isEmpty()) return std::nullopt;
    // The column name goes into the SQL text, but it is one of two constants picked by the key,
    // not text from the caller.
    const QString column = key == AccountKey::Code ? QStringLiteral("Code") : QStringLiteral("Name");
    // MIN yields the lowest matching number, or null when there is none. If accounts 7 and 12
    // share the code, asking for 7 gives 12, because an account does not count as its own double.
    const QVariant found = conn.scalar(QStringLiteral("SELECT MIN(TabSrNo) FROM TAB_AccMst WHERE ") + column + QStringLiteral(" = ") +
                                           conn.dialect().caseInsensitiveText(QStringLiteral("?")) +
                                           QStringLiteral(" AND TabSrNo <> ?"),
                                       {v, id});
    if (found.isNull() || !found.isValid()) return std::nullopt;
    return found.toLongLong();
}

bool IsDuplicateAccountName(const DbConn& conn, const QString& name, qint64 id)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_AccMst WHERE Name = ? AND TabSrNo <> ?"), {masternames::stored(name), id}).toInt() > 0;
}

QString AccountTypeOf(const DbConn& conn, const QString& ledgerType)
{
    const QVariant t = conn.scalar(QStringLiteral("SELECT AccountType FROM LedgerTypes WHERE LedgerType = ?"), {ledgerType.trimmed()});
    // An invalid result falls back to "Asset".
    if (!t.isValid()) return QStringLiteral("Asset");
    return textOf(t);
}

namespace {

void writeAccount(const DbConn& conn, const AccountDetails& d, const QString& name, bool add,
                  const QList<QPair<QString, QString>>& custom)
{
    TransactionScope tx(conn);
    // Tested before the first write. The account's own number is left out, so saving it under an
    // unchanged name is no duplicate.
    if (IsDuplicateAccountName(conn, name, d.id)) Refuse(kDuplicate, QStringLiteral("Dulicate Entry."), QStringLiteral("txtAccountName"));
    // Both statements below bind this list, so its order must fit the two of them. The number
    // stands last because the UPDATE needs it in its WHERE clause; the INSERT names TabSrNo after
    // the other bound columns to match.
    const QVariantList row{d.code.trimmed(),
                           name,
                           d.group.trimmed(),
                           d.ledgerType.trimmed(),
                           d.active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"),
                           AccountTypeOf(conn, d.ledgerType),
                           d.id};
    if (add) {
        // Only a new account is marked as made by the user; an edit keeps
        // what a system account is.
        conn.execute(QStringLiteral("INSERT INTO TAB_AccMst (Code, Name, AccGroup, LedgerType, Status, AccountType, TabSrNo, "
                                    "IsSystemAccount) VALUES (?, ?, ?, ?, ?, ?, ?, 'N')"),
                     row);
    } else if (conn.execute(QStringLiteral("UPDATE TAB_AccMst SET Code = ?, Name = ?, AccGroup = ?, LedgerType = ?, Status = ?, "
                                           "AccountType = ? WHERE TabSrNo = ?"),
                            row) != 1) {
        // An edit must hit exactly one row. This stops the save before a balance is written for an
        // account that is gone.
        Raise(err::RecordDeleted, QStringLiteral("dlgAccount"), QStringLiteral("This record no longer exists."));
    }
    // One opening-balance row per account, written whatever the amount.
    const QVariant amount = d.opBalance.toVariant();
    const QString sign = d.opSign.trimmed();
    // Tries the update first and inserts when no row was hit. The binds differ in order: the
    // update takes amount, sign, account, the insert amount, account, sign.
    if (conn.execute(QStringLiteral("UPDATE ACCPST SET Amount = ?, AccSign = ? WHERE DocSName = 'OPBAL' AND DocID = 0 AND AccID = ?"),
                     {amount, sign, d.id}) == 0)
        conn.execute(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, RecnlFlg, Remark, Amount, AccID, "
                                    "AccSign) VALUES ('OPBAL', 0, 0, '', 0, 0, '', ?, ?, ?)"),
                     {amount, d.id, sign});
    if (!custom.isEmpty()) modData::StoreRecord(conn, QStringLiteral("AccMst"), d.id, custom, false);
    // The commit comes after the custom fields, so account, balance and custom values take effect
    // together.
    tx.commit();
}

}  // namespace

void SaveAccount(const DbConn& conn, const AccountDetails& d, bool add, const QList<QPair<QString, QString>>& custom)
{
    // Converted once here, so that the write and the duplicate test handed over below work with
    // the same text.
    const QString name = masternames::stored(d.name);
    refusingDuplicates(
        conn, [&] { writeAccount(conn, d, name, add, custom); },
        [&] { return IsDuplicateAccountName(conn, name, d.id); }, kDuplicate, QStringLiteral("txtAccountName"));
}

// Removes the opening balance alone: other ACCPST rows of the account and the account itself stay.
// An account without such a row is not treated as an error here.
void DeleteOpeningBalance(const DbConn& conn, qint64 id)
{
    conn.execute(QStringLiteral("DELETE FROM ACCPST WHERE DocSName = 'OPBAL' AND DocID = 0 AND AccID = ?"), {id});
}

}  // namespace ovik::masters
