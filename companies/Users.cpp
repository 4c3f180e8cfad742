#include "Users.h"

#include "Catalogue.h"
#include "Conversions.h"
#include "DbAdmin.h"
#include "DocTypes.h"
#include "FinancialYears.h"
#include "OvikError.h"
#include "PasswordHash.h"
#include "RecordStore.h"
#include "Transaction.h"

#include <QHash>
#include <memory>
#include <vector>

namespace ovik::companies {

namespace {

const QString kRoleRefused = QStringLiteral("At least one user must keep the User Roles right.");

// Users other than this one who hold the User Roles right (right 4).
int otherRoleHolders(const DbConn& sys, qint32 userId)
{
    return sys.scalar(QStringLiteral("SELECT COUNT(*) FROM USRS WHERE UserID <> ? AND SUBSTR(CompGrant, 4, 1) = '1'"),
                      {userId})
        .toInt();
}

// The offered items of each menu type but the masters' and the document
// types' (read through their catalogues): id, caption, table, condition.
struct Catalogue {
    const char* id;
    const char* caption;
    const char* table;
    const char* offered;
};
constexpr int kMasterMenuType = 2;
constexpr int kDocTypeMenuType = 4;
const Catalogue kCatalogues[] = {
    {"MenuID", "MenuCaption", "OTHMST", "ParentMenu = 'Admin' AND Enable = 1"},
    {},
    {"MenuID", "MenuCaption", "OTHMST", "ParentMenu = 'System' AND Enable = 1"},
    {},
    {"RPTID", "RptCaption", "RPTMST", "CallFrom <> 'D' AND IsVisible = 1"},
};

// The items offered under menuType, by caption, then id.
QList<RightsItem> offeredItems(const DbConn& year, int menuType)
{
    QList<RightsItem> out;
    if (menuType == kMasterMenuType) {
        for (const catalogue::MasterDef& m : catalogue::allMasters(year))
            if (m.visible && !m.index.isNull()) out << RightsItem{m.index.toInt(), m.caption, QString()};
        return out;
    }
    if (menuType == kDocTypeMenuType) {
        for (const doctypes::DocTypeName& t : doctypes::enabledTypes(year)) out << RightsItem{t.DocID, t.DocName, QString()};
        return out;
    }
    const Catalogue& c = kCatalogues[menuType - 1];
    const QString id = QLatin1String(c.id);
    const QString caption = QLatin1String(c.caption);
    QSqlQuery q = year.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %2, %1")
                                .arg(id, caption, QLatin1String(c.table), QLatin1String(c.offered)));
    while (q.next()) out << RightsItem{q.value(0).toInt(), q.value(1).toString(), QString()};
    return out;
}

}  // namespace

QList<UserRow> ListUsers(const DbConn& sys)
{
    QList<UserRow> out;
    QSqlQuery q = sys.exec(QStringLiteral("SELECT UserID, UserName FROM USRS ORDER BY UserID"));
    while (q.next()) out << UserRow{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

std::optional<UserRow> ReadUserRow(const DbConn& sys, qint32 userId)
{
    QSqlQuery q = sys.exec(QStringLiteral("SELECT UserID, UserName FROM USRS WHERE UserID = ?"), {userId});
    if (!q.next()) return std::nullopt;
    return UserRow{q.value(0).toInt(), q.value(1).toString()};
}

QString ReadCompGrant(const DbConn& sys, qint32 userId)
{
    const QVariant v = sys.scalar(QStringLiteral("SELECT CompGrant FROM USRS WHERE UserID = ?"), {userId});
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

qint32 ReserveUserId(const DbConn& sys, const QString& owner)
{
    return static_cast<qint32>(modData::ReserveId(sys, QStringLiteral("USRS"), owner, QStringLiteral("UserID")));
}

void ReleaseUserId(const DbConn& sys, qint32 id)
{
    modData::ReleaseId(sys, QStringLiteral("USRS"), id);
}

QList<bool> CompGrantFlags(const QString& compGrant)
{
    QList<bool> flags;
    for (int n = 0; n < 9; ++n) flags << (n < compGrant.size() && compGrant[n] == u'1');
    return flags;
}

QString CompGrantText(const QList<bool>& flags)
{
    QString s(9, u'0');
    for (int n = 0; n < 9 && n < flags.size(); ++n)
        if (flags[n]) s[n] = u'1';
    return s;
}

QString RightsYear::text() const
{
    auto span = [](const QDate& d) { return QString::number(d.month()) + u'/' + QString::number(d.year()); };
    return compName + QStringLiteral("  (") + span(from) + QStringLiteral(" To ") + span(to) + u')';
}

QList<RightsYear> RightsYears(const DbConn& sys, qint32 userId)
{
    QSqlQuery q = sys.exec(QStringLiteral("SELECT f.FYID, c.CompName, f.FYFrom, f.FYTo, "
                                          "(SELECT COUNT(*) FROM COMPUSRS u WHERE u.FYID = f.FYID AND u.UserID = ?) "
                                          "FROM COMPFY f JOIN COMP c ON c.CompSName = f.CompSName "
                                          "WHERE f.Deleted = 0 ORDER BY f.CompSName, f.FYID"),
                           {userId});
    QList<RightsYear> out;
    while (q.next()) {
        RightsYear y;
        y.fyid = q.value(0).toInt();
        y.compName = q.value(1).toString();
        y.from = modData::DateFromDb(q.value(2));
        y.to = modData::DateFromDb(q.value(3));
        y.access = q.value(4).toInt() > 0;
        out << y;
    }
    return out;
}

ConnectionSpec YearConnection(const DbConn& sys, qint32 fyid)
{
    return ConnectionSpec{YearServer(sys, fyid), QStringLiteral("DB") + QString::number(fyid)};
}

QList<RightsModule> RightsModules(const DbConn& year, qint32 userId)
{
    QSqlQuery q = year.exec(QStringLiteral("SELECT m.MODID, m.ModName, (SELECT COUNT(*) FROM MODUSRS r WHERE r.UserID = ? "
                                           "AND r.MenuType = 0 AND r.MenuNo = m.MODID AND r.GrantCode LIKE '%1%') "
                                           "FROM MODs m WHERE m.Enable = 1 ORDER BY m.MODID"),
                            {userId});
    QList<RightsModule> out;
    while (q.next()) out << RightsModule{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() > 0};
    return out;
}

QList<RightsItem> RightsItems(const DbConn& year, qint32 userId, qint32 modId, int menuType)
{
    if (menuType < kFirstMenuType || menuType > kLastMenuType) return {};
    QHash<int, QString> grants;
    QSqlQuery q = year.exec(QStringLiteral("SELECT MenuNo, MAX(GrantCode) FROM MODUSRS "
                                           "WHERE UserID = ? AND MODID = ? AND MenuType = ? GROUP BY MenuNo"),
                            {userId, modId, menuType});
    while (q.next()) grants.insert(q.value(0).toInt(), q.value(1).toString());
    QList<RightsItem> out = offeredItems(year, menuType);
    for (RightsItem& item : out) item.grantCode = grants.value(item.id);
    return out;
}

std::optional<Refusal> CheckUserUpdate(const DbConn& sys, const UserUpdate& u)
{
    const QString name = u.name.trimmed();
    if (name.isEmpty()) return Refusal{QStringLiteral("User Name can not be empty."), {}};
    if (sys.scalar(QStringLiteral("SELECT 1 FROM USRS WHERE UserName = ? AND UserID <> ?"), {name, u.userId}).isValid())
        return Refusal{QStringLiteral("This User Name already exists."), QStringLiteral("Dulicate Entry.")};
    if ((u.isNew || !u.password.isEmpty()) && u.password.size() < 4)
        return Refusal{QStringLiteral("The password must have at least 4 characters."), {}};
    if (!CompGrantFlags(u.compGrant).at(3) && otherRoleHolders(sys, u.userId) == 0) return Refusal{kRoleRefused, {}};
    return std::nullopt;
}

QList<qint32> UserUpdate::yearsWritten() const
{
    QList<qint32> out;
    if (fyid > 0) out << fyid;
    for (const RightsGroup& g : groups)
        if (!out.contains(g.fyid)) out << g.fyid;
    return out;
}

std::optional<Refusal> StoreUserUpdate(const DbConn& sys, const QHash<qint32, DbConn>& years, const UserUpdate& u)
{
    const QList<qint32> written = u.yearsWritten();
    for (qint32 fy : written)
        if (fy <= 0 || !years.contains(fy))
            Raise(err::InvalidUse, AppTitle, QStringLiteral("The year %1 is not open.").arg(fy));
    const Refusal duplicate{QStringLiteral("This User Name already exists."), QStringLiteral("Dulicate Entry.")};
    const QString name = u.name.trimmed();
    TransactionScope sysTx(sys);
    std::vector<std::unique_ptr<TransactionScope>> yearTx;
    for (qint32 fy : written) yearTx.push_back(std::make_unique<TransactionScope>(years[fy]));

    if (u.isNew) {
        if (!insertUnlessDuplicate(sys, QStringLiteral("INSERT INTO USRS (UserID, UserName, Password, CompGrant, Version) "
                                                       "VALUES (?, ?, ?, ?, 1)"),
                                   {u.userId, name, PasswordHash::hash(u.password), u.compGrant}))
            return duplicate;
    } else {
        // Rights are never written under an id that has no user.
        if (!sys.scalar(QStringLiteral("SELECT 1 FROM USRS WHERE UserID = ?"), {u.userId}).isValid())
            Raise(err::Database, AppTitle, QStringLiteral("This user no longer exists."));
        const bool stored =
            u.password.isEmpty()
                ? insertUnlessDuplicate(sys, QStringLiteral("UPDATE USRS SET UserName = ?, CompGrant = ? WHERE UserID = ?"),
                                        {name, u.compGrant, u.userId})
                : insertUnlessDuplicate(
                      sys, QStringLiteral("UPDATE USRS SET UserName = ?, CompGrant = ?, Password = ? WHERE UserID = ?"),
                      {name, u.compGrant, PasswordHash::hash(u.password), u.userId});
        if (!stored) return duplicate;
    }
    // The last holder of the User Roles right may have been changed meanwhile.
    if (!CompGrantFlags(u.compGrant).at(3) && otherRoleHolders(sys, u.userId) == 0)
        Raise(err::BadArgument, AppTitle, kRoleRefused);

    const QString insertSql =
        QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (?, ?, ?, ?, ?)");
    if (u.fyid > 0) {
        const QVariantList key{u.fyid, u.userId};
        if (u.yearChecked) {
            // A default year stays the default one.
            const QVariant def = sys.scalar(QStringLiteral("SELECT MAX(DefComp) FROM COMPUSRS WHERE FYID = ? AND UserID = ?"), key);
            const int defComp = def.isValid() && !def.isNull() && def.toInt() == 1 ? 1 : 0;
            sys.exec(QStringLiteral("DELETE FROM COMPUSRS WHERE FYID = ? AND UserID = ?"), key);
            sys.exec(QStringLiteral("INSERT INTO COMPUSRS (FYID, UserID, DefComp) VALUES (?, ?, ?)"), {u.fyid, u.userId, defComp});
        } else {
            sys.exec(QStringLiteral("DELETE FROM COMPUSRS WHERE FYID = ? AND UserID = ?"), key);
        }
        const DbConn& y = years[u.fyid];
        y.exec(QStringLiteral("UPDATE USRS SET CompGrant = ? WHERE UserID = ?"), {u.compGrant, u.userId});
        y.exec(QStringLiteral("DELETE FROM MODUSRS WHERE UserID = ? AND MODID = 0 AND MenuType = 0"), {u.userId});
        QSqlQuery ins = y.prepare(insertSql);
        for (const auto& [modId, checked] : u.modules)
            y.execPrepared(ins, {u.userId, 0, 0, modId, checked ? QStringLiteral("111") : QStringLiteral("000")});
    }
    for (const RightsGroup& g : u.groups) {
        if (g.modId <= 0 || g.menuType < kFirstMenuType || g.menuType > kLastMenuType) continue;
        const DbConn& y = years[g.fyid];
        y.exec(QStringLiteral("DELETE FROM MODUSRS WHERE UserID = ? AND MODID = ? AND MenuType = ?"),
               {u.userId, g.modId, g.menuType});
        QSqlQuery ins = y.prepare(insertSql);
        for (const auto& [itemId, code] : g.items) y.execPrepared(ins, {u.userId, g.modId, g.menuType, itemId, code});
    }

    // Every transaction is known to be able to commit before any commits,
    // so only a failing COMMIT itself can leave a part stored.
    for (qint32 fy : written) {
        const DbConn& y = years[fy];
        if (TransactionScope::doomed(y) || !y.dialect().transactionUsable(y))
            Raise(err::PartialSave, y.dialect().displayName(),
                  QStringLiteral("Nothing was saved, because a part of the changes failed."));
    }
    // The system first: a failed year commit leaves the user with the old
    // rights of that year, never rights without a user.
    sysTx.commit();
    for (int i = 0; i < written.size(); ++i) {
        try {
            yearTx[i]->commit();
        } catch (...) {
            QStringList lost;
            for (int j = i; j < written.size(); ++j) lost << QStringLiteral("DB") + QString::number(written[j]);
            const ErrorInfo e = currentError();
            Raise(err::PartialSave, e.source,
                  QStringLiteral("The rights in %1 were not stored (%2); the rest of the update was.")
                      .arg(lost.join(QStringLiteral(", ")), e.description),
                  e.detail, e.code);
        }
    }
    return std::nullopt;
}

std::optional<Refusal> CheckUserDelete(const DbConn& sys, qint32 userId, qint32 signedInId)
{
    if (userId == signedInId) return Refusal{QStringLiteral("You can not delete the user who is signed in."), {}};
    if (CompGrantFlags(ReadCompGrant(sys, userId)).at(3) && otherRoleHolders(sys, userId) == 0)
        return Refusal{QStringLiteral("This user is the only one who may manage users and can not be deleted."), {}};
    return std::nullopt;
}

QStringList DeleteUser(const DbConn& sys, qint32 userId)
{
    QList<qint32> fyids;
    QSqlQuery q = sys.exec(QStringLiteral("SELECT FYID FROM COMPFY ORDER BY FYID"));
    while (q.next()) fyids << q.value(0).toInt();

    // Every year is reached before anything is removed.
    std::vector<std::unique_ptr<ScopedConnection>> years;
    QStringList unreachable;
    for (qint32 fyid : fyids) {
        const ConnectionSpec spec = YearConnection(sys, fyid);
        try {
            if (!DbAdmin(spec.server).exists(spec.database)) continue;
            auto c = std::make_unique<ScopedConnection>(spec);
            (*c)->scalar(QStringLiteral("SELECT COUNT(*) FROM MODUSRS WHERE UserID = ?"), {userId});
            (*c)->scalar(QStringLiteral("SELECT COUNT(*) FROM USRS WHERE UserID = ?"), {userId});
            years.push_back(std::move(c));
        } catch (...) {
            unreachable << spec.database;
        }
    }
    if (!unreachable.isEmpty()) return unreachable;

    for (const auto& c : years) {
        TransactionScope tx(c->conn());
        (*c)->exec(QStringLiteral("DELETE FROM MODUSRS WHERE UserID = ?"), {userId});
        (*c)->exec(QStringLiteral("DELETE FROM USRS WHERE UserID = ?"), {userId});
        tx.commit();
    }
    // The user row last: a removal that stops midway leaves a user with
    // fewer rights, and no id that a new user could take carries any.
    TransactionScope tx(sys);
    sys.exec(QStringLiteral("DELETE FROM COMPUSRS WHERE UserID = ?"), {userId});
    sys.exec(QStringLiteral("DELETE FROM USRS WHERE UserID = ?"), {userId});
    tx.commit();
    return {};
}

}  // namespace ovik::companies
