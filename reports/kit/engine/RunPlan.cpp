/*
 * Reads the report once into section and control plans that the run then uses by index. plan
 * records where each section sits and which level each group has; planControls follows, because it
 * walks those plans and needs their levels to bind controls and create summaries. The field and
 * column indexes in ctx must be filled before names are bound.
 */
#include "engine/ReportRunImpl.h"

#include <algorithm>

namespace rk {

// Calculated fields are tried before columns, the same order as RunContext::value, so both ways of
// reading a name agree. An unknown name becomes Missing, which valueOf reads as empty.
Binding ReportRun::Impl::bindName(const QString& name) const
{
    Binding b;
    const QString key = name.toCaseFolded();
    int i = ctx.fields_.index_.value(key, -1);
    if (i >= 0) { b.kind = Binding::Calc; b.index = i; return b; }
    i = ctx.columnIndex_.value(key, -1);
    if (i >= 0) { b.kind = Binding::Column; b.index = i; return b; }
    b.kind = Binding::Missing;
    return b;
}

void ReportRun::Impl::plan()
{
    doc->name_ = report.value(PropId::DocumentName).toString();
    for (int i = 0; i < report.sectionCount(); ++i) {
        Section& s = report.section(i);
        SectionPlan sp = planSection(s);
        const int idx = int(plans.size());
        switch (s.type()) {
        case ReportHeader: rh = idx; break;
        case ReportFooter: rf = idx; break;
        case PageHeader: ph = idx; break;
        case PageFooter: pf = idx; break;
        case Detail: detail = idx; break;
        // Levels count from 0 at the outermost header, in section order.
        case GroupHeader: sp.level = int(headers.size()); headers.push_back(idx); break;
        case GroupFooter: footers.push_back(idx); break;
        }
        plans.push_back(std::move(sp));
    }
    // Footers pair with headers from the detail outwards.
    std::reverse(footers.begin(), footers.end());
    // closeLevel indexes footers by level, so the list gets the length of headers, with -1 for no
    // footer. With two headers and footers A then B after the detail, reversing gives B level 0
    // and A level 1.
    footers.resize(headers.size(), -1);
    for (size_t l = 0; l < footers.size(); ++l)
        if (footers[l] >= 0) plans[size_t(footers[l])].level = int(l);
    repeatBands.resize(headers.size());
}

// Matches the names of group header sections without regard to case and returns the level, or -1
// if none fits.
int ReportRun::Impl::groupOfName(const QString& name) const
{
    for (size_t l = 0; l < headers.size(); ++l)
        if (plans[size_t(headers[l])].s->name().compare(name, Qt::CaseInsensitive) == 0) return int(l);
    return -1;
}

void ReportRun::Impl::planControls()
{
    const Binder names = [this](const QString& name) { return bindName(name); };
    for (SectionPlan& sp : plans) {
        if (sp.s->type() == GroupHeader) sp.key = bindingOf(prop(*sp.s, PropId::DataField, QString()), names);
        for (int i = 0; i < sp.s->count(); ++i) {
            Control& c = sp.s->item(i);
            ControlPlan p = planControl(c, *measures, names);
            if (p.kind == Kind::Field && (p.summaryType == GrandTotal || p.summaryType == PageTotal || p.summaryType == SubTotal)) {
                Summary a;
                a.func = prop(c, PropId::SummaryFunc, 0);
                a.countNull = prop(c, PropId::CountNullValues, false);
                a.value = p.bind;
                const QString df = prop(c, PropId::SummaryDistinctField, QString());
                // Summary::add skips repeated keys whenever distinct is bound, so it is bound only
                // for the distinct functions.
                if (a.func >= FuncDSum && !df.isEmpty()) a.distinct = bindingOf(df, names);
                // Running over the whole report: a sub-total or page total that never resets.
                const bool runningAll = prop(c, PropId::SummaryRunning, 0) == RunningAll;
                a.page = p.summaryType == PageTotal && !runningAll;
                if (p.summaryType == SubTotal && !runningAll) {
                    a.resetLevel = groupOfName(prop(c, PropId::SummaryGroup, QString()));
                    // Without a matching group name the sub-total follows its own section: in a
                    // level 1 footer it restarts when level 1 opens.
                    if (a.resetLevel < 0) a.resetLevel = sp.level;
                }
                // The control finds its summary by this position, so summaries must keep their
                // order.
                p.accum = int(summaries.size());
                summaries.push_back(std::move(a));
            }
            sp.controls.push_back(std::move(p));
        }
    }
}

}  // namespace rk
