// A document's print: modReport::PrintOvikDocument of a designed one-page
// invoice format (a header, 20 lines of 5 fields, a footer, built from its
// layout rows) to the print file, among 2,000 lines of 100 invoices, on
// each backend. Printed: the call to the closed file, and the share of its
// three steps measured alone (the build from the layout rows, the run of
// the edited report, the PDF written). Target on SQLite: 300 ms a print.
#include "ARBuilder.h"
#include "ARGraber.h"
#include "BenchHarness.h"
#include "ReportListing.h"
#include "Db.h"
#include "ReportDispatch.h"
#include "RunState.h"
#include "SqlText.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "engine/ReportRun.h"
#include "modReport.h"
#include "model/Control.h"
#include "model/PropertySchema.h"
#include "model/Report.h"
#include "render/ReportPrinter.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace ovik;

namespace {

// Times the printing of one invoice to a PDF and checks that the right page came out. writeFormat
// stores a designed format with its query and catalogue rows, and the invoice lines it selects
// from. main times the whole PrintOvikDocument call, then repeats its steps alone: building the
// report, running it with the invoice's selection put in, and writing the PDF. The steps share one
// edited report, so the run must come before the page check and the PDF, which both use the
// document it leaves behind.
constexpr qint32 kFormat = 7;
constexpr int kLines = 20;
// <P0> stands for the document id. The format keeps this text as its default parameter, and main
// puts 42 in its place before printing.
const QString kSelection = QStringLiteral("{ColVals.DocID}=<P0>");

// Text is the caption of a label but the data field of any other kind. The control is returned so
// that the caller can go on to set its Top or font.
rk::Control& add(rk::Section& s, rk::Kind kind, const QString& text, double left, double width)
{
    rk::Control& c = s.add(rk::className(kind));
    c.set(u"Left", left);
    c.set(u"Width", width);
    c.set(u"Height", 270);
    if (kind == rk::Kind::Label) c.set(u"Caption", text);
    else c.set(u"DataField", text);
    return c;
}

// The invoice format as the designer saves it: layout, query and catalogue rows.
void writeFormat(const DbConn& c)
{
    auto r = rk::Report::newBlank();
    rk::Section& head = r->section(u"PageHeader");
    // Tall enough for the lowest row of labels, which starts at 1000 and is 270 high, so ends at
    // 1270.
    head.set(u"Height", 1440);
    add(head, rk::Kind::Label, u"Ravi's Traders"_qs, 0, 6000).set(u"FontBold", true);
    add(head, rk::Kind::Label, u"TAX INVOICE"_qs, 0, 3000).set(u"Top", 400);
    const char* captions[] = {"Item", "Quantity", "Unit", "Rate", "Remark"};
    for (int i = 0; i < 5; ++i)
        add(head, rk::Kind::Label, QLatin1String(captions[i]), 2000.0 * i, 1900).set(u"Top", 1000);
    rk::Section& d = r->section(u"Detail");
    // Twenty lines at this height take 6000, which has to fit on the page with the header and
    // footer for the one-page check in main to hold.
    d.set(u"Height", 300);
    // Same left and width as the headings, so each value stands under its own: column 3 starts at
    // 6000, and 1900 of width leaves a gap of 100. The fields are bound by caption, not by column
    // name.
    for (int i = 0; i < 5; ++i) add(d, rk::Kind::Field, QLatin1String(captions[i]), 2000.0 * i, 1900);
    rk::Section& foot = r->section(u"PageFooter");
    // The leading equals sign makes this an expression worked out for each page rather than the
    // name of a field.
    add(foot, rk::Kind::Field, u"=\"Page \" & rpt.PageNumber"_qs, 0, 3000);
    TransactionScope tx(c);
    ARGraber().GrabToDB(kFormat, r);
    // Parallel to captions: the column Narration is given the caption Item, the name the detail
    // field is bound to. Only this first row carries an order and the FROM table; the others have
    // 0 and null.
    const char* fields[] = {"Narration", "Quantity", "Unit", "Rate", "Remark"};
    for (int i = 0; i < 5; ++i)
        c.exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, TableName, FLDName, FLDCaption, OrderBy, IsVisible, "
                              "FromTab) VALUES (?, ?, 'ColVals', ?, ?, ?, 1, ?)"),
               {kFormat, i + 1, QLatin1String(fields[i]), QLatin1String(captions[i]), i == 0 ? 1 : 0,
                i == 0 ? QVariant(u"ColVals"_qs) : QVariant()});
    c.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, "
                          "CFPath) VALUES (?, 'Invoice', 'Invoice', 'Sales', 'D', 0, ?, ?)"),
           {kFormat, kSelection, QString::number(kFormat)});
    // 100 invoices of 20 lines.
    QSqlQuery line = c.prepare(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Quantity, "
                                              "Unit, Rate, InvSign, LocID, Remark) VALUES ('II', ?, ?, ?, ?, ?, 'Nos', ?, "
                                              "'OUT', 1, ?)"));
    for (int doc = 1; doc <= 100; ++doc)
        for (int i = 1; i <= kLines; ++i)
            c.execPrepared(line, {doc, i, i, QStringLiteral("Item %1 of invoice %2").arg(i).arg(doc), i * 2, 10 + i,
                                  QStringLiteral("Line %1").arg(i)});
    tx.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    reportbench::Application<QApplication> app(argc, argv);
    const int runs = bench::size(10, 2);
    bench::printHeader(QStringLiteral("PrintOvikDocument: a designed one-page invoice of %1 lines to the print file").arg(kLines));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        // Opened under the company connection's name, because the layout writer, the builder and
        // the print call are not handed a connection.
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        const QString name = env.backendName();
        YearSchema::apply(c);
        writeFormat(c);
        rs().CurDBName = connectionSpecOf(kCompanyConnection).database;
        // Removed with its PDF at the end of each backend's turn, so no backend sees another's
        // file.
        QTemporaryDir out;
        const QString sink = out.filePath(u"invoice.pdf"_qs);
        // Stays set through all the timings, the separate PDF step included, and is cleared only
        // after them.
        qputenv("OVIK_PRINT_TO", sink.toLocal8Bit());
        // The id is passed twice, as a parameter row and inside the selection text, which becomes
        // {ColVals.DocID}=42. Both must name the same invoice.
        const modReport::ParamRows ids{{u"42"_qs}};
        QString selection = kSelection;
        selection.replace(u"<P0>"_qs, u"42"_qs);

        bool printed = true;
        const double total = bench::timeMs([&] {
            // Without this, a file from an earlier pass would hide a print that wrote nothing. A
            // missing file has size 0, and one failed pass keeps printed false for good.
            QFile::remove(sink);
            modReport::PrintOvikDocument(u"frmTrans"_qs, u"II"_qs, 2, kFormat, selection, ids, QString());
            printed = printed && QFileInfo(sink).size() > 0;
        }, runs);
        const double build = bench::timeMs([&] {
            rk::Report r;
            ARBuilder().BuildMain(r, kFormat);
        }, runs);
        // The run and the PDF of the report as the dispatch edits it.
        rk::Report edited;
        ARBuilder().BuildMain(edited, kFormat);
        rk::Control& dc = edited.section(u"Detail").item(u"DataControl1");
        // Adds the selection to the report's own query, as the print call does. Without it the run
        // would go through all 2,000 lines instead of the 20 of invoice 42.
        dc.setValue(rk::PropId::Source,
                    mapBrackets(reports::dispatch::spliceSelection(dc.value(rk::PropId::Source).toString(), selection,
                                                                   kFormat)));
        int pages = 0, lines = 0;
        const double run = bench::timeMs([&] {
            // A new run over the same edited report each time, so the build is not counted. pages
            // keeps the count of the last pass.
            rk::ReportRun r(edited);
            r.runToEnd();
            pages = r.document().pageCount();
        }, runs);
        // Counts texts on the first page that end in this invoice's number. The space before "of"
        // is part of the match, and lines of other invoices do not count, so 20 means the
        // selection worked and nothing ran over.
        for (const rk::PageItem& item : edited.document()->page(0).items)
            if (item.text.endsWith(u" of invoice 42"_qs)) ++lines;
        const double pdf = bench::timeMs([&] {
            rk::ReportPrinter p;
            p.setPageSettings(edited.pageSettings());
            p.print(*edited.document(), false);
        }, runs);
        qunsetenv("OVIK_PRINT_TO");

        bench::printFigure(name, u"the call to the closed file (target 300 ms)"_qs, total, u"ms"_qs);
        bench::printFigure(name, u"build from the layout rows"_qs, build, u"ms"_qs);
        bench::printFigure(name, u"run of the edited report"_qs, run, u"ms"_qs);
        bench::printFigure(name, u"PDF written"_qs, pdf, u"ms"_qs);
        // The steps were timed apart from the call, so the three shares need not add up to 1.
        bench::printRatio(name, u"build / call"_qs, build / total);
        bench::printRatio(name, u"run / call"_qs, run / total);
        bench::printRatio(name, u"PDF / call"_qs, pdf / total);
        bench::printFigure(name, u"pages"_qs, pages, QString());
        // Checked on each backend, unlike the time limit, which is for SQLite alone: a quick print
        // of the wrong content must not pass.
        if (!printed || pages != 1 || lines != kLines) {
            std::fprintf(stderr, "%s: the invoice was not printed as one page of its lines\n", qPrintable(name));
            met = false;
        }
        if (b == Backend::SQLite) {
            const bool ok = total <= 300;
            bench::printTargets(name, u"a print <= 300 ms"_qs, ok);
            met = met && ok;
        }
    }
    // A quick run returns 0 whatever was found; a full run returns 1 if a check or the time limit
    // failed.
    return met || bench::quick() ? 0 : 1;
}
