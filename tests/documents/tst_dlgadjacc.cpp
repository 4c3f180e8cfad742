#include "AmountAdjustment.h"
#include "BulkInsert.h"
#include "Db.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "ItemGridPager.h"
#include "PickBox.h"
#include "RunState.h"
#include "Settlement.h"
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
    void pages();

private:
    VoucherForm* open(const QString& kind, qint64 id, bool add) { return forms::openOfType<VoucherForm>(c_, kind, kind, id, add); }
    int col(VoucherForm* f, const char* name) const { return f->IG->model().ColPos(QString::fromLatin1(name)); }
    void fill(VoucherForm* f, int row, const Line& l)
    {
        ItemGridModel& IG = f->IG->model();
        while (IG.Rows() < row) IG.AddRow(IG.Rows() + 1);
        IG.setTextMatrix(row, 0, QString::number(row));
        IG.setRowData(row, l.acc);
        IG.setTextMatrix(row, col(f, "Account"), l.acc == 7 ? QStringLiteral("Gopal Traders") : QStringLiteral("Rent"));
        IG.setTextMatrix(row, col(f, "Amount"), l.amount);
        IG.setTextMatrix(row, col(f, "Narration"), QStringLiteral("Bill settled"));
        IG.setCellTag(row, col(f, "Narration"), QStringLiteral("30"));
        f->document()->setModified(true);
    }
    bool save(VoucherForm* f) { return forms::saveClosesWindow(f); }
    // A voucher saved through its window: Cash against the lines.
    void saved(const QString& kind, qint64 id, const QList<Line>& lines)
    {
        VoucherForm* f = open(kind, id, true);
        QVERIFY(f);
        f->txtHeaderAccount->setText(QStringLiteral("Cash"));
        f->txtHeaderAccount->setTag(QStringLiteral("1"));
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
                           "(8, '', 'Rent', 'Asset', 'Indirect Expense', 'N', 'ACTIVE', 'Indirect Expenses')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, Code, ItemName, NarrType, ItemCat, Status) VALUES "
                           "(30, 'N1', 'Bill settled', 'N', '', 'ACTIVE')"));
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
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("above") << "500" << "0" << "600" << "0";
    QTest::newRow("equal") << "500" << "0" << "500" << "500";
    QTest::newRow("settled") << "0" << "0" << "1" << "0";
    QTest::newRow("grouped") << "1,000.00" << "0" << "999" << "999";
    QTest::newRow("below 0") << "500" << "0" << "-10" << "0";
    // Typed over the line's earlier pair, which it replaces.
    QTest::newRow("earlier pair") << "100" << "400" << "500" << "500";
}

void TstDlgAdjAcc::guard()
{
    QFETCH(QString, balance);
    QFETCH(QString, earlier);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(AmountAdjustment::guarded(typed, modData::ToDBAmt(balance), modData::ToDBAmt(earlier)), kept);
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

    VoucherForm* f = open(QStringLiteral("RCT"), 12, true);
    QVERIFY(f);
    f->txtHeaderAccount->setText(QStringLiteral("Cash"));
    f->txtHeaderAccount->setTag(QStringLiteral("1"));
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
    // Left empty in a third opening: the pending pair stays.
    leave(f, 1, [&](dlgAdjAcc& d) {
        QCOMPARE(shown(d, 1, "BalAmount"), ToScreenAmt(Decimal(500), 2));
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
    VoucherForm* f = open(QStringLiteral("RCT"), 12, true);
    QVERIFY(f);
    f->txtHeaderAccount->setText(QStringLiteral("Cash"));
    f->txtHeaderAccount->setTag(QStringLiteral("1"));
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
    QStringList before;
    if (stored) {
        VoucherForm* f = open(QStringLiteral("RCT"), 12, true);
        f->txtHeaderAccount->setText(QStringLiteral("Cash"));
        f->txtHeaderAccount->setTag(QStringLiteral("1"));
        fill(f, 1, {7, "600"});
        leave(f, 1, [&](dlgAdjAcc& d) {
            type(d, 1, QStringLiteral("200"));
            QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        });
        QVERIFY(save(f));
        before = links();
        QCOMPARE(before.size(), 2);
    }
    VoucherForm* f = open(QStringLiteral("RCT"), 12, !stored);
    QVERIFY(f);
    if (!stored) {
        f->txtHeaderAccount->setText(QStringLiteral("Cash"));
        f->txtHeaderAccount->setTag(QStringLiteral("1"));
        fill(f, 1, {7, "600"});
    }
    leave(f, 1, [&](dlgAdjAcc& d) {
        type(d, 1, QStringLiteral("600"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    f->document()->setModified(true);
    QPointer<VoucherForm> alive(f);
    if (close == u"cancel") {
        QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    } else {
        env_->sink().answers << MsgResult::No;
        f->close();
    }
    QTRY_VERIFY(!alive);
    QCOMPARE(links(), before);
    // Opened again, nothing of the dropped allocation is pending.
    f = open(QStringLiteral("RCT"), 12, !stored);
    QVERIFY(f);
    if (!stored) {
        f->txtHeaderAccount->setText(QStringLiteral("Cash"));
        f->txtHeaderAccount->setTag(QStringLiteral("1"));
        fill(f, 1, {7, "600"});
    }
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
    VoucherForm* f = open(QStringLiteral("RCT"), 12, true);
    QVERIFY(f);
    f->txtHeaderAccount->setText(QStringLiteral("Cash"));
    f->txtHeaderAccount->setTag(QStringLiteral("1"));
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
    saved(QStringLiteral("PAY"), 11, {{7, "1000"}});
    saved(QStringLiteral("RCT"), 12, {{7, "700"}});
    VoucherForm* f = open(QStringLiteral("RCT"), 12, false);
    leave(f, 1, [&](dlgAdjAcc& d) {
        type(d, 1, QStringLiteral("700"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    QVERIFY(save(f));
    saved(QStringLiteral("RCT"), 13, {{7, "300"}});

    f = open(QStringLiteral("RCT"), 14, true);
    QVERIFY(f);
    f->txtHeaderAccount->setText(QStringLiteral("Cash"));
    f->txtHeaderAccount->setTag(QStringLiteral("1"));
    fill(f, 1, {7, "300"});
    leave(f, 1, [&](dlgAdjAcc& d) {
        QCOMPARE(shown(d, rowOf(d, 11, 1), "BalAmount"), ToScreenAmt(Decimal(300), 2));
        type(d, rowOf(d, 11, 1), QStringLiteral("300"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    // Meanwhile the other user's receipt 13 takes them, on a connection of
    // its own, through the same save step.
    {
        const DbConn other = openConnection(QStringLiteral("OtherUser"), connectionSpecOf(c_.name()));
        documents::AmountAdjustments theirs;
        theirs.store().put(13, 1, {7, {{{11, 1}, Decimal(300)}}});
        TransactionScope tx(other);
        theirs.writePending(other, 13, {{1, 1, 7}});
        tx.commit();
    }
    closeConnection(QStringLiteral("OtherUser"));
    const QStringList before = links();
    QVERIFY(!save(f));
    QCOMPARE(env_->sink().texts().value(0),
             QStringLiteral("Another user has adjusted these documents meanwhile. Adjust line 1 again."));
    QCOMPARE(links(), before);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 14")).toInt(), 0);
    QCOMPARE(settledOf(11, 1), Decimal(1000));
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
    VoucherForm* f = open(QStringLiteral("RCT"), 12, true);
    QVERIFY(f);
    f->txtHeaderAccount->setText(QStringLiteral("Cash"));
    f->txtHeaderAccount->setTag(QStringLiteral("1"));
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
