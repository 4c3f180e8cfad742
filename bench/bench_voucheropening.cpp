// The opening of a stored payment of 2,000 lines from a bank account, a
// cheque on every line, into its shown form: from the opener's call to the
// form shown, its phases beside the bare SELECTs of the same rows. Then a
// stored bank transfer of 500 lines, its bank's details shown.
// "--quick": a small voucher, only to show that it runs; no target judged.
#include "BenchHarness.h"
#include "DocumentBench.h"
#include "ItemGrid.h"
#include "PickListForms.h"
#include "RunState.h"
#include "VoucherDocument.h"
#include "VoucherForm.h"
#include "VoucherLists.h"
#include "VoucherLoader.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::vouchers;

namespace {

// The document ids tie the stored rows together: header, postings, cheques and extension row of a
// voucher all carry the same one.
constexpr qint64 kDoc = 500;
constexpr qint64 kTransfer = 600;
// Upper limits in milliseconds for the opened forms, judged on SQLite only.
constexpr double kTargetMs = 150;
constexpr double kTransferTargetMs = 100;

// Stores both vouchers directly as rows, without the save code, so the bench measures opening
// alone. In each, posting 0 is the bank's side and postings 1 and up are the lines, with the
// opposite sign and the same total. The transfer's size does not depend on the parameter; it has
// its own.
void fill(const DbConn& c, int lines)
{
    bench::addAccount(c, 6, QStringLiteral("State Bank"), QStringLiteral("Bank"), QStringLiteral("Bank Accounts"));
    // Three hundred suppliers paid, one a line in turn.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    c.exec(n.arg(300) + QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, "
                                       "IsSystemAccount, Status, AccGroup) SELECT 100 + i, '', 'Supplier ' || "
                                       "CAST(i AS VARCHAR(10)), 'Liability', 'Supplier', 'N', 'ACTIVE', "
                                       "'Sundry Creditors' FROM n"));
    c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                          "DocDate, Version, ACCID, DueDate, RefDate, RefNo) "
                          "VALUES (?, 'PAY', '', 15, '', '/', ?, 1, 6, ?, ?, 'Batch 4')"),
           {kDoc, QDate(2026, 4, 1), QDate(2026, 5, 1), QDate(2026, 4, 1)});
    // The bank's credit equals the sum of the lines' debits: 2,000 lines of 125 make 250,000.
    c.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, AccSign, "
                          "RecnlFlg, Remark) VALUES ('PAY', ?, 0, '', 0, 'Suppliers paid', ?, 6, 'Cr', '0', '')"),
           {kDoc, 125 * lines});
    // The two %1 markers are filled separately. The one in n takes the number of lines; the last
    // arg() belongs to the second literal alone and puts in the document id.
    c.exec(n.arg(lines) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, "
                                         "AccID, AccSign, RecnlFlg, Remark) SELECT 'PAY', %1, i, '', 0, 'Bill ' || "
                                         "CAST(i AS VARCHAR(10)), 125, 101 + i % 300, 'Dr', '0', 'paid' FROM n")
                              .arg(kDoc));
    // A cheque belongs to its posting through the same DocID and SrNo, so the numbers must run
    // from 1 to lines just as the postings do.
    c.exec(n.arg(lines) + QStringLiteral("INSERT INTO Cheques (ChequeID, DocID, SrNo, ChequeNo, ChequeDate, BankName, "
                                         "Branch, Amount, DrawnOn, InvSign) SELECT i, %1, i, 'CH' || CAST(i AS "
                                         "VARCHAR(10)), '2026-04-01', 'State Bank', 'Camp', 125, 'Pune', 'OUT' FROM n")
                              .arg(kDoc));
    c.exec(QStringLiteral("INSERT INTO TAB_PAY (TABSrNo, DocID) VALUES (1, ?)"), {kDoc});
    // The bank transfer: its lines on the suppliers, the bank's details.
    const int transferLines = bench::size(500, 20);
    // The bank's name here differs on purpose from the account's name, State Bank. Main looks for
    // this longer text in the form, which shows that the details came from this row and not from
    // the account.
    c.exec(QStringLiteral("INSERT INTO TAB_Banks (AccountID, BankName, Branch, AccountNo) VALUES (6, 'State Bank of "
                          "India', 'Camp', '0011-22')"));
    c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                          "DocDate, Version, ACCID, DueDate, RefDate, RefNo) "
                          "VALUES (?, 'BT', '', 3, '', '/', ?, 1, 6, ?, ?, 'Transfer 3')"),
           {kTransfer, QDate(2026, 4, 1), QDate(2026, 5, 1), QDate(2026, 4, 1)});
    // The signs are turned round against the payment: the bank is debited, 62,500 for 500 lines,
    // and the suppliers are credited.
    c.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, AccSign, "
                          "RecnlFlg, Remark) VALUES ('BT', ?, 0, '', 0, 'Moved', ?, 6, 'Dr', '0', '')"),
           {kTransfer, 125 * transferLines});
    c.exec(n.arg(transferLines) +
           QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, AccSign, "
                          "RecnlFlg, Remark) SELECT 'BT', %1, i, '', 0, 'Line ' || CAST(i AS VARCHAR(10)), 125, "
                          "101 + i % 300, 'Cr', '0', '' FROM n")
               .arg(kTransfer));
    c.exec(QStringLiteral("INSERT INTO TAB_BT (TABSrNo, DocID) VALUES (1, ?)"), {kTransfer});
    // Run after all rows are in, so that the query planner has statistics that fit the filled
    // tables.
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "Cheques", "TAB_AccMst", "TAB_Banks"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

}  // namespace

// For each backend the payment is opened three ways: as the whole form, through the loader into a
// bare grid for the phases, and as plain SELECTs to compare with. The transfer then gets the form
// and the SELECTs only. All of them read the rows that fill() stored, and nothing is saved in
// between.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool quick = bench::quick();
    const int lines = bench::size(2000, 50);
    bench::printHeader(QStringLiteral("Opening a stored payment of %1 lines, a cheque on each%2")
                           .arg(lines)
                           .arg(quick ? QStringLiteral(" (quick)") : QString()));
    bench::workInBenchYear();
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createYear();
        fill(c, lines);
        const QString name = env.backendName();

        // The form as its opener makes it: members, load, caption, shown.
        int rows = 0;
        // The form is a local of the timed block, so its construction and destruction are part of
        // the figure. The row count is taken while it lives, and printing it shows that the lines
        // were loaded.
        const double form = bench::timeMs(
            [&] {
                frmPAY f;
                bench::showStored(f, kDoc, QStringLiteral("PAY"), QStringLiteral("Editing record to Payment voucher ..."));
                rows = f.IG->Rows();
            },
            3);
        bench::printFigure(name, QStringLiteral("frmPAY opened and shown (%1 rows)").arg(rows), form,
                           QStringLiteral("ms"));

        // The loader's phases, into a shown grid.
        VoucherLoadPhases phases, best;
        // Negative means no run has been kept yet.
        double bestMs = -1;
        // Two clocks are at work. The printed figure covers the whole block, widgets included; the
        // inner timer covers only loading and showing, and serves to pick the run whose phases are
        // printed. The phases therefore need not add up to the figure.
        const double open = bench::timeMs(
            [&] {
                QWidget w;
                auto* layout = new QVBoxLayout(&w);
                // The grid belongs to w, which is declared first and so destroyed last. The
                // document refers to the grid's model, the field rows and the number box, and goes
                // before all of them.
                auto* IG = new ItemGrid(&w);
                layout->addWidget(IG);
                w.resize(800, 600);
                PlainDocNoBox number;
                NoFieldRows fields;
                VoucherDocument doc(VoucherKinds::get(QStringLiteral("PAY")), QStringLiteral("PAY"), kDoc, false,
                                    IG->model(), fields, number);
                SetLists(doc, c, 123);
                VoucherLoader loader(c, QDate(2026, 4, 10), QDate(2026, 4, 1), QDate(2027, 3, 31));
                // Has to be set before loadSaved(), which is the call being broken down. The
                // phases live outside the block and are used again by the next run, so the best
                // ones are copied out below.
                loader.setPhases(&phases);
                QElapsedTimer t;
                t.start();
                loader.loadSaved(doc);
                w.show();
                // Lets the events that show() has queued be handled within the measured time.
                QCoreApplication::processEvents();
                const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
                // Time and phases are kept together, so the phases printed come from one run and
                // are not a mix of several.
                if (bestMs < 0 || ms < bestMs) {
                    bestMs = ms;
                    best = phases;
                }
            },
            3);
        bench::printFigure(name, QStringLiteral("loaded into a shown grid"), open, QStringLiteral("ms"));
        bench::printPhases(name, {{QStringLiteral("header and narration"), best.header},
                                  {QStringLiteral("lines and cheques read and filled"), best.lines},
                                  {QStringLiteral("extension row"), best.custom}});

        // Reads the rows of the payment with its id bound to the single placeholder of the given
        // SELECT.
        auto bare = [&](const QString& sql) { return bench::bareReadMs(c, sql, {kDoc}, 3); };
        const double bareHeader = bare(QStringLiteral("SELECT * FROM TAB_DOCHdr WHERE TABSrNo = ?"));
        const double barePostings = bare(QStringLiteral("SELECT * FROM ACCPST WHERE DocID = ? ORDER BY SrNo"));
        const double bareCheques = bare(QStringLiteral("SELECT * FROM Cheques WHERE DocID = ? ORDER BY SrNo"));
        bench::printBare(name, {{QStringLiteral("header"), bareHeader},
                                {QStringLiteral("postings"), barePostings},
                                {QStringLiteral("cheques"), bareCheques}});
        // The form is set against all three reads, the lines phase only against postings and
        // cheques, since the header has a phase of its own.
        const double bareAll = bareHeader + barePostings + bareCheques;
        bench::printRatio(name, QStringLiteral("form / bare SELECTs"), form / bareAll);
        bench::printRatio(name, QStringLiteral("lines phase / bare postings and cheques"),
                          best.lines / (barePostings + bareCheques));
        // The other backends print their figures but are not held to the limit.
        if (b == Backend::SQLite)
            bench::printTargets(name, QStringLiteral("form < %1 ms").arg(kTargetMs), form < kTargetMs);

        // The bank transfer as its opener makes it.
        QString shownBank;
        // The bank's name is copied out before the form is destroyed; the target below needs it.
        const double transfer = bench::timeMs(
            [&] {
                frmBT f;
                bench::showStored(f, kTransfer, QStringLiteral("BT"), QStringLiteral("Editing record to Bank transfer ..."));
                rows = f.IG->Rows();
                shownBank = f.txtBankName->text();
            },
            3);
        bench::printFigure(name, QStringLiteral("frmBT opened and shown (%1 rows, %2)").arg(rows).arg(shownBank), transfer,
                           QStringLiteral("ms"));
        // The same reads for the transfer. The bank's row is fetched by account 6 and not by
        // document id, so it needs a call of its own.
        auto bareOf = [&](const QString& sql) { return bench::bareReadMs(c, sql, {kTransfer}, 3); };
        const double bareTransfer = bareOf(QStringLiteral("SELECT * FROM TAB_DOCHdr WHERE TABSrNo = ?")) +
                                    bareOf(QStringLiteral("SELECT * FROM ACCPST WHERE DocID = ? ORDER BY SrNo")) +
                                    bench::bareReadMs(c, QStringLiteral("SELECT * FROM TAB_Banks WHERE AccountID = ?"),
                                                      {6}, 3);
        bench::printFigure(name, QStringLiteral("  bare: header, postings, bank row"), bareTransfer, QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("frmBT / bare SELECTs"), transfer / bareTransfer);
        // Speed alone does not meet this target: a form that opened quickly but without the bank's
        // details would miss it.
        if (b == Backend::SQLite)
            bench::printTargets(name, QStringLiteral("frmBT < %1 ms, details shown").arg(kTransferTargetMs),
                                transfer < kTransferTargetMs && shownBank == u"State Bank of India");
    }
    return bench::exitStatus();
}
