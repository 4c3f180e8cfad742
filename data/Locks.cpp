#include "Locks.h"

#include "Conversions.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"

#include <QDateTime>
#include <QSysInfo>

namespace ovik {

namespace {

bool readHolder(const DbConn& conn, const QString& TabName, qint64 TabSrNo, LockAttempt& a)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT UserName, LockDateTime FROM TABLOCK WHERE TabName=? AND TabSrNo=?"),
                            {TabName, TabSrNo});
    if (!q.next()) return false;
    a.holder = q.value(0).toString();
    a.lockTime = q.value(1).toString();
    return true;
}

}  // namespace

LockAttempt TryLock(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo)
{
    LockAttempt a;
    // The insert is the test: the unique key refuses a second holder. A
    // holder who lets go between our insert and our look gives another try.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QDateTime now = QDateTime::currentDateTime();
        const QString stamp = modData::ToScreenDate2(now.date()) + u'#' + now.time().toString(QStringLiteral("HH:mm:ss"));
        if (insertUnlessDuplicate(conn,
                                  QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime) "
                                                 "VALUES (?, ?, ?, ?)"),
                                  {UserName, TabName, TabSrNo, stamp})) {
            a.granted = true;
            a.holder = UserName;
            a.lockTime = stamp;
            return a;
        }
        if (readHolder(conn, TabName, TabSrNo, a)) return a;
    }
    return a;
}

void ReleaseLock(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo)
{
    conn.exec(QStringLiteral("DELETE FROM TABLOCK WHERE UserName=? AND TabName=? AND TabSrNo=?"),
              {UserName, TabName, TabSrNo});
}

}  // namespace ovik

namespace modData {

using namespace ovik;

namespace {

bool lockOn(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo, const char* proc)
{
    if (!rs().MultiUserLock) return true;
    try {
        const LockAttempt a = TryLock(conn, UserName, TabName, TabSrNo);
        if (a.granted) return true;
        MsgBox(a.holder + QStringLiteral(" is using this record. ") + u'\n' + QStringLiteral(" Lock Time = ") +
                   a.lockTime + u'.',
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Record Locked."));
        return false;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QString::fromLatin1(proc));
        return false;
    }
}

void unlockOn(const DbConn& conn, const QString& UserName, const QString& TabName, qint64 TabSrNo, const char* proc)
{
    if (!rs().MultiUserLock) return;
    try {
        ReleaseLock(conn, UserName, TabName, TabSrNo);
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QString::fromLatin1(proc));
    }
}

}  // namespace

bool LockTab(const QString& UserName, const QString& TabName, qint64 TabSrNo)
{
    return lockOn(cnCompany(), UserName, TabName, TabSrNo, "LockTab");
}

void UnLockTab(const QString& UserName, const QString& TabName, qint64 TabSrNo)
{
    unlockOn(cnCompany(), UserName, TabName, TabSrNo, "UnLockTab");
}

bool LockSYSTab(const QString& UserName, const QString& TabName, qint64 TabSrNo)
{
    return lockOn(cnSystem(), UserName, TabName, TabSrNo, "LockSYSTab");
}

void UnLockSYSTab(const QString& UserName, const QString& TabName, qint64 TabSrNo)
{
    unlockOn(cnSystem(), UserName, TabName, TabSrNo, "UnLockSYSTab");
}

void LogUserSignIn(qint32 UserID, const QString& UserName)
{
    try {
        cnSystem().exec(QStringLiteral("INSERT INTO USRLOG (UserID, UserName, ComputerName, LoginTime) VALUES (?, ?, ?, ?)"),
                        {UserID, UserName, QSysInfo::machineHostName(), QDateTime::currentDateTime()});
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("LogUserSignIn"));
    }
}

void RemoveUserSession(qint32 UserID, const QString& UserName)
{
    try {
        const DbConn sys = cnSystem();
        if (sys.isValid()) {
            sys.exec(QStringLiteral("DELETE FROM USRLOG WHERE UserID=? AND ComputerName=?"),
                     {UserID, QSysInfo::machineHostName()});
            sys.exec(QStringLiteral("DELETE FROM TABLOCK WHERE UserName=?"), {UserName});
            sys.exec(QStringLiteral("DELETE FROM IDRESERVE WHERE UserName=?"), {UserName});
        }
        const DbConn year = cnCompany();
        if (year.isValid()) {
            year.exec(QStringLiteral("DELETE FROM TABLOCK WHERE UserName=?"), {UserName});
            year.exec(QStringLiteral("DELETE FROM IDRESERVE WHERE UserName=?"), {UserName});
        }
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("RemoveUserSession"));
    }
}

void ClearLocks(const DbConn& conn)
{
    conn.exec(QStringLiteral("DELETE FROM TABLOCK"));
    conn.exec(QStringLiteral("DELETE FROM IDRESERVE"));
}

}  // namespace modData
