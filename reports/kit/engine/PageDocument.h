#pragma once

#include "model/Control.h"

#include <QBrush>
#include <QByteArray>
#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QTextDocument;

namespace rk {

// One thing drawn on a page, in twips from the page's top-left corner.
// A text item is one line, already broken and measured: painters draw it
// at its baseline and never break it again.
struct PageItem {
    // Moved, never copied, when a list of them grows.
    PageItem() = default;
    PageItem(const PageItem&) = default;
    PageItem(PageItem&&) noexcept = default;
    PageItem& operator=(const PageItem&) = default;
    PageItem& operator=(PageItem&&) noexcept = default;
    enum Type : quint8 { Text, Rectangle, RoundRectangle, Ellipse, Line, Image, Barcode, RichText, SubReport };
    // An item in a font of its own (the default font costs a look at the
    // application's, under its lock).
    PageItem(Type t, const QFont& f) : type(t), font(f) {}

    Type type = Text;
    QRectF box;            // the control's box on the page (a text line: the line's band of it)
    QString text;          // a text line; a bar code's data
    QPointF baseline;      // a text line's start on its baseline
    QFont font;
    QColor foreColor;
    QPen pen = Qt::NoPen;  // shapes and lines
    QBrush brush;          // back colour when opaque
    Border border;
    QLineF line;           // a line
    QString hyperlink;
    QString controlName;
    const Control* control = nullptr;  // the layout's control, for images, rich text, bar codes, sub-reports
    QByteArray data;       // an image's picture bytes (empty: none, or bytes that are no picture)
    // A rich-text line: the laid-out content, the line's rectangle in it
    // (twips) and which line of which block it is.
    std::shared_ptr<const QTextDocument> rich;
    QRectF source;
    qint32 richBlock = -1, richLine = -1;
    qint32 deferred = -1;  // during a run: the text waits for its page number or the page count
    QVariant value;        // a field's first line: the number or date it shows (for the spreadsheet export)
};

// A contents entry: a group header's value when TOCEnabled.
struct TocEntry {
    QString text;
    int level = 0;
    int page = 0;  // 0-based
    double top = 0;
};

struct Page {
    Page() = default;
    Page(const Page&) = default;
    Page(Page&&) noexcept = default;
    Page& operator=(const Page&) = default;
    Page& operator=(Page&&) noexcept = default;

    QPageSize paper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF size;  // twips, orientation applied
    std::vector<PageItem> items;
};

class PageStore;

// The display list of one run: its pages, contents and document name. A
// run fills it; once the run is done it does not change. A long run keeps
// its first pages in memory and writes the rest, compactly, to a file of
// its own (removed with the last copy of the list); such a page is read
// back into a small cache when asked for, so a reference to it lasts until
// a few other stored pages have been read.
class PageDocument {
public:
    PageDocument();
    PageDocument(const PageDocument&);
    PageDocument& operator=(const PageDocument&);
    ~PageDocument();

    const QString& name() const { return name_; }
    int pageCount() const { return int(pages_.size()); }
    const Page& page(int i) const;
    const std::vector<TocEntry>& contents() const { return toc_; }
    // The paper of the run (every page has it).
    const QPageSize& paper() const { return paper_; }
    QPageLayout::Orientation orientation() const { return orientation_; }
    // Bytes held in memory by the list (items and their texts, the stored
    // pages' index and cache), for the benchmarks; and the bytes written
    // to its file.
    qint64 byteSize() const;
    qint64 storedBytes() const;
    int storedPages() const;

    // The memory the pages kept in memory may take before later pages go
    // to the file (for the tests; a run reads it when it starts).
    static void setResidentBudget(qint64 bytes);
    static qint64 residentBudget();
    // Every text line's text, page by page, in order (for tests and find).
    QStringList texts(int page) const;

    // Filling (the run and its paginator). pageClosed after each page is
    // appended to pages_; setText gives a waiting text its value.
    void pageClosed();
    // The storage of the last page written to the file, emptied, for the
    // next page to fill (a page's items take fresh memory from the system
    // otherwise).
    std::vector<PageItem> takeSpareItems() { return std::move(spare_); }
    void setText(int page, int item, const QString& text, double baselineX);

    QString name_;
    QPageSize paper_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    std::vector<Page> pages_;
    std::vector<TocEntry> toc_;

private:
    std::shared_ptr<PageStore> store_;
    std::vector<PageItem> spare_;
    qint64 resident_ = 0;  // bytes of the pages in memory, while filling
};

}  // namespace rk
