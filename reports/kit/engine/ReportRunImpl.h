#pragma once

// The state of one run, shared by the files of the run: ReportRun.cpp (the
// data, the look-ahead row, group breaks and the phases), RunPlan.cpp (the
// report read once into section and control plans) and RunBands.cpp (bands
// laid out, held, placed on pages, and the texts that wait for their page).

#include "engine/BandLayout.h"
#include "engine/Paginator.h"
#include "engine/ReportRun.h"
#include "engine/Summaries.h"
#include "engine/emit/Emitters.h"

#include <optional>
#include <vector>

namespace rk {

// The run: the hooks, the data with one row of look-ahead, group breaks,
// summaries and the pages. Bands are laid out by layBand through the
// emitters, which ask the run (as their EmitContext) for the row's values.
struct ReportRun::Impl : PaginatorClient, EmitContext {
    ReportRun* self;
    Report& report;
    ReportHooks* hooks;
    DataProvider* provider;
    RunContext ctx;
    std::shared_ptr<PageDocument> doc = std::make_shared<PageDocument>();
    std::unique_ptr<Paginator> pag;
    std::unique_ptr<RecordCursor> cursor;
    enum Phase { Begin, Rows, End, Done } phase = Begin;
    bool cancelled = false, failed = false;

    std::vector<SectionPlan> plans;
    int rh = -1, rf = -1, ph = -1, pf = -1, detail = -1;
    std::vector<int> headers, footers;  // by level
    std::vector<Summary> summaries;
    std::vector<std::pair<int, Summary::Reading>> readings;  // a row's columns as its summaries read them
    std::shared_ptr<MeasureCache> measures = std::make_shared<MeasureCache>();
    int columnCount = 0;
    std::vector<QString> currentKeys, nextKeys;

    RunContext::Row current, next;
    const RunContext::Row* layRow = nullptr;  // the row of the band being laid out
    std::vector<std::optional<Band>> repeatBands;
    std::vector<Band> hold;
    int holdLevel = -1, holdMode = 0;

    struct Deferred {
        const ControlPlan* plan;
        Expression expr;
        bool pageCount;
        RunContext::Row row;
    };
    std::vector<Deferred> deferred;
    struct Waiting {
        int page, item, deferred;
        double left;
    };
    std::vector<Waiting> waiting;  // items needing the page count

    // A nested run lays its bands one below the other into strip, without
    // pages; its reports and links on the run stack guard against recursion.
    std::vector<PageItem>* strip = nullptr;
    double stripY = 0;
    std::vector<const Report*> reportStack;
    std::vector<qint32> linkStack;
    std::optional<QString> sourceOverride;
    Nesting nest;

    Impl(ReportRun* s, Report& r, ReportHooks* h, DataProvider* p) : self(s), report(r), hooks(h), provider(p) {}

    struct Scope : ExpressionScope {
        const Impl* run;
        const RunContext::Row* row;
        int page = 0, count = 0;
        QVariant field(const QString& name) const override
        {
            RunContext& c = const_cast<RunContext&>(run->ctx);
            RunContext::Row* keep = c.row_;
            c.row_ = const_cast<RunContext::Row*>(row);
            QVariant v = c.value(name);
            c.row_ = keep;
            return v;
        }
        int pageNumber() const override { return page; }
        int pageCount() const override { return count; }
    };

    // The plan (RunPlan.cpp).
    void plan();
    void planControls();
    Binding bindName(const QString& name) const;
    int groupOfName(const QString& name) const;

    // The data and the phases (ReportRun.cpp).
    void open();
    bool fetch(RunContext::Row& into, const RunContext::Row& previous);
    QString keyOf(int level, const RunContext::Row& row) const;
    void accumulate(const RunContext::Row& row, bool pageTotals);
    void advance();
    void finishRun();

    // Bands (RunBands.cpp).
    QVariant valueOf(const Binding& b, const RunContext::Row& row, bool* failedOut = nullptr) const;
    Band format(int planIndex, RunContext::Row& row);
    bool place(Band b);
    void release();
    void emitBand(Band b, bool isDetail);
    void updateRepeat();
    void openLevel(int level);
    void closeLevel(int level);
    void emitDetail();
    void resolve(PageItem& it, int pageNumber, int pageCount);
    // A waiting text and its baseline's start, for a box starting at left.
    std::pair<QString, double> resolved(int deferredIndex, double left, int pageNumber, int pageCount);

    // EmitContext: the row of the band being laid out.
    QVariant value(const Binding& b, bool* failedOut) const override;
    std::optional<QVariant> valueSet(const Control& c) const override;
    QVariant summary(int accum) const override;
    int defer(const ControlPlan& p) override;
    bool numberColumn(int column) const override;
    const Nesting* nesting() const override;

    // PaginatorClient
    Band pageBand(int sectionType, int pageIndex) override;
    void pageStarted(int) override;
    void placed(PageItem& item, int pageIndex, int itemIndex) override;
};

}  // namespace rk
