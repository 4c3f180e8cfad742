// Assembles the report template store from its SQL files, so that the
// build output can be looked at and shipped.
#include "DesignerFile.h"
#include "OvikError.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkdesigner <Designer.dat>\n");
        return 2;
    }
    try {
        ovik::DesignerFile::build(QString::fromLocal8Bit(argv[1]));
    } catch (const ovik::OvikException& e) {
        std::fprintf(stderr, "mkdesigner: %s\n", e.what());
        return 1;
    }
    return 0;
}
