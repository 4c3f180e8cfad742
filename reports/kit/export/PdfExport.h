#pragma once

#include "export/ExportFilter.h"

#include <QString>

namespace rk {

// The pages as a PDF, painted as on paper at 1440 dpi. Fonts are always
// embedded as subsets and pictures kept as they are: the JPEG quality and
// the fonts not to embed are accepted and have no effect.
class PdfExport : public ExportFilter {
public:
    QString fileName;
    int acrobatVersion = 0;    // 0: PDF 1.4, 1: PDF 1.6, 2: PDF/A-1b
    int jpegQuality = 75;      // accepted, not used
    QString fontsNotEmbedded;  // "Arial;Tahoma;": accepted, not used
    // Pages to write, 0-based and inclusive (last < 0: to the end).
    int firstPage = 0, lastPage = -1;

    void exportPages(const PageDocument& pages) override;
};

}  // namespace rk
