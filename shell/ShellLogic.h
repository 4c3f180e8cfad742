#pragma once

#include "Db.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// What the sign-in, the choosers and the menus read from the databases,
// without any window.
namespace ovik::shell {

struct UserRecord {
    qint32 id = 0;
    QString name;
    QString compGrant;  // nine characters "1"/"0"; null when NULL
};

// The user of that name whose stored password hash matches; nullopt for a
// wrong name or password alike, after the same work for both.
std::optional<UserRecord> SignIn(const DbConn& sys, const QString& userName, const QString& password);

// Failed sign-ins of this run: after each, the next attempt waits longer
// (the first wait, then twice as long each time, up to eight times the first).
class SignInThrottle {
public:
    static SignInThrottle& instance();
    // Records a failure; the wait before the next attempt, in milliseconds.
    int failed();
    void succeeded() { failures_ = 0; }
    int failures() const { return failures_; }
    int waitAfter(int failures) const;
    void setFirstWait(int ms) { firstWait_ = ms; }

private:
    int failures_ = 0;
    int firstWait_ = 500;
};
UserRecord ReadUser(const DbConn& sys, qint32 userId);

// Company right n (1 … 9) of a CompGrant text, read by position.
bool CompanyRight(const QString& compGrant, int n);

// A financial year the user may open.
struct YearEntry {
    qint32 fyid = 0;
    QString compSName;
    QString compName;
    QDate from;
    QDate to;
    QString serverName;
    bool isDefault = false;
    QString dbName() const { return QStringLiteral("DB") + QString::number(fyid); }
    QString text() const;    // "ABC Traders (01-Apr-2026 to 31-Mar-2027)"
    QString period() const;  // "01-Apr-2026 to 31-Mar-2027"
};
// The user's years (COMPUSRS with COMPFY and COMP), deleted years left out.
QList<YearEntry> UserYears(const DbConn& sys, qint32 userId);
// Index of the default year in the list (DefComp 1), else 0; -1 for none.
int DefaultYearIndex(const QList<YearEntry>& years);
// Empty when the working date lies within the year, else the message.
QString CheckWorkDate(const QDate& date, const YearEntry& year);
QString CheckWorkDate(const QDate& date, const QDate& from, const QDate& to);

struct ModuleEntry {
    qint32 id = 0;
    QString name;
};
// The enabled modules whose module row of the user holds a "1", by name.
QList<ModuleEntry> GrantedModules(const DbConn& year, qint32 userId);

// Which menus of a module the user is shown, and their built items.
struct ModuleMenuState {
    bool administration = false;
    bool masters = false;
    bool system = false;
    bool transactions = false;
    bool reports = false;
    QStringList adminKeys;   // granted OTHMST items under 'Admin' (MenuName)
    QStringList systemKeys;  // the same under 'System'
    QList<QPair<QString, QString>> masterItems;  // granted MSTMST (lstName, caption), by caption
    QList<QPair<qint32, QString>> docItems;      // granted enabled DOCMST (DocID, DocName), by name
    bool hasKey(const QString& key) const
    {
        return adminKeys.contains(key, Qt::CaseInsensitive) || systemKeys.contains(key, Qt::CaseInsensitive);
    }
    bool hasMaster(const QString& lstName) const;
};
ModuleMenuState moduleMenuState(const DbConn& year, qint32 userId, qint32 modId);

// A user's grant on a document type in a module: the MODUSRS row with
// MenuType 4 and MenuNo the type's DocID; three characters for New, Edit
// and Delete, "1" granting. No row grants nothing.
struct DocTypeRights {
    QString grantCode;
    bool grants(int right) const { return right >= 0 && right < grantCode.size() && grantCode[right] == u'1'; }
    bool canNew() const { return grants(0); }
    bool canEdit() const { return grants(1); }
    bool canDelete() const { return grants(2); }
};
DocTypeRights DocTypeGrant(const DbConn& year, qint32 userId, qint32 modId, const QString& DocSName);

// Writes the system database's company name into the year's details row;
// returns that name (null when the system database has no such company).
QString updateFinancialYear(const DbConn& sys, const DbConn& year, const QString& compSName);

// Puts right what the repair command mends in the open year: documents
// without a header account get account 1; rows of the document tables whose
// document no longer exists are deleted. Tables the year lacks are skipped.
void RepairCompany(const DbConn& year);

// The first users of a new system database: "Admin", holding every
// company right, with the password given; and "User", with no rights and
// no password until one is set.
void SeedFirstUsers(const DbConn& sys, const QString& adminPassword);
bool HasUsers(const DbConn& sys);
// True when the password is that of the administrator (user 1), checked as
// the sign-in checks it.
bool IsAdministratorPassword(const DbConn& sys, const QString& password);

}  // namespace ovik::shell
