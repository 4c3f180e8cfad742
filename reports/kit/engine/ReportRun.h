#pragma once

#include "data/DataProvider.h"
#include "engine/PageDocument.h"
#include "model/Report.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>

namespace rk {

class ReportRun;
class RunContext;
struct Nesting;

// Fields a report adds at data initialisation and sets on every fetch;
// groups and bound fields use them like columns. Names ignore case.
class CalculatedFields {
public:
    void add(const QString& name);
    bool contains(QStringView name) const { return indexOf(name) >= 0; }
    int count() const { return int(names_.size()); }
    void set(QStringView name, const QVariant& value);  // error 9 for a name never added
    QVariant get(QStringView name) const;               // error 9 for a name never added
    int indexOf(QStringView name) const;

private:
    friend class RunContext;
    friend class ReportRun;
    QStringList names_;
    QHash<QString, int> index_;  // folded names
    std::vector<QVariant>* values_ = nullptr;
};

// What the code behind a report sees during a run: the report, its
// calculated fields, the current row and the texts set on named controls
// (a label's caption, a field's value), which hold until set again.
class RunContext {
public:
    Report& report() const { return *report_; }
    CalculatedFields& fields() { return fields_; }
    // A column of the current row or a calculated field (any case); Empty when neither.
    QVariant value(QStringView name) const;
    bool eof() const { return eof_; }
    RecordCursor* cursor() const { return cursor_; }
    int pageNumber() const { return pageNumber_; }  // 1-based page of the band being formatted; 0 when not yet known

    // Set by code on named controls; an unknown name is refused (error 9).
    void setCaption(const QString& control, const QString& caption);
    void setValue(const QString& control, const QVariant& value);
    std::optional<QVariant> valueSet(QStringView control) const;

private:
    friend class ReportRun;
    struct Row {
        std::vector<QVariant> columns, calc;
    };
    Report* report_ = nullptr;
    CalculatedFields fields_;
    RecordCursor* cursor_ = nullptr;
    QHash<QString, int> columnIndex_;  // folded names
    Row* row_ = nullptr;
    bool eof_ = false;
    int pageNumber_ = 0;
    QHash<QString, QVariant> set_;
};

// The code behind a report (compiled reports).
class ReportHooks {
public:
    virtual ~ReportHooks();
    virtual void initialize(Report&) {}            // when the run is made
    virtual void dataInitialize(RunContext&) {}    // before the data opens: ctx.fields().add("AgeSlab")
    virtual void fetchData(RunContext&, bool /*eof*/) {}  // every fetch, the end of the data included
    virtual void format(RunContext&, Section&) {}  // each time a section is laid out
};

// Gives the value of a "<%" name "|" ... "%>" placeholder of a data
// control's query; none when the parameter has no value.
class PlaceholderResolver {
public:
    virtual ~PlaceholderResolver();
    virtual std::optional<QString> resolve(const QString& name, const QString& detail) = 0;
};
void setPlaceholderResolver(PlaceholderResolver* resolver);  // not owned
PlaceholderResolver* placeholderResolver();
// The query with every placeholder replaced; KitError naming the first
// parameter without a value.
QString resolvePlaceholders(const QString& source, PlaceholderResolver* resolver);

// A sub-report's query bound to its master's current row: every "<%" field
// "%>" (no "|") becomes the master's value of that field (any case) as text
// with its apostrophes doubled; "<%" name "|" … "%>" is left to the
// placeholder resolver. master gives none for a field it lacks: KitError
// naming it.
using MasterFields = std::function<std::optional<QVariant>(const QString& name)>;
QString bindMasterFields(const QString& query, const MasterFields& master);

// A compiled report: its layout and the code behind it.
struct ReportInstance {
    std::unique_ptr<Report> report;
    std::unique_ptr<ReportHooks> hooks;
};

// A library of compiled reports, made by its class name: it hands out its
// reports by id, each run to the end with its pages attached.
class ReportLibrary {
public:
    virtual ~ReportLibrary();
    // None for an id the library does not serve.
    virtual std::unique_ptr<Report> GetReport(const QString& reportId, const QString& params,
                                              const QString& recordSelection) = 0;
};

// The class name → report map the runtime creates compiled reports from,
// and the class name → library map for libraries that hand out reports by id.
class ReportLibraries {
public:
    using Factory = std::function<ReportInstance()>;
    static void add(const QString& className, Factory factory);  // names ignore case; a second add replaces
    static bool contains(const QString& className);
    static ReportInstance create(const QString& className);  // KitError 429 for an unknown class

    using LibraryFactory = std::function<std::unique_ptr<ReportLibrary>()>;
    // Names ignore case; a second add replaces, an empty factory removes.
    static void addLibrary(const QString& className, LibraryFactory factory);
    static bool containsLibrary(const QString& className);
    static std::unique_ptr<ReportLibrary> createLibrary(const QString& className);  // KitError 429 for an unknown class
};

// One run of a report: the hooks, its data with one row of look-ahead,
// groups, summaries, calculated fields and pages. Resumable: step() makes
// a few pages and returns, so a viewer shows the first page at once. A
// finished run attaches its pages to the report; a cancelled or failed
// one attaches nothing.
class ReportRun {
public:
    // Null provider: the installed one. The hooks' initialize runs here.
    ReportRun(Report& report, ReportHooks* hooks = nullptr, DataProvider* provider = nullptr);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Runs until maxPages more pages are complete (<= 0: to the end);
    // false once the run is over. A failure ends the run and is raised.
    bool step(int maxPages);
    void runToEnd() { step(0); }
    void cancel();
    bool done() const;
    bool cancelled() const;
    // The pages complete so far; all of them once done.
    const PageDocument& document() const;
    RunContext& context();

    // Every run not yet over (the application cancels those on a closing connection).
    static std::vector<ReportRun*> activeRuns();

private:
    struct Impl;
    friend double runNested(Report&, const Nesting&, const std::optional<QString>&, std::vector<PageItem>&);
    std::unique_ptr<Impl> d;
};

}  // namespace rk
