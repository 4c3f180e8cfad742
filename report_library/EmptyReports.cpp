/*
 * Registers three report ids that share the same blank layout, each made without hooks.
 */
#include "CompiledReports.h"
#include "ListingLayout.h"

namespace ovik::report_library {

namespace {

// The empty reports: five sections, no data, no code behind.
struct R211005 {
    static std::unique_ptr<rk::Report> layout() { return emptyLayout(); }
};
struct R211012 {
    static std::unique_ptr<rk::Report> layout() { return emptyLayout(); }
};
struct R211013 {
    static std::unique_ptr<rk::Report> layout() { return emptyLayout(); }
};

// Constructing these constants is what enters the reports in the registry, though nothing refers
// to them by name. The empty list says that no request parameters are needed.
const CompiledReports::Registration registered005({u"OvikRS211005"_qs, u"R211005"_qs, {}, &layoutOnly<R211005>});
const CompiledReports::Registration registered012({u"OvikRS211012"_qs, u"R211012"_qs, {}, &layoutOnly<R211012>});
const CompiledReports::Registration registered013({u"OvikRS211013"_qs, u"R211013"_qs, {}, &layoutOnly<R211013>});

}  // namespace

}  // namespace ovik::report_library
