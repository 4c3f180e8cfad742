#include "charts/ChartPanel.h"

#include "model/KitError.h"

#include <QChart>
#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPixmap>
#include <QResizeEvent>

namespace rk {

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
    return drawingSize_.isEmpty() ? viewport()->size() : drawingSize_;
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
        if (!r.footer.isEmpty()) {
            auto* footer = s->addSimpleText(r.footer, QFont(fontName_, 8));
            footer->setPos(rect.left() + 4, rect.bottom() - footer->boundingRect().height() - 2);
            footer->setZValue(1);
        }
        drawn_.push_back({chart, QRectF(rect)});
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
