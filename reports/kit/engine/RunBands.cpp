/*
 * Lays out the bands of a run and carries them to their place. format turns a section plan and a
 * row into a band; emitBand passes it to place or keeps it in hold, which release later places as
 * one band. place stacks bands in the strip of a nested run or gives them to the paginator, whose
 * callbacks supply page bands, reset page summaries and settle deferred texts. Texts that depend
 * on the page count go into waiting instead of being resolved at placement.
 */
#include "engine/ReportRunImpl.h"

#include "engine/Formatter.h"

namespace rk {

// An index outside the row gives an empty value. A failing expression also gives one and sets
// failedOut to true; success leaves the flag untouched, so the caller must initialise it.
QVariant ReportRun::Impl::valueOf(const Binding& b, const RunContext::Row& row, bool* failedOut) const
{
    switch (b.kind) {
    case Binding::Column: return size_t(b.index) < row.columns.size() ? row.columns[size_t(b.index)] : QVariant();
    case Binding::Calc: return size_t(b.index) < row.calc.size() ? row.calc[size_t(b.index)] : QVariant();
    case Binding::Expr: {
        Scope sc;
        sc.run = this;
        sc.row = &row;
        try {
            return b.expr.evaluate(sc);
        } catch (const KitError&) {
            if (failedOut) *failedOut = true;
            return QVariant();
        }
    }
    default: return QVariant();
    }
}

QVariant ReportRun::Impl::value(const Binding& b, bool* failedOut) const { return valueOf(b, *layRow, failedOut); }

std::optional<QVariant> ReportRun::Impl::valueSet(const Control& c) const
{
    return ctx.set_.isEmpty() ? std::nullopt : ctx.valueSet(c.name());
}

QVariant ReportRun::Impl::summary(int accum) const { return summaries[size_t(accum)].result(); }

int ReportRun::Impl::defer(const ControlPlan& p)
{
    const bool pageCount = p.summaryType == PageCount;
    // The row is copied because layRow may point to other data by the time the text is resolved.
    // The plan is kept by address, so the control plans must not move afterwards.
    deferred.push_back({&p, pageCount ? Expression() : p.bind.expr, pageCount, pageCount ? RunContext::Row{} : *layRow});
    return int(deferred.size()) - 1;
}

bool ReportRun::Impl::numberColumn(int column) const { return cursor && cursor->isNumber(column); }

const Nesting* ReportRun::Impl::nesting() const { return &nest; }

// The row and its calculated values are attached to ctx before the hook runs, so the hook reads
// and writes this row. Layout follows the hook and therefore sees its changes.
Band ReportRun::Impl::format(int planIndex, RunContext::Row& row)
{
    SectionPlan& sp = plans[size_t(planIndex)];
    ctx.row_ = &row;
    ctx.fields_.values_ = &row.calc;
    if (hooks) hooks->format(ctx, *sp.s);
    layRow = &row;
    return layBand(sp, *this);
}

bool ReportRun::Impl::place(Band b)
{
    if (strip) {
        for (PageItem& it : b.items) {
            it.box.translate(0, stripY);
            it.baseline.ry() += stripY;
            it.line.translate(0, stripY);
            // Page numbers belong to pages, which a nested run has none of.
            if (it.deferred >= 0) resolve(it, 0, 0);
            strip->push_back(std::move(it));
        }
        // Bands of heights 300 and 500 start at 0 and 300, and leave stripY at 800 for the next.
        stripY += b.height;
        return true;
    }
    if (!pag->place(std::move(b))) return false;
    return true;
}

void ReportRun::Impl::release()
{
    if (hold.empty()) return;
    Band merged = std::move(hold.front());
    for (size_t i = 1; i < hold.size(); ++i) merged.append(std::move(hold[i]));
    // The hold state is cleared before placing, so later bands go straight to place again.
    hold.clear();
    holdMode = 0;
    holdLevel = -1;
    merged.keepTogether = true;
    place(std::move(merged));
}

void ReportRun::Impl::emitBand(Band b, bool isDetail)
{
    if (holdMode == 0) { place(std::move(b)); return; }
    hold.push_back(std::move(b));
    // KeepFirstDetail ends the hold at the first detail; in other modes the bands wait until
    // closeLevel reaches holdLevel.
    if (holdMode == GrpKeepTogether::KeepFirstDetail && isDetail) release();
}

void ReportRun::Impl::updateRepeat()
{
    std::vector<Band> r;
    for (const auto& b : repeatBands)
        if (b) r.push_back(*b);
    pag->setRepeat(std::move(r));
}

void ReportRun::Impl::openLevel(int level)
{
    SectionPlan& sp = plans[size_t(headers[size_t(level)])];
    // Only summaries tied to exactly this level restart, and they do so even when the header is
    // hidden.
    for (Summary& a : summaries)
        if (!a.page && a.resetLevel == level) a.reset();
    // Headers of this level and deeper belong to the group that ended and must not repeat above
    // the new one.
    for (size_t l = size_t(level); l < repeatBands.size(); ++l) repeatBands[l].reset();
    updateRepeat();
    if (!prop(*sp.s, PropId::Visible, true)) return;
    Band b = format(headers[size_t(level)], current);
    if (report.value(PropId::TOCEnabled).toBool()) {
        TocEntry t;
        t.text = Formatter::plain(valueOf(sp.key, current));
        t.level = level;
        b.toc.push_back(t);
    }
    b.columnar = prop(*sp.s, PropId::ColumnLayout, true);
    // The copy is stored before emitBand moves the band, but the paginator learns of it only in
    // the updateRepeat after emitBand. A page started while the header itself is placed thus does
    // not repeat it as well.
    if (sp.repeat != RepeatNone) repeatBands[size_t(level)] = b;
    // A hold begun by an outer level stays in charge; an inner group joins it rather than
    // replacing it.
    if (holdMode == 0 && sp.grpKeep != KeepNone) {
        holdMode = sp.grpKeep;
        holdLevel = level;
    }
    emitBand(std::move(b), false);
    updateRepeat();
}

// The footer is formatted from current, so this must run before current moves to the next group's
// row. It is emitted before release, which keeps it with a held group.
void ReportRun::Impl::closeLevel(int level)
{
    const int f = footers[size_t(level)];
    if (f >= 0 && prop(*plans[size_t(f)].s, PropId::Visible, true)) {
        Band b = format(f, current);
        b.columnar = prop(*plans[size_t(f)].s, PropId::ColumnLayout, true);
        emitBand(std::move(b), false);
    }
    if (holdMode && holdLevel == level) release();
    repeatBands[size_t(level)].reset();
    updateRepeat();
}

void ReportRun::Impl::emitDetail()
{
    if (detail < 0 || !prop(*plans[size_t(detail)].s, PropId::Visible, true)) {
        accumulate(current, true);
        return;
    }
    Band b = format(detail, current);
    b.columnar = true;
    emitBand(std::move(b), true);
    // Placing the band can start a page, and pageStarted resets the page summaries, so the row is
    // accumulated only after emitBand.
    accumulate(current, true);
}

void ReportRun::Impl::resolve(PageItem& it, int pageNumber, int pageCount)
{
    auto [text, x] = resolved(it.deferred, it.box.left(), pageNumber, pageCount);
    it.text = std::move(text);
    it.baseline.setX(x);
    // Marks the item as settled; its old index must not be resolved again.
    it.deferred = -1;
}

std::pair<QString, double> ReportRun::Impl::resolved(int deferredIndex, double left, int pageNumber, int pageCount)
{
    const Deferred& d = deferred[size_t(deferredIndex)];
    QString text;
    if (d.pageCount) {
        text = Formatter::format(double(pageCount), d.plan->format);
    } else {
        Scope sc;
        sc.run = this;
        sc.row = &d.row;
        sc.page = pageNumber;
        sc.count = pageCount;
        try {
            text = Formatter::format(d.expr.evaluate(sc), d.plan->format);
        } catch (const KitError&) {
            text = errorMessage(*d.plan);
        }
    }
    // Alignment depends on the text's width, which is known only now, so the start is computed
    // here.
    const double x = left + emitter::alignOffset(*d.plan, d.plan->tm->width(text));
    return {text, x};
}

Band ReportRun::Impl::pageBand(int sectionType, int pageIndex)
{
    const int i = sectionType == PageHeader ? ph : pf;
    if (i < 0 || !prop(*plans[size_t(i)].s, PropId::Visible, true)) return Band{};
    // The page number is set just while the band is formatted: index 0 shows as 1, then the field
    // returns to 0.
    ctx.pageNumber_ = pageIndex + 1;
    Band b = format(i, current);
    ctx.pageNumber_ = 0;
    return b;
}

void ReportRun::Impl::pageStarted(int)
{
    for (Summary& a : summaries)
        if (a.page) a.reset();
}

void ReportRun::Impl::placed(PageItem& item, int pageIndex, int itemIndex)
{
    const Deferred& d = deferred[size_t(item.deferred)];
    if (d.pageCount || d.expr.usesPageCount()) {
        // A copy (a repeated header) needs its own entry: items are resolved once each.
        waiting.push_back({pageIndex, itemIndex, item.deferred, item.box.left()});
        return;
    }
    // The expression does not use the page count here, so 0 can stand in for it.
    resolve(item, pageIndex + 1, 0);
}

}  // namespace rk
