#include "export/ExportFilter.h"

namespace rk {

ExportFilter::~ExportFilter() = default;

}  // namespace rk
