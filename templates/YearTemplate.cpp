/*
 * Builds the year template and its bridge file from SQL embedded in the program, and rewrites the
 * TABS table of an existing year from that year's own schema. objectList() turns the schema
 * scripts into rows, which build() writes to both files; it then creates the scope "A" tables and
 * lets the row scripts fill them. installShippedFiles() compares the stamp stored by build() with
 * one computed from the current sources and rebuilds both files when they differ.
 */
#include "YearTemplate.h"

#include "DbAdmin.h"
#include "OvikError.h"
#include "Paths.h"
#include "RunState.h"
#include "SchemaUpgrade.h"
#include "SqlText.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "YearUpgrade.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ovik::YearTemplate {

namespace {

QString readResources(const QString& folder)
{
    QString all;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            Raise(err::FileError, AppTitle, QStringLiteral("The template source \"%1\" cannot be read.").arg(name));
        // The added line end keeps a file that stops without one from running into the first
        // statement of the next.
        all += QString::fromUtf8(f.readAll()) + u'\n';
    }
    return all;
}

// A fingerprint of the shipped sources: a template built from other sources is rebuilt.
QString sourceStamp()
{
    // The hash covers everything build() runs, starter rows and print formats included, so it is
    // wider than YearUpgrade::buildVersion(), which takes only the schema and the catalogue rows.
    // A changed print format therefore rebuilds the template without changing the version of a
    // year.
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const auto& s : YearSchema::scripts()) h.addData(s.second.toUtf8());
    h.addData(rowsScript().toUtf8());
    h.addData(printFormatsScript().toUtf8());
    return QString::fromLatin1(h.result().toHex().left(32));
}

// One prepared statement serves all rows. In Qt 6 a QVariant holding a null QString does not
// itself count as null, so a missing Scope is bound as an explicitly null variant.
void insertRows(const DbConn& c, const QString& table, const QList<TabsRow>& rows)
{
    QSqlQuery q = c.prepare(QStringLiteral("INSERT INTO ") + table +
                            QStringLiteral(" (Name, SrNo, OType, QType, Qry, Scope) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const TabsRow& r : rows)
        c.execPrepared(q, {r.Name, r.SrNo, r.OType, r.QType, r.Qry,
                           r.Scope.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(r.Scope)});
}

}  // namespace

QString tabsDdl()
{
    return QStringLiteral("CREATE TABLE TABS (Name nvarchar(255), SrNo int, OType nvarchar(1), QType nvarchar(1), "
                          "Qry ntext, Scope nvarchar(1))");
}

void createTabs(const DbConn& conn)
{
    DbAdmin::executeDdl(conn, tabsDdl());
}

QString catalogueRowsScript()
{
    return readResources(QStringLiteral(":/ovik/templates/rows"));
}

QString starterRowsScript()
{
    return readResources(QStringLiteral(":/ovik/templates/starter"));
}

QString rowsScript()
{
    return catalogueRowsScript() + starterRowsScript();
}

QString printFormatsScript()
{
    return readResources(QStringLiteral(":/ovik/templates/formats"));
}

QStringList tablesWithRows(const QString& script)
{
    // A plain text match with an optional bracket: "INSERT INTO [Abc] ..." and "insert into ABC
    // ..." both yield "abc". Only the direct INSERT INTO form is recognised, so a row script using
    // another form would not get its table into scope "A".
    static const QRegularExpression insert(QStringLiteral("INSERT\\s+INTO\\s+\\[?([A-Za-z_0-9]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    auto it = insert.globalMatch(script);
    while (it.hasNext()) {
        const QString t = it.next().captured(1).toLower();
        if (!out.contains(t)) out << t;
    }
    return out;
}

QList<TabsRow> objectList()
{
    const QStringList withRows = tablesWithRows(rowsScript() + printFormatsScript());
    QString all;
    // The separator ends the last statement of a script that has no semicolon of its own, before
    // the next script begins.
    for (const auto& script : YearSchema::scripts()) all += script.second + QStringLiteral(";\n");
    const schema::SchemaObjects objects = schema::schemaObjects(all);
    QList<TabsRow> out;
    // Tables and views are counted apart, each from 1, so SrNo is unique only together with QType.
    int tables = 0, views = 0;
    for (const auto& [name, script] : objects.tables) {
        TabsRow r{name, ++tables, QStringLiteral("U"), QStringLiteral("T"), script, QString()};
        // The version table is named here because build() fills it through writeVersion(), and no
        // row script has to mention it. Without scope "A" its table would not exist in the
        // template when that call comes.
        if (withRows.contains(r.Name.toLower()) || r.Name.compare(schema::kVersionTable, Qt::CaseInsensitive) == 0)
            r.Scope = QStringLiteral("A");
        out << r;
    }
    for (const auto& [name, script] : objects.views)
        out << TabsRow{name, ++views, QStringLiteral("V"), QStringLiteral("V"), script, QString()};
    return out;
}

// Works in two passes: the listed objects are inserted with empty scripts, then each table and
// view found in the database has its script filled in. A listed object that the database lacks
// keeps its row with an empty script.
void writeSnapshot(const DbConn& db, const QList<TabsRow>& objects)
{
    const SqlDialect& d = db.dialect();
    // One transaction: nobody ever reads a half-written snapshot.
    TransactionScope tx(db);
    if (d.tables(db).contains(QStringLiteral("TABS"), Qt::CaseInsensitive)) db.exec(QStringLiteral("DROP TABLE TABS"));
    createTabs(db);
    modData::SetBusy(QStringLiteral("Space Created"));
    {
        // The object list's rows, their scripts left empty.
        QSqlQuery ins = db.prepare(QStringLiteral("INSERT INTO TABS (Name, SrNo, OType, QType, Qry, Scope) VALUES (?, ?, ?, ?, '', ?)"));
        for (const TabsRow& r : objects)
            db.execPrepared(ins, {r.Name, r.SrNo, r.OType, r.QType,
                                  r.Scope.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(r.Scope)});
    }
    modData::SetBusy(QStringLiteral("Data Copied"));

    QSqlQuery update = db.prepare(QStringLiteral("UPDATE TABS SET Qry = ? WHERE Name = ?"));
    // Objects the list does not name (a table a patch added) get rows of
    // their own after the listed ones, so no year made from this one lacks them.
    auto scriptInto = [&](const QString& name, const QString& script, const char* type) {
        // The update is tried first and the row looked up afterwards: if it is there, the script
        // has just been stored and nothing is left to do. Otherwise the object is not on the list
        // and is added below.
        db.execPrepared(update, {script, name});
        if (db.scalar(QStringLiteral("SELECT 1 FROM TABS WHERE Name = ?"), {name}).isValid()) return;
        const QString t = QString::fromLatin1(type);
        // The next number within the same type: with 40 tables listed, the first unlisted one
        // becomes 41. COALESCE makes it 1 when there is no row of that type yet.
        const int srNo = db.scalar(QStringLiteral("SELECT COALESCE(MAX(SrNo), 0) + 1 FROM TABS WHERE QType = ?"), {t}).toInt();
        db.exec(QStringLiteral("INSERT INTO TABS (Name, SrNo, OType, QType, Qry, Scope) VALUES (?, ?, ?, ?, ?, NULL)"),
                {name, srNo, t == u"T" ? QStringLiteral("U") : t, t, script});
    };
    int position = 0;
    for (const QString& t : d.tables(db)) {
        // The position only feeds the progress text. It is raised before TABS is skipped, so the
        // numbers shown can jump by one there.
        ++position;
        // TABS holds the scripts of the other objects and gets no row for itself.
        if (t.compare(QStringLiteral("TABS"), Qt::CaseInsensitive) == 0) continue;
        scriptInto(t, d.scriptTable(db, t), "T");
        modData::SetBusy(QStringLiteral("Snaped T") + QString::number(position));
    }
    position = 0;
    for (const QString& v : d.views(db)) {
        ++position;
        scriptInto(v, d.scriptView(db, v), "V");
        modData::SetBusy(QStringLiteral("Snaped V") + QString::number(position));
    }
    tx.commit();
}

void build(const QString& templateFilePath, const QString& bridgeFilePath)
{
    const QList<TabsRow> objects = objectList();
    for (const QString& path : {templateFilePath, bridgeFilePath}) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // SQLite's side files go with the database: a journal or write-ahead log left from the old
        // file could be applied to the new one of the same name.
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QString::fromLatin1(suffix));
    }
    {
        ScopedConnection t(ConnectionSpec::sqliteFile(templateFilePath));
        TransactionScope tx(t.conn());
        createTabs(t.conn());
        insertRows(t.conn(), QStringLiteral("TABS"), objects);
        // Only the scope "A" tables are really created in the template; the others exist there
        // just as scripts in TABS. This has to come before the row scripts, which insert into
        // these tables.
        for (const TabsRow& r : objects)
            if (r.Scope == u"A") DbAdmin::executeDdl(t.conn(), r.Qry);
        t->executeBatch(rowsScript());
        t->executeBatch(printFormatsScript());
        schema::writeVersion(t.conn(), YearUpgrade::buildVersion());
        t->exec(QStringLiteral("CREATE TABLE TMPLSTAMP (Stamp nvarchar(64))"));
        // The stamp is committed together with the rows, so a build that breaks off leaves no
        // stamp, and the next installShippedFiles() builds again.
        t->exec(QStringLiteral("INSERT INTO TMPLSTAMP VALUES (?)"), {sourceStamp()});
        tx.commit();
        // A file that travels alone: no write-ahead log beside it.
        t->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    {
        ScopedConnection b(ConnectionSpec::sqliteFile(bridgeFilePath));
        TransactionScope tx(b.conn());
        // The bridge table takes its columns from tabsDdl() by text replacement. This relies on
        // the exact words "TABLE TABS" there: spelled otherwise, nothing would be replaced and the
        // insert into Table1 would fail.
        DbAdmin::executeDdl(b.conn(), QString(tabsDdl()).replace(QStringLiteral("TABLE TABS"), QStringLiteral("TABLE Table1")));
        QList<TabsRow> list = objects;
        // The bridge file lists the objects without their creation scripts; those stay in the
        // template.
        for (TabsRow& r : list) r.Qry.clear();
        insertRows(b.conn(), QStringLiteral("Table1"), list);
        tx.commit();
        b->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
}

QString templatesFolder()
{
    return Paths::inProgramFolder(QStringLiteral("Templates"));
}

// The name comes without extension: "Standard" gives "Templates/Standard.tmpl" in the program's
// folder.
QString templateFile(const QString& name)
{
    return QDir(templatesFolder()).filePath(name + QStringLiteral(".tmpl"));
}

QString bridgeFile()
{
    return Paths::inProgramFolder(QStringLiteral("Bin/Oviks.DAT"));
}

namespace {

// A file damaged inside keeps its stamp; SQLite's own check finds it.
bool intact(const DbConn& c)
{
    return c.scalar(QStringLiteral("PRAGMA quick_check")).toString() == u"ok";
}

}  // namespace

void installShippedFiles()
{
    const QString tmpl = templateFile(StandardName);
    bool current = false;
    if (QFileInfo::exists(tmpl) && QFileInfo::exists(bridgeFile())) {
        try {
            ScopedConnection t(ConnectionSpec::sqliteFile(tmpl, true));
            ScopedConnection b(ConnectionSpec::sqliteFile(bridgeFile(), true));
            // The cheap stamp comparison comes first, so the integrity checks, which read through
            // the files, run only when the stamp matches. A template without the stamp table
            // raises an error and is treated like an outdated one.
            current = t->scalar(QStringLiteral("SELECT Stamp FROM TMPLSTAMP")).toString() == sourceStamp() &&
                      intact(t.conn()) && intact(b.conn());
        } catch (const OvikException&) {
            current = false;
        }
    }
    // Both files are always written together, so a missing bridge file also rebuilds the template
    // and the two keep the same object list.
    if (!current) build(tmpl, bridgeFile());
}

}  // namespace ovik::YearTemplate
