#include "engine/DesignLayout.h"

namespace rk {

std::vector<PageItem> designItems(const Control&) { return {}; }

}  // namespace rk
