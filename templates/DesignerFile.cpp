#include "DesignerFile.h"

#include "DbAdmin.h"
#include "OvikError.h"
#include "Paths.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ovik::DesignerFile {

namespace {

const QString kSources = QStringLiteral(":/ovik/designer");
const QString kSchema = QStringLiteral("00-schema.sql");

QString read(const QString& name)
{
    QFile f(QDir(kSources).filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        Raise(err::FileError, AppTitle, QStringLiteral("The template store source \"%1\" cannot be read.").arg(name));
    return QString::fromUtf8(f.readAll()) + u'\n';
}

}  // namespace

QString schemaScript()
{
    return read(kSchema);
}

QString rowsScript()
{
    QString all;
    for (const QString& name : QDir(kSources).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (name != kSchema) all += read(name);
    return all;
}

void build(const QString& path)
{
    const QString schema = schemaScript();
    const QString rows = rowsScript();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Built beside the target and moved into place, so a failed build
    // leaves no half store that would be taken for a whole one.
    const QString work = path + QStringLiteral(".new");
    auto remove = [](const QString& p) {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(p + QString::fromLatin1(suffix));
    };
    remove(work);
    {
        ScopedConnection c(ConnectionSpec::sqliteFile(work));
        TransactionScope tx(c.conn());
        DbAdmin::executeDdl(c.conn(), schema);
        c->executeBatch(rows);
        tx.commit();
        c->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    remove(path);
    if (!QFile::rename(work, path))
        Raise(err::FileError, AppTitle, QStringLiteral("The template store \"%1\" cannot be written.").arg(path));
}

QString storePath()
{
    return Paths::inProgramFolder(FileName);
}

QString ensure()
{
    const QString p = storePath();
    if (!QFileInfo::exists(p)) build(p);
    return p;
}

}  // namespace ovik::DesignerFile
