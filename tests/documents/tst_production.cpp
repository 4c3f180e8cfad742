/*
 * Drives the production, unassembly and stock-journal windows through Qt Test, at two levels. The
 * pick and rescale cases run the loader and the bill expansion on two bare grid models, while the
 * others open real forms, act on their boxes and read the tables back by SQL. Before a case or
 * data row runs, init() opens the year and stores the same items and three bills, so the expected
 * quantities can be traced to those bills. Forms go through open() or openKind(), take a bill
 * through pickBill() and are saved by save(), which reports success by the form being gone. The
 * cases share the connection c_ and the message sink, where unexpected boxes would show and where
 * answers to questions are queued beforehand.
 */
#include "BomExpansion.h"
#include "BomStore.h"
#include "CatalogueBuilder.h"
#include "DocumentTestNames.h"
#include "FormCases.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "PickBox.h"
#include "ProductionDocument.h"
#include "ProductionForm.h"
#include "ProductionLoader.h"
#include "RecordStore.h"
#include "SaveFixture.h"
#include "SignedInForms.h"
#include "SignedInYear.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {
// Grid columns count from 1, and so do the lines, because row 0 holds the headings and the column
// formulas. The picked item's id is not a column of its own: it sits in the cell tag of column 1,
// behind the visible narration.
enum Col { cNarration = 1, cBatch = 2, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6, cRemark = 7 };

// A view that answers lists from a table and records where the focus went.
class TableView : public DocumentView {
public:
    PickResult openList(QObject*, const QString&, const ListParameter&, const QString&, const QString&) override
    {
        return answers.isEmpty() ? PickResult{} : answers.takeFirst();
    }
    void focusControl(const QString& name) override { focus << name; }
    void setCurrentCell(const QString&, int, int) override {}
    QList<PickResult> answers;
    QStringList focus;
};

// One grid's lines as "Narration|Quantity|Amount" for the rows with an item.
QStringList linesOf(const ItemGridModel& g)
{
    QStringList out;
    for (int r = 1; r <= g.Rows(); ++r) {
        // A row counts when it has either an item id or a narration, so text typed without a pick
        // would be listed with an empty first part. A picked line reads like "12|Top|1.0000|0.00".
        if (g.CellTag(r, 1).isEmpty() && g.TextMatrix(r, 1).isEmpty()) continue;
        out << QStringList{g.CellTag(r, 1), g.TextMatrix(r, cNarration), g.TextMatrix(r, cQuantity),
                           g.TextMatrix(r, cAmount)}
                   .join(u'|');
    }
    return out;
}
}  // namespace

// The production, unassembly and stock-journal windows over the year
// template's "IPR", "IUN" and "SJV" types and bills made as the bill
// editor makes them; the expansion and the save's rules on plain models.
class TstProduction : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each test function, and again for each row of
    // its data table, so no row can lean on what the row before it stored.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the suffix. The
    // QFETCH names and types there must match the columns added here.
    void layout_data();
    void layout();
    void pick_data();
    void pick();
    void rescale_data();
    void rescale();
    void lineLeftIsComputed_data();
    void lineLeftIsComputed();
    void checks_data();
    void checks();
    void quantityBoxSelects();
    void enterSaveReopenEdit_data();
    void enterSaveReopenEdit();
    void savedAsStored();
    void versions_data();
    void versions();
    void missingRows();
    void unreadableColumnOpensReadOnly();
    void failedSaveKeepsNothing();
    void automaticNumberTakenMeanwhile();
    void closing();
    void stockJournalCommands();

private:
    // An id with add set opens a new document under that id, and without it the stored one. The
    // type matters when it differs from the form's own code, as with the second production type in
    // layout().
    template <typename Form>
    Form* open(const QString& code, qint64 id, bool add, const QString& type = {});
    ProductionForm* openKind(const QString& code, qint64 id, bool add);
    void pickBill(ProductionForm* f, const QString& id, const QString& name);
    bool save(ProductionForm* f);
    // The document's stored stock rows as text, the one form in which saves are compared
    // throughout this class.
    QStringList stock(qint64 id) const;

    // These three store the masters the cases rest on. Items have to come first, because line()
    // looks up the item's name in the database.
    void item(qint64 id, const QString& name);
    void bill(qint64 id, const QString& name, qint64 itemId, const QString& quantity);
    void line(qint64 id, qint64 bomId, qint64 itemId, const QString& sign, const QString& quantity,
              const QString& unit = QStringLiteral("Nos"));

    // The arguments of each request to open the analysis window, put here by the handler that
    // init() registers, so a case can check them without a real window.
    QList<QVariantMap> anCats_;
};

void TstProduction::item(qint64 id, const QString& name)
{
    // The id is given by the caller and not drawn from the database, so the expected strings in
    // the data tables can name items by number.
    modData::StoreRecord(c_, QStringLiteral("NarrMst"), id,
                         {{QStringLiteral("ItemName"), name}, {QStringLiteral("NarrType"), QStringLiteral("I")}}, true);
}

void TstProduction::bill(qint64 id, const QString& name, qint64 itemId, const QString& quantity)
{
    inventory::BomHeader h;
    h.id = id;
    h.name = name;
    h.itemId = itemId;
    // The bill's quantity is converted from text for the header, whereas line() hands its quantity
    // on as text.
    h.quantity = modData::ToDBAmt(quantity);
    h.unit = QStringLiteral("Nos");
    inventory::SaveBom(c_, h, true);
}

void TstProduction::line(qint64 id, qint64 bomId, qint64 itemId, const QString& sign, const QString& quantity,
                         const QString& unit)
{
    inventory::BomLineDetails l;
    l.id = id;
    l.bomId = bomId;
    l.invSign = sign;
    l.itemId = itemId;
    // The line carries its own copy of the item's name, read back from the item table. For an item
    // not yet stored the query yields nothing and the name would be empty.
    l.itemName = c_.scalar(QStringLiteral("SELECT ItemName FROM TAB_NarrMst WHERE TabSrNo = ?"), {itemId}).toString();
    l.quantity = quantity;
    l.unit = unit;
    inventory::SaveBomLine(c_, l, true, 0);
}

void TstProduction::init()
{
    // The year has to be open before anything else here, since the grants, items and bills are all
    // written through its connection.
    openYear();
    // The same key, 123, is passed to SetLists by the cases that work without a form.
    rs().opt.op_var_ListKey = 123;
    // Quantities are shown with four decimals, which is why the expected grid texts read "4.0000"
    // and an empty total "0.0000".
    rs().opt.op_var_QtyScale = 4;
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("IPR"), QStringLiteral("IUN"), QStringLiteral("SJV")}));
    item(10, QStringLiteral("Table"));
    item(11, QStringLiteral("Leg"));
    item(12, QStringLiteral("Top"));
    item(13, QStringLiteral("Offcut"));
    item(14, QStringLiteral("Glue"));
    item(15, QStringLiteral("Shelf"));
    // Ten tables: four legs, a top and a half, two of glue; three offcuts
    // over. Each bill's lines first, as its dialog stores them, then its
    // header.
    line(1, 1, 11, QStringLiteral("OUT"), QStringLiteral("4"));
    // A fractional quantity and a unit other than Nos, so that a rescale which rounded to whole
    // numbers, or a save that assumed one unit, would show up.
    line(2, 1, 12, QStringLiteral("OUT"), QStringLiteral("1.5"), QStringLiteral("Kg"));
    // The one line of sign IN in this bill. It lands in the grid opposite to the other three, so
    // both grids get filled from a single pick.
    line(3, 1, 13, QStringLiteral("IN"), QStringLiteral("3"));
    line(4, 1, 14, QStringLiteral("OUT"), QStringLiteral("2"));
    bill(1, QStringLiteral("Table Bill"), 10, QStringLiteral("10"));
    // Five legs from three parts, nothing over.
    line(5, 2, 12, QStringLiteral("OUT"), QStringLiteral("1"));
    line(6, 2, 13, QStringLiteral("OUT"), QStringLiteral("2"));
    line(7, 2, 14, QStringLiteral("OUT"), QStringLiteral("3"));
    bill(2, QStringLiteral("Leg Bill"), 11, QStringLiteral("5"));
    line(8, 3, 12, QStringLiteral("OUT"), QStringLiteral("1"));
    // Item 15 is made by this bill and used by no line, so pick() can delete it to get a bill
    // whose finished item is gone while its lines stay whole.
    bill(3, QStringLiteral("Shelf Bill"), 15, QStringLiteral("2"));
    // The forms run on 10 June 2026, a day inside the year, and a new document is expected to
    // carry that date. The handler for the analysis key keeps the arguments and opens nothing.
    startForms(QDate(2026, 6, 10), [this] {
        shell::WindowRegistry::instance().add(
            keys::dlgFlyAnCat, [this](const QVariantMap& a) { anCats_ << a; }, shell::Session::Requirement{.needsCompany = true});
    });
    // The test object outlives the single case, so requests recorded by an earlier one have to be
    // dropped.
    anCats_.clear();
}

void TstProduction::cleanup()
{
    // stockJournalCommands() installs an opener that refers to a list on its own stack. Resetting
    // it here also covers a case that ended early on a failed check, where a later call would
    // otherwise reach a dead variable.
    modData::setNewMasterOpener({});
    closeForms();
}

template <typename Form>
Form* TstProduction::open(const QString& code, qint64 id, bool add, const QString& type)
{
    // An empty type means the form's built-in type, which has the same name as its code: "IPR"
    // alone opens type IPR, while "IPR" with "IPR2" opens the same form class for the second type.
    const QString name = type.isEmpty() ? code : type;
    Form* f = forms::openForm<Form>(code, name, name + QStringLiteral(" type"), id, add);
    // The focus moves within the active window alone.
    if (f) QApplication::setActiveWindow(f);
    // May be null, so callers check the result before they use it.
    return f;
}

ProductionForm* TstProduction::openKind(const QString& code, qint64 id, bool add)
{
    // Any code other than these two gives the stock journal, so a misspelt code in a data table
    // would open that form and not fail here.
    if (code == u"IPR") return open<frmIPR>(code, id, add);
    if (code == u"IUN") return open<frmIUN>(code, id, add);
    return open<frmSJV>(code, id, add);
}

// Gives the bill box the id as its tag and the name as its text. On an open form this also expands
// the bill into the header and both grids, replacing what an earlier pick put there.
void TstProduction::pickBill(ProductionForm* f, const QString& id, const QString& name)
{
    // The base's step, which the case of that name hides.
    SignedInForms::pick(f->txtBOMName, id, name);
}

bool TstProduction::save(ProductionForm* f)
{
    // The guarded pointer turns null when the form is destroyed, which makes it possible to ask
    // about the form after it may be gone.
    QPointer<ProductionForm> alive(f);
    f->cmdSave_Click();
    // The form is deleted from the event loop, so the loop must run before the pointer is read.
    // After a true result the caller must not touch the form again; after false it is still open
    // with its contents.
    QTest::qWait(20);
    return !alive;
}

QStringList TstProduction::stock(qint64 id) const
{
    // Sorting by sign puts IN rows before OUT rows, and the serial number restarts within each
    // sign. A row reads "IN|1|10|Table|B-7|20|Nos|0|1|": finished item 10, batch B-7, 20 Nos, rate
    // 0, location 1 and an empty remark.
    return ovik::test::queryRows(
        QStringLiteral("SELECT InvSign, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, LocID, Remark FROM ColVals "
                       "WHERE DocID = %1 ORDER BY InvSign, SrNo")
            .arg(id));
}

void TstProduction::layout_data()
{
    // An empty type stands for the built-in one. The number column does double duty: "1" means
    // numbered automatically with the box disabled, and an empty text means typed by the user with
    // the box enabled.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("consumedHeading");  // IGC's column 1 heading
    QTest::addColumn<QString>("number");          // "" : empty and typed
    QTest::addColumn<QString>("totals");          // the total boxes' names
    QTest::addColumn<bool>("batch");
    QTest::addColumn<bool>("analysis");
    QTest::newRow("production") << "IPR" << "" << "Item Name" << "1" << "txtIGC txtIGP" << true << false;
    QTest::newRow("unassembly") << "IUN" << "" << "Item Name" << "1" << "txtIGC txtIGP" << false << false;
    QTest::newRow("stock journal") << "SJV" << "" << "Item Name" << "1" << "Text1 Text2" << false << true;
    // A second production type lays out by its own name, its item column
    // picked whatever its layout says.
    QTest::newRow("IPR2") << "IPR" << "IPR2" << "Made From" << "" << "txtIGC txtIGP" << true << false;
}

void TstProduction::layout()
{
    QFETCH(QString, code);
    QFETCH(QString, type);
    QFETCH(QString, consumedHeading);
    QFETCH(QString, number);
    QFETCH(QString, totals);
    QFETCH(bool, batch);
    QFETCH(bool, analysis);
    if (!type.isEmpty()) {
        // The new type has its own name and manual numbering but the transaction and form type of
        // IPR, so it is opened by the same form class. It must exist, with its rights and column
        // layout, before the form is opened.
        ovik::test::CatalogueBuilder(c_).docType({.id = 40, .sname = QStringLiteral("IPR2"), .prefixType = QStringLiteral("MANUAL"),
                                             .noType = QStringLiteral("MANUAL"), .suffixType = QStringLiteral("MANUAL"), .prefix = QStringLiteral(""),
                                             .suffix = QStringLiteral(""), .sep = QStringLiteral("/"), .txnType = QStringLiteral("IPR"),
                                             .formType = QStringLiteral("IPR"), .name = QStringLiteral("Second production"),
                                             .more = {{"DocInvSign", QStringLiteral("")}, {"DocAccSign", QStringLiteral("")}, {"DocNoRenumber", QStringLiteral("")},
                                                      {"DocEnable", 1}}});
        QVERIFY(forms::grantDocTypes(c_, {type}));
        // Copies the layouts of IPRIGC and IPRIGP to IPR2IGC and IPR2IGP. Only column 1 differs:
        // its heading, and a lock of 0, against which the lock check further down expects 1 all
        // the same.
        for (const char* g : {"IGC", "IGP"})
            c_.exec(QStringLiteral("INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, "
                                   "ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) "
                                   "SELECT 'IPR2%1', ColSrNo, CASE WHEN ColSrNo = 1 THEN 'Made From' ELSE ColCaption END, "
                                   "ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, "
                                   "CASE WHEN ColSrNo = 1 THEN 0 ELSE ColLocked END FROM COLProp WHERE DocSName = 'IPR%1'")
                        .arg(QString::fromLatin1(g)));
    }
    ProductionForm* f = nullptr;
    if (code == u"IPR") f = open<frmIPR>(code, 5, true, type);
    else f = openKind(code, 5, true);
    QVERIFY(f);
    // The object name follows the form class and not the type, so IPR2 still gives "frmIPR".
    QCOMPARE(f->objectName(), QStringLiteral("frm") + code);
    QCOMPARE(f->lblDocCaption->font().family(), QStringLiteral("Verdana"));
    QVERIFY(f->lblDocCaption->font().bold());
    QCOMPARE(f->txtDocNo->text(), number);
    QCOMPARE(f->txtDocNo->isEnabled(), number.isEmpty());
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 6, 10));
    // The date box is limited to the open year, 1 April 2026 to 31 March 2027.
    QCOMPARE(f->txtDocDate->minimumDate(), QDate(2026, 4, 1));
    QCOMPARE(f->txtDocDate->maximumDate(), QDate(2027, 3, 31));
    // On forms without a batch the member is a null pointer, not a hidden box, so other cases test
    // it before use.
    QCOMPARE(f->txtBatch != nullptr, batch);
    // isHidden() tells that the button itself was hidden, whatever the state of its window.
    // isVisible() on the next line also needs the window to be on screen.
    QVERIFY(f->cmdPrint->isHidden());
    QCOMPARE(f->cmdAnCats->isVisible(), analysis);
    // The members have the same names on all three forms, but the widgets behind them do not: the
    // stock journal's total boxes are called Text1 and Text2.
    QCOMPARE(f->txtIGC->objectName() + u' ' + f->txtIGP->objectName(), totals);
    for (ItemGrid* g : {f->IGC, f->IGP}) {
        const ItemGridModel& m = g->model();
        QCOMPARE(m.Cols(), 7);
        QCOMPARE(m.ColName(cNarration), QStringLiteral("Narration"));
        QCOMPARE(m.ColName(cAmount), QStringLiteral("Amount"));
        // The heading cell's tag holds the column's formula, from which a line's amount is worked
        // out when the line is left.
        QCOMPARE(m.CellTag(0, cAmount), QStringLiteral("[Quantity]*[Rate]"));
        QVERIFY(m.Rows() >= 10);
        // Starts at row 0, so the heading cell is checked for the lock along with the lines.
        for (int r = 0; r <= m.Rows(); ++r) QCOMPARE(m.CellLock(r, cNarration), 1);
        // The list tag tells the two grids apart when either asks for a list.
        QCOMPARE(m.ListTag(), g == f->IGC ? QStringLiteral("IGC") : QStringLiteral("IGP"));
        QVERIFY(!m.TraverseAllCells());
    }
    QCOMPARE(f->IGC->model().TextMatrix(0, 1), consumedHeading);
    QCOMPARE(f->txtIGC->text(), QStringLiteral("0.0000"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstProduction::pick_data()
{
    // The picks of a row are applied in turn to one document, so a later pick meets what the
    // earlier one left. The header is given as one joined text, so an emptied item shows as "||"
    // at its start.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("picks");         // bill ids picked in turn; "" : Cancel
    QTest::addColumn<QString>("header");            // item tag|item|quantity|base|unit
    QTest::addColumn<QStringList>("consumed");
    QTest::addColumn<QStringList>("produced");
    QTest::addColumn<int>("consumedRows");
    QTest::addColumn<QString>("producedTotal");
    // Bill 2's three lines as linesOf() prints them. A bill brings no rate, so the amounts are
    // 0.00 and the totals, which add amounts and not quantities, stay at 0.0000.
    const QStringList legParts{"12|Top|1.0000|0.00", "13|Offcut|2.0000|0.00", "14|Glue|3.0000|0.00"};
    // Four rows for three lines: the expansion leaves one empty row after the last line for
    // further entry.
    QTest::newRow("three consumed, none produced")
        << "IPR" << QStringList{"2"} << "11|Leg|5.0000|5.0000|Nos" << legParts << QStringList{} << 4 << "0.0000";
    // Taking apart turns the grids round: the parts go to the produced side and the consumed grid
    // keeps just its empty row. The base quantity stays empty, as an unassembly is not rescaled.
    QTest::newRow("unassembly: the other grids")
        << "IUN" << QStringList{"2"} << "11|Leg|5.0000||Nos" << QStringList{} << legParts << 1 << "0.0000";
    QTest::newRow("Cancel changes nothing")
        << "IPR" << QStringList{"2", ""} << "11|Leg|5.0000|5.0000|Nos" << legParts << QStringList{} << 4 << "0.0000";
    // Nothing of bill 2 may remain: Offcut, consumed there, is IN in bill 1 and so moves to the
    // produced grid.
    QTest::newRow("a second bill replaces the first")
        << "IPR" << QStringList{"2", "1"} << "10|Table|10.0000|10.0000|Nos"
        << QStringList{"11|Leg|4.0000|0.00", "12|Top|1.5000|0.00", "14|Glue|2.0000|0.00"}
        << QStringList{"13|Offcut|3.0000|0.00"} << 4 << "0.0000";
    // The previous bill's item must not stay as this one's.
    QTest::newRow("finished item gone") << "IPR" << QStringList{"2", "3"} << "||2.0000|2.0000|Nos"
                                        << QStringList{"12|Top|1.0000|0.00"} << QStringList{} << 2 << "0.0000";
}

void TstProduction::pick()
{
    QFETCH(QString, code);
    QFETCH(QStringList, picks);
    QFETCH(QString, header);
    QFETCH(QStringList, consumed);
    QFETCH(QStringList, produced);
    QFETCH(int, consumedRows);
    QFETCH(QString, producedTotal);
    // Deleted before the bill is picked, so the bill still refers to item 15 but the lookup finds
    // no such row.
    if (picks.contains(u"3"_qs)) c_.exec(QStringLiteral("DELETE FROM TAB_NarrMst WHERE TabSrNo = 15"));
    ItemGridModel igc, igp;
    ProductionDocument doc(code, code, 5, true, igc, igp);
    // The document works on the two models without any window. The lists are set before the load,
    // and the load before a bill is picked.
    ProductionLoader::SetLists(doc, c_, 123);
    QVERIFY(ProductionLoader::load(doc, c_, {QDate(2026, 4, 1), QDate(2027, 3, 31), QDate(2026, 6, 10)}));
    // An empty id becomes a default PickResult, which is what a cancelled list gives.
    for (const QString& p : picks)
        BomExpansion::billPicked(doc, p.isEmpty() ? PickResult{} : PickResult{p, QStringLiteral("Bill ") + p}, c_);
    const ProductionHeader& h = doc.header();
    QCOMPARE(QStringList({h.item.tag, h.item.text, h.quantity, h.baseQuantity, h.unit.text}).join(u'|'), header);
    QCOMPARE(linesOf(igc), consumed);
    QCOMPARE(linesOf(igp), produced);
    QCOMPARE(igc.Rows(), consumedRows);
    QCOMPARE(h.totalProduced, producedTotal);
    // After a cancelled pick the bill before it must still be in place: for the picks "2" and ""
    // the expected tag is "2".
    QCOMPARE(h.bill.tag, picks.last().isEmpty() ? picks.value(picks.size() - 2) : picks.last());
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstProduction::rescale_data()
{
    QTest::addColumn<QString>("code");
    // The consumed column lists leg, top and glue in grid order. The glue's cell is locked by the
    // test, so it stays at 2.0000 in every row that lists it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("base");      // set before the quantity is left; "-": the bill's
    QTest::addColumn<QStringList>("consumed");
    QTest::addColumn<QString>("produced");  // the offcut's quantity
    QTest::addColumn<QString>("baseAfter");
    // The factor is 25 / 10 = 2.5, so 4 legs become 10, 1.5 tops 3.75 and 3 offcuts 7.5. The base
    // then takes the text as typed, "25", without four decimals.
    QTest::newRow("10 to 25") << "IPR" << "25" << "-" << QStringList{"10.0000", "3.7500", "2.0000"} << "7.5000" << "25";
    // The comma is read as grouping: 1000 / 10 = 100, so 4 becomes 400 and 1.5 becomes 150.
    QTest::newRow("with grouping") << "IPR" << "1,000" << "-"
                                   << QStringList{"400.0000", "150.0000", "2.0000"} << "300.0000" << "1,000";
    // Leaving the box with the same value gives the factor 1, so simply passing through it must
    // not alter a line.
    QTest::newRow("left unchanged") << "IPR" << "10.0000" << "-" << QStringList{"4.0000", "1.5000", "2.0000"}
                                    << "3.0000" << "10.0000";
    // A quantity reading 0 changes no line and keeps the base.
    QTest::newRow("to 0") << "IPR" << "0" << "-" << QStringList{"4.0000", "1.5000", "2.0000"} << "3.0000" << "10.0000";
    QTest::newRow("to letters") << "IPR" << "abc" << "-" << QStringList{"4.0000", "1.5000", "2.0000"} << "3.0000"
                                << "10.0000";
    // A base reading 0 divides nothing and takes the typed text.
    QTest::newRow("from a base of 0") << "IPR" << "5" << "" << QStringList{"4.0000", "1.5000", "2.0000"} << "3.0000"
                                      << "5";
    // The factor is 5 / 10 = 0.5, and both grids follow it: 1.5 tops become 0.75 and 3 offcuts
    // 1.5.
    QTest::newRow("stock journal rescales") << "SJV" << "5" << "-" << QStringList{"2.0000", "0.7500", "2.0000"}
                                            << "1.5000" << "5";
    // Here the consumed grid holds the offcut, and the produced column of this table is the leg's
    // 4.0000. With 25 typed neither moves, and the base stays empty.
    QTest::newRow("unassembly keeps its lines") << "IUN" << "25" << "-" << QStringList{"3.0000"}
                                                << "4.0000" << "";
}

void TstProduction::rescale()
{
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(QString, base);
    QFETCH(QStringList, consumed);
    QFETCH(QString, produced);
    QFETCH(QString, baseAfter);
    ItemGridModel igc, igp;
    ProductionDocument doc(code, code, 5, true, igc, igp);
    ProductionLoader::SetLists(doc, c_, 123);
    QVERIFY(ProductionLoader::load(doc, c_, {QDate(2026, 4, 1), QDate(2027, 3, 31), QDate(2026, 6, 10)}));
    // The pick sets the base to 10.0000, the bill's own quantity, and this is what the typed
    // quantity is later divided by.
    QVERIFY(BomExpansion::billPicked(doc, {QStringLiteral("1"), QStringLiteral("Table Bill")}, c_));
    // The glue's quantity is fixed (a lock 2 cell keeps its value).
    ItemGridModel& glue = code == u"IUN" ? igp : igc;
    // The glue is the third OUT line after leg and top, hence row 3. The lock has to follow the
    // pick, since it is the pick that puts the lines in the grid.
    glue.setCellLock(code == u"IUN" ? 3 : 3, cQuantity, ItemGridModel::LockFixed);
    // "-" leaves the bill's base alone, while an empty text really is written and reads as 0.
    if (base != u"-") doc.header().baseQuantity = base;
    // The header is set and rescale() called directly, standing in for a user who types in the
    // quantity box and leaves it.
    doc.header().quantity = typed;
    BomExpansion::rescale(doc);
    QStringList got;
    // Rows without an item id are skipped, so the empty last row does not appear in the list.
    for (int r = 1; r <= igc.Rows(); ++r)
        if (!igc.CellTag(r, 1).isEmpty()) got << igc.TextMatrix(r, cQuantity);
    QCOMPARE(got, consumed);
    QString offcut;
    ItemGridModel& out = code == u"IUN" ? igp : igp;
    // Searched by item id and not by row: item 13, the offcut, is produced except in an
    // unassembly, where the leg, item 11, is looked up instead.
    for (int r = 1; r <= out.Rows(); ++r)
        if (out.CellTag(r, 1) == (code == u"IUN" ? u"11"_qs : u"13"_qs)) offcut = out.TextMatrix(r, cQuantity);
    QCOMPARE(offcut, produced);
    QCOMPARE(doc.header().baseQuantity, baseAfter);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstProduction::lineLeftIsComputed_data()
{
    // The edited line is row 3, so 2 lies above it and 4 below it.
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("moveTo");
    QTest::newRow("consumed, up") << "IGC" << 2;
    QTest::newRow("consumed, down") << "IGC" << 4;
    QTest::newRow("produced, up") << "IGP" << 2;
    QTest::newRow("produced, down") << "IGP" << 4;
}

// The line left is computed, whichever way the user moves.
void TstProduction::lineLeftIsComputed()
{
    QFETCH(QString, grid);
    QFETCH(int, moveTo);
    frmIPR* f = open<frmIPR>(QStringLiteral("IPR"), 5, true);
    QVERIFY(f);
    ItemGrid* g = grid == u"IGC" ? f->IGC : f->IGP;
    ItemGridModel& m = g->model();
    // Three lines of quantity 2 without a rate, so the total can only come from the one line that
    // is given a rate below.
    for (int r = 1; r <= 3; ++r) {
        m.setCellTag(r, 1, QStringLiteral("12"));
        m.setTextMatrix(r, cNarration, QStringLiteral("Top"));
        m.setTextMatrix(r, cQuantity, QStringLiteral("2"));
    }
    // Row 3 must be the active row before its rate is written, because it is the move away from a
    // row that computes it.
    g->SetActiveCell(3, cRate);
    m.setTextMatrix(3, cRate, QStringLiteral("7.5"));
    g->SetActiveCell(moveTo, cRate);
    // 2 * 7.5 = 15.00. The grid's total box shows the same sum with four decimals, the other two
    // lines adding nothing.
    QCOMPARE(m.TextMatrix(3, cAmount), QStringLiteral("15.00"));
    QCOMPARE((grid == u"IGC" ? f->txtIGC : f->txtIGP)->text(), QStringLiteral("15.0000"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstProduction::checks_data()
{
    QTest::addColumn<QString>("code");
    // A text beginning with "qty:" does not empty a box but puts the rest into the quantity box,
    // so "qty:-5" enters -5.
    QTest::addColumn<QString>("empty");    // the box emptied: "txtBOMName" ... ; "" for none
    QTest::addColumn<QString>("number");   // typed on a manual type
    QTest::addColumn<QString>("message");  // "" : saved
    QTest::addColumn<QString>("focus");
    QTest::newRow("another production's number") << "IPR" << "" << "7" << "This Item already exists." << "txtDocNo";
    QTest::newRow("a free number") << "IPR" << "" << "8" << "" << "";
    // Numbers are unique within a type: 7 is taken for IPR, yet an unassembly may use it.
    QTest::newRow("the number of another type") << "IUN" << "" << "7" << "" << "";
    QTest::newRow("no bill") << "IPR" << "txtBOMName" << "8" << "This field can not be empty." << "txtBOMName";
    QTest::newRow("no item") << "IPR" << "txtItemName" << "8" << "This field can not be empty." << "txtItemName";
    QTest::newRow("no quantity") << "IPR" << "txtQuantity" << "8" << "This field can not be empty." << "txtQuantity";
    // A quantity must read as a number above 0: -5 would turn the bill round.
    const QString aboveZero = QStringLiteral("The quantity must be a number above 0.");
    QTest::newRow("a quantity of letters") << "SJV" << "qty:abc" << "8" << aboveZero << "txtQuantity";
    QTest::newRow("a quantity of -5") << "IPR" << "qty:-5" << "8" << aboveZero << "txtQuantity";
    QTest::newRow("a quantity of 0") << "IUN" << "qty:0" << "8" << aboveZero << "txtQuantity";
    QTest::newRow("no unit") << "IUN" << "txtUnit" << "8" << "This field can not be empty." << "txtUnit";
    QTest::newRow("no number") << "IPR" << "" << "" << "This field can not be empty." << "txtDocNo";
}

void TstProduction::checks()
{
    QFETCH(QString, code);
    QFETCH(QString, empty);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Must come before any form is opened, since the form settles on opening whether the number is
    // typed or given.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL' WHERE DocSName IN ('IPR', 'IUN', 'SJV')"));
    // A production saved under number 7.
    {
        frmIPR* first = open<frmIPR>(QStringLiteral("IPR"), 4, true);
        QVERIFY(first);
        pickBill(first, QStringLiteral("2"), QStringLiteral("Leg Bill"));
        first->txtDocNo->setText(QStringLiteral("7"));
        // A successful save closes this form, so the production under id 4 is complete in the
        // database before the form under test opens.
        QVERIFY(save(first));
    }
    ProductionForm* f = openKind(code, 5, true);
    QVERIFY(f);
    QVERIFY(f->txtDocNo->text().isEmpty() && f->txtDocNo->isEnabled());
    pickBill(f, QStringLiteral("1"), QStringLiteral("Table Bill"));
    f->txtDocNo->setText(number);
    // The bill fills every required box first, so emptying or altering one of them leaves a single
    // reason for refusal. mid(4) drops the "qty:" mark.
    if (empty.startsWith(u"qty:")) f->txtQuantity->setText(empty.mid(4));
    else if (!empty.isEmpty()) f->findChild<QLineEdit*>(empty)->setText(QString());
    env_->sink().clear();
    // The whole table is kept, not just document 5, so that a refused save which disturbed the
    // lines of document 4 would be noticed too.
    const QStringList before = ovik::test::queryRows(QStringLiteral("SELECT * FROM ColVals ORDER BY DocID, InvSign, SrNo"));
    const bool closed = save(f);
    // The form closes exactly when no message is expected; after a refusal it stays open so the
    // entry can be put right.
    QCOMPARE(closed, message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(env_->sink().boxes.isEmpty());
        QCOMPARE(c_.scalar(QStringLiteral("SELECT DocNo FROM TAB_DOCHdr WHERE TABSrNo = 5")).toString(), number);
        return;
    }
    // The first failure alone, and nothing written.
    QCOMPARE(env_->sink().texts(), QStringList{message});
    // The refusal of a number already in use has a title of its own, and the other refusals carry
    // the application's.
    QCOMPARE(env_->sink().boxes.value(0).title,
             message == u"This Item already exists." ? QStringLiteral("Dulicate Entry.") : AppTitle);
    // The focus goes to the box at fault. The result is guarded against null, as no widget has the
    // focus when no window of the program is active.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt(), 0);
    QCOMPARE(ovik::test::queryRows(QStringLiteral("SELECT * FROM ColVals ORDER BY DocID, InvSign, SrNo")), before);
}

// The quantity box selects its whole text on entry and on Ctrl+A, so a
// number typed replaces it (15 typed on 15 is 15, not 1515).
void TstProduction::quantityBoxSelects()
{
    frmIPR* f = open<frmIPR>(QStringLiteral("IPR"), 5, true);
    QVERIFY(f);
    f->show();
    // Focus events reach a widget only in the active window, so the rest of the case depends on
    // this.
    QVERIFY(forms::activated(f));
    pickBill(f, QStringLiteral("1"), QStringLiteral("Table Bill"));
    f->txtQuantity->setText(QStringLiteral("15"));
    // The focus is first sent elsewhere, so that the next line is a real entry into the quantity
    // box.
    f->txtDocNo->setFocus();
    f->txtQuantity->setFocus();
    // Retried for a while, as the selection need not be in place at once when the focus arrives.
    QTRY_COMPARE(f->txtQuantity->selectedText(), QStringLiteral("15"));
    // Placing the cursor drops the selection made on entry, so what is selected after Ctrl+A comes
    // from the key alone.
    f->txtQuantity->setCursorPosition(2);
    QTest::keyClick(f->txtQuantity, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f->txtQuantity->selectedText(), QStringLiteral("15"));
    QTest::keyClicks(f->txtQuantity, QStringLiteral("15"));
    QCOMPARE(f->txtQuantity->text(), QStringLiteral("15"));
}

void TstProduction::enterSaveReopenEdit_data()
{
    QTest::addColumn<QString>("code");
    // Rows in the order and form of stock(); the extension is bill id, item id, quantity and unit
    // from the type's own table.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("extension");
    // Twenty tables: the lines doubled; a glue line typed without a pick is no line.
    QTest::newRow("production")
        << "IPR"
        << QStringList{"IN|1|10|Table|B-7|20|Nos|0|1|", "IN|2|13|Offcut||6|Nos|0|1|", "OUT|1|11|Leg||8|Nos|0|1|",
                       "OUT|2|12|Top||3|Kg|0|1|", "OUT|3|14|Glue||4|Nos|0|1|"}
        << "1|10|20|Nos";
    // Typing 20 leaves the lines of an unassembly at the bill's own quantities, though its
    // extension row records the 20. The finished item, Table, gets no stock row.
    QTest::newRow("unassembly")
        << "IUN"
        << QStringList{"IN|1|11|Leg||4|Nos|0|1|", "IN|2|12|Top||1.5|Kg|0|1|", "IN|3|14|Glue||2|Nos|0|1|",
                       "OUT|1|13|Offcut||3|Nos|0|1|"}
        << "1|10|20|Nos";
    // The lines double as for a production, but the finished item is not among them: IN starts
    // with the offcut.
    QTest::newRow("stock journal")
        << "SJV"
        << QStringList{"IN|1|13|Offcut||6|Nos|0|1|", "OUT|1|11|Leg||8|Nos|0|1|", "OUT|2|12|Top||3|Kg|0|1|",
                       "OUT|3|14|Glue||4|Nos|0|1|"}
        << "1|10|20|Nos";
}

// As a new user would: pick a bill, change the quantity, save; open it
// again, find it as saved, change it and save again.
void TstProduction::enterSaveReopenEdit()
{
    QFETCH(QString, code);
    QFETCH(QStringList, stored);
    QFETCH(QString, extension);
    ProductionForm* f = openKind(code, 5, true);
    QVERIFY(f);
    pickBill(f, QStringLiteral("1"), QStringLiteral("Table Bill"));
    QCOMPARE(f->txtBOMName->text(), QStringLiteral("Table Bill"));
    QCOMPARE(f->txtItemName->text(), QStringLiteral("Table"));
    // The quantity is typed by keys and the focus then moved on, because leaving the box is what
    // rescales the lines.
    f->txtQuantity->setFocus();
    f->txtQuantity->selectAll();
    QTest::keyClicks(f->txtQuantity, QStringLiteral("20"));
    f->IGC->setFocus();
    if (f->txtBatch) f->txtBatch->setText(QStringLiteral("B-7"));
    // Typed without a pick: no item, no line.
    ItemGridModel& typed = f->IGC->model();
    // The last row is the empty one after the bill's lines. It gets a narration and a quantity but
    // no cell tag, so the save must pass over it.
    typed.setTextMatrix(typed.Rows(), cNarration, QStringLiteral("Glue by hand"));
    typed.setTextMatrix(typed.Rows(), cQuantity, QStringLiteral("9"));
    QVERIFY(f->documentModified());
    QVERIFY(save(f));
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(stock(5), stored);
    // Each type keeps its bill, item and quantity in a table named after its code, and the stock
    // journal calls the bill's column BOMNo where the other two have BOMID.
    const QString table = QStringLiteral("TAB_") + code;
    const QString billColumn = code == u"SJV" ? QStringLiteral("BOMNo") : QStringLiteral("BOMID");
    QCOMPARE(ovik::test::queryRows(QStringLiteral("SELECT %1, ItemID, Quantity, Unit FROM %2 WHERE DocID = 5")
                                       .arg(billColumn, table)),
             QStringList{extension});
    QCOMPARE(ovik::test::queryRows(QStringLiteral("SELECT DocSName, DocNoPrefix, DocNo, DocNoSuffix, Version, PartyID, "
                                                  "PartyType FROM TAB_DOCHdr WHERE TABSrNo = 5")),
             QStringList{code + QStringLiteral("||1||1|NULL| ")});

    ProductionForm* g = openKind(code, 5, false);
    QVERIFY(g);
    QCOMPARE(g->txtBOMName->text(), QStringLiteral("Table Bill"));
    // The tag holds the bill's id and the text its name; both have to be restored, or the next
    // save would lose the link to the bill.
    QCOMPARE(g->txtBOMName->Tag(), QStringLiteral("1"));
    QCOMPARE(g->txtItemName->text(), QStringLiteral("Table"));
    QCOMPARE(g->txtQuantity->text(), QStringLiteral("20"));
    QCOMPARE(g->txtDocNo->text(), QStringLiteral("1"));
    if (g->txtBatch) QCOMPARE(g->txtBatch->text(), QStringLiteral("B-7"));
    // The produced lines from row 1: the finished item takes no row.
    QCOMPARE(g->IGC->model().TextMatrix(1, cNarration), code == u"IUN" ? QStringLiteral("Offcut") : QStringLiteral("Leg"));
    QCOMPARE(g->IGP->model().TextMatrix(1, cNarration), code == u"IUN" ? QStringLiteral("Leg") : QStringLiteral("Offcut"));
    // Filling the boxes on load must not count as a change, or closing an untouched document would
    // raise the question about saving.
    QVERIFY(!g->documentModified());
    // Saved again unchanged: the same rows.
    QVERIFY(save(g));
    QCOMPARE(stock(5), stored);

    // Edited: half as many.
    ProductionForm* h = openKind(code, 5, false);
    QVERIFY(h);
    h->txtQuantity->setFocus();
    h->txtQuantity->selectAll();
    QTest::keyClicks(h->txtQuantity, QStringLiteral("10"));
    h->IGP->setFocus();
    QVERIFY(save(h));
    // The third save of this document: entered as version 1, saved unchanged as 2, edited as 3.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt(), 3);
    // A repeated save replaces the extension row and does not add a second one.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1);
    const QString firstOut = ovik::test::queryRows(
                                 QStringLiteral("SELECT Quantity FROM ColVals WHERE DocID = 5 AND InvSign = 'OUT' AND SrNo = 1"))
                                 .value(0);
    // The base after loading is the saved 20, so 10 halves the 8 legs to 4. For the unassembly the
    // first OUT row is the offcut, still at 3.
    QCOMPARE(firstOut, code == u"IUN" ? QStringLiteral("3") : QStringLiteral("4"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// What a saved production holds comes back as it was: a produced line of
// the finished item itself stays a line.
void TstProduction::savedAsStored()
{
    frmIPR* f = open<frmIPR>(QStringLiteral("IPR"), 5, true);
    QVERIFY(f);
    // Bill 2 makes the leg and leaves nothing over, so row 1 of the produced grid is free for the
    // line added by hand.
    pickBill(f, QStringLiteral("2"), QStringLiteral("Leg Bill"));
    ItemGridModel& p = f->IGP->model();
    // The same item id as the finished item. The id alone therefore cannot tell the two IN rows
    // apart when the document is loaded.
    p.setCellTag(1, 1, QStringLiteral("11"));
    p.setTextMatrix(1, cNarration, QStringLiteral("Leg"));
    p.setTextMatrix(1, cQuantity, QStringLiteral("1"));
    p.setTextMatrix(1, cUnit, QStringLiteral("Nos"));
    p.setTextMatrix(1, cRemark, QStringLiteral("spare"));
    QVERIFY(save(f));
    const QStringList first = stock(5);
    // The finished item is written first, as IN 1 with the bill's quantity of 5, and the line of
    // the same item follows as IN 2.
    QCOMPARE(first.value(0), QStringLiteral("IN|1|11|Leg||5|Nos|0|1|"));
    QCOMPARE(first.value(1), QStringLiteral("IN|2|11|Leg||1|Nos|0|1|spare"));
    frmIPR* g = open<frmIPR>(QStringLiteral("IPR"), 5, false);
    QVERIFY(g);
    // Row 1 shows the remark of IN 2, so the loader took just the first row as the finished item
    // and kept the other as a line.
    QCOMPARE(g->IGP->model().TextMatrix(1, cRemark), QStringLiteral("spare"));
    QVERIFY(save(g));
    QCOMPARE(stock(5), first);
}

void TstProduction::versions_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("written");
    // Each save writes the stored version plus one, a NULL counting as 0: 3 gives 4, and NULL
    // gives 1.
    QTest::newRow("3") << QVariant(3) << 4;
    QTest::newRow("NULL") << QVariant() << 1;
}

void TstProduction::versions()
{
    QFETCH(QVariant, stored);
    QFETCH(int, written);
    frmIUN* f = open<frmIUN>(QStringLiteral("IUN"), 5, true);
    QVERIFY(f);
    pickBill(f, QStringLiteral("2"), QStringLiteral("Leg Bill"));
    QVERIFY(save(f));
    // The column is overwritten behind the form's back, between two openings. A QVariant made from
    // a type alone is null, so it is bound as a NULL of type integer.
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET Version = ? WHERE TABSrNo = 5"),
            {stored.isValid() ? stored : QVariant(QMetaType(QMetaType::Int))});
    frmIUN* g = open<frmIUN>(QStringLiteral("IUN"), 5, false);
    QVERIFY(g);
    QVERIFY(save(g));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt(), written);
}

void TstProduction::missingRows()
{
    // No header: said, and the form closes.
    QPointer<frmIPR> none = open<frmIPR>(QStringLiteral("IPR"), 9, false);
    // Closing is completed in the event loop, so the pointer can be checked only after it has run.
    QTest::qWait(20);
    QVERIFY(!none);
    QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("This record no longer exists.")});
    env_->sink().clear();

    // No extension row: made by the next save; a deleted bill keeps its id.
    frmIPR* f = open<frmIPR>(QStringLiteral("IPR"), 5, true);
    QVERIFY(f);
    pickBill(f, QStringLiteral("1"), QStringLiteral("Table Bill"));
    QVERIFY(save(f));
    c_.exec(QStringLiteral("DELETE FROM TAB_IPR"));
    frmIPR* g = open<frmIPR>(QStringLiteral("IPR"), 5, false);
    QVERIFY(g);
    // The bill is known from the extension row alone, so its box is empty, while the lines come
    // from ColVals and are still there.
    QVERIFY(g->txtBOMName->text().isEmpty());
    QCOMPARE(g->IGC->model().TextMatrix(1, cNarration), QStringLiteral("Leg"));
    pickBill(g, QStringLiteral("1"), QStringLiteral("Table Bill"));
    QVERIFY(save(g));
    // The save had no row to update and made a new one: bill 1, item 10, quantity 10.
    QCOMPARE(ovik::test::queryRows(QStringLiteral("SELECT BOMID, ItemID, Quantity FROM TAB_IPR WHERE DocID = 5")),
             QStringList{"1|10|10"});
    c_.exec(QStringLiteral("DELETE FROM TAB_BOMMST WHERE TabSrNo = 1"));
    frmIPR* h = open<frmIPR>(QStringLiteral("IPR"), 5, false);
    QVERIFY(h);
    // The name is looked up in the bill table and is gone, but the id comes from the document's
    // own row and stays in the tag. Item, quantity and unit do not depend on the bill either.
    QCOMPARE(h->txtBOMName->text(), QString());
    QCOMPARE(h->txtBOMName->Tag(), QStringLiteral("1"));
    QCOMPARE(h->txtItemName->text(), QStringLiteral("Table"));
    QCOMPARE(h->txtQuantity->text(), QStringLiteral("10"));
    QCOMPARE(h->txtUnit->text(), QStringLiteral("Nos"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// A column not locked 2 that names no stored field cannot be loaded: the
// document opens read-only, so its part is never saved over the whole.
void TstProduction::unreadableColumnOpensReadOnly()
{
    frmIPR* f = open<frmIPR>(QStringLiteral("IPR"), 5, true);
    QVERIFY(f);
    pickBill(f, QStringLiteral("1"), QStringLiteral("Table Bill"));
    QVERIFY(save(f));
    // Saved under the normal layout first; the extra column is added to the consumed grid's layout
    // afterwards, so it affects only the reopening.
    const QStringList stored = stock(5);
    c_.exec(QStringLiteral("INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, "
                           "ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) "
                           "VALUES ('IPRIGC', 8, 'Colour', 900, 'Colour', 0, 'TEXT', '25', 0, NULL, 0)"));
    frmIPR* g = open<frmIPR>(QStringLiteral("IPR"), 5, false);
    QVERIFY(g);
    QCOMPARE(env_->sink().boxes.size(), 1);
    // The message names the column, so the user can tell which part of the layout is at fault.
    QVERIFY(env_->sink().boxes.value(0).text.contains(QStringLiteral("Colour")));
    QVERIFY(g->documentReadOnly());
    QVERIFY(!g->cmdSave->isEnabled());
    env_->sink().clear();
    // A changed quantity would normally bring up the question on closing. In a read-only document
    // it must neither ask nor write.
    g->txtQuantity->setText(QStringLiteral("99"));
    // Closed without a question, nothing written.
    QVERIFY(g->close());
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(stock(5), stored);
}

void TstProduction::failedSaveKeepsNothing()
{
    frmIPR* f = open<frmIPR>(QStringLiteral("IPR"), 5, true);
    QVERIFY(f);
    pickBill(f, QStringLiteral("1"), QStringLiteral("Table Bill"));
    {
        // The last line, the offcut, produced as "IN" 2.
        saved::RefusingTrigger refuse(c_, false, 2);
        // The refusal hits a line, after which none of the tables may hold anything of the
        // document: header, extension row and lines are written together or not at all.
        QVERIFY(!save(f));
        QCOMPARE(env_->sink().boxes.size(), 1);
        for (const char* t : {"TAB_DOCHdr", "TAB_IPR", "ColVals"})
            QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0);
    }
    env_->sink().clear();
    QCOMPARE(f->txtItemName->text(), QStringLiteral("Table"));
    // The refusal ended with the block above, and the same form, its entries intact, now saves.
    // The five rows are the finished item, the offcut and three parts.
    QVERIFY(save(f));
    QCOMPARE(stock(5).size(), 5);
}

void TstProduction::automaticNumberTakenMeanwhile()
{
    frmSJV* f = open<frmSJV>(QStringLiteral("SJV"), 5, true);
    QVERIFY(f);
    // The number is shown on opening but is not yet final, as another document may be stored under
    // it before this one is saved.
    QCOMPARE(f->txtDocNo->text(), QStringLiteral("1"));
    pickBill(f, QStringLiteral("2"), QStringLiteral("Leg Bill"));
    {
        saved::NumberTakenMeanwhile other(c_, 90, QStringLiteral("1"), QStringLiteral("SJV"));
        QVERIFY(save(f));
    }
    // With 1 taken by document 90, an automatic number moves on to 2 without troubling the user. A
    // typed number in the same position is refused, as checks() shows.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT DocNo FROM TAB_DOCHdr WHERE TABSrNo = 5")).toString(), QStringLiteral("2"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstProduction::closing()
{
    // Cancel of a new one: the close question, then on No its analysis
    // values go, the lock with it.
    frmIPR* f = open<frmIPR>(QStringLiteral("IPR"), 5, true);
    QVERIFY(f);
    // Analysis values can be stored under the reserved id before the document itself is saved, so
    // giving up the document has to remove them as well.
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, Value) VALUES (5, 1, 'North')"));
    pickBill(f, QStringLiteral("1"), QStringLiteral("Table Bill"));
    QPointer<frmIPR> alive(f);
    env_->sink().clear();
    // The answer is queued before the click, because the question is asked and answered within the
    // call.
    env_->sink().answers = {MsgResult::No};
    f->cmdCancel_Click();
    QTest::qWait(20);
    QVERIFY(!alive);
    QCOMPARE(env_->sink().texts(), QStringList{"Do you want to save the changes to this document?"});
    env_->sink().clear();
    for (const char* t : {"TAB_DOCHdr", "TAB_IPR", "ColVals", "AnCatsDoc"})
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0);
    // Taking the lock succeeds only if the closed form gave it up. It is released again at once,
    // so that no lock is left behind by the test.
    QVERIFY(modData::LockTab(QStringLiteral("Bina"), QStringLiteral("IPR"), 5));
    modData::UnLockTab(QStringLiteral("Bina"), QStringLiteral("IPR"), 5);

    // Modified and closed otherwise: the question; Cancel keeps it open.
    frmIUN* g = open<frmIUN>(QStringLiteral("IUN"), 6, true);
    QVERIFY(g);
    pickBill(g, QStringLiteral("2"), QStringLiteral("Leg Bill"));
    env_->sink().answers << MsgResult::Cancel;
    // close() returns false when the form refuses the close event, so the pointer g stays valid
    // for the second attempt.
    QVERIFY(!g->close());
    QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("Do you want to save the changes to this document?")});
    env_->sink().answers << MsgResult::Yes;
    QVERIFY(g->close());
    // Yes saves before closing, which the extension row of document 6 proves.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_IUN WHERE DocID = 6")).toInt(), 1);
}

void TstProduction::stockJournalCommands()
{
    frmSJV* f = open<frmSJV>(QStringLiteral("SJV"), 5, true);
    QVERIFY(f);
    // The analysis categories of the reserved id, unsaved.
    f->cmdAnCats->click();
    QCOMPARE(anCats_.size(), 1);
    // The window is given the id reserved for the new journal, though no header with that id is
    // stored yet.
    QCOMPARE(anCats_[0].value(QStringLiteral("lnMSTID")).toInt(), 5);
    QCOMPARE(anCats_[0].value(QStringLiteral("strTXNType")).toString(), QStringLiteral("SJV"));
    QCOMPARE(anCats_[0].value(QStringLiteral("strSource")).toString(), QStringLiteral("DOC HEADER"));
    // "New..." opens a new customer and leaves the journal as it is.
    QStringList opened;
    // The opener notes the name of the list and returns. It refers to the local list, which is why
    // cleanup() takes it out again.
    modData::setNewMasterOpener([&](const QString& list, qint64) { opened << list; });
    pickBill(f, QStringLiteral("2"), QStringLiteral("Leg Bill"));
    const QStringList lines = linesOf(f->IGC->model());
    f->cmdNewParty->click();
    QCOMPARE(opened, QStringList{QStringLiteral("Customers")});
    // Lines and item are compared with what the pick left, since a new customer has no bearing on
    // the entry in progress.
    QCOMPARE(linesOf(f->IGC->model()), lines);
    QCOMPARE(f->txtItemName->text(), QStringLiteral("Leg"));
}

// Supplies main() with an application object able to show widgets. The moc output is included
// below it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstProduction)
#include "tst_production.moc"
