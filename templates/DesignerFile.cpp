#include "DesignerFile.h"

#include "DbAdmin.h"
#include "OvikError.h"
#include "Paths.h"
#include "Transaction.h"

#include <QCoreApplication>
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

namespace {

void removeFile(const QString& p)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(p + QString::fromLatin1(suffix));
}

// Builds the store beside path under a name of this process's own, so that
// a failed build leaves no half store that would be taken for a whole one.
QString buildBeside(const QString& path)
{
    const QString schema = schemaScript();
    const QString rows = rowsScript();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString work = path + QStringLiteral(".%1.new").arg(QCoreApplication::applicationPid());
    removeFile(work);
    try {
        ScopedConnection c(ConnectionSpec::sqliteFile(work));
        TransactionScope tx(c.conn());
        DbAdmin::executeDdl(c.conn(), schema);
        c->executeBatch(rows);
        tx.commit();
        // A file that travels alone: no write-ahead log beside it.
        c->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (...) {
        removeFile(work);
        throw;
    }
    return work;
}

[[noreturn]] void cannotWrite(const QString& path)
{
    Raise(err::FileError, AppTitle, QStringLiteral("The template store \"%1\" cannot be written.").arg(path));
}

}  // namespace

void build(const QString& path)
{
    const QString work = buildBeside(path);
    removeFile(path);
    if (!QFile::rename(work, path)) {
        removeFile(work);
        cannotWrite(path);
    }
}

QString storePath()
{
    return Paths::inProgramFolder(FileName);
}

QString ensure()
{
    const QString p = storePath();
    if (QFileInfo::exists(p)) return p;
    const QString work = buildBeside(p);
    // Another start may have put one there meanwhile: that one stays.
    if (!QFile::rename(work, p)) {
        removeFile(work);
        if (!QFileInfo::exists(p)) cannotWrite(p);
    }
    return p;
}

}  // namespace ovik::DesignerFile
