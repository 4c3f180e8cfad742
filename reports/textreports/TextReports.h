#pragma once

namespace ovik::textreports {

// Registers the text report viewer under its key.
void registerWindows();

}  // namespace ovik::textreports
