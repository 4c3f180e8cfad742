#pragma once

namespace ovik::reports::designer {

// The report designer's windows in the window registry, and its dialogs
// in the designer's dialog table (registerDialogs).
void registerWindows();
void registerDialogs();

}  // namespace ovik::reports::designer
