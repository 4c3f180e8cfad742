#include "Paths.h"

#include "Settings.h"

#include <QDir>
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
    r.replace(u'\\', u'/');
    while (r.startsWith(u'/')) r.remove(0, 1);
    return QDir(programFolder()).filePath(r);
}

QString errorLogPath()
{
    return inProgramFolder(QStringLiteral("Ovik2Errors.txt"));
}

}  // namespace ovik::Paths
