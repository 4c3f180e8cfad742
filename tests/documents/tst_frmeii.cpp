/*
 * Drives a frmEII window with Qt Test against a year database that the tests fill through SQL on
 * c_. Before each case the accounts, parties and a location are inserted and the work date is set;
 * the test then adds or changes rows, opens the window with open() or through the browser, acts on
 * its widgets, and compares texts, tags, locks and dates. Rows and year settings have to be in
 * place before the window opens, since the tests expect to find them in its first state. List
 * windows are answered by picker_, which also records the requests made, and message boxes are
 * collected in env_->sink(), where an empty list means that none came up.
 */
#include "CatalogueBuilder.h"
#include "CheckedDateEdit.h"
#include "DbAdmin.h"
#include "DocNo.h"
#include "DocumentTestNames.h"
#include "FormCases.h"
#include "FormFixture.h"
#include "FormKit.h"
#include "Grid.h"
#include "HeaderPicks.h"
#include "ItemGrid.h"
#include "MemoBox.h"
#include "PickBox.h"
#include "SignedInForms.h"
#include "frmEII.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

// The excise invoice's window over the year template's "EII" type, opened
// as the document browser opens it: a new one, a stored one as the save
// writes it, its two tab strips, the customer, order and challan pickers,
// the credit days and the advance grid.
class TstFrmEII : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this pair around every row of a data-driven test, not once for the class, so
    // the setup below runs anew for each row.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot named like it without the ending; the
    // name is the link, so rename both together.
    void newInvoice_data();
    void newInvoice();
    void storedInvoice_data();
    void storedInvoice();
    void layout();
    void linesFitTheirPage();
    void keys_data();
    void keys();
    void clicks();
    void party_data();
    void party();
    void orderAndChallan();
    void creditDays();
    void advance();

private:
    frmEII* open(qint64 id, bool add);
    // One frame of each strip shows; the advance frame never.
    static bool oneFrameEach(const frmEII* f);
    // An invoice as the save writes it: lines SrNo 1, 3 and 999 of zero
    // amount on accounts 401, 402, 401, a round-off row, no header posting
    // (total 0), ACCID 9; the extension row when asked, its issue date NULL.
    void storeInvoice(qint64 id, bool extension) const;
};

void TstFrmEII::init()
{
    // Comes first: everything below in this method works on the opened year.
    openYear();
    // On failure QVERIFY leaves init() at once, so the rows below are not inserted, and Qt Test
    // does not run the test function.
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("EII")}));
    // Customers: one with its account and credit days, one with neither,
    // one whose account is of a type the header refuses.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (9, 'Debtors', 'Customer'), "
                           "(12, 'Acme Traders', 'Customer'), (13, 'Vendor', 'Supplier'), (14, 'State Bank', 'Bank'), "
                           "(401, 'Excise Sales', 'Sales Account'), (402, 'Scrap Sales', 'Sales Account')"));
    // AccID 12 and 13 point to accounts inserted just above, and 0 means none. CreditDays 15, 0
    // and 2 counted from the work date give the due dates 25, 10 and 12 April expected in
    // party_data().
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, AccID, CreditDays) VALUES "
                           "(41, 'C', 'Acme Traders', '1 Mill Road', 12, 15), (42, 'C', 'Ravi Stores', '4 Hill Road', "
                           "0, 0), (43, 'C', 'Vendor', '', 13, 2)"));
    // Serves as the type's default location in newInvoice() and as LocID of the stored lines.
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (21, 'Godown')"));
    // A fixed work date, not today's, is what lets the tests compare against literal dates.
    // creditDays() replaces it with one in another year.
    startForms(QDate(2026, 4, 10));
}

void TstFrmEII::cleanup()
{
    closeForms();
}

// The tests pass add as true with ids that have no stored row (5 and 6) and false for the stored
// invoice 7. The result can be null, so callers check it before use.
frmEII* TstFrmEII::open(qint64 id, bool add)
{
    return forms::openForm<frmEII>(QStringLiteral("EII"), QStringLiteral("EII"), QStringLiteral("Excise invoice"), id,
                                   add);
}

// isVisible() is also false while a parent is hidden, so this holds only for a window that is on
// screen. Besides counting one frame per strip, it ties the shown frame to the chosen tab: frame
// and tab share one index, counted from 0.
bool TstFrmEII::oneFrameEach(const frmEII* f)
{
    int head = 0, det = 0;
    for (const QFrame* p : f->frHead) head += p->isVisible() ? 1 : 0;
    for (const QFrame* p : f->frDet) det += p->isVisible() ? 1 : 0;
    return head == 1 && det == 1 && !f->frDet[2]->isVisible() &&
           f->frHead[f->TabHead->currentIndex()]->isVisible() && f->frDet[f->TabDet->currentIndex()]->isVisible();
}

void TstFrmEII::newInvoice_data()
{
    QTest::addColumn<bool>("defaults");
    // The flag changes two things at once: the defaults stored on the type, and the way in. The
    // first case goes through the browser, the second calls open() directly.
    QTest::newRow("type with account, location, template, through the browser") << true;
    QTest::newRow("type without") << false;
}

void TstFrmEII::newInvoice()
{
    QFETCH(bool, defaults);
    if (defaults) {
        // As the document-type window sets them; the template's "Standard"
        // has two rows.
        c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 1, DefLocID = 21, DefTmplID = 1 WHERE DocSName = 'EII'"));
    }
    // Declared outside the branch so that the browser lives until the test returns; held inside
    // it, the browser would be destroyed before the checks on the form it opened.
    std::unique_ptr<frmTrans> browser;
    frmEII* f = nullptr;
    if (defaults) {
        const auto [w, form] = forms::newThroughTheBrowser<frmEII>(QStringLiteral("EII"));
        browser.reset(w);
        f = form;
    } else {
        f = open(5, true);
    }
    // Read once the window is open, as the reference for the two time boxes. They were filled a
    // little earlier, so the check below allows a difference of less than 120 seconds instead of
    // asking for equality.
    const QTime opened = QTime::currentTime();
    QVERIFY(f);
    // The message can be evaluated even when the check passes; value(0) then yields a default
    // entry from the empty list, where an indexed access would be out of range.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frmEII"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to Excise invoice ..."));
    QCOMPARE(f->txtInvDate->objectName(), QStringLiteral("txtInvDate"));

    // Written as key, bar, caption. The doubled ampersand is how a tab caption shows a plain one,
    // because a single one marks a shortcut letter, and tabText() returns it doubled.
    const QStringList tabs{"CustomerDetails|Customer Details", "ConsineeDetails|Consinee Details",
                           "OrderDetails|Order && Challan Details", "ExciseDetails|Excise Details",
                           "OtherDetails|Other Details", "CustomFields|Custom Fields"};
    QStringList shown;
    for (int i = 0; i < f->TabHead->count(); ++i)
        shown << f->TabHead->tabData(i).toString() + u'|' + f->TabHead->tabText(i);
    QCOMPARE(shown, tabs);
    QCOMPARE(f->TabDet->count(), 2);
    QCOMPARE(f->TabDet->tabText(0), QStringLiteral("Items "));
    QCOMPARE(f->TabDet->tabData(1).toString(), QStringLiteral("Charges"));
    QCOMPARE(f->TabHead->currentIndex(), 0);
    QCOMPARE(f->TabDet->currentIndex(), 0);
    QVERIFY(oneFrameEach(f));
    // Both fields read 1 while the strips stand at index 0, so they cannot be compared with
    // currentIndex() as they are.
    QCOMPARE(f->iPrevHeadTab, 1);
    QCOMPARE(f->iPrevDetTab, 1);
    // Parents show on which page a box sits: frHead follows the order of the tabs above, so 5 is
    // the custom fields, 2 the order details and 4 the other details.
    QCOMPARE(f->grCustom->parentWidget(), f->frHead[5]);
    QCOMPARE(f->txtPTerms->parentWidget(), f->frHead[2]);
    QCOMPARE(f->txtVehicleRegNo->parentWidget(), f->frHead[4]);

    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    QCOMPARE(f->txtInvDate->date(), QDate(2026, 4, 10));
    // With the credit days still empty, the due date is the invoice date itself.
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtInvDate->minimumDate(), QDate(2026, 4, 1));
    QCOMPARE(f->txtIssueDate->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtRemovalDate->date(), QDate(2026, 4, 10));
    for (const CheckedDateEdit* t : {f->txtIssueTime, f->txtRemovalTime}) {
        QVERIFY(t->isChecked());
        QVERIFY(std::abs(t->time().secsTo(opened)) < 120);
        // Eight characters is the length of a time such as 10:15:30, the form in which
        // storeInvoice() writes the time columns.
        QCOMPARE(t->value().toString().size(), 8);
    }
    QVERIFY(!f->txtPODate->isChecked());
    QVERIFY(!f->txtDCDate->isChecked());
    QCOMPARE(f->txtCrLimitDays->text(), QString());
    // Account 1 is named Cash. Without a default on the type, the three boxes stay empty and the
    // charge grid keeps one blank row instead of the template's two.
    QCOMPARE(f->txtHeaderAccount->text(), defaults ? QStringLiteral("Cash") : QString());
    QCOMPARE(f->txtLocation->text(), defaults ? QStringLiteral("Godown") : QString());
    QCOMPARE(f->txtChargeTmpl->text(), defaults ? QStringLiteral("Standard") : QString());
    QCOMPARE(f->IC->Rows(), defaults ? 2 : 1);
    QCOMPARE(f->IC->TextMatrix(1, 0), defaults ? QStringLiteral("Goods") : QString());
    // The empty row of each layout and four more.
    QCOMPARE(f->IG->Rows(), 5);
    QCOMPARE(f->IA->Rows(), 5);
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("0000000000.00000"));
    QCOMPARE(f->document()->header().version, 1);
    // Filling in number, dates and defaults must not count as an edit, or an untouched new invoice
    // would already be marked as changed. The typing at the end of this test does set the mark.
    QVERIFY(!f->document()->modified());
    QCOMPARE(f->grCustom->TabName(), QStringLiteral("EII"));
    QCOMPARE(f->grCustom->TabSrNo(), 0);
    QVERIFY(f->txtPartyAddress->isReadOnly());
    QCOMPARE(f->txtPTerms->maxLength(), 255);
    QCOMPARE(f->findChild<MemoBox*>(QStringLiteral("txtDTerms")), f->txtDTerms);
    QCOMPARE(f->txtPartyCode->maxLength(), 25);
    QCOMPARE(f->txtCommodityName->maxLength(), 255);
    QCOMPARE(f->txtVehicleRegNo->maxLength(), 50);
    // Typed beyond its length, the multi-line box keeps the first 255.
    QTest::keyClicks(f->txtPTerms, QString(260, u'x'));
    QCOMPARE(f->txtPTerms->text(), QString(255, u'x'));
    QVERIFY(f->document()->modified());
}

void TstFrmEII::storeInvoice(qint64 id, bool extension) const
{
    // The type gets account 1 while the header below stores 9, so a window that took the type's
    // default instead of the stored account would show Cash and be caught.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 1 WHERE DocSName = 'EII'"));
    // The three placeholders take the id, the invoice date and the due date in that order. The due
    // date, 15 April, is before the invoice date, 20 April, which gives credit days of -5.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, ConsineeName, ConsineeAddress, "
                           "PaymentTerms, DeliveryTerms, DeliveredThru, Destination, DueDate, WAmount) "
                           "VALUES (?, 'EII', '', '15', '', '/', ?, NULL, 0, 9, 41, 0, 'Site', 'Plot 4', '30 days', "
                           "'Ex works', 'MH-12-AB-1234', 'Pune', ?, '')"),
            {id, QDate(2026, 4, 20), QDate(2026, 4, 15)});
    // The gaps in SrNo are deliberate: the grid rows are 1, 2 and 3 while the numbers are 1, 3 and
    // 999, so a posting matched by position plus one, or by row number, lands on the wrong line.
    // The second line has an empty unit for the check on locked cells.
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES ('EII', ?, 1, 3, 'Bolt', '', 2, 'Nos', 0, 'OUT', 21, ''), "
                           "('EII', ?, 3, 4, 'Scrap', '', 1, '', 0, 'OUT', 21, ''), "
                           "('EII', ?, 999, 5, 'Washer', '', 1, 'Nos', 0, 'OUT', 21, '')"),
            {id, id, id});
    // Two postings share number 999. The item's has NarrID 5, equal to its ItemID, and is a
    // credit; the round-off has NarrID 0 and is a debit on account 4, so SrNo alone does not tell
    // them apart.
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES "
                           "('EII', ?, 1, '', 3, 'Bolt', 0, 401, 'Cr', '0', '', 'Excise Sales', 'S'), "
                           "('EII', ?, 3, '', 4, 'Scrap', 0, 402, 'Cr', '0', '', 'Scrap', 'S'), "
                           "('EII', ?, 999, '', 5, 'Washer', 0, 401, 'Cr', '0', '', 'Washers', 'S'), "
                           "('EII', ?, 999, '', 0, 'Roundoff differance adjusted.', 0, 4, 'Dr', '0', '', 'Round Off', 'S')"),
            {id, id, id, id});
    if (!extension) return;
    // The row has a number of its own, 3, and points to the invoice through DocID. Colour is not
    // in the template's table: storedInvoice() adds that column first, and this insert fails
    // without it.
    c_.exec(QStringLiteral("INSERT INTO TAB_EII (TABSrNo, DocID, PONo, PODate, ChallanNo, ChallanDate, PartyCode, "
                           "CommodityName, TariffHeadingNo, OrderConfimationRef, ModeOfTransport, RRGCNo, Insurance, "
                           "BEDInWords, IssueDate, IssueTime, RemovalDate, RemovalTime, NotificationNo, Colour) VALUES "
                           "(3, ?, 'PO/12', ?, 'CH/7', NULL, 'AC-01', 'Steel bolts', '7318.15', 'OC-9', 'Road', "
                           "'RR-55', 'Insured', 'Rs. Ten Only', NULL, '10:15:30', ?, '16:45:00', '23/2026', 'Blue')"),
            {id, QDate(2026, 4, 2), QDate(2026, 4, 21)});
}

void TstFrmEII::storedInvoice_data()
{
    QTest::addColumn<bool>("extension");
    QTest::newRow("with its extension row") << true;
    QTest::newRow("without its extension row") << false;
}

void TstFrmEII::storedInvoice()
{
    QFETCH(bool, extension);
    // The order counts: the column must exist before storeInvoice() writes to it, and the
    // catalogue must describe it before the window opens and builds its custom fields.
    DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE TAB_EII ADD Colour nvarchar(20)"));
    forms::CatalogueBuilder catalogue(c_);
    // Number 9101 joins the two catalogue calls, the field and its membership in type EII. The
    // length 20 agrees with the nvarchar(20) column.
    catalogue.field({9101, QStringLiteral("EII"), QStringLiteral("Colour"), QStringLiteral("TEXT"), QVariant(), 20});
    catalogue.member(QStringLiteral("EII"), QStringLiteral("EII"), 9101, 1);
    storeInvoice(7, extension);
    frmEII* f = open(7, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QVERIFY(f->cmdSave->isEnabled());
    QCOMPARE(f->txtDocNo->DocNoValue(), 15);
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Acme Traders"));
    QCOMPARE(f->txtPartyAddress->text(), QStringLiteral("1 Mill Road"));
    // The due date five days before the invoice's.
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("-5"));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 15));
    // A NULL version: the next save writes 1.
    QCOMPARE(f->document()->header().version, 1);
    // No header posting (total 0): the stored account, not the type's.
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("9"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Debtors"));
    // Each posting on the line of its number.
    QCOMPARE(f->IG->TextMatrix(2, 1), QStringLiteral("Scrap"));
    // RowData holds the account of the line's posting, and the tag of column 0 the posting's
    // RegColName. Row 2 is the line with SrNo 3, so 402 and Scrap show that the match went by
    // number.
    QCOMPARE(f->IG->RowData(1), 401);
    QCOMPARE(f->IG->RowData(2), 402);
    QCOMPARE(f->IG->CellTag(2, 0), QStringLiteral("Scrap"));
    // Line 999 takes its own posting, not the round-off's of that number.
    QCOMPARE(f->IG->RowData(3), 401);
    QCOMPARE(f->IG->CellTag(3, 0), QStringLiteral("Washers"));
    // A line without unit: quantity 1, both locked.
    QCOMPARE(f->IG->CellLock(2, 4), 2);
    QCOMPARE(f->IG->CellLock(2, 3), 2);
    // The vehicle number comes from the header's DeliveredThru and the terms from the header too,
    // which is why these checks hold in both cases, with and without the extension row.
    QCOMPARE(f->txtVehicleRegNo->text(), QStringLiteral("MH-12-AB-1234"));
    QCOMPARE(f->txtPTerms->text(), QStringLiteral("30 days"));
    QCOMPARE(f->txtDTerms->text(), QStringLiteral("Ex works"));
    QCOMPARE(f->grCustom->TabName(), QStringLiteral("EII"));
    // This grid counts its rows from 0, unlike the item grid, whose first line is row 1. Column 1
    // has the field's name and column 10 its value.
    QCOMPARE(f->grCustom->Rows(), 1);
    QCOMPARE(f->grCustom->TextMatrix(0, 1), QStringLiteral("Colour"));
    if (!extension) {
        // Empty, unticked, the custom fields under no row yet.
        for (const QLineEdit* b : {f->txtPONo, f->txtDCNo, f->txtPartyCode, f->txtCommodityName, f->txtMode})
            QCOMPARE(b->text(), QString());
        for (const CheckedDateEdit* d : {f->txtPODate, f->txtIssueDate, f->txtIssueTime, f->txtRemovalTime})
            QVERIFY(!d->isChecked());
        QCOMPARE(f->grCustom->TabSrNo(), 0);
        QCOMPARE(f->grCustom->TextMatrix(0, 10), QString());
        return;
    }
    // 3 is the extension row's own TABSrNo, not the invoice's id 7; the custom fields hang on that
    // row.
    QCOMPARE(f->grCustom->TabSrNo(), 3);
    QCOMPARE(f->grCustom->TextMatrix(0, 10), QStringLiteral("Blue"));
    QCOMPARE(f->txtPONo->text(), QStringLiteral("PO/12"));
    QCOMPARE(f->txtPODate->date(), QDate(2026, 4, 2));
    QCOMPARE(f->txtDCNo->text(), QStringLiteral("CH/7"));
    // The challan number is stored and its date is NULL, so the two boxes load independently of
    // each other.
    QVERIFY(!f->txtDCDate->isChecked());
    QCOMPARE(f->txtPartyCode->text(), QStringLiteral("AC-01"));
    QCOMPARE(f->txtCommodityName->text(), QStringLiteral("Steel bolts"));
    QCOMPARE(f->txtTariffHeadNo->text(), QStringLiteral("7318.15"));
    QCOMPARE(f->txtOrderConfRef->text(), QStringLiteral("OC-9"));
    QCOMPARE(f->txtMode->text(), QStringLiteral("Road"));
    QCOMPARE(f->txtRRNo->text(), QStringLiteral("RR-55"));
    QCOMPARE(f->txtInsurance->text(), QStringLiteral("Insured"));
    QCOMPARE(f->txtNotifNo->text(), QStringLiteral("23/2026"));
    // A NULL issue date leaves its box unticked; its time is there.
    QVERIFY(!f->txtIssueDate->isChecked());
    QCOMPARE(f->txtIssueTime->time(), QTime(10, 15, 30));
    QCOMPARE(f->txtRemovalDate->date(), QDate(2026, 4, 21));
    QCOMPARE(f->txtRemovalTime->value().toString(), QStringLiteral("16:45:00"));
}

// No column rows: the item grid stays as cleared, the charge and advance
// grids are built; the charge columns follow the grid's width.
void TstFrmEII::layout()
{
    // Has to run before the window opens, because the item grid's layout is checked as it stands
    // right after opening.
    c_.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'EII'"));
    frmEII* f = open(5, true);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->IG->ColName(1), QString());
    QCOMPARE(f->IG->model().RowHeightMin(), 500);
    QCOMPARE(f->IG->model().RowHeight(0), 100);
    QCOMPARE(f->IC->Cols(), 2);
    QStringList ia;
    // The loop includes Cols() because that is the last column's index, not the count: the advance
    // grid's seven columns run from 0 to 6. In the same way the charge grid's 2 stands for columns
    // 0 to 2.
    for (int c = 0; c <= f->IA->Cols(); ++c)
        ia << f->IA->model().ColName(c) + u':' + f->IA->TextMatrix(0, c) + u':' + f->IA->ColWidth(c);
    QCOMPARE(ia, (QStringList{"SrNo:Sr. No.:750", "Account:Account:3000", "Amount:Amount:1300",
                              "ChequeNo:Cheque No.:1200", "ChequeDate:Cheque Date:1300", "DrawnOn:Drawn On:1600",
                              "Remark:Remark:1600"}));
    QCOMPARE(f->IA->model().CellLock(1, 1), 1);
    QCOMPARE(f->IA->model().RowHeightMin(), 350);

    // SetLists() follows the resize so that the widths are worked out for the new size. Of the
    // 6000 twips the three columns take 2725 + 950 + 2000 = 5675, which leaves 325 over.
    f->IC->resize(twipsToPixels(6000), f->IC->height());
    f->SetLists();
    QCOMPARE((QStringList{f->IC->ColWidth(0), f->IC->ColWidth(1), f->IC->ColWidth(2)}),
             (QStringList{"2725", "950", "2000"}));
}

// The new year's line columns fit the items page: the cell of the last
// column taken scrolls nothing aside, and an item's name shows whole.
void TstFrmEII::linesFitTheirPage()
{
    frmEII* f = open(6, true);
    QVERIFY(f);
    f->show();
    // The sizes of grid and columns are settled only once the window is really on screen; before
    // that the scroll bar's value would prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QTableView* g = f->IG->innerGrid();
    QVERIFY(g->isVisible());
    // Moving to the last column makes the view scroll if that cell lies outside it. Pending events
    // are then worked off, so that a delayed scroll would show in the value read.
    f->IG->SetActiveCell(1, f->IG->Cols());
    QCoreApplication::processEvents();
    QCOMPARE(g->horizontalScrollBar()->value(), 0);
}

void TstFrmEII::keys_data()
{
    QTest::addColumn<int>("from");  // the tab shown first, from 1
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    // Turned into int because a value streamed into a row must have exactly the type its column
    // was declared with; the enum itself would not match.
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+3") << 1 << int(Qt::Key_3) << ctrl << 3;
    // There are six tabs, so neither 7 nor 0 names one and the strip must stay put. Starting on
    // tab 2 makes a stray jump to the first tab visible.
    QTest::newRow("Ctrl+7") << 2 << int(Qt::Key_7) << ctrl << 2;
    QTest::newRow("Ctrl+0") << 2 << int(Qt::Key_0) << ctrl << 2;
    // This and the next row hold an extra modifier besides Ctrl. Plain Ctrl+1 would move from 2 to
    // 1, so staying on 2 shows that the modifiers are compared exactly.
    QTest::newRow("keypad 1") << 2 << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::KeypadModifier) << 2;
    QTest::newRow("Ctrl+Shift+1") << 2 << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::ShiftModifier) << 2;
    // Going right from the last tab wraps to the first, whereas going left from the first stays
    // there.
    QTest::newRow("Ctrl+Right on 6") << 6 << int(Qt::Key_Right) << ctrl << 1;
    // The tab does not change here, yet keys() still expects the focus on the strip, as an arrow
    // key counts as handled even at the end.
    QTest::newRow("Ctrl+Left on 1") << 1 << int(Qt::Key_Left) << ctrl << 1;
    QTest::newRow("Ctrl+Left on 4") << 4 << int(Qt::Key_Left) << ctrl << 3;
}

void TstFrmEII::keys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    frmEII* f = open(5, true);
    QVERIFY(f);
    // Without an active window focusWidget() returns null, and the focus check at the end would
    // fail whatever the key did.
    QVERIFY(forms::activated(f));
    f->TabHead->setCurrentIndex(from - 1);
    f->txtConsinee->setFocus();
    // The key goes to a text box and not to the strip, so the tab keys have to work while the user
    // is in a field.
    QTest::keyClick(f->txtConsinee, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f->TabHead->currentIndex() + 1, to);
    QVERIFY(oneFrameEach(f));
    // A tab chosen by a key takes the focus to the strip.
    if (to != from || key == Qt::Key_Left || key == Qt::Key_Right) QCOMPARE(QApplication::focusWidget(), f->TabHead);
}

// The mouse on both strips: the frame left hides, the chosen one shows;
// the tab already chosen keeps its frame.
void TstFrmEII::clicks()
{
    frmEII* f = open(5, true);
    QVERIFY(f);
    // Numbers count from 1, hence the minus one for each index. The repeated 4 clicks a tab that
    // is already chosen, and the rest moves both back and forward.
    for (int tab : {4, 4, 1, 6, 2}) {
        QTest::mouseClick(f->TabHead, Qt::LeftButton, {}, f->TabHead->tabRect(tab - 1).center());
        QCOMPARE(f->TabHead->currentIndex(), tab - 1);
        QVERIFY(oneFrameEach(f));
    }
    for (int tab : {2, 2, 1, 2}) {
        QTest::mouseClick(f->TabDet, Qt::LeftButton, {}, f->TabDet->tabRect(tab - 1).center());
        QCOMPARE(f->TabDet->currentIndex(), tab - 1);
        QVERIFY(oneFrameEach(f));
    }
    // The last click chose the second tab, the charges, so the charge grid shows and the item grid
    // is hidden with its frame.
    QVERIFY(f->IC->isVisible());
    QVERIFY(!f->IG->isVisible());
}

void TstFrmEII::party_data()
{
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QDate>("due");
    QTest::newRow("its account and credit days") << "41" << "12" << "Acme Traders" << "15" << QDate(2026, 4, 25);
    // AccID 0 on the party leaves the type's default in place, account 1, and zero days keep the
    // due date on 10 April.
    QTest::newRow("no account, no credit days: the type's account") << "42" << "1" << "Cash" << "0"
                                                                    << QDate(2026, 4, 10);
    // The tag still takes 13 although the name stays empty, so both are compared: the text alone
    // would look as if nothing had been picked.
    QTest::newRow("an account of a refused type") << "43" << "13" << "" << "2" << QDate(2026, 4, 12);
}

void TstFrmEII::party()
{
    QFETCH(QString, party);
    // Set before the window opens, so that the header starts on Cash and the test can tell a
    // replaced account from a kept one.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 1 WHERE DocSName = 'EII'"));
    frmEII* f = open(5, true);
    QVERIFY(f);
    // The text handed over is the same for all three parties, so account name, days and address
    // below cannot come from it; they have to be looked up by the party's number.
    pick(f->txtPartyName, party, QStringLiteral("Customer"));
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strFormName, QStringLiteral("frmEII"));
    QCOMPARE(f->txtPartyName->Tag(), party);
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QFETCH(QString, days);
    QFETCH(QDate, due);
    QCOMPARE(f->txtHeaderAccount->Tag(), tag);
    QCOMPARE(f->txtHeaderAccount->text(), name);
    QCOMPARE(f->txtCrLimitDays->text(), days);
    QCOMPARE(f->txtDueDate->date(), due);
    const QString address =
        c_.scalar(QStringLiteral("SELECT BAddress FROM TAB_Parties WHERE TabSrNo = ?"), {party.toInt()}).toString();
    QCOMPARE(f->txtPartyAddress->text(), address);
    // Filled by nothing.
    QCOMPARE(f->txtPartyCode->text(), QString());
    QVERIFY(f->document()->modified());
}

// The lists of the party's orders received and challans issued: the list
// key in any shift state or a double click; "0" while no party is chosen;
// the pick's text and its date; a typed number stays as typed.
void TstFrmEII::orderAndChallan()
{
    // An order received from Acme and a challan issued to it, as their
    // windows store them.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, PartyID) SELECT 61, DocSName, 'PO', '12', '', '/', ?, 1, 41 FROM DOCMST "
                           "WHERE FormType = 'POR'"),
            {QDate(2026, 4, 3)});
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, PartyID) SELECT 62, DocSName, '', '7', '', '/', ?, 1, 41 FROM DOCMST "
                           "WHERE FormType = 'CBI'"),
            {QDate(2026, 4, 6)});
    // The two inserts select from DOCMST and would add nothing, without an error, if no type had
    // that FormType. A count of 2 rules that out before the lists are tried.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo IN (61, 62)")).toInt(), 2);
    frmEII* f = open(5, true);
    QVERIFY(f);
    QTest::keyClick(f->txtPONo, Qt::Key_F12, Qt::ShiftModifier);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strFldName, QStringLiteral("txtPONo"));
    QVERIFY2(picker_.requests[0].strQuery.contains(QStringLiteral("PartyID = '0'")), qPrintable(picker_.requests[0].strQuery));
    QVERIFY(!picker_.requests[0].strQuery.contains(QStringLiteral("$P$")));

    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Acme Traders"));
    // Choosing the party made a request as well. Clearing here lets the order list be request 0
    // and the challan list request 1.
    picker_.requests.clear();
    // Queued before the double click because the list is answered while that click is being
    // handled.
    picker_.answers << forms::Answer{QStringLiteral("61"), QStringLiteral("PO/12")};
    QTest::mouseDClick(f->txtPONo, Qt::LeftButton);
    QCOMPARE(picker_.requests.size(), 1);
    // The query the list runs finds the party's order, on either backend.
    QSqlQuery q = c_.exec(QString(picker_.requests[0].strQuery));
    QVERIFY(q.next());
    // The first column is the key, the second the shown number: prefix PO, separator and 12 joined
    // to PO/12.
    QCOMPARE(q.value(0).toInt(), 61);
    QCOMPARE(q.value(1).toString(), QStringLiteral("PO/12"));
    QVERIFY(!q.next());
    QCOMPARE(f->txtPONo->text(), QStringLiteral("PO/12"));
    // The answer carried a key and a text but no date, so 3 April must have been read from the
    // document with key 61.
    QVERIFY(f->txtPODate->isChecked());
    QCOMPARE(f->txtPODate->date(), QDate(2026, 4, 3));

    picker_.answers << forms::Answer{QStringLiteral("62"), QStringLiteral("7")};
    QTest::keyClick(f->txtDCNo, Qt::Key_F12, Qt::ControlModifier);
    QCOMPARE(picker_.requests.size(), 2);
    QSqlQuery challans = c_.exec(QString(picker_.requests[1].strQuery));
    QVERIFY(challans.next());
    QCOMPARE(challans.value(0).toInt(), 62);
    QCOMPARE(f->txtDCNo->text(), QStringLiteral("7"));
    QCOMPARE(f->txtDCDate->date(), QDate(2026, 4, 6));

    // Cancel keeps the box; typing is free.
    QTest::keyClick(f->txtDCNo, Qt::Key_F12);
    // No answer was queued for this key press, which stands for a cancelled list.
    QCOMPARE(f->txtDCNo->text(), QStringLiteral("7"));
    f->txtPONo->clear();
    QTest::keyClicks(f->txtPONo, QStringLiteral("PO/12"));
    QCOMPARE(f->txtPONo->text(), QStringLiteral("PO/12"));
    // Order, challan and the cancelled list make three; typing into the box asked for no list.
    QCOMPARE(picker_.requests.size(), 3);
}

// The due date follows the credit days from the invoice date; the box
// refuses a second decimal point.
void TstFrmEII::creditDays()
{
    // Year and work date are moved before opening, since the new invoice takes its date from them.
    // The work date is six days before the year's end, so the due date can run past it.
    rs().CurComp.FYStart = QDate(2006, 4, 1);
    rs().CurComp.FYEnd = QDate(2007, 3, 31);
    rs().setWorkDate(QDate(2007, 3, 25));
    frmEII* f = open(5, true);
    QVERIFY(f);
    QCOMPARE(f->txtInvDate->date(), QDate(2007, 3, 25));
    // Ten days from 25 March is 4 April, because March has 31 days. This is after FYEnd, so the
    // due date is not held within the year.
    QTest::keyClicks(f->txtCrLimitDays, QStringLiteral("10"));
    QCOMPARE(f->txtDueDate->date(), QDate(2007, 4, 4));
    f->txtCrLimitDays->clear();
    QCOMPARE(f->txtDueDate->date(), QDate(2007, 3, 25));
    QTest::keyClicks(f->txtCrLimitDays, QStringLiteral("1.5."));
    // The second point is dropped and 1.5 stays. The half day does not count: the due date moves
    // by one day to 26 March, where rounding up would give the 27th.
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("1.5"));
    QCOMPARE(f->txtDueDate->date(), QDate(2007, 3, 26));
}

// The account picked into an advance row: cash locks and empties the
// cheque cells, a bank opens them, another type and a cancelled list
// change nothing. The grid is never shown: its model raises the event.
void TstFrmEII::advance()
{
    frmEII* f = open(5, true);
    QVERIFY(f);
    ItemGridModel& IA = f->IA->model();
    const int chequeNo = IA.ColPos(QStringLiteral("ChequeNo"));
    const int drawnOn = IA.ColPos(QStringLiteral("DrawnOn"));
    const int account = IA.ColPos(QStringLiteral("Account"));
    // Puts the state of row 2 into one string: text and lock of the three cheque cells, then the
    // row's account. With number 004513, open cells and account 12 it reads 004513/0 /0 /0 12.
    auto cells = [&] {
        QStringList s;
        for (const char* c : {"ChequeNo", "ChequeDate", "DrawnOn"}) {
            const int col = IA.ColPos(QString::fromLatin1(c));
            s << IA.TextMatrix(2, col) + u'/' + QString::number(IA.CellLock(2, col));
        }
        return s.join(u' ') + u' ' + QString::number(IA.RowData(2));
    };
    // Acts out a finished list: the chosen key is stored first, then the signal is raised, as the
    // handler reads the key during the emit.
    auto picked = [&](const QString& key, int col) {
        rs().FlyListKey = key;
        Q_EMIT IA.AfterAutoListShow(2, col);
    };
    // Both cells are filled beforehand; otherwise emptying them for cash would leave no trace.
    IA.setTextMatrix(2, chequeNo, QStringLiteral("004512"));
    IA.setTextMatrix(2, drawnOn, QStringLiteral("SBI"));
    picked(QStringLiteral("1"), account);
    // Lock 2 closes a cell and 0 opens it. The account picked goes into the row's data.
    QCOMPARE(cells(), QStringLiteral("/2 /2 /2 1"));
    picked(QStringLiteral("14"), account);
    QCOMPARE(cells(), QStringLiteral("/0 /0 /0 14"));
    IA.setTextMatrix(2, chequeNo, QStringLiteral("004513"));
    picked(QStringLiteral("12"), account);
    // Account 12 is neither cash nor bank, so texts and locks stay as they were, but the row's
    // data still moves to 12.
    QCOMPARE(cells(), QStringLiteral("004513/0 /0 /0 12"));
    // An empty key stands for a cancelled list, and the row keeps account 12.
    picked(QString(), account);
    QCOMPARE(cells(), QStringLiteral("004513/0 /0 /0 12"));
    // The key is that of cash, but the column is not the account's, so nothing may be locked or
    // emptied: the handler has to look at the column as well.
    picked(QStringLiteral("1"), chequeNo);
    QCOMPARE(cells(), QStringLiteral("004513/0 /0 /0 12"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc code is
// included here, after the class it refers to.
QTEST_MAIN(TstFrmEII)
#include "tst_frmeii.moc"
