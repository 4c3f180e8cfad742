// A report run: 10,000 rows of six columns grouped by group and party,
// a sub-total per party and per group, a grand total and "Page n of m"
// (about 217 A4 pages), on the report connection of each backend. Printed:
// the bare fetch of the statement, the kit's data path (provider, cursor,
// group breaks, no layout) and the run to the end, each as a time and a
// ratio to the bare fetch, and the display list's size. Targets on SQLite:
// data path within 1.5 x the bare fetch, run within 1 s, display list
// within 50 MB. 100,000 rows as figures only.
#include "BenchHarness.h"
#include "Db.h"
#include "FontSubstitutions.h"
#include "ReportDataProvider.h"
#include "engine/ReportRun.h"

#include <QGuiApplication>

using namespace ovik;

namespace {

const QString kQuery = QStringLiteral(
    "SELECT GRP, PARTY, DOCNO, DOCDATE, QTY, AMOUNT FROM BENCHROWS ORDER BY GRP, PARTY, DOCNO");

void fill(const DbConn& c, int rows)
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

rk::Control& field(rk::Section& s, const QString& dataField, double left, double width = 1500)
{
    rk::Control& c = s.add(u"DDActiveReports2.Field");
    c.set(u"Left", left);
    c.set(u"Width", width);
    c.set(u"Height", 250);
    c.set(u"DataField", dataField);
    return c;
}

// With layout: the fixture's listing; without: the same groups, no controls.
std::unique_ptr<rk::Report> listing(bool layout)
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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    reports::installFontSubstitutions();
    reports::installReportRuntime();
    const int rowsMain = bench::size(10000, 500), rowsBig = bench::size(100000, 2000);
    bench::printHeader(QStringLiteral("Report run: %1 rows, two group levels, sub-totals, a grand total, \"Page n of m\"").arg(rowsMain));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        const QString name = env.backendName();
        for (int rows : {rowsMain, rowsBig}) {
            fill(c, rows);
            const DbConn rc = reportCompanion(cnCompany());
            const QString n = QStringLiteral("%1 rows: ").arg(rows);
            const double bare = bench::timeMs([&] {
                QSqlQuery q = rc.exec(kQuery);
                while (q.next())
                    for (int i = 0; i < 6; ++i) (void)q.value(i);
            }, 3);
            auto plain = listing(false);
            const double data = bench::timeMs([&] { rk::ReportRun(*plain).runToEnd(); }, 3);
            auto full = listing(true);
            const double run = bench::timeMs([&] { rk::ReportRun(*full).runToEnd(); }, rows > 20000 ? 1 : 3);
            const auto& doc = *full->document();
            qint64 items = 0;
            for (const rk::Page& p : doc.pages()) items += qint64(p.items.size());
            const double mb = doc.byteSize() / 1048576.0;
            bench::printFigure(name, n + u"bare fetch"_qs, bare, u"ms"_qs);
            bench::printFigure(name, n + u"data path (provider, cursor, group breaks)"_qs, data, u"ms"_qs);
            bench::printRatio(name, n + u"data path / bare fetch (target 1.5)"_qs, data / bare);
            bench::printFigure(name, n + u"run to the end (target 1000 ms)"_qs, run, u"ms"_qs);
            bench::printRatio(name, n + u"run / bare fetch"_qs, run / bare);
            bench::printFigure(name, n + u"pages"_qs, doc.pageCount(), QString());
            bench::printFigure(name, n + u"display list items"_qs, double(items), QString());
            bench::printFigure(name, n + u"display list (target 50 MB)"_qs, mb, u"MB"_qs);
            if (b == Backend::SQLite && rows == rowsMain) {
                const bool ok = data <= 1.5 * bare && run <= 1000 && mb <= 50;
                bench::printTargets(name, u"data path <= 1.5 x bare fetch, run <= 1 s, display list <= 50 MB"_qs, ok);
                met = met && ok;
            }
        }
    }
    return met || bench::quick() ? 0 : 1;
}
