/*
 * Rebuilds a year database from a backup file and enters it in the system database. LookupTarget
 * finds whether the backup's short name and dates match a registered year, and RunRestore takes
 * that result as its target. A found year is overwritten in place under a claim; a new one is
 * built in a database with a temporary name, registered, then renamed. Both paths go through
 * RestoreOviks, which works in one transaction on the year, and then registerYear, which uses a
 * separate one on the system database.
 */
#include "OviksRestore.h"

#include "DbAdmin.h"
#include "FinancialYears.h"
#include "Locks.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "SqlText.h"
#include "SystemDb.h"
#include "Transaction.h"
#include "YearTemplate.h"

namespace OviksRestore {

using namespace ovik;

namespace {

void dropEverything(const DbConn& target)
{
    const SqlDialect& d = target.dialect();
    // Views first: they stand on the tables.
    const QString cascade = target.backend() == Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString();
    // With CASCADE one drop can take further views along, so a listed name may be gone when its
    // turn comes; IF EXISTS lets that pass.
    for (const QString& v : d.views(target)) target.exec(QStringLiteral("DROP VIEW IF EXISTS ") + identifierText(v) + cascade);
    for (const QString& t : d.tables(target)) target.exec(QStringLiteral("DROP TABLE IF EXISTS ") + identifierText(t) + cascade);
}

// Flattens each script to one "type|name|query" line and sorts the lines, so two reads compare
// equal whatever order their rows came in. A repeated row still counts.
QStringList scriptTexts(const QList<companies::ScriptRow>& rows)
{
    QStringList out;
    for (const companies::ScriptRow& r : rows) out << r.qType + u'|' + r.name + u'|' + r.qry;
    out.sort();
    return out;
}

}  // namespace

bool RestoreOviks(const DbConn& target, const QString& DatabaseName, const exchange::BackupContents& file,
                  const QString& companyName, const exchange::Progress& progress)
{
    try {
        modData::SetBusy();
        ScopedConnection source(ConnectionSpec::sqliteFile(file.path, true));
        // Counted before anything is dropped, and used for progress only. With tables of 300 and
        // 700 rows total is 1000, and the second table's copy starts from done = 300.
        qint64 total = 0, done = 0;
        for (const exchange::BackupObject& o : file.objects)
            if (!o.isView) total += source->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + identifierText(o.name)).toLongLong();

        TransactionScope tx(target);
        dropEverything(target);
        // The file's snapshot stays with the year, as a year's own does.
        YearTemplate::createTabs(target);
        // The rows go in first and are read back from the target for the comparison below, so what
        // is judged is what will stay. A mismatch raises before the commit.
        exchange::copyTable(source.conn(), QStringLiteral("TABS"), target, QStringLiteral("TABS"));
        // The snapshot kept is the one the file's check read.
        if (scriptTexts(companies::ReadScripts(target)) != scriptTexts(file.scripts))
            Raise(err::FileError, QStringLiteral("OviksRestore"), QStringLiteral("The file has changed since it was checked."));
        // Each object is made from what the file's check read of it, never
        // from the file's text: tables first, then the views over them.
        const SqlDialect& d = target.dialect();
        // The loop follows file.objects as it stands and does not sort, so that list must hold the
        // tables ahead of the views that read them.
        for (const exchange::BackupObject& o : file.objects) {
            modData::SetBusy();
            const QStringList made = o.isView ? viewStatements(o.name, o.query, d) : tableStatements(o.table, d);
            for (const QString& st : made) target.exec(st);
            if (!o.isView) done += exchange::copyTable(source.conn(), o.name, target, o.name, progress, done, total);
        }
        modData::InvalidateFieldCache();
        modData::SetBusy();
        // Must follow the copy, which fills COMP with the backup's own values. DatabaseName is the
        // final name even while the target still has its temporary one, so the later rename needs
        // no second update.
        target.exec(QStringLiteral("UPDATE COMP SET C_DBName = ?, C_Name = ? WHERE C_SName = ?"),
                    {DatabaseName, companyName, file.sName});
        tx.commit();
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("OviksRestore"), QStringLiteral("RestoreOviks"));
        return false;
    }
}

}  // namespace OviksRestore

namespace ovik::exchange {

RestoreTarget LookupTarget(const DbConn& sys, const BackupContents& file)
{
    RestoreTarget t;
    // The next id is only the starting value; a matching year replaces it. If 12 is next but the
    // year is registered as 7, dbName becomes DB7, otherwise DB12.
    t.fyid = companies::NextYearId(sys, DbAdmin(ServerSpec::fromSettings()));
    QSqlQuery y = sys.exec(QStringLiteral("SELECT f.FYID, c.CompName FROM COMP c JOIN COMPFY f ON c.CompSName = f.CompSName "
                                          "WHERE f.CompSName = ? AND f.FYFrom = ? AND f.FYTo = ?"),
                           {file.sName, file.fyStart, file.fyEnd});
    if (y.next()) {
        t.fyid = y.value(0).toInt();
        t.yearFound = true;
        t.compName = y.value(1).toString();
        t.companyFound = true;
    }
    t.dbName = QStringLiteral("DB") + QString::number(t.fyid);
    const QVariant c = sys.scalar(QStringLiteral("SELECT CompName FROM COMP WHERE CompName = ?"), {file.name});
    if (c.isValid()) t.compName = c.toString();
    t.companyFound = c.isValid();
    return t;
}

QString RestoreRefusal(RestoreResult r)
{
    switch (r) {
    case RestoreResult::OpenHere: return QStringLiteral("This company year is open. Close it, then restore.");
    case RestoreResult::OthersWorking:
        return QStringLiteral("Other users are working in this company year. Restore when they have closed it.");
    default: return {};
    }
}

namespace {

// Adds only what the system database lacks. The id comes in beside target because RunRestore draws
// a new year's number afresh, so target.fyid may be out of date. For a found year only the user's
// link can be added, and server goes unused.
void registerYear(const DbConn& sys, const BackupContents& file, const RestoreTarget& target, qint32 fyid,
                  const QString& server, qint32 userId)
{
    TransactionScope tx(sys);
    // A year needs its company row, or no list shows it.
    if (!target.yearFound && !sys.scalar(QStringLiteral("SELECT 1 FROM COMP WHERE CompSName = ?"), {file.sName}).isValid())
        sys.exec(QStringLiteral("INSERT INTO COMP (CompName, CompSName) VALUES (?, ?)"), {file.name, file.sName});
    if (!target.yearFound)
        sys.exec(QStringLiteral("INSERT INTO COMPFY (FYID, CompSName, FYFrom, FYTo, Hidden, ServerName, SUID, FYDefault, "
                                "Deleted) VALUES (?, ?, ?, ?, 0, ?, 1, 1, 0)"),
                 {fyid, file.sName, file.fyStart, file.fyEnd, server});
    // An existing link keeps its default mark.
    if (!sys.scalar(QStringLiteral("SELECT 1 FROM COMPUSRS WHERE FYID = ? AND UserID = ?"), {fyid, userId}).isValid())
        sys.exec(QStringLiteral("INSERT INTO COMPUSRS (FYID, UserID, DefComp) VALUES (?, ?, 0)"), {fyid, userId});
    tx.commit();
}

}  // namespace

RestoreResult RunRestore(const BackupContents& file, const RestoreTarget& target, const UserInfo& user,
                         const std::function<bool()>& confirm, const Progress& progress)
{
    // The file may have changed since it was picked.
    const BackupContents now = ReadBackupFile(file.path);
    if (!now.ok()) Raise(err::FileError, QStringLiteral("OviksRestore"), kNotABackup + u'\n' + now.fault);
    const DbConn sys = cnSystem();
    // The company the dialog shows goes into the year's details.
    const QString companyName = file.name;

    if (target.yearFound) {
        // Checked before connecting, so that a year open in this program gets its own message
        // instead of counting as other users.
        if (cnCompany().isValid() && rs().CurDBName.compare(target.dbName, Qt::CaseInsensitive) == 0)
            return RestoreResult::OpenHere;
        ScopedConnection year(ConnectionSpec{companies::YearServer(sys, target.fyid), target.dbName});
        // Asked before confirm, so the user is not questioned about a restore that cannot start.
        if (!takeAlone(year.conn())) return RestoreResult::OthersWorking;
        if (!confirm()) return RestoreResult::Declined;
        // Someone may have come in while the question waited.
        const YearRestoreClaim claim(sys, user.UserName, target.fyid);
        if (!claim.held() || !takeAlone(year.conn())) return RestoreResult::OthersWorking;
        if (!OviksRestore::RestoreOviks(year.conn(), target.dbName, now, companyName, progress))
            return RestoreResult::Failed;
        registerYear(sys, now, target, target.fyid, QString(), user.UserID);
        return RestoreResult::Done;
    }

    // Confirmed before a number is drawn or a database created, so declining leaves nothing
    // behind.
    if (!confirm()) return RestoreResult::Declined;
    const DbAdmin admin(ServerSpec::fromSettings());
    // The id is asked for again, since the one in target dates from the lookup. If the lookup gave
    // 12 and another year took it meanwhile, this one becomes 13.
    const qint32 n = companies::NextYearId(sys, admin);
    const QString dbName = QStringLiteral("DB") + QString::number(n);
    const QString buildName = SystemDb::temporaryYearName(n);
    admin.create(buildName);
    bool registered = false;
    try {
        bool restored = false;
        {
            ScopedConnection year(admin.connectionTo(buildName));
            restored = OviksRestore::RestoreOviks(year.conn(), dbName, now, companyName, progress);
        }
        // Dropped only once our own session is gone: a server refuses to drop a database in use.
        if (!restored) {
            admin.drop(buildName);
            return RestoreResult::Failed;
        }
        registerYear(sys, now, target, n, admin.server().server, user.UserID);
        // Tells the handler below that the system rows are committed and must be deleted. If
        // registerYear itself raises, the flag stays false.
        registered = true;
        // A crash before this point is finished at the next start.
        admin.rename(buildName, dbName);
        return RestoreResult::Done;
    } catch (...) {
        // Reached when the restore, the registration or the rename raises. Each cleanup step has a
        // try of its own, so a failure in one neither skips the next nor replaces the first
        // exception, which the last line raises again.
        if (registered) {
            try {
                TransactionScope tx(sys);
                sys.exec(QStringLiteral("DELETE FROM COMPUSRS WHERE FYID = ?"), {n});
                sys.exec(QStringLiteral("DELETE FROM COMPFY WHERE FYID = ?"), {n});
                tx.commit();
            } catch (...) {
            }
        }
        try {
            admin.drop(buildName);
        } catch (...) {
        }
        throw;
    }
}

}  // namespace ovik::exchange
