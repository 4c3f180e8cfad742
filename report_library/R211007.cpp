/*
 * Lists unsettled sales invoices by age band, then by party, with sums at each level and overall.
 * The band is not a query column: dataInitialize adds the AgeSlab field, fetchRow sets it for each
 * row from the age that showAge returns, and the outer group breaks on it. The layout binds to
 * that field by name, so all three must agree on the spelling AgeSlab.
 */
#include "CompiledReports.h"
#include "Reports.h"

namespace ovik::report_library {

namespace {

// The open bills of sales invoices: each invoice's own line on its
// account (line 0), not fully settled, with its party and account.
const QString kQuery = QStringLiteral(
    "Select MONTH(DDocDate) AS MonthNo, \r\n"
    "DAYSBETWEEN(DDocDate, CURRENT_DATE) as AsOnAge, \r\n"
    "[DOCs].[TABSrNo] as DocsTabSrNo, [TXNType], [DocSName], [DocNoPrefix], [DocNo], [DocNoSuffix], [DocNoSepChar], "
    "[DocNoSuffixType], [DocNoPrefixType], [FDocNo], [DocDate], [DDocDate], [DueDate], [DDueDate], "
    "[DOCs].[PartyType] as DocsPartyType, [PartyID], [DOCs].[AccID] as DocsAccID, [ChargeTmplID], [DocPrcCatID], "
    "[ConsineeName], [ConsineeAddress], [DeliveryTerms], [PaymentTerms], [DeliveredThru], [Destination], [Version], "
    "[WAmount], [DocName], [DocNoType], [DocNoStart], [DocNoRenumber], [DocInvSign], [DefTmplID], [DocAnCatPrompt], "
    "[DocPrintSys], [DocRptID], [DocRptPrmName], [DocRptPrmValue], [DocEnable], [DefAccID],\r\n"
    "[DOCID], [SrNo], [V_DocAccAdj].[AccID], [NarrID], [Amount], [AccSign], [BTotAdjAmount],\r\n"
    "TAB_Parties.Name as PartyName, \r\n"
    "TAB_AccMst.Name as AccountName, \r\n"
    "(Amount- BTotAdjAmount) as BalanceAmount\r\n"
    "From TAB_Parties, DOCs, TAB_AccMst, V_DocAccAdj\r\n"
    "wheRE DOCs.PartyID= TAB_Parties.TabSrNo AND\r\n"
    "V_DocAccAdj.AccID= Tab_AccMST.Tabsrno AND\r\n"
    "DOCs.TabSrNo= V_DocAccAdj.DocID AND\r\n"
    "V_DocAccAdj.SrNo = 0 AND\r\n"
    "DOCs.TXNType ='II' AND\r\n"
    "(Amount- BTotAdjAmount)<>0 ");

}  // namespace

// Descending age brings the oldest band first and keeps the rows of a band next to each other,
// which the outer group needs.
R211007::R211007() : AgeingHooks(u" Order By AsOnAge Desc, PartyName"_qs, u"DDocDate"_qs) {}

std::unique_ptr<rk::Report> R211007::layout()
{
    Listing l(u"Agewise Dues Receivable"_qs, u"Agewise Dues Receivable"_qs, kQuery);
    addAgeUpTo(l);
    // Each column wide enough for its caption in bold beside its gutter.
    const QList<Column> cols{{u"Invoice Date"_qs, u"DDocDate"_qs, 1300, u"dd/mm/yyyy"_qs},
                             {u"Invoice No"_qs, u"FDocNo"_qs, 1100},
                             {u"Invoice Type"_qs, u"DocName"_qs, 1700, {}, {}, false, true},
                             {u"Account Name"_qs, u"AccountName"_qs, 2400, {}, {}, false, true},
                             {u"Invoice Amount"_qs, u"Amount"_qs, 1500, kAmount},
                             {u"Adjusted Amt"_qs, u"BTotAdjAmount"_qs, 1350, kAmount},
                             {u"Age"_qs, {}, 700, {}, u"txtAge"_qs, true}};
    rk::Section& slab = l.addGroup(u"GroupAgeSlab"_qs, u"GroupFooter1"_qs, u"AgeSlab"_qs);
    l.field(slab, u"txtAgeSlab"_qs, u"AgeSlab"_qs, 0, 3000).set(u"FontBold", true);
    // The headings sit in the band's header, 330 down and so below its name at the top, and are
    // not repeated for each party.
    l.columns(slab, cols, 330);
    rk::Section& party = l.addGroup(u"GroupPartyName"_qs, u"GroupFooter2"_qs, u"PartyName"_qs);
    l.label(party, u"PartyName :"_qs, 0, 1300);
    l.field(party, u"txtPartyName"_qs, u"PartyName"_qs, 1300, 6000).set(u"FontBold", true);
    const QStringList amounts{u"Amount"_qs, u"BTotAdjAmount"_qs};
    // GroupFooter2 closes the inner group and GroupFooter1 the outer, so the party's sums print
    // before the band's.
    l.sums(l.report().section(u"GroupFooter2"), u"Party Sub Total"_qs, u"GroupPartyName"_qs, cols, amounts, u"txtParty"_qs);
    l.sums(l.report().section(u"GroupFooter1"), u"Age Slab Sub Total"_qs, u"GroupAgeSlab"_qs, cols, amounts, u"txtSlab"_qs);
    l.sums(l.reportFooter(), u"Grand Total"_qs, {}, cols, amounts, u"txtTotal"_qs);
    return l.take();
}

// The tests run upward, so each needs only its upper limit, which itself belongs to the next band:
// 29 gives 0-30, 30 gives 30-60, 150 gives >150. A negative age gets an empty band name.
QString R211007::GetSlab(long lAge)
{
    if (lAge < 0) return {};
    if (lAge < 30) return u"  0-30"_qs;
    if (lAge < 60) return u"  30-60"_qs;
    if (lAge < 90) return u"  60-90"_qs;
    if (lAge < 120) return u"  90-120"_qs;
    if (lAge < 150) return u"  120-150"_qs;
    return u"  >150"_qs;
}

void R211007::dataInitialize(rk::RunContext& ctx)
{
    // Added before the rows are read, so that the group finds the field although the query has
    // none of that name.
    ctx.fields().add(u"AgeSlab"_qs);
}

void R211007::fetchRow(rk::RunContext& ctx)
{
    // The slab of the age as printed.
    const QString age = showAge(ctx);
    // The empty text must be caught first: toLong would turn it into 0 and file the row under
    // 0-30.
    ctx.fields().set(u"AgeSlab", age.isEmpty() ? QString() : GetSlab(age.toLong()));
}

namespace {
const CompiledReports::Registration registered({u"OvikRS211007"_qs, u"R211007"_qs, {u"CompanyName"_qs, u"LoginDate"_qs},
                                                &withCode<R211007>});
}  // namespace

}  // namespace ovik::report_library
