/*
 * Drives the fuel sale window against a seeded year database and checks both what the boxes show
 * and what lands in the tables. init() seeds the masters before a test, store() writes finished
 * invoices straight into the tables, and openNew() or open() brings up the window the way the
 * document browser does. A test then fills boxes by key, pick or setText, calls the window's
 * handlers or save(), and reads the rows back with SQL through c_. Message boxes go to
 * env_->sink(), which records them and gives the answers queued beforehand, so an answer has to be
 * queued before the click that raises the question.
 */
#include "CatalogueBuilder.h"
#include "DocNo.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "PickBox.h"
#include "RecordingHooks.h"
#include "SaveFixture.h"
#include "SignedInForms.h"
#include "SystemDb.h"
#include "frmFSP.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
namespace forms = ovik::test;
using ovik::documents::test::rowsOf;

namespace {

// Columns of the lines grid IG, counted from 1 like its rows. The charges grid IC has its own
// layout and is addressed by plain numbers, where column 2 holds the amount.
enum Col { cNarration = 1, cBatch = 2, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6 };

// Serves both as the form kind and as the document type when a window is opened, since the type
// seeded in init() carries the same text in its name and its form type.
const QString kType = QStringLiteral("FSP");

// A stored invoice with its readings row and a first line, as a save of
// code's window leaves it.
struct Stored {
    // Written to the header and to the line alike, so the quantity of this fill is found under the
    // same type as its header.
    QString code = QStringLiteral("FSP");
    // Must differ between two stored invoices: it becomes the key of the header, the key and the
    // document link of the readings row, and the document link of the line.
    qint64 id = 0;
    // A null string makes store() use the id as the number; an empty but non-null string is stored
    // as it is.
    QString no;
    QString vehicle = QStringLiteral("MH12");
    // Variants, so that average() can store an empty reading. The current reading of one invoice
    // is what a later fill of the same vehicle shows as its previous reading.
    QVariant prev = QStringLiteral("1000"), curr = QStringLiteral("1200");
    QString quantity = QStringLiteral("20");
};

// The previous fill's quantity as a number, "" for none.
QString tagText(const frmFSP* f)
{
    // No tag and a tag of 0 must stay apart: a vehicle without an earlier quantity gives "", an
    // earlier fill of 0 gives "0". savedInvoice_data has a row for both.
    const QString t = f->prevReadingTag();
    return t.isEmpty() ? QString() : Decimal::parse(t).value_or(Decimal()).toString();
}

}  // namespace

// The vehicle invoice without postings, opened as the document browser
// opens a kind, on a type of its form kind: a new year's masters and
// template, one type of the kind, the windows' entries.
class TstFrmFSP : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each data row, not once per function, so no
    // row sees the invoices or windows of the one before it. The slots ending in _data supply the
    // rows of the slot with the same name.
    void init();
    void cleanup();

    void newInvoice_data();
    void newInvoice();
    void savedInvoice_data();
    void savedInvoice();
    void tabKeys_data();
    void tabKeys();
    void charges_data();
    void charges();
    void lookUp_data();
    void lookUp();
    void lookUpOnLeavingTheBox();
    void average_data();
    void average();
    void checks_data();
    void checks();
    void enteredSavedEditedPrinted();
    void vehicles_data();
    void vehicles();
    void withoutTemplate();
    void failedSaveKeepsNothing();
    void printQuestion_data();
    void printQuestion();
    void printButton();
    void cancelOfANewInvoice();

private:
    frmFSP* openNew();
    frmFSP* open(qint64 id);
    void store(const Stored& s);
    // Fills one grid line with item 7. An empty rate leaves the rate that comes from the rate
    // table.
    void line(frmFSP* f, int row, const QString& quantity, const QString& rate);
    // Save with the print question answered; true when it went through and
    // the window closed without another message.
    bool save(frmFSP* f, MsgResult print = MsgResult::No);
};

// The order matters: openYear() provides the database that c_ works on, the type has to be there
// before it is granted, and the forms start last, on top of finished masters.
void TstFrmFSP::init()
{
    openYear();
    // The one type of the kind: no type list of the new year names it.
    ovik::test::CatalogueBuilder(c_).docType({.id = 90, .sname = QStringLiteral("FSP"), .prefixType = QStringLiteral("MANUAL"),
                                         .noType = QStringLiteral("MANUAL"), .suffixType = QStringLiteral("MANUAL"), .prefix = QStringLiteral("MM"),
                                         .suffix = QStringLiteral(""), .sep = QStringLiteral("/"), .txnType = QStringLiteral("II"),
                                         .formType = QStringLiteral("FSP"), .name = QStringLiteral("Fuel sale"),
                                         .more = {{"DocInvSign", QStringLiteral("OUT")}, {"DocAccSign", QStringLiteral("")}, {"DocNoRenumber", QStringLiteral("")},
                                                  {"DocEnable", 1}, {"DefTmplID", 1}}});
    ovik::test::CatalogueBuilder(c_).columnsLike(QStringLiteral("FSP"), QStringLiteral("PPSP"));
    // PPSP is granted beside FSP because savedInvoice() and checks() store invoices of that type
    // to see what the two types share and what they keep apart.
    QVERIFY(forms::grantDocTypes(c_, {kType, QStringLiteral("PPSP")}));
    // What the masters' windows add: customers, a price category, a
    // location, an item and its rate.
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'C', 1, 'Retail')"));
    // The two customers are opposites on purpose of the lookups: 41 has an address and price
    // category 52, 42 has neither. Changing from 41 to 42 therefore shows whether old address and
    // category text is emptied.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Asha Traders', '1 Mill Road', '', 52, 0), "
                           "(42, 'C', 'Ravi Stores', '', '', 0, 0)"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (3, 'Pump One')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol) VALUES "
                           "(7, 'Diesel', 'I', 2, 'Sales')"));
    // The rate hangs on category 52, so a line gets 92.50 per Ltr once customer 41, who belongs to
    // that category, is the buyer. The amounts expected further down rest on it, such as 20 x 92.5
    // = 1,850.00.
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 52, 'Ltr', 92.5, 'Y')"));
    // The working day is later than the dates of the stored invoices, 1 May and 1 June, so those
    // count as earlier documents when a new one is opened.
    startForms(QDate(2026, 6, 10));
}

void TstFrmFSP::cleanup()
{
    closeForms();
}

// The browser's New.
frmFSP* TstFrmFSP::openNew()
{
    // The result can be null when no window came up, so callers verify it before touching a box.
    return forms::newAsTheBrowser<frmFSP>(c_, kType, kType, QStringLiteral("Fuel sale"));
}

// The browser's Edit.
frmFSP* TstFrmFSP::open(qint64 id)
{
    return forms::editAsTheBrowser<frmFSP>(kType, kType, QStringLiteral("Fuel sale"), id);
}

void TstFrmFSP::store(const Stored& s)
{
    // The buyer is fixed at 41 with category 52, and there is no consignee and no charge template.
    // A test that needs those updates the row afterwards, as savedInvoice() does. Version 1 is
    // what a first save leaves.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, PartyID, DocPrcCatID, ConsineeID) "
                           "VALUES (?, ?, '', ?, '', '', ?, 1, 0, 41, 52, 0)"),
            {s.id, s.code, s.no.isNull() ? QString::number(s.id) : s.no, QDate(2026, 6, 1)});
    c_.exec(QStringLiteral("INSERT INTO TAB_PPSP (TABSrNo, DocID, PrevReading, CurrReading, InvTime, TransMode, VehicleNo) "
                           "VALUES (?, ?, ?, ?, '14:05:09', 'CASH', ?)"),
            {s.id, s.id, s.prev, s.curr, s.vehicle});
    // One line of item 7 at 92.5 from location 3. The default quantity of 20 gives 1,850.00, and
    // that quantity is also the divisor when a later fill works out its average.
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES (?, ?, 1, 7, 'Diesel', '', ?, 'Ltr', 92.5, 'OUT', 3, '')"),
            {s.code, s.id, s.quantity});
}

void TstFrmFSP::line(frmFSP* f, int row, const QString& quantity, const QString& rate)
{
    // The pick comes first because it brings the unit and the rate; a rate passed in is written
    // last so that it replaces the picked one. The document is marked as changed by hand, so that
    // a following save has something to store.
    forms::itemPicked(f, row, cNarration, QStringLiteral("7"), QStringLiteral("Diesel"));
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(row, cQuantity, quantity);
    if (!rate.isEmpty()) IG.setTextMatrix(row, cRate, rate);
    f->document()->setModified(true);
}

bool TstFrmFSP::save(frmFSP* f, MsgResult print)
{
    // Once this returns true the window has closed and f must not be used again. Callers that look
    // at the stored rows take docId() before saving.
    return saveAndWait(f, print);
}

void TstFrmFSP::newInvoice_data()
{
    QTest::addColumn<QString>("numbering");
    QTest::addColumn<bool>("tmpl");
    QTest::addColumn<QString>("number");  // text|enabled
    QTest::addColumn<int>("charges");
    // A type with typed numbers opens with an empty, enabled box. The numbered type takes the
    // stored invoice 5, proposes 6 and locks the box. The template brings two charge rows, and
    // without one a single blank row remains.
    QTest::newRow("typed number, the type's template") << "MANUAL" << true << "|1" << 2;
    QTest::newRow("typed number, a type without template") << "MANUAL" << false << "|1" << 1;
    QTest::newRow("numbered, another one stored") << "AUTO" << true << "6|0" << 2;
}

void TstFrmFSP::newInvoice()
{
    QFETCH(QString, numbering);
    QFETCH(bool, tmpl);
    // The type gets a default location and account as well, so the empty location box checked
    // below shows that a new invoice does not take up the type's default location.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = ?, DefTmplID = ?, DefLocID = 3, DefAccID = 1 WHERE DocSName = 'FSP'"),
            {numbering, tmpl ? 1 : 0});
    // Has to be stored before the window opens, because the next number is worked out on opening:
    // 5 is taken, so 6 follows.
    store({.id = 5, .no = QStringLiteral("5")});
    frmFSP* f = openNew();
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frmFSP"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to Fuel sale ..."));
    QCOMPARE(f->lblDocCaption->text(), QStringLiteral("Fuel sale"));
    QFETCH(QString, number);
    QCOMPARE(f->txtInvNo->text() + u'|' + QString::number(f->txtInvNo->isEnabled()), number);
    // The empty line of the layout and the four the opening adds; nothing proposed.
    QCOMPARE(f->IG->model().Rows(), 5);
    // A new document carries version 1 already before its first save; reopening a stored version 1
    // gives 2, as savedInvoice() checks.
    QCOMPARE(f->document()->header().version, 1);
    // The casts bring the pick boxes to the common base, since a braced list in a range-for needs
    // one element type.
    for (QLineEdit* e : {static_cast<QLineEdit*>(f->txtPartyName), f->txtPartyAddress, f->txtConsinee,
                         static_cast<QLineEdit*>(f->txtPriceCat), static_cast<QLineEdit*>(f->txtLocation),
                         f->txtVechicleNo, f->txtCurrReading, static_cast<QLineEdit*>(f->txtTransMode),
                         f->txtPrevReading, f->txtAverage})
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    QCOMPARE(f->txtLocation->Tag(), QString());
    QFETCH(int, charges);
    const ItemGridModel& IC = f->IC->model();
    QCOMPARE(IC.Rows(), charges);
    QCOMPARE(f->txtChargeTmpl->text(), tmpl ? QStringLiteral("Standard") : QString());
    if (!tmpl) QCOMPARE(IC.CellTag(1, 1), QString());

    // The window: three tabs over the customer's page, the vehicle row and
    // the lines' frame; no header account, total or New Item.
    QCOMPARE(f->TabHead->count(), 3);
    QCOMPARE(f->TabHead->tabText(1), QStringLiteral("Consinee Details"));
    // isVisibleTo() tells whether a widget would show if the window did, so a widget counts as
    // hidden when it or a parent inside the window is hidden, whatever the state of the window on
    // screen.
    QVERIFY(f->frHead[0]->isVisibleTo(f) && !f->frHead[1]->isVisibleTo(f));
    QCOMPARE(f->txtVechicleNo->parentWidget(), f->frHead1);
    QCOMPARE(f->txtInvTime->parentWidget(), f->frHead1);
    QVERIFY(f->frHead1->isVisibleTo(f));
    QVERIFY(f->IG->parentWidget() == f->Frame2 && f->txtPrevReading->parentWidget() == f->Frame2 &&
            f->txtChargeTmpl->parentWidget() == f->Frame2);
    QVERIFY(!f->txtDocNo->isVisibleTo(f) && f->txtInvNo->isVisibleTo(f));
    for (QWidget* hidden : {static_cast<QWidget*>(f->txtHeaderAccount), static_cast<QWidget*>(f->txtGrandTotal),
                            static_cast<QWidget*>(f->cmdNewItem), static_cast<QWidget*>(f->txtPTerms)})
        QVERIFY2(!hidden->isVisibleTo(f), qPrintable(hidden->objectName()));
    // Only labels that show are gathered. A label that exists but sits on a hidden tab page or
    // frame is missing from the list and fails the check.
    QStringList labels;
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->isVisibleTo(f)) labels << l->text();
    for (const char* l : {"Invoice No", "Invoice Date", "Delivery Address", "Vehicle No.", "Current Reading",
                          "Transaction Mode", "Invoice Time", "Previous Reading", "Average"})
        QVERIFY2(labels.contains(QString::fromLatin1(l)), l);
    QCOMPARE(f->cmdPrint->isVisibleTo(f), true);
    QCOMPARE(f->cmdAnCats->text(), QStringLiteral("Set &Analysis Categories"));
    QCOMPARE(f->IG->model().RowHeightMin(), 400);
    QCOMPARE(IC.RowHeightMin(), 300);
    // Set Analysis Categories does nothing here.
    QTest::mouseClick(f->cmdAnCats, Qt::LeftButton);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmFSP::savedInvoice_data()
{
    QTest::addColumn<QString>("before");  // the vehicle's other fill: none, "FSP 20", "FSP 0", "PPSP 20"
    QTest::addColumn<QString>("readings");  // previous|tag|average
    // The stored invoice has a previous reading of 1000 in its own row, yet the box is empty here:
    // opening looks the reading up from the vehicle's earlier fill instead of showing the saved
    // one.
    QTest::newRow("no other fill") << "none" << "||";
    // The earlier fill ended at 1000 and this invoice at 1200, with 20 filled before: (1200 -
    // 1000) / 20 = 10. With a fill of 0 the tag reads 0 and there is no average, as nothing can be
    // divided by it.
    QTest::newRow("a fill of 20 before") << "FSP 20" << "1000|20|10";
    QTest::newRow("a fill of 0 before") << "FSP 0" << "1000|0|";
    // Its lines are under another type: no quantity found under this one.
    QTest::newRow("a vehicle invoice before") << "PPSP 20" << "1000||";
}

void TstFrmFSP::savedInvoice()
{
    QFETCH(QString, before);
    // The earlier fill is dated a month before the stored invoice and shares its vehicle MH12,
    // which is what links the two. The row text splits at the blank: "PPSP 20" gives the type PPSP
    // and the quantity 20.
    if (before != u"none") {
        const QString code = before.section(u' ', 0, 0);
        c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocDate, "
                               "Version, PartyID) VALUES (8, ?, '', '8', '', ?, 1, 41)"),
                {code, QDate(2026, 5, 1)});
        c_.exec(QStringLiteral("INSERT INTO TAB_PPSP (TABSrNo, DocID, CurrReading, VehicleNo) VALUES (8, 8, '1000', 'MH12')"));
        c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Quantity, Unit, Rate) "
                               "VALUES (?, 8, 1, 7, 'Diesel', ?, 'Ltr', 90)"),
                {code, before.section(u' ', 1).toInt()});
    }
    store({.id = 20, .no = QStringLiteral("4")});
    // Adds what store() leaves out, so that the consignee and the charge template have something
    // to show.
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET ConsineeID = 42, ChargeTmplID = 1 WHERE TABSrNo = 20"));
    frmFSP* f = open(20);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->windowTitle(), QStringLiteral("Editing record to Fuel sale ..."));
    QCOMPARE(f->txtInvNo->text(), QStringLiteral("4"));
    QVERIFY(f->txtInvNo->isEnabled());
    QCOMPARE(f->txtInvDate->date(), QDate(2026, 6, 1));
    QCOMPARE(f->txtPartyName->Tag() + u'|' + f->txtPartyName->text() + u'|' + f->txtPartyAddress->text(),
             QStringLiteral("41|Asha Traders|1 Mill Road"));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("Ravi Stores"));
    QCOMPARE(f->txtPriceCat->Tag() + u'|' + f->txtPriceCat->text(), QStringLiteral("52|Retail"));
    QCOMPARE(f->txtLocation->Tag() + u'|' + f->txtLocation->text(), QStringLiteral("3|Pump One"));
    QCOMPARE(f->txtVechicleNo->text() + u'|' + f->txtCurrReading->text() + u'|' + f->txtTransMode->text(),
             QStringLiteral("MH12|1200|CASH"));
    QCOMPARE(f->txtInvTime->time(), QTime(14, 5, 9));
    QCOMPARE(f->txtChargeTmpl->Tag() + u'|' + f->txtChargeTmpl->text(), QStringLiteral("1|Standard"));
    QCOMPARE(f->IG->model().TextMatrix(1, cAmount), QStringLiteral("1,850.00"));
    // Row 2 of the charges is the grand total, here equal to the single line of 1,850.00.
    QCOMPARE(f->IC->model().TextMatrix(2, 2), QStringLiteral("1,850.00"));
    // The stored version is 1; opening for edit raises it in memory, and the next save writes the
    // raised number.
    QCOMPARE(f->document()->header().version, 2);
    QFETCH(QString, readings);
    QCOMPARE(f->txtPrevReading->text() + u'|' + tagText(f) + u'|' + f->txtAverage->text(), readings);
}

void TstFrmFSP::tabKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // Tabs are counted from 1 in these rows and turned into indexes by the test. The arrow keys
    // wrap at both ends: right of the third is the first, left of the first is the third. Ctrl+4
    // has no tab to go to and must leave tab and focus alone.
    QTest::newRow("Ctrl+2") << 1 << int(Qt::Key_2) << 2;
    QTest::newRow("Ctrl+4 selects nothing") << 2 << int(Qt::Key_4) << 2;
    QTest::newRow("Ctrl+Right on the third") << 3 << int(Qt::Key_Right) << 1;
    QTest::newRow("Ctrl+Left on the first") << 1 << int(Qt::Key_Left) << 3;
}

void TstFrmFSP::tabKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    frmFSP* f = openNew();
    QVERIFY(f);
    // Focus is reported only for the active window, so the checks on the focus widget need the
    // window to be active first.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->TabHead->setCurrentIndex(from - 1);
    // The key is sent to an edit box and not to the tab strip. Ctrl+Left and Ctrl+Right move by
    // words inside a line edit, so the window has to take them before the box does.
    f->txtVechicleNo->setFocus();
    QTest::keyClick(f->txtVechicleNo, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(f->TabHead->currentIndex() + 1, to);
    QVERIFY(f->frHead[to - 1]->isVisibleTo(f));
    for (int i = 0; i < 3; ++i)
        if (i != to - 1) QVERIFY(!f->frHead[i]->isVisibleTo(f));
    // The strip takes the focus after a key that selects a tab.
    if (key != Qt::Key_4) QCOMPARE(QApplication::focusWidget(), f->TabHead);
    else QCOMPARE(QApplication::focusWidget(), f->txtVechicleNo);
}

void TstFrmFSP::charges_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("digits");     // the grand total's rounding digits
    QTest::addColumn<QString>("tags");   // per row: register tag, account, rate lock, amount lock
    QTest::addColumn<QString>("total");  // the grand total of 1,000.40 on the lines
    // A register tag reads as register column, #, rounding target and digits in brackets:
    // "Sales#N(0)" is column Sales with target N and 0 digits, and a row without a target gives
    // "Sales#(0)". A stock-in type takes the purchase column, a stock-out type the sales column.
    QTest::newRow("stock in: the purchase column") << "IN" << "" << 2 << "Purchase#(2),0,2,2;Purchase#N(2),0,0,0"
                                                   << "1,000.40";
    QTest::newRow("stock out: the sales column, rounded") << "OUT" << "" << 0 << "Sales#(0),0,2,2;Sales#N(0),0,0,0"
                                                          << "1,000.00";
    // Without a register column the whole tag is empty, and the rounding that travels in it is
    // lost too. The total stays 1,000.40 although the template asks for 0 digits.
    QTest::newRow("no register column: unrounded") << "OUT" << "null column" << 0 << ",0,2,2;,0,0,0" << "1,000.40";
    QTest::newRow("one row: both cells locked") << "OUT" << "one row" << 2 << "Sales#(2),0,2,2" << "";
}

// The template's rows keep their register column and rounding, no account.
void TstFrmFSP::charges()
{
    QFETCH(QString, sign);
    QFETCH(QString, setup);
    QFETCH(int, digits);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocInvSign = ? WHERE DocSName = 'FSP'"), {sign});
    // Account 5 is put on the template rows so that the 0 expected in the grid proves it is not
    // carried over. Row 2 alone gets the rounding target, since it is the grand total.
    c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowSAccID = 5, RowPAccID = 5, RowRoundOffValue = ?, RowRoundOffTo = "
                           "CASE WHEN RowSrNo = 2 THEN 'N' ELSE '' END, RowMethod = 'OTHER' WHERE TmplID = 1"),
            {digits});
    if (setup == u"null column") c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowSRCol = NULL WHERE TmplID = 1"));
    if (setup == u"one row") c_.exec(QStringLiteral("DELETE FROM ChargeTmpls WHERE TmplID = 1 AND RowSrNo = 2"));
    frmFSP* f = openNew();
    QVERIFY(f);
    const ItemGridModel& IC = f->IC->model();
    QStringList shown;
    for (int r = 1; r <= IC.Rows(); ++r)
        shown << QStringList{IC.CellTag(r, 2), QString::number(IC.RowData(r)), QString::number(IC.CellLock(r, 1)),
                             QString::number(IC.CellLock(r, 2))}
                     .join(u',');
    QFETCH(QString, tags);
    QCOMPARE(shown.join(u';'), tags);
    QCOMPARE(IC.ColAlignment(0), 0);
    QCOMPARE(IC.ColAlignment(2), 6);
    QFETCH(QString, total);
    // With a single row there is no grand total row to read, so the row ends with the tags and
    // locks.
    if (total.isEmpty()) return;
    // The cells are written straight into the model, which does not amount to leaving the row. The
    // two handlers are called as for a move from row 1 to row 2, and the charges follow: 1 x
    // 1000.4 gives 1,000.40, or 1,000.00 when rounded by N(0).
    f->IG->model().setTextMatrix(1, cNarration, QStringLiteral("Diesel"));
    f->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("1"));
    f->IG->model().setTextMatrix(1, cRate, QStringLiteral("1000.4"));
    f->IG_BeforeRowChanged(1);
    f->IG_RowChanged(2);
    QCOMPARE(IC.TextMatrix(2, 2), total);
}

void TstFrmFSP::lookUp_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("number");
    // party tag|name|address|category tag|text|consignee|previous|its tag|average
    QTest::addColumn<QString>("boxes");
    // A blank number empties the consignee as well. In the other rows the consignee stays, because
    // a vehicle brings a buyer with address and category but no consignee.
    QTest::newRow("blank: emptied, the category's name too") << "" << " " << "||||||||";
    // Typed in lower case and still matched with MH12. The 1200 and 20 are the current reading and
    // quantity of invoice 10; the average keeps its old text, since the lookup does not work it
    // out anew for a vehicle with an earlier fill.
    QTest::newRow("owned") << "owner 41" << "mh12" << "41|Asha Traders|1 Mill Road|52|Retail|Old cons|1200|20|old";
    // No address or category: their boxes emptied.
    QTest::newRow("owned, nothing but a name") << "owner 42" << "MH12" << "42|Ravi Stores||||Old cons|1200|20|old";
    QTest::newRow("owner gone: the type's default") << "owner 99, default 42" << "MH12"
                                                    << "42|Ravi Stores||||Old cons|1200|20|old";
    // KA01 has no earlier fill, so previous reading, tag and average are emptied; text left from
    // another vehicle would otherwise pass for its own.
    QTest::newRow("unknown: the type's default") << "default 42" << "KA01" << "42|Ravi Stores||||Old cons|||";
    // Not the first party by name, which may be a supplier: the invoice's own.
    QTest::newRow("unknown, no default: the buyer kept") << "" << "KA01"
                                                          << "41|Asha Traders|1 Mill Road|9|Seeded cat|Old cons|||";
}

// SetFlds on a saved invoice (the type's default party counts there too)
// whose boxes hold what was shown before.
void TstFrmFSP::lookUp()
{
    QFETCH(QString, setup);
    QFETCH(QString, number);
    // The setup is a list such as "owner 99, default 42": the word chooses between a vehicle row
    // for MH12 and the type's default party, the number is the party id. Owner 99 is not among the
    // seeded parties.
    for (const QString& part : setup.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const qint64 id = part.section(u' ', 1).toLongLong();
        if (part.startsWith(u"owner"))
            c_.exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (1, 'MH12', ?)"), {id});
        else
            c_.exec(QStringLiteral("UPDATE DOCMST SET DefPartyID = ? WHERE DocSName = 'FSP'"), {id});
    }
    // Invoice 10 is the fill that a lookup of MH12 finds. Invoice 30 is the one opened, on another
    // vehicle, so what it shows at first does not come from MH12.
    store({.id = 10, .curr = QStringLiteral("1200"), .quantity = QStringLiteral("20")});
    store({.id = 30, .vehicle = QStringLiteral("OTHER")});
    frmFSP* f = open(30);
    QVERIFY(f);
    DocumentHeader& h = f->document()->header();
    // Marker values go in after opening, so that a box which was kept can be told from one that
    // was emptied or refilled. Name and category are set in the header, from which SetFlds() shows
    // them in the boxes.
    h.consineeName = QStringLiteral("Old cons");
    h.priceCat = {QStringLiteral("9"), QStringLiteral("Seeded cat")};
    f->txtPrevReading->setText(QStringLiteral("old"));
    f->txtAverage->setText(QStringLiteral("old"));
    f->txtVechicleNo->setText(number);
    f->SetFlds();
    QFETCH(QString, boxes);
    QCOMPARE(QStringList({f->txtPartyName->Tag(), f->txtPartyName->text(), f->txtPartyAddress->text(),
                          f->txtPriceCat->Tag(), f->txtPriceCat->text(), f->txtConsinee->text(),
                          f->txtPrevReading->text(), tagText(f), f->txtAverage->text()})
                 .join(u'|'),
             boxes);
    // The box keeps the number as typed.
    QCOMPARE(f->txtVechicleNo->text(), number);
}

// Leaving the vehicle box of a saved invoice looks the number up as typed.
void TstFrmFSP::lookUpOnLeavingTheBox()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (1, 'MH12', 42)"));
    store({.id = 30, .vehicle = QStringLiteral("OTHER")});
    frmFSP* f = open(30);
    QVERIFY(f);
    // The lookup hangs on a real change of focus here, not on a direct call, and that needs an
    // active window.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->txtVechicleNo->setFocus();
    // The box still holds OTHER from the stored invoice; without clearing it the typed text would
    // be added to that number.
    f->txtVechicleNo->clear();
    QTest::keyClicks(f->txtVechicleNo, QStringLiteral("mh12"));
    f->txtCurrReading->setFocus();
    QCOMPARE(f->txtVechicleNo->text(), QStringLiteral("mh12"));
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Ravi Stores"));
    // The reading box: digits and one point.
    f->txtCurrReading->clear();
    // The second point and the letter are refused one by one while the digits around them go in,
    // so 1.2.3a ends as 1.23.
    QTest::keyClicks(f->txtCurrReading, QStringLiteral("1.2.3a"));
    QCOMPARE(f->txtCurrReading->text(), QStringLiteral("1.23"));
}

void TstFrmFSP::average_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("average");  // "-": the box keeps its text
    // Distance since the earlier fill over the quantity of that fill: (1500 - 1200) / 20 = 15. A
    // lower current reading is not refused and gives a negative result, (1100 - 1200) / 20 = -5. A
    // previous reading that is empty or 0, or a quantity of 0 or less, gives no average.
    QTest::newRow("the reading per unit of the fill before") << "1500" << "1200" << "20" << "15";
    QTest::newRow("a third, fifteen digits") << "1201" << "1200" << "3" << "0.333333333333333";
    QTest::newRow("current below the previous") << "1100" << "1200" << "20" << "-5";
    QTest::newRow("previous 0") << "1500" << "0" << "20" << "-";
    QTest::newRow("previous empty") << "1500" << "" << "20" << "-";
    QTest::newRow("quantity 0") << "1500" << "1200" << "0" << "-";
    QTest::newRow("quantity negative") << "1500" << "1200" << "-2" << "-";
}

// The rule, and the window's refresh as the reading box is left and a line.
void TstFrmFSP::average()
{
    QFETCH(QString, current);
    QFETCH(QString, previous);
    QFETCH(QString, quantity);
    QFETCH(QString, average);
    // fillAverage() returns no value where the rule does not apply, and "-" stands for that in the
    // rows.
    QCOMPARE(MeterSale::fillAverage(current, previous, quantity).value_or(QStringLiteral("-")), average);

    // The previous reading and quantity of the row become the current reading and quantity of an
    // earlier fill of MH12, so the window has to find them by itself. An empty reading is passed
    // as empty text.
    store({.id = 10, .curr = previous.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(previous), .quantity = quantity});
    frmFSP* f = openNew();
    QVERIFY(f);
    f->txtVechicleNo->setText(QStringLiteral("MH12"));
    f->SetFlds();
    // Set after SetFlds(), which may empty the average box. If it still reads "kept" later on, the
    // refresh had no result and left the box alone.
    f->txtAverage->setText(QStringLiteral("kept"));
    f->txtCurrReading->setText(current);
    f->txtCurrReading_LostFocus();
    QCOMPARE(f->txtAverage->text(), average == u"-" ? QStringLiteral("kept") : average);
    f->IG_RowChanged(2);
    QCOMPARE(f->txtAverage->text(), average == u"-" ? QStringLiteral("kept") : average);
}

void TstFrmFSP::checks_data()
{
    QTest::addColumn<QString>("stored");  // type and number of the other invoice
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("message");  // "": saved
    // Numbers are unique within a type: 7 is refused beside another FSP 7 and accepted beside a
    // PPSP 7.
    QTest::newRow("the number taken in the type") << "FSP 7" << "7" << "41" << "This Item already exists.";
    QTest::newRow("the number of another type") << "PPSP 7" << "7" << "41" << "";
    QTest::newRow("no party") << "" << "7" << "" << "This field can not be empty.";
    QTest::newRow("no number") << "" << "" << "41" << "This field can not be empty.";
    // The duplicate check runs first and meets the other empty number.
    QTest::newRow("two empty numbers") << "FSP " << "" << "" << "This Item already exists.";
}

void TstFrmFSP::checks()
{
    QFETCH(QString, stored);
    if (!stored.isEmpty())
        c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocDate, "
                               "Version) VALUES (90, ?, '', ?, '', ?, 1)"),
                {stored.section(u' ', 0, 0), stored.section(u' ', 1), QDate(2026, 6, 1)});
    frmFSP* f = openNew();
    QVERIFY(f);
    const qint64 id = f->docId();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QFETCH(QString, party);
    if (!party.isEmpty()) pick(f->txtPartyName, party, QStringLiteral("Asha Traders"));
    QFETCH(QString, number);
    // The extra x must be refused by the number box; the later comparison of the box or the stored
    // number with the plain number would fail if it got in.
    QTest::keyClicks(f->txtInvNo, number + QStringLiteral("x"));
    line(f, 1, QStringLiteral("1"), QString());
    QFETCH(QString, message);
    if (message.isEmpty()) {
        QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
        // Its own number again on the next save.
        frmFSP* g = open(id);
        QVERIFY(g);
        g->document()->setModified(true);
        QVERIFY2(save(g), qPrintable(env_->sink().boxes.value(0).text));
        QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocNo, Version FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}),
                 QStringList{"7|2"});
        return;
    }
    QVERIFY(!save(f));
    QCOMPARE(env_->sink().texts(), QStringList{message});
    if (message == u"This Item already exists.") {
        QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Dulicate Entry."));
        QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
        QCOMPARE(QApplication::focusWidget(), f->txtInvNo);
    } else {
        // A refused save puts the focus on the box that has to be filled. The cast gives both
        // branches of the conditional one pointer type.
        QCOMPARE(QApplication::focusWidget(), party.isEmpty() ? static_cast<QWidget*>(f->txtPartyName) : f->txtInvNo);
    }
    QCOMPARE(f->txtInvNo->text(), number);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}).toInt(), 0);
}

// A new invoice as a user enters it, saved, opened and edited, saved again
// and printed: the header, the readings row, the vehicle, the lines and
// charges, no postings.
void TstFrmFSP::enteredSavedEditedPrinted()
{
    // Staging for print writes through the reports connection, which cnReports() reads further
    // down, so it is opened before the first save.
    SystemDb::openReportsConnection();
    // <P0> is the place for the document id: the printer receives {DocID}= followed by the id as
    // its selection.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 4, DocRPTPrmName = '{DocID}=<P0>' WHERE DocSName = 'FSP'"));
    ovik::test::RecordingPrinter printer;
    setDocumentPrinter(&printer);
    frmFSP* f = openNew();
    QVERIFY(f);
    const qint64 id = f->docId();
    QTest::keyClicks(f->txtInvNo, QStringLiteral("7"));
    // The blanks around it are dropped and the letters raised, but the inner blank stays: the
    // tables get MH 12.
    QTest::keyClicks(f->txtVechicleNo, QStringLiteral(" mh 12 "));
    f->txtVechicleNo_Validate();  // a vehicle new to the system: no buyer until one is picked
    QCOMPARE(f->txtPartyName->text(), QString());
    // The buyer has to be picked before the line is entered, because the rate of 92.50 depends on
    // the price category this customer brings.
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Asha Traders"));
    QTest::keyClicks(f->txtCurrReading, QStringLiteral("1500"));
    pick(f->txtTransMode, QStringLiteral("CASH"), QStringLiteral("CASH"));
    pick(f->txtLocation, QStringLiteral("3"), QStringLiteral("Pump One"));
    f->TabHead->setCurrentIndex(1);
    pick(f->txtConsinee, QStringLiteral("42"), QStringLiteral("Ravi Stores"));
    pick(f->txtChargeTmpl, QStringLiteral("1"), QStringLiteral("Standard"));
    line(f, 1, QStringLiteral("1,250.000"), QString());
    QCOMPARE(f->IG->model().TextMatrix(1, cUnit) + u'|' + f->IG->model().TextMatrix(1, cRate), QStringLiteral("Ltr|92.50"));
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));

    // The number is stored as typed, without the type's prefix MM or its separator. The header
    // account is NULL, as the window has no such box in view.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, Version, ChargeTmplID, "
                                       "CASE WHEN ACCID IS NULL THEN 'NULL' ELSE 'set' END, PartyID, DocPrcCatID, "
                                       "ConsineeID, ConsineeName, Destination FROM TAB_DOCHdr WHERE TABSrNo = ?"),
                    {id}),
             QStringList{"|7|||1|1|NULL|41|52|42||"});
    const QString readings = QStringLiteral("SELECT PrevReading, CurrReading, TransMode, VehicleNo, "
                                            "CASE WHEN Location IS NULL THEN 'NULL' ELSE Location END FROM TAB_PPSP "
                                            "WHERE DocID = ?");
    // The previous reading is empty because the vehicle has no earlier fill. The picked location
    // is not written to the readings row, where it stays NULL; it goes to the line as LocID 3.
    QCOMPARE(rowsOf(c_, readings, {id}), QStringList{"|1500|CASH|MH 12|NULL"});
    // Saving puts an unknown vehicle on file with the buyer as its owner.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TabSrNo, VehicleNo, OwnerID FROM TAB_Vehicles")), QStringList{"1|MH 12|41"});
    const QString lines = QStringLiteral("SELECT SrNo, ItemID, Quantity, Unit, Rate, InvSign, LocID FROM ColVals "
                                         "WHERE DocID = ? ORDER BY SrNo");
    QCOMPARE(rowsOf(c_, lines, {id}), QStringList{"1|7|1250|Ltr|92.5|OUT|3"});
    const QString charges = QStringLiteral("SELECT RowSrNo, RowType, ChargeValue, RegColName, RegSign, RoundOff, "
                                           "WChargeValue FROM DocCharges WHERE DocID = ? ORDER BY RowSrNo");
    // 1,250 at 92.5 is 115,625, the same in both rows since there is nothing to round off. The tag
    // is split up again on saving, with the register column and the rounding in columns of their
    // own.
    QCOMPARE(rowsOf(c_, charges, {id}),
             (QStringList{"1|COLUMNTOTAL|115625|Sales|S|(0)|Rs. One lakh fifteen thousand six hundred twenty five Only",
                          "2|GRANDTOTAL|115625|Sales|S|N(1)|Rs. One lakh fifteen thousand six hundred twenty five Only"}));

    // Opened again: the vehicle changed to one new to the system, a second line.
    for (int pass = 0; pass < 2; ++pass) {
        frmFSP* g = open(id);
        QVERIFY(g);
        QCOMPARE(g->txtInvNo->text(), QStringLiteral("7"));
        QCOMPARE(g->txtConsinee->text(), QStringLiteral("Ravi Stores"));
        g->txtVechicleNo->setText(QStringLiteral("KA01"));
        g->txtVechicleNo_Validate();
        line(g, 2, QString::number(10 + pass), QString());
        QVERIFY2(save(g), qPrintable(env_->sink().boxes.value(0).text));
    }
    QCOMPARE(rowsOf(c_, readings, {id}), QStringList{"|1500|CASH|KA01|NULL"});
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT VehicleNo, OwnerID FROM TAB_Vehicles ORDER BY TabSrNo")),
             (QStringList{"MH 12|41", "KA01|41"}));
    QCOMPARE(rowsOf(c_, lines, {id}), (QStringList{"1|7|1250|Ltr|92.5|OUT|3", "2|7|11|Ltr|92.5|OUT|3"}));
    // 1,250 + 11 = 1,261 at 92.5 is 116,642.50. The column total keeps the half and the grand
    // total is rounded to 116,643.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT ChargeValue FROM DocCharges WHERE DocID = ? ORDER BY RowSrNo"), {id}),
             (QStringList{"116642.5", "116643"}));
    // Version 1 from the first save, raised by one in each of the two edits.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), QStringList{"3"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_PPSP WHERE DocID = ?"), {id}).toInt(), 1);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCPST")).toInt(), 0);

    // Print: the question answered Yes stages the invoice, the type's format printed, closed.
    frmFSP* g = open(id);
    QVERIFY(g);
    // The guarded pointer turns null when the window is deleted, so closing can be awaited without
    // touching a dead object.
    QPointer<frmFSP> alive(g);
    env_->sink().answers = {MsgResult::Yes};
    QTest::mouseClick(g->cmdPrint, Qt::LeftButton);
    // The result is held back until the printer is unset, because QVERIFY leaves the function on
    // failure and the recorder is a local object.
    const bool closed = forms::closedSoon(alive);
    setDocumentPrinter(nullptr);
    QVERIFY(closed);
    QCOMPARE(env_->sink().texts(), QStringList{"Do You want to take a print?"});
    QCOMPARE(cnReports().scalar(QStringLiteral("SELECT COUNT(*) FROM DocHeader WHERE DocID = ?"), {QString::number(id)}).toInt(),
             1);
    QCOMPARE(cnReports().scalar(QStringLiteral("SELECT COUNT(*) FROM DocDetail")).toInt(), 2);
    QCOMPARE(printer.printed.size(), 1);
    QCOMPARE(printer.printed[0].rptId, 4);
    QCOMPARE(printer.printed[0].selection, QStringLiteral("{DocID}=%1").arg(id));
}

void TstFrmFSP::vehicles_data()
{
    QTest::addColumn<QString>("onFile");  // vehicles already kept: number:owner, ...
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");    // the vehicles after the save
    QTest::newRow("the first vehicle") << "" << "mh12" << "1|MH12|41";
    // The parts of a vehicle on file are row id, number and owner: 5:MH12:42. After the save row 5
    // still holds MH12 but belongs to buyer 41, and no second row was added.
    QTest::newRow("a known number, re-owned") << "5:MH12:42" << " mh12" << "5|MH12|41";
    QTest::newRow("blank: no vehicle") << "" << "" << "";
}

void TstFrmFSP::vehicles()
{
    QFETCH(QString, onFile);
    for (const QString& v : onFile.split(u',', Qt::SkipEmptyParts))
        c_.exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (?, ?, ?)"),
                {v.section(u':', 0, 0).toInt(), v.section(u':', 1, 1), v.section(u':', 2, 2).toInt()});
    frmFSP* f = openNew();
    QVERIFY(f);
    QFETCH(QString, typed);
    // setText() does not leave the box, so no lookup brings in the owner on file. The buyer is the
    // one picked next, and the save makes that buyer the owner.
    f->txtVechicleNo->setText(typed);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    f->txtInvNo->setText(QStringLiteral("3"));
    line(f, 1, QStringLiteral("1"), QString());
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    QFETCH(QString, kept);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TabSrNo, VehicleNo, OwnerID FROM TAB_Vehicles")).join(u';'), kept);
}

// No template: saved with template 0 and no charge rows.
void TstFrmFSP::withoutTemplate()
{
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefTmplID = 0 WHERE DocSName = 'FSP'"));
    frmFSP* f = openNew();
    QVERIFY(f);
    const qint64 id = f->docId();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    f->txtInvNo->setText(QStringLiteral("3"));
    line(f, 1, QStringLiteral("2"), QString());
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT ChargeTmplID FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), QStringList{"0"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocCharges")).toInt(), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = ?"), {id}).toInt(), 1);
}

// A line refused part-way: nothing kept, the window open with its entries;
// the next Save goes through.
void TstFrmFSP::failedSaveKeepsNothing()
{
    frmFSP* f = openNew();
    QVERIFY(f);
    f->txtVechicleNo->setText(QStringLiteral("KA09"));
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    f->txtInvNo->setText(QStringLiteral("3"));
    line(f, 1, QStringLiteral("1"), QString());
    line(f, 2, QStringLiteral("2"), QString());
    {
        // Refuses the second line when the header and the first line are already under way, so the
        // empty tables below prove that the whole save is undone. The refusal ends with the block,
        // which lets the later save pass.
        ovik::documents::test::RefusingTrigger refuse(c_, false, 2);
        // A Yes is waiting, but the print question may come only after a completed save, so it
        // must not be asked here.
        env_->sink().answers = {MsgResult::Yes};
        f->cmdSave_Click();
        // Lets pending events run, so that a close that was merely put off would show up in the
        // next check.
        QTest::qWait(20);
        QVERIFY(f->isVisible());
    }
    QVERIFY(!env_->sink().texts().contains(QStringLiteral("Do You want to take a print?")));
    QVERIFY(!env_->sink().boxes.isEmpty());
    // The messages of the refused save are dropped, since save() counts a message other than the
    // print question as a failure.
    env_->sink().boxes.clear();
    for (const char* t : {"TAB_DOCHdr", "TAB_PPSP", "TAB_Vehicles", "ColVals", "DocCharges"})
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0);
    QCOMPARE(f->txtInvNo->text(), QStringLiteral("3"));
    QVERIFY(save(f));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals")).toInt(), 2);
    // The retry files KA09 once; a vehicle left behind by the refused save would have been caught
    // by the zero counts above.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Vehicles")).toInt(), 1);
}

void TstFrmFSP::printQuestion_data()
{
    QTest::addColumn<MsgResult>("answer");
    QTest::newRow("no") << MsgResult::No;
    QTest::newRow("yes") << MsgResult::Yes;
}

// The question after the commit, no icon; Yes stages the invoice with the
// average and the location as shown.
void TstFrmFSP::printQuestion()
{
    QFETCH(MsgResult, answer);
    SystemDb::openReportsConnection();
    store({.id = 10, .curr = QStringLiteral("1200"), .quantity = QStringLiteral("20")});
    frmFSP* f = openNew();
    QVERIFY(f);
    const qint64 id = f->docId();
    f->txtVechicleNo->setText(QStringLiteral("MH12"));
    f->SetFlds();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    f->txtCurrReading->setText(QStringLiteral("1500"));
    // Works out the average from the earlier fill: (1500 - 1200) / 20 = 15. The 4 on the new
    // invoice's own line plays no part, it would be the divisor for the fill after this one.
    f->txtCurrReading_LostFocus();
    f->txtInvNo->setText(QStringLiteral("3"));
    pick(f->txtLocation, QStringLiteral("3"), QStringLiteral("Pump One"));
    line(f, 1, QStringLiteral("4"), QString());
    QPointer<frmFSP> alive(f);
    env_->sink().answers = {answer};
    f->cmdSave_Click();
    QVERIFY(forms::closedSoon(alive));
    QCOMPARE(env_->sink().texts(), QStringList{"Do You want to take a print?"});
    QCOMPARE(env_->sink().boxes[0].buttons, MsgButtons::YesNo);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::None);
    const QStringList staged = rowsOf(cnReports(), QStringLiteral("SELECT DocID, PrevReading, CurrReading, VehicleNo, "
                                                                  "Average, Location FROM DocHeader"));
    // The staged header carries the average and the location's name, taken from the window. With
    // No the reports table stays empty, although the invoice itself has been saved.
    if (answer == MsgResult::No) QCOMPARE(staged, QStringList());
    else QCOMPARE(staged, QStringList{QStringLiteral("%1|1200|1500|MH12|15|Pump One").arg(id)});
}

// Print on a refused save prints nothing and keeps the window open.
void TstFrmFSP::printButton()
{
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 4 WHERE DocSName = 'FSP'"));
    ovik::test::RecordingPrinter printer;
    setDocumentPrinter(&printer);
    frmFSP* f = openNew();
    QVERIFY(f);
    QPointer<frmFSP> alive(f);
    // Buyer and number are both left out, yet a single message is expected: checking stops at the
    // first empty field.
    line(f, 1, QStringLiteral("1"), QString());
    QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
    QTest::qWait(20);
    setDocumentPrinter(nullptr);
    QVERIFY(alive && alive->isVisible());
    QVERIFY(printer.printed.isEmpty());
    QCOMPARE(env_->sink().texts(), QStringList{"This field can not be empty."});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
}

// Cancel of a new invoice drops the analysis values it was given.
void TstFrmFSP::cancelOfANewInvoice()
{
    frmFSP* f = openNew();
    QVERIFY(f);
    const qint64 id = f->docId();
    // Analysis values are kept under the document id, which a new invoice has before it is saved.
    // Cancel has to remove them, or they would stay behind for a document that was never stored.
    addAnalysisValue(id);
    QPointer<frmFSP> alive(f);
    f->cmdCancel_Click();
    QVERIFY(forms::deletedSoon(alive));
    QCOMPARE(analysisValues(id), 0);
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TstFrmFSP)
#include "tst_frmfsp.moc"
