#pragma once

namespace rk {
class Report;
}

namespace ovik::reports::designer {

// Adds a page-number field (and, for every style but the first, a
// page-count field to its right) to the report's first page header
// (locations 0 to 2: left, centred, right) or page footer (3 to 5).
// Nothing when the report has no such section. What the kit refuses is
// raised; the fields added before stay.
void AddPageNumber(rk::Report& report, int location, int style);

}  // namespace ovik::reports::designer
