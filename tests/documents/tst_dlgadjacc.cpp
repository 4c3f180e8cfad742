#include "AmountAdjustment.h"
#include "BulkInsert.h"
#include "DocumentBrowser.h"
#include "Db.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "ItemGridPager.h"
#include "PickBox.h"
#include "RunState.h"
#include "SavedDocuments.h"
#include "Settlement.h"
#include "SignedInYear.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "VoucherForm.h"
#include "VoucherWindows.h"
#include "Vouchers.h"
#include "dlgAdjAcc.h"

#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace ovik;
using namespace ovik::vouchers;
using documents::AmountAdjustment;
namespace forms = ovik::test;
using namespace modData;

namespace {

const QDate kToday(2026, 6, 15);

// A line as typed: account and amount; every line has the narration 30.
struct Line {
    int acc;
    QString amount;
};

}  // namespace

// Settling voucher lines against the postings of their accounts, through
// the voucher windows and the "Adjust Amount" dialog as a user does it, in
// a year as New Company makes it with a customer's account added.
class TstDlgAdjAcc : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void guard_data();
    void guard();
    void settledSavedAndReopened();
    void totalAboveTheLine();
    void unsavedLeavesNothing_data();
    void unsavedLeavesNothing();
    void linesRenumbered();
    void anotherUserTookTheBill();
    void refusedSettlementRedone();
    void amountAboveTheBalance();
    void settledRowsNotOffered();
    void settledBillCut_data();
    void settledBillCut();
    void settledDocumentDeleted();
    void pages();

private:
    VoucherForm* open(const QString& kind, qint64 id, bool add) { return forms::openOfType<VoucherForm>(c_, kind, kind, id, add); }
    int col(VoucherForm* f, const char* name) const { return f->IG->model().ColPos(QString::fromLatin1(name)); }
    // narration: its id as the pick leaves it ("": typed, 0).
    void fill(VoucherForm* f, int row, const Line& l, const QString& narration = QStringLiteral("30"))
    {
        ItemGridModel& IG = f->IG->model();
        while (IG.Rows() < row) IG.AddRow(IG.Rows() + 1);
        IG.setTextMatrix(row, 0, QString::number(row));
        IG.setRowData(row, l.acc);
        IG.setTextMatrix(row, col(f, "Account"), accountName(l.acc));
        IG.setTextMatrix(row, col(f, "Amount"), l.amount);
        IG.setTextMatrix(row, col(f, "Narration"), QStringLiteral("Bill settled"));
        IG.setCellTag(row, col(f, "Narration"), narration);
        f->document()->setModified(true);
    }
    static QString accountName(int acc)
    {
        return acc == 7 ? QStringLiteral("Gopal Traders") : acc == 9 ? QStringLiteral("Mohan Stores") : QStringLiteral("Rent");
    }
    // A receipt of the line's amount on Gopal Traders, its narration typed
    // by default (as the bills of invoices and notes carry none), settling
    // amount against the bill (doc, srNo); saved.
    void receiptFor(qint64 id, const QString& line, qint64 doc, int srNo, const QString& amount,
                    const QString& narration = QString())
    {
        VoucherForm* f = onCash(QStringLiteral("RCT"), id);
        QVERIFY(f);
        fill(f, 1, {7, line}, narration);
        leave(f, 1, [&](dlgAdjAcc& d) {
            type(d, rowOf(d, doc, srNo), amount);
            QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        });
        QVERIFY(save(f));
    }
    // What a refused save must leave as it was.
    QStringList stored() const
    {
        return forms::queryRows(QStringLiteral("SELECT TABSrNo, Version, AccID FROM TAB_DOCHdr ORDER BY TABSrNo")) +
               forms::queryRows(QStringLiteral("SELECT DocID, SrNo, AccID, AccSign, Amount FROM ACCPST ORDER BY DocID, SrNo, AccSign")) +
               links();
    }
    bool save(VoucherForm* f) { return forms::saveClosesWindow(f); }
    // A new voucher of the kind on Cash, as the browser's New opens it.
    VoucherForm* onCash(const QString& kind, qint64 id)
    {
        VoucherForm* f = open(kind, id, true);
        if (!f) return nullptr;
        f->txtHeaderAccount->setText(QStringLiteral("Cash"));
        f->txtHeaderAccount->setTag(QStringLiteral("1"));
        return f;
    }
    // Bill 11:1 of 1,000 with 700 settled by receipt 12: receipt 14's line
    // of 300 pends against the last 300, which another user's receipt 13
    // takes meanwhile, on a connection of its own, through the same save
    // step. f: receipt 14's window, not saved yet.
    void clashingReceipt(VoucherForm*& f)
    {
        saved(QStringLiteral("PAY"), 11, {{7, "1000"}});
        saved(QStringLiteral("RCT"), 12, {{7, "700"}});
        f = open(QStringLiteral("RCT"), 12, false);
        QVERIFY(f);
        leave(f, 1, [&](dlgAdjAcc& d) {
            type(d, 1, QStringLiteral("700"));
            QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        });
        QVERIFY(save(f));
        saved(QStringLiteral("RCT"), 13, {{7, "300"}});
        f = onCash(QStringLiteral("RCT"), 14);
        QVERIFY(f);
        fill(f, 1, {7, "300"});
        leave(f, 1, [&](dlgAdjAcc& d) {
            QCOMPARE(shown(d, rowOf(d, 11, 1), "BalAmount"), ToScreenAmt(Decimal(300), 2));
            type(d, rowOf(d, 11, 1), QStringLiteral("300"));
            QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        });
        {
            const DbConn other = openConnection(QStringLiteral("OtherUser"), connectionSpecOf(c_.name()));
            documents::AmountAdjustments theirs;
            theirs.store().put(13, 1, {7, {{{11, 1}, Decimal(300)}}});
            TransactionScope tx(other);
            theirs.writePending(other, 13, {{1, 1, 7}});
            tx.commit();
        }
        closeConnection(QStringLiteral("OtherUser"));
    }
    // A voucher saved through its window: Cash against the lines.
    void saved(const QString& kind, qint64 id, const QList<Line>& lines)
    {
        VoucherForm* f = onCash(kind, id);
        QVERIFY(f);
        for (int r = 1; r <= lines.size(); ++r) fill(f, r, lines[r - 1]);
        QVERIFY(save(f));
    }
    // The line left by Tab from its last cell: the dialog runs the script.
    void leave(VoucherForm* f, int row, std::function<void(dlgAdjAcc&)> script)
    {
        script_ = std::move(script);
        ItemGridModel& IG = f->IG->model();
        IG.SetActiveCell(row, IG.Cols());
        IG.tabKey(false);
    }
    // The dialog's row of posting (doc, srNo); 0 for none.
    static int rowOf(dlgAdjAcc& d, qint64 doc, int srNo)
    {
        ItemGridModel& m = d.IG->model();
        const int cNo = m.ColPos(QStringLiteral("DocNo")), cSr = m.ColPos(QStringLiteral("DocSrNo"));
        for (int r = 1; r <= m.Rows(); ++r)
            if (m.CellTag(r, cNo).toLongLong() == doc && m.TextMatrix(r, cSr).toInt() == srNo) return r;
        return 0;
    }
    // Types into the AdjAmount cell as a user does; gives what the cell keeps.
    static QString type(dlgAdjAcc& d, int row, const QString& text)
    {
        ItemGridModel& m = d.IG->model();
        const int c = m.ColPos(QStringLiteral("AdjAmount"));
        m.SetActiveCell(row, c);
        m.setEditText(text);
        return m.EditDirty() ? m.EditText() : m.TextMatrix(row, c);
    }
    static QString shown(dlgAdjAcc& d, int row, const char* column)
    {
        return d.IG->model().TextMatrix(row, d.IG->model().ColPos(QString::fromLatin1(column)));
    }
    // Every link row: DocID:DocSrNo>LinkDocID:LinkSrNo=Amount.
    QStringList links() const { return forms::accountLinks(c_); }
    Decimal settledOf(qint64 doc, int srNo) const
    {
        return Decimal::fromVariant(
            c_.scalar(QStringLiteral("SELECT BTotAdjAmount FROM V_DocAccAdj WHERE DocID = ? AND SrNo = ?"), {doc, srNo}));
    }

    std::function<void(dlgAdjAcc&)> script_;
    int dialogs_ = 0;
};

void TstDlgAdjAcc::init()
{
    openYear();
    forms::grantVoucherForms(c_, {QStringLiteral("PAY"), QStringLiteral("RCT"), QStringLiteral("CrN"), QStringLiteral("DrN"),
                                  QStringLiteral("JV")});
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (7, '', 'Gopal Traders', 'Asset', 'Customer', 'N', 'ACTIVE', 'Sundry Debtors'), "
                           "(8, '', 'Rent', 'Asset', 'Indirect Expense', 'N', 'ACTIVE', 'Indirect Expenses'), "
                           "(9, '', 'Mohan Stores', 'Asset', 'Customer', 'N', 'ACTIVE', 'Sundry Debtors')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Gopal Traders', 0, 7)"));
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, Code, ItemName, NarrType, ItemCat, Status) VALUES "
                           "(30, 'N1', 'Bill settled', 'N', '', 'ACTIVE'), (31, 'B1', 'Bolt', 'I', '', 'ACTIVE')"));
    startForms(kToday, [this] { forms::registerVoucherWindows(c_, false); });
    script_ = {};
    dialogs_ = 0;
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* a = qobject_cast<dlgAdjAcc*>(&d)) {
            ++dialogs_;
            if (auto s = std::exchange(script_, {})) s(*a);
            return d.result();
        }
        return int(QDialog::Rejected);
    });
}

void TstDlgAdjAcc::cleanup()
{
    shell::setDialogRunner({});
    documents::installAmountSettlement(nullptr);
    documents::installStockSettlement(nullptr);
    closeForms();
}

void TstDlgAdjAcc::guard_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Above the balance is kept for correction: Adjust names the balance.
    QTest::newRow("any amount") << "600" << "600";
    QTest::newRow("grouped") << "1,000.00" << "1,000.00";
    QTest::newRow("below 0") << "-10" << "0";
}

void TstDlgAdjAcc::guard()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(AmountAdjustment::guarded(typed), kept);
}

// A receipt line settled against a bill, saved, opened again: the bill's
// balance is reduced, the receipt's own postings are neither listed nor
// probed, and a second amount replaces the pair.
void TstDlgAdjAcc::settledSavedAndReopened()
{
    saved(QStringLiteral("PAY"), 11, {{7, "1000"}, {8, "50"}});
    QVERIFY(modData::Allow_dlgAdjAcc(c_, 7, 30, 0));
    // Its own document is not probed.
    QVERIFY(!modData::Allow_dlgAdjAcc(c_, 7, 30, 11));
    QCOMPARE(settledOf(11, 1), Decimal());

    VoucherForm* f = onCash(QStringLiteral("RCT"), 12);
    QVERIFY(f);
    fill(f, 1, {7, "600"});
    QStringList seen;
    leave(f, 1, [&](dlgAdjAcc& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Adjust Amount"));
        QCOMPARE(d.iAccID, 7);
        QCOMPARE(d.iSrNo, 1);
        QCOMPARE(d.txtDocNo->property("Tag").toString(), QStringLiteral("12"));
        QCOMPARE(d.txtAmount->text(), QStringLiteral("600.00"));
        QCOMPARE(d.IG->model().Rows(), 1);
        const int r = rowOf(d, 11, 1);
        QCOMPARE(r, 1);
        seen << shown(d, r, "BalAmount");
        QCOMPARE(type(d, r, QStringLiteral("600")), QStringLiteral("600"));
        QCOMPARE(d.txtTotalQty->text(), ToScreenAmt(Decimal(600), 4));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    QCOMPARE(dialogs_, 1);
    // Nothing written before the save.
    QVERIFY(links().isEmpty());
    QVERIFY(save(f));
    QCOMPARE(links(), (QStringList{"11:1>12:1=600", "12:1>11:1=600"}));
    QCOMPARE(settledOf(11, 1), Decimal(600));
    QCOMPARE(settledOf(12, 1), Decimal(600));

    // Opened again: the bill shows what is left, the line's own posting is
    // not listed; 1,000 over the pair of 600 would settle the bill whole
    // but not within the line.
    f = open(QStringLiteral("RCT"), 12, false);
    QVERIFY(f);
    leave(f, 1, [&](dlgAdjAcc& d) {
        QCOMPARE(d.IG->model().Rows(), 1);
        QCOMPARE(rowOf(d, 12, 1), 0);
        const int r = rowOf(d, 11, 1);
        QVERIFY(r > 0);
        seen << shown(d, r, "BalAmount");
        QCOMPARE(d.txtTotalQty->text(), ToScreenAmt(Decimal(600), 4));
        QCOMPARE(type(d, r, QStringLiteral("1000")), QStringLiteral("1000"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QVERIFY(d.isVisible() || d.result() != QDialog::Accepted);
        QCOMPARE(env_->sink().texts().value(0),
                 QStringLiteral("The Total Adjusted Amount can not be greater than the Document Amount."));
        QCOMPARE(type(d, r, QStringLiteral("500")), QStringLiteral("500"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    });
    QCOMPARE(seen, (QStringList{ToScreenAmt(Decimal(1000), 2), ToScreenAmt(Decimal(400), 2)}));
    // Left empty in a third opening: the pending pair stays; the balance is
    // the stored one, without the line's pending pair.
    leave(f, 1, [&](dlgAdjAcc& d) {
        QCOMPARE(shown(d, 1, "BalAmount"), ToScreenAmt(Decimal(400), 2));
        QCOMPARE(d.txtTotalQty->text(), ToScreenAmt(Decimal(500), 4));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    QVERIFY(save(f));
    QCOMPARE(links(), (QStringList{"11:1>12:1=500", "12:1>11:1=500"}));
}

// A line of 1,000 holding 600 with bill A gets 500 typed for bill B: the
// 600 kept counts, so the total is refused and nothing is kept pending.
void TstDlgAdjAcc::totalAboveTheLine()
{
    saved(QStringLiteral("PAY"), 11, {{7, "700"}, {7, "800"}});
    VoucherForm* f = onCash(QStringLiteral("RCT"), 12);
    QVERIFY(f);
    fill(f, 1, {7, "1,000.00"});
    leave(f, 1, [&](dlgAdjAcc& d) {
        type(d, rowOf(d, 11, 1), QStringLiteral("600"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    leave(f, 1, [&](dlgAdjAcc& d) {
        QCOMPARE(type(d, rowOf(d, 11, 2), QStringLiteral("500")), QStringLiteral("500"));
        QCOMPARE(d.txtTotalQty->text(), ToScreenAmt(Decimal(1100), 4));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(env_->sink().texts(),
                 QStringList{"The Total Adjusted Amount can not be greater than the Document Amount."});
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    QVERIFY(save(f));
    QCOMPARE(links(), (QStringList{"11:1>12:1=600", "12:1>11:1=600"}));
}

void TstDlgAdjAcc::unsavedLeavesNothing_data()
{
    QTest::addColumn<bool>("stored");   // the receipt saved before
    QTest::addColumn<QString>("close");  // "cancel", "close"
    QTest::newRow("new, Cancel") << false << "cancel";
    QTest::newRow("new, closed") << false << "close";
    QTest::newRow("saved, edited, closed with No") << true << "close";
}

// Allocated, then not saved: no link is written, what was stored stays.
void TstDlgAdjAcc::unsavedLeavesNothing()
{
    QFETCH(bool, stored);
    QFETCH(QString, close);
    saved(QStringLiteral("PAY"), 11, {{7, "1000"}});
    // Receipt 12 new, on cash with a line of 600, or as stored.
    auto receipt = [&](bool add) {
        VoucherForm* f = add ? onCash(QStringLiteral("RCT"), 12) : open(QStringLiteral("RCT"), 12, false);
        if (f && add) fill(f, 1, {7, "600"});
        return f;
    };
    QStringList before;
    if (stored) {
        VoucherForm* f = receipt(true);
        QVERIFY(f);
        leave(f, 1, [&](dlgAdjAcc& d) {
            type(d, 1, QStringLiteral("200"));
            QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        });
        QVERIFY(save(f));
        before = links();
        QCOMPARE(before.size(), 2);
    }
    VoucherForm* f = receipt(!stored);
    QVERIFY(f);
    leave(f, 1, [&](dlgAdjAcc& d) {
        type(d, 1, QStringLiteral("600"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    f->document()->setModified(true);
    QPointer<VoucherForm> alive(f);
    // Either way the close question comes: No drops the changes.
    env_->sink().clear();
    env_->sink().answers << MsgResult::No;
    if (close == u"cancel") QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    else f->close();
    QTRY_VERIFY(!alive);
    QCOMPARE(env_->sink().texts(), QStringList{"Do you want to save the changes to this document?"});
    QCOMPARE(links(), before);
    // Opened again, nothing of the dropped allocation is pending.
    f = receipt(!stored);
    QVERIFY(f);
    leave(f, 1, [&](dlgAdjAcc& d) {
        QCOMPARE(shown(d, 1, "BalAmount"), ToScreenAmt(Decimal(stored ? 800 : 1000), 2));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
}

// Line 2 deleted, line 3 moved up, line 1 put on another account: the
// save drops 2's pairs (both directions), moves 3's under 2, drops 1's.
void TstDlgAdjAcc::linesRenumbered()
{
    saved(QStringLiteral("PAY"), 11, {{7, "100"}, {7, "200"}, {7, "300"}});
    VoucherForm* f = onCash(QStringLiteral("RCT"), 12);
    QVERIFY(f);
    for (int r = 1; r <= 3; ++r) {
        fill(f, r, {7, QString::number(100 * r)});
        leave(f, r, [&](dlgAdjAcc& d) {
            type(d, rowOf(d, 11, r), QString::number(100 * r));
            QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        });
    }
    QVERIFY(save(f));
    QCOMPARE(links().size(), 6);

    f = open(QStringLiteral("RCT"), 12, false);
    QVERIFY(f);
    ItemGridModel& IG = f->IG->model();
    IG.DelRow(2);
    IG.setRowData(1, 8);
    IG.setTextMatrix(1, col(f, "Account"), QStringLiteral("Rent"));
    f->document()->setModified(true);
    QVERIFY(save(f));
    QCOMPARE(links(), (QStringList{"11:3>12:2=300", "12:2>11:3=300"}));
}

// Two users take the last 300 of one bill: the second save is refused and
// keeps nothing.
void TstDlgAdjAcc::anotherUserTookTheBill()
{
    VoucherForm* f = nullptr;
    clashingReceipt(f);
    const QStringList before = links();
    QVERIFY(!save(f));
    QCOMPARE(env_->sink().texts().value(0),
             QStringLiteral("Another user has adjusted these documents meanwhile. Adjust line 1 again."));
    QCOMPARE(links(), before);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 14")).toInt(), 0);
    QCOMPARE(settledOf(11, 1), Decimal(1000));
}

// The receipt refused on the bill another user took: the dialog opened
// again shows the bill's fresh balance (0, not below it) with the line's
// pair still counted; Adjust names the balance until a typed 0 takes the
// pair away, here moving it to another bill, and the receipt saves.
void TstDlgAdjAcc::refusedSettlementRedone()
{
    VoucherForm* f = nullptr;
    clashingReceipt(f);
    saved(QStringLiteral("PAY"), 15, {{7, "300"}});
    QVERIFY(!save(f));
    QCOMPARE(env_->sink().texts(),
             QStringList{"Another user has adjusted these documents meanwhile. Adjust line 1 again."});

    env_->sink().clear();
    leave(f, 1, [&](dlgAdjAcc& d) {
        const int a = rowOf(d, 11, 1), b = rowOf(d, 15, 1);
        QVERIFY(a > 0 && b > 0);
        QCOMPARE(shown(d, a, "BalAmount"), ToScreenAmt(Decimal(), 2));
        QCOMPARE(shown(d, b, "BalAmount"), ToScreenAmt(Decimal(300), 2));
        QCOMPARE(d.txtTotalQty->text(), ToScreenAmt(Decimal(300), 4));
        // Left as it is, the pair is above what the bill has left.
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(env_->sink().texts(),
                 QStringList{QStringLiteral("The Adjusted Amount can not be greater than the Balance Amount (%1).")
                                 .arg(ToScreenAmt(Decimal(), rs().opt.op_var_AmtScale))});
        QCOMPARE(d.IG->model().Row(), a);
        QCOMPARE(type(d, a, QStringLiteral("0")), QStringLiteral("0"));
        QCOMPARE(d.txtTotalQty->text(), ToScreenAmt(Decimal(), 4));
        type(d, b, QStringLiteral("300"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    });
    QVERIFY(save(f));
    QVERIFY(links().contains(QStringLiteral("14:1>15:1=300")));
    QVERIFY(!links().contains(QStringLiteral("14:1>11:1=300")));
    QCOMPARE(settledOf(11, 1), Decimal(1000));
    QCOMPARE(settledOf(15, 1), Decimal(300));
}

// 3,000 typed against a bill of 2,211: kept in the cell, refused at Adjust
// with the balance named, then corrected.
void TstDlgAdjAcc::amountAboveTheBalance()
{
    saved(QStringLiteral("PAY"), 11, {{7, "2211"}});
    VoucherForm* f = onCash(QStringLiteral("RCT"), 12);
    QVERIFY(f);
    fill(f, 1, {7, "3000"});
    leave(f, 1, [&](dlgAdjAcc& d) {
        const int r = rowOf(d, 11, 1);
        QCOMPARE(type(d, r, QStringLiteral("3000")), QStringLiteral("3000"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(env_->sink().texts(),
                 QStringList{QStringLiteral("The Adjusted Amount can not be greater than the Balance Amount (%1).")
                                 .arg(ToScreenAmt(Decimal(2211), rs().opt.op_var_AmtScale))});
        QCOMPARE(d.IG->model().Row(), r);
        QCOMPARE(type(d, r, QStringLiteral("2211")), QStringLiteral("2211"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    });
    QVERIFY(save(f));
    QCOMPARE(settledOf(11, 1), Decimal(2211));
}

// Settled in full, a posting is not offered again: neither the bill nor
// the receipt's own settled line, to the next receipt; the line that
// holds the pair still sees its bill.
void TstDlgAdjAcc::settledRowsNotOffered()
{
    saved(QStringLiteral("PAY"), 11, {{7, "600"}, {7, "400"}});
    receiptFor(12, QStringLiteral("600"), 11, 1, QStringLiteral("600"), QStringLiteral("30"));
    VoucherForm* f = onCash(QStringLiteral("RCT"), 13);
    QVERIFY(f);
    fill(f, 1, {7, "400"});
    leave(f, 1, [&](dlgAdjAcc& d) {
        QCOMPARE(d.IG->model().Rows(), 1);
        QVERIFY(rowOf(d, 11, 2) > 0);
        QCOMPARE(rowOf(d, 11, 1), 0);
        QCOMPARE(rowOf(d, 12, 1), 0);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    {
        QPointer<VoucherForm> alive(f);
        env_->sink().answers << MsgResult::No;
        f->close();
        QTRY_VERIFY(!alive);
    }
    f = open(QStringLiteral("RCT"), 12, false);
    QVERIFY(f);
    leave(f, 1, [&](dlgAdjAcc& d) {
        const int r = rowOf(d, 11, 1);
        QVERIFY(r > 0);
        QCOMPARE(shown(d, r, "BalAmount"), ToScreenAmt(Decimal(), 2));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
}

void TstDlgAdjAcc::settledBillCut_data()
{
    QTest::addColumn<QString>("bill");  // "II" the invoice, "DrN" the debit note
    QTest::addColumn<QString>("edit");  // "700", "100", "0": the amount; "other": the customer
    QTest::addColumn<bool>("saves");
    for (const char* bill : {"II", "DrN"}) {
        const QString b = QString::fromLatin1(bill);
        QTest::newRow(qPrintable(b + QStringLiteral(" cut to 100"))) << b << "100" << false;
        QTest::newRow(qPrintable(b + QStringLiteral(" to another customer"))) << b << "other" << false;
        QTest::newRow(qPrintable(b + QStringLiteral(" cut to 0"))) << b << "0" << false;
        QTest::newRow(qPrintable(b + QStringLiteral(" cut to 700"))) << b << "700" << true;
    }
}

// A bill of 1,000 with 600 received against it: saved at less than 600,
// with another customer or at 0 it is refused and nothing is written; at
// 700 it saves.
void TstDlgAdjAcc::settledBillCut()
{
    QFETCH(QString, bill);
    QFETCH(QString, edit);
    QFETCH(bool, saves);
    if (bill == u"II") {
        QVERIFY2(forms::saveTrading(c_, {.type = QStringLiteral("II"), .id = 11, .partyId = 41, .accId = 7,
                                         .lines = {{QStringLiteral("Bolt"), 31, QStringLiteral("1"), QStringLiteral("Nos"),
                                                    QStringLiteral("1000"), 8}},
                                         .date = kToday}),
                 qPrintable(env_->sink().texts().join(u'|')));
    } else {
        VoucherForm* f = open(QStringLiteral("DrN"), 11, true);
        QVERIFY(f);
        f->txtHeaderAccount->setText(QStringLiteral("Gopal Traders"));
        f->txtHeaderAccount->setTag(QStringLiteral("7"));
        fill(f, 1, {8, "1000"});
        QVERIFY(save(f));
    }
    receiptFor(12, QStringLiteral("600"), 11, 0, QStringLiteral("600"));
    QCOMPARE(settledOf(11, 0), Decimal(600));
    const QStringList before = stored();
    env_->sink().clear();

    bool ok = false;
    if (bill == u"II") {
        ItemGridModel IG, IC;
        NoFieldRows fields;
        PlainDocNoBox number;
        IG.InitNewGrid();
        IC.InitNewGrid();
        documents::TradeDocument doc(documents::TradeDocKinds::get(QStringLiteral("II")), QStringLiteral("II"), 11, false,
                                     IG, IC, fields, number);
        documents::SetLists(doc, c_, 123, 6000);
        QVERIFY(documents::DocumentLoader(c_, kToday, QDate(2026, 4, 1), QDate(2027, 3, 31)).loadSaved(doc));
        if (edit == u"other") doc.header().headerAccount = {QStringLiteral("9"), QStringLiteral("Mohan Stores")};
        else IG.setTextMatrix(1, IG.ColPos(QStringLiteral("Rate")), edit);
        doc.setModified(true);
        forms::NoView view;
        ok = documents::DocumentSave::save(doc, view, c_, QStringLiteral("Asha")).ok;
    } else {
        VoucherForm* f = open(QStringLiteral("DrN"), 11, false);
        QVERIFY(f);
        if (edit == u"other") {
            f->txtHeaderAccount->setText(QStringLiteral("Mohan Stores"));
            f->txtHeaderAccount->setTag(QStringLiteral("9"));
            f->document()->setModified(true);
        } else {
            f->IG->model().setTextMatrix(1, col(f, "Amount"), edit);
            f->document()->setModified(true);
        }
        ok = save(f);
        if (!ok) {
            env_->sink().answers << MsgResult::No;
            QPointer<VoucherForm> alive(f);
            f->close();
            QTRY_VERIFY(!alive);
        }
    }
    QCOMPARE(ok, saves);
    QCOMPARE(settledOf(11, 0), Decimal(600));
    if (saves) {
        QVERIFY(env_->sink().boxes.isEmpty());
        return;
    }
    QCOMPARE(env_->sink().texts().value(0),
             QStringLiteral("This document is adjusted against other documents for %1. Change those adjustments first.")
                 .arg(ToScreenAmt(Decimal(600), rs().opt.op_var_AmtScale)));
    QCOMPARE(stored(), before);
}

// A settled invoice deleted as the browser deletes it: its pairs go, and
// the receipt's line is open again.
void TstDlgAdjAcc::settledDocumentDeleted()
{
    QVERIFY(forms::saveTrading(c_, {.type = QStringLiteral("II"), .id = 11, .partyId = 41, .accId = 7,
                                    .lines = {{QStringLiteral("Bolt"), 31, QStringLiteral("1"), QStringLiteral("Nos"),
                                               QStringLiteral("1000"), 8}},
                                    .date = kToday}));
    receiptFor(12, QStringLiteral("600"), 11, 0, QStringLiteral("600"));
    QCOMPARE(settledOf(12, 1), Decimal(600));
    documents::DeleteDocument(c_, 11, QStringLiteral("II"));
    QVERIFY(links().isEmpty());
    QCOMPARE(settledOf(12, 1), Decimal());
    QVERIFY(modData::Allow_dlgAdjAcc(c_, 7, 0, 13));
}

// A busy account: the dialog reads one page, scrolling reads the next.
void TstDlgAdjAcc::pages()
{
    const int bills = 10000;
    {
        TransactionScope tx(c_);
        BulkInsert headers(c_, QStringLiteral("TAB_DOCHdr"),
                           {QStringLiteral("TABSrNo"), QStringLiteral("DocSName"), QStringLiteral("DocNoPrefix"),
                            QStringLiteral("DocNo"), QStringLiteral("DocNoSuffix"), QStringLiteral("DocDate")});
        BulkInsert postings(c_, QStringLiteral("ACCPST"),
                            {QStringLiteral("DocSName"), QStringLiteral("DocID"), QStringLiteral("SrNo"),
                             QStringLiteral("ChargeType"), QStringLiteral("NarrID"), QStringLiteral("Amount"),
                             QStringLiteral("AccID"), QStringLiteral("AccSign")});
        for (int i = 1; i <= bills; ++i) {
            headers.add({1000 + i, QStringLiteral("PAY"), QStringLiteral(""), i, QStringLiteral(""),
                         QDate(2026, 4, 1).addDays(i % 300)});
            postings.add({QStringLiteral("PAY"), 1000 + i, 1, QStringLiteral("L"), 30, QVariant::fromValue(Decimal(10)), 7,
                          QStringLiteral("Dr")});
        }
        headers.flush();
        postings.flush();
        tx.commit();
    }
    VoucherForm* f = onCash(QStringLiteral("RCT"), 12);
    QVERIFY(f);
    fill(f, 1, {7, "50"});
    leave(f, 1, [&](dlgAdjAcc& d) {
        QVERIFY(d.pager());
        QCOMPARE(d.pager()->pagesRead(), 1);
        QCOMPARE(d.IG->model().Rows(), dlgAdjAcc::PageSize);
        // In date order: the first day's bills first.
        QCOMPARE(shown(d, 1, "DocDate"), ToOvikScreenDate(QDate(2026, 4, 1)));
        d.IG->model().SetActiveCell(dlgAdjAcc::PageSize - 5, d.IG->model().ColPos(QStringLiteral("AdjAmount")));
        QCOMPARE(d.pager()->pagesRead(), 2);
        QCOMPARE(d.IG->model().Rows(), 2 * dlgAdjAcc::PageSize);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    QCOMPARE(dialogs_, 1);
}

QTEST_MAIN(TstDlgAdjAcc)
#include "tst_dlgadjacc.moc"
