/*
 * Finds a report's catalogue row, works out its source and sends it down one of several roads:
 * designed, compiled, foreign file, text or graph. PrintOvikReport and PrintOvikDocument differ in
 * how they find the row and choose type and destination, then both call ProcessPrintOvikReport,
 * where roadFor makes the choice once and a switch carries it out. Designed reports are built from
 * layout rows and run here, compiled ones come from a report library, and text reports and graphs
 * are handed to windows opened through the registry. The three procedures catch everything and
 * pass it to reportError.
 */
#include "modReport.h"

#include "ARBuilder.h"
#include "Conversions.h"
#include "Db.h"
#include "Messages.h"
#include "OvikError.h"
#include "ReportFile.h"
#include "RunState.h"
#include "Session.h"
#include "SqlText.h"
#include "WindowKeys.h"
#include "dlgRptParams.h"
#include "engine/ReportRun.h"
#include "frmReportViewerAR.h"
#include "frmReportViewerTF.h"
#include "model/Control.h"
#include "model/KitError.h"
#include "model/Report.h"
#include "render/ReportPrinter.h"

#include <QSqlQuery>

using namespace ovik;
using namespace ovik::reports::dispatch;

namespace {

const QString kModule = QStringLiteral("modReport");

// The error being handled, under the module and the procedure; a kit
// refusal keeps its number.
void reportError(const QString& procedure)
{
    // Rethrows the exception in flight to learn its type, so this may be called only from inside a
    // catch block; with no active exception the bare throw ends the program. A KitError is raised
    // again through Raise and caught at once, which makes the converted error the current one when
    // ErrorIn runs.
    try {
        throw;
    } catch (const rk::KitError& e) {
        try {
            Raise(e.number, AppTitle, e.description);
        } catch (...) {
            ErrorIn(kModule, procedure);
        }
    } catch (...) {
        ErrorIn(kModule, procedure);
    }
}

// What a dispatch needs of a catalogue row.
struct CatalogueRow {
    qint32 RptID = 0;
    // Kept as variants because null and empty text mean different things here: PrintOvikDocument
    // takes a null CFPath as the sign of a text report.
    QVariant CFPath, TFPath;
    QString GridSource, QGSource;
    qint32 RptType = 0, RptOption = 0;
};

// firstRow reads these columns by position, so their order must match its indexes 0 to 6. The
// table prefix is needed because PrintOvikReport joins RPTLinks, which has an RPTID of its own.
const QString kRowColumns = QStringLiteral(
    "RPTMST.RPTID, RPTMST.CFPath, RPTMST.TFPath, RPTMST.GridSource, RPTMST.QGSource, RPTMST.RptType, "
    "RPTMST.RptOption");

// The first row of the statement, if any.
std::optional<CatalogueRow> firstRow(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = cnCompany().exec(sql, binds);
    if (!q.next()) return std::nullopt;
    CatalogueRow r;
    // Null numbers become 0, while the two paths keep their null for the source rules to see.
    r.RptID = q.value(0).isNull() ? 0 : q.value(0).toInt();
    r.CFPath = q.value(1);
    r.TFPath = q.value(2);
    r.GridSource = q.value(3).toString();
    r.QGSource = q.value(4).toString();
    r.RptType = q.value(5).isNull() ? 0 : q.value(5).toInt();
    r.RptOption = q.value(6).isNull() ? 0 : q.value(6).toInt();
    return r;
}

// The type-0 source by the source rules; the layout rows are asked for only
// when the row names its own id.
QString fineSourceOf(const CatalogueRow& r)
{
    // The null test comes first, and HasARLayout runs only when this is true, so other rows cost
    // no extra query.
    const bool own = !r.CFPath.isNull() && isDesignedSource(r.RptID, r.CFPath.toString());
    return fineSource(r.CFPath, r.RptID, own && modReport::HasARLayout(r.RptID));
}

// The values are matched by position, so this order must follow the field order of CompanyTexts.
CompanyTexts companyTexts()
{
    const auto& s = rs();
    return {s.C_Name,  s.C_SName, s.C_Address, s.C_TelNo, s.C_FaxNo, s.C_Email,
            s.C_Web,   s.C_TANNo, s.C_CSTNo,   s.C_SSTNo, s.C_ECCNo, s.C_PANNo};
}

// Builds the report from its layout rows, applies parameters and record selection, then delivers
// it as the road says. DesignedBuild matches none of the branches, so the report is built and
// prepared but goes nowhere.
void runDesigned(Road road, qint32 RptID, const QString& ReportHeader, const ParamRows& Params,
                 const QString& RecordSelection)
{
    auto rpt = std::make_unique<rk::Report>();
    ARBuilder().BuildMain(*rpt, RptID);
    // The values come from Params through the resolver, so the report's own parameter prompt is
    // turned off before the run is prepared.
    rpt->set(u"ShowParameterUI", false);
    ParamsResolver resolver(Params);
    prepareDesignedRun(*rpt, resolver, RecordSelection, RptID);
    if (road == Road::DesignedShow) {
        // The viewer takes ownership, so rpt is empty after this call. The print and file roads
        // keep the report here and run it to the end before they use its document.
        frmReportViewerAR::showReport(std::move(rpt), RptID, RecordSelection, ReportHeader);
    } else if (road == Road::DesignedPrint) {
        rk::ReportRun run(*rpt);
        run.runToEnd();
        rk::ReportPrinter printer;
        printer.setPageSettings(rpt->pageSettings());
        printer.print(run.document(), false);
    } else if (road == Road::DesignedFile) {
        rk::ReportRun run(*rpt);
        run.runToEnd();
        ovik::reports::SaveReportToFile(run.document());
    }
}

void runCompiled(Road road, qint32 RptID, const QString& ReportHeader, const QString& Source,
                 const QString& RecordSelection)
{
    const QString cls = libraryClassName(Source);
    // Checked before creation so that an unknown library gives an error that names it.
    if (!rk::ReportLibraries::containsLibrary(cls))
        Raise(rk::err::CannotCreateObject, AppTitle,
              QStringLiteral("The report library ") + libraryName(Source) + QStringLiteral(" cannot be created."));
    std::unique_ptr<rk::ReportLibrary> library = rk::ReportLibraries::createLibrary(cls);
    std::unique_ptr<rk::Report> report =
        library->GetReport(Source, libraryParams(companyTexts(), modData::GetSysDateValue()), RecordSelection);
    if (!report)
        Raise(err::BadArgument, AppTitle, QStringLiteral("The report library has no report ") + Source + u'.');
    // The library hands its reports over already run.
    if (road == Road::CompiledFile && report->document()) {
        ovik::reports::SaveReportToFile(*report->document());
        return;
    }
    frmReportViewerAR::showReport(std::move(report), RptID, RecordSelection, ReportHeader);
}

void runText(Road road, qint32 RptID, const QString& Source)
{
    namespace a = ovik::textreports::viewerArgs;
    namespace s = ovik::textreports::viewerSteps;
    // The steps tell the viewer what to do, in list order: making the text comes before showing or
    // printing it, and the printing road unloads the viewer last. TextValuesOnly matches no branch
    // and passes an empty list, so the window gets its arguments and no steps.
    QStringList steps;
    if (road == Road::TextMakeShow) steps = {s::MakePrintTF, s::Show};
    else if (road == Road::TextMakePrint) steps = {s::MakePrintTF, s::PrintToPrinterTF, s::Unload};
    else if (road == Road::TextUnload) steps = {s::Unload};
    const QString id = QString::number(RptID);
    shell::WindowRegistry::instance().open(keys::frmReportViewerTF, {{a::RPTID, id},
                                                                      {a::strTmplateFileName, Source},
                                                                      {a::strOutputFileName, QStringLiteral("TF") + id},
                                                                      {a::Steps, steps}});
}

}  // namespace

namespace modReport {

// A count always returns one row, so a report without layout rows gives 0 and therefore false.
bool HasARLayout(qint32 RptID)
{
    return cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM RPTFLDsAR WHERE RptID = ?"), {RptID}).toInt() > 0;
}

// Looks the report up through its link, then either opens the parameters dialog or dispatches
// directly. The dialog receives all the possible sources along with the row's option, because the
// final choice is made there. Params and the two selections are used on the direct path only.
void PrintOvikReport(const QString& FormName, const QString& LinkString, qint32 ShowParams,
                     const QString& ReportHeader, const QString& GroupSelection, const QString& RecordSelection,
                     const ParamRows& Params)
{
    try {
        const std::optional<CatalogueRow> row =
            firstRow(QStringLiteral("SELECT ") + kRowColumns +
                         QStringLiteral(" FROM RPTLinks, RPTMST WHERE RPTLinks.RPTID = RPTMST.RPTID AND "
                                        "RPTLinks.FormName = ? AND RPTLinks.LinkString = ?"),
                     {FormName, LinkString});
        if (!row) return;
        const QString fine = fineSourceOf(*row);
        const QString text = textSource(row->TFPath);
        if (ShowParams != 0) {
            shell::WindowRegistry::instance().open(
                keys::dlgRptParams, ovik::reports::dlgRptParams::args(row->RptID, row->RptOption, fine, row->GridSource,
                                                                      text, row->QGSource, ReportHeader));
            return;
        }
        // Without the dialog the row's own type picks one of the four sources, and its RptOption
        // serves as the destination.
        const QString source = sourceByType(row->RptType, fine, row->GridSource, text, row->QGSource);
        if (source.isEmpty()) return;
        ProcessPrintOvikReport(row->RptID, row->RptType, row->RptOption, ReportHeader, source, Params, GroupSelection,
                               RecordSelection);
    } catch (...) {
        reportError(QStringLiteral("PrintOvikReport"));
    }
}

// Takes the destination from the caller and derives the type from the row: a null CFPath means a
// text report from TFPath, anything else a designed or compiled one. There is no group selection
// on this path, so an empty one is passed on.
void PrintOvikDocument(const QString&, const QString&, qint32 Destination, qint32 RptID,
                       const QString& RecordSelection, const ParamRows& Params, const QString& ReportHeader)
{
    try {
        const std::optional<CatalogueRow> row =
            firstRow(QStringLiteral("SELECT ") + kRowColumns + QStringLiteral(" FROM RPTMST WHERE RPTMST.RPTID = ?"),
                     {RptID});
        if (!row) return;
        // The row's own type and destination are not read: a format
        // without a CFPath is a text report.
        const bool text = row->CFPath.isNull();
        const QString source = text ? textSource(row->TFPath) : fineSourceOf(*row);
        if (source.isEmpty()) return;
        ProcessPrintOvikReport(row->RptID, text ? TextReport : FineReport, Destination, ReportHeader, source, Params,
                               QString(), RecordSelection);
    } catch (...) {
        reportError(QStringLiteral("PrintOvikDocument"));
    }
}

// Errors raised while a report is built, run or shown are caught here, under this procedure's
// name, so the callers' own handlers are left with failures from the lookup and from opening the
// dialog.
void ProcessPrintOvikReport(qint32 RptID, qint32 RptType, qint32 Destination, const QString& ReportHeader,
                            const QString& Source, const ParamRows& Params, const QString& GroupSelection,
                            const QString& RecordSelection)
{
    try {
        const Road road = roadFor(RptType, Destination, RptID, Source);
        switch (road) {
        case Road::DesignedBuild:
        case Road::DesignedShow:
        case Road::DesignedPrint:
        case Road::DesignedFile:
            runDesigned(road, RptID, ReportHeader, Params, RecordSelection);
            break;
        case Road::Compiled:
        case Road::CompiledFile:
            runCompiled(road, RptID, ReportHeader, Source, RecordSelection);
            break;
        case Road::ForeignFile:
            // InitReportFL returns no report for any input, so this road ends in the refusal
            // message.
            if (!InitReportFL(Source, GroupSelection, RecordSelection, Params, ReportHeader))
                MsgBox(foreignFileRefusal(Source), MsgIcon::Exclamation);
            break;
        case Road::TextValuesOnly:
        case Road::TextMakeShow:
        case Road::TextMakePrint:
        case Road::TextUnload:
            runText(road, RptID, Source);
            break;
        case Road::Graph:
            shell::WindowRegistry::instance().open(keys::dlgGraphViewer,
                                                   {{ovik::reports::graphViewerArgs::strSource, Source},
                                                    {ovik::reports::graphViewerArgs::strName, ReportHeader}});
            break;
        // A combination that roadFor maps to nothing ends quietly, without a message.
        case Road::Nothing:
            break;
        }
    } catch (...) {
        reportError(QStringLiteral("ProcessPrintOvikReport"));
    }
}

std::unique_ptr<rk::Report> InitReportFL(const QString&, const QString&, const QString&, const ParamRows&,
                                         const QString&)
{
    return nullptr;
}

}  // namespace modReport
