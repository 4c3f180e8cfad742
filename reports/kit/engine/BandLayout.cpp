#include "engine/BandLayout.h"

#include <QVarLengthArray>

#include <algorithm>

namespace rk {

namespace {

// A control's items in the band and how much it grew (or shrank).
struct Placed {
    double top, bottom, delta;
    size_t first, last;
};

// Moves each control by what grew or shrank above it; the band's growth.
double shiftBelow(Band& band, const QVarLengthArray<Placed, 16>& placed, double* maxOrig)
{
    // Most bands: nothing grew or shrank, nothing moves.
    *maxOrig = 0;
    bool moves = false;
    for (const Placed& p : placed) {
        *maxOrig = std::max(*maxOrig, p.bottom);
        moves = moves || p.delta != 0;
    }
    if (!moves) return *maxOrig;
    // Kept from band to band: a run lays out a band a row.
    thread_local std::vector<size_t> order;
    thread_local std::vector<double> shift;
    order.resize(size_t(placed.size()));
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return placed[a].top < placed[b].top; });
    shift.assign(size_t(placed.size()), 0.0);
    double grown = 0;
    *maxOrig = 0;
    for (size_t oi = 0; oi < order.size(); ++oi) {
        const size_t i = order[oi];
        // Growth above pushes it down; else it follows the nearest
        // control above it up when that one shrank.
        double push = 0, pull = 0, nearest = -1;
        for (size_t oj = 0; oj < oi; ++oj) {
            const size_t j = order[oj];
            if (placed[j].bottom > placed[i].top + 0.5) continue;
            const double moved = shift[j] + placed[j].delta;
            push = std::max(push, moved);
            if (placed[j].bottom > nearest + 0.5) {
                nearest = placed[j].bottom;
                pull = moved;
            } else if (placed[j].bottom > nearest - 0.5) {
                pull = std::max(pull, moved);
            }
        }
        shift[i] = push > 0 ? push : std::min(0.0, pull);
        *maxOrig = std::max(*maxOrig, placed[i].bottom);
        grown = std::max(grown, placed[i].bottom + shift[i] + placed[i].delta);
        if (shift[i] != 0)
            for (size_t k = placed[i].first; k < placed[i].last; ++k) {
                band.items[k].box.translate(0, shift[i]);
                band.items[k].baseline.ry() += shift[i];
                band.items[k].line.translate(0, shift[i]);
            }
    }
    return grown;
}

}  // namespace

Band layBand(const SectionPlan& sp, EmitContext& ctx)
{
    Band band;
    band.section = sp.s;
    band.sectionType = sp.s->type();
    band.keepTogether = sp.keepTogether;
    band.newPage = sp.newPage;
    band.printAtBottom = sp.printAtBottom;
    band.underlayNext = sp.underlayNext;
    // No list made for a band of a few controls; the items go into a list
    // a band placed before left.
    QVarLengthArray<Placed, 16> placed;
    placed.reserve(qsizetype(sp.controls.size()));
    band.items = takeBandItems();
    band.items.reserve(sp.controls.size());
    for (const ControlPlan& p : sp.controls) {
        if (!prop(*p.c, PropId::Visible, true)) continue;
        const size_t first = band.items.size();
        double h = p.height;
        if (p.kind == Kind::PageBreak) {
            band.breaks.push_back(p.top);
        } else if (const std::optional<double> took = emitControl(band.items, p, ctx)) {
            h = *took;
        } else {
            continue;
        }
        placed.append({p.top, p.top + p.height, h - p.height, first, band.items.size()});
    }
    double maxOrig = 0;
    const double grown = shiftBelow(band, placed, &maxOrig);
    band.height = sp.height;
    if (grown > maxOrig && sp.canGrow) band.height += grown - maxOrig;
    if (grown < maxOrig && sp.canShrink) band.height = std::max(0.0, band.height - (maxOrig - grown));
    return band;
}

}  // namespace rk
