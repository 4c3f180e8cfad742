#pragma once

#include "data/DataProvider.h"

#include <QString>

namespace ovik::reports {

// The report kit's data: every report statement runs through reportQuery
// on the read-only report connection of the open year, never on cnCompany
// itself, so a report stepping in the viewer holds nothing a saving window
// needs. On PostgreSQL a cursor's rows are all read when its statement runs
// (libpq's whole result, its read-only transaction over by then), so two
// runs stepped in turn and other statements between their steps share the
// connection freely; on SQLite each cursor steps its own statement.
class ReportDataProvider : public rk::DataProvider {
public:
    // Raises when the connection string names another database ("The
    // report's data source is not the open company.") or the statement
    // fails (a second statement, a write, the time limit).
    std::unique_ptr<rk::RecordCursor> open(const rk::DataControlSpec& spec) override;
};

// Whether a data control's connection string means the open year: the
// empty text, the compiled reports' "MSDASQL.1" string over "Ovik2", or a
// string whose database is the open year's.
bool namesOpenYear(const QString& connectionString);

// At start, once: installs the provider, the Indian digit grouping of the
// screen amounts, the default printer's paper, and the cancelling of runs
// still stepping when the company connection closes.
void installReportRuntime();

}  // namespace ovik::reports
