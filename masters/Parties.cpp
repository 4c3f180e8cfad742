/*
 * Reads, checks and saves parties together with the ledger account and opening balance of those on
 * credit. ReadParty() gathers one party from four tables into a PartyDetails. SaveParty() writes
 * such a record back in a single transaction: the account first, then the opening balance, then
 * the party row that points at the account. Its name checks appear twice, before the writes and in
 * the second callback. NewPartyFromForm() writes no party itself; it checks the user's rights,
 * reserves an id and opens the dialog with it.
 */
#include "Parties.h"
#include "MasterNames.h"

#include "Accounts.h"
#include "MasterCommands.h"
#include "MasterDialog.h"
#include "MasterDispatch.h"
#include "MasterSave.h"
#include "Messages.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Session.h"
#include "StoredValues.h"
#include "Transaction.h"
#include "WindowKeys.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace ovik::masters {

namespace {

const QString kParties = QStringLiteral("Parties");
const QString kAccounts = QStringLiteral("TAB_AccMst");
const QString kDuplicate = QStringLiteral("This Party already exists.");
const QString kAccountDuplicate = QStringLiteral("This Account already exists.");

using stored::textOf;

QString statusOf(bool active)
{
    return active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE");
}

}  // namespace

// Takes the first letter in upper case, so "customer" also gives "C"; an empty kind gives an empty
// code.
QString PartyTypeOf(const QString& kind)
{
    return kind.left(1).toUpper();
}

std::optional<PartyDetails> ReadParty(const DbConn& conn, qint64 id)
{
    // LEFT JOIN keeps a party whose PrcCatID names no category; the joined name is then NULL.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TAB_Parties.*, PrcCats.PrcCatName AS JoinedPrcCatName FROM TAB_Parties "
                                           "LEFT JOIN PrcCats ON TAB_Parties.PrcCatID = PrcCats.PrcCatID "
                                           "WHERE TAB_Parties.TabSrNo = ?"),
                            {id});
    if (!q.next()) return std::nullopt;
    const QSqlRecord r = q.record();
    auto t = [&](const char* c) { return textOf(r.value(QLatin1String(c))); };
    PartyDetails d;
    d.id = id;
    const QString type = t("PartyType");
    d.kind = type == QStringLiteral("C") ? QStringLiteral("Customer") : type == QStringLiteral("S") ? QStringLiteral("Supplier") : QString();
    d.code = t("PartyCode");
    d.name = t("Name");
    d.group = t("PartyGroup");
    d.prcCatId = r.value(QStringLiteral("PrcCatID")).toLongLong();
    d.prcCatName = t("JoinedPrcCatName");
    d.conPerson = t("ConPerson");
    d.bAddress = t("BAddress");
    d.sAddress = t("SAddress");
    d.telNo = t("TelNo");
    d.faxNo = t("FAXNo");
    d.email = t("Email");
    d.webUrl = t("WebURL");
    d.cstNo = t("CSTNo");
    d.sstNo = t("SSTNo");
    d.panNo = t("PANNo");
    d.tanNo = t("TANNo");
    d.eccNo = t("ECCNo");
    d.creditLimit = Decimal::fromVariant(r.value(QStringLiteral("CreditLimit")));
    d.creditDays = Decimal::fromVariant(r.value(QStringLiteral("CreditDays")));
    d.other = t("Other");
    const QVariant status = r.value(QStringLiteral("Status"));
    // A NULL status counts as active; a text other than ACTIVE does not.
    d.active = status.isNull() || status.toString() == QStringLiteral("ACTIVE");
    d.credit = t("LedgerAcc") == QStringLiteral("Y");
    d.accId = r.value(QStringLiteral("AccID")).toLongLong();
    if (d.accId != 0) {
        QSqlQuery a = conn.exec(QStringLiteral("SELECT Code, AccGroup FROM TAB_AccMst WHERE TabSrNo = ?"), {d.accId});
        if (a.next()) {
            d.accCode = textOf(a.value(0));
            d.accGroup = textOf(a.value(1));
        } else {
            // The account row is gone, so the party is treated as having none: saving it on credit
            // then reserves a new account id.
            d.accId = 0;
        }
    }
    QSqlQuery o = conn.exec(QStringLiteral("SELECT Amount, AccSign FROM ACCPST WHERE DocSName = 'OPBAL' AND DocID = 0 AND AccID = ?"),
                            {d.accId});
    if (o.next()) {
        // A NULL amount or sign keeps the default from PartyDetails, which is "Dr" for the sign.
        if (!o.value(0).isNull()) d.opening = Decimal::fromVariant(o.value(0));
        if (!o.value(1).isNull()) d.openingSign = o.value(1).toString();
    }
    return d;
}

std::optional<qint64> FindOtherParty(const DbConn& conn, const QString& kind, PartyKey key, const QString& value, qint64 id)
{
    // A column name cannot be bound, so one of two fixed names goes into the text; the value
    // itself is bound.
    const QString column = key == PartyKey::Code ? QStringLiteral("PartyCode") : QStringLiteral("Name");
    const QVariant v = conn.scalar(QStringLiteral("SELECT MIN(TabSrNo) FROM TAB_Parties WHERE PartyType = ? AND UPPER(") + column +
                                       QStringLiteral(") = UPPER(?) AND TabSrNo <> ?"),
                                   {PartyTypeOf(kind), value.trimmed(), id});
    // MIN over no rows gives one NULL, not an empty result, so NULL means there is no other party.
    // Of several matches the lowest TabSrNo is returned.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toLongLong();
}

bool IsDuplicatePartyName(const DbConn& conn, const QString& kind, const QString& name, qint64 id)
{
    // Compares the name in the form SaveParty() stores, without the UPPER that FindOtherParty()
    // uses. The type is part of the test, so this check lets a customer and a supplier share a
    // name. Leaving out the party's own id lets an edit keep its name.
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Parties WHERE Name = ? AND PartyType = ? AND TabSrNo <> ?"),
                       {masternames::stored(name), PartyTypeOf(kind), id})
               .toInt() > 0;
}

qint64 SaveParty(const DbConn& conn, const PartyDetails& d, bool add, const QList<QPair<QString, QString>>& custom,
                 const QString& userName)
{
    const QString name = masternames::stored(d.name);
    const QString status = statusOf(d.active);
    // A new account's id is reserved before the transaction, so that no
    // other user's save can take it meanwhile.
    std::optional<modData::ReservedId> reserved;
    // The reservation is a local of the function, not of the callback, so it outlasts the
    // transaction.
    if (d.credit && d.accId == 0) reserved.emplace(conn, kAccounts, userName);
    // Three cases: on credit without an account, the reserved id; on credit with one, that
    // account's id; not on credit, d.accId as it came, 0 included. In the last case the account
    // and opening rows are left alone, while AccID is still stored beside LedgerAcc "N".
    const qint64 accId = reserved ? reserved->id() : d.accId;
    // The party's ledger account carries its name, and an account name is
    // one account's only: a customer and a supplier of one name cannot both
    // keep a ledger account.
    const auto accountTaken = [&] { return d.credit && IsDuplicateAccountName(conn, name, accId); };
    refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            if (IsDuplicatePartyName(conn, d.kind, name, d.id)) Refuse(kDuplicate, QStringLiteral("Dulicate Entry."), QStringLiteral("txtName"));
            if (accountTaken()) Refuse(kAccountDuplicate, QStringLiteral("Dulicate Entry."), QStringLiteral("txtName"));
            if (d.credit) {
                const QString type = PartyTypeOf(d.kind);
                // For another kind the value stays invalid, and the AccountType update below is
                // skipped, leaving the column as it is.
                const QVariant accountType = type == QStringLiteral("C")   ? QVariant(QStringLiteral("Asset"))
                                             : type == QStringLiteral("S") ? QVariant(QStringLiteral("Liability"))
                                                                           : QVariant();
                // Both statements below bind this one list, so their question marks must keep its
                // order: code, name, ledger type, status, group, id. The id comes last because the
                // UPDATE needs it in its WHERE.
                const QVariantList row{d.accCode.trimmed(), name, d.kind, status, d.accGroup.trimmed(), accId};
                // An update must change exactly one row. If the account has gone, the count is 0
                // and the save raises, so the party row is not written either.
                if (d.accId != 0) {
                    // A loaded account that has gone meanwhile is made again under its id.
                    if (conn.execute(QStringLiteral("UPDATE TAB_AccMst SET Code = ?, Name = ?, LedgerType = ?, IsSystemAccount = 'N', "
                                                    "Status = ?, AccGroup = ? WHERE TabSrNo = ?"),
                                     row) != 1)
                        Raise(err::RecordDeleted, QStringLiteral("dlgParty"), QStringLiteral("This record no longer exists."));
                } else {
                    conn.execute(QStringLiteral("INSERT INTO TAB_AccMst (Code, Name, LedgerType, IsSystemAccount, Status, AccGroup, "
                                                "TabSrNo) VALUES (?, ?, ?, 'N', ?, ?, ?)"),
                                 row);
                }
                if (accountType.isValid())
                    conn.execute(QStringLiteral("UPDATE TAB_AccMst SET AccountType = ? WHERE TabSrNo = ?"), {accountType, accId});
                // Amount, sign and account id in this order fit both the UPDATE and the INSERT.
                const QVariantList opening{d.opening.toVariant(), d.openingSign.trimmed(), accId};
                // Update first, insert on a count of 0: the first save on credit creates the
                // opening row, later ones change it.
                if (conn.execute(QStringLiteral("UPDATE ACCPST SET Amount = ?, AccSign = ? "
                                                "WHERE DocSName = 'OPBAL' AND DocID = 0 AND AccID = ?"),
                                 opening) == 0)
                    conn.execute(QStringLiteral("INSERT INTO ACCPST (Amount, AccSign, AccID, DocSName, DocID, SrNo, ChargeType, NarrID, "
                                                "RecnlFlg, Remark) VALUES (?, ?, ?, 'OPBAL', 0, 0, '', 0, '', '')"),
                                 opening);
            }
            // Values go as text, numbers included. AccID is the id settled above, so a new account
            // and its party carry the same number.
            QList<QPair<QString, QString>> fields{
                {QStringLiteral("PartyCode"), d.code.trimmed()},
                {QStringLiteral("PartyType"), PartyTypeOf(d.kind)},
                {QStringLiteral("Name"), name},
                {QStringLiteral("PartyGroup"), d.group.trimmed()},
                {QStringLiteral("PrcCatID"), QString::number(d.prcCatId)},
                {QStringLiteral("ConPerson"), d.conPerson.trimmed()},
                {QStringLiteral("BAddress"), d.bAddress.trimmed()},
                {QStringLiteral("SAddress"), d.sAddress.trimmed()},
                {QStringLiteral("TelNo"), d.telNo.trimmed()},
                {QStringLiteral("FAXNo"), d.faxNo.trimmed()},
                {QStringLiteral("Email"), d.email.trimmed()},
                {QStringLiteral("WebURL"), d.webUrl.trimmed()},
                {QStringLiteral("CSTNo"), d.cstNo.trimmed()},
                {QStringLiteral("SSTNo"), d.sstNo.trimmed()},
                {QStringLiteral("PANNo"), d.panNo.trimmed()},
                {QStringLiteral("TANNo"), d.tanNo.trimmed()},
                {QStringLiteral("ECCNo"), d.eccNo.trimmed()},
                {QStringLiteral("CreditLimit"), d.creditLimit.toString()},
                {QStringLiteral("CreditDays"), d.creditDays.toString()},
                {QStringLiteral("Other"), d.other.trimmed()},
                {QStringLiteral("Status"), status},
                {QStringLiteral("AccID"), QString::number(accId)},
                {QStringLiteral("LedgerAcc"), d.credit ? QStringLiteral("Y") : QStringLiteral("N")},
            };
            fields.append(custom);
            modData::StoreRecord(conn, kParties, d.id, fields, add);
            tx.commit();
        },
        [&] {
            // The party name is tested first, so when both names are taken the party message wins.
            // False means that neither name is in use.
            const bool party = IsDuplicatePartyName(conn, d.kind, name, d.id);
            // Another user's account took the name meanwhile.
            if (!party && accountTaken()) Refuse(kAccountDuplicate, QStringLiteral("Dulicate Entry."), QStringLiteral("txtName"));
            return party;
        },
        kDuplicate, QStringLiteral("txtName"));
    return accId;
}

bool NewPartyFromForm(const QString& kind, const QString& name)
{
    // A kind other than "Supplier" uses the customers' list.
    const QString lst = kind == QStringLiteral("Supplier") ? QStringLiteral("Suppliers") : QStringLiteral("Customers");
    const DbConn conn = cnCompany();
    const shell::Session& session = shell::Session::instance();
    // Rights are checked before an id is reserved, so a refusal uses up none.
    if (!ReadMasterRights(conn, session.user().id, session.module().id, lst).add) {
        MsgBox(QStringLiteral("You are not allowed to add a ") + kind + QStringLiteral("."), MsgIcon::Critical, MsgButtons::Ok,
               AppTitle);
        return false;
    }
    // The reservation lasts until open() has returned.
    const modData::ReservedId reserved(conn, QStringLiteral("TAB_Parties"), session.user().name);
    QVariantMap a = dialogArgs(conn, dispatchFor(lst), lst, reserved.id(), true);
    if (!name.isEmpty()) {
        MasterDialogArgs m = MasterDialogArgs::fromArgs(a);
        // The name is added after the settings dialogArgs() made, which stay in place.
        m.settings.append({QStringLiteral("txtName"), name});
        a = m.toArgs();
    }
    return shell::WindowRegistry::instance().open(keys::dlgParty, a);
}

}  // namespace ovik::masters
