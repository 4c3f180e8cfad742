/*
 * Each case runs on a company that init seeds by SQL, opens a new invoice window and sends it
 * keys, clicks and grid edits. No pick list opens: a queued picker replaces the installed one,
 * records each request and hands out answers in the order queued, so a case queues them before the
 * key that asks. With the queue empty a pick counts as cancelled. The expected amounts come from
 * the seeded rates and charge rows, so a changed seed row changes the figures in the cases.
 * cleanup restores the old picker and ends the session before the company goes.
 */
#include "CatalogueBuilder.h"
#include "DocNo.h"
#include "DocumentForm.h"
#include "Documents.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "LinePicks.h"
#include "Locks.h"
#include "PickBox.h"
#include "RecordingHooks.h"
#include "RunState.h"
#include "Session.h"
#include "ShellLogic.h"
#include "TestEnv.h"
#include "TradeDocForm.h"
#include "WindowKeys.h"
#include "YearTemplate.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;

namespace {

// Column numbers of the item grid. Two values of a line sit outside these cells: the sales account
// id in RowData and the register column in the tag of column 0.
enum Col { cNarration = 1, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6, cRemark = 7 };

}  // namespace

// The sales invoice's lines, charges and header pickers, driven as a user
// would: the party, items, quantities, a charge template, the totals.
class TstFrmIILines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each case and before each data row of a data-driven one, so no row
    // sees what an earlier one stored.
    void init();
    void cleanup();

    void newInvoiceAsANewUser();
    void pickersKeepOnCancel();
    void creditDaysAndDate();
    void settlementOffered();
    void modifiedByUserChanges_data();
    void modifiedByUserChanges();

private:
    TradeDocForm* open(qint64 id);
    // Picks item (key, name) on line Row through the grid's own list; then
    // the lists it asks for get more.
    void pickItem(TradeDocForm* f, int Row, const QString& key, const QString& name,
                  const QList<std::pair<QString, QString>>& more = {});
    // Leaves the text in the cell's editor; a caller has to move the active cell or take the focus
    // away to commit it.
    void type(TradeDocForm* f, int Row, int Col, const QString& text);

    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    test::QueuedPicker picker_;
    FlyListPicker* oldPicker_ = nullptr;
};

void TstFrmIILines::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    // The case's own invoice type in place of the template's types.
    c_.exec(QStringLiteral("DELETE FROM DOCMST"));
    test::CatalogueBuilder b(c_);
    // The yyyy makes the number prefix follow the year of the document date: 2026 at the session's
    // date, 2027 once creditDaysAndDate moves the date to January 2027.
    b.docType({1, "II", "AUTO", "AUTO", "MANUAL", "yyyy", QVariant(), "/"});
    // No WHERE is needed, as the DELETE left this type as the sole row. The account codes decide
    // which ledger types the lists offer: 'CR;C;' gives Customer and Cash for the header account,
    // 'I;' gives Income for a line.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocName = 'Invoice Issue', DefAccID = 11, DocHAccCode = 'CR;C;', "
                           "DocDAccCode = 'I;'"));
    test::addAccounts(c_, {{11, "Cash A/c", "Cash"}, {12, "Acme Traders", "Customer"}, {401, "Sales A/c", "Income"}});
    // Party 41 carries what a pick copies into the header: price category 51, account 12 and 30
    // credit days.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PrcCatID, AccID, CreditDays) VALUES "
                           "(41, 'C', 'Acme Traders', 51, 12, 30)"));
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (51, 'C', 1, 'Retail')"));
    // Bolt names its own sales account and register column; Nut has neither, so picking it has to
    // ask for both.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol) VALUES "
                           "(7, 'Bolt', 'I', 401, 'Sales 4%'), (8, 'Nut', 'I', NULL, NULL)"));
    // These rows hang on price category 51, so a line gets its unit from them once the party is
    // picked.
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 51, 'Nos', 2.5, 'Y'), (8, 51, 'Box', 5, 'Y')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (31, 'Sales VAT', 'ACTIVE')"));
    // Fields in order: name (also the caption), type, method, rate, formula, register column. With
    // goods of 20.00 the VAT row gives 20.00 * 4 / 100 = 0.80, and the total adds FREIGHT, which
    // starts at 0, to make 20.80.
    const char* rows[][6] = {{"GOODS", "COLUMNTOTAL", "NONE", "0", "{Amount}", ""},
                             {"VAT", "TAX", "PERCENTAGE", "4", "[GOODS]*[VATRATE]/100", "VAT 4%"},
                             {"FREIGHT", "CHARGE", "FIXED", "0", "", ""},
                             {"TOTAL", "GRANDTOTAL", "NONE", "0", "[GOODS]+[VAT]+[FREIGHT]", ""}};
    // Numbered from 1 in array order; the cases rely on FREIGHT being row 3 of the charge grid.
    int sr = 0;
    for (const auto& r : rows)
        c_.execute(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, "
                                  "RowRate, RowFormula, RowSRCol, RowSAccID) VALUES (31, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                   {++sr, QString::fromLatin1(r[0]), QString::fromLatin1(r[0]), QString::fromLatin1(r[1]),
                    QString::fromLatin1(r[2]), QVariant::fromValue(*Decimal::parse(QString::fromLatin1(r[3]))),
                    QString::fromLatin1(r[4]),
                    *r[5] ? QVariant(QString::fromLatin1(r[5])) : QVariant(QMetaType(QMetaType::QString))});
    // The company template brings the form's LINKS rows.

    test::startSession(c_, QDate(2026, 4, 1));
    // The call hands back the picker that was installed, which cleanup needs to restore it.
    oldPicker_ = setFlyListPicker(&picker_);
    // picker_ is a member and outlives a case, so old requests and unused answers would otherwise
    // shift the counts and picks of this one.
    picker_.requests.clear();
    picker_.answers.clear();
}

void TstFrmIILines::cleanup()
{
    // Qt Test runs cleanup also when a failed check has returned early, so a settlement that a
    // case installed by address is taken out here and not in the case.
    installStockSettlement(nullptr);
    setFlyListPicker(oldPicker_);
    test::endSession();
    env_.reset();
}

TradeDocForm* TstFrmIILines::open(qint64 id)
{
    // The second argument asks for a new invoice under this id.
    return test::openInvoice(id, true);
}

void TstFrmIILines::pickItem(TradeDocForm* f, int Row, const QString& key, const QString& name,
                             const QList<std::pair<QString, QString>>& more)
{
    // F12 acts on the active cell, so the cell comes first. One key press can use several answers:
    // the item, then those in more in the order the form asks, as for Nut its account and register
    // column.
    f->IG->SetActiveCell(Row, cNarration);
    picker_.answers << std::pair{key, name} << more;
    f->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
}

void TstFrmIILines::type(TradeDocForm* f, int Row, int Col, const QString& text)
{
    f->IG->SetActiveCell(Row, Col);
    f->IG->model().setEditText(text);
}

void TstFrmIILines::newInvoiceAsANewUser()
{
    TradeDocForm* f = open(5);
    QVERIFY(f);
    // Defaults set while the window opens do not count as a change.
    QVERIFY(!f->document()->modified());
    // Without a template the charge grid has just row 0.
    QCOMPARE(f->IC->Rows(), 1);

    // The customer: a letter typed opens the list, the letter is not kept.
    picker_.answers << std::pair{QStringLiteral("41"), QStringLiteral("Acme Traders")};
    QTest::keyClick(f->txtPartyName, Qt::Key_A);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strFldName, QStringLiteral("txtPartyName"));
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Acme Traders"));
    QCOMPARE(f->txtPartyName->Tag(), QStringLiteral("41"));
    QCOMPARE(f->txtPriceCat->text(), QStringLiteral("Retail"));
    QCOMPARE(f->txtPriceCat->Tag(), QStringLiteral("51"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Acme Traders"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("12"));
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("30"));
    // 1 April plus the party's 30 credit days.
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 5, 1));
    QVERIFY(f->document()->modified());

    // Items: unit, rate, account and register column follow, or are asked for.
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    QCOMPARE(f->IG->TextMatrix(1, cNarration), QStringLiteral("Bolt"));
    QCOMPARE(f->IG->CellTag(1, cNarration), QStringLiteral("7"));
    QCOMPARE(f->IG->TextMatrix(1, cUnit), QStringLiteral("Nos"));
    QCOMPARE(f->IG->CellLock(1, cUnit), 1);
    QCOMPARE(f->IG->TextMatrix(1, cRate), QStringLiteral("2.50"));
    // Account and register column come from Bolt's own row, with no further list.
    QCOMPARE(f->IG->RowData(1), 401);
    QCOMPARE(f->IG->CellTag(1, 0), QStringLiteral("Sales 4%"));
    pickItem(f, 2, QStringLiteral("8"), QStringLiteral("Nut"),
             {{QStringLiteral("401"), QStringLiteral("Sales A/c")}, {QStringLiteral("1"), QStringLiteral("Goods")}});
    // One request for the party, one for Bolt and three for Nut, so 3 and 4 are Nut's account and
    // register column lists.
    QCOMPARE(picker_.requests.size(), 5);
    QCOMPARE(picker_.requests[3].strFldName, QStringLiteral("txtEdit"));
    QCOMPARE(picker_.requests[3].strExtraFldName, QStringLiteral("Account"));
    QCOMPARE(picker_.requests[3].strDefValue, QStringLiteral("<Select Sales Account for - Nut.>"));
    QVERIFY(picker_.requests[3].strQuery.contains(QStringLiteral("LedgerType='Income'")));
    QCOMPARE(picker_.requests[4].strDefValue, QStringLiteral("<Select Sales Register Column for - Nut.>"));
    QCOMPARE(f->IG->RowData(2), 401);
    QCOMPARE(f->IG->CellTag(2, 0), QStringLiteral("Goods"));
    // The lists' texts stay out of the item cell, also once the line is left.
    QCOMPARE(f->IG->TextMatrix(2, cNarration), QStringLiteral("Nut"));
    f->IG->model().tabKey(false);
    QCOMPARE(f->IG->TextMatrix(2, cNarration), QStringLiteral("Nut"));

    // The unit list of an item line gets the item id.
    f->IG->SetActiveCell(1, cUnit);
    f->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
    // No answer is queued, so this pick is cancelled; what matters is the query, which must name
    // Bolt's id 7.
    QCOMPARE(picker_.requests.size(), 6);
    QCOMPARE(picker_.requests[5].strExtraFldName, QStringLiteral("UnitA"));
    QVERIFY(picker_.requests[5].strQuery.contains(u"'7'"));

    // Quantities: each line left is computed, the charges follow.
    type(f, 1, cQuantity, QStringLiteral("4"));
    f->IG->SetActiveCell(2, cQuantity);
    QCOMPARE(f->IG->TextMatrix(1, cAmount), QStringLiteral("10.00"));
    // No template: the total is what the customer is debited, the lines'.
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("10.00"));

    // The template: every line, the charges, the grand total.
    type(f, 2, cQuantity, QStringLiteral("2"));
    f->IG->model().focusLost();  // the focus goes to the template box
    picker_.answers << std::pair{QStringLiteral("31"), QStringLiteral("Sales VAT")};
    QTest::mouseDClick(f->txtChargeTmpl, Qt::LeftButton);
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Sales VAT"));
    QCOMPARE(f->txtChargeTmpl->Tag(), QStringLiteral("31"));
    // Row 0 plus GOODS, VAT and FREIGHT. The TOTAL row goes to txtGrandTotal and takes no row
    // here.
    QCOMPARE(f->IC->Rows(), 4);
    QCOMPARE(f->IG->TextMatrix(2, cAmount), QStringLiteral("10.00"));
    QCOMPARE(f->IC->TextMatrix(1, 2), QStringLiteral("20.00"));
    // Goods 10.00 + 10.00, plus VAT of 0.80.
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("20.80"));

    // Line 3 edited, the user moves up: line 3 is the one computed.
    f->IG->setTextMatrix(3, cNarration, QStringLiteral("Bolt"));
    f->IG->setCellTag(3, cNarration, QStringLiteral("7"));
    f->IG->setTextMatrix(3, cRate, QStringLiteral("2.5"));
    type(f, 3, cQuantity, QStringLiteral("2"));
    f->IG->SetActiveCell(2, cQuantity);
    QCOMPARE(f->IG->TextMatrix(3, cAmount), QStringLiteral("5.00"));
    // 2 * 2.5 adds 5.00: goods 25.00, VAT 1.00.
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("26.00"));
    // And moving down, by Tab from the last column.
    f->IG->SetActiveCell(1, f->IG->Cols());
    f->IG->setTextMatrix(1, cQuantity, QStringLiteral("2"));
    // Setting the text alone computes nothing; the old amount stands until the line is left.
    QCOMPARE(f->IG->TextMatrix(1, cAmount), QStringLiteral("10.00"));
    f->IG->model().tabKey(false);
    QCOMPARE(f->IG->Row(), 2);
    QCOMPARE(f->IG->TextMatrix(1, cAmount), QStringLiteral("5.00"));
    // Lines of 5.00, 10.00 and 5.00 make goods of 20.00 again, plus VAT of 0.80.
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("20.80"));

    // A charge row changed: the charges and the total.
    f->IC->SetActiveCell(3, 2);
    // FREIGHT typed as 5 and committed by the move to row 2. VAT is taken on GOODS alone, so the
    // total rises by exactly 5.00.
    f->IC->model().setEditText(QStringLiteral("5"));
    f->IC->SetActiveCell(2, 1);
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("25.80"));

    // Cancel keeps the box, its tag and the rows.
    QTest::keyClick(f->txtChargeTmpl, Qt::Key_T);
    // The earlier picks have used up the queue, so this one is cancelled, and the letter that
    // opened the list must not reach the box.
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Sales VAT"));
    QCOMPARE(f->txtChargeTmpl->Tag(), QStringLiteral("31"));
    QCOMPARE(f->IC->Rows(), 4);
    QCOMPARE(f->IC->TextMatrix(3, 2), QStringLiteral("5.00"));
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("25.80"));

    // The same template again: typed amounts are cleared.
    picker_.answers << std::pair{QStringLiteral("31"), QStringLiteral("Sales VAT")};
    QTest::keyClick(f->txtChargeTmpl, Qt::Key_F12);
    // FREIGHT shows blank, not 0.00, and adds nothing to the total.
    QCOMPARE(f->IC->TextMatrix(3, 2), QString());
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("20.80"));
    // value(0) gives a default box when none was shown, so the message text can be built either
    // way.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

void TstFrmIILines::pickersKeepOnCancel()
{
    TradeDocForm* f = open(5);
    QVERIFY(f);
    PickBox* boxes[] = {f->txtPartyName, f->txtHeaderAccount, f->txtPriceCat, f->txtLocation, f->txtChargeTmpl};
    for (PickBox* box : boxes) {
        // Text and tag belong together: a cancel that changed one and not the other would show a
        // name beside another record's id.
        box->setText(QStringLiteral("Before"));
        box->setTag(QStringLiteral("9"));
    }
    f->txtCrLimitDays->setText(QStringLiteral("3"));
    for (PickBox* box : boxes) {
        // Cleared per box, so that requests[0] is the request of this box.
        picker_.requests.clear();
        QTest::keyClick(box, Qt::Key_Z);
        QCOMPARE(picker_.requests.size(), 1);
        QCOMPARE(picker_.requests[0].strFldName, box->objectName());
        // The request carries the text that stood in the box, not the typed Z.
        QCOMPARE(picker_.requests[0].strDefValue, QStringLiteral("Before"));
        QCOMPARE(box->text(), QStringLiteral("Before"));
        QCOMPARE(box->Tag(), QStringLiteral("9"));
    }
    // A party pick would have set 30 here, and a template pick would have added charge rows.
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("3"));
    QCOMPARE(f->IC->Rows(), 1);
    // The list key in any shift state; a double click too.
    picker_.requests.clear();
    QTest::keyClick(f->txtLocation, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::mouseDClick(f->txtPriceCat, Qt::LeftButton);
    QCOMPARE(picker_.requests.size(), 2);
    QCOMPARE(picker_.requests[1].strFldName, QStringLiteral("txtPriceCat"));
    // The header account's list takes the type's ledger types.
    picker_.requests.clear();
    QTest::keyClick(f->txtHeaderAccount, Qt::Key_F12);
    // The two ledger types come from 'CR;C;' in the seeded document type.
    QVERIFY(picker_.requests[0].strQuery.contains(QStringLiteral("LedgerType='Customer' OR LedgerType='Cash'")));
    QVERIFY(f->txtPartyAddress->isReadOnly());
    QVERIFY(f->Text2->isReadOnly());
    QVERIFY(f->txtGrandTotal->isReadOnly());
    QCOMPARE(f->txtCrLimitDays->maxLength(), 10);
    QCOMPARE(f->txtConsinee->maxLength(), 50);
    QCOMPARE(f->txtPTerms->maxLength(), 255);
    QCOMPARE(f->txtMode->maxLength(), 50);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmIILines::creditDaysAndDate()
{
    TradeDocForm* f = open(5);
    QVERIFY(f);
    QCOMPARE(f->txtDocNo->Prefix(), QStringLiteral("2026"));
    f->txtCrLimitDays->clear();
    f->txtCrLimitDays->setFocus();
    // The second point, the letter and the minus are dropped as they are typed.
    QTest::keyClicks(f->txtCrLimitDays, QStringLiteral("1.5.a-"));
    QTest::keyClick(f->txtCrLimitDays, Qt::Key_Return);
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("1.5"));
    // The half day is cut off: 1 April plus 1. Rounding up would give 3 April.
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 2));
    // Into another prefix period: renumbered, the due date following by
    // the credit days.
    f->txtDocDate->setDate(QDate(2027, 1, 5));
    QCOMPARE(f->txtDocNo->Prefix(), QStringLiteral("2027"));
    // No invoice with the 2027 prefix exists, so its numbers start at 1.
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    // 5 January plus the same 1.5 days, again cut to 1.
    QCOMPARE(f->txtDueDate->date(), QDate(2027, 1, 6));
    QVERIFY(f->document()->modified());
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmIILines::settlementOffered()
{
    ovik::test::OfferedSettlement s;
    installStockSettlement(&s);
    TradeDocForm* f = open(5);
    QVERIFY(f);
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    // A line is offered to the installed settlement when it is left, so this move is what makes
    // the offer.
    f->IG->SetActiveCell(2, cNarration);
    // In the text below 7 is the item, the empty place after it the unit, 5 the invoice id and the
    // last part the document date, day first.
    QCOMPARE(s.offers.size(), 1);
    // No party picked yet, so no unit of its price category either.
    QCOMPARE(test::offerText(s.offers[0]),
             QStringLiteral("CBI|0|7||1|") + f->txtDocNo->FullDocNo() + QStringLiteral("|5|01/04/2026"));
    // A line without an item offers nothing.
    f->IG->SetActiveCell(3, cNarration);
    QCOMPARE(s.offers.size(), 1);
}

void TstFrmIILines::modifiedByUserChanges_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("modified");
    QTest::newRow("every picker cancelled") << 0 << false;
    QTest::newRow("a consignee typed") << 1 << true;
    QTest::newRow("a cell committed") << 2 << true;
    QTest::newRow("the rows only moved through") << 3 << false;
}

void TstFrmIILines::modifiedByUserChanges()
{
    QFETCH(int, change);
    QFETCH(bool, modified);
    TradeDocForm* f = open(5);
    QVERIFY(f);
    switch (change) {
    case 0:
        // With nothing queued each F12 ends as a cancel, which must not mark the document changed.
        for (PickBox* box : {f->txtPartyName, f->txtHeaderAccount, f->txtPriceCat, f->txtLocation, f->txtChargeTmpl})
            QTest::keyClick(box, Qt::Key_F12);
        break;
    case 1: QTest::keyClicks(f->txtConsinee, QStringLiteral("Dock")); break;
    case 2:
        type(f, 1, cRemark, QStringLiteral("ok"));
        f->IG->SetActiveCell(2, cRemark);
        break;
    default:
        // Leaving a line has it computed, and that alone must not mark the document.
        f->IG->SetActiveCell(2, cQuantity);
        f->IG->SetActiveCell(3, cQuantity);
        break;
    }
    QCOMPARE(f->document()->modified(), modified);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The Q_OBJECT class stands in a .cpp, so the moc output has to be included below it.
QTEST_MAIN(TstFrmIILines)
#include "tst_frmiilines.moc"
