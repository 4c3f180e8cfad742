#pragma once

#include "model/LayoutObject.h"
#include "model/Section.h"

#include <QPageSize>
#include <QSet>
#include <memory>
#include <vector>

namespace rk {

class PageDocument;

// How deep sub-reports may nest: a report, its sub-reports and theirs, at
// most this many levels below the main report. Every reader of a layout
// (the layout file, the builders of stored layouts) refuses deeper ones.
inline constexpr int kMaxSubReportDepth = 16;

// A report's page settings (margins, paper, orientation; twips).
class PageSettings : public LayoutObject {
public:
    Report* report() const override { return report_; }
    // The paper: a Windows paper number through QPageSize, a user-defined
    // size (255, 256) from PaperWidth and PaperHeight; invalid for the
    // printer's default (-1) or an unknown number.
    QPageSize pageSize() const;

private:
    friend class Report;
    explicit PageSettings(Report* report);
    Report* report_;
};

// A report: its sections in order, its page settings and its own
// properties. It owns every control. A run's pages, once attached, belong
// to it until the layout changes.
class Report : public LayoutObject {
public:
    Report();  // an empty report: one section, "Detail"
    ~Report() override;
    static std::unique_ptr<Report> newBlank();  // "PageHeader", "Detail", "PageFooter"

    Report* report() const override { return const_cast<Report*>(this); }
    PageSettings& pageSettings() const { return *pageSettings_; }

    int sectionCount() const { return int(sections_.size()); }
    Section& section(int index) const;         // error 9 when out of range
    Section& section(QStringView name) const;  // exact name; error 9 when none
    int sectionIndex(QStringView name) const;  // exact name; -1 when none
    // Adds a section of a type code at a position (0 … count); the name must
    // be free in the report. A second detail section is refused.
    Section& addSection(const QString& name, int position, int typeCode);
    void removeSection(int position);
    // Moves a section to another position (told as added at it).
    void moveSection(int from, int to);

    // The control of that exact name in any section; null when none.
    Control* findControl(QStringView name) const;
    // Whether a section or control already has the name (any case).
    bool nameTaken(QStringView name) const;

    // A deep copy of the layout (nested reports, pictures); no pages, no observer.
    std::unique_ptr<Report> clone() const;
    // Makes this report a copy of another's layout, in place.
    void assign(const Report& other);

    void setObserver(ReportObserver* observer) { observer_ = observer; }
    ReportObserver* observer() const { return observer_; }

    // The pages of a finished run; any change of the layout drops them.
    const std::shared_ptr<const PageDocument>& document() const { return document_; }
    void attachDocument(std::shared_ptr<const PageDocument> document) { document_ = std::move(document); }

    // A report without sections, for a reader that adds every section itself.
    static std::unique_ptr<Report> emptyForLoading() { return std::unique_ptr<Report>(new Report(NoDetail{})); }

    // The sub-report control that shows this report; null for a top report.
    Control* hostControl() const { return host_; }

private:
    friend class LayoutObject;
    friend class Section;
    friend class Control;
    struct NoDetail {};
    explicit Report(NoDetail);
    void changed(const LayoutChange& change);
    void claimName(const QString& newName, const QString& oldName);
    void releaseName(const QString& name);
    QString nextFreeName(const QString& prefix) const;
    void copyLayout(const Report& other);

    std::unique_ptr<PageSettings> pageSettings_;
    std::vector<std::unique_ptr<Section>> sections_;
    QSet<QString> names_;  // folded to lower case
    ReportObserver* observer_ = nullptr;
    std::shared_ptr<const PageDocument> document_;
    Control* host_ = nullptr;
};

// The first difference between two layouts, property by property (nested
// reports, pictures and rich content included); empty when they are equal.
QString layoutDifference(const Report& a, const Report& b);

}  // namespace rk
