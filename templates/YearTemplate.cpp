#include "YearTemplate.h"

#include "DbAdmin.h"
#include "OvikError.h"
#include "Paths.h"
#include "SqlText.h"
#include "Transaction.h"
#include "YearSchema.h"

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
        all += QString::fromUtf8(f.readAll()) + u'\n';
    }
    return all;
}

// A fingerprint of the shipped sources: a template built from other sources is rebuilt.
QString sourceStamp()
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const auto& s : YearSchema::scripts()) h.addData(s.second.toUtf8());
    h.addData(rowsScript().toUtf8());
    h.addData(printFormatsScript().toUtf8());
    return QString::fromLatin1(h.result().toHex().left(32));
}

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

QString rowsScript()
{
    return readResources(QStringLiteral(":/ovik/templates/rows"));
}

QString printFormatsScript()
{
    return readResources(QStringLiteral(":/ovik/templates/formats"));
}

QList<TabsRow> objectList()
{
    static const QRegularExpression table(QStringLiteral("^CREATE\\s+TABLE\\s+\\[?([A-Za-z_0-9]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression view(QStringLiteral("^CREATE\\s+VIEW\\s+\\[?([A-Za-z_0-9]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+\\S+\\s+ON\\s+\\[?([A-Za-z_0-9]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression insert(QStringLiteral("INSERT\\s+INTO\\s+\\[?([A-Za-z_0-9]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList withRows;
    auto it = insert.globalMatch(rowsScript() + printFormatsScript());
    while (it.hasNext()) withRows << it.next().captured(1).toLower();

    QList<TabsRow> out;
    int tables = 0, views = 0;
    for (const auto& script : YearSchema::scripts()) {
        for (QString stmt : splitStatements(script.second)) {
            // A statement's leading comment lines are not part of the script.
            static const QRegularExpression lead(QStringLiteral("^(\\s*--[^\\n]*\\n)+"));
            stmt.remove(lead);
            stmt = stmt.trimmed();
            if (auto m = table.match(stmt); m.hasMatch()) {
                TabsRow r{m.captured(1), ++tables, QStringLiteral("U"), QStringLiteral("T"), stmt, QString()};
                if (withRows.contains(r.Name.toLower())) r.Scope = QStringLiteral("A");
                out << r;
            } else if (auto v = view.match(stmt); v.hasMatch()) {
                out << TabsRow{v.captured(1), ++views, QStringLiteral("V"), QStringLiteral("V"), stmt, QString()};
            } else if (auto x = index.match(stmt); x.hasMatch()) {
                for (TabsRow& r : out)
                    if (r.Name.compare(x.captured(1), Qt::CaseInsensitive) == 0) r.Qry += QStringLiteral(";\n") + stmt;
            } else {
                Raise(err::BadArgument, AppTitle, QStringLiteral("The template schema holds a statement it cannot place: %1")
                                                      .arg(stmt.left(80)));
            }
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const TabsRow& a, const TabsRow& b) {
        return a.QType != b.QType ? a.QType < b.QType : a.SrNo < b.SrNo;
    });
    return out;
}

void build(const QString& templateFilePath, const QString& bridgeFilePath)
{
    const QList<TabsRow> objects = objectList();
    for (const QString& path : {templateFilePath, bridgeFilePath}) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QString::fromLatin1(suffix));
    }
    {
        ScopedConnection t(ConnectionSpec::sqliteFile(templateFilePath));
        TransactionScope tx(t.conn());
        createTabs(t.conn());
        insertRows(t.conn(), QStringLiteral("TABS"), objects);
        for (const TabsRow& r : objects)
            if (r.Scope == u"A") DbAdmin::executeDdl(t.conn(), r.Qry);
        t->executeBatch(rowsScript());
        t->executeBatch(printFormatsScript());
        t->exec(QStringLiteral("CREATE TABLE TMPLSTAMP (Stamp nvarchar(64))"));
        t->exec(QStringLiteral("INSERT INTO TMPLSTAMP VALUES (?)"), {sourceStamp()});
        tx.commit();
        // A file that travels alone: no write-ahead log beside it.
        t->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    {
        ScopedConnection b(ConnectionSpec::sqliteFile(bridgeFilePath));
        TransactionScope tx(b.conn());
        DbAdmin::executeDdl(b.conn(), QString(tabsDdl()).replace(QStringLiteral("TABLE TABS"), QStringLiteral("TABLE Table1")));
        QList<TabsRow> list = objects;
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
            current = t->scalar(QStringLiteral("SELECT Stamp FROM TMPLSTAMP")).toString() == sourceStamp() &&
                      intact(t.conn()) && intact(b.conn());
        } catch (const OvikException&) {
            current = false;
        }
    }
    if (!current) build(tmpl, bridgeFile());
}

}  // namespace ovik::YearTemplate
