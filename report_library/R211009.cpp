/*
 * Lists the lines of sales invoices by party and, within a party, by item, with a total of Amount
 * for the party. The query joins each line to its invoice, its item and its document type; a line
 * missing one of these does not appear. The ordering given to ListingHooks repeats the order of
 * the two groups in layout, and the two must change together.
 */
#include "CompiledReports.h"
#include "ListingLayout.h"

namespace ovik::report_library {

// Item-wise sales.
class R211009 : public ListingHooks {
public:
    R211009();
    static std::unique_ptr<rk::Report> layout();
};

// Party first, item second, as the groups nest. Sorted by item alone, one party's rows would be
// scattered over many groups.
R211009::R211009() : ListingHooks(u" Order By [Party Name], ItemName"_qs) {}

std::unique_ptr<rk::Report> R211009::layout()
{
    // DOCHeads is joined for the document type's [Name], shown as Invoice Type. Amount is the
    // plain product, left uncast; its printed form is up to kAmount.
    Listing l(u"Sales Report (Item wise)"_qs, u"Sales Report (Item wise)"_qs,
              u"SELECT [V_DocumentHeader].[Document ID], [Document Type], [Document Short Name], [Full Document No], "
              "[Document Date], [Consinee Name], [Consinee Address], [Party Name], [Contact Person], [Billing Address], "
              "[Shipping Address], [CST No], [SST No], [PAN No], [TAN No], [ECC No], [Credit Limit], [Credit Days], "
              "[Transaction Type], [Amount In Words], \r\n"
              "[Sr. No.], [Item ID], [Narration], [Batch], [Quantity], [Unit], [Rate], [Remark], [Location], "
              "[Inventory Sign], [BQuantity], [BUnit], \r\n"
              "[TABSrNo], [ItemName], [NarrType], [NarrDesc], [PRegCol], [Code], [SRegCol], [ItemCat], [CommodityName], "
              "[ItemID], [StockUnit], [Status], [MinimumQty], \r\n"
              "[HeadSrno], [SName], [Name], [Enable], [ImageID],\r\n"
              "(V_DocumentColumnValues.Quantity*V_DocumentColumnValues.Rate) AS Amount\r\n"
              "FROM [V_DocumentColumnValues], [V_DocumentHeader], [V_Items], [DOCHeads]\r\n"
              "wheRE V_DocumentColumnValues.[Item ID]= V_Items.TabsrNo AND\r\n"
              "V_DocumentHeader.[Document ID]= V_DocumentColumnValues.[Document ID] AND\r\n"
              "V_DocumentHeader.[Document Type]= DocHeads.SName AND\r\n"
              "V_DocumentHeader.[Document Type]='II'"_qs);
    const QList<Column> cols{{u"Invoice Date"_qs, u"Document Date"_qs, 1300},
                             {u"Invoice No"_qs, u"Full Document No"_qs, 1200},
                             {u"Invoice Type"_qs, u"Name"_qs, 1800},
                             {u"Location"_qs, u"Location"_qs, 1600},
                             {u"Quantity"_qs, u"Quantity"_qs, 1100},
                             {u"Rate"_qs, u"Rate"_qs, 1100},
                             {u"Unit"_qs, u"Unit"_qs, 900},
                             {u"Amount"_qs, u"Amount"_qs, 1400, kAmount}};
    rk::Section& party = l.addGroup(u"GroupPartyName"_qs, u"GroupFooter1"_qs, u"Party Name"_qs);
    l.label(party, u"Party Name:"_qs, 0, 1300);
    l.field(party, u"txtPartyName"_qs, u"Party Name"_qs, 1300, 6000).set(u"FontBold", true);
    l.columns(party, cols, 330);
    // Added after the party's group, so it nests inside it: an item sold to two parties gets a
    // heading under each.
    rk::Section& item = l.addGroup(u"GroupItem"_qs, u"GroupFooter2"_qs, u"ItemName"_qs);
    l.label(item, u"Item Name:"_qs, 0, 1300);
    l.field(item, u"txtItemName"_qs, u"ItemName"_qs, 1300, 6000);
    // The total restarts with the party, not the item. Its 1400 is the width of the Amount column;
    // change both together.
    l.amountTotals(u"GroupPartyName"_qs, u"GroupFooter1"_qs, u"Total"_qs, {}, l.leftOf(cols, u"Amount"_qs), 1400);
    return l.take();
}

namespace {
const CompiledReports::Registration registered({u"OvikRS211009"_qs, u"R211009"_qs, {u"CompanyName"_qs},
                                                &withCode<R211009>});
}  // namespace

}  // namespace ovik::report_library
