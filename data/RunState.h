#pragma once

#include "Conversions.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

namespace ovik {

struct UserInfo {
    qint32 UserID = 0;
    QString UserName;
    QString Password;  // always empty: the state holds no password
};

struct ModInfo {
    qint32 ModID = 0;
    QString ModName;
};

struct CompInfo {
    QDate FYStart;
    QDate FYEnd;
    double UpdateVersion = 0;
};

// The company options with their built-in defaults, which hold until the
// options are read and wherever a row is missing or NULL.
struct CompanyOptions {
    int op_var_ListKey = 123;  // Windows key code: F12
    int op_var_AmtScale = 4;
    int op_var_QtyScale = 4;
    bool op_var_AccountingEnabled = true;
    bool op_var_AutoDateUpdate = true;
    bool op_var_NarrationGroupSelection = true;
    QString op_var_DateFormat = ScreenDateFormat;
    QString op_var_TMP = QStringLiteral("TXT");
    QString op_var_BackupFileNameFormat = QStringLiteral("BACKUP_{SHORTNAME}_{YEAR}{MONTH}{DAY}");
    // Every option row as read, for options that have no field of their own.
    QHash<QString, QString> raw;
};

// One status-bar panel: what the main window shows and what the Tag carries.
struct StatusPanel {
    QString text;
    QString toolTip;
    QVariant tag;
};

// The run-time state that every form reads: the signed-in user, the open
// company year, the module, the working date, the options and the panels of
// the status bar. The main window only displays it, so everything below the
// windows works without one.
class RunState : public QObject {
    Q_OBJECT
public:
    static RunState& instance();

    // Panels "Tip", "User", "Comp", "Mod", "Date".
    StatusPanel panel(const QString& key) const;
    void setPanel(const QString& key, const StatusPanel& p);

    QDate workDate() const { return workDate_; }
    // The working date, chosen on the calendar day today (the day the
    // automatic update compares with).
    void setWorkDate(const QDate& d, const QDate& today = QDate::currentDate());
    QDate workDateSetOn() const { return workDateSetOn_; }

    // Back to the state of a fresh start (tests, and the end of a run).
    void resetAll();
    // What closing a company clears; the company details stay (they are
    // empty until a company was opened and are not cleared at close).
    void clearCompany();

    // The logins of the settings, in the clear, in memory only.
    QString ServerName;
    QString DBUserName;
    QString DBUserPassword;

    QString CurDBName;
    CompInfo CurComp;
    QString LastFolder;
    bool MultiUserLock = true;
    // This run of the program, made once at start and kept through sign-ins:
    // with the user and the computer it names the session that owns locks
    // and reserved ids.
    QString RunId;

    QString C_Name, C_SName, C_Address, C_TelNo, C_FaxNo, C_Email, C_Web, C_CSTNo, C_SSTNo, C_PANNo,
        C_TANNo, C_ECCNo;

    QString FlyListKey;
    QString FlyListText;

    CompanyOptions opt;

Q_SIGNALS:
    void panelChanged(const QString& key);

private:
    RunState();
    QHash<QString, StatusPanel> panels_;
    QDate workDate_;
    QDate workDateSetOn_;
};

inline RunState& rs() { return RunState::instance(); }

}  // namespace ovik

// The accessors of the run-time state, under the names the forms use.
namespace modData {

ovik::UserInfo GetStstUser();
void SetStstUser(const QString& userName, qint32 userId);
ovik::ModInfo GetStstModule();
void SetStstModule(const QString& modName, qint32 modId);
void SetStstSComp(const QString& DBName, const QString& Text = {});
QString GetStstSComp();
// Busy text in panel "Tip" with a turning bar that advances on each call.
// The busy stretch ends with the outermost BusyScope, or else when control
// is back in the event loop; its end clears the text.
void SetBusy(const QString& Text = {});
void SetStstHelp(const QString& Text);

// A stretch of work that may show busy texts; its end clears them (a help
// text written meanwhile stays).
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// A modal window waiting for the user: its handlers' busy texts end when
// control is back in its own event loop, not when its opener returns; what
// was shown before it opened ends now.
class BusyPause {
public:
    BusyPause();
    ~BusyPause();
    BusyPause(const BusyPause&) = delete;
    BusyPause& operator=(const BusyPause&) = delete;

private:
    int depth_;
};

}  // namespace modData
