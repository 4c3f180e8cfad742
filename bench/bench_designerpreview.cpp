// The report designer's preview and its dialogs: a master report of 1,000
// customers with a sub-report of their invoices (10,000 rows), each
// customer's query bound at run time, from the switch to the first page in
// the viewer and to the end of the run; the report properties dialog
// opened again (its paper list kept); a preview of about 200 pages
// exported through the export dialog to PDF, text and .xlsx. Targets on
// SQLite: first page <= 300 ms, the run <= 3 s, the properties dialog
// <= 150 ms, PDF <= 3 s, text <= 1 s, .xlsx <= 3 s. PostgreSQL printed.
#include "BenchHarness.h"
#include "FontSubstitutions.h"
#include "ReportDataProvider.h"
#include "SystemDb.h"
#include "Transaction.h"
#include "engine/ReportRun.h"
#include "frmARExport.h"
#include "frmARReportProperties.h"
#include "frmRptDesignerAR.h"
#include "widgets/DesignSurface.h"
#include "widgets/ReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::designer;

namespace {

const int kCustomers = bench::size(1000, 50);
const int kPerCustomer = 10;
const int kExportPages = bench::size(200, 20);

// Both tables are filled by recursive queries inside the database, so no row travels from the
// program. The names and bill numbers follow from the row number, which is what lets main predict
// the text of the last page.
void fill(const DbConn& c)
{
    TransactionScope tx(c);
    c.exec(QStringLiteral("CREATE TABLE BenchCust (Cust int PRIMARY KEY, Name varchar(60) NOT NULL)"));
    c.exec(QStringLiteral("CREATE TABLE BenchInv (Cust int NOT NULL, Bill int NOT NULL, Amount numeric(12, 2) NOT NULL)"));
    // The sub-report asks for one customer's invoices at a time, once per master row. The index
    // lets each of those queries go to its ten rows without reading the whole table.
    c.exec(QStringLiteral("CREATE INDEX BenchInvCust ON BenchInv (Cust)"));
    c.exec(QStringLiteral("INSERT INTO BenchCust (Cust, Name) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 "
                          "FROM N WHERE I < %1) SELECT I, 'Customer ' || I FROM N")
               .arg(kCustomers));
    c.exec(QStringLiteral("INSERT INTO BenchInv (Cust, Bill, Amount) WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL "
                          "SELECT I + 1 FROM N WHERE I < %1) SELECT I / %2 + 1, I, (I % 97) * 10 FROM N")
               .arg(kCustomers * kPerCustomer - 1)
               .arg(kPerCustomer));
    tx.commit();
}

// The width is fixed at 2000, so callers place columns 2100 apart to leave a gap of 100. The
// height of 270 is what the detail heights passed to heights() have to make room for.
rk::Control& field(rk::Section& s, const QString& name, const QString& dataField, double left, double top = 0)
{
    rk::Control& c = s.add(u"DDActiveReports2.Field");
    c.set(u"Name", name);
    c.set(u"DataField", dataField);
    c.set(u"Left", left);
    c.set(u"Top", top);
    c.set(u"Width", 2000);
    c.set(u"Height", 270);
    return c;
}

// Bands as tight as their rows.
void heights(rk::Report& r, double detail)
{
    // With no page header or footer, the detail height alone decides how many rows fit on a page.
    r.section(u"PageHeader").set(u"Height", 0);
    r.section(u"PageFooter").set(u"Height", 0);
    r.section(u"Detail").set(u"Height", detail);
}

// The report gets its rows from a data control in its Detail section whose Source is the SQL text.
// The control's name is fixed, so this is meant to be called once per report.
void query(rk::Report& r, const QString& source)
{
    rk::Control& dc = r.section(u"Detail").add(u"DDActiveReports2.DataControl");
    dc.set(u"Name", u"DataControl1"_qs);
    dc.set(u"Source", source);
}

// The master on the window's surface, the invoices as a sub-report tab.
void designMaster(frmRptDesignerAR* w)
{
    // The master's Detail holds the customer's name and, below it, the frame for the invoices. The
    // frame starts at 300, under the 270 high name, and is 300 high, which gives the 600 set as
    // the detail height.
    rk::Report& main = w->ard->report();
    rk::Section& d = main.section(u"Detail");
    field(d, u"txtName"_qs, u"name"_qs, 0);
    rk::Control& sub = d.add(u"DDActiveReports2.SubReport");
    sub.set(u"Name", u"subInv"_qs);
    sub.set(u"Top", 300);
    sub.set(u"Width", 6000);
    sub.set(u"Height", 300);
    heights(main, 600);
    query(main, u"SELECT Cust AS cust, Name AS name FROM BenchCust ORDER BY Cust"_qs);
    // The tab is tied to the frame by the names given here, so they must match the control and the
    // section used above. Slots are counted from one less than tabs, hence tab - 1.
    const int tab = w->doc.addSubReportTab(u"subInv"_qs, u"Detail"_qs);
    rk::Report& inv = w->doc.slotReport(tab - 1);
    field(inv.section(u"Detail"), u"txtBill"_qs, u"bill"_qs, 0);
    field(inv.section(u"Detail"), u"txtAmount"_qs, u"amount"_qs, 2100);
    heights(inv, 270);
    // The marker <%cust%> names a column of the master query and takes its value from the current
    // customer. The lower-case aliases matter: PostgreSQL folds unquoted names to lower case, so
    // with them the fields find the same column names on both backends.
    query(inv, u"SELECT Bill AS bill, Amount AS amount FROM BenchInv WHERE Cust = <%cust%> ORDER BY Bill"_qs);
}

// The row count for a wanted number of pages is measured, not assumed: a sample run shows how many
// rows a page takes, and a second run asks for that many times the pages. The result is therefore
// close to the number asked for, and the figures print the real count.
std::shared_ptr<const rk::PageDocument> invoicePages(int pages)
{
    const auto run = [](int rows) {
        auto r = rk::Report::newBlank();
        heights(*r, 300);
        rk::Section& d = r->section(u"Detail");
        field(d, u"txtCust"_qs, u"cust"_qs, 0);
        field(d, u"txtBill"_qs, u"bill"_qs, 2100);
        field(d, u"txtAmount"_qs, u"amount"_qs, 4200);
        query(*r, QStringLiteral("SELECT Cust AS cust, Bill AS bill, Amount AS amount FROM BenchInv ORDER BY Bill LIMIT %1")
                      .arg(rows));
        // The report object ends with the lambda. The shared pointer returned below keeps the
        // finished pages alive for the exports.
        rk::ReportRun(*r).runToEnd();
        return r->document();
    };
    // The rows a page holds, from a first page's worth.
    const auto sample = run(2000);
    // The last page is left out because it is usually only part full. A sample of 45 pages gives
    // 2000 / 44, about 45.45 rows a page, so 200 pages ask for 9,090 rows. The max keeps a
    // one-page sample from dividing by zero.
    const double perPage = 2000.0 / std::max(1, sample->pageCount() - 1);
    return run(int(pages * perPage));
}

// The format number serves twice, as the index in the combo box and as the index of that format's
// file name box, so the two must stay in the same order. The dialog keeps only a pointer to the
// pages, which must outlive the click. Setting up the dialog is not timed.
double exportMs(const rk::PageDocument& pages, int format, const QString& path)
{
    QFile::remove(path);
    frmARExport e;
    e.Pages = &pages;
    e.cboExportFormat->setCurrentIndex(format);
    e.txtFilename[size_t(format)]->setText(path);
    return bench::timeMs([&] { e.btnOK->click(); });
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable while QApplication is constructed, so it has to be set before. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    reports::installFontSubstitutions();
    reports::installReportRuntime();
    frmRptDesignerAR::setCommandLine({});
    const int runs = bench::quick() ? 1 : 3;
    bench::printHeader(QStringLiteral("Report designer: the preview of %1 customers with %2 invoices; the dialogs")
                           .arg(kCustomers)
                           .arg(kCustomers * kPerCustomer));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        const DbConn c = env.createYear();
        SystemDb::openReportsConnection();
        const QString name = env.backendName();
        fill(c);

        frmRptDesignerAR* w = frmRptDesignerAR::open();
        w->resize(1280, 900);
        QCoreApplication::processEvents();
        designMaster(w);
        // The best times start impossibly high so that the first run replaces them.
        double firstPage = 1e9, wholeRun = 1e9;
        int pages = 0;
        bool bound = false;
        for (int i = 0; i < runs; ++i) {
            // Going back to the first tab puts the window in the same state before each run, so
            // that the timed switch to the preview starts from the design again.
            w->SetCurrentTab(0);
            QElapsedTimer t;
            t.start();
            // Events are pumped until a page is there or the run has stopped. The test of
            // running() keeps the loop from spinning for ever when a run ends without a page.
            w->SetCurrentTab(1);
            while (w->arv->running() && w->arv->pageCount() == 0) QCoreApplication::processEvents();
            firstPage = std::min(firstPage, t.nsecsElapsed() / 1e6);
            // The rest of the run is completed on the same timer, so the whole-run figure includes
            // the time to the first page.
            w->arv->finish();
            wholeRun = std::min(wholeRun, t.nsecsElapsed() / 1e6);
            pages = w->arv->pageCount();
            // The last customer's own last bill is on the last page.
            const QStringList last = w->arv->pages()->texts(pages - 1);
            // With 1,000 customers the page must show both "Customer 1000" and bill 9999. Seeing
            // the two together shows that the customer's number reached the sub-report's query.
            bound = last.contains(QStringLiteral("Customer %1").arg(kCustomers)) &&
                    last.contains(QString::number(kCustomers * kPerCustomer - 1));
        }
        w->SetCurrentTab(0);

        auto report = rk::Report::newBlank();
        double properties = 1e9;
        // One opening more than the runs is made, and the first is not counted, as the figure is
        // for a dialog opened again. The inner block ends before the timer is read, so destroying
        // the dialog is included.
        for (int i = 0; i < runs + 1; ++i) {
            QElapsedTimer t;
            t.start();
            {
                frmARReportProperties d(w);
                d.SetReport(report.get());
                d.show();
                QCoreApplication::processEvents();
            }
            if (i > 0) properties = std::min(properties, t.nsecsElapsed() / 1e6);
        }
        // designMaster altered the design, so its changed mark is cleared before the window is
        // closed.
        w->ard->setChanged(false);
        w->close();
        // Qt carries out deferred deletes from a running event loop, and main never enters one.
        // Sending them here lets an object waiting for deletion go before the next backend opens
        // its own window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const auto doc = invoicePages(kExportPages);
        QTemporaryDir dir;
        double pdf = 1e9, text = 1e9, xlsx = 1e9;
        for (int i = 0; i < runs; ++i) {
            pdf = std::min(pdf, exportMs(*doc, frmARExport::Pdf, dir.filePath(u"out.pdf"_qs)));
            text = std::min(text, exportMs(*doc, frmARExport::Text, dir.filePath(u"out.txt"_qs)));
            xlsx = std::min(xlsx, exportMs(*doc, frmARExport::Excel, dir.filePath(u"out.xls"_qs)));
        }
        // The Excel export is handed out.xls, yet the file looked for is out.xlsx, so the check
        // passes only if the export has written under the longer ending.
        const bool written = QFile::exists(dir.filePath(u"out.pdf"_qs)) && QFile::exists(dir.filePath(u"out.txt"_qs)) &&
                             QFile::exists(dir.filePath(u"out.xlsx"_qs));

        bench::printFigure(name, QStringLiteral("preview: switch to the first page in the viewer"), firstPage, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("preview: the run to its end, %1 pages").arg(pages), wholeRun, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("report properties dialog opened again"), properties, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("export of %1 pages to PDF").arg(doc->pageCount()), pdf, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("export of %1 pages to text").arg(doc->pageCount()), text, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("export of %1 pages to .xlsx").arg(doc->pageCount()), xlsx, QStringLiteral("ms"));
        // On SQLite the times and the correctness checks are judged together. On another backend
        // only wrong content or a missing file counts as a failure, and its times are just
        // printed.
        if (b == Backend::SQLite) {
            const bool ok = bound && written && firstPage <= 300 && wholeRun <= 3000 && properties <= 150 && pdf <= 3000 &&
                            text <= 1000 && xlsx <= 3000;
            bench::printTargets(name,
                                QStringLiteral("first page <= 300 ms, the run <= 3 s, properties <= 150 ms, PDF <= 3 s, "
                                               "text <= 1 s, .xlsx <= 3 s"),
                                ok);
            met = met && ok;
        } else if (!bound || !written) {
            bench::printTargets(name, QStringLiteral("each customer's invoices bound, the files written"), false);
            met = false;
        }
    }
    // A quick run reports success whatever was measured, since its small sizes say little about
    // the targets.
    return met || bench::quick() ? 0 : 1;
}
