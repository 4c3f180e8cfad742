/*
 * Drives a report from its data to its pages as a small state machine. step calls advance, which
 * opens the data, handles one row at a time and then ends the report, so a run can pause between
 * rows. Two rows are held, current and next: the look-ahead shows which groups end while current
 * still holds their last row. Bands go to the paginator, and texts that need the page count are
 * filled in once all pages exist. A nested run follows the same path but gathers its items in a
 * strip for its caller.
 */
#include "engine/ReportRunImpl.h"

#include "engine/Formatter.h"

#include <algorithm>
#include <climits>

namespace rk {

ReportHooks::~ReportHooks() = default;

namespace {

// A run is listed from the end of its constructor until it finishes, fails, is cancelled or is
// destroyed. Removing one that is already gone does nothing, so these paths may follow each other.
std::vector<ReportRun*>& runs()
{
    static std::vector<ReportRun*> r;
    return r;
}

}  // namespace

// The context points at the local seed row while this runs, so fetch must follow directly to point
// it at a lasting row.
void ReportRun::Impl::open()
{
    RunContext::Row seed;
    ctx.fields_.values_ = &seed.calc;
    ctx.row_ = &seed;
    if (hooks) hooks->dataInitialize(ctx);
    Control* dc = nullptr;
    if (detail >= 0) {
        Section& d = *plans[size_t(detail)].s;
        // The first data control in the detail section supplies the query.
        for (int i = 0; i < d.count() && !dc; ++i)
            if (d.item(i).kind() == Kind::DataControl) dc = &d.item(i);
    }
    if (dc) {
        DataControlSpec spec;
        spec.connectionString = dc->value(PropId::ConnectionString).toString();
        spec.source = resolvePlaceholders(sourceOverride ? *sourceOverride : dc->value(PropId::Source).toString(), placeholderResolver());
        spec.report = report.value(PropId::DocumentName).toString();
        DataProvider* p = provider ? provider : dataProvider();
        if (!p) throw KitError(err::InvalidPropertyValue, QStringLiteral("No data provider is installed."));
        cursor = p->open(spec);
    }
    // A nested report without data prints its bands once.
    if (!dc && strip) cursor = std::make_unique<ListCursor>(QStringList{}, std::vector<QVariantList>{QVariantList{}});
    ctx.cursor_ = cursor.get();
    if (cursor) {
        const QStringList cols = cursor->columns();
        columnCount = int(cols.size());
        // When two columns differ only in case, the name finds the first.
        for (int i = 0; i < cols.size(); ++i)
            if (!ctx.columnIndex_.contains(cols[i].toCaseFolded())) ctx.columnIndex_.insert(cols[i].toCaseFolded(), i);
    }
    planControls();
    nest.provider = provider;
    nest.reports = reportStack;
    nest.links = linkStack;
    nest.measures = measures;
    // layRow is read when a sub-report asks, not here, so the answer comes from the row then being
    // laid out.
    nest.master = [this](const QString& name) -> std::optional<QVariant> {
        const Binding b = bindName(name);
        if (b.kind == Binding::Missing) return std::nullopt;
        return valueOf(b, *layRow);
    };
    // The hook may have added fields, so the row gets a slot for each before it becomes the first
    // previous row.
    seed.calc.resize(size_t(ctx.fields_.count()));
    current = seed;
    pag = std::make_unique<Paginator>(report, *doc, *this);
}

bool ReportRun::Impl::fetch(RunContext::Row& into, const RunContext::Row& previous)
{
    // Calculated values carry over, so a field the hook does not set keeps its value from the row
    // before.
    into.calc = previous.calc;
    into.calc.resize(size_t(ctx.fields_.count()));
    const bool has = cursor && cursor->next();
    into.columns.clear();
    if (has) {
        const int n = columnCount;
        into.columns.reserve(size_t(n));
        for (int i = 0; i < n; ++i) into.columns.push_back(cursor->value(i));
    }
    // Set before the hook runs, so that the fields it sets land in the row just fetched and not in
    // the one being printed.
    ctx.row_ = &into;
    ctx.fields_.values_ = &into.calc;
    ctx.eof_ = !has;
    if (hooks) hooks->fetchData(ctx, !has);
    return has;
}

QString ReportRun::Impl::keyOf(int level, const RunContext::Row& row) const
{
    const QVariant v = valueOf(plans[size_t(headers[size_t(level)])].key, row);
    // A null gets a key of its own, so it forms a group apart from empty text.
    if (isNullValue(v)) return QStringLiteral("\x01");
    return Formatter::plain(v);
}

void ReportRun::Impl::accumulate(const RunContext::Row& row, bool pageTotals)
{
    // A column summed at several levels (party, group, report) is read once a row.
    auto& read = readings;
    // Readings hold for one row only; kept longer, they would add the previous row's values again.
    read.clear();
    for (Summary& a : summaries) {
        // Page summaries are kept apart from the others, so each call adds the row to one kind
        // only.
        if (a.page != pageTotals) continue;
        const QVariant key = a.distinct.kind != Binding::None ? valueOf(a.distinct, row) : QVariant();
        if (a.value.kind != Binding::Column) {
            a.add(valueOf(a.value, row), key);
            continue;
        }
        auto it = std::find_if(read.begin(), read.end(), [&](const auto& r) { return r.first == a.value.index; });
        if (it == read.end()) it = read.insert(read.end(), {a.value.index, Summary::Reading::of(valueOf(a.value, row))});
        a.add(it->second, key);
    }
}

void ReportRun::Impl::advance()
{
    if (pag && pag->stopped()) { finishRun(); return; }
    switch (phase) {
    case Begin: {
        open();
        const RunContext::Row seed = current;
        const bool has = fetch(next, seed);
        std::swap(current, next);
        if (rh >= 0 && prop(*plans[size_t(rh)].s, PropId::Visible, true)) emitBand(format(rh, current), false);
        if (has) {
            for (int l = 0; l < int(headers.size()); ++l) openLevel(l);
            phase = Rows;
        } else {
            phase = End;
        }
        break;
    }
    case Rows: {
        // Added before the detail is laid out, so a running sum there includes its own row.
        accumulate(current, false);
        emitDetail();
        const bool has = fetch(next, current);
        int level = int(headers.size());
        if (!has) level = 0;
        else {
            // Worked out for the first row only; after that the swap below passes on the keys of
            // the look-ahead row.
            if (currentKeys.size() != headers.size()) {
                currentKeys.clear();
                for (int l = 0; l < int(headers.size()); ++l) currentKeys.push_back(keyOf(l, current));
            }
            nextKeys.clear();
            for (int l = 0; l < int(headers.size()); ++l) nextKeys.push_back(keyOf(l, next));
            // The outermost change decides. With two levels, a change at level 0 closes 1 then 0
            // and opens 0 then 1, even if the key at level 1 is the same.
            for (int l = 0; l < int(headers.size()); ++l)
                if (currentKeys[size_t(l)] != nextKeys[size_t(l)]) { level = l; break; }
            std::swap(currentKeys, nextKeys);
        }
        for (int l = int(headers.size()) - 1; l >= level; --l) closeLevel(l);
        // Leaves before the swap, so current still holds the last row for the report footer.
        if (!has) { phase = End; break; }
        std::swap(current, next);
        // fetch left the context on the look-ahead row; from here the hooks must see the row being
        // printed.
        ctx.row_ = &current;
        ctx.fields_.values_ = &current.calc;
        for (int l = level; l < int(headers.size()); ++l) openLevel(l);
        break;
    }
    case End:
        release();
        if (rf >= 0 && prop(*plans[size_t(rf)].s, PropId::Visible, true)) emitBand(format(rf, current), false);
        release();
        finishRun();
        break;
    case Done: break;
    }
}

void ReportRun::Impl::finishRun()
{
    // A nested run has no pages of its own to finish or attach; its items are already with the
    // caller.
    if (strip) {
        cursor.reset();
        ctx.cursor_ = nullptr;
        phase = Done;
        return;
    }
    pag->finish();
    const int count = doc->pageCount();
    // These texts need the total number of pages, so they wait until the paginator has closed the
    // last one.
    for (const Waiting& w : waiting) {
        auto [text, x] = resolved(w.deferred, w.left, w.page + 1, count);
        doc->setText(w.page, w.item, text, x);
    }
    waiting.clear();
    cursor.reset();
    ctx.cursor_ = nullptr;
    phase = Done;
    report.attachDocument(doc);
}

ReportRun::ReportRun(Report& report, ReportHooks* hooks, DataProvider* provider)
    : d(std::make_unique<Impl>(this, report, hooks, provider))
{
    d->ctx.report_ = &report;
    d->reportStack.push_back(&report);
    d->plan();
    if (hooks) hooks->initialize(report);
    // Listed last, so a run whose initialize throws never appears among the active ones.
    runs().push_back(this);
}

ReportRun::~ReportRun()
{
    auto& r = runs();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool ReportRun::step(int maxPages)
{
    if (d->phase == Impl::Done) return false;
    try {
        // The paginator exists only after the first advance, so its page count cannot be read
        // earlier.
        if (d->phase == Impl::Begin) d->advance();
        // With 3 pages closed and 2 asked for, the target is 5. One advance may close several
        // pages, so a step can go past it.
        const int target = maxPages > 0 ? d->pag->closedPages() + maxPages : INT_MAX;
        while (d->phase != Impl::Done && d->pag->closedPages() < target) d->advance();
    } catch (...) {
        // The phase is set to Done before the error is passed on, so a later step returns false
        // instead of resuming.
        d->failed = true;
        d->phase = Impl::Done;
        d->cursor.reset();
        auto& r = runs();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
        throw;
    }
    if (d->phase == Impl::Done) {
        auto& r = runs();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
    return d->phase != Impl::Done;
}

// Pages already closed can still be read through document(), but the page being filled is dropped
// and nothing is attached to the report.
void ReportRun::cancel()
{
    if (d->phase == Impl::Done) return;
    d->cancelled = true;
    d->phase = Impl::Done;
    d->cursor.reset();
    d->ctx.cursor_ = nullptr;
    auto& r = runs();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool ReportRun::done() const { return d->phase == Impl::Done; }
bool ReportRun::cancelled() const { return d->cancelled; }
const PageDocument& ReportRun::document() const { return *d->doc; }
RunContext& ReportRun::context() { return d->ctx; }
// Returns a copy, so a caller can cancel runs while going through it, although cancel changes the
// list itself.
std::vector<ReportRun*> ReportRun::activeRuns() { return runs(); }

// Lays out a sub-report in one go and returns the height it took. The strip, links, measures and
// query must be set before runToEnd, because the first step already opens the data.
double runNested(Report& sub, const Nesting& outer, const std::optional<QString>& source, std::vector<PageItem>& items)
{
    ReportRun nested(sub, nullptr, outer.provider);
    ReportRun::Impl& n = *nested.d;
    n.strip = &items;
    n.reportStack = outer.reports;
    n.linkStack = outer.links;
    n.measures = outer.measures;
    n.sourceOverride = source;
    nested.runToEnd();
    return n.stripY;
}

}  // namespace rk
