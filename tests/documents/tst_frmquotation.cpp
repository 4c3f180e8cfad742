/*
 * Opens the QI and QR quotation forms, fills them in as a user would, and checks what the widgets
 * show against what the tables hold. Before a test runs, init() opens the year, adds its parties,
 * category and item and starts the forms; cleanup() closes them. A test then usually gets a form
 * from open(), answers its pick lists, saves, and either reads the rows back or opens the same id
 * again. Three inherited objects carry the shared state: c_ is the database connection,
 * env_->sink() collects the message boxes, and picker_ records the list requests. Tests that count
 * boxes or requests therefore depend on what earlier steps left there, and several clear them
 * first.
 */
#include "Conversions.h"
#include "DocNo.h"
#include "DocumentForm.h"
#include "DocumentTestNames.h"
#include "FormCases.h"
#include "FormFixture.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "PickBox.h"
#include "SaveFixture.h"
#include "SignedInForms.h"
#include "frmQuotation.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

namespace {
// Column numbers in the item grid IG. Column 2 has no name here, but lockedColumnNotLoaded writes
// to it directly and finds the value in ColVals.Batch.
enum Col { cNarration = 1, cQuantity = 3, cUnit = 4, cRate = 5 };
}  // namespace

// The quotation windows over the year template's "QI" and "QR" types, opened
// as the document browser opens them: the terms grid from the seeded terms
// template, the save and the reopening.
class TstFrmQuotation : public QObject, private forms::FormCases {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init() and cleanup() around every data row, not once per test function, so rows
    // of one table do not see each other's documents.
    void init();
    void cleanup();

    void newQuotation_data();
    void newQuotation();
    void anotherTemplateAfterTyping_data();
    void anotherTemplateAfterTyping();
    void saveReopenEditSave_data();
    void saveReopenEditSave();
    void storedTermsAgainstAChangedTemplate_data();
    void storedTermsAgainstAChangedTemplate();
    void itemPickedAndItsUnits_data();
    void itemPickedAndItsUnits();
    void customerPickedFillsTheCategory();
    void refusedSaves_data();
    void refusedSaves();
    void noDateFocusesTheDate();

    void tabKeys_data();
    void tabKeys();
    void dateChangeKeepsTheNumber();
    void picksByCharacterCode_data();
    void picksByCharacterCode();
    void unitListOnTheBackend_data();
    void unitListOnTheBackend();
    void savedWithoutItsParty();
    void lockedColumnNotLoaded();
    void failureAfterTheLines_data();
    void failureAfterTheLines();
    void closingAndAnalysisValues_data();
    void closingAndAnalysisValues();
    void editedFromElsewhereGetsItsOwnForm();

private:
    // With add true the form starts a new document under id; with add false it loads the one
    // stored under id.
    QuotationForm* open(const QString& code, qint64 id, bool add);
    // After a successful save the tests here take a fresh pointer from open() and do not go on
    // using f.
    bool save(QuotationForm* f) { return saveAndWait(f); }
    // A customer, the item on line 1, the seeded template, a reference:
    // the quotation saved under id.
    void enterAndSave(const QString& code, qint64 id);
};

void TstFrmQuotation::init()
{
    // Has to come first, because the grants and inserts below go through c_.
    openYear();
    // If this fails, init() returns and QtTest skips the test body, so no form is opened without
    // its document types granted.
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("QI"), QStringLiteral("QR")}));
    // The two customers differ on purpose. 41 has different billing and shipping addresses, so a
    // check for '9 Ship Lane' proves which one is shown, and its category is 0. 42 has category
    // 52, which lets a test see the category box filled and then emptied again.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID) VALUES "
                           "(41, 'C', 'Asha Traders', '1 Mill Road', '9 Ship Lane', 0), (42, 'C', 'Ravi Stores', '', '4 Hill Road', 52)"));
    // Gives customer 42's category a name. No row is added for 77, the id
    // customerPickedFillsTheCategory uses for a category without one.
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'C', 1, 'Retail')"));
    // Item 7 gets no rate row here; itemPickedAndItsUnits adds the one it needs itself.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) VALUES (7, 'Bolt', 'I')"));
    // A fixed date keeps the month known: dateChangeKeepsTheNumber moves from it to 12 May 2026
    // and relies on that being another month.
    startForms(QDate(2026, 4, 10));
}

// Runs after a failed test too, so a form left open by a check that returned early does not reach
// the next data row.
void TstFrmQuotation::cleanup()
{
    closeForms();
}

// Both form classes are returned as QuotationForm, so one test body can serve either code. Any
// code other than QI opens the QR form.
QuotationForm* TstFrmQuotation::open(const QString& code, qint64 id, bool add)
{
    if (code == u"QI") return forms::openForm<frmQI>(code, code, QStringLiteral("Quotation issued"), id, add);
    return forms::openForm<frmQR>(code, code, QStringLiteral("Quotation received"), id, add);
}

// A failing check in here returns from this helper only: the test is marked as failed, but the
// caller carries on with its next statement.
void TstFrmQuotation::enterAndSave(const QString& code, qint64 id)
{
    QuotationForm* f = open(code, id, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    listKeyInCell(f->IG, 1, cNarration, {Answer{QStringLiteral("7"), QStringLiteral("Bolt")}});
    f->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("5"));
    pick(f->txtChargeTmpl, QStringLiteral("1"), QStringLiteral("Standard Terms"));
    f->txtReferance->setText(QStringLiteral("Enq 7"));
    QVERIFY(save(f));
}

namespace {
// Puts each term into one string as name|caption|value|type: the name is the tag of column 0 and
// the type the tag of column 1. The template row ('A', 'First', 'one', 'TEXT') thus reads
// "A|First|one|TEXT", and an empty row reads "|||". Rows count from 1.
QStringList termsOf(const ItemGridModel& IC)
{
    QStringList rows;
    for (int r = 1; r <= IC.Rows(); ++r)
        rows << IC.CellTag(r, 0) + u'|' + IC.TextMatrix(r, 0) + u'|' + IC.TextMatrix(r, 1) + u'|' + IC.CellTag(r, 1);
    return rows;
}
// What template 1 of the year gives when nothing has been edited, in row order. Several tests
// below repeat single values from it, so a change to the seeded template has to be followed there
// as well.
const QStringList kSeeded{"VALIDITY|Validity|30 days from the date of quotation|TEXT",
                          "PAYMENT|Payment|30 days from delivery|TEXT", "DELIVERY|Delivery|Within 2 weeks of order|TEXT",
                          "TAXES|Taxes|Extra as applicable|TEXT"};
}  // namespace

// The tag is the template's id and the name its header's text, and the two come from different
// places: templates 8 and 9 have no header in TCTmpMST, so their id stays in the tag while the
// name is empty. Where no term row is found the grid still shows one empty row.
void TstFrmQuotation::newQuotation_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("defTmpl");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("terms");
    QTest::newRow("QI, type without a default template") << "QI" << 0 << "0" << "" << QStringList{"|||"};
    QTest::newRow("QI, the seeded template") << "QI" << 1 << "1" << "Standard Terms" << kSeeded;
    QTest::newRow("QR, the seeded template") << "QR" << 1 << "1" << "Standard Terms" << kSeeded;
    QTest::newRow("QR, a template of no row") << "QR" << 9 << "9" << "" << QStringList{"|||"};
    QTest::newRow("QI, rows of a template without its header row")
        << "QI" << 8 << "8" << "" << QStringList{"A|First|one|TEXT", "B|Second|two|TEXT"};
}

void TstFrmQuotation::newQuotation()
{
    QFETCH(QString, code);
    QFETCH(int, defTmpl);
    // Set before the form is opened and for every data row, so the result does not hang on the
    // default the year template happens to carry.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefTmplID = ? WHERE DocSName = ?"), {defTmpl, code});
    // Row 2 is inserted ahead of row 1. The expected list has 'First' before 'Second', which
    // proves the terms are ordered by RowSrNo and not by insertion.
    c_.exec(QStringLiteral("INSERT INTO TCTmps (TmpID, RowSrNo, RowCaption, RowName, RowDefValue, RowType) VALUES "
                           "(8, 2, 'Second', 'B', 'two', 'TEXT'), (8, 1, 'First', 'A', 'one', 'TEXT')"));
    // The two calls return pairs for different form classes. Converting both to the same pair type
    // gives the conditional expression one type and lets the rest of the test use the common base.
    const auto [w, f] = code == u"QI" ? std::pair<frmTrans*, QuotationForm*>(forms::newThroughTheBrowser<frmQI>(code))
                                      : std::pair<frmTrans*, QuotationForm*>(forms::newThroughTheBrowser<frmQR>(code));
    // The browser belongs to the test and is deleted at its end, also when a check returns early.
    // The form is not owned here.
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    // value(0) yields a default box when the list is empty, so the failure text can be built even
    // though no box was shown.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frm") + code);
    QCOMPARE(f->TabHead->count(), 2);
    QCOMPARE(f->TabHead->tabText(0), QStringLiteral("Customer Details"));
    QCOMPARE(f->TabHead->tabText(1), QStringLiteral("Custom Fields"));
    // frHead counts from 0 like the tabs, so frHead[1] is the "Custom Fields" page.
    QCOMPARE(f->grCustom->parentWidget(), f->frHead[1]);
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QCOMPARE(f->txtChargeTmpl->Tag(), tag);
    QCOMPARE(f->txtChargeTmpl->text(), name);
    QFETCH(QStringList, terms);
    QCOMPARE(termsOf(f->IC->model()), terms);
    // The empty line of the layout and the four the new document adds.
    QCOMPARE(f->IG->model().Rows(), 5);
    // A new document starts at version 1. Loading a stored one already counts up: stored version 1
    // opens as 2, as savedWithoutItsParty checks.
    QCOMPARE(f->document()->header().version, 1);
}

void TstFrmQuotation::anotherTemplateAfterTyping_data()
{
    forms::kindRows({QStringLiteral("QI"), QStringLiteral("QR")});
}

// A template picked replaces the typed values by its defaults; a letter in
// the box opens the list and never enters; a default beyond 500 characters
// is cut to the column's length.
void TstFrmQuotation::anotherTemplateAfterTyping()
{
    QFETCH(QString, code);
    c_.exec(QStringLiteral("INSERT INTO TCTmpMST (TmpID, TmpName) VALUES (2, 'Long')"));
    // The 600 characters are bound as a parameter and exceed the 500 a term value may have; the
    // last check of this test expects exactly the first 500.
    c_.exec(QStringLiteral("INSERT INTO TCTmps (TmpID, RowSrNo, RowCaption, RowName, RowDefValue, RowType) VALUES "
                           "(2, 1, 'Scope', 'SCOPE', ?, 'MEMO')"),
            {QString(600, u'x')});
    QuotationForm* f = open(code, 5, true);
    QVERIFY(f);
    pick(f->txtChargeTmpl, QStringLiteral("1"), QStringLiteral("Standard Terms"));
    QCOMPARE(termsOf(f->IC->model()), kSeeded);
    // Changes one default so that the next pick has something to undo.
    f->IC->model().setTextMatrix(2, 1, QStringLiteral("Advance"));
    QCOMPARE(f->IC->model().TextMatrix(2, 1), QStringLiteral("Advance"));
    // The id picked is the one already in the box. The pick must still reload the rows: row 2 goes
    // from "Advance" back to "30 days from delivery".
    pick(f->txtChargeTmpl, QStringLiteral("1"), QStringLiteral("Standard Terms"));
    QCOMPARE(termsOf(f->IC->model()), kSeeded);
    QTest::keyClicks(f->txtChargeTmpl, QStringLiteral("L"));
    // Two picks so far and the typed letter make three list requests. The letter's list brings no
    // choice, so the template's name stays.
    QCOMPARE(picker_.requests.size(), 3);
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Standard Terms"));
    pick(f->txtChargeTmpl, QStringLiteral("2"), QStringLiteral("Long"));
    // The four rows of template 1 are gone, not merely overwritten from the top.
    QCOMPARE(f->IC->model().Rows(), 1);
    QCOMPARE(f->IC->model().TextMatrix(1, 1), QString(500, u'x'));
}

void TstFrmQuotation::saveReopenEditSave_data()
{
    anotherTemplateAfterTyping_data();
}

// As a user: a customer, items, the seeded template, a term edited; saved,
// reopened with all of it, edited with fewer lines and another template,
// saved twice more.
void TstFrmQuotation::saveReopenEditSave()
{
    QFETCH(QString, code);
    c_.exec(QStringLiteral("INSERT INTO TCTmpMST (TmpID, TmpName) VALUES (2, 'Short')"));
    c_.exec(QStringLiteral("INSERT INTO TCTmps (TmpID, RowSrNo, RowCaption, RowName, RowDefValue, RowType) VALUES "
                           "(2, 1, 'Scope', 'SCOPE', 'Supply only', 'TEXT')"));
    QuotationForm* f = open(code, 5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QCOMPARE(f->txtPartyAddress->text(), QStringLiteral("9 Ship Lane"));
    // Lines 1 and 3 with the item, line 2 without.
    for (int row : {1, 3}) {
        listKeyInCell(f->IG, row, cNarration, {Answer{QStringLiteral("7"), QStringLiteral("Bolt")}});
    }
    f->IG->SetActiveCell(1, cQuantity);
    f->IG->model().setEditText(QStringLiteral("1,250.50"));
    f->IG->SetActiveCell(2, cNarration);
    pick(f->txtChargeTmpl, QStringLiteral("1"), QStringLiteral("Standard Terms"));
    // The quote and the percent sign must come back unchanged. Put into an SQL text unescaped, the
    // quote would end the string early.
    f->IC->model().setTextMatrix(2, 1, QStringLiteral("O'Neil's 50% advance"));
    QTest::keyClicks(f->txtReferance, QStringLiteral("Enq 7"));
    QVERIFY(save(f));
    // The reference goes into the header row. ConsineeName and Destination are stored as empty
    // strings: a NULL would read "NULL", as it does in the extension row below. Customer 41 has no
    // category, hence the 0.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version, ChargeTmplID, PartyID, DocPrcCatID, ConsineeName, "
                                             "Destination, RefNo FROM TAB_DOCHdr WHERE TABSrNo = 5")),
             QStringList{"1|1|41|0|||Enq 7"});
    // The extension row has reference columns of its own, and they stay NULL even though a
    // reference was typed.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT DocID, RefNo, RefDate FROM TAB_") + code),
             QStringList{"5|NULL|NULL"});
    // The type's DocInvSign is empty: so is every line's.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, ItemID, Narration, Quantity, InvSign FROM ColVals "
                                             "WHERE DocID = 5 ORDER BY SrNo")),
             (QStringList{"1|7|Bolt|1250.5|", "3|7|Bolt|0|"}));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TmpID, RowSrNo, RowType, RowValue FROM DocTCs WHERE DocID = 5 "
                                             "ORDER BY RowSrNo")),
             (QStringList{"1|1|TEXT|30 days from the date of quotation", "1|2|TEXT|O'Neil's 50% advance",
                          "1|3|TEXT|Within 2 weeks of order", "1|4|TEXT|Extra as applicable"}));
    // What an update leaves alone.
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET ConsineeName = 'Keep', Destination = 'Port' WHERE TABSrNo = 5"));
    // Kept for comparison after the next save: the same key then shows that the extension row was
    // not replaced by a new one.
    const QString extensionKey = c_.scalar(QStringLiteral("SELECT TABSrNo FROM TAB_") + code).toString();

    f = open(code, 5, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Asha Traders"));
    // The customer's shipping address, as the pick showed it.
    QCOMPARE(f->txtPartyAddress->text(), QStringLiteral("9 Ship Lane"));
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Standard Terms"));
    QCOMPARE(f->txtReferance->text(), QStringLiteral("Enq 7"));
    QCOMPARE(f->IC->model().TextMatrix(2, 1), QStringLiteral("O'Neil's 50% advance"));
    QCOMPARE(f->IG->model().CellTag(1, cNarration), QStringLiteral("7"));
    QCOMPARE(f->IG->model().CellTag(2, cNarration), QStringLiteral("7"));
    // A line without a unit keeps its quantity and stays editable.
    QCOMPARE(modData::ToDBAmt(f->IG->model().TextMatrix(1, cQuantity)), modData::ToDBAmt(QStringLiteral("1250.5")));
    QCOMPARE(f->IG->model().CellLock(1, cQuantity), 0);
    // Leaves one line where two are stored; the save has to remove the surplus row from ColVals as
    // well as update the other.
    f->IG->model().DelRow(2);
    pick(f->txtChargeTmpl, QStringLiteral("2"), QStringLiteral("Short"));
    QVERIFY(save(f));
    // The version rises from 1 to 2, while the two columns set by hand above survive the update.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version, ChargeTmplID, ConsineeName, Destination FROM TAB_DOCHdr "
                                             "WHERE TABSrNo = 5")),
             QStringList{"2|2|Keep|Port"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, Quantity FROM ColVals WHERE DocID = 5")),
             QStringList{"1|1250.5"});
    // Template 1 had stored four rows. Only the single row of template 2 may be left, so the old
    // terms are cleared and not just overwritten by number.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TmpID, RowSrNo, RowValue FROM DocTCs WHERE DocID = 5")),
             QStringList{"2|1|Supply only"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo FROM TAB_") + code), QStringList{extensionKey});

    // A save without a change still counts the version up, here to 3, and must not add a second
    // extension row.
    f = open(code, 5, false);
    QVERIFY(f);
    QVERIFY(save(f));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")), QStringList{"3"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_") + code).toInt(), 1);
}

// The user is told when the template gained or lost a row against the stored terms, but not when a
// stored value is NULL or the template's name is missing. In both told cases no stored term is
// lost: a gained row joins with its default, and a term whose template row was deleted keeps its
// place.
void TstFrmQuotation::storedTermsAgainstAChangedTemplate_data()
{
    QTest::addColumn<QString>("change");  // to the template after the save
    QTest::addColumn<QStringList>("values");  // column 1 of the reopened terms
    QTest::addColumn<bool>("told");
    QTest::addColumn<QStringList>("resaved");  // RowValue after the next save
    QTest::newRow("unchanged") << "" << QStringList{"a", "b", "Within 2 weeks of order", "Extra as applicable"} << false
                               << QStringList{"a", "b", "Within 2 weeks of order", "Extra as applicable"};
    QTest::newRow("gained a row")
        << "INSERT INTO TCTmps (TmpID, RowSrNo, RowCaption, RowName, RowDefValue, RowType) VALUES "
           "(1, 5, 'Warranty', 'WARRANTY', 'One year', 'TEXT')"
        << QStringList{"a", "b", "Within 2 weeks of order", "Extra as applicable", "One year"} << true
        << QStringList{"a", "b", "Within 2 weeks of order", "Extra as applicable", "One year"};
    QTest::newRow("lost one: the stored term keeps a row")
        << "DELETE FROM TCTmps WHERE TmpID = 1 AND RowSrNo = 4"
        << QStringList{"a", "b", "Within 2 weeks of order", "Extra as applicable"} << true
        << QStringList{"a", "b", "Within 2 weeks of order", "Extra as applicable"};
    // The statement names no document, which is enough because document 5 is the only one with
    // terms. The NULL shows as empty and the next save writes an empty string in its place.
    QTest::newRow("a NULL value shows empty") << "UPDATE DocTCs SET RowValue = NULL WHERE RowSrNo = 2"
                                              << QStringList{"a", "", "Within 2 weeks of order", "Extra as applicable"}
                                              << false
                                              << QStringList{"a", "", "Within 2 weeks of order", "Extra as applicable"};
    // Two statements in one value; the test splits them at "; ".
    QTest::newRow("saved without a template: one empty row, nothing stored")
        << "UPDATE TAB_DOCHdr SET ChargeTmplID = 0 WHERE TABSrNo = 5; DELETE FROM DocTCs WHERE DocID = 5"
        << QStringList{""} << false << QStringList{};
    QTest::newRow("the template's name NULL") << "UPDATE TCTmpMST SET TmpName = NULL WHERE TmpID = 1"
                                              << QStringList{"a", "b", "Within 2 weeks of order", "Extra as applicable"}
                                              << false
                                              << QStringList{"a", "b", "Within 2 weeks of order", "Extra as applicable"};
}

void TstFrmQuotation::storedTermsAgainstAChangedTemplate()
{
    QuotationForm* f = open(QStringLiteral("QI"), 5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    pick(f->txtChargeTmpl, QStringLiteral("1"), QStringLiteral("Standard Terms"));
    f->IC->model().setTextMatrix(1, 1, QStringLiteral("a"));
    f->IC->model().setTextMatrix(2, 1, QStringLiteral("b"));
    QVERIFY(save(f));
    QFETCH(QString, change);
    // Runs the statements one at a time. An empty change yields no part and runs nothing. A
    // literal inside a change must not contain "; ", or it would be cut in two.
    for (const QString& statement : change.split(QStringLiteral("; "), Qt::SkipEmptyParts)) c_.exec(statement);
    f = open(QStringLiteral("QI"), 5, false);
    QVERIFY(f);
    // A template that no longer matches does not lock the document: it must stay editable and be
    // saved again below.
    QVERIFY(!f->documentReadOnly());
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Asha Traders"));
    QStringList shown;
    for (int r = 1; r <= f->IC->model().Rows(); ++r) shown << f->IC->model().TextMatrix(r, 1);
    QFETCH(QStringList, values);
    QCOMPARE(shown, values);
    QFETCH(bool, told);
    QStringList texts;
    for (const auto& b : env_->sink().boxes) texts << b.text;
    // Compares the whole list of texts, so a second notice fails as much as a missing one.
    QCOMPARE(texts, told ? QStringList{"The Terms Template has changed since this document was saved."} : QStringList{});
    // Drops the notice, leaving in the sink only what the save itself may add.
    env_->sink().boxes.clear();
    QVERIFY(save(f));
    QFETCH(QStringList, resaved);
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT RowValue FROM DocTCs WHERE DocID = 5 ORDER BY RowSrNo")),
             resaved);
}

// The two types differ when the header has no price category. QI then leaves unit and rate as they
// were, "|", while QR falls back to category 0 and finds "Box|3.50". With category 52, which has
// no default row for the item, both clear the unit and set the rate to 0.00.
void TstFrmQuotation::itemPickedAndItsUnits_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("priceCat");  // the header's tag
    QTest::addColumn<QString>("line");      // unit|rate after the pick
    QTest::addColumn<QString>("param");     // the unit list's $P$ on that line
    QTest::newRow("QI without category: unchanged") << "QI" << "" << "|" << " 7";
    QTest::newRow("QI, no default row: empty and 0") << "QI" << "52" << "|0.00" << " 7";
    QTest::newRow("QR without category: category 0's") << "QR" << "" << "Box|3.50" << "7";
    QTest::newRow("QR, no default row: empty and 0") << "QR" << "52" << "|0.00" << "7";
}

void TstFrmQuotation::itemPickedAndItsUnits()
{
    QFETCH(QString, code);
    QFETCH(QString, priceCat);
    // The only rate row is for category 0, so a lookup under category 52 finds nothing.
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 0, 'Box', 3.5, 'Y')"));
    QuotationForm* f = open(code, 5, true);
    QVERIFY(f);
    // Stands in for picking a customer: the category is put both in the box and in the document's
    // header, so the two agree when the item is picked.
    f->txtPriceCat->setTag(priceCat);
    f->document()->header().priceCat.tag = priceCat;
    listKeyInCell(f->IG, 1, cNarration, {Answer{QStringLiteral("7"), QStringLiteral("Bolt")}});
    QFETCH(QString, line);
    QCOMPARE(f->IG->model().TextMatrix(1, cUnit) + u'|' + f->IG->model().TextMatrix(1, cRate), line);
    // Picking the item may itself have asked for a list. Cleared, the recorder counts only the
    // unit list demanded next.
    picker_.requests.clear();
    f->IG_AutoListDemanded(1, cUnit);
    QCOMPARE(picker_.requests.size(), 1);
    QFETCH(QString, param);
    // The quotes in the pattern matter: they tell ' 7' of QI from '7' of QR, which a search for
    // the bare number would not.
    QVERIFY2(picker_.requests[0].strQuery.contains(QStringLiteral("ItemID = '") + param + QStringLiteral("' ORDER")),
             qPrintable(picker_.requests[0].strQuery));
}

// A customer without a price category leaves none named from the one
// picked before.
void TstFrmQuotation::customerPickedFillsTheCategory()
{
    QuotationForm* f = open(QStringLiteral("QR"), 5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("42"), QStringLiteral("Ravi Stores"));
    QCOMPARE(f->txtPriceCat->Tag() + u'=' + f->txtPriceCat->text(), QStringLiteral("52=Retail"));
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    // Customer 41's category is 0, and the box then has an empty tag, not "0".
    QCOMPARE(f->txtPriceCat->Tag() + u'=' + f->txtPriceCat->text(), QStringLiteral("="));
    // An empty answer stands for a list closed without a choice and must leave the customer as it
    // was.
    pick(f->txtPartyName, QString(), QString());
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Asha Traders"));
    // A category the year no longer has: its id, no name.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, SAddress, PrcCatID) VALUES "
                           "(43, 'C', 'Mira Agencies', '', 77)"));
    // Customer 42 goes first so that "Retail" is in the box; if the next pick left the old name
    // standing, the check would read "77=Retail" instead of "77=".
    pick(f->txtPartyName, QStringLiteral("42"), QStringLiteral("Ravi Stores"));
    pick(f->txtPartyName, QStringLiteral("43"), QStringLiteral("Mira Agencies"));
    QCOMPARE(f->txtPriceCat->Tag() + u'=' + f->txtPriceCat->text(), QStringLiteral("77="));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The first row pins the order of the checks: with both a duplicate number and no customer, only
// the duplicate is reported. In the third row the customer box is on the hidden page, so the same
// message appears but the focus does not move.
void TstFrmQuotation::refusedSaves_data()
{
    QTest::addColumn<bool>("party");
    QTest::addColumn<int>("number");   // -1: the other quotation's
    QTest::addColumn<bool>("customPage");  // the "Custom Fields" page shown
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("focus");  // "": it stays where it was
    QTest::newRow("duplicate and no customer: the duplicate only")
        << false << -1 << false << "This Document Number already exists." << "txtDocNo";
    QTest::newRow("no customer") << false << 0 << false << "This field can not be empty." << "txtPartyName";
    QTest::newRow("no customer, its page hidden") << false << 0 << true << "This field can not be empty." << "";
    QTest::newRow("number 0") << true << 0 << false << "This field can not be empty." << "txtDocNo";
}

void TstFrmQuotation::refusedSaves()
{
    // A typed number: an automatic one is taken afresh by the save.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL' WHERE DocSName = 'QI'"));
    // Provides the number to collide with; its value is read from the table, so the test does not
    // assume what numbering starts at.
    enterAndSave(QStringLiteral("QI"), 5);
    const qint32 taken = c_.scalar(QStringLiteral("SELECT DocNo FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt();
    QuotationForm* f = open(QStringLiteral("QI"), 6, true);
    QVERIFY(f);
    // The focus checks below need the form to be the active window.
    QVERIFY(forms::activated(f));
    QFETCH(bool, party);
    QFETCH(int, number);
    QFETCH(bool, customPage);
    if (party) pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    // -1 in the data is replaced by the number of quotation 5; other values, here 0, are entered
    // as they are.
    f->txtDocNo->setDocNo(number < 0 ? taken : number);
    // Ctrl+2 turns to the second page, which hides the customer box.
    if (customPage) QTest::keyClick(f->txtDocNo, Qt::Key_2, Qt::ControlModifier);
    QFETCH(QString, told);
    forms::checkSaveRefused(f, env_->sink(), told);
    // A failed check inside checkSaveRefused ends that helper only, so the test has to ask before
    // it goes on.
    if (QTest::currentTestFailed()) return;
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 6")).toInt(), 0);
    QFETCH(QString, focus);
    forms::checkFocusOn(f, focus);
    // The refusal does not turn back to the page of the missing customer.
    if (customPage) QCOMPARE(f->TabHead->currentIndex(), 1);
}

// A date box always holds a date; the check still names it when the
// document has none.
void TstFrmQuotation::noDateFocusesTheDate()
{
    QuotationForm* f = open(QStringLiteral("QR"), 5, true);
    QVERIFY(f);
    checkRefusedWithPartyWithoutDate(f, QStringLiteral("41"), QStringLiteral("Asha Traders"));
}

// Arrow keys put the focus on the tab strip even if the tab stays the same; Ctrl with a digit
// leaves the focus in the box. The arrows are not symmetrical: Right on the last tab wraps to the
// first, Left on the first stays. Digits count only with Ctrl alone, so an added Shift or keypad
// modifier makes them do nothing.
void TstFrmQuotation::tabKeys_data()
{
    QTest::addColumn<int>("from");  // the tab shown, from 1
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("stripFocused");
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Ctrl+3: nothing") << 1 << int(Qt::Key_3) << ctrl << 1 << false;
    QTest::newRow("Ctrl+2") << 1 << int(Qt::Key_2) << ctrl << 2 << false;
    QTest::newRow("Ctrl+Right on 2 wraps to 1") << 2 << int(Qt::Key_Right) << ctrl << 1 << true;
    QTest::newRow("Ctrl+Left on 1 stays") << 1 << int(Qt::Key_Left) << ctrl << 1 << true;
    QTest::newRow("Ctrl+keypad 1: nothing") << 2 << int(Qt::Key_1) << int(ctrl | Qt::KeypadModifier) << 2 << false;
    QTest::newRow("Ctrl+Shift+1: nothing") << 2 << int(Qt::Key_1) << int(ctrl | Qt::ShiftModifier) << 2 << false;
}

// The form sees the keys before the focused box; two tabs.
void TstFrmQuotation::tabKeys()
{
    QuotationForm* f = open(QStringLiteral("QI"), 5, true);
    QVERIFY(f);
    // Without an active window focusWidget() is null, and the key sent below would have no target.
    QVERIFY(forms::activated(f));
    QFETCH(int, from);
    // The form opens on tab 1, so only a start on tab 2 needs a key. The data counts tabs from 1,
    // currentIndex() from 0.
    if (from == 2) QTest::keyClick(f->txtDocNo, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(f->TabHead->currentIndex(), from - 1);
    f->txtReferance->setFocus();
    QFETCH(int, key);
    QFETCH(int, shift);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(shift));
    QFETCH(int, to);
    QCOMPARE(f->TabHead->currentIndex(), to - 1);
    QCOMPARE(f->frHead[to - 1]->isVisible(), true);
    // 2 - to is the index of the other page: for to = 1 it is 1, for to = 2 it is 0.
    QCOMPARE(f->frHead[2 - to]->isVisible(), false);
    QFETCH(bool, stripFocused);
    // Comparing with the expected flag checks both directions, including that the strip did not
    // take the focus when it should not.
    QCOMPARE(QApplication::focusWidget() == f->TabHead, stripFocused);
}

// A quotation keeps its number when its date moves into another month,
// though the type's prefix is the month.
void TstFrmQuotation::dateChangeKeepsTheNumber()
{
    // Has to be in place before the form opens, since the new document gets its prefix then.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoPrefixType = 'AUTO', DocNoPrefix = 'MMM' WHERE DocSName = 'QI'"));
    QuotationForm* f = open(QStringLiteral("QI"), 5, true);
    QVERIFY(f);
    const QString prefix = f->txtDocNo->Prefix();
    const qint32 number = f->txtDocNo->DocNoValue();
    // With an empty prefix the comparison after the date change would pass without proving
    // anything.
    QVERIFY(!prefix.isEmpty());
    f->txtDocDate->setDate(QDate(2026, 5, 12));
    QCOMPARE(f->txtDocNo->Prefix(), prefix);
    QCOMPARE(f->txtDocNo->DocNoValue(), number);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The accepted codes run from 32 to 126, both included; 31 and 127 are the nearest ones outside.
void TstFrmQuotation::picksByCharacterCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("opens");
    QTest::newRow("31") << 31 << false;
    QTest::newRow("32") << 32 << true;
    QTest::newRow("126") << 126 << true;
    QTest::newRow("127") << 127 << false;
    QTest::newRow("Enter") << 13 << false;
}

// A key press opens the list of each read-only header box for a blank or
// a printable character only; the character never enters.
void TstFrmQuotation::picksByCharacterCode()
{
    QuotationForm* f = open(QStringLiteral("QR"), 5, true);
    QVERIFY(f);
    QFETCH(int, code);
    QFETCH(bool, opens);
    // The handlers are called directly with a code, so values that a simulated key press could
    // hardly deliver can be tried too.
    f->txtPartyName_KeyPress(code);
    f->txtPriceCat_KeyPress(code);
    f->txtLocation_KeyPress(code);
    f->txtChargeTmpl_KeyPress(code);
    QStringList asked;
    for (const FlyListRequest& r : picker_.requests) asked << r.strFldName;
    const QStringList all{"txtPartyName", "txtPriceCat", "txtLocation", "txtChargeTmpl"};
    // The names are compared in call order, so this also shows that each handler asks for its own
    // box's list, and once only.
    QCOMPARE(asked, opens ? all : QStringList{});
    for (PickBox* box : {f->txtPartyName, f->txtPriceCat, f->txtLocation}) QCOMPARE(box->text(), QString());
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmQuotation::unitListOnTheBackend_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("item");
    QTest::addColumn<QString>("param");
    QTest::newRow("QI, item 12") << "QI" << true << " 12";
    QTest::newRow("QI, line without item") << "QI" << false << " 0";
    QTest::newRow("QR, item 12") << "QR" << true << "12";
}

// The unit list's query, the item's id put in for its parameter (QI with a
// blank in front), lists the item's units on the backend itself.
void TstFrmQuotation::unitListOnTheBackend()
{
    // A unit list needs the item in three places: its name, the unit, and the item master row that
    // names 'Crate' as stock unit.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) VALUES (12, 'Washer', 'I')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Units (TabSrNo, UnitName) VALUES (901, 'Crate')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit) VALUES (12, 12, 'Crate')"));
    QFETCH(QString, code);
    QFETCH(bool, item);
    QuotationForm* f = open(code, 5, true);
    QVERIFY(f);
    if (item) {
        listKeyInCell(f->IG, 1, cNarration, {Answer{QStringLiteral("12"), QStringLiteral("Washer")}});
    }
    picker_.requests.clear();
    // On a line without an item the list is still asked for, with 0 as the id.
    f->IG_AutoListDemanded(1, cUnit);
    QCOMPARE(picker_.requests.size(), 1);
    const QString sql = picker_.requests[0].strQuery;
    QFETCH(QString, param);
    QVERIFY2(sql.contains(QStringLiteral("ItemID = '") + param + QStringLiteral("' ORDER")), qPrintable(sql));
    // The recorded query is run, not only read: ' 12' with its leading blank must still match item
    // 12, and id 0 must give no rows rather than an error.
    QCOMPARE(saved::rowsOf(c_, sql), item ? QStringList{"Crate|Crate|1"} : QStringList{});
}

// A saved quotation whose customer was deleted since opens with its
// header, lines and terms; it has no customer name to save with.
void TstFrmQuotation::savedWithoutItsParty()
{
    enterAndSave(QStringLiteral("QI"), 5);
    const QString number = c_.scalar(QStringLiteral("SELECT DocNo FROM TAB_DOCHdr WHERE TABSrNo = 5")).toString();
    c_.exec(QStringLiteral("DELETE FROM TAB_Parties WHERE TabSrNo = 41"));
    QuotationForm* f = open(QStringLiteral("QI"), 5, false);
    QVERIFY(f);
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(!f->documentReadOnly());
    QCOMPARE(QString::number(f->txtDocNo->DocNoValue()), number.trimmed());
    QCOMPARE(f->txtPartyName->text(), QString());
    QCOMPARE(f->txtReferance->text(), QStringLiteral("Enq 7"));
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Standard Terms"));
    QCOMPARE(termsOf(f->IC->model()), kSeeded);
    QCOMPARE(f->IG->model().TextMatrix(1, cNarration), QStringLiteral("Bolt"));
    // Loading succeeded and counted the stored 1 up to 2, although the customer's row is missing.
    QCOMPARE(f->document()->header().version, 2);
    // Clicks Save directly, because save() waits for a save that goes through and this one is to
    // be refused.
    f->cmdSave_Click();
    QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("This field can not be empty.")});
    // The refused save changed nothing: the row still has version 1 and points to the deleted
    // customer 41.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version, PartyID, RefNo FROM TAB_DOCHdr")),
             QStringList{"1|41|Enq 7"});
}

// A column locked with 2 is never loaded, named after a stored field or
// not, and one named after no stored field stays empty; the stored version
// shows through DocVersion.
void TstFrmQuotation::lockedColumnNotLoaded()
{
    QuotationForm* f = open(QStringLiteral("QI"), 5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    listKeyInCell(f->IG, 1, cNarration, {Answer{QStringLiteral("7"), QStringLiteral("Bolt")}});
    f->IG->model().setTextMatrix(1, 2, QStringLiteral("B7"));
    QVERIFY(save(f));
    // Proves that the batch was stored. Without this, the empty cell after reopening could just
    // mean that there was nothing to load.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Batch FROM ColVals WHERE DocID = 5")), QStringList{"B7"});
    c_.exec(QStringLiteral("UPDATE COLProp SET ColLocked = 2 WHERE DocSName = 'QI' AND ColName = 'Batch'"));
    // The two new columns are numbered after the last existing one, so the fixed column numbers
    // used in this file stay valid.
    const int last = c_.scalar(QStringLiteral("SELECT MAX(ColSrNo) FROM COLProp WHERE DocSName = 'QI'")).toInt();
    // Amount is locked with 2 and has a formula; Discount is unlocked but has no stored field
    // behind it. Both must come up empty, for different reasons.
    c_.exec(QStringLiteral("INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, "
                           "ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) "
                           "VALUES ('QI', ?, 'Amount', 1200, 'Amount', 1, 'AMOUNT', 12, 2, '[Quantity]*[Rate]', 2), "
                           "('QI', ?, 'Discount', 900, 'Discount', 1, 'TEXT', 10, 0, NULL, 0)"),
            {last + 1, last + 2});
    // A version other than 1 shows that the form goes by the stored value: 3 opens as 4.
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET Version = 3 WHERE TABSrNo = 5"));
    f = open(QStringLiteral("QI"), 5, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QVERIFY(!f->documentReadOnly());
    const ItemGridModel& IG = f->IG->model();
    QCOMPARE(IG.TextMatrix(1, cNarration), QStringLiteral("Bolt"));
    // Looked up by name, since a column's position depends on the rows of COLProp.
    QCOMPARE(IG.TextMatrix(1, IG.ColPos(QStringLiteral("Batch"))), QString());
    // Carried, never computed.
    QCOMPARE(IG.TextMatrix(1, IG.ColPos(QStringLiteral("Amount"))), QString());
    // A column named after no stored field stays empty; the rest loads.
    QCOMPARE(IG.TextMatrix(1, IG.ColPos(QStringLiteral("Discount"))), QString());
    QCOMPARE(f->document()->header().version, 4);
}

namespace {
// Refuses every terms row a save writes: the failure comes after the
// header, the extension row and the lines. Dropped again by the destructor.
class RefusingTerms {
public:
    // PostgreSQL needs a separate trigger function, while SQLite takes the RAISE in the trigger's
    // own body. The destructor drops the trigger but not the function, so OR REPLACE is what
    // allows a second object on the same database.
    explicit RefusingTerms(const DbConn& c) : c_(c)
    {
        if (pg()) {
            c_.exec(QStringLiteral("CREATE OR REPLACE FUNCTION fail_terms() RETURNS trigger AS $$ BEGIN "
                                   "RAISE EXCEPTION 'terms refused'; END $$ LANGUAGE plpgsql"));
            c_.exec(QStringLiteral("CREATE TRIGGER FailTerms BEFORE INSERT ON DocTCs FOR EACH ROW "
                                   "EXECUTE FUNCTION fail_terms()"));
        } else {
            // ABORT undoes the failing statement and leaves the transaction open, so taking back
            // the header and lines already written is up to the save.
            c_.exec(QStringLiteral("CREATE TRIGGER FailTerms BEFORE INSERT ON DocTCs "
                                   "BEGIN SELECT RAISE(ABORT, 'terms refused'); END"));
        }
    }
    ~RefusingTerms()
    {
        // PostgreSQL wants the table named in DROP TRIGGER; SQLite takes the trigger's name alone.
        c_.exec(pg() ? QStringLiteral("DROP TRIGGER FailTerms ON DocTCs") : QStringLiteral("DROP TRIGGER FailTerms"));
    }

private:
    bool pg() const { return c_.backend() == Backend::PostgreSQL; }
    DbConn c_;
};

// A snapshot of the four tables a QI save writes, one string per table. Sorting by the first two
// columns keeps two snapshots comparable whatever order the backend returns rows in.
QStringList quotationTables(const DbConn& c)
{
    QStringList out;
    for (const char* t : {"TAB_DOCHdr", "TAB_QI", "ColVals", "DocTCs"})
        out << saved::rowsOf(c, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(t) + QStringLiteral(" ORDER BY 1, 2"))
                   .join(u';');
    return out;
}
}  // namespace

void TstFrmQuotation::failureAfterTheLines_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("new") << false;
    QTest::newRow("edited") << true;
}

// A save refused after its lines were written leaves the tables as they
// were and the form open with its entries; the next Save goes through.
void TstFrmQuotation::failureAfterTheLines()
{
    QFETCH(bool, stored);
    if (stored) enterAndSave(QStringLiteral("QI"), 5);
    QuotationForm* f = open(QStringLiteral("QI"), 5, !stored);
    QVERIFY(f);
    // A stored quotation already has its customer; a new one would be refused for lack of it
    // before any row was written.
    if (!stored) pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    listKeyInCell(f->IG, 2, cNarration, {Answer{QStringLiteral("7"), QStringLiteral("Bolt")}});
    pick(f->txtChargeTmpl, QStringLiteral("1"), QStringLiteral("Standard Terms"));
    f->txtReferance->setText(QStringLiteral("Enq 8"));
    // Taken before the trigger exists, so it holds the state the refused save has to return to.
    const QStringList before = quotationTables(c_);
    {
        // Lives for this block only; its destructor removes the trigger before the second save is
        // tried.
        RefusingTerms refuse(c_);
        // Becomes null if the form is deleted, which a plain pointer would not reveal.
        QPointer<QuotationForm> alive(f);
        f->cmdSave_Click();
        // Lets the event loop run, so that a close or deletion merely queued by the click would
        // have happened before the check.
        QTest::qWait(20);
        QVERIFY(alive && alive->isVisible());
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(quotationTables(c_), before);
    }
    env_->sink().clear();
    QCOMPARE(f->txtReferance->text(), QStringLiteral("Enq 8"));
    QCOMPARE(f->IG->model().CellTag(2, cNarration), QStringLiteral("7"));
    QVERIFY(save(f));
    // The refused attempt does not use up a version: the edited quotation goes from 1 to 2 and the
    // new one is stored with 1.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version, RefNo FROM TAB_DOCHdr WHERE TABSrNo = 5")),
             QStringList{stored ? "2|Enq 8" : "1|Enq 8"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = 5")).toInt(), stored ? 2 : 1);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocTCs WHERE DocID = 5")).toInt(), 4);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_QI")).toInt(), 1);
}

void TstFrmQuotation::closingAndAnalysisValues_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("closeBox");  // else Cancel
    QTest::addColumn<int>("left");
    QTest::newRow("Cancel of a new one") << false << false << 0;
    QTest::newRow("close box of a new one") << false << true << 0;
    QTest::newRow("Cancel of a saved one") << true << false << 2;
    QTest::newRow("close box of a saved one") << true << true << 2;
}

// A new quotation's analysis values go with it however it closes unsaved;
// a saved one's stay.
void TstFrmQuotation::closingAndAnalysisValues()
{
    QFETCH(bool, stored);
    if (stored) enterAndSave(QStringLiteral("QR"), 5);
    // Written straight to the table under id 5. For a new quotation the values thus exist before
    // any header does, which is the state a close without saving has to clear up.
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                           "(5, 1, 4, 'North', 'DOC HEADER', 0), (5, 2, 0, 'Rush', 'DOC HEADER', 0)"));
    QuotationForm* f = open(QStringLiteral("QR"), 5, !stored);
    QVERIFY(f);
    QPointer<QuotationForm> alive(f);
    QFETCH(bool, closeBox);
    if (closeBox) f->close();
    else f->cmdCancel_Click();
    // Retries while events are processed, since the form may be deleted only after the click or
    // close has returned.
    QTRY_VERIFY(!alive);
    QVERIFY(env_->sink().boxes.isEmpty());
    QFETCH(int, left);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = 5")).toInt(), left);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), stored ? 1 : 0);
    // Neither way of closing may leave a record lock behind.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
}

// Opened for editing from elsewhere than the browser (the report
// catalogue's Edit), a quotation gets a form of its own each time: the
// one open keeps its unsaved entries. With record locking on the second
// opening is refused instead.
void TstFrmQuotation::editedFromElsewhereGetsItsOwnForm()
{
    enterAndSave(QStringLiteral("QI"), 5);
    // First half: without record locking, both openings succeed.
    rs().MultiUserLock = false;
    QVERIFY(EditDocument(QStringLiteral("QI"), QStringLiteral("QI"), QStringLiteral("Quotation issued"), 5,
                         QStringLiteral("Asha")));
    QuotationForm* first = forms::shownForm<frmQI>(5);
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Editing record to Quotation issued ..."));
    first->txtReferance->setText(QStringLiteral("Typed, not saved"));
    QVERIFY(EditDocument(QStringLiteral("QI"), QStringLiteral("QI"), QStringLiteral("Quotation issued"), 5,
                         QStringLiteral("Asha")));
    QList<frmQI*> shown;
    // The list of top-level widgets includes hidden ones and other windows, so it is filtered by
    // class and visibility.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* q = qobject_cast<frmQI*>(w); q && q->isVisible()) shown << q;
    QCOMPARE(shown.size(), 2);
    QCOMPARE(first->txtReferance->text(), QStringLiteral("Typed, not saved"));
    for (frmQI* q : shown)
        if (q != first) QCOMPARE(q->txtReferance->text(), QStringLiteral("Enq 7"));
    // Removes both forms, so the one shownForm finds below can only be the newly opened one.
    for (frmQI* q : shown) delete q;

    rs().MultiUserLock = true;
    QVERIFY(EditDocument(QStringLiteral("QI"), QStringLiteral("QI"), QStringLiteral("Quotation issued"), 5,
                         QStringLiteral("Asha")));
    first = forms::shownForm<frmQI>(5);
    QVERIFY(first);
    first->txtReferance->setText(QStringLiteral("Typed, not saved"));
    // Second half: the same document is asked for under another name while the first form is open.
    // The call returns false with one message.
    QVERIFY(!EditDocument(QStringLiteral("QI"), QStringLiteral("QI"), QStringLiteral("Quotation issued"), 5,
                          QStringLiteral("Bala")));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(first->txtReferance->text(), QStringLiteral("Typed, not saved"));
    // The one lock is that of the form still open; the refused opening adds none.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 1);
}

// QTEST_MAIN supplies main() with the application object the widgets need. The .moc include must
// follow because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstFrmQuotation)
#include "tst_frmquotation.moc"
