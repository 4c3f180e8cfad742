#pragma once

namespace ovik::reports::designer {

// The report designer's windows in the window registry.
void registerWindows();

}  // namespace ovik::reports::designer
