// The customer tree: the example of a compiled report ("Add a report" in
// docs/ARCHITECTURE.md). One file holds the whole report: its query, its
// layout, its code behind and its registration; its catalogue row is in
// templates/rows/12-reports.sql, its expected output in
// tests/report_library/expected/OvikRS211008.txt.
#include "CompiledReports.h"
#include "Reports.h"  // the class: a test calls GrPrefix; a class no caller needs is declared here instead

namespace ovik::report_library {

QString customerTreeQuery()
{
    // Group names are unique per master only: the customers' own groups.
    return QStringLiteral("Select V_Customers.*, Groups.TabSrNo as GroupTabSrNo, Groups.MSTName, Groups.GroupName, "
                          "Groups.AbsPos, Groups.ParentID, Groups.LevelNo, Groups.GroupSrNo\r\n"
                          "from V_Customers, Groups\r\n"
                          "wheRE V_Customers.[Group] = Groups.GroupName AND Groups.MSTName = 'Customers'");
}

// The ordering WrapQuery puts after the selection when the run is made.
R211008::R211008() : ListingHooks(u" Order By AbsPos, [Customer Name]"_qs) {}

// Listing's page (company, title, print date, "Page n of m"), then what it
// lacks: a group per indented group name and the indented customer name
// under it, both calculated fields the code fills.
std::unique_ptr<rk::Report> R211008::layout()
{
    Listing l(u"Customer Tree"_qs, u"Customer Tree"_qs, customerTreeQuery());
    rk::Section& gh = l.addGroup(u"GroupHeader1"_qs, u"GroupFooter1"_qs, u"LGrpName"_qs);
    l.field(gh, u"txtGroupName"_qs, u"LGrpName"_qs, 0, 6000).set(u"FontBold", true);
    l.field(l.detail(), u"txtCustomerName"_qs, u"LCustName"_qs, 360, 6000);
    return l.take();
}

QString R211008::GrPrefix(int LevelNo)
{
    return LevelNo <= 0 ? QString() : QString(6 * LevelNo, u' ');
}

// Fields the group and the detail bind to, like columns.
void R211008::dataInitialize(rk::RunContext& ctx)
{
    ctx.fields().add(u"LGrpName"_qs);
    ctx.fields().add(u"LCustName"_qs);
}

// Every row fetched: the names indented by the group's level.
void R211008::fetchRow(rk::RunContext& ctx)
{
    const QString prefix = GrPrefix(ctx.value(u"LevelNo").toInt());
    ctx.fields().set(u"LGrpName", prefix + ctx.value(u"Group").toString());
    ctx.fields().set(u"LCustName", prefix + ctx.value(u"Customer Name").toString());
}

// The id its catalogue row's CFPath names, its class, the parameters its
// code reads (the company name, through ListingHooks), its maker.
namespace {
const CompiledReports::Registration registered({u"OvikRS211008"_qs, u"R211008"_qs, {u"CompanyName"_qs},
                                                &withCode<R211008>});
}  // namespace

}  // namespace ovik::report_library
