#include "OvikRS.h"

#include "ReportParams.h"
#include "Reports.h"

#include <functional>

namespace ovik::report_library {

const QString OvikRS::ClassName = QStringLiteral("OvikRS211.OvikRS");

namespace {

template <class R>
rk::ReportInstance listing()
{
    return {R::layout(), std::make_unique<R>()};
}
template <class R>
rk::ReportInstance empty()
{
    return {R::layout(), nullptr};
}

using Maker = rk::ReportInstance (*)();
struct Entry {
    const char16_t* id;
    Maker make;
};
constexpr Entry kReports[] = {
    {u"OvikRS211001", &listing<R211001>}, {u"OvikRS211002", &listing<R211002>}, {u"OvikRS211003", &listing<R211003>},
    {u"OvikRS211004", &listing<R211004>}, {u"OvikRS211005", &empty<R211005>},   {u"OvikRS211006", &listing<R211006>},
    {u"OvikRS211007", &listing<R211007>}, {u"OvikRS211008", &listing<R211008>}, {u"OvikRS211009", &listing<R211009>},
    {u"OvikRS211010", &listing<R211010>}, {u"OvikRS211011", &listing<R211011>}, {u"OvikRS211012", &empty<R211012>},
    {u"OvikRS211013", &empty<R211013>},
};

}  // namespace

std::optional<rk::ReportInstance> OvikRS::makeReport(const QString& ReportID)
{
    for (const Entry& e : kReports)
        if (ReportID == QStringView(e.id)) return e.make();
    return std::nullopt;
}

std::unique_ptr<rk::Report> OvikRS::GetReport(const QString& ReportID, const QString& strParams,
                                              const QString& strRecordSelectionString)
{
    reportParams().selection = strRecordSelectionString;
    ReadParams(strParams);
    std::optional<rk::ReportInstance> made = makeReport(ReportID);
    if (!made) return nullptr;
    {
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
