#pragma once

// Each kind of control laid out into page items, one file a kind. A band of
// a run uses them for every control it holds; the same calls lay a single
// control out without data (the base EmitContext), as a design view shows it.

#include "data/DataProvider.h"
#include "engine/ControlPlan.h"
#include "engine/PageDocument.h"

#include <functional>
#include <optional>
#include <vector>

namespace rk {

class Report;

// What a text control shows: its text, the value it shows (a field's; a
// number given as text when numberText) and whether the text waits for its
// page (an id of the run's, else -1).
struct ControlText {
    QString text;
    QVariant raw;
    bool numberText = false;
    int deferred = -1;
};

// A sub-report's nested run: the run it is nested in and the master's
// current row.
struct Nesting {
    DataProvider* provider = nullptr;
    std::vector<const Report*> reports;  // the reports the run stack holds, outer first
    std::vector<qint32> links;
    std::shared_ptr<MeasureCache> measures;
    std::function<std::optional<QVariant>(const QString& field)> master;  // none: a field the master lacks
};

// What the emitters ask of the run laying a band out. The base has no data:
// no row, nothing set by code, no summaries, nothing waiting for its page,
// sub-reports left empty.
class EmitContext {
public:
    virtual ~EmitContext();
    // The value a binding gives on the row being laid out; an expression
    // that fails sets *failed.
    virtual QVariant value(const Binding& binding, bool* failed = nullptr) const;
    // The value code set on the control by name, held until set again.
    virtual std::optional<QVariant> valueSet(const Control& control) const;
    // A summary's value so far (ControlPlan::accum).
    virtual QVariant summary(int accum) const;
    // Registers a text that waits for its page number or the page count; its id, or -1.
    virtual int defer(const ControlPlan& plan);
    // Whether a column of the data holds numbers even where they come as text.
    virtual bool numberColumn(int column) const;
    // What an expression that fails shows.
    virtual QString errorMessage(const ControlPlan& plan) const;
    // What a text control shows (by default fieldText).
    virtual ControlText text(const ControlPlan& plan);
    // The run a sub-report nests in; none: a sub-report lays out nothing.
    virtual const Nesting* nesting() const;
};

// A control's page items appended to out (twips from its band's top-left
// corner); the height it takes, which differs from its own where it grew or
// shrank. None for a kind that lays nothing out (data controls, page
// breaks, frames).
std::optional<double> emitControl(std::vector<PageItem>& out, const ControlPlan& plan, EmitContext& context);

// One emitter a kind.
double emitText(std::vector<PageItem>& out, const ControlPlan& plan, EmitContext& context);  // fields, labels, check boxes
void emitLine(std::vector<PageItem>& out, const ControlPlan& plan);
void emitShape(std::vector<PageItem>& out, const ControlPlan& plan);
void emitImage(std::vector<PageItem>& out, const ControlPlan& plan, EmitContext& context);
double emitRichText(std::vector<PageItem>& out, const ControlPlan& plan, EmitContext& context);
void emitBarcode(std::vector<PageItem>& out, const ControlPlan& plan, EmitContext& context);
double emitSubReport(std::vector<PageItem>& out, const ControlPlan& plan, EmitContext& context);

// What the emitters share.
namespace emitter {
// An item of the control's box, of the given height.
PageItem boxItem(PageItem::Type type, const ControlPlan& plan, double height);
// The control's back colour and border under its content, when it has either.
void background(std::vector<PageItem>& out, const ControlPlan& plan, double height);
// Where a line of the given width starts in the control by its alignment.
double alignOffset(const ControlPlan& plan, double width);
// The control's text on one line at top, aligned, in its font and colour,
// appended to out.
PageItem& textLine(std::vector<PageItem>& out, const ControlPlan& plan, QString text, double top, double width);
}  // namespace emitter

// Runs a sub-report's nested report to the end into items, its bands one
// below the other and no pages; the height they took. The query, when given,
// replaces its data control's.
double runNested(Report& report, const Nesting& outer, const std::optional<QString>& source,
                 std::vector<PageItem>& items);

}  // namespace rk
