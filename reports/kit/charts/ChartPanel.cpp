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
                       const QList<ChartLegendEntry>& entries, const QString& fontName)
{
    QStringList shown;
    if (entries.isEmpty()) return shown;
    QFont font(fontName);
    font.setPointSize(8);
    const QFontMetricsF fm(font);
    const double line = fm.height() + 4, box = fm.height() - 2, pad = 6;
    const bool across = alignment & (Qt::AlignTop | Qt::AlignBottom);
    auto entry = [&](const ChartLegendEntry& e, const QString& text, QPointF at) {
        auto* mark = scene.addRect(QRectF(at.x(), at.y() + (line - box) / 2, box, box), QPen(Qt::NoPen),
                                   e.color.isValid() ? e.color : QColor(Qt::gray));
        mark->setZValue(1);
        auto* t = scene.addSimpleText(text, font);
        t->setPos(at.x() + box + 4, at.y() + (line - fm.height()) / 2);
        t->setZValue(1);
        shown << text;
    };
    if (across) {
        const double y = alignment & Qt::AlignTop ? rect.top() + pad : rect.bottom() - pad - line;
        double x = rect.left() + pad;
        for (const ChartLegendEntry& e : entries) {
            const double w = box + 4 + fm.horizontalAdvance(e.text) + 12;
            if (x + w > rect.right() - pad && !shown.isEmpty()) break;
            entry(e, e.text, QPointF(x, y));
            x += w;
        }
        QMargins m = chart.margins();
        if (alignment & Qt::AlignTop) m.setTop(m.top() + int(line + pad));
        else m.setBottom(m.bottom() + int(line + pad));
        chart.setMargins(m);
        return shown;
    }
    double widest = 0;
    const qsizetype fits = std::max<qsizetype>(1, qsizetype((rect.height() - 2 * pad) / line));
    for (qsizetype i = 0; i < std::min(fits, entries.size()); ++i)
        widest = std::max(widest, fm.horizontalAdvance(entries.at(i).text));
    const double width = std::min(box + 4 + widest + 2 * pad, rect.width() / 3);
    const double x = alignment & Qt::AlignLeft ? rect.left() + pad : rect.right() - width + pad;
    const qsizetype n = std::min(fits, entries.size());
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
    regions_.clear();
    drawn_.clear();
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
    if (index < 1 || index > regionCount()) throw KitError::of(err::SubscriptOutOfRange);
    return regions_.at(size_t(index - 1));
}

bool ChartPanel::draw()
{
    QGraphicsScene* s = scene();
    s->clear();
    drawn_.clear();
    drawnOnce_ = true;
    const QSize size = drawingSize();
    s->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    s->setBackgroundBrush(backColor_.isValid() ? backColor_ : QColor(Qt::white));
    if (!backgroundImage_.isEmpty()) {
        const QPixmap picture(backgroundImage_);
        if (!picture.isNull()) {
            auto* item = s->addPixmap(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            item->setZValue(-1);
        }
    }
    for (const ChartRegion& r : regions_) {
        const QRect rect = r.rectIn(size);
        auto* chart = new QChart;
        r.fill(*chart, fontName_, rect.size());
        // The region's rectangle holds even when it is smaller than what
        // the chart would like.
        chart->setMinimumSize(0, 0);
        chart->setGeometry(rect);
        s->addItem(chart);
        QStringList legend;
        if (r.legend)
            legend = drawLegend(*s, *chart, rect, r.legend->alignment, r.legendEntries(*chart), fontName_);
        if (!r.footer.isEmpty()) {
            auto* footer = s->addSimpleText(r.footer, QFont(fontName_, 8));
            footer->setPos(rect.left() + 4, rect.bottom() - footer->boundingRect().height() - 2);
            footer->setZValue(1);
        }
        drawn_.push_back({chart, QRectF(rect), legend});
    }
    if (!watermark_.isEmpty()) {
        QFont f(fontName_);
        f.setPixelSize(std::max(12, size.height() / 8));
        auto* mark = s->addSimpleText(watermark_, f);
        mark->setBrush(QColor(0, 0, 0, 40));
        const QRectF b = mark->boundingRect();
        mark->setPos((size.width() - b.width()) / 2, (size.height() - b.height()) / 2);
        mark->setZValue(2);
    }
    return !regions_.empty();
}

QChart* ChartPanel::chart(int index) const
{
    if (index < 1 || index > int(drawn_.size())) return nullptr;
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

void ChartPanel::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // A drawing that follows the view's size is drawn again at the new one.
    if (drawnOnce_ && drawingSize_.isEmpty()) draw();
}

}  // namespace rk
