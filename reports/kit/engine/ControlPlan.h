#pragma once

#include "engine/Expression.h"
#include "engine/RichLayout.h"
#include "engine/TextMeasure.h"
#include "model/Control.h"
#include "model/Section.h"

#include <QColor>
#include <QHash>
#include <QPen>
#include <functional>
#include <memory>
#include <vector>

namespace rk {

// A stored property, or the fallback when the kind has none or it is unset.
template <typename T>
T prop(const LayoutObject& o, PropId id, T fallback)
{
    if (!o.schema().find(id)) return fallback;
    const QVariant v = o.value(id);
    return v.isValid() && !v.isNull() ? v.value<T>() : fallback;
}

// What a data field names: a column of the data, a calculated field, an
// "=" expression, or nothing the run knows (Missing).
struct Binding {
    enum Kind { None, Column, Calc, Expr, Missing } kind = None;
    int index = -1;
    Expression expr;
};

// Turns a data field's text into its binding; without data (null) every
// name is Missing and expressions are still parsed.
using Binder = std::function<Binding(const QString& dataField)>;
Binding bindingOf(const QString& dataField, const Binder& names);

// One measure per font, shared by a run and the runs nested in it: a text's
// width is shaped once and then looked up.
class MeasureCache {
public:
    std::shared_ptr<TextMeasure> measure(const QFont& font);

private:
    QHash<QString, std::shared_ptr<TextMeasure>> measures_;
};

// A control's properties as a band lays it out, read once a run.
struct ControlPlan {
    const Control* c = nullptr;
    QString name;  // the control's, as its items carry it
    Kind kind = Kind::Field;
    double left = 0, top = 0, width = 0, height = 0;
    Binding bind;
    QString format;
    int summaryType = 0;
    int accum = -1;  // the run's summary of a summary field
    std::shared_ptr<TextMeasure> tm;
    bool canGrow = false, canShrink = false, wrap = true;
    int align = 0, valign = 0;
    QColor fore, back;
    bool opaque = false;
    Border border;
    bool hasBorder = false;
    QString hyperlink;
    QPen line;  // an image's frame
    // Rich text and bar codes.
    RichOptions rich;
    int barStyle = 0, captionPosition = 0;
    bool checksum = false;
    double barWidth = 0;
};

// A control's plan; names null plans it without data (a single control laid
// out alone: planControl, then emitControl with the base EmitContext).
ControlPlan planControl(const Control& control, MeasureCache& measures, const Binder& names);

// A section's properties as the run places it, and its controls' plans.
struct SectionPlan {
    Section* s = nullptr;
    std::vector<ControlPlan> controls;
    double height = 0;
    bool canGrow = true, canShrink = false, keepTogether = false, printAtBottom = false, underlayNext = false;
    int newPage = 0, grpKeep = 0, repeat = 0;
    Binding key;     // a group header's
    int level = -1;  // a group's level, outer 0
};

SectionPlan planSection(Section& section);

// The pen of a stored line style (LineTransparent: none) of a weight in pixels.
QPen linePen(int lineStyle, qint32 oleColor, double weight);

}  // namespace rk
