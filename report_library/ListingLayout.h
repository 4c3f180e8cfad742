#pragma once

#include "engine/ReportRun.h"
#include "model/Report.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <memory>

namespace ovik::report_library {

// The page every report of the library is laid out on: A4 portrait,
// margins of half an inch.
inline constexpr double kMargin = 720;
inline constexpr double kPrintWidth = 11906 - 2 * kMargin;
inline constexpr double kLine = 270;
// The blank a column leaves at its right, so that a right-aligned amount
// and the text of the next column never run together.
inline constexpr double kGutter = 120;
inline const QString kAmount = QStringLiteral("#,##0.00");

// One column of a tabular listing: its caption above, its field below,
// both within the column less its gutter. A growing column wraps a text
// too long for it onto further lines.
struct Column {
    QString caption;
    QString dataField;
    double width;
    QString format = {};
    QString name = {};  // an unbound field's name; else "txt" and the data field
    bool right = false;  // aligned right without an amount's format
    bool grows = false;
};

// The layout the data-reading reports share: the company name across the
// report header, the title and the print date in the page header, the data
// control over "Ovik2" in the detail, "Page n of m" in the page footer.
class Listing {
public:
    Listing(const QString& title, const QString& documentName, const QString& query, bool printDate = true);
    // More of a layout made so, when its report runs: the report stays the caller's.
    explicit Listing(rk::Report& made) : r_(&made) {}

    rk::Report& report() { return *r_; }
    rk::Section& detail() { return r_->section(u"Detail"); }
    // A group pair inside the groups added so far; the header keyed on dataField.
    rk::Section& addGroup(const QString& headerName, const QString& footerName, const QString& dataField);
    rk::Section& reportFooter();

    rk::Control& label(rk::Section& s, const QString& caption, double left, double width, double top = 0,
                       bool bold = true);
    rk::Control& field(rk::Section& s, const QString& name, const QString& dataField, double left, double width,
                       double top = 0, const QString& format = {});
    // A sum of dataField over the group its header names; empty: all rows.
    rk::Control& sum(rk::Section& s, const QString& name, const QString& dataField, const QString& group, double left,
                     double width, double top = 0);
    // The sum of Amount under a column: in the group's footer after its
    // caption, and over all rows in the report footer when grandCaption is given.
    void amountTotals(const QString& groupHeader, const QString& groupFooter, const QString& groupCaption,
                      const QString& grandCaption, double left, double width);
    // In section s, the caption left of the columns and under each column of
    // dataFields its sum over the group its header names (empty: all rows),
    // named prefix and the data field without blanks.
    void sums(rk::Section& s, const QString& caption, const QString& group, const QList<Column>& cols,
              const QStringList& dataFields, const QString& prefix);
    // Captions in one section (at top), fields in the detail, left to right
    // from left.
    void columns(rk::Section& captions, const QList<Column>& cols, double top, double left = 0);
    // The left edge of a column by its data field.
    double leftOf(const QList<Column>& cols, const QString& dataField) const;

    std::unique_ptr<rk::Report> take() { return std::move(report_); }

private:
    rk::Control& text(rk::Section& s, const QString& className, double left, double width, double top);
    void grow(rk::Section& s, double bottom);
    std::unique_ptr<rk::Report> report_;  // the one made here; none for a report added to
    rk::Report* r_ = nullptr;
};

// The page of a report: A4 with the listings' margins, across or upright,
// the print width to match; the width to print in.
double setPage(rk::Report& r, bool landscape);

// The code behind every data-reading report: its query composed at
// creation, the company name on every fetch, the print date at each detail.
class ListingHooks : public rk::ReportHooks {
public:
    explicit ListingHooks(QString ordering, bool printDate = true)
        : ordering_(std::move(ordering)), printDate_(printDate) {}

    void initialize(rk::Report& report) override;   // ActiveReport_Initialize
    void fetchData(rk::RunContext& ctx, bool eof) override;  // ActiveReport_FetchData
    void format(rk::RunContext& ctx, rk::Section& section) override;  // Detail_Format

protected:
    // A fetch that brought a row.
    virtual void fetchRow(rk::RunContext&) {}
    // The request's company name into lCompName.
    void showCompanyName(rk::RunContext& ctx);
    // ctx's value of a control, set only when it changes: the kit holds a
    // set value until it is set again.
    static void setIfChanged(rk::RunContext& ctx, const QString& control, const QVariant& value);

private:
    QString ordering_;
    bool printDate_;
    QDateTime started_, shown_;
    qint64 shownSecond_ = 0;
    QElapsedTimer clock_;
};

// The customers' groups joined to them, each column name once (both carry TabSrNo).
QString customerTreeQuery();

// The five sections, nothing in them: the reports without data.
std::unique_ptr<rk::Report> emptyLayout();

}  // namespace ovik::report_library
