/*
 * Builds the layouts of the library's listings and runs the code behind them. Listing makes a
 * report with its standard sections and adds labels, fields, groups and sums to it, and
 * ListingHooks later fills that report as it runs. The two meet through control names such as
 * lCompName, DataControl1 and txtPrnDate, so a rename has to be made on both sides. Positions and
 * sizes are in twips, and sections grow to fit what is placed in them.
 */
#include "ListingLayout.h"

#include "ReportParams.h"
#include "SqlText.h"
#include "model/enums.h"

#include <QDateTime>
#include <algorithm>

namespace ovik::report_library {

namespace {

void pageSetup(rk::Report& r)
{
    setPage(r, false);
}

}  // namespace

double setPage(rk::Report& r, bool landscape)
{
    rk::PageSettings& p = r.pageSettings();
    p.set(u"PaperSize", int(rk::PaperA4));
    p.set(u"Orientation", int(landscape ? rk::Landscape : rk::Portrait));
    for (const auto* m : {u"LeftMargin", u"RightMargin", u"TopMargin", u"BottomMargin"}) p.set(QStringView(m), kMargin);
    // Upright this is 11906 - 1440 = 10466, across 16838 - 1440 = 15398.
    const double width = landscape ? 16838 - 2 * kMargin : kPrintWidth;
    r.set(u"PrintWidth", width);
    return width;
}

// report_ is declared before r_, so it is already made when r_ takes its address. After take() the
// caller owns the report and r_ still points to it.
Listing::Listing(const QString& title, const QString& documentName, const QString& query, bool printDate)
    : report_(rk::Report::newBlank()), r_(report_.get())
{
    rk::Report& r = *report_;
    pageSetup(r);
    r.set(u"DocumentName", documentName);
    rk::Section& rh = r.addSection(u"ReportHeader"_qs, 0, rk::ReportHeader);
    // grow can raise a height but never lowers it, so each section starts from zero to end up no
    // taller than its contents.
    rh.set(u"Height", 0.0);
    rk::Control& comp = label(rh, u"Company Name"_qs, 0, kPrintWidth);
    comp.set(u"Name", u"lCompName"_qs);
    comp.set(u"FontSize", 14.0);
    comp.set(u"Height", 360.0);
    grow(rh, 400);

    rk::Section& ph = r.section(u"PageHeader");
    ph.set(u"Height", 0.0);
    rk::Control& caption = label(ph, title, 0, 6000);
    caption.set(u"Name", u"Label1"_qs);
    caption.set(u"FontSize", 12.0);
    if (printDate) {
        // The caption ends where the field begins: 6466 + 1100 = 7566, which is also 10466 - 2900.
        label(ph, u"Print Date:"_qs, kPrintWidth - 4000, 1100, 0);
        // ListingHooks::format sets this field by name under a printDate flag of its own, so the
        // two flags should be given alike.
        rk::Control& prn = field(ph, u"txtPrnDate"_qs, QString(), kPrintWidth - 2900, 2900);
        prn.set(u"Text", u"Print Date"_qs);
    }

    rk::Section& d = detail();
    d.set(u"Height", 0.0);
    rk::Control& dc = d.add(rk::className(rk::Kind::DataControl));
    dc.set(u"Name", u"DataControl1"_qs);
    dc.set(u"ConnectionString", u"Provider=MSDASQL.1;Persist Security Info=False;Data Source=Ovik2"_qs);
    // The query goes in as it was passed; ListingHooks::initialize finds this control by name and
    // composes the final text.
    dc.set(u"Source", query);

    rk::Section& pf = r.section(u"PageFooter");
    pf.set(u"Height", 0.0);
    // This half ends in "of " and is aligned right against the middle of the page, where the page
    // count begins, so the two read as one line.
    rk::Control& num = field(pf, u"txtPageNumber"_qs, u"=\"Page \" & rpt.PageNumber & \" of \""_qs, 0, kPrintWidth / 2);
    num.set(u"Text", u"PageNumber"_qs);
    num.set(u"Alignment", int(rk::AlignRight));
    rk::Control& count = field(pf, u"txtPageCount"_qs, QString(), kPrintWidth / 2, 1500);
    count.set(u"Text", u"PageCount"_qs);
    count.set(u"SummaryType", int(rk::PageCount));
}

rk::Control& Listing::text(rk::Section& s, const QString& className, double left, double width, double top)
{
    rk::Control& c = s.add(className);
    c.set(u"Left", left);
    c.set(u"Top", top);
    c.set(u"Width", width);
    c.set(u"Height", kLine);
    c.set(u"FontName", u"Arial"_qs);
    c.set(u"FontSize", 9.0);
    grow(s, top + kLine);
    return c;
}

void Listing::grow(rk::Section& s, double bottom)
{
    // The 30 is room below the lowest control: one line at the top gives a height of 300.
    if (s.get(u"Height").toDouble() < bottom + 30) s.set(u"Height", bottom + 30);
}

rk::Control& Listing::label(rk::Section& s, const QString& caption, double left, double width, double top, bool bold)
{
    rk::Control& c = text(s, rk::className(rk::Kind::Label), left, width, top);
    c.set(u"Caption", caption);
    c.set(u"FontBold", bold);
    return c;
}

rk::Control& Listing::field(rk::Section& s, const QString& name, const QString& dataField, double left, double width,
                            double top, const QString& format)
{
    rk::Control& c = text(s, rk::className(rk::Kind::Field), left, width, top);
    if (!name.isEmpty()) c.set(u"Name", name);
    if (!dataField.isEmpty()) c.set(u"DataField", dataField);
    if (!format.isEmpty()) c.set(u"OutputFormat", format);
    // A format that begins with # is taken for an amount, which is why the sums, using kAmount,
    // come out aligned right.
    if (format.startsWith(u'#')) c.set(u"Alignment", int(rk::AlignRight));
    return c;
}

rk::Control& Listing::sum(rk::Section& s, const QString& name, const QString& dataField, const QString& group,
                          double left, double width, double top)
{
    rk::Control& c = field(s, name, dataField, left, width, top, kAmount);
    c.set(u"FontBold", true);
    if (group.isEmpty()) {
        c.set(u"SummaryType", int(rk::GrandTotal));
    } else {
        c.set(u"SummaryType", int(rk::SubTotal));
        c.set(u"SummaryGroup", group);
    }
    return c;
}

void Listing::amountTotals(const QString& groupHeader, const QString& groupFooter, const QString& groupCaption,
                           const QString& grandCaption, double left, double width)
{
    rk::Section& gf = r_->section(groupFooter);
    // The caption takes the 4000 twips before the column, so left must be at least 4000 for it to
    // stay on the page. With left at 8000 it runs from 4000 to 7880.
    label(gf, groupCaption, left - 4000, 4000 - kGutter);
    sum(gf, u"txtPartyTotal"_qs, u"Amount"_qs, groupHeader, left, width - kGutter);
    if (grandCaption.isEmpty()) return;
    rk::Section& rf = reportFooter();
    label(rf, grandCaption, left - 4000, 4000 - kGutter);
    sum(rf, u"txtTotal"_qs, u"Amount"_qs, {}, left, width - kGutter);
}

void Listing::sums(rk::Section& s, const QString& caption, const QString& group, const QList<Column>& cols,
                   const QStringList& dataFields, const QString& prefix)
{
    // Starts at the right edge and moves to the leftmost summed column, which leaves the caption
    // all the space before it. With widths 3000, 2000 and 1500 and the third summed, the sum
    // starts at 5000 and the caption is 4880 wide. If no column matches, the caption gets the full
    // width less the gutter.
    double first = kPrintWidth;
    for (const Column& c : cols) {
        if (!dataFields.contains(c.dataField)) continue;
        const double left = leftOf(cols, c.dataField);
        first = std::min(first, left);
        sum(s, prefix + QString(c.dataField).remove(u' '), c.dataField, group, left, c.width - kGutter);
    }
    label(s, caption, 0, first - kGutter);
}

rk::Section& Listing::addGroup(const QString& headerName, const QString& footerName, const QString& dataField)
{
    rk::Report& r = *r_;
    // The header goes right before the detail and the footer right after it, so a later group lies
    // inside the earlier ones: A header, B header, detail, B footer, A footer. The detail's index
    // is read again for the footer because the new header has moved it down by one.
    rk::Section& h = r.addSection(headerName, r.sectionIndex(u"Detail"), rk::GroupHeader);
    h.set(u"DataField", dataField);
    h.set(u"Height", 0.0);
    r.addSection(footerName, r.sectionIndex(u"Detail") + 1, rk::GroupFooter).set(u"Height", 0.0);
    return h;
}

rk::Section& Listing::reportFooter()
{
    rk::Report& r = *r_;
    // The footer is made when first asked for, and later calls get the same one, so several totals
    // can share it.
    const int i = r.sectionIndex(u"ReportFooter");
    if (i >= 0) return r.section(i);
    rk::Section& s = r.addSection(u"ReportFooter"_qs, r.sectionCount(), rk::ReportFooter);
    s.set(u"Height", 0.0);
    return s;
}

void Listing::columns(rk::Section& captions, const QList<Column>& cols, double top, double left)
{
    for (const Column& c : cols) {
        const double width = c.width - kGutter;
        const bool right = c.right || c.format.startsWith(u'#');
        rk::Control& cap = label(captions, c.caption, left, width, top);
        if (right) cap.set(u"Alignment", int(rk::AlignRight));
        // Blanks and dots are taken out of a derived name: "Inv.Net Amt" becomes txtInvNetAmt.
        // Code that sets the field at run time must use that form.
        const QString name = c.name.isEmpty() ? u"txt"_qs + QString(c.dataField).remove(u' ').remove(u'.') : c.name;
        rk::Control& f = field(detail(), name, c.dataField, left, width, 0, c.format);
        if (right) f.set(u"Alignment", int(rk::AlignRight));
        if (c.grows) f.set(u"CanGrow", true);
        // The next column starts after the full width, while the controls were made narrower by
        // the gutter.
        left += c.width;
    }
}

double Listing::leftOf(const QList<Column>& cols, const QString& dataField) const
{
    double left = 0;
    for (const Column& c : cols) {
        if (c.dataField == dataField) return left;
        left += c.width;
    }
    // An unknown data field gives 0, the same as the first column, so callers must check that the
    // field is there, as sums does.
    return 0;
}

void ListingHooks::initialize(rk::Report& report)
{
    rk::Control* dc = report.findControl(u"DataControl1");
    if (!dc) return;
    // Source is read, wrapped and written back in place, so this should run once per report; a
    // second call would wrap the wrapped query.
    dc->set(u"Source", mapBrackets(WrapQuery(dc->get(u"Source").toString(), ordering_)));
}

void ListingHooks::fetchData(rk::RunContext& ctx, bool eof)
{
    showCompanyName(ctx);
    if (!eof) fetchRow(ctx);
}

void ListingHooks::showCompanyName(rk::RunContext& ctx)
{
    // Set on every fetch; the kit holds a caption until it is set again, so
    // the same text is not handed over twice.
    const QString name = reportParams().value(u"CompanyName"_qs);
    const std::optional<QVariant> held = ctx.valueSet(u"lCompName");
    if (!held || *held != QVariant(name)) ctx.setCaption(u"lCompName"_qs, name);
}

void ListingHooks::setIfChanged(rk::RunContext& ctx, const QString& control, const QVariant& value)
{
    const std::optional<QVariant> held = ctx.valueSet(control);
    // A control not set yet has no held value and is set whatever the value is, even an empty one.
    if (!held || *held != value) ctx.setValue(control, value);
}

void ListingHooks::format(rk::RunContext& ctx, rk::Section& section)
{
    if (!printDate_ || section.type() != rk::Detail) return;
    // Local time is costly to read: once a run, then again only when the
    // shown second has passed.
    if (!clock_.isValid()) {
        started_ = shown_ = QDateTime::currentDateTime();
        clock_.start();
    }
    // Adding the start's milliseconds makes the count change with the clock's own seconds: a run
    // started at .700 reaches second 1 after 300 ms.
    const qint64 second = (started_.time().msec() + clock_.elapsed()) / 1000;
    // The count may still be 0 at the first detail, equal to shownSecond_, so the second test
    // makes sure the date is set then.
    if (second != shownSecond_ || !ctx.valueSet(u"txtPrnDate")) {
        shown_ = started_.addMSecs(clock_.elapsed());
        shownSecond_ = second;
        ctx.setValue(u"txtPrnDate"_qs, shown_);
    }
}

std::unique_ptr<rk::Report> emptyLayout()
{
    // A blank report already has its page header, detail and page footer; the two report sections
    // added here go around them.
    auto r = rk::Report::newBlank();
    pageSetup(*r);
    r->set(u"DocumentName", u"ActiveReports Document"_qs);  // the name a layout has until one is given
    r->addSection(u"ReportHeader"_qs, 0, rk::ReportHeader);
    r->addSection(u"ReportFooter"_qs, r->sectionCount(), rk::ReportFooter);
    return r;
}

}  // namespace ovik::report_library
