/*
 * Builds page-number fields in the first section of the wanted type. The optional count field is
 * created first but placed last, since its left edge is the number field's right edge. All
 * measures share the unit of the report's PrintWidth.
 */
#include "PageNumbers.h"

#include "model/Report.h"

namespace ovik::reports::designer {

namespace {

// Indexed by style. Those ending in "of" or "/" leave the total to the separate count field.
const char* const NumberFields[5] = {"=\"Page \" & rpt.PageNumber", "=\"Page \" & rpt.PageNumber & \" of \"",
                                     "=\"Page \" & rpt.PageNumber & \" of \"", "= rpt.PageNumber & \" of \"",
                                     "= rpt.PageNumber & \" / \""};

}  // namespace

void AddPageNumber(rk::Report& report, int location, int style)
{
    const int wanted = location <= 2 ? rk::PageHeader : rk::PageFooter;
    rk::Section* section = nullptr;
    for (int i = 0; i < report.sectionCount() && !section; ++i)
        if (report.section(i).type() == wanted) section = &report.section(i);
    // Leaves before anything is added, so a report without the section stays unchanged.
    if (!section) return;
    rk::Control* count = nullptr;
    if (style > 0) {
        count = &section->add(u"DDActiveReports2.Field");
        count->set(u"Text", QStringLiteral("PageCount"));
        count->set(u"SummaryType", rk::PageCount);
        count->set(u"SummaryRunning", rk::RunningNone);
        count->set(u"Alignment", rk::AlignLeft);
        count->set(u"Visible", true);
        count->set(u"Width", 720);
        count->set(u"Height", 285);
        count->set(u"Top", 0);
    }
    rk::Control& number = section->add(u"DDActiveReports2.Field");
    number.set(u"Width", 2000);
    number.set(u"Height", 285);
    number.set(u"Top", 0);
    number.set(u"Text", QStringLiteral("PageNumber"));
    number.set(u"Alignment", rk::AlignRight);
    number.set(u"VerticalAlignment", rk::AlignMiddle);
    // The width is read back from the control, so the placing follows what it holds.
    const double printWidth = report.get(u"PrintWidth").toDouble(), width = number.get(u"Width").toDouble();
    // With a print width of 9000 and a field of 2000, centred gives 3500 and right gives 7000; a
    // count field beside the centred number starts at 5500.
    switch (location) {
    case 1:
    case 4: number.set(u"Left", (printWidth - width) / 2); break;
    case 2:
    case 5: number.set(u"Left", printWidth - width); break;
    default: number.set(u"Left", 0); break;
    }
    // A style outside 0 to 4 leaves DataField unset.
    if (style >= 0 && style < 5) number.set(u"DataField", QString::fromLatin1(NumberFields[style]));
    if (count) count->set(u"Left", number.get(u"Left").toDouble() + number.get(u"Width").toDouble());
}

}  // namespace ovik::reports::designer
