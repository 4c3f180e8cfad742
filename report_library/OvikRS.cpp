/*
 * Answers a request for a report in one pass: stores the request's selection and parameters, looks
 * up the id, runs the instance to its end and hands back the finished report.
 */
#include "OvikRS.h"

#include "CompiledReports.h"
#include "ReportParams.h"

namespace ovik::report_library {

const QString OvikRS::ClassName = QStringLiteral("OvikRS211.OvikRS");

std::optional<rk::ReportInstance> OvikRS::makeReport(const QString& ReportID)
{
    const CompiledReport* r = CompiledReports::find(ReportID);
    if (!r) return std::nullopt;
    return r->make();
}

std::unique_ptr<rk::Report> OvikRS::GetReport(const QString& ReportID, const QString& strParams,
                                              const QString& strRecordSelectionString)
{
    reportParams().selection = strRecordSelectionString;
    ReadParams(strParams);
    std::optional<rk::ReportInstance> made = makeReport(ReportID);
    if (!made) return nullptr;
    {
        // The inner block destroys run while the report and hooks it was given are still in made.
        rk::ReportRun run(*made->report, made->hooks.get());
        run.runToEnd();
    }
    return std::move(made->report);
}

void registerReports()
{
    rk::ReportLibraries::addLibrary(OvikRS::ClassName, [] { return std::make_unique<OvikRS>(); });
}

}  // namespace ovik::report_library
