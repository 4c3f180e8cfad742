#pragma once

#include <QString>
#include <memory>

namespace rk {
class Report;
}

// The report the designer's preview runs, made from the document's tabs.
// No script: the kit binds each sub-report's query to its master's
// current row itself, in the preview and in print alike.
namespace ovik::reports::designer {

class DesignerDocument;

// A query with "<%" field "%>" references as one expression of the report
// script: each literal stretch (an empty one too) in double quotes as it
// stands, each reference as the running report's field with its
// apostrophes doubled, joined by "&". A query without references is one
// literal.
QString ParseQry(const QString& text);

// A copy of the main report with, for every sub-report tab of the
// document, a copy of that tab's report as the report of the control the
// tab's caption names, in the section its key names (all after its second
// "-"). Empty slots are made blank first. KitError when a tab's report has
// no "DataControl1" in its Detail, or the copy has no such section or
// control.
std::unique_ptr<rk::Report> previewCopy(const rk::Report& main, DesignerDocument& doc);

// The queries of the report and of the reports its sub-reports show made
// ready to run: every "<%" name "|" … "%>" parameter must have a value
// from the installed resolver (else KitError naming the first without
// one), and bracketed names are written as the backend reads them, as the
// catalogue's print writes them.
void prepareQueries(rk::Report& report);

}  // namespace ovik::reports::designer
