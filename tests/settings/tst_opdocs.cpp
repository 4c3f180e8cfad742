#include "AmountSettlement.h"
#include "DocumentLoader.h"
#include "DocumentSave.h"
#include "DocumentView.h"
#include "FormFixture.h"
#include "SavedDocuments.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "Numbering.h"
#include "OpeningDocs.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"
#include "SettingsWindows.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "VoucherForm.h"
#include "VoucherWindows.h"
#include "Vouchers.h"
#include "WindowKeys.h"
#include "YearTemplate.h"
#include "frmOPDocs.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QScrollBar>
#include <QtTest>

using namespace ovik;
using namespace ovik::settings;
using namespace modData;
namespace forms = ovik::test;

namespace {

// The session's date, fixed so that results do not hang on the day the tests run. Documents carry
// their own dates, and some are later than this one.
const QDate kToday(2026, 6, 15);

}  // namespace

// "&Adjust Opening Debits/Credits." as a user finds it: a customer's and a
// supplier's invoices and vouchers saved through their save roads, in a year
// as New Company makes it, with the invoice types' accounting direction set.
class TstOpDocs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init and cleanup around each test function, and for prefill around each row of
    // prefill_data, so no document or link carries over from one row to the next.
    void init();
    void cleanup();

    void matchedAndShownSettled();
    void lists();
    void creditsByDate();
    void prefill_data();
    void prefill();
    void adjustAgain();
    void takenMeanwhile();
    void nodes();
    void pages();
    void oneWindow();

private:
    // A sales (II) or purchase (IR) invoice of one line, for the party.
    void invoice(const QString& type, qint64 id, qint64 party, qint64 acc, const QString& amount, const QDate& date)
    {
        // The party id (41) and the account id (12) are different numbers and both are needed: the
        // tree is keyed by party, the vouchers are posted by account. A failed QVERIFY returns
        // from this helper, not from the test that called it.
        QVERIFY(forms::saveTrading(c_, {.type = type, .id = id, .partyId = party, .accId = acc,
                                        .lines = {{QStringLiteral("Bolt"), 7, QStringLiteral("1"), QStringLiteral("Nos"), amount, 401}},
                                        .date = date}));
    }
    // A receipt (RCT) or payment (PAY) through its window: Cash against
    // the lines, each on the party's account.
    void voucher(const QString& kind, qint64 id, qint64 acc, const QStringList& amounts, const QDate& date)
    {
        QVERIFY(forms::saveVoucherThroughWindow(c_, kind, id, acc, amounts, date));
    }
    // Returns null when the registry does not open the window, so callers check the pointer before
    // using it. Called again while the window is open, it gives the same object.
    frmOPDocs* openWindow()
    {
        if (!shell::WindowRegistry::instance().open(keys::frmOPDocs)) return nullptr;
        return frmOPDocs::current();
    }
    // Walks the whole tree, nested items included. A group's key is a letter such as C or S; a
    // party's is K followed by its TabSrNo, so Acme Traders is K41. Null when no item has the key.
    static QTreeWidgetItem* node(frmOPDocs* w, const QString& key)
    {
        for (QTreeWidgetItemIterator it(w->tvParties); *it; ++it)
            if ((*it)->data(0, frmOPDocs::KeyRole).toString() == key) return *it;
        return nullptr;
    }
    // Emits the signal itself instead of sending a mouse event, so the item need not be scrolled
    // into view. The tree's current item is not moved by this.
    void click(frmOPDocs* w, const QString& key)
    {
        QTreeWidgetItem* n = node(w, key);
        QVERIFY(n);
        Q_EMIT w->tvParties->itemClicked(n, 0);
    }
    // Each item: DocID:SrNo date|number|amount|balance|picture.
    static QStringList items(QTreeWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QTreeWidgetItem* t = l->topLevelItem(i);
            out << QStringLiteral("%1:%2 %3|%4|%5")
                       .arg(t->data(0, frmOPDocs::DocRole).toString(), t->data(0, frmOPDocs::TagRole).toString(),
                            t->text(3), t->text(4), t->data(0, frmOPDocs::PictureRole).toString());
        }
        return out;
    }
    // Does both things a real click does: makes the row current and emits the click signal.
    static void select(QTreeWidget* l, int row)
    {
        l->setCurrentItem(l->topLevelItem(row));
        Q_EMIT l->itemClicked(l->topLevelItem(row), 0);
    }
    // Runs expected amounts through the screen formatting, so the tests do not spell out
    // separators or decimals. The text must be a valid number, as the parsed result is
    // dereferenced at once.
    QString amt(const char* a) const { return ToScreenAmt(*Decimal::parse(QString::fromLatin1(a)), 4); }
    // Each link reads from>to=amount, and a pair is stored once from either side: 31:0>32:1=500
    // together with 32:1>31:0=500.
    QStringList links() const { return ovik::test::accountLinks(c_); }

    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
};

void TstOpDocs::init()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    // As the document type editor sets them: invoices issued raise what a
    // customer owes, invoices received what is owed to a supplier.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocAccSign = 'IN' WHERE DocSName = 'II'"));
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocAccSign = 'OUT' WHERE DocSName = 'IR'"));
    // One grant for each receipt and payment type, with the type's own DocID as the menu number,
    // so the ids need not be known here.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 4, DocID, '111' "
                           "FROM DOCMST WHERE FormType IN ('PAY', 'RCT')"));
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 1, 4, '111')"));
    forms::addAccounts(c_, {{12, "Acme Traders", "Customer"},
                            {13, "Bharat Steel", "Supplier"},
                            {14, "Chetan", "Customer"},
                            {401, "Sales A/c", "Sales Account"}});
    // The AccID values tie the parties to the accounts added above: 41 to 12, 42 to 13 and 43 to
    // 14.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Acme Traders', 0, 12), (42, 'S', 'Bharat Steel', 0, 13), (43, 'C', 'Chetan', 0, 14)"));
    // Item 7 is the Bolt named in the line that the invoice helper saves.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, PAccID) VALUES (7, 'Bolt', 'I', 401, 401)"));
    forms::startSession(c_, kToday);
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    // Both sets are registered because the tests save vouchers through their window and open the
    // adjustment window by its key.
    vouchers::registerWindows();
    settings::registerWindows();
}

// Runs after a failed test as well, which may have returned with its window still open. The window
// goes first, while its session and database still exist; the environment goes last.
void TstOpDocs::cleanup()
{
    if (frmOPDocs* w = frmOPDocs::current()) delete w;
    forms::endSession();
    // Set back to null so that no settlement hook outlasts the company it worked on.
    documents::installAmountSettlement(nullptr);
    documents::installStockSettlement(nullptr);
    env_.reset();
}

// A customer's invoice matched against a receipt line: both show settled.
void TstOpDocs::matchedAndShownSettled()
{
    invoice(QStringLiteral("II"), 31, 41, 12, QStringLiteral("500"), QDate(2026, 5, 2));
    voucher(QStringLiteral("RCT"), 32, 12, {QStringLiteral("500")}, QDate(2026, 5, 9));
    frmOPDocs* w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Document Adjustment"));
    click(w, QStringLiteral("K41"));
    QCOMPARE(items(w->lvDebits), QStringList{"31:0 " + amt("500") + "|" + amt("500") + "|"});
    QCOMPARE(items(w->lvCredits), QStringList{"32:1 " + amt("500") + "|" + amt("500") + "|"});
    // isVisibleTo asks whether the button would show if the window did, so the answer does not
    // depend on the window being on screen.
    QVERIFY(w->cmdAdjust->isVisibleTo(w));
    // No row was selected by hand: clicking the party is enough to have a debit and a credit
    // chosen and an amount proposed.
    QCOMPARE(w->txtAdjAmount->text(), amt("500"));
    QTest::mouseClick(w->cmdAdjust, Qt::LeftButton);
    QCOMPARE(links(), (QStringList{"31:0>32:1=500", "32:1>31:0=500"}));
    QCOMPARE(items(w->lvDebits), QStringList{"31:0 " + amt("500") + "|" + amt("0") + "|6"});
    QCOMPARE(items(w->lvCredits), QStringList{"32:1 " + amt("500") + "|" + amt("0") + "|6"});
    QVERIFY(!w->cmdAdjust->isVisibleTo(w));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Debits: the header rows of 'IN' types on the customer's account (a
// supplier: 'OUT'); credits: its lines posted 'Cr' (a supplier: 'Dr'). A
// voucher with two lines on the account gives two items, each its own.
void TstOpDocs::lists()
{
    invoice(QStringLiteral("II"), 31, 41, 12, QStringLiteral("500"), QDate(2026, 5, 2));
    // Chetan's invoice is of the same type but on account 14; it must stay out of Acme's debits.
    invoice(QStringLiteral("II"), 33, 43, 14, QStringLiteral("90"), QDate(2026, 5, 2));
    invoice(QStringLiteral("IR"), 34, 42, 13, QStringLiteral("800"), QDate(2026, 5, 3));
    voucher(QStringLiteral("RCT"), 32, 12, {QStringLiteral("100"), QStringLiteral("150")}, QDate(2026, 5, 9));
    voucher(QStringLiteral("PAY"), 35, 13, {QStringLiteral("300")}, QDate(2026, 5, 9));
    frmOPDocs* w = openWindow();
    QVERIFY(w);
    click(w, QStringLiteral("K41"));
    QCOMPARE(items(w->lvDebits), QStringList{"31:0 " + amt("500") + "|" + amt("500") + "|"});
    QCOMPARE(items(w->lvCredits), (QStringList{"32:2 " + amt("150") + "|" + amt("150") + "|",
                                               "32:1 " + amt("100") + "|" + amt("100") + "|"}));
    // Each item adjusts its own line.
    select(w->lvCredits, 1);
    QCOMPARE(w->txtAdjAmount->text(), amt("100"));
    QTest::mouseClick(w->cmdAdjust, Qt::LeftButton);
    QCOMPARE(links(), (QStringList{"31:0>32:1=100", "32:1>31:0=100"}));
    click(w, QStringLiteral("K42"));
    // For a supplier the sides are filled from the other direction: the purchase invoice under
    // debits, the payment line under credits.
    QCOMPARE(items(w->lvDebits), QStringList{"34:0 " + amt("800") + "|" + amt("800") + "|"});
    QCOMPARE(items(w->lvCredits), QStringList{"35:1 " + amt("300") + "|" + amt("300") + "|"});
}

// Credits over January and March: March first, by the date itself.
void TstOpDocs::creditsByDate()
{
    invoice(QStringLiteral("II"), 31, 41, 12, QStringLiteral("500"), QDate(2026, 4, 2));
    // The 31st against the 1st tells the two orders apart: sorted as day-first text, 31 January
    // would come before 1 March.
    voucher(QStringLiteral("RCT"), 32, 12, {QStringLiteral("10")}, QDate(2027, 1, 31));
    voucher(QStringLiteral("RCT"), 33, 12, {QStringLiteral("20")}, QDate(2027, 3, 1));
    frmOPDocs* w = openWindow();
    QVERIFY(w);
    click(w, QStringLiteral("K41"));
    QCOMPARE(items(w->lvCredits), (QStringList{"33:1 " + amt("20") + "|" + amt("20") + "|",
                                               "32:1 " + amt("10") + "|" + amt("10") + "|"}));
}

void TstOpDocs::prefill_data()
{
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("typed");  // empty: none
    QTest::addColumn<bool>("leave");     // the box left before Adjust
    // Empty means the box is not checked before Adjust.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");  // empty: nothing
    QTest::newRow("smaller credit") << "500" << "300" << "" << true << "300" << "300";
    // The 400 is cut to the smaller balance, 300, as soon as the box is left.
    QTest::newRow("typed above it") << "500" << "300" << "400" << true << "300" << "300";
    QTest::newRow("equal") << "300" << "300" << "" << true << "300" << "300";
    // A negative amount is left in the box as typed, but Adjust writes no link for it.
    QTest::newRow("below 0 typed") << "500" << "300" << "-5" << true << "-5" << "";
    // The box is never left here, so Adjust itself has to cut 400 down to 300.
    QTest::newRow("400 still in the box at Adjust") << "500" << "300" << "400" << false << "" << "300";
}

void TstOpDocs::prefill()
{
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    invoice(QStringLiteral("II"), 31, 41, 12, debit, QDate(2026, 5, 2));
    voucher(QStringLiteral("RCT"), 32, 12, {credit}, QDate(2026, 5, 9));
    frmOPDocs* w = openWindow();
    QVERIFY(w);
    click(w, QStringLiteral("K41"));
    // Holds for each data row because the smaller side is 300 in all of them; a new row must keep
    // to that.
    QCOMPARE(w->txtAdjAmount->text(), amt("300"));
    if (!typed.isEmpty()) {
        w->txtAdjAmount->setText(typed);
        // setText does not emit editingFinished, so leaving the box is imitated by hand.
        if (leave) Q_EMIT w->txtAdjAmount->editingFinished();
    }
    if (!shown.isEmpty()) QCOMPARE(w->txtAdjAmount->text(), amt(shown.toLatin1().constData()));
    QTest::mouseClick(w->cmdAdjust, Qt::LeftButton);
    const QStringList expected =
        written.isEmpty() ? QStringList{} : QStringList{"31:0>32:1=" + written, "32:1>31:0=" + written};
    QCOMPARE(links(), expected);
}

// The same pair twice: one pair, of the second amount.
void TstOpDocs::adjustAgain()
{
    invoice(QStringLiteral("II"), 31, 41, 12, QStringLiteral("500"), QDate(2026, 5, 2));
    voucher(QStringLiteral("RCT"), 32, 12, {QStringLiteral("300")}, QDate(2026, 5, 9));
    frmOPDocs* w = openWindow();
    QVERIFY(w);
    click(w, QStringLiteral("K41"));
    w->txtAdjAmount->setText(QStringLiteral("100"));
    QTest::mouseClick(w->cmdAdjust, Qt::LeftButton);
    // After 100 is adjusted, 400 is left on the debit and 200 on the credit, and the smaller is
    // proposed.
    QCOMPARE(w->txtAdjAmount->text(), amt("200"));
    QTest::mouseClick(w->cmdAdjust, Qt::LeftButton);
    // The second amount replaces the first: 200 is stored, not 100 + 200 = 300.
    QCOMPARE(links(), (QStringList{"31:0>32:1=200", "32:1>31:0=200"}));
}

// Another connection takes the credit's balance meanwhile: the message,
// nothing written, the lists refreshed.
void TstOpDocs::takenMeanwhile()
{
    invoice(QStringLiteral("II"), 31, 41, 12, QStringLiteral("500"), QDate(2026, 5, 2));
    voucher(QStringLiteral("RCT"), 32, 12, {QStringLiteral("300")}, QDate(2026, 5, 9));
    // Gives the other connection a debit of its own to settle receipt 32 against, so that invoice
    // 31 keeps its balance.
    invoice(QStringLiteral("II"), 33, 41, 12, QStringLiteral("700"), QDate(2026, 5, 1));
    frmOPDocs* w = openWindow();
    QVERIFY(w);
    click(w, QStringLiteral("K41"));
    QCOMPARE(w->txtAdjAmount->text(), amt("300"));
    {
        // The inner block ends the transaction and this handle before the connection is closed by
        // name.
        const DbConn other = openConnection(QStringLiteral("OtherUser"), connectionSpecOf(c_.name()));
        TransactionScope tx(other);
        settlement::writeAmountPair(other, {32, 1}, {33, 0}, Decimal(300));
        tx.commit();
    }
    closeConnection(QStringLiteral("OtherUser"));
    // Taken after the other connection's commit, so it already holds that pair; an equal list
    // later shows that Adjust added nothing.
    const QStringList before = links();
    QTest::mouseClick(w->cmdAdjust, Qt::LeftButton);
    QCOMPARE(env_->sink().texts(),
             QStringList{"The Total Adjusted Amount can not be greater than the Document Amount."});
    QCOMPARE(links(), before);
    // The balance shown was 300 before the refused Adjust; 0 and the picture show that the list
    // was read again.
    QCOMPARE(items(w->lvCredits), QStringList{"32:1 " + amt("300") + "|" + amt("0") + "|6"});
    QVERIFY(!w->cmdAdjust->isVisibleTo(w));
}

// Clicking a group or a party without postings empties the lists and hides
// the amount; a settled item hides it too.
void TstOpDocs::nodes()
{
    invoice(QStringLiteral("II"), 31, 41, 12, QStringLiteral("300"), QDate(2026, 5, 2));
    voucher(QStringLiteral("RCT"), 32, 12, {QStringLiteral("300"), QStringLiteral("50")}, QDate(2026, 5, 9));
    frmOPDocs* w = openWindow();
    QVERIFY(w);
    QCOMPARE(node(w, QStringLiteral("C"))->text(0), QStringLiteral("Customers"));
    QCOMPARE(node(w, QStringLiteral("K42"))->parent(), node(w, QStringLiteral("S")));
    QCOMPARE(node(w, QStringLiteral("K41"))->data(0, frmOPDocs::PictureRole).toInt(), 4);
    QCOMPARE(node(w, QStringLiteral("K42"))->data(0, frmOPDocs::PictureRole).toInt(), 5);
    click(w, QStringLiteral("K41"));
    select(w->lvCredits, 1);
    QTest::mouseClick(w->cmdAdjust, Qt::LeftButton);
    QVERIFY(!w->cmdAdjust->isVisibleTo(w));  // the debit is settled
    select(w->lvCredits, 0);
    QVERIFY(!w->cmdAdjust->isVisibleTo(w));
    // C is a group node; K43 is a party for whom this test saved nothing.
    for (const char* key : {"C", "K43"}) {
        click(w, QString::fromLatin1(key));
        QCOMPARE(w->lvDebits->topLevelItemCount(), 0);
        QCOMPARE(w->lvCredits->topLevelItemCount(), 0);
        QVERIFY(!w->cmdAdjust->isVisibleTo(w));
        QVERIFY(!w->txtAdjAmount->isVisibleTo(w));
        QVERIFY(!w->lblAmount->isVisibleTo(w));
    }
}

// A receipt of 450 lines on the customer's account: the credits come a
// page at a time, as the cursor nears the last item read or the list is
// scrolled to its end; each item its own line, newest line first.
void TstOpDocs::pages()
{
    voucher(QStringLiteral("RCT"), 32, 12, QStringList(450, QStringLiteral("1")), QDate(2026, 5, 9));
    frmOPDocs* w = openWindow();
    QVERIFY(w);
    // The scroll bar's range depends on the list's height, so the size is set here rather than
    // left to a default.
    w->resize(800, 600);
    click(w, QStringLiteral("K41"));
    QCOMPARE(w->lvCredits->topLevelItemCount(), frmOPDocs::PageSize);
    // Row 100 is too far from the end of the first page to fetch more, while row 160 is near
    // enough. Both must lie within the first page, so a change of PageSize may call for other rows
    // and another total than 450.
    w->lvCredits->setCurrentItem(w->lvCredits->topLevelItem(100));
    QCOMPARE(w->lvCredits->topLevelItemCount(), frmOPDocs::PageSize);
    w->lvCredits->setCurrentItem(w->lvCredits->topLevelItem(160));
    QCOMPARE(w->lvCredits->topLevelItemCount(), 2 * frmOPDocs::PageSize);
    QScrollBar* bar = w->lvCredits->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCOMPARE(w->lvCredits->topLevelItemCount(), 450);
    QSet<int> lines;
    for (int i = 0; i < 450; ++i) {
        QTreeWidgetItem* t = w->lvCredits->topLevelItem(i);
        QCOMPARE(t->text(0), QString::number(i + 1));
        QCOMPARE(t->data(0, frmOPDocs::TagRole).toInt(), 450 - i);
        lines << t->data(0, frmOPDocs::TagRole).toInt();
    }
    QCOMPARE(lines.size(), 450);
}

// Chosen again, the one window comes forward as it is.
void TstOpDocs::oneWindow()
{
    frmOPDocs* w = openWindow();
    QVERIFY(w);
    click(w, QStringLiteral("K41"));
    // Moves the current item off its earlier place without a click, leaving a state that a rebuilt
    // tree would lose.
    w->tvParties->setCurrentItem(node(w, QStringLiteral("K42")));
    QCOMPARE(openWindow(), w);
    QCOMPARE(w->tvParties->currentItem(), node(w, QStringLiteral("K42")));
}

// Supplies main and runs the test slots. The include after it is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstOpDocs)
#include "tst_opdocs.moc"
