/*
 * Drives the pump's sale windows through Qt Test against a newly opened year and checks the boxes,
 * grids, message boxes and stored rows that result. init() opens the year, puts in the masters of
 * one kind and signs Asha in; a case then opens a window through a record lock and the window
 * registry or through the browser, calls its handlers or sends it keys, and reads the tables back.
 * Cases share the connection c_, the recorded messages in env_->sink(), the recorded list requests
 * in picker_ and the globals of rs(). Masters come before the sign-in, and cleanup() closes the
 * windows.
 */
#include "CatalogueBuilder.h"
#include "dlgParty.h"
#include "DocNo.h"
#include "FormFixture.h"
#include "frmFSP.h"
#include "frmMeterSale.h"
#include "frmPOS.h"
#include "frmReportViewerTF.h"
#include "ItemGrid.h"
#include "Masters.h"
#include "MeterSale.h"
#include "MeterSalePrint.h"
#include "Paths.h"
#include "PickBox.h"
#include "RecordingHooks.h"
#include "SaleForms.h"
#include "SaveFixture.h"
#include "Settings.h"
#include "SignedInForms.h"
#include "SystemDb.h"
#include "TextPrint.h"
#include "TextReports.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
namespace forms = ovik::test;
using ovik::documents::test::postingsOf;
using ovik::documents::test::rowsOf;

namespace {

// Grid columns as the layout of "PPSP" orders them; the set-ups copy that layout to "FSP" and
// "POS", so one set of numbers serves each kind. Column 0 is the serial number, whose cell tag
// also carries the line's register column. A changed column order in the new year's layout breaks
// these numbers; counterUnitListAndColumns checks two of them by name.
enum Col { cNarration = 1, cBatch = 2, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6 };

// A stored meter-sale invoice as its save writes it.
struct Stored {
    // The defaults give (1150 - 1000) / 10 = 15, the average that store() writes for a vehicle
    // invoice. The readings are variants, so a case can store something other than text. The
    // account is 1 while the header posting store() writes names 6, which lets a case tell the two
    // sources apart.
    QString code = QStringLiteral("PPSP");
    qint64 id = 0;
    int no = 0;
    QString subject = QStringLiteral("MH12AB1234");
    QVariant prev = QStringLiteral("1000"), curr = QStringLiteral("1150");
    QString quantity = QStringLiteral("10");
    qint64 party = 41, consignee = 42, account = 1;
};

// Joins the texts of columns 1 to 6 with bars, as the grid formats them, so a stored quantity of
// 10 reads "10.00". Column 0, cell tags and locks are not part of the result and need checks of
// their own.
QString lineText(const ItemGridModel& IG, int r)
{
    QStringList cells;
    for (int c = 1; c <= cAmount; ++c) cells << IG.TextMatrix(r, c);
    return cells.join(u'|');
}

const QString kFuel = QStringLiteral("FSP");

// A stored invoice with its readings row and a first line, as a save of
// code's window leaves it.
struct FuelStored {
    // The type goes to the header and the line, while storeFuel() writes the readings to TAB_PPSP
    // whatever the type is. A null number stands for "use the id as the number"; an empty but
    // non-null one would be stored as empty, because storeFuel() asks isNull() and not isEmpty().
    QString code = QStringLiteral("FSP");
    qint64 id = 0;
    QString no;
    QString vehicle = QStringLiteral("MH12");
    QVariant prev = QStringLiteral("1000"), curr = QStringLiteral("1200");
    QString quantity = QStringLiteral("20");
};

// The previous fill's quantity as a number, "" for none.
QString tagText(const frmFSP* f)
{
    // The tag is parsed and written out again so that its stored form does not matter in a
    // comparison. An empty tag stays empty, which keeps "no quantity found" apart from a quantity
    // of 0; a text that does not parse comes out as "0".
    const QString t = f->prevReadingTag();
    return t.isEmpty() ? QString() : Decimal::parse(t).value_or(Decimal()).toString();
}

const QString kCounter = QStringLiteral("POS");

// A charge row refused as it is written, on either backend.
class RefusedCharges {
public:
    // Puts the trigger in as the guard is made. It fires before the insert, so the first charge
    // row of a save raises the error after other tables may have been written, and what is left in
    // them shows whether the save rolled back. CREATE OR REPLACE lets the function be made again
    // on a PostgreSQL database that already has it.
    explicit RefusedCharges(const DbConn& c) : c_(c)
    {
        if (pg()) {
            c_.exec(QStringLiteral("CREATE OR REPLACE FUNCTION fail_charge() RETURNS trigger AS $$ BEGIN "
                                   "RAISE EXCEPTION 'charge refused'; END $$ LANGUAGE plpgsql"));
            c_.exec(QStringLiteral("CREATE TRIGGER FailCharge BEFORE INSERT ON DocCharges FOR EACH ROW "
                                   "EXECUTE FUNCTION fail_charge()"));
        } else {
            // In SQLite, RAISE(ABORT) undoes the failing statement and leaves the transaction
            // open, so the save itself has to roll back the header and line rows it wrote earlier.
            c_.exec(QStringLiteral("CREATE TRIGGER FailCharge BEFORE INSERT ON DocCharges "
                                   "BEGIN SELECT RAISE(ABORT, 'charge refused'); END"));
        }
    }
    ~RefusedCharges()
    {
        // PostgreSQL names a trigger within its table and needs the ON clause; SQLite names it
        // within the database and takes none. The guard's scope must end before a case saves
        // again, or the second save is refused as well.
        c_.exec(pg() ? QStringLiteral("DROP TRIGGER FailCharge ON DocCharges") : QStringLiteral("DROP TRIGGER FailCharge"));
    }

private:
    bool pg() const { return c_.backend() == Backend::PostgreSQL; }
    DbConn c_;
};

}  // namespace

// The pump's sale windows, each opened as the document browser (and the
// report catalogue) opens it: the vehicle and MDN invoices over the new
// year's "PPSP" and "SPSP" types and the readings' rules on plain values;
// the fuel sale ("FSP"), a vehicle invoice without postings, and the
// counter sale ("POS"), one without vehicle and readings, each on one type
// of its form kind. A case takes its kind from its name's prefix ("fuel",
// "counter"; none: the vehicle and MDN invoices) or from its row.
class TstFrmMeterSale : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each data row, while a "_data" method runs
    // once, ahead of them. The "_data" methods here therefore hold plain values and leave database
    // changes to the case itself.
    void init();
    void cleanup();

    void cancelOfANewInvoice_data();
    void cancelOfANewInvoice();
    void printOnARefusedSave_data();
    void printOnARefusedSave();

    void newInvoice_data();
    void newInvoice();
    void savedVehicleInvoice();
    void savedMdnInvoice();
    void previousInvoice_data();
    void previousInvoice();
    void average_data();
    void average();
    void averageFollowsTheLines();
    void itemPicks_data();
    void itemPicks();
    void unitListOnAnyLine();
    void mdnChargesTakeTheColumnAlone_data();
    void mdnChargesTakeTheColumnAlone();
    void partyFill_data();
    void partyFill();
    void keysAndDate();
    void newCustomerByTwoUsersAtOnce();
    void catalogueOpensEachInvoiceInItsOwnWindow();
    void savedThroughTheEngine_data();
    void savedThroughTheEngine();
    void lookUp_data();
    void lookUp();
    void lookUpOnLeavingTheBox();
    void newVehicleBillsThePickedCustomer();
    void numberBoxListKey();
    void readingTakesDigitsAndOnePoint();
    void newVehicleOpensTheDialog();
    void headerAccountWithoutId();
    void vehicleInvoiceSaves();
    void failedSaveKeepsNothing();
    void mdnInvoiceSaves();
    void textPage();
    void textPageFields();
    void printQuestion_data();
    void printQuestion();
    void staging();
    void printButton();

    void fuelNewInvoice_data();
    void fuelNewInvoice();
    void fuelSavedInvoice_data();
    void fuelSavedInvoice();
    void fuelTabKeys_data();
    void fuelTabKeys();
    void fuelCharges_data();
    void fuelCharges();
    void fuelLookUp_data();
    void fuelLookUp();
    void fuelLookUpOnLeavingTheBox();
    void fuelAverage_data();
    void fuelAverage();
    void fuelChecks_data();
    void fuelChecks();
    void fuelEnteredSavedEditedPrinted();
    void fuelVehicles_data();
    void fuelVehicles();
    void fuelWithoutTemplate();
    void fuelFailedSaveKeepsNothing();
    void fuelPrintQuestion_data();
    void fuelPrintQuestion();

    void counterNewInvoice();
    void counterSavedInvoice();
    void counterPostingsRead();
    void counterLineMoves();
    void counterUnitListAndColumns();
    void counterPartyFill_data();
    void counterPartyFill();
    void counterDateRenumbers();
    void counterChecks_data();
    void counterChecks();
    void counterNumbers();
    void counterPostings_data();
    void counterPostings();
    void counterEnteredSavedEditedPrinted();
    void counterEditKeepsTheReadings_data();
    void counterEditKeepsTheReadings();
    void counterFailedSaveKeepsNothing();

private:
    // A new year's masters and template as the kind's cases want them, Asha
    // signed in on 10 June 2026.
    void setUpKind(const QString& kind);
    // Each of the three adds masters for one kind with fixed ids: customers 41 and 42, price
    // category 52, and through pumpMasters() the item 7 and location 3 that the cases name. They
    // contain QVERIFY, which on failure returns from the helper alone, so a caller that needs the
    // masters must ask currentTestFailed().
    void meterSetUp();
    void fuelSetUp();
    void counterSetUp();
    // A new invoice of kind as the browser opens it.
    TradeDocForm* newOfKind(const QString& kind);

    // Returns null when the lock is already held or the registry opens no window, so a caller
    // checks the result before using it. The id is the caller's choice; cases that open several
    // windows give each its own.
    MeterSaleForm* open(const QString& code, qint64 id, bool add, bool withCaption = true);
    void store(const Stored& s);
    // A line of item 7 at quantity and rate, as the grid and the item pick leave it.
    void line(MeterSaleForm* f, int row, const QString& quantity, const QString& rate);
    bool save(MeterSaleForm* f, MsgResult print = MsgResult::No);
    // Transactions, "SPSP", New: an MDN invoice numbered "MDN-1" for Ravi
    // Stores; browser keeps the browser.
    MeterSaleForm* newMdnInvoice(std::unique_ptr<frmTrans>& browser);
    frmFSP* newFuel();
    frmFSP* openFuel(qint64 id);
    void storeFuel(const FuelStored& s);
    void line(frmFSP* f, int row, const QString& quantity, const QString& rate);
    // Save with the print question answered; true when it went through and
    // the window closed without another message.
    bool save(frmFSP* f, MsgResult print = MsgResult::No);
    frmPOS* newCounter();
    frmPOS* openCounter(qint64 id);
    void storeCounter(qint64 id, int no);
    // Item 7 on line row at quantity, as the grid's item list leaves it.
    void line(frmPOS* f, int row, const QString& quantity, const QString& rate = {});
    // Passes no answer for a print question, unlike the two overloads above: the counter sale
    // saves without asking, and counterEnteredSavedEditedPrinted checks that no message box was
    // raised on the way.
    bool save(frmPOS* f) { return saveAndWait(f); }
};

void TstFrmMeterSale::init()
{
    // The year must be open before a kind's masters can be inserted. The name decides what
    // follows: a slot renamed to begin with "fuel" or "counter" gets other masters and a type set
    // that lacks its own.
    openYear();
    const QByteArray name(QTest::currentTestFunction());
    // The two cases compared by full name take their kind from the data row and call setUpKind()
    // themselves. If one were renamed here or there alone, the vehicle masters would be put in
    // first and the row's kind on top of them.
    if (name.startsWith("fuel")) setUpKind(kFuel);
    else if (name.startsWith("counter")) setUpKind(kCounter);
    else if (name != "cancelOfANewInvoice" && name != "printOnARefusedSave") setUpKind(QStringLiteral("PPSP"));
}

void TstFrmMeterSale::cleanup()
{
    closeForms();
}

void TstFrmMeterSale::setUpKind(const QString& kind)
{
    if (kind == kFuel) fuelSetUp();
    else if (kind == kCounter) counterSetUp();
    else meterSetUp();
    // Runs after the masters and grants are stored. The date given here is the one new invoices
    // start from: under a month prefix, keysAndDate() moves on from it to July and expects a new
    // number.
    startForms(QDate(2026, 6, 10));
}

void TstFrmMeterSale::meterSetUp()
{
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("PPSP"), QStringLiteral("SPSP")}));
    // What the masters' windows add: two customers (one with an account of
    // his own and a price category), a location, an item and a narration.
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'C', 1, 'Retail')"));
    // Account 6 is the party's own ledger account. Its name equals the party's, so the cases that
    // check the header account compare the id with the text as well.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (6, '', 'Asha Traders', 'Asset', 'CR', 'N', 'ACTIVE', 'Sundry Debtors')"));
    // The two customers are opposites. 41 has an account, a price category and a delivery address;
    // 42 has 0 for account and category, so picking 42 shows what the window falls back to.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Asha Traders', '1 Mill Road', '9 Ship Lane', 52, 6), "
                           "(42, 'C', 'Ravi Stores', '4 Hill Road', '', 0, 0)"));
    // The last argument is true here and in counterSetUp(), whose cases use the narration item 8;
    // fuelSetUp() passes false and its cases stay with item 7. The number is the rate item 7 is
    // picked at, so ten units come to 925.
    forms::pumpMasters(c_, 92.5, true);
    // Gives the narration item 8 a rate of 150 with a unit, "Job", in category 52. The unit is
    // there to be told apart: a vehicle invoice leaves it out on such a line, an MDN invoice takes
    // it.
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(8, 52, 'Job', 150, 'Y')"));
}

void TstFrmMeterSale::fuelSetUp()
{
    // The one type of the kind: no type list of the new year names it.
    ovik::test::CatalogueBuilder(c_).docType({.id = 90, .sname = QStringLiteral("FSP"), .prefixType = QStringLiteral("MANUAL"),
                                         .noType = QStringLiteral("MANUAL"), .suffixType = QStringLiteral("MANUAL"), .prefix = QStringLiteral("MM"),
                                         .suffix = QStringLiteral(""), .sep = QStringLiteral("/"), .txnType = QStringLiteral("II"),
                                         .formType = QStringLiteral("FSP"), .name = QStringLiteral("Fuel sale"),
                                         .more = {{"DocInvSign", QStringLiteral("OUT")}, {"DocAccSign", QStringLiteral("")}, {"DocNoRenumber", QStringLiteral("")},
                                                  {"DocEnable", 1}, {"DefTmplID", 1}}});
    // Copies the column layout of the vehicle invoice to the new type, which is what makes the
    // column numbers of Col right for the fuel sale too. Without a layout of its own type the grid
    // would not have these columns.
    ovik::test::CatalogueBuilder(c_).columnsLike(QStringLiteral("FSP"), QStringLiteral("PPSP"));
    QVERIFY(forms::grantDocTypes(c_, {kFuel, QStringLiteral("PPSP")}));
    // What the masters' windows add: customers, a price category, a
    // location, an item and its rate.
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'C', 1, 'Retail')"));
    // Neither customer has an account, and 42 has neither address nor category. Looking up a
    // vehicle owned by 42 must therefore empty those boxes and not leave the earlier customer's
    // values standing.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Asha Traders', '1 Mill Road', '', 52, 0), "
                           "(42, 'C', 'Ravi Stores', '', '', 0, 0)"));
    forms::pumpMasters(c_, 92.5, false);
}

// Copies the "PPSP" row under id 91 and a new name and form type, with location 3 written in as a
// constant. A change to the vehicle type's defaults in the new year therefore reaches the counter
// cases as well.
void TstFrmMeterSale::counterSetUp()
{
    // The one type of the kind, set up as the new year's vehicle invoice (by
    // hand: a copy of that type's row, which the builder cannot read).
    c_.exec(QStringLiteral(
        "INSERT INTO DOCMST (DocID, TXNType, FormType, DocSName, DocName, DocInvSign, DocAccSign, DocNoPrefixType, "
        "DocNoType, DocNoSuffixType, DocNoPrefix, DocNoSuffix, DocNoStart, DocNoSepChar, DocNoRenumber, DocEnable, "
        "DefTmplID, DefAccID, DocHAccCode, DocDAccCode, DefLocID) SELECT 91, TXNType, 'POS', 'POS', 'Counter sale', "
        "DocInvSign, DocAccSign, DocNoPrefixType, DocNoType, DocNoSuffixType, DocNoPrefix, DocNoSuffix, DocNoStart, "
        "DocNoSepChar, DocNoRenumber, DocEnable, DefTmplID, DefAccID, DocHAccCode, DocDAccCode, 3 FROM DOCMST "
        "WHERE DocSName = 'PPSP'"));
    ovik::test::CatalogueBuilder(c_).columnsLike(QStringLiteral("POS"), QStringLiteral("PPSP"));
    QVERIFY(forms::grantDocTypes(c_, {kCounter}));
    // What the masters' windows add: customers with their accounts, a
    // price category, a location, an item and a narration, a tax account
    // and a template with a discount and a tax.
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'C', 1, 'Retail')"));
    // Account 7 takes the tax charge. Account 8 is an income account, and the header account box
    // does not show its name; it is there for the party that points at it in the next insert.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (6, '', 'Asha Traders', 'Asset', 'CR', 'N', 'ACTIVE', 'Sundry Debtors'), "
                           "(7, '', 'Output Tax', 'Liability', 'TX', 'N', 'ACTIVE', 'Duties & Taxes'), "
                           "(8, '', 'Commission', 'Liability', 'INCOME', 'N', 'ACTIVE', 'Indirect Incomes')"));
    // Four customers cover the ways a header account can turn out: 41 with a usable account, 42
    // with none, 43 with one of a ledger type the header refuses, and 44 with id 77, which no
    // account has.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Asha Traders', '1 Mill Road', '', 52, 6), "
                           "(42, 'C', 'Ravi Stores', '4 Hill Road', '', 0, 0), "
                           "(43, 'C', 'Mohan & Co', '', '', 52, 8), "
                           "(44, 'C', 'Lost Ledger', '', '', 52, 77)"));
    forms::pumpMasters(c_, 50, true);
    // A second location beside "Pump One", so that an edit can move an invoice and show which
    // tables follow the change.
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (9, 'Yard')"));
    // Template 2 ends in a grand total row and template 3 has none. That difference decides where
    // the header posting's amount comes from, as the rows of counterPostings_data() show.
    c_.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus, SaleRoundOffAcc, PurRoundOffAcc) "
                           "VALUES (2, 'Discount and tax', 'ACTIVE', 4, 4), (3, 'Tax only', 'ACTIVE', 4, 4)"));
    // Rows refer to earlier rows by name, so their order matters. For lines of 200 under template
    // 2: DISC is 200 * 10 / 100 = 20, TAX is (200 - 20) * 5 / 100 = 9, and TOTAL is 200 - 20 + 9 =
    // 189. Under template 3 the tax falls on the whole 200 and is 10.
    c_.exec(QStringLiteral(
        "INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, RowRoundOffTo, "
        "RowRoundOffValue, RowFormula, RowSRCol, RowPRCol, RowSAccID, RowPAccID) VALUES "
        "(2, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, '', 0, '{Amount}', 'Sales', 'Purchase', 0, 0), "
        "(2, 2, 'DISC', 'Discount', 'DISCOUNT', 'PERCENTAGE', 10, '', 0, '[GOODS]*[DISCRATE]/100', 'Discounts', '', 5, 0), "
        "(2, 3, 'TAX', 'Tax', 'TAX', 'PERCENTAGE', 5, '', 0, '([GOODS]-[DISC])*[TAXRATE]/100', 'Taxes', '', 7, 0), "
        "(2, 4, 'TOTAL', 'Grand Total', 'GRANDTOTAL', 'NONE', 0, 'N', 1, '[GOODS]-[DISC]+[TAX]', 'Sales', '', 0, 0), "
        "(3, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, '', 0, '{Amount}', 'Sales', 'Purchase', 0, 0), "
        "(3, 2, 'TAX', 'Tax', 'TAX', 'PERCENTAGE', 5, '', 0, '[GOODS]*[TAXRATE]/100', 'Taxes', '', 7, 0)"));
}

// Gives one base-class pointer for three windows, so a case can be written once for each kind. It
// needs setUpKind() with the same kind first, and returns null when the window does not open.
TradeDocForm* TstFrmMeterSale::newOfKind(const QString& kind)
{
    if (kind == kFuel) return newFuel();
    if (kind == kCounter) return newCounter();
    // The vehicle invoice gets the fixed id 110, since open() takes the id from its caller; the
    // other two are opened by the helpers that act as the browser's New.
    return open(kind, 110, true);
}

void TstFrmMeterSale::cancelOfANewInvoice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fuel sale") << "FSP";
    QTest::newRow("counter sale") << "POS";
    QTest::newRow("vehicle invoice") << "PPSP";
}

// Cancel of a new invoice drops its analysis values and frees its lock.
void TstFrmMeterSale::cancelOfANewInvoice()
{
    QFETCH(QString, kind);
    setUpKind(kind);
    // A failed check inside setUpKind() returns from that helper and not from here, so the case
    // has to stop itself before it works on half the masters.
    if (QTest::currentTestFailed()) return;
    TradeDocForm* f = newOfKind(kind);
    QVERIFY(f);
    // The id is read while the window still exists. Cancel deletes the window, and the checks on
    // the analysis values and the lock after it need the id.
    const qint64 id = f->docId();
    addAnalysisValue(id);
    // A QPointer turns null when its object is destroyed, so it can be asked after Cancel, when f
    // itself may no longer be used.
    QPointer<TradeDocForm> alive(f);
    f->cmdCancel_Click();
    QVERIFY(forms::deletedSoon(alive));
    QCOMPARE(analysisValues(id), 0);
    // Another user taking the lock is the proof that it was given up; a try by Asha would not
    // tell, as she was the holder.
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), kind, id));
}

void TstFrmMeterSale::printOnARefusedSave_data()
{
    // The refusal is tried both with an entered line and with an untouched window. In both the
    // customer is empty, and that is what the save objects to.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("aLine");
    QTest::newRow("fuel sale, a line entered") << "FSP" << true;
    QTest::newRow("counter sale, nothing entered") << "POS" << false;
}

// Print on a new invoice whose save is refused (no customer) prints nothing
// and keeps the window open.
void TstFrmMeterSale::printOnARefusedSave()
{
    QFETCH(QString, kind);
    QFETCH(bool, aLine);
    setUpKind(kind);
    if (QTest::currentTestFailed()) return;
    // The print format is in place before the window opens, so the zero in the expected result
    // comes from the refused save and not from a type that has nothing to print.
    forms::PrintFormat format(c_, kind);
    TradeDocForm* f = newOfKind(kind);
    QVERIFY(f);
    if (aLine) {
        forms::itemPicked(f, 1, cNarration, QStringLiteral("7"), QStringLiteral("Diesel"));
        f->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("1"));
        // The texts are set on the grid's model directly, so the case marks the document as
        // changed itself before it asks for the print.
        f->document()->setModified(true);
    }
    // The result has three parts: whether the window was kept, how many prints reached the
    // printer, and the message shown. The count of headers after it shows that the refused save
    // stored nothing.
    QCOMPARE(forms::printRefused(f, format.printer, env_->sink()), QStringLiteral("kept|0|This field can not be empty."));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
}

MeterSaleForm* TstFrmMeterSale::open(const QString& code, qint64 id, bool add, bool withCaption)
{
    // The lock comes first, as an editing window is opened on a record its user holds. It is taken
    // under Asha's name, the user signed in, and a lock held by someone else ends the attempt with
    // null before any window is made.
    if (!modData::LockTab(QStringLiteral("Asha"), code, id)) return nullptr;
    QVariantMap args{{QStringLiteral("strDocID"), id},
                     {QStringLiteral("strDocName"), code},
                     {QStringLiteral("flgAdd"), add},
                     {QStringLiteral("DocName"), code}};
    // The browser captions the MDN invoice only.
    if (withCaption && code == u"SPSP")
        args.insert(QStringLiteral("Caption"), QStringLiteral("Editing record to ") + code + QStringLiteral(" ..."));
    // The registry finds the window by the key made from the type code and hands it the arguments.
    // The form is then looked up by its document id, which keeps two windows of one type apart.
    if (!shell::WindowRegistry::instance().open(DocumentFormKey(code), args)) return nullptr;
    return forms::shownForm<MeterSaleForm>(id);
}

// The header, the readings row, two lines (the second a narration without
// a unit), the template's two charge rows and the postings of a vehicle
// invoice (header, lines, a charge, an adjustment and the round-off).
void TstFrmMeterSale::store(const Stored& s)
{
    const QString ext = QStringLiteral("TAB_") + s.code;
    // The consignee is stored as 'typed' although its id points at a real party; a window that
    // shows "Ravi Stores" must therefore have read the name by id. The version is 2, and the
    // opened window holds 3, the number its next save writes.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, ConsineeID, ConsineeName, "
                           "ConsineeAddress, PaymentTerms, DeliveryTerms, DeliveredThru, Destination, WAmount) "
                           "VALUES (?, ?, '', ?, '', '/', ?, 2, 1, ?, ?, 52, ?, 'typed', 'typed', '', '', '', '', '')"),
            {s.id, s.code, QString::number(s.no), QDate(2026, 6, 1), s.account, s.party, s.consignee});
    // The two types keep their readings in tables of their own. The vehicle's row has a location
    // and an average, the MDN row has neither, and the number is in VehicleNo in the one and MDNNo
    // in the other.
    if (s.code == u"PPSP")
        c_.exec(QStringLiteral("INSERT INTO TAB_PPSP (TABSrNo, DocID, PrevReading, CurrReading, InvTime, TransMode, "
                               "VehicleNo, Location, Average) VALUES (?, ?, ?, ?, '14:05:09', 'CASH', ?, 'Pump One', 15)"),
                {s.id, s.id, s.prev, s.curr, s.subject});
    else
        c_.exec(QStringLiteral("INSERT INTO TAB_SPSP (TABSrNo, DocID, PrevReading, CurrReading, InvTime, TransMode, MDNNo) "
                               "VALUES (?, ?, ?, ?, '14:05:09', 'CASH', ?)"),
                {s.id, s.id, s.prev, s.curr, s.subject});
    // The narration line is stored with quantity 4 on purpose: a vehicle invoice shows it as 1.00
    // and locks it, while an MDN invoice shows the stored 4.00. Both lines use location 3, which
    // fills the header's location box on opening.
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES (?, ?, 1, 7, 'Diesel', 'B1', ?, 'Ltr', 92.5, 'OUT', 3, ''), "
                           "(?, ?, 2, 8, 'Service', '', 4, '', 150, 'OUT', 3, '')"),
            {s.code, s.id, s.quantity, s.code, s.id});
    // 1075 is 10 * 92.5 + 150, the sum for the default quantity. It is a constant: a case that
    // stores another quantity gets the same charge and posting amounts, so those cases do not
    // compare them.
    c_.exec(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, ChargeRate, RowType, ChargeValue, RegColName, "
                           "RegSign, RoundOff, WChargeValue) VALUES (?, 1, 1, 0, 'COLUMNTOTAL', 1075, 'Sales', 'S', '', ''), "
                           "(?, 1, 2, 0, 'GRANDTOTAL', 1075, 'Sales', 'S', 'N(1)', '')"),
            {s.id, s.id});
    // Postings follow for the vehicle type alone. savedMdnInvoice() inserts one by hand to show
    // that an MDN window does not read it.
    if (s.code != u"PPSP") return;
    // The rows differ in charge type and serial number, which is how the window sorts them: blank
    // with 0 is the header, blank with 1 or 2 a line, "V" with 2 the second charge. The "A" row
    // has serial 1 and account 3, so reading it as a charge would show up on charge row 1; the
    // round-off has 999.
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES "
                           "('PPSP', ?, 0, '', 0, '', 1075, 6, 'Dr', 'N', '', 'Gross Amount', 'S'), "
                           "('PPSP', ?, 1, '', 7, '', 925, 2, 'Cr', 'N', '', 'Gross Amount', 'S'), "
                           "('PPSP', ?, 2, '', 8, '', 150, 5, 'Cr', 'N', '', 'Gross Amount', 'S'), "
                           "('PPSP', ?, 2, 'V', 0, '', 0, 4, 'Cr', 'N', '', 'Sales', 'S'), "
                           "('PPSP', ?, 1, 'A', 0, '', 5, 3, 'Cr', 'N', '', '', 'S'), "
                           "('PPSP', ?, 999, '', 0, '', 0, 4, 'Cr', 'N', '', 'RoundOff', 'S')"),
            {s.id, s.id, s.id, s.id, s.id, s.id});
}

// The item is picked first because the pick writes quantity, unit and rate itself (a vehicle line
// gets 0.00, Ltr and 92.50 under category 52). Texts set before the pick would be overwritten.
void TstFrmMeterSale::line(MeterSaleForm* f, int row, const QString& quantity, const QString& rate)
{
    forms::itemPicked(f, row, cNarration, QStringLiteral("7"), QStringLiteral("Diesel"));
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(row, cQuantity, quantity);
    IG.setTextMatrix(row, cUnit, QStringLiteral("Ltr"));
    IG.setTextMatrix(row, cRate, rate);
}

// Hands an answer over only when this window asks the print question, which differs between the
// two types, so that no answer is supplied for a question that does not come.
bool TstFrmMeterSale::save(MeterSaleForm* f, MsgResult print)
{
    const bool saved = saveAndWait(f, f->boxes().printQuestion ? std::optional(print) : std::nullopt);
    // A refused save never reaches the question and would leave its answer queued. Dropping it
    // keeps it from answering some later message box of the same case.
    env_->sink().answers.clear();
    return saved;
}

MeterSaleForm* TstFrmMeterSale::newMdnInvoice(std::unique_ptr<frmTrans>& browser)
{
    const auto [w, f] = forms::newThroughTheBrowser<MeterSaleForm>(QStringLiteral("SPSP"));
    // Ownership of the browser passes to the caller before the form is checked, so the browser is
    // released even when no form came. The caller keeps it alive for as long as it works with the
    // invoice.
    browser.reset(w);
    if (!f) return nullptr;
    f->txtMDNNo->setText(QStringLiteral("MDN-1"));
    pick(f->txtPartyName, QStringLiteral("42"), QStringLiteral("Ravi Stores"));
    return f;
}

void TstFrmMeterSale::newInvoice_data()
{
    // Account, location and template are written as id, bar, text. "0|" is an id of 0 without a
    // name and "|" a box never filled, two states that look the same on the screen.
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<QString>("account");   // tag|text
    QTest::addColumn<QString>("location");  // tag|text
    QTest::addColumn<QString>("tmpl");      // tag|text
    QTest::addColumn<int>("charges");
    QTest::addColumn<QString>("caption");
    QTest::newRow("vehicle, the new year's type") << "PPSP" << true << "1|Cash" << "3|Pump One" << "1|Standard" << 2
                                                  << "/1 Adding record in (PPSP)";
    QTest::newRow("vehicle, a type without defaults") << "PPSP" << false << "0|" << "|" << "0|" << 1
                                                      << "/1 Adding record in (PPSP)";
    // The MDN invoice reads no defaults of its type but its template.
    QTest::newRow("MDN, its type's defaults unread") << "SPSP" << true << "|" << "|" << "1|Standard" << 2
                                                     << "Adding record to Sale against an MDN number ...";
}

// Transactions > the type > New, as a new user finds it.
void TstFrmMeterSale::newInvoice()
{
    QFETCH(QString, code);
    QFETCH(bool, defaults);
    // Each row sets the type's defaults itself, so the expectations do not depend on what the new
    // year ships. This comes before the window opens, since opening is when the defaults are taken
    // over.
    if (defaults)
        c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 1, DefLocID = 3 WHERE DocSName = ?"), {code});
    else
        c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 0, DefLocID = 0, DefTmplID = 0 WHERE DocSName = ?"), {code});
    // The pair's window goes into a unique_ptr before the form is checked; a failing QVERIFY
    // returns at once, and the browser is still destroyed.
    const auto [w, f] = forms::newThroughTheBrowser<MeterSaleForm>(code);
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frm") + code);
    QFETCH(QString, account);
    QFETCH(QString, location);
    QFETCH(QString, tmpl);
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), account);
    QCOMPARE(f->txtLocation->Tag() + u'|' + f->txtLocation->text(), location);
    QCOMPARE(f->txtChargeTmpl->Tag() + u'|' + f->txtChargeTmpl->text(), tmpl);
    QFETCH(int, charges);
    // A template of two rows gives two charge rows. Without a template the grid keeps one row, so
    // a count of 1 means "no charges" here and not one charge.
    QCOMPARE(f->IC->model().Rows(), charges);
    // The empty line of the layout and the four the opening adds.
    QCOMPARE(f->IG->model().Rows(), 5);
    QCOMPARE(f->document()->header().version, 1);
    QFETCH(QString, caption);
    QCOMPARE(f->windowTitle(), caption);

    // The window: no tabs, the subject and readings above the party.
    const bool vehicle = code == u"PPSP";
    QVERIFY(f->TabHead->isHidden());
    QCOMPARE(f->txtInvDate->objectName(), QStringLiteral("txtInvDate"));
    QCOMPARE(f->subjectBox()->objectName(), vehicle ? QStringLiteral("txtVechicleNo") : QStringLiteral("txtMDNNo"));
    QCOMPARE(f->subjectBox()->maxLength(), 25);
    QCOMPARE(f->subjectBox()->parentWidget(), f->frHead1);
    QCOMPARE(f->txtPriceCat->parentWidget(), f->frHead1);
    QVERIFY(f->IG->parentWidget() == f->Frame2 && f->txtPrevReading->parentWidget() == f->Frame2);
    QCOMPARE(f->cmdNewVehicle != nullptr, vehicle);
    QCOMPARE(f->cmdPrint->isVisibleTo(f), vehicle);
    QCOMPARE(f->txtHeaderAccount->isVisibleTo(f), vehicle);
    // shownOf() gives back the widgets that are visible, so an empty list means that none of those
    // named can be seen. labelsNotShown() works the other way round and lists the captions that
    // are absent.
    QCOMPARE(forms::shownOf(f, {f->txtTransMode, f->txtInvTime, f->txtConsinee, f->txtGrandTotal, f->cmdAnCats}),
             QStringList());
    QCOMPARE(forms::labelsNotShown(f, vehicle ? QStringList{"Vehicle No.", "Current Reading", "Previous Reading", "Average"}
                                              : QStringList{"MDN No.", "Current Balance", "Previous Balance", "Average"}),
             QStringList());
    QCOMPARE(f->IG->model().RowHeightMin(), vehicle ? 275 : 310);
}

// A stored vehicle invoice: the readings, the consignee by its id, the
// narration line locked at quantity 1, the accounts of its postings.
void TstFrmMeterSale::savedVehicleInvoice()
{
    // Invoice 20 is the first one of its vehicle, so nothing precedes it. Its stored previous
    // reading of 1000 therefore does not appear, and the box is expected empty beside a current
    // reading of 1150.
    store({.id = 20, .no = 4});
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 20, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QVERIFY(!f->documentReadOnly());
    QCOMPARE(f->windowTitle(), QStringLiteral("/4 Editing record in (PPSP)"));
    QCOMPARE(f->txtVechicleNo->text(), QStringLiteral("MH12AB1234"));
    QCOMPARE(f->txtPrevReading->text() + u'|' + f->txtCurrReading->text(), QStringLiteral("|1150"));
    QCOMPARE(f->txtTransMode->text(), QStringLiteral("CASH"));
    QCOMPARE(f->txtInvTime->time(), QTime(14, 5, 9));
    QCOMPARE(f->txtConsinee->text() + u'|' + f->txtConAddress->text(), QStringLiteral("Ravi Stores|4 Hill Road"));
    QCOMPARE(f->document()->header().kindFields.value(QStringLiteral("ConsineeID")).toLongLong(), 42);
    QCOMPARE(f->txtPartyName->text() + u'|' + f->txtPartyAddress->text(), QStringLiteral("Asha Traders|1 Mill Road"));
    QCOMPARE(f->txtPriceCat->Tag() + u'|' + f->txtPriceCat->text(), QStringLiteral("52|Retail"));
    QCOMPARE(f->txtLocation->Tag() + u'|' + f->txtLocation->text(), QStringLiteral("3|Pump One"));
    // The header posting's account over the header row's (both 6 here; 1 in the row below).
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("6|Asha Traders"));
    // The narration line was stored as 4 at 150. Opened in a vehicle invoice it is one unit, so
    // its amount is 150.00 and not 600.00, and both its unit and quantity cells carry lock 2.
    const ItemGridModel& IG = f->IG->model();
    QCOMPARE(lineText(IG, 1), QStringLiteral("Diesel|B1|10.00|Ltr|92.50|925.00"));
    QCOMPARE(lineText(IG, 2), QStringLiteral("Service||1.00||150.00|150.00"));
    QCOMPARE(IG.CellLock(2, cUnit), 2);
    QCOMPARE(IG.CellLock(2, cQuantity), 2);
    QCOMPARE(IG.CellTag(1, cNarration), QStringLiteral("7"));
    // A grid row's data holds the sales account, read from the posting with the same serial
    // number: 2 for the first line and 5 for the second. The register column name of that posting
    // goes to the tag of column 0.
    QCOMPARE(IG.RowData(1), 2);
    QCOMPARE(IG.RowData(2), 5);
    QCOMPARE(IG.CellTag(1, 0), QStringLiteral("Gross Amount"));
    const ItemGridModel& IC = f->IC->model();
    QCOMPARE(IC.RowData(2), 4);  // the charge posting
    QCOMPARE(IC.RowData(1), 0);  // "A" and the round-off are not read
    QCOMPARE(f->document()->header().version, 3);
    // Its vehicle has no other invoice: no previous reading; the average
    // by the one rule, over this invoice's first line.
    QCOMPARE(f->prevReadingTag(), QString());
    // With no previous reading the rule divides the whole current reading: 1150 / 10 = 115.00. The
    // stored average was 15, so the box shows a figure worked out on opening and not the stored
    // one.
    QCOMPARE(f->txtAverage->text(), QStringLiteral("115.00"));

    // The header posting wins over the header row's account.
    c_.exec(QStringLiteral("UPDATE ACCPST SET AccID = 1 WHERE DocID = 20 AND SrNo = 0"));
    // The window is closed and opened again because the account is read while it opens; a change
    // in the table does not reach a window already shown.
    f->close();
    f = open(QStringLiteral("PPSP"), 20, false);
    QVERIFY(f);
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("1|Cash"));
}

// A stored MDN invoice: its readings row, no postings read, no locks.
void TstFrmMeterSale::savedMdnInvoice()
{
    // Stores the same lines and charges as for a vehicle, but in the MDN type. What differs in the
    // opened window then comes from the type and not from the data.
    store({.code = QStringLiteral("SPSP"), .id = 30, .no = 2, .subject = QStringLiteral("MDN-7")});
    // Postings an MDN invoice never writes are not read either.
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES "
                           "('SPSP', 30, 1, '', 7, '', 925, 2, 'Cr', 'N', '', 'Sales', 'S')"));
    MeterSaleForm* f = open(QStringLiteral("SPSP"), 30, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->windowTitle(), QStringLiteral("Editing record to SPSP ..."));
    QCOMPARE(f->txtMDNNo->text(), QStringLiteral("MDN-7"));
    QCOMPARE(f->txtCurrReading->text(), QStringLiteral("1150"));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("Ravi Stores"));
    const ItemGridModel& IG = f->IG->model();
    QCOMPARE(IG.RowData(1), 0);
    QCOMPARE(IG.CellTag(1, 0), QString());
    // The narration line keeps what was stored, unlocked.
    QCOMPARE(IG.TextMatrix(2, cQuantity), QStringLiteral("4.00"));
    QCOMPARE(IG.CellLock(2, cQuantity), 0);
}

void TstFrmMeterSale::previousInvoice_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("nullReading");
    QTest::addColumn<qint64>("before");  // 0: none
    QTest::addColumn<QString>("quantity");
    // The expected invoice is chosen by id below the given one. From 9 that is 5 although 12
    // exists, from 40 it is 12, and from 5 there is none, written as 0.
    QTest::newRow("an older invoice opened reads the one before it") << qint64(9) << false << qint64(5) << "5";
    QTest::newRow("a new invoice reads the latest") << qint64(40) << false << qint64(12) << "12";
    QTest::newRow("the latest without a reading") << qint64(40) << true << qint64(12) << "";
    QTest::newRow("the first of its vehicle") << qint64(5) << false << qint64(0) << "";
}

// The vehicle's invoices 5, 9 and 12 (first-line quantities 5, 9, 12), one
// of another vehicle in between.
void TstFrmMeterSale::previousInvoice()
{
    // The readings are a hundred times the id and the quantity equals the id, so each result tells
    // which invoice it came from: 500 and 5, 900 and 9, 1200 and 12.
    for (int id : {5, 9, 12})
        store({.id = id, .no = id, .curr = QString::number(id * 100), .quantity = QString::number(id)});
    store({.id = 10, .no = 10, .subject = QStringLiteral("KA01"), .quantity = QStringLiteral("99")});
    QFETCH(bool, nullReading);
    if (nullReading) c_.exec(QStringLiteral("UPDATE TAB_PPSP SET CurrReading = NULL WHERE DocID = 12"));
    QFETCH(qint64, id);
    const auto p = MeterSale::previousInvoice(c_, {QStringLiteral("TAB_PPSP"), QStringLiteral("VehicleNo")},
                                              QStringLiteral("MH12AB1234"), id);
    QFETCH(qint64, before);
    QFETCH(QString, quantity);
    // Three outcomes are kept apart: no earlier invoice gives no value at all; an earlier one with
    // a reading gives its id and first-line quantity; one whose reading is NULL still gives its
    // id, but a null quantity.
    QCOMPARE(p ? p->docId : 0, before);
    if (p) QCOMPARE(Decimal::parse(p->firstQuantity).value_or(Decimal()).toString(), quantity.isEmpty() ? "0" : quantity);
    if (p && quantity.isEmpty()) QVERIFY(p->firstQuantity.isNull());

    // The form takes the same invoice's quantity as its previous reading's tag.
    if (id == 9) {
        // Invoice 9 follows 5, whose current reading was 500. The box shows 1000, the previous
        // reading stored with invoice 9 itself, so only the quantity in the tag comes from the
        // invoice before.
        MeterSaleForm* f = open(QStringLiteral("PPSP"), 9, false);
        QVERIFY(f);
        QCOMPARE(Decimal::parse(f->prevReadingTag()).value_or(Decimal()).toString(), QStringLiteral("5"));
        QCOMPARE(f->txtPrevReading->text(), QStringLiteral("1000"));
    }
}

void TstFrmMeterSale::average_data()
{
    // The rule is current less previous, over the quantity, to two decimals with digit grouping:
    // (1,50,000 - 1,00,000) / 2 = 25,000.00. An empty previous reading counts as 0, so 1150 over
    // 10 is 115.00. A quantity of 0 or none has no average. The fuel sale's rule differs on the
    // empty previous reading.
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("average");  // "-": none
    QTest::newRow("the reading per unit") << "1150" << "1000" << "10" << "15.00";
    QTest::newRow("rounded half away from zero") << "1000" << "0" << "16" << "62.50";
    QTest::newRow("a third") << "1001" << "1000" << "3" << "0.33";
    QTest::newRow("grouped amounts") << "1,50,000" << "1,00,000" << "2" << "25,000.00";
    QTest::newRow("no previous reading") << "1150" << "" << "10" << "115.00";
    QTest::newRow("quantity 0") << "1150" << "1000" << "0" << "-";
    QTest::newRow("quantity empty") << "1150" << "1000" << "" << "-";
}

void TstFrmMeterSale::average()
{
    QFETCH(QString, current);
    QFETCH(QString, previous);
    QFETCH(QString, quantity);
    QFETCH(QString, average);
    // No value is turned into "-" so that "no average" can be told from an average of 0.
    QCOMPARE(MeterSale::average(current, previous, quantity).value_or(QStringLiteral("-")), average);
}

// The window works the average out from line 1 as lines are left, keeps
// its text while the quantity is 0, and a layout without "Quantity" keeps
// it too.
void TstFrmMeterSale::averageFollowsTheLines()
{
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 50, true);
    QVERIFY(f);
    // The readings are set as text without leaving a line. The average is worked out by the row
    // change, so the box still holds what the case puts there until IG_RowChanged() runs.
    f->txtCurrReading->setText(QStringLiteral("1500"));
    f->txtPrevReading->setText(QStringLiteral("1000"));
    ItemGridModel& IG = f->IG->model();
    f->txtAverage->setText(QStringLiteral("kept"));
    f->IG_RowChanged(2);
    QCOMPARE(f->txtAverage->text(), QStringLiteral("kept"));
    IG.setTextMatrix(1, cQuantity, QStringLiteral("2"));
    IG.setTextMatrix(3, cNarration, QStringLiteral("Diesel"));
    IG.setTextMatrix(3, cQuantity, QStringLiteral("3"));
    IG.setTextMatrix(3, cRate, QStringLiteral("10"));
    // Line 3 left by Tab for line 2: line 3 worked out, the average from line 1.
    f->IG_BeforeRowChanged(3);
    f->IG_RowChanged(2);
    QCOMPARE(IG.TextMatrix(3, cAmount), QStringLiteral("30.00"));
    QCOMPARE(f->txtAverage->text(), QStringLiteral("250.00"));
    f->close();

    // The column is removed before the second window opens, because a window reads its layout as
    // it opens. The column numbers of Col no longer hold in this window, so nothing is written to
    // its grid.
    c_.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'PPSP' AND ColName = 'Quantity'"));
    f = open(QStringLiteral("PPSP"), 51, true);
    QVERIFY(f);
    f->txtAverage->setText(QStringLiteral("kept"));
    f->IG_RowChanged(2);
    QCOMPARE(f->txtAverage->text(), QStringLiteral("kept"));
}

void TstFrmMeterSale::itemPicks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("priceCat");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("line");  // quantity|unit|rate|unit lock|account|register
    // A vehicle pick sets each part of the line: the quantity starts at 0.00 for an item and 1.00
    // for a narration, and account 2 and register "Sales" are kept. Without a price category the
    // unit and rate stay empty while the rest is still set. Lock 2 on the unit marks the
    // narration.
    QTest::newRow("vehicle: an item") << "PPSP" << "52" << 7 << "0.00|Ltr|92.50|1|2|Sales";
    QTest::newRow("vehicle: a narration keeps no unit") << "PPSP" << "52" << 8 << "1.00||150.00|2|2|Sales";
    QTest::newRow("vehicle: no price category") << "PPSP" << "" << 7 << "0.00|||1|2|Sales";
    // An MDN pick leaves the quantity empty, the account 0 and the register blank, since that
    // invoice writes no postings. The difference between no category and category 99 is the rate:
    // empty when nothing is looked up, 0.00 when a look-up finds no row.
    QTest::newRow("MDN: an item, rates only") << "SPSP" << "52" << 7 << "|Ltr|92.50|1|0|";
    // A narration's unit cell locked by the layout still takes the rate row's unit.
    QTest::newRow("MDN: a narration takes the unit too") << "SPSP" << "52" << 8 << "|Job|150.00|1|0|";
    QTest::newRow("MDN: no price category") << "SPSP" << "" << 7 << "|||1|0|";
    QTest::newRow("MDN: no rate row") << "SPSP" << "99" << 7 << "||0.00|1|0|";
}

void TstFrmMeterSale::itemPicks()
{
    QFETCH(QString, code);
    QFETCH(QString, priceCat);
    QFETCH(int, item);
    MeterSaleForm* f = open(code, 60, true);
    QVERIFY(f);
    // The category is set in the box and in the document's header, so the pick finds the same one
    // whichever of the two it reads.
    f->txtPriceCat->setTag(priceCat);
    f->document()->header().priceCat.tag = priceCat;
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(1, cNarration, item == 7 ? QStringLiteral("Diesel") : QStringLiteral("Service"));
    // The chosen item reaches the handler through the shared FlyListKey and not as an argument, so
    // it must be set right before the call. A key left from an earlier list would pick another
    // item.
    rs().FlyListKey = QString::number(item);
    f->IG_AfterAutoListShow(1, cNarration);
    QFETCH(QString, line);
    QCOMPARE(QStringList({IG.TextMatrix(1, cQuantity), IG.TextMatrix(1, cUnit), IG.TextMatrix(1, cRate),
                          QString::number(IG.CellLock(1, cUnit)), QString::number(IG.RowData(1)), IG.CellTag(1, 0)})
                 .join(u'|'),
             line);
    // The handler gets by without asking: no further list, such as one for a line's account, is
    // opened by the pick.
    QVERIFY(picker_.requests.isEmpty());
}

// The "UnitA" list opens on the unit of any line, with the line's item or 0.
void TstFrmMeterSale::unitListOnAnyLine()
{
    // One round for each type, with ids of their own so that the second lock and window do not
    // meet the first.
    for (const QString& code : {QStringLiteral("PPSP"), QStringLiteral("SPSP")}) {
        MeterSaleForm* f = open(code, code == u"PPSP" ? 70 : 71, true);
        QVERIFY(f);
        picker_.requests.clear();
        ItemGridModel& IG = f->IG->model();
        // A lock of 2 on the unit cell is what a narration line has. The list must open in spite
        // of it, and since the line has no item tag the query asks for item 0.
        IG.setCellLock(2, cUnit, 2);
        f->IG_AutoListDemanded(2, cUnit);
        IG.setCellTag(3, cNarration, QStringLiteral("7"));
        f->IG_AutoListDemanded(3, cUnit);
        f->IG_AutoListDemanded(3, cRate);
        // Three requests are made and two lists expected: the rate column has no list, so asking
        // for one there adds nothing.
        QCOMPARE(picker_.requests.size(), 2);
        QCOMPARE(picker_.requests[0].strExtraFldName, QStringLiteral("UnitA"));
        QVERIFY2(picker_.requests[0].strQuery.contains(QStringLiteral("ItemID = '0' ")), qPrintable(picker_.requests[0].strQuery));
        QVERIFY(picker_.requests[1].strQuery.contains(QStringLiteral("ItemID = '7' ")));
        QCOMPARE(picker_.requests[1].strFormName, QStringLiteral("frm") + code);
    }
}

void TstFrmMeterSale::mdnChargesTakeTheColumnAlone_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("tags");  // row 1 register tag, account; row 2 register tag, account
    // A tag is the register column, then "#", the rounding kind and the digits in brackets:
    // "Sales#N(1)". MDN rows have the column alone and account 0. The sign is compared as written:
    // "IN" selects the purchase column, while "in" and an empty sign fall to sales.
    QTest::newRow("MDN, stock in") << "SPSP" << "IN" << "Purchase,0;Purchase,0";
    QTest::newRow("MDN, \"in\"") << "SPSP" << "in" << "Sales,0;Sales,0";
    QTest::newRow("MDN, no sign") << "SPSP" << "" << "Sales,0;Sales,0";
    QTest::newRow("vehicle") << "PPSP" << "OUT" << "Sales#(0),0;Sales#N(1),5";
    QTest::newRow("vehicle, no register column") << "PPSP" << "OUT" << ",0;,5";
}

// The charge rows' register tags and accounts by kind; an MDN invoice's
// amounts are never rounded, nor a vehicle row's without a column.
void TstFrmMeterSale::mdnChargesTakeTheColumnAlone()
{
    QFETCH(QString, code);
    QFETCH(QString, sign);
    // The sign and the second row's account are changed before the window opens, for that is when
    // the template is laid out in the charge grid. The account is there for both types, and the
    // expected 0 shows that an MDN invoice does not take it.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocInvSign = ? WHERE DocSName = ?"), {sign, code});
    c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowSAccID = 5 WHERE TmplID = 1 AND RowSrNo = 2"));
    // The data row's own name switches this step on, by its ending. Renaming that row so that it
    // no longer ends in "column" would leave the register names in place and fail its expectation.
    if (QByteArray(QTest::currentDataTag()).endsWith("column"))
        c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowSRCol = NULL WHERE TmplID = 1"));
    MeterSaleForm* f = open(code, 80, true);
    QVERIFY(f);
    const ItemGridModel& IC = f->IC->model();
    QCOMPARE(IC.Rows(), 2);
    QStringList shown;
    for (int r = 1; r <= 2; ++r) shown << IC.CellTag(r, 2) + u',' + QString::number(IC.RowData(r));
    QFETCH(QString, tags);
    QCOMPARE(shown.join(u';'), tags);
    // 1,000.40 on the lines: the grand total rounds only where its tag says so.
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(1, cNarration, QStringLiteral("Diesel"));
    IG.setTextMatrix(1, cQuantity, QStringLiteral("1"));
    IG.setTextMatrix(1, cRate, QStringLiteral("1000.4"));
    f->IG_BeforeRowChanged(1);
    f->IG_RowChanged(2);
    // The expectation follows the tag found in the grid: with "#N" the 1,000.40 becomes 1,000.00,
    // without it the amount stays. The row for a vehicle without a column has no tag and is
    // therefore expected unrounded.
    const bool rounds = IC.CellTag(2, 2).contains(QStringLiteral("#N"));
    QCOMPARE(IC.TextMatrix(2, 2), rounds ? QStringLiteral("1,000.00") : QStringLiteral("1,000.40"));
}

void TstFrmMeterSale::partyFill_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("party");
    QTest::addColumn<int>("defAcc");
    QTest::addColumn<QString>("codes");   // DocDAccCode
    QTest::addColumn<QString>("account");  // tag|text
    QTest::addColumn<QString>("priceCat");  // tag|text
    // The party's account comes first (6 for party 41), then the type's default (1 for party 42),
    // and with neither the id is 0. When the type has no account codes the id is still taken but
    // no name is found for it, hence "6|". An MDN window shows no account at all.
    QTest::newRow("vehicle: the party's own account") << "PPSP" << qint64(41) << 1 << "SAC;" << "6|Asha Traders"
                                                      << "52|Retail";
    QTest::newRow("vehicle: no account, the type's") << "PPSP" << qint64(42) << 1 << "SAC;" << "1|Cash" << "|";
    QTest::newRow("vehicle: no account, no default") << "PPSP" << qint64(42) << 0 << "SAC;" << "0|" << "|";
    QTest::newRow("vehicle: no line codes, no name") << "PPSP" << qint64(41) << 1 << "" << "6|" << "52|Retail";
    QTest::newRow("MDN: the price category only") << "SPSP" << qint64(41) << 1 << "SAC;" << "|" << "52|Retail";
}

void TstFrmMeterSale::partyFill()
{
    QFETCH(QString, code);
    QFETCH(qint64, party);
    QFETCH(int, defAcc);
    QFETCH(QString, codes);
    // Both settings belong to the type and are changed before the window opens and the party is
    // picked.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = ?, DocDAccCode = ? WHERE DocSName = ?"), {defAcc, codes, code});
    MeterSaleForm* f = open(code, 90, true);
    QVERIFY(f);
    pick(f->txtPartyName, QString::number(party), party == 41 ? QStringLiteral("Asha Traders") : QStringLiteral("Ravi Stores"));
    QFETCH(QString, account);
    QFETCH(QString, priceCat);
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), account);
    QCOMPARE(f->txtPriceCat->Tag() + u'|' + f->txtPriceCat->text(), priceCat);
    QCOMPARE(picker_.requests.value(0).strFormName, QStringLiteral("frm") + code);
    // The address through the list's dependent fill.
    QCOMPARE(f->txtPartyAddress->text(), party == 41 ? QStringLiteral("1 Mill Road") : QStringLiteral("4 Hill Road"));
}

// No tab keys; the vehicle invoice numbers itself again for a new date, the
// MDN invoice keeps its number.
void TstFrmMeterSale::keysAndDate()
{
    // With an automatic prefix of "MM" the number carries the month of its date, so moving from
    // June to July has something to change. Both types get the setting, which makes the MDN
    // invoice's unchanged number a choice of its window and not of its set-up.
    for (const char* code : {"PPSP", "SPSP"})
        c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoPrefixType = 'AUTO', DocNoPrefix = 'MM' WHERE DocSName = ?"),
                {QString::fromLatin1(code)});
    for (const QString& code : {QStringLiteral("PPSP"), QStringLiteral("SPSP")}) {
        MeterSaleForm* f = open(code, code == u"PPSP" ? 100 : 101, true);
        QVERIFY(f);
        const QString before = f->txtDocNo->FullDocNo();
        QWidget* focus = f->txtCurrReading;
        f->activateWindow();
        focus->setFocus();
        // These keys select tabs in the fuel sale. Here the tab strip is hidden, and they must
        // pass without raising a message.
        QTest::keyClick(focus, Qt::Key_1, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(env_->sink().boxes.isEmpty());
        // Setting the date is enough to start the numbering; nothing is saved. The number before
        // was read from the window itself, so the check does not depend on how it is written.
        f->txtInvDate->setDate(QDate(2026, 7, 10));
        if (code == u"PPSP") QVERIFY2(f->txtDocNo->FullDocNo() != before, qPrintable(before));
        else QCOMPARE(f->txtDocNo->FullDocNo(), before);
    }
}

// Each user's New Customer gets its own reserved id, given back after.
void TstFrmMeterSale::newCustomerByTwoUsersAtOnce()
{
    // The dialog's window and the right to its list have to be registered first, or New Customer
    // has no dialog to open.
    masters::registerWindows();
    forms::grantMasterLists(c_, {QStringLiteral("Customers")});
    MeterSaleForm* f = open(QStringLiteral("SPSP"), 130, true);
    QVERIFY(f);
    QList<QPair<QString, qint64>> dialogs;
    // This runs while the first dialog is up: it turns the session into Ravi's, presses New
    // Customer a second time, and turns it back to Asha's before the first dialog's call goes on.
    // Leaving Ravi signed in would make the first user's clean-up run under the wrong name.
    std::function<void()> inDialog = [&] {
        modData::SetStstUser(QStringLiteral("Ravi"), 2);
        f->cmdNewParty_Click();
        modData::SetStstUser(QStringLiteral("Asha"), 1);
    };
    // The runner stands in for showing the dialog: it notes the caption, type and reserved id and
    // returns the dialog's untouched result, which is the rejected one. Both dialogs therefore end
    // as if cancelled.
    const shell::DialogRunner before = shell::setDialogRunner([&](QDialog& d) {
        if (auto* party = qobject_cast<dlgParty*>(&d))
            dialogs.append({d.windowTitle() + u'|' + party->txtType->text(), party->strMSTSrNo});
        // std::exchange() empties the function before it is called, so the second dialog finds
        // nothing to run and the nesting stops at two. The first dialog was noted before this
        // line, which is why Asha's is entry 0.
        if (inDialog) std::exchange(inDialog, {})();
        return d.result();
    });
    QTest::mouseClick(f->cmdNewParty, Qt::LeftButton);
    // The former runner goes back before any check, since a failing check returns and the
    // replacement refers to local variables of this case.
    shell::setDialogRunner(before);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(dialogs.size(), 2);
    QCOMPARE(dialogs[0].first, QStringLiteral("Adding record to Customer...|Customer"));
    // 42 is the highest party id in the masters, so a new id must lie above it. That the two
    // differ shows that the second user did not get the id still reserved by the first.
    QVERIFY(dialogs[0].second > 42 && dialogs[1].second > 42 && dialogs[0].second != dialogs[1].second);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);  // both ids given back
    QCOMPARE(f->txtPartyName->text(), QString());
}

// The catalogue's Edit: a window of its own for each invoice, captioned by
// the catalogue, each showing its document.
void TstFrmMeterSale::catalogueOpensEachInvoiceInItsOwnWindow()
{
    store({.id = 120, .no = 1});
    store({.id = 121, .no = 2, .subject = QStringLiteral("KA01")});
    // The loop locks and opens both invoices without closing the first, so both windows exist
    // together. Each is then found by its own id, and the different vehicle numbers show that
    // neither took over the other's document.
    for (qint64 id : {120, 121}) {
        QVERIFY(modData::LockTab(QStringLiteral("Asha"), QStringLiteral("PPSP"), id));
        QVERIFY(shell::WindowRegistry::instance().open(
            QStringLiteral("frmPPSP"), {{QStringLiteral("strDocID"), id},
                                        {QStringLiteral("strDocName"), QStringLiteral("PPSP")},
                                        {QStringLiteral("flgAdd"), false},
                                        {QStringLiteral("Caption"), QStringLiteral("Editing record to PPSP ...")}}));
    }
    MeterSaleForm* a = forms::shownForm<MeterSaleForm>(120);
    MeterSaleForm* b = forms::shownForm<MeterSaleForm>(121);
    QVERIFY(a && b && a != b);
    QCOMPARE(a->txtVechicleNo->text(), QStringLiteral("MH12AB1234"));
    QCOMPARE(b->txtVechicleNo->text(), QStringLiteral("KA01"));
    QCOMPARE(b->windowTitle(), QStringLiteral("Editing record to PPSP ..."));
}

void TstFrmMeterSale::savedThroughTheEngine_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("vehicle") << "PPSP";
    QTest::newRow("MDN") << "SPSP";
}

// A new invoice as a user fills it, saved and opened again: the readings
// row, the consignee kept, the lines and charges.
void TstFrmMeterSale::savedThroughTheEngine()
{
    QFETCH(QString, code);
    // The window comes from the browser's New, so its id is one the program chose. It is kept in a
    // variable because a successful save closes the window.
    const auto [w, f] = forms::newThroughTheBrowser<MeterSaleForm>(code);
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    const qint64 id = f->docId();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QTest::keyClicks(f->subjectBox(), QStringLiteral("MH12AB1234"));
    QTest::keyClicks(f->txtCurrReading, QStringLiteral("1150"));
    forms::itemPicked(f, 1, cNarration, QStringLiteral("7"), QStringLiteral("Diesel"));
    f->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("10"));
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    const QStringList readings = ovik::documents::test::rowsOf(
        c_, QStringLiteral("SELECT CurrReading, TransMode, ") + (code == u"PPSP" ? "VehicleNo" : "MDNNo") +
                QStringLiteral(" FROM TAB_") + code + QStringLiteral(" WHERE DocID = ?"),
        {id});
    // The transaction mode between the bars is empty: none was chosen and none is stored. The
    // number and reading are as typed, and one row came back, so the save wrote a single readings
    // row.
    QCOMPARE(readings, QStringList{"1150||MH12AB1234"});
    MeterSaleForm* g = open(code, id, false);
    QVERIFY(g);
    QCOMPARE(g->subjectBox()->text(), QStringLiteral("MH12AB1234"));
    QCOMPARE(lineText(g->IG->model(), 1), QStringLiteral("Diesel||10.00|Ltr|92.50|925.00"));
    QCOMPARE(g->IC->model().TextMatrix(2, 2), QStringLiteral("925.00"));
}

void TstFrmMeterSale::lookUp_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("number");
    // party tag|name|address|category tag|text|header account tag|text|previous reading
    QTest::addColumn<QString>("boxes");
    // The text ends with a bar, so the last part, the previous reading, is empty: the window
    // starts with 800 there and the look-up clears it when the vehicle has no earlier sale. The
    // rows for a previous sale cut that last bar off and put their own reading after it.
    const QString asha = QStringLiteral("41|Asha Traders|1 Mill Road|52|Retail|6|Asha Traders|");
    QTest::newRow("owned vehicle") << "PPSP" << "" << "MH12" << asha;
    QTest::newRow("letter case and blanks aside") << "PPSP" << "" << " mh12 " << asha;
    // No party to take: the buyer the invoice has stays (not the first party
    // by name, nor the old name over party 0), and the rest.
    const QString kept = QStringLiteral("3|Old|Old Road|9|Seeded cat|seeded|seeded|");
    QTest::newRow("owner deleted: the buyer kept") << "PPSP" << "owner 99" << "MH12" << kept;
    // The default party 42 has no account of its own, so the header account becomes the type's, 1
    // and Cash, and its empty category replaces the one seeded before.
    QTest::newRow("unknown: the type's default party") << "PPSP" << "default 42" << "KA01" << "42|Ravi Stores|4 Hill Road|||1|Cash|";
    QTest::newRow("unknown: no default party") << "PPSP" << "" << "KA01" << kept;
    QTest::newRow("unknown: a default party that is gone") << "PPSP" << "default 77" << "KA01" << kept;
    QTest::newRow("unknown: a default party that is a supplier") << "PPSP" << "default 43" << "KA01" << kept;
    QTest::newRow("MDN unknown: no default party") << "SPSP" << "" << "KA01" << kept;
    // A buyer the look-up of another number brought is no pick: it goes, with
    // its category, and the header account is the type's again.
    QTest::newRow("unknown after an owned one") << "PPSP" << "after MH12" << "KA01" << "|||||1|Cash|";
    // For the MDN type the two account parts read "seeded" whatever the window holds, because the
    // comparison puts that word in; they say nothing about the MDN window.
    QTest::newRow("MDN unknown after an owned one") << "SPSP" << "after MH12" << "KA01" << "|||||seeded|seeded|";
    // A blank number clears the party, its address and the category's id, yet the category's name
    // stays, as does the header account. The fuel sale clears the name too.
    QTest::newRow("blank") << "PPSP" << "" << "  " << "||||Seeded cat|seeded|seeded|";
    QTest::newRow("MDN: owner without a category") << "SPSP" << "owner 42" << "MH12" << "42|Ravi Stores|4 Hill Road|||seeded|seeded|";
    // The reading is that of sale 9. In the next row sale 9 has no reading, and the box keeps the
    // 800 it held before; it does not go back to sale 5, whose reading is 700.
    QTest::newRow("previous sale") << "PPSP" << "sales" << "MH12" << asha.left(asha.size() - 1) + "|900";
    QTest::newRow("previous sale without a reading") << "PPSP" << "sales, no reading" << "MH12" << asha.left(asha.size() - 1) + "|800";
}

// SetFlds from a new invoice whose boxes hold an earlier party's values.
void TstFrmMeterSale::lookUp()
{
    QFETCH(QString, code);
    QFETCH(QString, setup);
    QFETCH(QString, number);
    const bool mdn = code == u"SPSP";
    // The table and its number column depend on the type. The owner is the id in a set-up such as
    // "owner 99" and 41 otherwise, so the number MH12 is on file in each row.
    c_.exec(QStringLiteral("INSERT INTO ") + (mdn ? "TAB_MDNs (TabSrNo, MDNNo" : "TAB_Vehicles (TabSrNo, VehicleNo") +
            QStringLiteral(", OwnerID) VALUES (1, 'MH12', ?)"),
            {setup.startsWith(u"owner") ? setup.section(u' ', 1).toLongLong() : 41});
    if (setup.startsWith(u"default"))
        c_.exec(QStringLiteral("UPDATE DOCMST SET DefPartyID = ? WHERE DocSName = ?"), {setup.section(u' ', 1).toLongLong(), code});
    // A supplier first by name, as a new year's first party may be.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID, AccID) VALUES "
                           "(43, 'S', 'Aarti Mills', '2 Dock Road', '', 0, 0)"));
    if (setup.startsWith(u"sales")) {
        // Sales 5 and 9 of the vehicle, 9 the later one by id though dated earlier.
        store({.id = 5, .no = 5, .subject = QStringLiteral("MH12"), .curr = QStringLiteral("700")});
        store({.id = 9, .no = 9, .subject = QStringLiteral("MH12"), .curr = QStringLiteral("900")});
        // Sale 9 gets a date before that of sale 5, which is 1 June. Choosing by date would bring
        // 700, choosing by id brings 900.
        c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET DocDate = ? WHERE TABSrNo = 9"), {QDate(2026, 5, 1)});
        if (setup.endsWith(u"no reading")) c_.exec(QStringLiteral("UPDATE TAB_PPSP SET CurrReading = NULL WHERE DocID = 9"));
    }
    MeterSaleForm* f = open(code, 200, true);
    QVERIFY(f);
    // What the boxes held before.
    f->txtPartyName->setText(QStringLiteral("Old"));
    // The values are put straight into the header and not picked, so the window has no look-up to
    // its credit yet. That is what makes the seeded buyer one to be kept when a number is unknown.
    f->document()->header().party = {QStringLiteral("3"), QStringLiteral("Old")};
    f->document()->header().partyAddress = QStringLiteral("Old Road");
    f->document()->header().priceCat = {QStringLiteral("9"), QStringLiteral("Seeded cat")};
    f->document()->header().headerAccount = {QStringLiteral("seeded"), QStringLiteral("seeded")};
    f->txtPrevReading->setText(QStringLiteral("800"));
    // Here a first look-up brings the buyer, who then counts as looked up and is dropped by the
    // second, unknown number. Without this step the row would end with the seeded buyer kept.
    if (setup == u"after MH12") {
        f->subjectBox()->setText(QStringLiteral("MH12"));
        f->SetFlds();
        QCOMPARE(f->txtPartyName->text(), QStringLiteral("Asha Traders"));
    }
    f->subjectBox()->setText(number);
    f->SetFlds();
    QFETCH(QString, boxes);
    // The account is left out of the comparison for the MDN type by putting the expected word in
    // its place, as that window shows no header account.
    QCOMPARE(QStringList({f->txtPartyName->Tag(), f->txtPartyName->text(), f->txtPartyAddress->text(),
                          f->txtPriceCat->Tag(), f->txtPriceCat->text(),
                          mdn ? QStringLiteral("seeded") : f->txtHeaderAccount->Tag(),
                          mdn ? QStringLiteral("seeded") : f->txtHeaderAccount->text(), f->txtPrevReading->text()})
                 .join(u'|'),
             boxes);
    if (setup == u"sales") QCOMPARE(Decimal::parse(f->prevReadingTag()).value_or(Decimal()).toString(), QStringLiteral("10"));
}

// Leaving the number box upper-cases it; a new vehicle invoice and any MDN
// invoice look it up, a saved vehicle invoice does not.
void TstFrmMeterSale::lookUpOnLeavingTheBox()
{
    // Both masters name 42 as the owner, while the stored invoices are billed to 41. The name
    // shown afterwards therefore tells whether a look-up ran: "Ravi Stores" if it did, "Asha
    // Traders" if not.
    c_.exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (1, 'MH12', 42)"));
    c_.exec(QStringLiteral("INSERT INTO TAB_MDNs (TabSrNo, MDNNo, OwnerID) VALUES (1, 'MH12', 42)"));
    store({.id = 20, .no = 4});
    store({.code = QStringLiteral("SPSP"), .id = 21, .no = 4});
    const std::tuple<const char*, qint64, bool, const char*> cases[] = {
        {"PPSP", 210, true, "Ravi Stores"}, {"PPSP", 20, false, "Asha Traders"}, {"SPSP", 21, false, "Ravi Stores"}};
    for (const auto& [code, id, add, party] : cases) {
        MeterSaleForm* f = open(QString::fromLatin1(code), id, add);
        QVERIFY(f);
        f->activateWindow();
        // Leaving a box is seen through a focus event, and those come reliably in an active window
        // only, so the case waits for the window before it types.
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->subjectBox()->setFocus();
        f->subjectBox()->clear();
        QTest::keyClicks(f->subjectBox(), QStringLiteral("mh12"));
        f->txtCurrReading->setFocus();
        // The typed "mh12" is in capitals in each of the three cases, so the upper-casing does not
        // depend on whether the look-up runs.
        QCOMPARE(f->subjectBox()->text(), QStringLiteral("MH12"));
        QCOMPARE(f->txtPartyName->text(), QString::fromLatin1(party));
        f->close();
    }
}

// A new user's first sale to a vehicle not on file, the type without a
// default party: the buyer waits for a pick (not the supplier first by
// name), Tab reaches its box, Save refuses it empty and stores nothing;
// the picked customer is billed and owns the vehicle. The header account
// stays the type's through the look-up.
void TstFrmMeterSale::newVehicleBillsThePickedCustomer()
{
    // "Aarti Mills" sorts before "Asha Traders" and has an account of its own. A window that fell
    // back to the first party by name would show this supplier and its account 7.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (7, '', 'Aarti Mills', 'Liability', 'SR', 'N', 'ACTIVE', 'Sundry Creditors')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID, AccID) VALUES "
                           "(43, 'S', 'Aarti Mills', '2 Dock Road', '', 0, 7)"));
    const auto [w, f] = forms::newThroughTheBrowser<MeterSaleForm>(QStringLiteral("PPSP"));
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    const qint64 id = f->docId();
    // The account is noted before the number is typed, so that the later comparison shows the
    // look-up of an unknown number did not move it.
    const QString cash = f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text();
    QCOMPARE(cash, QStringLiteral("1|Cash"));
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->txtVechicleNo->setFocus();
    QTest::keyClicks(f->txtVechicleNo, QStringLiteral("ka05"));
    bool reached = false;
    // Tab is sent to whichever widget has the focus, at most eight times. The limit ends the loop
    // when the customer's box is not in the tab order, and the check after it then fails.
    for (int i = 0; i < 8 && !reached && f->focusWidget(); ++i) {
        QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
        reached = f->focusWidget() == f->txtPartyName;
    }
    QVERIFY(reached);
    QCOMPARE(f->txtPartyName->text() + u'|' + f->txtPartyName->Tag(), QStringLiteral("|"));
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), cash);
    line(f, 1, QStringLiteral("10"), QStringLiteral("92.5"));
    // Everything but the customer is there, so the refusal can have no other reason. The messages
    // are cleared afterwards, because the second save is judged by whether it raises any.
    f->cmdSave_Click();
    QVERIFY(f->isVisible());
    QCOMPARE(env_->sink().texts(), QStringList{"This field can not be empty."});
    QCOMPARE(f->focusWidget(), f->txtPartyName);
    env_->sink().boxes.clear();
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
    // The vehicle is new, and the refused save must not have put it on file; it is created with
    // its owner by the save that goes through.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Vehicles")).toInt(), 0);

    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    // The list offers customers and no suppliers, which keeps party 43 out of reach here as well.
    QCOMPARE(picker_.requests.value(0).strQuery.contains(u"PartyType = 'C'"), true);
    QVERIFY2(save(f), qPrintable(env_->sink().texts().join(u'|')));
    using ovik::documents::test::rowsOf;
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT PartyID FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), QStringList{"41"});
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT VehicleNo, OwnerID FROM TAB_Vehicles")), QStringList{"KA05|41"});
}

// The list key in the number box opens its list; a choice looks it up.
void TstFrmMeterSale::numberBoxListKey()
{
    // The owner is 42, so the name that appears after the choice can only come from the look-up;
    // the case itself never sets a party.
    c_.exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (1, 'MH12', 42)"));
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 215, true);
    QVERIFY(f);
    pick(f->txtVechicleNo, QStringLiteral("MH12"), QStringLiteral("MH12"));
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strFormName, QStringLiteral("frmPPSP"));
    QCOMPARE(f->txtVechicleNo->text() + u'|' + f->txtPartyName->text(), QStringLiteral("MH12|Ravi Stores"));
}

void TstFrmMeterSale::readingTakesDigitsAndOnePoint()
{
    MeterSaleForm* f = open(QStringLiteral("SPSP"), 220, true);
    QVERIFY(f);
    // The text is typed in two goes: after "12.5" the second point, the minus, the comma and the
    // letter are each refused, and the box does not change.
    QTest::keyClicks(f->txtCurrReading, QStringLiteral("12.5"));
    QTest::keyClicks(f->txtCurrReading, QStringLiteral(".-,a"));
    QCOMPARE(f->txtCurrReading->text(), QStringLiteral("12.5"));
    f->txtCurrReading->clear();
    // insert() puts the text in as a whole, as pasting does. One bad character makes the entire
    // text unacceptable, so the box stays empty and does not keep the "1".
    f->txtCurrReading->insert(QStringLiteral("1a"));
    QCOMPARE(f->txtCurrReading->text(), QString());
}

// New Vehicle opens the vehicle dialog with the number typed, on a
// reserved id; nothing on the invoice changes.
void TstFrmMeterSale::newVehicleOpensTheDialog()
{
    masters::registerWindows();
    forms::grantMasterLists(c_, {QStringLiteral("Vehicles")});
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 230, true);
    QVERIFY(f);
    QStringList shown;
    // The dialog is not shown; its number box is read as it was prepared and the rejected result
    // handed back. The number must already be in it at this point, and the cancelled dialog stores
    // no vehicle.
    const shell::DialogRunner before = shell::setDialogRunner([&](QDialog& d) {
        if (auto* e = d.findChild<QLineEdit*>(QStringLiteral("txtVehicleNo"))) shown << d.windowTitle() + u'|' + e->text();
        return d.result();
    });
    f->txtVechicleNo->setText(QStringLiteral("MH14"));
    QTest::mouseClick(f->cmdNewVehicle, Qt::LeftButton);
    shell::setDialogRunner(before);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(shown, QStringList{"Adding record to Vehicle...|MH14"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Vehicles")).toInt(), 0);
    QCOMPARE(f->txtPartyName->text(), QString());
}

// A header account shown by name but without an id refuses the vehicle
// invoice's save; the MDN invoice has no such check.
void TstFrmMeterSale::headerAccountWithoutId()
{
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 240, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    line(f, 1, QStringLiteral("1"), QStringLiteral("10"));
    // The id is set to 0 in the box and in the header while the name stays, so a check of the text
    // alone would let the invoice through. Party and line are complete, which leaves the account
    // as the reason.
    f->txtHeaderAccount->setTag(QStringLiteral("0"));
    f->document()->header().headerAccount.tag = QStringLiteral("0");
    QVERIFY(!save(f));
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("This field can not be empty."));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
}

// Lines of 1000 and 500 under "Gross Amount", the party's total on the
// header posting; the vehicle made with its owner; the edit saved twice
// keeps one readings row with its first id.
void TstFrmMeterSale::vehicleInvoiceSaves()
{
    // The amounts are 10 * 100 and 5 * 100. The rate of 100 is written over the 92.50 that the
    // pick brings, so round figures can be followed into the postings.
    const auto [w, f] = forms::newThroughTheBrowser<MeterSaleForm>(QStringLiteral("PPSP"));
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    const qint64 id = f->docId();
    // The blanks and the apostrophe are the point: the vehicle's master is stored trimmed and in
    // capitals, the readings row keeps the text as entered, and the apostrophe has to pass through
    // the statements unharmed.
    f->txtVechicleNo->setText(QStringLiteral(" o'brien 1 "));
    f->SetFlds();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    f->txtCurrReading->setText(QStringLiteral("1150"));
    line(f, 1, QStringLiteral("10"), QStringLiteral("100"));
    line(f, 2, QStringLiteral("5"), QStringLiteral("100"));
    QVERIFY(save(f));
    using ovik::documents::test::rowsOf;
    // A posting is listed as charge type, serial number, side, amount, account, register and its
    // sign. The header's debit of 1500 on the party's account 6 equals the lines' credits of 1000
    // and 500 on account 2.
    QCOMPARE(ovik::documents::test::postingsOf(c_, id),
             (QStringList{"|0|Dr|1500|6|Sales|S", "|1|Cr|1000|2|Gross Amount|S", "|2|Cr|500|2|Gross Amount|S"}));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT VehicleNo, OwnerID FROM TAB_Vehicles")), QStringList{"O'BRIEN 1|41"});
    const QStringList first = rowsOf(c_, QStringLiteral("SELECT TABSrNo, VehicleNo, CurrReading FROM TAB_PPSP WHERE DocID = ?"), {id});
    // The first part, the row's own id, is cut off here because the case cannot foretell it. It is
    // kept in the variable and compared after the edits.
    QCOMPARE(first.value(0).section(u'|', 1), QStringLiteral(" o'brien 1 |1150"));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT ConsineeName, CASE WHEN DueDate IS NULL THEN 1 ELSE 0 END FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}),
             QStringList{"|0"});

    // Each pass opens the invoice anew, since a save closes the window, and writes another
    // reading, 1200 and then 1201. A row added instead of updated would show up as a second
    // readings row.
    for (int pass = 0; pass < 2; ++pass) {
        MeterSaleForm* g = open(QStringLiteral("PPSP"), id, false);
        QVERIFY(g);
        g->txtCurrReading->setText(QString::number(1200 + pass));
        g->document()->setModified(true);
        QVERIFY(save(g));
    }
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TABSrNo, CurrReading FROM TAB_PPSP WHERE DocID = ?"), {id}),
             QStringList{first.value(0).section(u'|', 0, 0) + QStringLiteral("|1201")});
    // The new invoice was version 1 and the two edits make it 3. Lines and postings still number 2
    // and 3, so an edit replaces them and does not add to them.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), QStringList{"3"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = ?"), {id}).toInt(), 2);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID = ?"), {id}).toInt(), 3);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Vehicles")).toInt(), 1);
}

// A save refused at the commit leaves every table as it was and the window
// open; the next Save goes through.
void TstFrmMeterSale::failedSaveKeepsNothing()
{
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 250, true);
    QVERIFY(f);
    f->txtVechicleNo->setText(QStringLiteral("KA09"));
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    line(f, 1, QStringLiteral("1"), QStringLiteral("10"));
    {
        // The guard covers one save and goes at the end of its scope, which is what allows the
        // second save. The refusal comes at the commit, after the rows have been written within
        // the transaction.
        ovik::documents::test::RefusingTrigger refuse(c_, true);
        f->cmdSave_Click();
        QVERIFY(f->isVisible());
    }
    QVERIFY(!env_->sink().boxes.isEmpty());
    env_->sink().boxes.clear();
    // The vehicle KA09 is new and would be created by this save. An empty vehicle table shows that
    // the master belongs to the same transaction as the invoice.
    for (const char* t : {"TAB_DOCHdr", "TAB_PPSP", "TAB_Vehicles", "ColVals", "ACCPST"})
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0);
    QVERIFY(save(f));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Vehicles")).toInt(), 1);
}

// Three saves of an MDN invoice: no postings, no header account, words or
// due date; the number changed on the edit is the stored one, its master
// made, then re-owned.
void TstFrmMeterSale::mdnInvoiceSaves()
{
    // MDN-2 is already on file for party 41, while the invoice is billed to 42. MDN-1 is not on
    // file and is made by the first save.
    c_.exec(QStringLiteral("INSERT INTO TAB_MDNs (TabSrNo, MDNNo, OwnerID) VALUES (5, 'MDN-2', 41)"));
    std::unique_ptr<frmTrans> browser;
    MeterSaleForm* f = newMdnInvoice(browser);
    QVERIFY(f);
    const qint64 id = f->docId();
    line(f, 1, QStringLiteral("2"), QStringLiteral("50"));
    QVERIFY(save(f));
    // The second pass empties the number. The invoice can still be saved, and no master is made
    // for an empty number: the table ends with MDN-1 and MDN-2, both owned by 42.
    for (const QString& number : {QStringLiteral("MDN-2"), QStringLiteral("")}) {
        MeterSaleForm* g = open(QStringLiteral("SPSP"), id, false);
        QVERIFY(g);
        g->txtMDNNo->setText(number);
        g->document()->setModified(true);
        QVERIFY(save(g));
        // The stored number is checked for the pass that has one; what is stored for an empty
        // number is left open.
        if (!number.isEmpty())
            QCOMPARE(ovik::documents::test::rowsOf(c_, QStringLiteral("SELECT MDNNo FROM TAB_SPSP WHERE DocID = ?"), {id}),
                     QStringList{"MDN-2"});
    }
    using ovik::documents::test::rowsOf;
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCPST")).toInt(), 0);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = ? AND ACCID IS NULL AND WAmount IS NULL AND DueDate IS NULL"), {id}),
             QStringList{"1"});
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT MDNNo, OwnerID FROM TAB_MDNs ORDER BY MDNNo")),
             (QStringList{"MDN-1|42", "MDN-2|42"}));
    // The template's grand total is set to round, yet the rounding is stored empty: an MDN charge
    // row keeps its register column alone.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT RegColName, RoundOff FROM DocCharges WHERE DocID = ? ORDER BY RowSrNo"), {id}),
             (QStringList{"Sales|", "Sales|"}));
}

namespace {

// One page with each field filled, shared by the golden-file case and the width case. Its lines
// come to 925, 300 and 50. The address has two lines, of which the page prints the first.
modPrintInv::TextInvoice mdnPage()
{
    return {.date = QStringLiteral("10/06/2026"),
            .transMode = QStringLiteral("CASH"),
            .docNo = QStringLiteral("7"),
            .time = QStringLiteral("14:05:09"),
            .location = QStringLiteral("Pump One"),
            .party = QStringLiteral("Ravi Stores"),
            .vehicle = QStringLiteral("MDN-1"),
            .address = QStringLiteral("4 Hill Road\nTown"),
            .currReading = QStringLiteral("1150"),
            .prevReading = QStringLiteral("1000"),
            .average = Decimal::parse(QStringLiteral("12.5")).value(),
            .lines = {{QStringLiteral("Diesel"), 10, QStringLiteral("92.5")},
                      {QStringLiteral("Oil"), 2, 150},
                      {QStringLiteral("Wash"), 1, 50}},
            .discounts = {Decimal(50)}};
}

QStringList pageLines(const modPrintInv::TextInvoice& t)
{
    // The page ends in a form feed, which is taken off before the split at line ends. No line end
    // stands before it, so the last entry is the total line. A page without the form feed gives a
    // single text, and the size check that follows fails with it.
    QString page = modPrintInv::PlainTextInvoice(t);
    if (!page.endsWith(QChar(12))) return {QStringLiteral("no form feed at the end")};
    page.chop(1);
    return page.split(QStringLiteral("\r\n"));
}

}  // namespace

// The page of three lines and a discount, byte for byte as laid out by hand.
void TstFrmMeterSale::textPage()
{
    // The comparison is made on encoded bytes, so line ends, padding and the form feed count as
    // well as the words. The path is joined at compile time from the METERSALE_DATA macro, which
    // has to be a string literal.
    QFile golden(QStringLiteral(METERSALE_DATA "/mdn-invoice.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(reports::encodeTextPrint(modPrintInv::PlainTextInvoice(mdnPage())), golden.readAll());
}

// Fields cut to their widths, the filler and discount lines, the total of
// the amounts as printed.
void TstFrmMeterSale::textPageFields()
{
    // Starts from the shared page and swaps in values that are too long for their fields: a
    // narration of 35 letters, a mode of ten and a quantity whose text has 11 characters.
    modPrintInv::TextInvoice t = mdnPage();
    t.lines = {{QString(35, u'N'), 100000, 1}};
    t.discounts.clear();
    t.transMode = QStringLiteral("CASHCREDIT");
    t.average = Decimal::parse(QStringLiteral("-0.5")).value();
    QStringList p = pageLines(t);
    // The page is nine lines of heading, at least seven for items, one for the discount and one
    // for the total. Items start at index 9 and the discount line is index 16; without a discount
    // that line stays as an empty filler.
    QCOMPARE(p.size(), 9 + 7 + 1 + 1);
    QCOMPARE(p[3].mid(17, 6), QStringLiteral("CASHCR"));
    QCOMPARE(p[4].mid(76, 10), QStringLiteral("-0.5      "));
    QCOMPARE(p[5].mid(9, 36).trimmed(), QStringLiteral("4 Hill Road"));
    QCOMPARE(p[9].mid(13, 30), QString(30, u'N'));
    // "1,00,000.00" is cut to the ten characters of the quantity field. The total on the last line
    // has more room and shows the same figure in full.
    QCOMPARE(p[9].mid(46, 10), QStringLiteral("1,00,000.0"));
    QCOMPARE(p[9].size(), 86);
    QCOMPARE(p[16], QString());
    QCOMPARE(p.last().trimmed(), QStringLiteral("1,00,000.00"));

    t.lines = QList<modPrintInv::TextInvoice::Line>(3, {QStringLiteral("Bolt"), 1, QStringLiteral("0.333")});
    t.lines << modPrintInv::TextInvoice::Line{QString(), QVariant(), 5};
    // Two discounts take two lines, the first in the place of the filler, so the page grows by
    // one.
    t.discounts = {Decimal(2), Decimal(3)};
    p = pageLines(t);
    QCOMPARE(p.size(), 9 + 7 + 2 + 1);
    QCOMPARE(p[9].mid(72), QStringLiteral("          0.33"));
    QCOMPARE(p[12].mid(13, 30).trimmed(), QString());  // no narration, none carried over
    QCOMPARE(p[12].mid(46, 10).trimmed(), QString());
    // This line has a rate of 5 and no quantity, which counts as 0; its amount is printed as 0.00
    // and not left blank.
    QCOMPARE(p[12].mid(72).trimmed(), QStringLiteral("0.00"));
    QCOMPARE(p[16].trimmed(), QStringLiteral("Less Discount") + QString(55, u' ') + QStringLiteral("-2.00"));
    // The total adds the amounts as rounded for print: 0.33 three times is 0.99, plus 0.00, less 2
    // and 3, is -4.01. Adding the exact 0.333 would give -4.00, and the page would not add up for
    // its reader.
    QCOMPARE(p.last().trimmed(), QStringLiteral("-4.01"));

    // Nine items pass the minimum of seven, so the item part grows with them; with none, below,
    // the seven lines are still there and the total is 0.00.
    t.lines = QList<modPrintInv::TextInvoice::Line>(9, {QStringLiteral("Bolt"), 1, 1});
    t.discounts.clear();
    QCOMPARE(pageLines(t).size(), 9 + 9 + 1 + 1);
    t.lines.clear();
    p = pageLines(t);
    QCOMPARE(p.size(), 9 + 7 + 1 + 1);
    QCOMPARE(p.last().trimmed(), QStringLiteral("0.00"));
}

void TstFrmMeterSale::printQuestion_data()
{
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("folderBlocked");
    QTest::addColumn<bool>("text");     // the page written
    QTest::addColumn<bool>("staged");   // DocHeader holds the invoice
    QTest::addColumn<int>("printed");   // handed to the report printer
    // The option decides what a Yes does: "TXT" writes and shows the page, "RPT" stages the
    // invoice and hands it to the printer. It is compared as written, so "rpt" does nothing, and
    // neither does an empty option.
    QTest::newRow("no") << MsgResult::No << "TXT" << false << false << false << 0;
    QTest::newRow("yes, text") << MsgResult::Yes << "TXT" << false << true << false << 0;
    QTest::newRow("yes, report") << MsgResult::Yes << "RPT" << false << false << true << 1;
    QTest::newRow("yes, lower case") << MsgResult::Yes << "rpt" << false << false << false << 0;
    QTest::newRow("yes, no option") << MsgResult::Yes << "" << false << false << false << 0;
    QTest::newRow("yes, text, the folder unusable") << MsgResult::Yes << "TXT" << true << false << false << 0;
}

// A new MDN invoice without location saved through its window: the question
// after the commit, the window closed whatever is answered.
void TstFrmMeterSale::printQuestion()
{
    QFETCH(MsgResult, answer);
    QFETCH(QString, option);
    QFETCH(bool, folderBlocked);
    SystemDb::openReportsConnection();
    rs().opt.op_var_TMP = option;
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 9, DocRPTPrmName = '{DocID}=<P0>' WHERE DocSName = 'SPSP'"));
    // A plain file is put where the print folder should be. A folder cannot be made or used at
    // that path, so writing the page fails after the invoice is already saved.
    QString blocker = Paths::inProgramFolder(QStringLiteral("blocker"));
    if (folderBlocked) {
        QFile b(blocker);
        QVERIFY(b.open(QIODevice::WriteOnly));
        auto s = openSettings();
        s->setValue(QStringLiteral("TextPrint/Folder"), blocker);
        s->sync();
    }
    // The printer notes what it is given and prints nothing. It is registered as a bare pointer to
    // a local object, so it has to be taken out again before the case ends.
    ovik::test::RecordingPrinter printer;
    setDocumentPrinter(&printer);
    textreports::registerWindows();
    std::unique_ptr<frmTrans> browser;
    MeterSaleForm* f = newMdnInvoice(browser);
    QVERIFY(f);
    const qint64 id = f->docId();
    f->txtCurrReading->setText(QStringLiteral("1150"));
    line(f, 1, QStringLiteral("2"), QStringLiteral("50"));
    QPointer<MeterSaleForm> alive(f);
    env_->sink().answers = {answer};
    f->cmdSave_Click();
    // The outcome is kept in a variable, and the printer is unset before it is checked, because a
    // failing QVERIFY returns from the case at once.
    const bool closed = forms::closedSoon(alive);
    setDocumentPrinter(nullptr);
    QVERIFY(closed);
    QCOMPARE(env_->sink().texts().value(0), QStringLiteral("Do You want to take a print?"));
    QCOMPARE(env_->sink().boxes.value(0).buttons, MsgButtons::YesNo);
    QCOMPARE(env_->sink().boxes.value(0).icon, MsgIcon::None);
    QCOMPARE(env_->sink().boxes.size(), folderBlocked ? 2 : 1);  // a failed print reports itself

    QFETCH(bool, text);
    // The file is named after "PPSP" and the document id even though this is an MDN invoice, so
    // the case must look for that name.
    const QString file = QDir(reports::textPrintFolder()).filePath(QStringLiteral("PPSP%1.txt").arg(id));
    QCOMPARE(QFile::exists(file), text);
    if (text) {
        QFile page(file);
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString written = reports::decodeTextPrint(page.readAll());
        const QStringList p = written.split(QStringLiteral("\r\n"));
        // No transaction mode was chosen, and the page still says CASH, padded to the field's six
        // characters.
        QCOMPARE(p.value(3).mid(17, 6), QStringLiteral("CASH  "));
        QCOMPARE(p.value(4).mid(55, 15).trimmed(), QStringLiteral("MDN-1"));
        QCOMPARE(p.value(5).mid(62, 15).trimmed(), QStringLiteral("1150"));
        QCOMPARE(p.value(9).mid(13, 30).trimmed(), QStringLiteral("Diesel"));  // a line without location
        // The page shown in the text viewer, whose Print writes the same file.
        frmReportViewerTF* viewer = frmReportViewerTF::current();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->viewerText(), written);
        QCOMPARE(viewer->strOutputFileName(), QStringLiteral("PPSP%1").arg(id));
        QStringList launched;
        // The launcher is replaced by one that notes the command and reports success. The call
        // returns the former launcher, which is put back once the button has been pressed.
        const auto launcher = reports::setTextPrintLauncher([&launched](const QString& program, const QStringList& a) {
            launched << program + u' ' + a.join(u' ');
            return true;
        });
        // The command is read from the settings when Print is pressed; it is removed again right
        // after so that later rows do not run with it.
        openSettings()->setValue(QStringLiteral("TextPrint/Command"), QStringLiteral("dprint"));
        QTest::mouseClick(viewer->cmdPrint, Qt::LeftButton);
        reports::setTextPrintLauncher(launcher);
        openSettings()->remove(QStringLiteral("TextPrint/Command"));
        QCOMPARE(launched, QStringList{QStringLiteral("dprint ") + file});
        // The viewer is reached through a static pointer and outlives the invoice's window.
        // Unloading it keeps the next row from finding this page still open.
        frmReportViewerTF::unload();
    } else {
        QVERIFY(!frmReportViewerTF::current() || !frmReportViewerTF::current()->isVisible());
    }
    QFETCH(bool, staged);
    // The staged rows are in the reports database, a connection of its own, where the document id
    // is compared as text.
    QCOMPARE(cnReports().scalar(QStringLiteral("SELECT COUNT(*) FROM DocHeader WHERE DocID = ?"), {QString::number(id)}).toInt(),
             staged ? 1 : 0);
    QFETCH(int, printed);
    QCOMPARE(printer.printed.size(), printed);
    // The type's parameter text "{DocID}=<P0>" has its placeholder replaced by the invoice's id.
    if (printed) QCOMPARE(printer.printed[0].selection, QStringLiteral("{DocID}=%1").arg(id));
    if (folderBlocked) {
        auto s = openSettings();
        s->remove(QStringLiteral("TextPrint/Folder"));
        QFile::remove(blocker);
    }
}

// A saved vehicle invoice staged: its lines by position, its discount, one
// header row; staging another replaces it; a failing staging keeps it.
void TstFrmMeterSale::staging()
{
    SystemDb::openReportsConnection();
    DbConn r = cnReports();
    // Two alike invoices are stored, so that the second can take the place of the first in the
    // staging tables.
    for (int id : {30, 31}) store({.id = id, .no = id});
    // Both extra charges have the same type and differ in their register column. The one under
    // "Discounts" becomes a detail row with its amount negated, the one under "Taxes" does not
    // appear.
    c_.exec(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, ChargeRate, RowType, ChargeValue, RegColName, "
                           "RegSign, RoundOff) VALUES (30, 1, 3, 5, 'CHARGE', 50, 'Discounts', 'S', ''), "
                           "(30, 1, 4, 2, 'CHARGE', 20, 'Taxes', 'S', '')"));
    // A line without narration still has to be staged, with NULL in its place.
    c_.exec(QStringLiteral("UPDATE ColVals SET Narration = NULL WHERE DocID = 30 AND SrNo = 2"));
    c_.exec(QStringLiteral("UPDATE ColVals SET SrNo = 7 WHERE DocID = 30 AND SrNo = 1"));  // positions, not SrNo
    using ovik::documents::test::rowsOf;
    const Decimal avg = Decimal::parse(QStringLiteral("12.5")).value();
    QVERIFY(modPrintInv::PrintPPSP(c_, r, 30, QStringLiteral("PPSP"), avg, QStringLiteral("Pump One")));
    // Rows without a serial number are sorted last by the CASE, since databases differ on where
    // NULL goes in a plain ORDER BY.
    const QString detail = QStringLiteral("SELECT DocID, SrNo, Narration, Quantity, Rate, Amount FROM DocDetail "
                                          "ORDER BY CASE WHEN SrNo IS NULL THEN 1 ELSE 0 END, SrNo");
    QCOMPARE(rowsOf(r, detail), (QStringList{"30|1|NULL|4|150|600", "30|2|Diesel|10|92.5|925", "30|NULL|Less Discount|0|5|-50"}));
    const QString header = QStringLiteral("SELECT DocID, DocNo, DOCDate, Name, BAddress, PrevReading, CurrReading, InvTime, "
                                          "VehicleNo, Average, Location FROM DocHeader");
    // The average and the location are the ones passed in: the table holds 15, and 12.5 is what
    // arrives. The date is written day first.
    QCOMPARE(rowsOf(r, header),
             QStringList{"30|30|01/06/2026|Asha Traders|1 Mill Road|1000|1150|14:05:09|MH12AB1234|12.5|Pump One"});

    // Another invoice, its party gone and no readings row.
    c_.exec(QStringLiteral("DELETE FROM TAB_Parties WHERE TabSrNo = 41"));
    c_.exec(QStringLiteral("DELETE FROM TAB_PPSP WHERE DocID = 31"));
    QVERIFY(modPrintInv::PrintPPSP(c_, r, 31, QStringLiteral("PPSP"), Decimal(), QString()));
    // The header row is written even though the party and the readings are gone; their fields are
    // NULL. The detail check after it shows that nothing of invoice 30 remains.
    QCOMPARE(rowsOf(r, header), QStringList{"31|31|01/06/2026|NULL|NULL|NULL|NULL|NULL|NULL|0|"});
    QCOMPARE(r.scalar(QStringLiteral("SELECT COUNT(*) FROM DocDetail WHERE DocID <> '31'")).toInt(), 0);

    // A refusal at the third row leaves the staged invoice as it was.
    r.exec(QStringLiteral("CREATE TRIGGER FailThird BEFORE INSERT ON DocDetail WHEN (SELECT COUNT(*) FROM DocDetail) >= 2 "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Invoice 30 needs three detail rows, two lines and a discount, so the refusal comes when part
    // of it has been written. What is noted here is invoice 31, staged just before.
    const QStringList before = rowsOf(r, detail);
    QVERIFY(!modPrintInv::PrintPPSP(c_, r, 30, QStringLiteral("PPSP"), avg, QStringLiteral("Pump One")));
    r.exec(QStringLiteral("DROP TRIGGER FailThird"));
    QCOMPARE(env_->sink().boxes.size(), 1);
    env_->sink().boxes.clear();
    // Both tables still hold invoice 31, so clearing the old rows and writing the new ones happens
    // as one unit. The failure was reported in one message box.
    QCOMPARE(rowsOf(r, detail), before);
    QCOMPARE(rowsOf(r, header).value(0).section(u'|', 0, 0), QStringLiteral("31"));
}

// Print on a saved vehicle invoice: saved, printed in its type's format with
// every "<P0>" replaced, closed; refused, nothing printed and kept open.
void TstFrmMeterSale::printButton()
{
    // The placeholder stands twice in the format, and the selection "40,40" shows that both were
    // replaced.
    forms::PrintFormat format(c_, QStringLiteral("PPSP"), QStringLiteral("<P0>,<P0>"));
    const ovik::test::RecordingPrinter& printer = format.printer;
    store({.id = 40, .no = 40});
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 40, false);
    QVERIFY(f);
    QPointer<MeterSaleForm> alive(f);
    // The first press is made to fail by an account id of 0, which is then set back to 6 in the
    // box and the header. The same window prints on the second press, so the refusal left it
    // usable.
    f->txtHeaderAccount->setTag(QStringLiteral("0"));
    f->document()->header().headerAccount.tag = QStringLiteral("0");
    f->document()->setModified(true);
    QCOMPARE(forms::printRefused(f, printer, env_->sink()), QStringLiteral("kept|0|This field can not be empty."));
    env_->sink().boxes.clear();
    f->txtHeaderAccount->setTag(QStringLiteral("6"));
    f->document()->header().headerAccount.tag = QStringLiteral("6");
    QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
    QVERIFY(forms::closedSoon(alive));
    QCOMPARE(printer.printed.size(), 1);
    QCOMPARE(printer.printed[0].rptId, 4);
    QCOMPARE(printer.printed[0].selection, QStringLiteral("40,40"));
    QCOMPARE(printer.printed[0].ids, QList<qint32>{40});
}

// The browser's New.
frmFSP* TstFrmMeterSale::newFuel()
{
    return forms::newAsTheBrowser<frmFSP>(c_, kFuel, kFuel, QStringLiteral("Fuel sale"));
}

// The browser's Edit.
frmFSP* TstFrmMeterSale::openFuel(qint64 id)
{
    return forms::editAsTheBrowser<frmFSP>(kFuel, kFuel, QStringLiteral("Fuel sale"), id);
}

void TstFrmMeterSale::storeFuel(const FuelStored& s)
{
    // No template, no account and consignee 0: a case that needs one updates the row afterwards.
    // The version is 1, so the opened invoice holds 2.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, PartyID, DocPrcCatID, ConsineeID) "
                           "VALUES (?, ?, '', ?, '', '', ?, 1, 0, 41, 52, 0)"),
            {s.id, s.code, s.no.isNull() ? QString::number(s.id) : s.no, QDate(2026, 6, 1)});
    // The readings go to TAB_PPSP whatever the type, the table the vehicle invoice uses as well.
    // This is why a fuel sale can meet a vehicle invoice's reading as the one before.
    c_.exec(QStringLiteral("INSERT INTO TAB_PPSP (TABSrNo, DocID, PrevReading, CurrReading, InvTime, TransMode, VehicleNo) "
                           "VALUES (?, ?, ?, ?, '14:05:09', 'CASH', ?)"),
            {s.id, s.id, s.prev, s.curr, s.vehicle});
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES (?, ?, 1, 7, 'Diesel', '', ?, 'Ltr', 92.5, 'OUT', 3, '')"),
            {s.code, s.id, s.quantity});
}

void TstFrmMeterSale::line(frmFSP* f, int row, const QString& quantity, const QString& rate)
{
    forms::itemPicked(f, row, cNarration, QStringLiteral("7"), QStringLiteral("Diesel"));
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(row, cQuantity, quantity);
    // An empty rate leaves the one the item pick has set, 92.50 for a customer of category 52. A
    // given rate must come after the pick to last.
    if (!rate.isEmpty()) IG.setTextMatrix(row, cRate, rate);
    f->document()->setModified(true);
}

bool TstFrmMeterSale::save(frmFSP* f, MsgResult print)
{
    // The fuel sale asks its print question on each save that goes through, so an answer is always
    // handed over.
    return saveAndWait(f, print);
}

void TstFrmMeterSale::fuelNewInvoice_data()
{
    QTest::addColumn<QString>("numbering");
    QTest::addColumn<bool>("tmpl");
    QTest::addColumn<QString>("number");  // text|enabled
    QTest::addColumn<int>("charges");
    QTest::newRow("typed number, the type's template") << "MANUAL" << true << "|1" << 2;
    QTest::newRow("typed number, a type without template") << "MANUAL" << false << "|1" << 1;
    // Number 5 is stored, so automatic numbering proposes 6 and closes the box. With typed numbers
    // the box is empty and open for entry.
    QTest::newRow("numbered, another one stored") << "AUTO" << true << "6|0" << 2;
}

void TstFrmMeterSale::fuelNewInvoice()
{
    QFETCH(QString, numbering);
    QFETCH(bool, tmpl);
    // Location 3 and account 1 are set as the type's defaults on purpose: the fuel window proposes
    // neither, and the empty boxes below would prove nothing if there were no default to ignore.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = ?, DefTmplID = ?, DefLocID = 3, DefAccID = 1 WHERE DocSName = 'FSP'"),
            {numbering, tmpl ? 1 : 0});
    storeFuel({.id = 5, .no = QStringLiteral("5")});
    frmFSP* f = newFuel();
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frmFSP"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to Fuel sale ..."));
    QCOMPARE(f->lblDocCaption->text(), QStringLiteral("Fuel sale"));
    QFETCH(QString, number);
    QCOMPARE(f->txtInvNo->text() + u'|' + QString::number(f->txtInvNo->isEnabled()), number);
    // The empty line of the layout and the four the opening adds; nothing proposed.
    QCOMPARE(f->IG->model().Rows(), 5);
    QCOMPARE(f->document()->header().version, 1);
    for (QLineEdit* e : {static_cast<QLineEdit*>(f->txtPartyName), f->txtPartyAddress, f->txtConsinee,
                         static_cast<QLineEdit*>(f->txtPriceCat), static_cast<QLineEdit*>(f->txtLocation),
                         f->txtVechicleNo, f->txtCurrReading, static_cast<QLineEdit*>(f->txtTransMode),
                         f->txtPrevReading, f->txtAverage})
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    // The location's id is checked as well as its text, because an id without a name would not
    // show on the screen and would still be saved.
    QCOMPARE(f->txtLocation->Tag(), QString());
    QFETCH(int, charges);
    const ItemGridModel& IC = f->IC->model();
    QCOMPARE(IC.Rows(), charges);
    QCOMPARE(f->txtChargeTmpl->text(), tmpl ? QStringLiteral("Standard") : QString());
    if (!tmpl) QCOMPARE(IC.CellTag(1, 1), QString());

    // The window: three tabs over the customer's page, the vehicle row and
    // the lines' frame; no header account, total or New Item.
    QCOMPARE(f->TabHead->count(), 3);
    QCOMPARE(f->TabHead->tabText(1), QStringLiteral("Consinee Details"));
    QVERIFY(f->frHead[0]->isVisibleTo(f) && !f->frHead[1]->isVisibleTo(f));
    QCOMPARE(f->txtVechicleNo->parentWidget(), f->frHead1);
    QCOMPARE(f->txtInvTime->parentWidget(), f->frHead1);
    QVERIFY(f->frHead1->isVisibleTo(f));
    QVERIFY(f->IG->parentWidget() == f->Frame2 && f->txtPrevReading->parentWidget() == f->Frame2 &&
            f->txtChargeTmpl->parentWidget() == f->Frame2);
    QVERIFY(!f->txtDocNo->isVisibleTo(f) && f->txtInvNo->isVisibleTo(f));
    QCOMPARE(forms::shownOf(f, {f->txtHeaderAccount, f->txtGrandTotal, f->cmdNewItem, f->txtPTerms}), QStringList());
    QCOMPARE(forms::labelsNotShown(f, {"Invoice No", "Invoice Date", "Delivery Address", "Vehicle No.", "Current Reading",
                                       "Transaction Mode", "Invoice Time", "Previous Reading", "Average"}),
             QStringList());
    QCOMPARE(f->cmdPrint->isVisibleTo(f), true);
    QCOMPARE(f->cmdAnCats->text(), QStringLiteral("Set &Analysis Categories"));
    QCOMPARE(f->IG->model().RowHeightMin(), 400);
    QCOMPARE(IC.RowHeightMin(), 300);
    // Set Analysis Categories does nothing here.
    QTest::mouseClick(f->cmdAnCats, Qt::LeftButton);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmMeterSale::fuelSavedInvoice_data()
{
    QTest::addColumn<QString>("before");  // the vehicle's other fill: none, "FSP 20", "FSP 0", "PPSP 20"
    QTest::addColumn<QString>("readings");  // previous|tag|average
    // Invoice 20 has a previous reading of 1000 in its row, but with no other fill the box stays
    // empty. With a fill of 20 the average is (1200 - 1000) / 20 = 10. A fill of 0 gives the
    // reading and the quantity but no average.
    QTest::newRow("no other fill") << "none" << "||";
    QTest::newRow("a fill of 20 before") << "FSP 20" << "1000|20|10";
    QTest::newRow("a fill of 0 before") << "FSP 0" << "1000|0|";
    // Its lines are under another type: no quantity found under this one.
    QTest::newRow("a vehicle invoice before") << "PPSP 20" << "1000||";
}

void TstFrmMeterSale::fuelSavedInvoice()
{
    QFETCH(QString, before);
    if (before != u"none") {
        const QString code = before.section(u' ', 0, 0);
        // The other fill has id 8, below the 20 of the invoice opened, and that order is what
        // makes it the one before. Its type comes from the row, while its reading goes to the
        // shared table.
        c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocDate, "
                               "Version, PartyID) VALUES (8, ?, '', '8', '', ?, 1, 41)"),
                {code, QDate(2026, 5, 1)});
        c_.exec(QStringLiteral("INSERT INTO TAB_PPSP (TABSrNo, DocID, CurrReading, VehicleNo) VALUES (8, 8, '1000', 'MH12')"));
        c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Quantity, Unit, Rate) "
                               "VALUES (?, 8, 1, 7, 'Diesel', ?, 'Ltr', 90)"),
                {code, before.section(u' ', 1).toInt()});
    }
    storeFuel({.id = 20, .no = QStringLiteral("4")});
    // The consignee and template are added here, since storeFuel() leaves them at 0. No charge
    // rows are stored, so the amounts in the charge grid are worked out on opening.
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET ConsineeID = 42, ChargeTmplID = 1 WHERE TABSrNo = 20"));
    frmFSP* f = openFuel(20);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->windowTitle(), QStringLiteral("Editing record to Fuel sale ..."));
    QCOMPARE(f->txtInvNo->text(), QStringLiteral("4"));
    QVERIFY(f->txtInvNo->isEnabled());
    QCOMPARE(f->txtInvDate->date(), QDate(2026, 6, 1));
    QCOMPARE(f->txtPartyName->Tag() + u'|' + f->txtPartyName->text() + u'|' + f->txtPartyAddress->text(),
             QStringLiteral("41|Asha Traders|1 Mill Road"));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("Ravi Stores"));
    QCOMPARE(f->txtPriceCat->Tag() + u'|' + f->txtPriceCat->text(), QStringLiteral("52|Retail"));
    QCOMPARE(f->txtLocation->Tag() + u'|' + f->txtLocation->text(), QStringLiteral("3|Pump One"));
    QCOMPARE(f->txtVechicleNo->text() + u'|' + f->txtCurrReading->text() + u'|' + f->txtTransMode->text(),
             QStringLiteral("MH12|1200|CASH"));
    QCOMPARE(f->txtInvTime->time(), QTime(14, 5, 9));
    QCOMPARE(f->txtChargeTmpl->Tag() + u'|' + f->txtChargeTmpl->text(), QStringLiteral("1|Standard"));
    // 20 * 92.5 is 1850, shown with grouping; the grand total in the charge grid agrees with it.
    QCOMPARE(f->IG->model().TextMatrix(1, cAmount), QStringLiteral("1,850.00"));
    QCOMPARE(f->IC->model().TextMatrix(2, 2), QStringLiteral("1,850.00"));
    QCOMPARE(f->document()->header().version, 2);
    QFETCH(QString, readings);
    QCOMPARE(f->txtPrevReading->text() + u'|' + tagText(f) + u'|' + f->txtAverage->text(), readings);
}

void TstFrmMeterSale::fuelTabKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // Tabs are counted from 1 here and from 0 in the strip. Left and Right wrap round at the ends,
    // and a digit past the third tab changes nothing.
    QTest::newRow("Ctrl+2") << 1 << int(Qt::Key_2) << 2;
    QTest::newRow("Ctrl+4 selects nothing") << 2 << int(Qt::Key_4) << 2;
    QTest::newRow("Ctrl+Right on the third") << 3 << int(Qt::Key_Right) << 1;
    QTest::newRow("Ctrl+Left on the first") << 1 << int(Qt::Key_Left) << 3;
}

void TstFrmMeterSale::fuelTabKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    frmFSP* f = newFuel();
    QVERIFY(f);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->TabHead->setCurrentIndex(from - 1);
    // The key is sent to a box below the tabs and not to the strip, so it is the window that
    // handles it wherever the focus is.
    f->txtVechicleNo->setFocus();
    QTest::keyClick(f->txtVechicleNo, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(f->TabHead->currentIndex() + 1, to);
    QVERIFY(f->frHead[to - 1]->isVisibleTo(f));
    // Each tab has a page of its own, and selecting one hides the other two.
    for (int i = 0; i < 3; ++i)
        if (i != to - 1) QVERIFY(!f->frHead[i]->isVisibleTo(f));
    // The strip takes the focus after a key that selects a tab.
    if (key != Qt::Key_4) QCOMPARE(QApplication::focusWidget(), f->TabHead);
    else QCOMPARE(QApplication::focusWidget(), f->txtVechicleNo);
}

void TstFrmMeterSale::fuelCharges_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("digits");     // the grand total's rounding digits
    QTest::addColumn<QString>("tags");   // per row: register tag, account, rate lock, amount lock
    QTest::addColumn<QString>("total");  // the grand total of 1,000.40 on the lines
    // The sign picks the purchase or sales column of the template. The digits in brackets are the
    // rounding's: with 2 the total keeps 1,000.40, with 0 it becomes 1,000.00. The first row has
    // both cells locked, the second has neither.
    QTest::newRow("stock in: the purchase column") << "IN" << "" << 2 << "Purchase#(2),0,2,2;Purchase#N(2),0,0,0"
                                                   << "1,000.40";
    QTest::newRow("stock out: the sales column, rounded") << "OUT" << "" << 0 << "Sales#(0),0,2,2;Sales#N(0),0,0,0"
                                                          << "1,000.00";
    QTest::newRow("no register column: unrounded") << "OUT" << "null column" << 0 << ",0,2,2;,0,0,0" << "1,000.40";
    // A single row is locked like the first of two. There is no grand total to compare, which the
    // empty last value says.
    QTest::newRow("one row: both cells locked") << "OUT" << "one row" << 2 << "Sales#(2),0,2,2" << "";
}

// The template's rows keep their register column and rounding, no account.
void TstFrmMeterSale::fuelCharges()
{
    QFETCH(QString, sign);
    QFETCH(QString, setup);
    QFETCH(int, digits);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocInvSign = ? WHERE DocSName = 'FSP'"), {sign});
    // Both accounts are set to 5 so that the 0 expected in each row's data shows the fuel sale
    // taking no account from its template.
    c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowSAccID = 5, RowPAccID = 5, RowRoundOffValue = ?, RowRoundOffTo = "
                           "CASE WHEN RowSrNo = 2 THEN 'N' ELSE '' END, RowMethod = 'OTHER' WHERE TmplID = 1"),
            {digits});
    if (setup == u"null column") c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowSRCol = NULL WHERE TmplID = 1"));
    if (setup == u"one row") c_.exec(QStringLiteral("DELETE FROM ChargeTmpls WHERE TmplID = 1 AND RowSrNo = 2"));
    frmFSP* f = newFuel();
    QVERIFY(f);
    const ItemGridModel& IC = f->IC->model();
    QStringList shown;
    for (int r = 1; r <= IC.Rows(); ++r)
        shown << QStringList{IC.CellTag(r, 2), QString::number(IC.RowData(r)), QString::number(IC.CellLock(r, 1)),
                             QString::number(IC.CellLock(r, 2))}
                     .join(u',');
    QFETCH(QString, tags);
    QCOMPARE(shown.join(u';'), tags);
    QCOMPARE(IC.ColAlignment(0), 0);
    QCOMPARE(IC.ColAlignment(2), 6);
    QFETCH(QString, total);
    // Ends the case for the one-row template, whose grid has no second row to read a total from.
    if (total.isEmpty()) return;
    f->IG->model().setTextMatrix(1, cNarration, QStringLiteral("Diesel"));
    f->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("1"));
    f->IG->model().setTextMatrix(1, cRate, QStringLiteral("1000.4"));
    f->IG_BeforeRowChanged(1);
    f->IG_RowChanged(2);
    QCOMPARE(IC.TextMatrix(2, 2), total);
}

void TstFrmMeterSale::fuelLookUp_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("number");
    // party tag|name|address|category tag|text|consignee|previous|its tag|average
    QTest::addColumn<QString>("boxes");
    // A blank number empties the consignee, the previous reading with its tag and the average too,
    // while an unknown number below leaves the consignee alone.
    QTest::newRow("blank: emptied, the category's name too") << "" << " " << "||||||||";
    // Lower-case "mh12" finds MH12. The fill of invoice 10 brings reading 1200 and quantity 20.
    // The average stays "old": a look-up that finds a fill does not work the average out, leaving
    // the reading box or a line does.
    QTest::newRow("owned") << "owner 41" << "mh12" << "41|Asha Traders|1 Mill Road|52|Retail|Old cons|1200|20|old";
    // No address or category: their boxes emptied.
    QTest::newRow("owned, nothing but a name") << "owner 42" << "MH12" << "42|Ravi Stores||||Old cons|1200|20|old";
    QTest::newRow("owner gone: the type's default") << "owner 99, default 42" << "MH12"
                                                    << "42|Ravi Stores||||Old cons|1200|20|old";
    QTest::newRow("unknown: the type's default") << "default 42" << "KA01" << "42|Ravi Stores||||Old cons|||";
    // Not the first party by name, which may be a supplier: the invoice's own.
    QTest::newRow("unknown, no default: the buyer kept") << "" << "KA01"
                                                          << "41|Asha Traders|1 Mill Road|9|Seeded cat|Old cons|||";
}

// SetFlds on a saved invoice (the type's default party counts there too)
// whose boxes hold what was shown before.
void TstFrmMeterSale::fuelLookUp()
{
    QFETCH(QString, setup);
    QFETCH(QString, number);
    // A set-up can have several parts, each a word and an id: "owner" puts MH12 on file for that
    // party, and the other word sets the type's default party.
    for (const QString& part : setup.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const qint64 id = part.section(u' ', 1).toLongLong();
        if (part.startsWith(u"owner"))
            c_.exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (1, 'MH12', ?)"), {id});
        else
            c_.exec(QStringLiteral("UPDATE DOCMST SET DefPartyID = ? WHERE DocSName = 'FSP'"), {id});
    }
    // Invoice 10 is the earlier fill of MH12. Invoice 30, the one opened, is on another vehicle,
    // so the values found come from the number the case types and not from the opening.
    storeFuel({.id = 10, .curr = QStringLiteral("1200"), .quantity = QStringLiteral("20")});
    storeFuel({.id = 30, .vehicle = QStringLiteral("OTHER")});
    frmFSP* f = openFuel(30);
    QVERIFY(f);
    DocumentHeader& h = f->document()->header();
    h.consineeName = QStringLiteral("Old cons");
    h.priceCat = {QStringLiteral("9"), QStringLiteral("Seeded cat")};
    f->txtPrevReading->setText(QStringLiteral("old"));
    f->txtAverage->setText(QStringLiteral("old"));
    f->txtVechicleNo->setText(number);
    f->SetFlds();
    QFETCH(QString, boxes);
    QCOMPARE(QStringList({f->txtPartyName->Tag(), f->txtPartyName->text(), f->txtPartyAddress->text(),
                          f->txtPriceCat->Tag(), f->txtPriceCat->text(), f->txtConsinee->text(),
                          f->txtPrevReading->text(), tagText(f), f->txtAverage->text()})
                 .join(u'|'),
             boxes);
    // The box keeps the number as typed.
    QCOMPARE(f->txtVechicleNo->text(), number);
}

// Leaving the vehicle box of a saved invoice looks the number up as typed.
void TstFrmMeterSale::fuelLookUpOnLeavingTheBox()
{
    // The owner is 42 and the stored invoice is billed to 41, so the changed name shows that a
    // saved fuel sale does look the number up; the vehicle invoice does not.
    c_.exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (1, 'MH12', 42)"));
    storeFuel({.id = 30, .vehicle = QStringLiteral("OTHER")});
    frmFSP* f = openFuel(30);
    QVERIFY(f);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->txtVechicleNo->setFocus();
    f->txtVechicleNo->clear();
    QTest::keyClicks(f->txtVechicleNo, QStringLiteral("mh12"));
    f->txtCurrReading->setFocus();
    QCOMPARE(f->txtVechicleNo->text(), QStringLiteral("mh12"));
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Ravi Stores"));
    // The reading box: digits and one point.
    f->txtCurrReading->clear();
    // Typed one by one, the second point and the letter are dropped and the 3 after the point is
    // accepted, which leaves "1.23".
    QTest::keyClicks(f->txtCurrReading, QStringLiteral("1.2.3a"));
    QCOMPARE(f->txtCurrReading->text(), QStringLiteral("1.23"));
}

void TstFrmMeterSale::fuelAverage_data()
{
    // The current reading, the previous fill's reading and quantity; "-":
    // the box keeps its text.
    QTest::addColumn<QStringList>("fill");
    QTest::addColumn<QString>("average");
    // (1500 - 1200) / 20 is 15, written without fixed decimals; a third keeps fifteen digits. A
    // reading below the previous one is allowed and gives (1100 - 1200) / 20 = -5.
    QTest::newRow("the reading per unit of the fill before") << QStringList{"1500", "1200", "20"} << "15";
    QTest::newRow("a third, fifteen digits") << QStringList{"1201", "1200", "3"} << "0.333333333333333";
    QTest::newRow("current below the previous") << QStringList{"1100", "1200", "20"} << "-5";
    // A previous reading of 0 or none gives no average here, while MeterSale::average() counts an
    // empty one as 0. The quantity has to be above 0, so -2 gives none either.
    QTest::newRow("previous 0") << QStringList{"1500", "0", "20"} << "-";
    QTest::newRow("previous empty") << QStringList{"1500", "", "20"} << "-";
    QTest::newRow("quantity 0") << QStringList{"1500", "1200", "0"} << "-";
    QTest::newRow("quantity negative") << QStringList{"1500", "1200", "-2"} << "-";
}

// The rule, and the window's refresh as the reading box is left and a line.
void TstFrmMeterSale::fuelAverage()
{
    QFETCH(QStringList, fill);
    const QString current = fill.value(0), previous = fill.value(1), quantity = fill.value(2);
    QFETCH(QString, average);
    QCOMPARE(MeterSale::fillAverage(current, previous, quantity).value_or(QStringLiteral("-")), average);

    // An empty previous reading is stored as an empty text and not as NULL, the two being
    // different values in a variant.
    storeFuel({.id = 10, .curr = previous.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(previous), .quantity = quantity});
    frmFSP* f = newFuel();
    QVERIFY(f);
    f->txtVechicleNo->setText(QStringLiteral("MH12"));
    f->SetFlds();
    // The text is put in after the look-up and before the reading box is left, so "kept" at the
    // end means that neither refresh wrote to the box. Both ways are checked, since each can
    // happen without the other.
    f->txtAverage->setText(QStringLiteral("kept"));
    f->txtCurrReading->setText(current);
    f->txtCurrReading_LostFocus();
    QCOMPARE(f->txtAverage->text(), average == u"-" ? QStringLiteral("kept") : average);
    f->IG_RowChanged(2);
    QCOMPARE(f->txtAverage->text(), average == u"-" ? QStringLiteral("kept") : average);
}

void TstFrmMeterSale::fuelChecks_data()
{
    QTest::addColumn<QString>("stored");  // type and number of the other invoice
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("message");  // "": saved
    // Numbers are unique within their type: 7 is refused beside another fuel sale's 7 and accepted
    // beside a vehicle invoice's 7.
    QTest::newRow("the number taken in the type") << "FSP 7" << "7" << "41" << "This Item already exists.";
    QTest::newRow("the number of another type") << "PPSP 7" << "7" << "41" << "";
    QTest::newRow("no party") << "" << "7" << "" << "This field can not be empty.";
    QTest::newRow("no number") << "" << "" << "41" << "This field can not be empty.";
    // The duplicate check runs first and meets the other empty number.
    QTest::newRow("two empty numbers") << "FSP " << "" << "" << "This Item already exists.";
}

void TstFrmMeterSale::fuelChecks()
{
    QFETCH(QString, stored);
    // The other invoice is a header alone, which is enough for a number to be taken. Splitting
    // "FSP " gives the type and an empty number.
    if (!stored.isEmpty())
        c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocDate, "
                               "Version) VALUES (90, ?, '', ?, '', ?, 1)"),
                {stored.section(u' ', 0, 0), stored.section(u' ', 1), QDate(2026, 6, 1)});
    frmFSP* f = newFuel();
    QVERIFY(f);
    const qint64 id = f->docId();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QFETCH(QString, party);
    if (!party.isEmpty()) pick(f->txtPartyName, party, QStringLiteral("Asha Traders"));
    QFETCH(QString, number);
    // A letter is typed after the number, and the later check for the bare number shows that the
    // box did not take it.
    QTest::keyClicks(f->txtInvNo, number + QStringLiteral("x"));
    line(f, 1, QStringLiteral("1"), QString());
    QFETCH(QString, message);
    if (message.isEmpty()) {
        QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
        // Its own number again on the next save.
        frmFSP* g = openFuel(id);
        QVERIFY(g);
        // The second save has the invoice's own number in the table already. It must not count as
        // a duplicate of itself, and the version goes to 2.
        g->document()->setModified(true);
        QVERIFY2(save(g), qPrintable(env_->sink().boxes.value(0).text));
        QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocNo, Version FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}),
                 QStringList{"7|2"});
        return;
    }
    QVERIFY(!save(f));
    QCOMPARE(env_->sink().texts(), QStringList{message});
    if (message == u"This Item already exists.") {
        QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Dulicate Entry."));
        QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
        QCOMPARE(QApplication::focusWidget(), f->txtInvNo);
    } else {
        // The focus goes to the box at fault: the customer when no party was picked, otherwise the
        // number.
        QCOMPARE(QApplication::focusWidget(), party.isEmpty() ? static_cast<QWidget*>(f->txtPartyName) : f->txtInvNo);
    }
    QCOMPARE(f->txtInvNo->text(), number);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}).toInt(), 0);
}

// A new invoice as a user enters it, saved, opened and edited, saved again
// and printed: the header, the readings row, the vehicle, the lines and
// charges, no postings.
void TstFrmMeterSale::fuelEnteredSavedEditedPrinted()
{
    SystemDb::openReportsConnection();
    forms::PrintFormat format(c_, kFuel, QStringLiteral("{DocID}=<P0>"));
    const ovik::test::RecordingPrinter& printer = format.printer;
    frmFSP* f = newFuel();
    QVERIFY(f);
    const qint64 id = f->docId();
    QTest::keyClicks(f->txtInvNo, QStringLiteral("7"));
    // The number has blanks around it and one inside. The outer ones go and the letters become
    // capitals, so the readings row and the master both hold "MH 12".
    QTest::keyClicks(f->txtVechicleNo, QStringLiteral(" mh 12 "));
    f->txtVechicleNo_Validate();  // a vehicle new to the system: no buyer until one is picked
    QCOMPARE(f->txtPartyName->text(), QString());
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Asha Traders"));
    QTest::keyClicks(f->txtCurrReading, QStringLiteral("1500"));
    pick(f->txtTransMode, QStringLiteral("CASH"), QStringLiteral("CASH"));
    pick(f->txtLocation, QStringLiteral("3"), QStringLiteral("Pump One"));
    f->TabHead->setCurrentIndex(1);
    pick(f->txtConsinee, QStringLiteral("42"), QStringLiteral("Ravi Stores"));
    pick(f->txtChargeTmpl, QStringLiteral("1"), QStringLiteral("Standard"));
    // The quantity is typed with grouping and three decimals and is stored as 1250. At the picked
    // rate of 92.5 the line is 115625, the amount both charge rows show.
    line(f, 1, QStringLiteral("1,250.000"), QString());
    QCOMPARE(f->IG->model().TextMatrix(1, cUnit) + u'|' + f->IG->model().TextMatrix(1, cRate), QStringLiteral("Ltr|92.50"));
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));

    // The account is NULL because a fuel sale has none, and the consignee is stored by its id 42
    // with an empty name.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, Version, ChargeTmplID, "
                                       "CASE WHEN ACCID IS NULL THEN 'NULL' ELSE 'set' END, PartyID, DocPrcCatID, "
                                       "ConsineeID, ConsineeName, Destination FROM TAB_DOCHdr WHERE TABSrNo = ?"),
                    {id}),
             QStringList{"|7|||1|1|NULL|41|52|42||"});
    const QString readings = QStringLiteral("SELECT PrevReading, CurrReading, TransMode, VehicleNo, "
                                            "CASE WHEN Location IS NULL THEN 'NULL' ELSE Location END FROM TAB_PPSP "
                                            "WHERE DocID = ?");
    QCOMPARE(rowsOf(c_, readings, {id}), QStringList{"|1500|CASH|MH 12|NULL"});
    // With no vehicle on file the new one gets id 1; its owner is the customer picked.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TabSrNo, VehicleNo, OwnerID FROM TAB_Vehicles")), QStringList{"1|MH 12|41"});
    const QString lines = QStringLiteral("SELECT SrNo, ItemID, Quantity, Unit, Rate, InvSign, LocID FROM ColVals "
                                         "WHERE DocID = ? ORDER BY SrNo");
    QCOMPARE(rowsOf(c_, lines, {id}), QStringList{"1|7|1250|Ltr|92.5|OUT|3"});
    const QString charges = QStringLiteral("SELECT RowSrNo, RowType, ChargeValue, RegColName, RegSign, RoundOff, "
                                           "WChargeValue FROM DocCharges WHERE DocID = ? ORDER BY RowSrNo");
    QCOMPARE(rowsOf(c_, charges, {id}),
             (QStringList{"1|COLUMNTOTAL|115625|Sales|S|(0)|Rs. One lakh fifteen thousand six hundred twenty five Only",
                          "2|GRANDTOTAL|115625|Sales|S|N(1)|Rs. One lakh fifteen thousand six hundred twenty five Only"}));

    // Opened again: the vehicle changed to one new to the system, a second line.
    for (int pass = 0; pass < 2; ++pass) {
        frmFSP* g = openFuel(id);
        QVERIFY(g);
        QCOMPARE(g->txtInvNo->text(), QStringLiteral("7"));
        QCOMPARE(g->txtConsinee->text(), QStringLiteral("Ravi Stores"));
        g->txtVechicleNo->setText(QStringLiteral("KA01"));
        g->txtVechicleNo_Validate();
        line(g, 2, QString::number(10 + pass), QString());
        QVERIFY2(save(g), qPrintable(env_->sink().boxes.value(0).text));
    }
    QCOMPARE(rowsOf(c_, readings, {id}), QStringList{"|1500|CASH|KA01|NULL"});
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT VehicleNo, OwnerID FROM TAB_Vehicles ORDER BY TabSrNo")),
             (QStringList{"MH 12|41", "KA01|41"}));
    QCOMPARE(rowsOf(c_, lines, {id}), (QStringList{"1|7|1250|Ltr|92.5|OUT|3", "2|7|11|Ltr|92.5|OUT|3"}));
    // (1250 + 11) * 92.5 is 116642.5. The column total keeps the half, and the grand total is
    // rounded to 116643.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT ChargeValue FROM DocCharges WHERE DocID = ? ORDER BY RowSrNo"), {id}),
             (QStringList{"116642.5", "116643"}));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), QStringList{"3"});
    // Three saves leave one readings row and no posting at all.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_PPSP WHERE DocID = ?"), {id}).toInt(), 1);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCPST")).toInt(), 0);

    // Print: the question answered Yes stages the invoice, the type's format printed, closed.
    frmFSP* g = openFuel(id);
    QVERIFY(g);
    QPointer<frmFSP> alive(g);
    // Print saves first, and that save asks the question; the Yes stages the invoice, and the
    // format is printed afterwards. The two detail rows are its two lines, as there is no
    // discount.
    env_->sink().answers = {MsgResult::Yes};
    QTest::mouseClick(g->cmdPrint, Qt::LeftButton);
    QVERIFY(forms::closedSoon(alive));
    QCOMPARE(env_->sink().texts(), QStringList{"Do You want to take a print?"});
    QCOMPARE(cnReports().scalar(QStringLiteral("SELECT COUNT(*) FROM DocHeader WHERE DocID = ?"), {QString::number(id)}).toInt(),
             1);
    QCOMPARE(cnReports().scalar(QStringLiteral("SELECT COUNT(*) FROM DocDetail")).toInt(), 2);
    QCOMPARE(printer.printed.size(), 1);
    QCOMPARE(printer.printed[0].rptId, 4);
    QCOMPARE(printer.printed[0].selection, QStringLiteral("{DocID}=%1").arg(id));
}

void TstFrmMeterSale::fuelVehicles_data()
{
    QTest::addColumn<QString>("onFile");  // vehicles already kept: number:owner, ...
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");    // the vehicles after the save
    // A new number becomes a vehicle with id 1; a known one keeps its id 5 and passes from owner
    // 42 to the invoice's customer 41. Blanks and letter case do not make a second vehicle.
    QTest::newRow("the first vehicle") << "" << "mh12" << "1|MH12|41";
    QTest::newRow("a known number, re-owned") << "5:MH12:42" << " mh12" << "5|MH12|41";
    QTest::newRow("blank: no vehicle") << "" << "" << "";
}

void TstFrmMeterSale::fuelVehicles()
{
    QFETCH(QString, onFile);
    for (const QString& v : onFile.split(u',', Qt::SkipEmptyParts))
        c_.exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (?, ?, ?)"),
                {v.section(u':', 0, 0).toInt(), v.section(u':', 1, 1), v.section(u':', 2, 2).toInt()});
    frmFSP* f = newFuel();
    QVERIFY(f);
    QFETCH(QString, typed);
    f->txtVechicleNo->setText(typed);
    // The customer is picked on the window, and it is this pick and not the owner on file that
    // decides who owns the vehicle after the save.
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    f->txtInvNo->setText(QStringLiteral("3"));
    line(f, 1, QStringLiteral("1"), QString());
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    QFETCH(QString, kept);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TabSrNo, VehicleNo, OwnerID FROM TAB_Vehicles")).join(u';'), kept);
}

// No template: saved with template 0 and no charge rows.
void TstFrmMeterSale::fuelWithoutTemplate()
{
    // Set before the window opens, so the window starts without a template and its charge grid has
    // one empty row. That row must not be stored, as the count of charges shows.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefTmplID = 0 WHERE DocSName = 'FSP'"));
    frmFSP* f = newFuel();
    QVERIFY(f);
    const qint64 id = f->docId();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    f->txtInvNo->setText(QStringLiteral("3"));
    line(f, 1, QStringLiteral("2"), QString());
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT ChargeTmplID FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), QStringList{"0"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocCharges")).toInt(), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = ?"), {id}).toInt(), 1);
}

// A line refused part-way: nothing kept, the window open with its entries;
// the next Save goes through.
void TstFrmMeterSale::fuelFailedSaveKeepsNothing()
{
    frmFSP* f = newFuel();
    QVERIFY(f);
    f->txtVechicleNo->setText(QStringLiteral("KA09"));
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    f->txtInvNo->setText(QStringLiteral("3"));
    line(f, 1, QStringLiteral("1"), QString());
    line(f, 2, QStringLiteral("2"), QString());
    {
        // The guard lets the first line in and refuses the second, so there are rows to undo when
        // the error comes.
        ovik::documents::test::RefusingTrigger refuse(c_, false, 2);
        env_->sink().answers = {MsgResult::Yes};
        f->cmdSave_Click();
        // The wait lets posted events run. A window on its way to close would do so here, so being
        // visible afterwards means that it was not told to close.
        QTest::qWait(20);
        QVERIFY(f->isVisible());
    }
    // The answer Yes was waiting, and the question still did not come: it belongs after the
    // commit, which was never reached.
    QVERIFY(!env_->sink().texts().contains(QStringLiteral("Do You want to take a print?")));
    QVERIFY(!env_->sink().boxes.isEmpty());
    env_->sink().boxes.clear();
    for (const char* t : {"TAB_DOCHdr", "TAB_PPSP", "TAB_Vehicles", "ColVals", "DocCharges"})
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0);
    QCOMPARE(f->txtInvNo->text(), QStringLiteral("3"));
    QVERIFY(save(f));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals")).toInt(), 2);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Vehicles")).toInt(), 1);
}

void TstFrmMeterSale::fuelPrintQuestion_data()
{
    QTest::addColumn<MsgResult>("answer");
    QTest::newRow("no") << MsgResult::No;
    QTest::newRow("yes") << MsgResult::Yes;
}

// The question after the commit, no icon; Yes stages the invoice with the
// average and the location as shown.
void TstFrmMeterSale::fuelPrintQuestion()
{
    QFETCH(MsgResult, answer);
    SystemDb::openReportsConnection();
    // The earlier fill gives reading 1200 and quantity 20, so the average is (1500 - 1200) / 20 =
    // 15. This invoice's own quantity is 4 and would give 75.
    storeFuel({.id = 10, .curr = QStringLiteral("1200"), .quantity = QStringLiteral("20")});
    frmFSP* f = newFuel();
    QVERIFY(f);
    const qint64 id = f->docId();
    f->txtVechicleNo->setText(QStringLiteral("MH12"));
    // MH12 has a fill but is not on file as a vehicle, so the look-up brings the readings and no
    // buyer; the customer is picked after it.
    f->SetFlds();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    f->txtCurrReading->setText(QStringLiteral("1500"));
    // Called directly because the text was set by code, which does not move the focus; without the
    // call the average would still be empty when it is staged.
    f->txtCurrReading_LostFocus();
    f->txtInvNo->setText(QStringLiteral("3"));
    pick(f->txtLocation, QStringLiteral("3"), QStringLiteral("Pump One"));
    line(f, 1, QStringLiteral("4"), QString());
    QPointer<frmFSP> alive(f);
    env_->sink().answers = {answer};
    f->cmdSave_Click();
    QVERIFY(forms::closedSoon(alive));
    QCOMPARE(env_->sink().texts(), QStringList{"Do You want to take a print?"});
    QCOMPARE(env_->sink().boxes[0].buttons, MsgButtons::YesNo);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::None);
    const QStringList staged = rowsOf(cnReports(), QStringLiteral("SELECT DocID, PrevReading, CurrReading, VehicleNo, "
                                                                  "Average, Location FROM DocHeader"));
    if (answer == MsgResult::No) QCOMPARE(staged, QStringList());
    else QCOMPARE(staged, QStringList{QStringLiteral("%1|1200|1500|MH12|15|Pump One").arg(id)});
}

// The browser's New.
frmPOS* TstFrmMeterSale::newCounter()
{
    return forms::newAsTheBrowser<frmPOS>(c_, kCounter, kCounter, QStringLiteral("Counter sale"));
}

// The browser's Edit.
frmPOS* TstFrmMeterSale::openCounter(qint64 id)
{
    return forms::editAsTheBrowser<frmPOS>(kCounter, kCounter, QStringLiteral("Counter sale"), id);
}

// A stored invoice: header, readings row, an item line, a narration line
// without unit, the template's two charge rows, the postings.
void TstFrmMeterSale::storeCounter(qint64 id, int no)
{
    // The typed consignee, the terms and the version 2 are there to be found again after an edit.
    // The account in the header is 1, the same as in the header posting below.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, ConsineeID, ConsineeName, "
                           "ConsineeAddress, PaymentTerms, DeliveryTerms, DeliveredThru, Destination, WAmount, DueDate) "
                           "VALUES (?, 'POS', '', ?, '', '/', ?, 2, 1, 1, 41, 52, 42, 'typed', 'typed', 'terms', '', "
                           "'', '', '', ?)"),
            {id, QString::number(no), QDate(2026, 6, 1), QDate(2026, 6, 1)});
    // A counter sale shows no readings or vehicle. This row has them so that an edit can show that
    // it leaves them as they are.
    c_.exec(QStringLiteral("INSERT INTO TAB_PPSP (TABSrNo, DocID, PrevReading, CurrReading, InvTime, TransMode, VehicleNo, "
                           "Location, Average) VALUES (?, ?, '900', '1000', '14:05:09', 'CASH', 'MH12', 'Old', 5)"),
            {id, id});
    // 10 * 50 and one service at 150 make the 650 of the charges and postings. The service is
    // stored with quantity 4, which the opened window shows as 1.00.
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES ('POS', ?, 1, 7, 'Diesel', '', 10, 'Ltr', 50, 'OUT', 3, ''), "
                           "('POS', ?, 2, 8, 'Service', '', 4, '', 150, 'OUT', 3, '')"),
            {id, id});
    c_.exec(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, ChargeRate, RowType, ChargeValue, RegColName, "
                           "RegSign, RoundOff, WChargeValue) VALUES (?, 1, 1, 0, 'COLUMNTOTAL', 650, 'Sales', 'S', '', ''), "
                           "(?, 1, 2, 0, 'GRANDTOTAL', 650, 'Sales', 'S', 'N(1)', '')"),
            {id, id});
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES "
                           "('POS', ?, 0, '', 0, 'Grand Total', 650, 1, 'Dr', 'N', '', 'Sales', 'S'), "
                           "('POS', ?, 1, '', 7, '', 500, 2, 'Cr', 'N', '', 'Gross Amount', 'S'), "
                           "('POS', ?, 2, '', 8, '', 150, 2, 'Cr', 'N', '', 'Gross Amount', 'S')"),
            {id, id, id});
}

// Does not mark the document as changed; a case that edits a stored invoice does that itself.
void TstFrmMeterSale::line(frmPOS* f, int row, const QString& quantity, const QString& rate)
{
    forms::itemPicked(f, row, cNarration, QStringLiteral("7"), QStringLiteral("Diesel"));
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(row, cQuantity, quantity);
    if (!rate.isEmpty()) IG.setTextMatrix(row, cRate, rate);
}

// A new invoice of a type with its defaults; the window without tabs.
void TstFrmMeterSale::counterNewInvoice()
{
    frmPOS* f = newCounter();
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frmPOS"));
    // The number and the type: the browser's caption does not replace it.
    QCOMPARE(f->windowTitle(), QStringLiteral("/1 Adding record in (POS)"));
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("1|Cash"));
    QCOMPARE(f->txtLocation->Tag() + u'|' + f->txtLocation->text(), QStringLiteral("3|Pump One"));
    QCOMPARE(f->txtChargeTmpl->Tag() + u'|' + f->txtChargeTmpl->text(), QStringLiteral("1|Standard"));
    QCOMPARE(f->IG->model().Rows(), 5);
    QCOMPARE(f->IC->model().Rows(), 2);
    QCOMPARE(f->document()->header().version, 1);
    QCOMPARE(f->txtPartyName->text() + f->txtPriceCat->text() + f->txtConsinee->text(), QString());

    QVERIFY(f->TabHead->isHidden());
    QVERIFY(f->frHead[0]->isVisibleTo(f) && !f->frHead[1]->isVisibleTo(f));
    // The boxes are compared by their parent, since a widget can be visible and still sit on the
    // wrong page; the empty lists after them check what is shown.
    for (QWidget* w : {static_cast<QWidget*>(f->txtPriceCat), static_cast<QWidget*>(f->txtLocation),
                       static_cast<QWidget*>(f->txtHeaderAccount), static_cast<QWidget*>(f->cmdNewParty)})
        QCOMPARE(w->parentWidget(), f->frHead[0]);
    QVERIFY(f->IG->parentWidget() == f->Frame2 && f->IC->parentWidget() == f->Frame2 &&
            f->txtChargeTmpl->parentWidget() == f->Frame2);
    QCOMPARE(f->cmdNewParty->toolTip(), QStringLiteral("New Customer"));
    QCOMPARE(f->txtInvDate->objectName(), QStringLiteral("txtInvDate"));
    QCOMPARE(forms::shownOf(f, {f->txtGrandTotal, f->cmdNewItem, f->Text2, f->txtDueDate}), QStringList());
    QCOMPARE(forms::labelsNotShown(f, {"Invoice No", "Date", "Name", "Address", "Price Category", "Location",
                                       "Header Account", "Charge Template"}),
             QStringList());
    QVERIFY(f->cmdPrint->isVisibleTo(f));
    QCOMPARE(f->IG->model().RowHeightMin(), 275);
    QCOMPARE(f->IG->model().RowHeight(0), 400);
    QCOMPARE(f->IC->model().RowHeightMin(), 275);
    // Set Analysis Categories and the form's keys do nothing.
    QTest::mouseClick(f->cmdAnCats, Qt::LeftButton);
    // This key selects a tab in the fuel sale. Here the first page must stay the visible one.
    QTest::keyClick(f->txtPartyName, Qt::Key_2, Qt::ControlModifier);
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(f->frHead[0]->isVisibleTo(f));
}

// A stored invoice whose party and template are gone, one line on a
// location that is gone: the header still shows, every line loads.
void TstFrmMeterSale::counterSavedInvoice()
{
    storeCounter(20, 4);
    // The references are broken before the window opens: location 77, party 41 and template 1 then
    // have ids without a master.
    c_.exec(QStringLiteral("UPDATE ColVals SET LocID = 77 WHERE DocID = 20 AND SrNo = 1"));
    c_.exec(QStringLiteral("DELETE FROM TAB_Parties WHERE TabSrNo = 41"));
    c_.exec(QStringLiteral("DELETE FROM ChargeTmpls WHERE TmplID = 1"));
    c_.exec(QStringLiteral("DELETE FROM TAB_Charges WHERE TabSrNo = 1"));
    frmPOS* f = openCounter(20);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->windowTitle(), QStringLiteral("/4 Editing record in (POS)"));
    QCOMPARE(f->txtInvDate->date(), QDate(2026, 6, 1));
    // An id whose master is gone is kept with an empty name, here as well as for the template and
    // the location, so the link the invoice has is not lost by opening it.
    QCOMPARE(f->txtPartyName->Tag() + u'|' + f->txtPartyName->text(), QStringLiteral("41|"));
    QCOMPARE(f->txtConsinee->text() + u'|' + f->txtConAddress->text(), QStringLiteral("Ravi Stores|4 Hill Road"));
    QCOMPARE(f->txtPriceCat->Tag() + u'|' + f->txtPriceCat->text(), QStringLiteral("52|Retail"));
    QCOMPARE(f->txtChargeTmpl->Tag() + u'|' + f->txtChargeTmpl->text(), QStringLiteral("1|"));
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("1|Cash"));
    QCOMPARE(f->document()->header().version, 3);
    const ItemGridModel& IG = f->IG->model();
    QCOMPARE(IG.TextMatrix(1, cNarration) + u'|' + IG.TextMatrix(1, cAmount), QStringLiteral("Diesel|500.00"));
    // The first line's location is gone: the box stays empty.
    QCOMPARE(f->txtLocation->Tag() + u'|' + f->txtLocation->text(), QStringLiteral("77|"));
    QCOMPARE(IG.TextMatrix(2, cQuantity) + u'|' + IG.TextMatrix(2, cUnit), QStringLiteral("1.00|"));
    QCOMPARE(IG.CellLock(2, cUnit), 2);
    QCOMPARE(IG.CellLock(2, cQuantity), 2);
}

// The postings read back: the header's by SrNo 0, the lines' accounts and
// registers, the charges' accounts; the round-off and "A" rows unread.
// SetLists again lays the grids out anew, one row each.
void TstFrmMeterSale::counterPostingsRead()
{
    storeCounter(20, 4);
    // The stored postings are replaced by ones whose accounts differ from each other. The header's
    // becomes 6 while the header row still says 1, so the posting is seen to win.
    c_.exec(QStringLiteral("DELETE FROM ACCPST WHERE DocID = 20"));
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES "
                           "('POS', 20, 0, '', 0, '', 650, 6, 'Dr', 'N', '', 'Sales', 'S'), "
                           "('POS', 20, 1, '', 7, '', 500, 2, 'Cr', 'N', '', 'Gross Amount', 'S'), "
                           "('POS', 20, 2, '', 8, '', 150, 5, 'Cr', 'N', '', 'Gross Amount', 'S'), "
                           "('POS', 20, 2, 'V', 0, '', 0, 7, 'Cr', 'N', '', 'Sales', 'S'), "
                           "('POS', 20, 1, 'A', 0, '', 5, 3, 'Cr', 'N', '', '', 'S'), "
                           "('POS', 20, 999, '', 0, '', 0, 4, 'Cr', 'N', '', 'RoundOff', 'S')"));
    frmPOS* f = openCounter(20);
    QVERIFY(f);
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("6|Asha Traders"));
    const ItemGridModel& IG = f->IG->model();
    // Each line takes the account of the posting with its serial number, 2 and 5. The "V" posting
    // with serial 2 goes to charge row 2 as account 7, and the "A" row with serial 1 leaves charge
    // row 1 at 0.
    QCOMPARE(QStringLiteral("%1|%2|%3").arg(IG.RowData(1)).arg(IG.RowData(2)).arg(IG.CellTag(1, 0)),
             QStringLiteral("2|5|Gross Amount"));
    const ItemGridModel& IC = f->IC->model();
    QCOMPARE(IC.RowData(2), 7);
    QCOMPARE(IC.RowData(1), 0);

    const int cols = IG.Cols();
    f->SetLists();
    f->SetLists();
    QCOMPARE(IG.Cols(), cols);
    QCOMPARE(IG.ColName(cAmount), QStringLiteral("Amount"));
    // One data row each (the grid's Clear keeps that row's texts).
    QCOMPARE(IG.Rows(), 1);
    QCOMPARE(IG.CellTag(1, cNarration), QString());
    QCOMPARE(IC.Rows(), 1);
    QCOMPARE(IC.TextMatrix(0, 2), QStringLiteral("Amount"));
    QCOMPARE(IG.RowHeightMin(), 275);
}

// Leaving a line computes the line left; the charges follow.
void TstFrmMeterSale::counterLineMoves()
{
    frmPOS* f = newCounter();
    QVERIFY(f);
    ItemGridModel& IG = f->IG->model();
    // Three lines get a quantity equal to their row number at a rate of 10, and none is worked out
    // yet, because setting the texts is not leaving a line.
    for (int r : {3, 4, 5}) {
        IG.setTextMatrix(r, cNarration, QStringLiteral("Diesel"));
        IG.setTextMatrix(r, cQuantity, QString::number(r));
        IG.setTextMatrix(r, cRate, QStringLiteral("10"));
    }
    auto amounts = [&IG] {
        return IG.TextMatrix(3, cAmount) + u'|' + IG.TextMatrix(4, cAmount) + u'|' + IG.TextMatrix(5, cAmount);
    };
    f->IG_BeforeRowChanged(4);
    f->IG_RowChanged(5);
    QCOMPARE(amounts(), QStringLiteral("|40.00|"));
    f->IG_BeforeRowChanged(5);
    f->IG_RowChanged(4);
    QCOMPARE(amounts(), QStringLiteral("|40.00|50.00"));
    QCOMPARE(f->IC->model().TextMatrix(2, 2), QStringLiteral("90.00"));
    f->IG_BeforeRowChanged(3);
    f->IG_RowChanged(1);
    QCOMPARE(amounts(), QStringLiteral("30.00|40.00|50.00"));
    QCOMPARE(f->IC->model().TextMatrix(2, 2), QStringLiteral("120.00"));
}

// The unit list opens on a narration line too; the column look-up by name
// in braces.
void TstFrmMeterSale::counterUnitListAndColumns()
{
    frmPOS* f = newCounter();
    QVERIFY(f);
    ItemGridModel& IG = f->IG->model();
    IG.setCellTag(2, cNarration, QStringLiteral("8"));
    IG.setCellLock(2, cUnit, 2);
    picker_.requests.clear();
    // The unit cell is locked as on a narration line and the list still opens, with that line's
    // item 8. The request on the rate column opens none, so one is counted.
    f->IG_AutoListDemanded(2, cUnit);
    f->IG_AutoListDemanded(2, cRate);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strExtraFldName, QStringLiteral("UnitA"));
    QVERIFY2(picker_.requests[0].strQuery.contains(QStringLiteral("ItemID = '8' ")), qPrintable(picker_.requests[0].strQuery));
    QCOMPARE(picker_.requests[0].strFormName, QStringLiteral("frmPOS"));
    // A column is found by its name in braces, the way the template's formulas write it; the bare
    // name gives -1. The serial number is column 0, so 0 is a valid result and not a failure.
    QCOMPARE(f->GetColPos(QStringLiteral("Quantity")), -1);
    QCOMPARE(f->GetColPos(QStringLiteral("{Quantity}")), int(cQuantity));
    QCOMPARE(f->GetColPos(QStringLiteral("{SrNo}")), 0);
}

void TstFrmMeterSale::counterPartyFill_data()
{
    QTest::addColumn<qint64>("party");
    QTest::addColumn<int>("defAcc");
    QTest::addColumn<QString>("codes");     // DocDAccCode
    QTest::addColumn<QString>("account");   // tag|text
    QTest::addColumn<QString>("priceCat");  // tag|text
    // The order is the party's own account, then the type's default, then 0. The name is looked up
    // apart from the id: an account that is gone, one of a refused ledger type and a type without
    // account codes each give the id with an empty name.
    QTest::newRow("no account, a type without default") << qint64(42) << 0 << "SAC;" << "0|" << "|";
    QTest::newRow("no account: the type's") << qint64(42) << 1 << "SAC;" << "1|Cash" << "|";
    QTest::newRow("its own account and category") << qint64(41) << 1 << "SAC;" << "6|Asha Traders" << "52|Retail";
    QTest::newRow("no line codes: no name") << qint64(41) << 1 << "" << "6|" << "52|Retail";
    QTest::newRow("an account of a type the header refuses") << qint64(43) << 1 << "SAC;" << "8|" << "52|Retail";
    QTest::newRow("an account that is gone") << qint64(44) << 1 << "SAC;" << "77|" << "52|Retail";
}

// The party pick fills the price category and the header account only; the
// lines stay as they are.
void TstFrmMeterSale::counterPartyFill()
{
    QFETCH(qint64, party);
    QFETCH(int, defAcc);
    QFETCH(QString, codes);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = ?, DocDAccCode = ? WHERE DocSName = 'POS'"), {defAcc, codes});
    frmPOS* f = newCounter();
    QVERIFY(f);
    ItemGridModel& IG = f->IG->model();
    // The line is filled before the party is picked. Party 41 has a category with a rate of its
    // own for the item, and the unit and rate must still be what they were.
    IG.setTextMatrix(1, cUnit, QStringLiteral("Ltr"));
    IG.setTextMatrix(1, cRate, QStringLiteral("50"));
    pick(f->txtPartyName, QString::number(party), QStringLiteral("Someone"));
    QFETCH(QString, account);
    QFETCH(QString, priceCat);
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), account);
    QCOMPARE(f->txtPriceCat->Tag() + u'|' + f->txtPriceCat->text(), priceCat);
    QCOMPARE(IG.TextMatrix(1, cUnit) + u'|' + IG.TextMatrix(1, cRate), QStringLiteral("Ltr|50.00"));
    QCOMPARE(f->txtPartyAddress->text(),
             party == 41 ? QStringLiteral("1 Mill Road") : party == 42 ? QStringLiteral("4 Hill Road") : QString());
}

// A date whose prefix is the stored one gives the stored number back;
// another prefix numbers the document for it.
void TstFrmMeterSale::counterDateRenumbers()
{
    // With the prefix made from the month, June gives "06" and July "07". The stored prefix is set
    // to match its date of 1 June.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoPrefixType = 'AUTO', DocNoPrefix = 'MM' WHERE DocSName = 'POS'"));
    storeCounter(20, 4);
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET DocNoPrefix = '06' WHERE TABSrNo = 20"));
    frmPOS* f = openCounter(20);
    QVERIFY(f);
    QCOMPARE(f->txtDocNo->FullDocNo(), QStringLiteral("06/4"));
    f->txtInvDate->setDate(QDate(2026, 7, 10));
    // No July number exists, so the count starts at 1 for that prefix.
    QCOMPARE(f->txtDocNo->FullDocNo(), QStringLiteral("07/1"));
    f->txtInvDate->setDate(QDate(2026, 6, 20));
    // Back in June the invoice gets its own 4 again; being numbered like a new one it would come
    // out as 5.
    QCOMPARE(f->txtDocNo->FullDocNo(), QStringLiteral("06/4"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmMeterSale::counterChecks_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("lists");  // repair lists opened
    const QString account = QStringLiteral("Select account for Detail Narration.");
    // The check goes through the lines and opens a list for each one without an account. None is
    // answered here, so three lists give three messages, and the focus ends in the grid.
    QTest::newRow("three lines without accounts") << "no line accounts" << QStringList{account, account, account}
                                                  << "IG" << 3;
    QTest::newRow("a header account without id") << "account id 0" << QStringList{"This field can not be empty."}
                                                  << "txtHeaderAccount" << 0;
    // The name alone, no party picked: refused, not left to the database.
    QTest::newRow("a party name without id") << "party id empty" << QStringList{"This field can not be empty."}
                                             << "txtPartyName" << 0;
}

void TstFrmMeterSale::counterChecks()
{
    frmPOS* f = newCounter();
    QVERIFY(f);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QFETCH(QString, setup);
    // The lines are picked complete with their accounts, which a case then takes away; a line
    // without an item would fail for another reason.
    for (int r = 1; r <= 3; ++r) line(f, r, QStringLiteral("1"));
    ItemGridModel& IG = f->IG->model();
    if (setup == u"no line accounts")
        for (int r = 1; r <= 3; ++r) IG.setRowData(r, 0);
    // The id is taken away in the box while a name stays in it, the state in which the screen
    // looks right and nothing can be posted.
    if (setup == u"account id 0") {
        f->txtHeaderAccount->setTag(QStringLiteral("0"));
        f->txtHeaderAccount->setText(QStringLiteral("Cash"));
    }
    if (setup == u"party id empty") f->txtPartyName->setTag(QString());
    // The picks above have opened lists of their own. They are dropped here so that the count
    // holds the save's repair lists alone.
    picker_.requests.clear();
    QVERIFY(!save(f));
    QFETCH(QStringList, messages);
    QCOMPARE(env_->sink().texts(), messages);
    QFETCH(QString, focus);
    // The widget with the focus can be the edit box the grid places over a cell, so an answer
    // inside the grid is counted as the grid.
    QWidget* focused = QApplication::focusWidget();
    // The grid's edit box over the cell stands for the grid.
    if (focused && f->IG->isAncestorOf(focused)) focused = f->IG;
    QCOMPARE(focused ? focused->objectName() : QString(), focus);
    QFETCH(int, lists);
    QCOMPARE(picker_.requests.size(), lists);
    if (lists) {
        QCOMPARE(picker_.requests[0].strExtraFldName, QStringLiteral("Account"));
        QCOMPARE(picker_.requests[2].strDefValue, QStringLiteral("<Select Sales Account for - Diesel.>"));
    }
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
}

// Number 5 under two prefixes is two numbers; the same prefix again is refused.
void TstFrmMeterSale::counterNumbers()
{
    // With number and prefix both typed, a case can set any pair it likes; the control would
    // otherwise propose the next free number.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL', DocNoPrefixType = 'MANUAL' WHERE DocSName = 'POS'"));
    for (const char* prefix : {"A", "B", "A"}) {
        frmPOS* f = newCounter();
        QVERIFY(f);
        pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
        f->txtDocNo->setPrefix(QString::fromLatin1(prefix));
        f->txtDocNo->setDocNo(5);
        line(f, 1, QStringLiteral("1"));
        // The third round is told from the first by the two invoices already stored. The prefix is
        // compared as a string_view, because == on two char pointers would compare addresses.
        const bool again = prefix == std::string_view("A") &&
                           c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt() == 2;
        QCOMPARE(save(f), !again);
        if (again) {
            QCOMPARE(env_->sink().texts(), QStringList{"This Document Number already exists."});
            QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Dulicate Entry."));
        }
    }
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocNoPrefix, DocNo FROM TAB_DOCHdr ORDER BY DocNoPrefix")),
             (QStringList{"A|5", "B|5"}));
}

void TstFrmMeterSale::counterPostings_data()
{
    QTest::addColumn<int>("tmpl");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("postings");
    QTest::addColumn<int>("charges");  // DocCharges rows
    // The lines are 100 each. The discount is debited with 20, the tax credited with 9, and the
    // header debited with the grand total of 189: 189 + 20 = 100 + 100 + 9.
    QTest::newRow("discount and tax") << 2 << ""
                                      << QStringList{"|0|Dr|189|6|Sales|S", "|1|Cr|100|2|Gross Amount|S",
                                                     "|2|Cr|100|2|Gross Amount|S", "V|2|Dr|20|5|Discounts|S",
                                                     "V|3|Cr|9|7|Taxes|S"}
                                      << 4;
    // Template 3 has no grand total row, so the header posting takes what balances the others, 200
    // + 10 = 210, and has no register column to name.
    QTest::newRow("no grand total: the balance") << 3 << ""
                                                 << QStringList{"|0|Dr|210|6||S", "|1|Cr|100|2|Gross Amount|S",
                                                                "|2|Cr|100|2|Gross Amount|S", "V|2|Cr|10|7|Taxes|S"}
                                                 << 2;
    // With no discount the tax is 5 per cent of 200, which is 10, and the total 210. The
    // discount's charge row is stored with the rest, hence 4, but an amount of 0 is not posted.
    QTest::newRow("a charge of 0: its row, no posting") << 2 << "discount 0"
                                                        << QStringList{"|0|Dr|210|6|Sales|S", "|1|Cr|100|2|Gross Amount|S",
                                                                       "|2|Cr|100|2|Gross Amount|S", "V|3|Cr|10|7|Taxes|S"}
                                                        << 4;
    // Nothing but the two lines is left, so the header is debited with their 200.
    QTest::newRow("no template") << 0 << ""
                                 << QStringList{"|0|Dr|200|6||S", "|1|Cr|100|2|Gross Amount|S",
                                                "|2|Cr|100|2|Gross Amount|S"}
                                 << 0;
}

// Lines of 100 and 100 under a template; the postings balance, no round-off.
void TstFrmMeterSale::counterPostings()
{
    QFETCH(int, tmpl);
    QFETCH(QString, setup);
    if (setup == u"discount 0") c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowRate = 0 WHERE TmplID = 2 AND RowSrNo = 2"));
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefTmplID = ? WHERE DocSName = 'POS'"), {tmpl});
    frmPOS* f = newCounter();
    QVERIFY(f);
    const qint64 id = f->docId();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    // Two at the picked rate of 50 and four at a given 25 make two equal amounts from different
    // entries.
    line(f, 1, QStringLiteral("2"));
    line(f, 2, QStringLiteral("4"), QStringLiteral("25"));
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    QFETCH(QStringList, postings);
    QCOMPARE(postingsOf(c_, id), postings);
    // Debits less credits come to 0 in the database's own sum, whichever template is used. No row
    // for a round-off is among the expected postings.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT SUM(CASE WHEN AccSign = 'Dr' THEN Amount ELSE 0 END) - "
                                       "SUM(CASE WHEN AccSign = 'Cr' THEN Amount ELSE 0 END) FROM ACCPST WHERE DocID = ?"),
                    {id}),
             QStringList{"0"});
    QFETCH(int, charges);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocCharges WHERE DocID = ?"), {id}).toInt(), charges);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT ChargeTmplID FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}),
             QStringList{QString::number(tmpl)});
}

// A new invoice picked and entered, saved, opened and edited, saved again
// and printed; the readings row holds the time and location alone.
void TstFrmMeterSale::counterEnteredSavedEditedPrinted()
{
    forms::PrintFormat format(c_, kCounter, QStringLiteral("{DocID}=<P0>"));
    const ovik::test::RecordingPrinter& printer = format.printer;
    frmPOS* f = newCounter();
    QVERIFY(f);
    const qint64 id = f->docId();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("6|Asha Traders"));
    pick(f->txtChargeTmpl, QStringLiteral("2"), QStringLiteral("Discount and tax"));
    // 8 * 50 is 400. The template takes 10 per cent off, 40, and adds 5 per cent of the remaining
    // 360, 18, which makes 378.
    line(f, 1, QStringLiteral("8"));
    const ItemGridModel& IG = f->IG->model();
    // The pick leaves account 2 and "Sales" on the line, and the posting below is nevertheless
    // stored under "Gross Amount": the save names the lines' register itself.
    QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(IG.TextMatrix(1, cUnit), IG.TextMatrix(1, cRate)).arg(IG.RowData(1)).arg(IG.CellTag(1, 0)),
             QStringLiteral("Ltr|50.00|2|Sales"));
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    // The due date equals the invoice's date although the window shows no box for it, and the
    // amount in words is that of the grand total.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocSName, DocNo, ACCID, PartyID, DocPrcCatID, ChargeTmplID, "
                                       "CASE WHEN DueDate = DocDate THEN 'due on its date' ELSE 'other' END, "
                                       "WAmount FROM TAB_DOCHdr WHERE TABSrNo = ?"),
                    {id}),
             QStringList{"POS|1|6|41|52|2|due on its date|Rs. Three hundred seventy eight Only"});
    const QString readings = QStringLiteral("SELECT CASE WHEN PrevReading IS NULL AND CurrReading IS NULL AND VehicleNo "
                                            "IS NULL AND TransMode IS NULL THEN 'none' ELSE 'some' END, Location, "
                                            "CASE WHEN InvTime IS NULL THEN 'no time' ELSE 'time' END FROM TAB_PPSP "
                                            "WHERE DocID = ?");
    QCOMPARE(rowsOf(c_, readings, {id}), QStringList{"none|Pump One|time"});
    QCOMPARE(postingsOf(c_, id), (QStringList{"|0|Dr|378|6|Sales|S", "|1|Cr|400|2|Gross Amount|S",
                                              "V|2|Dr|40|5|Discounts|S", "V|3|Cr|18|7|Taxes|S"}));

    frmPOS* g = openCounter(id);
    QVERIFY(g);
    QCOMPARE(g->txtChargeTmpl->text(), QStringLiteral("Discount and tax"));
    // The quantity is changed in the model without leaving the line, so the save has to work the
    // amounts out anew: 1000 - 100 + 45 = 945.
    g->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("20"));
    g->document()->setModified(true);
    QVERIFY2(save(g), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(postingsOf(c_, id).value(0), QStringLiteral("|0|Dr|945|6|Sales|S"));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), QStringList{"2"});
    // The edit updates the readings row of the first save; a second row would make the count 2.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_PPSP WHERE DocID = ?"), {id}).toInt(), 1);

    g = openCounter(id);
    QVERIFY(g);
    QPointer<frmPOS> alive(g);
    QTest::mouseClick(g->cmdPrint, Qt::LeftButton);
    QVERIFY(forms::closedSoon(alive));
    // No message box came up at any point, so the counter sale prints without the question the
    // fuel sale asks.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(printer.printed.size(), 1);
    QCOMPARE(printer.printed[0].selection, QStringLiteral("{DocID}=%1").arg(id));
    QCOMPARE(printer.printed[0].ids, QList<qint32>{static_cast<qint32>(id)});
}

void TstFrmMeterSale::counterEditKeepsTheReadings_data()
{
    QTest::addColumn<bool>("rowThere");
    QTest::newRow("the readings row kept") << true;
    QTest::newRow("a missing row made") << false;
}

// An edit writes the time of the edit and the location shown, nothing else
// of the readings row, and keeps the header's type and texts.
void TstFrmMeterSale::counterEditKeepsTheReadings()
{
    QFETCH(bool, rowThere);
    storeCounter(20, 4);
    // Without the row the edit has nothing to update and must make one. The readings and the
    // vehicle are then NULL, as the window has no values for them.
    if (!rowThere) c_.exec(QStringLiteral("DELETE FROM TAB_PPSP WHERE DocID = 20"));
    frmPOS* f = openCounter(20);
    QVERIFY(f);
    // Location 9 replaces 3 on the window. The name goes to the readings row and the id to each
    // line, which the last check reads as 9 and 9.
    pick(f->txtLocation, QStringLiteral("9"), QStringLiteral("Yard"));
    f->document()->setModified(true);
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    // The window shows the consignee by its id, yet the typed name and address are stored again
    // unchanged. The version goes from 2 to 3.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocSName, ConsineeID, ConsineeName, ConsineeAddress, PaymentTerms, Version "
                                       "FROM TAB_DOCHdr WHERE TABSrNo = 20")),
             QStringList{"POS|42|typed|typed|terms|3"});
    const QStringList row = rowsOf(c_, QStringLiteral("SELECT PrevReading, CurrReading, TransMode, VehicleNo, Location, "
                                                      "InvTime FROM TAB_PPSP WHERE DocID = 20"));
    QCOMPARE(row.size(), 1);
    QCOMPARE(row[0].section(u'|', 0, 4), rowThere ? QStringLiteral("900|1000|CASH|MH12|Yard")
                                                  : QStringLiteral("NULL|NULL|NULL|NULL|Yard"));
    // The time is the sixth part of the row. It must be a proper time and another one than was
    // stored, for the edit writes its own.
    const QString time = row[0].section(u'|', 5);
    QVERIFY2(QTime::fromString(time, QStringLiteral("hh:mm:ss")).isValid() && time != u"14:05:09", qPrintable(time));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT LocID FROM ColVals WHERE DocID = 20 ORDER BY SrNo")),
             (QStringList{"9", "9"}));
}

// A charge row refused: nothing kept, the window open with its entries;
// the next Save goes through.
void TstFrmMeterSale::counterFailedSaveKeepsNothing()
{
    frmPOS* f = newCounter();
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    line(f, 1, QStringLiteral("2"));
    {
        // The guard lives for this one save; its trigger is gone before the second. Charges are
        // refused after header and lines have had their turn, so a partial save would leave traces
        // in the tables checked below.
        RefusedCharges refuse(c_);
        f->cmdSave_Click();
        // Gives a posted close the chance to run before the window is looked at.
        QTest::qWait(20);
        QVERIFY(f->isVisible());
    }
    QVERIFY(!env_->sink().boxes.isEmpty());
    env_->sink().boxes.clear();
    for (const char* t : {"TAB_DOCHdr", "TAB_PPSP", "ColVals", "ACCPST", "DocCharges"})
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0);
    // The entered quantity is still in the grid, and it is what the next save uses: the case
    // enters nothing again.
    QCOMPARE(f->IG->model().TextMatrix(1, cQuantity), QStringLiteral("2.00"));
    QVERIFY(save(f));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocCharges")).toInt(), 2);
}

// QTEST_MAIN supplies main() with a QApplication, which the widgets need. The class is declared in
// a source file and not in a header, so the generated moc code has to be included at the end,
// after the class.
QTEST_MAIN(TstFrmMeterSale)
#include "tst_frmmetersale.moc"
