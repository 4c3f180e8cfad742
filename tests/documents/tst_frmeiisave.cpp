/*
 * Drives the excise invoice window through real clicks, keystrokes and grid signals, then checks
 * what reached the database, the message boxes, the pick lists and the printer. Before each case
 * init() builds the masters, rates and charge templates, and cleanup() takes the hooks out and
 * closes the forms. A typical case opens a form with open(), enters an invoice with fill(),
 * presses Save through clickSave() and reads the tables back through the shared connection c_. The
 * expected figures rest on the data of init(), so a changed rate, account or template row there
 * moves results in many cases.
 */
#include "CheckedDateEdit.h"
#include "DocNo.h"
#include "DocumentTestNames.h"
#include "FormCases.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "MemoBox.h"
#include "PickBox.h"
#include "RecordingHooks.h"
#include "SaveFixture.h"
#include "SignedInForms.h"
#include "frmEII.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

namespace {

// Grid columns the tests write or read. Column 0 is left out because it is reached through its
// cell tag, which holds the line's register column; the line's account id sits in the row data
// instead of a cell.
enum Col { cNarration = 1, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6 };

}  // namespace

// The excise invoice's lines, checks, save and print as a user runs them in
// its window over the year template's "EII" type: what this kind adds to
// the sales invoice (the excise duty in words, the extension row, its pages
// brought forward, its postings under "S").
class TstFrmEIISave : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void itemPicked_data();
    void itemPicked();
    void settlementOffered();
    void lineLeftIsComputed();
    void headerChecks_data();
    void headerChecks();
    void lineAndChargeChecks();
    void saveReopenEditSave();
    void dutyInWords_data();
    void dutyInWords();
    void totalRowNotLast();
    void editWithoutExtensionRow();
    void failureMidSave();
    void print_data();
    void print();

private:
    // With add true a new invoice is started under the given id; with false the stored one is
    // loaded for editing.
    frmEII* open(qint64 id, bool add);
    // Acme picked, two lines of 1000 and 500 on "Excise Sales", the
    // template tmpl picked; a discount of 50 typed when the template has
    // one.
    void fill(frmEII* f, const QString& tmpl = QStringLiteral("31"), const QString& first = QStringLiteral("10"));
    // True when the form has closed or hidden itself, which is how a successful save shows. After
    // true the pointer passed in must not be used again; after false the form is still open for
    // further checks.
    bool clickSave(frmEII* f);
    // Texts of the message boxes shown so far, in order, so one comparison checks wording, count
    // and sequence.
    QStringList boxes() const
    {
        QStringList out;
        for (const auto& b : env_->sink().boxes) out << b.text;
        return out;
    }

    // A member and not a local because print() hands its address to the printing hook; cleanup()
    // takes the hook out and empties the list, so one data row's print job is not counted in the
    // next.
    ovik::test::RecordingPrinter printer_;
};

// Qt Test runs this before every test function and again for each data row, so a case may change
// templates or delete rows freely. The forms are started last, when the master data is in place.
void TstFrmEIISave::init()
{
    openYear();
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("EII")}));
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefLocID = 21 WHERE DocSName = 'EII'"));
    // Account 13 is a supplier ledger on purpose: party 43 and item 8 point to it, which gives the
    // tests an account that exists but is refused, both in the header and on a line. Account 999
    // of item 10 is not inserted here.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (12, 'Acme Traders', 'Customer'), "
                           "(13, 'Vendor', 'Supplier'), (301, 'Excise Duty', 'Duties'), "
                           "(401, 'Excise Sales', 'Sales Account')"));
    // Party 41 ties the data together: account 12 receives the total, and price category 52 is the
    // one the item rates below are stored under.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, AccID, CreditDays, PrcCatID) VALUES "
                           "(41, 'C', 'Acme Traders', '1 Mill Road', 12, 0, 52), (43, 'C', 'Vendor', '', 13, 0, 0)"));
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'C', 1, 'Retail')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (21, 'Godown')"));
    // Items: its own sales account; one of a type the lines refuse; none;
    // one whose account is gone, without register column.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol) VALUES "
                           "(7, 'Bolt', 'I', 401, 'Excise Sales'), (8, 'Nut', 'I', 13, 'Excise Sales'), "
                           "(9, 'Washer', 'I', 0, 'Excise Sales'), (10, 'Pin', 'I', 999, NULL)"));
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 52, 'Nos', 100, 'Y'), (8, 52, 'Nos', 4, 'Y'), (9, 52, 'Box', 2, 'Y'), (10, 52, 'Nos', 1, 'Y')"));
    // The goods, a discount typed, the duty on what is left, the total.
    c_.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus, SaleRoundOffAcc) VALUES "
                           "(31, 'Excise', 'ACTIVE', 4), (32, 'Plain', 'ACTIVE', 4)"));
    // Template 31 with the lines of fill(): goods 10 x 100 + 5 x 100 = 1500, discount 50, duty
    // (1500 - 50) x 4 / 100 = 58, total 1500 - 50 + 58 = 1508. The goods and total rows have
    // account 0, since the goods are posted by the lines and the total to the customer. Template
    // 32 has no duty row, which the edit in saveReopenEditSave() relies on.
    c_.exec(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, "
                           "RowRoundOffTo, RowRoundOffValue, RowFormula, RowSRCol, RowSAccID) VALUES "
                           "(31, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, 'N', 2, '{Amount}', 'Goods', 0), "
                           "(31, 2, 'DISC', 'Discount', 'DISCOUNT', 'FIXED', 0, 'N', 2, '', 'Discount', 5), "
                           "(31, 3, 'EXCISE', 'Excise Duty', 'TAX', 'PERCENTAGE', 4, 'N', 2, "
                           "'([GOODS]-[DISC])*[EXCISERATE]/100', 'Excise', 301), "
                           "(31, 4, 'TOTAL', 'Grand Total', 'GRANDTOTAL', 'NONE', 0, 'N', 2, '[GOODS]-[DISC]+[EXCISE]', "
                           "'Total', 0), "
                           "(32, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, 'N', 2, '{Amount}', 'Goods', 0), "
                           "(32, 2, 'FREIGHT', 'Freight', 'FREIGHT', 'FIXED', 0, 'N', 2, '', 'Freight', 5), "
                           "(32, 3, 'TOTAL', 'Grand Total', 'GRANDTOTAL', 'NONE', 0, 'N', 2, '[GOODS]+[FREIGHT]', "
                           "'Total', 0)"));
    // The fixed date keeps the results independent of the day of the run; settlementOffered()
    // expects it back as 10/04/2026.
    startForms(QDate(2026, 4, 10));
}

// Runs after a failed case too. That matters because a failing check returns at once, and the
// settlement hook and onPick may then still refer to locals of the test that has ended. They are
// cleared before the forms are closed.
void TstFrmEIISave::cleanup()
{
    installStockSettlement(nullptr);
    setDocumentPrinter(nullptr);
    printer_.printed.clear();
    picker_.onPick = {};
    closeForms();
}

frmEII* TstFrmEIISave::open(qint64 id, bool add)
{
    return forms::openForm<frmEII>(QStringLiteral("EII"), QStringLiteral("EII"), QStringLiteral("Excise invoice"), id,
                                   add);
}

// The party is picked before the lines because the unit and rate of an item come from the party's
// price category. With the default quantity the invoice has goods of 1500.
void TstFrmEIISave::fill(frmEII* f, const QString& tmpl, const QString& first)
{
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Acme Traders"));
    ItemGridModel& IG = f->IG->model();
    // The lines as the item pick leaves them, the quantities typed.
    for (const auto& [row, qty] : {std::pair{1, first}, std::pair{2, QStringLiteral("5")}}) {
        IG.setTextMatrix(row, cNarration, QStringLiteral("Bolt"));
        IG.setCellTag(row, cNarration, QStringLiteral("7"));
        // The item id has to be in the cell tag and in FlyListKey before the signal is emitted, as
        // the signal stands in for the user's choice from the list.
        rs().FlyListKey = QStringLiteral("7");
        Q_EMIT IG.AfterAutoListShow(row, cNarration);
        // Typed after the pick has put in the rate of 100, so quantity 10 gives an amount of 1000.
        IG.setTextMatrix(row, cQuantity, qty);
    }
    pick(f->txtChargeTmpl, tmpl, QString());
    // Row 2 is the discount in template 31 alone: in template 32 it is the freight and in template
    // 33 the total, so an unconditional 50 would change those invoices.
    if (tmpl == u"31") f->IC->model().setTextMatrix(2, 2, QStringLiteral("50"));
    f->IC->model().SetActiveCell(1, 1);
}

// The form may be deleted once it has saved, so it is watched through a QPointer, which becomes
// null instead of dangling. The short wait and the event processing let a close that was queued by
// the click take place before the result is read.
bool TstFrmEIISave::clickSave(frmEII* f)
{
    QPointer<frmEII> alive(f);
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QTest::qWait(20);
    QCoreApplication::processEvents();
    return !alive || !alive->isVisible();
}

// Each row gives the item, the answers the pick lists return in turn, the resulting line and the
// lists expected to open. An empty answer list means that an opened list is cancelled.
void TstFrmEIISave::itemPicked_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QString>("expected");  // account|register|unit|rate
    QTest::addColumn<QStringList>("lists");
    const QList<Answer> none;
    QTest::newRow("its own account, allowed") << "7" << none << "401|Excise Sales|Nos|100.00" << QStringList{};
    // The line starts with account 55. Item 8 brings the supplier account 13, which is refused, so
    // 55 stays and no list opens.
    QTest::newRow("an account the lines refuse: kept") << "8" << none << "55|Excise Sales|Nos|4.00" << QStringList{};
    QTest::newRow("no account, the list cancelled") << "9" << none << "0|Excise Sales|Box|2.00"
                                                   << QStringList{"txtEditAccount"};
    // Unlike a refused account, a missing one makes the form ask, even though the line already
    // holds 55. The first answer supplies account 401, the second the register column that item 10
    // has as NULL.
    QTest::newRow("an account that is gone, no register column: both lists")
        << "10" << QList<Answer>{{"401", "Excise Sales"}, {"3", "Sales 12%"}} << "401|Sales 12%|Nos|1.00"
        << QStringList{"txtEditAccount", "txtEditSRegCol"};
}

// An item picked on a line: its account as the type's line codes allow it,
// its register column, then the price category's unit and rate.
void TstFrmEIISave::itemPicked()
{
    QFETCH(QString, item);
    QFETCH(QList<Answer>, answers);
    frmEII* f = open(5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Acme Traders"));
    // Picking the party may have left requests of its own; they are dropped so that the list
    // compared below starts with the item.
    picker_.requests.clear();
    picker_.answers = answers;
    ItemGridModel& IG = f->IG->model();
    // Item 9 starts from account 0, so the 0 expected after the cancelled list shows that nothing
    // was filled in. The other items start from 55, which makes a kept account distinguishable
    // from a replaced one.
    IG.setRowData(1, item == u"9" ? 0 : 55);
    IG.setTextMatrix(1, cNarration, QStringLiteral("Picked"));
    IG.setCellTag(1, cNarration, item);
    rs().FlyListKey = item;
    Q_EMIT IG.AfterAutoListShow(1, cNarration);
    QFETCH(QString, expected);
    QCOMPARE((QStringList{QString::number(IG.RowData(1)), IG.CellTag(1, 0), IG.TextMatrix(1, cUnit),
                          IG.TextMatrix(1, cRate)})
                 .join(u'|'),
             expected);
    QStringList asked;
    // The two name fields are joined, so a request can be recognised whichever of them carries the
    // name.
    for (const FlyListRequest& r : picker_.requests) asked << r.strFldName + r.strExtraFldName;
    QFETCH(QStringList, lists);
    QCOMPARE(asked, lists);
    if (!lists.isEmpty()) QCOMPARE(picker_.requests[0].strListCaption.isEmpty(), false);
    QCOMPARE(IG.TextMatrix(1, cNarration), QStringLiteral("Picked"));
}

// A line left with an item: the stock subsystem is offered it against the
// customer's issued challans, with the date as the box shows it.
void TstFrmEIISave::settlementOffered()
{
    forms::OfferedSettlement settlement;
    installStockSettlement(&settlement);
    frmEII* f = open(5, true);
    QVERIFY(f);
    fill(f);
    // fill() can already cause offers while it moves through the grid; after the clear, what is
    // found comes from the move below.
    settlement.offers.clear();
    f->IG->SetActiveCell(1, cQuantity);
    f->IG->SetActiveCell(2, cQuantity);
    QVERIFY(!settlement.offers.isEmpty());
    const SettlementLine& l = settlement.offers.last();
    QCOMPARE(l.adjType, QStringLiteral("CBI"));
    QCOMPARE(l.partyId, 41);
    QCOMPARE(l.itemId, 7);
    QCOMPARE(l.docDate, QStringLiteral("10/04/2026"));
    // The hook points to a local, so it is taken out before that goes out of scope; cleanup() does
    // the same when a check above has returned early.
    installStockSettlement(nullptr);
}

// Line 3 edited, then line 2 made current: line 3 is the one computed.
void TstFrmEIISave::lineLeftIsComputed()
{
    frmEII* f = open(5, true);
    QVERIFY(f);
    fill(f);
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(3, cNarration, QStringLiteral("Bolt"));
    IG.setCellTag(3, cNarration, QStringLiteral("7"));
    rs().FlyListKey = QStringLiteral("7");
    Q_EMIT IG.AfterAutoListShow(3, cNarration);
    f->IG->SetActiveCell(3, cQuantity);
    IG.setTextMatrix(3, cQuantity, QStringLiteral("2"));
    f->IG->SetActiveCell(2, cQuantity);
    QCOMPARE(IG.TextMatrix(3, cAmount), QStringLiteral("200.00"));
    // 1700 of goods, 50 off, 4 % duty on 1650.
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("1,716.00"));
}

// The cases follow the order of the checks, each passing the ones before it: party 43 exists but
// its supplier account is not taken as header account, and party 41 has a good account, so the
// number is the first gap left.
void TstFrmEIISave::headerChecks_data()
{
    QTest::addColumn<QString>("party");  // "" for none
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no party") << "" << false << "txtPartyName";
    QTest::newRow("a party without header account") << "43" << false << "txtHeaderAccount";
    QTest::newRow("no number") << "41" << false << "txtDocNo";
}

// The header's first gap alone, said once, its page brought forward; the
// lines are not looked at.
void TstFrmEIISave::headerChecks()
{
    QFETCH(QString, party);
    QFETCH(QString, focus);
    frmEII* f = open(5, true);
    QVERIFY(f);
    // Without an active window Qt reports no focus widget, and the focus comparison below could
    // not succeed.
    QVERIFY(forms::activated(f));
    if (!party.isEmpty()) {
        pick(f->txtPartyName, party, QStringLiteral("Party"));
    }
    // Zero stands for an empty number. It is set after the party is picked, just before the save.
    if (focus == u"txtDocNo") f->txtDocNo->setDocNo(0);
    // This line has an item but no account, register column or unit. If the save went on to the
    // lines, further messages would appear beside the header's single one.
    f->IG->model().setTextMatrix(1, cNarration, QStringLiteral("Typed"));
    f->IG->model().setCellTag(1, cNarration, QStringLiteral("7"));
    // Starts away from page 0, so that finding page 0 current afterwards proves the form switched
    // to it.
    f->TabHead->setCurrentIndex(3);
    QVERIFY(!clickSave(f));
    QCOMPARE(boxes(), QStringList{"This field can not be empty."});
    QCOMPARE(env_->sink().boxes[0].title, AppTitle);
    if (focus != u"txtDocNo") QCOMPARE(f->TabHead->currentIndex(), 0);
    if (focus != u"txtDocNo")
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
}

// A line without account and register column: both messages and lists,
// then its unit's, on the items' page; a charge's register column picked
// goes before the tag's rounding; the total row is not checked; the save
// is refused all the same.
void TstFrmEIISave::lineAndChargeChecks()
{
    // Blanked before the form is opened, so the template picked in fill() already brings the duty
    // row without its register column.
    c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowSRCol = '' WHERE TmplID = 31 AND RowName = 'EXCISE'"));
    frmEII* f = open(5, true);
    QVERIFY(f);
    fill(f);
    ItemGridModel& IG = f->IG->model();
    IG.setRowData(2, 0);
    IG.setCellTag(2, 0, QString());
    IG.setTextMatrix(2, cUnit, QString());
    QCOMPARE(IG.CellLock(2, cUnit), 1);
    // The charge's tag is the register column, then # and the rounding. With the column blank it
    // begins at the #; after the pick it must read VAT#N(2), with the rounding kept.
    QCOMPARE(f->IC->model().CellTag(3, 2), QStringLiteral("#N(2)"));
    // Starts on the charges page, so the "Items " recorded at the first pick proves that the page
    // was changed before the list opened.
    f->TabDet->setCurrentIndex(1);
    picker_.requests.clear();
    picker_.answers << Answer{QStringLiteral("401"), QStringLiteral("Excise Sales")}
                    << Answer{QStringLiteral("3"), QStringLiteral("Excise Sales")} << Answer{QStringLiteral("9"), QStringLiteral("VAT")};
    QStringList pages;
    // The page is noted while a list is being asked for, since after the save just the last page
    // could be seen. The callback refers to a local and is therefore removed right after the
    // click.
    picker_.onPick = [&] { pages << f->TabDet->tabText(f->TabDet->currentIndex()); };
    QVERIFY(!clickSave(f));
    picker_.onPick = {};
    QCOMPARE(pages, (QStringList{"Items ", "Items ", "Charges "}));
    QCOMPARE(boxes(), (QStringList{"Select account for Detail Narration.",
                                   "Select Sales Register Column for Detail Narration.",
                                   "For an Item Unit is necessary. This field can not be empty.",
                                   "Select Sales Register Column for this Charge."}));
    QStringList asked;
    for (const FlyListRequest& r : picker_.requests) asked << r.strFldName + r.strExtraFldName;
    QCOMPARE(asked, (QStringList{"txtEditAccount", "txtEditSRegCol", "txtEditSRegCol"}));
    QCOMPARE(IG.RowData(2), 401);
    QCOMPARE(IG.CellTag(2, 0), QStringLiteral("Excise Sales"));
    QCOMPARE(f->IC->model().CellTag(3, 2), QStringLiteral("VAT#N(2)"));
    QCOMPARE(f->TabDet->currentIndex(), 1);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
}

// The invoice saved, reopened, edited and saved again: the header with its
// account and vehicle, the extension row, the charges with their words, the
// postings balanced under "S".
void TstFrmEIISave::saveReopenEditSave()
{
    frmEII* f = open(5, true);
    QVERIFY(f);
    fill(f);
    QTest::keyClicks(f->txtConsinee, QStringLiteral("O'Brien"));
    QTest::keyClicks(f->txtVehicleRegNo, QStringLiteral("MH-12-AB-1234"));
    QTest::keyClicks(f->txtMode, QStringLiteral("Road"));
    // An order date without its number; a challan number with its date unticked.
    f->txtPODate->setDate(QDate(2026, 4, 2));
    QTest::keyClicks(f->txtDCNo, QStringLiteral("CH/7"));
    f->txtIssueTime->setTime(QTime(9, 5, 7));
    QVERIFY2(clickSave(f), qPrintable(boxes().join(u'\n')));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT ACCID, PartyID, ChargeTmplID, DeliveredThru, ConsineeName, WAmount "
                                             "FROM TAB_DOCHdr WHERE TABSrNo = 5")),
             QStringList{"12|41|31|MH-12-AB-1234|O'Brien|Rs. One thousand five hundred eight Only"});
    // The fields run: V for a charge, row number, side, amount, account, register column, and the
    // S of this kind. Debits 1508 + 50 equal credits 1000 + 500 + 58. Row 0 is the customer's
    // total.
    const QStringList postings{"|0|Dr|1508|12|Total|S", "|1|Cr|1000|401|Excise Sales|S", "|2|Cr|500|401|Excise Sales|S",
                               "V|2|Dr|50|5|Discount|S", "V|3|Cr|58|301|Excise|S"};
    QCOMPARE(saved::postingsOf(c_, 5), postings);
    // Both dates come back as NULL: the order date because it has no number, the challan date
    // because it is unticked although its number is kept. The 58 of duty is stored in words.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, PONo, PODate, ChallanNo, ChallanDate, ModeOfTransport, "
                                             "IssueTime, BEDInWords FROM TAB_EII WHERE DocID = 5")),
             QStringList{"1||NULL|CH/7|NULL|Road|09:05:07|Rs. Fifty eight Only"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT RowSrNo, RowType, ChargeValue, RegColName, RegSign, RoundOff, "
                                             "WChargeValue FROM DocCharges WHERE DocID = 5 ORDER BY RowSrNo")),
             (QStringList{"1|COLUMNTOTAL|1500|Goods|S|N(2)|Rs. One thousand five hundred Only",
                          "2|DISCOUNT|50|Discount|S|N(2)|Rs. Fifty Only", "3|TAX|58|Excise|S|N(2)|Rs. Fifty eight Only",
                          "4|GRANDTOTAL|1508|Total|S|N(2)|Rs. One thousand five hundred eight Only"}));

    // Reopened as saved; another quantity, then another template without
    // the duty.
    f = open(5, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien"));
    QCOMPARE(f->txtVehicleRegNo->text(), QStringLiteral("MH-12-AB-1234"));
    QCOMPARE(f->txtMode->text(), QStringLiteral("Road"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("12"));
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("1,508.00"));
    // Now 20 x 100 + 5 x 100 = 2500. Template 32 adds freight, which is left at 0, so the total is
    // 2500 as well and the freight gets no posting although it has an account.
    f->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("20"));
    pick(f->txtChargeTmpl, QStringLiteral("32"), QString());
    QVERIFY2(clickSave(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(saved::postingsOf(c_, 5), (QStringList{"|0|Dr|2500|12|Total|S", "|1|Cr|2000|401|Excise Sales|S",
                                                   "|2|Cr|500|401|Excise Sales|S"}));
    // The query has no condition on purpose: the single row with id 1 shows that the edit updated
    // the extension row and did not add a second. The old words for 58 must be gone, as the new
    // template has no duty.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, BEDInWords FROM TAB_EII")), QStringList{"1|"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT RowSrNo, ChargeValue, WChargeValue FROM DocCharges WHERE DocID = 5 "
                                             "ORDER BY RowSrNo")),
             (QStringList{"1|2500|Rs. Two thousand five hundred Only", "2|0|Rs. Zero Only",
                          "3|2500|Rs. Two thousand five hundred Only"}));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")), QStringList{"2"});
}

void TstFrmEIISave::dutyInWords_data()
{
    // The quantities multiply the rate of 100, so 250.1 makes 25,010, and a duty with a fraction
    // tests the paise part of the words.
    QTest::addColumn<QString>("first");  // the first line's quantity, the second's 0
    QTest::addColumn<QString>("words");
    // 25,010 of goods at 5 %: a duty of 1,250.50.
    QTest::newRow("1250.5") << "250.1" << "Rs. One thousand two hundred fifty and fifty Paise Only";
    QTest::newRow("a duty of 0, total 0: no header posting") << "0" << "Rs. Zero Only";
}

void TstFrmEIISave::dutyInWords()
{
    QFETCH(QString, first);
    QFETCH(QString, words);
    // Changes the rate from 4 to 5 before the form opens and picks the template.
    c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowRate = 5 WHERE TmplID = 31 AND RowName = 'EXCISE'"));
    frmEII* f = open(5, true);
    QVERIFY(f);
    fill(f, QStringLiteral("31"), first);
    // Undoes what fill() typed: without the discount and the second line, the duty depends on the
    // first quantity alone.
    f->IC->model().setTextMatrix(2, 2, QStringLiteral("0"));
    f->IG->model().setTextMatrix(2, cQuantity, QStringLiteral("0"));
    QVERIFY2(clickSave(f), qPrintable(boxes().join(u'\n')));
    // The same words are stored twice, in the extension row and with charge row 3, and both must
    // agree.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT BEDInWords FROM TAB_EII WHERE DocID = 5")).toString(), words);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT WChargeValue FROM DocCharges WHERE DocID = 5 AND RowSrNo = 3")).toString(),
             words);
    if (first == u"0") {
        // Lines of 0 posted with 0; no header row, no words for it.
        QCOMPARE(saved::postingsOf(c_, 5), (QStringList{"|1|Cr|0|401|Excise Sales|S", "|2|Cr|0|401|Excise Sales|S"}));
        QCOMPARE(c_.scalar(QStringLiteral("SELECT WAmount FROM TAB_DOCHdr WHERE TABSrNo = 5")).toString(), QString());
    }
}

// The total row above a subtotal: the customer owes the total row's amount
// under its register column, not the last row's; without a duty row the
// duty in words is empty text.
void TstFrmEIISave::totalRowNotLast()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus, SaleRoundOffAcc) VALUES "
                           "(33, 'Total first', 'ACTIVE', 4)"));
    // The total's type is written in lower case here and must still be recognised. The last row
    // comes to 1500 / 2 = 750 under "Half", so posting the last row instead of the total would
    // show in both amount and column.
    c_.exec(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, "
                           "RowRoundOffTo, RowRoundOffValue, RowFormula, RowSRCol, RowSAccID) VALUES "
                           "(33, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, 'N', 2, '{Amount}', 'Goods', 0), "
                           "(33, 2, 'TOTAL', 'Grand Total', 'grandtotal', 'NONE', 0, 'N', 2, '[GOODS]', 'Total', 0), "
                           "(33, 3, 'HALF', 'Half', 'SubTotal', 'NONE', 0, 'N', 2, '[GOODS]/2', 'Half', 0)"));
    frmEII* f = open(5, true);
    QVERIFY(f);
    fill(f, QStringLiteral("33"));
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("1,500.00"));
    QVERIFY2(clickSave(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(saved::postingsOf(c_, 5), (QStringList{"|0|Dr|1500|12|Total|S", "|1|Cr|1000|401|Excise Sales|S",
                                                   "|2|Cr|500|401|Excise Sales|S"}));
    // A NULL would read as "NULL" here, as the dates in saveReopenEditSave() do, so this proves
    // empty text.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT BEDInWords FROM TAB_EII WHERE DocID = 5")), QStringList{""});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT WAmount FROM TAB_DOCHdr WHERE TABSrNo = 5")),
             QStringList{"Rs. One thousand five hundred Only"});
}

// An invoice stored without its extension row gets one at the next save,
// under an id of its own.
void TstFrmEIISave::editWithoutExtensionRow()
{
    frmEII* f = open(5, true);
    QVERIFY(f);
    fill(f);
    // The slash and the quote must reach the table unchanged; a quote would break a statement put
    // together without escaping.
    QTest::keyClicks(f->txtPONo, QStringLiteral("PO/'12"));
    QVERIFY2(clickSave(f), qPrintable(boxes().join(u'\n')));
    c_.exec(QStringLiteral("DELETE FROM TAB_EII"));
    f = open(5, false);
    QVERIFY(f);
    // The order number lived in the deleted row, so the field is empty, and loading must still
    // succeed without it.
    QCOMPARE(f->txtPONo->text(), QString());
    QTest::keyClicks(f->txtPONo, QStringLiteral("PO/'13"));
    QVERIFY2(clickSave(f), qPrintable(boxes().join(u'\n')));
    // Read without a condition, so a second row would show. The words are worked out again from
    // the stored charges: 58 of duty.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT DocID, PONo, BEDInWords FROM TAB_EII")),
             QStringList{"5|PO/'13|Rs. Fifty eight Only"});
}

// A failure in the middle of the save: nothing kept, the form open with its
// entries, and the next Save goes through.
void TstFrmEIISave::failureMidSave()
{
    frmEII* f = open(6, true);
    QVERIFY(f);
    fill(f);
    QTest::keyClicks(f->txtCommodityName, QStringLiteral("Steel bolts"));
    {
        // The refusal lasts as long as this object. The inner scope ends it before the second
        // click, which has to succeed on the same form.
        saved::RefusingTrigger refuse(c_, false, 2);
        QVERIFY(!clickSave(f));
    }
    QCOMPARE(env_->sink().boxes.size(), 1);
    // These tables take part in one save, so a row left in any of them would mean that the failed
    // save was undone just in part.
    for (const char* t : {"TAB_DOCHdr", "TAB_EII", "ColVals", "ACCPST", "DocCharges"})
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).toInt(), 0);
    QCOMPARE(f->txtCommodityName->text(), QStringLiteral("Steel bolts"));
    QVERIFY(clickSave(f));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT CommodityName FROM TAB_EII WHERE DocID = 6")).toString(),
             QStringLiteral("Steel bolts"));
}

// A report of 0 means that the type has no print format. The third case has <P0> twice in its
// selection, and both places must receive the document id 5.
void TstFrmEIISave::print_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QVariant>("report");
    QTest::addColumn<QString>("selection");
    QTest::newRow("a refused save") << true << QVariant(7) << "";
    QTest::newRow("no print format") << false << QVariant(0) << "";
    QTest::newRow("<P0> twice") << false << QVariant(7) << "{TAB_DOCHdr.TABSrNo}=5 OR {TAB_EII.DocID}=5";
}

void TstFrmEIISave::print()
{
    QFETCH(bool, refused);
    QFETCH(QVariant, report);
    QFETCH(QString, selection);
    // The values are bound, not written into the text; for report 0 the selection is stored as
    // NULL.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = ?, DocRptPrmName = ? WHERE DocSName = 'EII'"),
            {report, report.toInt() == 0 ? QVariant() : QVariant(QStringLiteral("{TAB_DOCHdr.TABSrNo}=<P0> OR {TAB_EII.DocID}=<P0>"))});
    setDocumentPrinter(&printer_);
    frmEII* f = open(5, true);
    QVERIFY(f);
    // Left unfilled, the invoice fails its header checks. Print saves first, so nothing may reach
    // the printer and the form must stay open.
    if (!refused) fill(f);
    QPointer<frmEII> alive(f);
    QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
    QTest::qWait(20);
    if (refused) {
        QVERIFY(alive && alive->isVisible());
        QVERIFY(printer_.printed.isEmpty());
        return;
    }
    // Closing may take longer than the wait above, so the condition is tried repeatedly until it
    // holds or times out.
    QTRY_VERIFY(!alive || !alive->isVisible());
    if (report.toInt() == 0) {
        // Saved and closed; the engine says there is nothing to print.
        QCOMPARE(boxes(), QStringList{"No print format is set for this document type."});
        QVERIFY(printer_.printed.isEmpty());
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt(), 1);
        return;
    }
    QCOMPARE(printer_.printed.size(), 1);
    QCOMPARE(printer_.printed[0].formName, QStringLiteral("frmTrans"));
    QCOMPARE(printer_.printed[0].DocSName, QStringLiteral("EII"));
    QCOMPARE(printer_.printed[0].destination, 2);
    QCOMPARE(printer_.printed[0].rptId, report.toInt());
    QCOMPARE(printer_.printed[0].selection, selection);
    QCOMPARE(printer_.printed[0].ids, QList<qint32>{5});
}

// Supplies main() with an application object and runs the private slots. The class is declared in
// a .cpp, so its generated moc code has to be included after it for the slots to be found and
// linked.
QTEST_MAIN(TstFrmEIISave)
#include "tst_frmeiisave.moc"
