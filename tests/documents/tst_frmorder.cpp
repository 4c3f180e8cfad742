/*
 * Runs the two order windows, kinds POI and POR, against a year database and checks both what they
 * show and what rows they leave behind. Before each test a supplier, a customer, an item and a
 * location are stored, and most window tests then open order 5, fill it with item lines in rows 1
 * and 3, and save, reopen, print or cancel it. Stored rows are read back as text with a bar
 * between the columns. The formula tests need no window: they compute a document over bare grid
 * models. Message boxes and print requests are recorded, so a test can count and read them.
 */
#include "CatalogueBuilder.h"
#include "DocNo.h"
#include "DocumentCommands.h"
#include "DocumentTestNames.h"
#include "DocumentTotals.h"
#include "FormCases.h"
#include "FormFixture.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "Paths.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RecordStore.h"
#include "RecordingHooks.h"
#include "SaveFixture.h"
#include "SignedInForms.h"
#include "TradeDocument.h"
#include "frmOrder.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

namespace {
// Positions in the line grid; in the stored layout they match ColSrNo. A test that takes a column
// out of COLProp moves the ones to its right down by one, so there a name here may point at its
// neighbour: without Rate, cRate is where the amount stands.
enum Col { cNarration = 1, cBatch = 2, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6, cRemark = 7 };

// Empty grids, a number box and no field rows, as a window starts them.
struct PlainModels {
    // The grids are set up in the base so that they are ready before PlainOrder builds its
    // document over them.
    PlainModels()
    {
        IG.InitNewGrid();
        IC.InitNewGrid();
    }
    ItemGridModel IG, IC;
    PlainDocNoBox number;
    NoFieldRows fields;
};
// A new order of the kind over plain models, its lists set as the window
// sets them.
struct PlainOrder : PlainModels {
    PlainOrder(const DbConn& c, const QString& kind)
        : doc(TradeDocKinds::get(kind), kind, 5, true, IG, IC, fields, number)
    {
        SetLists(doc, c, 123, 6000);
    }
    // Declared in the derived struct, so it is built after the models it is given and destroyed
    // before them.
    TradeDocument doc;
};
}  // namespace

// The purchase order windows over the year template's "POI" and "POR"
// types, opened as the document browser opens them; the line formula rule
// on plain models.
class TstFrmOrder : public QObject, private forms::FormCases {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so every row starts from its own forms and an empty print record.
    void init();
    void cleanup();

    // Qt Test finds the rows of a test by its name plus "_data", so the two must be renamed
    // together.
    void newOrder_data();
    void newOrder();
    void enterSaveReopenEditPrint_data();
    void enterSaveReopenEditPrint();
    void savedOrderAgainstChangedMasters();
    void formulaRule_data();
    void formulaRule();
    void formulaColumnsInTurn();
    void lineLeftIsComputed();
    void itemPicked_data();
    void itemPicked();
    void newPartyIsACustomer_data();
    void newPartyIsACustomer();
    void refusedSaves_data();
    void refusedSaves();
    void noOrderDate();
    void linesAsStored();
    void editWithoutExtensionRow();
    void failureAfterTheHeader();
    void print_data();
    void print();
    void cancel_data();
    void cancel();

private:
    // With add true the id becomes the TABSrNo of a new order; with add false the stored order of
    // that id is loaded.
    OrderForm* open(const QString& code, qint64 id, bool add);
    // Goes through the cell's list instead of writing the cell, so the window's own handling of a
    // picked item runs too; itemPicked() depends on that.
    void pickItem(OrderForm* f, int row)
    {
        listKeyInCell(f->IG, row, cNarration, {Answer{QStringLiteral("7"), QStringLiteral("Bolt")}});
    }
    // After a save the tests open the order anew and leave the old pointer alone.
    bool save(OrderForm* f) { return saveAndWait(f); }
    // The supplier or customer, the consignee and terms, a reference and
    // two lines (rows 1 and 3), the location: what a user enters.
    void fill(OrderForm* f, const QString& code);
    // The ids of the two parties init() stores: supplier 41 for POI, customer 42 for anything
    // else.
    QString party(const QString& code) const { return code == u"POI" ? QStringLiteral("41") : QStringLiteral("42"); }

    // Installed by init() and taken out by cleanup(); it lives as long as the test object, so
    // init() must empty its record each time.
    forms::RecordingPrinter printer_;
    documents::DocumentPrinter* oldPrinter_ = nullptr;
};

void TstFrmOrder::init()
{
    openYear();
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("POI"), QStringLiteral("POR")}));
    // The two addresses of each party differ, so a test can tell which one the form shows. Only
    // the customer has a price category, which lets the saved header show 52 for POR and 0 for
    // POI.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID) VALUES "
                           "(41, 'S', 'Bolt Makers', '1 Mill Road', '2 Dock Road', 0), "
                           "(42, 'C', 'Asha Traders', '7 Fort Street', '9 Ship Lane', 52)"));
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'C', 1, 'Retail')"));
    // Id and name must agree with the answer pickItem() gives; likewise location 21 below with the
    // one fill() picks.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) VALUES (7, 'Bolt', 'I')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (21, 'Godown')"));
    // This is the date newOrder() expects in all three date boxes.
    startForms(QDate(2026, 4, 10));
    // The call hands back the printer in force so far, which cleanup() needs to restore it.
    oldPrinter_ = setDocumentPrinter(&printer_);
    printer_.printed.clear();
}

void TstFrmOrder::cleanup()
{
    setDocumentPrinter(oldPrinter_);
    // newPartyIsACustomer() installs an opener that refers to a list local to that test, so it
    // must not outlive the test.
    modData::setNewMasterOpener({});
    closeForms();
}

OrderForm* TstFrmOrder::open(const QString& code, qint64 id, bool add)
{
    if (code == u"POI") return forms::openForm<frmPOI>(code, code, QStringLiteral("Order issued"), id, add);
    return forms::openForm<frmPOR>(code, code, QStringLiteral("Order received"), id, add);
}

void TstFrmOrder::fill(OrderForm* f, const QString& code)
{
    pick(f->txtPartyName, party(code), code == u"POI" ? QStringLiteral("Bolt Makers") : QStringLiteral("Asha Traders"));
    // The quote has to survive the save and the reopening; pasted raw into SQL it would end the
    // literal.
    f->txtConsinee->setText(QStringLiteral("O'Brien"));
    f->txtConAddress->setText(QStringLiteral("3 Quay"));
    f->txtPTerms->setText(QStringLiteral("30 days"));
    f->txtDTerms->setText(QStringLiteral("Ex works"));
    f->txtMode->setText(QStringLiteral("Road"));
    f->txtDestination->setText(QStringLiteral("Pune"));
    f->txtReferance->setText(QStringLiteral("Enq 7"));
    // Eight days before the date of a new order, so a reopened form that shows it has loaded it
    // and not fallen back on the default.
    f->txtRefDate->setDate(QDate(2026, 4, 2));
    pick(f->txtLocation, QStringLiteral("21"), QStringLiteral("Godown"));
    pickItem(f, 1);
    // The edit text belongs to the active cell and is entered when the active cell moves on. Each
    // value therefore needs its own cell made active first, and a move away afterwards.
    f->IG->SetActiveCell(1, cQuantity);
    f->IG->model().setEditText(QStringLiteral("2"));
    f->IG->SetActiveCell(1, cRate);
    // The thousands separator is deliberate input: the amount must come out as 2 x 1250.50 = 2501.
    f->IG->model().setEditText(QStringLiteral("1,250.50"));
    // Row 2 stays empty, so the saved lines show whether they keep their grid rows (1 and 3) or
    // are renumbered. This line gets no quantity or rate and is stored with 0 for both.
    pickItem(f, 3);
    f->IG->SetActiveCell(1, cRemark);
}

void TstFrmOrder::newOrder_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("page");
    QTest::newRow("POI") << "POI" << "Supplier Details";
    QTest::newRow("POR") << "POR" << "Customer Details";
}

void TstFrmOrder::newOrder()
{
    QFETCH(QString, code);
    // The two calls give pairs of different form types; both are converted to the base type so
    // that the conditional expression has a single type.
    const auto [w, f] = code == u"POI" ? std::pair<frmTrans*, OrderForm*>(forms::newThroughTheBrowser<frmPOI>(code))
                                       : std::pair<frmTrans*, OrderForm*>(forms::newThroughTheBrowser<frmPOR>(code));
    // Owned here so that the browser is destroyed even when a failing check returns early.
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frm") + code);
    QFETCH(QString, page);
    QStringList tabs;
    for (int i = 0; i < f->TabHead->count(); ++i) tabs << f->TabHead->tabText(i);
    QCOMPARE(tabs, (QStringList{page, "Consinee Details", "Other Details", "Custom Fields"}));
    QCOMPARE(f->TabHead->currentIndex(), 0);
    QCOMPARE(f->txtDocDate->objectName(), QStringLiteral("txtOrderDate"));
    for (QDateEdit* d : {f->txtDocDate, f->txtDueDate, f->txtRefDate}) QCOMPARE(d->date(), QDate(2026, 4, 10));
    QVERIFY(f->txtDocNo->DocNoValue() > 0);
    QCOMPARE(f->IG->model().Rows(), 5);
    // The header holds the version the next save will write, not the last one stored: a new order
    // has 1, and an order saved once and reopened has 2.
    QCOMPARE(f->document()->header().version, 1);
    QVERIFY(f->cmdPrint->isVisible());
    // An order shows no charges and no header account; enterSaveReopenEditPrint() finds
    // ChargeTmplID and ACCID stored as NULL to match.
    QVERIFY(!f->IC->isVisible());
    QVERIFY(!f->txtChargeTmpl->isVisible());
    QVERIFY(!f->txtHeaderAccount->isVisible());
    QStringList labels;
    for (QLabel* l : f->findChildren<QLabel*>()) labels << l->text();
    // Captions are matched letter for letter, so one changed in the form must change here too.
    // Only their presence is checked, not their place.
    for (const char* t : {"Order No", "Referance", "Referance Date", "Due Date", "Delivery Address", "Delivery Terms",
                          "Payment Terms", "Mode of Delivery", "Destination"})
        QVERIFY2(labels.contains(QString::fromLatin1(t)), t);
}

void TstFrmOrder::enterSaveReopenEditPrint_data()
{
    newOrder_data();
}

// As a user: a party, consignee and terms, a reference, lines whose amount
// shows once left; saved, reopened, edited, printed.
void TstFrmOrder::enterSaveReopenEditPrint()
{
    QFETCH(QString, code);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocInvSign = 'IN', DocRptID = 12, DocRptPrmName = '{ID} = <P0>' "
                           "WHERE DocSName = ?"),
            {code});
    OrderForm* f = open(code, 5, true);
    QVERIFY(f);
    fill(f, code);
    // The form shows SAddress, not BAddress, for either kind of party.
    QCOMPARE(f->txtPartyAddress->text(), code == u"POI" ? QStringLiteral("2 Dock Road") : QStringLiteral("9 Ship Lane"));
    // Both sides go through ToDBAmt, so the number of decimals or separators shown in the cell
    // does not matter.
    QCOMPARE(modData::ToDBAmt(f->IG->model().TextMatrix(1, cAmount)), modData::ToDBAmt(QStringLiteral("2501")));
    QVERIFY(save(f));
    // The price category comes from the party that was picked: 0 for supplier 41, 52 for customer
    // 42.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version, PartyID, DocPrcCatID, ConsineeName, ConsineeAddress, "
                                             "PaymentTerms, DeliveryTerms, DeliveredThru, Destination, RefNo, "
                                             "ChargeTmplID, ACCID FROM TAB_DOCHdr WHERE TABSrNo = 5")),
             QStringList{QStringLiteral("1|%1|%2|O'Brien|3 Quay|30 days|Ex works|Road|Pune|Enq 7|NULL|NULL")
                             .arg(party(code), code == u"POI" ? QStringLiteral("0") : QStringLiteral("52"))});
    // The reference is stored twice, in the header and in the extension row of the kind's own
    // table.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT DocID, RefNo FROM TAB_") + code), QStringList{"5|Enq 7"});
    // SrNo is the grid row, gap included. The location is picked once for the order but stored on
    // each line, and InvSign is the DocInvSign set above.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, ItemID, Narration, Quantity, Rate, InvSign, LocID FROM "
                                             "ColVals WHERE DocID = 5 ORDER BY SrNo")),
             (QStringList{"1|7|Bolt|2|1250.5|IN|21", "3|7|Bolt|0|0|IN|21"}));
    // The party's address now, and a reference the extension row holds apart.
    c_.exec(QStringLiteral("UPDATE TAB_Parties SET SAddress = 'New Dock' WHERE TabSrNo = ?"), {party(code)});
    // The header still says "Enq 7", so the text shown after reopening tells which of the two
    // copies is read: the one in the extension row.
    c_.exec(QStringLiteral("UPDATE TAB_") + code + QStringLiteral(" SET RefNo = 'Ext 9' WHERE DocID = 5"));

    f = open(code, 5, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // The address follows the party's record as it is now; it is not kept from the time of the
    // save.
    QCOMPARE(f->txtPartyAddress->text(), QStringLiteral("New Dock"));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien"));
    QCOMPARE(f->txtMode->text(), QStringLiteral("Road"));
    QCOMPARE(f->txtReferance->text(), QStringLiteral("Ext 9"));
    QCOMPARE(f->txtRefDate->date(), QDate(2026, 4, 2));
    QCOMPARE(f->txtLocation->text(), QStringLiteral("Godown"));
    // Computed again on opening; never stored.
    QCOMPARE(modData::ToDBAmt(f->IG->model().TextMatrix(1, cAmount)), modData::ToDBAmt(QStringLiteral("2501")));
    f->IG->model().DelRow(2);
    f->txtReferance->setText(QStringLiteral("Enq 8"));
    QVERIFY(save(f));
    // Without a WHERE clause, the single row also shows that the edit changed the header in place
    // and added no second one.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version, RefNo, ConsineeName FROM TAB_DOCHdr")),
             QStringList{"2|Enq 8|O'Brien"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT RefNo FROM TAB_") + code), QStringList{"Enq 8"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo FROM ColVals WHERE DocID = 5")), QStringList{"1"});

    f = open(code, 5, false);
    QVERIFY(f);
    // The pointer turns null when the form is destroyed. That happens later, from the event loop,
    // which is why the check below keeps trying.
    QPointer<OrderForm> alive(f);
    f->cmdPrint_Click();
    QTRY_VERIFY(!alive);
    QCOMPARE(printer_.printed.size(), 1);
    // The request goes out under the name "frmTrans", not under the order form's own name; 12 is
    // the DocRptID set at the start.
    QCOMPARE(printer_.printed[0].formName + u'|' + printer_.printed[0].DocSName + u'|' +
                 QString::number(printer_.printed[0].destination) + u'|' + QString::number(printer_.printed[0].rptId),
             QStringLiteral("frmTrans|") + code + QStringLiteral("|2|12"));
    // <P0> is replaced by the document's id.
    QCOMPARE(printer_.printed[0].selection, QStringLiteral("{ID} = 5"));
    QCOMPARE(printer_.printed[0].ids, QList<qint32>{5});
    // Print saves first, even though nothing was edited since the order was opened, so the version
    // goes from 2 to 3.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr")), QStringList{"3"});
}

// A saved order whose party was deleted opens with its stored header; a
// line whose location was deleted still loads, the box empty.
void TstFrmOrder::savedOrderAgainstChangedMasters()
{
    OrderForm* f = open(QStringLiteral("POI"), 5, true);
    QVERIFY(f);
    fill(f, QStringLiteral("POI"));
    QVERIFY(save(f));
    // Removed only after the save, so the stored order refers to ids 41 and 21 that no longer
    // exist.
    c_.exec(QStringLiteral("DELETE FROM TAB_Parties WHERE TabSrNo = 41"));
    c_.exec(QStringLiteral("DELETE FROM TAB_Locations WHERE TabSrNo = 21"));
    f = open(QStringLiteral("POI"), 5, false);
    QVERIFY(f);
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(!f->documentReadOnly());
    // The party's name is looked up and so is lost, while the consignee, terms and reference below
    // were stored with the order.
    QCOMPARE(f->txtPartyName->text(), QString());
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien"));
    QCOMPARE(f->txtDTerms->text(), QStringLiteral("Ex works"));
    QCOMPARE(f->txtReferance->text(), QStringLiteral("Enq 7"));
    QCOMPARE(f->txtLocation->text(), QString());
    // The id stays in the tag although there is no name left to show.
    QCOMPARE(f->txtLocation->Tag(), QStringLiteral("21"));
    QCOMPARE(f->IG->model().TextMatrix(2, cNarration), QStringLiteral("Bolt"));
    QCOMPARE(f->document()->header().version, 2);
}

void TstFrmOrder::formulaRule_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("batch");
    QTest::addColumn<int>("quantityLock");
    QTest::addColumn<QString>("amount");  // "": the formula is refused
    QTest::newRow("2 x 1,250.50") << "[Quantity]*[Rate]" << "2" << "" << "" << 0 << "2501";
    QTest::newRow("an empty number is 0") << "[Quantity]*[Rate]" << "" << "" << "" << 0 << "0";
    // The quote in O'Neil has to be doubled in the SQL; only then does the literal equal the
    // 'O''Neil' in the formula and the result become 1.
    QTest::newRow("a text is one literal") << "CASE WHEN [Remark] = 'O''Neil' THEN 1 ELSE 0 END" << "2" << "O'Neil"
                                           << "" << 0 << "1";
    // The comparison holds only if the column turns into ''. As NULL it would fall through to ELSE
    // and give 0.
    QTest::newRow("an empty text is an empty literal")
        << "CASE WHEN [Remark] = '' THEN 3 ELSE 0 END" << "2" << "" << "" << 0 << "3";
    // The whole remark must stay inside its literal: it is then a text unlike '' and the formula
    // gives 7.
    QTest::newRow("a text of SQL stays a text")
        << "CASE WHEN [Remark] = '' THEN 0 ELSE 7 END" << "2" << "x'); DROP TABLE ColVals;--" << "" << 0 << "7";
    // Batch brings in "[Remark]": left as typed, the SQL of Remark cannot
    // end Batch's literal.
    QTest::newRow("a text naming another column stays a text")
        << "CASE WHEN [Batch] = '[' || 'Remark]' THEN 7 ELSE 0 END" << "2" << "x'); DROP TABLE ColVals;--"
        << "[Remark]" << 0 << "7";
    // 5 x 1250.50 = 6252.5: the lock does not keep the quantity out of the formula.
    QTest::newRow("a locked quantity by its cell") << "[Quantity]*[Rate]" << "5" << "" << "" << 2 << "6252.5";
    // Column names in brackets are matched by case, so [rate] is left in the SQL and the whole
    // formula fails, giving no partial result.
    QTest::newRow("[rate] is no token: refused") << "[Quantity]*[rate]" << "2" << "" << "" << 0 << "";
    QTest::newRow("the serial column is no token: refused") << "[SrNo]*[Rate]" << "2" << "" << "" << 0 << "";
}

// The order's own formula rule over plain models of a POR document: a
// number for a numeric column, one quoted literal for a text one, the
// locked quantity as its cell; a refused formula is reported under the
// form's name.
void TstFrmOrder::formulaRule()
{
    QFETCH(QString, formula);
    QFETCH(QString, quantity);
    QFETCH(QString, remark);
    QFETCH(QString, batch);
    QFETCH(int, quantityLock);
    PlainOrder plain(c_, QStringLiteral("POR"));
    ItemGridModel& IG = plain.IG;
    TradeDocument& doc = plain.doc;
    // A column's formula is held in the tag of its heading cell, row 0.
    IG.setCellTag(0, cAmount, formula);
    IG.setTextMatrix(1, cNarration, QStringLiteral("Bolt"));
    IG.setTextMatrix(1, cQuantity, quantity);
    IG.setCellLock(1, cQuantity, quantityLock);
    IG.setTextMatrix(1, cRate, QStringLiteral("1,250.50"));
    IG.setTextMatrix(1, cRemark, remark);
    // When Batch holds "[Remark]", filling in the columns one after another over text already
    // filled in would replace it again. The formula in that row spells the same text in two
    // pieces, '[' || 'Remark]', so that its own literal is not taken for a column.
    IG.setTextMatrix(1, cBatch, batch);
    // A line without an item is never computed.
    IG.AddRow(2);
    // A marker: the 9 must still be there after the computation, as this line has no item.
    IG.setTextMatrix(2, cAmount, QStringLiteral("9"));
    SetIGTotal(doc, 0);
    QFETCH(QString, amount);
    // Checked before the branch below, so it holds for accepted and refused formulas alike.
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(2, cAmount)), modData::ToDBAmt(QStringLiteral("9")));
    // A refused formula shows exactly one box and is logged as frmPOR although no window exists
    // here, so the name comes from the document's kind.
    if (amount.isEmpty()) {
        QCOMPARE(env_->sink().boxes.size(), 1);
        QFile log(Paths::errorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Method      : frmPOR.SetIGTotal")));
        return;
    }
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(1, cAmount)), modData::ToDBAmt(amount));
    // The query has a value only while ColVals exists, so this shows that the DROP TABLE in a
    // remark was not run.
    QVERIFY(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals")).isValid());
}

// Formula columns left to right, each over its lines: a column sees the
// new values to its left and the old ones to its right; a failure keeps
// what was computed before it.
void TstFrmOrder::formulaColumnsInTurn()
{
    PlainOrder plain(c_, QStringLiteral("POI"));
    ItemGridModel& IG = plain.IG;
    TradeDocument& doc = plain.doc;
    // Batch (a text column) and Remark hold the chained formulas here.
    IG.setColDataType(cBatch, QStringLiteral("DECIMAL"));
    IG.setColDataType(cRemark, QStringLiteral("DECIMAL"));
    // The amount's formula is emptied so that only the two chained columns are computed.
    IG.setCellTag(0, cAmount, QString());
    IG.setCellTag(0, cBatch, QStringLiteral("[Remark]+1"));  // left of Remark: its old value
    IG.setCellTag(0, cRemark, QStringLiteral("[Quantity]*2"));
    IG.setTextMatrix(1, cNarration, QStringLiteral("Bolt"));
    IG.setTextMatrix(1, cQuantity, QStringLiteral("3"));
    IG.setTextMatrix(1, cRemark, QStringLiteral("10"));
    // Batch comes first and reads the old Remark: 10 + 1 = 11. Only then does Remark become 3 x 2
    // = 6.
    SetIGTotal(doc, 0);
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(1, cBatch)), modData::ToDBAmt(QStringLiteral("11")));
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(1, cRemark)), modData::ToDBAmt(QStringLiteral("6")));
    // The second pass finds 6 in Remark, so Batch becomes 6 + 1 = 7; results settle one pass later
    // for a formula that looks to its right.
    SetIGTotal(doc, 1);
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(1, cBatch)), modData::ToDBAmt(QStringLiteral("7")));
    // A division by zero: reported, the column before it kept.
    IG.setCellTag(0, cRemark, QStringLiteral("[Quantity]/0"));
    IG.setTextMatrix(1, cQuantity, QStringLiteral("4"));
    // Batch is computed again from the 6 and gives 7; then 4/0 fails and Remark keeps the 6 it had
    // before.
    SetIGTotal(doc, 1);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(1, cBatch)), modData::ToDBAmt(QStringLiteral("7")));
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(1, cRemark)), modData::ToDBAmt(QStringLiteral("6")));
}

// The line left is the one computed: up or down; a line without an item
// never.
void TstFrmOrder::lineLeftIsComputed()
{
    OrderForm* f = open(QStringLiteral("POR"), 5, true);
    QVERIFY(f);
    for (int row : {1, 2, 3}) pickItem(f, row);
    ItemGridModel& IG = f->IG->model();
    for (int row : {1, 2, 3}) {
        IG.setTextMatrix(row, cQuantity, QStringLiteral("1"));
        IG.setTextMatrix(row, cRate, QStringLiteral("10"));
        // A wrong amount on purpose: 1 x 10 would be 10, so a 9 that stays shows the line was not
        // computed.
        IG.setTextMatrix(row, cAmount, QStringLiteral("9"));
    }
    f->IG->SetActiveCell(3, cQuantity);
    f->IG->model().setEditText(QStringLiteral("4"));
    f->IG->SetActiveCell(2, cQuantity);
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(3, cAmount)), modData::ToDBAmt(QStringLiteral("40")));
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(1, cAmount)), modData::ToDBAmt(QStringLiteral("9")));
    f->IG->SetActiveCell(3, cQuantity);
    f->IG->model().setEditText(QStringLiteral("5"));
    // The same downwards: 5 x 10 = 50.
    f->IG->SetActiveCell(4, cQuantity);
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(3, cAmount)), modData::ToDBAmt(QStringLiteral("50")));
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(1, cAmount)), modData::ToDBAmt(QStringLiteral("9")));
    // Line 4 has no item: left, it is not computed.
    IG.setTextMatrix(4, cAmount, QStringLiteral("9"));
    f->IG->SetActiveCell(5, cQuantity);
    QCOMPARE(modData::ToDBAmt(IG.TextMatrix(4, cAmount)), modData::ToDBAmt(QStringLiteral("9")));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmOrder::itemPicked_data()
{
    QTest::addColumn<QString>("priceCat");
    QTest::addColumn<QString>("line");  // unit|rate after the pick
    // Each pick starts from "Nos" and 5, so a line left alone can be told from one that was
    // cleared.
    QTest::newRow("no price category: unchanged") << "" << "Nos|5.00";
    QTest::newRow("no default row: empty and 0") << "52" << "|0.00";
    QTest::newRow("the default row") << "53" << "Box|3.50";
    QTest::newRow("the default row, a layout without \"Rate\"") << "53" << "Box|";
}

void TstFrmOrder::itemPicked()
{
    // The 'Pkt' row of category 0 is a decoy: an order with no price category must not pick it up.
    // Category 52 gets no row at all, which makes the case where unit and rate are cleared.
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 0, 'Pkt', 1, 'Y'), (7, 53, 'Box', 3.5, 'Y')"));
    // The layout is chosen by the word "without" in the row's name, so that name cannot be changed
    // freely.
    const bool noRate = QByteArray(QTest::currentDataTag()).contains("without");
    if (noRate) {
        // The amount's column takes the rate's place.
        c_.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'POI' AND ColName = 'Rate'"));
        // The later columns move down to close the gap. Their formulas are dropped as well, since
        // a formula naming a column the layout lacks would be refused.
        c_.exec(QStringLiteral("UPDATE COLProp SET ColSrNo = ColSrNo - 1, ColFormula = NULL WHERE DocSName = 'POI' "
                               "AND ColSrNo > 5"));
    }
    OrderForm* f = open(QStringLiteral("POI"), 5, true);
    QVERIFY(f);
    QCOMPARE(f->IG->model().ColPos(QStringLiteral("Rate")), noRate ? -1 : int(cRate));
    QFETCH(QString, priceCat);
    // Set in the box and in the header, so that the two agree whichever is read on a pick.
    f->txtPriceCat->setTag(priceCat);
    f->document()->header().priceCat.tag = priceCat;
    f->IG->model().setTextMatrix(1, cUnit, QStringLiteral("Nos"));
    if (!noRate) f->IG->model().setTextMatrix(1, cRate, QStringLiteral("5"));
    pickItem(f, 1);
    QFETCH(QString, line);
    // Without the Rate column, position cRate belongs to the amount, so the rate is left out of
    // the compared text.
    QCOMPARE(f->IG->model().TextMatrix(1, cUnit) + u'|' + (noRate ? QString() : f->IG->model().TextMatrix(1, cRate)),
             line);
    // The unit list gets the item with a blank in front.
    picker_.requests.clear();
    f->IG_AutoListDemanded(1, cUnit);
    QCOMPARE(picker_.requests.size(), 1);
    QVERIFY(picker_.requests[0].strQuery.contains(QStringLiteral("ItemID = ' 7' ORDER")));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmOrder::newPartyIsACustomer_data()
{
    forms::kindRows({QStringLiteral("POI"), QStringLiteral("POR")});
}

// Both orders add a customer, whatever list the dialog had before.
void TstFrmOrder::newPartyIsACustomer()
{
    QFETCH(QString, code);
    QStringList lists;
    modData::setNewMasterOpener([&](const QString& list, qint64) { lists << list; });
    // Makes another list the last one used: the IR kind opens "Suppliers", so the order below must
    // choose its list itself.
    QVERIFY(DocumentCommands::newParty(TradeDocKinds::get(QStringLiteral("IR")).partyList));
    OrderForm* f = open(code, 5, true);
    QVERIFY(f);
    pick(f->txtPartyName, party(code), QStringLiteral("Someone"));
    f->cmdNewParty_Click();
    // Even the POI order, whose own party is a supplier, asks for "Customers".
    QCOMPARE(lists, (QStringList{"Suppliers", "Customers"}));
    // Opening the new party dialog leaves the party already picked in place.
    QCOMPARE(f->txtPartyName->Tag(), party(code));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmOrder::refusedSaves_data()
{
    QTest::addColumn<int>("change");  // 0 number of the other, 1 it with another separator, 2 no party, 3 number 0
    QTest::addColumn<bool>("otherPage");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("focus");  // "": stays where it was
    QTest::newRow("duplicate") << 0 << false << "This Document Number already exists." << "txtDocNo";
    QTest::newRow("the separator alone differs") << 1 << false << "This Document Number already exists." << "txtDocNo";
    QTest::newRow("no party, another page shown") << 2 << true << "This field can not be empty." << "";
    QTest::newRow("no party") << 2 << false << "This field can not be empty." << "txtPartyName";
    QTest::newRow("number 0") << 3 << false << "This field can not be empty." << "txtDocNo";
}

void TstFrmOrder::refusedSaves()
{
    // With manual numbering the test can set the number of the second order itself.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL' WHERE DocSName = 'POI'"));
    OrderForm* first = open(QStringLiteral("POI"), 5, true);
    QVERIFY(first);
    fill(first, QStringLiteral("POI"));
    QVERIFY(save(first));
    const qint32 taken = c_.scalar(QStringLiteral("SELECT DocNo FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt();
    // Every column is kept, so a refused save that touched the first order's header in any way
    // would show.
    const QStringList before = saved::rowsOf(c_, QStringLiteral("SELECT * FROM TAB_DOCHdr"));
    OrderForm* f = open(QStringLiteral("POI"), 6, true);
    QVERIFY(f);
    // Qt gives keyboard focus only within the active window, so the focus check at the end needs
    // this.
    QVERIFY(forms::activated(f));
    QFETCH(int, change);
    QFETCH(bool, otherPage);
    if (change != 2) pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    // Changes 0 and 1 reuse the first order's number and change 3 sets 0. Change 2 takes the free
    // number after it, so that only the missing party can be the reason for the refusal.
    f->txtDocNo->setDocNo(change <= 1 ? taken : change == 3 ? 0 : taken + 1);
    if (change == 1) f->txtDocNo->setSeperatorString(QStringLiteral("-"));
    // Moves to another page by keyboard, so the empty party box is not in view when the save is
    // refused; the focus then stays where it was.
    if (otherPage) QTest::keyClick(f->txtDocNo, Qt::Key_3, Qt::ControlModifier);
    QFETCH(QString, told);
    forms::checkSaveRefused(f, env_->sink(), told);
    // A check that fails inside a helper returns only from the helper, so the test has to stop
    // itself.
    if (QTest::currentTestFailed()) return;
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT * FROM TAB_DOCHdr")), before);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_POI")).toInt(), 1);
    QFETCH(QString, focus);
    forms::checkFocusOn(f, focus);
}

// A date box always holds a date; the check still names the order date.
void TstFrmOrder::noOrderDate()
{
    OrderForm* f = open(QStringLiteral("POR"), 5, true);
    QVERIFY(f);
    checkRefusedWithPartyWithoutDate(f, QStringLiteral("42"), QStringLiteral("Asha Traders"));
}

// No location, no "Batch" column, no quantity, a line column named after
// no stored field: the lines as the order stores and loads them.
void TstFrmOrder::linesAsStored()
{
    c_.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'POR' AND ColName = 'Batch'"));
    // Closes the gap Batch leaves. The item column lies to its left, so cNarration still holds,
    // but the names after cBatch no longer do.
    c_.exec(QStringLiteral("UPDATE COLProp SET ColSrNo = ColSrNo - 1 WHERE DocSName = 'POR' AND ColSrNo > 2"));
    const int last = c_.scalar(QStringLiteral("SELECT MAX(ColSrNo) FROM COLProp WHERE DocSName = 'POR'")).toInt();
    c_.exec(QStringLiteral("INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, "
                           "ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) "
                           "VALUES ('POR', ?, 'Grade', 900, 'Grade', 0, 'TEXT', 10, 0, NULL, 0)"),
            {last + 1});
    OrderForm* f = open(QStringLiteral("POR"), 5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("42"), QStringLiteral("Asha Traders"));
    pickItem(f, 1);
    QVERIFY(save(f));
    // A missing batch is stored empty, a missing quantity as 0 and a missing location as LocID 0.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, Batch, Quantity, LocID FROM ColVals WHERE DocID = 5")),
             QStringList{"1||0|0"});
    f = open(QStringLiteral("POR"), 5, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QVERIFY(!f->documentReadOnly());
    const ItemGridModel& IG = f->IG->model();
    // The column is found by its name because the added one has no entry among the fixed
    // positions.
    QCOMPARE(IG.TextMatrix(1, IG.ColPos(QStringLiteral("Grade"))), QString());
    QCOMPARE(IG.TextMatrix(1, cNarration), QStringLiteral("Bolt"));
    QCOMPARE(f->txtLocation->text(), QString());
}

// An order saved without its extension row gets one on its next save,
// with the reference and the custom fields.
void TstFrmOrder::editWithoutExtensionRow()
{
    // The custom field needs both a real column in the extension table and a catalogue entry of
    // the same name, in place before the form opens.
    c_.exec(QStringLiteral("ALTER TABLE TAB_POI ADD Urgency varchar(20)"));
    ovik::test::CatalogueBuilder(c_).customField(9001, QStringLiteral("POI"), QStringLiteral("Urgency"), 20,
                                                 QStringLiteral("POI"));
    OrderForm* f = open(QStringLiteral("POI"), 5, true);
    QVERIFY(f);
    fill(f, QStringLiteral("POI"));
    QVERIFY(save(f));
    // The header stays, so the order still opens; only the row for its reference and custom fields
    // is gone.
    c_.exec(QStringLiteral("DELETE FROM TAB_POI"));
    f = open(QStringLiteral("POI"), 5, false);
    QVERIFY(f);
    QCOMPARE(f->grCustom->Rows(), 1);
    f->grCustom->setTextMatrix(0, 10, QStringLiteral("High"));
    // The value was put in the grid by code, not typed, so the document is told of the change
    // here.
    f->document()->setModified(true);
    QVERIFY(save(f));
    // "Enq 7" can only have come from the header's copy of the reference, since the extension row
    // was deleted.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT DocID, RefNo, Urgency FROM TAB_POI")), QStringList{"5|Enq 7|High"});
}

// A save refused after the header was written leaves the tables as they
// were and the form open; the next Save goes through.
void TstFrmOrder::failureAfterTheHeader()
{
    OrderForm* f = open(QStringLiteral("POR"), 5, true);
    QVERIFY(f);
    fill(f, QStringLiteral("POR"));
    {
        // Saves are refused only while this object lives; the end of the block lets the next one
        // through.
        saved::RefusingTrigger refuse(c_, false, 3);
        QPointer<OrderForm> alive(f);
        // Clicked directly, since save() is for saves that are meant to succeed.
        f->cmdSave_Click();
        // Gives a delayed close time to happen; without the wait, a form that is still open would
        // prove nothing.
        QTest::qWait(20);
        QVERIFY(alive && alive->isVisible());
        QCOMPARE(env_->sink().boxes.size(), 1);
        for (const char* t : {"TAB_DOCHdr", "TAB_POR", "ColVals"})
            QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0);
    }
    env_->sink().clear();
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien"));
    QVERIFY(save(f));
    // Exactly the two lines of fill() and one extension row: the failed attempt left nothing that
    // the second save could double.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = 5")).toInt(), 2);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_POR")).toInt(), 1);
}

void TstFrmOrder::print_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("format");  // DocRptID|DocRptPrmName; "": none
    QTest::addColumn<QString>("printed");  // rptId|selection; "": nothing
    QTest::newRow("a refused save prints nothing") << true << "12|{ID} = <P0>" << "";
    // Saved and closed; the landed print says there is nothing to print.
    QTest::newRow("no print format: saved, nothing printed") << false << "" << "";
    // Each <P0> in the selection is replaced, not just the first.
    QTest::newRow("<P0> twice") << false << "12|{ID} = <P0> OR {Ref} = <P0>" << "12|{ID} = 5 OR {Ref} = 5";
}

void TstFrmOrder::print()
{
    QFETCH(bool, refused);
    QFETCH(QString, format);
    // The text before the first bar is the report id, all that follows it the selection.
    if (!format.isEmpty())
        c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = ?, DocRptPrmName = ? WHERE DocSName = 'POI'"),
                {format.section(u'|', 0, 0).toInt(), format.section(u'|', 1)});
    OrderForm* f = open(QStringLiteral("POI"), 5, true);
    QVERIFY(f);
    // Leaving the party out is what gets the save refused in the other case.
    if (!refused) fill(f, QStringLiteral("POI"));
    else f->txtConsinee->setText(QStringLiteral("Kept"));
    QPointer<OrderForm> alive(f);
    f->cmdPrint_Click();
    QTest::qWait(20);
    QFETCH(QString, printed);
    if (refused) {
        QVERIFY(alive && alive->isVisible());
        QCOMPARE(f->txtConsinee->text(), QStringLiteral("Kept"));
        QVERIFY(printer_.printed.isEmpty());
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
        return;
    }
    QTRY_VERIFY(!alive);
    // The order is saved even when no print format is set and nothing goes to the printer.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 1);
    if (printed.isEmpty()) {
        QVERIFY(printer_.printed.isEmpty());
        QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("No print format is set for this document type.")});
        return;
    }
    QCOMPARE(printer_.printed.size(), 1);
    QCOMPARE(QString::number(printer_.printed[0].rptId) + u'|' + printer_.printed[0].selection, printed);
}

void TstFrmOrder::cancel_data()
{
    QTest::addColumn<bool>("stored");
    // How many of the two AnCatsDoc rows inserted for document 5 remain after Cancel.
    QTest::addColumn<int>("left");
    QTest::newRow("a new order") << false << 0;
    QTest::newRow("a saved order") << true << 2;
}

void TstFrmOrder::cancel()
{
    QFETCH(bool, stored);
    if (stored) {
        OrderForm* f = open(QStringLiteral("POR"), 5, true);
        QVERIFY(f);
        fill(f, QStringLiteral("POR"));
        QVERIFY(save(f));
    }
    // Inserted after any save and before the form to be cancelled opens. For a new order Cancel
    // must clear what is attached to its id; for a stored one those rows belong to the saved
    // document and must stay.
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                           "(5, 1, 4, 'North', 'DOC HEADER', 0), (5, 2, 0, 'Rush', 'DOC HEADER', 0)"));
    OrderForm* f = open(QStringLiteral("POR"), 5, !stored);
    QVERIFY(f);
    QPointer<OrderForm> alive(f);
    f->cmdCancel_Click();
    QTRY_VERIFY(!alive);
    QFETCH(int, left);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = 5")).toInt(), left);
    // Cancel leaves no lock row behind, whether the order was new or stored.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
}

// The test class is declared in this source file, so the generated moc code has to be included
// after it, at the end.
QTEST_MAIN(TstFrmOrder)
#include "tst_frmorder.moc"
