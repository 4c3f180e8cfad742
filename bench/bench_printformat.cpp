// A three-line sales invoice of a new year printed with its type's shipped
// print format to a PDF file, as Print does it: the format built from the
// year's rows, its selection on the document's id, run to its end and
// written. Printed: the whole print, and its build, run and write apart.
// Target on SQLite: the whole print <= 200 ms.
#include "ARBuilder.h"
#include "BenchHarness.h"
#include "DocumentSave.h"
#include "Items.h"
#include "ItemGridModel.h"
#include "Parties.h"
#include "PickListForms.h"
#include "QuietView.h"
#include "ReportDataProvider.h"
#include "ReportDispatch.h"
#include "RunState.h"
#include "TradeDocument.h"
#include "YearTemplate.h"
#include "engine/ReportRun.h"
#include "export/PdfExport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace ovik;
using namespace ovik::documents;

namespace {

// Used both to save the invoice and to select it for printing, so the two always mean the same
// document.
constexpr qint64 kInvoice = 501;

// The customer and three items, through their masters' saves; the invoice
// through the documents' save, as the form leaves it.
bool saveInvoice(const DbConn& c)
{
    masters::PartyDetails p;
    p.id = 41;
    p.kind = QStringLiteral("Customer");
    p.name = QStringLiteral("Acme Traders");
    p.bAddress = QStringLiteral("12 Mill Road");
    p.credit = true;
    // The party is saved before the invoice because the save returns the account id that the
    // invoice's header needs further down.
    const qint64 acc = masters::SaveParty(c, p, true, {}, QStringLiteral("Asha"));
    for (int i = 1; i <= 3; ++i) {
        masters::ItemDetails item;
        // The ids 1 to 3 are the ones the invoice's rows refer to in their cell tags.
        item.id = i;
        item.name = QStringLiteral("Item %1").arg(i);
        item.code = QStringLiteral("I%1").arg(i);
        item.sAccId = 2;
        item.stockUnit = QStringLiteral("Nos");
        masters::SaveItem(c, item, true, {}, {});
    }
    ItemGridModel IG, IC;
    NoFieldRows fields;
    PlainDocNoBox number;
    IG.InitNewGrid();
    IC.InitNewGrid();
    // The grid is filled after this line, yet the save is given only doc, so doc works on these
    // very objects. They are declared before it and therefore outlive it.
    TradeDocument doc(TradeDocKinds::get(QStringLiteral("II")), QStringLiteral("II"), kInvoice, true, IG, IC, fields, number);
    SetLists(doc, c, 123, 6000);
    number.no = kInvoice;
    doc.info().doc = modData::GetDocInfo(QStringLiteral("II"));
    // The party is named by the id given above, 41, written as text.
    doc.header().party = {QStringLiteral("41"), QStringLiteral("Acme Traders")};
    doc.header().headerAccount = {QString::number(acc), QStringLiteral("Acme Traders")};
    doc.header().docDate = doc.header().dueDate = QDate(2026, 6, 15);
    doc.header().version = 1;
    doc.header().chargeTmpl = {};
    const int n = IG.ColPos(QStringLiteral("Narration"));
    // The grid is grown until row r exists, and only then are its cells written. Quantities of 2,
    // 4 and 6 at 12.50 give lines of 25, 50 and 75.
    for (int r = 1; r <= 3; ++r) {
        while (IG.Rows() < r) IG.AddRow(IG.Rows() + 1);
        IG.setTextMatrix(r, 0, QString::number(r));
        IG.setTextMatrix(r, n, QStringLiteral("Item %1").arg(r));
        // The cell shows the item's name while its tag carries the item's id, so the two must be
        // set together.
        IG.setCellTag(r, n, QString::number(r));
        IG.setCellTag(r, 0, QStringLiteral("Sales"));
        IG.setTextMatrix(r, IG.ColPos(QStringLiteral("Quantity")), QString::number(r * 2));
        IG.setTextMatrix(r, IG.ColPos(QStringLiteral("Unit")), QStringLiteral("Nos"));
        IG.setTextMatrix(r, IG.ColPos(QStringLiteral("Rate")), QStringLiteral("12.50"));
        IG.setRowData(r, 2);
    }
    doc.setModified(true);
    bench::QuietView view;
    return DocumentSave::save(doc, view, c, QStringLiteral("Asha")).ok;
}

// The result of one print: three stage times in milliseconds, the page count, and whether exactly
// three item lines came out and the file is not empty.
struct Printed {
    double build = 0, run = 0, write = 0;
    int pages = 0;
    bool lines = false;
};

// The type's format, as Print runs it, written to the file.
Printed print(const DbConn& c, const QString& file)
{
    Printed out;
    QElapsedTimer t;
    t.start();
    // The format's id and its selection are looked up after the clock has started, so both queries
    // count towards the build.
    const qint32 rptId = c.scalar(QStringLiteral("SELECT DocRptID FROM DOCMST WHERE DocSName = 'II'")).toInt();
    QString selection = c.scalar(QStringLiteral("SELECT DocRptPrmName FROM DOCMST WHERE DocSName = 'II'")).toString();
    // The stored selection has <P0> where the document's id belongs; with 501 put in, the report
    // is limited to this one invoice.
    selection.replace(QStringLiteral("<P0>"), QString::number(kInvoice));
    rk::Report rpt;
    // The report must be built before it is prepared, as the selection is applied to the finished
    // format.
    ARBuilder().BuildMain(rpt, rptId);
    reports::dispatch::ParamsResolver none({});
    reports::dispatch::prepareDesignedRun(rpt, none, selection, rptId);
    out.build = double(t.nsecsElapsed()) / 1e6;
    // Each stage's time is read before the clock is restarted, so the three times do not overlap.
    t.restart();
    rk::ReportRun run(rpt);
    run.runToEnd();
    out.run = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    rk::PdfExport pdf;
    pdf.fileName = file;
    pdf.exportPages(run.document());
    out.write = double(t.nsecsElapsed()) / 1e6;
    out.pages = run.document().pageCount();
    // Counts the texts that begin with "Item " over all pages. The count must be exactly three, so
    // a lost line and a repeated one both fail. It runs after the last stage time is taken and is
    // part of the whole only.
    int items = 0;
    for (int p = 0; p < out.pages; ++p)
        for (const rk::PageItem& it : run.document().page(p).items) items += it.text.startsWith(u"Item ") ? 1 : 0;
    out.lines = items == 3 && QFile(file).size() > 0;
    return out;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int runs = bench::size(5, 1);
    bench::printHeader(QStringLiteral("A three-line sales invoice printed with its shipped print format to a PDF file"));
    reports::installReportRuntime();
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        const DbConn c = env.createYear();
        // The formats are loaded before anything is printed, since print looks up the format's id
        // in the database.
        c.executeBatch(YearTemplate::printFormatsScript());
        const QString name = env.backendName();
        rs().CurDBName = connectionSpecOf(kCompanyConnection).database;
        // A failed save spoils the overall result but not the other backends, which still get
        // their turn.
        if (!saveInvoice(c)) {
            std::fprintf(stderr, "%s: the invoice was not saved\n", qPrintable(name));
            met = false;
            continue;
        }
        // The folder and the file in it are removed when this backend's turn ends. Every print
        // writes to the same file.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("invoice.pdf"));
        print(c, file);  // the fonts measured once
        Printed best;
        // Each run overwrites best, so the stages, pages and lines reported are those of the last
        // run, and the stages need not add up to the whole.
        const double whole = bench::timeMs([&] { best = print(c, file); }, runs);
        bench::printFigure(name, u"print to PDF: the whole (target 200 ms)"_qs, whole, u"ms"_qs);
        bench::printFigure(name, u"print to PDF: format built and its selection set"_qs, best.build, u"ms"_qs);
        bench::printFigure(name, u"print to PDF: run to its end"_qs, best.run, u"ms"_qs);
        bench::printFigure(name, u"print to PDF: file written"_qs, best.write, u"ms"_qs);
        bench::printFigure(name, u"pages"_qs, best.pages, QString());
        // A fast print counts for nothing if the paper is wrong, so the result is checked on every
        // backend, not just on the one with a target.
        if (best.pages != 1 || !best.lines) {
            std::fprintf(stderr, "%s: the invoice did not print on one page with its three lines\n", qPrintable(name));
            met = false;
        }
        if (b == Backend::SQLite) {
            const bool ok = whole <= 200;
            bench::printTargets(name, u"a three-line invoice to PDF <= 200 ms"_qs, ok);
            // Unlike the printed figures, a missed target here makes the program fail.
            met = met && ok;
        }
    }
    // The || binds before the ?:, so the code is 0 when everything was met or the run is a quick
    // one, and 1 otherwise.
    return met || bench::quick() ? 0 : 1;
}
