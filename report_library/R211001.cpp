/*
 * Prints customers as boxed cards in name order. The constructor hands ListingHooks the ordering,
 * layout builds the page, and the registration at the end ties both to the id. The card's text is
 * driven by one table of rows, and the box and the section take their height from where the last
 * row ended.
 */
#include "CompiledReports.h"
#include "ListingLayout.h"

#include "model/enums.h"

namespace ovik::report_library {

// Customer list, one boxed card per customer.
class R211001 : public ListingHooks {
public:
    R211001();
    static std::unique_ptr<rk::Report> layout();
};

R211001::R211001() : ListingHooks(u" Order by [Customer Name]"_qs, false) {}

std::unique_ptr<rk::Report> R211001::layout()
{
    Listing l(u"Customer List (Labels)"_qs, u"Customer List"_qs, u"Select * from V_Customers "_qs, false);
    rk::Section& d = l.detail();
    struct Row {
        const char16_t* caption;
        const char16_t* column;
        int lines;
    };
    static const Row rows[] = {{u"Code", u"Customer Code", 1},        {u"Contact Person", u"Contact Person", 1},
                               {u"Name", u"Customer Name", 1},        {u"Group", u"Group", 1},
                               {u"Address", u"Billing Address", 3},   {u"Tel. No.", u"Telephone Number", 1},
                               {u"Email", u"Email", 1},               {u"Website", u"Web Site", 1}};
    constexpr double cardWidth = 7200, pad = 120;
    double top = pad;
    for (const Row& r : rows) {
        const QString column = QString::fromUtf16(r.column);
        l.label(d, QString::fromUtf16(r.caption), pad, 1700, top);
        // The control's name is the column without its spaces, as txtCustomerCode; the copy is
        // needed because remove changes its string in place. The width, 7200 - 1800 - 240 = 5160,
        // ends the field 120 short of the card's edge.
        rk::Control& f = l.field(d, u"txt"_qs + QString(column).remove(u' '), column, pad + 1800, cardWidth - 1800 - 2 * pad, top);
        f.set(u"Height", kLine * r.lines);
        top += kLine * r.lines;
    }
    rk::Control& box = d.add(rk::className(rk::Kind::Shape));
    box.set(u"Name", u"Shape1"_qs);
    box.set(u"Shape", int(rk::ShapeRectangle));
    box.set(u"Left", 0.0);
    box.set(u"Top", 0.0);
    box.set(u"Width", cardWidth);
    box.set(u"Height", top + pad);
    // Leaves 240 free under the box, the gap before the next card.
    d.set(u"Height", top + 2 * pad + 120);
    d.set(u"KeepTogether", true);
    return l.take();
}

namespace {
const CompiledReports::Registration registered({u"OvikRS211001"_qs, u"R211001"_qs, {u"CompanyName"_qs},
                                                &withCode<R211001>});
}  // namespace

}  // namespace ovik::report_library
