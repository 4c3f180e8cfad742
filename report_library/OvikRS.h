#pragma once

#include "engine/ReportRun.h"

#include <QString>
#include <memory>
#include <optional>

namespace ovik::report_library {

// The library's one class, made by the runtime by its class name: it hands
// out a compiled report by id, run to the end. It keeps no state; what it
// reads from a request is kept per thread (ReportParams).
class OvikRS : public rk::ReportLibrary {
public:
    static const QString ClassName;  // "OvikRS211.OvikRS"

    // None for an id it does not serve (exact letter case). Errors reach the
    // caller; nothing is shown or logged here.
    std::unique_ptr<rk::Report> GetReport(const QString& ReportID, const QString& strParams,
                                          const QString& strRecordSelectionString) override;

    // The layout and code of an id, not yet run; none for an id it does not serve.
    static std::optional<rk::ReportInstance> makeReport(const QString& ReportID);
};

// Registers the library under its class name; once, at start.
void registerReports();

}  // namespace ovik::report_library
