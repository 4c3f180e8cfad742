/*
 * Turns line and shape controls into one page item each, reading their look from the control's
 * properties.
 */
#include "engine/emit/Emitters.h"

#include "model/OleColor.h"

namespace rk {

void emitLine(std::vector<PageItem>& out, const ControlPlan& p)
{
    const Control& c = *p.c;
    PageItem it;
    it.type = PageItem::Line;
    it.line = QLineF(prop(c, PropId::X1, 0.0), prop(c, PropId::Y1, 0.0), prop(c, PropId::X2, 0.0), prop(c, PropId::Y2, 0.0));
    // The end points may run up or leftwards; normalized keeps the box's width and height from
    // going negative.
    it.box = QRectF(it.line.p1(), it.line.p2()).normalized();
    QPen pen(OleColor::toQColor(prop(c, PropId::LineColor, 0)));
    // Weights count in pixels of 15 twips: a weight of 2 is 30 twips.
    pen.setWidthF(prop(c, PropId::LineWeight, 1) * 15.0);
    it.pen = pen;
    it.controlName = c.name();
    out.push_back(std::move(it));
}

void emitShape(std::vector<PageItem>& out, const ControlPlan& p)
{
    const Control& c = *p.c;
    PageItem it;
    const int shape = prop(c, PropId::Shape, 0);
    // Any shape other than an ellipse or a rounded rectangle is laid out as a plain rectangle.
    it.type = shape == ShapeEllipse ? PageItem::Ellipse : shape == ShapeRoundRect ? PageItem::RoundRectangle : PageItem::Rectangle;
    it.box = QRectF(p.left, p.top, p.width, p.height);
    it.pen = linePen(prop(c, PropId::LineStyle, 1), prop(c, PropId::LineColor, 0), prop(c, PropId::LineWeight, 1));
    if (p.opaque) it.brush = QBrush(p.back);
    it.controlName = c.name();
    it.control = p.c;
    out.push_back(std::move(it));
}

}  // namespace rk
