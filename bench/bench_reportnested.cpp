// Sub-reports and bar codes in a run: 2,000 parties each with a sub-report
// of its three bills (about 150 pages), and 1,000 Code 128 labels in two
// columns, each run and written as PDF on the report connection of each
// backend. Printed as times, with the master-detail run as a ratio to the
// bare fetch of all its queries (the master's and one a party). Targets on
// SQLite: master-detail run within 3 s; labels to PDF within 2 s.
#include "BenchHarness.h"
#include "ReportListing.h"
#include "Db.h"
#include "ReportQuery.h"
#include "engine/ReportRun.h"
#include "export/PdfExport.h"

#include <QGuiApplication>
#include <QTemporaryDir>

using namespace ovik;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kParties = u"SELECT NAME FROM BENCHPARTIES ORDER BY NAME"_qs;
// The placeholder is filled from the Name of the current master row, within the quotes of the
// text. An apostrophe in the value must therefore be doubled.
const QString kBills = u"SELECT BILLNO, AMOUNT FROM BENCHBILLS WHERE PARTY='<%Name%>' ORDER BY BILLNO"_qs;
const QString kLabels = u"SELECT CODE FROM BENCHLABELS ORDER BY CODE"_qs;

// Drops and rebuilds the three tables, so that it can be run again on a database that already
// holds them.
void fill(const DbConn& c, int parties, int labels)
{
    for (const char* t : {"BENCHBILLS", "BENCHPARTIES", "BENCHLABELS"}) c.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(t)));
    c.execute(u"CREATE TABLE BENCHPARTIES (NAME VARCHAR(40) PRIMARY KEY)"_qs);
    c.execute(u"CREATE TABLE BENCHBILLS (BILLNO INTEGER PRIMARY KEY, PARTY VARCHAR(40), AMOUNT DOUBLE PRECISION)"_qs);
    // The sub-report query runs once for each party. Without this index every one of those runs
    // would have to read all the bills.
    c.execute(u"CREATE INDEX BENCHBILLS_PARTY ON BENCHBILLS (PARTY)"_qs);
    c.execute(u"CREATE TABLE BENCHLABELS (CODE VARCHAR(20) PRIMARY KEY)"_qs);
    // Names with an apostrophe, as the binding doubles it.
    c.execute(QStringLiteral("INSERT INTO BENCHPARTIES (NAME) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                             "SELECT 'O''Neil ' || (10000 + I) FROM N")
                  .arg(parties));
    // Counting from 0 makes I / 3 give each party exactly three bills: 0 to 2 go to 10001, and at
    // full size the last, 5999, goes to 10001 + 1999 = 12000, the last party.
    c.execute(QStringLiteral("INSERT INTO BENCHBILLS (BILLNO, PARTY, AMOUNT) WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                             "SELECT I, 'O''Neil ' || (10001 + I / 3), (I % 997) * 1.25 FROM N")
                  .arg(parties * 3 - 1));
    c.execute(QStringLiteral("INSERT INTO BENCHLABELS (CODE) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                             "SELECT 'LBL-' || (100000 + I) FROM N")
                  .arg(labels));
}

rk::Control& add(rk::Section& s, const QString& kind, double top, double left, double width, double height)
{
    rk::Control& c = s.add(u"DDActiveReports2."_qs + kind);
    c.set(u"Top", top);
    c.set(u"Left", left);
    c.set(u"Width", width);
    c.set(u"Height", height);
    return c;
}

// Nests one report in another: the master's detail prints a name and below it the bills, whose own
// data control asks for that name. Each of the two reports has its own query.
std::unique_ptr<rk::Report> partiesWithBills()
{
    auto r = rk::Report::newBlank();
    rk::Section& d = r->section(u"Detail");
    // The sub-report starts at 270 and is 250 high, so it ends exactly at the height of the
    // section.
    d.set(u"Height", 520);
    add(d, u"Field"_qs, 0, 0, 4000, 250).set(u"DataField", u"Name"_qs);
    auto bills = std::make_unique<rk::Report>();
    rk::Section& bd = bills->section(u"Detail");
    bd.set(u"Height", 250);
    add(bd, u"Field"_qs, 0, 0, 1500, 250).set(u"DataField", u"BillNo"_qs);
    add(bd, u"Field"_qs, 0, 1600, 1500, 250).set(u"DataField", u"Amount"_qs);
    // Item 1 is the Amount field, the second control added. A control put in before it would shift
    // the index and take the format instead.
    bd.item(1).set(u"OutputFormat", u"#,##0.00"_qs);
    bd.add(u"DDActiveReports2.DataControl").set(u"Source", kBills);
    // Ownership passes to the master's control and bills is empty afterwards, so the inner report
    // is completed first.
    add(d, u"SubReport"_qs, 270, 500, 4000, 250).setSubReport(std::move(bills));
    d.add(u"DDActiveReports2.DataControl").set(u"Source", kParties);
    return r;
}

// One bar code to a record, in a detail section that runs in two columns.
std::unique_ptr<rk::Report> labelSheet()
{
    auto r = rk::Report::newBlank();
    rk::Section& d = r->section(u"Detail");
    d.set(u"Height", 1440);
    d.set(u"ColumnCount", 2);
    d.set(u"ColumnSpacing", 360);
    rk::Control& bc = add(d, u"Barcode"_qs, 100, 100, 4000, 1100);
    bc.set(u"Style", int(rk::Code128Auto));
    bc.set(u"CaptionPosition", int(rk::CaptionBelow));
    bc.set(u"DataField", u"Code"_qs);
    d.add(u"DDActiveReports2.DataControl").set(u"Source", kLabels);
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    reportbench::Application<QGuiApplication> app(argc, argv);
    const int parties = bench::size(2000, 100), labels = bench::size(1000, 60);
    bench::printHeader(QStringLiteral("Sub-reports and bar codes: %1 parties with their bills, %2 labels").arg(parties).arg(labels));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        const QString name = env.backendName();
        fill(c, parties, labels);
        // The bare fetch of every query the run makes: the master's and each party's bills.
        QStringList names;
        {
            // The names are collected outside the timed part. The block ends the query before the
            // timing starts.
            QSqlQuery q = reportQuery(cnCompany(), kParties, {});
            while (q.next()) names << q.value(0).toString();
        }
        const double bare = bench::timeMs([&] {
            QSqlQuery q = reportQuery(cnCompany(), kParties, {});
            while (q.next()) (void)q.value(0);
            for (const QString& n : names) {
                QString sql = kBills;
                // Doubles the apostrophe in a copy, as replace() changes the string it is called
                // on: O'Neil 10001 goes in as O''Neil 10001. The template is copied for each party
                // too, so the placeholder is there again for the next.
                sql.replace(u"<%Name%>"_qs, QString(n).replace(u'\'', u"''"_qs));
                QSqlQuery b = reportQuery(cnCompany(), sql, {});
                while (b.next()) (void)b.value(1);
            }
        }, 2);
        auto report = partiesWithBills();
        // Both runs work on the same report. The document is read from the report below, after the
        // run objects are gone.
        const double runMs = bench::timeMs([&] {
            rk::ReportRun run(*report);
            run.runToEnd();
        }, 2);
        const int pages = report->document()->pageCount();
        QTemporaryDir out;
        rk::PdfExport pdf;
        pdf.fileName = out.filePath(u"parties.pdf"_qs);
        const double pdfMs = bench::timeMs([&] { pdf.exportPages(*report->document()); }, 2);
        auto sheet = labelSheet();
        rk::PdfExport labelPdf;
        labelPdf.fileName = out.filePath(u"labels.pdf"_qs);
        // Running and writing are timed together, as the target covers both; for the parties they
        // are separate figures.
        const double labelsMs = bench::timeMs([&] {
            rk::ReportRun run(*sheet);
            run.runToEnd();
            labelPdf.exportPages(*sheet->document());
        }, 2);

        bench::printFigure(name, u"bare fetch of the master and every sub-report query"_qs, bare, u"ms"_qs);
        bench::printFigure(name, u"master-detail run to the end (target 3000 ms)"_qs, runMs, u"ms"_qs);
        bench::printRatio(name, u"master-detail run / bare fetch"_qs, runMs / bare);
        bench::printFigure(name, u"master-detail pages"_qs, pages, QString());
        bench::printFigure(name, u"master-detail PDF written"_qs, pdfMs, u"ms"_qs);
        bench::printFigure(name, u"labels run and written as PDF (target 2000 ms)"_qs, labelsMs, u"ms"_qs);
        bench::printFigure(name, u"label pages"_qs, sheet->document()->pageCount(), QString());
        // The other backends print their figures without being held to the limits.
        if (b == Backend::SQLite) {
            const bool ok = runMs <= 3000 && labelsMs <= 2000;
            bench::printTargets(name, u"master-detail run <= 3 s, labels to PDF <= 2 s"_qs, ok);
            met = met && ok;
        }
    }
    // A missed target gives status 1 only at full size.
    return met || bench::quick() ? 0 : 1;
}
