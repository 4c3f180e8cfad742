#pragma once

// The windows of bills of material, registered once at start-up.
namespace ovik::inventory {

void registerWindows();

}  // namespace ovik::inventory
