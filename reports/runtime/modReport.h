#pragma once

#include "ReportDispatch.h"

#include <QString>
#include <memory>

namespace rk {
class Report;
}

namespace ovik::reports {

// The arguments the graph viewer is opened with through the window
// registry: the graph's source and its name (the report header).
namespace graphViewerArgs {
inline const QString strSource = QStringLiteral("strSource");
inline const QString strName = QStringLiteral("strName");
}  // namespace graphViewerArgs

}  // namespace ovik::reports

// Every report the program shows or prints starts here: a form's report by
// form name and link text, a document's print format by report id, and the
// dispatch both of them and the parameters dialog's OK end in. Each
// procedure reports its own failures under "modReport" and returns; nothing
// is shown or printed after a failure. None of them changes its arguments.
namespace modReport {

using ParamRows = ovik::reports::dispatch::ParamRows;

// The report RPTLinks names for the form and link text: the parameters
// dialog when ShowParams is not 0, else straight to the dispatch with the
// row's type and default destination. No row or an empty source does nothing.
void PrintOvikReport(const QString& FormName, const QString& LinkString, qint32 ShowParams,
                     const QString& ReportHeader, const QString& GroupSelection, const QString& RecordSelection,
                     const ParamRows& Params = {});

// A document's print format, RptID, to the destination the caller names; a
// format without a CFPath is a text report from its TFPath. FormName and
// DocSName are not used.
void PrintOvikDocument(const QString& FormName, const QString& DocSName, qint32 Destination, qint32 RptID,
                       const QString& RecordSelection, const ParamRows& Params, const QString& ReportHeader);

// By type and source: a designed report built from its layout rows, a
// compiled report of the report library, a report file (refused), a text
// report on the text viewer, a graph; to the viewer, the printer or nowhere
// by destination.
void ProcessPrintOvikReport(qint32 RptID, qint32 RptType, qint32 Destination, const QString& ReportHeader,
                            const QString& Source, const ParamRows& Params, const QString& GroupSelection,
                            const QString& RecordSelection);

// Whether the report has layout rows. Raises what the database raises.
bool HasARLayout(qint32 RptID);

// A report file of another reporting program: no runtime reads them here,
// so there is never a report, whether the file exists or not.
std::unique_ptr<rk::Report> InitReportFL(const QString& path, const QString& GroupSelection,
                                         const QString& RecordSelection, const ParamRows& Params,
                                         const QString& ignored);

}  // namespace modReport
