/*
 * Shows the report as a stack of section bands with their controls on a graphics scene measured in
 * twips, and turns mouse, key and drop events into edits. Items hold plain pointers into the
 * report: syncStructure matches them to its sections and controls, markControl queues the changed
 * ones, and syncLayout applies the queue just before each paint. In the view a press picks a mode,
 * moves preview it and the release hands the result to DesignSurface, so the view itself doesn't
 * write to the report. Control boxes are relative to their section's body, while pointer positions
 * are in scene coordinates and have to be converted.
 */
#include "widgets/SurfaceView.h"

#include "render/PagePainter.h"
#include "widgets/DesignSurface.h"
#include "widgets/SurfaceActions.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace rk {

namespace {

const QColor kCaptionFill(212, 208, 200);
const QColor kGripFill(160, 160, 160);
const QColor kGridDot(150, 150, 150);
const QColor kOutline(150, 150, 150);
constexpr double kMarginAround = 720;  // empty scene around the bands: "outside every band"
constexpr int kHandlePixels = 5;
constexpr int kDragPixels = 3;

bool hasBorder(const Control& c)
{
    const Border b = c.border();
    return b.topStyle || b.bottomStyle || b.leftStyle || b.rightStyle;
}

}  // namespace

// Controls ---------------------------------------------------------------------------

ControlItem::ControlItem(Control* control, QGraphicsItem* band) : QGraphicsItem(band), control_(control)
{
    // Only box and position are set here. What the item draws comes from relayout, which is why
    // syncStructure marks each new item dirty.
    box_ = surface::controlBox(*control);
    setPos(box_.left(), kCaptionHeight + box_.top());
}

void ControlItem::relayout()
{
    // Qt must be told before the bounding rectangle changes, and that depends on both box_ and
    // reach_ set below. Otherwise the area drawn before could be left unpainted.
    prepareGeometryChange();
    box_ = surface::controlBox(*control_);
    plainFrame_ = control_->kind() == Kind::Frame || control_->kind() == Kind::OLE;
    page_.items.clear();
    if (!plainFrame_) page_.items = designItems(*control_);
    reach_ = box_;
    // Text and thick pens may reach outside the control's box, so the painted area is gathered
    // from what is drawn. For a pen 15 wide, w is 45, each side grows by 75, and the 30 added
    // after the loop makes it 105.
    for (const PageItem& it : page_.items) {
        const double w = it.pen.style() == Qt::NoPen ? 0 : std::max(it.pen.widthF(), 1.0) + 30;
        const QRectF r = it.type == PageItem::Line ? QRectF(it.line.p1(), it.line.p2()).normalized() : it.box;
        reach_ |= r.adjusted(-w - 30, -w - 30, w + 30, w + 30);
    }
    reach_ = reach_.adjusted(-30, -30, 30, 30);
    setPos(box_.left(), kCaptionHeight + box_.top());
    update();
}

void ControlItem::reposition()
{
    const QRectF now = surface::controlBox(*control_);
    // A moved control of the same size can reuse its drawing. A line can't, since its ends may
    // swap direction while the box keeps its size.
    if (now.size() != box_.size() || control_->kind() == Kind::Line) {
        relayout();
        return;
    }
    // The page items are kept in section coordinates, like the box, so all of their geometry
    // shifts with it. This spares building them again for a plain move.
    const QPointF d = now.topLeft() - box_.topLeft();
    for (PageItem& it : page_.items) {
        it.box.translate(d);
        it.baseline += d;
        it.line.translate(d);
    }
    prepareGeometryChange();
    reach_.translate(d);
    box_ = now;
    setPos(box_.left(), kCaptionHeight + box_.top());
}

// Counted from the settled box, not from the current position, so repeated calls during a drag
// don't add up and a zero offset brings the item home. The report is not changed.
void ControlItem::setOffset(const QPointF& offset) { setPos(QPointF(box_.left(), kCaptionHeight + box_.top()) + offset); }

// The reach is held in section coordinates, while Qt wants it relative to the item's position,
// which is the box's top-left corner.
QRectF ControlItem::boundingRect() const { return reach_.translated(-box_.topLeft()); }

bool ControlItem::hit(const QPointF& p, double tol) const
{
    if (control_->kind() == Kind::Line) {
        const QLineF l(control_->value(PropId::X1).toDouble(), control_->value(PropId::Y1).toDouble(),
                       control_->value(PropId::X2).toDouble(), control_->value(PropId::Y2).toDouble());
        const QPointF d = l.p2() - l.p1();
        const double len2 = d.x() * d.x() + d.y() * d.y();
        // The nearest point on the segment: t is how far along the line p falls, held to 0 to 1 so
        // that the ends count as ends. For a line from (0, 0) to (100, 0) and p at (150, 30), t is
        // 1.5, becomes 1, and the distance is about 58. A line of no length takes t = 0 and is
        // tested as a point.
        double t = len2 > 0 ? ((p - l.p1()).x() * d.x() + (p - l.p1()).y() * d.y()) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const QPointF q = l.p1() + d * t;
        return std::hypot(p.x() - q.x(), p.y() - q.y()) <= tol;
    }
    // The tolerance also makes a page break clickable, as its box has no height of its own.
    return box_.adjusted(-tol, -tol, tol, tol).contains(p);
}

void ControlItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    // Undoes the item's position so that the page items and the box can be drawn in section
    // coordinates as they are stored.
    painter->translate(-box_.topLeft());
    if (plainFrame_) {
        // A pen of width 0 is one pixel wide at any scale in Qt; a width of 1 would be one twip.
        painter->setPen(QPen(Qt::darkGray, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box_);
    } else {
        PagePainter::paint(*painter, page_, 1440, QRectF(), PagePainter::Screen);
        // Where a control has no border of its own, a faint outline shows its box.
        if (control_->kind() != Kind::Line && control_->kind() != Kind::Shape && !hasBorder(*control_)) {
            QPen pen(kOutline, 0, Qt::DotLine);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            if (control_->kind() == Kind::PageBreak) {
                pen.setStyle(Qt::DashLine);
                pen.setColor(Qt::darkGray);
                painter->setPen(pen);
                // A page break's box has no height, so it is drawn as a single dashed line along
                // its top.
                painter->drawLine(box_.topLeft(), box_.topRight());
            } else {
                painter->drawRect(box_);
            }
        }
    }
    painter->restore();
}

// Bands ------------------------------------------------------------------------------

BandItem::BandItem(Section* section, SurfaceScene* scene) : section_(section), scene_(scene)
{
    setFlag(ItemClipsChildrenToShape, false);
}

void BandItem::setGeometry(double top, double width, double height)
{
    // syncLayout calls this for every band on each paint. Without the early return, update would
    // ask for another paint from inside the current one, and so on without end.
    if (top == pos().y() && width == width_ && height == height_) return;
    prepareGeometryChange();
    width_ = width;
    height_ = height;
    setPos(0, top);
    update();
}

void BandItem::setPreviewHeight(std::optional<double> h)
{
    preview_ = h;
    update();
}

QRectF BandItem::boundingRect() const { return QRectF(0, 0, width_, total()); }

void BandItem::paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const QRectF caption(0, 0, width_, kCaptionHeight);
    const QRectF body(0, kCaptionHeight, width_, height_);
    const QRectF grip(0, kCaptionHeight + height_, width_, kGripHeight);
    p->fillRect(caption, kCaptionFill);
    p->setPen(QPen(Qt::gray, 0));
    p->drawLine(caption.bottomLeft(), caption.bottomRight());
    QFont f = QApplication::font();
    f.setPixelSize(160);  // 8 points in twips
    p->setFont(f);
    p->setPen(Qt::black);
    p->drawText(caption.adjusted(90, 0, -90, 0), Qt::AlignVCenter | Qt::AlignLeft, section_->name());
    p->fillRect(body, Qt::white);
    if (scene_->grid()) {
        // Only dots within the exposed part are made. An empty exposed rectangle counts as the
        // whole body.
        const QRectF area = option->exposedRect.isEmpty() ? body : body & option->exposedRect;
        QList<QPointF> dots;
        const double step = surface::kGridStep;
        // Starts at the first grid multiple inside the area, measured from the top of the body, so
        // the dots lie where snap puts things. If the area begins 100 below that top, ceil(100 /
        // 90) * 90 gives 180.
        for (double y = std::ceil((area.top() - kCaptionHeight) / step) * step; y <= area.bottom() - kCaptionHeight && y <= height_; y += step)
            for (double x = std::ceil(area.left() / step) * step; x <= area.right() && x <= width_; x += step)
                dots.append(QPointF(x, y + kCaptionHeight));
        p->setPen(QPen(kGridDot, 0));
        p->drawPoints(dots.constData(), int(dots.size()));
    }
    p->fillRect(grip, kGripFill);
}

// The scene --------------------------------------------------------------------------

SurfaceScene::SurfaceScene(DesignSurface* surface) : QGraphicsScene(surface), surface_(surface)
{
    // Items are moved and resized all the time here; without an index Qt has none to keep up to
    // date and searches the items in turn.
    setItemIndexMethod(QGraphicsScene::NoIndex);
}

bool SurfaceScene::grid() const { return surface_->grid(); }

ControlItem* SurfaceScene::item(const Control* c) const
{
    // Found through the control's current section, so the result is null for a control without a
    // section, for one that isn't shown, and for one moved to a section before syncStructure has
    // run.
    BandItem* b = c->section() ? bands_.value(c->section()) : nullptr;
    return b ? b->items.value(c) : nullptr;
}

void SurfaceScene::syncStructure()
{
    Report& r = surface_->report();
    QHash<const Section*, BandItem*> keep;
    QList<BandItem*> order;
    // Rebuilt from nothing on every call, so it holds exactly the objects now in the report,
    // including controls that have no item.
    live_.clear();
    live_.insert(&r);
    live_.insert(&r.pageSettings());
    for (int i = 0; i < r.sectionCount(); ++i) {
        Section* s = &r.section(i);
        live_.insert(s);
        // Bands are taken out of the old table as their sections are found. What remains in it at
        // the end belongs to sections that are gone.
        BandItem* b = bands_.take(s);
        if (!b) {
            b = new BandItem(s, this);
            addItem(b);
            all_ = true;
        }
        keep.insert(s, b);
        order.append(b);
        QHash<const Control*, ControlItem*> items;
        for (int k = 0; k < s->count(); ++k) {
            Control* c = &s->item(k);
            live_.insert(c);
            // A data control counts as live but gets no item. If an item existed, it stays in the
            // old table and is deleted below.
            if (!surface::shown(*c)) continue;
            ControlItem* it = b->items.take(c);
            if (!it) {
                it = new ControlItem(c, b);
                dirty_.insert(it);
            }
            // The stacking value is the control's index in its section, so both painting and
            // controlAt follow the section's order after a change by order().
            it->setZValue(k);
            items.insert(c, it);
        }
        for (ControlItem* gone : std::as_const(b->items)) {
            // An item must leave both queues before it is deleted, or the next syncLayout would
            // call into freed memory.
            dirty_.remove(gone);
            moved_.remove(gone);
            delete gone;
        }
        b->items = std::move(items);
    }
    for (BandItem* gone : std::as_const(bands_)) {
        // Deleting a band deletes its child items with it, so here they are only taken out of the
        // queues and not deleted one by one.
        for (ControlItem* it : std::as_const(gone->items)) {
            dirty_.remove(it);
            moved_.remove(it);
        }
        delete gone;
    }
    bands_ = std::move(keep);
    order_ = std::move(order);
}

void SurfaceScene::markControl(const Control* c, PropId property)
{
    ControlItem* it = item(c);
    if (!it) return;
    // A new Left or Top can be served by shifting the finished drawing. Any other property, a
    // line's end points included, needs the item built again.
    if (property == PropId::Left || property == PropId::Top) moved_.insert(it);
    else dirty_.insert(it);
}

void SurfaceScene::clearItems()
{
    // The queues are emptied along with the items they point to, and deleting a band takes its
    // controls' items too. With all_ set, the next syncLayout builds everything anew.
    dirty_.clear();
    moved_.clear();
    for (BandItem* b : std::as_const(order_)) delete b;
    bands_.clear();
    order_.clear();
    live_.clear();
    all_ = true;
}

void SurfaceScene::syncLayout()
{
    const Report& r = surface_->report();
    const double width = std::max(0.0, r.value(PropId::PrintWidth).toDouble());
    if (width != width_) all_ = true;  // page breaks run across the print width
    width_ = width;
    if (all_) {
        for (BandItem* b : std::as_const(order_))
            for (ControlItem* it : std::as_const(b->items)) it->relayout();
    } else {
        for (ControlItem* it : std::as_const(dirty_)) it->relayout();
        // An item in both sets was already placed by relayout, so moving it again would be wasted
        // work.
        for (ControlItem* it : std::as_const(moved_))
            if (!dirty_.contains(it)) it->reposition();
    }
    dirty_.clear();
    moved_.clear();
    all_ = false;
    // Bands are stacked without gaps from the top, each starting where the one before ends, so a
    // change in one section's height shifts all those below it.
    double y = 0;
    for (BandItem* b : std::as_const(order_)) {
        b->setGeometry(y, width_, std::max(0.0, b->section()->value(PropId::Height).toDouble()));
        y += b->total();
    }
    // The margin is added to the right and below only; the bands themselves start at the scene's
    // origin.
    setSceneRect(QRectF(0, 0, width_ + kMarginAround, y + kMarginAround));
}

BandItem* SurfaceScene::bandAt(const QPointF& p, Part* part) const
{
    *part = None;
    // The part has been set to None by now, so a caller can rely on it even when no band is found.
    if (p.x() < 0 || p.x() > width_) return nullptr;
    for (BandItem* b : order_) {
        const double y = p.y() - b->top();
        // The top edge belongs to the band and the bottom edge to the next one, so a point on a
        // border between two bands gets one answer.
        if (y < 0 || y >= b->total()) continue;
        *part = y < kCaptionHeight ? Caption : y < kCaptionHeight + b->height() ? Body : Grip;
        return b;
    }
    return nullptr;
}

ControlItem* SurfaceScene::controlAt(BandItem* b, const QPointF& p, double tol) const
{
    // Controls know only their place in the section's body, so the point is made relative to the
    // body's top first. The topmost of the controls hit wins.
    const QPointF local(p.x(), p.y() - b->bodyTop());
    ControlItem* best = nullptr;
    for (ControlItem* it : std::as_const(b->items))
        if (it->hit(local, tol) && (!best || it->zValue() > best->zValue())) best = it;
    return best;
}

// The view ---------------------------------------------------------------------------

SurfaceView::SurfaceView(DesignSurface* surface, SurfaceScene* scene) : QGraphicsView(scene, surface), s_(surface), scene_(scene)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setDragMode(NoDrag);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundBrush(QColor(128, 128, 128));
    setViewportUpdateMode(SmartViewportUpdate);
    // The scene is in twips and the screen in pixels: at 96 dots per inch a pixel is 1440 / 96 =
    // 15 twips, so the view is scaled by 1/15.
    const double s = 1.0 / twipsPerPixel();
    setTransform(QTransform::fromScale(s, s));
}

double SurfaceView::twipsPerPixel() const { return 1440.0 / std::max(1, logicalDpiX()); }

void SurfaceView::cancelGesture()
{
    // Moving is the mode that shifts items for its preview, so here they are set back to their
    // settled places. Clearing band_ and target_ afterwards ends any other gesture.
    if (mode_ == Moving)
        for (LayoutObject* o : s_->selection_)
            if (isControl(o->kind()))
                if (ControlItem* it = scene_->item(static_cast<Control*>(o))) it->setOffset(QPointF());
    mode_ = Idle;
    band_ = nullptr;
    target_ = nullptr;
    viewport()->update();
}

// Uses the item's scene position, not its stored box, so that outline and handles go along while
// the item is being dragged.
QRectF SurfaceView::sceneBox(const ControlItem* it) const { return QRectF(it->scenePos(), it->box().size()); }

QPointF SurfaceView::sectionPoint(const QPointF& scenePoint) const
{
    return band_ ? QPointF(scenePoint.x(), scenePoint.y() - band_->bodyTop()) : scenePoint;
}

QList<std::pair<int, QRectF>> SurfaceView::handles(const ControlItem* it) const
{
    QList<std::pair<int, QRectF>> out;
    const Control* c = it->control();
    const QRectF b = sceneBox(it);
    // Handles keep their size on screen, so it is turned into twips: 5 pixels at 15 twips each are
    // 75.
    const double size = kHandlePixels * twipsPerPixel();
    if (c->kind() == Kind::Line) {
        // Leads from section to scene coordinates, and includes the offset of a drag in progress.
        const QPointF shift = it->scenePos() - it->box().topLeft();
        const QPointF ends[] = {QPointF(c->value(PropId::X1).toDouble(), c->value(PropId::Y1).toDouble()),
                                QPointF(c->value(PropId::X2).toDouble(), c->value(PropId::Y2).toDouble())};
        // A line's two ends are numbered 0 and 4, the same as the top-left and bottom-right
        // corners of a box. resized relies on this: 0 moves the first end, any other number the
        // second.
        for (int e = 0; e < 2; ++e) out.append({e * 4, QRectF(ends[e] + shift - QPointF(size / 2, size / 2), QSizeF(size, size))});
        return out;
    }
    // Numbered clockwise from 0 at the top left: 2 is the top right, 4 the bottom right, 6 the
    // bottom left and 7 the middle of the left side. resized picks its edges by these numbers.
    const double xs[] = {b.left(), b.center().x(), b.right(), b.right(), b.right(), b.center().x(), b.left(), b.left()};
    const double ys[] = {b.top(), b.top(), b.top(), b.center().y(), b.bottom(), b.bottom(), b.bottom(), b.center().y()};
    for (int h = 0; h < 8; ++h) out.append({h, QRectF(xs[h] - size / 2, ys[h] - size / 2, size, size)});
    return out;
}

// The handle of a selected control under a point (a little wider than drawn).
int SurfaceView::handleAt(const QPointF& p, ControlItem** item) const
{
    for (LayoutObject* o : s_->selection_) {
        if (!isControl(o->kind())) continue;
        Control* c = static_cast<Control*>(o);
        ControlItem* it = scene_->item(c);
        // Controls that are locked or have no size of their own can't be resized, so a press on
        // them falls through to selecting and moving.
        if (!it || !surface::sizable(*c) || s_->isLocked(*c)) continue;
        // Each square is grown by half its size on every side, so a handle drawn 5 pixels wide
        // answers over 10. Where handles of several controls overlap, the one selected first wins.
        for (const auto& [h, r] : handles(it))
            if (r.adjusted(-r.width() / 2, -r.height() / 2, r.width() / 2, r.height() / 2).contains(p)) {
                *item = it;
                return h;
            }
    }
    return -1;
}

void SurfaceView::mousePressEvent(QMouseEvent* e)
{
    s_->flushChanges();
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(e);
        return;
    }
    const QPointF p = mapToScene(e->position().toPoint());
    pressPixel_ = e->position().toPoint();
    press_ = now_ = p;
    dragged_ = false;
    moveDelta_ = QPointF();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    ControlItem* handled = nullptr;
    SurfaceScene::Part part;
    BandItem* b = scene_->bandAt(p, &part);
    band_ = b;
    // With a control waiting to be drawn, a press in a body starts drawing even on top of a handle
    // or another control. Elsewhere the press works as usual.
    if (!s_->pending_.isEmpty() && part == SurfaceScene::Body) {
        mode_ = Drawing;
        return;
    }
    // Handles come before the band's parts, since those at a control's edge may lie over a
    // caption, a grip or the next band.
    const int h = handleAt(p, &handled);
    if (h >= 0) {
        mode_ = Resizing;
        target_ = handled;
        handle_ = h;
        // The handle may lie over another band than its control's, so the band is taken from the
        // control; the resize is worked out relative to it.
        band_ = scene_->band(handled->control()->section());
        Control* c = handled->control();
        // For a line the corners are its two end points, not normalized, so the width or height
        // may be negative. That keeps track of which end is which through the drag.
        startBox_ = c->kind() == Kind::Line ? QRectF(QPointF(c->value(PropId::X1).toDouble(), c->value(PropId::Y1).toDouble()),
                                                     QPointF(c->value(PropId::X2).toDouble(), c->value(PropId::Y2).toDouble()))
                                            : handled->box();
        return;
    }
    switch (part) {
    case SurfaceScene::None:
        mode_ = Idle;
        s_->selectNow({&s_->report()});
        return;
    case SurfaceScene::Caption:
        mode_ = Idle;
        s_->selectNow({b->section()});
        return;
    case SurfaceScene::Grip:
        mode_ = SizingBand;
        return;
    case SurfaceScene::Body: break;
    }
    ControlItem* hit = scene_->controlAt(b, p, 3 * twipsPerPixel());
    if (!hit) {
        // On an empty part of the body it is still open whether this is a click or a drag; the
        // release selects the section or the controls in the area.
        mode_ = Selecting;
        return;
    }
    QList<LayoutObject*> sel = s_->selection_;
    const bool wasSelected = sel.contains(hit->control());
    if (shift) {
        if (wasSelected) sel.removeAll(hit->control());
        else {
            // Controls are not mixed with sections or the report in a selection, so those are
            // dropped when a control is added with Shift.
            sel.removeIf([](LayoutObject* o) { return !isControl(o->kind()); });
            sel.append(hit->control());
        }
        s_->selectNow(sel);
    } else if (!wasSelected) {
        // A plain press on a control that is already selected leaves the selection alone, so that
        // a group can be dragged by any of its members.
        s_->selectNow({hit->control()});
    }
    target_ = hit;
    // If Shift has just taken the control out of the selection, there is nothing to drag.
    mode_ = s_->selection_.contains(hit->control()) ? Moving : Idle;
}

void SurfaceView::mouseMoveEvent(QMouseEvent* e)
{
    if (mode_ == Idle) {
        QGraphicsView::mouseMoveEvent(e);
        return;
    }
    now_ = mapToScene(e->position().toPoint());
    // A drag begins once the pointer is 3 pixels away, across and down added together, and stays
    // one even if the pointer comes back. Less than that counts as a click.
    if (!dragged_ && (e->position().toPoint() - pressPixel_).manhattanLength() >= kDragPixels) dragged_ = true;
    if (!dragged_) return;
    const bool grid = s_->grid();
    if (mode_ == Moving) {
        const QPointF d = now_ - press_;
        // The distance is snapped and not the resulting place, so controls keep their spacing: one
        // at 100 moved by a grid step goes to 190.
        moveDelta_ = QPointF(surface::snap(d.x(), grid), surface::snap(d.y(), grid));
        for (LayoutObject* o : s_->selection_) {
            if (!isControl(o->kind())) continue;
            Control* c = static_cast<Control*>(o);
            if (s_->isLocked(*c)) continue;
            if (ControlItem* it = scene_->item(c))
                it->setOffset(c->kind() == Kind::PageBreak ? QPointF(0, moveDelta_.y()) : moveDelta_);
        }
    } else if (mode_ == SizingBand && band_) {
        // The height is the pointer's distance from the top of the band's body, and stops at 0
        // when the pointer goes above it.
        const double h = std::max(0.0, surface::snap(now_.y() - band_->bodyTop(), grid));
        band_->setPreviewHeight(h);
    }
    viewport()->update();
}

namespace {

// The box a handle drag gives: the handle's edges follow the pointer.
QRectF resized(const QRectF& start, int handle, const QPointF& d, bool line)
{
    QRectF r = start;
    if (line) {
        // For a line the corners are the ends and may pass each other freely, so no limits are
        // applied here.
        if (handle == 0) r.setTopLeft(start.topLeft() + d);
        else r.setBottomRight(start.bottomRight() + d);
        return r;
    }
    const bool left = handle == 0 || handle == 6 || handle == 7;
    const bool right = handle == 2 || handle == 3 || handle == 4;
    const bool top = handle == 0 || handle == 1 || handle == 2;
    const bool bottom = handle == 4 || handle == 5 || handle == 6;
    // A dragged edge stops at the opposite one, so the box never turns inside out: with left 100
    // and right 400, dragging the left side by 500 gives left 400 and width 0.
    if (left) r.setLeft(std::min(start.left() + d.x(), start.right()));
    if (right) r.setRight(std::max(start.right() + d.x(), start.left()));
    if (top) r.setTop(std::min(start.top() + d.y(), start.bottom()));
    if (bottom) r.setBottom(std::max(start.bottom() + d.y(), start.top()));
    return r;
}

QRectF snapped(const QRectF& r, bool grid)
{
    // Each edge is snapped by itself, so the size comes out in whole steps as well: edges at 100
    // and 400 become 90 and 360 with the grid on.
    return QRectF(QPointF(surface::snap(r.left(), grid), surface::snap(r.top(), grid)),
                  QPointF(surface::snap(r.right(), grid), surface::snap(r.bottom(), grid)));
}

}  // namespace

void SurfaceView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || mode_ == Idle) {
        mode_ = Idle;
        QGraphicsView::mouseReleaseEvent(e);
        return;
    }
    now_ = mapToScene(e->position().toPoint());
    const Mode mode = mode_;
    mode_ = Idle;
    const bool grid = s_->grid();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (mode) {
    case Drawing:
        if (band_) {
            const QPointF a = sectionPoint(press_), b = sectionPoint(now_);
            // A click without a drag gives a box of no size at the pressed point, and the last
            // argument below tells drawControl that it was a click.
            const QRectF box = snapped(QRectF(a, dragged_ ? b : a), grid);
            s_->drawControl(*band_->section(), box, !dragged_);
        }
        break;
    case Selecting:
        if (!dragged_) {
            // A click on an empty part of a body selects the section; with Shift held the
            // selection stays as it was.
            if (!shift && band_) s_->selectNow({band_->section()});
            break;
        } else {
            const QRectF area = QRectF(press_, now_).normalized();
            QList<LayoutObject*> sel;
            // With Shift the selected controls stay and those in the area are added. A selected
            // section or report is not carried over.
            if (shift)
                for (LayoutObject* o : s_->selection_)
                    if (isControl(o->kind())) sel.append(o);
            for (BandItem* b : scene_->bands()) {
                const Section* s = b->section();
                for (int k = 0; k < s->count(); ++k) {
                    Control* c = &s->item(k);
                    ControlItem* it = b->items.value(c);
                    if (!it || sel.contains(c)) continue;
                    QRectF box = sceneBox(it);
                    // QRectF finds no intersection with a rectangle that has no width or height,
                    // so page breaks and level or upright lines are widened by a twip on each
                    // side.
                    if (box.width() == 0 || box.height() == 0) box.adjust(-1, -1, 1, 1);
                    if (box.intersects(area)) sel.append(c);
                }
            }
            s_->selectNow(sel);
        }
        break;
    case Moving:
        if (dragged_ && !moveDelta_.isNull()) {
            const QPointF d = moveDelta_;
            cancelGesture();
            s_->moveSelection(d);
        } else {
            cancelGesture();
            if (!dragged_ && !shift && target_ && s_->selection_.size() > 1) s_->selectNow({target_->control()});
        }
        break;
    case Resizing:
        if (dragged_ && target_) {
            const QPointF d = now_ - press_;
            const bool line = target_->control()->kind() == Kind::Line;
            // Goes through the same steps as the preview in drawForeground, so the control gets
            // the box that was shown. startBox_ is in section coordinates, and only the difference
            // between two scene points is added to it.
            s_->resizeControl(*target_->control(), snapped(resized(startBox_, handle_, d, line), grid));
        }
        break;
    case SizingBand:
        if (band_) {
            // The preview is dropped whether or not there was a drag. The height is then worked
            // out again from the release point by the rule mouseMoveEvent used.
            band_->setPreviewHeight(std::nullopt);
            if (dragged_) s_->resizeSection(*band_->section(), std::max(0.0, surface::snap(now_.y() - band_->bodyTop(), grid)));
        }
        break;
    case Idle: break;
    }
    band_ = nullptr;
    target_ = nullptr;
    viewport()->update();
}

void SurfaceView::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPointF p = mapToScene(e->position().toPoint());
    SurfaceScene::Part part;
    if (BandItem* b = scene_->bandAt(p, &part); b && part == SurfaceScene::Body)
        if (ControlItem* hit = scene_->controlAt(b, p, 3 * twipsPerPixel())) {
            const Kind k = hit->control()->kind();
            if (k == Kind::Label || k == Kind::RichText) {
                // With the mode at Idle, the release that follows the double click starts no edit
                // of its own.
                mode_ = Idle;
                s_->editInPlace(*hit->control());
                return;
            }
        }
    QGraphicsView::mouseDoubleClickEvent(e);
}

void SurfaceView::keyPressEvent(QKeyEvent* e)
{
    // The usual keys of editing, beside the window's menus.
    const std::pair<QKeySequence::StandardKey, int> keys[] = {
        {QKeySequence::Copy, surface::Copy}, {QKeySequence::Cut, surface::Cut},
        {QKeySequence::Paste, surface::Paste}, {QKeySequence::Undo, surface::Undo},
    };
    for (const auto& [key, code] : keys)
        if (e->matches(key)) {
            s_->execute(code);
            return;
        }
    const bool fine = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Left: s_->nudge(-1, 0, fine); return;
    case Qt::Key_Right: s_->nudge(1, 0, fine); return;
    case Qt::Key_Up: s_->nudge(0, -1, fine); return;
    case Qt::Key_Down: s_->nudge(0, 1, fine); return;
    case Qt::Key_Delete: s_->execute(surface::DeleteSelection); return;
    case Qt::Key_Escape:
        // Escape is used up only while a gesture is under way; otherwise it is passed on. The
        // band's preview has to go first, because cancelGesture forgets the band.
        if (mode_ != Idle) {
            if (band_) band_->setPreviewHeight(std::nullopt);
            cancelGesture();
            return;
        }
        break;
    default: break;
    }
    QGraphicsView::keyPressEvent(e);
}

void SurfaceView::contextMenuEvent(QContextMenuEvent* e)
{
    s_->contextMenuAt(e->pos());
    e->accept();
}

void SurfaceView::dragEnterEvent(QDragEnterEvent* e) { e->acceptProposedAction(); }
void SurfaceView::dragMoveEvent(QDragMoveEvent* e) { e->acceptProposedAction(); }

void SurfaceView::dropEvent(QDropEvent* e)
{
    QString source;
    // Qt gives a source object only for a drag that began in this application, and its object name
    // then says what was dragged. For a drag from elsewhere the dropped text is used.
    if (e->source()) source = e->source()->objectName();
    else if (e->mimeData()) source = e->mimeData()->text();
    e->acceptProposedAction();
    s_->dropAt(source, e->position().toPoint());
}

void SurfaceView::paintEvent(QPaintEvent* e)
{
    // Layout is put off until here, so any number of changes since the last paint are laid out
    // once, and the items have their final geometry before Qt paints them.
    scene_->syncLayout();
    QGraphicsView::paintEvent(e);
}

void SurfaceView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // The rulers work out their marks from the view's scroll position, so they must be drawn again
    // with it.
    if (s_->hruler_) s_->hruler_->update();
    if (s_->vruler_) s_->vruler_->update();
}

void SurfaceView::drawForeground(QPainter* p, const QRectF&)
{
    const double px = twipsPerPixel();
    for (LayoutObject* o : s_->selection_) {
        if (!isControl(o->kind())) continue;
        Control* c = static_cast<Control*>(o);
        ControlItem* it = scene_->item(c);
        if (!it) continue;
        const QRectF b = sceneBox(it);
        const bool locked = s_->isLocked(*c);
        p->setPen(QPen(QColor(0, 0, 160), 0, Qt::DashLine));
        p->setBrush(Qt::NoBrush);
        // A line shows no outline, only its two end handles. A page break is the reverse: it gets
        // the outline but is skipped below, having no size to drag.
        if (c->kind() != Kind::Line) p->drawRect(b);
        if (!surface::sizable(*c)) continue;
        p->setPen(QPen(Qt::black, 0));
        // White handles mark a locked control; handleAt does not answer for them.
        p->setBrush(locked ? QBrush(Qt::white) : QBrush(Qt::black));
        for (const auto& [h, r] : handles(it)) p->drawRect(r);
    }
    if (s_->selection_.size() == 1 && s_->selection_.front()->kind() == Kind::Section) {
        if (BandItem* b = scene_->band(static_cast<Section*>(s_->selection_.front()))) {
            // The pen's width is in scene units, so two screen pixels are written as twice the
            // twips in one.
            p->setPen(QPen(QColor(0, 0, 160), 2 * px));
            p->setBrush(Qt::NoBrush);
            p->drawRect(QRectF(0, b->top(), scene_->width(), kCaptionHeight));
        }
    }
    p->setPen(QPen(Qt::black, 0, Qt::DashLine));
    p->setBrush(Qt::NoBrush);
    if ((mode_ == Drawing || mode_ == Selecting) && dragged_) p->drawRect(QRectF(press_, now_).normalized());
    if (mode_ == Resizing && dragged_ && target_) {
        const bool line = target_->control()->kind() == Kind::Line;
        QRectF r = snapped(resized(startBox_, handle_, now_ - press_, line), s_->grid());
        // The box was worked out in section coordinates and has to be brought down to where the
        // band's body starts in the scene.
        r.translate(0, band_ ? band_->bodyTop() : 0);
        if (line) p->drawLine(r.topLeft(), r.bottomRight());
        else p->drawRect(r);
    }
}

// Rulers -----------------------------------------------------------------------------

SurfaceRuler::SurfaceRuler(DesignSurface* surface, SurfaceView* view, SurfaceScene* scene, Qt::Orientation o)
    : QWidget(surface), view_(view), scene_(scene), orientation_(o)
{
}

QSize SurfaceRuler::sizeHint() const { return orientation_ == Qt::Horizontal ? QSize(100, 18) : QSize(18, 100); }

void SurfaceRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(236, 233, 216));
    p.setPen(Qt::black);
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    // An inch in screen pixels, 96 at 15 twips per pixel. The marks stand an eighth of that apart,
    // 12 pixels.
    const double inch = 1440.0 / view_->twipsPerPixel();
    // mapFromScene answers in the viewport's coordinates. This offset leads from there to the
    // ruler's own, by way of the parent widget.
    const QPoint origin = view_->viewport()->mapTo(parentWidget(), QPoint(0, 0)) - pos();
    if (orientation_ == Qt::Horizontal) {
        const int x0 = view_->mapFromScene(QPointF(0, 0)).x() + origin.x();
        const double w = scene_->width() / view_->twipsPerPixel();
        for (int i = 0; i * inch / 8 <= w; ++i) {
            // Each mark is placed from its number and not from the one before, so rounding to
            // pixels doesn't add up along the ruler. Whole inches get the longest mark, halves a
            // middle one and the other eighths a short one.
            const int x = x0 + int(std::lround(i * inch / 8));
            const int len = i % 8 == 0 ? 8 : i % 4 == 0 ? 5 : 3;
            p.drawLine(x, height() - len, x, height());
            if (i % 8 == 0 && i > 0) p.drawText(x + 2, 10, QString::number(i / 8));
        }
        return;
    }
    // The vertical scale starts again at 0 at the top of each band's body, so it reads as a
    // position within that section, the way a control's Top is stored.
    for (BandItem* b : scene_->bands()) {
        const int y0 = view_->mapFromScene(QPointF(0, b->bodyTop())).y() + origin.y();
        const double h = b->height() / view_->twipsPerPixel();
        for (int i = 0; i * inch / 8 <= h; ++i) {
            const int y = y0 + int(std::lround(i * inch / 8));
            const int len = i % 8 == 0 ? 8 : i % 4 == 0 ? 5 : 3;
            p.drawLine(width() - len, y, width(), y);
            if (i % 8 == 0 && i > 0) p.drawText(1, y + 10, QString::number(i / 8));
        }
    }
}

}  // namespace rk
