/*
 * Lists the lines of sales invoices under each party, with a total of Amount per party. The query
 * is handed to Listing and the ordering to ListingHooks, and the two meet only when the run is
 * made, so the column that sorts the rows must also be in the SELECT list. The group, the headings
 * and the totals are then laid over the same column names.
 */
#include "CompiledReports.h"
#include "ListingLayout.h"

namespace ovik::report_library {

// Sales statement by party.
class R211002 : public ListingHooks {
public:
    R211002();
    static std::unique_ptr<rk::Report> layout();
};

R211002::R211002() : ListingHooks(u" Order by [Party Name]"_qs) {}

std::unique_ptr<rk::Report> R211002::layout()
{
    // Amount multiplies the stored quantity, not the rounded one: 2.504 at 100 prints as 2.50 but
    // comes to 250.40.
    Listing l(u"Sales Statement (Detail)"_qs, u"Sales Statement"_qs,
              u"SELECT [Document Date], [Full Document No], V_DocumentColumnValues.[Narration], \r\n"
              "CAST([Quantity] AS DECIMAL(10,2)) as [Quantity], \r\n"
              "[Unit] as [Unit], [Rate], CAST(([Quantity]*[Rate]) AS DECIMAL(10,2)) as [Amount], [Party Name] \r\n"
              "FROM V_DocumentColumnValues, V_DocumentHeader \r\n"
              "wheRE [BUnit] IS NOT NULL AND V_DocumentHeader.[Document ID] = V_DocumentColumnValues.[Document ID] AND\r\n"
              "[Transaction Type]='II'"_qs);
    const QList<Column> cols{{u"Invoice Date"_qs, u"Document Date"_qs, 1300, u"dd/MM/yyyy"_qs},
                             {u"Invoice No"_qs, u"Full Document No"_qs, 1300},
                             {u"Narration"_qs, u"Narration"_qs, 2800},
                             {u"Quantity"_qs, u"Quantity"_qs, 1200, kAmount},
                             {u"Unit"_qs, u"Unit"_qs, 900},
                             {u"Rate"_qs, u"Rate"_qs, 1300, kAmount},
                             {u"Amount"_qs, u"Amount"_qs, 1600, kAmount}};
    // Relies on rows sorted by [Party Name]: a party that came back later would open a second
    // group.
    rk::Section& gh = l.addGroup(u"GroupHeader1"_qs, u"GroupFooter1"_qs, u"Party Name"_qs);
    l.field(gh, u"txtPartyName"_qs, u"Party Name"_qs, 0, 6000).set(u"FontBold", true);
    l.columns(gh, cols, 330);
    l.amountTotals(u"GroupHeader1"_qs, u"GroupFooter1"_qs, u"Total Sale towards the Party"_qs, u"Total Sale "_qs,
                   l.leftOf(cols, u"Amount"_qs), 1600);
    return l.take();
}

namespace {
const CompiledReports::Registration registered({u"OvikRS211002"_qs, u"R211002"_qs, {u"CompanyName"_qs},
                                                &withCode<R211002>});
}  // namespace

}  // namespace ovik::report_library
