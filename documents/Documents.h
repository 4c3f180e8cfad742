#pragma once

// Documents: the browser and the document forms.
namespace ovik::documents {

// Registers the document windows in the window registry.
void registerWindows();

}  // namespace ovik::documents
