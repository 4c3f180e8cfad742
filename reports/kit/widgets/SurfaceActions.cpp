#include "widgets/SurfaceActions.h"

#include <cmath>
#include <optional>
#include <vector>

namespace rk::surface {

using P = PropId;

namespace {

double num(const Control& c, PropId id) { return c.value(id).toDouble(); }

}  // namespace

bool shown(const Control& c) { return c.kind() != Kind::DataControl; }
bool sizable(const Control& c) { return c.kind() != Kind::PageBreak && c.kind() != Kind::DataControl; }

QRectF controlBox(const Control& c)
{
    switch (c.kind()) {
    case Kind::Line:
        return QRectF(QPointF(num(c, P::X1), num(c, P::Y1)), QPointF(num(c, P::X2), num(c, P::Y2))).normalized();
    case Kind::PageBreak: {
        const Report* r = c.report();
        const double w = r ? r->value(P::PrintWidth).toDouble() : 0;
        return QRectF(0, num(c, P::Top), w, 0);
    }
    default:
        return QRectF(num(c, P::Left), num(c, P::Top), num(c, P::Width), num(c, P::Height));
    }
}

void setControlBox(Control& c, const QRectF& box)
{
    switch (c.kind()) {
    case Kind::Line: {
        // Each end keeps its place in the box, so the line's slope follows a resize.
        const QRectF old = controlBox(c);
        const auto mapX = [&](double x) { return old.width() > 0 ? box.left() + (x - old.left()) * box.width() / old.width() : box.left() + (x - old.left()); };
        const auto mapY = [&](double y) { return old.height() > 0 ? box.top() + (y - old.top()) * box.height() / old.height() : box.top() + (y - old.top()); };
        const double x1 = mapX(num(c, P::X1)), x2 = mapX(num(c, P::X2)), y1 = mapY(num(c, P::Y1)), y2 = mapY(num(c, P::Y2));
        c.setValue(P::X1, x1);
        c.setValue(P::X2, x2);
        c.setValue(P::Y1, y1);
        c.setValue(P::Y2, y2);
        return;
    }
    case Kind::PageBreak:
        c.setValue(P::Top, box.top());
        return;
    default:
        c.setValue(P::Left, box.left());
        c.setValue(P::Top, box.top());
        c.setValue(P::Width, std::max(0.0, box.width()));
        c.setValue(P::Height, std::max(0.0, box.height()));
    }
}

void moveControl(Control& c, double dx, double dy)
{
    if (c.kind() == Kind::Line) {
        if (dx != 0) {
            c.setValue(P::X1, num(c, P::X1) + dx);
            c.setValue(P::X2, num(c, P::X2) + dx);
        }
        if (dy != 0) {
            c.setValue(P::Y1, num(c, P::Y1) + dy);
            c.setValue(P::Y2, num(c, P::Y2) + dy);
        }
        return;
    }
    if (dx != 0 && c.kind() != Kind::PageBreak) c.setValue(P::Left, num(c, P::Left) + dx);
    if (dy != 0) c.setValue(P::Top, num(c, P::Top) + dy);
}

void setEach(const QList<LayoutObject*>& objects, const QList<std::pair<QString, QVariant>>& values)
{
    struct Old {
        LayoutObject* object;
        QString name;
        QVariant value;
        std::optional<RichContent> rich;
    };
    std::vector<Old> done;
    try {
        for (LayoutObject* o : objects)
            for (const auto& [name, value] : values) {
                Old old{o, name, QVariant(), std::nullopt};
                if (o->kind() == Kind::RichText) old.rich = static_cast<Control*>(o)->richContent();
                else old.value = o->get(name);
                o->set(name, value);
                done.push_back(std::move(old));
            }
    } catch (const KitError&) {
        // The values they had were valid, so they go back.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            try {
                if (it->rich) static_cast<Control*>(it->object)->setRichContent(*it->rich);
                else it->object->set(it->name, it->value);
            } catch (const KitError&) {
            }
        }
        throw;
    }
}

double snap(double twips, bool grid) { return grid ? std::round(twips / kGridStep) * kGridStep : std::round(twips); }

}  // namespace rk::surface
