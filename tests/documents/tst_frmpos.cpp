/*
 * Drives the counter sale window through opening, picking, line entry, saving, printing and
 * cancelling, then reads the database tables back to see what was kept. The fixture base supplies
 * the shared state: c_ is the database, env_ records message boxes and picker_ records the pick
 * lists asked for. A test changes masters by SQL first and opens the window afterwards, either
 * empty through openNew or on a document that store wrote. Lines are entered after the party is
 * picked, since the party brings the price category and the header account. Expected amounts
 * follow from the rates and templates that init inserts.
 */
#include "CatalogueBuilder.h"
#include "DocNo.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "PickBox.h"
#include "RecordingHooks.h"
#include "SaveFixture.h"
#include "SignedInForms.h"
#include "frmPOS.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
namespace forms = ovik::test;
using ovik::documents::test::postingsOf;
using ovik::documents::test::rowsOf;

namespace {

// Numbering starts at 1 because column 0 is the serial number, whose cell tag carries the line's
// register name. The positions are those GetColPos gives for the names in braces, such as 2 for
// {Quantity} here under the name cQuantity being 3 only if the layout says so.
enum Col { cNarration = 1, cBatch = 2, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6 };

// The SQL texts below spell the type out as 'POS', so a change here has to be made there as well.
const QString kType = QStringLiteral("POS");

// A charge row refused as it is written, on either backend.
class RefusedCharges {
public:
    // The trigger sits in the database, so it hits the inserts of the window under test and not
    // just those made through c_. It fires before the row is written, which makes a save fail
    // partway through.
    explicit RefusedCharges(const DbConn& c) : c_(c)
    {
        if (pg()) {
            // PostgreSQL triggers need a function to call. The destructor drops the trigger alone,
            // so OR REPLACE lets a second object be made while the function is still there.
            c_.exec(QStringLiteral("CREATE OR REPLACE FUNCTION fail_charge() RETURNS trigger AS $$ BEGIN "
                                   "RAISE EXCEPTION 'charge refused'; END $$ LANGUAGE plpgsql"));
            c_.exec(QStringLiteral("CREATE TRIGGER FailCharge BEFORE INSERT ON DocCharges FOR EACH ROW "
                                   "EXECUTE FUNCTION fail_charge()"));
        } else {
            // In SQLite, ABORT takes back the failing statement only and leaves the transaction
            // open, so rows written earlier in the save vanish only if the save itself rolls back.
            c_.exec(QStringLiteral("CREATE TRIGGER FailCharge BEFORE INSERT ON DocCharges "
                                   "BEGIN SELECT RAISE(ABORT, 'charge refused'); END"));
        }
    }
    // Ends the refusal with the enclosing scope, so a later save in the same test can succeed.
    // PostgreSQL names triggers per table and needs the ON part; SQLite takes the name alone.
    ~RefusedCharges()
    {
        c_.exec(pg() ? QStringLiteral("DROP TRIGGER FailCharge ON DocCharges") : QStringLiteral("DROP TRIGGER FailCharge"));
    }

private:
    bool pg() const { return c_.backend() == Backend::PostgreSQL; }
    DbConn c_;
};

}  // namespace

// The vehicle invoice without vehicle and readings, opened as the document
// browser opens a kind, on a type of its form kind: a new year's masters,
// template and accounts, one type of the kind, the windows' entries.
class TstFrmPOS : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    // QtTest recognises init and cleanup by name and runs them around each test function, and
    // around each row of a function with a _data partner. Data a test leaves behind is therefore
    // not something another may count on.
    void init();
    void cleanup();

    void newInvoice();
    void savedInvoice();
    void postingsRead();
    void lineMoves();
    void unitListAndColumns();
    void partyFill_data();
    void partyFill();
    void dateRenumbers();
    void checks_data();
    void checks();
    void numbers();
    void postings_data();
    void postings();
    void enteredSavedEditedPrinted();
    void editKeepsTheReadings_data();
    void editKeepsTheReadings();
    void failedSaveKeepsNothing();
    void commands();

private:
    // Callers check the returned pointer with QVERIFY themselves, because a failed QVERIFY inside
    // a helper would leave the helper and not the test.
    frmPOS* openNew();
    frmPOS* open(qint64 id);
    void store(qint64 id, int no);
    // Item 7 on line row at quantity, as the grid's item list leaves it.
    void line(frmPOS* f, int row, const QString& quantity, const QString& rate = {});
    // True when the save went through; tests of a refusal expect false and then look at the
    // recorded boxes.
    bool save(frmPOS* f) { return saveAndWait(f); }
};

// The order matters: openYear gives the tables, the inserts fill them, and startForms comes last
// so that the windows find complete masters.
void TstFrmPOS::init()
{
    openYear();
    // The one type of the kind, set up as the new year's vehicle invoice (by
    // hand: a copy of that type's row, which the builder cannot read).
    c_.exec(QStringLiteral(
        "INSERT INTO DOCMST (DocID, TXNType, FormType, DocSName, DocName, DocInvSign, DocAccSign, DocNoPrefixType, "
        "DocNoType, DocNoSuffixType, DocNoPrefix, DocNoSuffix, DocNoStart, DocNoSepChar, DocNoRenumber, DocEnable, "
        "DefTmplID, DefAccID, DocHAccCode, DocDAccCode, DefLocID) SELECT 91, TXNType, 'POS', 'POS', 'Counter sale', "
        "DocInvSign, DocAccSign, DocNoPrefixType, DocNoType, DocNoSuffixType, DocNoPrefix, DocNoSuffix, DocNoStart, "
        "DocNoSepChar, DocNoRenumber, DocEnable, DefTmplID, DefAccID, DocHAccCode, DocDAccCode, 3 FROM DOCMST "
        "WHERE DocSName = 'PPSP'"));
    // The item columns of POS are taken from PPSP, so the positions in Col hold as long as that
    // type's layout does.
    ovik::test::CatalogueBuilder(c_).columnsLike(QStringLiteral("POS"), QStringLiteral("PPSP"));
    // A failure here leaves init early, and QtTest then skips the test function instead of running
    // it on half a setup.
    QVERIFY(forms::grantDocTypes(c_, {kType}));
    // What the masters' windows add: customers with their accounts, a
    // price category, a location, an item and a narration, a tax account
    // and a template with a discount and a tax.
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'C', 1, 'Retail')"));
    // Account 6 is the customer's own ledger, 7 takes the tax postings, and 8 exists to be refused
    // as a header account. Account 1, shown as Cash, is not inserted here because the new year
    // already has it.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (6, '', 'Asha Traders', 'Asset', 'CR', 'N', 'ACTIVE', 'Sundry Debtors'), "
                           "(7, '', 'Output Tax', 'Liability', 'TX', 'N', 'ACTIVE', 'Duties & Taxes'), "
                           "(8, '', 'Commission', 'Liability', 'INCOME', 'N', 'ACTIVE', 'Indirect Incomes')"));
    // The four customers are the cases of partyFill: 41 is complete, 42 has neither price category
    // nor account, 43 points to an account the header refuses, and 44 points to account 77, which
    // no row has.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Asha Traders', '1 Mill Road', '', 52, 6), "
                           "(42, 'C', 'Ravi Stores', '4 Hill Road', '', 0, 0), "
                           "(43, 'C', 'Mohan & Co', '', '', 52, 8), "
                           "(44, 'C', 'Lost Ledger', '', '', 52, 77)"));
    // Location 3 is the type's default set above; 9 is the one an edit switches to.
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (3, 'Pump One'), (9, 'Yard')"));
    // Both entries post to account 2 on a sale. Entry 8 has NarrType N and stands for a line
    // without unit, which loads differently from the item line of entry 7.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol) VALUES "
                           "(7, 'Diesel', 'I', 2, 'Sales'), (8, 'Service', 'N', 2, 'Sales')"));
    // This is where the 50 per Ltr in the expected amounts comes from: picking item 7 for a
    // customer of category 52 fills the unit and the rate, so a quantity of 2 comes to 100.
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 52, 'Ltr', 50, 'Y')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus, SaleRoundOffAcc, PurRoundOffAcc) "
                           "VALUES (2, 'Discount and tax', 'ACTIVE', 4, 4), (3, 'Tax only', 'ACTIVE', 4, 4)"));
    // Template 2 on goods of 200 gives a discount of 20, a tax of 5 percent on the remaining 180,
    // which is 9, and a total of 189. Template 3 gives a tax of 10 and has no GRANDTOTAL row, so
    // the header posting must be worked out from the others. The rows with an account, 5 or 7, are
    // the ones that get a posting of their own.
    c_.exec(QStringLiteral(
        "INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, RowRoundOffTo, "
        "RowRoundOffValue, RowFormula, RowSRCol, RowPRCol, RowSAccID, RowPAccID) VALUES "
        "(2, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, '', 0, '{Amount}', 'Sales', 'Purchase', 0, 0), "
        "(2, 2, 'DISC', 'Discount', 'DISCOUNT', 'PERCENTAGE', 10, '', 0, '[GOODS]*[DISCRATE]/100', 'Discounts', '', 5, 0), "
        "(2, 3, 'TAX', 'Tax', 'TAX', 'PERCENTAGE', 5, '', 0, '([GOODS]-[DISC])*[TAXRATE]/100', 'Taxes', '', 7, 0), "
        "(2, 4, 'TOTAL', 'Grand Total', 'GRANDTOTAL', 'NONE', 0, 'N', 1, '[GOODS]-[DISC]+[TAX]', 'Sales', '', 0, 0), "
        "(3, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, '', 0, '{Amount}', 'Sales', 'Purchase', 0, 0), "
        "(3, 2, 'TAX', 'Tax', 'TAX', 'PERCENTAGE', 5, '', 0, '[GOODS]*[TAXRATE]/100', 'Taxes', '', 7, 0)"));
    startForms(QDate(2026, 6, 10));
}

void TstFrmPOS::cleanup()
{
    // QtTest runs this after a failed test too, so windows left open by an early return are closed
    // before the next one starts.
    closeForms();
}

// The browser's New.
frmPOS* TstFrmPOS::openNew()
{
    return forms::newAsTheBrowser<frmPOS>(c_, kType, kType, QStringLiteral("Counter sale"));
}

// The browser's Edit.
frmPOS* TstFrmPOS::open(qint64 id)
{
    return forms::editAsTheBrowser<frmPOS>(kType, kType, QStringLiteral("Counter sale"), id);
}

// A stored invoice: header, readings row, an item line, a narration line
// without unit, the template's two charge rows, the postings.
void TstFrmPOS::store(qint64 id, int no)
{
    // Version 2 is stored so that an edit can be told from a new invoice by its 3. The consignee
    // texts say 'typed' while ConsineeID points to party 42, which shows whether a text came from
    // this row or from the party master.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, ConsineeID, ConsineeName, "
                           "ConsineeAddress, PaymentTerms, DeliveryTerms, DeliveredThru, Destination, WAmount, DueDate) "
                           "VALUES (?, 'POS', '', ?, '', '/', ?, 2, 1, 1, 41, 52, 42, 'typed', 'typed', 'terms', '', "
                           "'', '', '', ?)"),
            {id, QString::number(no), QDate(2026, 6, 1), QDate(2026, 6, 1)});
    // The values differ from anything the window would write itself, so an overwritten column
    // shows up. The fixed time is the one an edit has to replace.
    c_.exec(QStringLiteral("INSERT INTO TAB_PPSP (TABSrNo, DocID, PrevReading, CurrReading, InvTime, TransMode, VehicleNo, "
                           "Location, Average) VALUES (?, ?, '900', '1000', '14:05:09', 'CASH', 'MH12', 'Old', 5)"),
            {id, id});
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES ('POS', ?, 1, 7, 'Diesel', '', 10, 'Ltr', 50, 'OUT', 3, ''), "
                           "('POS', ?, 2, 8, 'Service', '', 4, '', 150, 'OUT', 3, '')"),
            {id, id});
    c_.exec(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, ChargeRate, RowType, ChargeValue, RegColName, "
                           "RegSign, RoundOff, WChargeValue) VALUES (?, 1, 1, 0, 'COLUMNTOTAL', 650, 'Sales', 'S', '', ''), "
                           "(?, 1, 2, 0, 'GRANDTOTAL', 650, 'Sales', 'S', 'N(1)', '')"),
            {id, id});
    // SrNo 0 is the header's side and the lines follow from 1. The debit of 650 equals the credits
    // of 500 and 150.
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES "
                           "('POS', ?, 0, '', 0, 'Grand Total', 650, 1, 'Dr', 'N', '', 'Sales', 'S'), "
                           "('POS', ?, 1, '', 7, '', 500, 2, 'Cr', 'N', '', 'Gross Amount', 'S'), "
                           "('POS', ?, 2, '', 8, '', 150, 2, 'Cr', 'N', '', 'Gross Amount', 'S')"),
            {id, id, id});
}

void TstFrmPOS::line(frmPOS* f, int row, const QString& quantity, const QString& rate)
{
    // The pick comes first because it fills the unit and rate; the quantity and any explicit rate
    // are then written over what it left. With no rate given, the price list's 50 stands. The
    // callers pick party 41 beforehand, whose category holds that price.
    forms::itemPicked(f, row, cNarration, QStringLiteral("7"), QStringLiteral("Diesel"));
    ItemGridModel& IG = f->IG->model();
    // Writing cells does not by itself compute the amount; lineMoves shows it appearing when the
    // line is left.
    IG.setTextMatrix(row, cQuantity, quantity);
    if (!rate.isEmpty()) IG.setTextMatrix(row, cRate, rate);
}

// A new invoice of a type with its defaults; the window without tabs.
void TstFrmPOS::newInvoice()
{
    frmPOS* f = openNew();
    QVERIFY(f);
    // value(0) gives an empty box when the list has none, where an index of 0 would be out of
    // range while the failure text is built.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frmPOS"));
    // The number and the type: the browser's caption does not replace it.
    QCOMPARE(f->windowTitle(), QStringLiteral("/1 Adding record in (POS)"));
    // A pick box keeps the id in its tag and the name in its text. Joining them lets one
    // comparison catch an id without its name as well as a name without its id.
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("1|Cash"));
    QCOMPARE(f->txtLocation->Tag() + u'|' + f->txtLocation->text(), QStringLiteral("3|Pump One"));
    QCOMPARE(f->txtChargeTmpl->Tag() + u'|' + f->txtChargeTmpl->text(), QStringLiteral("1|Standard"));
    QCOMPARE(f->IG->model().Rows(), 5);
    QCOMPARE(f->IC->model().Rows(), 2);
    QCOMPARE(f->document()->header().version, 1);
    // The joined text is empty only if all three boxes are, so one comparison covers them.
    QCOMPARE(f->txtPartyName->text() + f->txtPriceCat->text() + f->txtConsinee->text(), QString());

    QVERIFY(f->TabHead->isHidden());
    // isVisibleTo asks whether the widget would show once the form does, so the result does not
    // hang on the window being on screen.
    QVERIFY(f->frHead[0]->isVisibleTo(f) && !f->frHead[1]->isVisibleTo(f));
    // With the tabs hidden, these controls are reachable only if they sit on the head frame that
    // stays in view.
    for (QWidget* w : {static_cast<QWidget*>(f->txtPriceCat), static_cast<QWidget*>(f->txtLocation),
                       static_cast<QWidget*>(f->txtHeaderAccount), static_cast<QWidget*>(f->cmdNewParty)})
        QCOMPARE(w->parentWidget(), f->frHead[0]);
    QVERIFY(f->IG->parentWidget() == f->Frame2 && f->IC->parentWidget() == f->Frame2 &&
            f->txtChargeTmpl->parentWidget() == f->Frame2);
    QCOMPARE(f->cmdNewParty->toolTip(), QStringLiteral("New Customer"));
    QCOMPARE(f->txtInvDate->objectName(), QStringLiteral("txtInvDate"));
    for (QWidget* hidden : {static_cast<QWidget*>(f->txtGrandTotal), static_cast<QWidget*>(f->cmdNewItem),
                            static_cast<QWidget*>(f->Text2), static_cast<QWidget*>(f->txtDueDate)})
        QVERIFY2(!hidden->isVisibleTo(f), qPrintable(hidden->objectName()));
    // Hidden labels are left out, so a caption that exists but is not shown counts as missing.
    QStringList labels;
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->isVisibleTo(f)) labels << l->text();
    for (const char* l : {"Invoice No", "Date", "Name", "Address", "Price Category", "Location", "Header Account",
                          "Charge Template"})
        QVERIFY2(labels.contains(QString::fromLatin1(l)), l);
    QVERIFY(f->cmdPrint->isVisibleTo(f));
    QCOMPARE(f->IG->model().RowHeightMin(), 275);
    QCOMPARE(f->IG->model().RowHeight(0), 400);
    QCOMPARE(f->IC->model().RowHeightMin(), 275);
    // Set Analysis Categories and the form's keys do nothing.
    QTest::mouseClick(f->cmdAnCats, Qt::LeftButton);
    QTest::keyClick(f->txtPartyName, Qt::Key_2, Qt::ControlModifier);
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(f->frHead[0]->isVisibleTo(f));
}

// A stored invoice whose party and template are gone, one line on a
// location that is gone: the header still shows, every line loads.
void TstFrmPOS::savedInvoice()
{
    store(20, 4);
    // The links are broken after storing, while the ids stay in the invoice: location 77, party 41
    // and template 1 then lead to no row.
    c_.exec(QStringLiteral("UPDATE ColVals SET LocID = 77 WHERE DocID = 20 AND SrNo = 1"));
    c_.exec(QStringLiteral("DELETE FROM TAB_Parties WHERE TabSrNo = 41"));
    c_.exec(QStringLiteral("DELETE FROM ChargeTmpls WHERE TmplID = 1"));
    c_.exec(QStringLiteral("DELETE FROM TAB_Charges WHERE TabSrNo = 1"));
    frmPOS* f = open(20);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->windowTitle(), QStringLiteral("/4 Editing record in (POS)"));
    QCOMPARE(f->txtInvDate->date(), QDate(2026, 6, 1));
    // An id whose row is gone stays in the tag beside an empty text, which keeps it apart from a
    // box where nothing was picked.
    QCOMPARE(f->txtPartyName->Tag() + u'|' + f->txtPartyName->text(), QStringLiteral("41|"));
    // Both texts come from party 42 in the master and not from the stored 'typed'.
    QCOMPARE(f->txtConsinee->text() + u'|' + f->txtConAddress->text(), QStringLiteral("Ravi Stores|4 Hill Road"));
    // The category comes from the invoice's own DocPrcCatID; it could not come through the party,
    // which was deleted.
    QCOMPARE(f->txtPriceCat->Tag() + u'|' + f->txtPriceCat->text(), QStringLiteral("52|Retail"));
    QCOMPARE(f->txtChargeTmpl->Tag() + u'|' + f->txtChargeTmpl->text(), QStringLiteral("1|"));
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("1|Cash"));
    // The stored version was 2, and opening for edit already counts it up to 3 in the document
    // held by the window.
    QCOMPARE(f->document()->header().version, 3);
    const ItemGridModel& IG = f->IG->model();
    // The stored line holds no amount in what store writes; 500.00 is worked out from 10 and 50.
    QCOMPARE(IG.TextMatrix(1, cNarration) + u'|' + IG.TextMatrix(1, cAmount), QStringLiteral("Diesel|500.00"));
    // The first line's location is gone: the box stays empty.
    QCOMPARE(f->txtLocation->Tag() + u'|' + f->txtLocation->text(), QStringLiteral("77|"));
    // The stored quantity of 4 gives way to 1.00 on a narration line, so its amount equals its
    // rate.
    QCOMPARE(IG.TextMatrix(2, cQuantity) + u'|' + IG.TextMatrix(2, cUnit), QStringLiteral("1.00|"));
    QCOMPARE(IG.CellLock(2, cUnit), 2);
    QCOMPARE(IG.CellLock(2, cQuantity), 2);
}

// The postings read back: the header's by SrNo 0, the lines' accounts and
// registers, the charges' accounts; the round-off and "A" rows unread.
// SetLists again lays the grids out anew, one row each.
void TstFrmPOS::postingsRead()
{
    store(20, 4);
    c_.exec(QStringLiteral("DELETE FROM ACCPST WHERE DocID = 20"));
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES "
                           "('POS', 20, 0, '', 0, '', 650, 6, 'Dr', 'N', '', 'Sales', 'S'), "
                           "('POS', 20, 1, '', 7, '', 500, 2, 'Cr', 'N', '', 'Gross Amount', 'S'), "
                           "('POS', 20, 2, '', 8, '', 150, 5, 'Cr', 'N', '', 'Gross Amount', 'S'), "
                           "('POS', 20, 2, 'V', 0, '', 0, 7, 'Cr', 'N', '', 'Sales', 'S'), "
                           "('POS', 20, 1, 'A', 0, '', 5, 3, 'Cr', 'N', '', '', 'S'), "
                           "('POS', 20, 999, '', 0, '', 0, 4, 'Cr', 'N', '', 'RoundOff', 'S')"));
    frmPOS* f = open(20);
    QVERIFY(f);
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("6|Asha Traders"));
    const ItemGridModel& IG = f->IG->model();
    // RowData holds the account a line posts to, and the tag of column 0 its register.
    QCOMPARE(QStringLiteral("%1|%2|%3").arg(IG.RowData(1)).arg(IG.RowData(2)).arg(IG.CellTag(1, 0)),
             QStringLiteral("2|5|Gross Amount"));
    const ItemGridModel& IC = f->IC->model();
    QCOMPARE(IC.RowData(2), 7);
    QCOMPARE(IC.RowData(1), 0);

    const int cols = IG.Cols();
    // Called twice because a set-up that added to the grid instead of starting over would double
    // its columns. IG refers to the same model throughout, so the checks below see the new layout.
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
void TstFrmPOS::lineMoves()
{
    frmPOS* f = openNew();
    QVERIFY(f);
    ItemGridModel& IG = f->IG->model();
    // Quantity r at rate 10 gives each line its own amount, 30, 40 or 50, so a result in the wrong
    // row is noticed.
    for (int r : {3, 4, 5}) {
        IG.setTextMatrix(r, cNarration, QStringLiteral("Diesel"));
        IG.setTextMatrix(r, cQuantity, QString::number(r));
        IG.setTextMatrix(r, cRate, QStringLiteral("10"));
    }
    auto amounts = [&IG] {
        return IG.TextMatrix(3, cAmount) + u'|' + IG.TextMatrix(4, cAmount) + u'|' + IG.TextMatrix(5, cAmount);
    };
    // The first call names the line being left and the second the line entered. Row 4 is computed
    // here; rows 3 and 5 stay empty although their cells are filled.
    f->IG_BeforeRowChanged(4);
    f->IG_RowChanged(5);
    QCOMPARE(amounts(), QStringLiteral("|40.00|"));
    f->IG_BeforeRowChanged(5);
    f->IG_RowChanged(4);
    QCOMPARE(amounts(), QStringLiteral("|40.00|50.00"));
    // Row 2 of the Standard template is its total and column 2 its amount: 40 and 50 make 90, and
    // row 3 later brings it to 120.
    QCOMPARE(f->IC->model().TextMatrix(2, 2), QStringLiteral("90.00"));
    f->IG_BeforeRowChanged(3);
    f->IG_RowChanged(1);
    QCOMPARE(amounts(), QStringLiteral("30.00|40.00|50.00"));
    QCOMPARE(f->IC->model().TextMatrix(2, 2), QStringLiteral("120.00"));
}

// The unit list opens on a narration line too; the column look-up by name
// in braces.
void TstFrmPOS::unitListAndColumns()
{
    frmPOS* f = openNew();
    QVERIFY(f);
    ItemGridModel& IG = f->IG->model();
    // The tag of the narration cell is the item's id, and the unit query below is built from it.
    // The lock is the one a loaded narration line carries.
    IG.setCellTag(2, cNarration, QStringLiteral("8"));
    IG.setCellLock(2, cUnit, 2);
    // Drops what opening the window may have asked for, so the count below belongs to the two
    // demands that follow.
    picker_.requests.clear();
    f->IG_AutoListDemanded(2, cUnit);
    f->IG_AutoListDemanded(2, cRate);
    // Two demands leave one request, the one for the unit column; the rate column opens no list.
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strExtraFldName, QStringLiteral("UnitA"));
    QVERIFY2(picker_.requests[0].strQuery.contains(QStringLiteral("ItemID = '8' ")), qPrintable(picker_.requests[0].strQuery));
    QCOMPARE(picker_.requests[0].strFormName, QStringLiteral("frmPOS"));
    // The name is found only in braces, the form in which template formulas write it, as in
    // {Amount}.
    QCOMPARE(f->GetColPos(QStringLiteral("Quantity")), -1);
    QCOMPARE(f->GetColPos(QStringLiteral("{Quantity}")), int(cQuantity));
    QCOMPARE(f->GetColPos(QStringLiteral("{SrNo}")), 0);
}

void TstFrmPOS::partyFill_data()
{
    QTest::addColumn<qint64>("party");
    QTest::addColumn<int>("defAcc");
    QTest::addColumn<QString>("codes");     // DocDAccCode
    QTest::addColumn<QString>("account");   // tag|text
    QTest::addColumn<QString>("priceCat");  // tag|text
    // QtTest checks that a value's type equals the column's, so the party needs qint64(42) and not
    // a plain int. In the expected texts "0|" is an id of zero and "|" is a box with no tag at
    // all.
    QTest::newRow("no account, a type without default") << qint64(42) << 0 << "SAC;" << "0|" << "|";
    QTest::newRow("no account: the type's") << qint64(42) << 1 << "SAC;" << "1|Cash" << "|";
    QTest::newRow("its own account and category") << qint64(41) << 1 << "SAC;" << "6|Asha Traders" << "52|Retail";
    QTest::newRow("no line codes: no name") << qint64(41) << 1 << "" << "6|" << "52|Retail";
    QTest::newRow("an account of a type the header refuses") << qint64(43) << 1 << "SAC;" << "8|" << "52|Retail";
    QTest::newRow("an account that is gone") << qint64(44) << 1 << "SAC;" << "77|" << "52|Retail";
}

// The party pick fills the price category and the header account only; the
// lines stay as they are.
void TstFrmPOS::partyFill()
{
    QFETCH(qint64, party);
    QFETCH(int, defAcc);
    QFETCH(QString, codes);
    // Done before the window opens, so that it meets the type with these defaults already in
    // place.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = ?, DocDAccCode = ? WHERE DocSName = 'POS'"), {defAcc, codes});
    frmPOS* f = openNew();
    QVERIFY(f);
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(1, cUnit, QStringLiteral("Ltr"));
    IG.setTextMatrix(1, cRate, QStringLiteral("50"));
    // The name handed over is a made-up one; account, category and address are looked up by the
    // id.
    pick(f->txtPartyName, QString::number(party), QStringLiteral("Someone"));
    QFETCH(QString, account);
    QFETCH(QString, priceCat);
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), account);
    QCOMPARE(f->txtPriceCat->Tag() + u'|' + f->txtPriceCat->text(), priceCat);
    // The rate reads 50.00 only because the grid formats it; the value is the 50 written before
    // the pick.
    QCOMPARE(IG.TextMatrix(1, cUnit) + u'|' + IG.TextMatrix(1, cRate), QStringLiteral("Ltr|50.00"));
    QCOMPARE(f->txtPartyAddress->text(),
             party == 41 ? QStringLiteral("1 Mill Road") : party == 42 ? QStringLiteral("4 Hill Road") : QString());
}

// A date whose prefix is the stored one gives the stored number back;
// another prefix numbers the document for it.
void TstFrmPOS::dateRenumbers()
{
    // With an automatic prefix of MM the month of the date becomes the prefix, 06 for June and 07
    // for July.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoPrefixType = 'AUTO', DocNoPrefix = 'MM' WHERE DocSName = 'POS'"));
    store(20, 4);
    // store leaves the prefix empty, so the June one is added to make the stored number 06/4.
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET DocNoPrefix = '06' WHERE TABSrNo = 20"));
    frmPOS* f = open(20);
    QVERIFY(f);
    QCOMPARE(f->txtDocNo->FullDocNo(), QStringLiteral("06/4"));
    f->txtInvDate->setDate(QDate(2026, 7, 10));
    // No invoice is stored under 07, so counting starts at 1.
    QCOMPARE(f->txtDocNo->FullDocNo(), QStringLiteral("07/1"));
    f->txtInvDate->setDate(QDate(2026, 6, 20));
    // Back in June the document regains its own 4 and does not take 5 as the next free number.
    QCOMPARE(f->txtDocNo->FullDocNo(), QStringLiteral("06/4"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmPOS::checks_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("lists");  // repair lists opened
    const QString account = QStringLiteral("Select account for Detail Narration.");
    // Each line is reported by itself, so three lines without account give three messages and open
    // three lists.
    QTest::newRow("three lines without accounts") << "no line accounts" << QStringList{account, account, account}
                                                  << "IG" << 3;
    QTest::newRow("a header account without id") << "account id 0" << QStringList{"This field can not be empty."}
                                                  << "txtHeaderAccount" << 0;
    // The name alone, no party picked: refused, not left to the database.
    QTest::newRow("a party name without id") << "party id empty" << QStringList{"This field can not be empty."}
                                             << "txtPartyName" << 0;
}

void TstFrmPOS::checks()
{
    frmPOS* f = openNew();
    QVERIFY(f);
    f->activateWindow();
    // Without an active window QApplication has no focus widget, and the focus check below would
    // compare an empty name.
    QVERIFY(QTest::qWaitForWindowActive(f));
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QFETCH(QString, setup);
    for (int r = 1; r <= 3; ++r) line(f, r, QStringLiteral("1"));
    ItemGridModel& IG = f->IG->model();
    // Picking the item gave each line account 2; 0 takes it away again and leaves the line
    // otherwise complete.
    if (setup == u"no line accounts")
        for (int r = 1; r <= 3; ++r) IG.setRowData(r, 0);
    // The name stays readable while the id is 0, which shows that the check goes by the tag and
    // not by the text.
    if (setup == u"account id 0") {
        f->txtHeaderAccount->setTag(QStringLiteral("0"));
        f->txtHeaderAccount->setText(QStringLiteral("Cash"));
    }
    if (setup == u"party id empty") f->txtPartyName->setTag(QString());
    // The picks above are over, so the requests counted later are those the save made.
    picker_.requests.clear();
    QVERIFY(!save(f));
    QFETCH(QStringList, messages);
    QCOMPARE(env_->sink().texts(), messages);
    QFETCH(QString, focus);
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
    // A refused check must come before any writing, so no header row may exist.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
}

// Number 5 under two prefixes is two numbers; the same prefix again is refused.
void TstFrmPOS::numbers()
{
    // Manual numbering leaves both prefix and number to the test.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL', DocNoPrefixType = 'MANUAL' WHERE DocSName = 'POS'"));
    for (const char* prefix : {"A", "B", "A"}) {
        frmPOS* f = openNew();
        QVERIFY(f);
        pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
        f->txtDocNo->setPrefix(QString::fromLatin1(prefix));
        f->txtDocNo->setDocNo(5);
        line(f, 1, QStringLiteral("1"));
        // string_view compares the characters where a plain comparison would compare pointers. Two
        // stored headers mark the third round: the first round with A finds none, so its save must
        // succeed.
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

void TstFrmPOS::postings_data()
{
    // A posting reads as charge type, SrNo, side, amount, account, register and register sign,
    // joined by bars.
    QTest::addColumn<int>("tmpl");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("postings");
    QTest::addColumn<int>("charges");  // DocCharges rows
    // Goods of 200 less 20 plus 9 give 189. The discount is a debit of its own, so 189 and 20
    // stand against 100, 100 and 9, which is 209 on both sides.
    QTest::newRow("discount and tax") << 2 << ""
                                      << QStringList{"|0|Dr|189|6|Sales|S", "|1|Cr|100|2|Gross Amount|S",
                                                     "|2|Cr|100|2|Gross Amount|S", "V|2|Dr|20|5|Discounts|S",
                                                     "V|3|Cr|9|7|Taxes|S"}
                                      << 4;
    // Without a total row the header takes what balances the rest, 200 and 10, and its register
    // stays empty.
    QTest::newRow("no grand total: the balance") << 3 << ""
                                                 << QStringList{"|0|Dr|210|6||S", "|1|Cr|100|2|Gross Amount|S",
                                                                "|2|Cr|100|2|Gross Amount|S", "V|2|Cr|10|7|Taxes|S"}
                                                 << 2;
    // With no discount the tax is 5 percent of the full 200. The discount still fills one of the 4
    // charge rows but gets no posting.
    QTest::newRow("a charge of 0: its row, no posting") << 2 << "discount 0"
                                                        << QStringList{"|0|Dr|210|6|Sales|S", "|1|Cr|100|2|Gross Amount|S",
                                                                       "|2|Cr|100|2|Gross Amount|S", "V|3|Cr|10|7|Taxes|S"}
                                                        << 4;
    QTest::newRow("no template") << 0 << ""
                                 << QStringList{"|0|Dr|200|6||S", "|1|Cr|100|2|Gross Amount|S",
                                                "|2|Cr|100|2|Gross Amount|S"}
                                 << 0;
}

// Lines of 100 and 100 under a template; the postings balance, no round-off.
void TstFrmPOS::postings()
{
    QFETCH(int, tmpl);
    QFETCH(QString, setup);
    if (setup == u"discount 0") c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowRate = 0 WHERE TmplID = 2 AND RowSrNo = 2"));
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefTmplID = ? WHERE DocSName = 'POS'"), {tmpl});
    frmPOS* f = openNew();
    QVERIFY(f);
    // A new invoice has its id before it is saved, and the checks after the save go by this copy
    // and not by the window.
    const qint64 id = f->docId();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    // Both lines come to 100 by different ways: 2 at the price list's 50, and 4 at the rate of 25
    // written over it.
    line(f, 1, QStringLiteral("2"));
    line(f, 2, QStringLiteral("4"), QStringLiteral("25"));
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    QFETCH(QStringList, postings);
    QCOMPARE(postingsOf(c_, id), postings);
    // Debits less credits, asked of the database, so the balance is proved apart from the expected
    // rows.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT SUM(CASE WHEN AccSign = 'Dr' THEN Amount ELSE 0 END) - "
                                       "SUM(CASE WHEN AccSign = 'Cr' THEN Amount ELSE 0 END) FROM ACCPST WHERE DocID = ?"),
                    {id}),
             QStringList{"0"});
    QFETCH(int, charges);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocCharges WHERE DocID = ?"), {id}).toInt(), charges);
    // Having no template is stored as 0; a NULL would come back from rowsOf as the text NULL and
    // fail.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT ChargeTmplID FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}),
             QStringList{QString::number(tmpl)});
}

// A new invoice picked and entered, saved, opened and edited, saved again
// and printed; the readings row holds the time and location alone.
void TstFrmPOS::enteredSavedEditedPrinted()
{
    // <P0> is the place for the document's id, so invoice 5 would be selected by {DocID}=5.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 4, DocRPTPrmName = '{DocID}=<P0>' WHERE DocSName = 'POS'"));
    ovik::test::RecordingPrinter printer;
    setDocumentPrinter(&printer);
    frmPOS* f = openNew();
    QVERIFY(f);
    const qint64 id = f->docId();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("6|Asha Traders"));
    pick(f->txtChargeTmpl, QStringLiteral("2"), QStringLiteral("Discount and tax"));
    line(f, 1, QStringLiteral("8"));
    const ItemGridModel& IG = f->IG->model();
    // The pick brings unit, rate, account and the narration's register, Sales. The posting made
    // from this line is filed under Gross Amount, and that is what a stored invoice puts in the
    // tag when it is opened.
    QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(IG.TextMatrix(1, cUnit), IG.TextMatrix(1, cRate)).arg(IG.RowData(1)).arg(IG.CellTag(1, 0)),
             QStringLiteral("Ltr|50.00|2|Sales"));
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    // 8 times 50 is 400, less 40, plus 5 percent of 360, which is 18: the 378 written out in
    // words. The window does not show a due date, so the invoice's own date is stored.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocSName, DocNo, ACCID, PartyID, DocPrcCatID, ChargeTmplID, "
                                       "CASE WHEN DueDate = DocDate THEN 'due on its date' ELSE 'other' END, "
                                       "WAmount FROM TAB_DOCHdr WHERE TABSrNo = ?"),
                    {id}),
             QStringList{"POS|1|6|41|52|2|due on its date|Rs. Three hundred seventy eight Only"});
    // The time of saving differs from run to run, so the query turns the values into words that
    // can be compared.
    const QString readings = QStringLiteral("SELECT CASE WHEN PrevReading IS NULL AND CurrReading IS NULL AND VehicleNo "
                                            "IS NULL AND TransMode IS NULL THEN 'none' ELSE 'some' END, Location, "
                                            "CASE WHEN InvTime IS NULL THEN 'no time' ELSE 'time' END FROM TAB_PPSP "
                                            "WHERE DocID = ?");
    QCOMPARE(rowsOf(c_, readings, {id}), QStringList{"none|Pump One|time"});
    QCOMPARE(postingsOf(c_, id), (QStringList{"|0|Dr|378|6|Sales|S", "|1|Cr|400|2|Gross Amount|S",
                                              "V|2|Dr|40|5|Discounts|S", "V|3|Cr|18|7|Taxes|S"}));

    frmPOS* g = open(id);
    QVERIFY(g);
    QCOMPARE(g->txtChargeTmpl->text(), QStringLiteral("Discount and tax"));
    g->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("20"));
    // The quantity went straight into the model and was not typed, so the document is marked as
    // changed by hand.
    g->document()->setModified(true);
    QVERIFY2(save(g), qPrintable(env_->sink().boxes.value(0).text));
    // 20 times 50 is 1000, less 100, plus 45, so the header posting is replaced by 945.
    QCOMPARE(postingsOf(c_, id).value(0), QStringLiteral("|0|Dr|945|6|Sales|S"));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), QStringList{"2"});
    // The second save must update the readings row and not add another for the same invoice.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_PPSP WHERE DocID = ?"), {id}).toInt(), 1);

    g = open(id);
    QVERIFY(g);
    // Becomes null when the window is deleted, which lets the wait below notice the closing
    // without touching a dead pointer.
    QPointer<frmPOS> alive(g);
    QTest::mouseClick(g->cmdPrint, Qt::LeftButton);
    // The result is kept so that the printer, a local object, is unset before a failed check can
    // leave the function.
    const bool closed = forms::closedSoon(alive);
    setDocumentPrinter(nullptr);
    QVERIFY(closed);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(printer.printed.size(), 1);
    QCOMPARE(printer.printed[0].selection, QStringLiteral("{DocID}=%1").arg(id));
    QCOMPARE(printer.printed[0].ids, QList<qint32>{static_cast<qint32>(id)});
}

void TstFrmPOS::editKeepsTheReadings_data()
{
    QTest::addColumn<bool>("rowThere");
    QTest::newRow("the readings row kept") << true;
    QTest::newRow("a missing row made") << false;
}

// An edit writes the time of the edit and the location shown, nothing else
// of the readings row, and keeps the header's type and texts.
void TstFrmPOS::editKeepsTheReadings()
{
    QFETCH(bool, rowThere);
    store(20, 4);
    // Without the row an update would change nothing, so the edit has to insert one, and the
    // columns it does not own stay NULL.
    if (!rowThere) c_.exec(QStringLiteral("DELETE FROM TAB_PPSP WHERE DocID = 20"));
    frmPOS* f = open(20);
    QVERIFY(f);
    pick(f->txtLocation, QStringLiteral("9"), QStringLiteral("Yard"));
    f->document()->setModified(true);
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    // The boxes show Ravi Stores from the master, yet the stored 'typed' texts survive the edit.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocSName, ConsineeID, ConsineeName, ConsineeAddress, PaymentTerms, Version "
                                       "FROM TAB_DOCHdr WHERE TABSrNo = 20")),
             QStringList{"POS|42|typed|typed|terms|3"});
    const QStringList row = rowsOf(c_, QStringLiteral("SELECT PrevReading, CurrReading, TransMode, VehicleNo, Location, "
                                                      "InvTime FROM TAB_PPSP WHERE DocID = 20"));
    QCOMPARE(row.size(), 1);
    QCOMPARE(row[0].section(u'|', 0, 4), rowThere ? QStringLiteral("900|1000|CASH|MH12|Yard")
                                                  : QStringLiteral("NULL|NULL|NULL|NULL|Yard"));
    const QString time = row[0].section(u'|', 5);
    // The time must parse and must differ from the one store wrote, which shows that the edit set
    // it.
    QVERIFY2(QTime::fromString(time, QStringLiteral("hh:mm:ss")).isValid() && time != u"14:05:09", qPrintable(time));
    // The window has one location for the whole invoice, so changing it changes both lines.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT LocID FROM ColVals WHERE DocID = 20 ORDER BY SrNo")),
             (QStringList{"9", "9"}));
}

// A charge row refused: nothing kept, the window open with its entries;
// the next Save goes through.
void TstFrmPOS::failedSaveKeepsNothing()
{
    frmPOS* f = openNew();
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    line(f, 1, QStringLiteral("2"));
    {
        // The inner block limits the refusal to the first save; its end drops the trigger before
        // the second.
        RefusedCharges refuse(c_);
        // The handler is called directly and events then run for a moment, so a window that closed
        // itself after the error would be noticed.
        f->cmdSave_Click();
        QTest::qWait(20);
        QVERIFY(f->isVisible());
    }
    QVERIFY(!env_->sink().boxes.isEmpty());
    env_->sink().boxes.clear();
    // Rows written before the refused one have to be gone too, hence the count over all five
    // tables.
    for (const char* t : {"TAB_DOCHdr", "TAB_PPSP", "ColVals", "ACCPST", "DocCharges"})
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0);
    QCOMPARE(f->IG->model().TextMatrix(1, cQuantity), QStringLiteral("2.00"));
    QVERIFY(save(f));
    // The Standard template has two rows, and both are inserted once the trigger is gone.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocCharges")).toInt(), 2);
}

// Print on a refused save prints nothing and keeps the window; Cancel of a
// new invoice drops its analysis values.
void TstFrmPOS::commands()
{
    // The type needs a report, or an empty print list would prove nothing about the refused save.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 4 WHERE DocSName = 'POS'"));
    ovik::test::RecordingPrinter printer;
    setDocumentPrinter(&printer);
    frmPOS* f = openNew();
    QVERIFY(f);
    const qint64 id = f->docId();
    QPointer<frmPOS> alive(f);
    // Print saves first, and with no party picked that save is refused with the one message
    // checked below.
    QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
    QTest::qWait(20);
    setDocumentPrinter(nullptr);
    QVERIFY(alive && alive->isVisible());
    QVERIFY(printer.printed.isEmpty());
    QCOMPARE(env_->sink().texts(), QStringList{"This field can not be empty."});
    env_->sink().boxes.clear();

    // The value is stored under the id of an invoice that was never saved, so only Cancel is left
    // to remove it.
    addAnalysisValue(id);
    f->cmdCancel_Click();
    // The window may be deleted after the handler returns, so the test waits for that before it
    // counts the values.
    QVERIFY(forms::deletedSoon(alive));
    QCOMPARE(analysisValues(id), 0);
}

// Makes main with the application object the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstFrmPOS)
#include "tst_frmpos.moc"
