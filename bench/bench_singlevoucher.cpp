// A bank receipt of one counter-account in a year of 1,000,000 postings and
// 100,000 cheques: its opening and its re-save, each beside the bare
// statements it runs, and the receipt's window opened and shown.
// "--quick": a small year, only to show that it runs; no target judged.
#include "BenchHarness.h"
#include "DocumentBench.h"
#include "PickListForms.h"
#include "QuietView.h"
#include "RunState.h"
#include "SingleVoucher.h"
#include "SingleVoucherForm.h"
#include "Transaction.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::vouchers;

namespace {

// Fills a year per backend with bulk statements, then takes one receipt through opening, re-saving
// and its window, timing the first two again as plain SQL. The voucher left by the last opening is
// the one that is checked and re-saved, and its version then starts the count for the bare writes,
// so the stages depend on their order. A receipt that loads wrongly or a refused save fails the
// program apart from the timing targets.
constexpr double kOpenTargetMs = 20, kSaveTargetMs = 30, kRatioTarget = 2;

// Journal-shaped documents of ten postings each, cheques spread over them,
// then the receipt: State Bank debited, Rent credited, its cheque.
qint64 fill(const DbConn& c, int postings, int cheques)
{
    // The numbers 6 and 7 are used as literals by the receipt's header and postings below and by
    // the bare statements in main.
    bench::addAccount(c, 6, QStringLiteral("State Bank"), QStringLiteral("Bank"), QStringLiteral("Bank Accounts"));
    bench::addAccount(c, 7, QStringLiteral("Rent"), QStringLiteral("Indirect Income"), QStringLiteral("Indirect Incomes"));
    // A recursive query that counts from 1 to the given limit, so each table is filled by one
    // INSERT ... SELECT instead of a statement per row.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // Makes accounts 101 to 400, the range the postings reach with 101 + i % 300: i = 299 gives
    // 400, i = 300 gives 101 again.
    c.exec(n.arg(300) + QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, "
                                       "IsSystemAccount, Status, AccGroup) SELECT 100 + i, '', 'Party ' || "
                                       "CAST(i AS VARCHAR(10)), 'Asset', 'Customer', 'N', 'ACTIVE', "
                                       "'Sundry Debtors' FROM n"));
    // 1,000,000 postings make 100,000 documents. The postings should be a multiple of ten, or the
    // last ones would point to a document that has no header.
    const int docs = postings / 10;
    c.exec(n.arg(docs) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                        "DocNoSepChar, DocDate, Version, ACCID, DueDate, RefDate, RefNo) SELECT i, 'JV', "
                                        "'', CAST(i AS VARCHAR(10)), '', '/', '2026-04-01', 1, 6, '2026-04-01', "
                                        "'2026-04-01', '' FROM n"));
    // Integer division groups the postings by ten: i = 1 to 10 go to document 1 with SrNo 0 to 9,
    // i = 11 starts document 2. SrNo 0 is the debit, the other nine are credits.
    c.exec(n.arg(postings) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, "
                                            "Amount, AccID, AccSign, RecnlFlg, Remark) SELECT 'JV', 1 + (i - 1) / 10, "
                                            "(i - 1) % 10, '', 0, 'Line', 125, 101 + i % 300, CASE WHEN (i - 1) % 10 = 0 "
                                            "THEN 'Dr' ELSE 'Cr' END, '0', '' FROM n"));
    // The closing arg(docs) belongs to the second literal alone and fills the modulo; the
    // counter's limit is already set by n.arg(cheques). Cheques go round the documents from 1:
    // with 100,000 of each, every document gets one.
    c.exec(n.arg(cheques) + QStringLiteral("INSERT INTO Cheques (ChequeID, DocID, SrNo, ChequeNo, ChequeDate, BankName, "
                                           "Branch, Amount, DrawnOn, InvSign) SELECT i, 1 + (i - 1) % %1, 1, 'CH' || "
                                           "CAST(i AS VARCHAR(10)), '2026-04-01', 'State Bank', 'Camp', 125, '', 'OUT' "
                                           "FROM n")
                                .arg(docs));
    // The first number after the filled documents, 100,001 at full size, so no posting or cheque
    // made above belongs to the receipt.
    const qint64 id = docs + 1;
    c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                          "DocDate, Version, ACCID, DueDate, RefDate, RefNo) VALUES (?, 'RCTS', '', '1', '', '/', ?, 1, 6, "
                          "?, ?, 'Bill 4')"),
           {id, QDate(2026, 4, 10), QDate(2026, 4, 10), QDate(2026, 4, 10)});
    // The credit to Rent has SrNo 1 and the bank's debit SrNo 0, both 5000, so the receipt
    // balances. The cheque below carries the same amount, and the check after loading expects it.
    c.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, AccSign, "
                          "RecnlFlg, Remark) VALUES ('RCTS', ?, 1, '', 0, 'Rent for April', 5000, 7, 'Cr', '0', ''), "
                          "('RCTS', ?, 0, '', 0, 'Into the bank', 5000, 6, 'Dr', '0', '')"),
           {id, id});
    // ChequeID cheques + 1 is the next free one; the bare save in main finds the cheque by the
    // same sum.
    c.exec(QStringLiteral("INSERT INTO Cheques (ChequeID, DocID, SrNo, ChequeNo, ChequeDate, BankName, Branch, Amount, "
                          "DrawnOn, InvSign) VALUES (?, ?, 1, '004711', ?, 'City Bank', 'Fort', 5000, '', 'IN')"),
           {cheques + 1, id, QDate(2026, 4, 9)});
    c.exec(QStringLiteral("INSERT INTO TAB_RCTS (TABSrNo, DocID) VALUES (1, ?)"), {id});
    // The planner's statistics are gathered after the rows are in, so that index choices rest on
    // the filled tables and not on empty ones.
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "Cheques", "TAB_AccMst", "TAB_RCTS"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
    return id;
}

// Steps through the whole result without reading a value, because a database may produce rows only
// as they are fetched; running the statement alone could leave out most of its cost.
void readAll(const DbConn& c, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = c.exec(sql, binds);
    while (q.next()) {
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool quick = bench::quick();
    const int postings = bench::size(1000000, 20000);
    const int cheques = bench::size(100000, 2000);
    bench::printHeader(QStringLiteral("A bank receipt of one counter-account among %1 postings and %2 cheques%3")
                           .arg(postings)
                           .arg(cheques)
                           .arg(quick ? QStringLiteral(" (quick)") : QString()));
    // Has to come before the dates are read from rs() below, since they are handed to every load.
    bench::workInBenchYear();
    rs().opt.op_var_AmtScale = 2;
    const QDate work = rs().workDate(), start = rs().CurComp.FYStart, end = rs().CurComp.FYEnd;
    // Gathers wrong loads and refused saves over all backends; one that is not available is
    // skipped and does not count as a failure.
    bool failed = false;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createYear();
        const qint64 id = fill(c, postings, cheques);
        const QString name = env.backendName();
        const VoucherKind& kind = VoucherKinds::get(QStringLiteral("RCTS"));

        // The opening, without the window.
        PlainDocNoBox number;
        NoFieldRows fields;
        // Outlives the timed lambda on purpose: the voucher of the last run is used by the check
        // and the re-save. Declared after number and fields, it is destroyed before them.
        std::unique_ptr<SingleVoucher> doc;
        const double open = bench::timeMs(
            [&] {
                // Each run gets a new number box and a new voucher, so none starts from what an
                // earlier one loaded.
                number = PlainDocNoBox();
                doc = std::make_unique<SingleVoucher>(kind, QStringLiteral("RCTS"), id, false, fields, number);
                SingleVoucherRules::loadSaved(*doc, c, work, start, end, 2);
            },
            5);
        // Guards against timing an opening that did not do its work: the cheque must show, the
        // amount must read as fill stored it, and the receipt must be open to editing for the save
        // that follows.
        const bool loaded = doc->values().chequeShown && doc->values().amount == u"5,000.00" && !doc->readOnly();
        bench::printFigure(name, QStringLiteral("receipt opened%1").arg(loaded ? QString() : QStringLiteral(" (WRONG)")),
                           open, QStringLiteral("ms"));
        const QString docMst = QStringLiteral("SELECT * FROM DOCMST WHERE DocSName = ?");
        const double bareOpen = bench::timeMs(
            [&] {
                readAll(c, QStringLiteral("SELECT DOCMST.*, TAB_Charges.* FROM DOCMST LEFT JOIN TAB_Charges ON "
                                          "DOCMST.DefTmplID = TAB_Charges.TabSrNo WHERE DOCMST.DocSName = ?"),
                        {QStringLiteral("RCTS")});
                readAll(c, docMst, {QStringLiteral("RCTS")});
                readAll(c, QStringLiteral("SELECT * FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id});
                // The same DOCMST read for the second time. It counts towards the bare time, so
                // leaving it out would make the ratio look worse.
                readAll(c, docMst, {QStringLiteral("RCTS")});
                readAll(c, QStringLiteral("SELECT H.*, A.Name FROM TAB_DOCHdr H LEFT JOIN TAB_AccMst A ON A.TabSrNo = "
                                          "H.ACCID WHERE H.TABSrNo = ?"),
                        {id});
                readAll(c, QStringLiteral("SELECT TABSrNo FROM TAB_RCTS WHERE DocID = ?"), {id});
                readAll(c, QStringLiteral("SELECT P.*, A.Name FROM ACCPST P LEFT JOIN TAB_AccMst A ON A.TabSrNo = P.AccID "
                                          "WHERE P.DocID = ? ORDER BY P.SrNo"),
                        {id});
                readAll(c, QStringLiteral("SELECT Name, LedgerType FROM TAB_AccMst WHERE TabSrNo = ?"), {6});
                readAll(c, QStringLiteral("SELECT * FROM Cheques WHERE DocID = ? ORDER BY SrNo, ChequeID"), {id});
            },
            5);
        bench::printFigure(name, QStringLiteral("  bare: the same reads"), bareOpen, QStringLiteral("ms"));
        // An opening of 12 ms over bare reads of 8 ms gives 1.5, within the ratio of 2.
        bench::printRatio(name, QStringLiteral("opening / bare reads"), open / bareOpen);

        // The re-save of what was opened, a new amount each time.
        bench::QuietView view;
        int run = 0;
        bool saved = true;
        const double save = bench::timeMs(
            [&] {
                // Raised before use, so the first run saves 6001 and the next 6002; no run saves
                // the amount that is already stored.
                doc->values().amount = QString::number(6000 + ++run);
                // The save stands left of && so that it runs even after an earlier refusal. The
                // other way round, later runs would skip it and the time would shrink.
                saved = SingleVoucherRules::save(*doc, view, c, QStringLiteral("Bench")).ok && saved;
            },
            5);
        bench::printFigure(name, QStringLiteral("receipt re-saved%1").arg(saved ? QString() : QStringLiteral(" (REFUSED)")),
                           save, QStringLiteral("ms"));
        // Read after the timed saves, so it is the version the voucher holds once they are done.
        qint64 version = doc->header().version;
        const double bareSave = bench::timeMs(
            [&] {
                // Looks for another document with the receipt's number; the receipt itself is left
                // out by its TABSrNo, so no row is expected.
                readAll(c, QStringLiteral("SELECT 1 FROM TAB_DOCHdr WHERE DocSName = ? AND DocNoPrefix = '' AND DocNo = '1' "
                                          "AND DocNoSuffix = '' AND TABSrNo <> ?"),
                        {QStringLiteral("RCTS"), id});
                TransactionScope tx(c);
                // Matches on the version as well as the number, the usual form of an optimistic
                // lock. It has to come before the next UPDATE, which sets the version by number
                // alone.
                c.execute(QStringLiteral("UPDATE TAB_DOCHdr SET Version = ? WHERE TABSrNo = ? AND Version = ?"),
                          {version, id, version - 1});
                c.execute(QStringLiteral("UPDATE TAB_DOCHdr SET DocNoPrefix = '', DocNo = '1', DocNoSuffix = '', "
                                         "DocNoSepChar = '/', DocDate = ?, Version = ?, PartyID = NULL, AccID = 6, "
                                         "DueDate = ?, RefDate = ?, RefNo = 'Bill 4' WHERE TABSrNo = ?"),
                          {work, version, work, work, id});
                // The postings are replaced, not updated. The delete must come first, or it would
                // take the new rows with it.
                c.execute(QStringLiteral("DELETE FROM ACCPST WHERE DocSName = 'RCTS' AND DocID = ?"), {id});
                c.execute(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, ChargeType, SrNo, NarrID, Narration, "
                                         "Amount, AccID, AccSign, RecnlFlg, Remark) VALUES ('RCTS', ?, '', 1, 0, 'Rent', "
                                         "6000, 7, 'Cr', '0', ''), ('RCTS', ?, '', 0, 0, 'Bank', 6000, 6, 'Dr', '0', '')"),
                          {id, id});
                // The cheque keeps its row and ChequeID; only its contents are written again.
                c.execute(QStringLiteral("UPDATE Cheques SET DocID = ?, ChequeNo = '004711', ChequeDate = ?, BankName = "
                                         "'City Bank', Branch = 'Fort', Amount = 6000 WHERE ChequeID = ?"),
                          {id, work, cheques + 1});
                // Removes cheques of the receipt other than the one kept. Fill gave it just one,
                // so this costs the search and deletes nothing.
                c.execute(QStringLiteral("DELETE FROM Cheques WHERE DocID = ? AND ChequeID <> ?"), {id, cheques + 1});
                // Inside the timed part, so the cost of making the writes durable is counted too.
                tx.commit();
                // Raised only after the commit: the next run then looks for version - 1, which is
                // what this run stored.
                ++version;
            },
            5);
        bench::printFigure(name, QStringLiteral("  bare: the same writes in one transaction"), bareSave,
                           QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("save / bare writes"), save / bareSave);

        // The window as its opener makes it: members, load, caption, shown.
        const double form = bench::timeMs(
            [&] {
                // Built anew in each run, so the figure holds the form's construction and, at the
                // end of the lambda, its destruction as well as the showing.
                frmRCTS f;
                bench::showStored(f, id, QStringLiteral("RCTS"), QStringLiteral("Editing record to Single-entry receipt ..."));
            },
            3);
        bench::printFigure(name, QStringLiteral("frmRCTS opened and shown"), form, QStringLiteral("ms"));

        failed = failed || !loaded || !saved;
        // All four conditions must hold together: the times must be strictly below their limits,
        // while a ratio of exactly 2 still passes.
        if (b == Backend::SQLite)
            bench::printTargets(name,
                                QStringLiteral("opening < %1 ms, save < %2 ms, each <= %3x its bare statements")
                                    .arg(kOpenTargetMs)
                                    .arg(kSaveTargetMs)
                                    .arg(kRatioTarget),
                                open < kOpenTargetMs && save < kSaveTargetMs && open / bareOpen <= kRatioTarget &&
                                    save / bareSave <= kRatioTarget);
    }
    // Hands over the failures of content gathered in the loop, which the timing targets do not
    // cover.
    return bench::exitStatus(failed);
}
