#pragma once

#include "export/ExportFilter.h"

#include <QString>

namespace rk {

// The pages as plain text: texts grouped into lines by their top (within
// half a line), in order of their left, joined by the delimiter exactly as
// given; a gap of n lines gives n - 1 empty lines unless they are
// suppressed; lines end in CR LF, pages are separated by a form feed.
// Unicode: UTF-16LE with a byte-order mark, else UTF-8 without one.
class TextExport : public ExportFilter {
public:
    QString fileName;
    QString textDelimiter;
    bool suppressEmptyLines = false;
    bool unicode = false;

    void exportPages(const PageDocument& pages) override;
    // The text of the pages, before it is encoded.
    QString text(const PageDocument& pages) const;
};

}  // namespace rk
