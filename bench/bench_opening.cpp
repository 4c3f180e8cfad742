// The opening of a stored invoice of 2,000 lines (8 columns, a 20-row charge
// template, its postings) into shown line and charge grids, from the layout
// to the totals; its phases beside the bare SELECTs of the same rows. The
// sales invoice, then the excise invoice with its extension row; a sales
// return and a challan issued of as many lines opened in their forms, the
// challan's phases beside its bare SELECTs.
#include "BenchHarness.h"
#include "DocumentBench.h"
#include "DocumentLoader.h"
#include "ItemGrid.h"
#include "PickListForms.h"
#include "RunState.h"
#include "TradeDocForm.h"
#include "TradeDocument.h"
#include "frmChallan.h"
#include "frmEII.h"
#include "frmReturn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QLineEdit>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;

namespace {

const int kLines = bench::size(2000, 100);
constexpr int kChargeRows = 20;
// The ids 500, 501, 600 and 700 must stay distinct across the kinds, since the bare reads below
// select lines, charges and postings by DocID without the short name. A shared id would mix the
// rows of two documents.
constexpr qint64 kReturn = 600;
constexpr qint64 kChallan = 700;

using NumberBox = ovik::PlainDocNoBox;

using NoFields = ovik::NoFieldRows;

// Row r of the template: the goods total, 18 percentages of it, the total.
QString chargeKind(int r)
{
    // The text is the row's type and its formula with a # between them. The filler in main stores
    // it whole as a cell tag, while fill cuts off the part before the # for the RowType column.
    if (r == 1) return QStringLiteral("COLUMNTOTAL#{Amount}");
    // Names the goods total and C2 to C19, that is 19 terms. The row itself is left out, as it
    // cannot be part of its own sum.
    if (r == kChargeRows) {
        QStringList parts{QStringLiteral("[GOODS]")};
        for (int k = 2; k < kChargeRows; ++k) parts << QStringLiteral("[C%1]").arg(k);
        return QStringLiteral("GRANDTOTAL#") + parts.join(u'+');
    }
    // Row 2 gives PERCENTAGE#[GOODS]*[C2RATE]/100, so a row's rate is addressed by its name with
    // RATE after it.
    return QStringLiteral("PERCENTAGE#[GOODS]*[C%1RATE]/100").arg(r);
}
QString chargeName(int r)
{
    // These names must match the bracketed ones in the formulas of chargeKind: GOODS for row 1, C2
    // to C19, then TOTAL.
    return r == 1 ? QStringLiteral("GOODS") : r == kChargeRows ? QStringLiteral("TOTAL") : QStringLiteral("C%1").arg(r);
}

// The stored invoice of the kind code (its type of the same short name) under
// id kDoc.
void fill(const DbConn& c, const QString& code, qint64 kDoc)
{
    // The header names template 31, account 12 and party 41, which the other fill adds before it
    // calls this one.
    c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                          "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, DueDate) "
                          "VALUES (?, ?, 'INV', '15', '', '/', ?, 1, 31, 12, 41, 0, ?)"),
           {kDoc, code, QDate(2026, 4, 1), QDate(2026, 5, 1)});
    bench::insertLines(c, code, kDoc, kLines, QStringLiteral("OUT"));
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // The numbers are filled by rank, not by place: the first arg replaces %1 with the id and the
    // second replaces %2 with the code, although %2 stands first in the text. The blank in i % 300
    // keeps QString from taking that for a place of its own.
    c.exec(n.arg(kLines) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, "
                                          "AccID, AccSign, RecnlFlg, Remark, RegColName, RegSign) SELECT '%2', %1, i, '', "
                                          "1 + i % 300, 'Item', 10, 401, 'Cr', '0', '', 'Goods', 'S' FROM n")
                               .arg(kDoc)
                               .arg(code));
    // The stored charges mirror the template row for row. The first and the last row carry no
    // rate, as they are sums; the rest carry 1.
    for (int r = 1; r <= kChargeRows; ++r) {
        c.exec(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, ChargeRate, RowType, ChargeValue, "
                              "RegColName, RegSign, RoundOff) VALUES (?, 31, ?, ?, ?, 0, 'Tax', 'S', 'N(2)')"),
               {kDoc, r, r == 1 || r == kChargeRows ? 0 : 1, chargeKind(r).section(u'#', 0, 0)});
        // Tax postings exist for rows 2 to 19 alone. Their numbers also occur among the line
        // postings, and it is the charge type V against an empty one that tells the two apart.
        if (r > 1 && r < kChargeRows)
            c.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, "
                                  "AccID, AccSign, RecnlFlg, Remark, RegColName, RegSign) "
                                  "VALUES (?, ?, ?, 'V', 0, 'Tax', 1, 301, 'Cr', '0', '', 'Tax', 'S')"),
                   {code, kDoc, r});
    }
    // With number 0 and an empty charge type the grand total sorts ahead of the lines. An invoice
    // of 2000 lines thus has 2000 + 18 + 1 = 2019 postings.
    c.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                          "AccSign, RecnlFlg, Remark, RegColName, RegSign) "
                          "VALUES (?, ?, 0, '', 0, 'Grand Total', 1, 12, 'Dr', '0', '', 'Tax', 'S')"),
           {code, kDoc});
    // Each kind keeps its further fields in a table named after it, with one row per document
    // found by DocID. The excise invoice has its fields filled, so that the opening has something
    // to read; the sales invoice has a row with nothing but its keys.
    if (code == u"EII")
        c.exec(QStringLiteral("INSERT INTO TAB_EII (TABSrNo, DocID, PONo, PODate, ChallanNo, ChallanDate, PartyCode, "
                              "CommodityName, TariffHeadingNo, BEDInWords, IssueDate, IssueTime, RemovalDate, "
                              "RemovalTime, NotificationNo) VALUES (1, ?, 'PO/12', ?, 'CH/7', ?, 'AC-01', 'Steel', "
                              "'7318', 'Rs. One Only', ?, '10:15:30', ?, '16:45:00', '23/2026')"),
               {kDoc, QDate(2026, 3, 30), QDate(2026, 3, 31), QDate(2026, 4, 1), QDate(2026, 4, 1)});
    else
        c.exec(QStringLiteral("INSERT INTO TAB_II (TABSrNo, DocID) VALUES (1, ?)"), {kDoc});
}

void fill(const DbConn& c)
{
    // The new year's invoice types, their account the new year's "Cash"
    // (1); Acme is the bench's.
    bench::addAccount(c, 12, QStringLiteral("Acme"), QStringLiteral("Customer"));
    bench::addCustomer(c, 41, QStringLiteral("Acme"), QStringLiteral("Road"));
    bench::addLocation(c, QStringLiteral("Godown"));
    // This is only the head of the template, and no rows of it are stored here. Its 20 rows come
    // from the filler that main installs, which reads the name from this table.
    c.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (31, 'Big', 'ACTIVE')"));
    // The ids 500 and 501 are repeated in the loop in main and must be changed in both places.
    fill(c, QStringLiteral("II"), 500);
    fill(c, QStringLiteral("EII"), 501);

    // A sales return of as many lines: each line's posting on its item's
    // account, the customer's for their sum.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // Unlike the invoices, the return names no charge template and has no rows in DocCharges; its
    // postings are those of the lines and one for the customer.
    c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                          "DocDate, Version, PartyID, DocPrcCatID, DueDate, RefDate, RefNo) "
                          "VALUES (?, 'SR', '', '3', '', '/', ?, 1, 41, 0, ?, ?, 'R-1')"),
           {kReturn, QDate(2026, 4, 1), QDate(2026, 5, 1), QDate(2026, 4, 1)});
    bench::insertLines(c, QStringLiteral("SR"), kReturn, kLines, QStringLiteral("IN"));
    // The lines are debited here, where the invoices credit them, because goods come back: 10 for
    // each line.
    c.exec(n.arg(kLines) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, "
                                          "AccID, AccSign, RecnlFlg, Remark, RegColName, RegSign) SELECT 'SR', %1, i, '', "
                                          "1 + i % 300, 'Item', 10, 401, 'Dr', '0', '', '', '' FROM n")
                               .arg(kReturn));
    // The customer is credited with 10 * 2000 = 20000 at full size, so the debits and the credit
    // of the return balance.
    c.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                          "AccSign, RecnlFlg, Remark, RegColName, RegSign) "
                          "VALUES ('SR', ?, 0, '', 0, 'Grand Total', ?, 12, 'Cr', '0', '', '', '')"),
           {kReturn, 10 * kLines});
    c.exec(QStringLiteral("INSERT INTO TAB_SR (TABSrNo, DocID, PartyCode) VALUES (1, ?, '')"), {kReturn});

    // A challan issued of as many lines: no amounts, no postings.
    c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                          "DocDate, Version, PartyID, DocPrcCatID, DueDate, RefDate, RefNo) "
                          "VALUES (?, 'CBI', '', '4', '', '/', ?, 1, 41, 0, ?, ?, 'C-1')"),
           {kChallan, QDate(2026, 4, 1), QDate(2026, 5, 1), QDate(2026, 4, 1)});
    // The lines go out, as on an invoice, but nothing is posted for them, so the opening of the
    // challan shows the cost of header and lines without charges or postings.
    bench::insertLines(c, QStringLiteral("CBI"), kChallan, kLines, QStringLiteral("OUT"));
    c.exec(QStringLiteral("INSERT INTO TAB_CBI (TABSrNo, DocID, PartyCode) VALUES (1, ?, '')"), {kChallan});
    // Run after all the documents are in, so that the planner knows the real sizes of the tables
    // when the reads below choose their indexes.
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "ColVals", "DocCharges"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// A stored document's form as its opener makes it (members, load, caption,
// shown), best of three; rows: its line grid's rows.
template <typename Form>
double shownMs(qint64 id, const QString& DocSName, int& rows)
{
    // Form needs a default constructor and a line grid named IG. It is built and destroyed inside
    // the timed call, so both are in the figure and no run finds a grid the one before has filled.
    // The row count comes from the last run.
    return bench::timeMs(
        [&] {
            Form f;
            bench::showStored(f, id, DocSName, QStringLiteral("Editing record to ") + DocSName + QStringLiteral(" ..."));
            rows = f.IG->model().Rows();
        },
        3);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Opening a stored invoice and excise invoice of %1 lines, %2 charge rows").arg(kLines).arg(kChargeRows));
    // Has to be installed before the first document is opened, because the charge rows of template
    // 31 come from nowhere else. It captures nothing, so it can outlive the scope it was written
    // in.
    setChargeGridFiller([](const DbConn& c, qint64 id, bool, ItemGridModel& IC) -> std::optional<QString> {
        const QVariant name = c.scalar(QStringLiteral("SELECT TemplateName FROM TAB_Charges WHERE TabSrNo = ?"), {id});
        // An unknown template gives no name, and the filler then returns nothing and leaves the
        // grid as it was.
        if (name.isNull()) return std::nullopt;
        for (int r = 1; r <= kChargeRows; ++r) {
            // The grid already has its row 1, so rows are added from the second on; adding one for
            // r = 1 as well would leave a row too many.
            if (r > 1) IC.AddRow(r);
            IC.setTextMatrix(r, 0, chargeName(r));
            // The name goes into the cell and into its tag, the kind with its formula into the tag
            // of column 1, and the register column with its rounding into the tag of column 2. The
            // last, Tax#N(2), agrees with RegColName and RoundOff in the stored DocCharges rows.
            IC.setCellTag(r, 0, chargeName(r));
            IC.setCellTag(r, 1, chargeKind(r));
            IC.setCellTag(r, 2, QStringLiteral("Tax#N(2)"));
            IC.setTextMatrix(r, 1, QStringLiteral("1"));
        }
        return name.toString();
    });
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createYear();
        // All the documents are stored before the first timing, so none of the figures includes an
        // insert.
        fill(c);
        const QString name = env.backendName();

        // The sales invoice, then the excise invoice.
        for (const auto& [code, kDoc] : {std::pair{QStringLiteral("II"), qint64(500)},
                                         std::pair{QStringLiteral("EII"), qint64(501)}}) {
            const bench::ShownLoad shown = bench::loadShown(c, code, kDoc, QSize(800, 600));
            // A reference into shown, not a copy, so it is good until the end of this turn of the
            // loop.
            const LoadPhases& best = shown.best;
            bench::printFigure(name, QStringLiteral("%1: open into the shown grids (%2 rows, total %3)").arg(code).arg(shown.lines).arg(shown.total),
                               shown.ms, QStringLiteral("ms"));
            // The invoice form itself, as its opener makes it: members, load,
            // caption, shown.
            bench::workInBenchYear();
            QString formTotal;
            const double form = bench::timeMs(
                [&] {
                    // The cast gives the two branches a common type: frmII* and frmEII* do not
                    // convert to each other, but both convert to a pointer to their base. The form
                    // is made inside the timed call, so its construction counts and the pointer
                    // frees it at the end of each run.
                    std::unique_ptr<TradeDocForm> made(code == u"II" ? static_cast<TradeDocForm*>(new frmII)
                                                                     : new frmEII);
                    bench::showStored(*made, kDoc, code, QStringLiteral("Editing record to Invoice ..."));
                    // Read from the box after the form is shown, so that the printed figure also
                    // tells whether the totals were worked out.
                    formTotal = made->txtGrandTotal->text();
                },
                3);
            bench::printFigure(name, QStringLiteral("frm%1 opened and shown (total %2)").arg(code, formTotal), form,
                               QStringLiteral("ms"));
            // The phases are those of loadShown, not of the form timed just above, so they should
            // be set against the first figure.
            bench::printPhases(name, {{QStringLiteral("header"), best.header},
                                      {QStringLiteral("lines read and filled"), best.lines},
                                      {QStringLiteral("charges"), best.charges},
                                      {QStringLiteral("postings"), best.postings},
                                      {QStringLiteral("line formulas"), best.formulas},
                                      {QStringLiteral("charge totals"), best.totals}});

            // Each statement has one question mark, which takes the id of the invoice of this
            // turn.
            auto bare = [&](const QString& sql) { return bench::bareReadMs(c, sql, {kDoc}, 3); };
            const double bareHeader = bare(QStringLiteral("SELECT * FROM TAB_DOCHdr WHERE TABSrNo = ?"));
            const double bareLines = bare(QStringLiteral("SELECT * FROM ColVals WHERE DocID = ? ORDER BY SrNo"));
            const double bareCharges = bare(QStringLiteral("SELECT * FROM DocCharges WHERE DocID = ? ORDER BY RowSrNo"));
            // The order puts the empty charge type first: the grand total with number 0, then the
            // lines from 1, then the 18 tax rows of type V.
            const double barePostings = bare(QStringLiteral("SELECT * FROM ACCPST WHERE DocID = ? ORDER BY ChargeType, SrNo"));
            bench::printBare(name, {{QStringLiteral("header"), bareHeader},
                                    {QStringLiteral("lines"), bareLines},
                                    {QStringLiteral("charges"), bareCharges},
                                    {QStringLiteral("postings"), barePostings}});
            // The sum covers four tables. The extension row of the excise invoice is not in it,
            // which matters little beside some 4000 rows of lines and postings.
            const double bareAll = bareHeader + bareLines + bareCharges + barePostings;
            // An opening of 60 ms over bare reads of 12 ms prints 5: the grids, the formulas and
            // the totals then cost four times the reading.
            bench::printRatio(name, code + QStringLiteral(": open / bare SELECTs"), shown.ms / bareAll);
            bench::printRatio(name, code + QStringLiteral(": lines phase / bare lines"), shown.last.lines / bareLines);
        }
        // The sales return's form, opened the same way.
        int returnLines = 0;
        const double returnForm = shownMs<frmSR>(kReturn, QStringLiteral("SR"), returnLines);
        bench::printFigure(name, QStringLiteral("frmSR opened and shown (%1 rows)").arg(returnLines), returnForm,
                           QStringLiteral("ms"));
        // Only SQLite is held to the limit. The row count is part of the target, so a form that
        // opens fast without its lines misses it: at full size the grid must show at least 2001
        // rows.
        if (b == Backend::SQLite)
            bench::printTargets(name, QStringLiteral("return opened < 200 ms"), returnForm < 200 && returnLines > kLines);

        // The challan issued: its form as the browser opens it, then the
        // loader's phases beside the bare SELECTs of its rows.
        int challanLines = 0;
        // The form type, the id and the short name must belong together, as the name decides which
        // stored document the form reads.
        const double challanForm = shownMs<frmCBI>(kChallan, QStringLiteral("CBI"), challanLines);
        bench::printFigure(name, QStringLiteral("frmCBI opened and shown (%1 rows)").arg(challanLines), challanForm,
                           QStringLiteral("ms"));
        // The loader writes into phases through the pointer given to it, and best keeps a copy of
        // the fastest run.
        LoadPhases phases, best;
        double bestMs = -1;
        for (int run = 0; run < 3; ++run) {
            // Grids, number box and fields are new in each run, so the loader meets empty grids
            // each time. They are declared before the document that works on them and are
            // therefore destroyed after it.
            ItemGrid IG, IC;
            NumberBox number;
            NoFields fields;
            TradeDocument doc(TradeDocKinds::get(QStringLiteral("CBI")), QStringLiteral("CBI"), kChallan, false,
                              IG.model(), IC.model(), fields, number);
            // The lists are set before the load and outside the clock, so their cost is not in the
            // figure.
            SetLists(doc, c, 123, 6000);
            // The last two dates span the year from 1 April 2026 to 31 March 2027. The stored
            // challan is dated on its first day and so lies within it.
            DocumentLoader loader(c, QDate(2026, 4, 10), QDate(2026, 4, 1), QDate(2027, 3, 31));
            loader.setPhases(&phases);
            QElapsedTimer t;
            // The clock starts once the document and the loader stand ready, so it measures
            // loadSaved alone. The form timing above also holds construction, showing and
            // destruction, which is why the two figures differ.
            t.start();
            loader.loadSaved(doc);
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            // Time and phases are taken over together, so the printed phases belong to the run
            // whose time is printed, not to a mix of the three.
            if (bestMs < 0 || ms < bestMs) {
                bestMs = ms;
                best = phases;
            }
        }
        bench::printFigure(name, QStringLiteral("CBI: loaded into plain grids"), bestMs, QStringLiteral("ms"));
        // Header and lines are enough here, as the challan was stored without charges and
        // postings.
        bench::printPhases(name, {{QStringLiteral("header"), best.header}, {QStringLiteral("lines read and filled"), best.lines}});
        auto bareChallan = [&](const QString& sql) { return bench::bareReadMs(c, sql, {kChallan}, 3); };
        const double challanHeader = bareChallan(QStringLiteral("SELECT * FROM TAB_DOCHdr WHERE TABSrNo = ?"));
        const double challanRows = bareChallan(QStringLiteral("SELECT * FROM ColVals WHERE DocID = ? ORDER BY SrNo"));
        const double challanExtension = bareChallan(QStringLiteral("SELECT * FROM TAB_CBI WHERE DocID = ?"));
        bench::printBare(name, {{QStringLiteral("header"), challanHeader},
                                {QStringLiteral("lines"), challanRows},
                                {QStringLiteral("extension row"), challanExtension}});
        // Here the extension row is part of the sum, unlike in the ratio for the invoices, so the
        // two ratios are not built alike.
        bench::printRatio(name, QStringLiteral("CBI: load / bare SELECTs"),
                          bestMs / (challanHeader + challanRows + challanExtension));
        bench::printRatio(name, QStringLiteral("CBI: lines phase / bare lines"), best.lines / challanRows);
        // The same rule as for the return: a time under 200 ms counts only when the grid holds
        // more rows than were stored as lines.
        if (b == Backend::SQLite)
            bench::printTargets(name, QStringLiteral("challan opened < 200 ms"),
                                challanForm < 200 && challanLines > kLines);
    }
    // An empty function takes the filler out again, after the last form and loader that could call
    // it are gone.
    setChargeGridFiller({});
    return bench::exitStatus();
}
