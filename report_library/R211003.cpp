#include "CompiledReports.h"
#include "Reports.h"

namespace ovik::report_library {

namespace {

// The debit postings to cash and bank accounts of sales invoices, journal
// vouchers and receipts, each with its party: an invoice's header line
// (line 0); a receipt's or a journal's credit line, the first by serial
// number, since their line 0 is the cash or bank account itself. The
// postings and the accounts are listed by name, so that the derived table
// holds every name once.
const QString kQuery = QStringLiteral(
    "Select (Select MIN(TAB_AccMST.Name) from AccPST P, TAB_AccMST where P.ACCID= TAB_AccMST.TabSrNo AND "
    "P.DocID= II.DocID AND ((DOCs.TXNType = 'II' AND P.SrNo=0) OR (DOCs.TXNType <> 'II' AND P.AccSign = 'Cr' AND "
    "P.SrNo = (Select MIN(C.SrNo) from AccPST C where C.DocID= II.DocID AND C.AccSign = 'Cr')))) as PartyName, \r\n"
    "DOCs.[TABSrNo] as DOCsTabSrNo, [TXNType], DOCs.[DocSName] as DOCsDocSName,  [DocNoPrefix], [DocNo], [DocNoSuffix], "
    "[DocNoSepChar], [DocNoSuffixType], [DocNoPrefixType], [FDocNo], [DocDate], [DDocDate], [DueDate], [DDueDate], "
    "[PartyType], [PartyID], DOCs.[AccID] as DOCsACCID, [ChargeTmplID], [DocPrcCatID], [ConsineeName], "
    "[ConsineeAddress], [DeliveryTerms], [PaymentTerms], [DeliveredThru], [Destination], [Version], [WAmount], "
    "[DocName], [DocNoType], [DocNoStart], [DocNoRenumber], [DocInvSign], [DefTmplID], [DocAnCatPrompt], [DocPrintSys], "
    "[DocRptID], [DocRptPrmName], [DocRptPrmValue], [DocEnable], [DefAccID],\r\n"
    "II.DocSName, II.DocID, II.SrNo, II.ChargeType, II.NarrID, II.Narration, II.Amount, II.AccID, II.AccSign, "
    "II.RecnlFlg, II.Remark, II.RegColName, II.RegSign, \r\n"
    "TAB_AccMST.TabSrNo, TAB_AccMST.Code, TAB_AccMST.Name, TAB_AccMST.AccountType, TAB_AccMST.LedgerType, "
    "TAB_AccMST.IsSystemAccount, TAB_AccMST.Status, TAB_AccMST.AccGroup \r\n"
    "From DOCs, TAB_AccMST, AccPST II\r\n"
    "wheRE TAB_AccMST.TabSrNo= II.AccID AND\r\n"
    "II.AccSign='Dr' AND \r\n"
    "DOCs.TabSrNo= II.DocID AND\r\n"
    "TXNType in ('II', 'JV', 'RCT') AND\r\n"
    "(Select LedgerType from TAB_AccMst where TabSrno=II.AccID)in ('Cash', 'Bank')");

}  // namespace

R211003::R211003() : ListingHooks(u" Order by DocDate Desc, FDocNo Desc, SrNo"_qs) {}

std::unique_ptr<rk::Report> R211003::layout()
{
    Listing l(u"Reciepts Statement"_qs, u"Reciepts Statement"_qs, kQuery);
    const QList<Column> cols{{u"Receipt Date"_qs, u"DDocDate"_qs, 1400, u"dd/MM/yyyy"_qs},
                             {u"Receipt Type"_qs, u"DocName"_qs, 2000},
                             {u"Receipt No."_qs, u"FDocNo"_qs, 1500},
                             {u"Account / Narration"_qs, {}, 3800, {}, u"txtName"_qs},
                             {u"Amount"_qs, u"Amount"_qs, 1700, kAmount}};
    rk::Section& gh = l.addGroup(u"GroupHeader1"_qs, u"GroupFooter1"_qs, u"PartyName"_qs);
    l.field(gh, u"txtPartyName"_qs, u"PartyName"_qs, 0, 6000).set(u"FontBold", true);
    l.columns(gh, cols, 330);
    l.amountTotals(u"GroupHeader1"_qs, u"GroupFooter1"_qs, u"Total Receipts from the Party"_qs, u"Total Receipts"_qs,
                   l.leftOf(cols, u"Amount"_qs), 1700);
    return l.take();
}

QString R211003::accountText(const QVariant& name, const QVariant& narration)
{
    const QString n = name.toString();
    if (n.isEmpty()) return n;
    return n + u" ("_qs + narration.toString() + u')';
}

void R211003::fetchRow(rk::RunContext& ctx)
{
    ctx.setValue(u"txtName"_qs, accountText(ctx.value(u"Name"), ctx.value(u"Narration")));
}

namespace {
const CompiledReports::Registration registered({u"OvikRS211003"_qs, u"R211003"_qs, {u"CompanyName"_qs},
                                                &withCode<R211003>});
}  // namespace

}  // namespace ovik::report_library
