#include "engine/emit/Emitters.h"

#include "engine/Formatter.h"

#include <QBuffer>
#include <QImageReader>

namespace rk {

// The stored picture, or the one a bound column holds on the row.
void emitImage(std::vector<PageItem>& out, const ControlPlan& p, EmitContext& ctx)
{
    PageItem it = emitter::boxItem(PageItem::Image, p, p.height);
    QByteArray bytes = p.c->picture();
    if (p.bind.kind == Binding::Column || p.bind.kind == Binding::Calc) {
        const QVariant v = ctx.value(p.bind);
        bytes = isNullValue(v) ? QByteArray() : v.toByteArray();
    }
    it.pen = p.line;
    if (!bytes.isEmpty()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (QImageReader(&buffer).canRead()) {
            it.data = bytes;
        } else if (it.pen.style() == Qt::NoPen) {
            // Bytes that are no picture: the frame shows where it should be.
            it.pen = QPen(p.fore);
            it.pen.setWidthF(15);
        }
    }
    if (p.opaque) it.brush = QBrush(p.back);
    out.push_back(std::move(it));
}

}  // namespace rk
