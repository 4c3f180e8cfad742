#include "engine/emit/Emitters.h"

#include "engine/FieldText.h"

#include <cmath>

namespace rk {

// The text lines of a field, label or check box, cut at its box unless it
// grows; the first line of a field keeps the number or date it shows.
double emitText(std::vector<PageItem>& out, const ControlPlan& p, EmitContext& ctx)
{
    ControlText shown = ctx.text(p);
    const bool waits = shown.deferred >= 0;
    const TextMeasure& tm = *p.tm;
    const double lh = tm.lineHeight();
    // Most texts are one line that fits: no list made for them.
    thread_local std::vector<double> widths;
    QStringList lines;
    double oneWidth = 0;
    const bool one = !waits && !shown.text.isEmpty() && tm.fitsOneLine(shown.text, p.width, p.wrap, &oneWidth);
    if (one) widths.assign(1, oneWidth);
    else if (waits) lines = QStringList{QString()};
    else if (!shown.text.isEmpty()) lines = tm.breakLines(shown.text, p.width, p.wrap, &widths);
    const int count = one ? 1 : int(lines.size());
    const double needed = double(count) * lh;
    double h = p.height;
    if (p.canGrow && needed > h) h = needed;
    if (p.canShrink && needed < h) h = needed;
    int fit = count;
    if (needed > h + 0.5) fit = std::max(1, int(std::floor((h + 0.5) / lh)));
    const double used = std::min(needed, double(fit) * lh);
    const double off = h > used ? (p.valign == AlignMiddle ? (h - used) / 2 : p.valign == AlignBottom ? h - used : 0) : 0;
    emitter::background(out, p, h);
    for (int i = 0; i < fit; ++i) {
        const double w = waits || size_t(i) >= widths.size() ? 0 : widths[size_t(i)];
        PageItem& it = emitter::textLine(out, p, one ? std::move(shown.text) : lines[i], p.top + off + i * lh, w);
        it.hyperlink = p.hyperlink;
        it.deferred = shown.deferred;
        if (i == 0 && p.kind == Kind::Field)
            it.value = shownValue(shown.raw, shown.numberText || (p.bind.kind == Binding::Column && ctx.numberColumn(p.bind.index)));
    }
    return h;
}

}  // namespace rk
