#include "Reports.h"

namespace ovik::report_library {

QString customerTreeQuery()
{
    // Group names are unique per master only: the customers' own groups.
    return QStringLiteral("Select V_Customers.*, Groups.TabSrNo as GroupTabSrNo, Groups.MSTName, Groups.GroupName, "
                          "Groups.AbsPos, Groups.ParentID, Groups.LevelNo, Groups.GroupSrNo\r\n"
                          "from V_Customers, Groups\r\n"
                          "wheRE V_Customers.[Group] = Groups.GroupName AND Groups.MSTName = 'Customers'");
}

R211008::R211008() : ListingHooks(u" Order By AbsPos, [Customer Name]"_qs) {}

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

void R211008::dataInitialize(rk::RunContext& ctx)
{
    ctx.fields().add(u"LGrpName"_qs);
    ctx.fields().add(u"LCustName"_qs);
}

void R211008::fetchRow(rk::RunContext& ctx)
{
    const QString prefix = GrPrefix(ctx.value(u"LevelNo").toInt());
    ctx.fields().set(u"LGrpName", prefix + ctx.value(u"Group").toString());
    ctx.fields().set(u"LCustName", prefix + ctx.value(u"Customer Name").toString());
}

}  // namespace ovik::report_library
