#include "engine/DesignLayout.h"

#include "engine/ControlPlan.h"
#include "engine/emit/Emitters.h"

namespace rk {

namespace {

// No data: a field shows what it is bound to, a label its caption.
class DesignContext : public EmitContext {
public:
    ControlText text(const ControlPlan& p) override
    {
        ControlText t;
        if (p.kind == Kind::Field) {
            const QString field = prop(*p.c, PropId::DataField, QString());
            t.text = field.isEmpty() ? prop(*p.c, PropId::Text, QString()) : field;
        } else {
            t.text = prop(*p.c, PropId::Caption, QString());
        }
        return t;
    }
};

}  // namespace

std::vector<PageItem> designItems(const Control& control)
{
    if (!control.section()) return {};
    // The fonts are measured once for every design.
    static MeasureCache measures;
    ControlPlan plan = planControl(control, measures, nullptr);
    // As designed: nothing bound (a bar code shows its caption, a picture
    // its own), no growing or shrinking, no summary.
    plan.bind = Binding{};
    plan.canGrow = plan.canShrink = false;
    plan.accum = -1;
    plan.summaryType = 0;
    std::vector<PageItem> out;
    if (control.kind() == Kind::SubReport) {
        // Its report is not run; its box shows where it goes.
        PageItem frame = emitter::boxItem(PageItem::Rectangle, plan, plan.height);
        frame.pen = QPen(QColor(128, 128, 128));
        frame.pen.setWidthF(15);
        out.push_back(std::move(frame));
        return out;
    }
    DesignContext context;
    emitControl(out, plan, context);
    return out;
}

}  // namespace rk
