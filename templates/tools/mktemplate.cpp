// Assembles the year template and the bridge file from the schema and row
// files, so that the build output can be looked at and shipped.
#include "OvikError.h"
#include "YearTemplate.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mktemplate <Standard.tmpl> <Oviks.DAT>\n");
        return 2;
    }
    try {
        ovik::YearTemplate::build(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const ovik::OvikException& e) {
        std::fprintf(stderr, "mktemplate: %s\n", e.what());
        return 1;
    }
    return 0;
}
