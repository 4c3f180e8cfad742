#pragma once

// The design surface's scene of bands and controls, its view and rulers;
// used by DesignSurface only.

#include "engine/PageDocument.h"
#include "engine/DesignLayout.h"
#include "model/Report.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <optional>

namespace rk {

class DesignSurface;
class SurfaceScene;

// Heights of a band's parts beside its body (twips).
inline constexpr double kCaptionHeight = 270;
inline constexpr double kGripHeight = 60;

// A control as drawn: the page items the kit lays it out into, in the
// section's frame; its box for hit tests and handles.
class ControlItem : public QGraphicsItem {
public:
    ControlItem(Control* control, QGraphicsItem* band);
    Control* control() const { return control_; }
    QRectF box() const { return box_; }  // in the section's frame
    void relayout();                     // from the control's properties
    void reposition();                   // moved only: the items follow
    void setOffset(const QPointF& offset);  // a drag in progress
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool hit(const QPointF& sectionPoint, double tolerance) const;

private:
    Control* control_;
    QRectF box_;
    QRectF reach_;
    Page page_;
    bool plainFrame_ = false;
};

// A section: its caption bar, its body and its grip.
class BandItem : public QGraphicsItem {
public:
    BandItem(Section* section, SurfaceScene* scene);
    Section* section() const { return section_; }
    double top() const { return pos().y(); }
    double bodyTop() const { return pos().y() + kCaptionHeight; }
    double height() const { return height_; }      // of the body
    double total() const { return kCaptionHeight + height_ + kGripHeight; }
    void setGeometry(double top, double width, double height);
    void setPreviewHeight(std::optional<double> height);  // a grip drag in progress
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QHash<const Control*, ControlItem*> items;

private:
    Section* section_;
    SurfaceScene* scene_;
    double width_ = 0, height_ = 0;
    std::optional<double> preview_;
};

// The bands one below the other, in the report's order.
class SurfaceScene : public QGraphicsScene {
public:
    SurfaceScene(DesignSurface* surface);
    DesignSurface* surface() const { return surface_; }
    bool grid() const;

    // Items for the report's sections and controls: made for new ones,
    // dropped for those that went (at once, so no item outlives its object).
    void syncStructure();
    // Controls whose properties changed are laid out again, bands placed.
    void markControl(const Control* control, PropId property);
    void markAll() { all_ = true; }
    void clearItems();  // every item dropped (the report's objects were made anew)
    void syncLayout();

    BandItem* band(const Section* section) const { return bands_.value(section); }
    ControlItem* item(const Control* control) const;
    const QList<BandItem*>& bands() const { return order_; }
    double width() const { return width_; }

    enum Part { None, Caption, Body, Grip };
    // The band and part under a point of the scene.
    BandItem* bandAt(const QPointF& scenePoint, Part* part) const;
    // The topmost shown control under a point of a band's body.
    ControlItem* controlAt(BandItem* band, const QPointF& scenePoint, double tolerance) const;

    bool holds(const LayoutObject* object) const { return live_.contains(object); }

private:
    DesignSurface* surface_;
    QHash<const Section*, BandItem*> bands_;
    QList<BandItem*> order_;
    QSet<ControlItem*> dirty_, moved_;
    QSet<const LayoutObject*> live_;
    bool all_ = true;
    double width_ = 0;
};

// The view: takes the mouse, the keys and drops, draws handles, rubber
// bands and the pending drag on top of the scene.
class SurfaceView : public QGraphicsView {
public:
    SurfaceView(DesignSurface* surface, SurfaceScene* scene);
    double twipsPerPixel() const;
    void cancelGesture();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    enum Mode { Idle, Drawing, Selecting, Moving, Resizing, SizingBand };
    int handleAt(const QPointF& scenePoint, ControlItem** item) const;
    // A selected control's handles in the scene: 0 top-left, clockwise to 7
    // left; a line has its two ends, 0 and 4.
    QList<std::pair<int, QRectF>> handles(const ControlItem* item) const;
    QRectF sceneBox(const ControlItem* item) const;
    QPointF sectionPoint(const QPointF& scenePoint) const;

    DesignSurface* s_;
    SurfaceScene* scene_;
    Mode mode_ = Idle;
    QPoint pressPixel_;
    QPointF press_;  // scene
    QPointF now_;    // scene
    bool dragged_ = false;
    QPointer<QObject> guard_;
    BandItem* band_ = nullptr;        // the band a gesture began in
    ControlItem* target_ = nullptr;   // the control resized
    int handle_ = -1;
    QRectF startBox_;                 // in the section's frame
    QPointF moveDelta_;               // twips, snapped
};

// Inches along the top of the bands, and down each band's body.
class SurfaceRuler : public QWidget {
public:
    SurfaceRuler(DesignSurface* surface, SurfaceView* view, SurfaceScene* scene, Qt::Orientation orientation);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    SurfaceView* view_;
    SurfaceScene* scene_;
    Qt::Orientation orientation_;
};

}  // namespace rk
