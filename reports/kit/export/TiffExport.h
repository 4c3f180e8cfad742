#pragma once

#include "export/ExportFilter.h"

#include <QString>

namespace rk {

// The pages as one multi-page TIFF: each painted as on paper onto an
// 8-bit grey image at 150 dpi, LZW compressed.
class TiffExport : public ExportFilter {
public:
    QString fileName;
    int dpi = 150;
    // Pages to write, 0-based and inclusive (last < 0: to the end).
    int firstPage = 0, lastPage = -1;

    void exportPages(const PageDocument& pages) override;
};

}  // namespace rk
