#pragma once

#include "engine/PageDocument.h"
#include "model/Report.h"

#include <vector>

namespace rk {

// A formatted section, ready to be placed: items in twips from the band's
// top-left corner (its left is the print area's left edge).
struct Band {
    const Section* section = nullptr;
    int sectionType = Detail;
    double height = 0;
    std::vector<PageItem> items;
    std::vector<double> breaks;  // tops of page-break controls
    std::vector<TocEntry> toc;   // tops relative to the band
    bool keepTogether = false;
    int newPage = NewPageNone;
    bool printAtBottom = false;
    bool underlayNext = false;
    bool columnar = false;  // flows in the detail's columns
    // Appends another band below this one (GrpKeepTogether).
    void append(Band other);
};

// The item lists of bands already placed, emptied, for the next bands to
// fill: a run lays out a band a row.
std::vector<PageItem> takeBandItems();
void giveBandItems(std::vector<PageItem>&& items);

// What the paginator asks of its run.
class PaginatorClient {
public:
    virtual ~PaginatorClient() = default;
    // The page header or footer of a page, formatted when the page is
    // complete (so it shows what the page's details set); its designed
    // height is kept for it.
    virtual Band pageBand(int sectionType, int pageIndex) = 0;
    virtual void pageStarted(int pageIndex) = 0;
    // An item waiting for its page (deferred >= 0) was put on a page.
    virtual void placed(PageItem& item, int pageIndex, int itemIndex) = 0;
};

// Places bands on pages: margins, gutter and mirrored margins, PrintWidth,
// the page header and footer on every page, KeepTogether, NewPage,
// page-break controls, PrintAtBottom, UnderlayNext, repeated group
// headers, detail columns, MaxPages. One paper for the whole run.
class Paginator {
public:
    Paginator(const Report& report, PageDocument& document, PaginatorClient& client);

    // false once MaxPages is reached: the band is not placed, nor any after it.
    bool place(Band band);
    // The group headers reprinted at the top of each new page (outer first).
    void setRepeat(std::vector<Band> bands) { repeat_ = std::move(bands); }
    // Closes the last page (an empty report still gets one page).
    void finish();
    bool stopped() const { return stopped_; }
    int columns() const { return columns_; }
    // Pages complete; the page being filled is not counted.
    int closedPages() const { return int(doc_.pages_.size()); }

    // The page and its geometry (twips).
    QSizeF pageSize() const { return size_; }
    double leftEdge(int pageIndex) const;
    double bodyTop() const { return bodyTop_; }
    double bodyBottom() const { return bodyBottom_; }

private:
    bool openPage();
    void closePage();
    void put(Band& band, double top, double from, double to, double dx = 0);
    bool placeBody(Band& band);
    bool flushColumns();
    double columnLeft(int column) const { return column * (columnWidth_ + columnSpacing_); }

    const Report& report_;
    PageDocument& doc_;
    PaginatorClient& client_;
    QSizeF size_;
    double top_, bottom_, left_, right_, gutter_;
    bool mirror_;
    int maxPages_;
    double phHeight_ = 0, pfHeight_ = 0;
    double bodyTop_ = 0, bodyBottom_ = 0;
    bool open_ = false, stopped_ = false, newPageNext_ = false, repeating_ = false;
    bool underlay_ = false;
    double y_ = 0, underlayTop_ = 0, phTop_ = 0;
    bool hasBody_ = false;
    Page current_;
    std::vector<Band> repeat_;
    // Detail columns: bands waiting to be laid out in them.
    int columns_ = 1, columnDirection_ = DownAcross;
    double columnWidth_ = 0, columnSpacing_ = 0;
    std::vector<Band> pending_;
};

// The paper of a report's page settings: PaperSize -1 is the default
// paper (A4 unless the application sets another, e.g. its default
// printer's); Orientation -1 is portrait.
void setDefaultPaper(const QPageSize& paper);
QPageSize defaultPaper();
QPageSize reportPaper(const Report& report, QPageLayout::Orientation* orientation);

}  // namespace rk
