// mkshippedreports <statements file> <print formats file>: writes the row
// files of the designed reports the year template ships, made from their
// code and, for the print formats, from the templates of a template store
// built afresh from the program's own sources.
#include "PrintFormats.h"
#include "Statements.h"

#include "Backend.h"
#include "DesignerFile.h"
#include "OvikError.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool write(const QString& path, const QString& text)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text) || out.write(text.toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "mkshippedreports: %s cannot be written\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mkshippedreports <statements file> <print formats file>\n");
        return 2;
    }
    try {
        if (!write(args[1], ovik::reports::shipped::statementsScript())) return 1;
        QTemporaryDir dir;
        const QString path = dir.filePath(ovik::DesignerFile::FileName);
        ovik::DesignerFile::build(path);
        ovik::ScopedConnection conTmp(ovik::ConnectionSpec::sqliteFile(path, true));
        if (!write(args[2], ovik::reports::shipped::printFormatsScript(conTmp.conn()))) return 1;
    } catch (const ovik::OvikException& e) {
        std::fprintf(stderr, "mkshippedreports: %s\n", qPrintable(e.info().description));
        return 1;
    }
    return 0;
}
