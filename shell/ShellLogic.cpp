#include "ShellLogic.h"

#include "Catalogue.h"
#include "Conversions.h"
#include "DocTypes.h"
#include "OvikError.h"
#include "PasswordHash.h"
#include "Transaction.h"

#include <QSet>
#include <QSqlRecord>
#include <algorithm>

namespace ovik::shell {

using modData::DateFromDb;
using modData::ToScreenDate2;

std::optional<UserRecord> SignIn(const DbConn& sys, const QString& userName, const QString& password)
{
    const QString name = userName.trimmed();
    QSqlQuery q = sys.exec(QStringLiteral("SELECT UserID, UserName, Password, CompGrant FROM USRS WHERE UserName = ?"), {name});
    bool known = false;
    while (q.next()) {
        known = true;
        if (!PasswordHash::verify(q.value(2).toString(), password)) continue;
        UserRecord u;
        u.id = q.value(0).toInt();
        u.name = q.value(1).toString();
        u.compGrant = q.value(3).isNull() ? QString() : q.value(3).toString();
        return u;
    }
    // An unknown name costs what a wrong password costs.
    if (!known) PasswordHash::verifyNothing(password);
    return std::nullopt;
}

SignInThrottle& SignInThrottle::instance()
{
    static SignInThrottle t;
    return t;
}

int SignInThrottle::waitAfter(int failures) const
{
    if (failures <= 0) return 0;
    return firstWait_ << std::min(failures - 1, 3);
}

int SignInThrottle::failed()
{
    ++failures_;
    return waitAfter(failures_);
}

UserRecord ReadUser(const DbConn& sys, qint32 userId)
{
    QSqlQuery q = sys.exec(QStringLiteral("SELECT UserID, UserName, CompGrant FROM USRS WHERE UserID = ?"), {userId});
    UserRecord u;
    if (q.next()) {
        u.id = q.value(0).toInt();
        u.name = q.value(1).toString();
        u.compGrant = q.value(2).isNull() ? QString() : q.value(2).toString();
    }
    return u;
}

bool CompanyRight(const QString& compGrant, int n)
{
    return n >= 1 && n <= compGrant.size() && compGrant[n - 1] == u'1';
}

QString YearEntry::text() const
{
    return QStringLiteral("%1 (%2)").arg(compName, period());
}

QString YearEntry::period() const
{
    return QStringLiteral("%1 to %2").arg(ToScreenDate2(from), ToScreenDate2(to));
}

QList<YearEntry> UserYears(const DbConn& sys, qint32 userId)
{
    QSqlQuery q = sys.exec(
        QStringLiteral("SELECT f.FYID, f.CompSName, c.CompName, f.FYFrom, f.FYTo, f.ServerName, u.DefComp "
                       "FROM COMPUSRS u JOIN COMPFY f ON f.FYID = u.FYID "
                       "LEFT JOIN COMP c ON c.CompSName = f.CompSName "
                       "WHERE u.UserID = ? AND f.Deleted = 0 ORDER BY c.CompName, f.FYFrom"),
        {userId});
    QList<YearEntry> out;
    while (q.next()) {
        YearEntry y;
        y.fyid = q.value(0).toInt();
        y.compSName = q.value(1).toString();
        y.compName = q.value(2).isNull() ? y.compSName : q.value(2).toString();
        y.from = DateFromDb(q.value(3));
        y.to = DateFromDb(q.value(4));
        y.serverName = q.value(5).toString();
        y.isDefault = q.value(6).toInt() == 1;
        out << y;
    }
    return out;
}

int DefaultYearIndex(const QList<YearEntry>& years)
{
    if (years.isEmpty()) return -1;
    for (int i = 0; i < years.size(); ++i)
        if (years[i].isDefault) return i;
    return 0;
}

QString CheckWorkDate(const QDate& date, const QDate& from, const QDate& to)
{
    if (!date.isValid()) return QStringLiteral("Enter the working date.");
    if ((from.isValid() && date < from) || (to.isValid() && date > to))
        return QStringLiteral("The working date must lie within the financial year (%1 to %2).")
            .arg(ToScreenDate2(from), ToScreenDate2(to));
    return {};
}

QString CheckWorkDate(const QDate& date, const YearEntry& year)
{
    return CheckWorkDate(date, year.from, year.to);
}

QList<ModuleEntry> GrantedModules(const DbConn& year, qint32 userId)
{
    QSqlQuery q = year.exec(QStringLiteral("SELECT m.MODID, m.ModName FROM MODs m WHERE m.Enable = 1 AND EXISTS "
                                           "(SELECT 1 FROM MODUSRS r WHERE r.UserID = ? AND r.MenuType = 0 "
                                           "AND r.MenuNo = m.MODID AND r.GrantCode LIKE '%1%') ORDER BY m.ModName"),
                            {userId});
    QList<ModuleEntry> out;
    while (q.next()) out << ModuleEntry{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

bool ModuleMenuState::hasMaster(const QString& lstName) const
{
    for (const auto& m : masterItems)
        if (m.first.compare(lstName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {

// The granted rows of one menu type, joined to their catalogue.
QSqlQuery granted(const DbConn& year, qint32 userId, qint32 modId, int menuType, const QString& catalogue)
{
    return year.exec(QStringLiteral("SELECT ") + catalogue +
                         QStringLiteral(" AND EXISTS (SELECT 1 FROM MODUSRS r WHERE r.UserID = ? AND r.MODID = ? "
                                        "AND r.MenuType = ? AND r.MenuNo = k.ItemID AND r.GrantCode LIKE '%1%')"),
                     {userId, modId, menuType});
}

QStringList otherKeys(const DbConn& year, qint32 userId, qint32 modId, int menuType, const char* parent)
{
    QSqlQuery q = granted(year, userId, modId, menuType,
                          QStringLiteral("k.MenuName FROM (SELECT MenuID AS ItemID, MenuName, MenuCaption, Enable, "
                                         "ParentMenu FROM OTHMST) k WHERE k.Enable = 1 AND k.ParentMenu = '") +
                              QLatin1String(parent) + u'\'');
    QStringList keys;
    while (q.next()) keys << q.value(0).toString();
    return keys;
}

}  // namespace

ModuleMenuState moduleMenuState(const DbConn& year, qint32 userId, qint32 modId)
{
    ModuleMenuState s;
    s.adminKeys = otherKeys(year, userId, modId, 1, "Admin");
    s.systemKeys = otherKeys(year, userId, modId, 3, "System");
    s.administration = !s.adminKeys.isEmpty();
    s.system = !s.systemKeys.isEmpty();

    // The masters come from the catalogue, their grants from MODUSRS.
    QSet<int> grantedMasters;
    QSqlQuery m = year.exec(QStringLiteral("SELECT MenuNo FROM MODUSRS WHERE UserID = ? AND MODID = ? "
                                           "AND MenuType = 2 AND GrantCode LIKE '%1%'"),
                            {userId, modId});
    while (m.next()) grantedMasters.insert(m.value(0).toInt());
    for (const catalogue::MasterDef& k : catalogue::allMasters(year))
        if (k.visible && !k.index.isNull() && grantedMasters.contains(k.index.toInt()))
            s.masterItems.append({k.lstName, k.caption});
    std::sort(s.masterItems.begin(), s.masterItems.end(),
              [](const auto& a, const auto& b) { return a.second.compare(b.second, Qt::CaseInsensitive) < 0; });
    s.masters = !s.masterItems.isEmpty();

    for (const doctypes::DocTypeName& t : doctypes::grantedTypes(year, userId, modId))
        s.docItems.append({t.DocID, t.DocName});
    std::sort(s.docItems.begin(), s.docItems.end(),
              [](const auto& a, const auto& b) { return a.second.compare(b.second, Qt::CaseInsensitive) < 0; });
    s.transactions = !s.docItems.isEmpty();

    // Reports show for any report row of the module, granted or not.
    s.reports = year.scalar(QStringLiteral("SELECT 1 FROM MODUSRS r JOIN RPTMST p ON p.RPTID = r.MenuNo "
                                           "WHERE r.UserID = ? AND r.MODID = ? AND r.MenuType = 5 LIMIT 1"),
                            {userId, modId})
                    .isValid();
    return s;
}

DocTypeRights DocTypeGrant(const DbConn& year, qint32 userId, qint32 modId, const QString& DocSName)
{
    const QVariant g = year.scalar(QStringLiteral("SELECT r.GrantCode FROM MODUSRS r JOIN DOCMST m ON m.DocID = r.MenuNo "
                                                  "WHERE r.UserID = ? AND r.MODID = ? AND r.MenuType = 4 AND m.DocSName = ?"),
                                   {userId, modId, DocSName});
    return DocTypeRights{g.isValid() && !g.isNull() ? g.toString() : QString()};
}

QString updateFinancialYear(const DbConn& sys, const DbConn& year, const QString& compSName)
{
    const QVariant name = sys.scalar(QStringLiteral("SELECT CompName FROM COMP WHERE CompSName = ?"), {compSName});
    if (!name.isValid()) return {};
    year.exec(QStringLiteral("UPDATE COMP SET C_Name = ? WHERE C_SName = ?"), {name, compSName});
    return name.toString();
}

void RepairCompany(const DbConn& year)
{
    const QStringList have = year.dialect().tables(year);
    auto has = [&](const char* t) { return have.contains(QLatin1String(t), Qt::CaseInsensitive); };
    if (!has("TAB_DocHdr")) return;
    // A document being entered has no header yet: its reserved id keeps its rows.
    const QString orphan = QStringLiteral(" WHERE DocID NOT IN (SELECT TabSrNo FROM TAB_DocHdr)"
                                          " AND DocID NOT IN (SELECT TabSrNo FROM IDRESERVE WHERE UPPER(TabName) = 'TAB_DOCHDR')");
    TransactionScope tx(year);
    year.exec(QStringLiteral("UPDATE TAB_DocHdr SET AccID = 1 WHERE AccID = 0"));
    struct Target {
        const char* table;
        const char* keep;  // a document kind whose rows stand without a header
    };
    const Target targets[] = {{"ColVals", "OPSTK"},  {"TAB_PPSP", nullptr},    {"TAB_II", nullptr},
                              {"AccPST", "OPBAL"},   {"DocCharges", nullptr},  {"DOCLinks", nullptr},
                              {"DOCAccLinks", nullptr}, {"AnCatsDoc", nullptr}};
    for (const Target& t : targets) {
        if (!has(t.table)) continue;
        QString sql = QStringLiteral("DELETE FROM ") + QLatin1String(t.table) + orphan;
        if (t.keep) sql += QStringLiteral(" AND DocSName <> '") + QLatin1String(t.keep) + u'\'';
        year.exec(sql);
    }
    tx.commit();
}

bool HasUsers(const DbConn& sys)
{
    return sys.scalar(QStringLiteral("SELECT COUNT(*) FROM USRS")).toInt() > 0;
}

void SeedFirstUsers(const DbConn& sys, const QString& adminPassword)
{
    TransactionScope tx(sys);
    sys.exec(QStringLiteral("INSERT INTO USRS (UserID, UserName, Password, CompGrant, Version) VALUES (?, ?, ?, ?, ?)"),
             {1, QStringLiteral("Admin"), PasswordHash::hash(adminPassword), QStringLiteral("111111111"), 1});
    sys.exec(QStringLiteral("INSERT INTO USRS (UserID, UserName, Password, CompGrant, Version) VALUES (?, ?, ?, ?, ?)"),
             {2, QStringLiteral("User"), QVariant(QMetaType::fromType<QString>()), QStringLiteral("000000000"), 1});
    tx.commit();
}

bool IsAdministratorPassword(const DbConn& sys, const QString& password)
{
    const QVariant name = sys.scalar(QStringLiteral("SELECT UserName FROM USRS WHERE UserID = 1"));
    const auto u = SignIn(sys, name.isValid() ? name.toString() : QStringLiteral("Admin"), password);
    return u && u->id == 1;
}

}  // namespace ovik::shell
