#pragma once
// The report benches' fixture: their application, 10,000 rows of six
// columns grouped by group and party, and the listing over them (sub-totals
// per party and group, a grand total, "Page n of m").
#include "Db.h"
#include "FontSubstitutions.h"
#include "ReportDataProvider.h"
#include "engine/ReportRun.h"

#include <memory>

namespace ovik::reportbench {

using namespace Qt::Literals::StringLiterals;

// A report bench's application (QGuiApplication, or QApplication for one
// that shows windows): off screen unless a platform is named, the layouts'
// fonts substituted and the report runtime installed.
template <typename App>
class Application : public App {
public:
    Application(int& argc, char** argv) : App(offscreen(argc), argv)
    {
        reports::installFontSubstitutions();
        reports::installReportRuntime();
    }

private:
    static int& offscreen(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

inline const QString kQuery = QStringLiteral(
    "SELECT GRP, PARTY, DOCNO, DOCDATE, QTY, AMOUNT FROM BENCHROWS ORDER BY GRP, PARTY, DOCNO");

inline void fill(const DbConn& c, int rows)
{
    c.execute(QStringLiteral("DROP TABLE IF EXISTS BENCHROWS"));
    c.execute(QStringLiteral("CREATE TABLE BENCHROWS (DOCNO INTEGER PRIMARY KEY, GRP VARCHAR(20), PARTY VARCHAR(40), "
                             "DOCDATE VARCHAR(10), QTY INTEGER, AMOUNT DOUBLE PRECISION)"));
    // About 46 rows a party and 20 parties a group, as a year's sales by party.
    c.execute(QStringLiteral("INSERT INTO BENCHROWS (DOCNO, GRP, PARTY, DOCDATE, QTY, AMOUNT) "
                             "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                             "SELECT I, 'Group ' || (I / 920), 'Party ' || (I / 46), '2026-04-01', I % 17, (I % 997) * 1.25 FROM N")
                  .arg(rows));
}

inline rk::Control& field(rk::Section& s, const QString& dataField, double left, double width = 1500)
{
    rk::Control& c = s.add(u"DDActiveReports2.Field");
    c.set(u"Left", left);
    c.set(u"Width", width);
    c.set(u"Height", 250);
    c.set(u"DataField", dataField);
    return c;
}

// With layout: the fixture's listing; without: the same groups, no controls.
inline std::unique_ptr<rk::Report> listing(bool layout = true)
{
    auto r = rk::Report::newBlank();
    rk::Section& g1 = r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), rk::GroupHeader);
    rk::Section& g2 = r->addSection(u"GroupHeader2"_qs, r->sectionIndex(u"Detail"), rk::GroupHeader);
    rk::Section& f2 = r->addSection(u"GroupFooter2"_qs, r->sectionIndex(u"Detail") + 1, rk::GroupFooter);
    rk::Section& f1 = r->addSection(u"GroupFooter1"_qs, r->sectionIndex(u"GroupFooter2") + 1, rk::GroupFooter);
    rk::Section& rf = r->addSection(u"ReportFooter"_qs, r->sectionCount(), rk::ReportFooter);
    g1.set(u"DataField", u"Grp"_qs);
    g2.set(u"DataField", u"Party"_qs);
    rk::Section& d = r->section(u"Detail");
    for (int i = 0; i < r->sectionCount(); ++i) r->section(i).set(u"Height", layout ? 250 : 0);
    if (layout) {
        field(g1, u"Grp"_qs, 0, 4000);
        field(g2, u"Party"_qs, 300, 4000);
        const char* cols[] = {"DocNo", "DocDate", "Party", "Qty", "Amount", "Grp"};
        for (int i = 0; i < 6; ++i) field(d, QString::fromLatin1(cols[i]), 1550.0 * i);
        d.item(4).set(u"OutputFormat", u"#,##0.00"_qs);
        for (rk::Section* s : {&f2, &f1, &rf}) {
            rk::Control& t = field(*s, u"Amount"_qs, 1550.0 * 4);
            t.set(u"SummaryType", int(s == &rf ? rk::GrandTotal : rk::SubTotal));
            t.set(u"SummaryGroup", s == &f2 ? u"GroupHeader2"_qs : u"GroupHeader1"_qs);
            t.set(u"OutputFormat", u"#,##0.00"_qs);
        }
        rk::Section& pf = r->section(u"PageFooter");
        field(pf, u"=\"Page \" & rpt.PageNumber & \" of \""_qs, 0, 3000).set(u"Alignment", int(rk::AlignRight));
        field(pf, QString(), 3000).set(u"SummaryType", int(rk::PageCount));
    }
    d.add(rk::className(rk::Kind::DataControl)).set(u"Source", kQuery);
    return r;
}

}  // namespace ovik::reportbench
