/*
 * Lays a bar code out as a background, a head item that holds the value, and then one rectangle a
 * bar. Data that cannot be encoded gives a frame and a wrapped message in place of the bars. Head
 * and bars share the control pointer, by which ExportFilter::barsOf finds the bars of a head
 * again.
 */
#include "engine/emit/Emitters.h"

#include "engine/Formatter.h"
#include "render/Barcodes.h"

namespace rk {

// The symbol of the bound value (else the caption) as bar rectangles, its
// text above or below a linear one; data the symbology refuses shows a
// frame and says so.
void emitBarcode(std::vector<PageItem>& out, const ControlPlan& p, EmitContext& ctx)
{
    const QString value = p.bind.kind != Binding::None ? Formatter::plain(ctx.value(p.bind)) : prop(*p.c, PropId::Caption, QString());
    emitter::background(out, p, p.height);
    PageItem head = emitter::boxItem(PageItem::Barcode, p, p.height);
    head.text = value;
    // The background item already carries the border.
    head.border = Border{};
    out.push_back(head);
    const TextMeasure& tm = *p.tm;
    const auto textLine = [&](const QString& text, double top) { emitter::textLine(out, p, text, top, tm.width(text)); };
    const BarcodeSymbol sym = Barcodes::encode(p.barStyle, value, p.checksum);
    if (!sym.ok) {
        PageItem frame = emitter::boxItem(PageItem::Rectangle, p, p.height);
        frame.pen = QPen(p.fore);
        frame.pen.setWidthF(15);
        // A rectangle with this control would count as a bar in ExportFilter::isBar.
        frame.control = nullptr;
        frame.border = Border{};
        out.push_back(std::move(frame));
        const QString text = QStringLiteral("Invalid bar code data: ") + value;
        const QStringList lines = tm.breakLines(text, p.width, true);
        // Whole lines only, with half a twip for rounding: at a line height of 240, a box of 500
        // takes two.
        for (int i = 0; i < lines.size() && (i + 1) * tm.lineHeight() <= p.height + 0.5; ++i)
            textLine(lines[i], p.top + i * tm.lineHeight());
        return;
    }
    QRectF bars(p.left, p.top, p.width, p.height);
    const bool caption = p.captionPosition != CaptionNone && sym.linear;
    if (caption) {
        // The caption takes at most half the box: with a height of 300 and a line of 240, text and
        // bars get 150 each.
        const double lh = std::min(tm.lineHeight(), p.height / 2);
        if (p.captionPosition == CaptionAbove) {
            textLine(value, p.top);
            bars.setTop(p.top + lh);
        } else {
            // The bottom edge moves first, since the caption's top is read from it.
            bars.setBottom(p.top + p.height - lh);
            textLine(value, bars.bottom());
        }
    }
    for (const QRectF& r : Barcodes::layout(sym, bars, p.barWidth, p.align)) {
        PageItem b;
        b.type = PageItem::Rectangle;
        b.box = r;
        b.brush = QBrush(p.fore);
        b.controlName = p.name;
        b.control = p.c;
        out.push_back(std::move(b));
    }
}

}  // namespace rk
