#pragma once

#include "charts/ChartRegion.h"

#include <QColor>
#include <QGraphicsView>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>
#include <deque>

class QChart;

namespace rk {

// The chart control: a drawing of regions, each a chart of its own at a
// rectangle of the drawing (in pixels). Settings and regions are set up
// first; draw() makes what they describe, and what is drawn stays until
// the next draw() or reset().
class ChartPanel : public QGraphicsView {
    Q_OBJECT
public:
    explicit ChartPanel(QWidget* parent = nullptr);
    ~ChartPanel() override;

    // No regions, every setting back to its default; the drawing is cleared.
    void reset();

    // Invalid: the default, white.
    void setBackColor(const QColor& c) { backColor_ = c; }
    QColor backColor() const { return backColor_; }
    // The control's style code; cosmetic, kept as set.
    void setChartStyle(int style) { style_ = style; }
    int chartStyle() const { return style_; }
    // A faint text over the middle of the drawing; empty: none.
    void setWatermark(const QString& text) { watermark_ = text; }
    QString watermark() const { return watermark_; }
    // The family of every text of the drawing.
    void setFontName(const QString& name) { fontName_ = name; }
    QString fontName() const { return fontName_; }
    // The drawing's size in pixels; an empty size follows the view's.
    void setDrawingSize(const QSize& size) { drawingSize_ = size; }
    QSize drawingSize() const;
    // A picture file stretched under the drawing; empty: none.
    void setBackgroundImage(const QString& path) { backgroundImage_ = path; }
    QString backgroundImage() const { return backgroundImage_; }

    ChartRegion& addRegion();
    int regionCount() const { return int(regions_.size()); }
    // Counted from 1; any other index raises "Subscript out of range".
    ChartRegion& region(int index);

    // Draws the regions as set up; false when there is no region.
    bool draw();
    // The charts of the last draw() moved to the rectangles their regions
    // give at the drawing's size now, legends and footers laid out again,
    // nothing built anew: for a change of size alone (what the regions
    // show, and which value labels fit, stay as drawn). False, and
    // nothing done, when no draw() made the regions there are now.
    bool relayout();

    // What the last draw made, for region index (from 1): its chart and
    // its rectangle in the drawing; nullptr and an empty rectangle when
    // not drawn.
    QChart* chart(int index) const;
    QRectF drawnRect(int index) const;
    // The legend's texts drawn for region index, as many as had room.
    QStringList legendTexts(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Drawn {
        QChart* chart = nullptr;
        QRectF rect;
        QStringList legend;
        QMargins margins;  // the chart's own, before its legend's strip
    };
    // Lays the drawn charts out at the drawing's size, with what goes
    // around them (background picture, legends, footers, watermark).
    void place();
    QColor backColor_;
    int style_ = 0;
    QString watermark_;
    QString fontName_;
    QSize drawingSize_;
    QString backgroundImage_;
    // Regions keep their place while more are added.
    std::deque<ChartRegion> regions_;
    std::vector<Drawn> drawn_;
    QList<QGraphicsItem*> decorations_;
    bool drawnOnce_ = false;
};

}  // namespace rk
