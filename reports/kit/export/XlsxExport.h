#pragma once

#include "export/ExportFilter.h"

#include <QString>

namespace rk {

// The pages as an Excel workbook (.xlsx, whatever the version asked for):
// texts snapped to a grid of column and row edges, an item over several
// cells merging them, numbers and dates written as such.
class XlsxExport : public ExportFilter {
public:
    QString fileName;            // a name ending ".xls" is written as ".xlsx"
    int fileVersion = 8;         // accepted, not used: the library writes .xlsx only
    bool autoRowHeight = false;  // rows sized by the spreadsheet, not the page
    double borderSpace = 0;      // twips around every item
    bool doubleBoundaries = false;  // touching items keep both edges
    bool pageBreaks = true;      // a row break a page (one sheet)
    double minColumnWidth = 60;  // twips: closer edges merge
    double minRowHeight = 60;    // twips
    bool multipleSheets = false; // a sheet a page, "Page 1" …
    bool showMarginSpace = false;  // the margins as an empty first column and row
    bool trimEmptySpace = false;   // rows and columns without an item dropped

    void exportPages(const PageDocument& pages) override;
    // The name written: fileName with ".xls" made ".xlsx".
    QString targetName() const;

    // The grid: sorted edges (twips) of the given item edges, merged where
    // closer than the minimum, keeping a right edge before a left one apart
    // when double boundaries are on.
    struct Edge {
        double at;
        bool right;
    };
    static std::vector<double> grid(std::vector<Edge> edges, double minimum, bool doubleBoundaries);
};

}  // namespace rk
