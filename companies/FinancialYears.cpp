/*
 * Builds, edits and reads financial years, each a database "DB" + id with rows in the system
 * database that register it. CreateYear decodes the chosen template entry, takes a free id,
 * replays the template's TABS scripts into a database under a temporary name, registers the year
 * and only then renames the database. EditYear and ReadYearDetails work on the single COMP row
 * inside the year's database, which writeDetails replaces as a whole. The entry texts made here
 * are parsed again by DecodeTemplateEntry, so both sides must change together.
 */
#include "FinancialYears.h"

#include "Conversions.h"
#include "DbAdmin.h"
#include "DocTypes.h"
#include "MenuRights.h"
#include "Messages.h"
#include "OvikError.h"
#include "Paths.h"
#include "RunState.h"
#include "SystemDb.h"
#include "Transaction.h"
#include "YearTemplate.h"
#include "clsDBFunctions.h"
#include "modPrintInv.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>

namespace ovik::companies {

using modData::DateFromDb;

namespace {

QString dmy(const QDate& d)
{
    return d.toString(ovik::ScreenDateFormat);
}

}  // namespace

// Reverses FileEntry and YearEntry. A blank entry is None, one containing "File" is a file, and
// everything else is taken as a year whose id is the last three characters: an ending of " 12"
// gives 12. An ending that is no number gives yearId 0.
TemplateEntry DecodeTemplateEntry(const QString& entry)
{
    TemplateEntry t;
    if (entry.trimmed().isEmpty()) return t;
    if (entry.contains(QStringLiteral("File"))) {
        t.kind = TemplateEntry::File;
        t.fileName = QString(entry).remove(QStringLiteral("File => ")).trimmed();
        return t;
    }
    t.kind = TemplateEntry::Year;
    t.yearId = entry.right(3).trimmed().toInt();
    return t;
}

QString FileEntry(const QString& fileName)
{
    // DecodeTemplateEntry strips the same prefix again: "a.tmpl" becomes "File => a" and decodes
    // to the file name "a".
    return QStringLiteral("File => ") + QString(fileName).remove(QStringLiteral(".tmpl"));
}

// The id has to fill exactly the last three characters, as that is all DecodeTemplateEntry looks
// at; the period before it is only for the reader.
QString YearEntry(const QDate& from, const QDate& to, qint32 fyid)
{
    return QStringLiteral("Year => ") + dmy(from) + QStringLiteral(" To ") +
           modPrintInv::Padding(dmy(to), QStringLiteral(" "), 0, 150) + QStringLiteral(" - ") +
           modPrintInv::Padding(QString::number(fyid), QStringLiteral(" "), 0, 3);
}

QStringList TemplateEntries(const DbConn& sys, const QString& sName, QString* compName)
{
    QStringList out{QStringLiteral(" ")};
    const QDir dir(YearTemplate::templatesFolder());
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (fi.fileName().contains(QStringLiteral(".tmpl"))) out << FileEntry(fi.fileName());
    // Without a company there are no years to offer, so the list ends with the files and compName
    // stays untouched.
    if (sName.trimmed().isEmpty()) return out;
    QSqlQuery q = sys.exec(QStringLiteral("SELECT f.FYID, f.FYFrom, f.FYTo, c.CompName FROM COMPFY f "
                                          "JOIN COMP c ON c.CompSName = f.CompSName WHERE f.CompSName = ? ORDER BY f.FYFrom"),
                           {sName});
    while (q.next()) {
        const qint32 id = q.value(0).toInt();
        // The entry carries three digits of the id.
        if (id > 999) continue;
        out << YearEntry(DateFromDb(q.value(1)), DateFromDb(q.value(2)), id);
        if (compName && !q.value(3).isNull()) *compName = q.value(3).toString();
    }
    return out;
}

// Both ends count as part of a year. Against a year from 2024-04-01 to 2025-03-31, a range
// starting on 2025-03-31 overlaps and one starting on 2025-04-01 does not. No registered year is
// left out, so an existing year's own dates overlap with itself.
bool OverlapsExistingYear(const DbConn& sys, const QString& sName, const QDate& start, const QDate& end)
{
    if (start > end) return true;
    const QString s = start.toString(Qt::ISODate), e = end.toString(Qt::ISODate);
    // The first two tests find a year with an end inside the new range; the third finds one that
    // encloses the range and so has neither end in it.
    return sys.scalar(QStringLiteral("SELECT 1 FROM COMPFY WHERE CompSName = ? AND ((FYFrom BETWEEN ? AND ?) OR "
                                     "(FYTo BETWEEN ? AND ?) OR (FYFrom <= ? AND FYTo >= ?)) LIMIT 1"),
                      {sName, s, e, s, e, s, e})
        .isValid();
}

qint32 NextYearId(const DbConn& sys, const DbAdmin& admin)
{
    const QVariant m = sys.scalar(QStringLiteral("SELECT MAX(FYID)+1 FROM COMPFY"));
    // MAX over an empty COMPFY is NULL, so the first year gets 1.
    qint64 n = m.isValid() && !m.isNull() ? m.toLongLong() : 1;
    if (n < 1) n = 1;
    // Databases are looked at as well as rows, since one may exist that no row names: with 12 as
    // the largest id and a DB13 on the server, the result is 14.
    const QStringList dbs = admin.databases();
    // A year being built elsewhere holds its id under the temporary name.
    while (dbs.contains(QStringLiteral("DB") + QString::number(n), Qt::CaseInsensitive) ||
           dbs.contains(SystemDb::temporaryYearName(static_cast<qint32>(n)), Qt::CaseInsensitive))
        ++n;
    // Tested after the search, because skipping taken names can also carry the number past the
    // limit.
    if (n > 32767) Raise(err::Overflow, AppTitle, QStringLiteral("Overflow"));
    return static_cast<qint32>(n);
}

// Only the server name is replaced; the rest of the connection settings stay. A year that is not
// registered, or whose ServerName is blank, gets the settings' server.
ServerSpec YearServer(const DbConn& sys, qint32 fyid)
{
    ServerSpec s = ServerSpec::fromSettings();
    const QVariant server = sys.scalar(QStringLiteral("SELECT ServerName FROM COMPFY WHERE FYID = ?"), {fyid});
    if (server.isValid() && !server.toString().trimmed().isEmpty()) s.server = server.toString().trimmed();
    return s;
}

namespace {

// The year's company-details row, as the new-year and edit saves write it.
void writeDetails(const DbConn& year, const YearDetails& d, const QString& templateText, const QString& dbName)
{
    // The old row goes first, so the table ends up with one row whether the year is new or being
    // edited. Call this inside a transaction, or a failed insert leaves the year without its
    // details.
    year.exec(QStringLiteral("DELETE FROM COMP"));
    clsDBFunctions b(year);
    b.AddField(QStringLiteral("C_Name"), d.sCompName.trimmed(), QStringLiteral("T"));
    b.AddField(QStringLiteral("C_SName"), d.sName.trimmed(), QStringLiteral("T"));
    b.AddField(QStringLiteral("C_FYStart"), modData::GetDTPDate(d.fyStart), QStringLiteral("Dt"));
    b.AddField(QStringLiteral("C_FYEnd"), modData::GetDTPDate(d.fyEnd), QStringLiteral("Dt"));
    const QPair<const char*, const QString*> texts[] = {
        {"C_Address", &d.address}, {"C_TelNo", &d.telNo}, {"C_Email", &d.email}, {"C_Web", &d.web},
        {"C_CSTNo", &d.cstNo},     {"C_SSTNo", &d.sstNo}, {"C_VATNo", &d.vatNo}, {"C_PANNo", &d.panNo},
        {"C_TANNo", &d.tanNo},     {"C_ECCNo", &d.eccNo}};
    for (const auto& [col, value] : texts) b.AddField(QString::fromLatin1(col), value->trimmed(), QStringLiteral("T"));
    b.AddField(QStringLiteral("C_Template"), templateText, QStringLiteral("T"));
    b.AddField(QStringLiteral("C_DBName"), dbName, QStringLiteral("T"));
    // The builder reports a failure itself; the save must not go on from it.
    if (!b.ExecuteSQL(QStringLiteral("COMP"), QStringLiteral("INSERT")))
        Raise(err::Database, AppTitle, QStringLiteral("The company details of the year could not be written."));
}

// Every module and every menu item of the new year, for the one who made it.
void grantCreator(const DbConn& year, qint32 userId)
{
    // Rows the user already has are cleared first, so the inserts below cannot double them.
    year.exec(QStringLiteral("DELETE FROM MODUSRS WHERE UserID = ?"), {userId});
    QList<qint32> modules;
    QSqlQuery m = year.exec(QStringLiteral("SELECT MODID FROM MODs WHERE Enable = 1"));
    while (m.next()) modules << m.value(0).toInt();
    const QList<rights::MenuItems> items = rights::grantableItems(year);
    QSqlQuery ins = year.prepare(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (?, ?, ?, ?, '111')"));
    for (qint32 mod : modules) {
        // The row with module 0 and menu type 0 carries the module's own id as MenuNo; the loop
        // after it adds the items under that module. Two modules and ten items make 2 + 2 × 10 =
        // 22 rows.
        year.execPrepared(ins, {userId, 0, 0, mod});
        for (const rights::MenuItems& kind : items)
            for (qint32 id : kind.ids) year.execPrepared(ins, {userId, mod, kind.menuType, id});
    }
}

// Expects a File or Year entry. None would fall through to the year branch with id 0, which is why
// CreateYear turns it away beforehand.
ConnectionSpec templateSpec(const TemplateEntry& t)
{
    if (t.kind == TemplateEntry::File) {
        const QString path = YearTemplate::templateFile(t.fileName);
        if (!QFileInfo::exists(path))
            Raise(err::FileError, AppTitle, QStringLiteral("The template file \"%1\" does not exist.").arg(path));
        return ConnectionSpec::sqliteFile(path, true);
    }
    return ConnectionSpec{YearServer(cnSystem(), t.yearId), QStringLiteral("DB") + QString::number(t.yearId)};
}

// Replays the template's TABS into the new year: each script in QType and
// SrNo order, then the rows of the tables whose scope is "A".
void replay(const DbConn& from, const DbConn& to)
{
    // TABS has to be made and filled first, because the scripts to run are then read from the new
    // year's own copy.
    YearTemplate::createTabs(to);
    DbAdmin::copyRows(from, to, QStringLiteral("TABS"));
    // Scope decides about a table's rows once its script has run: "A" copies them from the
    // template, NULL empties the table, and any other value leaves what the script made.
    ReplayScripts(to, ReadScripts(to), [&](const ScriptRow& r) {
        if (r.scope.toString() == u"A") DbAdmin::copyRows(from, to, r.name);
        else if (r.scope.isNull()) to.exec(QStringLiteral("DELETE FROM ") + r.name);
    });
}

}  // namespace

// Reads all rows into a list before any script runs, so no query on TABS is open while tables are
// being created. Scope stays a QVariant because replay tells NULL from an empty text.
QList<ScriptRow> ReadScripts(const DbConn& holder)
{
    QList<ScriptRow> rows;
    QSqlQuery q = holder.exec(QStringLiteral("SELECT Name, QType, Qry, Scope FROM TABS ORDER BY QType, SrNo"));
    while (q.next()) rows << ScriptRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3)};
    return rows;
}

void ReplayScripts(const DbConn& to, const QList<ScriptRow>& rows, const std::function<void(const ScriptRow&)>& tableMade)
{
    for (const ScriptRow& r : rows) {
        if (r.qry.trimmed().isEmpty()) continue;
        modData::SetBusy();
        DbAdmin::executeDdl(to, r.qry);
        // Called straight after the table's own script, so scripts later in the list already find
        // its rows.
        if (r.qType == u"T" && tableMade) tableMade(r);
    }
}

// Works in three steps: fill the database under its temporary name, register it in the system
// database, rename it. The flags created and registered record how far it got, so that the handler
// takes back only what was made.
qint32 CreateYear(const YearDetails& d, const std::function<bool()>& askDefault)
{
    const TemplateEntry tmpl = DecodeTemplateEntry(d.templateEntry);
    if (tmpl.kind == TemplateEntry::None)
        Raise(err::BadArgument, AppTitle, QStringLiteral("Template Name can not be empty."));
    const DbConn sys = cnSystem();
    // The new database goes on the settings' server, even when the template year lives on another
    // one.
    const DbAdmin admin(ServerSpec::fromSettings());
    const auto user = modData::GetStstUser();
    // Asked before anything is made, so that the system rows go in one write.
    const bool makeDefault = askDefault ? askDefault() : false;
    modData::SetBusy();
    const qint32 n = NextYearId(sys, admin);
    const QString dbName = QStringLiteral("DB") + QString::number(n);
    const QString buildName = SystemDb::temporaryYearName(n);
    bool created = false, registered = false;
    try {
        modData::SetBusy();
        admin.create(buildName);
        created = true;
        {
            // The inner block closes both connections before the database is renamed further down.
            ScopedConnection source(templateSpec(tmpl));
            ScopedConnection year(admin.connectionTo(buildName));
            TransactionScope tx(year.conn());
            replay(source.conn(), year.conn());
            modData::SetBusy();
            // The details row gets the final name, not the temporary one in use now. Of the
            // template entry only the first 150 characters are kept, so a year entry loses the id
            // behind its padding.
            writeDetails(year.conn(), d, d.templateEntry.left(150).trimmed(), dbName);
            year->exec(QStringLiteral("DELETE FROM USRS"));
            year->exec(QStringLiteral("INSERT INTO USRS (UserID, UserName, Password, CompGrant, Version) VALUES (1, ?, '', '111', 1)"),
                       {user.UserName});
            grantCreator(year.conn(), user.UserID);
            // Committed before the system rows are written, so a registered year always has a
            // complete database.
            tx.commit();
        }
        {
            TransactionScope tx(sys);
            // A new company is registered with its first year, or not at all.
            if (d.addCompany && !sys.scalar(QStringLiteral("SELECT 1 FROM COMP WHERE CompSName = ?"), {d.sName.trimmed()}).isValid())
                sys.exec(QStringLiteral("INSERT INTO COMP (CompName, CompSName) VALUES (?, ?)"),
                         {d.sCompName.trimmed(), d.sName.trimmed()});
            // Stores the server name with the year, which is where YearServer finds it later.
            sys.exec(QStringLiteral("INSERT INTO COMPFY (FYID, CompSName, FYFrom, FYTo, Hidden, ServerName, SUID, FYDefault, Deleted) "
                                    "VALUES (?, ?, ?, ?, 0, ?, 1, 1, 0)"),
                     {n, d.sName.trimmed(), d.fyStart, d.fyEnd, admin.server().server});
            // The user's other defaults are cleared before the insert, leaving the new year as his
            // only one.
            if (makeDefault) sys.exec(QStringLiteral("UPDATE COMPUSRS SET DefComp = 0 WHERE UserID = ?"), {user.UserID});
            sys.exec(QStringLiteral("INSERT INTO COMPUSRS (FYID, UserID, DefComp) VALUES (?, ?, ?)"),
                     {n, user.UserID, makeDefault ? 1 : 0});
            tx.commit();
            // Set only after the commit; until then the rows belong to the open transaction and
            // need no deleting.
            registered = true;
        }
        // A crash before this point is finished at the next start: the
        // registered year's temporary database then takes its name.
        admin.rename(buildName, dbName);
        modData::SetBusy();
        return n;
    } catch (...) {
        // No half-made year: the rows and the database go again.
        if (registered) {
            // Errors while cleaning up are swallowed, so the caller gets the one that stopped the
            // build, rethrown at the end.
            try {
                TransactionScope tx(sys);
                sys.exec(QStringLiteral("DELETE FROM COMPUSRS WHERE FYID = ?"), {n});
                sys.exec(QStringLiteral("DELETE FROM COMPFY WHERE FYID = ?"), {n});
                tx.commit();
            } catch (...) {
            }
        }
        if (created) {
            try {
                admin.drop(buildName);
            } catch (...) {
            }
        }
        throw;
    }
}

// The details row is rewritten from d alone, so d should start from ReadYearDetails: a field left
// empty here is stored empty.
void EditYear(qint32 fyid, const YearDetails& d)
{
    const DbConn sys = cnSystem();
    // The system side commits only after the year's own row is written, so
    // a year that refuses the write leaves both as they were.
    TransactionScope sysTx(sys);
    // The short name is the key and does not change. The new company name applies to every year of
    // that company, as they share this row.
    sys.exec(QStringLiteral("UPDATE COMP SET CompName = ? WHERE CompSName = ?"), {d.sCompName.trimmed(), d.sName.trimmed()});
    sys.exec(QStringLiteral("UPDATE COMPFY SET FYFrom = ?, FYTo = ? WHERE FYID = ?"), {d.fyStart, d.fyEnd, fyid});
    {
        ScopedConnection year(ConnectionSpec{YearServer(sys, fyid), QStringLiteral("DB") + QString::number(fyid)});
        TransactionScope tx(year.conn());
        writeDetails(year.conn(), d, d.templateEntry.trimmed(), d.sDBName.trimmed());
        tx.commit();
    }
    sysTx.commit();
}

// Without a COMP row the result is a default YearDetails with empty texts and invalid dates.
YearDetails ReadYearDetails(qint32 fyid)
{
    YearDetails d;
    ScopedConnection year(ConnectionSpec{YearServer(cnSystem(), fyid), QStringLiteral("DB") + QString::number(fyid)});
    QSqlQuery q = year->exec(QStringLiteral("SELECT * FROM COMP"));
    if (!q.next()) return d;
    const QSqlRecord r = q.record();
    auto text = [&](const char* col, QString& target, bool trim = true) {
        // A column this year's COMP lacks gives index -1 and is passed over like NULL, leaving the
        // target as it was. SELECT * is what lets such a year be read at all.
        const int i = r.indexOf(QString::fromLatin1(col));
        if (i < 0 || q.value(i).isNull()) return;
        target = trim ? q.value(i).toString().trimmed() : q.value(i).toString();
    };
    text("C_Name", d.sCompName);
    text("C_SName", d.sName);
    text("C_Address", d.address);
    text("C_TelNo", d.telNo);
    text("C_Email", d.email);
    text("C_Web", d.web);
    text("C_CSTNo", d.cstNo);
    text("C_SSTNo", d.sstNo);
    text("C_VATNo", d.vatNo, false);
    text("C_PANNo", d.panNo);
    text("C_TANNo", d.tanNo);
    text("C_ECCNo", d.eccNo);
    text("C_Template", d.templateEntry);
    text("C_DBName", d.sDBName);
    const int s = r.indexOf(QStringLiteral("C_FYStart")), e = r.indexOf(QStringLiteral("C_FYEnd"));
    if (s >= 0) d.fyStart = DateFromDb(q.value(s));
    if (e >= 0) d.fyEnd = DateFromDb(q.value(e));
    return d;
}

}  // namespace ovik::companies
