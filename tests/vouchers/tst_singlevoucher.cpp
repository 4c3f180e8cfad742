/*
 * Drives the receipt (RCTS) and payment (PAYS) windows by keys, clicks and picked list rows, then
 * reads the postings, cheques, versions and locks back from the database. The set-up before a test
 * opens a year, grants the rights and installs a runner that answers dialogs in code; the clean-up
 * removes the runner and closes the forms. A typical test adds accounts, opens a form, fills it,
 * saves it and compares stored rows as colon-joined texts. The expected rows rest on one sign
 * rule: a receipt debits the header account and credits the counter-account, a payment does the
 * reverse, and a bank as header account adds one cheque row. Two tests leave the window out and
 * call the rules on plain values.
 */
#include "CatalogueBuilder.h"
#include "Conversions.h"
#include "DbAdmin.h"
#include "DocNo.h"
#include "DocumentFixture.h"
#include "FormFixture.h"
#include "Grid.h"
#include "Masters.h"
#include "PickBox.h"
#include "RunState.h"
#include "SingleVoucherForm.h"
#include "TestEnv.h"
#include "VoucherWindows.h"
#include "Vouchers.h"
#include "dlgAccount.h"
#include "dlgFlyAnCat.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QtTest>

using namespace ovik;
using namespace ovik::vouchers;
namespace forms = ovik::test;

// The receipt and payment of one counter-account as a user enters them, in
// a year as New Company makes it: the seeded types and lists, the starter
// "Cash" ledger, and the accounts the user adds through the account dialog.
class TstSingleVoucher : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before every test function and again before each data row, so no row sees
    // the vouchers or accounts of another. A slot whose name ends in _data supplies the rows of
    // the slot it is named after; renaming one of a pair without the other breaks the link.
    void init();
    void cleanup();

    void kinds_data();
    void kinds();
    void newVoucher_data();
    void newVoucher();
    void workingDateOutsideTheYear();
    void usersDay();
    void stored_data();
    void stored();
    void keys_data();
    void keys();
    void listBoxes_data();
    void listBoxes();
    void headerPick_data();
    void headerPick();
    void chequePick();
    void amountAndTexts();
    void amountBoxSelects();
    void checks_data();
    void checks();
    void postsWhatItMeans_data();
    void postsWhatItMeans();
    void chequeMoves_data();
    void chequeMoves();
    void failure();
    void rules();
    void customFields();
    void closing_data();
    void closing();
    void amountShown_data();
    void amountShown();

private:
    // The id is chosen by the caller, for a new voucher as well as a stored one, which lets a test
    // query DocID 5 without first asking the form for it.
    SingleVoucherForm* open(const QString& DocSName, qint64 id, bool add) { return forms::openVoucher<SingleVoucherForm>(c_, DocSName, id, add); }
    QString typeName(const QString& DocSName) const { return forms::docTypeName(c_, DocSName); }
    // An account added through its dialog, as the account list's New does.
    qint64 addAccount(const QString& name, const QString& ledgerType) { return accounts_.add(c_, name, ledgerType); }
    // The list key in box with one answer queued ("" for Cancel).
    void pick(QWidget* box, qint64 key, const QString& text, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Assigning the list drops whatever answer was still queued, so exactly one is waiting
        // when the key goes down. A negative key becomes an empty string, which stands for Cancel,
        // while key 0 is sent as "0" and counts as a real answer.
        picker_.answers = {{key < 0 ? QString() : QString::number(key), text}};
        QTest::keyClick(box, Qt::Key_F12, m);
    }
    // The header account, the counter-account and the amount picked and typed.
    void enter(SingleVoucherForm* f, qint64 header, qint64 detail, const QString& amount)
    {
        // The name is looked up from the key, so the box gets the text the real list would give
        // for that account.
        pick(f->txtHeaderAccount, header, accountName(header));
        pick(f->txtDetailAccount, detail, accountName(detail));
        f->txtAmount->setFocus();
        // The box already holds an amount such as 0.00; without the selection the typed digits
        // would be inserted into it rather than replace it.
        f->txtAmount->selectAll();
        QTest::keyClicks(f->txtAmount, amount);
        // Typing alone does not leave the box, so the rule for leaving it is called directly.
        // After this the box holds the formatted amount, or zero if the text was no number.
        f->txtAmount_Validate();
    }
    QString accountName(qint64 id) const
    {
        return c_.scalar(QStringLiteral("SELECT Name FROM TAB_AccMst WHERE TabSrNo = ?"), {id}).toString();
    }
    // Save clicked: whether the window went.
    bool save(SingleVoucherForm* f) { return forms::saveClosesWindow(f); }
    // "SrNo:AccID:Sign:Amount:Narration" of each posting of the voucher.
    QStringList postings(qint64 id) const
    {
        // The letters stand for the selected columns in order, one each. Amounts come out without
        // padding, as 750 or 123456.5, which is how the expected texts must write them. Sorting by
        // SrNo puts the header posting, number 0, before the counter-account's, number 1.
        return forms::rowTexts(
            c_, QStringLiteral("%1:%2:%3:%4:%5"), "iisgs",
            QStringLiteral("SELECT SrNo, AccID, AccSign, Amount, Narration FROM ACCPST WHERE DocID = ? ORDER BY SrNo"), {id});
    }
    // "ChequeID:SrNo:No:Amount:InvSign:Bank" of each cheque of the voucher.
    QStringList cheques(qint64 id) const
    {
        // Sorted by ChequeID, which is also the first part of each text, so a test can cut the id
        // out and check that a later save kept the same row.
        return forms::rowTexts(c_, QStringLiteral("%1:%2:%3:%4:%5:%6"), "iisgss",
                               QStringLiteral("SELECT ChequeID, SrNo, ChequeNo, Amount, InvSign, BankName FROM Cheques "
                                              "WHERE DocID = ? ORDER BY ChequeID"),
                               {id});
    }
    // A NULL value turns into 0 here, so this helper cannot tell a NULL version from version 0.
    int count(const QString& sql, const QVariantList& binds = {}) const { return c_.scalar(sql, binds).toInt(); }
    QStringList boxes() const { return env_->sink().texts(); }
    // Formats with the decimals in force at the moment, so the expected texts follow the option
    // instead of fixing two decimals.
    static QString shown(double v) { return modData::ToScreenAmt(QVariant(v), rs().opt.op_var_AmtScale); }
    // A bank payment 5 of 500 from State Bank to Rent with cheque "001".
    void bankPayment(qint64 bank, qint64 rent)
    {
        SingleVoucherForm* f = open(QStringLiteral("PAYS"), 5, true);
        // A failed check in here returns from this helper only, not from the test that called it.
        // The caller learns of it through QTest::currentTestFailed().
        QVERIFY(f);
        enter(f, bank, rent, QStringLiteral("500"));
        // The cheque boxes can only be typed into once the bank has brought up their frame, so
        // this is checked before the keys are sent.
        QVERIFY(f->frCheque->isVisibleTo(f));
        QTest::keyClicks(f->txtChqNo, QStringLiteral("001"));
        QTest::keyClicks(f->txtBankName, QStringLiteral("SBI"));
        QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    }

    // Its member next holds the name and ledger type for the next account dialog. The dialog
    // runner uses it up, so it has to be set again before each dialog that should be filled.
    forms::AccountsByDialog accounts_;
    QStringList analysis_;                   // the analysis windows run: "type|source|id"
    QStringList accountDialogs_;             // their titles
};

void TstSingleVoucher::init()
{
    openYear();
    // Asha may add and edit both types, and add accounts.
    forms::grantVoucherForms(c_, {QStringLiteral("RCTS"), QStringLiteral("PAYS")});
    forms::grantAccounts(c_);
    // The day passed here becomes the working date, which is why new vouchers are later expected
    // to show kVoucherDay in their date boxes.
    startForms(forms::kVoucherDay, [this] { forms::registerVoucherWindows(c_, true); });
    // The same test object serves all rows, so these lists would otherwise carry entries over, and
    // tests that compare a whole list or its size would fail.
    analysis_.clear();
    accountDialogs_.clear();
    // Stands in for running a dialog modally: it looks at the type, does what a user would have
    // done, and returns the result code at once. Dialogs of other types count as cancelled.
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* an = qobject_cast<dlgFlyAnCat*>(&d)) {
            // Records under which type, source and document the window was opened, so a test can
            // compare all three as one text such as "RCT|DOC HEADER|" followed by the document's
            // id.
            analysis_ << an->strTXNType + u'|' + an->strSource + u'|' + QString::number(an->lnMSTID);
            // Its save stores the document's values at once.
            c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                                   "(?, 1, 1, 'North', 'DOC HEADER', 1)"),
                    {an->lnMSTID});
            return int(QDialog::Accepted);
        }
        if (auto* a = qobject_cast<dlgAccount*>(&d)) {
            accountDialogs_ << a->windowTitle();
            // With no name queued the user is taken to have cancelled, so an account dialog that a
            // test did not prepare adds nothing.
            if (accounts_.next.first.isEmpty()) return int(QDialog::Rejected);
            const int result = accounts_.fill(*a);
            // Emptied after use; otherwise a second dialog would try to add the same account
            // again.
            accounts_.next = {};
            return result;
        }
        return int(QDialog::Rejected);
    });
}

void TstSingleVoucher::cleanup()
{
    // The runner's lambda holds a pointer to this object, so it is taken out before the forms are
    // closed and cannot be reached after the test.
    shell::setDialogRunner({});
    closeForms();
}

void TstSingleVoucher::kinds_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts");  // design caption, number label, detail label
    QTest::addColumn<bool>("refDate");
    QTest::addColumn<int>("chequeNo");
    // The analysis type is the three-letter form, RCT or PAY, and not the four-letter voucher code
    // in the first column.
    QTest::addColumn<QString>("analysis");
    QTest::newRow("RCTS") << "RCTS" << QStringList{"Reciept", "Receipt No", "Received From"} << true << 50 << "RCT";
    QTest::newRow("PAYS") << "PAYS" << QStringList{"Payment", "Payment No", "Pay To"} << false << 25 << "PAY";
}

// Each kind's window as designed, opened by the browser; its analysis
// categories under its own type, before any save.
void TstSingleVoucher::kinds()
{
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    QFETCH(bool, refDate);
    QFETCH(int, chequeNo);
    QFETCH(QString, analysis);
    {
        // This window is only constructed, never opened on a document, so it shows the captions of
        // the design before they are replaced. The cast gives both branches of the conditional one
        // common pointer type; without it the two unrelated pointer types would not compile.
        std::unique_ptr<SingleVoucherForm> design(code == u"RCTS" ? static_cast<SingleVoucherForm*>(new frmRCTS)
                                                                 : new frmPAYS);
        QCOMPARE(design->objectName(), QStringLiteral("frm") + code);
        QCOMPARE(design->windowTitle(), texts[0]);
    }
    auto [browser, f] = forms::newThroughTheBrowser<SingleVoucherForm>(code);
    // The browser comes back as a plain pointer, so this owner deletes it at the end of the test,
    // also when a check below returns early.
    std::unique_ptr<QWidget> keep(browser);
    QVERIFY(f);
    // Opening for a new record replaces the design caption with one built from the type's stored
    // name, so the expected text is read from the database.
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to ") + typeName(code) + QStringLiteral(" ..."));
    QCOMPARE(f->Label4->text(), texts[1]);
    QCOMPARE(f->Label12->text(), texts[2]);
    // The reference date and its label go together: both show on a receipt and both are hidden on
    // a payment.
    QCOMPARE(f->txtRefDate->isVisibleTo(f), refDate);
    QCOMPARE(f->Label13->isVisibleTo(f), refDate);
    QVERIFY(!f->txtDueDate->isVisibleTo(f));
    QVERIFY(!f->cmdPrint->isVisibleTo(f));
    // The limit depends on the kind, 50 characters for a receipt's cheque number and 25 for a
    // payment's.
    QCOMPARE(f->txtChqNo->maxLength(), chequeNo);
    QCOMPARE(f->txtAmount->text(), QStringLiteral("0.00"));
    QVERIFY(f->txtAmount->alignment() & Qt::AlignRight);
    QCOMPARE(f->TabHead->tabText(0), QStringLiteral("Header Details"));
    QCOMPARE(f->TabHead->tabText(1), QStringLiteral("Other Details"));
    QVERIFY(f->frHead[0]->isVisibleTo(f));
    QVERIFY(!f->frHead[1]->isVisibleTo(f));
    QCOMPARE(f->Frame2->title(), QStringLiteral("Details"));
    QCOMPARE(f->frCheque->title(), QStringLiteral("Cheque Details"));
    // The starter ledger is the default account here. As it is not a bank, the cheque frame
    // checked next must stay hidden.
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Cash"));
    QVERIFY(!f->frCheque->isVisibleTo(f));
    QTest::mouseClick(f->cmdAnCats, Qt::LeftButton);
    // The categories are asked for under the id the voucher will have, although no header row has
    // been saved yet. The list must hold this one entry, so a second run of the window would fail
    // here too.
    QCOMPARE(analysis_, QStringList{analysis + QStringLiteral("|DOC HEADER|") + f->strDocID});
    QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(u'\n')));
}

void TstSingleVoucher::newVoucher_data()
{
    QTest::addColumn<QString>("ledgerType");
    QTest::addColumn<bool>("frame");
    QTest::newRow("Bank") << "Bank" << true;
    // The next two rows differ from the first only in letter case. They guard against a comparison
    // of the ledger type that would miss a bank stored in another spelling.
    QTest::newRow("BANK") << "BANK" << true;
    QTest::newRow("bank") << "bank" << true;
    QTest::newRow("cash account") << "Cash" << false;
}

// A new voucher on the type's default account: the cheque frame for a
// bank in any case; the working date in the date, due and receipt's
// reference date; no reference date stored for a payment.
void TstSingleVoucher::newVoucher()
{
    QFETCH(QString, ledgerType);
    QFETCH(bool, frame);
    const qint64 acc = addAccount(QStringLiteral("Main Account"), ledgerType);
    QVERIFY(acc > 5);
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    // Set before the forms open, because a new voucher takes its header account from the type at
    // that point.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = ? WHERE DocSName IN ('RCTS', 'PAYS')"), {acc});
    for (const QString& code : {QStringLiteral("RCTS"), QStringLiteral("PAYS")}) {
        // Each kind gets its own id, since both vouchers are stored in the same header table
        // during one run of the loop.
        const qint64 id = code == u"RCTS" ? 5 : 6;
        SingleVoucherForm* f = open(code, id, true);
        QVERIFY(f);
        QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Main Account"));
        // The text is what the user reads, but the Tag holds the account key. Both are checked,
        // because a box with the right name and a wrong key would post to another account.
        QCOMPARE(f->txtHeaderAccount->Tag(), QString::number(acc));
        QCOMPARE(f->frCheque->isVisibleTo(f), frame);
        QCOMPARE(f->txtDocDate->date(), forms::kVoucherDay);
        // The due date box is not visible in either kind, yet it is filled and later stored, so
        // its value still has to be right.
        QCOMPARE(f->txtDueDate->date(), forms::kVoucherDay);
        // The date box is limited to the accounting year, here 1 April 2026 to 31 March 2027, both
        // days included.
        QCOMPARE(f->txtDocDate->minimumDate(), QDate(2026, 4, 1));
        QCOMPARE(f->txtDocDate->maximumDate(), QDate(2027, 3, 31));
        if (code == u"RCTS") QCOMPARE(f->txtRefDate->date(), forms::kVoucherDay);
        // The defaults filled in on opening must not count as changes; otherwise closing an
        // untouched voucher would ask whether to save it.
        QVERIFY(!f->document()->modified());
        // Only the counter-account is given. The amount stays at 0.00, and the save must accept
        // that.
        pick(f->txtDetailAccount, rent, QStringLiteral("Rent"));
        QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
        QSqlQuery q = c_.exec(QStringLiteral("SELECT DocDate, DueDate, RefDate, Version FROM TAB_DOCHdr WHERE TABSrNo = ?"),
                              {id});
        QVERIFY(q.next());
        QCOMPARE(modData::DateFromDb(q.value(0)), forms::kVoucherDay);
        QCOMPARE(modData::DateFromDb(q.value(1)), forms::kVoucherDay);
        // A payment does not show its reference date, so the column is stored as NULL and not as
        // the working date.
        QCOMPARE(q.value(2).isNull(), code == u"PAYS");
        if (code == u"RCTS") QCOMPARE(modData::DateFromDb(q.value(2)), forms::kVoucherDay);
        QCOMPARE(q.value(3).toInt(), 1);
        // No cheque number was typed, but a bank voucher still gets its one cheque row, while a
        // cash voucher gets none.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Cheques WHERE DocID = ?"), {id}), frame ? 1 : 0);
    }
    // Saving has to give back both the lock on the document and the reserved id. A row left in
    // either table would outlast the windows.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
}

// A working date after the year: the year's last day in the date box.
void TstSingleVoucher::workingDateOutsideTheYear()
{
    // Must be set before the form opens, as the dates are filled in then.
    rs().setWorkDate(QDate(2027, 5, 2));
    SingleVoucherForm* f = open(QStringLiteral("RCTS"), 5, true);
    QVERIFY(f);
    QCOMPARE(f->txtDocDate->date(), QDate(2027, 3, 31));
    QCOMPARE(f->txtDueDate->date(), QDate(2027, 3, 31));
    // Only the document and due dates are held to the year: 2 May 2027 becomes 31 March 2027 in
    // those two, while the reference date keeps the working date as it is.
    QCOMPARE(f->txtRefDate->date(), QDate(2027, 5, 2));
}

// As a new user would: a bank account added from the form, a cash receipt
// and a bank payment with its cheque, both reopened and edited, the
// payment moved to cash.
void TstSingleVoucher::usersDay()
{
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    auto [browser, r] = forms::newThroughTheBrowser<SingleVoucherForm>(QStringLiteral("RCTS"));
    std::unique_ptr<QWidget> keep(browser);
    QVERIFY(r);
    // Here the browser flow chose the id, so it is read from the form while the window is still
    // there; the save closes it.
    const qint64 rid = r->docId();
    // Key 1 is the seeded Cash ledger, the same account the form already shows as its default.
    enter(r, 1, rent, QStringLiteral("1200"));
    QVERIFY(!r->frCheque->isVisibleTo(r));
    QVERIFY2(save(r), qPrintable(boxes().join(u'\n')));
    // The receipt's signs: Cash, posting 0, is debited and Rent, posting 1, is credited with the
    // same 1200. Both narrations are empty, hence the trailing colons.
    QCOMPARE(postings(rid), (QStringList{"0:1:Dr:1200:", QStringLiteral("1:%1:Cr:1200:").arg(rent)}));
    QCOMPARE(cheques(rid), QStringList());

    SingleVoucherForm* p = open(QStringLiteral("PAYS"), rid + 1, true);
    QVERIFY(p);
    // Queues what the dialog will be filled with; the click on the button below then opens it
    // through the runner.
    accounts_.next = {QStringLiteral("State Bank"), QStringLiteral("Bank")};
    QTest::mouseClick(p->cmdNewAccount, Qt::LeftButton);
    // The first title comes from adding Rent at the start of the test, the second from this
    // button.
    QCOMPARE(accountDialogs_.size(), 2);
    QCOMPARE(accountDialogs_.last(), QStringLiteral("Adding record to Account..."));
    // The boxes stay until the new account is picked.
    QCOMPARE(p->txtHeaderAccount->text(), QStringLiteral("Cash"));
    // The button does not hand the new key back to the test, so it is looked up by name.
    const qint64 bank = c_.scalar(QStringLiteral("SELECT TabSrNo FROM TAB_AccMst WHERE Name = 'State Bank'")).toLongLong();
    QVERIFY(bank > rent);
    enter(p, bank, rent, QStringLiteral("750"));
    QVERIFY(p->frCheque->isVisibleTo(p));
    QTest::keyClicks(p->txtChqNo, QStringLiteral("000123"));
    QTest::keyClicks(p->txtBankName, QStringLiteral("SBI"));
    QVERIFY2(save(p), qPrintable(boxes().join(u'\n')));
    const qint64 pid = rid + 1;
    // A payment turns the signs round: the bank is credited and Rent is debited.
    QCOMPARE(postings(pid), (QStringList{QStringLiteral("0:%1:Cr:750:").arg(bank), QStringLiteral("1:%1:Dr:750:").arg(rent)}));
    const QStringList first = cheques(pid);
    QCOMPARE(first.size(), 1);
    // The cheque's own id is not known beforehand, so only the rest of the text is compared. It is
    // direction OUT because money leaves the bank.
    QVERIFY(first[0].endsWith(QStringLiteral(":1:000123:750:OUT:SBI")));

    // Both reopened and edited.
    r = open(QStringLiteral("RCTS"), rid, false);
    QVERIFY(r);
    QCOMPARE(r->txtAmount->text(), shown(1200));
    QCOMPARE(r->txtDetailAccount->text(), QStringLiteral("Rent"));
    // The text is set without running the rule for leaving the box, so the save itself has to read
    // "1300" correctly.
    r->txtAmount->setText(QStringLiteral("1300"));
    QVERIFY2(save(r), qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(rid), (QStringList{"0:1:Dr:1300:", QStringLiteral("1:%1:Cr:1300:").arg(rent)}));
    // The first save stored version 1 and the edit raised it to 2. The header row is updated in
    // place under the same id.
    QCOMPARE(count(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = ?"), {rid}), 2);

    p = open(QStringLiteral("PAYS"), pid, false);
    QVERIFY(p);
    QVERIFY(p->frCheque->isVisibleTo(p));
    QCOMPARE(p->txtChqNo->text(), QStringLiteral("000123"));
    // The Tag of the cheque number box carries the ChequeID. Losing it on loading would make the
    // next save treat the cheque as a new one.
    QCOMPARE(p->txtChqNo->property("Tag").toString(), first[0].section(u':', 0, 0));
    QCOMPARE(p->txtBankName->text(), QStringLiteral("SBI"));
    p->txtAmount->setText(QStringLiteral("800"));
    QVERIFY2(save(p), qPrintable(boxes().join(u'\n')));
    // The same cheque row, updated.
    QCOMPARE(cheques(pid), QStringList{first[0].section(u':', 0, 0) + QStringLiteral(":1:000123:800:OUT:SBI")});

    // From the bank to cash: its cheque goes.
    p = open(QStringLiteral("PAYS"), pid, false);
    QVERIFY(p);
    // Picking an account that is not a bank hides the frame at once, but the stored cheque is only
    // removed by the save that follows.
    pick(p->txtHeaderAccount, 1, QStringLiteral("Cash"));
    QVERIFY(!p->frCheque->isVisibleTo(p));
    QVERIFY2(save(p), qPrintable(boxes().join(u'\n')));
    // The header posting now names Cash, key 1, and keeps the payment's credit sign and the amount
    // of 800 from the edit before.
    QCOMPARE(postings(pid), (QStringList{"0:1:Cr:800:", QStringLiteral("1:%1:Dr:800:").arg(rent)}));
    QCOMPARE(cheques(pid), QStringList());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
}

void TstSingleVoucher::stored_data()
{
    QTest::addColumn<QString>("change");  // what became of the stored bank payment
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("message");
    QTest::newRow("as saved") << "" << "500" << false << "";
    // The cheque row says 900 while the postings say 500. The form has to show 500, because the
    // postings decide the amount.
    QTest::newRow("cheque amount differs") << "UPDATE Cheques SET Amount = 900" << "500" << false << "";
    // A NULL version counts as 0, so the next one is 1 where the other rows expect 2.
    QTest::newRow("NULL version") << "UPDATE TAB_DOCHdr SET Version = NULL WHERE TABSrNo = 5" << "500" << false << "";
    // The extra row has SrNo 2 and amount 70, and 70 is what the box then shows, not the 500 of
    // posting 1. A save would write just two postings, so the voucher may only be looked at.
    QTest::newRow("two detail postings")
        << "INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, AccSign, RecnlFlg, "
           "Remark) VALUES ('PAYS', 5, 2, '', 0, '', 70, 1, 'Dr', '0', '')"
        << "70" << true << "This voucher has more postings than this window shows. It opens read-only.";
    // The extension row is gone but its table is still there, so the voucher opens normally and
    // the next save makes the row again.
    QTest::newRow("extension row gone") << "DELETE FROM TAB_PAYS" << "500" << false << "";
    // A load stopped part-way by a failure (reported): a save would write
    // what it had not reached.
    QTest::newRow("stopped load") << "DROP TABLE TAB_PAYS" << "500" << true << "*";
    QTest::newRow("header account gone") << "DELETE FROM TAB_AccMst WHERE Name = 'State Bank'" << "500" << false << "";
    // The empty amount marks the row in which no form is expected at all; the test then ends right
    // after checking the message and the lock.
    QTest::newRow("header gone") << "DELETE FROM TAB_DOCHdr WHERE TABSrNo = 5" << "" << false
                                 << "This record no longer exists.";
}

// A stored bank payment reopened after what older versions or other
// programs may have left: the posted amount, the cheque and its id, the
// next version, read-only where a save would lose postings.
void TstSingleVoucher::stored()
{
    QFETCH(QString, change);
    QFETCH(QString, amount);
    QFETCH(bool, readOnly);
    QFETCH(QString, message);
    qint64 bank = addAccount(QStringLiteral("State Bank"), QStringLiteral("Bank"));
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    bankPayment(bank, rent);
    // The voucher is the starting point for everything below, so the test ends here if it could
    // not be made.
    if (QTest::currentTestFailed()) return;
    const bool stopped = change.startsWith(QStringLiteral("DROP"));
    // Dropping a table goes through the helper for schema statements; the other changes are
    // ordinary data statements.
    if (stopped) DbAdmin::executeDdl(c_, change);
    else if (!change.isEmpty()) c_.exec(change);
    const bool nullVersion = change.contains(QStringLiteral("NULL"));
    // Counted after the change, giving 2 postings, or 3 in the row that adds one. The read-only
    // branch later checks that this number is untouched.
    const int stored = count(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID = 5"));
    // Drops anything recorded while the voucher was being made, so the messages compared below
    // come from opening it.
    env_->sink().clear();
    // A guarded pointer turns null if the window is deleted, which makes it possible to ask
    // afterwards whether the form still exists.
    QPointer<SingleVoucherForm> f = open(QStringLiteral("PAYS"), 5, false);
    QTest::qWait(0);
    // Deletions asked for with deleteLater wait in the event queue. They are carried out here, so
    // the pointer is up to date before it is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The star means that one message must appear, whatever its text, because the wording comes
    // from the database failure.
    if (message == u"*") QCOMPARE(boxes().size(), 1);
    else QCOMPARE(boxes(), message.isEmpty() ? QStringList() : QStringList{message});
    if (amount.isEmpty()) {
        QVERIFY(!f);
        // An opening that ends without a form must not leave the document locked.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
        return;
    }
    QVERIFY(f);
    // A load that stopped early may not have reached the amount, so the box is only compared in
    // the other rows.
    if (!stopped) QCOMPARE(f->txtAmount->text(), shown(amount.toDouble()));
    // The key is kept even when the account row was deleted; only the name, checked further down,
    // is then empty.
    QCOMPARE(f->txtHeaderAccount->Tag(), QString::number(bank));
    QCOMPARE(f->document()->readOnly(), readOnly);
    QCOMPARE(f->cmdSave->isEnabled(), !readOnly);
    const bool bankShown = !change.startsWith(QStringLiteral("DELETE FROM TAB_AccMst"));
    // Whether the account is a bank is known from its row. Without that row, or with a load that
    // stopped first, the cheque frame stays hidden.
    QCOMPARE(f->frCheque->isVisibleTo(f), bankShown && !stopped);
    QCOMPARE(f->txtHeaderAccount->text(), bankShown ? QStringLiteral("State Bank") : QString());
    if (bankShown && !stopped) {
        QCOMPARE(f->txtChqNo->text(), QStringLiteral("001"));
        QCOMPARE(f->txtChqNo->property("Tag").toString(), QStringLiteral("1"));
    }
    // On an edit the header in memory already holds the version the next save will write: stored 1
    // gives 2, and a stored NULL gives 1.
    QCOMPARE(f->document()->header().version, nullVersion ? 1 : 2);
    if (readOnly) {
        // The save is called although its button is disabled, and it must still write nothing:
        // same number of postings, same version 1.
        QVERIFY(!save(f));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID = 5")), stored);
        QCOMPARE(count(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")), 1);
        return;
    }
    // Nothing was typed since the voucher was opened, so it is marked as changed by hand before
    // the save.
    f->document()->setModified(true);
    if (!bankShown) {
        // Another account must be picked first.
        QVERIFY(!save(f));
        QCOMPARE(boxes(), QStringList{QStringLiteral("This field can not be empty.")});
        pick(f->txtHeaderAccount, 1, QStringLiteral("Cash"));
        // The final check builds its expected header posting from this variable, so it has to
        // follow the account just picked.
        bank = 1;
    }
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(count(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")), nullVersion ? 1 : 2);
    // An edit that finds no extension row makes it.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_PAYS WHERE DocID = 5")), 1);
    // Whatever was changed before, the saved voucher ends with two postings of 500. In the row
    // where the cheque said 900, this shows that the cheque did not alter the amount.
    QCOMPARE(postings(5), (QStringList{QStringLiteral("0:%1:Cr:500:").arg(bank), QStringLiteral("1:%1:Dr:500:").arg(rent)}));
}

void TstSingleVoucher::keys_data()
{
    QTest::addColumn<int>("from");  // the tab shown first
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Tabs are numbered from 1 here, as on the keys, while the tab strip counts from 0; the test
    // subtracts 1 wherever it asks the strip.
    QTest::addColumn<int>("tab");   // the tab after; 0: unchanged, the strip not focused
    const int ctrl = Qt::ControlModifier;
    // Moving right from the last tab wraps to the first, and the next row wraps the other way.
    QTest::newRow("Ctrl+Right on 2") << 2 << int(Qt::Key_Right) << ctrl << 1;
    QTest::newRow("Ctrl+Left on 1") << 1 << int(Qt::Key_Left) << ctrl << 2;
    QTest::newRow("Ctrl+2") << 1 << int(Qt::Key_2) << ctrl << 2;
    QTest::newRow("Ctrl+1 on 2") << 2 << int(Qt::Key_1) << ctrl << 1;
    // There are two tabs, so Ctrl+3 and Ctrl+4 lead nowhere and must leave both the tab and the
    // focus alone.
    QTest::newRow("Ctrl+3") << 1 << int(Qt::Key_3) << ctrl << 0;
    QTest::newRow("Ctrl+4") << 1 << int(Qt::Key_4) << ctrl << 0;
    // The digit works with Ctrl alone. Shift added to it, or Alt in its place, must not switch
    // tabs.
    QTest::newRow("Ctrl+Shift+2") << 1 << int(Qt::Key_2) << (ctrl | int(Qt::ShiftModifier)) << 0;
    QTest::newRow("Alt+2") << 1 << int(Qt::Key_2) << int(Qt::AltModifier) << 0;
}

// The header tabs from any box: one frame shows, the strip then has the
// focus.
void TstSingleVoucher::keys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, tab);
    SingleVoucherForm* f = open(QStringLiteral("RCTS"), 5, true);
    QVERIFY(f);
    // Focus is only given in an active window, so the form has to be shown and active before the
    // focus checks mean anything.
    QVERIFY(forms::shownActive(f));
    if (from == 2) QTest::mouseClick(f->TabHead, Qt::LeftButton, {}, f->TabHead->tabRect(1).center());
    QCOMPARE(f->TabHead->currentIndex(), from - 1);
    // The key is sent from a box outside the tab strip, which shows that the form handles it and
    // not just the strip.
    f->txtDetailNarration->setFocus();
    QTest::keyClick(f->txtDetailNarration, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const int expected = tab == 0 ? from : tab;
    QCOMPARE(f->TabHead->currentIndex(), expected - 1);
    QCOMPARE(f->frHead[expected - 1]->isVisibleTo(f), true);
    // With two frames the other one has index 2 - expected: for tab 1 that is frame 1, for tab 2
    // it is frame 0.
    QCOMPARE(f->frHead[2 - expected]->isVisibleTo(f), false);
    // A key that switches tabs also moves the focus to the strip; an ignored key must leave it in
    // the narration.
    QCOMPARE(QApplication::focusWidget() == f->TabHead, tab != 0);
}

void TstSingleVoucher::listBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");  // "press N", "F12 shift", "double click"
    QTest::addColumn<bool>("listed");
    // These four rows test both ends of the range that opens the list: codes 32 to 126 do, 31 and
    // 127 just outside it do not.
    QTest::newRow("31") << "txtHeaderAccount" << "press 31" << false;
    QTest::newRow("32") << "txtHeaderAccount" << "press 32" << true;
    QTest::newRow("126") << "txtDetailAccount" << "press 126" << true;
    QTest::newRow("127") << "txtDetailAccount" << "press 127" << false;
    QTest::newRow("a letter typed") << "txtDetailAccount" << "type" << true;
    QTest::newRow("Shift+F12 in a narration") << "txtHeaderNarration" << "F12 shift" << true;
    QTest::newRow("double click, F2 the list key") << "txtDetailAccount" << "double click" << true;
    QTest::newRow("narration, double click") << "txtDetailNarration" << "double click" << true;
    QTest::newRow("cheque, F12") << "txtChqNo" << "F12 shift" << true;
}

// What opens a box's list: the form's own row under the box's name, with
// its side's condition; nothing typed enters an account box.
void TstSingleVoucher::listBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(bool, listed);
    const qint64 bank = addAccount(QStringLiteral("State Bank"), QStringLiteral("Bank"));
    addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    // Makes the header account a bank, so the cheque number box used in the last row is available.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = ? WHERE DocSName = 'PAYS'"), {bank});
    SingleVoucherForm* f = open(QStringLiteral("PAYS"), 5, true);
    QVERIFY(f);
    auto* w = f->findChild<QWidget*>(box);
    QVERIFY(w);
    // Only the one-line boxes have their text compared. For a narration this stays empty and is
    // not used.
    const QString before = qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w)->text() : QString();
    if (how.startsWith(QStringLiteral("press "))) {
        // The code follows the six characters of "press ", so "press 126" gives 126.
        const int code = how.mid(6).toInt();
        if (box == u"txtHeaderAccount") f->txtHeaderAccount_KeyPress(code);
        else f->txtDetailAccount_KeyPress(code);
    } else if (how == u"type") {
        QTest::keyClick(w, Qt::Key_R);
    } else if (how == u"F12 shift") {
        QTest::keyClick(w, Qt::Key_F12, Qt::ShiftModifier);
    } else {
        rs().opt.op_var_ListKey = 113;  // F2
        // A text area receives its mouse events on its viewport, so a double click sent to the
        // widget itself would not arrive as a user's would.
        auto* target = qobject_cast<QPlainTextEdit*>(w) ? qobject_cast<QPlainTextEdit*>(w)->viewport() : w;
        QTest::mouseDClick(target, Qt::LeftButton);
    }
    // One request and no more: a key that both opened the list and was passed on as typing could
    // otherwise open it twice.
    QCOMPARE(picker_.requests.size(), listed ? 1 : 0);
    // The letter R and the printable codes open the list of an account box but must not end up in
    // its text.
    if (auto* e = qobject_cast<QLineEdit*>(w)) QCOMPARE(e->text(), before);
    if (!listed) return;
    const FlyListRequest& r = picker_.requests[0];
    QCOMPARE(r.strFormName, QStringLiteral("frmPAYS"));
    QCOMPARE(r.strFldName, box);
    QCOMPARE(r.strExtraFldName, QString());
    // The header's side: bank and cash only; the detail's: every account.
    QStringList names;
    // The query handed to the list is run as it stands, so the test sees the rows a user would
    // get. The second column is the name.
    QSqlQuery q = c_.exec(r.strQuery);
    while (q.next()) names << q.value(1).toString();
    if (box == u"txtHeaderAccount") QCOMPARE(names, (QStringList{"Cash", "State Bank"}));
    // The number of rows is compared with the whole account table, so a condition slipping in from
    // the header's side would show up.
    if (box == u"txtDetailAccount") QCOMPARE(names.size(), count(QStringLiteral("SELECT COUNT(*) FROM TAB_AccMst")));
    // The narrations with their own side's condition.
    if (box == u"txtHeaderNarration") QVERIFY2(r.strQuery.contains(QStringLiteral("LedgerType='Bank'")), qPrintable(r.strQuery));
    // The counter-account has no restriction, so its condition is the one that is true for all
    // rows.
    if (box == u"txtDetailNarration") QVERIFY2(r.strQuery.contains(QStringLiteral("(1 = 1)")), qPrintable(r.strQuery));
}

void TstSingleVoucher::headerPick_data()
{
    QTest::addColumn<QString>("start");       // the account shown first: "cash", "bank"
    QTest::addColumn<QString>("answer");      // "bank", "BANK", "0", "" for Cancel
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QString>("tag");
    QTest::newRow("Bank") << "cash" << "bank" << true << "bank";
    QTest::newRow("BANK") << "cash" << "BANK" << true << "BANK";
    // Key 0 is an answer and not a Cancel: the bank is replaced, the Tag becomes "0" and the
    // cheque frame goes.
    QTest::newRow("key 0") << "bank" << "0" << false << "0";
    // A cancelled list must leave the bank, its key and the frame exactly as they were.
    QTest::newRow("Cancel while a bank shows") << "bank" << "" << true << "bank";
    QTest::newRow("cash after a bank") << "bank" << "cash" << false << "cash";
}

// The header account picked: the cheque frame follows a real pick only.
void TstSingleVoucher::headerPick()
{
    QFETCH(QString, start);
    QFETCH(QString, answer);
    QFETCH(bool, frame);
    QFETCH(QString, tag);
    // Turns the words used in the rows into account keys. Both banks are added in each row,
    // whichever of them is picked.
    const QMap<QString, qint64> ids{{QStringLiteral("cash"), 1},
                                    {QStringLiteral("bank"), addAccount(QStringLiteral("State Bank"), QStringLiteral("Bank"))},
                                    {QStringLiteral("BANK"), addAccount(QStringLiteral("City Bank"), QStringLiteral("BANK"))},
                                    {QStringLiteral("0"), 0}};
    SingleVoucherForm* f = open(QStringLiteral("RCTS"), 5, true);
    QVERIFY(f);
    // Nothing is picked for a cash start, because the new form already shows the Cash ledger.
    if (start == u"bank") pick(f->txtHeaderAccount, ids[start], accountName(ids[start]));
    QCOMPARE(f->frCheque->isVisibleTo(f), start == u"bank");
    // Forgets the request made while setting up the bank, so the count below covers the tested
    // pick alone.
    picker_.requests.clear();
    pick(f->txtHeaderAccount, answer.isEmpty() ? -1 : ids[answer], answer.isEmpty() ? QString() : QStringLiteral("Chosen"));
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(f->frCheque->isVisibleTo(f), frame);
    // The text is "Chosen" for any real pick, so the key is what shows which account the form
    // holds.
    QCOMPARE(f->txtHeaderAccount->Tag(), QString::number(ids[tag]));
    QVERIFY(boxes().isEmpty());
}

// A cheque of no document picked: its id held, its values copied but a
// NULL bank; a saved voucher's or one of the other direction is not listed.
void TstSingleVoucher::chequePick()
{
    const qint64 bank = addAccount(QStringLiteral("State Bank"), QStringLiteral("Bank"));
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    // Makes cheque 1, which belongs to the existing payment 5 and so must not appear in the list.
    bankPayment(bank, rent);
    // Cheques an older program left without their vouchers.
    c_.exec(QStringLiteral("INSERT INTO Cheques (ChequeID, DocID, SrNo, ChequeNo, ChequeDate, BankName, Branch, Amount, "
                           "DrawnOn, InvSign) VALUES (7, 40, 1, 'R-7', ?, NULL, 'Fort', 123456.5, '', 'IN'), "
                           "(8, 41, 1, 'P-8', ?, 'HDFC', '', 10, '', 'OUT')"),
            {QDate(2026, 6, 1), QDate(2026, 6, 2)});
    // With a bank as default account the new receipt shows its cheque frame at once, and the boxes
    // can be used without a pick.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = ? WHERE DocSName = 'RCTS'"), {bank});
    SingleVoucherForm* f = open(QStringLiteral("RCTS"), 6, true);
    QVERIFY(f);
    // Typed before the pick, to show below that a NULL bank in the cheque row does not wipe what
    // the user entered.
    QTest::keyClicks(f->txtBankName, QStringLiteral("Typed Bank"));
    picker_.requests.clear();
    picker_.answers = {{QStringLiteral("7"), QStringLiteral("R-7")}};
    QTest::keyClick(f->txtChqNo, Qt::Key_F12);
    QCOMPARE(picker_.requests.size(), 1);
    QStringList listed;
    QSqlQuery q = c_.exec(picker_.requests[0].strQuery);
    while (q.next()) listed << q.value(1).toString();
    // Of the three cheques only number 7 fits: cheque 1 has a saved voucher, and cheque 8 goes OUT
    // while a receipt takes IN.
    QCOMPARE(listed, QStringList{QStringLiteral("R-7")});
    QCOMPARE(f->txtChqNo->text(), QStringLiteral("R-7"));
    // The id travels in the Tag, and the save uses it to take over the existing row instead of
    // adding one.
    QCOMPARE(f->txtChqNo->property("Tag").toString(), QStringLiteral("7"));
    QCOMPARE(f->txtChqDate->date(), QDate(2026, 6, 1));
    QCOMPARE(f->txtBankName->text(), QStringLiteral("Typed Bank"));
    QCOMPARE(f->txtBranch->text(), QStringLiteral("Fort"));
    // The cheque's amount fills the voucher's amount box too, formatted as if it had been typed
    // and left.
    QCOMPARE(f->txtAmount->text(), shown(123456.5));
    pick(f->txtDetailAccount, rent, QStringLiteral("Rent"));
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    // The cheque moved to the receipt, its direction kept.
    QCOMPARE(cheques(6), QStringList{QStringLiteral("7:1:R-7:123456.5:IN:Typed Bank")});
}

// The amount as typed, posted on both sides and the cheque; the narrations
// trimmed, the reference as typed.
void TstSingleVoucher::amountAndTexts()
{
    const qint64 bank = addAccount(QStringLiteral("State Bank"), QStringLiteral("Bank"));
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    SingleVoucherForm* f = open(QStringLiteral("RCTS"), 5, true);
    QVERIFY(f);
    // Letters only, so leaving the box turns the text into zero. The real amount is set after
    // that.
    enter(f, bank, rent, QStringLiteral("abc"));
    QCOMPARE(f->txtAmount->text(), shown(0));
    // Commas grouped the Indian way must be read as part of one number, 123456.5.
    f->txtAmount->setText(QStringLiteral("1,23,456.50"));
    f->txtAmount_Validate();
    QCOMPARE(f->txtAmount->text(), shown(123456.5));
    // The apostrophe also checks that a quote in a text reaches the database unharmed, here and in
    // the reference below.
    QTest::keyClicks(f->txtDetailNarration, QStringLiteral("  O'Brien  "));
    QTest::keyClicks(f->txtReferance, QStringLiteral("a'b "));
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    // The counter-account's narration has lost its outer blanks. The header's was left empty and
    // stays so; the one is not copied to the other.
    QCOMPARE(postings(5), (QStringList{QStringLiteral("0:%1:Dr:123456.5:").arg(bank),
                                       QStringLiteral("1:%1:Cr:123456.5:O'Brien").arg(rent)}));
    // The trailing blank is still there: unlike the narrations, the reference is not trimmed.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT RefNo FROM TAB_DOCHdr WHERE TABSrNo = 5")).toString(), QStringLiteral("a'b "));
    // Header columns that this window has no value for must be NULL and not empty texts or zeros,
    // so all of them are tested in one condition.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5 AND PartyID IS NULL AND DocPrcCatID IS "
                                  "NULL AND ConsineeName IS NULL AND Destination IS NULL AND DocSName = 'RCTS'")),
             1);
    const QStringList c = cheques(5);
    QCOMPARE(c.size(), 1);
    // The two colons in a row are the empty cheque number, and the text ends after the colon
    // because the bank is empty as well.
    QVERIFY2(c[0].endsWith(QStringLiteral(":1::123456.5:IN:")), qPrintable(c[0]));
}

// The amount box selects its whole text on entry and on Ctrl+A, so an
// amount typed replaces it.
void TstSingleVoucher::amountBoxSelects()
{
    SingleVoucherForm* f = open(QStringLiteral("RCTS"), 5, true);
    QVERIFY(f);
    QVERIFY(forms::shownActive(f));
    f->txtAmount->setText(QStringLiteral("500"));
    // The focus goes elsewhere first, so that the next line is a real entry into the amount box.
    f->txtReferance->setFocus();
    f->txtAmount->setFocus();
    // Keeps looking for a while, since the selection may be made only after the focus event has
    // been handled.
    QTRY_COMPARE(f->txtAmount->selectedText(), QStringLiteral("500"));
    // Moving the cursor clears the selection, so the one found after Ctrl+A was made by that key.
    f->txtAmount->setCursorPosition(3);
    QTest::keyClick(f->txtAmount, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f->txtAmount->selectedText(), QStringLiteral("500"));
    QTest::keyClicks(f->txtAmount, QStringLiteral("250"));
    QCOMPARE(f->txtAmount->text(), QStringLiteral("250"));
}

void TstSingleVoucher::checks_data()
{
    QTest::addColumn<bool>("header");   // the header account left
    QTest::addColumn<bool>("detail");   // the counter-account picked
    QTest::addColumn<int>("number");    // typed; -1: the one given
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no detail account") << true << false << -1 << "This field can not be empty." << "txtDetailAccount";
    // Both faults are present, and the message is about the number: a number already taken is
    // reported before an empty account.
    QTest::newRow("empty account, number taken") << false << true << 3 << "This Document Number already exists."
                                                 << "txtDocNo";
    // With number 0 the empty account is what gets reported, so a zero is not stopped ahead of
    // that check.
    QTest::newRow("empty account, number 0") << false << true << 0 << "This field can not be empty."
                                             << "txtHeaderAccount";
}

// The checks of a save, in their order: one message, the focus on its box,
// nothing written.
void TstSingleVoucher::checks()
{
    QFETCH(bool, header);
    QFETCH(bool, detail);
    QFETCH(int, number);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // With manual numbering the number comes from the user, which lets the test type one that is
    // already in use.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL' WHERE DocSName = 'PAYS'"));
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    // Payment 3 saved first.
    {
        SingleVoucherForm* g = open(QStringLiteral("PAYS"), 4, true);
        QVERIFY(g);
        // Document id 4 carries number 3. The two are separate, and the clash tested below is on
        // the number under a different id.
        g->txtDocNo->setDocNo(3);
        pick(g->txtDetailAccount, rent, QStringLiteral("Rent"));
        QVERIFY2(save(g), qPrintable(boxes().join(u'\n')));
    }
    SingleVoucherForm* f = open(QStringLiteral("PAYS"), 5, true);
    QVERIFY(f);
    QVERIFY(forms::shownActive(f));
    if (!header) {
        f->txtHeaderAccount->setText(QString());
        // On the other tab the box is shown for its focus.
        QTest::keyClick(f->txtAmount, Qt::Key_2, Qt::ControlModifier);
    }
    if (detail) pick(f->txtDetailAccount, rent, QStringLiteral("Rent"));
    if (number >= 0) f->txtDocNo->setDocNo(number);
    env_->sink().clear();
    QVERIFY(!save(f));
    QCOMPARE(boxes(), QStringList{message});
    // A box on the hidden tab cannot take the focus, so passing here means that the refused save
    // also brought its tab back.
    QVERIFY2(forms::focusIn(focus), qPrintable(forms::focusedName()));
    // Both the header and its postings are counted, because a refusal after a partial write would
    // leave one of them behind.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID = 5")), 0);
}

void TstSingleVoucher::postsWhatItMeans_data()
{
    QTest::addColumn<bool>("onHeader");  // the counter-account the header's own
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    // Bank to bank in one voucher would debit and credit the same account, so the save refuses it
    // whatever the amount.
    QTest::newRow("counter-account the header's own") << true << "300" << "A line cannot post to the header account.";
    QTest::newRow("amount below 0") << false << "-300" << "The total of this document cannot be below 0.";
}

// A single voucher posts only what it means: one message, nothing written.
void TstSingleVoucher::postsWhatItMeans()
{
    QFETCH(bool, onHeader);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    const qint64 bank = addAccount(QStringLiteral("State Bank"), QStringLiteral("Bank"));
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    SingleVoucherForm* f = open(QStringLiteral("RCTS"), 5, true);
    QVERIFY(f);
    // The amount goes through the same typing as a good one. A minus is accepted by the box, and
    // it is the save that refuses it.
    enter(f, bank, onHeader ? bank : rent, amount);
    env_->sink().clear();
    QVERIFY(!save(f));
    QCOMPARE(boxes(), QStringList{message});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID = 5")), 0);
}

void TstSingleVoucher::chequeMoves_data()
{
    QTest::addColumn<QString>("edit");  // "cash", "another", "taken"
    QTest::newRow("header changed to cash") << "cash";
    QTest::newRow("another cheque picked") << "another";
    QTest::newRow("another voucher's cheque") << "taken";
}

// What becomes of a bank payment's cheque on an edit: gone with the bank,
// replaced by another picked, never taken from another voucher.
void TstSingleVoucher::chequeMoves()
{
    QFETCH(QString, edit);
    const qint64 bank = addAccount(QStringLiteral("State Bank"), QStringLiteral("Bank"));
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    bankPayment(bank, rent);
    if (QTest::currentTestFailed()) return;
    // A cheque of no document.
    c_.exec(QStringLiteral("INSERT INTO Cheques (ChequeID, DocID, SrNo, ChequeNo, ChequeDate, BankName, Branch, Amount, "
                           "DrawnOn, InvSign) VALUES (9, 0, 1, 'P-9', ?, 'HDFC', '', 10, '', 'OUT')"),
            {QDate(2026, 6, 2)});
    SingleVoucherForm* f = open(QStringLiteral("PAYS"), 5, false);
    QVERIFY(f);
    if (edit == u"cash") {
        pick(f->txtHeaderAccount, 1, QStringLiteral("Cash"));
    } else {
        // The cheque is picked while it is still free; whether it still is when the voucher is
        // saved is what the last row tests.
        picker_.answers = {{QStringLiteral("9"), QStringLiteral("P-9")}};
        QTest::keyClick(f->txtChqNo, Qt::Key_F12);
        QCOMPARE(f->txtChqNo->property("Tag").toString(), QStringLiteral("9"));
    }
    // Meanwhile another payment took that cheque.
    if (edit == u"taken") {
        // This second payment is opened and saved while the first form still holds cheque 9 in its
        // Tag.
        SingleVoucherForm* g = open(QStringLiteral("PAYS"), 6, true);
        QVERIFY(g);
        enter(g, bank, rent, QStringLiteral("10"));
        picker_.answers = {{QStringLiteral("9"), QStringLiteral("P-9")}};
        QTest::keyClick(g->txtChqNo, Qt::Key_F12);
        QVERIFY2(save(g), qPrintable(boxes().join(u'\n')));
        // The cheque was stored with DocID 0 and now belongs to payment 6, keeping its id, number
        // and bank.
        QCOMPARE(cheques(6), QStringList{QStringLiteral("9:1:P-9:10:OUT:HDFC")});
    }
    f->txtAmount->setText(QStringLiteral("600"));
    env_->sink().clear();
    const bool closed = save(f);
    if (edit == u"taken") {
        QVERIFY(!closed);
        QCOMPARE(boxes(), QStringList{QStringLiteral("This Cheque belongs to another document.")});
        // The refused save must not have given up the old cheque either: payment 5 still has
        // cheque 1 with 500, not the 600 typed.
        QCOMPARE(cheques(5), QStringList{QStringLiteral("1:1:001:500:OUT:SBI")});
        QCOMPARE(cheques(6), QStringList{QStringLiteral("9:1:P-9:10:OUT:HDFC")});
        QCOMPARE(postings(5), (QStringList{QStringLiteral("0:%1:Cr:500:").arg(bank), QStringLiteral("1:%1:Dr:500:").arg(rent)}));
        QCOMPARE(count(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")), 1);
        // The form is still open with unsaved changes. Deleting it directly sends no close event,
        // so no question about saving is asked.
        delete f;
        return;
    }
    QVERIFY2(closed, qPrintable(boxes().join(u'\n')));
    // The picked cheque came with amount 10 but is stored with 600, since the voucher's amount is
    // written to its cheque.
    QCOMPARE(cheques(5), edit == u"cash" ? QStringList() : QStringList{QStringLiteral("9:1:P-9:600:OUT:HDFC")});
    // Cheque 1 is deleted in both remaining cases, not left in the table without a voucher.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Cheques WHERE ChequeID = 1")), 0);
}

// A save failing at the header posting keeps nothing; the stored voucher
// stays as it was and the form open with what was typed.
void TstSingleVoucher::failure()
{
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    SingleVoucherForm* f = open(QStringLiteral("RCTS"), 5, true);
    QVERIFY(f);
    enter(f, 1, rent, QStringLiteral("100"));
    QVERIFY(save(f));
    f = open(QStringLiteral("RCTS"), 5, false);
    QVERIFY(f);
    f->txtAmount->setText(QStringLiteral("200"));
    {
        // Makes the database refuse the posting with SrNo 0 for as long as this object lives. The
        // block ends its life, so the same save can succeed afterwards.
        forms::RefusedPosting refuse(c_, 0);
        env_->sink().clear();
        QVERIFY(!save(f));
        QCOMPARE(env_->sink().boxes.size(), 1);
        // By the time the posting is refused, other parts of the voucher may have been written, so
        // the old rows and the old version show that all of it was taken back.
        QCOMPARE(postings(5), (QStringList{"0:1:Dr:100:", QStringLiteral("1:%1:Cr:100:").arg(rent)}));
        QCOMPARE(count(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")), 1);
        // The form must still hold the user's figure, so that the save can be tried again without
        // typing.
        QCOMPARE(f->txtAmount->text(), QStringLiteral("200"));
    }
    // The second try goes through on the same form, which shows that the failure left neither the
    // form nor its lock in a state that blocks a save.
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(5), (QStringList{"0:1:Dr:200:", QStringLiteral("1:%1:Cr:200:").arg(rent)}));
}

// The rules over plain values, without the window: a payment an older save
// left with its header posting alone shows that amount; its save without a
// counter-account is refused on that box with nothing written, and once
// it is given, both sides and the one cheque are.
void TstSingleVoucher::rules()
{
    const qint64 bank = addAccount(QStringLiteral("State Bank"), QStringLiteral("Bank"));
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    bankPayment(bank, rent);
    if (QTest::currentTestFailed()) return;
    // Removes the counter-account's posting, SrNo 1, and leaves only the bank's posting 0 with
    // 500.
    c_.exec(QStringLiteral("DELETE FROM ACCPST WHERE DocID = 5 AND SrNo = 1"));

    PlainDocNoBox number;
    NoFieldRows fields;
    SingleVoucher doc(VoucherKinds::get(QStringLiteral("PAYS")), QStringLiteral("PAYS"), 5, false, fields, number);
    const CompInfo& year = rs().CurComp;
    QVERIFY(SingleVoucherRules::loadSaved(doc, c_, forms::kVoucherDay, year.FYStart, year.FYEnd, rs().opt.op_var_AmtScale));
    SingleVoucherValues& v = doc.values();
    // The amount is normally found on the counter-account's posting too. With that one gone, the
    // header posting must supply the 500.
    QCOMPARE(v.amount, shown(500));
    // An empty tag means that no account is chosen, which is what makes the first save below fail.
    QCOMPARE(v.detailAccount.tag, QString());
    QCOMPARE(doc.header().headerAccount.tag, QString::number(bank));
    QVERIFY(v.chequeShown);
    QCOMPARE(v.cheque.tag, QStringLiteral("1"));
    QCOMPARE(v.cheque.ChequeNo, QStringLiteral("001"));
    // The payment's hidden reference date was stored as none and stays so.
    QVERIFY(!doc.header().refDate.isValid());
    // The stored version is 1, and the document holds the next one to be written.
    QCOMPARE(doc.header().version, 2);

    // Takes the place of the window: it notes which box the rules wanted to focus, so that can be
    // checked without any widget.
    documents::test::AnswersView view;
    env_->sink().clear();
    QVERIFY(!SingleVoucherRules::save(doc, view, c_, QStringLiteral("Asha")).ok);
    QCOMPARE(boxes(), QStringList{QStringLiteral("This field can not be empty.")});
    QCOMPARE(view.focused, QStringList{QStringLiteral("txtDetailAccount")});
    // The single posting is unchanged, so the refused save neither deleted it nor added a second
    // one with an empty account.
    QCOMPARE(postings(5), QStringList{QStringLiteral("0:%1:Cr:500:").arg(bank)});
    QCOMPARE(count(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")), 1);

    // The tag with the key comes first, then the text shown. The refusal left the document usable,
    // so the same object is completed and saved again.
    v.detailAccount = {QString::number(rent), QStringLiteral("Rent")};
    v.amount = QStringLiteral("750");
    QVERIFY2(SingleVoucherRules::save(doc, view, c_, QStringLiteral("Asha")).ok, qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(5), (QStringList{QStringLiteral("0:%1:Cr:750:").arg(bank), QStringLiteral("1:%1:Dr:750:").arg(rent)}));
    QCOMPARE(cheques(5), QStringList{QStringLiteral("1:1:001:750:OUT:SBI")});
    // The refused attempt did not use up a version: the stored number goes from 1 straight to 2.
    QCOMPARE(count(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")), 2);
    QVERIFY(c_.scalar(QStringLiteral("SELECT RefDate FROM TAB_DOCHdr WHERE TABSrNo = 5")).isNull());
}

// A custom field the user added to receipts, stored trimmed under the
// extension row and shown again; payments store none.
void TstSingleVoucher::customFields()
{
    // The column has to exist in the extension table before a receipt is saved, as the value is
    // written there under the field's name.
    DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE TAB_RCTS ADD Colour nvarchar(50)"));
    const test::CatalogueBuilder catalogue(c_);
    catalogue.field({9101, QStringLiteral("RCTS"), QStringLiteral("Colour"), QStringLiteral("TEXT"), QVariant(), 50});
    // The number 9101 links this entry to the field defined just above; the form shows the field
    // because it is a member of the receipt's type.
    catalogue.member(QStringLiteral("RCTS"), QStringLiteral("RCTS"), 9101, 1);
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    SingleVoucherForm* f = open(QStringLiteral("RCTS"), 5, true);
    QVERIFY(f);
    // In a row of the grid, column 1 holds the field's caption and column 10 its value. Rows count
    // from 0.
    QCOMPARE(f->grCustom->TextMatrix(0, 1), QStringLiteral("Colour"));
    f->grCustom->setTextMatrix(0, 10, QStringLiteral(" O'Brien "));
    enter(f, 1, rent, QStringLiteral("100"));
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Colour FROM TAB_RCTS WHERE DocID = 5")).toString(), QStringLiteral("O'Brien"));
    f = open(QStringLiteral("RCTS"), 5, false);
    QVERIFY(f);
    QCOMPARE(f->grCustom->TextMatrix(0, 10), QStringLiteral("O'Brien"));
    f->grCustom->setTextMatrix(0, 10, QStringLiteral("Blue"));
    // The cell was set by code and not by a user's typing, so the voucher is marked as changed by
    // hand.
    f->document()->setModified(true);
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Colour FROM TAB_RCTS WHERE DocID = 5")).toString(), QStringLiteral("Blue"));
    // Two saves of one receipt leave one extension row, so the edit updated the row and did not
    // add another.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_RCTS")), 1);

    SingleVoucherForm* p = open(QStringLiteral("PAYS"), 6, true);
    QVERIFY(p);
    // Without any field the grid still has one row, which is blank, so a row count of 1 does not
    // mean that a field exists.
    QCOMPARE(p->grCustom->Rows(), 1);
    QCOMPARE(p->grCustom->TextMatrix(0, 1), QString());
    enter(p, 1, rent, QStringLiteral("100"));
    QVERIFY2(save(p), qPrintable(boxes().join(u'\n')));
    // The extension row is written even though there is nothing of the user's to put in it.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_PAYS WHERE DocID = 6")), 1);
}

void TstSingleVoucher::closing_data()
{
    QTest::addColumn<QString>("how");     // the Cancel button or the close box, and the answer "Yes", "No", "Stay"
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Cancel, No") << "Cancel No" << true << false;
    QTest::newRow("Cancel, Cancel") << "Cancel Stay" << false << false;
    QTest::newRow("close box, Yes") << "Yes" << true << true;
    QTest::newRow("close box, No") << "No" << true << false;
    QTest::newRow("close box, Cancel") << "Stay" << false << false;
}

// A changed new receipt closed: Cancel and the close box ask alike; what
// it leaves unsaved (its analysis values, its lock) goes.
void TstSingleVoucher::closing()
{
    QFETCH(QString, how);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    const qint64 rent = addAccount(QStringLiteral("Rent"), QStringLiteral("Indirect Expense"));
    SingleVoucherForm* f = open(QStringLiteral("RCTS"), 5, true);
    QVERIFY(f);
    // The runner stores a value for document 5 at once, so there is something in the database that
    // belongs to a receipt not yet saved.
    QTest::mouseClick(f->cmdAnCats, Qt::LeftButton);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = 5")), 1);
    pick(f->txtDetailAccount, rent, QStringLiteral("Rent"));
    // The question about saving depends on this flag; without a change the window would close
    // unasked and the rows below would test nothing.
    QVERIFY(f->document()->modified());
    env_->sink().clear();
    QPointer<SingleVoucherForm> alive(f);
    // Takes the last word: "Cancel No" gives "No", and a plain "Yes" gives itself.
    const QString answer = how.section(u' ', -1);
    // "Stay" falls through to the Cancel answer of the question, which keeps the window open. It
    // is a different thing from the form's Cancel button.
    env_->sink().answers = {answer == u"Yes" ? MsgResult::Yes : answer == u"No" ? MsgResult::No : MsgResult::Cancel};
    if (how.startsWith(u"Cancel")) QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    else f->close();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(boxes(), QStringList{QStringLiteral("Do you want to save the changes to this document?")});
    // A closed form may be deleted or merely hidden, and either counts. The null test comes first
    // because the pointer cannot be used after deletion.
    QCOMPARE(alive.isNull() || !alive->isVisible(), closed);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID = 5")), saved ? 2 : 0);
    // The values stay if the receipt was saved or is still being edited, and go only when it is
    // given up: "No" leaves 0, "Yes" and "Stay" leave 1.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = 5")), saved || !closed ? 1 : 0);
    // A receipt that is still open keeps its lock; closing it, saved or not, must release it.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), closed ? 0 : 1);
    if (alive) delete alive.data();
}

void TstSingleVoucher::amountShown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::newRow("grouped") << "1,23,456.50" << 123456.5;
    QTest::newRow("plain") << "1234567.5" << 1234567.5;
    QTest::newRow("below 0") << "-50" << -50.0;
    QTest::newRow("letters") << "abc" << 0.0;
    // The number at the start is not used: the text as a whole must be a number, so this gives 0
    // and not 12.
    QTest::newRow("a number, then letters") << "12abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

// The amount box left, by the rule alone: the company's decimals and
// grouping, zero for anything that is no number.
void TstSingleVoucher::amountShown()
{
    QFETCH(QString, typed);
    QFETCH(double, value);
    // Two and four decimals, to show that the scale passed in is used and not a fixed one.
    for (int scale : {2, 4})
        QCOMPARE(SingleVoucherRules::amountShown(typed, scale), modData::ToScreenAmt(QVariant(value), scale));
    // The loop takes its expected text from ToScreenAmt itself, so a change there would go
    // unnoticed. This written-out text pins the grouping: the last three digits, then pairs.
    QCOMPARE(SingleVoucherRules::amountShown(QStringLiteral("1234567.5"), 2), QStringLiteral("12,34,567.50"));
}

// Supplies the main function with an application object for the widgets. The class is declared in
// this source file, so the moc output has to be included after it.
QTEST_MAIN(TstSingleVoucher)
#include "tst_singlevoucher.moc"
