#include "engine/emit/Emitters.h"

#include "engine/Formatter.h"
#include "render/RtfCodec.h"

namespace rk {

// The bound value, what code set, or the stored content, laid out in the
// box's width; one item a line, cut at the box unless it grows.
double emitRichText(std::vector<PageItem>& out, const ControlPlan& p, EmitContext& ctx)
{
    QString content;
    bool rtf = false;
    if (p.bind.kind == Binding::Column || p.bind.kind == Binding::Calc || p.bind.kind == Binding::Expr) {
        content = Formatter::plain(ctx.value(p.bind));
        rtf = RtfCodec::isRtf(content);
    } else if (const std::optional<QVariant> set = ctx.valueSet(*p.c)) {
        content = Formatter::plain(*set);
        rtf = RtfCodec::isRtf(content);
    } else {
        content = p.c->richContent().content;
        rtf = p.c->richContent().rtf;
    }
    const RichLayout layout = layoutRichText(content, rtf, p.rich);
    double h = p.height;
    if (p.canGrow && layout.height > h) h = layout.height;
    if (p.canShrink && layout.height < h) h = layout.height;
    emitter::background(out, p, h);
    for (const RichLayout::Line& l : layout.lines) {
        if (l.rect.bottom() > h + 0.5) break;  // cut at the box
        PageItem it = emitter::boxItem(PageItem::RichText, p, l.rect.height());
        it.box.moveTop(p.top + l.rect.top());
        it.source = QRectF(0, l.rect.top(), std::max(p.width, l.rect.right()), l.rect.height());
        it.rich = layout.document;
        it.richBlock = l.block;
        it.richLine = l.line;
        it.text = l.text;
        it.border = Border{};
        out.push_back(std::move(it));
    }
    return h;
}

}  // namespace rk
