#pragma once

// The payroll's windows, registered once at start-up.
namespace ovik::payroll {

void registerWindows();

}  // namespace ovik::payroll
