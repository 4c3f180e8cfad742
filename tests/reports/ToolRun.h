#pragma once

// A command-line tool the export tests read their files back with
// (pdfinfo, pdftotext, unzip, tiffinfo): its standard output, and its exit
// code when asked for.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace ovik::test {

inline QString tool(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace ovik::test
