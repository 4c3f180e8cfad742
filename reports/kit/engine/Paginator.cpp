/*
 * Turns a run's formatted bands into finished pages, measuring in twips. The constructor fixes the
 * page geometry once from the report's settings. Each band then enters through place, which holds
 * it for the detail columns, sets it above the first page header, or sends it to placeBody to be
 * cut where a page ends. put moves a band's items onto the open page, so a band can be placed just
 * once. openPage and closePage bracket each page, and the page header and footer are requested
 * only at the close. finish must come last, since it lays out the waiting column bands and closes
 * the open page.
 */
#include "engine/Paginator.h"

#include <algorithm>
#include <cmath>

namespace rk {

namespace {

// reportPaper reads this each time it is called, so a change reaches the next Paginator built and
// leaves existing ones alone.
QPageSize g_defaultPaper(QPageSize::A4);

// Each thread keeps its own pool, so lists are taken and given back without a lock.
thread_local std::vector<std::vector<PageItem>> t_bandItems;

// The type read is that of the fallback, which is why an enum fallback is cast to int by the
// caller. The fallback serves both a section type that lacks the property and a value that is not
// valid.
template <typename T>
T prop(const LayoutObject& o, PropId id, T fallback)
{
    if (!o.schema().find(id)) return fallback;
    const QVariant v = o.value(id);
    return v.isValid() ? v.value<T>() : fallback;
}

}  // namespace

// The shift uses this band's height before it grows, so the height is raised last. With a height
// of 300, an item at 40 in the other band ends up at 340.
void Band::append(Band other)
{
    for (PageItem& it : other.items) {
        it.box.translate(0, height);
        it.baseline.ry() += height;
        it.line.translate(0, height);
        items.push_back(std::move(it));
    }
    for (double b : other.breaks) breaks.push_back(b + height);
    for (TocEntry& t : other.toc) { t.top += height; toc.push_back(std::move(t)); }
    height += other.height;
}

std::vector<PageItem> takeBandItems()
{
    if (t_bandItems.empty()) return {};
    std::vector<PageItem> items = std::move(t_bandItems.back());
    t_bandItems.pop_back();
    return items;
}

void giveBandItems(std::vector<PageItem>&& items)
{
    // A few small lists are enough; a large one goes back to the system.
    if (t_bandItems.size() >= 8 || items.capacity() > 64 || items.capacity() == 0) return;
    // Clearing keeps the capacity, which is all the pool is for: the next band fills the list
    // without allocating.
    items.clear();
    t_bandItems.push_back(std::move(items));
}

void setDefaultPaper(const QPageSize& paper) { g_defaultPaper = paper; }
QPageSize defaultPaper() { return g_defaultPaper; }

QPageSize reportPaper(const Report& report, QPageLayout::Orientation* orientation)
{
    const PageSettings& ps = report.pageSettings();
    // The printer default becomes an invalid size on purpose, so that it takes the same fallback
    // as a paper size that cannot be used.
    QPageSize paper = ps.value(PropId::PaperSize).toInt() == PaperPrinterDefault ? QPageSize() : ps.pageSize();
    if (!paper.isValid()) paper = g_defaultPaper;
    if (orientation)
        *orientation = ps.value(PropId::Orientation).toInt() == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return paper;
}

Paginator::Paginator(const Report& report, PageDocument& document, PaginatorClient& client)
    : report_(report), doc_(document), client_(client)
{
    const PageSettings& ps = report.pageSettings();
    QPageLayout::Orientation o;
    const QPageSize paper = reportPaper(report, &o);
    doc_.paper_ = paper;
    doc_.orientation_ = o;
    // Twips from the paper's own units (millimetres, inches or points), not from its rounded inches.
    QSizeF s = paper.definitionSize();
    // A4 is 210 by 297 mm, which gives 11905.5 by 16837.8 and rounds to 11906 by 16838 twips.
    // Units without a case of their own go through points, at 20 twips each.
    switch (paper.definitionUnits()) {
    case QPageSize::Millimeter: s *= 1440.0 / 25.4; break;
    case QPageSize::Inch: s *= 1440.0; break;
    case QPageSize::Point: s *= 20.0; break;
    default: s = paper.size(QPageSize::Point) * 20.0; break;
    }
    s = QSizeF(std::round(s.width()), std::round(s.height()));
    if (o == QPageLayout::Landscape) s.transpose();
    size_ = s;
    top_ = ps.value(PropId::TopMargin).toDouble();
    bottom_ = ps.value(PropId::BottomMargin).toDouble();
    left_ = ps.value(PropId::LeftMargin).toDouble();
    right_ = ps.value(PropId::RightMargin).toDouble();
    gutter_ = ps.value(PropId::Gutter).toDouble();
    mirror_ = ps.value(PropId::MirrorMargins).toBool();
    maxPages_ = report.value(PropId::MaxPages).toInt();
    // Only visible sections reserve height, so a hidden page header or footer leaves its room to
    // the body.
    for (int i = 0; i < report.sectionCount(); ++i) {
        const Section& sec = report.section(i);
        if (!prop(sec, PropId::Visible, true)) continue;
        if (sec.type() == PageHeader) phHeight_ = sec.value(PropId::Height).toDouble();
        if (sec.type() == PageFooter) pfHeight_ = sec.value(PropId::Height).toDouble();
    }
    const Section* detail = nullptr;
    for (int i = 0; i < report.sectionCount() && !detail; ++i)
        if (report.section(i).type() == Detail) detail = &report.section(i);
    if (detail) {
        // At least one column, because the column width is divided by this count.
        columns_ = std::max(1, prop(*detail, PropId::ColumnCount, 1));
        columnDirection_ = prop(*detail, PropId::ColumnDirection, int(DownAcross));
        columnSpacing_ = std::max(0.0, prop(*detail, PropId::ColumnSpacing, 0.0));
    }
    if (columns_ > 1) {
        double width = report.value(PropId::PrintWidth).toDouble();
        if (width <= 0) width = size_.width() - left_ - right_ - gutter_;
        // A width of 9000 with three columns spaced 300 apart gives (9000 - 600) / 3 = 2800 a
        // column, so the second column starts at 3100.
        columnWidth_ = std::max(0.0, (width - (columns_ - 1) * columnSpacing_) / columns_);
    }
    bodyTop_ = top_ + phHeight_;
    bodyBottom_ = size_.height() - bottom_ - pfHeight_;
}

// The index counts from 0, so an odd index is an even page number.
double Paginator::leftEdge(int pageIndex) const
{
    // Mirrored, an even page's inside edge is its right one.
    if (mirror_ && pageIndex % 2 == 1) return right_;
    return left_ + gutter_;
}

// Must be called with no page open, as it starts current_ afresh. Reaching MaxPages sets stopped_,
// which is not cleared again, so later calls fail too. A limit of 0 or less means no limit.
bool Paginator::openPage()
{
    if (stopped_) return false;
    if (maxPages_ > 0 && closedPages() >= maxPages_) {
        stopped_ = true;
        return false;
    }
    current_ = Page{};
    current_.paper = doc_.paper_;
    current_.orientation = doc_.orientation_;
    current_.size = size_;
    open_ = true;
    hasBody_ = false;
    // An underlay ends with its page: the remembered top belongs to the page before.
    underlay_ = false;
    y_ = bodyTop_;
    phTop_ = top_;
    client_.pageStarted(closedPages());
    // placeBody can itself open a page when the repeated headers do not fit. The flag keeps that
    // inner call from starting the headers again.
    if (!repeating_ && !repeat_.empty()) {
        repeating_ = true;
        const std::vector<Band> again = repeat_;
        // Each band is copied because put moves the items out of it; repeat_ has to stay whole for
        // the next page.
        for (Band b : again) {
            b.newPage = NewPageNone;
            // Without this the contents list would gain another entry for the same group on every
            // page it runs over.
            b.toc.clear();
            placeBody(b);
        }
        repeating_ = false;
    }
    return true;
}

void Paginator::closePage()
{
    // Taken before the page is added to the document, so the count of closed pages is the index of
    // the page being closed.
    const int index = closedPages();
    const double x = leftEdge(index);
    Band ph = client_.pageBand(PageHeader, index);
    for (PageItem& it : ph.items) {
        it.box.translate(x, phTop_);
        it.baseline += QPointF(x, phTop_);
        it.line.translate(x, phTop_);
        current_.items.push_back(std::move(it));
        // The client is told after the item is in the list, so that the index it gets is the
        // item's lasting place on the page.
        if (current_.items.back().deferred >= 0)
            client_.placed(current_.items.back(), index, int(current_.items.size()) - 1);
    }
    Band pf = client_.pageBand(PageFooter, index);
    // The same height as bodyBottom_, so the footer begins exactly where the body ends.
    const double fy = size_.height() - bottom_ - pfHeight_;
    for (PageItem& it : pf.items) {
        it.box.translate(x, fy);
        it.baseline += QPointF(x, fy);
        it.line.translate(x, fy);
        current_.items.push_back(std::move(it));
        if (current_.items.back().deferred >= 0)
            client_.placed(current_.items.back(), index, int(current_.items.size()) - 1);
    }
    // Counted before the page is moved away, to size the next page's list by this one.
    const size_t items = current_.items.size();
    doc_.pages_.push_back(std::move(current_));
    doc_.pageClosed();
    current_ = Page{};
    current_.items = doc_.takeSpareItems();
    current_.items.reserve(items);
    open_ = false;
}

// Puts the part [from, to) of a band on the open page with the band's top at `top`.
// Items move to the page: each part of a band is put once.
void Paginator::put(Band& band, double top, double from, double to, double dx)
{
    const int index = closedPages();
    // With the part starting at 500 in the band and put at 1440 on the page, dy is 940 and an item
    // at 600 lands at 1540.
    const double x = leftEdge(index) + dx, dy = top - from;
    for (PageItem& src : band.items) {
        // A line may be drawn upwards, so its upper end decides which part it belongs to.
        const double t = src.type == PageItem::Line ? std::min(src.line.y1(), src.line.y2()) : src.box.top();
        // Both ends give way by the same 0.01, so an item at a cut falls in one part only. With a
        // cut at 500, one at 499.995 goes to the later part.
        if (t < from - 0.01 || t >= to - 0.01) continue;
        // The band keeps where its items were: a band cut over pages finds its next part by them.
        PageItem& it = current_.items.emplace_back(std::move(src));
        // Copied back before the shift below, so the band's item stays in band coordinates.
        src.box = it.box;
        src.line = it.line;
        it.box.translate(x, dy);
        it.baseline += QPointF(x, dy);
        it.line.translate(x, dy);
        if (it.deferred >= 0)
            client_.placed(current_.items.back(), index, int(current_.items.size()) - 1);
    }
    for (const TocEntry& e : band.toc) {
        if (e.top < from - 0.01 || e.top >= to - 0.01) continue;
        TocEntry t = e;
        t.page = index;
        t.top = e.top + dy;
        doc_.toc_.push_back(std::move(t));
    }
}

// Places a band from y_ down, over as many pages as it needs, and leaves y_ below it. Each round
// of the loop puts the part from `from` to the next page-break control, the page's end or the
// band's end. It returns false when MaxPages stops it, and parts already put stay on their pages.
bool Paginator::placeBody(Band& band)
{
    double from = 0;
    // Sorted because the loop takes the breaks from the top down, while the band may list them in
    // another order.
    std::vector<double> breaks = band.breaks;
    std::sort(breaks.begin(), breaks.end());
    size_t nextBreak = 0;
    const double bodyHeight = bodyBottom_ - bodyTop_;
    // Filling y_ to the body bottom sends the next band of any height to a new page. A band that
    // does not fit here goes on as an ordinary one.
    if (band.printAtBottom && band.height <= bodyBottom_ - y_) {
        put(band, bodyBottom_ - band.height, 0, band.height + 1);
        y_ = bodyBottom_;
        hasBody_ = true;
        return true;
    }
    // A new page is worth taking only when this one has body content and the band fits a whole
    // body; a taller band would be cut anyway.
    if (band.keepTogether && hasBody_ && band.height > bodyBottom_ - y_ && band.height <= bodyHeight) {
        closePage();
        if (!openPage()) return false;
    }
    // A band after one with UnderlayNext starts at that band's top instead of below it.
    const double top0 = underlay_ ? underlayTop_ : y_;
    double top = top0;
    underlay_ = false;
    while (true) {
        double to = band.height;
        bool forced = false;
        if (nextBreak < breaks.size() && breaks[nextBreak] > from && breaks[nextBreak] < to) {
            to = breaks[nextBreak];
            forced = true;
        }
        if (top + (to - from) > bodyBottom_ + 0.01) {
            // What fits here: the items that end above the page's body bottom.
            double cut = from + (bodyBottom_ - top);
            // Say 2000 is left and the items span 0-1500, 1800-2500 and 2500-5000. The cut starts
            // at 2000, the second item crosses it, so the cut moves up to 1800 and that item opens
            // the next page whole.
            double firstOver = to;
            for (const PageItem& it : band.items) {
                const double t = it.box.top(), b = it.box.bottom();
                if (t >= from - 0.01 && t < to - 0.01 && b > cut + 0.01) firstOver = std::min(firstOver, t);
            }
            cut = std::min(cut, firstOver);
            if (cut <= from + 0.01 && !hasBody_ && top <= bodyTop_ + 0.01) cut = to;  // nothing fits even on a fresh page
            double end = top;
            if (cut > from + 0.01) {
                put(band, top, from, cut);
                hasBody_ = true;
                end = top + (cut - from);
                from = cut;
            }
            if (from >= band.height - 0.01 && !forced) { y_ = end; top = end; break; }
            closePage();
            if (!openPage()) return false;
            // Read from y_ rather than bodyTop_, because the repeated group headers may have taken
            // the top of the new page.
            top = y_;
            continue;
        }
        put(band, top, from, to);
        // A band with neither height nor items does not count as body, so a new page asked for
        // next does not leave a blank one behind.
        if (to - from > 0 || !band.items.empty()) hasBody_ = true;
        top += to - from;
        from = to;
        if (forced) {
            ++nextBreak;
            closePage();
            if (!openPage()) return false;
            top = y_;
            continue;
        }
        break;
    }
    // A short band laid over a tall one must not pull y_ back up into it.
    y_ = std::max(y_, top);
    if (band.underlayNext) {
        underlay_ = true;
        underlayTop_ = top0;
    }
    return true;
}

// The waiting column bands: across then down, a row of them at a time;
// down then across, balanced over the columns of a page, so that the
// first columns take the larger share, and on over further pages.
bool Paginator::flushColumns()
{
    if (pending_.empty()) return true;
    // Taken out of pending_ first, so the waiting bands are laid out once. The moved-from list is
    // then cleared because its state is unspecified.
    std::vector<Band> bands = std::move(pending_);
    pending_.clear();
    if (!open_ && !openPage()) return false;
    const double eps = 0.5;
    if (columnDirection_ == AcrossDown) {
        // Five bands in two columns make rows of two, two and one, each as high as its tallest
        // band.
        for (size_t i = 0; i < bands.size(); i += size_t(columns_)) {
            double rowH = 0;
            for (size_t j = i; j < std::min(bands.size(), i + size_t(columns_)); ++j) rowH = std::max(rowH, bands[j].height);
            // A row too high for a page without body is put there anyway, as another page would
            // offer no more room.
            if (y_ + rowH > bodyBottom_ + eps && hasBody_) {
                closePage();
                if (!openPage()) return false;
            }
            for (size_t j = i; j < std::min(bands.size(), i + size_t(columns_)); ++j)
                put(bands[j], y_, 0, bands[j].height + 1, columnLeft(int(j - i)));
            y_ += rowH;
            hasBody_ = true;
        }
        return true;
    }
    // How many columns the bands from `first` take with columns of height h.
    const auto columnsFor = [&](size_t first, double h, size_t* end) {
        // Fills each column until the next band would overflow it. The first band of a column is
        // taken whatever its height. `end` receives the first band left over once the columns run
        // out.
        int cols = 1;
        double used = 0;
        size_t i = first;
        for (; i < bands.size(); ++i) {
            if (used > 0 && used + bands[i].height > h + eps) {
                if (cols == columns_) break;
                ++cols;
                used = 0;
            }
            used += bands[i].height;
        }
        if (end) *end = i;
        return cols;
    };
    size_t first = 0;
    while (first < bands.size()) {
        const double avail = bodyBottom_ - y_;
        double total = 0, tallest = 0;
        for (size_t i = first; i < bands.size(); ++i) {
            total += bands[i].height;
            tallest = std::max(tallest, bands[i].height);
        }
        size_t end = 0;
        double h = avail;
        columnsFor(first, avail, &end);
        if (end >= bands.size()) {
            // All fit here: the least column height that still takes them all.
            double lo = std::max(tallest, total / columns_) - eps, hi = avail;
            // hi is at each step a height that takes all the bands. Four bands of 300 in two
            // columns start lo at 599.5 and end with h at most 600.5, two bands a column. If the
            // tallest band exceeds the room left, lo starts above hi and h stays at avail.
            while (hi - lo > 1) {
                const double mid = (lo + hi) / 2;
                size_t e = 0;
                columnsFor(first, mid, &e);
                if (e >= bands.size()) hi = mid;
                else lo = mid;
            }
            h = hi;
        } else if (end == first) {
            if (hasBody_) {
                closePage();
                if (!openPage()) return false;
                continue;
            }
            end = first + 1;  // taller than a page: alone, cut by the page
        }
        int col = 0;
        double used = 0, bottom = y_;
        // Must break columns by the same test as columnsFor, or the height found above would not
        // hold all the bands.
        for (size_t i = first; i < bands.size(); ++i) {
            if (used > 0 && used + bands[i].height > h + eps) {
                if (col + 1 == columns_) break;
                ++col;
                used = 0;
            }
            put(bands[i], y_ + used, 0, bands[i].height + 1, columnLeft(col));
            used += bands[i].height;
            bottom = std::max(bottom, y_ + used);
            first = i + 1;
        }
        hasBody_ = true;
        if (first < bands.size()) {
            closePage();
            if (!openPage()) return false;
        } else {
            // The next band starts below the deepest column, not the last one filled.
            y_ = bottom;
        }
    }
    return true;
}

// Column bands only wait here; a band outside the columns lays them out first, which keeps the
// report's order.
bool Paginator::place(Band band)
{
    if (stopped_) return false;
    if (!open_ && !openPage()) return false;
    if (columns_ > 1 && band.columnar) {
        pending_.push_back(std::move(band));
        return true;
    }
    if (!flushColumns()) return false;
    // A page break after a band is carried to the next band outside the columns, so a break after
    // the last band adds no empty page.
    if (newPageNext_ || ((band.newPage == NewPageBefore || band.newPage == NewPageBeforeAfter) && hasBody_)) {
        newPageNext_ = false;
        if (hasBody_) {
            closePage();
            if (!openPage()) return false;
        }
    }
    if (band.sectionType == ReportHeader && closedPages() == 0 && !hasBody_ && band.breaks.empty() &&
        band.height <= bodyBottom_ - top_ - phHeight_) {
        // The report header opens the first page, above its page header.
        put(band, top_, 0, band.height + 1);
        // With a top margin of 1440, a report header of 600 and a page header of 400, the page
        // header goes to 2040 and the body starts at 2440.
        phTop_ = top_ + band.height;
        y_ = phTop_ + phHeight_;
        hasBody_ = true;
    } else if (!placeBody(band)) {
        return false;
    }
    if (band.newPage == NewPageAfter || band.newPage == NewPageBeforeAfter) newPageNext_ = true;
    // The items were moved to pages, so only the list's memory is handed on.
    giveBandItems(std::move(band.items));
    return true;
}

void Paginator::finish()
{
    // Laying out the waiting columns can itself reach MaxPages, so stopped_ is tested again below.
    if (!stopped_) flushColumns();
    if (stopped_ && !open_) return;
    if (!open_ && closedPages() == 0 && !openPage()) return;
    if (open_) closePage();
}

}  // namespace rk
