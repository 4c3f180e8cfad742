#pragma once

#include "engine/ReportRun.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace ovik::report_library {

// One compiled report as its own file registers it: the id a catalogue
// row's CFPath names ("OvikRS211008"), its class, the parameter keys its
// code reads from the request, and how it is made (its layout and the code
// behind it, not yet run).
struct CompiledReport {
    QString id;
    QString className;
    QStringList needs;
    rk::ReportInstance (*make)();
};

// Every compiled report, each registered by its file when the program
// starts (the library is linked whole, so no file is left out).
class CompiledReports {
public:
    // What a report file holds, once per id it serves.
    struct Registration {
        explicit Registration(CompiledReport report);
    };
    // In id order.
    static const std::vector<CompiledReport>& all();
    // Exact letter case; null for an id no file registered.
    static const CompiledReport* find(const QString& id);
};

// A report class's layout with an instance of it as the code behind; a
// layout without code.
template <class R>
rk::ReportInstance withCode()
{
    return {R::layout(), std::make_unique<R>()};
}
template <class R>
rk::ReportInstance layoutOnly()
{
    return {R::layout(), nullptr};
}

}  // namespace ovik::report_library
