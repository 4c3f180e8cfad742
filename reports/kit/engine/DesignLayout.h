#pragma once

#include "engine/PageDocument.h"

#include <vector>

namespace rk {

// The page items of one control as the design surface shows it, in its
// section's frame: laid out by the same code a run lays a band out with,
// with no data. A field shows its DataField (its Text when it has none), a
// sub-report its frame.
std::vector<PageItem> designItems(const Control& control);

}  // namespace rk
