/*
 * Sends a control to the emitter of its kind and holds the helpers the emitters build their items
 * with. The base EmitContext answers every question as a run without data would, so a control can
 * be laid out alone; a real run overrides what it can supply. Items are appended in painting
 * order, background before content.
 */
#include "engine/emit/Emitters.h"

#include "engine/FieldText.h"
#include "model/Report.h"

namespace rk {

EmitContext::~EmitContext() = default;
QVariant EmitContext::value(const Binding&, bool*) const { return QVariant(); }
std::optional<QVariant> EmitContext::valueSet(const Control&) const { return std::nullopt; }
QVariant EmitContext::summary(int) const { return QVariant(); }
int EmitContext::defer(const ControlPlan&) { return -1; }
bool EmitContext::numberColumn(int) const { return false; }
const Nesting* EmitContext::nesting() const { return nullptr; }
ControlText EmitContext::text(const ControlPlan& plan) { return fieldText(plan, *this); }

// Falls back to "#Error" when the control is missing, belongs to no report, or its report's
// message is empty.
QString EmitContext::errorMessage(const ControlPlan& plan) const
{
    const Report* r = plan.c ? plan.c->report() : nullptr;
    const QString m = r ? r->value(PropId::ExpressionErrorMessage).toString() : QString();
    return m.isEmpty() ? QStringLiteral("#Error") : m;
}

// Text, rich text and sub-reports return the height they came to; the other kinds laid out here
// keep the planned one. No value at all tells the caller that the kind takes no part in the
// layout.
std::optional<double> emitControl(std::vector<PageItem>& out, const ControlPlan& p, EmitContext& ctx)
{
    switch (p.kind) {
    case Kind::Field: case Kind::Label: case Kind::CheckBox: return emitText(out, p, ctx);
    case Kind::Line: emitLine(out, p); break;
    case Kind::Shape: emitShape(out, p); break;
    case Kind::Image: emitImage(out, p, ctx); break;
    case Kind::RichText: return emitRichText(out, p, ctx);
    case Kind::Barcode: emitBarcode(out, p, ctx); break;
    case Kind::SubReport: return emitSubReport(out, p, ctx);
    default: return std::nullopt;
    }
    return p.height;
}

namespace emitter {

PageItem boxItem(PageItem::Type type, const ControlPlan& p, double height)
{
    PageItem it;
    it.type = type;
    it.box = QRectF(p.left, p.top, p.width, height);
    it.hyperlink = p.hyperlink;
    it.controlName = p.name;
    it.control = p.c;
    // Emitters that also call background clear this again, or the border would be there twice.
    it.border = p.border;
    return it;
}

void background(std::vector<PageItem>& out, const ControlPlan& p, double height)
{
    if (!p.opaque && !p.hasBorder) return;
    PageItem bg;
    bg.type = PageItem::Rectangle;
    bg.box = QRectF(p.left, p.top, p.width, height);
    if (p.opaque) bg.brush = QBrush(p.back);
    bg.border = p.border;
    bg.controlName = p.name;
    // The item is given no control pointer: under a bar code, ExportFilter::isBar would take this
    // rectangle for a bar.
    out.push_back(std::move(bg));
}

// In a width of 1000 a line of 600 starts at 400 when right-aligned and at 200 when centred. A
// line wider than the control starts at its left edge.
double alignOffset(const ControlPlan& p, double w)
{
    if (p.align == AlignRight) return std::max(0.0, p.width - w);
    if (p.align == AlignCenter) return std::max(0.0, (p.width - w) / 2);
    return 0;
}

// The reference points into out, so it must be used before the next item is appended, which may
// move the storage.
PageItem& textLine(std::vector<PageItem>& out, const ControlPlan& p, QString text, double top, double width)
{
    const TextMeasure& tm = *p.tm;
    PageItem& t = out.emplace_back(PageItem::Text, tm.font());
    t.text = std::move(text);
    t.foreColor = p.fore;
    t.box = QRectF(p.left, top, p.width, tm.lineHeight());
    // The alignment is in the baseline alone; the box keeps the control's full width.
    t.baseline = QPointF(p.left + alignOffset(p, width), top + tm.ascent());
    t.controlName = p.name;
    return t;
}

}  // namespace emitter

}  // namespace rk
