/*
 * Shows chart regions as one drawing in a graphics scene, with legends, footers, a background
 * picture and a watermark drawn around them. draw() builds one QChart for each region, notes it in
 * drawn_ with its untouched margins, and leaves the layout to place(). relayout() runs place()
 * alone, so the charts stay and only the items in decorations_ are made again. drawn_ follows the
 * order of regions_, and place() pairs the two by position. The scene owns the items both lists
 * point to, so the lists must be emptied whenever the scene is cleared.
 */
#include "charts/ChartPanel.h"

#include "model/KitError.h"

#include <QChart>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPixmap>
#include <QResizeEvent>

namespace rk {

namespace {

// Draws the legend's entries inside rect on the side its alignment names,
// as many as there is room for, and keeps the chart out of that strip.
QStringList drawLegend(QGraphicsScene& scene, QChart& chart, const QRectF& rect, Qt::Alignment alignment,
                       const QList<ChartLegendEntry>& entries, const QString& fontName, QList<QGraphicsItem*>& items)
{
    QStringList shown;
    if (entries.isEmpty()) return shown;
    QFont font(fontName);
    font.setPointSize(8);
    const QFontMetricsF fm(font);
    // Sizes follow the font: at a font height of 14 a row is 18 high and its colour box 12.
    const double line = fm.height() + 4, box = fm.height() - 2, pad = 6;
    const bool across = alignment & (Qt::AlignTop | Qt::AlignBottom);
    // Both items are added to the caller's list, which is how place() can remove them later; the
    // text as drawn goes to the returned list.
    auto entry = [&](const ChartLegendEntry& e, const QString& text, QPointF at) {
        auto* mark = scene.addRect(QRectF(at.x(), at.y() + (line - box) / 2, box, box), QPen(Qt::NoPen),
                                   e.color.isValid() ? e.color : QColor(Qt::gray));
        mark->setZValue(1);
        auto* t = scene.addSimpleText(text, font);
        t->setPos(at.x() + box + 4, at.y() + (line - fm.height()) / 2);
        t->setZValue(1);
        items << mark << t;
        shown << text;
    };
    if (across) {
        const double y = alignment & Qt::AlignTop ? rect.top() + pad : rect.bottom() - pad - line;
        double x = rect.left() + pad;
        for (const ChartLegendEntry& e : entries) {
            const double w = box + 4 + fm.horizontalAdvance(e.text) + 12;
            // The first entry is drawn even if it is too wide. After it, the first one without
            // room ends the row, and those behind it are dropped even if they are shorter.
            if (x + w > rect.right() - pad && !shown.isEmpty()) break;
            entry(e, e.text, QPointF(x, y));
            x += w;
        }
        // The strip is added to the chart's present margins: a row of 18 and a pad of 6 make it 24
        // larger. The plot then keeps clear of the legend.
        QMargins m = chart.margins();
        if (alignment & Qt::AlignTop) m.setTop(m.top() + int(line + pad));
        else m.setBottom(m.bottom() + int(line + pad));
        chart.setMargins(m);
        return shown;
    }
    double widest = 0;
    // At least one row, however low the rectangle: 120 high with rows of 18 gives (120 - 12) / 18,
    // so 6.
    const qsizetype fits = std::max<qsizetype>(1, qsizetype((rect.height() - 2 * pad) / line));
    for (qsizetype i = 0; i < std::min(fits, entries.size()); ++i)
        widest = std::max(widest, fm.horizontalAdvance(entries.at(i).text));
    // At most a third of the region. A box of 12 and a widest text of 80 ask for 108; in a region
    // 300 wide they get 100, and the text is elided to 72.
    const double width = std::min(box + 4 + widest + 2 * pad, rect.width() / 3);
    const double x = alignment & Qt::AlignLeft ? rect.left() + pad : rect.right() - width + pad;
    const qsizetype n = std::min(fits, entries.size());
    // Centres the rows, but never starts above the pad: three rows of 18 in a height of 120 start
    // 33 down.
    double y = rect.top() + std::max(pad, (rect.height() - n * line) / 2);
    for (qsizetype i = 0; i < n; ++i, y += line)
        entry(entries.at(i), fm.elidedText(entries.at(i).text, Qt::ElideRight, width - box - 4 - 2 * pad), QPointF(x, y));
    QMargins m = chart.margins();
    if (alignment & Qt::AlignLeft) m.setLeft(m.left() + int(width));
    else m.setRight(m.right() + int(width));
    chart.setMargins(m);
    return shown;
}

}  // namespace

ChartPanel::ChartPanel(QWidget* parent) : QGraphicsView(parent)
{
    // The view is the scene's parent and deletes it. This comes before reset(), which already
    // works on the scene.
    setScene(new QGraphicsScene(this));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
    reset();
}

ChartPanel::~ChartPanel() = default;

void ChartPanel::reset()
{
    // The lists are emptied together with scene()->clear(), which deletes the charts and items
    // they point to.
    regions_.clear();
    drawn_.clear();
    decorations_.clear();
    // Keeps a resize from drawing, and relayout() from working, until the next draw().
    drawnOnce_ = false;
    scene()->clear();
    backColor_ = QColor();
    style_ = 0;
    watermark_.clear();
    fontName_ = font().family();
    drawingSize_ = QSize();
    backgroundImage_.clear();
    scene()->setBackgroundBrush(Qt::white);
}

QSize ChartPanel::drawingSize() const
{
    // The view's own size: its viewport takes it only once it is shown.
    return drawingSize_.isEmpty() ? size() : drawingSize_;
}

ChartRegion& ChartPanel::addRegion()
{
    return regions_.emplace_back();
}

ChartRegion& ChartPanel::region(int index)
{
    // Regions count from 1 for callers and from 0 in the deque: region 1 is regions_.at(0).
    if (index < 1 || index > regionCount()) throw KitError::of(err::SubscriptOutOfRange);
    return regions_.at(size_t(index - 1));
}

bool ChartPanel::draw()
{
    QGraphicsScene* s = scene();
    // Deletes the old charts and decorations. decorations_ must be emptied before place() runs, or
    // place() would delete the same items a second time.
    s->clear();
    drawn_.clear();
    decorations_.clear();
    // Set even without regions, so a later resize draws again once some have been added.
    drawnOnce_ = true;
    const QSize size = drawingSize();
    for (const ChartRegion& r : regions_) {
        auto* chart = new QChart;
        r.fill(*chart, fontName_, r.rectIn(size).size());
        // The region's rectangle holds even when it is smaller than what
        // the chart would like.
        chart->setMinimumSize(0, 0);
        s->addItem(chart);
        // The margins are noted before place() adds room for a legend.
        drawn_.push_back({chart, {}, {}, chart->margins()});
    }
    place();
    return !regions_.empty();
}

bool ChartPanel::relayout()
{
    // A region added since the last draw() has no chart yet: three regions against two charts give
    // false, and a full draw() is needed.
    if (!drawnOnce_ || drawn_.size() != regions_.size() || regions_.empty()) return false;
    place();
    return true;
}

void ChartPanel::place()
{
    QGraphicsScene* s = scene();
    // Only the decorations go; the charts stay in the scene. removeItem hands each item back to
    // the caller, who then has to delete it.
    for (QGraphicsItem* item : decorations_) {
        s->removeItem(item);
        delete item;
    }
    decorations_.clear();
    const QSize size = drawingSize();
    // A fixed scene rectangle, so an item reaching past the edge does not enlarge the drawing.
    s->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    s->setBackgroundBrush(backColor_.isValid() ? backColor_ : QColor(Qt::white));
    if (!backgroundImage_.isEmpty()) {
        const QPixmap picture(backgroundImage_);
        // A file that cannot be read as a picture gives a null pixmap and is passed over.
        if (!picture.isNull()) {
            auto* item = s->addPixmap(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            // Below the charts, which show it through because fill() gives them no background
            // brush. Legends and footers lie at 1 and the watermark at 2.
            item->setZValue(-1);
            decorations_ << item;
        }
    }
    for (size_t i = 0; i < drawn_.size(); ++i) {
        const ChartRegion& r = regions_.at(i);
        Drawn& d = drawn_.at(i);
        const QRect rect = r.rectIn(size);
        // Starts again from the margins noted by draw(). Without this each relayout() would add
        // another legend strip, 24 and then 48.
        d.chart->setMargins(d.margins);
        d.chart->setGeometry(rect);
        d.rect = QRectF(rect);
        d.legend.clear();
        if (r.legend)
            d.legend = drawLegend(*s, *d.chart, rect, r.legend->alignment, r.legendEntries(*d.chart), fontName_, decorations_);
        if (!r.footer.isEmpty()) {
            auto* footer = s->addSimpleText(r.footer, QFont(fontName_, 8));
            footer->setPos(rect.left() + 4, rect.bottom() - footer->boundingRect().height() - 2);
            footer->setZValue(1);
            decorations_ << footer;
        }
    }
    if (!watermark_.isEmpty()) {
        QFont f(fontName_);
        // An eighth of the drawing's height, but at least 12 pixels: 400 gives 50, while 80 would
        // give 10 and gets 12.
        f.setPixelSize(std::max(12, size.height() / 8));
        auto* mark = s->addSimpleText(watermark_, f);
        mark->setBrush(QColor(0, 0, 0, 40));
        const QRectF b = mark->boundingRect();
        mark->setPos((size.width() - b.width()) / 2, (size.height() - b.height()) / 2);
        mark->setZValue(2);
        decorations_ << mark;
    }
}

QChart* ChartPanel::chart(int index) const
{
    if (index < 1 || index > int(drawn_.size())) return nullptr;
    // The scene owns the chart, so the pointer holds only until the next draw() or reset().
    return drawn_.at(size_t(index - 1)).chart;
}

QStringList ChartPanel::legendTexts(int index) const
{
    if (index < 1 || index > int(drawn_.size())) return {};
    return drawn_.at(size_t(index - 1)).legend;
}

QRectF ChartPanel::drawnRect(int index) const
{
    if (index < 1 || index > int(drawn_.size())) return {};
    return drawn_.at(size_t(index - 1)).rect;
}

// A drawing of fixed size ignores the view's size. Otherwise draw() is used and not relayout(), so
// fill() decides anew which value labels have room.
void ChartPanel::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // A drawing that follows the view's size is drawn again at the new one.
    if (drawnOnce_ && drawingSize_.isEmpty()) draw();
}

}  // namespace rk
