#pragma once

#include "export/ExportFilter.h"

#include <QString>

namespace rk {

// The pages as RTF at the report's positions: a positioned frame for each
// text line and rich-text box, lines and boxes as drawing objects, pictures
// and bar codes as PNG pictures, a page break between pages.
class RtfExport : public ExportFilter {
public:
    QString fileName;

    void exportPages(const PageDocument& pages) override;
    QString text(const PageDocument& pages) const;
};

}  // namespace rk
