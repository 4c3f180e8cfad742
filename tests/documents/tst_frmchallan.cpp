/*
 * Runs the four challan forms against a seeded company database and compares what the form shows,
 * what the tables hold and which messages came up. init() writes the parties, price categories,
 * items, rates and locations, and the expected strings further down are built on those ids and
 * names. A test then opens a form, fills it through pick lists and the grid's cells, and where it
 * matters saves and reopens it. Pick lists, message boxes and modal dialogs are answered by
 * scripts instead of a user, so a script must be in place before the action that needs it. Several
 * expectations are one string of values joined with "|", so a single comparison covers them
 * together.
 */
#include "CatalogueBuilder.h"
#include "DocNo.h"
#include "ChallanFixture.h"
#include "DocumentTestNames.h"
#include "FormCases.h"
#include "FormFixture.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "Locks.h"
#include "Masters.h"
#include "RecordStore.h"
#include "PickBox.h"
#include "PickList.h"
#include "RecordingHooks.h"
#include "SaveFixture.h"
#include "SignedInForms.h"
#include "Session.h"
#include "dlgItem.h"
#include "dlgParty.h"
#include "frmChallan.h"

#include <QSysInfo>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QtTest>

namespace {
// Column positions of the seeded layout; column 0 is the serial number. They hold while the layout
// rows are untouched, so tests that remove a layout column look up the ones behind it by name with
// ColPos().
enum Col { cNarration = 1, cBatch = 2, cQuantity = 3, cUnit = 4, cRate = 5, cRemark = 6 };

using ovik::test::kChallanKinds;
using ovik::test::challanParty;
using ovik::test::challanPartyName;


// Gives the strip in its order as "key:caption", for example "CustomerDetails:Customer Details",
// so one comparison covers the order, the keys and the captions.
QStringList tabsOf(const QTabBar* t)
{
    QStringList out;
    for (int i = 0; i < t->count(); ++i) out << t->tabData(i).toString() + u':' + t->tabText(i);
    return out;
}
}  // namespace

// The four challan windows over the year template's challan types, opened
// as the document browser opens them, with the masters the master windows
// write: a new challan, a stored one as saved, the line layout, the
// narration and unit lists, the header pickers, the tab keys, new masters
// and closing.
class TstFrmChallan : public QObject, private forms::FormCases {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newChallan_data();
    void newChallan();
    void enterSaveReopen_data();
    void enterSaveReopen();
    void storedChallan_data();
    void storedChallan();
    void layout_data();
    void layout();
    void narration_data();
    void narration();
    void unitList_data();
    void unitList();
    void defaultUnitAndRate_data();
    void defaultUnitAndRate();
    void pickers();
    void tabKeys_data();
    void tabKeys();
    void tabClicks();
    void newItem();
    void newItemRefusedLock();
    void newParty_data();
    void newParty();
    void closing_data();
    void closing();
    void everyListRuns();

private:
    ChallanForm* open(const QString& code, qint64 id, bool add);
    // A line's item from the one list (groups off), its batch and quantity.
    void line(ChallanForm* f, int Row, const QString& key, const QString& name, const QString& batch,
              const QString& qty);
    bool save(ChallanForm* f) { return saveAndWait(f); }
    // The master windows registered, Asha granted the lists (SQL list of
    // names), the pick list scripted again.
    void grantMasters(const QString& lists);
    // A challan of the kind with its party, location, consignee, reference
    // and one line of 2 "Box" of Bolt, batch "B1", remark "Fragile", saved.
    void enterAndSave(const QString& code, qint64 id);

    // What the scripted dialog runner saw, one entry per recorded dialog. The test object is
    // shared by the test functions, so cleanup() empties it.
    QStringList dialogs_;
};

// The rows cover the special cases of the tests. Party 42 has price category 0 and no billing
// address, and 43 is the one supplier. Item 7 has a default rate in category 52 and another in
// category 0, item 8 has two defaults in category 52, and item 9 has a rate that is not a default.
// One group carries an apostrophe in its name, to show whether names are quoted properly in the
// list queries.
void TstFrmChallan::init()
{
    openYearWith(kChallanKinds,
                 {QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES "
                                 "(52, 'C', 1, 'Retail'), (53, 'S', 1, 'Trade')"),
                  QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID) VALUES "
                                 "(41, 'C', 'Asha Traders', '1 Mill Road', '9 Ship Lane', 52), "
                                 "(42, 'C', 'Ravi Stores', '', '4 Hill Road', 0), "
                                 "(43, 'S', 'Kiran Mills', '2 Dock Road', '5 Yard Lane', 53)"),
                  QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, GroupSrNo) VALUES "
                                 "(61, 'Items', 'O''Brien''s', '000061', NULL, 1, 1), "
                                 "(62, 'Items', 'Hardware', '000062', NULL, 1, 2)"),
                  QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, ItemCat) VALUES "
                                 "(7, 'Bolt', 'I', 'Hardware'), (8, 'Nut', 'I', 'Hardware'), (9, 'Rivet', 'I', 'Hardware'), "
                                 "(12, 'Shirt', 'I', 'O''Brien''s'), (13, 'Packing', 'N', 'O''Brien''s')"),
                  QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                                 "(7, 52, 'Box', 3.5, 'Y'), (7, 0, 'Nos', 2, 'Y'), (8, 52, 'Kg', 4, 'Y'), "
                                 "(8, 52, 'Bag', 5, 'Y'), (9, 52, 'Box', 6, 'N')"),
                  QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (71, 'Main Store'), (72, 'Back Room')")});
    startForms(QDate(2026, 4, 10));
    // With groups off the item cell opens a single list. line() scripts one answer for it; with
    // groups on, the group list would come first and take that answer.
    rs().opt.op_var_NarrationGroupSelection = false;
}

// The dialog runner and the master opener are global, and the tests install lambdas that refer to
// their own local variables. They are removed before the forms close, so nothing can call into a
// test function that has ended, also when a failed check left it early.
void TstFrmChallan::cleanup()
{
    shell::setDialogRunner({});
    modData::setNewMasterOpener({});
    dialogs_.clear();
    closeForms();
}

// Passes on to the shared opener with this test's connection; id is the document's and add tells a
// new challan from a stored one.
ChallanForm* TstFrmChallan::open(const QString& code, qint64 id, bool add)
{
    return forms::openChallan(c_, code, id, add);
}

// Fills the line the way a user does: the item through the list key, the batch and quantity as
// edit text of the active cell. Activating another cell is what leaves an edited one, so the last
// move to the remark cell is there for the quantity.
void TstFrmChallan::line(ChallanForm* f, int Row, const QString& key, const QString& name, const QString& batch,
                         const QString& qty)
{
    listKeyInCell(f->IG, Row, cNarration, {{key, name}});
    f->IG->SetActiveCell(Row, cBatch);
    f->IG->model().setEditText(batch);
    f->IG->SetActiveCell(Row, cQuantity);
    f->IG->model().setEditText(qty);
    f->IG->SetActiveCell(Row, cRemark);
}

// The names go into the IN list as they are, so the caller passes them quoted and separated by
// commas, such as "'Customers', 'Suppliers'".
void TstFrmChallan::grantMasters(const QString& lists)
{
    masters::registerWindows();
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 2, MSTIndex, "
                           "'111' FROM MSTMST WHERE lstName IN (") + lists + u')');
    // The menu state is built from the database, so this has to follow the insert of the grants.
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    // Set last, so that the scripted picker is the one in force whatever the registration above
    // installed.
    setFlyListPicker(&picker_);
}

// Leaves a saved challan with one line for the tests that reopen it. Price category and address
// are not set here: they come with the picked party, which the reopening tests rely on.
void TstFrmChallan::enterAndSave(const QString& code, qint64 id)
{
    ChallanForm* f = open(code, id, true);
    QVERIFY(f);
    pick(f->txtPartyName, challanParty(code), challanPartyName(code));
    pick(f->txtLocation, QStringLiteral("71"), QStringLiteral("Main Store"));
    f->txtConsinee->setText(QStringLiteral("O'Brien"));
    f->txtReferance->setText(QStringLiteral("Enq 7"));
    line(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QStringLiteral("B1"), QStringLiteral("2"));
    ItemGridModel& IG = f->IG->model();
    // Unit and remark are written straight into the model, past the grid's editing, so no unit
    // list opens. The rate is left alone and later reads "0.00".
    IG.setTextMatrix(1, cUnit, QStringLiteral("Box"));
    IG.setTextMatrix(1, cRemark, QStringLiteral("Fragile"));
    // setText() on a line edit does not count as typing, and the cells above were set from code,
    // so the document is marked as modified by hand before the save.
    f->document()->setModified(true);
    QVERIFY(save(f));
}

void TstFrmChallan::newChallan_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("firstTab");  // key:caption
    // Party 41 is a customer, so a kind that uses it starts with the customer tab and the others
    // with the supplier tab.
    for (const QString& k : kChallanKinds)
        QTest::newRow(qPrintable(k)) << k
                                     << (challanParty(k) == u"41" ? QStringLiteral("CustomerDetails:Customer Details")
                                                             : QStringLiteral("SupplierDetails:Supplier Details"));
}

// New from the browser: the first tab of the kind, four lines, the working
// dates, the number, version 1, empty pickers, the custom fields without
// values; no default of the type, however the type is set.
void TstFrmChallan::newChallan()
{
    // The type is prepared with a custom field and with defaults before the form opens, so that
    // the checks for empty boxes further down prove something.
    QFETCH(QString, code);
    QFETCH(QString, firstTab);
    // A custom field needs both a column in the type's own table and an entry in the catalogue.
    // Table names cannot be bound as parameters, hence the joined text.
    c_.exec(QStringLiteral("ALTER TABLE TAB_") + code + QStringLiteral(" ADD Vehicle varchar(20)"));
    ovik::test::CatalogueBuilder(c_).customField(9001, code, QStringLiteral("Vehicle"), 20, code);
    // Party 41, an account, location 71 and a template are set as defaults of the type. A form
    // that applied them would show a name or a tag in the pickers checked below.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefPartyID = 41, DefAccID = 21, DefLocID = 71, DefTmplID = 3 "
                           "WHERE DocSName = ?"),
            {code});
    // The window class is a template argument, which has to be known at compile time, so the code
    // is mapped to its class by hand.
    ChallanForm* f = nullptr;
    frmTrans* w = nullptr;
    if (code == u"CBI") std::tie(w, f) = forms::newThroughTheBrowser<frmCBI>(code);
    else if (code == u"CBR") std::tie(w, f) = forms::newThroughTheBrowser<frmCBR>(code);
    else if (code == u"CNBI") std::tie(w, f) = forms::newThroughTheBrowser<frmCNBI>(code);
    else std::tie(w, f) = forms::newThroughTheBrowser<frmCNBR>(code);
    // Owns the browser window until the end of the test, also when a check returns early.
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frm") + code);
    QCOMPARE(tabsOf(f->TabHead), (QStringList{firstTab, "ConsineeDetails:Consinee Details",
                                              "OtherDetails:Other Details", "CustomFields:Custom Fields"}));
    // One head page shows at a time, at first that of the first tab.
    for (int i = 0; i < 4; ++i) QCOMPARE(f->frHead[i]->isVisible(), i == 0);
    QStringList labels;
    for (const QLabel* l : f->findChildren<QLabel*>())
        if (l->isVisible()) labels << l->text();
    for (const char* shown : {"Challan No", "Date", "Name", "Address", "Due Date", "Referance", "Referance Date",
                              "Price Category", "Location"})
        QVERIFY2(labels.contains(QString::fromLatin1(shown)), shown);
    // These captions belong to parts a challan does not use. The list holds visible labels, so a
    // label that exists but is hidden passes.
    for (const char* hidden : {"Invoice No", "Charge Template", "Grand Total", "Header Account", "Credit Days"})
        QVERIFY2(!labels.contains(QString::fromLatin1(hidden)), hidden);
    QCOMPARE(f->txtDocDate->objectName(), QStringLiteral("txtChallanDate"));
    // The date box accepts the year from April 2026 to March 2027, while the date shown is the
    // working date of 10 April, set in init().
    QCOMPARE(f->txtDocDate->minimumDate(), QDate(2026, 4, 1));
    QCOMPARE(f->txtDocDate->maximumDate(), QDate(2027, 3, 31));
    for (const QDateEdit* d : {f->txtDocDate, f->txtDueDate, f->txtRefDate}) QCOMPARE(d->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    QCOMPARE(f->document()->header().version, 1);
    const ItemGridModel& IG = f->IG->model();
    // Four lines above the grid's own empty one.
    QCOMPARE(IG.Rows(), 5);
    QCOMPARE(IG.RowHeightMin(), 400);
    QCOMPARE(IG.RowHeight(0), 100);
    QVERIFY(!IG.TraverseAllCells() && !IG.VerifyLockeBeforeDelete() && IG.AutoList());
    // Tag and text are joined, so an empty result means that neither an id nor a name was filled
    // in.
    for (PickBox* b : {f->txtPartyName, f->txtPriceCat, f->txtLocation, f->txtHeaderAccount})
        QCOMPARE(b->Tag() + b->text(), QString());
    QCOMPARE(f->txtPartyAddress->text(), QString());
    // The custom grid has a row for the one custom field: column 1 holds its name and column 10
    // its value, still empty.
    QCOMPARE(f->grCustom->Rows(), 1);
    QCOMPARE(f->grCustom->TextMatrix(0, 1), QStringLiteral("Vehicle"));
    QCOMPARE(f->grCustom->TextMatrix(0, 10), QString());
    for (QWidget* hidden : std::initializer_list<QWidget*>{f->IC, f->txtGrandTotal, f->txtChargeTmpl})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    QVERIFY(f->cmdPrint->isVisible() && f->cmdAnCats->isVisible() && f->cmdNewItem->isVisible());
    // Filling a new form with its starting values must not count as a change, or closing it
    // untouched would ask a question.
    QVERIFY(!f->documentModified());
}

void TstFrmChallan::enterSaveReopen_data()
{
    forms::kindRows(kChallanKinds);
}

// What a user enters comes back as entered: the header, the picked
// boxes, the line with its item, the custom field.
void TstFrmChallan::enterSaveReopen()
{
    // Document 5 is entered and saved, then opened a second time from the database, so what is
    // compared has been through the tables.
    QFETCH(QString, code);
    enterAndSave(code, 5);
    ChallanForm* f = open(code, 5, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QVERIFY(!f->documentReadOnly());
    const bool customer = challanParty(code) == u"41";
    QCOMPARE(f->txtPartyName->Tag() + u'=' + f->txtPartyName->text(), challanParty(code) + u'=' + challanPartyName(code));
    // Both are the shipping addresses of init(), not the billing ones: "9 Ship Lane" and not "1
    // Mill Road" for party 41.
    QCOMPARE(f->txtPartyAddress->text(), customer ? QStringLiteral("9 Ship Lane") : QStringLiteral("5 Yard Lane"));
    QCOMPARE(f->txtPriceCat->Tag() + u'=' + f->txtPriceCat->text(),
             customer ? QStringLiteral("52=Retail") : QStringLiteral("53=Trade"));
    QCOMPARE(f->txtLocation->Tag() + u'=' + f->txtLocation->text(), QStringLiteral("71=Main Store"));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien"));
    QCOMPARE(f->txtReferance->text(), QStringLiteral("Enq 7"));
    // A new challan carries version 1, and opening a stored one shows the stored version plus one,
    // so the first reopening gives 2.
    QCOMPARE(f->document()->header().version, 2);
    const ItemGridModel& IG = f->IG->model();
    // The entered line and the grid's own empty one. The unused lines a new challan starts with do
    // not come back.
    QCOMPARE(IG.Rows(), 2);
    QCOMPARE(IG.TextMatrix(2, cNarration) + IG.CellTag(2, cNarration), QString());
    QStringList cells;
    for (int c = 0; c <= cRemark; ++c) cells << IG.TextMatrix(1, c);
    // Numbers come back formatted: the entered "2" reads "2.00", and the rate nobody entered reads
    // "0.00".
    QCOMPARE(cells, (QStringList{"1", "Bolt", "B1", "2.00", "Box", "0.00", "Fragile"}));
    QCOMPARE(IG.CellTag(1, cNarration), QStringLiteral("7"));
    // Loading a stored challan does not mark it as modified.
    QVERIFY(!f->documentModified());
}

// Every row starts from the challan of enterAndSave() and changes something in the database behind
// its back. The expected string has eight parts, described below.
void TstFrmChallan::storedChallan_data()
{
    QTest::addColumn<QStringList>("changes");  // run on the stored challan before it opens
    // version|party tag=text|address|price category tag=text|location tag=text|
    // prefix,number,suffix,separator|line 1's batch and remark|consignee
    QTest::addColumn<QString>("shown");
    // The leading 4 is the stored version 3 plus one.
    const QString party = QStringLiteral("4|41=Asha Traders|9 Ship Lane|");
    QTest::newRow("as saved, version 3") << QStringList{"UPDATE TAB_DOCHdr SET Version = 3"}
                                         << party + "52=Retail|71=Main Store|,1,,/|B1,Fragile|O'Brien";
    // A stored category of 0 keeps "0" as the tag and shows no name. That differs from a party
    // without a category picked in the form, where the tag is empty too.
    QTest::newRow("price category 0: tag 0, no name")
        << QStringList{"UPDATE TAB_DOCHdr SET Version = 3, DocPrcCatID = 0"}
        << party + "0=|71=Main Store|,1,,/|B1,Fragile|O'Brien";
    // The location is changed in ColVals and not in the header table, where the other header
    // changes are made.
    QTest::newRow("location 0: none") << QStringList{"UPDATE TAB_DOCHdr SET Version = 3",
                                                     "UPDATE ColVals SET LocID = 0"}
                                      << party + "52=Retail|0=|,1,,/|B1,Fragile|O'Brien";
    // Prefix, number and suffix are the stored ones, but the separator shown is the "/" of the
    // type, although "-" is stored with the document.
    QTest::newRow("another prefix: the stored number, the type's separator")
        << QStringList{"UPDATE TAB_DOCHdr SET Version = 3, DocNoPrefix = 'A25', DocNoSuffix = 'X', "
                       "DocNoSepChar = '-', DocNo = 9"}
        << party + "52=Retail|71=Main Store|A25,9,X,/|B1,Fragile|O'Brien";
    // Column 6 is the remark. Its stored text has no column to go to, so the part after "B1," is
    // empty, and opening reports nothing.
    QTest::newRow("a column the layout lacks: not shown")
        << QStringList{"UPDATE TAB_DOCHdr SET Version = 3", "DELETE FROM COLProp WHERE DocSName = 'CBI' AND ColSrNo = 6"}
        << party + "52=Retail|71=Main Store|,1,,/|B1,|O'Brien";
    // A lock of 2 on the batch column does not stop the stored "B1" from being loaded into it.
    QTest::newRow("a column locked with 2: filled")
        << QStringList{"UPDATE TAB_DOCHdr SET Version = 3",
                       "UPDATE COLProp SET ColLocked = 2 WHERE DocSName = 'CBI' AND ColName = 'Batch'"}
        << party + "52=Retail|71=Main Store|,1,,/|B1,Fragile|O'Brien";
    // The header is read without its party: the stored values, no party.
    QTest::newRow("party deleted: the header loaded")
        << QStringList{"UPDATE TAB_DOCHdr SET Version = 3", "DELETE FROM TAB_Parties WHERE TabSrNo = 41"}
        << "4|41=||52=Retail|71=Main Store|,1,,/|B1,Fragile|O'Brien";
}

// A stored challan opens as it was saved, whatever changed around it.
void TstFrmChallan::storedChallan()
{
    // The order matters: save first, then the row's changes, then open, so the form meets data
    // that it did not write in this state.
    QFETCH(QStringList, changes);
    QFETCH(QString, shown);
    enterAndSave(QStringLiteral("CBI"), 5);
    for (const QString& sql : changes) c_.exec(sql);
    // Moving the working date to September makes the date check at the end meaningful: the challan
    // must show its own 10 April and not the date of the day.
    rs().setWorkDate(QDate(2026, 9, 1));
    ChallanForm* f = open(QStringLiteral("CBI"), 5, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QVERIFY(!f->documentReadOnly());
    const ItemGridModel& IG = f->IG->model();
    // Looked up by name because one row removes this column. ColPos() then gives no positive
    // position, and the text counts as empty.
    const int remark = IG.ColPos(QStringLiteral("Remark"));
    QStringList out{QString::number(f->document()->header().version),
                    f->txtPartyName->Tag() + u'=' + f->txtPartyName->text(), f->txtPartyAddress->text(),
                    f->txtPriceCat->Tag() + u'=' + f->txtPriceCat->text(),
                    f->txtLocation->Tag() + u'=' + f->txtLocation->text(),
                    QStringList{f->txtDocNo->Prefix(), QString::number(f->txtDocNo->DocNoValue()), f->txtDocNo->Suffix(),
                                f->txtDocNo->SeperatorString()}
                        .join(u','),
                    IG.TextMatrix(1, cBatch) + u',' + (remark > 0 ? IG.TextMatrix(1, remark) : QString()),
                    f->txtConsinee->text()};
    QCOMPARE(out.join(u'|'), shown);
    // The item is compared as name and id together, since a line with the right text and a wrong
    // id would still look correct on screen.
    QCOMPARE(IG.TextMatrix(1, cNarration) + u'=' + IG.CellTag(1, cNarration), QStringLiteral("Bolt=7"));
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 4, 10));
}

// The third part is the position of the "Narration" column, -1 when there is none. "keep" stands
// for the column count a grid has before a layout is applied.
void TstFrmChallan::layout_data()
{
    QTest::addColumn<QStringList>("changes");  // on the CBI layout
    // columns|column 0's caption|"Narration" at|column 2 name|header tag of
    // the last|lock of the last in row 0 and row 1|a box reported
    QTest::addColumn<QString>("grid");
    // Read in order: six columns, "Sr." over column 0, the item in column 1, "Batch" in column 2,
    // no formula on the last column, no lock in row 0 or 1, nothing reported.
    QTest::newRow("seeded") << QStringList{} << "6|Sr.|1|Batch||0,0|";
    // Without layout rows even the caption of column 0 is missing; with the single row of the next
    // case it is "Sr.", but the column count still stays as it was.
    QTest::newRow("no rows: the columns kept")
        << QStringList{"DELETE FROM COLProp WHERE DocSName = 'CBI'"} << "keep||-1|||0,0|";
    QTest::newRow("one row: column 0 only")
        << QStringList{"DELETE FROM COLProp WHERE DocSName = 'CBI' AND ColSrNo > 0"} << "keep|Sr.|-1|||0,0|";
    QTest::newRow("a formula and a lock 2: carried, locked")
        << QStringList{"UPDATE COLProp SET ColFormula = '[Quantity]*[Rate]', ColLocked = 2 "
                       "WHERE DocSName = 'CBI' AND ColSrNo = 6"}
        << "6|Sr.|1|Batch|[Quantity]*[Rate]|2,2|";
    // A NULL lock is read as 0 and does not disturb the rest of the layout.
    QTest::newRow("a NULL lock: no lock, laid out in full")
        << QStringList{"UPDATE COLProp SET ColLocked = NULL WHERE DocSName = 'CBI' AND ColSrNo = 6"}
        << "6|Sr.|1|Batch||0,0|";
    // Column 1 is already in place, so "Narration" is still found at 1. Column 2 has no name, and
    // the form opens all the same.
    QTest::newRow("a NULL name: laid out up to there, reported")
        << QStringList{"UPDATE COLProp SET ColName = NULL WHERE DocSName = 'CBI' AND ColSrNo = 2"}
        << "6|Sr.|1|||0,0|reported";
}

// The grid's columns are the type's layout rows; nothing computes a
// formula it carries.
void TstFrmChallan::layout()
{
    // Changes the layout rows, opens a new challan and puts what the grid then looks like into one
    // string in the order given with the data.
    QFETCH(QStringList, changes);
    QFETCH(QString, grid);
    // A grid without a layout tells how many columns it starts with, so the "keep" rows do not
    // depend on a number written here.
    ItemGrid probe;
    const int kept = probe.model().Cols();
    for (const QString& sql : changes) c_.exec(sql);
    ChallanForm* f = open(QStringLiteral("CBI"), 5, true);
    QVERIFY(f);
    const ItemGridModel& IG = f->IG->model();
    const int last = IG.Cols();
    QString reported;
    // Gathers the texts of the boxes with "Error" in the title; the row with the missing column
    // name is recognised by its wording.
    for (const auto& b : env_->sink().boxes) reported += b.title.contains(QStringLiteral("Error")) ? b.text : QString();
    // A layout of the grid's starting size could be mistaken for an untouched grid, so "keep" is
    // written only for the rows that expect it.
    const QStringList out{IG.Cols() == kept && grid.startsWith(u"keep") ? QStringLiteral("keep") : QString::number(IG.Cols()),
                          IG.TextMatrix(0, 0),
                          QString::number(IG.ColPos(QStringLiteral("Narration"))),
                          last >= 2 ? IG.ColName(2) : QString(),
                          IG.CellTag(0, last),
                          QString::number(IG.CellLock(0, last)) + u',' + QString::number(IG.CellLock(1, last)),
                          reported.contains(QStringLiteral("no ColName (NULL)")) ? QStringLiteral("reported")
                                                                                   : QString()};
    QCOMPARE(out.join(u'|'), grid);
    // Apart from the reported case, no box of any kind may have appeared.
    if (!grid.endsWith(u"reported")) QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

// The answers are used up in the order the lists open, and a list that finds none left counts as
// cancelled. So one answer with two lists means a group chosen and the second list escaped. The
// last column is the cell's text and its item id.
void TstFrmChallan::narration_data()
{
    itemCellColumns();
    // Escape leaves the cell as it was.
    QTest::newRow("group list cancelled: kept") << true << Answers{} << QStringList{"NarrGroup"} << "Bolt|7";
    QTest::newRow("a group, then Cancel: kept")
        << true << Answers{{"62", "Hardware"}} << QStringList{"NarrGroup", "Narration1"} << "Bolt|7";
    QTest::newRow("a group and its narration")
        << true << Answers{{"62", "Hardware"}, {"8", "Nut"}} << QStringList{"NarrGroup", "Narration1"} << "Nut|8";
    QTest::newRow("a group named O'Brien's: its narrations")
        << true << Answers{{"61", "O'Brien's"}, {"12", "Shirt"}} << QStringList{"NarrGroup", "Narration1"} << "Shirt|12";
    QTest::newRow("groups off: one list from the box's text")
        << false << Answers{{"8", "Nut"}} << QStringList{"Narration2"} << "Nut|8";
}

// The item cell's own lists: by group or from one list; a list cancelled
// at either step leaves the line's item as it was, text and id together.
// The grid's own list of the column is not defined: nothing more.
void TstFrmChallan::narration()
{
    ChallanForm* f = nullptr;
    listItemCell(f, [this] { return open(QStringLiteral("CBR"), 5, true); }, cNarration);
    // A failed check inside the helper returns from the helper alone, so the test has to stop here
    // itself, before it uses a form that may not exist.
    if (QTest::currentTestFailed()) return;
    QFETCH(bool, groups);
    QFETCH(Answers, answers);
    QFETCH(QStringList, lists);
    if (lists.contains(QStringLiteral("Narration1"))) {
        // The list inside a group starts without a preset text, whereas the single list below
        // starts from the cell's "Bolt".
        QCOMPARE(picker_.requests[1].strDefValue, QString());
        // The group's name a value in the list's query, which runs as shown.
        QCOMPARE(forms::listShows(c_, picker_.requests[1].strQuery), answers.value(0).second == u"O'Brien's" ? (QStringList{"Packing", "Shirt"})
                                                                  : (QStringList{"Bolt", "Nut", "Rivet"}));
    }
    // Without groups the text already in the cell is handed to the list as its starting value.
    if (!groups) QCOMPARE(picker_.requests[0].strDefValue, QStringLiteral("Bolt"));
    checkItemCellLeft(f, cNarration);
    const ItemGridModel& IG = f->IG->model();
    // Picking an item from these lists brings no unit and no rate; that belongs to the grid's own
    // item list, tested in defaultUnitAndRate().
    QCOMPARE(IG.TextMatrix(1, cUnit) + IG.TextMatrix(1, cRate), QString());
    QVERIFY(env_->sink().boxes.isEmpty());
}

// A line without an item asks for the units of item "0", which keeps the query valid and makes it
// list nothing.
void TstFrmChallan::unitList_data()
{
    QTest::addColumn<QString>("item");  // the line's item tag, "" for none
    QTest::addColumn<int>("lock");      // of the unit cell
    QTest::addColumn<QString>("param");
    QTest::newRow("a line without item: 0") << "" << 1 << "0";
    QTest::newRow("item 12") << "12" << 1 << "12";
    QTest::newRow("item 12, a cell locked with 2") << "12" << 2 << "12";
}

// The unit list of the line's item, whatever the cell's lock; the pick
// reaches the cell through the grid's edit box, not the handler.
void TstFrmChallan::unitList()
{
    // Checks the query the unit cell opens, then runs it. The scripted picker records the request
    // as the user's list would get it, with the item id already put in.
    QFETCH(QString, item);
    QFETCH(int, lock);
    QFETCH(QString, param);
    // Gives item 12 a stock unit, so its list has one entry, "Nos". An empty result then belongs
    // to a line without an item.
    c_.exec(QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit) VALUES (1, 12, 'Nos')"));
    ChallanForm* f = open(QStringLiteral("CNBI"), 5, true);
    QVERIFY(f);
    ItemGridModel& IG = f->IG->model();
    // Text and tag are set together as a pick would leave them; the query is built from the tag.
    if (!item.isEmpty()) {
        IG.setTextMatrix(1, cNarration, QStringLiteral("Shirt"));
        IG.setCellTag(1, cNarration, item);
    }
    // Set after the form has laid out its grid, so it replaces whatever lock the layout gave this
    // one cell.
    IG.setCellLock(1, cUnit, lock);
    listKeyInCell(f->IG, 1, cUnit, {{QStringLiteral("Nos"), QStringLiteral("Nos")}});
    QVERIFY(!picker_.requests.isEmpty());
    QCOMPARE(picker_.requests[0].strExtraFldName, QStringLiteral("UnitA"));
    QVERIFY2(picker_.requests[0].strQuery.contains(QStringLiteral("I.ItemID = '") + param + QStringLiteral("' ORDER")),
             qPrintable(picker_.requests[0].strQuery));
    // The query as shown runs.
    QSqlQuery q = c_.exec(picker_.requests[0].strQuery);
    QStringList units;
    while (q.next()) units << q.value(1).toString();
    // Without an item the query runs and gives no rows, even though "Nos" was scripted as the
    // pick.
    QCOMPARE(units, item.isEmpty() ? QStringList{} : QStringList{"Nos"});
    QCOMPARE(IG.TextMatrix(1, cNarration), item.isEmpty() ? QString() : QStringLiteral("Shirt"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The expected values follow from the rates of init(): item 7 in category 52 gives "Box" at 3.5,
// shown as "3.50", and in category 0 "Nos" at 2. The "-" stands for a layout without a unit
// column.
void TstFrmChallan::defaultUnitAndRate_data()
{
    QTest::addColumn<QString>("priceCat");  // the header's, "" for none
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("unitColumn");
    QTest::addColumn<QString>("line");      // unit|rate|quantity after the pick
    QTest::newRow("a default row") << "52" << "7" << true << "Box|3.50|5.00";
    // Item 9 has a rate of 6 for "Box" but it is not marked as default, so the unit is emptied and
    // the rate becomes 0 instead of staying as they were.
    QTest::newRow("no default row: empty and 0") << "52" << "9" << true << "|0.00|5.00";
    // "Kg" was inserted before "Bag", yet "Bag" is taken, so the order of insertion does not
    // decide which default comes first.
    QTest::newRow("two default rows: the first") << "52" << "8" << true << "Bag|5.00|5.00";
    QTest::newRow("no price category: category 0") << "" << "7" << true << "Nos|2.00|5.00";
    QTest::newRow("no \"Unit\" column: the rate alone") << "52" << "7" << false << "-|3.50|5.00";
}

// With the grid's own item list defined (a company may add it), an item
// picked there brings the default unit and rate of the price category;
// no other cell changes.
void TstFrmChallan::defaultUnitAndRate()
{
    QFETCH(QString, priceCat);
    QFETCH(QString, item);
    QFETCH(bool, unitColumn);
    // Defines a list for the item column of this one form. Without it, a pick opens the handler's
    // own list alone and no unit or rate is fetched.
    ovik::test::CatalogueBuilder(c_).link({.form = QStringLiteral("frmCBI"), .fld = QStringLiteral("txtEditNarration"),
                                     .caption = QStringLiteral("Items"),
                                     .query = QStringLiteral("SELECT TabSrNo, ItemName FROM TAB_NarrMst ORDER BY ItemName"),
                                     .captionList = QStringLiteral("ID;Item")});
    // After the unit row is deleted the later columns move up by one, rate from 5 to 4 and remark
    // from 6 to 5, so the numbering has no gap.
    if (!unitColumn) {
        c_.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'CBI' AND ColName = 'Unit'"));
        c_.exec(QStringLiteral("UPDATE COLProp SET ColSrNo = ColSrNo - 1 WHERE DocSName = 'CBI' AND ColSrNo > 4"));
    }
    ChallanForm* f = open(QStringLiteral("CBI"), 5, true);
    QVERIFY(f);
    if (!priceCat.isEmpty()) pick(f->txtPriceCat, priceCat, QStringLiteral("Retail"));
    ItemGridModel& IG = f->IG->model();
    const int unit = IG.ColPos(QStringLiteral("Unit"));
    const int rate = IG.ColPos(QStringLiteral("Rate"));
    // A quantity of 5 and a unit "Kg" are there before the pick. The quantity must survive, while
    // the unit must be replaced or emptied.
    IG.setTextMatrix(1, cQuantity, QStringLiteral("5"));
    if (unit > 0) IG.setTextMatrix(1, unit, QStringLiteral("Kg"));
    // The item is scripted twice because two lists open in this setup, the handler's and the
    // grid's own.
    listKeyInCell(f->IG, 1, cNarration, {{item, QStringLiteral("Item")}, {item, QStringLiteral("Item")}});
    QFETCH(QString, line);
    QCOMPARE((unit > 0 ? IG.TextMatrix(1, unit) : QStringLiteral("-")) + u'|' + IG.TextMatrix(1, rate) + u'|' +
                 IG.TextMatrix(1, cQuantity),
             line);
    QCOMPARE(IG.CellTag(1, cNarration), item);
    // The pick counts as a change by the user.
    QVERIFY(f->document()->modified());
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The party brings its price category and its shipping address; one
// without a category empties the category shown before; the location is
// the location alone.
void TstFrmChallan::pickers()
{
    // The picks build on one another, so their order matters: each check also shows that the pick
    // before it left the right things standing.
    ChallanForm* f = open(QStringLiteral("CNBR"), 5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QCOMPARE(picker_.requests.last().strFormName, QStringLiteral("frmCNBR"));
    QCOMPARE(f->txtPartyName->Tag() + u'=' + f->txtPartyName->text(), QStringLiteral("41=Asha Traders"));
    QCOMPARE(f->txtPriceCat->Tag() + u'=' + f->txtPriceCat->text(), QStringLiteral("52=Retail"));
    QCOMPARE(f->txtPartyAddress->text(), QStringLiteral("9 Ship Lane"));
    QVERIFY(f->document()->modified());
    // Party 42 has category 0 in its master. The box ends up with no tag and no name, so the
    // "52=Retail" of the first party is not carried over.
    pick(f->txtPartyName, QStringLiteral("42"), QStringLiteral("Ravi Stores"));
    QCOMPARE(f->txtPriceCat->Tag() + u'=' + f->txtPriceCat->text(), QStringLiteral("="));
    QCOMPARE(f->txtPartyAddress->text(), QStringLiteral("4 Hill Road"));
    // The category is chosen by hand before the location, so the check after the next pick can
    // tell whether the location touched it.
    pick(f->txtPriceCat, QStringLiteral("52"), QStringLiteral("Retail"));
    pick(f->txtLocation, QStringLiteral("72"), QStringLiteral("Back Room"));
    QCOMPARE(f->txtLocation->Tag() + u'=' + f->txtLocation->text(), QStringLiteral("72=Back Room"));
    QCOMPARE(f->txtPriceCat->Tag() + u'=' + f->txtPriceCat->text(), QStringLiteral("52=Retail"));
    // Cancelled: as it was.
    pick(f->txtPartyName, QString(), QString());
    // An empty key and text script a cancelled list, which must leave party 42 in the box.
    QCOMPARE(f->txtPartyName->Tag() + u'=' + f->txtPartyName->text(), QStringLiteral("42=Ravi Stores"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmChallan::tabKeys_data()
{
    // From tab 1: Ctrl with "1".."4", "R", "L"; "S2" Ctrl+Shift+2, "A2", "K2" keypad.
    forms::tabKeyColumns();
    // Keys in a row are sent one after the other: "4 R" goes to tab 4 and then right, which wraps
    // to 1. The last column tells whether the tab strip takes the focus, as it does for the arrow
    // keys but not for the digits.
    QTest::newRow("Ctrl+4: tab 4, the focus kept") << "4" << 4 << false;
    QTest::newRow("Ctrl+Right on tab 4: tab 1, the strip focused") << "4 R" << 1 << true;
    // The tab does not change, since Left does not wrap here, but the key still moves the focus to
    // the strip.
    QTest::newRow("Ctrl+Left on tab 1: tab 1") << "L" << 1 << true;
    QTest::newRow("Ctrl+Left on tab 3: tab 2") << "3 L" << 2 << true;
    QTest::newRow("Ctrl+Shift+2: nothing") << "S2" << 1 << false;
    QTest::newRow("Alt+2: nothing") << "A2" << 1 << false;
    QTest::newRow("Ctrl and keypad 2: nothing") << "K2" << 1 << false;
}

void TstFrmChallan::tabKeys()
{
    // The location box is the control the keys start from. When the row expects no focus change,
    // that same box must still have it afterwards; the check is skipped if the helper has already
    // failed.
    ChallanForm* f = open(QStringLiteral("CBI"), 5, true);
    QVERIFY(f);
    forms::checkTabKeyRow(f, f->txtLocation);
    QFETCH(bool, focus);
    if (!QTest::currentTestFailed() && !focus) QCOMPARE(QApplication::focusWidget(), f->txtLocation);
}

// Clicks on the tabs in any order show one page, the clicked tab's.
void TstFrmChallan::tabClicks()
{
    ChallanForm* f = open(QStringLiteral("CNBI"), 5, true);
    QVERIFY(f);
    // Jumps in both directions, and 4 comes twice to cover a click on the tab that is already
    // open. Tabs are counted from 1 here, hence tab - 1 for the strip.
    for (int tab : {3, 1, 4, 4, 2, 3, 1}) {
        QTest::mouseClick(f->TabHead, Qt::LeftButton, {}, f->TabHead->tabRect(tab - 1).center());
        QCOMPARE(f->TabHead->currentIndex() + 1, tab);
        // The helper names the pages that are visible, so a page left open next to the clicked one
        // would change the string.
        QCOMPARE(forms::headPagesShown(f), QString::number(tab));
    }
    QVERIFY(env_->sink().boxes.isEmpty());
}

// New Item on an empty item table: the item dialog for id 1 under its
// lock; cancelled, nothing written and the lock gone; the document as it
// was.
void TstFrmChallan::newItem()
{
    // The click runs through the dialog and back before it returns, so the lock can be counted at
    // two moments: inside the runner while the dialog is up, and after the click.
    grantMasters(QStringLiteral("'Items'"));
    c_.exec(QStringLiteral("DELETE FROM ITEMRates"));
    // With no items left the next free id is 1, which the dialog entry and the lock are checked
    // against.
    c_.exec(QStringLiteral("DELETE FROM TAB_NarrMst"));
    // No count gives -1, so the value tells whether the runner ever met the item dialog.
    int locks = -1;
    // Stands in for showing the dialog: it notes the title and the id, counts the locks on "Items"
    // and answers as if Cancel had been pressed.
    shell::setDialogRunner([&](QDialog& d) {
        if (auto* item = qobject_cast<dlgItem*>(&d)) {
            dialogs_ << d.windowTitle() + u'|' + QString::number(item->strMSTSrNo);
            locks = c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE TabName = 'Items'")).toInt();
        }
        return int(QDialog::Rejected);
    });
    ChallanForm* f = open(QStringLiteral("CBI"), 5, true);
    QVERIFY(f);
    QTest::mouseClick(f->cmdNewItem, Qt::LeftButton);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(dialogs_, QStringList{"Adding record to Item...|1"});
    QCOMPARE(locks, 1);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_NarrMst")).toInt(), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE TabName = 'Items'")).toInt(), 0);
    QCOMPARE(f->IG->model().TextMatrix(1, cNarration), QString());
    // A cancelled master dialog leaves the challan unmodified, so it can be closed without a
    // question.
    QVERIFY(!f->documentModified());
}

// Another user adding the item of the same id: the lock is refused and no
// dialog opens.
void TstFrmChallan::newItemRefusedLock()
{
    // The item table is emptied as in newItem(), so the form will want id 1, the very id that Ravi
    // holds.
    grantMasters(QStringLiteral("'Items'"));
    QList<qint64> opened;
    // Notes the ids it is asked to open. An empty list at the end shows that the refusal came
    // before any dialog was requested.
    modData::setNewMasterOpener([&](const QString&, qint64 id) { opened << id; });
    c_.exec(QStringLiteral("DELETE FROM ITEMRates"));
    c_.exec(QStringLiteral("DELETE FROM TAB_NarrMst"));
    // Taken from this process, so the message below names this machine as the place where Ravi is
    // working.
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), 1));
    ChallanForm* f = open(QStringLiteral("CBR"), 5, true);
    QVERIFY(f);
    f->cmdNewItem_Click();
    QVERIFY(opened.isEmpty());
    // Exactly one message: the refusal is reported once and nothing else follows it.
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Record Locked."));
    // Only the beginning is compared, so what follows the first sentence is left open.
    QVERIFY(env_->sink().boxes[0].text.startsWith(QStringLiteral("Ravi on ") + QSysInfo::machineHostName() + QStringLiteral(" is using this record.")));
}

// The side depends on the kind: CBI and CNBR deal with customers, CBR and CNBI with suppliers. The
// expected entry is the dialog's title, the party type it shows and the master list it writes to.
void TstFrmChallan::newParty_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("CBI: a customer") << "CBI" << "Adding record to Customer...|Customer|Customers";
    QTest::newRow("CBR: a supplier") << "CBR" << "Adding record to Supplier...|Supplier|Suppliers";
    QTest::newRow("CNBI: a supplier") << "CNBI" << "Adding record to Supplier...|Supplier|Suppliers";
    QTest::newRow("CNBR: a customer") << "CNBR" << "Adding record to Customer...|Customer|Customers";
}

// New Party adds a party of the kind's side; the party box keeps its own.
void TstFrmChallan::newParty()
{
    QFETCH(QString, code);
    grantMasters(QStringLiteral("'Customers', 'Suppliers'"));
    // Records the party dialog and answers it as cancelled, so no party is written.
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* party = qobject_cast<dlgParty*>(&d))
            dialogs_ << d.windowTitle() + u'|' + party->txtType->text() + u'|' + party->strTabName;
        return int(QDialog::Rejected);
    });
    ChallanForm* f = open(code, 5, true);
    QVERIFY(f);
    // A party is picked first, so that the comparison after the click shows whether the dialog
    // disturbed it.
    pick(f->txtPartyName, challanParty(code), challanPartyName(code));
    QTest::mouseClick(f->cmdNewParty, Qt::LeftButton);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QFETCH(QString, dialog);
    QCOMPARE(dialogs_, QStringList{dialog});
    QCOMPARE(f->txtPartyName->Tag() + u'=' + f->txtPartyName->text(), challanParty(code) + u'=' + challanPartyName(code));
    // The open challan still holds the lock under its own code, so that one is left out of the
    // count. What remains would be a party lock the cancelled dialog failed to release.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE TabName <> 'CBI' AND TabName <> ?"), {code})
                 .toInt(),
             0);
}

// Two analysis values are inserted for the document. A stored challan keeps both whatever the
// answer is, while a new one that is given up must not leave them behind without a document.
void TstFrmChallan::closing_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("answer");  // to the question: "No", "Cancel"; "" none asked
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("analysis");    // values left
    QTest::newRow("a modified challan, No: closed, nothing written") << true << "No" << true << 2;
    QTest::newRow("a modified challan, Cancel: open") << true << "Cancel" << false << 2;
    QTest::newRow("a new challan with analysis values: none left") << false << "No" << true << 0;
}

// The close box on a modified challan asks; No closes and writes nothing,
// Cancel stays. A new challan closed unsaved takes its analysis values.
void TstFrmChallan::closing()
{
    QFETCH(bool, stored);
    QFETCH(QString, answer);
    if (stored) enterAndSave(QStringLiteral("CBI"), 5);
    // Taken before the analysis values go in; those are counted separately, and this snapshot
    // shows that the close wrote nothing to the saved tables.
    const QStringList before = saved::savedTables(c_);
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                           "(5, 1, 4, 'North', 'DOC HEADER', 0), (5, 2, 0, 'Rush', 'DOC HEADER', 0)"));
    ChallanForm* f = open(QStringLiteral("CBI"), 5, !stored);
    QVERIFY(f);
    f->txtConsinee->setText(QStringLiteral("Changed"));
    // setText() does not emit textEdited, the signal of a user's typing, so the test sends it to
    // make the form modified.
    Q_EMIT f->txtConsinee->textEdited(QStringLiteral("Changed"));
    QVERIFY(f->documentModified());
    // Queued before close(), which asks the question while it runs.
    env_->sink().answers << (answer == u"No" ? MsgResult::No : MsgResult::Cancel);
    QPointer<ChallanForm> alive(f);
    f->close();
    // Gives a deletion that was put off until the event loop runs the chance to happen.
    QTest::qWait(20);
    QCOMPARE(ovik::test::boxesShown(env_->sink()), QStringList{ovik::test::closeQuestionBox()});
    QFETCH(bool, closed);
    // A closed form may be deleted already or just hidden; both count as closed.
    QCOMPARE(!alive || !alive->isVisible(), closed);
    QFETCH(int, analysis);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = 5")).toInt(), analysis);
    QCOMPARE(saved::savedTables(c_), before);
    // A closed challan gives up its lock, so another user could open it. With Cancel the form is
    // still open, and the table is not checked.
    if (closed) QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
}

// Every list of the four forms runs on this backend and lists what it
// should: each kind's parties, a group's narrations with an apostrophe in
// its name.
void TstFrmChallan::everyListRuns()
{
    // The unit lists need an item with a stock unit; without this row they would run but come back
    // empty.
    c_.exec(QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit) VALUES (1, 7, 'Nos')"));
    QStringList seen;
    for (const auto& [form, field, query, fill] :
         forms::formLists(c_, {QStringLiteral("frmCBI"), QStringLiteral("frmCBR"), QStringLiteral("frmCNBI"),
                               QStringLiteral("frmCNBR")})) {
        // The parameter depends on what the list asks for: a group name, an item id or, for the
        // queries that fill boxes after a pick, a party id. Other lists run with an empty one.
        ListParameter p = QString();
        if (field == u"txtEditNarration1") p = QStringLiteral("O'Brien's");
        else if (field == u"txtEditUnitA") p = QStringLiteral("7");
        else if (fill) p = QStringLiteral("41");
        const QStringList firsts = forms::listShows(c_, query, p);
        seen << form + u'.' + field;
        // The two forms on the customer side; the other two must list suppliers and their price
        // category.
        const bool customers = form == u"frmCBI" || form == u"frmCNBR";
        if (field == u"txtPartyName" && !fill)
            QCOMPARE(firsts, customers ? (QStringList{"Asha Traders", "Ravi Stores"}) : QStringList{"Kiran Mills"});
        // The fill query goes by the party's id, so 41 gives its shipping address in the supplier
        // forms as well.
        if (field == u"txtPartyName" && fill) QCOMPARE(firsts, QStringList{"9 Ship Lane"});
        if (field == u"txtPriceCat") QCOMPARE(firsts, customers ? QStringList{"Retail"} : QStringList{"Trade"});
        if (field == u"txtEditNarration1") QCOMPARE(firsts, (QStringList{"Packing", "Shirt"}));
        if (field == u"txtEditUnitA") QCOMPARE(firsts, QStringList{"Nos"});
    }
    // Guards the loop itself: if fewer lists were found, the checks inside would pass without
    // having tested them.
    QCOMPARE(seen.size(), 32);
    // No grid list of the item or unit columns: a pick opens the handler's lists alone.
    QVERIFY(!seen.contains(QStringLiteral("frmCBI.txtEditNarration")));
    // The missing entry is why unitList() sees the handler's list as the first request.
    QVERIFY(!seen.contains(QStringLiteral("frmCBI.txtEditUnit")));
}

QTEST_MAIN(TstFrmChallan)
#include "tst_frmchallan.moc"
