/*
 * Keeps the table of compiled reports, filled by Registration objects as they are constructed and
 * searched by id.
 */
#include "CompiledReports.h"

#include <algorithm>

namespace ovik::report_library {

namespace {

std::vector<CompiledReport>& registry()
{
    // A local static exists from the first call on, whichever file's registration is initialized
    // first.
    static std::vector<CompiledReport> reports;
    return reports;
}

}  // namespace

CompiledReports::Registration::Registration(CompiledReport report)
{
    std::vector<CompiledReport>& r = registry();
    // Equal ids go in behind earlier ones, so find returns the one registered first.
    const auto at = std::upper_bound(r.begin(), r.end(), report.id,
                                     [](const QString& id, const CompiledReport& e) { return id < e.id; });
    r.insert(at, std::move(report));
}

const std::vector<CompiledReport>& CompiledReports::all() { return registry(); }

const CompiledReport* CompiledReports::find(const QString& id)
{
    for (const CompiledReport& r : registry())
        if (r.id == id) return &r;
    return nullptr;
}

}  // namespace ovik::report_library
