/*
 * Lists customers in a table under each customer group. The rows come from customerTreeQuery,
 * which the customer tree report shares, so a change to its columns or its filter reaches both. A
 * group without customers does not appear, as the query joins the two.
 */
#include "CompiledReports.h"
#include "ListingLayout.h"

#include "model/enums.h"

namespace ovik::report_library {

// Group-wise customer list.
class R211010 : public ListingHooks {
public:
    R211010();
    static std::unique_ptr<rk::Report> layout();
};

// AbsPos belongs to the group, so its customers stay together and are sorted by name inside it.
R211010::R211010() : ListingHooks(u" Order By AbsPos, [Customer Name]"_qs) {}

std::unique_ptr<rk::Report> R211010::layout()
{
    Listing l(u"Customer List (Groupwise)"_qs, u"Customer List (Groupwise)"_qs, customerTreeQuery() + u"\r\n"_qs);
    const QList<Column> cols{{u"Customer Code"_qs, u"Customer Code"_qs, 1600},
                             {u"Name"_qs, u"Customer Name"_qs, 3600},
                             {u"Price Category"_qs, u"Price Category"_qs, 1800},
                             {u"Telephone"_qs, u"Telephone Number"_qs, 2000},
                             {u"Status"_qs, u"Status"_qs, 1400}};
    rk::Section& gh = l.addGroup(u"GroupGroupName"_qs, u"GroupFooter1"_qs, u"GroupName"_qs);
    l.label(gh, u"Group Name:"_qs, 0, 1500);
    l.field(gh, u"txtGroupName"_qs, u"GroupName"_qs, 1500, 6000).set(u"FontBold", true);
    l.columns(gh, cols, 330);
    rk::Section& gf = l.report().section(u"GroupFooter1");
    // Y1 equal to Y2 makes the line level, at 60 half way down the footer's 120.
    rk::Control& rule = gf.add(rk::className(rk::Kind::Line));
    rule.set(u"Name", u"Line1"_qs);
    rule.set(u"X1", 0.0);
    rule.set(u"X2", kPrintWidth);
    rule.set(u"Y1", 60.0);
    rule.set(u"Y2", 60.0);
    gf.set(u"Height", 120.0);
    return l.take();
}

namespace {
const CompiledReports::Registration registered({u"OvikRS211010"_qs, u"R211010"_qs, {u"CompanyName"_qs},
                                                &withCode<R211010>});
}  // namespace

}  // namespace ovik::report_library
