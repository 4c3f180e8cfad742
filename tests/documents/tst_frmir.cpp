/*
 * Drives the purchase invoice window as a user would and checks both what it shows and what it
 * leaves in the database. Each test starts from masters seeded by init(), opens a window through
 * open(), fills it through queued list answers and key presses, then reads the widgets, the
 * recorded messages or the tables. The database connection, the message sink and the list picker
 * are shared state from the base fixture, so answers must be queued before the action that asks
 * for them. Ids and prices are picked so that sales and purchase values differ, which makes a
 * value taken from the wrong side visible. Saved postings are compared as whole rows, with debits
 * equal to credits.
 */
#include "DocNo.h"
#include "FormFixture.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "LinePicks.h"
#include "Locks.h"
#include "Masters.h"
#include "RecordStore.h"
#include "RecordingHooks.h"
#include "Session.h"
#include "dlgParty.h"
#include "PickBox.h"
#include "SaveFixture.h"
#include "SignedInForms.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
namespace forms = ovik::test;
namespace saved = ovik::documents::test;
using forms::Answer;

namespace {

// Stands in for the settlement of stock and keeps the lines it is handed. It lets every line
// through, so no test is stopped by a refusal, and its two pending calls do nothing, so a save or
// cancel leaves no trace through it.
class RecordingSettlement : public StockSettlement {
public:
    bool allowed(const SettlementLine& line) override
    {
        asked << line;
        return true;
    }
    void offer(const SettlementLine& line) override { offers << line; }
    void writePending(const DbConn&, qint64, const LineKeys&) override {}
    void discardPending(qint64) override {}
    QList<SettlementLine> asked, offers;
};

// The seeded purchase type's line columns.
enum Col { cNarration = 1, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6 };

// Expected in the window titles and the caption label, and also handed to openForm(), so both uses
// change together.
const QString kTypeName = QStringLiteral("Purchase invoice (invoice received)");

}  // namespace

// The purchase invoice's window over the seeded "IR" type, opened as the
// document browser opens it: what it shows, what its picks fill from the
// purchase side, its keys.
class TstFrmIR : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() and cleanup() around every test function and around every data row, so
    // no row sees what an earlier one stored.
    void init();
    void cleanup();

    void newInvoice();
    void newInvoiceThroughTheBrowser();
    void storedInvoiceReopens_data();
    void storedInvoiceReopens();
    void itemPicked_data();
    void itemPicked();
    void supplierPicked_data();
    void supplierPicked();
    void supplierWithoutARowClearsTheAccountName();
    void purchaseChargesAndTotals();
    void settlementAgainstReceivedChallans();
    void tabKeys_data();
    void tabKeys();
    void creditDaysKeys();
    void headerChecks_data();
    void headerChecks();
    void linesWithoutAccounts();
    void chargeRepairs_data();
    void chargeRepairs();
    void saveReopenEditSave();
    void chargeRewriteMovesItsChargePosting();
    void printAfterARefusedSave();
    void cancelOfASavedInvoiceDeletesNothing();
    void newSupplierByTwoUsers_data();
    void newSupplierByTwoUsers();

private:
    // With add true the id is the one a new invoice will be saved under, 5 throughout these tests.
    // With add false it must name a stored header row.
    frmIR* open(qint64 id, bool add = true);
    // Returns a bool instead of checking inside, because a failed QVERIFY in a helper only leaves
    // the helper. Callers wrap the call in QVERIFY so that the test itself stops.
    bool saveNewInvoice();
    // The answers in more serve the lists the pick itself opens after the item's own, in the order
    // they are asked. Left empty, those lists count as cancelled.
    void pickItem(frmIR* f, int Row, const QString& key, const QString& name, const QList<Answer>& more = {});
    // Counts the locks of all users and all tables, so an expected number must include locks a
    // test takes for someone else.
    int locks() const { return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(); }

    // Adds up the rows of header, extension, lines, postings and charges. One number is enough to
    // show that nothing was written or deleted, but it does not notice a changed value, nor the
    // analysis category rows.
    int savedRows() const
    {
        int n = 0;
        for (const char* t : {"TAB_DOCHdr", "TAB_IR", "ColVals", "ACCPST", "DocCharges"})
            n += c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt();
        return n;
    }

    // A member and not a local, so it outlives every window that may print through it. cleanup()
    // uninstalls it before emptying its list.
    ovik::test::RecordingPrinter printer_;
    // One entry per supplier dialog: its title and type text joined by a bar, then the id it was
    // opened with.
    QList<QPair<QString, qint64>> dialogs_;
    std::function<void()> inDialog_;  // what happens while a dialog is open
};

void TstFrmIR::init()
{
    // Must come first: the UPDATE below changes the existing IR row of DOCMST, and without that
    // row it would quietly change nothing.
    openYear();
    // The template's own purchase type, with defaults and the ledger types
    // of its header (supplier, cash) and its lines (purchase, expense).
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 11, DefLocID = 21, DefTmplID = 31, DocHAccCode = 'SR;C;', "
                           "DocDAccCode = 'PAC;E;' WHERE DocSName = 'IR'"));
    // A failure here makes Qt Test skip the test function, so no test runs without the right to
    // open the type.
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("IR")}));
    // Accounts 11 and 12 fit the header's ledger types, 403 and 404 those of the lines. Account
    // 401 is an income account that fits neither, which is what lets item 10 show a refused
    // purchase account.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (11, 'Cash A/c', 'Cash'), "
                           "(12, 'Bolt Makers', 'Supplier'), (401, 'Sales A/c', 'Income'), "
                           "(403, 'Purchases', 'Purchase Account'), (404, 'Carriage', 'Expense')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (21, 'Godown')"));
    // The two suppliers differ where the pick has a choice to make: 41 has its own account 12 and
    // 30 credit days, 42 has account 0 and 7 days. Both bring price category 52, the one all the
    // rates below belong to.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, PrcCatID, AccID, CreditDays) "
                           "VALUES (41, 'S', 'Bolt Makers', '2 Dock Street', 52, 12, 30), "
                           "(42, 'S', 'Nut House', '3 Quay', 52, 0, 7)"));
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'S', 1, 'Wholesale')"));
    // Each item's sales columns differ from its purchase ones.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol, PAccID, PRegCol) VALUES "
                           "(7, 'Bolt', 'I', 401, 'VAT 4%', 403, 'Input VAT'), "
                           "(8, 'Carriage note', 'N', 401, 'VAT 4%', 404, 'Freight In'), "
                           "(9, 'Nut', 'I', 401, 'VAT 4%', NULL, NULL), "
                           "(10, 'Washer', 'I', 403, 'VAT 4%', 401, 'Input VAT')"));
    // A Bolt at 2.50 makes 40 of them exactly 100.00, the goods value most totals start from. The
    // carriage note has the unit Job here, yet its line must show no unit because item 8 is a
    // narration.
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 52, 'Nos', 2.5, 'Y'), (8, 52, 'Job', 100, 'Y'), (9, 52, 'Box', 5, 'Y'), "
                           "(10, 52, 'Nos', 1, 'Y')"));
    // After the new year's columns "Sales" and "Purchase".
    c_.exec(QStringLiteral("INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName) VALUES ('Sales', 2, 'VAT 4%'), "
                           "('Purchase', 2, 'Input VAT')"));
    // A template with both sides' columns: the goods, a tax, the total.
    c_.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (31, 'Purchases 4%', "
                           "'ACTIVE')"));
    // Row 2 takes 4 percent of the goods, so goods of 100 give 4 and a total of 104. Its sales and
    // purchase sides carry different columns and accounts, 301 against 302, so a charge filled
    // from the sales side fails the tests.
    c_.exec(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, "
                           "RowRoundOffTo, RowRoundOffValue, RowFormula, RowSRCol, RowPRCol, RowSAccID, RowPAccID) VALUES "
                           "(31, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, '', 0, '{Amount}', NULL, NULL, 0, 0), "
                           "(31, 2, 'VAT', 'VAT', 'TAX', 'PERCENTAGE', 4, 'N', 2, '[GOODS]*[VATRATE]/100', 'VAT 4%', "
                           "'Input VAT', 301, 302), "
                           "(31, 3, 'TOTAL', 'Total', 'GRANDTOTAL', 'NONE', 0, '', 0, '[GOODS]+[VAT]', NULL, NULL, 0, 0)"));

    // This is the day a new invoice is dated, and due dates are counted from it: 30 credit days
    // lead to 10 May 2026, 7 days to 17 April.
    startForms(QDate(2026, 4, 10));
}

void TstFrmIR::cleanup()
{
    // The runner a test installs captures the test object and its dialog state, so it goes before
    // that state is cleared.
    shell::setDialogRunner({});
    setDocumentPrinter(nullptr);
    printer_.printed.clear();
    dialogs_.clear();
    inDialog_ = {};
    // The recording settlement is a local of its test and is gone by now. Its pointer has to be
    // dropped before closeForms(), so that nothing run while windows close can reach it.
    installStockSettlement(nullptr);
    closeForms();
}

frmIR* TstFrmIR::open(qint64 id, bool add)
{
    return forms::openForm<frmIR>(QStringLiteral("IR"), QStringLiteral("IR"), kTypeName, id, add);
}

// The item's answer goes in front of the others because its list is the first one asked. Swapping
// them would hand the item's list an account.
void TstFrmIR::pickItem(frmIR* f, int Row, const QString& key, const QString& name, const QList<Answer>& more)
{
    listKeyInCell(f->IG, Row, cNarration, QList<Answer>{{key, name}} + more);
}

void TstFrmIR::newInvoice()
{
    frmIR* f = open(5);
    QVERIFY(f);
    // Most tests repeat this check so that a failure prints the message the window raised.
    // value(0) gives a default box on an empty list, where an index would assert.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frmIR"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to ") + kTypeName + QStringLiteral(" ..."));
    QCOMPARE(f->lblDocCaption->text(), kTypeName);
    QStringList labels;
    // findChildren searches the whole widget tree, so a label is found on whichever tab page it
    // sits, shown or not.
    for (const QLabel* l : f->findChildren<QLabel*>()) labels << l->text();
    for (const char* t : {"Invoice No", "Date", "Grand Total", "Contact Person", "Credit Days", "Due Date",
                          "Delivery Address", "Payment Terms", "Delivery Terms", "Mode of Delivery", "Destination",
                          "Price Category", "Location", "Charge Template"})
        QVERIFY2(labels.contains(QString::fromLatin1(t)), t);

    // The supplier's page first, shown.
    const QStringList captions{"Supplier Details", "Consinee Details", "Other Details", "Custom Fields"};
    const QStringList keys{"SupplierDetails", "ConsineeDetails", "OtherDetails", "CustomFields"};
    QCOMPARE(f->TabHead->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f->TabHead->tabText(i), captions[i]);
        QCOMPARE(f->TabHead->tabData(i).toString(), keys[i]);
    }
    QCOMPARE(f->TabHead->currentIndex(), 0);
    // isVisible() is true only when every parent is shown as well, so this also proves that the
    // window itself is up.
    QVERIFY(f->frHead[0]->isVisible());
    QVERIFY(!f->frHead[1]->isVisible());

    // The number, the dates, the type's defaults by name, five lines.
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 4, 10));
    // No supplier is picked yet, so there are no credit days to add and the due date equals the
    // invoice date.
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Cash A/c"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("11"));
    QCOMPARE(f->txtLocation->text(), QStringLiteral("Godown"));
    QCOMPARE(f->txtLocation->Tag(), QStringLiteral("21"));
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Purchases 4%"));
    QCOMPARE(f->txtChargeTmpl->Tag(), QStringLiteral("31"));
    QCOMPARE(f->IG->Rows(), 5);
    QCOMPARE(f->IG->ColName(cNarration), QStringLiteral("Narration"));
    // The header holds the version the next save will write. A new invoice starts at 1, and one
    // stored with version 2 comes back with 3 in storedInvoiceReopens().
    QCOMPARE(f->document()->header().version, 1);
    // Filling in the type's defaults must not count as an edit by the user.
    QVERIFY(!f->document()->modified());

    // The charge rows take the template's purchase columns.
    QCOMPARE(f->IC->Rows(), 3);
    // The tag joins the register column, a "#" and the template's rounding: Input VAT, then N with
    // 2 in brackets. chargeRepairs() relies on this shape when it takes the column away and leaves
    // the rounding.
    QCOMPARE(f->IC->CellTag(2, 2), QStringLiteral("Input VAT#N(2)"));
    QCOMPARE(f->IC->RowData(2), 302);

    // The contact person's box is filled by nothing.
    QVERIFY(f->Text2->text().isEmpty());
    QVERIFY(f->Text2->isReadOnly());
    QCOMPARE(f->grCustom->IncludeString(), QStringLiteral("IR"));
    QCOMPARE(f->grCustom->TabName(), QStringLiteral("IR"));
    // Stays 0 until an extension row exists for the document. The stored invoice further down
    // shows the id of its TAB_IR row, 3.
    QCOMPARE(f->grCustom->TabSrNo(), 0);
    QCOMPARE(f->cmdSave->text(), QStringLiteral("&Save"));
    QCOMPARE(f->cmdPrint->text(), QStringLiteral("&Print"));
    QCOMPARE(f->cmdCancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(f->cmdAnCats->text(), QStringLiteral("Set &Analysis Categories"));
    QCOMPARE(f->cmdNewItem->text(), QStringLiteral("New Item..."));
    QVERIFY(f->cmdNewParty);
    QVERIFY(f->cmdSave->isEnabled());
    QVERIFY(f->cmdPrint->isEnabled());
}

// As a new user would: Transactions, the purchase type, New; closing frees
// what the browser held.
void TstFrmIR::newInvoiceThroughTheBrowser()
{
    // The browser window w is deleted by the test at the end, while the invoice window f has to
    // delete itself when closed.
    const auto [w, f] = forms::newThroughTheBrowser<frmIR>(QStringLiteral("IR"));
    QVERIFY(w);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to ") + kTypeName + QStringLiteral(" ..."));
    QCOMPARE(f->TabHead->tabText(0), QStringLiteral("Supplier Details"));
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    QCOMPARE(f->IG->Rows(), 5);
    QCOMPARE(locks(), 1);
    // A QPointer turns null when its window is destroyed. That happens some time after close(), so
    // the check below keeps running the event loop until it does.
    QPointer<frmIR> alive(f);
    f->close();
    QTRY_VERIFY(!alive);
    QCOMPARE(locks(), 0);
    // An invoice that was never saved gives its reserved id back along with its lock; a row left
    // behind would keep the number reserved.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
    delete w;
}

void TstFrmIR::storedInvoiceReopens_data()
{
    // A QVariant and not a number, so that a row can hand the header a real NULL for its template.
    QTest::addColumn<QVariant>("tmpl");
    QTest::addColumn<qint64>("party");
    QTest::addColumn<QString>("partyName");
    QTest::addColumn<QString>("address");
    // A QVariant made from a type alone is null and is bound as SQL NULL, which is not the same as
    // template 0.
    QTest::newRow("saved without a template")
        << QVariant(QMetaType(QMetaType::LongLong)) << qint64(41) << "Bolt Makers" << "2 Dock Street";
    // No party 99 is seeded, so name and address come back empty. The box still keeps 99 as its
    // tag, so the stored reference is not lost by opening the invoice.
    QTest::newRow("supplier deleted since") << QVariant(qint64(31)) << qint64(99) << "" << "";
}

// The header loads whatever master is gone; the lines and postings come
// back on their purchase accounts and columns.
void TstFrmIR::storedInvoiceReopens()
{
    QFETCH(QVariant, tmpl);
    QFETCH(qint64, party);
    QFETCH(QString, partyName);
    QFETCH(QString, address);
    // The header row has no count of credit days, only the two dates. Its account 12 is stored
    // apart from the party, so the account's name must load even when the supplier is gone.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, DueDate, ConsineeName, "
                           "ConsineeAddress, PaymentTerms, DeliveryTerms, DeliveredThru, Destination) "
                           "VALUES (7, 'IR', '', '15', '', '/', ?, 2, ?, 12, ?, 52, ?, 'O''Brien Stores', '4 Pier', "
                           "'Net 30', 'Ex works', 'Road', 'Pune')"),
            {QDate(2026, 4, 1), tmpl, party, QDate(2026, 5, 1)});
    // The stored rate 25 differs from the price list's 2.50 on purpose. The line must show 4 x 25
    // = 100.00; a rate read again from the list would give 10.00.
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES ('IR', 7, 1, 7, 'Bolt', '', 4, 'Nos', 25, 'IN', 21, ''), "
                           "('IR', 7, 2, 8, 'Carriage note', '', 1, '', 30, 'IN', 21, '')"));
    // Rows 1 and 2 carry the SrNo of the two lines and row 0 is the header's own posting: 100 + 30
    // on the debit side against 130 on the credit side. No charge posting is stored.
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES "
                           "('IR', 7, 1, '', 7, 'Bolt', 100, 403, 'Dr', '0', '', 'Input VAT', 'P'), "
                           "('IR', 7, 2, '', 8, 'Carriage note', 30, 404, 'Dr', '0', '', 'Freight In', 'P'), "
                           "('IR', 7, 0, '', 0, 'Grand Total', 130, 12, 'Cr', '0', '', '', 'P')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_IR (TABSrNo, DocID) VALUES (3, 7)"));
    frmIR* f = open(7, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->windowTitle(), QStringLiteral("Editing record to ") + kTypeName + QStringLiteral(" ..."));
    QCOMPARE(f->txtDocNo->DocNoValue(), 15);
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 4, 1));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 5, 1));
    // Derived from the dates, 1 April to 1 May being 30 days. With supplier 99 there is no party
    // row the number could come from.
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("30"));
    QCOMPARE(f->txtPartyName->text(), partyName);
    QCOMPARE(f->txtPartyName->Tag(), QString::number(party));
    QCOMPARE(f->txtPartyAddress->text(), address);
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Bolt Makers"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("12"));
    QCOMPARE(f->txtPriceCat->text(), QStringLiteral("Wholesale"));
    QCOMPARE(f->txtLocation->text(), QStringLiteral("Godown"));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien Stores"));
    QCOMPARE(f->txtConAddress->text(), QStringLiteral("4 Pier"));
    QCOMPARE(f->txtPTerms->text(), QStringLiteral("Net 30"));
    QCOMPARE(f->txtDTerms->text(), QStringLiteral("Ex works"));
    QCOMPARE(f->txtMode->text(), QStringLiteral("Road"));
    QCOMPARE(f->txtDestination->text(), QStringLiteral("Pune"));
    // The two lines and an empty one after them.
    QCOMPARE(f->IG->Rows(), 3);
    // Two lines are stored, so row 3 is the spare one kept ready for the next entry. A new invoice
    // opens with five rows instead.
    QCOMPARE(f->IG->TextMatrix(3, cNarration), QString());
    QCOMPARE(f->IG->TextMatrix(1, cNarration), QStringLiteral("Bolt"));
    QCOMPARE(f->IG->RowData(1), 403);
    QCOMPARE(f->IG->CellTag(1, 0), QStringLiteral("Input VAT"));
    QCOMPARE(f->IG->TextMatrix(1, cAmount), QStringLiteral("100.00"));
    // A line without a unit is a narration: both cells locked, quantity 1.
    QCOMPARE(f->IG->CellLock(2, cUnit), 2);
    QCOMPARE(f->IG->CellLock(2, cQuantity), 2);
    QCOMPARE(f->IG->TextMatrix(2, cQuantity), QStringLiteral("1.00"));
    QCOMPARE(f->IG->RowData(2), 404);
    QCOMPARE(f->grCustom->TabSrNo(), 3);
    QCOMPARE(f->document()->header().version, 3);
    if (tmpl.isNull()) {
        QCOMPARE(f->txtChargeTmpl->text(), QString());
        QCOMPARE(f->txtChargeTmpl->Tag(), QString());
        // Without a template the charge grid still has one row, blank and with both cells locked,
        // so the user can not type a charge that belongs to nothing.
        QCOMPARE(f->IC->Rows(), 1);
        QCOMPARE(f->IC->TextMatrix(1, 0), QString());
        QCOMPARE(f->IC->CellLock(1, 1), 2);
        QCOMPARE(f->IC->CellLock(1, 2), 2);
    } else {
        QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Purchases 4%"));
        QCOMPARE(f->IC->Rows(), 3);
        // The charges are worked out afresh on opening: 4 percent of 100 + 30 is 5.20, which makes
        // 135.20. The stored total of 130 is not what is shown.
        QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("135.20"));
    }
    QVERIFY(f->cmdSave->isEnabled());
    QVERIFY(!f->document()->modified());
}

void TstFrmIR::itemPicked_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("priceCat");   // a price category chosen first
    QTest::addColumn<QString>("lineCodes");  // the type's DocDAccCode
    // An account put on the line by hand before the pick, 0 for none. It shows whether the pick
    // overwrites an account or leaves it.
    QTest::addColumn<int>("before");        // the line's account before the pick
    QTest::addColumn<QList<Answer>>("answers");  // the lists the pick asks
    // unit, quantity, rate, account, register column of the line
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QList<int>>("locks");  // unit, quantity
    // each list asked after the item's: key suffix|start text|caption (the
    // form's own list rows give theirs)
    QTest::addColumn<QStringList>("lists");

    // With no answers queued, a list that does open is cancelled, and the comparison of the lists
    // still notices that it was asked.
    const QList<Answer> none;
    QTest::newRow("item: its purchase account and column")
        << "7" << true << "PAC;E;" << 0 << none << QStringList{"Nos", "0.00", "2.50", "403", "Input VAT"}
        << QList<int>{1, 0} << QStringList();
    // The item's own account and column do not wait for a price category.
    QTest::newRow("no price category: all but the rate")
        << "7" << false << "PAC;E;" << 0 << none << QStringList{"", "0.00", "", "403", "Input VAT"} << QList<int>{1, 0}
        << QStringList();
    // Here the quantity stays blank instead of turning into 0.00, and neither account nor register
    // column is filled in.
    QTest::newRow("type without line accounts: unit and rate only")
        << "7" << true << "" << 0 << none << QStringList{"Nos", "", "2.50", "0", ""} << QList<int>{1, 0}
        << QStringList();
    // Item 8 is of type N, a narration. Its unit is left blank although the price list has one,
    // while its rate of 100 is still used.
    QTest::newRow("narration: quantity 1, both locked")
        << "8" << true << "PAC;E;" << 0 << none << QStringList{"", "1.00", "100.00", "404", "Freight In"}
        << QList<int>{2, 2} << QStringList();
    // Item 10 names account 401 for purchases, an income account that the type's codes do not
    // admit. The 404 already on the line survives, yet the item's register column is still taken
    // over.
    QTest::newRow("purchase account of a type the lines may not take: the earlier one kept")
        << "10" << true << "PAC;E;" << 404 << none << QStringList{"Nos", "0.00", "1.00", "404", "Input VAT"}
        << QList<int>{1, 0} << QStringList();
    // The master has NULL for both, so both lists open, the account's first. The line keeps the
    // account by its key 403 but the register column by its name, not by the key 1.
    QTest::newRow("neither purchase account nor column: both asked on the purchase lists")
        << "9" << true << "PAC;E;" << 0
        << QList<Answer>{{QStringLiteral("403"), QStringLiteral("Purchases")}, {QStringLiteral("1"), QStringLiteral("Input VAT")}}
        << QStringList{"Box", "0.00", "5.00", "403", "Input VAT"} << QList<int>{1, 0}
        << QStringList{"Account|<Select Purchase Account for - Nut.>|Purchase Accounts",
                       "SRegCol|<Select Purchase Register Column for - Nut.>|Purchase Register Columns"};
    // Cancelling leaves account 0 and no column, and the pick raises no message. The gap is caught
    // only when the invoice is saved, as linesWithoutAccounts() shows.
    QTest::newRow("both lists cancelled")
        << "9" << true << "PAC;E;" << 0 << none << QStringList{"Box", "0.00", "5.00", "0", ""} << QList<int>{1, 0}
        << QStringList{"Account|<Select Purchase Account for - Nut.>|Purchase Accounts",
                       "SRegCol|<Select Purchase Register Column for - Nut.>|Purchase Register Columns"};
}

// Picking on a line of the real form: the item's purchase columns, never
// its sales ones; the lists are the purchase ones of the form's own rows.
void TstFrmIR::itemPicked()
{
    QFETCH(QString, item);
    QFETCH(bool, priceCat);
    QFETCH(QString, lineCodes);
    QFETCH(int, before);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, line);
    QFETCH(QList<int>, locks);
    QFETCH(QStringList, lists);
    // Runs before the window opens so that the window meets the type as the row describes it. An
    // empty text in the data stands for NULL in the table.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocDAccCode = ? WHERE DocSName = 'IR'"),
            {lineCodes.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(lineCodes)});
    frmIR* f = open(5);
    QVERIFY(f);
    if (priceCat) pick(f->txtPriceCat, QStringLiteral("52"), QStringLiteral("Wholesale"));
    if (before) f->IG->setRowData(1, before);
    // Drops the request that picking the price category made, so that request 0 below is the
    // item's own list and the loop can start at 1.
    picker_.requests.clear();
    // Looks the name up by its id, so the data rows need only the id and can not disagree with the
    // seeded masters.
    const QString name =
        c_.scalar(QStringLiteral("SELECT ItemName FROM TAB_NarrMst WHERE TabSrNo = ?"), {item.toLongLong()}).toString();
    pickItem(f, 1, item, name, answers);
    QCOMPARE(f->IG->TextMatrix(1, cNarration), name);
    QCOMPARE(f->IG->CellTag(1, cNarration), item);
    // The outer brackets are needed because the preprocessor does not treat braces as grouping and
    // would split the macro's arguments at each comma.
    QCOMPARE((QStringList{f->IG->TextMatrix(1, cUnit), f->IG->TextMatrix(1, cQuantity), f->IG->TextMatrix(1, cRate),
                          QString::number(f->IG->RowData(1)), f->IG->CellTag(1, 0)}),
             line);
    // Locks are compared only where the line had both a price category and line accounts; in the
    // other rows the locks column of the data is not looked at.
    if (priceCat && !lineCodes.isEmpty())
        QCOMPARE((QList<int>{f->IG->CellLock(1, cUnit), f->IG->CellLock(1, cQuantity)}), locks);
    QStringList asked;
    for (qsizetype i = 1; i < picker_.requests.size(); ++i) {
        const FlyListRequest& r = picker_.requests[i];
        QCOMPARE(r.strFormName, QStringLiteral("frmIR"));
        asked << r.strExtraFldName + u'|' + r.strDefValue + u'|' + r.strListCaption;
        if (r.strExtraFldName == u"Account") {
            // The type's PAC and E codes have to arrive in the query as these two ledger types,
            // which keeps accounts such as 401 off the list.
            QVERIFY2(r.strQuery.contains(QStringLiteral("LedgerType='Purchase Account' OR LedgerType='Expense'")),
                     qPrintable(r.strQuery));
        } else {
            QVERIFY2(r.strQuery.contains(QStringLiteral("TaxType = 'Purchase'")), qPrintable(r.strQuery));
        }
    }
    QCOMPARE(asked, lists);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

void TstFrmIR::supplierPicked_data()
{
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("lineCodes");  // the type's DocDAccCode
    // name, address, price category, its tag, header account, its tag,
    // credit days
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QDate>("due");
    // The account comes from the supplier and replaces the type's default of 11. Thirty days from
    // 10 April end on 10 May.
    QTest::newRow("supplier with its account")
        << "41" << "PAC;E;"
        << QStringList{"Bolt Makers", "2 Dock Street", "Wholesale", "52", "Bolt Makers", "12", "30"}
        << QDate(2026, 5, 10);
    // Account 0 must not be taken for a real account. The header stays on 11, and 7 days from 10
    // April give 17 April.
    QTest::newRow("no account (0, the schema's none): the type's default")
        << "42" << "PAC;E;" << QStringList{"Nut House", "3 Quay", "Wholesale", "52", "Cash A/c", "11", "7"}
        << QDate(2026, 4, 17);
    // The tag is still 12 while the name is blank: the id is taken from the supplier, but its name
    // is not shown for such a type.
    QTest::newRow("type without line accounts: the header account unnamed")
        << "41" << "" << QStringList{"Bolt Makers", "2 Dock Street", "Wholesale", "52", "", "12", "30"}
        << QDate(2026, 5, 10);
}

void TstFrmIR::supplierPicked()
{
    QFETCH(QString, party);
    QFETCH(QString, lineCodes);
    QFETCH(QStringList, boxes);
    QFETCH(QDate, due);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocDAccCode = ? WHERE DocSName = 'IR'"), {lineCodes});
    frmIR* f = open(5);
    QVERIFY(f);
    const QString name =
        c_.scalar(QStringLiteral("SELECT Name FROM TAB_Parties WHERE TabSrNo = ?"), {party.toLongLong()}).toString();
    picker_.answers << Answer{party, name};
    // Typing a letter in the supplier box is what opens its list. The answer must already be
    // queued, because the list is served from that queue.
    QTest::keyClick(f->txtPartyName, Qt::Key_B);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strFormName, QStringLiteral("frmIR"));
    QVERIFY(picker_.requests[0].strQuery.contains(QStringLiteral("PartyType = 'S'")));
    QCOMPARE((QStringList{f->txtPartyName->text(), f->txtPartyAddress->text(), f->txtPriceCat->text(),
                          f->txtPriceCat->Tag(), f->txtHeaderAccount->text(), f->txtHeaderAccount->Tag(),
                          f->txtCrLimitDays->text()}),
             boxes);
    QCOMPARE(f->txtDueDate->date(), due);
    QVERIFY(f->document()->modified());
    // The header account's list takes the type's header ledger types.
    picker_.requests.clear();
    // F12 opens the list of a box without typing into it. No answer is queued, so the list is
    // cancelled and only its query matters here.
    QTest::keyClick(f->txtHeaderAccount, Qt::Key_F12);
    QVERIFY2(picker_.requests.value(0).strQuery.contains(QStringLiteral("LedgerType='Supplier' OR LedgerType='Cash'")),
             qPrintable(picker_.requests.value(0).strQuery));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// A supplier without a row leaves no name on the header account unless its
// tag still names an account the header may take.
void TstFrmIR::supplierWithoutARowClearsTheAccountName()
{
    frmIR* f = open(5);
    QVERIFY(f);
    // A first pick while both rows exist gives the boxes the values that the second pick has to
    // clear or keep.
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Bolt Makers"));
    // Both gone meanwhile.
    c_.exec(QStringLiteral("DELETE FROM TAB_Parties WHERE TabSrNo = 41"));
    // With only the supplier deleted, tag 12 would still name a valid account and its name would
    // be shown again, so the account has to go too.
    c_.exec(QStringLiteral("DELETE FROM TAB_AccMst WHERE TabSrNo = 12"));
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    QCOMPARE(f->txtHeaderAccount->text(), QString());
    // The id stays although its name is gone, so the name is blank because account 12 no longer
    // exists, not because the box was reset.
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("12"));
    // Its terms stay as they were.
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("30"));
    QCOMPARE(f->txtPriceCat->text(), QStringLiteral("Wholesale"));
    // A tag naming an account the header may take shows its name again.
    pick(f->txtHeaderAccount, QStringLiteral("11"), QStringLiteral("Cash A/c"));
    // The same missing supplier as before, but tag 11 now names a cash account that the header may
    // take, so its name stays.
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Cash A/c"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// A template picked on the form fills the purchase columns; the totals
// follow the lines.
void TstFrmIR::purchaseChargesAndTotals()
{
    // Template 0 stands for none, so the form starts without charges and the pick further down is
    // what fills them.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefTmplID = 0 WHERE DocSName = 'IR'"));
    frmIR* f = open(5);
    QVERIFY(f);
    // No template: one empty row that takes no entry.
    QCOMPARE(f->IC->Rows(), 1);
    QCOMPARE(f->IC->CellLock(1, 1), 2);
    QCOMPARE(f->IC->CellLock(1, 2), 2);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    // An edit is committed by moving to another cell, not by setting its text. Without the move to
    // row 2 the amount would not be worked out yet.
    f->IG->SetActiveCell(1, cQuantity);
    f->IG->model().setEditText(QStringLiteral("40"));
    f->IG->SetActiveCell(2, cNarration);
    QCOMPARE(f->IG->TextMatrix(1, cAmount), QStringLiteral("100.00"));
    // Ends the grid's editing the way leaving it for another box would, before the template is
    // picked outside the grid.
    f->IG->model().focusLost();
    pick(f->txtChargeTmpl, QStringLiteral("31"), QStringLiteral("Purchases 4%"));
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Purchases 4%"));
    QCOMPARE(f->IC->Rows(), 3);
    QCOMPARE(f->IC->CellTag(2, 2), QStringLiteral("Input VAT#N(2)"));
    QCOMPARE(f->IC->RowData(2), 302);
    QCOMPARE(f->IC->TextMatrix(2, 2), QStringLiteral("4.00"));
    // Goods of 40 x 2.50 = 100.00 plus VAT of 100 x 4 / 100 = 4.00.
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("104.00"));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

void TstFrmIR::settlementAgainstReceivedChallans()
{
    RecordingSettlement s;
    // Put in place before the window opens; cleanup() takes the pointer out again.
    installStockSettlement(&s);
    frmIR* f = open(5);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    // A line is offered for settlement when the user leaves its row, so one move off row 1 gives
    // exactly one offer.
    f->IG->SetActiveCell(2, cNarration);
    QCOMPARE(s.offers.size(), 1);
    QCOMPARE(s.offers[0].adjType, QStringLiteral("CBR"));
    QCOMPARE(s.offers[0].partyId, 41);
    QCOMPARE(s.offers[0].itemId, 7);
    QCOMPARE(s.offers[0].unit, QStringLiteral("Nos"));
    QCOMPARE(s.offers[0].srNo, 1);
    QCOMPARE(s.offers[0].docId, QStringLiteral("5"));
    // Day before month: 10/04/2026 is 10 April. The document id travels as text, while party and
    // item are numbers.
    QCOMPARE(s.offers[0].docDate, QStringLiteral("10/04/2026"));
}

void TstFrmIR::tabKeys_data()
{
    // Keys are separated by blanks and pressed in order, so "4 R" goes to tab 4 first and then one
    // to the right.
    QTest::addColumn<QString>("keys");  // from tab 1: "1".."4", "R", "L"
    QTest::addColumn<int>("tab");
    QTest::newRow("Ctrl+Left on tab 1 stays") << "L" << 1;
    // The two ends differ: going right from the last tab wraps round to the first, while going
    // left from the first stays where it is.
    QTest::newRow("Ctrl+Right on tab 4 goes to tab 1") << "4 R" << 1;
    QTest::newRow("Ctrl+Right from tab 1") << "R" << 2;
    QTest::newRow("Ctrl+3 then Ctrl+Left") << "3 L" << 2;
}

void TstFrmIR::tabKeys()
{
    QFETCH(QString, keys);
    QFETCH(int, tab);
    frmIR* f = open(5);
    QVERIFY(f);
    forms::checkTabKeys(f, f->txtLocation, keys, tab);
}

// One decimal point; the due date moves by the whole days.
void TstFrmIR::creditDaysKeys()
{
    frmIR* f = open(5);
    QVERIFY(f);
    f->txtCrLimitDays->clear();
    f->txtCrLimitDays->setFocus();
    // The second point and the letter are refused as they are typed, which leaves 1.5. Only the
    // whole part counts for the date, so 10 April becomes 11 April.
    QTest::keyClicks(f->txtCrLimitDays, QStringLiteral("1.5.x"));
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("1.5"));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 11));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmIR::headerChecks_data()
{
    QTest::addColumn<int>("change");  // 0 nothing picked, 1 number 0, 2 no date
    QTest::addColumn<QString>("focus");
    QTest::newRow("supplier and account empty: the supplier's message only") << 0 << "txtPartyName";
    QTest::newRow("number 0") << 1 << "txtDocNo";
    QTest::newRow("no date") << 2 << "txtDocDate";
}

// The header's first failure alone, the focus on its box.
void TstFrmIR::headerChecks()
{
    QFETCH(int, change);
    QFETCH(QString, focus);
    frmIR* f = open(5);
    QVERIFY(f);
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus check at the end depends on this wait.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    if (change == 0) {
        // The type's default account 11 is already filled in. It has to be removed from both the
        // document and the box, or this case would have just one empty field and would not prove
        // which message comes first.
        f->document()->header().headerAccount = {};
        f->txtHeaderAccount->setText(QString());
    } else {
        pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
        // The supplier is picked first so that its own check passes and the number or the date is
        // the first to fail. The date is emptied in the document because a QDateEdit can not show
        // an empty date.
        if (change == 1) f->txtDocNo->setDocNo(0);
        else f->document()->header().docDate = QDate();
    }
    QVERIFY(!f->IsValidate());
    // All three cases raise the same text, so it is the focus that tells which check failed.
    QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("This field can not be empty.")});
    QWidget* focused = QApplication::focusWidget();
    QWidget* box = f->findChild<QWidget*>(focus);
    QVERIFY(box);
    // A composite box hands the focus to an editor inside it, so a focused child counts as the box
    // too.
    QVERIFY2(focused == box || box->isAncestorOf(focused), qPrintable(focused ? focused->objectName() : QString()));
}

// Two lines without purchase accounts and columns: each asked for in row
// order; what was picked passes the next time.
void TstFrmIR::linesWithoutAccounts()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol) VALUES "
                           "(11, 'Rivet', 'I', 401, 'VAT 4%')"));
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(11, 52, 'Nos', 3, 'Y')"));
    frmIR* f = open(5);
    QVERIFY(f);
    // The supplier also brings price category 52, without which the lines would get no rates.
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    // The lists the picks open are cancelled.
    pickItem(f, 1, QStringLiteral("9"), QStringLiteral("Nut"));
    pickItem(f, 2, QStringLiteral("11"), QStringLiteral("Rivet"));
    QCOMPARE(f->IG->RowData(1), 0);
    QCOMPARE(f->IG->CellTag(2, 0), QString());
    picker_.requests.clear();
    // The order is the order of the checks: account then register column for row 1, and the same
    // for row 2. The keys 403 and 404 differ so that swapped rows would show.
    picker_.answers << Answer{QStringLiteral("403"), QStringLiteral("Purchases")}
                    << Answer{QStringLiteral("1"), QStringLiteral("Input VAT")}
                    << Answer{QStringLiteral("404"), QStringLiteral("Carriage")}
                    << Answer{QStringLiteral("1"), QStringLiteral("Input VAT")};
    // This save is refused, with nothing written.
    QVERIFY(!f->saveDocument());
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
    // Four messages in one attempt: the check does not stop at the first gap but repairs each line
    // in turn, and the save is still refused although every list was answered.
    QCOMPARE(env_->sink().texts(),
             (QStringList{"Select account for Detail Narration.", "Select Purchase Register Column for Detail Narration.",
                          "Select account for Detail Narration.",
                          "Select Purchase Register Column for Detail Narration."}));
    QStringList lists;
    for (const FlyListRequest& r : picker_.requests) lists << r.strExtraFldName + u'|' + r.strDefValue;
    QCOMPARE(lists, (QStringList{"Account|<Select Purchase Account for - Nut.>",
                                 "SRegCol|<Select Purchase Register Column for - Nut.>",
                                 "Account|<Select Purchase Account for - Rivet.>",
                                 "SRegCol|<Select Purchase Register Column for - Rivet.>"}));
    // The picked values are on the lines already, so the user can look at them before saving
    // again.
    QCOMPARE((QList<int>{f->IG->RowData(1), f->IG->RowData(2)}), (QList<int>{403, 404}));
    QCOMPARE(f->IG->CellTag(1, 0), QStringLiteral("Input VAT"));
    QCOMPARE(f->IG->TextMatrix(1, cNarration), QStringLiteral("Nut"));
    QCOMPARE(f->IG->TextMatrix(2, cNarration), QStringLiteral("Rivet"));
    // The next one saves what was picked.
    env_->sink().clear();
    QVERIFY(f->saveDocument());
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // SrNo above 0 leaves out the header's posting and the empty ChargeType leaves out the VAT
    // row, so just the two lines remain.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, AccID, RegColName FROM ACCPST WHERE DocID = 5 "
                                             "AND ChargeType = '' AND SrNo > 0 ORDER BY SrNo")),
             (QStringList{"1|403|Input VAT", "2|404|Input VAT"}));
}

void TstFrmIR::chargeRepairs_data()
{
    QTest::addColumn<QString>("tag");    // the charge's register tag before the check
    QTest::addColumn<int>("account");    // its account before the check
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("lists");  // key suffix|start text
    QTest::addColumn<QString>("after");  // the tag after the pick
    // The tag has rounding but no column name in front of the "#". The pick has to put Input VAT
    // before it and keep the rest.
    QTest::newRow("register picked, rounding kept")
        << "#N(2)" << 302 << QStringList{"Select Purchase Register Column for this Charge."}
        << QStringList{"SRegCol|<Select Purchase Register Column for - VAT.>"} << "Input VAT#N(2)";
    QTest::newRow("register picked, no rounding") << "" << 302
                                                  << QStringList{"Select Purchase Register Column for this Charge."}
                                                  << QStringList{"SRegCol|<Select Purchase Register Column for - VAT.>"}
                                                  << "Input VAT";
    // The register tag is whole and only the account is missing, so a single list opens and the
    // tag must come out unchanged.
    QTest::newRow("no account") << "Input VAT#N(2)" << 0 << QStringList{"Select account for Charges."}
                                << QStringList{"Account|<Select Account for - VAT>"} << "Input VAT#N(2)";
}

// A charge row's repairs on the purchase wording; the rounding after the
// "#" stays with the register picked.
void TstFrmIR::chargeRepairs()
{
    QFETCH(QString, tag);
    QFETCH(int, account);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, lists);
    QFETCH(QString, after);
    frmIR* f = open(5);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    // Damages the VAT row after the template has filled it. Everything else on the invoice is
    // valid, so the messages can only come from this row.
    f->IC->setCellTag(2, 2, tag);
    f->IC->setRowData(2, account);
    picker_.requests.clear();
    // A row with an account is one whose register is missing, so it gets the register's answer; a
    // row with account 0 gets account 404.
    picker_.answers << (account ? Answer{QStringLiteral("1"), QStringLiteral("Input VAT")}
                                : Answer{QStringLiteral("404"), QStringLiteral("Carriage")});
    QVERIFY(!f->IsValidate());
    QCOMPARE(env_->sink().texts(), messages);
    QStringList asked;
    for (const FlyListRequest& r : picker_.requests) asked << r.strExtraFldName + u'|' + r.strDefValue;
    QCOMPARE(asked, lists);
    QCOMPARE(f->IC->CellTag(2, 2), after);
    QCOMPARE(f->IC->RowData(2), account ? account : 404);
    QCOMPARE(f->IC->TextMatrix(2, 0), QStringLiteral("VAT"));
    env_->sink().clear();
    // The first check fails even though the pick mended the row. This second one passes with no
    // further answer, so the repair was kept.
    QVERIFY(f->IsValidate());
}

// Invoice 5 as a user enters it on the window, saved: the supplier, 40
// Bolts and a carriage note, the consignee and terms typed, the type's
// template; true once the form closed without a message.
bool TstFrmIR::saveNewInvoice()
{
    // Returns false when no window opens, so the caller's QVERIFY reports it and the steps below
    // never touch a null pointer.
    frmIR* f = open(5);
    if (!f) return false;
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    f->IG->SetActiveCell(1, cQuantity);
    f->IG->model().setEditText(QStringLiteral("40"));
    // Picking on row 2 moves off the quantity cell and so commits the 40. The amounts become 100
    // for the bolts and 100 for the carriage, VAT is 8 and the total 208.
    pickItem(f, 2, QStringLiteral("8"), QStringLiteral("Carriage note"));
    f->IG->SetActiveCell(3, cNarration);
    // The apostrophes are deliberate: text typed by a user has to get through the save's SQL and
    // come back unchanged.
    QTest::keyClicks(f->txtConsinee, QStringLiteral("O'Brien"));
    QTest::keyClicks(f->txtPTerms, QStringLiteral("O'Brien's terms"));
    return saveAndWait(f);
}

// The charge row's purchase account changed for the earlier documents too:
// this invoice's charge posting of that row moves; its line of the same
// number and its header stay.
void TstFrmIR::chargeRewriteMovesItsChargePosting()
{
    QVERIFY(saveNewInvoice());
    std::optional<settings::ChargeRow> row = settings::ReadChargeRow(c_, 31, 2);
    QVERIFY(row);
    row->pAccId = 404;
    settings::ChargeRewrites rewrites;
    // Asks for the purchase account alone to be carried into stored documents; no other rewrite is
    // requested.
    rewrites.pAcc = true;
    settings::SaveChargeRow(c_, *row, false, rewrites);
    QCOMPARE(saved::postingsOf(c_, 5),
             (QStringList{"|0|Cr|208|12||P", "|1|Dr|100|403|Input VAT|P", "|2|Dr|100|404|Freight In|P",
                          "V|2|Dr|8|404|Input VAT|P"}));
}

// Saved through the window, reopened, edited and saved again: the purchase
// postings balance each time, the extension row is the year's first and
// kept.
void TstFrmIR::saveReopenEditSave()
{
    // A sales invoice's extension row does not count for the purchase ones.
    c_.exec(QStringLiteral("INSERT INTO TAB_II (TABSrNo, DocID) VALUES (9, 99)"));
    QVERIFY(saveNewInvoice());
    // The CASE turns WAmount into 1 when it is filled, so the test asks for the amount in words to
    // be there without fixing its wording.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version, ChargeTmplID, ACCID, PartyID, ConsineeName, PaymentTerms, "
                                             "CASE WHEN WAmount IS NULL THEN 0 ELSE 1 END FROM TAB_DOCHdr")),
             QStringList{"1|31|12|41|O'Brien|O'Brien's terms|1"});
    // The first ten characters are the date in ISO form, whether or not a time follows them.
    QCOMPARE(QDate::fromString(c_.scalar(QStringLiteral("SELECT DueDate FROM TAB_DOCHdr")).toString().left(10),
                               Qt::ISODate),
             QDate(2026, 5, 10));
    // The extension row gets id 1 although TAB_II holds a 9, so the two tables number their rows
    // separately. The order and challan fields were never entered and stay NULL.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocID, PONo, PODate, ChallanNo, ChallanDate FROM TAB_IR")),
             QStringList{"1|5|NULL|NULL|NULL|NULL"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, ItemID, InvSign FROM ColVals WHERE DocID = 5 ORDER BY SrNo")),
             (QStringList{"1|7|IN", "2|8|IN"}));
    // Debits of 100, 100 and 8 match the single credit of 208 on the supplier's account 12.
    QCOMPARE(saved::postingsOf(c_, 5),
             (QStringList{"|0|Cr|208|12||P", "|1|Dr|100|403|Input VAT|P", "|2|Dr|100|404|Freight In|P",
                          "V|2|Dr|8|302|Input VAT|P"}));
    // The header row on the header account, as "Grand Total".
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Narration FROM ACCPST WHERE DocID = 5 AND SrNo = 0")),
             QStringList{"Grand Total"});
    // All three template rows are stored, the goods and total rows included, although VAT is the
    // one charge that posts to an account.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT RowSrNo, RegSign, CASE WHEN WChargeValue IS NULL THEN 0 ELSE 1 END "
                                             "FROM DocCharges WHERE DocID = 5 ORDER BY RowSrNo")),
             (QStringList{"1|P|1", "2|P|1", "3|P|1"}));
    // A difference of 0 holds whatever the individual amounts are, so it still tests the balance
    // if the figures above are changed.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SUM(CASE WHEN AccSign = 'Dr' THEN Amount ELSE 0 END) - "
                                             "SUM(CASE WHEN AccSign = 'Cr' THEN Amount ELSE 0 END) FROM ACCPST "
                                             "WHERE DocID = 5")),
             QStringList{"0"});

    // Reopened and edited: rows replaced, the extension row kept.
    frmIR* f = open(5, false);
    QVERIFY(f);
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien"));
    // Writes the cell without going through the editor; the move to row 2 then finishes the line.
    // Bolts go from 100 to 200.
    f->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("80"));
    f->IG->SetActiveCell(2, cNarration);
    QPointer<frmIR> alive(f);
    f->cmdSave_Click();
    // The window may be destroyed or merely hidden at the moment of the check, and the pointer is
    // null in the first case, so it is tested before isVisible().
    QTRY_VERIFY(!alive || !alive->isVisible());
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr")), QStringList{"2"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocID FROM TAB_IR")), QStringList{"1|5"});
    // Goods are now 200 + 100, VAT is 4 percent of 300 = 12 and the total 312. There are still
    // four rows, so the second save replaced the first one's postings and did not add to them.
    QCOMPARE(saved::postingsOf(c_, 5),
             (QStringList{"|0|Cr|312|12||P", "|1|Dr|200|403|Input VAT|P", "|2|Dr|100|404|Freight In|P",
                          "V|2|Dr|12|302|Input VAT|P"}));
    // Two lines and not four, for the same reason.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = 5")).toInt(), 2);
}

// Print saves first: a save its checks refuse prints nothing and keeps the
// window and its entries.
void TstFrmIR::printAfterARefusedSave()
{
    // Gives the type a report, so that an empty print list comes from the refused save and not
    // from a type with nothing to print.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 7, DocRptPrmName = 'DocID=<P0>' WHERE DocSName = 'IR'"));
    setDocumentPrinter(&printer_);
    frmIR* f = open(5);
    QVERIFY(f);
    // No supplier picked.
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    f->IG->SetActiveCell(2, cNarration);
    QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
    QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
    // Lets the event loop run for a moment, so a print that was merely put off would still be
    // caught.
    QTest::qWait(20);
    QVERIFY(printer_.printed.isEmpty());
    QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("This field can not be empty.")});
    QVERIFY(f->isVisible());
    QCOMPARE(f->IG->TextMatrix(1, cNarration), QStringLiteral("Bolt"));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("Ravi"));
    QCOMPARE(savedRows(), 0);
    // The window is still open, so the invoice keeps its lock.
    QCOMPARE(locks(), 1);
}

// Cancel of a stored invoice leaves every row it has.
void TstFrmIR::cancelOfASavedInvoiceDeletesNothing()
{
    QVERIFY(saveNewInvoice());
    // This table is not among those savedRows() counts, so its row gets a check of its own at the
    // end.
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                           "(5, 1, 4, 'North', 'DOC HEADER', 0)"));
    const int before = savedRows();
    // Without this, a save that wrote nothing would make the later comparison pass as 0 against 0.
    QVERIFY(before > 0);
    frmIR* f = open(5, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QTest::keyClicks(f->txtConsinee, QStringLiteral(" Ltd"));
    QPointer<frmIR> alive(f);
    // Cancel asks as the close does: No leaves the stored invoice as it was.
    env_->sink().answers = {MsgResult::No};
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    QTRY_VERIFY(!alive);
    QCOMPARE(env_->sink().texts(), QStringList{"Do you want to save the changes to this document?"});
    QCOMPARE(savedRows(), before);
    // The row count would not notice a changed text. The name must still lack the " Ltd" that was
    // typed.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT ConsineeName FROM TAB_DOCHdr")), QStringList{"O'Brien"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = 5")).toInt(), 1);
    QCOMPARE(locks(), 0);
}

void TstFrmIR::newSupplierByTwoUsers_data()
{
    QTest::addColumn<bool>("heldByLock");
    QTest::newRow("both dialogs open at once: an id each") << false;
    QTest::newRow("the id held by another user's lock: refused") << true;
}

// A new supplier's id is reserved and locked while its dialog is open; an
// id another user holds by its lock opens nothing.
void TstFrmIR::newSupplierByTwoUsers()
{
    QFETCH(bool, heldByLock);
    masters::registerWindows();
    // Gives user 1 the supplier master in module 1, its menu number being looked up by list name.
    // A name that matches no row would insert no right at all.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 2, MSTIndex, "
                           "'111' FROM MSTMST WHERE lstName = 'Suppliers'"));
    // Comes after the grant because the menu state is read from the table here; taken earlier it
    // would lack the new right.
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    // Takes the place of showing the dialog. It notes what was opened and returns the dialog's
    // result at once, which is Rejected for a dialog nobody accepted, so no supplier is saved.
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* party = qobject_cast<dlgParty*>(&d))
            dialogs_.append({d.windowTitle() + u'|' + party->txtType->text(), party->strMSTSrNo});
        // The exchange empties inDialog_ before running what it held. The action opens a second
        // dialog through this same runner, and without the exchange it would start itself again
        // without end.
        if (inDialog_) std::exchange(inDialog_, {})();
        return d.result();
    });
    frmIR* f = open(5);
    QVERIFY(f);
    if (heldByLock) {
        // Works out the id the button is about to use and locks it in Ravi's name, so the click
        // runs into a lock that is already there.
        const qint64 next = modData::NextId(c_, QStringLiteral("TAB_Parties"));
        QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Suppliers"), next));
    } else {
        // Runs inside the first dialog: the user becomes Ravi, presses the same button, and is set
        // back to Asha. Without the switch back, the first dialog would finish under the wrong
        // user.
        inDialog_ = [&] {
            modData::SetStstUser(QStringLiteral("Ravi"), 2);
            f->cmdNewParty_Click();
            modData::SetStstUser(QStringLiteral("Asha"), 1);
        };
    }
    QTest::mouseClick(f->cmdNewParty, Qt::LeftButton);
    if (heldByLock) {
        QVERIFY(dialogs_.isEmpty());
        QCOMPARE(env_->sink().boxes.size(), 1);
        // The message has to name the holder, so that the user knows whom to ask.
        QVERIFY2(env_->sink().boxes[0].text.contains(QStringLiteral("Ravi")), qPrintable(env_->sink().boxes[0].text));
        QCOMPARE(locks(), 2);  // the invoice's and Ravi's
    } else {
        QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
        QCOMPARE(dialogs_.size(), 2);
        QCOMPARE(dialogs_[0].first, QStringLiteral("Adding record to Supplier...|Supplier"));
        QCOMPARE(dialogs_[1].first, dialogs_[0].first);
        // The seeded suppliers go up to 42, so a new id must lie above that. The check below it
        // shows that the second dialog did not get the id the first one still held.
        QVERIFY(dialogs_[0].second > 42);
        QVERIFY(dialogs_[0].second != dialogs_[1].second);
        // Both suppliers' locks went with their dialogs, and the window that opened them keeps its
        // own.
        QCOMPARE(locks(), 1);  // the invoice's own
    }
    // Holds in both cases: ids reserved for suppliers that were not saved are given back, and a
    // refused opening leaves no reservation.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE WHERE TabName = 'TAB_Parties'")).toInt(), 0);
    QCOMPARE(f->txtPartyName->text(), QString());
    QVERIFY(f->isVisible());
}

// Creates a QApplication, which the windows need. The moc file has to be included below because
// the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TstFrmIR)
#include "tst_frmir.moc"
