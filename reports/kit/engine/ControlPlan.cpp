/*
 * Reads the stored properties of controls and sections into plain plan structs that band layout
 * works from. planControl takes the text measure from a MeasureCache, an image's frame from
 * linePen and the data binding from bindingOf. planSection fills in the section's own values and
 * leaves the plan's controls, key and level at their defaults.
 */
#include "engine/ControlPlan.h"

#include "model/OleColor.h"

namespace rk {

Binding bindingOf(const QString& dataField, const Binder& names)
{
    Binding b;
    const QString f = dataField.trimmed();
    // A blank field gives None, which is distinct from Missing, a name that could not be resolved.
    if (f.isEmpty()) return b;
    if (f.startsWith(u'=')) {
        b.kind = Binding::Expr;
        // A syntax error does not throw here; the expression keeps it and raises it when
        // evaluated.
        b.expr = Expression::parse(f);
        return b;
    }
    if (names) return names(f);
    b.kind = Binding::Missing;
    return b;
}

std::shared_ptr<TextMeasure> MeasureCache::measure(const QFont& font)
{
    // Fonts with equal keys share one measure, and the shared pointer keeps it alive for plans
    // that outlive the cache.
    const QString k = font.key();
    auto it = measures_.constFind(k);
    if (it != measures_.constEnd()) return *it;
    auto m = std::make_shared<TextMeasure>(font);
    measures_.insert(k, m);
    return m;
}

QPen linePen(int lineStyle, qint32 oleColor, double weight)
{
    if (lineStyle == LineTransparent) return QPen(Qt::NoPen);
    QPen pen(OleColor::toQColor(oleColor));
    // One pixel is 15 layout units, so a weight of 2 gives a pen 30 wide.
    pen.setWidthF(weight * 15.0);
    // A style not named here draws solid.
    pen.setStyle(lineStyle == LineDash ? Qt::DashLine : lineStyle == LineDot ? Qt::DotLine : lineStyle == LineDashDot ? Qt::DashDotLine
                 : lineStyle == LineDashDotDot ? Qt::DashDotDotLine : Qt::SolidLine);
    return pen;
}

ControlPlan planControl(const Control& c, MeasureCache& measures, const Binder& names)
{
    ControlPlan p;
    p.c = &c;
    p.name = c.name();
    p.kind = c.kind();
    p.left = prop(c, PropId::Left, 0.0);
    p.top = prop(c, PropId::Top, 0.0);
    p.width = prop(c, PropId::Width, 0.0);
    p.height = prop(c, PropId::Height, 0.0);
    p.format = prop(c, PropId::OutputFormat, QString());
    p.canGrow = prop(c, PropId::CanGrow, false);
    p.canShrink = prop(c, PropId::CanShrink, false);
    p.wrap = prop(c, PropId::WordWrap, true);
    p.align = prop(c, PropId::Alignment, 0);
    p.valign = prop(c, PropId::VerticalAlignment, 0);
    p.fore = OleColor::toQColor(prop(c, PropId::ForeColor, 0));
    p.back = OleColor::toQColor(prop(c, PropId::BackColor, 16777215));
    p.opaque = prop(c, PropId::BackStyle, 0) == Opaque;
    p.hyperlink = prop(c, PropId::Hyperlink, QString());
    // Kinds without border properties keep hasBorder false; otherwise one side with a nonzero
    // style is enough to set it.
    if (c.schema().find(PropId::BorderTopStyle)) {
        p.border = c.border();
        p.hasBorder = p.border.topStyle || p.border.bottomStyle || p.border.leftStyle || p.border.rightStyle;
    }
    // tm stays null for a kind without a font.
    if (c.schema().find(PropId::FontName)) p.tm = measures.measure(c.font());
    if (p.kind == Kind::Image) {
        // An image with no stored style gets no frame, and a weight below 1 is raised to 1.
        p.line = linePen(prop(c, PropId::LineStyle, int(LineTransparent)), prop(c, PropId::LineColor, 0),
                         std::max(1, prop(c, PropId::LineWeight, 1)));
    } else if (p.kind == Kind::RichText) {
        p.rich.font = c.font();
        p.rich.width = p.width;
        p.rich.maxLength = prop(c, PropId::MaxLength, 0);
        p.rich.multiLine = prop(c, PropId::MultiLine, true);
        p.rich.bulletIndent = prop(c, PropId::BulletIndent, 0.0);
    } else if (p.kind == Kind::Barcode) {
        p.barStyle = c.value(PropId::Style).toInt();
        p.checksum = prop(c, PropId::EnableCheckSum, false);
        p.barWidth = prop(c, PropId::BarWidth, 0);
        p.captionPosition = prop(c, PropId::CaptionPosition, 0);
    }
    if (c.schema().find(PropId::DataField)) p.bind = bindingOf(prop(c, PropId::DataField, QString()), names);
    p.summaryType = prop(c, PropId::SummaryType, 0);
    return p;
}

SectionPlan planSection(Section& s)
{
    SectionPlan sp;
    sp.s = &s;
    sp.height = prop(s, PropId::Height, 0.0);
    // An unset CanGrow means true for a section but false for a control.
    sp.canGrow = prop(s, PropId::CanGrow, true);
    sp.canShrink = prop(s, PropId::CanShrink, false);
    sp.keepTogether = prop(s, PropId::KeepTogether, false);
    sp.printAtBottom = prop(s, PropId::PrintAtBottom, false);
    sp.underlayNext = prop(s, PropId::UnderlayNext, false);
    sp.newPage = prop(s, PropId::NewPage, 0);
    sp.grpKeep = prop(s, PropId::GrpKeepTogether, 0);
    sp.repeat = prop(s, PropId::Repeat, 0);
    return sp;
}

}  // namespace rk
