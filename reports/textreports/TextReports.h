#pragma once

namespace ovik::textreports {

// Registers the text report viewer and the template editor under their keys.
void registerWindows();

}  // namespace ovik::textreports
