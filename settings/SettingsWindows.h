#pragma once

// Document settings: charges and taxes, document types.
namespace ovik::settings {

// Registers the settings windows in the window registry.
void registerWindows();

}  // namespace ovik::settings
