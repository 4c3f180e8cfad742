#pragma once

#include "engine/PageDocument.h"

namespace rk {

// An export of a run's pages to a file; each filter has its own options.
// A failure raises KitError and leaves no partial file.
class ExportFilter {
public:
    virtual ~ExportFilter();
    virtual void exportPages(const PageDocument& pages) = 0;
};

}  // namespace rk
