#pragma once

namespace ovik::reports {

// Registers the report runtime's windows under their keys.
void registerWindows();

}  // namespace ovik::reports
