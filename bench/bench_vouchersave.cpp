// The save of a new payment of 500 lines from a bank account, the cheque
// columns filled: from the save's call to the commit, its phases beside
// the same header, extension, posting and cheque rows inserted bare, one
// prepared INSERT each, in one transaction; then a re-save of it. Then
// the same for a cash deposit and a bank transfer of 500 lines, 50 of them
// settling bills of a customer's account of 10,000 open bills, beside the
// bare header, extension, posting and pair rows.
// "--quick": a small voucher, only to show that it runs; no target judged.
#include "AmountAdjustment.h"
#include "BenchHarness.h"
#include "DocumentBench.h"
#include "ItemGridModel.h"
#include "PickListForms.h"
#include "QuietView.h"
#include "RunState.h"
#include "Transaction.h"
#include "VoucherDocument.h"
#include "VoucherLists.h"
#include "VoucherLoader.h"
#include "VoucherSave.h"

#include <QApplication>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::vouchers;

namespace {

// The payment is saved new and then re-saved under this id. The contra vouchers count on from it
// in steps of 100.
constexpr qint64 kDoc = 500;
// The limit in milliseconds covers the whole save call, while the ratio compares only the writes
// from BEGIN to COMMIT with the bare INSERTs.
constexpr double kTargetMs = 200;
constexpr double kTargetRatio = 1.5;
constexpr qint64 kCustomer = 8;
// Must cover every bill the contra vouchers settle. Ten vouchers of 50 reach up to bill 800 in a
// full run, and ten of 5 up to bill 80 in a quick one.
const int kBills = bench::size(10000, 200);
// Must not exceed the number of lines of a voucher, as these are its first lines.
const int kAllocating = bench::size(50, 5);

// The lines of a payment on Rent, cheques filled; of a contra voucher on
// Cash, the first allocating ones on the customer.
void fillGrid(ItemGridModel& IG, int lines, int onCustomer = 0)
{
    // Gives a column's position by its name; a negative one means the grid has no such column.
    auto col = [&](const char* n) { return IG.ColPos(QString::fromLatin1(n)); };
    for (int r = 1; r <= lines; ++r) {
        // Rows are added only where the grid is too short. A re-save thus overwrites the lines it
        // has loaded instead of adding a second set.
        if (r > IG.Rows()) IG.AddRow(IG.Rows() + 1);
        IG.setTextMatrix(r, 0, QString::number(r));
        const bool customer = r <= onCustomer;
        // The row's data is the account id and must match the name set next: 7 for Rent, 8 for the
        // customer, 1 for Cash. Zero in onCustomer means a payment. With 50, rows 1 to 50 go to
        // the customer and row 51 onwards to Cash.
        IG.setRowData(r, onCustomer == 0 ? 7 : customer ? qint32(kCustomer) : 1);
        IG.setTextMatrix(r, col("Account"), onCustomer == 0 ? QStringLiteral("Rent")
                                            : customer      ? QStringLiteral("Gopal Traders")
                                                            : QStringLiteral("Cash"));
        IG.setTextMatrix(r, col("Amount"), QStringLiteral("125.00"));
        IG.setTextMatrix(r, col("Narration"), QStringLiteral("Bill %1").arg(r));
        IG.setTextMatrix(r, col("Remark"), QStringLiteral("paid"));
        // A grid without cheque columns is finished here; writing on would use a negative column.
        if (col("ChequeNo") < 0) continue;
        IG.setTextMatrix(r, col("ChequeNo"), QStringLiteral("CH%1").arg(r));
        // Entered as text with the day first; the bare INSERTs bind the same day, 1 April 2026.
        IG.setTextMatrix(r, col("ChequeDate"), QStringLiteral("01/04/2026"));
        IG.setTextMatrix(r, col("BankName"), QStringLiteral("State Bank"));
        IG.setTextMatrix(r, col("Branch"), QStringLiteral("Camp"));
        IG.setTextMatrix(r, col("DrawnOn"), QStringLiteral("Pune"));
    }
}

// The adjustments' hook, the time of its writes inside the save kept.
class TimedSettlement : public documents::AmountSettlement {
public:
    bool allowed(const documents::AmountLine& l) override { return real.allowed(l); }
    void offer(const documents::AmountLine& l) override { real.offer(l); }
    // Runs inside the save being timed. The time is overwritten by each save, not added up, so
    // main has to read it before the next one starts.
    void writePending(const DbConn& conn, qint64 DocID, const documents::LineKeys& keys) override
    {
        QElapsedTimer t;
        t.start();
        real.writePending(conn, DocID, keys);
        ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    }
    void discardPending(qint64 DocID) override { real.discardPending(DocID); }
    // Does the real work behind each call. It is public because main puts the pending settlements
    // straight into its store.
    documents::AmountAdjustments real;
    double ms = 0;
};

}  // namespace

// Each backend goes through the payment first: new, re-saved, then bare. Only then are the
// customer and the open bills added and the two contra kinds timed, so the payment's figures are
// not affected by the bills. A refused save is printed and makes the run fail, but does not end
// it.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool quick = bench::quick();
    const int lines = bench::size(500, 20);
    bench::printHeader(QStringLiteral("Saving a new payment of %1 lines from the bank, cheques filled%2")
                           .arg(lines)
                           .arg(quick ? QStringLiteral(" (quick)") : QString()));
    bench::workInBenchYear();
    // Records refused or incomplete saves; missed time limits go through printTargets() instead.
    bool allMet = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createYear();
        bench::addAccount(c, 6, QStringLiteral("State Bank"), QStringLiteral("Bank"), QStringLiteral("Bank Accounts"));
        bench::addAccount(c, 7, QStringLiteral("Rent"), QStringLiteral("Indirect Expense"), QStringLiteral("Indirect Expenses"));
        const QString name = env.backendName();
        bench::QuietView view;

        // Builds a fresh grid and document for each call and returns the milliseconds of the save
        // alone; loading and filling happen before the timer starts. The result comes back through
        // out. The version counts only for a re-save, so the 1 passed with the new payment has no
        // effect.
        auto saveOnce = [&](bool add, qint64 version, documents::SaveResult& out) {
            ItemGridModel IG;
            IG.InitNewGrid();
            PlainDocNoBox number;
            NoFieldRows fields;
            VoucherDocument doc(VoucherKinds::get(QStringLiteral("PAY")), QStringLiteral("PAY"), kDoc, add, IG, fields,
                                number);
            SetLists(doc, c, 123);
            VoucherLoader loader(c, QDate(2026, 4, 10), QDate(2026, 4, 1), QDate(2027, 3, 31));
            if (add) loader.loadNew(doc);
            else loader.loadSaved(doc);
            // Set after loading, because the header belongs to what the loader has just prepared.
            // The account id is held as text.
            doc.header().headerAccount = {QStringLiteral("6"), QStringLiteral("State Bank")};
            if (!add) doc.header().version = version;
            fillGrid(IG, lines);
            QElapsedTimer t;
            t.start();
            out = VoucherSave::save(doc, view, c, QStringLiteral("Bench"));
            return static_cast<double>(t.nsecsElapsed()) / 1e6;
        };
        documents::SaveResult first, again;
        const double newMs = saveOnce(true, 1, first);
        // Without a stored payment there is nothing to re-save or compare, so the backend is left.
        // The settlement hook is not installed yet at this point, so nothing has to be undone.
        if (!first.ok) {
            bench::printFigure(name, QStringLiteral("the save was refused: ") + first.reason, 0, QStringLiteral("ms"));
            allMet = false;
            continue;
        }
        bench::printFigure(name, QStringLiteral("new payment saved"), newMs, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  phase: checks, lines read, ids"), first.prepareMs, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  phase: BEGIN to COMMIT"), first.writesMs, QStringLiteral("ms"));
        // Depends on the first call having stored the payment under kDoc. A refusal here is noted,
        // but the rest still runs.
        const double resaveMs = saveOnce(false, 2, again);
        bench::printFigure(name, QStringLiteral("re-saved%1").arg(again.ok ? QString() : QStringLiteral(" (refused)")),
                           resaveMs, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  phase: BEGIN to COMMIT"), again.writesMs, QStringLiteral("ms"));
        if (!again.ok) allMet = false;

        // The same rows inserted bare under another document id.
        const double bare = bench::timeMs([&] {
            // Static, so that each repetition writes a document of its own: 10001, 10002 and so
            // on, going on over the backends too.
            static qint64 id = 10000;
            ++id;
            TransactionScope tx(c);
            c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                  "DocNoSepChar, DocDate, Version, PartyID, AccID, DueDate, RefDate, RefNo) VALUES "
                                  "(?, 'PAY', '', ?, '', '/', ?, 1, NULL, 6, ?, ?, '')"),
                   {id, id, QDate(2026, 4, 10), QDate(2026, 4, 10), QDate(2026, 4, 10)});
            c.exec(QStringLiteral("INSERT INTO TAB_PAY (TABSrNo, DocID) VALUES (?, ?)"), {id, id});
            // Both statements are prepared once and bound again for each line. The values are
            // bound by position, so the calls below must keep the order of the question marks.
            QSqlQuery p(c.db());
            p.prepare(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, ChargeType, SrNo, NarrID, Narration, Amount, "
                                     "AccID, AccSign, RecnlFlg, Remark) VALUES ('PAY', ?, '', ?, 0, ?, 125, 7, 'Dr', "
                                     "'0', 'paid')"));
            QSqlQuery q(c.db());
            q.prepare(QStringLiteral("INSERT INTO Cheques (ChequeID, DocID, SrNo, ChequeNo, ChequeDate, BankName, Branch, "
                                     "Amount, DrawnOn, InvSign) VALUES (?, ?, ?, ?, ?, 'State Bank', 'Camp', 125, "
                                     "'Pune', 'OUT')"));
            for (int r = 1; r <= lines; ++r) {
                p.addBindValue(id);
                p.addBindValue(r);
                p.addBindValue(QStringLiteral("Bill %1").arg(r));
                p.exec();
                // Makes the cheque ids unique over the repetitions: document 10001 uses 10001001
                // to 10001500. This holds as long as a voucher has fewer than 1,000 lines.
                q.addBindValue(id * 1000 + r);
                q.addBindValue(id);
                q.addBindValue(r);
                q.addBindValue(QStringLiteral("CH%1").arg(r));
                q.addBindValue(QDate(2026, 4, 1));
                q.exec();
            }
            tx.commit();
        });
        bench::printFigure(name, QStringLiteral("  bare: the same rows, prepared INSERTs"), bare, QStringLiteral("ms"));
        // Compares like with like: checks and reading of lines before BEGIN are left out, as the
        // bare block has none.
        bench::printRatio(name, QStringLiteral("writes / bare INSERTs"), first.writesMs / bare);
        bench::printRatio(name, QStringLiteral("re-save writes / bare INSERTs"), again.writesMs / bare);
        // The new save is judged by its full time, the re-save by its writes against the bare
        // ones.
        if (b == Backend::SQLite)
            bench::printTargets(name, QStringLiteral("save < %1 ms, re-save writes <= %2 x bare").arg(kTargetMs).arg(kTargetRatio),
                                newMs < kTargetMs && again.writesMs / bare <= kTargetRatio);

        // The contra kinds: a customer's account of open bills, some lines
        // of each voucher settling one of them.
        const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
        // The customer is needed before the bills and the contra lines that name it.
        bench::addAccount(c, kCustomer, QStringLiteral("Gopal Traders"), QStringLiteral("Customer"),
                          QStringLiteral("Sundry Debtors"));
        // Bill i is posting 1 of document 100000 + i, a debit of 1,000. The %1 in n takes the
        // number of bills, the one in this literal the customer.
        c.exec(n.arg(kBills) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, "
                                              "Amount, AccID, AccSign, RecnlFlg, Remark) SELECT 'II', 100000 + i, 1, '', "
                                              "30, 'Bill', 1000, %1, 'Dr', '0', '' FROM n")
                                   .arg(kCustomer));
        // The bills have changed the table's size greatly, so the planner's statistics are renewed
        // before the saves are timed.
        c.exec(QStringLiteral("ANALYZE ACCPST"));
        TimedSettlement hook;
        // Installs a pointer to a local of this loop pass, so it has to be taken out again before
        // the pass ends.
        documents::installAmountSettlement(&hook);
        // Runs on over both kinds: the cash deposits get 600 to 1000, the bank transfers 1100 to
        // 1500. No id is used twice.
        qint64 docId = kDoc;
        for (const QString &kind : {QStringLiteral("CD"), QStringLiteral("BT")}) {
            // The best of five new vouchers, each settling its own bills.
            double ms = -1, pendingMs = 0;
            documents::SaveResult saved;
            int pairs = 0;
            for (int run = 0; run < 5; ++run) {
                // A step of 100 raises docId / 100 by one, which moves the voucher on to the next
                // block of bills.
                docId += 100;
                ItemGridModel IG;
                IG.InitNewGrid();
                PlainDocNoBox number;
                NoFieldRows fields;
                VoucherDocument doc(VoucherKinds::get(kind), kind, docId, true, IG, fields, number);
                SetLists(doc, c, 123);
                VoucherLoader(c, QDate(2026, 4, 10), QDate(2026, 4, 1), QDate(2027, 3, 31)).loadNew(doc);
                doc.header().headerAccount = {QStringLiteral("6"), QStringLiteral("State Bank")};
                fillGrid(IG, lines, kAllocating);
                // Gives the new rows their keys. The settlements below are stored under RowKey(),
                // so this must come after the grid is filled and before they are put.
                doc.keyNewLines();
                // Document 600 gives 100000 + 6 * 50 = 100300, so its lines settle bills 100301 to
                // 100350, and document 700 starts at 100351. No two vouchers share a bill.
                const int firstBill = 100000 + (docId / 100) * kAllocating;
                // Leaves one pending settlement per line: 50 of a bill of 1,000, less than the
                // line's own 125. The save writes them through the hook's writePending().
                for (int r = 1; r <= kAllocating; ++r)
                    hook.real.store().put(docId, IG.RowKey(r), {kCustomer, {{{firstBill + r, 1}, Decimal(50)}}});
                QElapsedTimer t;
                t.start();
                const documents::SaveResult one = VoucherSave::save(doc, view, c, QStringLiteral("Bench"));
                const double runMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
                // Counts only the links that start from this voucher, one for each settling line.
                pairs = c.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCAccLinks WHERE DocID = ?"), {docId}).toInt();
                // A failed or short run ends the series at once. Its result is kept in saved, even
                // over a good earlier run, so that the check after the loop sees the failure.
                if (!one.ok || pairs != kAllocating) {
                    saved = one;
                    break;
                }
                // The settlement's time is taken with the fastest run, since the next save
                // overwrites it in the hook.
                if (ms < 0 || runMs < ms) {
                    ms = runMs;
                    saved = one;
                    pendingMs = hook.ms;
                }
            }
            // Both conditions are needed: a save can succeed and still have written too few pairs.
            // The loop then goes on with the next kind, so the hook is still removed at the end of
            // the pass.
            if (!saved.ok || pairs != kAllocating) {
                bench::printFigure(name, kind + QStringLiteral(" save refused or short: ") + saved.reason, pairs,
                                   QStringLiteral("pairs"));
                allMet = false;
                continue;
            }
            bench::printFigure(name, QStringLiteral("new %1 saved, %2 lines settling").arg(kind).arg(kAllocating), ms,
                               QStringLiteral("ms"));
            bench::printFigure(name, QStringLiteral("  phase: checks, lines read, ids"), saved.prepareMs,
                               QStringLiteral("ms"));
            bench::printFigure(name, QStringLiteral("  phase: BEGIN to COMMIT"), saved.writesMs, QStringLiteral("ms"));
            bench::printFigure(name, QStringLiteral("    of it: the settlement's pairs and checks"), pendingMs,
                               QStringLiteral("ms"));
            const double bareContra = bench::timeMs([&] {
                // Starts apart from the ids of the bare payment. Both kinds share this counter,
                // because they run the same lambda.
                static qint64 id = 20000;
                ++id;
                TransactionScope tx(c);
                c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                      "DocNoSepChar, DocDate, Version, PartyID, AccID, DocPrcCatID, ConsineeName, "
                                      "ConsineeAddress, PaymentTerms, DeliveryTerms, DeliveredThru, Destination, DueDate, "
                                      "RefDate, RefNo) VALUES (?, ?, '', ?, '', '/', ?, 1, NULL, 6, NULL, NULL, NULL, "
                                      "NULL, NULL, NULL, NULL, ?, ?, '')"),
                       {id, kind, id, QDate(2026, 4, 10), QDate(2026, 4, 10), QDate(2026, 4, 10)});
                // A table's name cannot be bound as a value, so the kind is joined into the text;
                // it comes from the two literals of the loop.
                c.exec(QStringLiteral("INSERT INTO TAB_") + kind + QStringLiteral(" (TABSrNo, DocID) VALUES (?, ?)"),
                       {id, id});
                QSqlQuery p(c.db());
                p.prepare(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, ChargeType, SrNo, NarrID, Narration, "
                                         "Amount, AccID, AccSign, RecnlFlg, Remark) VALUES (?, ?, '', ?, 0, ?, 125, ?, "
                                         "'Cr', '0', 'paid')"));
                QSqlQuery l(c.db());
                l.prepare(QStringLiteral("INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, NarrID, Amount) "
                                         "VALUES (?, ?, ?, ?, 0, 50)"));
                for (int r = 0; r <= lines; ++r) {
                    p.addBindValue(kind);
                    p.addBindValue(id);
                    p.addBindValue(r);
                    p.addBindValue(QStringLiteral("Bill %1").arg(r));
                    p.addBindValue(r == 0 ? 6 : r <= kAllocating ? kCustomer : 1);
                    p.exec();
                    // Only the customer's lines have a link; the bank's posting and the Cash lines
                    // end here.
                    if (r == 0 || r > kAllocating) continue;
                    for (const auto& [a, b] : {std::pair{id, qint64(100000 + r)}, std::pair{qint64(100000 + r), id}}) {
                        l.addBindValue(a);
                        l.addBindValue(a == id ? r : 1);
                        l.addBindValue(b);
                        l.addBindValue(a == id ? 1 : r);
                        l.exec();
                    }
                }
                tx.commit();
            }, 5);
            bench::printFigure(name, QStringLiteral("  bare: the same rows, prepared INSERTs"), bareContra,
                               QStringLiteral("ms"));
            // Again only the time from BEGIN to COMMIT, which includes the settlement's writes
            // just as the bare block includes its links.
            const double ratio = saved.writesMs / bareContra;
            bench::printRatio(name, kind + QStringLiteral(" writes / bare INSERTs"), ratio);
            if (b == Backend::SQLite)
                bench::printTargets(name,
                                    QStringLiteral("%1 save < %2 ms, writes <= %3 x bare").arg(kind).arg(kTargetMs).arg(kTargetRatio),
                                    ms < kTargetMs && ratio <= kTargetRatio);
        }
        // Reached after a refused kind as well. The hook dies with this pass, so the global
        // pointer must not keep its address.
        documents::installAmountSettlement(nullptr);
    }
    // Passes on whether a save was refused or incomplete, which the printed targets alone would
    // not show.
    return bench::exitStatus(!allMet);
}
