/*
 * Drives the party dialog for customers and suppliers through its own widgets and checks what it
 * shows and what a save leaves in the party, account and posting tables. The tests share the
 * fixture f_, whose sink collects message boxes and whose picker answers list windows with a
 * preset key and text. Most tests get a dialog from open(), fill its boxes and click Save. The
 * last two sign a user in and reach the dialog through the master framework, with a dialog runner
 * that does the filling and saving.
 */
#include "CatalogueBuilder.h"
#include "BoxRules.h"
#include "DbAdmin.h"
#include "Grid.h"
#include "Locks.h"
#include "MasterDialogFixture.h"
#include "Parties.h"
#include "PickBox.h"
#include "RunState.h"
#include "dlgParty.h"
#include "Catalogue.h"
#include "MasterDispatch.h"
#include "Masters.h"
#include "Session.h"
#include "ShellLogic.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

using namespace ovik;
using namespace ovik::masters;

class TstPartyDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f_.cleanup(); }

    void newPartyStartsAsCash();
    void newCashParty();
    void creditPartySavedTwice_data();
    void creditPartySavedTwice();
    void firstAccountIdFollowsTheLedgers();
    void duplicateNames_data();
    void duplicateNames();
    void customerAndSupplierOfOneName();
    void editShowsEverything();
    void customFieldWithoutColumn();
    void editOfGoneParty();
    void accountingOff();
    void priceListOfTheKind();
    void tagsKeptByOtherKeysAndCancel();
    void amountBoxes_data();
    void amountBoxes();
    void codeOrNameSwitch_data();
    void codeOrNameSwitch();
    void inactiveGoesToAccount();
    void newThroughTheMasterFramework();
    void newPartyFromForm();

private:
    // Writes a party row past the dialog, so no account and no opening posting come with it. type
    // is the letter stored in PartyType, "C" for a customer or "S" for a supplier, while open()
    // takes the whole word.
    static void party(qint64 id, const QString& type, const QString& code, const QString& name)
    {
        cnCompany().exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyCode, PartyType, Name, Status) VALUES (?, ?, ?, ?, 'ACTIVE')"),
                         {id, code, type, name});
    }
    // Readies the dialog without showing it. kind is the singular word: "Customer" gives the list
    // name "Customers" and goes unchanged into txtType. The caller owns the dialog, so the end of
    // its scope destroys it.
    static std::unique_ptr<dlgParty> open(qint64 id, bool add, const QString& kind = QStringLiteral("Customer"))
    {
        auto d = std::make_unique<dlgParty>();
        d->strMSTSrNo = static_cast<qint32>(id);
        d->strTabName = kind + u's';
        d->flgAdd = add;
        // Id, list name and add flag go in before the load, since an edit has nothing else to tell
        // it which party to show.
        d->Form_Load();
        d->txtType->setText(kind);
        return d;
    }
    // Clicks the credit button instead of setting its state, so the dialog's click handling runs
    // too and enables the account boxes.
    static void makeCredit(dlgParty& d)
    {
        d.OptTxnType[1]->click();
    }
    // Signed in with the grant on each list; the master windows registered.
    static void signIn(const QMap<QString, QString>& grants)
    {
        const DbConn c = cnCompany();
        // The grants of user 1 are replaced as a whole, so a list missing from the map has none
        // left.
        c.exec(QStringLiteral("DELETE FROM MODUSRS WHERE UserID = 1"));
        // Each key must be a list name the catalogue knows, since the result of masterDef() is
        // used at once. The value is the grant code as text, such as "111".
        for (auto it = grants.begin(); it != grants.end(); ++it)
            c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 2, ?, ?)"),
                   {catalogue::masterDef(c, it.key())->index.toInt(), it.value()});
        // The grants stand in the table before moduleMenuState() is called on the same connection,
        // so the menu state handed to the session can take them in.
        shell::Session& s = shell::Session::instance();
        s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
        s.openCompany(shell::YearEntry{.fyid = 1});
        s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
        masters::registerWindows();
    }
    // Undoes signIn(). The registry, the delete extras and the session are shared by the whole
    // process, so what stays in them would reach the next test.
    static void signOut()
    {
        shell::WindowRegistry::instance().clear();
        clearDeleteExtras();
        shell::Session::instance().signOut();
    }
    MasterDialogFixture f_;
};

void TstPartyDialog::init()
{
    f_.init();
    // One category for each party type, both with serial number 1. The price list tests rely on id
    // 1 being the customers' and id 2 the suppliers'.
    cnCompany().exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (1, 'C', 1, 'Retail')"));
    cnCompany().exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (2, 'S', 1, 'Local')"));
}

void TstPartyDialog::newPartyStartsAsCash()
{
    auto d = open(1, true);
    QCOMPARE(d->TabHead->tabText(d->TabHead->currentIndex()), QStringLiteral("General"));
    QCOMPARE(d->TabHead->count(), 6);
    QVERIFY(d->opAddType[0]->isChecked());
    QVERIFY(d->OptTxnType[0]->isChecked());
    // isHidden() is asked because the dialog is not shown: isVisible() would be false for both
    // address boxes.
    QVERIFY(!d->txtBAddress->isHidden());
    QVERIFY(d->txtSAddress->isHidden());
    // The six labels and six boxes of the account part, which have to be disabled for cash and
    // enabled for credit.
    const QList<QWidget*> twelve{d->ALabel[0], d->ALabel[1], d->ALabel[2], d->ALabel[3], d->ALabel[4], d->ALabel[5],
                                 d->txtAccCode, d->txtAccParentGroup, d->txtOpeningBalance, d->txtOpeningSign, d->txtCrLimitRs,
                                 d->txtCrLimitDays};
    // The object name goes into the failure text, as the loop alone would not tell which widget
    // was wrong.
    for (QWidget* w : twelve) QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    makeCredit(*d);
    for (QWidget* w : twelve) QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(d->txtOpeningBalance->text(), QStringLiteral("0.0000"));
    QCOMPARE(d->txtOpeningSign->text(), QStringLiteral("Dr"));
    QCOMPARE(d->txtCrLimitDays->text(), QStringLiteral("0"));
    d->opAddType[1]->click();
    QVERIFY(d->txtBAddress->isHidden());
    QVERIFY(!d->txtSAddress->isHidden());
}

// A cash party is a party row alone: AccID 0 with LedgerAcc N says that it has no account,
// PrcCatID 0 that no category was picked. The account and posting tables keep their starting size.
void TstPartyDialog::newCashParty()
{
    {
        auto d = open(1, true);
        d->txtName->setText(QStringLiteral("Cash Buyer"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT PartyType, Name, AccID, LedgerAcc, PrcCatID, Status FROM TAB_Parties")),
             QStringLiteral("C|Cash Buyer|0|N|0|ACTIVE"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Parties")), 1);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), MasterDialogFixture::kStarterAccounts);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("ACCPST")), 0);
}

void TstPartyDialog::creditPartySavedTwice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("accountType");
    // The kind decides the account type: Asset for a customer, Liability for a supplier.
    // LedgerType takes the kind itself.
    QTest::newRow("customer") << "Customer" << "Asset";
    QTest::newRow("supplier") << "Supplier" << "Liability";
}

// Saves a credit party as new and then twice more as an edit. A save that added where it should
// update would show up as a second account or a second opening posting.
void TstPartyDialog::creditPartySavedTwice()
{
    QFETCH(QString, kind);
    QFETCH(QString, accountType);
    {
        auto d = open(3, true, kind);
        d->txtName->setText(QStringLiteral("Sharma"));
        makeCredit(*d);
        d->txtAccCode->setText(QStringLiteral("SH1"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    for (int i = 0; i < 2; ++i) {
        auto e = open(3, false, kind);
        QVERIFY(e->OptTxnType[1]->isChecked());
        // The cash button is disabled once the party has an account, so an edit cannot turn it
        // back to cash.
        QVERIFY(!e->OptTxnType[0]->isEnabled());
        QCOMPARE(e->txtAccCode->text(), QStringLiteral("SH1"));
        e->cmdSave->click();
        QCOMPARE(e->result(), int(QDialog::Accepted));
    }
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), MasterDialogFixture::kStarterAccounts + 1);
    // The new account gets id 6, the first after the five starter accounts. For a customer the row
    // reads 6|SH1|Sharma|Asset|Customer|N|ACTIVE, with the account type at %1 and the kind at %2.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status FROM TAB_AccMst "
                                                       "WHERE Name = 'Sharma'")),
             QStringLiteral("6|SH1|Sharma|%1|%2|N|ACTIVE").arg(accountType, kind));
    // A zero opening balance is posted too, so one OPBAL line has to exist after the three saves,
    // no more and no less.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("ACCPST")), 1);
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT DocSName, DocID, SrNo, AccID, AccSign, ChargeType, NarrID FROM ACCPST")),
             QStringLiteral("OPBAL|0|0|6|Dr||0"));
    // Compared as a Decimal, so the text form in which the database returns a zero does not
    // matter.
    QVERIFY(Decimal::fromVariant(cnCompany().scalar(QStringLiteral("SELECT Amount FROM ACCPST"))).isZero());
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT AccID, LedgerAcc FROM TAB_Parties")), QStringLiteral("6|Y"));
    // The id reserved for the account is given back.
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE WHERE TabName = 'TAB_AccMst'")).toInt(), 0);
}

void TstPartyDialog::firstAccountIdFollowsTheLedgers()
{
    // The first free id follows the new year's ledgers; one another user
    // holds is not taken.
    const qint64 held = modData::ReserveId(cnCompany(), QStringLiteral("TAB_AccMst"), QStringLiteral("Other"));
    // The held id is 6, right after the five starter accounts, so the account saved below has to
    // become 7, both in the dialog and in the party row.
    QCOMPARE(held, MasterDialogFixture::kStarterAccounts + 1);
    auto d = open(1, true);
    d->txtName->setText(QStringLiteral("Gupta"));
    makeCredit(*d);
    d->cmdSave->click();
    QCOMPARE(d->strACCSrNo, 7);
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT AccID FROM TAB_Parties")), QStringLiteral("7"));
}

void TstPartyDialog::duplicateNames_data()
{
    // existingType is the type of a party already stored under the same name; empty means that
    // none is. The new party is a customer in each row, so C clashes and S does not.
    QTest::addColumn<QString>("existingType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::newRow("two customers") << "C" << "Mehta" << false;
    QTest::newRow("a customer and a supplier") << "S" << "Mehta" << true;
    // An apostrophe ends a quoted SQL string, so these two rows show that the save, the load and
    // the duplicate check treat the name as plain data.
    QTest::newRow("apostrophe") << "" << "O'Neil" << true;
    QTest::newRow("apostrophe twice") << "C" << "O'Neil" << false;
}

void TstPartyDialog::duplicateNames()
{
    QFETCH(QString, existingType);
    QFETCH(QString, name);
    QFETCH(bool, saved);
    if (!existingType.isEmpty()) party(1, existingType, QStringLiteral("X"), name);
    auto d = open(2, true);
    // Starting from another tab lets the check below show that a refusal brings the first tab back
    // to the front.
    d->TabHead->setCurrentIndex(3);
    d->txtName->setText(name);
    d->cmdSave->click();
    if (saved) {
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Name FROM TAB_Parties WHERE TabSrNo = 2")), name);
        auto e = open(2, false);
        QCOMPARE(e->txtName->text(), name);
    } else {
        QCOMPARE(f_.messages(), QStringList{QStringLiteral("This Party already exists.")});
        QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Dulicate Entry."));
        QCOMPARE(d->TabHead->currentIndex(), 0);
        QVERIFY(d->result() != QDialog::Accepted);
        // The one row is the party put in beforehand; the refused one has left nothing.
        QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Parties")), 1);
    }
}

// A customer and a supplier may share a name, but a ledger account is one
// name's only: the second ledger account is refused, a cash party saves.
void TstPartyDialog::customerAndSupplierOfOneName()
{
    // Counted first, so the later checks compare with the true starting size: one more after the
    // customer, and still just one more after the refused supplier and the cash supplier.
    const int accounts = MasterDialogFixture::count(QStringLiteral("TAB_AccMst"));
    {
        auto d = open(3, true, QStringLiteral("Customer"));
        d->txtName->setText(QStringLiteral("Mehta"));
        makeCredit(*d);
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    // Drops whatever the first save may have shown, as the checks below compare the complete list
    // of messages.
    f_.sink().clear();
    auto d = open(4, true, QStringLiteral("Supplier"));
    d->TabHead->setCurrentIndex(3);
    d->txtName->setText(QStringLiteral("Mehta"));
    makeCredit(*d);
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This Account already exists.")});
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Dulicate Entry."));
    QCOMPARE(d->TabHead->currentIndex(), 0);
    QVERIFY(d->result() != QDialog::Accepted);
    // The refusal must leave nothing half done: the customer's party, account and posting stand
    // alone, and the id reserved for the second account is given back.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Parties")), 1);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), accounts + 1);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("ACCPST")), 1);
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE WHERE TabName = 'TAB_AccMst'")).toInt(), 0);
    // Without a ledger account of its own the supplier saves.
    f_.sink().clear();
    // Id 4 can be used again because the refused save wrote no party.
    auto cash = open(4, true, QStringLiteral("Supplier"));
    cash->txtName->setText(QStringLiteral("Mehta"));
    cash->cmdSave->click();
    QCOMPARE(cash->result(), int(QDialog::Accepted));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Parties")), 2);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), accounts + 1);
}

// Fills a new credit party box by box, saves it and opens it again, so a value lost on the way in
// or out shows up as a mismatch.
void TstPartyDialog::editShowsEverything()
{
    // A custom field has two halves, a column in TAB_Parties and a definition in the catalogue.
    // With the definition alone the save fails, as customFieldWithoutColumn() shows.
    DbAdmin::executeDdl(cnCompany(), QStringLiteral("ALTER TABLE TAB_Parties ADD Region nvarchar(20)"));
    test::CatalogueBuilder(cnCompany())
        .customField(7101, QStringLiteral("Parties"), QStringLiteral("Region"), 20, QStringLiteral("Customers"));
    cnCompany().exec(QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, LevelNo) VALUES (7, 'Customers', 'North', 1)"));
    // The definitions were changed behind the cache, so it is emptied before the dialog loads;
    // otherwise a list cached earlier would lack Region.
    modData::InvalidateFieldCache();
    {
        auto d = open(1, true);
        d->txtCode->setText(QStringLiteral("K1"));
        d->txtName->setText(QStringLiteral("Kapoor"));
        // The picker gives whatever is set here, so key and text are changed before each press of
        // the list key: 7 and North for the group, then 1 and Retail for the price category.
        f_.picker.key = QStringLiteral("7");
        f_.picker.text = QStringLiteral("North");
        QTest::keyClick(d->txtGroup, Qt::Key(rs().opt.op_var_ListKey));
        f_.picker.key = QStringLiteral("1");
        f_.picker.text = QStringLiteral("Retail");
        QTest::keyClick(d->txtPriceCat, Qt::Key(rs().opt.op_var_ListKey));
        d->txtConPer->setText(QStringLiteral("Ravi"));
        d->txtBAddress->setPlainText(QStringLiteral("1 Mall Road"));
        d->txtSAddress->setPlainText(QStringLiteral("2 Dock Road"));
        d->txtTelNo->setText(QStringLiteral("0112"));
        d->txtCSTNo->setText(QStringLiteral("CST9"));
        d->txtSSTNo->setText(QStringLiteral("VAT9"));
        d->txtPANNo->setText(QStringLiteral("PAN9"));
        d->txtOther->setPlainText(QStringLiteral("pays late"));
        makeCredit(*d);
        d->txtOpeningBalance->setText(QStringLiteral("1500.5"));
        d->txtOpeningSign->setText(QStringLiteral("Cr"));
        d->txtCrLimitRs->setText(QStringLiteral("20000"));
        d->txtCrLimitDays->setText(QStringLiteral("30"));
        // The blanks around East are there to be trimmed: the reopened grid has to show the value
        // without them.
        d->grCustom->setTextMatrix(0, FieldCol::Value, QStringLiteral(" East "));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    auto e = open(1, false);
    QCOMPARE(e->TabHead->tabBar()->tabData(0).toInt(), 0);
    QCOMPARE(e->txtCode->text(), QStringLiteral("K1"));
    QCOMPARE(e->txtGroup->text(), QStringLiteral("North"));
    QCOMPARE(e->txtPriceCat->text(), QStringLiteral("Retail"));
    // The box shows the category's name while Tag keeps its id.
    QCOMPARE(e->txtPriceCat->Tag(), QStringLiteral("1"));
    QCOMPARE(e->txtConPer->text(), QStringLiteral("Ravi"));
    QCOMPARE(e->txtBAddress->toPlainText(), QStringLiteral("1 Mall Road"));
    QCOMPARE(e->txtSAddress->toPlainText(), QStringLiteral("2 Dock Road"));
    QCOMPARE(e->txtTelNo->text(), QStringLiteral("0112"));
    QCOMPARE(e->txtSSTNo->text(), QStringLiteral("VAT9"));
    QCOMPARE(e->txtOther->toPlainText(), QStringLiteral("pays late"));
    // Amounts come back in display form, grouped and with four decimals: 1500.5 reads 1,500.5000
    // and 20000 reads 20,000.0000.
    QCOMPARE(e->txtOpeningBalance->text(), QStringLiteral("1,500.5000"));
    QCOMPARE(e->txtOpeningSign->text(), QStringLiteral("Cr"));
    QCOMPARE(e->txtCrLimitRs->text(), QStringLiteral("20,000.0000"));
    QCOMPARE(e->txtCrLimitDays->text(), QStringLiteral("30"));
    QCOMPARE(e->grCustom->TextMatrix(0, FieldCol::Value), QStringLiteral("East"));
    // The edit also has to find the ledger account again, id 6 as the first after the five starter
    // accounts.
    QCOMPARE(e->strACCSrNo, 6);
}

// Defines the custom field without adding its column, so the save fails. The party is made credit
// so that an account and a posting are at stake as well: none of the three may remain, and
// strACCSrNo has to be 0 so that the dialog does not point to an account that was not kept.
void TstPartyDialog::customFieldWithoutColumn()
{
    test::CatalogueBuilder(cnCompany())
        .customField(7101, QStringLiteral("Parties"), QStringLiteral("Region"), 20, QStringLiteral("Customers"));
    modData::InvalidateFieldCache();
    auto d = open(1, true);
    d->txtName->setText(QStringLiteral("Kapoor"));
    makeCredit(*d);
    d->cmdSave->click();
    QVERIFY(d->result() != QDialog::Accepted);
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
    QCOMPARE(d->strACCSrNo, 0);
    for (const char* t : {"TAB_Parties", "ACCPST"}) QCOMPARE(MasterDialogFixture::count(QLatin1String(t)), 0);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), MasterDialogFixture::kStarterAccounts);
}

// The party is deleted while its dialog is open, as another user might do. Switching to credit
// gives the save an account to write, so the test also shows that no account or posting is left
// behind when the party row is gone.
void TstPartyDialog::editOfGoneParty()
{
    party(4, QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("Gone"));
    auto d = open(4, false);
    cnCompany().exec(QStringLiteral("DELETE FROM TAB_Parties"));
    makeCredit(*d);
    d->cmdSave->click();
    QVERIFY(d->result() != QDialog::Accepted);
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().text.contains(QStringLiteral("This record no longer exists.")));
    for (const char* t : {"TAB_Parties", "ACCPST"}) QCOMPARE(MasterDialogFixture::count(QLatin1String(t)), 0);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_AccMst")), MasterDialogFixture::kStarterAccounts);
}

void TstPartyDialog::accountingOff()
{
    // Switched off before the dialog is made, because the tabs are settled by the time open()
    // returns: five instead of six.
    rs().opt.op_var_AccountingEnabled = false;
    auto d = open(1, true);
    QCOMPARE(d->TabHead->count(), 5);
    // Shortcuts work only in an active window, so the dialog is shown and waited for before keys
    // are sent.
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    QTest::keyClick(d->txtCode, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(d->TabHead->tabText(d->TabHead->currentIndex()), QStringLiteral("Tax Nos."));
    // There is no sixth tab now, so Ctrl+6 has to leave the current page as it is.
    QTest::keyClick(d->TabHead->tabBar(), Qt::Key_6, Qt::ControlModifier);
    QCOMPARE(d->TabHead->tabText(d->TabHead->currentIndex()), QStringLiteral("Tax Nos."));
    d->txtName->setText(QStringLiteral("Walk-in"));
    d->cmdSave->click();
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT AccID, LedgerAcc FROM TAB_Parties")), QStringLiteral("0|N"));
}

void TstPartyDialog::priceListOfTheKind()
{
    auto d = open(1, true, QStringLiteral("Supplier"));
    f_.picker.key = QStringLiteral("2");
    f_.picker.text = QStringLiteral("Local");
    // A double click opens the list as the list key does. The picker answers the same whatever is
    // asked, so the request has to show the kind: field name and extra part join to
    // txtPriceCatSupplier.
    QTest::mouseDClick(d->txtPriceCat, Qt::LeftButton);
    QCOMPARE(f_.picker.requests.size(), 1);
    QCOMPARE(f_.picker.requests.first().strFldName + f_.picker.requests.first().strExtraFldName, QStringLiteral("txtPriceCatSupplier"));
    QCOMPARE(d->txtPriceCat->text(), QStringLiteral("Local"));
    QCOMPARE(d->txtPriceCat->Tag(), QStringLiteral("2"));
    d->txtName->setText(QStringLiteral("Seller"));
    d->cmdSave->click();
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT PartyType, PrcCatID FROM TAB_Parties")), QStringLiteral("S|2"));
}

void TstPartyDialog::tagsKeptByOtherKeysAndCancel()
{
    auto d = open(1, true);
    f_.picker.key = QStringLiteral("1");
    f_.picker.text = QStringLiteral("Retail");
    QTest::keyClick(d->txtPriceCat, Qt::Key(rs().opt.op_var_ListKey));
    QCOMPARE(d->txtPriceCat->Tag(), QStringLiteral("1"));
    // From here the picker would answer 7 and North. If the Down key opened the list in the price
    // box, its tag would turn from 1 to 7; the pick made for the group must not touch it either.
    f_.picker.key = QStringLiteral("7");
    f_.picker.text = QStringLiteral("North");
    QTest::keyClick(d->txtGroup, Qt::Key(rs().opt.op_var_ListKey));
    QTest::keyClick(d->txtPriceCat, Qt::Key_Down);
    QCOMPARE(d->txtPriceCat->Tag(), QStringLiteral("1"));
    // An empty key and text stand for a cancelled list. Text and tag then have to stay the pair
    // that the earlier pick left.
    f_.picker.key.clear();
    f_.picker.text.clear();
    QTest::keyClick(d->txtPriceCat, Qt::Key(rs().opt.op_var_ListKey));
    QCOMPARE(d->txtPriceCat->text(), QStringLiteral("Retail"));
    QCOMPARE(d->txtPriceCat->Tag(), QStringLiteral("1"));
}

void TstPartyDialog::amountBoxes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("minus") << "-500" << "-500.0000";
    // Text that is no number becomes zero.
    QTest::newRow("letters") << "abc" << "0.0000";
    // Digits are grouped in the Indian manner, the last three and then pairs: 1234567 becomes
    // 12,34,567.
    QTest::newRow("lakhs") << "1234567" << "12,34,567.0000";
}

void TstPartyDialog::amountBoxes()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto d = open(1, true);
    makeCredit(*d);
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    // A box on a hidden page cannot take the focus, so its tab comes to the front first.
    d->TabHead->setCurrentIndex(2);
    d->txtOpeningBalance->setFocus();
    d->txtOpeningBalance->clear();
    QTest::keyClicks(d->txtOpeningBalance, typed);
    // Moving the focus on makes the box format its text. The default 0.0000 was cleared before
    // typing, so the result comes from the typed keys alone.
    d->txtCrLimitRs->setFocus();
    QCOMPARE(d->txtOpeningBalance->text(), shown);
}

void TstPartyDialog::codeOrNameSwitch_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("switched");
    QTest::newRow("a customer's code, other case") << true << "ab-1" << true;
    QTest::newRow("a customer's name") << false << "ACME" << true;
    QTest::newRow("a supplier's name") << false << "Supplier Co" << false;
}

// A code or name that a party of the same type already has turns adding into editing that party:
// id 5 gives way to id 1, the add flag falls, and both boxes show the stored AB-1 and Acme
// although ab-1 or ACME was typed. A supplier's name leaves a customer's dialog as it was.
void TstPartyDialog::codeOrNameSwitch()
{
    QFETCH(bool, byCode);
    QFETCH(QString, typed);
    QFETCH(bool, switched);
    party(1, QStringLiteral("C"), QStringLiteral("AB-1"), QStringLiteral("Acme"));
    party(2, QStringLiteral("S"), QStringLiteral("S-1"), QStringLiteral("Supplier Co"));
    auto d = open(5, true);
    // open() sets no title, so one is put in here to show whether the switch changes it.
    d->setWindowTitle(QStringLiteral("Adding record to Customer..."));
    QLineEdit* box = byCode ? d->txtCode : d->txtName;
    box->setText(typed);
    // Calls the rule for leaving a box directly, so no window has to be shown and no focus moved.
    d->rules->leave(box);
    if (switched) {
        QCOMPARE(d->windowTitle(), QStringLiteral("(Party already Exists.) Editing Record to Party..."));
        QCOMPARE(d->strMSTSrNo, 1);
        QVERIFY(!d->flgAdd);
        QCOMPARE(d->txtName->text(), QStringLiteral("Acme"));
        QCOMPARE(d->txtCode->text(), QStringLiteral("AB-1"));
    } else {
        QCOMPARE(d->windowTitle(), QStringLiteral("Adding record to Customer..."));
        QCOMPARE(d->strMSTSrNo, 5);
        QVERIFY(d->flgAdd);
    }
}

void TstPartyDialog::inactiveGoesToAccount()
{
    auto d = open(1, true);
    d->txtName->setText(QStringLiteral("Old Firm"));
    makeCredit(*d);
    // Unticking has to reach both rows: the party and the ledger account created with it are saved
    // as INACTIVE.
    d->chkActive->setChecked(false);
    QCOMPARE(d->chkActive->text(), QStringLiteral("INACTIVE"));
    d->cmdSave->click();
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Status FROM TAB_Parties")), QStringLiteral("INACTIVE"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Status FROM TAB_AccMst WHERE Name = 'Old Firm'")), QStringLiteral("INACTIVE"));
}

void TstPartyDialog::newThroughTheMasterFramework()
{
    signIn({{QStringLiteral("Customers"), QStringLiteral("111")}});
    QStringList seen;
    // Stands in for showing the dialog: it fills and saves the party, then returns the dialog's
    // result so that the caller learns how it ended. Another kind of dialog makes the cast null
    // and is passed by untouched.
    shell::setDialogRunner([&seen](QDialog& d) {
        if (auto* p = qobject_cast<dlgParty*>(&d)) {
            seen << p->windowTitle() << p->txtType->text();
            p->txtName->setText(QStringLiteral("First Buyer"));
            p->cmdSave->click();
        }
        return d.result();
    });
    QVERIFY(modData::NewMaster(QStringLiteral("Customers")));
    // One title and one type mean that the party dialog ran exactly once.
    QCOMPARE(seen, (QStringList{"Adding record to Customer...", "Customer"}));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabSrNo, PartyType, Name FROM TAB_Parties")), QStringLiteral("1|C|First Buyer"));
    signOut();
}

void TstPartyDialog::newPartyFromForm()
{
    // The two codes differ in their first digit alone, and that has to be enough to refuse a new
    // supplier.
    signIn({{QStringLiteral("Customers"), QStringLiteral("111")}, {QStringLiteral("Suppliers"), QStringLiteral("011")}});
    QStringList seen;
    shell::setDialogRunner([&seen](QDialog& d) {
        if (auto* p = qobject_cast<dlgParty*>(&d)) {
            seen << p->windowTitle() << p->txtType->text() << p->txtName->text();
            p->cmdSave->click();
        }
        return d.result();
    });
    // Suppliers are not granted New: nothing opens.
    QVERIFY(!NewPartyFromForm(QStringLiteral("Supplier"), QStringLiteral("Owner Ltd")));
    QVERIFY(seen.isEmpty());
    QCOMPARE(f_.sink().boxes.size(), 1);
    f_.sink().clear();
    // The name handed in is already in the box when the dialog runs, so the runner just saves. The
    // table is still empty, hence id 1.
    QVERIFY(NewPartyFromForm(QStringLiteral("Customer"), QStringLiteral("Owner Ltd")));
    QCOMPARE(seen, (QStringList{"Adding record to Customer...", "Customer", "Owner Ltd"}));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabSrNo, PartyType, Name FROM TAB_Parties")), QStringLiteral("1|C|Owner Ltd"));
    // No lock was taken, and the reserved id is given back.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE WHERE TabName = 'TAB_Parties'")).toInt(), 0);
    signOut();
}

QTEST_MAIN(TstPartyDialog)
#include "tst_partydialog.moc"
