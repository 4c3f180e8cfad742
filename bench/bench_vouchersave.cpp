// The save of a new payment of 500 lines from a bank account, the cheque
// columns filled: from the save's call to the commit, its phases beside
// the same header, extension, posting and cheque rows inserted bare, one
// prepared INSERT each, in one transaction; then a re-save of it.
// "--quick": a small voucher, only to show that it runs; no target judged.
#include "BenchHarness.h"
#include "ItemGridModel.h"
#include "PickListForms.h"
#include "QuietView.h"
#include "RunState.h"
#include "Transaction.h"
#include "VoucherDocument.h"
#include "VoucherLists.h"
#include "VoucherLoader.h"
#include "VoucherSave.h"
#include "YearSchema.h"
#include "YearTemplate.h"

#include <QApplication>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::vouchers;

namespace {

constexpr qint64 kDoc = 500;
constexpr double kTargetMs = 200;

void fillGrid(ItemGridModel& IG, int lines)
{
    auto col = [&](const char* n) { return IG.ColPos(QString::fromLatin1(n)); };
    for (int r = 1; r <= lines; ++r) {
        if (r > IG.Rows()) IG.AddRow(IG.Rows() + 1);
        IG.setTextMatrix(r, 0, QString::number(r));
        IG.setRowData(r, 7);
        IG.setTextMatrix(r, col("Account"), QStringLiteral("Rent"));
        IG.setTextMatrix(r, col("Amount"), QStringLiteral("125.00"));
        IG.setTextMatrix(r, col("Narration"), QStringLiteral("Bill %1").arg(r));
        IG.setTextMatrix(r, col("Remark"), QStringLiteral("paid"));
        IG.setTextMatrix(r, col("ChequeNo"), QStringLiteral("CH%1").arg(r));
        IG.setTextMatrix(r, col("ChequeDate"), QStringLiteral("01/04/2026"));
        IG.setTextMatrix(r, col("BankName"), QStringLiteral("State Bank"));
        IG.setTextMatrix(r, col("Branch"), QStringLiteral("Camp"));
        IG.setTextMatrix(r, col("DrawnOn"), QStringLiteral("Pune"));
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool quick = bench::quick();
    const int lines = bench::size(500, 20);
    bench::printHeader(QStringLiteral("Saving a new payment of %1 lines from the bank, cheques filled%2")
                           .arg(lines)
                           .arg(quick ? QStringLiteral(" (quick)") : QString()));
    bench::workInBenchYear();
    bool allMet = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        c.executeBatch(YearTemplate::rowsScript());
        c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, "
                              "Status, AccGroup) VALUES (6, '', 'State Bank', 'Asset', 'Bank', 'N', 'ACTIVE', "
                              "'Bank Accounts'), (7, '', 'Rent', 'Asset', 'Indirect Expense', 'N', 'ACTIVE', "
                              "'Indirect Expenses')"));
        const QString name = env.backendName();
        bench::QuietView view;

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
        if (!first.ok) {
            bench::printFigure(name, QStringLiteral("the save was refused: ") + first.reason, 0, QStringLiteral("ms"));
            allMet = false;
            continue;
        }
        bench::printFigure(name, QStringLiteral("new payment saved"), newMs, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  phase: checks, lines read, ids"), first.prepareMs, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  phase: BEGIN to COMMIT"), first.writesMs, QStringLiteral("ms"));
        const double resaveMs = saveOnce(false, 2, again);
        bench::printFigure(name, QStringLiteral("re-saved%1").arg(again.ok ? QString() : QStringLiteral(" (refused)")),
                           resaveMs, QStringLiteral("ms"));

        // The same rows inserted bare under another document id.
        const double bare = bench::timeMs([&] {
            static qint64 id = 10000;
            ++id;
            TransactionScope tx(c);
            c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                  "DocNoSepChar, DocDate, Version, PartyID, AccID, DueDate, RefDate, RefNo) VALUES "
                                  "(?, 'PAY', '', ?, '', '/', ?, 1, NULL, 6, ?, ?, '')"),
                   {id, id, QDate(2026, 4, 10), QDate(2026, 4, 10), QDate(2026, 4, 10)});
            c.exec(QStringLiteral("INSERT INTO TAB_PAY (TABSrNo, DocID) VALUES (?, ?)"), {id, id});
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
        bench::printRatio(name, QStringLiteral("writes / bare INSERTs"), first.writesMs / bare);
        if (!quick && b == Backend::SQLite) {
            const bool met = newMs < kTargetMs;
            allMet = allMet && met;
            bench::printFigure(name, QStringLiteral("target: save < %1 ms: %2").arg(kTargetMs).arg(met ? "met" : "MISSED"),
                               newMs, QStringLiteral("ms"));
        }
    }
    return allMet ? 0 : 1;
}
