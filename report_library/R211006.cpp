#include "CompiledReports.h"
#include "Ageing.h"

#include "engine/Formatter.h"

#include <QLocale>
#include <cmath>

namespace ovik::report_library {

// Month-wise sales by party, the age of what is not fully settled.
class R211006 : public AgeingHooks {
public:
    R211006();
    static std::unique_ptr<rk::Report> layout();

protected:
    void fetchRow(rk::RunContext& ctx) override;
};

namespace {

// Every sales invoice's own line on its account (line 0), settled or not.
const QString kQuery = QStringLiteral(
    "Select DOCs.DocName, \r\n"
    "MONTH(DOCs.DDocDate) AS MonthNo, \r\n"
    "DAYSBETWEEN(DOCs.DDocDate, CURRENT_DATE) as AsOnAge, \r\n"
    "DOCs.DDocDate as [Document Date], \r\n"
    "DOCs.FDocNo as [Document Number], \r\n"
    "Tab_AccMST.Name as [Account Name], \r\n"
    "CAST(Amount AS DECIMAL(10,2)) as DocAmount, CAST(BTotAdjAmount AS DECIMAL(10,2)) as [Adjusted Amount], \r\n"
    "CAST(Amount-BTotAdjAmount AS DECIMAL(10,2)) as [Outstanding Amount], \r\n"
    "Tab_Parties.Name\r\n"
    "from DOCs, V_DocAccAdj, Tab_AccMST, Tab_Parties\r\n"
    "wheRE DOCs.TabSrNo= V_DocAccAdj.DocID AND\r\n"
    "V_DocAccAdj.AccID= Tab_AccMST.Tabsrno AND\r\n"
    "V_DocAccAdj.SrNo = 0 AND\r\n"
    "DOCs.PartyID= Tab_Parties.TabSrNo AND\r\n"
    "DOCs.TXNType= 'II' \r\n");

// The amounts as the query casts them, to two decimals; none for NULL.
std::optional<qint64> paise(const QVariant& v)
{
    double d = 0;
    if (v.isNull() || !rk::toNumber(v, &d)) return std::nullopt;
    return std::llround(d * 100);
}

}  // namespace

R211006::R211006() : AgeingHooks(u" Order By Name, AsOnAge Desc"_qs, u"Document Date"_qs) {}

std::unique_ptr<rk::Report> R211006::layout()
{
    Listing l(u"Sales Analysis (Monthwise)"_qs, u"Sales Analysis (Monthwise)"_qs, kQuery);
    addAgeUpTo(l);
    // Each column wide enough for its caption in bold beside its gutter.
    const QList<Column> cols{{u"Invoice Date"_qs, u"Document Date"_qs, 1300, u"dd/mm/yyyy"_qs},
                             {u"Invoice No"_qs, u"Document Number"_qs, 1100},
                             {u"Invoice Type"_qs, u"DocName"_qs, 1700, {}, {}, false, true},
                             {u"Account Name"_qs, u"Account Name"_qs, 2400, {}, {}, false, true},
                             {u"Invoice Amount"_qs, u"DocAmount"_qs, 1500, kAmount},
                             {u"Adjusted Amt"_qs, u"Adjusted Amount"_qs, 1350, kAmount},
                             {u"Age"_qs, {}, 700, {}, u"txtAge"_qs, true}};
    rk::Section& party = l.addGroup(u"GroupPartyName"_qs, u"GroupFooter1"_qs, u"Name"_qs);
    l.field(party, u"txtName"_qs, u"Name"_qs, 0, 6000).set(u"FontBold", true);
    l.columns(party, cols, 330);
    rk::Section& month = l.addGroup(u"GroupMonth"_qs, u"GroupFooter2"_qs, u"MonthNo"_qs);
    l.label(month, u"Month:"_qs, 0, 800);
    l.field(month, u"txtMonthName"_qs, QString(), 800, 2000);
    const QStringList amounts{u"DocAmount"_qs, u"Adjusted Amount"_qs};
    l.sums(l.report().section(u"GroupFooter2"), u"Month Sub Total"_qs, u"GroupMonth"_qs, cols, amounts, u"txtMonth"_qs);
    l.sums(l.report().section(u"GroupFooter1"), u"Party Sub Total"_qs, u"GroupPartyName"_qs, cols, amounts, u"txtParty"_qs);
    l.sums(l.reportFooter(), u"Grand Total"_qs, {}, cols, amounts, u"txtTotal"_qs);
    return l.take();
}

void R211006::fetchRow(rk::RunContext& ctx)
{
    // The age of an invoice not fully settled only; two NULLs or one count
    // as not differing.
    const std::optional<qint64> amount = paise(ctx.value(u"DocAmount")), adjusted = paise(ctx.value(u"Adjusted Amount"));
    if (amount && adjusted && *amount != *adjusted) showAge(ctx);
    else setIfChanged(ctx, u"txtAge"_qs, QString());
    // Any other month number leaves the heading as it stood.
    const QVariant monthNo = ctx.value(u"MonthNo");
    double m = 0;
    if (!monthNo.isNull() && rk::toNumber(monthNo, &m) && m >= 1 && m <= 12 && m == std::floor(m))
        setIfChanged(ctx, u"txtMonthName"_qs, QLocale::c().monthName(int(m), QLocale::LongFormat));
}

namespace {
const CompiledReports::Registration registered({u"OvikRS211006"_qs, u"R211006"_qs, {u"CompanyName"_qs, u"LoginDate"_qs},
                                                &withCode<R211006>});
}  // namespace

}  // namespace ovik::report_library
