/*
 * Drives the account dialog against a company database that is set up anew for each test, then
 * reads back the rows it leaves in TAB_AccMst, ACCPST and TABLOCK. Most tests insert accounts by
 * plain SQL, build the dialog through open(), set its boxes, click Save or call the leave rule,
 * and compare the stored rows as text. The later ones take longer ways in: the window registry,
 * the master list window, or the save and delete functions called directly. The database
 * connection, the signed-in session, the dialog runner and the pick list are shared by the whole
 * process, so init() and cleanup() have to bracket each test.
 */
#include "CatalogueBuilder.h"
#include "Accounts.h"
#include "BoxRules.h"
#include "DbAdmin.h"
#include "Grid.h"
#include "MasterDialogFixture.h"
#include "MasterCommands.h"
#include "MasterDispatch.h"
#include "MasterList.h"
#include "MasterSave.h"
#include "Masters.h"
#include "MenuCatalogue.h"
#include "PickBox.h"
#include "PickList.h"
#include "SecondUser.h"
#include "TestHelpers.h"
#include "WindowKeys.h"
#include "dlgAccount.h"
#include "dlgNarration.h"
#include "frmMaster.h"
#include "RunState.h"
#include "Transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QThread>

using namespace ovik;
using namespace ovik::masters;

// Qt Test calls init() and cleanup() around each slot and again around each data row, so no row
// sees accounts that the row before it inserted.
class TstAccountDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newAccountWithNameOnly();
    void openingBalanceSavedTwice();
    void ledgerTypeGivesAccountType();
    void systemAccountKeepsItsFlag();
    void lookup_data();
    void lookup();
    void switchLockHeldThenFreed();
    void switchRefusedWhileLocked();
    void nameBoxAfterSwitch_data();
    void nameBoxAfterSwitch();
    void refusedSave_data();
    void refusedSave();
    void customFieldThatCannotBeStored();
    void editedAccountGone();
    void twoUsersOneNewName();
    void pickBoxes_data();
    void pickBoxes();
    void newFromForm();
    void newFromFormNeedsTheGrant();
    void docAccount_data();
    void docAccount();
    void deleteAccount_data();
    void deleteAccount();
    void tipsInTheStatusBar();
    void cancelLooksNothingUp();
    void newUserRoad();

private:
    // A new account's id: the first after the new year's ledgers.
    static constexpr qint64 kNew = MasterDialogFixture::kStarterAccounts + 1;
    // Inserts an account behind the dialog's back: no checks run and no opening balance row is
    // written to ACCPST. An empty group is stored as NULL. The account is flagged 'Y' as a system
    // account, whereas one saved as new through the dialog gets 'N'; systemAccountKeepsItsFlag()
    // relies on that difference.
    static void account(qint64 id, const QString& code, const QString& name, const QString& group = {},
                        const QString& ledgerType = {})
    {
        cnCompany().exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccGroup, LedgerType, IsSystemAccount, Status) "
                                        "VALUES (?, ?, ?, ?, ?, 'Y', 'ACTIVE')"),
                         {id, code, name, group.isEmpty() ? QVariant() : group, ledgerType});
    }
    // Builds the dialog without showing it. The id and the add flag have to be set before
    // Form_Load(), which is called by hand here. This helper reserves no id: a test that adds
    // under 19 simply names a number no account has. It sets no window title either, so a test
    // that compares captions sets its own first.
    static std::unique_ptr<dlgAccount> open(qint64 id, bool add)
    {
        auto d = std::make_unique<dlgAccount>();
        d->strMSTSrNo = static_cast<qint32>(id);
        d->flgAdd = add;
        d->Form_Load();
        return d;
    }
    // Sums up an account's opening balance as "count|amount|sign|RecnlFlg". The count comes first
    // because the MIN values describe a single row only when it is 1. Passing the amount through
    // Decimal gives one spelling whatever form the database returns, so 123456.5 compares as
    // "123456.5". A NULL sign and an empty one look the same here, unlike in rowOf().
    static QString opbal(qint64 id)
    {
        QSqlQuery q = cnCompany().exec(
            QStringLiteral("SELECT COUNT(*), MIN(Amount), MIN(AccSign), MIN(RecnlFlg) FROM ACCPST WHERE DocSName = 'OPBAL' AND AccID = ?"), {id});
        // An aggregate query without GROUP BY yields one row even when nothing matches, so the
        // result needs no test.
        q.next();
        return q.value(0).toString() + u'|' + Decimal::fromVariant(q.value(1)).toString() + u'|' + q.value(2).toString() + u'|' +
               q.value(3).toString();
    }
    void signIn(const QString& grant);
    MasterDialogFixture f_;
};

void TstAccountDialog::init()
{
    f_.init();
}

// The registry and the session are process-wide and would otherwise carry over into the next test.
// They are reset while the environment still exists; f_.cleanup() comes last because it destroys
// that environment.
void TstAccountDialog::cleanup()
{
    shell::WindowRegistry::instance().clear();
    clearDeleteExtras();
    shell::Session::instance().signOut();
    f_.cleanup();
}

// Signs user 1 in to year 1 and module 1 with the given grant on menu 10. The grant row goes in
// before the module is chosen, since the menu state is built at that point; a test that needs a
// grant on another menu must insert it before calling this. The tests show that the first digit
// governs adding: "111" lets a new account open, "011" does not.
void TstAccountDialog::signIn(const QString& grant)
{
    const DbConn c = cnCompany();
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 2, 10, ?)"), {grant});
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
    modData::SetStstUser(QStringLiteral("Admin"), 1);
}

// Pins what a save fills in when nothing but the name is given: account type Asset, not a system
// account, status ACTIVE, and an opening balance row even though no balance was typed.
void TstAccountDialog::newAccountWithNameOnly()
{
    {
        auto d = open(kNew, true);
        QCOMPARE(d->chkActive->text(), QStringLiteral("ACTIVE"));
        d->txtAccountName->setText(QStringLiteral("Petty Cash"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    // rowOf() prints NULL as the word "NULL", so the blank cells show that code, group and ledger
    // type are stored as empty strings. Id 6 is kNew, one past the five starter ledgers.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Code, Name, AccGroup, LedgerType, AccountType, IsSystemAccount, Status "
                                                       "FROM TAB_AccMst WHERE TabSrNo = 6")),
             QStringLiteral("|Petty Cash|||Asset|N|ACTIVE"));
    // One row, amount 0, no sign, flag 0.
    QCOMPARE(opbal(kNew), QStringLiteral("1|0||0"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT DocID, SrNo, ChargeType, NarrID, Remark FROM ACCPST")),
             QStringLiteral("0|0||0|"));
}

// A second save must replace the opening balance row, not add another: a leftover would make the
// count in opbal() 2. The blocks destroy the first dialog before the second loads the account.
void TstAccountDialog::openingBalanceSavedTwice()
{
    {
        auto d = open(kNew, true);
        d->txtAccountName->setText(QStringLiteral("Capital"));
        d->txtOpBalance->setText(QStringLiteral("1,23,456.5"));
        d->txtOPSign->setText(QStringLiteral("Cr"));
        d->cmdSave->click();
    }
    {
        auto d = open(kNew, false);
        // The typed "1,23,456.5" comes back with the same digit grouping and four decimals. The
        // second save therefore has to parse this formatted text and still store 123456.5.
        QCOMPARE(d->txtOpBalance->text(), QStringLiteral("1,23,456.5000"));
        QCOMPARE(d->txtOPSign->text(), QStringLiteral("Cr"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(opbal(kNew), QStringLiteral("1|123456.5|Cr|0"));
}

// The account type is not entered but derived from the ledger type on saving: "Sales Account"
// gives Liability, while no ledger type gives Asset, as newAccountWithNameOnly() shows.
void TstAccountDialog::ledgerTypeGivesAccountType()
{
    auto d = open(kNew, true);
    d->txtAccountName->setText(QStringLiteral("Counter Sales"));
    d->txtLedgerType->setText(QStringLiteral("Sales Account"));
    d->cmdSave->click();
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT LedgerType, AccountType FROM TAB_AccMst WHERE TabSrNo = 6")),
             QStringLiteral("Sales Account|Liability"));
}

// A new account is saved with 'N', so an edit has to leave the stored flag alone; writing the same
// default again would turn this 'Y' into 'N'.
void TstAccountDialog::systemAccountKeepsItsFlag()
{
    account(14, QStringLiteral("PL"), QStringLiteral("Profit & Loss"));
    auto d = open(14, false);
    d->txtCode->setText(QStringLiteral("P-L"));
    d->cmdSave->click();
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Code, IsSystemAccount FROM TAB_AccMst WHERE TabSrNo = 14")),
             QStringLiteral("P-L|Y"));
}

// An expected id of 12 means the lookup found that account and the dialog moved to it; 19 means
// nothing matched and the add goes on. " cash-1 " finds CASH-1, so surrounding blanks and case are
// ignored.
void TstAccountDialog::lookup_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expectedId");
    QTest::addColumn<QString>("caption");
    QTest::newRow("another's code, other case") << true << " cash-1 " << 12 << "(Account Code already Exists.) Editing Record to Account...";
    QTest::newRow("another's name, other case") << false << "PETTY CASH" << 12 << "(Account already Exists.) Editing Record to Account...";
    // "10" begins the code "100" of account 13, and "%" would match any code in a LIKE pattern.
    // Neither may count as found, so the code has to match whole and literally.
    QTest::newRow("a prefix of a code") << true << "10" << 19 << "Adding record to Account...";
    QTest::newRow("a wildcard") << true << "%" << 19 << "Adding record to Account...";
}

// Leaving the code or name box while adding looks the text up among the existing accounts. A hit
// turns the add into an edit of the account found, loads its fields and changes the caption; a
// miss leaves the dialog as it was.
void TstAccountDialog::lookup()
{
    QFETCH(bool, byCode);
    QFETCH(QString, typed);
    QFETCH(int, expectedId);
    QFETCH(QString, caption);
    account(12, QStringLiteral("CASH-1"), QStringLiteral("Petty Cash"));
    account(13, QStringLiteral("100"), QStringLiteral("Bank A/c"), QStringLiteral("Banks"));
    {
        auto d = open(19, true);
        d->setWindowTitle(QStringLiteral("Adding record to Account..."));
        // Picked before the switch so that there is something to overwrite. If it stayed in the
        // box, the save below would put account 12 into the group Debtors.
        d->txtGroup->setText(QStringLiteral("Debtors"));
        QLineEdit* box = byCode ? d->txtCode : d->txtAccountName;
        box->setText(typed);
        // Runs the box's leave rule directly, as the dialog is not shown and no focus moves.
        d->rules->leave(box);
        QCOMPARE(d->strMSTSrNo, expectedId);
        QCOMPARE(d->windowTitle(), caption);
        if (expectedId != 12) return;
        QVERIFY(!d->flgAdd);
        QCOMPARE(d->txtCode->text(), QStringLiteral("CASH-1"));
        // Its own group, which is none: nothing of the picked one stays.
        QCOMPARE(d->txtGroup->text(), QString());
        d->txtOpBalance->setText(QStringLiteral("50"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    // The starter ledgers plus 12 and 13: the save updated account 12 and inserted nothing under
    // 19.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), MasterDialogFixture::kStarterAccounts + 2);
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT AccGroup FROM TAB_AccMst WHERE TabSrNo = 12")), QStringLiteral(""));
    QCOMPARE(opbal(12), QStringLiteral("1|50||0"));
}

// Switching to an existing account takes a lock row for it in TABLOCK, and switching on to another
// swaps that row for the new one. The last count is read after the dialog has been both cancelled
// and destroyed, so it covers the two together.
void TstAccountDialog::switchLockHeldThenFreed()
{
    account(12, QStringLiteral("C1"), QStringLiteral("Petty Cash"));
    account(13, QStringLiteral("C2"), QStringLiteral("Bank"));
    {
        auto d = open(19, true);
        d->txtCode->setText(QStringLiteral("c1"));
        d->rules->leave(d->txtCode);
        QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabName, TabSrNo FROM TABLOCK")), QStringLiteral("Accounts|12"));
        // Switching again frees the first.
        d->txtCode->setText(QStringLiteral("C2"));
        d->rules->leave(d->txtCode);
        QCOMPARE(d->strMSTSrNo, 13);
        QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabName, TabSrNo FROM TABLOCK")), QStringLiteral("Accounts|13"));
        d->cmdCancel->click();
    }
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

// If another user holds the lock on the account found, the switch is refused: the dialog keeps its
// id, stays in add mode and shows one message box.
void TstAccountDialog::switchRefusedWhileLocked()
{
    account(12, QStringLiteral("C1"), QStringLiteral("Petty Cash"));
    cnCompany().exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime) VALUES ('Other', 'Accounts', 12, 'now')"));
    auto d = open(19, true);
    // "A1" matches no account, so this first leave accepts it. It is the text the box must return
    // to when "C1" is refused.
    d->txtCode->setText(QStringLiteral("A1"));
    d->rules->leave(d->txtCode);
    d->txtCode->setText(QStringLiteral("C1"));
    d->rules->leave(d->txtCode);
    QCOMPARE(d->strMSTSrNo, 19);
    QVERIFY(d->flgAdd);
    QCOMPARE(d->txtCode->text(), QStringLiteral("A1"));
    QCOMPARE(f_.sink().boxes.size(), 1);
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Record Locked."));
}

// The ledger type is compared with its case: "Customer" and "Bank" lock the name box, "customer"
// does not.
void TstAccountDialog::nameBoxAfterSwitch_data()
{
    QTest::addColumn<QString>("ledgerType");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Customer") << "Customer" << false;
    QTest::newRow("Bank") << "Bank" << false;
    QTest::newRow("another case") << "customer" << true;
    QTest::newRow("Expense") << "Expense" << true;
}

// The ledger type comes from the stored account, so the name box can be judged only after the
// switch has loaded it. The lookup here goes by name, again in another case.
void TstAccountDialog::nameBoxAfterSwitch()
{
    QFETCH(QString, ledgerType);
    QFETCH(bool, enabled);
    account(12, QStringLiteral("P1"), QStringLiteral("Ravi Traders"), {}, ledgerType);
    auto d = open(19, true);
    d->txtAccountName->setText(QStringLiteral("ravi traders"));
    d->rules->leave(d->txtAccountName);
    QCOMPARE(d->strMSTSrNo, 12);
    QCOMPARE(d->txtAccountName->isEnabled(), enabled);
}

void TstAccountDialog::refusedSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty") << "" << "This field can not be empty." << "Empty Field.";
    QTest::newRow("duplicate, other case") << "petty CASH" << "This Account already exists." << "Dulicate Entry.";
}

// A refused save must show its message, bring the user back to the box at fault and write nothing.
// The name is set without calling leave(), so the lookup does not turn the add into an edit and
// the duplicate reaches the check made on saving.
void TstAccountDialog::refusedSave()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, title);
    account(12, QStringLiteral("C1"), QStringLiteral("Petty Cash"));
    auto d = open(19, true);
    d->show();
    // The focus widget can be compared only when the dialog is the active window.
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->txtAccountName->setText(name);
    // Starts from another tab with the focus there, so that the checks below prove the refusal
    // itself brought back the General tab and the name box.
    d->TabStrip->setCurrentIndex(1);
    d->txtOpBalance->setFocus();
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{message});
    QCOMPARE(f_.sink().boxes.first().title, title);
    QCOMPARE(d->TabStrip->tabText(d->TabStrip->currentIndex()), QStringLiteral("&General"));
    QCOMPARE(QApplication::focusWidget(), d->txtAccountName);
    QVERIFY(d->result() != QDialog::Accepted);
    // The one account above the starter ledgers is number 12, inserted at the start of the test.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), MasterDialogFixture::kStarterAccounts + 1);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("ACCPST")), 0);
}

// The save fails on a custom field after the account's own data was accepted. Neither the account
// nor its opening balance may remain in the database, and the dialog stays open with what was
// typed.
void TstAccountDialog::customFieldThatCannotBeStored()
{
    // A field the catalogue knows but the table lacks.
    const test::CatalogueBuilder cat(cnCompany());
    cat.field({.id = 9001, .tab = QStringLiteral("AccMst"), .name = QStringLiteral("PanNo"), .type = QStringLiteral("TEXT"),
               .caption = QStringLiteral("PAN"), .length = 20});
    cat.member(QStringLiteral("Accounts"), QStringLiteral("Accounts"), 9001, 1);
    // Field definitions are cached, so the cache is dropped after the catalogue changes and before
    // the dialog loads its grid.
    modData::InvalidateFieldCache();
    auto d = open(kNew, true);
    // Makes sure that row 0 is the field added above, because the value is written into that row
    // by number.
    QCOMPARE(d->grCustom->TextMatrix(0, FieldCol::FldName), QStringLiteral("PanNo"));
    d->txtAccountName->setText(QStringLiteral("Capital"));
    d->txtOpBalance->setText(QStringLiteral("10"));
    d->grCustom->setTextMatrix(0, FieldCol::Value, QStringLiteral("ABCDE1234F"));
    d->cmdSave->click();
    QVERIFY(d->result() != QDialog::Accepted);
    QCOMPARE(f_.sink().boxes.size(), 1);
    QCOMPARE(d->txtAccountName->text(), QStringLiteral("Capital"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), MasterDialogFixture::kStarterAccounts);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("ACCPST")), 0);
}

// Two users save one new account name at once: the second, which found no
// such account before the first committed, is refused as a duplicate.
void TstAccountDialog::twoUsersOneNewName()
{
    const DbConn c = cnCompany();
    if (c.backend() != Backend::PostgreSQL) QSKIP("one writer at a time on SQLite");
    QString refusal;
    bool saved = false;
    // The first user's save, between its check and its commit; the second
    // one's waits on its row.
    test::secondUserWaitsOnFirst(
        c, [&] { c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, IsSystemAccount) VALUES (51, 'Brokerage', 'N')")); },
        [&](const DbConn& second) {
            // Calls the save function without a dialog, on the second user's connection. The ids
            // 51 and 52 differ, so the name is the one thing the two accounts clash on.
            AccountDetails d;
            d.id = 52;
            d.name = QStringLiteral("Brokerage");
            try {
                SaveAccount(second, d, true, {});
                saved = true;
            } catch (const SaveRefused& r) {
                // The refusal has to carry the same text as an ordinary duplicate, though here the
                // clash shows up only once the first user has committed.
                refusal = r.text;
            }
        });
    QVERIFY(!saved);
    QCOMPARE(refusal, QStringLiteral("This Account already exists."));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT COUNT(*) FROM TAB_AccMst WHERE Name = 'Brokerage'")),
             QStringLiteral("1"));
    // The first user's plain INSERT wrote no opening balance, so a row here could come only from
    // the refused save.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("ACCPST")), 0);
}

// The account is deleted while the dialog has it open. The save must notice that its row is gone,
// neither creating the account again nor leaving an opening balance for an id that no longer
// exists.
void TstAccountDialog::editedAccountGone()
{
    account(15, QStringLiteral("X"), QStringLiteral("Old"));
    auto d = open(15, false);
    cnCompany().exec(QStringLiteral("DELETE FROM TAB_AccMst WHERE TabSrNo = 15"));
    d->txtOpBalance->setText(QStringLiteral("10"));
    d->cmdSave->click();
    QVERIFY(d->result() != QDialog::Accepted);
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().text.contains(QStringLiteral("This record no longer exists.")));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), MasterDialogFixture::kStarterAccounts);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("ACCPST")), 0);
}

// The list key and a printable key both ask for the pick list, so a letter is not typed into the
// box. Tab and the arrow leave the text alone. Ctrl+Delete empties txtOPSign but not txtGroup.
void TstAccountDialog::pickBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("lists");      // pick lists asked for
    QTest::addColumn<QString>("after");  // the box's text afterwards
    QTest::newRow("list key") << "txtGroup" << int(Qt::Key_F12) << 0 << 1 << "Debtors";
    QTest::newRow("printable key") << "txtLedgerType" << int(Qt::Key_A) << 0 << 1 << "Debtors";
    QTest::newRow("Tab") << "txtLedgerType" << int(Qt::Key_Tab) << 0 << 0 << "Old";
    QTest::newRow("arrow") << "txtGroup" << int(Qt::Key_Down) << 0 << 0 << "Old";
    QTest::newRow("Ctrl+Delete, clearable") << "txtOPSign" << int(Qt::Key_Delete) << int(Qt::ControlModifier) << 0 << "";
    QTest::newRow("Ctrl+Delete, plain") << "txtGroup" << int(Qt::Key_Delete) << int(Qt::ControlModifier) << 0 << "Old";
}

// Each box starts with "Old", which tells an untouched box from an emptied or a refilled one. The
// scripted picker offers key "1" with "Debtors" whichever box asks. Afterwards the Tag is "0" for
// an emptied box and blank otherwise, so the offered key is not kept.
void TstAccountDialog::pickBoxes()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, lists);
    QFETCH(QString, after);
    auto d = open(kNew, true);
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    auto* b = d->findChild<PickBox*>(box);
    QVERIFY(b);
    b->setText(QStringLiteral("Old"));
    // txtOPSign sits on the second tab, and a box on a hidden page cannot take the focus.
    d->TabStrip->setCurrentIndex(box == QStringLiteral("txtOPSign") ? 1 : 0);
    b->setFocus();
    f_.picker.key = QStringLiteral("1");
    f_.picker.text = QStringLiteral("Debtors");
    QTest::keyClick(b, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f_.picker.requests.size(), lists);
    QCOMPARE(b->text(), after);
    // The account keeps the texts, not the keys.
    QCOMPARE(b->Tag(), after.isEmpty() ? QStringLiteral("0") : QString());
}

// Opens the dialog the way the program does, through the window registry, with the title and the
// id coming from there. The highest id in the table is 9, so the new account gets 10; once it is
// stored, the next reservation gives 11.
void TstAccountDialog::newFromForm()
{
    masters::registerWindows();
    signIn(QStringLiteral("111"));
    // Beyond the new year's ledgers 1 to 5.
    account(9, QStringLiteral("A"), QStringLiteral("First"));
    QString title;
    // Stands in for the modal run: it fills in the dialog, saves and returns the result. QCOMPARE
    // contains a bare return, which a lambda returning an int cannot hold, so the lock check sits
    // in a void lambda of its own. A failure there is recorded but does not stop the runner.
    shell::setDialogRunner([&](QDialog& dlg) {
        auto& d = static_cast<dlgAccount&>(dlg);
        title = d.windowTitle();
        // Nothing but the reserved id is held meanwhile.
        [&] { QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0); }();
        d.txtAccountName->setText(QStringLiteral("Second"));
        d.cmdSave->click();
        return d.result();
    });
    QVERIFY(shell::WindowRegistry::instance().open(keys::dlgAccount, {{QStringLiteral("flgAdd"), true},
                                                                       {QStringLiteral("strMSTName"), QStringLiteral("Accounts")}}));
    QCOMPARE(title, QStringLiteral("Adding record to Account..."));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabSrNo, Name FROM TAB_AccMst WHERE Name = 'Second'")), QStringLiteral("10|Second"));
    // The id given back: the next one follows the table.
    QCOMPARE(modData::ReserveId(cnCompany(), QStringLiteral("TAB_AccMst"), QStringLiteral("Admin")), qint64(11));
}

// The grant differs from the one in newFromForm() in its first digit alone. The runner must never
// be reached, so no dialog is run at all.
void TstAccountDialog::newFromFormNeedsTheGrant()
{
    masters::registerWindows();
    signIn(QStringLiteral("011"));
    bool opened = false;
    shell::setDialogRunner([&](QDialog& d) {
        opened = true;
        return d.result();
    });
    shell::WindowRegistry::instance().open(keys::dlgAccount, {{QStringLiteral("flgAdd"), true},
                                                             {QStringLiteral("strMSTName"), QStringLiteral("Accounts")}});
    QVERIFY(!opened);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), MasterDialogFixture::kStarterAccounts);
}

// Codes in the list are compared whole and without regard to case. Cash is valid in "B;C;" but not
// in "SAC;", though that also ends in "C;", and Customer is valid in "cr;". An empty list accepts
// no account.
void TstAccountDialog::docAccount_data()
{
    QTest::addColumn<QString>("ledgerType");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("CASH in SAC;") << "CASH" << "SAC;" << false;
    QTest::newRow("ASSET in CA;") << "ASSET" << "CA;" << false;
    QTest::newRow("ASSET in D-A;") << "Asset" << "D-A;" << false;
    QTest::newRow("Cash in B;C;") << "Cash" << "B;C;" << true;
    QTest::newRow("INCOME in nothing") << "INCOME" << "" << false;
    QTest::newRow("TAX in E;") << "TAX" << "E;" << true;
    QTest::newRow("Customer in cr;") << "Customer" << "cr;" << true;
}

void TstAccountDialog::docAccount()
{
    QFETCH(QString, ledgerType);
    QFETCH(QString, codes);
    QFETCH(bool, valid);
    QCOMPARE(modData::IsValidDocAccount(ledgerType, codes), valid);
    // These two checks do not depend on the data row. A known ledger type is found in any case and
    // gives its code; an unknown one gives its own name in capitals.
    QCOMPARE(modData::GetLedgerTypeCode(QStringLiteral("sales account")), QStringLiteral("SAC"));
    QCOMPARE(modData::GetLedgerTypeCode(QStringLiteral("Own Type")), QStringLiteral("OWN TYPE"));
}

void TstAccountDialog::deleteAccount_data()
{
    QTest::addColumn<bool>("posted");
    QTest::newRow("only its opening balance") << false;
    QTest::newRow("posted by a document") << true;
}

// An account's opening balance does not count as use: the account and that row are deleted
// together. One posting by a document is enough to refuse, and then the account and both ACCPST
// rows stay.
void TstAccountDialog::deleteAccount()
{
    QFETCH(bool, posted);
    masters::registerWindows();
    account(14, QStringLiteral("C"), QStringLiteral("Petty Cash"));
    cnCompany().exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, Amount, AccID, AccSign) VALUES ('OPBAL', 0, 0, 10, 14, 'Dr')"));
    if (posted)
        cnCompany().exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, Amount, AccID, AccSign) VALUES ('SI', 3, 1, 5, 14, 'Cr')"));
    const DeleteOutcome o = DeleteMaster(cnCompany(), QStringLiteral("Admin"), QStringLiteral("Accounts"), 14);
    QCOMPARE(o, posted ? DeleteOutcome::Refused : DeleteOutcome::Deleted);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), MasterDialogFixture::kStarterAccounts + (posted ? 1 : 0));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("ACCPST")), posted ? 2 : 0);
    if (posted) QCOMPARE(f_.messages(), QStringList{QStringLiteral("Can not Delete. Already Used in Transactions.")});
}

// Focusing a box puts its tip in the status bar, and moving to the custom grid, which has none,
// must clear it rather than leave the old text. The dialog has to be active for the focus to move.
void TstAccountDialog::tipsInTheStatusBar()
{
    auto d = open(kNew, true);
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->txtAccountName->setFocus();
    QCOMPARE(rs().panel(QStringLiteral("Tip")).text, QStringLiteral("Account Name (Type - Alphanumeric. Length - 40.)"));
    d->TabStrip->setCurrentIndex(2);
    d->grCustom->setFocus();
    QCOMPARE(rs().panel(QStringLiteral("Tip")).text, QString());
}

// "c1" would find account 12 if the code box ran its lookup on the way to Cancel. Real key presses
// and a real click are used so that the focus moves as it would for a user. An unchanged id and an
// empty TABLOCK show that no lookup took place.
void TstAccountDialog::cancelLooksNothingUp()
{
    account(12, QStringLiteral("C1"), QStringLiteral("Petty Cash"));
    auto d = open(19, true);
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->txtCode->setFocus();
    QTest::keyClicks(d->txtCode, QStringLiteral("c1"));
    QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(d->strMSTSrNo, 19);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

// Follows a new user from end to end: add an account from the list window, edit it there, then use
// it in a narration. Each step relies on the one before, as the new account's id 6 is what the
// narration picks.
void TstAccountDialog::newUserRoad()
{
    masters::registerWindows();
    setFlyListPicker(&f_.picker);  // the scripted lists, not the window
    const DbConn c = cnCompany();
    // Goes in before signIn(), which builds the menu state and itself adds the grant on menu 10
    // alone.
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 2, 7, '111')"));
    signIn(QStringLiteral("111"));
    QStringList captions;
    int step = 0;
    // One runner serves all three dialogs, telling them apart by type and the two account runs by
    // flgAdd. An unexpected dialog is rejected instead of left waiting, and its title then shows
    // up in the caption check.
    shell::setDialogRunner([&](QDialog& dlg) {
        captions << dlg.windowTitle();
        ++step;
        if (auto* a = qobject_cast<dlgAccount*>(&dlg)) {
            if (a->flgAdd) {
                QTest::keyClicks(a->txtAccountName, QStringLiteral("Cash at Bank"));
                a->txtOpBalance->setText(QStringLiteral("5,000"));
            } else {
                // Reloaded from the database, "5,000" shows four decimals. The check has its own
                // void lambda because the runner returns an int.
                [&] { QCOMPARE(a->txtOpBalance->text(), QStringLiteral("5,000.0000")); }();
                a->txtCode->setText(QStringLiteral("CB"));
            }
            a->cmdSave->click();
            return a->result();
        }
        auto* n = qobject_cast<dlgNarration*>(&dlg);
        if (!n) return int(QDialog::Rejected);
        n->txtItemName->setText(QStringLiteral("Bank charges"));
        f_.picker.key = QStringLiteral("6");
        f_.picker.text = QStringLiteral("Cash at Bank");
        // Asks for the list as the box itself would. Unlike the account's boxes, this one stores
        // the key that was picked: SAccID ends up as 6, not as the name.
        emit n->txtSalesAcc->listDemanded();
        n->cmdSave->click();
        return n->result();
    });
    frmMaster* accounts = frmMaster::open({{QStringLiteral("strMSTName"), QStringLiteral("Accounts")}});
    accounts->cmdNew->click();
    // The list opens on the new year's first group; the new account, of no
    // group, is under "Other". The name's cell: the code's is empty.
    QTreeWidgetItem* other = accounts->TreeItems->findItems(kOtherNode, Qt::MatchExactly).value(0);
    // Without this node there is no row to select for the edit, so the test stops here.
    QVERIFY(other);
    accounts->TreeItems->setCurrentItem(other);
    accounts->TreeItems_NodeClick(other);
    accounts->ListVals->setCurrentIndex(accounts->model()->index(0, 2));
    accounts->cmdEdit->click();
    frmMaster* narrations = frmMaster::open({{QStringLiteral("strMSTName"), QStringLiteral("Narrations")}});
    narrations->cmdNew->click();
    QCOMPARE(captions, (QStringList{"Adding record to Account...", "Editing record from Account...", "Adding record to Narrations..."}));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabSrNo, Code, Name FROM TAB_AccMst WHERE TabSrNo > 5")),
             QStringLiteral("6|CB|Cash at Bank"));
    // Still one row after the edit saved the reloaded balance a second time.
    QCOMPARE(opbal(6), QStringLiteral("1|5000||0"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT ItemName, NarrType, SAccID FROM TAB_NarrMst")), QStringLiteral("Bank charges|N|6"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
    // The windows go before cleanup() destroys the database environment they were opened on.
    delete accounts;
    delete narrations;
}

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TstAccountDialog)
#include "tst_accountdialog.moc"
