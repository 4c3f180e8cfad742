// mkshippedreports <file>: writes the row file of the statements the year
// template ships, made from their code.
#include "Statements.h"

#include "OvikError.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: mkshippedreports <file>\n");
        return 2;
    }
    try {
        QSaveFile out(args[1]);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Text) ||
            out.write(ovik::reports::shipped::statementsScript().toUtf8()) < 0 || !out.commit()) {
            std::fprintf(stderr, "mkshippedreports: %s cannot be written\n", qPrintable(args[1]));
            return 1;
        }
    } catch (const ovik::OvikException& e) {
        std::fprintf(stderr, "mkshippedreports: %s\n", qPrintable(e.info().description));
        return 1;
    }
    return 0;
}
