/*
 * Spoils one detail at a time in a document that passes, then compares what DocumentChecks
 * reports. complete() builds that document from the charge template that initTestCase() has to
 * store first. problems() returns the findings as a list; IsValidate() turns them into message
 * boxes in the environment's sink and into cell moves, focus changes and pick lists in a view,
 * whose prepared answers go back into the grids. IsDuplicate() compares the number with stored
 * headers, so init() empties that table and the sink between tests.
 */
#include "DocumentChecks.h"
#include "DocumentFixture.h"
#include "DocumentTotals.h"
#include "OvikError.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
using namespace ovik::documents::test;

namespace {

// The answers' view that also records where the current cell went.
class CellsView : public AnswersView {
public:
    // The inherited lists hold the focus changes and the questions. This one adds the cursor moves
    // in call order, so that a test can compare the whole path: a move to row 2, column 1 of the
    // item grid is noted as "IG(2,1)".
    void setCurrentCell(const QString& grid, int Row, int Col) override
    {
        cells << QStringLiteral("%1(%2,%3)").arg(grid).arg(Row).arg(Col);
    }
    QStringList cells;
};

// Held as a QString so that it compares directly with the title of a recorded box.
const QString kAppTitle = AppTitle;

}  // namespace

// The checks before a save: the number against the type's other documents,
// the header fields, the lines and the charges with their repair lists.
class TstDocumentChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // QtTest runs this before each test function and again before each data row, whereas
    // initTestCase() runs once. A data row may therefore store a header under a fixed id without
    // meeting the one stored by the row before.
    void init();

    void completeDocumentPasses();
    void header_data();
    void header();
    void linesAndChargeInOrder();
    void repairsKeptForTheNextSave();
    void whichLinesAreChecked_data();
    void whichLinesAreChecked();
    void unitOfAnItem();
    void chargeRegisterKeepsItsRounding_data();
    void chargeRegisterKeepsItsRounding();
    void noCodesNoRestriction();
    void purchaseWording();
    void headerOnlyKind();
    void lineAccountsKind();
    void numbersTooLargeToStore_data();
    void numbersTooLargeToStore();
    void duplicate_data();
    void duplicate();
    void duplicateCheckThatFailsRefuses();

private:
    // A document that passes every check: party, account, date, number,
    // two item lines in "Nos" on account 401 and register "Sales", the
    // template.
    std::unique_ptr<OpenDocument> complete(const QString& kind = QStringLiteral("II"));

    // One environment and one connection serve the whole run. Apart from the sink and TAB_DocHdr,
    // which init() clears, a change made by one test is seen by the next, so a test that alters a
    // table has to put it back itself.
    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
};

void TstDocumentChecks::initTestCase()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = openYear(*env_);
    // The five entries become rows 1 to 5 of the charge grid. The tests address them by number,
    // row 2 for VAT and row 3 for FREIGHT, so a row inserted or moved here shifts the expected
    // cells and messages. SUB leaves the freight out and TOTAL takes it in, which the size tests
    // rely on.
    storeTemplate(c_, 31, QStringLiteral("Sales VAT"),
                  {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}"),
                   QStringLiteral("VAT|TAX|PERCENTAGE|4|[GOODS]*[VATRATE]/100|N|3|VAT 4%"),
                   QStringLiteral("FREIGHT|CHARGE|FIXED|0||N|2|Freight"),
                   QStringLiteral("SUB|SUBTOTAL|NONE|0|[GOODS]+[VAT]"),
                   QStringLiteral("TOTAL|GRANDTOTAL|NONE|0|[GOODS]+[VAT]+[FREIGHT]")});
}

void TstDocumentChecks::cleanupTestCase()
{
    env_.reset();
}

void TstDocumentChecks::init()
{
    env_->sink().clear();
    c_.exec(QStringLiteral("DELETE FROM TAB_DocHdr"));
}

std::unique_ptr<OpenDocument> TstDocumentChecks::complete(const QString& kind)
{
    auto d = std::make_unique<OpenDocument>(c_, kind);
    // A reference into the document, so the assignments below reach it directly. The template tag
    // 31 set here is the id under which initTestCase() stored the charges.
    DocumentHeader& h = d->doc->header();
    h.party = {QStringLiteral("41"), QStringLiteral("Acme Traders")};
    h.headerAccount = {QStringLiteral("12"), QStringLiteral("Acme Traders")};
    h.docDate = QDate(2026, 4, 10);
    h.chargeTmpl.tag = QStringLiteral("31");
    // This code becomes the account filter " LedgerType='Income'" that the account lists carry in
    // the tests below; clearing it lifts the filter.
    d->doc->info().DocDAccCode = QStringLiteral("I;");
    d->number.no = 7;
    SetChargeGrid(*d->doc, c_, 6000, 123);
    const QString items[] = {QStringLiteral("Bolt"), QStringLiteral("Nut")};
    for (int r = 1; r <= 2; ++r) {
        d->line(r, items[r - 1], QStringLiteral("2"), QStringLiteral("10"));
        // The checked values sit behind the visible text. In the item grid the narration's tag is
        // the item (7 and 8 here), the row data is the account and the tag of column 0 is the
        // register. In the charge grid the row data is the account too, but the register is in the
        // tag of column 2. An account of 0 or an empty register counts as missing.
        d->IG.setCellTag(r, cNarration, QString::number(6 + r));
        d->IG.setRowData(r, 401);
        d->IG.setCellTag(r, 0, QStringLiteral("Sales"));
        d->IG.setTextMatrix(r, cUnit, QStringLiteral("Nos"));
    }
    // Has to come after the lines, because the charges are worked out from their amounts: two
    // lines of 2 at 10 give 40 for GOODS.
    DocumentTotals(*d->doc).afterTemplate();
    return d;
}

void TstDocumentChecks::completeDocumentPasses()
{
    auto d = complete();
    CellsView view;
    // This is the ground the other tests stand on: a problem left in the complete document would
    // turn up in their counts and message lists as well.
    QVERIFY(DocumentChecks::problems(*d->doc, c_).isEmpty());
    QVERIFY(DocumentChecks::IsValidate(*d->doc, view, c_));
    QVERIFY(!DocumentChecks::IsDuplicate(*d->doc, view, c_));
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(view.asked.isEmpty());
    QVERIFY(view.focused.isEmpty());
}

// The first empty header field alone, in the header's order; the lines
// and charges wait until the header is complete.
void TstDocumentChecks::header_data()
{
    // A false flag empties its field. The number is given as a value instead, because 0 is what
    // counts as empty there. The rows with several empty fields pin down which one is reported
    // first.
    QTest::addColumn<bool>("party");
    QTest::addColumn<bool>("account");
    QTest::addColumn<bool>("date");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("focus");
    QTest::newRow("party empty") << false << true << true << 7 << "txtPartyName";
    QTest::newRow("account empty") << true << false << true << 7 << "txtHeaderAccount";
    QTest::newRow("no date") << true << true << false << 7 << "txtDocDate";
    QTest::newRow("number 0") << true << true << true << 0 << "txtDocNo";
    QTest::newRow("party and account empty: the party's") << false << false << true << 7 << "txtPartyName";
    QTest::newRow("all empty: the party's") << false << false << false << 0 << "txtPartyName";
    QTest::newRow("account empty and number 0: the account's") << true << false << true << 0 << "txtHeaderAccount";
}

void TstDocumentChecks::header()
{
    QFETCH(bool, party);
    QFETCH(bool, account);
    QFETCH(bool, date);
    QFETCH(int, number);
    QFETCH(QString, focus);
    auto d = complete();
    // Just the text goes; the other half set by complete(), "41" for the party, stays. The check
    // therefore has to judge the field by its text and not by what is stored behind it.
    if (!party) d->doc->header().party.text.clear();
    if (!account) d->doc->header().headerAccount.text.clear();
    if (!date) d->doc->header().docDate = QDate();
    d->number.no = number;
    // A line without account that the header's failure keeps unasked.
    d->IG.setRowData(1, 0);

    const QList<CheckProblem> found = DocumentChecks::problems(*d->doc, c_);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].focus, focus);
    // A header problem belongs to no grid and offers no list, so the name of the field is the one
    // thing that leads the user to it.
    QCOMPARE(found[0].grid, QString());
    QCOMPARE(found[0].repair, CheckProblem::Repair::None);

    CellsView view;
    QVERIFY(!DocumentChecks::IsValidate(*d->doc, view, c_));
    QCOMPARE(env_->sink().boxes.size(), 1);
    const auto& box = env_->sink().boxes[0];
    QCOMPARE(box.text, QStringLiteral("This field can not be empty."));
    QCOMPARE(box.icon, MsgIcon::Critical);
    QCOMPARE(box.title, kAppTitle);
    QCOMPARE(view.focused, QStringList{focus});
    QVERIFY(view.cells.isEmpty());
    QVERIFY(view.asked.isEmpty());
}

// Two lines without accounts and a charge without its register column:
// three messages, each with its cell, focus and list, in grid order.
void TstDocumentChecks::linesAndChargeInOrder()
{
    auto d = complete();
    d->IG.setRowData(1, 0);
    d->IG.setRowData(2, 0);
    // FREIGHT keeps its account, so the row gives one problem; with both values missing it would
    // give two, as in purchaseWording().
    d->IC.setCellTag(3, 2, QString());

    const QList<CheckProblem> found = DocumentChecks::problems(*d->doc, c_);
    QCOMPARE(found.size(), 3);
    QCOMPARE(found[0].repair, CheckProblem::Repair::LineAccount);
    QCOMPARE(found[1].repair, CheckProblem::Repair::LineAccount);
    QCOMPARE(found[2].repair, CheckProblem::Repair::ChargeRegister);
    QCOMPARE(found[1].Row, 2);
    QCOMPARE(found[2].Row, 3);

    CellsView view;
    // The view has no answers prepared, so the lists end without a choice. The check must still go
    // on to the next problem after each of them, which is why three questions are expected and not
    // one.
    QVERIFY(!DocumentChecks::IsValidate(*d->doc, view, c_));
    QCOMPARE(env_->sink().texts(), (QStringList{"Select account for Detail Narration.", "Select account for Detail Narration.",
                                      "Select Sales Register Column for this Charge."}));
    for (const auto& b : env_->sink().boxes) {
        QCOMPARE(b.icon, MsgIcon::Critical);
        QCOMPARE(b.title, kAppTitle);
    }
    QCOMPARE(view.cells, (QStringList{"IG(1,1)", "IG(2,1)", "IC(3,2)"}));
    QCOMPARE(view.focused, (QStringList{"IG", "IG", "IC"}));
    QCOMPARE(view.asked.size(), 3);
    QCOMPARE(view.asked[0].control, static_cast<QObject*>(&d->IG));
    QCOMPARE(view.asked[0].keySuffix, QStringLiteral("Account"));
    QCOMPARE(view.asked[0].param, QStringLiteral(" LedgerType='Income'"));
    QCOMPARE(view.asked[0].startText, QStringLiteral("<Select Sales Account for - Bolt.>"));
    QCOMPARE(view.asked[0].caption, QStringLiteral("Select Sales Account for - Bolt."));
    QCOMPARE(view.asked[1].caption, QStringLiteral("Select Sales Account for - Nut."));
    QCOMPARE(view.asked[2].control, static_cast<QObject*>(&d->IC));
    QCOMPARE(view.asked[2].keySuffix, QStringLiteral("SRegCol"));
    // The register list has no filter: the income restriction belongs to the accounts. Its texts
    // name the charge by the code "FREIGHT", the first part of its template row, and not by the
    // label "Freight".
    QCOMPARE(view.asked[2].param, QString());
    QCOMPARE(view.asked[2].startText, QStringLiteral("<Select Sales Register Column for - FREIGHT.>"));
    QCOMPARE(view.asked[2].caption, QStringLiteral("Select Sales Register Column for - FREIGHT."));
}

// What the lists gave is stored, this save is refused all the same, and
// the next one passes; the cells under the lists keep their texts.
void TstDocumentChecks::repairsKeptForTheNextSave()
{
    auto d = complete();
    d->IG.setRowData(1, 0);
    d->IG.setCellTag(2, 0, QString());
    d->IC.setRowData(2, 0);
    // The list for the missing account opens over the amount cell of VAT, so an account name
    // written into that cell would wipe out the amount.
    const QString vat = d->IC.TextMatrix(2, 2);
    CellsView view;
    view.answers = {{QStringLiteral("402"), QStringLiteral("Sales Tax")},
                    {QStringLiteral("3"), QStringLiteral("Sales 4%")},
                    {QStringLiteral("305"), QStringLiteral("VAT Payable")}};
    QVERIFY(!DocumentChecks::IsValidate(*d->doc, view, c_));
    QCOMPARE(env_->sink().texts(), (QStringList{"Select account for Detail Narration.",
                                      "Select Sales Register Column for Detail Narration.",
                                      "Select account for this Charge."}));
    QCOMPARE(view.asked[1].keySuffix, QStringLiteral("SRegCol"));
    QCOMPARE(view.asked[1].startText, QStringLiteral("<Select Sales Register Column for - Nut.>"));
    QCOMPARE(view.asked[2].keySuffix, QStringLiteral("Account"));
    QCOMPARE(view.asked[2].param, QStringLiteral(" LedgerType='Income'"));
    // For a charge's account the start text has no full stop and the caption has one, unlike the
    // other lists, where both have it. Building all of them from one format would break this
    // comparison.
    QCOMPARE(view.asked[2].startText, QStringLiteral("<Select Account for - VAT>"));
    QCOMPARE(view.asked[2].caption, QStringLiteral("Select Account for - VAT."));
    QCOMPARE(d->IG.RowData(1), 402);
    QCOMPARE(d->IG.CellTag(2, 0), QStringLiteral("Sales 4%"));
    QCOMPARE(d->IC.RowData(2), 305);
    QCOMPARE(d->IG.TextMatrix(1, cNarration), QStringLiteral("Bolt"));
    QCOMPARE(d->IC.TextMatrix(2, 2), vat);
    QVERIFY(d->doc->modified());

    env_->sink().clear();
    // A new view and an emptied sink are needed here, because boxes and questions left from the
    // refused run would look like findings of the second one.
    CellsView again;
    QVERIFY(DocumentChecks::IsValidate(*d->doc, again, c_));
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(again.asked.isEmpty());
}

// A line is checked when it holds a text or an item: a tagged line is
// saved, so it must not go out without its account.
void TstDocumentChecks::whichLinesAreChecked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("problems");
    QTest::newRow("text and item") << "Bolt" << "7" << 2;
    QTest::newRow("item, no text") << "" << "7" << 2;
    QTest::newRow("text, no item") << "Bolt" << "" << 2;
    QTest::newRow("neither") << "" << "" << 0;
}

void TstDocumentChecks::whichLinesAreChecked()
{
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(int, problems);
    auto d = complete();
    d->IG.setTextMatrix(3, cNarration, text);
    d->IG.setCellTag(3, cNarration, tag);
    // Filled in so that a missing unit cannot add a further problem to the count.
    d->IG.setTextMatrix(3, cUnit, QStringLiteral("Nos"));
    const QList<CheckProblem> found = DocumentChecks::problems(*d->doc, c_);
    QCOMPARE(found.size(), problems);
    for (const CheckProblem& p : found) QCOMPARE(p.Row, 3);
    if (problems) {
        QCOMPARE(found[0].message, QStringLiteral("Select account for Detail Narration."));
        QCOMPARE(found[1].message, QStringLiteral("Select Sales Register Column for Detail Narration."));
        // A line without text is still asked about; the name is simply empty, which gives "Select
        // Sales Account for - ." as the caption.
        QCOMPARE(found[0].caption, QStringLiteral("Select Sales Account for - ") + text + u'.');
    }
}

// An item's unit is picked from its list (lock 1); an empty one stops the
// save on the unit cell, with no list.
void TstDocumentChecks::unitOfAnItem()
{
    auto d = complete();
    d->IG.setTextMatrix(1, cUnit, QString());
    d->IG.setCellLock(1, cUnit, ItemGridModel::LockPickOnly);
    d->IG.setTextMatrix(2, cUnit, QString());
    d->IG.setCellLock(2, cUnit, ItemGridModel::LockFixed);
    CellsView view;
    QVERIFY(!DocumentChecks::IsValidate(*d->doc, view, c_));
    QCOMPARE(env_->sink().texts(), QStringList{"For an Item Unit is necessary. This field can not be empty."});
    QCOMPARE(view.cells, QStringList{"IG(1,4)"});
    QCOMPARE(view.focused, QStringList{"IG"});
    QVERIFY(view.asked.isEmpty());

    d->IG.setTextMatrix(1, cUnit, QStringLiteral("Nos"));
    QVERIFY(DocumentChecks::problems(*d->doc, c_).isEmpty());
}

// The picked register replaces the part before the "#"; the rounding rule
// after it stays. A Cancel leaves the register empty.
void TstDocumentChecks::chargeRegisterKeepsItsRounding_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("after");
    // The tag "#N(2)" is not empty, yet it has nothing before the "#" and so counts as a missing
    // register. A check on the whole tag would let this charge through.
    QTest::newRow("rounding kept") << "#N(2)" << "Freight" << "Freight#N(2)";
    QTest::newRow("no rounding") << "" << "Freight" << "Freight";
    QTest::newRow("cancelled") << "#N(2)" << "" << "#N(2)";
}

void TstDocumentChecks::chargeRegisterKeepsItsRounding()
{
    QFETCH(QString, tag);
    QFETCH(QString, picked);
    QFETCH(QString, after);
    auto d = complete();
    d->IC.setCellTag(3, 2, tag);
    CellsView view;
    // With no answer prepared the list gives nothing back, which plays the Cancel.
    if (!picked.isEmpty()) view.answers = {{QStringLiteral("4"), picked}};
    QVERIFY(!DocumentChecks::IsValidate(*d->doc, view, c_));
    QCOMPARE(d->IC.CellTag(3, 2), after);
    // After a pick the charge passes the next check; after a Cancel the same problem is found
    // again.
    QCOMPARE(DocumentChecks::problems(*d->doc, c_).isEmpty(), !picked.isEmpty());
}

// A type without detail-account codes lists every account.
void TstDocumentChecks::noCodesNoRestriction()
{
    auto d = complete();
    d->doc->info().DocDAccCode.clear();
    d->IG.setRowData(1, 0);
    const QList<CheckProblem> found = DocumentChecks::problems(*d->doc, c_);
    QCOMPARE(found.size(), 1);
    // Compared after the filter has replaced $P$, because that is where it has to work: an empty
    // condition would leave "WHERE" with nothing behind it, while "(1 = 1)" keeps the statement
    // valid and lets all rows through.
    QCOMPARE(withParameter(QStringLiteral("SELECT 1 WHERE $P$"), found[0].param), QStringLiteral("SELECT 1 WHERE (1 = 1)"));
}

// The purchase invoice asks in its own words; its template rows carry no
// purchase accounts or registers here.
void TstDocumentChecks::purchaseWording()
{
    auto d = complete(QStringLiteral("IR"));
    d->IG.setRowData(1, 0);
    d->IG.setCellTag(1, 0, QString());
    CellsView view;
    QVERIFY(!DocumentChecks::IsValidate(*d->doc, view, c_));
    QCOMPARE(env_->sink().texts(), (QStringList{"Select account for Detail Narration.",
                                      "Select Purchase Register Column for Detail Narration.",
                                      "Select account for Charges.", "Select Purchase Register Column for this Charge.",
                                      "Select account for Charges.", "Select Purchase Register Column for this Charge."}));
    QCOMPARE(view.asked[0].startText, QStringLiteral("<Select Purchase Account for - Bolt.>"));
    QCOMPARE(view.asked[1].caption, QStringLiteral("Select Purchase Register Column for - Bolt."));
    QCOMPARE(view.asked[2].startText, QStringLiteral("<Select Account for - VAT>"));
    QCOMPARE(view.asked[3].startText, QStringLiteral("<Select Purchase Register Column for - VAT.>"));
    QCOMPARE(view.asked[5].caption, QStringLiteral("Select Purchase Register Column for - FREIGHT."));
}

// A kind whose checks end with the header asks nothing of its lines.
void TstDocumentChecks::headerOnlyKind()
{
    auto d = complete(QStringLiteral("CBI"));
    // Checked first, so that a change to the extent of this kind fails here with a clear reason
    // and not further down as an unexpected list of line problems.
    QCOMPARE(d->doc->kind().checks.extent, CheckExtent::Header);
    d->IG.setRowData(1, 0);
    d->IG.setCellTag(2, 0, QString());
    QVERIFY(DocumentChecks::problems(*d->doc, c_).isEmpty());
    d->number.no = 0;
    const QList<CheckProblem> found = DocumentChecks::problems(*d->doc, c_);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].focus, QStringLiteral("txtDocNo"));
}

// The returns check the header, then only the posted lines without an
// account.
void TstDocumentChecks::lineAccountsKind()
{
    auto d = complete(QStringLiteral("SR"));
    d->IG.setRowData(1, 0);
    d->IG.setCellTag(2, 0, QString());
    const QList<CheckProblem> found = DocumentChecks::problems(*d->doc, c_);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].repair, CheckProblem::Repair::LineAccount);
    QCOMPARE(found[0].Row, 1);
    // A line at 0 posts nothing and needs no account.
    d->IG.setTextMatrix(1, cQuantity, QStringLiteral("0"));
    DocumentTotals(*d->doc).afterTemplate();
    QVERIFY(DocumentChecks::problems(*d->doc, c_).isEmpty());
}

// A quantity, rate or amount at 10^15 and above, which the money columns
// cannot hold: one message per number, naming its line or charge; the
// charges and totals it makes too large count as well.
void TstDocumentChecks::numbersTooLargeToStore_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("qty");      // of line 2
    QTest::addColumn<QString>("rate");     // of line 2
    QTest::addColumn<QString>("freight");  // the typed charge, "" for none
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("cell");     // where the first one takes the user
    // The rate of 0 keeps the amount at 0, so the quantity is the one number out of range.
    QTest::newRow("quantity") << "II" << "1000000000000000" << "0" << ""
                              << QStringList{"The quantity of line 2 is too large."} << "IG(2,3)";
    // The limit applies to the size of a number whatever its sign.
    QTest::newRow("negative rate") << "II" << "0" << "-1000000000000000" << ""
                                   << QStringList{"The rate of line 2 is too large."} << "IG(2,5)";
    QTest::newRow("amount of a line")
        << "II" << "1000000" << "1000000000" << ""
        << QStringList{"The amount of line 2 is too large.", "The amount of charge \"GOODS\" is too large.",
                       "The amount of charge \"SUB\" is too large.", "The amount of charge \"TOTAL\" is too large."}
        << "IG(2,6)";
    // SUB is missing from the messages because its formula, [GOODS]+[VAT], does not contain the
    // freight.
    QTest::newRow("a typed charge")
        << "II" << "2" << "10" << "1000000000000000"
        << QStringList{"The amount of charge \"FREIGHT\" is too large.",
                       "The amount of charge \"TOTAL\" is too large."}
        << "IC(3,2)";
    // The header extent ends the account, register and unit checks but not this one: a number that
    // cannot be stored stops the save for this kind too.
    QTest::newRow("a kind that checks only its header")
        << "CBI" << "1000000000000000" << "0" << "" << QStringList{"The quantity of line 2 is too large."}
        << "IG(2,3)";
    QTest::newRow("just below") << "II" << "999999999999999.99" << "0" << "" << QStringList{} << "";
}

void TstDocumentChecks::numbersTooLargeToStore()
{
    QFETCH(QString, kind);
    QFETCH(QString, qty);
    QFETCH(QString, rate);
    QFETCH(QString, freight);
    QFETCH(QStringList, messages);
    QFETCH(QString, cell);
    auto d = complete(kind);
    d->line(2, QStringLiteral("Nut"), qty, rate);
    DocumentTotals totals(*d->doc);
    // The order matters: first the line amounts, then the typed freight, then the charge rows. A
    // freight typed after the last step would not be in TOTAL yet.
    totals.allLines();
    if (!freight.isEmpty()) d->IC.setTextMatrix(3, 2, freight);
    totals.afterChargeRow();

    QStringList found;
    for (const CheckProblem& p : DocumentChecks::problems(*d->doc, c_)) found << p.message;
    QCOMPARE(found, messages);
    CellsView view;
    QCOMPARE(DocumentChecks::IsValidate(*d->doc, view, c_), messages.isEmpty());
    QCOMPARE(env_->sink().texts(), messages);
    // value(0) gives an empty string when no cell was visited, which matches the row without
    // messages.
    QCOMPARE(view.cells.value(0), cell);
    QVERIFY(view.asked.isEmpty());
}

// The stored document II A/7/X (separator "-", id 100) against the one
// being saved.
void TstDocumentChecks::duplicate_data()
{
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("numbering");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("same number") << "II" << "A" << 7 << "X" << "-" << qint64(1) << "MANUAL" << true;
    // The separator takes no part in the comparison, so A-7-X and A/7/X are one and the same
    // number.
    QTest::newRow("separator only differs") << "II" << "A" << 7 << "X" << "/" << qint64(1) << "MANUAL" << true;
    QTest::newRow("other prefix") << "II" << "B" << 7 << "X" << "-" << qint64(1) << "MANUAL" << false;
    QTest::newRow("other suffix") << "II" << "A" << 7 << "Y" << "-" << qint64(1) << "MANUAL" << false;
    QTest::newRow("other number") << "II" << "A" << 8 << "X" << "-" << qint64(1) << "MANUAL" << false;
    QTest::newRow("other type") << "IR" << "A" << 7 << "X" << "-" << qint64(1) << "MANUAL" << false;
    // Here the document being saved is the stored one. Its own row has to be left out of the
    // search, or an edited document could not be saved under the number it already has.
    QTest::newRow("its own number again") << "II" << "A" << 7 << "X" << "-" << qint64(100) << "MANUAL" << false;
    // The prefix differs from the stored "A" when taken as plain text. The quotes in it must be
    // compared as characters and must not end a literal in the statement.
    QTest::newRow("a quote in the prefix") << "II" << "A' OR '1'='1" << 7 << "X" << "-" << qint64(1) << "MANUAL"
                                           << false;
    QTest::newRow("automatic number: the save takes the next")
        << "II" << "A" << 7 << "X" << "-" << qint64(1) << "AUTO" << false;
}

void TstDocumentChecks::duplicate()
{
    QFETCH(QString, storedType);
    QFETCH(QString, prefix);
    QFETCH(int, number);
    QFETCH(QString, suffix);
    QFETCH(QString, separator);
    QFETCH(qint64, id);
    QFETCH(QString, numbering);
    QFETCH(bool, duplicate);
    // The id 100 is fixed, which works because init() empties the table before each data row. The
    // number goes in as the text '7' and has to be matched by the 7 of the number box.
    c_.execute(QStringLiteral("INSERT INTO TAB_DocHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar) "
                              "VALUES (100, ?, 'A', '7', 'X', '-')"),
               {storedType});
    ItemGridModel IG, IC;
    NoFields fields;
    NumberBox box;
    box.prefix = prefix;
    box.no = number;
    box.suffix = suffix;
    box.sep = separator;
    // An id of 1 opens the document as a new one; 100 opens it as an edit of the row just stored.
    TradeDocument doc(TradeDocKinds::get(QStringLiteral("II")), QStringLiteral("II"), id, id == 1, IG, IC, fields, box);
    doc.info().doc.DocNoType = numbering;
    AnswersView view;
    QCOMPARE(DocumentChecks::IsDuplicate(doc, view, c_), duplicate);
    if (duplicate) {
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("This Document Number already exists."));
        QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
        QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Dulicate Entry."));
        QCOMPARE(view.focused, QStringList{"txtDocNo"});
    } else {
        QVERIFY(env_->sink().boxes.isEmpty());
        QVERIFY(view.focused.isEmpty());
    }
    // Looking for a duplicate must not add or remove a header, whatever the outcome.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DocHdr")).toInt(), 1);
}

// A check that cannot run is reported and lets no number through.
void TstDocumentChecks::duplicateCheckThatFailsRefuses()
{
    auto d = complete();
    // Takes the table away so that the query fails.
    c_.exec(QStringLiteral("ALTER TABLE TAB_DOCHdr RENAME TO TAB_DOCHdrAway"));
    AnswersView view;
    const bool refused = DocumentChecks::IsDuplicate(*d->doc, view, c_);
    // Put back before the first QVERIFY, since a failing QVERIFY leaves the function at once and
    // the shared database would stay without its table.
    c_.exec(QStringLiteral("ALTER TABLE TAB_DOCHdrAway RENAME TO TAB_DOCHdr"));
    QVERIFY(refused);
    QCOMPARE(env_->sink().boxes.size(), 1);
    // The user must not be told that the number is taken when nobody could look. The focus does
    // not move either, as the number is not known to be wrong.
    QVERIFY(env_->sink().boxes[0].text != QStringLiteral("This Document Number already exists."));
    QVERIFY(view.focused.isEmpty());
    // With the table back and empty the same document gets through, so the refusal above came from
    // the failed query and not from the number.
    QVERIFY(!DocumentChecks::IsDuplicate(*d->doc, view, c_));
}

// Supplies main(). The .moc include after it is needed because a class with Q_OBJECT is defined in
// a .cpp file; without it the class would have no meta-object and the link would fail.
QTEST_MAIN(TstDocumentChecks)
#include "tst_documentchecks.moc"
