/*
 * Drives a real invoice window against a company database seeded afresh for each test, with list
 * choices answered from a queue instead of by a user. Each test opens the form, brings it to a
 * known state, calls a check or moves the focus, then compares the grids, the message sink and the
 * recorded list requests. Answers have to be queued before the key, click or check that opens the
 * list, in the order the lists appear.
 */
#include "CatalogueBuilder.h"
#include "DocNo.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "PickBox.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;

namespace {

// Columns of the item grid IG only; the charge grid IC is addressed with plain numbers below.
enum Col { cNarration = 1, cQuantity = 3, cAmount = 6 };

}  // namespace

// The sales invoice's checks before a save, on its window: the number, the
// missing accounts and register columns with their lists, the totals as
// Save takes the focus.
class TstFrmIIChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void repairListsOnTheWindow();
    void numberTakenByAnother();
    void saveTakingTheFocusRecomputes();

private:
    // The customer, two lines of two Washers at 10 (no account of its
    // own, the list cancelled) and the template.
    void fill(TradeDocForm* f);

    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    test::QueuedPicker picker_;
    // What setFlyListPicker returned in init(), put back in cleanup() so that no pointer to
    // picker_ stays installed after the test.
    FlyListPicker* oldPicker_ = nullptr;
};

// Qt Test runs this before each test function on the same object, so everything a test may have
// changed is built again here.
void TstFrmIIChecks::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    // Emptied first because the UPDATE below has no WHERE clause and sets every document type left
    // in the table.
    c_.exec(QStringLiteral("DELETE FROM DOCMST"));
    test::CatalogueBuilder(c_).docType({1, "II", "MANUAL", "MANUAL", "MANUAL", QVariant(), QVariant(), "/"});
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocName = 'Invoice Issue', DocHAccCode = 'CR;C;', DocDAccCode = 'I;'"));
    test::addAccounts(c_, {{12, "Acme Traders", "Customer"}, {401, "Sales A/c", "Income"}, {402, "VAT Payable", "Liability"}});
    // The rate is found through the party: category 51 here matches the ITEMRates row for item 9,
    // which gives 10 per unit.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Acme Traders', 51, 12)"));
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (51, 'C', 1, 'Retail')"));
    // The NULL SAccID leaves lines of this item without an account, while SRegCol is filled, so
    // the account is all they lack.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol) VALUES "
                           "(9, 'Washer', 'I', NULL, 'Sales 4%')"));
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(9, 51, 'Nos', 10, 'Y')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (31, 'Sales VAT', 'ACTIVE')"));
    // For goods of 40.00, VAT is 40 * 4 / 100 = 1.60 and freight 0, so the total is 41.60. GOODS,
    // FREIGHT and TOTAL all have a NULL RowSRCol, yet only FREIGHT is expected to be asked about.
    c_.exec(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, "
                           "RowFormula, RowSRCol, RowSAccID) VALUES "
                           "(31, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, '{Amount}', NULL, 0), "
                           "(31, 2, 'VAT', 'VAT', 'TAX', 'PERCENTAGE', 4, '[GOODS]*[VATRATE]/100', 'VAT 4%', 402), "
                           "(31, 3, 'FREIGHT', 'Freight', 'CHARGE', 'FIXED', 0, '', NULL, 402), "
                           "(31, 4, 'TOTAL', 'Total', 'GRANDTOTAL', 'NONE', 0, '[GOODS]+[VAT]+[FREIGHT]', NULL, 0)"));

    test::startSession(c_, QDate(2026, 4, 1));
    oldPicker_ = setFlyListPicker(&picker_);
    // picker_ outlives a single test, so leftovers of the previous one would shift the answers and
    // spoil the request counts.
    picker_.requests.clear();
    picker_.answers.clear();
}

void TstFrmIIChecks::cleanup()
{
    setFlyListPicker(oldPicker_);
    test::endSession();
    env_.reset();
}

void TstFrmIIChecks::fill(TradeDocForm* f)
{
    picker_.answers << std::pair{QStringLiteral("41"), QStringLiteral("Acme Traders")};
    QTest::keyClick(f->txtPartyName, Qt::Key_A);
    for (int r = 1; r <= 2; ++r) {
        f->IG->SetActiveCell(r, cNarration);
        // Both answers are queued before F12: the first picks the item, the empty pair cancels the
        // account list that follows, so the line stays without an account.
        picker_.answers << std::pair{QStringLiteral("9"), QStringLiteral("Washer")}
                        << std::pair<QString, QString>();  // its account list cancelled
        f->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
        f->IG->SetActiveCell(r, cQuantity);
        f->IG->model().setEditText(QStringLiteral("2"));
    }
    f->IG->SetActiveCell(3, cNarration);
    f->IG->model().focusLost();
    picker_.answers << std::pair{QStringLiteral("31"), QStringLiteral("Sales VAT")};
    QTest::mouseDClick(f->txtChargeTmpl, Qt::LeftButton);
    // Drops the requests made while filling, so that a test counts only those of its own checks.
    picker_.requests.clear();
}

// Two lines without accounts and a charge without its register column:
// three messages and lists on the grids' edit boxes; the picks are kept,
// this save is refused, the next passes.
void TstFrmIIChecks::repairListsOnTheWindow()
{
    TradeDocForm* f = test::openInvoice(5, true);
    QVERIFY(f);
    fill(f);
    // RowData holds the line's account, 0 meaning none; column 0's tag holds the register column
    // taken from the item.
    QCOMPARE(f->IG->RowData(1), 0);
    QCOMPARE(f->IG->CellTag(2, 0), QStringLiteral("Sales 4%"));
    QCOMPARE(f->IC->Rows(), 4);
    QVERIFY(f->IC->CellTag(3, 2).isEmpty());
    QVERIFY(!f->IsDuplicate());
    env_->sink().clear();

    // Lists open for the two item lines first, then for the charge, so the answers stand in that
    // order.
    picker_.answers << std::pair{QStringLiteral("401"), QStringLiteral("Sales A/c")}
                    << std::pair{QStringLiteral("401"), QStringLiteral("Sales A/c")}
                    << std::pair{QStringLiteral("2"), QStringLiteral("Freight Col")};
    // False although every list gets an answer: a save that needed repairs is refused even when
    // they succeed.
    QVERIFY(!f->IsValidate());
    QCOMPARE(env_->sink().texts(), (QStringList{"Select account for Detail Narration.", "Select account for Detail Narration.",
                                      "Select Sales Register Column for this Charge."}));
    QCOMPARE(picker_.requests.size(), 3);
    for (const FlyListRequest& r : picker_.requests) {
        QCOMPARE(r.strFldName, QStringLiteral("txtEdit"));
        QCOMPARE(r.strFormName, QStringLiteral("frmII"));
    }
    QCOMPARE(picker_.requests[0].strExtraFldName, QStringLiteral("Account"));
    QCOMPARE(picker_.requests[0].strDefValue, QStringLiteral("<Select Sales Account for - Washer.>"));
    QCOMPARE(picker_.requests[0].strListCaption, QStringLiteral("Sales Accounts"));
    // The list is limited to income accounts, which among the seeded ones admits 401 but not 402.
    QVERIFY(picker_.requests[0].strQuery.contains(QStringLiteral("LedgerType='Income'")));
    QCOMPARE(picker_.requests[2].strExtraFldName, QStringLiteral("SRegCol"));
    QCOMPARE(picker_.requests[2].strDefValue, QStringLiteral("<Select Sales Register Column for - Freight.>"));
    QCOMPARE(f->IG->RowData(1), 401);
    QCOMPARE(f->IG->RowData(2), 401);
    QCOMPARE(f->IC->CellTag(3, 2), QStringLiteral("Freight Col"));
    // The cells under the lists keep their own texts (the freight computed
    // as the charge grid's row changed).
    QCOMPARE(f->IG->TextMatrix(1, cNarration), QStringLiteral("Washer"));
    QCOMPARE(f->IG->TextMatrix(2, cNarration), QStringLiteral("Washer"));
    QCOMPARE(f->IC->TextMatrix(3, 2), QStringLiteral("0.00"));
    QCOMPARE(f->IC->model().Row(), 3);

    // Cleared so that the empty sink and request list below prove the second pass asked nothing,
    // having found the stored picks.
    env_->sink().clear();
    picker_.requests.clear();
    QVERIFY(f->IsValidate());
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(picker_.requests.isEmpty());
}

// A number another invoice of the type holds is refused with the focus on
// the number; the next one passes.
void TstFrmIIChecks::numberTakenByAnother()
{
    // Inserted before the form opens, because the form takes its number then: with 1 held, it
    // offers 2.
    c_.exec(QStringLiteral("INSERT INTO TAB_DocHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar) "
                           "VALUES (100, 'II', '', '1', '', '/')"));
    TradeDocForm* f = test::openInvoice(5, true);
    QVERIFY(f);
    QCOMPARE(f->txtDocNo->DocNoValue(), 2);
    QVERIFY(!f->IsDuplicate());
    f->txtDocNo->setDocNo(1);
    QVERIFY(f->IsDuplicate());
    QCOMPARE(env_->sink().texts(), QStringList{"This Document Number already exists."});
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Dulicate Entry."));
    // focusWidget() reports the child last given the focus within the form even when the window is
    // inactive, so no activation is needed here. The focus may sit on a child of the number box,
    // hence the ancestor test.
    QWidget* focused = f->focusWidget();
    QVERIFY(focused && (focused == f->txtDocNo || f->txtDocNo->isAncestorOf(focused)));
}

// Save taking the focus computes every line, the charges and the total
// again, whatever was left stale.
void TstFrmIIChecks::saveTakingTheFocusRecomputes()
{
    TradeDocForm* f = test::openInvoice(5, true);
    QVERIFY(f);
    fill(f);
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("41.60"));
    // Changed without leaving the line: nothing recomputed yet.
    f->IG->setTextMatrix(2, cQuantity, QStringLiteral("3"));
    QCOMPARE(f->IG->TextMatrix(2, cAmount), QStringLiteral("20.00"));
    // Qt delivers focus events only in an active window; without this wait, setFocus() might not
    // trigger the recomputation.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->cmdSave->setFocus();
    QCOMPARE(f->IG->TextMatrix(2, cAmount), QStringLiteral("30.00"));
    QCOMPARE(f->IC->TextMatrix(1, 2), QStringLiteral("50.00"));
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("52.00"));
    // The sink is not cleared after fill(), so this covers filling the form as well as the focus
    // change.
    QVERIFY(env_->sink().boxes.isEmpty());
}

QTEST_MAIN(TstFrmIIChecks)
#include "tst_frmiichecks.moc"
