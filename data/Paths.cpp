/*
 * Works out where the program's files live and creates private folders for them. Paths are built
 * on programFolder, which falls back to dataFolder when no AppPath is set. Only makeFolder changes
 * anything on the disk.
 */
#include "Paths.h"

#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ovik::Paths {

QString dataFolder()
{
    const QString home = qEnvironmentVariable("OVIK_HOME");
    if (!home.isEmpty()) return QDir(home).absolutePath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Ovik2"));
}

QString programFolder()
{
    const QString p = Config::AppPath();
    return p.isEmpty() ? dataFolder() : QDir(p).absolutePath();
}

QString inProgramFolder(const QString& relative)
{
    QString r = relative;
    // QDir::filePath returns an absolute path unchanged, so leading slashes have to go:
    // "\Reports\a.txt" becomes "Reports/a.txt".
    r.replace(u'\\', u'/');
    while (r.startsWith(u'/')) r.remove(0, 1);
    return QDir(programFolder()).filePath(r);
}

bool makeFolder(const QString& path)
{
    const QString absolute = QDir(path).absolutePath();
    if (QFileInfo(absolute).isDir()) return true;
    // Each folder made on the way is private, not only the last one.
    QStringList missing;
    // Climbs to the nearest existing folder and puts parents first: for /a/b/c with only /a
    // present, the list is /a/b, /a/b/c.
    for (QString p = absolute; !p.isEmpty() && !QFileInfo::exists(p); p = QFileInfo(p).absolutePath()) {
        missing.prepend(p);
        // A root is its own parent, so the climb would not end there by itself.
        if (QFileInfo(p).absolutePath() == p) break;
    }
    for (const QString& p : missing) {
        if (!QDir().mkdir(p)) return false;
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return QFileInfo(absolute).isDir();
}

QString errorLogPath()
{
    return inProgramFolder(QStringLiteral("Ovik2Errors.txt"));
}

}  // namespace ovik::Paths
