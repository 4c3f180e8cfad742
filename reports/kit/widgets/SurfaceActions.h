#pragma once

#include "model/Report.h"

#include <QList>
#include <QRectF>
#include <QVariant>
#include <utility>

namespace rk::surface {

// One step of the grid: 1/16 inch.
inline constexpr double kGridStep = 90;

// The box of a control in its section (twips from the body's top-left
// corner): Left, Top, Width and Height; a line's end points' box; a page
// break's top across the print width.
QRectF controlBox(const Control& control);
// Moves or sizes a control to a box; a line's end points follow its box.
void setControlBox(Control& control, const QRectF& box);
void moveControl(Control& control, double dx, double dy);
// Whether the surface shows the control (a data control it does not).
bool shown(const Control& control);
// Whether the kind has a size of its own (a page break has none).
bool sizable(const Control& control);

// Sets each value on each object by its stored name; a refusal puts back
// every value set before it (a rich-text box's content whole) and is raised.
void setEach(const QList<LayoutObject*>& objects, const QList<std::pair<QString, QVariant>>& values);

// A length snapped to the grid when it is on.
double snap(double twips, bool grid);

}  // namespace rk::surface
