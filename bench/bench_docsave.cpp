// The save of a modified invoice of 2,000 lines with a 20-row charge
// template, from the save road's start to its commit, beside the same
// stock lines, postings and charge rows inserted bare; a re-save; the same
// for the excise invoice (its duty in the template's EXCISE row, kept in
// words), and its form's Save clicked; a sales return of as many lines,
// its accounts read from its items; a save into a year of 1,000,000
// postings.
#include "BenchHarness.h"
#include "DocumentSave.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "PickListForms.h"
#include "QuietView.h"
#include "Session.h"
#include "Transaction.h"
#include "TradeDocument.h"
#include "YearSchema.h"
#include "YearTemplate.h"
#include "frmEII.h"
#include "RunState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace ovik;
using namespace ovik::documents;

namespace {

// Used for both the invoice and the return, so their figures compare; the title in main prints the
// size in force.
const int kLines = bench::size(2000, 100);
constexpr int kChargeRows = 20;
// Keep this a multiple of ten, since fillYear creates a tenth as many headers as postings.
const int kYearPostings = bench::size(1000000, 5000);

using NumberBox = ovik::PlainDocNoBox;

using NoFields = ovik::NoFieldRows;

// Row r of the template: the goods total, 18 percentages of it (the first
// the excise duty), the total.
QString chargeName(int r)
{
    // These names are also the tokens of the formulas, so rows 1 to 20 must all differ: GOODS,
    // EXCISE, C3 to C19, TOTAL.
    if (r == 2) return QStringLiteral("EXCISE");
    return r == 1 ? QStringLiteral("GOODS") : r == kChargeRows ? QStringLiteral("TOTAL") : QStringLiteral("C%1").arg(r);
}
// Gives the kind, a #, then the formula. Row 3, for example, becomes TAX#[GOODS]*[C3RATE]/100,
// which at a rate of 1 is one hundredth of the goods total.
QString chargeKind(int r)
{
    if (r == 1) return QStringLiteral("COLUMNTOTAL#{Amount}");
    if (r == kChargeRows) {
        QStringList parts{QStringLiteral("[GOODS]")};
        // Names every row between the goods and the total, so the sum has 19 terms,
        // [GOODS]+[EXCISE]+[C3] up to [C19]. The total must not name itself, hence the strict
        // bound.
        for (int k = 2; k < kChargeRows; ++k) parts << u'[' + chargeName(k) + u']';
        return QStringLiteral("GRANDTOTAL#") + parts.join(u'+');
    }
    return QStringLiteral("TAX#[GOODS]*[%1RATE]/100").arg(chargeName(r));
}

// Needs the tables to exist, so main applies the schema first. The keys are fixed because Invoice
// refers to them: template 31, party 41 and account 12 go on its header, and its lines are tagged
// with items 1 to 300.
void fill(const DbConn& c)
{
    c.executeBatch(YearTemplate::rowsScript());
    // The new year's invoice type; the template is the bench's.
    c.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus, SaleRoundOffAcc) "
                          "VALUES (31, 'Big', 'ACTIVE', 999)"));
    // The customer and its account, as a form opened over the invoice reads
    // them; the 300 items on a sales account, which the returns post on.
    c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (11, 'Sales Returns', 'Sales Account'), "
                          "(12, 'Acme', 'Customer')"));
    c.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, AccID) VALUES (41, 'C', 'Acme', 'Road', 12)"));
    c.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                          "INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, PAccID) "
                          "SELECT i, 'Item ' || CAST(i AS VARCHAR(10)), 'I', 11, 11 FROM n"));
}

// The year's other documents: 1,000,000 postings over 100,000 headers.
void fillYear(const DbConn& c)
{
    // The common start of both inserts. Only the row count is put in as text; the date is bound as
    // a parameter.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    TransactionScope tx(c);
    // Ids start at 10001, well above the 501 to 900 that the measured documents use, so the filler
    // never collides with them.
    c.exec(n.arg(kYearPostings / 10) +
           QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocDate, Version) "
                          "SELECT 10000 + i, 'II', 'Y', CAST(i AS VARCHAR(10)), '', ?, 1 FROM n"),
           {QDate(2026, 5, 1)});
    // Postings 10 to 19 go to document 10002 as SrNo 0 to 9, the one with SrNo 0 being the debit.
    // Accounts run from 400 to 1099, a range that takes in the 401 which the invoice lines carry.
    c.exec(n.arg(kYearPostings) +
           QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                          "AccSign, RecnlFlg, Remark, RegColName, RegSign) SELECT 'II', 10001 + i / 10, i % 10, '', 0, "
                          "'Item', 10, 400 + i % 700, CASE WHEN i % 10 = 0 THEN 'Dr' ELSE 'Cr' END, '0', '', 'Goods', 'S' "
                          "FROM n"));
    tx.commit();
    // Run after the commit, so that the planner's statistics count the rows just added before any
    // save is timed.
    for (const char* t : {"TAB_DOCHdr", "ACCPST"}) c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// An invoice (or a return: kind "SR") of kLines lines over plain models,
// as the form leaves it. A return's lines carry no account yet: the save
// reads their items'.
struct Invoice {
    // The grids, number box and fields are declared ahead of doc, so they are still alive when the
    // document built over them is destroyed.
    ItemGridModel IG, IC;
    NumberBox number;
    NoFields fields;
    // Null until the first open(), which then knows that there is no earlier header to carry over.
    std::unique_ptr<TradeDocument> doc;

    QString code;

    // Order matters: open() creates doc, and the lists and charges are then set on it. main builds
    // these objects before it starts the clock, so filling the grid is not part of the save
    // figures.
    Invoice(const DbConn& c, qint64 id, QString kind = QStringLiteral("II")) : code(std::move(kind))
    {
        IG.InitNewGrid();
        IC.InitNewGrid();
        open(c, id, true);
        SetLists(*doc, c, 123, 6000);
        // A return takes no charge template, so its charge grid is not filled and its lines get
        // neither an account nor a column tag.
        const bool charges = code != u"SR";
        if (charges) {
            // The id must be that of the row fill() inserted, because the filler in main looks the
            // template up by it.
            doc->header().chargeTmpl = {QStringLiteral("31"), QStringLiteral("Big")};
            SetCharges(*doc, c);
        }
        // Lives until the constructor returns, so it spans both the adding of the rows and the
        // setting of their cells.
        ItemGridModel::BulkUpdate bulk(IG);
        while (IG.Rows() < kLines) IG.AddRow(IG.Rows() + 1);
        for (int r = 1; r <= kLines; ++r) {
            IG.setTextMatrix(r, 0, QString::number(r));
            IG.setTextMatrix(r, 1, QStringLiteral("Item %1").arg(r));
            IG.setCellTag(r, 1, QString::number(1 + r % 300));
            IG.setTextMatrix(r, 2, QStringLiteral("B1"));
            IG.setTextMatrix(r, 3, QString::number(1 + r % 7));
            IG.setTextMatrix(r, 4, QStringLiteral("Nos"));
            IG.setTextMatrix(r, 5, QStringLiteral("%1.5").arg(10 + r % 13));
            IG.setRowData(r, charges ? 401 : 0);
            if (charges) IG.setCellTag(r, 0, QStringLiteral("Goods"));
        }
    }
    // The same models as a document of that id, new or stored.
    void open(const DbConn&, qint64 id, bool add)
    {
        // Taken as copies, because the assignment to doc below destroys the old document they come
        // from.
        DocumentHeader keep = doc ? doc->header() : DocumentHeader{};
        DocumentInfo info = doc ? doc->info() : DocumentInfo{};
        doc = std::make_unique<TradeDocument>(TradeDocKinds::get(code), code, id, add, IG, IC, fields, number);
        // An empty party tag marks the first open, when date, party and account are filled in. A
        // later open keeps what the previous document held.
        if (keep.party.tag.isEmpty()) {
            keep.docDate = keep.dueDate = QDate(2026, 4, 10);
            keep.party = {QStringLiteral("41"), QStringLiteral("Acme")};
            keep.headerAccount = {QStringLiteral("12"), QStringLiteral("Acme")};
            info.doc = modData::GetDocInfo(code);
        }
        // A new document starts at version 1; a stored one goes one above the version in its
        // header, so a header holding 1 reopens as 2.
        keep.version = add ? 1 : keep.version + 1;
        doc->header() = keep;
        doc->info() = info;
        number.no = static_cast<qint32>(id);
        // Set on each open, so a reopened document counts as edited although no cell has changed.
        doc->setModified(true);
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Saving a modified invoice of %1 lines, %2 charge rows").arg(kLines).arg(kChargeRows));
    // Must be registered before the first Invoice is built, since that sets its charges in its
    // constructor. It returns the template's name, or nullopt with the grid untouched when the id
    // finds none.
    setChargeGridFiller([](const DbConn& c, qint64 id, bool, ItemGridModel& IC) -> std::optional<QString> {
        const QVariant name = c.scalar(QStringLiteral("SELECT TemplateName FROM TAB_Charges WHERE TabSrNo = ?"), {id});
        if (name.isNull()) return std::nullopt;
        for (int r = 1; r <= kChargeRows; ++r) {
            // Row 1 is taken to be in the grid already, so rows are added only from the second on.
            if (r > 1) IC.AddRow(r);
            IC.setTextMatrix(r, 0, chargeName(r));
            // The name goes in twice: as the caption and as the tag beside the formula and
            // rounding tags, matching the bracketed names that chargeKind writes.
            IC.setCellTag(r, 0, chargeName(r));
            IC.setCellTag(r, 1, chargeKind(r));
            IC.setCellTag(r, 2, QStringLiteral("Tax#N(2)"));
            IC.setTextMatrix(r, 1, QStringLiteral("1"));
            IC.setRowData(r, 300 + r);
        }
        return name.toString();
    });
    bench::QuietView view;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        // Opened under the company connection's name, the one on which charge formulas are
        // evaluated.
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        fill(c);
        const QString name = env.backendName();

        // New invoices, then the last one saved again as an edit; the best
        // of three of each, with the writes of that run.
        const QString user = shell::Session::instance().user().name;
        // Shared by the II and EII rounds: once a save is refused, the later labels say REFUSED
        // too, until the saves in the full year assign it afresh.
        bool ok = true;
        double lastWrites = 0;
        // Leaves the write time in lastWrites, where best() picks it up, so a closure given to
        // best() has to save through here.
        auto saveIt = [&](TradeDocument& d) {
            const SaveResult r = DocumentSave::save(d, view, c, user);
            lastWrites = r.writesMs;
            return r.ok;
        };
        // The writes belong to the fastest run, not to the shortest writes: with runs of 90, 70
        // and 80 ms it returns 70 and the second run's writes.
        auto best = [&](const std::function<void()>& run, double& writes) {
            double least = -1;
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer t;
                t.start();
                run();
                const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
                if (least < 0 || ms < least) {
                    least = ms;
                    writes = lastWrites;
                }
            }
            return least;
        };
        // Each base is one below its first id, so II saves 501 to 503 and EII 601 to 603. Returns
        // take 701 to 703 and the full year 900, so no two documents share an id.
        for (const auto& [code, base] : {std::pair{QStringLiteral("II"), qint64(500)},
                                         std::pair{QStringLiteral("EII"), qint64(600)}}) {
            std::vector<std::unique_ptr<Invoice>> invoices;
            // One document for each pass of best(), since a new invoice can be inserted only once
            // under its id. The two counts of three must change together, or the index below runs
            // past the end.
            for (qint64 id = base + 1; id <= base + 3; ++id) invoices.push_back(std::make_unique<Invoice>(c, id, code));
            Invoice* inv = nullptr;
            qint64 next = base;
            double firstWrites = 0, againWrites = 0;
            const double first = best(
                [&] {
                    // The first pass raises next to 501 and takes element 0. After the third, next
                    // is 503 and inv is the last invoice, which the re-save and the bare inserts
                    // go on to use.
                    inv = invoices[static_cast<size_t>(++next - base - 1)].get();
                    // The save stands first in the condition so that it runs, and is timed, even
                    // after an earlier refusal.
                    ok = saveIt(*inv->doc) && ok;
                },
                firstWrites);
            bench::printFigure(name, QStringLiteral("%1: save of a new invoice%2").arg(code, ok ? QString() : QStringLiteral(" (REFUSED)")),
                               first, QStringLiteral("ms"));
            bench::printFigure(name, QStringLiteral("  writes, BEGIN to COMMIT"), firstWrites, QStringLiteral("ms"));
            // Reuses the filled grids under a document object that is no longer marked as new.
            inv->open(c, next, false);
            const double again = best(
                [&] {
                    inv->doc->setModified(true);
                    ok = saveIt(*inv->doc) && ok;
                },
                againWrites);
            bench::printFigure(name, QStringLiteral("%1: re-save of the edited invoice%2").arg(code, ok ? QString() : QStringLiteral(" (REFUSED)")),
                               again, QStringLiteral("ms"));
            bench::printFigure(name, QStringLiteral("  writes, BEGIN to COMMIT"), againWrites, QStringLiteral("ms"));

            // Taken after the re-saves, with next still naming the document just saved. Its time
            // is the divisor of both ratios below: 30 ms of writes over 20 ms bare gives 1.5.
            const auto [bare, bareRows] =
                bench::bareInserts(c, next, {QStringLiteral("ColVals"), QStringLiteral("ACCPST"), QStringLiteral("DocCharges")});
            bench::printFigure(name, QStringLiteral("  bare: the same %1 rows inserted one by one").arg(bareRows), bare,
                               QStringLiteral("ms"));
            bench::printRatio(name, code + QStringLiteral(": new invoice's writes / bare inserts"), firstWrites / bare);
            bench::printRatio(name, code + QStringLiteral(": re-save's writes / bare inserts"), againWrites / bare);

        if (code == u"EII") {
            // The form as its opener makes it over the stored excise
            // invoice, a line changed, Save clicked: to the commit.
            rs().CurComp.FYStart = QDate(2026, 4, 1);
            // The year must hold the work date and the invoice's own date, both 10 April 2026.
            rs().CurComp.FYEnd = QDate(2027, 3, 31);
            rs().opt.op_var_AutoDateUpdate = false;
            rs().setWorkDate(QDate(2026, 4, 10));
            QString words;
            const double clicked = bench::timeMs(
                [&] {
                    frmEII f;
                    // The id, kind and mode are set before Form_Load, so that the form loads the
                    // stored invoice and does not start a new one.
                    f.strDocID = QString::number(next);
                    f.strDocName = code;
                    f.flgAdd = false;
                    f.strUser = user;
                    f.Form_Load();
                    f.IG->model().setTextMatrix(1, 3, QStringLiteral("9"));
                    f.document()->setModified(true);
                    QElapsedTimer t;
                    t.start();
                    ok = f.saveDocument() && ok;
                    // Times the save alone, without building and loading the form. The figure
                    // printed is that of the last pass, which is why the result of timeMs is
                    // dropped.
                    lastWrites = static_cast<double>(t.nsecsElapsed()) / 1e6;
                },
                3);
            (void)clicked;
            words = c.scalar(QStringLiteral("SELECT BEDInWords FROM TAB_EII WHERE DocID = ?"), {next}).toString();
            bench::printFigure(name, QStringLiteral("frmEII: Save clicked to the commit%1 (duty %2)")
                                         .arg(ok ? QString() : QStringLiteral(" (REFUSED)"), words.left(40)),
                               lastWrites, QStringLiteral("ms"));
        }
        }

        // A return of as many lines, its accounts read from its items; a
        // new one, then saved again as an edit.
        std::vector<std::unique_ptr<Invoice>> returns;
        for (qint64 id = 701; id <= 703; ++id) returns.push_back(std::make_unique<Invoice>(c, id, QStringLiteral("SR")));
        Invoice* ret = nullptr;
        qint64 nextReturn = 700;
        double returnWrites = 0, returnAgainWrites = 0;
        // Kept apart from ok, so that a refused invoice does not mark the returns as refused.
        bool returnsOk = true;
        const double returnFirst = best(
            [&] {
                ret = returns[static_cast<size_t>(++nextReturn - 701)].get();
                returnsOk = saveIt(*ret->doc) && returnsOk;
            },
            returnWrites);
        bench::printFigure(name,
                           QStringLiteral("save of a new return%1").arg(returnsOk ? QString() : QStringLiteral(" (REFUSED)")),
                           returnFirst, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  writes, BEGIN to COMMIT"), returnWrites, QStringLiteral("ms"));
        ret->open(c, nextReturn, false);
        const double returnAgain = best(
            [&] {
                ret->doc->setModified(true);
                returnsOk = saveIt(*ret->doc) && returnsOk;
            },
            returnAgainWrites);
        bench::printFigure(name,
                           QStringLiteral("re-save of the edited return%1").arg(returnsOk ? QString() : QStringLiteral(" (REFUSED)")),
                           returnAgain, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  writes, BEGIN to COMMIT"), returnAgainWrites, QStringLiteral("ms"));
        // DocCharges is left out here, as a return carries no charge template.
        const auto [returnBare, returnRows] = bench::bareInserts(c, nextReturn, {QStringLiteral("ColVals"), QStringLiteral("ACCPST")});
        bench::printFigure(name, QStringLiteral("  bare: the same %1 rows inserted one by one").arg(returnRows), returnBare,
                           QStringLiteral("ms"));
        // Judges the slower of the two: with 100 ms bare and writes of 120 and 140 ms the ratio is
        // 1.4, within the target of 1.5.
        const double returnRatio = std::max(returnWrites, returnAgainWrites) / returnBare;
        bench::printRatio(name, QStringLiteral("return's writes / bare inserts (the larger)"), returnRatio);
        if (b == Backend::SQLite)
            bench::printTargets(name, QStringLiteral("return saved < 400 ms, its writes <= 1.5x bare inserts"),
                                returnsOk && std::max(returnFirst, returnAgain) < 400 && returnRatio <= 1.5);

        // A year of 1,000,000 postings around it.
        bench::printFigure(name, QStringLiteral("  building a year of %1 postings").arg(kYearPostings),
                           bench::timeMs([&] { fillYear(c); }), QStringLiteral("ms"));
        // Built after the year is filled, so the figures above come from a nearly empty database
        // and these from a full one.
        Invoice big(c, 900);
        const double inYear = bench::timeMs([&] { ok = saveIt(*big.doc); });
        bench::printFigure(name, QStringLiteral("save of a new invoice into that year%1").arg(ok ? QString() : QStringLiteral(" (REFUSED)")),
                           inYear, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  writes, BEGIN to COMMIT"), lastWrites, QStringLiteral("ms"));
        // open() marks the document modified itself, so the single re-save needs no further call.
        big.open(c, 900, false);
        const double againInYear = bench::timeMs([&] { ok = saveIt(*big.doc); });
        bench::printFigure(name, QStringLiteral("re-save in that year%1").arg(ok ? QString() : QStringLiteral(" (REFUSED)")),
                           againInYear, QStringLiteral("ms"));
    }
    // Empties the hook set at the start of main, once no more documents will be made.
    setChargeGridFiller({});
    return bench::exitStatus();
}
