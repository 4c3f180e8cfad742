#pragma once

// The master framework: the master list window, the pick-list window and
// the category dialog.
namespace ovik::masters {

// Installs the pick-list window and registers the master windows.
void registerWindows();

}  // namespace ovik::masters
