/*
 * Lists the dues of customer accounts with a group per party, the age of each invoice and sums per
 * party and overall. The layout fixes the columns and groups; the Age column is bound to no query
 * column and is left to AgeingHooks, which knows it by its control name. The query's own AsOnAge
 * is named here only in the ordering.
 */
#include "CompiledReports.h"
#include "Ageing.h"

namespace ovik::report_library {

// Invoice-wise outstanding of customers, by customer, oldest first.
class R211004 : public AgeingHooks {
public:
    R211004();
    static std::unique_ptr<rk::Report> layout();
};

namespace {

// The dues of customer accounts.
const QString kQuery = QStringLiteral(
    "Select Tab_AccMST.Name as Name, DOCs.DocName, DAYSBETWEEN(V_AccDues.DDocDate, CURRENT_DATE) as AsOnAge, \r\n"
    "V_AccDues.DDocDate as [Document Date], V_AccDues.FDocNo as [Document Number], Tab_AccMST.Name as [Party Name], \r\n"
    "CAST(Amount AS DECIMAL(10,2)) as DocAmount, CAST(BTotAdjAmount AS DECIMAL(10,2)) as [Adjusted Amount], "
    "CAST(BalAmount AS DECIMAL(10,2)) as [Outstanding Amount] \r\n"
    "from DOCs, V_AccDues, Tab_AccMST\r\n"
    "wheRE DOCs.TabSrNo= V_AccDues.DocID AND\r\n"
    "V_AccDues.AccID= Tab_AccMST.Tabsrno AND\r\n"
    "V_AccDues.LedgerType= 'Customer' ");

}  // namespace

// Name and [Party Name] are the same column under two names, so sorting by one keeps the groups on
// the other whole. Two customers with the same name would share a group.
R211004::R211004() : AgeingHooks(u" Order By Name, AsOnAge Desc"_qs, u"Document Date"_qs) {}

std::unique_ptr<rk::Report> R211004::layout()
{
    Listing l(u"Outstanding Report (Invoice wise)"_qs, u"Outstanding Report (Invoice wise)"_qs, kQuery);
    addAgeUpTo(l);
    // Each column wide enough for its caption in bold beside its gutter.
    const QList<Column> cols{{u"Invoice Date"_qs, u"Document Date"_qs, 1300, u"dd/mm/yyyy"_qs},
                             {u"Invoice No"_qs, u"Document Number"_qs, 1100},
                             {u"Invoice Type"_qs, u"DocName"_qs, 2000, {}, {}, false, true},
                             {u"Invoice Amount"_qs, u"DocAmount"_qs, 1500, kAmount},
                             {u"Adjusted Amount"_qs, u"Adjusted Amount"_qs, 1700, kAmount},
                             {u"Outstanding Amount"_qs, u"Outstanding Amount"_qs, 1950, kAmount},
                             {u"Age"_qs, {}, 700, {}, u"txtAge"_qs, true}};
    rk::Section& party = l.addGroup(u"GroupHeader1"_qs, u"GroupFooter1"_qs, u"Party Name"_qs);
    l.field(party, u"txtPartyName"_qs, u"Party Name"_qs, 0, 6000).set(u"FontBold", true);
    l.columns(party, cols, 330);
    const QStringList amounts{u"DocAmount"_qs, u"Adjusted Amount"_qs, u"Outstanding Amount"_qs};
    // The name prefix txtParty keeps these controls apart from the txtTotal ones below, which sum
    // the same three columns with no group to restart them.
    l.sums(l.report().section(u"GroupFooter1"), u"Sub Total"_qs, u"GroupHeader1"_qs, cols, amounts, u"txtParty"_qs);
    l.sums(l.reportFooter(), u"Grand Total"_qs, {}, cols, amounts, u"txtTotal"_qs);
    return l.take();
}

namespace {
// LoginDate is listed besides the company name because the ageing code reads it.
const CompiledReports::Registration registered({u"OvikRS211004"_qs, u"R211004"_qs, {u"CompanyName"_qs, u"LoginDate"_qs},
                                                &withCode<R211004>});
}  // namespace

}  // namespace ovik::report_library
