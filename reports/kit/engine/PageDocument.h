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
    enum Type : quint8 { Text, Rectangle, RoundRectangle, Ellipse, Line, Image, Barcode, RichText, SubReport };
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
    QPageSize paper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF size;  // twips, orientation applied
    std::vector<PageItem> items;
};

// The display list of one run: its pages, contents and document name. A
// run fills it; once the run is done it does not change.
class PageDocument {
public:
    const QString& name() const { return name_; }
    int pageCount() const { return int(pages_.size()); }
    const Page& page(int i) const { return pages_.at(size_t(i)); }
    const std::vector<Page>& pages() const { return pages_; }
    const std::vector<TocEntry>& contents() const { return toc_; }
    // The paper of the run (every page has it).
    const QPageSize& paper() const { return paper_; }
    QPageLayout::Orientation orientation() const { return orientation_; }
    // Bytes held by the list (items and their texts), for the benchmarks.
    qint64 byteSize() const;
    // Every text line's text, page by page, in order (for tests and find).
    QStringList texts(int page) const;

    // Filling (the run and its paginator).
    QString name_;
    QPageSize paper_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    std::vector<Page> pages_;
    std::vector<TocEntry> toc_;
};

}  // namespace rk
