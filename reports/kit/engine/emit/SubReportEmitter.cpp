#include "engine/emit/Emitters.h"

#include "engine/ReportRun.h"
#include "model/KitError.h"
#include "model/Report.h"

#include <algorithm>

namespace rk {

namespace {

constexpr size_t kMaxNesting = 8;

Control* dataControlOf(Report& report)
{
    for (int i = 0; i < report.sectionCount(); ++i) {
        Section& s = report.section(i);
        if (s.type() != Detail) continue;
        for (int k = 0; k < s.count(); ++k)
            if (s.item(k).kind() == Kind::DataControl) return &s.item(k);
    }
    return nullptr;
}

}  // namespace

// The nested report of a sub-report, run for the master's row into the
// control's box: its query bound to the row, grown or shrunk to what its
// bands took, cut at the box.
double emitSubReport(std::vector<PageItem>& out, const ControlPlan& p, EmitContext& ctx)
{
    Report* sub = p.c->subReport();
    const Nesting* outer = ctx.nesting();
    if (!sub || !outer) return p.height;
    const std::optional<qint32> link = p.c->linkId();
    const bool again = std::find(outer->reports.begin(), outer->reports.end(), sub) != outer->reports.end() ||
                       (link && std::find(outer->links.begin(), outer->links.end(), *link) != outer->links.end());
    // The stack holds the top report and each nested one: eight levels of nesting at most.
    if (again || outer->reports.size() > kMaxNesting)
        throw KitError(err::InvalidPropertyValue, QStringLiteral("A sub-report shows the report that contains it."));
    Nesting inner = *outer;
    inner.reports.push_back(sub);
    if (link) inner.links.push_back(*link);
    std::optional<QString> source;
    if (const Control* dc = dataControlOf(*sub)) source = bindMasterFields(dc->value(PropId::Source).toString(), outer->master);
    std::vector<PageItem> items;
    const double content = runNested(*sub, inner, source, items);
    double h = p.height;
    if (p.canGrow && content > h) h = content;
    if (p.canShrink && content < h) h = content;
    for (PageItem& it : items) {
        const double bottom = it.type == PageItem::Line ? std::max(it.line.y1(), it.line.y2()) : it.box.bottom();
        if (bottom > h + 0.5) continue;  // cut at the box
        it.box.translate(p.left, p.top);
        it.baseline += QPointF(p.left, p.top);
        it.line.translate(p.left, p.top);
        out.push_back(std::move(it));
    }
    return h;
}

}  // namespace rk
