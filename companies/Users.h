#pragma once

#include "Db.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// Users and their rights: the users list, the company rights text, the
// years a user may open, the module and menu rights of each year, and the
// save and removal of a user.
namespace ovik::companies {

struct UserRow {
    qint32 id = 0;
    QString name;
};
// Every user of the system database, by id.
QList<UserRow> ListUsers(const DbConn& sys);
// The user's row; nullopt when there is none.
std::optional<UserRow> ReadUserRow(const DbConn& sys, qint32 userId);
// The user's CompGrant; null when NULL or when there is no row.
QString ReadCompGrant(const DbConn& sys, qint32 userId);

// An id for a new user that no other administrator is given meanwhile.
qint32 ReserveUserId(const DbConn& sys, const QString& owner);
void ReleaseUserId(const DbConn& sys, qint32 id);

// Right n (1 … 9) of a CompGrant text; a shorter text leaves the rest clear.
QList<bool> CompGrantFlags(const QString& compGrant);
// Nine characters "1"/"0" from up to nine flags.
QString CompGrantText(const QList<bool>& flags);

// The menu types of the rights tabs, 1 … 5.
constexpr int kFirstMenuType = 1;
constexpr int kLastMenuType = 5;

// A financial year as the rights tree shows it (deleted years left out).
struct RightsYear {
    qint32 fyid = 0;
    QString compName;
    QDate from, to;
    bool access = false;  // the user has its COMPUSRS row
    QString dbName() const { return QStringLiteral("DB") + QString::number(fyid); }
    QString text() const;  // "Name  (4/2006 To 3/2007)"
};
QList<RightsYear> RightsYears(const DbConn& sys, qint32 userId);
// The year's database, as the program's login reaches it.
ConnectionSpec YearConnection(const DbConn& sys, qint32 fyid);

struct RightsModule {
    qint32 id = 0;
    QString name;
    bool granted = false;  // its module row holds a "1"
};
// The enabled modules of a year by id, with the user's module rows.
QList<RightsModule> RightsModules(const DbConn& year, qint32 userId);

struct RightsItem {
    qint32 id = 0;
    QString caption;
    QString grantCode;  // empty when NULL, empty or missing
};
// The offered items of one menu type's catalogue, in its order, with the
// user's rows of that module.
QList<RightsItem> RightsItems(const DbConn& year, qint32 userId, qint32 modId, int menuType);

// One user's rights on the items of one module and menu type in a year:
// always stored as a whole (the group's rows deleted, then inserted).
struct RightsGroup {
    qint32 fyid = 0;
    qint32 modId = 0;
    int menuType = 0;
    QList<QPair<qint32, QString>> items;  // item id, three-character code
};

// What one Update of the rights editor stores.
struct UserUpdate {
    qint32 userId = 0;
    bool isNew = false;
    QString name;
    QString password;  // empty: an existing user keeps the stored one
    QString compGrant;
    // The year in focus; none when the tree has no year.
    qint32 fyid = 0;
    bool yearChecked = false;
    QList<QPair<qint32, bool>> modules;  // module id, checked; in tree order
    // The menu-rights groups to replace, of any year.
    QList<RightsGroup> groups;
    // The years whose databases the update writes: the year in focus and
    // every year of a group.
    QList<qint32> yearsWritten() const;
};

struct Refusal {
    QString text;
    QString title;  // empty: the application title
};
// The checks before anything is written.
std::optional<Refusal> CheckUserUpdate(const DbConn& sys, const UserUpdate& u);
// Stores the update: one transaction on the system database and one on
// each year written (years: their connections, by FYID), every statement of
// all of them run and checked before the system commits first, then the
// years in turn. Returns a refusal when another administrator took the name
// meanwhile; raises on a database failure, with nothing stored, or when a
// year's commit itself fails, naming the years not stored: what committed
// before it (the system's rows, the years before it) stays.
std::optional<Refusal> StoreUserUpdate(const DbConn& sys, const QHash<qint32, DbConn>& years, const UserUpdate& u);

// Why the user may not be removed (the signed-in one, the last holder of
// the User Roles right); nullopt when nothing stands in the way.
std::optional<Refusal> CheckUserDelete(const DbConn& sys, qint32 userId, qint32 signedInId);
// Removes the user's rows from every year whose database exists, then from
// the system database, the USRS row last. Returns the years that could not
// be reached; nothing is removed then.
QStringList DeleteUser(const DbConn& sys, qint32 userId);

}  // namespace ovik::companies
