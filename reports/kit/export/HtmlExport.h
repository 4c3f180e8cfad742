#pragma once

#include "export/ExportFilter.h"

#include <QString>

namespace rk {

// The pages as HTML: each page a box of absolutely placed items (15 twips
// a pixel), pictures and bar codes as PNG files in the images folder; one
// file or one a page, styles inline or in one CSS file, a frameset with
// the contents, or everything in one MIME archive (.mht). Files already
// written are removed again when a later one fails.
class HtmlExport : public ExportFilter {
public:
    QString fileNamePrefix = QStringLiteral("Report");
    QString outputFolder;  // empty: the program's folder
    QString imagesFolder;  // empty: the program's folder
    QString charSet;       // a meta tag only when given; the bytes are ASCII either way
    QString title;
    int htmlVersion = 1;   // 0 HTML 4.01, 1 HTML5
    int tocFormat = 0;     // 0 a list of links, 1 nested lists
    bool createCss = false;
    bool createFrameset = false;
    bool createMimeArchive = false;
    bool multiPage = false;

    void exportPages(const PageDocument& pages) override;
    // The files the export writes (paths and contents), in order.
    std::vector<std::pair<QString, QByteArray>> files(const PageDocument& pages) const;
};

}  // namespace rk
