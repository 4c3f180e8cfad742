#include "AmountSettlement.h"
#include "DocNo.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "MasterDialogBase.h"
#include "Masters.h"
#include "PickBox.h"
#include "RunState.h"
#include "TestEnv.h"
#include "VoucherForm.h"
#include "VoucherWindows.h"
#include "Vouchers.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace ovik;
using namespace ovik::vouchers;
using documents::AmountLine;
namespace forms = ovik::test;

namespace {

using Answers = QList<std::pair<QString, QString>>;
// The seeded voucher grids: serial, account, narration, amount, remark.
constexpr int cAccount = 1, cNarration = 2, cAmount = 3;

// What the adjustments subsystem would be, as a record.
class RecordingAmounts : public documents::AmountSettlement {
public:
    bool allowed(const AmountLine& l) override
    {
        asked << l;
        return allow;
    }
    void offer(const AmountLine& l) override { offers << l; }
    void writePending(const DbConn&, qint64, const documents::LineKeys&) override {}
    void discardPending(qint64 DocID) override { discarded << DocID; }
    bool allow = true;
    QList<AmountLine> asked, offers;
    QList<qint64> discarded;
};

}  // namespace

// The picks of the voucher windows as a user makes them, in a year as New
// Company makes it: the seeded types and their lists, the starter ledgers,
// a bank account and narrations added.
class TstFrmVoucherPicks : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void lineAccount_data();
    void lineAccount();
    void lineNarration_data();
    void lineNarration();
    void escapeKeepsATypedNarration_data();
    void escapeKeepsATypedNarration();
    void listsOfTheirOwnForm();
    void headerAccount_data();
    void headerAccount();
    void headerNarration();
    void newAccount();
    void newAccountTwoAtOnce();
    void numberFollowsTheDate();
    void settle_data();
    void settle();
    void pendingDropped_data();
    void pendingDropped();

private:
    VoucherForm* open(const QString& DocSName, qint64 id = 5, bool add = true)
    {
        return forms::openOfType<VoucherForm>(c_, DocSName, DocSName, id, add);
    }
    // F12 in the cell, with the lists' answers queued.
    void listKey(VoucherForm* f, int Row, int Col, const QList<std::pair<QString, QString>>& answers)
    {
        f->IG->SetActiveCell(Row, Col);
        picker_.answers = answers;
        f->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
    }
    int locks() const { return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(); }
    int reserved() const { return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(); }
    // The names a list query gives on the year.
    QStringList listed(const QString& sql) const { return forms::listShows(c_, sql); }

    RecordingAmounts amounts_;
    QList<qint32> dialogIds_;  // the ids of the account dialogs opened
    QStringList titles_;
    std::function<void()> inDialog_;
};

void TstFrmVoucherPicks::init()
{
    openYear();
    forms::grantVoucherForms(c_, {QStringLiteral("PAY"), QStringLiteral("RCT"), QStringLiteral("CrN"), QStringLiteral("DrN"),
                                  QStringLiteral("JV")});
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (6, '', 'State Bank', 'Asset', 'Bank', 'N', 'ACTIVE', 'Bank Accounts'), "
                           "(7, '', 'Rent', 'Asset', 'Indirect Expense', 'N', 'ACTIVE', 'Indirect Expenses')"));
    // A narration group with an apostrophe, as the groups window allows.
    c_.exec(QStringLiteral("INSERT INTO Groups (TabSrNo, GroupName, MSTName) VALUES (40, 'O''Brien''s', 'Narrations')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, Code, ItemName, NarrType, ItemCat, Status) VALUES "
                           "(30, 'N1', 'Rent paid', 'N', 'O''Brien''s', 'ACTIVE'), (31, 'N2', 'Fuel', 'N', '', 'ACTIVE')"));
    // Asha may add accounts.
    forms::grantAccounts(c_);
    startForms(forms::kVoucherDay, [this] { forms::registerVoucherWindows(c_, true); });
    rs().opt.op_var_NarrationGroupSelection = false;
    dialogIds_.clear();
    titles_.clear();
    inDialog_ = {};
    amounts_ = RecordingAmounts();
    documents::installAmountSettlement(&amounts_);
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* m = qobject_cast<MasterDialogBase*>(&d)) {
            dialogIds_ << m->strMSTSrNo;
            titles_ << d.windowTitle();
            if (auto f = std::exchange(inDialog_, {})) f();
        }
        return int(QDialog::Rejected);
    });
}

void TstFrmVoucherPicks::cleanup()
{
    documents::installAmountSettlement(nullptr);
    shell::setDialogRunner({});
    closeForms();
}

void TstFrmVoucherPicks::lineAccount_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("shown");  // empty: every account
    QTest::addColumn<int>("rowData");
    QTest::addColumn<QString>("text");
    const QStringList banks{QStringLiteral("Cash"), QStringLiteral("State Bank")};
    QTest::newRow("codes B;C;") << "B;C;" << cAccount << false << "6" << banks << 6 << "State Bank";
    QTest::newRow("Cancel") << "B;C;" << cAccount << false << "" << banks << 7 << "Rent";
    QTest::newRow("no codes: every account") << "" << cAccount << false << "7" << QStringList() << 7 << "Rent";
    QTest::newRow("another column") << "B;C;" << cAmount << false << "6" << QStringList() << 7 << "Rent";
    QTest::newRow("double-click") << "B;C;" << cAccount << true << "6" << banks << 6 << "State Bank";
}

// The line's account: the type's line codes limit the list; a key picked
// is the line's account id; the grid opens no second list.
void TstFrmVoucherPicks::lineAccount()
{
    QFETCH(QString, codes);
    QFETCH(int, col);
    QFETCH(bool, doubleClick);
    QFETCH(QString, answer);
    QFETCH(QStringList, shown);
    QFETCH(int, rowData);
    QFETCH(QString, text);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocDAccCode = ? WHERE DocSName = 'PAY'"), {codes});
    VoucherForm* f = open(QStringLiteral("PAY"));
    QVERIFY(f);
    // A line with Rent on it already.
    f->IG->setRowData(1, 7);
    f->IG->setTextMatrix(1, cAccount, QStringLiteral("Rent"));
    f->IG->SetActiveCell(1, col);
    f->document()->setModified(false);
    picker_.answers = {{answer, answer.isEmpty() ? QString() : (answer == u"6" ? "State Bank" : "Rent")}};
    if (doubleClick) f->IG->model().doubleClick();
    else f->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
    if (col != cAccount) {
        QVERIFY(picker_.requests.isEmpty());
    } else {
        QCOMPARE(picker_.requests.size(), 1);
        const FlyListRequest& r = picker_.requests[0];
        QCOMPARE(r.strFldName, QStringLiteral("txtEdit"));
        QCOMPARE(r.strExtraFldName, QStringLiteral("DetAccount"));
        QCOMPARE(r.strFormName, QStringLiteral("frmPAY"));
        QStringList all = shown;
        if (codes.isEmpty()) all = listed(QStringLiteral("SELECT TabSrNo, Name FROM TAB_AccMst ORDER BY Name"));
        QCOMPARE(listed(r.strQuery), all);
    }
    QCOMPARE(f->IG->RowData(1), rowData);
    f->IG->SetActiveCell(2, cAccount);
    QCOMPARE(f->IG->TextMatrix(1, cAccount), text);
    if (!answer.isEmpty() && col == cAccount) QVERIFY(f->document()->modified());
    // Typing over the account keeps the line's account id.
    f->IG->SetActiveCell(1, cAccount);
    f->IG->model().setEditText(QStringLiteral("Typed"));
    f->IG->SetActiveCell(2, cAccount);
    QCOMPARE(f->IG->TextMatrix(1, cAccount), QStringLiteral("Typed"));
    QCOMPARE(f->IG->RowData(1), rowData);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmVoucherPicks::lineNarration_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QStringList>("lists");  // key suffixes asked, in order
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    
    const QString rent = QStringLiteral("Rent paid");
    QTest::newRow("groups off: pick") << false << Answers{{"31", "Fuel"}} << QStringList{"Narration2"} << "Fuel" << "31";
    // Escape leaves the cell as it was.
    QTest::newRow("groups off: Cancel") << false << Answers{} << QStringList{"Narration2"} << "old" << "9";
    QTest::newRow("group O'Brien's, a pick") << true << Answers{{"40", "O'Brien's"}, {"30", rent}}
                                             << QStringList{"NarrGroup", "Narration1"} << rent << "30";
    QTest::newRow("group Cancel") << true << Answers{} << QStringList{"NarrGroup"} << "old" << "9";
    QTest::newRow("narration Cancel") << true << Answers{{"40", "O'Brien's"}} << QStringList{"NarrGroup", "Narration1"}
                                      << "old" << "9";
}

// The line's narration, through its group or from one list: text and id
// into the cell, or the cell kept as it was; the group's name is a value.
void TstFrmVoucherPicks::lineNarration()
{
    QFETCH(bool, groups);
    QFETCH(Answers, answers);
    QFETCH(QStringList, lists);
    QFETCH(QString, text);
    QFETCH(QString, tag);
    rs().opt.op_var_NarrationGroupSelection = groups;
    VoucherForm* f = open(QStringLiteral("RCT"));
    QVERIFY(f);
    f->IG->setTextMatrix(1, cNarration, QStringLiteral("old"));
    f->IG->setCellTag(1, cNarration, QStringLiteral("9"));
    listKey(f, 1, cNarration, answers);
    QStringList asked;
    for (const FlyListRequest& r : picker_.requests) asked << r.strExtraFldName;
    QCOMPARE(asked, lists);
    if (lists.size() == 2) {
        // The group's narrations only, searched from an empty text.
        QCOMPARE(picker_.requests[1].strDefValue, QString());
        QCOMPARE(listed(picker_.requests[1].strQuery), QStringList{QStringLiteral("Rent paid")});
    }
    QCOMPARE(f->IG->TextMatrix(1, cNarration), text);
    QCOMPARE(f->IG->CellTag(1, cNarration), tag);
    // Leaving the cell keeps what the pick left.
    f->IG->SetActiveCell(2, cNarration);
    QCOMPARE(f->IG->TextMatrix(1, cNarration), text);
    QCOMPARE(f->IG->CellTag(1, cNarration), tag);
    QVERIFY(f->document()->modified());
    // Typing over the narration keeps its id.
    f->IG->SetActiveCell(1, cNarration);
    f->IG->model().setEditText(QStringLiteral("Typed"));
    f->IG->SetActiveCell(2, cNarration);
    QCOMPARE(f->IG->TextMatrix(1, cNarration), QStringLiteral("Typed"));
    QCOMPARE(f->IG->CellTag(1, cNarration), tag);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmVoucherPicks::escapeKeepsATypedNarration_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<Answers>("answers");
    QTest::newRow("one list") << false << Answers{};
    QTest::newRow("the group's list") << true << Answers{};
    QTest::newRow("the group's narrations") << true << Answers{{"40", "O'Brien's"}};
}

// A narration typed, the list opened from its cell and given up: what was
// typed stays, in the cell and in the line's posting.
void TstFrmVoucherPicks::escapeKeepsATypedNarration()
{
    QFETCH(bool, groups);
    QFETCH(Answers, answers);
    rs().opt.op_var_NarrationGroupSelection = groups;
    VoucherForm* f = open(QStringLiteral("RCT"));
    QVERIFY(f);
    f->IG->SetActiveCell(1, cNarration);
    f->IG->model().setEditText(QStringLiteral("Paid for tea"));
    picker_.answers = answers;
    f->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
    f->IG->SetActiveCell(2, cNarration);
    QCOMPARE(f->IG->TextMatrix(1, cNarration), QStringLiteral("Paid for tea"));
    QCOMPARE(f->IG->CellTag(1, cNarration), QString());
}

// A form's lists are its own: a row made for payments serves no receipt.
void TstFrmVoucherPicks::listsOfTheirOwnForm()
{
    c_.exec(QStringLiteral("DELETE FROM LINKS WHERE FormName = 'frmRCT' AND FldName = 'txtEditDetAccount'"));
    VoucherForm* f = open(QStringLiteral("RCT"));
    QVERIFY(f);
    listKey(f, 1, cAccount, {{"6", "State Bank"}});
    QVERIFY(picker_.requests.isEmpty());
    QCOMPARE(f->IG->RowData(1), 0);
}

void TstFrmVoucherPicks::headerAccount_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::newRow("F12 with Ctrl") << int(Qt::Key_F12) << int(Qt::ControlModifier) << true << "6" << "State Bank" << "6";
    QTest::newRow("a letter") << int(Qt::Key_A) << 0 << true << "6" << "State Bank" << "6";
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << false << "6" << "Cash" << "1";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << false << "6" << "Cash" << "1";
    QTest::newRow("Cancel") << int(Qt::Key_F12) << 0 << true << "" << "Cash" << "1";
}

// The header account: the bank and cash accounts of payments, filtered by
// the name shown; nothing typed enters, nothing empties it.
void TstFrmVoucherPicks::headerAccount()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, asked);
    QFETCH(QString, answer);
    QFETCH(QString, name);
    QFETCH(QString, tag);
    VoucherForm* f = open(QStringLiteral("PAY"));
    QVERIFY(f);
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Cash"));
    if (!answer.isEmpty()) picker_.answers = {{answer, QStringLiteral("State Bank")}};
    QTest::keyClick(f->txtHeaderAccount, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(picker_.requests.size(), asked ? 1 : 0);
    if (asked) {
        const FlyListRequest& r = picker_.requests[0];
        QCOMPARE(r.strFldName, QStringLiteral("txtHeaderAccount"));
        QCOMPARE(r.strDefValue, QStringLiteral("Cash"));
        QCOMPARE(listed(r.strQuery), (QStringList{QStringLiteral("Cash"), QStringLiteral("State Bank")}));
    }
    QCOMPARE(f->txtHeaderAccount->text(), name);
    QCOMPARE(f->txtHeaderAccount->Tag(), tag);
    QCOMPARE(f->document()->modified(), tag != u"1");
    // A double click opens the same list.
    picker_.requests.clear();
    QTest::mouseDClick(f->txtHeaderAccount, Qt::LeftButton);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strFldName, QStringLiteral("txtHeaderAccount"));
}

// The header narration: a pick sets text and id; typing edits the text and
// keeps the id.
void TstFrmVoucherPicks::headerNarration()
{
    VoucherForm* f = open(QStringLiteral("CrN"));
    QVERIFY(f);
    picker_.answers = {{"30", "Rent paid"}};
    QTest::keyClick(f->txtHeaderNarration, Qt::Key_F12);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strFldName, QStringLiteral("txtHeaderNarration"));
    QVERIFY(listed(picker_.requests[0].strQuery).contains(QStringLiteral("Rent paid")));
    QCOMPARE(f->txtHeaderNarration->toPlainText(), QStringLiteral("Rent paid"));
    QCOMPARE(f->headerNarrationTag(), QStringLiteral("30"));
    QVERIFY(f->document()->modified());
    f->txtHeaderNarration->moveCursor(QTextCursor::End);
    QTest::keyClicks(f->txtHeaderNarration, QStringLiteral(" for May"));
    QCOMPARE(f->txtHeaderNarration->toPlainText(), QStringLiteral("Rent paid for May"));
    QCOMPARE(f->headerNarrationTag(), QStringLiteral("30"));
    QCOMPARE(f->document()->header().headerNarration.text, QStringLiteral("Rent paid for May"));
}

// The account dialog on a reserved, locked id; the header stays; nothing
// is left held after it.
void TstFrmVoucherPicks::newAccount()
{
    VoucherForm* f = open(QStringLiteral("PAY"));
    QVERIFY(f);
    const int locksBefore = locks(), reservedBefore = reserved();
    inDialog_ = [&] {
        QCOMPARE(locks(), locksBefore + 1);
        QCOMPARE(reserved(), reservedBefore + 1);
    };
    QTest::mouseClick(f->cmdNewAccount, Qt::LeftButton);
    QCOMPARE(dialogIds_.size(), 1);
    QCOMPARE(titles_, QStringList{QStringLiteral("Adding record to Account...")});
    QVERIFY(dialogIds_[0] > 7);
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Cash"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("1"));
    QCOMPARE(locks(), locksBefore);
    QCOMPARE(reserved(), reservedBefore);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Two users adding an account at once get two ids, and both dialogs open.
void TstFrmVoucherPicks::newAccountTwoAtOnce()
{
    VoucherForm* f = open(QStringLiteral("PAY"));
    QVERIFY(f);
    inDialog_ = [f] { f->cmdNewAccount_Click(); };
    f->cmdNewAccount_Click();
    QCOMPARE(dialogIds_.size(), 2);
    QVERIFY(dialogIds_[0] != dialogIds_[1]);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QCOMPARE(locks(), 1);  // the voucher's own
    QCOMPARE(reserved(), 0);
}

// The number follows the date a user sets: a saved voucher keeps its
// number within its prefix and gets it back; a new one takes the next free.
void TstFrmVoucherPicks::numberFollowsTheDate()
{
    // Payments numbered by month, as the type editor allows.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoPrefix = 'MM' WHERE DocSName = 'PAY'"));
    const char* hdr = "INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, DocDate, "
                      "Version, ACCID, DueDate, RefDate, RefNo) VALUES (?, 'PAY', ?, ?, '', '/', ?, 1, 6, ?, ?, '')";
    c_.exec(QString::fromLatin1(hdr), {9, QStringLiteral("05"), 4, QDate(2026, 5, 2), QDate(2026, 5, 2), QDate(2026, 5, 2)});
    c_.exec(QString::fromLatin1(hdr), {10, QStringLiteral("06"), 7, QDate(2026, 6, 1), QDate(2026, 6, 1), QDate(2026, 6, 1)});
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, AccSign, "
                           "RecnlFlg, Remark) VALUES ('PAY', 9, 0, '', 0, '', 100, 6, 'Cr', '0', ''), "
                           "('PAY', 10, 0, '', 0, '', 100, 6, 'Cr', '0', '')"));
    VoucherForm* f = open(QStringLiteral("PAY"), 9, false);
    QVERIFY(f);
    // The load renumbers nothing.
    QCOMPARE(f->txtDocNo->Prefix(), QStringLiteral("05"));
    QCOMPARE(f->txtDocNo->DocNoValue(), 4);
    QVERIFY(!f->document()->modified());
    const QDate due = f->txtDueDate->date();
    const std::tuple<QDate, QString, int> steps[] = {{QDate(2026, 5, 20), "05", 4},
                                                     {QDate(2026, 6, 10), "06", 8},
                                                     {QDate(2026, 5, 3), "05", 4}};
    for (const auto& [date, prefix, number] : steps) {
        f->txtDocNo->setDocNo(99);  // typed over: replaced on every change
        f->txtDocDate->setDate(date);
        QCOMPARE(f->txtDocNo->Prefix(), prefix);
        QCOMPARE(f->txtDocNo->DocNoValue(), number);
    }
    QCOMPARE(f->txtDueDate->date(), due);
    QVERIFY(f->document()->modified());

    VoucherForm* g = open(QStringLiteral("PAY"), 11, true);
    QVERIFY(g);
    QCOMPARE(g->txtDocNo->DocNoValue(), 8);
    g->txtDocDate->setDate(QDate(2026, 5, 9));
    QCOMPARE(g->txtDocNo->Prefix(), QStringLiteral("05"));
    QCOMPARE(g->txtDocNo->DocNoValue(), 5);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmVoucherPicks::settle_data()
{
    QTest::addColumn<QString>("narration");
    QTest::addColumn<QString>("narrTag");
    QTest::addColumn<bool>("allow");
    QTest::addColumn<bool>("withAmount");
    QTest::addColumn<QString>("move");  // "tab", "arrow", "last tab"
    QTest::addColumn<bool>("hook");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("offered");
    QTest::newRow("empty narration") << "" << "30" << true << true << "tab" << true << 0 << 0;
    QTest::newRow("typed only") << "Rent" << "" << false << true << "tab" << true << 1 << 0;
    QTest::newRow("allowed false") << "Rent paid" << "30" << false << true << "tab" << true << 1 << 0;
    QTest::newRow("allowed true") << "Rent paid" << "30" << true << true << "tab" << true << 1 << 1;
    QTest::newRow("no Amount column") << "Rent paid" << "30" << true << false << "tab" << true << 1 << 1;
    QTest::newRow("arrow keys") << "Rent paid" << "30" << true << true << "arrow" << true << 0 << 0;
    QTest::newRow("Tab on the last cell") << "Rent paid" << "30" << true << true << "last tab" << true << 1 << 1;
    QTest::newRow("no hook") << "Rent paid" << "30" << true << true << "tab" << false << 0 << 0;
}

// Leaving a line by Tab offers its settlement with the line's values in
// the dialog's order; nothing else offers it, and nothing changes.
void TstFrmVoucherPicks::settle()
{
    QFETCH(QString, narration);
    QFETCH(QString, narrTag);
    QFETCH(bool, allow);
    QFETCH(bool, withAmount);
    QFETCH(QString, move);
    QFETCH(bool, hook);
    QFETCH(int, asked);
    QFETCH(int, offered);
    if (!withAmount) c_.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'PAY' AND ColName = 'Amount'"));
    if (!hook) documents::installAmountSettlement(nullptr);
    amounts_.allow = allow;
    VoucherForm* f = open(QStringLiteral("PAY"));
    QVERIFY(f);
    ItemGridModel& IG = f->IG->model();
    const int row = move == u"last tab" ? IG.Rows() : 1;
    const int cAcc = IG.ColPos(QStringLiteral("Account")), cNarr = IG.ColPos(QStringLiteral("Narration"));
    const int cAmt = IG.ColPos(QStringLiteral("Amount")), cRemark = IG.ColPos(QStringLiteral("Remark"));
    QCOMPARE(cAmt >= 0, withAmount);
    IG.setRowData(row, 6);
    IG.setTextMatrix(row, cAcc, QStringLiteral("State Bank"));
    IG.setTextMatrix(row, cNarr, narration);
    IG.setCellTag(row, cNarr, narrTag);
    if (cAmt >= 0) IG.setTextMatrix(row, cAmt, QStringLiteral("12,500.00"));
    // Setting the cell from code leaves no line.
    IG.SetActiveCell(row, move == u"arrow" ? cRemark : IG.Cols());
    QCOMPARE(amounts_.asked.size(), 0);
    if (move == u"arrow") {
        IG.keyDown(Qt::Key_Down, Qt::NoModifier);
        QCOMPARE(IG.Row(), row + 1);
    } else {
        IG.tabKey(false);
    }
    QCOMPARE(amounts_.asked.size(), asked);
    QCOMPARE(amounts_.offers.size(), offered);
    if (asked) QCOMPARE(amounts_.asked[0].narrId, narrTag.toLongLong());
    if (offered) {
        const AmountLine& l = amounts_.offers[0];
        QCOMPARE(l.accId, 6);
        QCOMPARE(l.srNo, row);
        QCOMPARE(l.docNo, f->txtDocNo->FullDocNo());
        QCOMPARE(l.docId, QStringLiteral("5"));
        QCOMPARE(l.docDate, QStringLiteral("15/06/2026"));
        QCOMPARE(l.accTag, QStringLiteral("6"));
        QCOMPARE(l.accName, QStringLiteral("State Bank"));
        QCOMPARE(l.amount, withAmount ? QStringLiteral("12,500.00") : QString());
        QCOMPARE(l.narrId, 30);
        QCOMPARE(l.rowKey, IG.RowKey(row));
        QVERIFY(l.rowKey != 0);
    }
    // Nothing on the line changed.
    QCOMPARE(IG.RowData(row), 6);
    QCOMPARE(IG.TextMatrix(row, cNarr), narration);
    QCOMPARE(IG.CellTag(row, cNarr), narrTag);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmVoucherPicks::pendingDropped_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("the close box") << true;
}

// A line offered twice is the same line; the voucher closed unsaved drops
// what is pending for it.
void TstFrmVoucherPicks::pendingDropped()
{
    QFETCH(bool, closeBox);
    VoucherForm* f = open(QStringLiteral("PAY"));
    QVERIFY(f);
    ItemGridModel& IG = f->IG->model();
    IG.setRowData(1, 6);
    IG.setTextMatrix(1, cAccount, QStringLiteral("State Bank"));
    IG.setTextMatrix(1, cNarration, QStringLiteral("Rent paid"));
    IG.setCellTag(1, cNarration, QStringLiteral("30"));
    for (int i = 0; i < 2; ++i) {
        IG.SetActiveCell(1, IG.Cols());
        IG.tabKey(false);
    }
    QCOMPARE(amounts_.offers.size(), 2);
    QCOMPARE(amounts_.offers[1].rowKey, amounts_.offers[0].rowKey);
    QVERIFY(amounts_.discarded.isEmpty());
    QPointer<VoucherForm> alive(f);
    // Either way the close question comes: No drops the changes.
    env_->sink().answers << MsgResult::No;
    if (closeBox) f->close();
    else QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    QTRY_VERIFY(!alive);
    QCOMPARE(amounts_.discarded, QList<qint64>{5});
}

QTEST_MAIN(TstFrmVoucherPicks)
#include "tst_frmvoucherpicks.moc"
