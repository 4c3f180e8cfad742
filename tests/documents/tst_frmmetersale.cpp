#include "DocNo.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "MeterSale.h"
#include "MeterSalePrint.h"
#include "Paths.h"
#include "RecordingHooks.h"
#include "Settings.h"
#include "SystemDb.h"
#include "TextPrint.h"
#include "TextReports.h"
#include "frmReportViewerTF.h"
#include "PickBox.h"
#include "SaveFixture.h"
#include "SignedInForms.h"
#include "Masters.h"
#include "dlgParty.h"
#include "frmMeterSale.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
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

namespace {

enum Col { cNarration = 1, cBatch = 2, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6 };

// A stored meter-sale invoice as its save writes it.
struct Stored {
    QString code = QStringLiteral("PPSP");
    qint64 id = 0;
    int no = 0;
    QString subject = QStringLiteral("MH12AB1234");
    QVariant prev = QStringLiteral("1000"), curr = QStringLiteral("1150");
    QString quantity = QStringLiteral("10");
    qint64 party = 41, consignee = 42, account = 1;
};

QString lineText(const ItemGridModel& IG, int r)
{
    QStringList cells;
    for (int c = 1; c <= cAmount; ++c) cells << IG.TextMatrix(r, c);
    return cells.join(u'|');
}

}  // namespace

// The vehicle and MDN invoice windows over the new year's "PPSP" and
// "SPSP" types, opened as the document browser and the report catalogue
// open them, and the readings' rules on plain values.
class TstFrmMeterSale : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newInvoice_data();
    void newInvoice();
    void savedVehicleInvoice();
    void savedMdnInvoice();
    void previousInvoice_data();
    void previousInvoice();
    void average_data();
    void average();
    void averageFollowsTheLines();
    void itemPicks_data();
    void itemPicks();
    void unitListOnAnyLine();
    void mdnChargesTakeTheColumnAlone_data();
    void mdnChargesTakeTheColumnAlone();
    void partyFill_data();
    void partyFill();
    void keysAndDate();
    void cancelOfANewInvoice();
    void newCustomerByTwoUsersAtOnce();
    void catalogueOpensEachInvoiceInItsOwnWindow();
    void savedThroughTheEngine_data();
    void savedThroughTheEngine();
    void lookUp_data();
    void lookUp();
    void lookUpOnLeavingTheBox();
    void newVehicleBillsThePickedCustomer();
    void numberBoxListKey();
    void readingTakesDigitsAndOnePoint();
    void newVehicleOpensTheDialog();
    void headerAccountWithoutId();
    void vehicleInvoiceSaves();
    void failedSaveKeepsNothing();
    void mdnInvoiceSaves();
    void textPage();
    void textPageFields();
    void printQuestion_data();
    void printQuestion();
    void staging();
    void printButton();

private:
    MeterSaleForm* open(const QString& code, qint64 id, bool add, bool withCaption = true);
    void store(const Stored& s);
    // A line of item 7 at quantity and rate, as the grid and the item pick leave it.
    void line(MeterSaleForm* f, int row, const QString& quantity, const QString& rate);
    bool save(MeterSaleForm* f, MsgResult print = MsgResult::No);
};

void TstFrmMeterSale::init()
{
    openYear();
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("PPSP"), QStringLiteral("SPSP")}));
    // What the masters' windows add: two customers (one with an account of
    // his own and a price category), a location, an item and a narration.
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'C', 1, 'Retail')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (6, '', 'Asha Traders', 'Asset', 'CR', 'N', 'ACTIVE', 'Sundry Debtors')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Asha Traders', '1 Mill Road', '9 Ship Lane', 52, 6), "
                           "(42, 'C', 'Ravi Stores', '4 Hill Road', '', 0, 0)"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (3, 'Pump One')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol) VALUES "
                           "(7, 'Diesel', 'I', 2, 'Sales'), (8, 'Service', 'N', 2, 'Sales')"));
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 52, 'Ltr', 92.5, 'Y'), (8, 52, 'Job', 150, 'Y')"));
    startForms(QDate(2026, 6, 10));
}

void TstFrmMeterSale::cleanup()
{
    closeForms();
}

MeterSaleForm* TstFrmMeterSale::open(const QString& code, qint64 id, bool add, bool withCaption)
{
    if (!modData::LockTab(QStringLiteral("Asha"), code, id)) return nullptr;
    QVariantMap args{{QStringLiteral("strDocID"), id},
                     {QStringLiteral("strDocName"), code},
                     {QStringLiteral("flgAdd"), add},
                     {QStringLiteral("DocName"), code}};
    // The browser captions the MDN invoice only.
    if (withCaption && code == u"SPSP")
        args.insert(QStringLiteral("Caption"), QStringLiteral("Editing record to ") + code + QStringLiteral(" ..."));
    if (!shell::WindowRegistry::instance().open(DocumentFormKey(code), args)) return nullptr;
    return forms::shownForm<MeterSaleForm>(id);
}

// The header, the readings row, two lines (the second a narration without
// a unit), the template's two charge rows and the postings of a vehicle
// invoice (header, lines, a charge, an adjustment and the round-off).
void TstFrmMeterSale::store(const Stored& s)
{
    const QString ext = QStringLiteral("TAB_") + s.code;
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, ConsineeID, ConsineeName, "
                           "ConsineeAddress, PaymentTerms, DeliveryTerms, DeliveredThru, Destination, WAmount) "
                           "VALUES (?, ?, '', ?, '', '/', ?, 2, 1, ?, ?, 52, ?, 'typed', 'typed', '', '', '', '', '')"),
            {s.id, s.code, QString::number(s.no), QDate(2026, 6, 1), s.account, s.party, s.consignee});
    if (s.code == u"PPSP")
        c_.exec(QStringLiteral("INSERT INTO TAB_PPSP (TABSrNo, DocID, PrevReading, CurrReading, InvTime, TransMode, "
                               "VehicleNo, Location, Average) VALUES (?, ?, ?, ?, '14:05:09', 'CASH', ?, 'Pump One', 15)"),
                {s.id, s.id, s.prev, s.curr, s.subject});
    else
        c_.exec(QStringLiteral("INSERT INTO TAB_SPSP (TABSrNo, DocID, PrevReading, CurrReading, InvTime, TransMode, MDNNo) "
                               "VALUES (?, ?, ?, ?, '14:05:09', 'CASH', ?)"),
                {s.id, s.id, s.prev, s.curr, s.subject});
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES (?, ?, 1, 7, 'Diesel', 'B1', ?, 'Ltr', 92.5, 'OUT', 3, ''), "
                           "(?, ?, 2, 8, 'Service', '', 4, '', 150, 'OUT', 3, '')"),
            {s.code, s.id, s.quantity, s.code, s.id});
    c_.exec(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, ChargeRate, RowType, ChargeValue, RegColName, "
                           "RegSign, RoundOff, WChargeValue) VALUES (?, 1, 1, 0, 'COLUMNTOTAL', 1075, 'Sales', 'S', '', ''), "
                           "(?, 1, 2, 0, 'GRANDTOTAL', 1075, 'Sales', 'S', 'N(1)', '')"),
            {s.id, s.id});
    if (s.code != u"PPSP") return;
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES "
                           "('PPSP', ?, 0, '', 0, '', 1075, 6, 'Dr', 'N', '', 'Gross Amount', 'S'), "
                           "('PPSP', ?, 1, '', 7, '', 925, 2, 'Cr', 'N', '', 'Gross Amount', 'S'), "
                           "('PPSP', ?, 2, '', 8, '', 150, 5, 'Cr', 'N', '', 'Gross Amount', 'S'), "
                           "('PPSP', ?, 2, 'V', 0, '', 0, 4, 'Cr', 'N', '', 'Sales', 'S'), "
                           "('PPSP', ?, 1, 'A', 0, '', 5, 3, 'Cr', 'N', '', '', 'S'), "
                           "('PPSP', ?, 999, '', 0, '', 0, 4, 'Cr', 'N', '', 'RoundOff', 'S')"),
            {s.id, s.id, s.id, s.id, s.id, s.id});
}

void TstFrmMeterSale::line(MeterSaleForm* f, int row, const QString& quantity, const QString& rate)
{
    forms::itemPicked(f, row, cNarration, QStringLiteral("7"), QStringLiteral("Diesel"));
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(row, cQuantity, quantity);
    IG.setTextMatrix(row, cUnit, QStringLiteral("Ltr"));
    IG.setTextMatrix(row, cRate, rate);
}

bool TstFrmMeterSale::save(MeterSaleForm* f, MsgResult print)
{
    const bool saved = saveAndWait(f, f->boxes().printQuestion ? std::optional(print) : std::nullopt);
    env_->sink().answers.clear();
    return saved;
}

void TstFrmMeterSale::newInvoice_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<QString>("account");   // tag|text
    QTest::addColumn<QString>("location");  // tag|text
    QTest::addColumn<QString>("tmpl");      // tag|text
    QTest::addColumn<int>("charges");
    QTest::addColumn<QString>("caption");
    QTest::newRow("vehicle, the new year's type") << "PPSP" << true << "1|Cash" << "3|Pump One" << "1|Standard" << 2
                                                  << "/1 Adding record in (PPSP)";
    QTest::newRow("vehicle, a type without defaults") << "PPSP" << false << "0|" << "|" << "0|" << 1
                                                      << "/1 Adding record in (PPSP)";
    // The MDN invoice reads no defaults of its type but its template.
    QTest::newRow("MDN, its type's defaults unread") << "SPSP" << true << "|" << "|" << "1|Standard" << 2
                                                     << "Adding record to Sale against an MDN number ...";
}

// Transactions > the type > New, as a new user finds it.
void TstFrmMeterSale::newInvoice()
{
    QFETCH(QString, code);
    QFETCH(bool, defaults);
    if (defaults)
        c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 1, DefLocID = 3 WHERE DocSName = ?"), {code});
    else
        c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 0, DefLocID = 0, DefTmplID = 0 WHERE DocSName = ?"), {code});
    const auto [w, f] = forms::newThroughTheBrowser<MeterSaleForm>(code);
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frm") + code);
    QFETCH(QString, account);
    QFETCH(QString, location);
    QFETCH(QString, tmpl);
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), account);
    QCOMPARE(f->txtLocation->Tag() + u'|' + f->txtLocation->text(), location);
    QCOMPARE(f->txtChargeTmpl->Tag() + u'|' + f->txtChargeTmpl->text(), tmpl);
    QFETCH(int, charges);
    QCOMPARE(f->IC->model().Rows(), charges);
    // The empty line of the layout and the four the opening adds.
    QCOMPARE(f->IG->model().Rows(), 5);
    QCOMPARE(f->document()->header().version, 1);
    QFETCH(QString, caption);
    QCOMPARE(f->windowTitle(), caption);

    // The window: no tabs, the subject and readings above the party.
    const bool vehicle = code == u"PPSP";
    QVERIFY(f->TabHead->isHidden());
    QCOMPARE(f->txtInvDate->objectName(), QStringLiteral("txtInvDate"));
    QCOMPARE(f->subjectBox()->objectName(), vehicle ? QStringLiteral("txtVechicleNo") : QStringLiteral("txtMDNNo"));
    QCOMPARE(f->subjectBox()->maxLength(), 25);
    QCOMPARE(f->subjectBox()->parentWidget(), f->frHead1);
    QCOMPARE(f->txtPriceCat->parentWidget(), f->frHead1);
    QVERIFY(f->IG->parentWidget() == f->Frame2 && f->txtPrevReading->parentWidget() == f->Frame2);
    QCOMPARE(f->cmdNewVehicle != nullptr, vehicle);
    QCOMPARE(f->cmdPrint->isVisibleTo(f), vehicle);
    QCOMPARE(f->txtHeaderAccount->isVisibleTo(f), vehicle);
    for (QWidget* hidden : {static_cast<QWidget*>(f->txtTransMode), static_cast<QWidget*>(f->txtInvTime),
                            static_cast<QWidget*>(f->txtConsinee), static_cast<QWidget*>(f->txtGrandTotal),
                            static_cast<QWidget*>(f->cmdAnCats)})
        QVERIFY2(!hidden->isVisibleTo(f), qPrintable(hidden->objectName()));
    QStringList labels;
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->isVisibleTo(f)) labels << l->text();
    for (const QString& l : vehicle ? QStringList{"Vehicle No.", "Current Reading", "Previous Reading", "Average"}
                                    : QStringList{"MDN No.", "Current Balance", "Previous Balance", "Average"})
        QVERIFY2(labels.contains(l), qPrintable(l));
    QCOMPARE(f->IG->model().RowHeightMin(), vehicle ? 275 : 310);
}

// A stored vehicle invoice: the readings, the consignee by its id, the
// narration line locked at quantity 1, the accounts of its postings.
void TstFrmMeterSale::savedVehicleInvoice()
{
    store({.id = 20, .no = 4});
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 20, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QVERIFY(!f->documentReadOnly());
    QCOMPARE(f->windowTitle(), QStringLiteral("/4 Editing record in (PPSP)"));
    QCOMPARE(f->txtVechicleNo->text(), QStringLiteral("MH12AB1234"));
    QCOMPARE(f->txtPrevReading->text() + u'|' + f->txtCurrReading->text(), QStringLiteral("|1150"));
    QCOMPARE(f->txtTransMode->text(), QStringLiteral("CASH"));
    QCOMPARE(f->txtInvTime->time(), QTime(14, 5, 9));
    QCOMPARE(f->txtConsinee->text() + u'|' + f->txtConAddress->text(), QStringLiteral("Ravi Stores|4 Hill Road"));
    QCOMPARE(f->document()->header().kindFields.value(QStringLiteral("ConsineeID")).toLongLong(), 42);
    QCOMPARE(f->txtPartyName->text() + u'|' + f->txtPartyAddress->text(), QStringLiteral("Asha Traders|1 Mill Road"));
    QCOMPARE(f->txtPriceCat->Tag() + u'|' + f->txtPriceCat->text(), QStringLiteral("52|Retail"));
    QCOMPARE(f->txtLocation->Tag() + u'|' + f->txtLocation->text(), QStringLiteral("3|Pump One"));
    // The header posting's account over the header row's (both 6 here; 1 in the row below).
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("6|Asha Traders"));
    const ItemGridModel& IG = f->IG->model();
    QCOMPARE(lineText(IG, 1), QStringLiteral("Diesel|B1|10.00|Ltr|92.50|925.00"));
    QCOMPARE(lineText(IG, 2), QStringLiteral("Service||1.00||150.00|150.00"));
    QCOMPARE(IG.CellLock(2, cUnit), 2);
    QCOMPARE(IG.CellLock(2, cQuantity), 2);
    QCOMPARE(IG.CellTag(1, cNarration), QStringLiteral("7"));
    QCOMPARE(IG.RowData(1), 2);
    QCOMPARE(IG.RowData(2), 5);
    QCOMPARE(IG.CellTag(1, 0), QStringLiteral("Gross Amount"));
    const ItemGridModel& IC = f->IC->model();
    QCOMPARE(IC.RowData(2), 4);  // the charge posting
    QCOMPARE(IC.RowData(1), 0);  // "A" and the round-off are not read
    QCOMPARE(f->document()->header().version, 3);
    // Its vehicle has no other invoice: no previous reading; the average
    // by the one rule, over this invoice's first line.
    QCOMPARE(f->prevReadingTag(), QString());
    QCOMPARE(f->txtAverage->text(), QStringLiteral("115.00"));

    // The header posting wins over the header row's account.
    c_.exec(QStringLiteral("UPDATE ACCPST SET AccID = 1 WHERE DocID = 20 AND SrNo = 0"));
    f->close();
    f = open(QStringLiteral("PPSP"), 20, false);
    QVERIFY(f);
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), QStringLiteral("1|Cash"));
}

// A stored MDN invoice: its readings row, no postings read, no locks.
void TstFrmMeterSale::savedMdnInvoice()
{
    store({.code = QStringLiteral("SPSP"), .id = 30, .no = 2, .subject = QStringLiteral("MDN-7")});
    // Postings an MDN invoice never writes are not read either.
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES "
                           "('SPSP', 30, 1, '', 7, '', 925, 2, 'Cr', 'N', '', 'Sales', 'S')"));
    MeterSaleForm* f = open(QStringLiteral("SPSP"), 30, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->windowTitle(), QStringLiteral("Editing record to SPSP ..."));
    QCOMPARE(f->txtMDNNo->text(), QStringLiteral("MDN-7"));
    QCOMPARE(f->txtCurrReading->text(), QStringLiteral("1150"));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("Ravi Stores"));
    const ItemGridModel& IG = f->IG->model();
    QCOMPARE(IG.RowData(1), 0);
    QCOMPARE(IG.CellTag(1, 0), QString());
    // The narration line keeps what was stored, unlocked.
    QCOMPARE(IG.TextMatrix(2, cQuantity), QStringLiteral("4.00"));
    QCOMPARE(IG.CellLock(2, cQuantity), 0);
}

void TstFrmMeterSale::previousInvoice_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("nullReading");
    QTest::addColumn<qint64>("before");  // 0: none
    QTest::addColumn<QString>("quantity");
    QTest::newRow("an older invoice opened reads the one before it") << qint64(9) << false << qint64(5) << "5";
    QTest::newRow("a new invoice reads the latest") << qint64(40) << false << qint64(12) << "12";
    QTest::newRow("the latest without a reading") << qint64(40) << true << qint64(12) << "";
    QTest::newRow("the first of its vehicle") << qint64(5) << false << qint64(0) << "";
}

// The vehicle's invoices 5, 9 and 12 (first-line quantities 5, 9, 12), one
// of another vehicle in between.
void TstFrmMeterSale::previousInvoice()
{
    for (int id : {5, 9, 12})
        store({.id = id, .no = id, .curr = QString::number(id * 100), .quantity = QString::number(id)});
    store({.id = 10, .no = 10, .subject = QStringLiteral("KA01"), .quantity = QStringLiteral("99")});
    QFETCH(bool, nullReading);
    if (nullReading) c_.exec(QStringLiteral("UPDATE TAB_PPSP SET CurrReading = NULL WHERE DocID = 12"));
    QFETCH(qint64, id);
    const auto p = MeterSale::previousInvoice(c_, {QStringLiteral("TAB_PPSP"), QStringLiteral("VehicleNo")},
                                              QStringLiteral("MH12AB1234"), id);
    QFETCH(qint64, before);
    QFETCH(QString, quantity);
    QCOMPARE(p ? p->docId : 0, before);
    if (p) QCOMPARE(Decimal::parse(p->firstQuantity).value_or(Decimal()).toString(), quantity.isEmpty() ? "0" : quantity);
    if (p && quantity.isEmpty()) QVERIFY(p->firstQuantity.isNull());

    // The form takes the same invoice's quantity as its previous reading's tag.
    if (id == 9) {
        MeterSaleForm* f = open(QStringLiteral("PPSP"), 9, false);
        QVERIFY(f);
        QCOMPARE(Decimal::parse(f->prevReadingTag()).value_or(Decimal()).toString(), QStringLiteral("5"));
        QCOMPARE(f->txtPrevReading->text(), QStringLiteral("1000"));
    }
}

void TstFrmMeterSale::average_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("average");  // "-": none
    QTest::newRow("the reading per unit") << "1150" << "1000" << "10" << "15.00";
    QTest::newRow("rounded half away from zero") << "1000" << "0" << "16" << "62.50";
    QTest::newRow("a third") << "1001" << "1000" << "3" << "0.33";
    QTest::newRow("grouped amounts") << "1,50,000" << "1,00,000" << "2" << "25,000.00";
    QTest::newRow("no previous reading") << "1150" << "" << "10" << "115.00";
    QTest::newRow("quantity 0") << "1150" << "1000" << "0" << "-";
    QTest::newRow("quantity empty") << "1150" << "1000" << "" << "-";
}

void TstFrmMeterSale::average()
{
    QFETCH(QString, current);
    QFETCH(QString, previous);
    QFETCH(QString, quantity);
    QFETCH(QString, average);
    QCOMPARE(MeterSale::average(current, previous, quantity).value_or(QStringLiteral("-")), average);
}

// The window works the average out from line 1 as lines are left, keeps
// its text while the quantity is 0, and a layout without "Quantity" keeps
// it too.
void TstFrmMeterSale::averageFollowsTheLines()
{
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 50, true);
    QVERIFY(f);
    f->txtCurrReading->setText(QStringLiteral("1500"));
    f->txtPrevReading->setText(QStringLiteral("1000"));
    ItemGridModel& IG = f->IG->model();
    f->txtAverage->setText(QStringLiteral("kept"));
    f->IG_RowChanged(2);
    QCOMPARE(f->txtAverage->text(), QStringLiteral("kept"));
    IG.setTextMatrix(1, cQuantity, QStringLiteral("2"));
    IG.setTextMatrix(3, cNarration, QStringLiteral("Diesel"));
    IG.setTextMatrix(3, cQuantity, QStringLiteral("3"));
    IG.setTextMatrix(3, cRate, QStringLiteral("10"));
    // Line 3 left by Tab for line 2: line 3 worked out, the average from line 1.
    f->IG_BeforeRowChanged(3);
    f->IG_RowChanged(2);
    QCOMPARE(IG.TextMatrix(3, cAmount), QStringLiteral("30.00"));
    QCOMPARE(f->txtAverage->text(), QStringLiteral("250.00"));
    f->close();

    c_.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'PPSP' AND ColName = 'Quantity'"));
    f = open(QStringLiteral("PPSP"), 51, true);
    QVERIFY(f);
    f->txtAverage->setText(QStringLiteral("kept"));
    f->IG_RowChanged(2);
    QCOMPARE(f->txtAverage->text(), QStringLiteral("kept"));
}

void TstFrmMeterSale::itemPicks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("priceCat");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("line");  // quantity|unit|rate|unit lock|account|register
    QTest::newRow("vehicle: an item") << "PPSP" << "52" << 7 << "0.00|Ltr|92.50|1|2|Sales";
    QTest::newRow("vehicle: a narration keeps no unit") << "PPSP" << "52" << 8 << "1.00||150.00|2|2|Sales";
    QTest::newRow("vehicle: no price category") << "PPSP" << "" << 7 << "0.00|||1|2|Sales";
    QTest::newRow("MDN: an item, rates only") << "SPSP" << "52" << 7 << "|Ltr|92.50|1|0|";
    // A narration's unit cell locked by the layout still takes the rate row's unit.
    QTest::newRow("MDN: a narration takes the unit too") << "SPSP" << "52" << 8 << "|Job|150.00|1|0|";
    QTest::newRow("MDN: no price category") << "SPSP" << "" << 7 << "|||1|0|";
    QTest::newRow("MDN: no rate row") << "SPSP" << "99" << 7 << "||0.00|1|0|";
}

void TstFrmMeterSale::itemPicks()
{
    QFETCH(QString, code);
    QFETCH(QString, priceCat);
    QFETCH(int, item);
    MeterSaleForm* f = open(code, 60, true);
    QVERIFY(f);
    f->txtPriceCat->setTag(priceCat);
    f->document()->header().priceCat.tag = priceCat;
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(1, cNarration, item == 7 ? QStringLiteral("Diesel") : QStringLiteral("Service"));
    rs().FlyListKey = QString::number(item);
    f->IG_AfterAutoListShow(1, cNarration);
    QFETCH(QString, line);
    QCOMPARE(QStringList({IG.TextMatrix(1, cQuantity), IG.TextMatrix(1, cUnit), IG.TextMatrix(1, cRate),
                          QString::number(IG.CellLock(1, cUnit)), QString::number(IG.RowData(1)), IG.CellTag(1, 0)})
                 .join(u'|'),
             line);
    QVERIFY(picker_.requests.isEmpty());
}

// The "UnitA" list opens on the unit of any line, with the line's item or 0.
void TstFrmMeterSale::unitListOnAnyLine()
{
    for (const QString code : {QStringLiteral("PPSP"), QStringLiteral("SPSP")}) {
        MeterSaleForm* f = open(code, code == u"PPSP" ? 70 : 71, true);
        QVERIFY(f);
        picker_.requests.clear();
        ItemGridModel& IG = f->IG->model();
        IG.setCellLock(2, cUnit, 2);
        f->IG_AutoListDemanded(2, cUnit);
        IG.setCellTag(3, cNarration, QStringLiteral("7"));
        f->IG_AutoListDemanded(3, cUnit);
        f->IG_AutoListDemanded(3, cRate);
        QCOMPARE(picker_.requests.size(), 2);
        QCOMPARE(picker_.requests[0].strExtraFldName, QStringLiteral("UnitA"));
        QVERIFY2(picker_.requests[0].strQuery.contains(QStringLiteral("ItemID = '0' ")), qPrintable(picker_.requests[0].strQuery));
        QVERIFY(picker_.requests[1].strQuery.contains(QStringLiteral("ItemID = '7' ")));
        QCOMPARE(picker_.requests[1].strFormName, QStringLiteral("frm") + code);
    }
}

void TstFrmMeterSale::mdnChargesTakeTheColumnAlone_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("tags");  // row 1 register tag, account; row 2 register tag, account
    QTest::newRow("MDN, stock in") << "SPSP" << "IN" << "Purchase,0;Purchase,0";
    QTest::newRow("MDN, \"in\"") << "SPSP" << "in" << "Sales,0;Sales,0";
    QTest::newRow("MDN, no sign") << "SPSP" << "" << "Sales,0;Sales,0";
    QTest::newRow("vehicle") << "PPSP" << "OUT" << "Sales#(0),0;Sales#N(1),5";
    QTest::newRow("vehicle, no register column") << "PPSP" << "OUT" << ",0;,5";
}

// The charge rows' register tags and accounts by kind; an MDN invoice's
// amounts are never rounded, nor a vehicle row's without a column.
void TstFrmMeterSale::mdnChargesTakeTheColumnAlone()
{
    QFETCH(QString, code);
    QFETCH(QString, sign);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocInvSign = ? WHERE DocSName = ?"), {sign, code});
    c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowSAccID = 5 WHERE TmplID = 1 AND RowSrNo = 2"));
    if (QByteArray(QTest::currentDataTag()).endsWith("column"))
        c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowSRCol = NULL WHERE TmplID = 1"));
    MeterSaleForm* f = open(code, 80, true);
    QVERIFY(f);
    const ItemGridModel& IC = f->IC->model();
    QCOMPARE(IC.Rows(), 2);
    QStringList shown;
    for (int r = 1; r <= 2; ++r) shown << IC.CellTag(r, 2) + u',' + QString::number(IC.RowData(r));
    QFETCH(QString, tags);
    QCOMPARE(shown.join(u';'), tags);
    // 1,000.40 on the lines: the grand total rounds only where its tag says so.
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(1, cNarration, QStringLiteral("Diesel"));
    IG.setTextMatrix(1, cQuantity, QStringLiteral("1"));
    IG.setTextMatrix(1, cRate, QStringLiteral("1000.4"));
    f->IG_BeforeRowChanged(1);
    f->IG_RowChanged(2);
    const bool rounds = IC.CellTag(2, 2).contains(QStringLiteral("#N"));
    QCOMPARE(IC.TextMatrix(2, 2), rounds ? QStringLiteral("1,000.00") : QStringLiteral("1,000.40"));
}

void TstFrmMeterSale::partyFill_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("party");
    QTest::addColumn<int>("defAcc");
    QTest::addColumn<QString>("codes");   // DocDAccCode
    QTest::addColumn<QString>("account");  // tag|text
    QTest::addColumn<QString>("priceCat");  // tag|text
    QTest::newRow("vehicle: the party's own account") << "PPSP" << qint64(41) << 1 << "SAC;" << "6|Asha Traders"
                                                      << "52|Retail";
    QTest::newRow("vehicle: no account, the type's") << "PPSP" << qint64(42) << 1 << "SAC;" << "1|Cash" << "|";
    QTest::newRow("vehicle: no account, no default") << "PPSP" << qint64(42) << 0 << "SAC;" << "0|" << "|";
    QTest::newRow("vehicle: no line codes, no name") << "PPSP" << qint64(41) << 1 << "" << "6|" << "52|Retail";
    QTest::newRow("MDN: the price category only") << "SPSP" << qint64(41) << 1 << "SAC;" << "|" << "52|Retail";
}

void TstFrmMeterSale::partyFill()
{
    QFETCH(QString, code);
    QFETCH(qint64, party);
    QFETCH(int, defAcc);
    QFETCH(QString, codes);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = ?, DocDAccCode = ? WHERE DocSName = ?"), {defAcc, codes, code});
    MeterSaleForm* f = open(code, 90, true);
    QVERIFY(f);
    pick(f->txtPartyName, QString::number(party), party == 41 ? QStringLiteral("Asha Traders") : QStringLiteral("Ravi Stores"));
    QFETCH(QString, account);
    QFETCH(QString, priceCat);
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), account);
    QCOMPARE(f->txtPriceCat->Tag() + u'|' + f->txtPriceCat->text(), priceCat);
    QCOMPARE(picker_.requests.value(0).strFormName, QStringLiteral("frm") + code);
    // The address through the list's dependent fill.
    QCOMPARE(f->txtPartyAddress->text(), party == 41 ? QStringLiteral("1 Mill Road") : QStringLiteral("4 Hill Road"));
}

// No tab keys; the vehicle invoice numbers itself again for a new date, the
// MDN invoice keeps its number.
void TstFrmMeterSale::keysAndDate()
{
    for (const char* code : {"PPSP", "SPSP"})
        c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoPrefixType = 'AUTO', DocNoPrefix = 'MM' WHERE DocSName = ?"),
                {QString::fromLatin1(code)});
    for (const QString& code : {QStringLiteral("PPSP"), QStringLiteral("SPSP")}) {
        MeterSaleForm* f = open(code, code == u"PPSP" ? 100 : 101, true);
        QVERIFY(f);
        const QString before = f->txtDocNo->FullDocNo();
        QWidget* focus = f->txtCurrReading;
        f->activateWindow();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_1, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(env_->sink().boxes.isEmpty());
        f->txtInvDate->setDate(QDate(2026, 7, 10));
        if (code == u"PPSP") QVERIFY2(f->txtDocNo->FullDocNo() != before, qPrintable(before));
        else QCOMPARE(f->txtDocNo->FullDocNo(), before);
    }
}

// Cancel of a new invoice drops its analysis values and frees its lock.
void TstFrmMeterSale::cancelOfANewInvoice()
{
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 110, true);
    QVERIFY(f);
    addAnalysisValue(110);
    QPointer<MeterSaleForm> alive(f);
    f->cmdCancel_Click();
    QVERIFY(forms::deletedSoon(alive));
    QCOMPARE(analysisValues(110), 0);
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("PPSP"), 110));
}

// Each user's New Customer gets its own reserved id, given back after.
void TstFrmMeterSale::newCustomerByTwoUsersAtOnce()
{
    masters::registerWindows();
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 2, MSTIndex, "
                           "'111' FROM MSTMST WHERE lstName = 'Customers'"));
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    MeterSaleForm* f = open(QStringLiteral("SPSP"), 130, true);
    QVERIFY(f);
    QList<QPair<QString, qint64>> dialogs;
    std::function<void()> inDialog = [&] {
        modData::SetStstUser(QStringLiteral("Ravi"), 2);
        f->cmdNewParty_Click();
        modData::SetStstUser(QStringLiteral("Asha"), 1);
    };
    const shell::DialogRunner before = shell::setDialogRunner([&](QDialog& d) {
        if (auto* party = qobject_cast<dlgParty*>(&d))
            dialogs.append({d.windowTitle() + u'|' + party->txtType->text(), party->strMSTSrNo});
        if (inDialog) std::exchange(inDialog, {})();
        return d.result();
    });
    QTest::mouseClick(f->cmdNewParty, Qt::LeftButton);
    shell::setDialogRunner(before);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(dialogs.size(), 2);
    QCOMPARE(dialogs[0].first, QStringLiteral("Adding record to Customer...|Customer"));
    QVERIFY(dialogs[0].second > 42 && dialogs[1].second > 42 && dialogs[0].second != dialogs[1].second);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);  // both ids given back
    QCOMPARE(f->txtPartyName->text(), QString());
}

// The catalogue's Edit: a window of its own for each invoice, captioned by
// the catalogue, each showing its document.
void TstFrmMeterSale::catalogueOpensEachInvoiceInItsOwnWindow()
{
    store({.id = 120, .no = 1});
    store({.id = 121, .no = 2, .subject = QStringLiteral("KA01")});
    for (qint64 id : {120, 121}) {
        QVERIFY(modData::LockTab(QStringLiteral("Asha"), QStringLiteral("PPSP"), id));
        QVERIFY(shell::WindowRegistry::instance().open(
            QStringLiteral("frmPPSP"), {{QStringLiteral("strDocID"), id},
                                        {QStringLiteral("strDocName"), QStringLiteral("PPSP")},
                                        {QStringLiteral("flgAdd"), false},
                                        {QStringLiteral("Caption"), QStringLiteral("Editing record to PPSP ...")}}));
    }
    MeterSaleForm* a = forms::shownForm<MeterSaleForm>(120);
    MeterSaleForm* b = forms::shownForm<MeterSaleForm>(121);
    QVERIFY(a && b && a != b);
    QCOMPARE(a->txtVechicleNo->text(), QStringLiteral("MH12AB1234"));
    QCOMPARE(b->txtVechicleNo->text(), QStringLiteral("KA01"));
    QCOMPARE(b->windowTitle(), QStringLiteral("Editing record to PPSP ..."));
}

void TstFrmMeterSale::savedThroughTheEngine_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("vehicle") << "PPSP";
    QTest::newRow("MDN") << "SPSP";
}

// A new invoice as a user fills it, saved and opened again: the readings
// row, the consignee kept, the lines and charges.
void TstFrmMeterSale::savedThroughTheEngine()
{
    QFETCH(QString, code);
    const auto [w, f] = forms::newThroughTheBrowser<MeterSaleForm>(code);
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    const qint64 id = f->docId();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QTest::keyClicks(f->subjectBox(), QStringLiteral("MH12AB1234"));
    QTest::keyClicks(f->txtCurrReading, QStringLiteral("1150"));
    forms::itemPicked(f, 1, cNarration, QStringLiteral("7"), QStringLiteral("Diesel"));
    f->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("10"));
    QVERIFY2(save(f), qPrintable(env_->sink().boxes.value(0).text));
    const QStringList readings = ovik::documents::test::rowsOf(
        c_, QStringLiteral("SELECT CurrReading, TransMode, ") + (code == u"PPSP" ? "VehicleNo" : "MDNNo") +
                QStringLiteral(" FROM TAB_") + code + QStringLiteral(" WHERE DocID = ?"),
        {id});
    QCOMPARE(readings, QStringList{"1150||MH12AB1234"});
    MeterSaleForm* g = open(code, id, false);
    QVERIFY(g);
    QCOMPARE(g->subjectBox()->text(), QStringLiteral("MH12AB1234"));
    QCOMPARE(lineText(g->IG->model(), 1), QStringLiteral("Diesel||10.00|Ltr|92.50|925.00"));
    QCOMPARE(g->IC->model().TextMatrix(2, 2), QStringLiteral("925.00"));
}

void TstFrmMeterSale::lookUp_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("number");
    // party tag|name|address|category tag|text|header account tag|text|previous reading
    QTest::addColumn<QString>("boxes");
    const QString asha = QStringLiteral("41|Asha Traders|1 Mill Road|52|Retail|6|Asha Traders|");
    QTest::newRow("owned vehicle") << "PPSP" << "" << "MH12" << asha;
    QTest::newRow("letter case and blanks aside") << "PPSP" << "" << " mh12 " << asha;
    // No party to take: the buyer the invoice has stays (not the first party
    // by name, nor the old name over party 0), and the rest.
    const QString kept = QStringLiteral("3|Old|Old Road|9|Seeded cat|seeded|seeded|");
    QTest::newRow("owner deleted: the buyer kept") << "PPSP" << "owner 99" << "MH12" << kept;
    QTest::newRow("unknown: the type's default party") << "PPSP" << "default 42" << "KA01" << "42|Ravi Stores|4 Hill Road|||1|Cash|";
    QTest::newRow("unknown: no default party") << "PPSP" << "" << "KA01" << kept;
    QTest::newRow("unknown: a default party that is gone") << "PPSP" << "default 77" << "KA01" << kept;
    QTest::newRow("unknown: a default party that is a supplier") << "PPSP" << "default 43" << "KA01" << kept;
    QTest::newRow("MDN unknown: no default party") << "SPSP" << "" << "KA01" << kept;
    // A buyer the look-up of another number brought is no pick: it goes, with
    // its category, and the header account is the type's again.
    QTest::newRow("unknown after an owned one") << "PPSP" << "after MH12" << "KA01" << "|||||1|Cash|";
    QTest::newRow("MDN unknown after an owned one") << "SPSP" << "after MH12" << "KA01" << "|||||seeded|seeded|";
    QTest::newRow("blank") << "PPSP" << "" << "  " << "||||Seeded cat|seeded|seeded|";
    QTest::newRow("MDN: owner without a category") << "SPSP" << "owner 42" << "MH12" << "42|Ravi Stores|4 Hill Road|||seeded|seeded|";
    QTest::newRow("previous sale") << "PPSP" << "sales" << "MH12" << asha.left(asha.size() - 1) + "|900";
    QTest::newRow("previous sale without a reading") << "PPSP" << "sales, no reading" << "MH12" << asha.left(asha.size() - 1) + "|800";
}

// SetFlds from a new invoice whose boxes hold an earlier party's values.
void TstFrmMeterSale::lookUp()
{
    QFETCH(QString, code);
    QFETCH(QString, setup);
    QFETCH(QString, number);
    const bool mdn = code == u"SPSP";
    c_.exec(QStringLiteral("INSERT INTO ") + (mdn ? "TAB_MDNs (TabSrNo, MDNNo" : "TAB_Vehicles (TabSrNo, VehicleNo") +
            QStringLiteral(", OwnerID) VALUES (1, 'MH12', ?)"),
            {setup.startsWith(u"owner") ? setup.section(u' ', 1).toLongLong() : 41});
    if (setup.startsWith(u"default"))
        c_.exec(QStringLiteral("UPDATE DOCMST SET DefPartyID = ? WHERE DocSName = ?"), {setup.section(u' ', 1).toLongLong(), code});
    // A supplier first by name, as a new year's first party may be.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID, AccID) VALUES "
                           "(43, 'S', 'Aarti Mills', '2 Dock Road', '', 0, 0)"));
    if (setup.startsWith(u"sales")) {
        // Sales 5 and 9 of the vehicle, 9 the later one by id though dated earlier.
        store({.id = 5, .no = 5, .subject = QStringLiteral("MH12"), .curr = QStringLiteral("700")});
        store({.id = 9, .no = 9, .subject = QStringLiteral("MH12"), .curr = QStringLiteral("900")});
        c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET DocDate = ? WHERE TABSrNo = 9"), {QDate(2026, 5, 1)});
        if (setup.endsWith(u"no reading")) c_.exec(QStringLiteral("UPDATE TAB_PPSP SET CurrReading = NULL WHERE DocID = 9"));
    }
    MeterSaleForm* f = open(code, 200, true);
    QVERIFY(f);
    // What the boxes held before.
    f->txtPartyName->setText(QStringLiteral("Old"));
    f->document()->header().party = {QStringLiteral("3"), QStringLiteral("Old")};
    f->document()->header().partyAddress = QStringLiteral("Old Road");
    f->document()->header().priceCat = {QStringLiteral("9"), QStringLiteral("Seeded cat")};
    f->document()->header().headerAccount = {QStringLiteral("seeded"), QStringLiteral("seeded")};
    f->txtPrevReading->setText(QStringLiteral("800"));
    if (setup == u"after MH12") {
        f->subjectBox()->setText(QStringLiteral("MH12"));
        f->SetFlds();
        QCOMPARE(f->txtPartyName->text(), QStringLiteral("Asha Traders"));
    }
    f->subjectBox()->setText(number);
    f->SetFlds();
    QFETCH(QString, boxes);
    QCOMPARE(QStringList({f->txtPartyName->Tag(), f->txtPartyName->text(), f->txtPartyAddress->text(),
                          f->txtPriceCat->Tag(), f->txtPriceCat->text(),
                          mdn ? QStringLiteral("seeded") : f->txtHeaderAccount->Tag(),
                          mdn ? QStringLiteral("seeded") : f->txtHeaderAccount->text(), f->txtPrevReading->text()})
                 .join(u'|'),
             boxes);
    if (setup == u"sales") QCOMPARE(Decimal::parse(f->prevReadingTag()).value_or(Decimal()).toString(), QStringLiteral("10"));
}

// Leaving the number box upper-cases it; a new vehicle invoice and any MDN
// invoice look it up, a saved vehicle invoice does not.
void TstFrmMeterSale::lookUpOnLeavingTheBox()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (1, 'MH12', 42)"));
    c_.exec(QStringLiteral("INSERT INTO TAB_MDNs (TabSrNo, MDNNo, OwnerID) VALUES (1, 'MH12', 42)"));
    store({.id = 20, .no = 4});
    store({.code = QStringLiteral("SPSP"), .id = 21, .no = 4});
    const std::tuple<const char*, qint64, bool, const char*> cases[] = {
        {"PPSP", 210, true, "Ravi Stores"}, {"PPSP", 20, false, "Asha Traders"}, {"SPSP", 21, false, "Ravi Stores"}};
    for (const auto& [code, id, add, party] : cases) {
        MeterSaleForm* f = open(QString::fromLatin1(code), id, add);
        QVERIFY(f);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->subjectBox()->setFocus();
        f->subjectBox()->clear();
        QTest::keyClicks(f->subjectBox(), QStringLiteral("mh12"));
        f->txtCurrReading->setFocus();
        QCOMPARE(f->subjectBox()->text(), QStringLiteral("MH12"));
        QCOMPARE(f->txtPartyName->text(), QString::fromLatin1(party));
        f->close();
    }
}

// A new user's first sale to a vehicle not on file, the type without a
// default party: the buyer waits for a pick (not the supplier first by
// name), Tab reaches its box, Save refuses it empty and stores nothing;
// the picked customer is billed and owns the vehicle. The header account
// stays the type's through the look-up.
void TstFrmMeterSale::newVehicleBillsThePickedCustomer()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (7, '', 'Aarti Mills', 'Liability', 'SR', 'N', 'ACTIVE', 'Sundry Creditors')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID, AccID) VALUES "
                           "(43, 'S', 'Aarti Mills', '2 Dock Road', '', 0, 7)"));
    const auto [w, f] = forms::newThroughTheBrowser<MeterSaleForm>(QStringLiteral("PPSP"));
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    const qint64 id = f->docId();
    const QString cash = f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text();
    QCOMPARE(cash, QStringLiteral("1|Cash"));
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->txtVechicleNo->setFocus();
    QTest::keyClicks(f->txtVechicleNo, QStringLiteral("ka05"));
    bool reached = false;
    for (int i = 0; i < 8 && !reached && f->focusWidget(); ++i) {
        QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
        reached = f->focusWidget() == f->txtPartyName;
    }
    QVERIFY(reached);
    QCOMPARE(f->txtPartyName->text() + u'|' + f->txtPartyName->Tag(), QStringLiteral("|"));
    QCOMPARE(f->txtHeaderAccount->Tag() + u'|' + f->txtHeaderAccount->text(), cash);
    line(f, 1, QStringLiteral("10"), QStringLiteral("92.5"));
    f->cmdSave_Click();
    QVERIFY(f->isVisible());
    QCOMPARE(env_->sink().texts(), QStringList{"This field can not be empty."});
    QCOMPARE(f->focusWidget(), f->txtPartyName);
    env_->sink().boxes.clear();
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Vehicles")).toInt(), 0);

    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QCOMPARE(picker_.requests.value(0).strQuery.contains(u"PartyType = 'C'"), true);
    QVERIFY2(save(f), qPrintable(env_->sink().texts().join(u'|')));
    using ovik::documents::test::rowsOf;
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT PartyID FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), QStringList{"41"});
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT VehicleNo, OwnerID FROM TAB_Vehicles")), QStringList{"KA05|41"});
}

// The list key in the number box opens its list; a choice looks it up.
void TstFrmMeterSale::numberBoxListKey()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (1, 'MH12', 42)"));
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 215, true);
    QVERIFY(f);
    pick(f->txtVechicleNo, QStringLiteral("MH12"), QStringLiteral("MH12"));
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strFormName, QStringLiteral("frmPPSP"));
    QCOMPARE(f->txtVechicleNo->text() + u'|' + f->txtPartyName->text(), QStringLiteral("MH12|Ravi Stores"));
}

void TstFrmMeterSale::readingTakesDigitsAndOnePoint()
{
    MeterSaleForm* f = open(QStringLiteral("SPSP"), 220, true);
    QVERIFY(f);
    QTest::keyClicks(f->txtCurrReading, QStringLiteral("12.5"));
    QTest::keyClicks(f->txtCurrReading, QStringLiteral(".-,a"));
    QCOMPARE(f->txtCurrReading->text(), QStringLiteral("12.5"));
    f->txtCurrReading->clear();
    f->txtCurrReading->insert(QStringLiteral("1a"));
    QCOMPARE(f->txtCurrReading->text(), QString());
}

// New Vehicle opens the vehicle dialog with the number typed, on a
// reserved id; nothing on the invoice changes.
void TstFrmMeterSale::newVehicleOpensTheDialog()
{
    masters::registerWindows();
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 2, MSTIndex, "
                           "'111' FROM MSTMST WHERE lstName = 'Vehicles'"));
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 230, true);
    QVERIFY(f);
    QStringList shown;
    const shell::DialogRunner before = shell::setDialogRunner([&](QDialog& d) {
        if (auto* e = d.findChild<QLineEdit*>(QStringLiteral("txtVehicleNo"))) shown << d.windowTitle() + u'|' + e->text();
        return d.result();
    });
    f->txtVechicleNo->setText(QStringLiteral("MH14"));
    QTest::mouseClick(f->cmdNewVehicle, Qt::LeftButton);
    shell::setDialogRunner(before);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(shown, QStringList{"Adding record to Vehicle...|MH14"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Vehicles")).toInt(), 0);
    QCOMPARE(f->txtPartyName->text(), QString());
}

// A header account shown by name but without an id refuses the vehicle
// invoice's save; the MDN invoice has no such check.
void TstFrmMeterSale::headerAccountWithoutId()
{
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 240, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    line(f, 1, QStringLiteral("1"), QStringLiteral("10"));
    f->txtHeaderAccount->setTag(QStringLiteral("0"));
    f->document()->header().headerAccount.tag = QStringLiteral("0");
    QVERIFY(!save(f));
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("This field can not be empty."));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
}

// Lines of 1000 and 500 under "Gross Amount", the party's total on the
// header posting; the vehicle made with its owner; the edit saved twice
// keeps one readings row with its first id.
void TstFrmMeterSale::vehicleInvoiceSaves()
{
    const auto [w, f] = forms::newThroughTheBrowser<MeterSaleForm>(QStringLiteral("PPSP"));
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    const qint64 id = f->docId();
    f->txtVechicleNo->setText(QStringLiteral(" o'brien 1 "));
    f->SetFlds();
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    f->txtCurrReading->setText(QStringLiteral("1150"));
    line(f, 1, QStringLiteral("10"), QStringLiteral("100"));
    line(f, 2, QStringLiteral("5"), QStringLiteral("100"));
    QVERIFY(save(f));
    using ovik::documents::test::rowsOf;
    QCOMPARE(ovik::documents::test::postingsOf(c_, id),
             (QStringList{"|0|Dr|1500|6|Sales|S", "|1|Cr|1000|2|Gross Amount|S", "|2|Cr|500|2|Gross Amount|S"}));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT VehicleNo, OwnerID FROM TAB_Vehicles")), QStringList{"O'BRIEN 1|41"});
    const QStringList first = rowsOf(c_, QStringLiteral("SELECT TABSrNo, VehicleNo, CurrReading FROM TAB_PPSP WHERE DocID = ?"), {id});
    QCOMPARE(first.value(0).section(u'|', 1), QStringLiteral(" o'brien 1 |1150"));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT ConsineeName, CASE WHEN DueDate IS NULL THEN 1 ELSE 0 END FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}),
             QStringList{"|0"});

    for (int pass = 0; pass < 2; ++pass) {
        MeterSaleForm* g = open(QStringLiteral("PPSP"), id, false);
        QVERIFY(g);
        g->txtCurrReading->setText(QString::number(1200 + pass));
        g->document()->setModified(true);
        QVERIFY(save(g));
    }
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TABSrNo, CurrReading FROM TAB_PPSP WHERE DocID = ?"), {id}),
             QStringList{first.value(0).section(u'|', 0, 0) + QStringLiteral("|1201")});
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), QStringList{"3"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = ?"), {id}).toInt(), 2);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID = ?"), {id}).toInt(), 3);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Vehicles")).toInt(), 1);
}

// A save refused at the commit leaves every table as it was and the window
// open; the next Save goes through.
void TstFrmMeterSale::failedSaveKeepsNothing()
{
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 250, true);
    QVERIFY(f);
    f->txtVechicleNo->setText(QStringLiteral("KA09"));
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    line(f, 1, QStringLiteral("1"), QStringLiteral("10"));
    {
        ovik::documents::test::RefusingTrigger refuse(c_, true);
        f->cmdSave_Click();
        QVERIFY(f->isVisible());
    }
    QVERIFY(!env_->sink().boxes.isEmpty());
    env_->sink().boxes.clear();
    for (const char* t : {"TAB_DOCHdr", "TAB_PPSP", "TAB_Vehicles", "ColVals", "ACCPST"})
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0);
    QVERIFY(save(f));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Vehicles")).toInt(), 1);
}

// Three saves of an MDN invoice: no postings, no header account, words or
// due date; the number changed on the edit is the stored one, its master
// made, then re-owned.
void TstFrmMeterSale::mdnInvoiceSaves()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_MDNs (TabSrNo, MDNNo, OwnerID) VALUES (5, 'MDN-2', 41)"));
    const auto [w, f] = forms::newThroughTheBrowser<MeterSaleForm>(QStringLiteral("SPSP"));
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    const qint64 id = f->docId();
    f->txtMDNNo->setText(QStringLiteral("MDN-1"));
    pick(f->txtPartyName, QStringLiteral("42"), QStringLiteral("Ravi Stores"));
    line(f, 1, QStringLiteral("2"), QStringLiteral("50"));
    QVERIFY(save(f));
    for (const QString& number : {QStringLiteral("MDN-2"), QStringLiteral("")}) {
        MeterSaleForm* g = open(QStringLiteral("SPSP"), id, false);
        QVERIFY(g);
        g->txtMDNNo->setText(number);
        g->document()->setModified(true);
        QVERIFY(save(g));
        if (!number.isEmpty())
            QCOMPARE(ovik::documents::test::rowsOf(c_, QStringLiteral("SELECT MDNNo FROM TAB_SPSP WHERE DocID = ?"), {id}),
                     QStringList{"MDN-2"});
    }
    using ovik::documents::test::rowsOf;
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCPST")).toInt(), 0);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = ? AND ACCID IS NULL AND WAmount IS NULL AND DueDate IS NULL"), {id}),
             QStringList{"1"});
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT MDNNo, OwnerID FROM TAB_MDNs ORDER BY MDNNo")),
             (QStringList{"MDN-1|42", "MDN-2|42"}));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT RegColName, RoundOff FROM DocCharges WHERE DocID = ? ORDER BY RowSrNo"), {id}),
             (QStringList{"Sales|", "Sales|"}));
}

namespace {

modPrintInv::TextInvoice mdnPage()
{
    modPrintInv::TextInvoice t;
    t.date = QStringLiteral("10/06/2026");
    t.transMode = QStringLiteral("CASH");
    t.docNo = QStringLiteral("7");
    t.time = QStringLiteral("14:05:09");
    t.location = QStringLiteral("Pump One");
    t.party = QStringLiteral("Ravi Stores");
    t.vehicle = QStringLiteral("MDN-1");
    t.address = QStringLiteral("4 Hill Road\nTown");
    t.currReading = QStringLiteral("1150");
    t.prevReading = QStringLiteral("1000");
    t.average = Decimal::parse(QStringLiteral("12.5")).value();
    t.lines = {{QStringLiteral("Diesel"), 10, QStringLiteral("92.5")}, {QStringLiteral("Oil"), 2, 150},
               {QStringLiteral("Wash"), 1, 50}};
    t.discounts = {Decimal(50)};
    return t;
}

QStringList pageLines(const modPrintInv::TextInvoice& t)
{
    QString page = modPrintInv::PlainTextInvoice(t);
    if (!page.endsWith(QChar(12))) return {QStringLiteral("no form feed at the end")};
    page.chop(1);
    return page.split(QStringLiteral("\r\n"));
}

}  // namespace

// The page of three lines and a discount, byte for byte as laid out by hand.
void TstFrmMeterSale::textPage()
{
    QFile golden(QStringLiteral(METERSALE_DATA "/mdn-invoice.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(reports::encodeTextPrint(modPrintInv::PlainTextInvoice(mdnPage())), golden.readAll());
}

// Fields cut to their widths, the filler and discount lines, the total of
// the amounts as printed.
void TstFrmMeterSale::textPageFields()
{
    modPrintInv::TextInvoice t = mdnPage();
    t.lines = {{QString(35, u'N'), 100000, 1}};
    t.discounts.clear();
    t.transMode = QStringLiteral("CASHCREDIT");
    t.average = Decimal::parse(QStringLiteral("-0.5")).value();
    QStringList p = pageLines(t);
    QCOMPARE(p.size(), 9 + 7 + 1 + 1);
    QCOMPARE(p[3].mid(17, 6), QStringLiteral("CASHCR"));
    QCOMPARE(p[4].mid(76, 10), QStringLiteral("-0.5      "));
    QCOMPARE(p[5].mid(9, 36).trimmed(), QStringLiteral("4 Hill Road"));
    QCOMPARE(p[9].mid(13, 30), QString(30, u'N'));
    QCOMPARE(p[9].mid(46, 10), QStringLiteral("1,00,000.0"));
    QCOMPARE(p[9].size(), 86);
    QCOMPARE(p[16], QString());
    QCOMPARE(p.last().trimmed(), QStringLiteral("1,00,000.00"));

    t.lines = QList<modPrintInv::TextInvoice::Line>(3, {QStringLiteral("Bolt"), 1, QStringLiteral("0.333")});
    t.lines << modPrintInv::TextInvoice::Line{QString(), QVariant(), 5};
    t.discounts = {Decimal(2), Decimal(3)};
    p = pageLines(t);
    QCOMPARE(p.size(), 9 + 7 + 2 + 1);
    QCOMPARE(p[9].mid(72), QStringLiteral("          0.33"));
    QCOMPARE(p[12].mid(13, 30).trimmed(), QString());  // no narration, none carried over
    QCOMPARE(p[12].mid(46, 10).trimmed(), QString());
    QCOMPARE(p[12].mid(72).trimmed(), QStringLiteral("0.00"));
    QCOMPARE(p[16].trimmed(), QStringLiteral("Less Discount") + QString(55, u' ') + QStringLiteral("-2.00"));
    QCOMPARE(p.last().trimmed(), QStringLiteral("-4.01"));

    t.lines = QList<modPrintInv::TextInvoice::Line>(9, {QStringLiteral("Bolt"), 1, 1});
    t.discounts.clear();
    QCOMPARE(pageLines(t).size(), 9 + 9 + 1 + 1);
    t.lines.clear();
    p = pageLines(t);
    QCOMPARE(p.size(), 9 + 7 + 1 + 1);
    QCOMPARE(p.last().trimmed(), QStringLiteral("0.00"));
}

void TstFrmMeterSale::printQuestion_data()
{
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("folderBlocked");
    QTest::addColumn<bool>("text");     // the page written
    QTest::addColumn<bool>("staged");   // DocHeader holds the invoice
    QTest::addColumn<int>("printed");   // handed to the report printer
    QTest::newRow("no") << MsgResult::No << "TXT" << false << false << false << 0;
    QTest::newRow("yes, text") << MsgResult::Yes << "TXT" << false << true << false << 0;
    QTest::newRow("yes, report") << MsgResult::Yes << "RPT" << false << false << true << 1;
    QTest::newRow("yes, lower case") << MsgResult::Yes << "rpt" << false << false << false << 0;
    QTest::newRow("yes, no option") << MsgResult::Yes << "" << false << false << false << 0;
    QTest::newRow("yes, text, the folder unusable") << MsgResult::Yes << "TXT" << true << false << false << 0;
}

// A new MDN invoice without location saved through its window: the question
// after the commit, the window closed whatever is answered.
void TstFrmMeterSale::printQuestion()
{
    QFETCH(MsgResult, answer);
    QFETCH(QString, option);
    QFETCH(bool, folderBlocked);
    SystemDb::openReportsConnection();
    rs().opt.op_var_TMP = option;
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 9, DocRPTPrmName = '{DocID}=<P0>' WHERE DocSName = 'SPSP'"));
    QString blocker = Paths::inProgramFolder(QStringLiteral("blocker"));
    if (folderBlocked) {
        QFile b(blocker);
        QVERIFY(b.open(QIODevice::WriteOnly));
        auto s = openSettings();
        s->setValue(QStringLiteral("TextPrint/Folder"), blocker);
        s->sync();
    }
    ovik::test::RecordingPrinter printer;
    setDocumentPrinter(&printer);
    textreports::registerWindows();
    const auto [w, f] = forms::newThroughTheBrowser<MeterSaleForm>(QStringLiteral("SPSP"));
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    const qint64 id = f->docId();
    f->txtMDNNo->setText(QStringLiteral("MDN-1"));
    pick(f->txtPartyName, QStringLiteral("42"), QStringLiteral("Ravi Stores"));
    f->txtCurrReading->setText(QStringLiteral("1150"));
    line(f, 1, QStringLiteral("2"), QStringLiteral("50"));
    QPointer<MeterSaleForm> alive(f);
    env_->sink().answers = {answer};
    f->cmdSave_Click();
    const bool closed = forms::closedSoon(alive);
    setDocumentPrinter(nullptr);
    QVERIFY(closed);
    QCOMPARE(env_->sink().texts().value(0), QStringLiteral("Do You want to take a print?"));
    QCOMPARE(env_->sink().boxes.value(0).buttons, MsgButtons::YesNo);
    QCOMPARE(env_->sink().boxes.value(0).icon, MsgIcon::None);
    QCOMPARE(env_->sink().boxes.size(), folderBlocked ? 2 : 1);  // a failed print reports itself

    QFETCH(bool, text);
    const QString file = QDir(reports::textPrintFolder()).filePath(QStringLiteral("PPSP%1.txt").arg(id));
    QCOMPARE(QFile::exists(file), text);
    if (text) {
        QFile page(file);
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString written = reports::decodeTextPrint(page.readAll());
        const QStringList p = written.split(QStringLiteral("\r\n"));
        QCOMPARE(p.value(3).mid(17, 6), QStringLiteral("CASH  "));
        QCOMPARE(p.value(4).mid(55, 15).trimmed(), QStringLiteral("MDN-1"));
        QCOMPARE(p.value(5).mid(62, 15).trimmed(), QStringLiteral("1150"));
        QCOMPARE(p.value(9).mid(13, 30).trimmed(), QStringLiteral("Diesel"));  // a line without location
        // The page shown in the text viewer, whose Print writes the same file.
        frmReportViewerTF* viewer = frmReportViewerTF::current();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->viewerText(), written);
        QCOMPARE(viewer->strOutputFileName(), QStringLiteral("PPSP%1").arg(id));
        QStringList launched;
        const auto launcher = reports::setTextPrintLauncher([&launched](const QString& program, const QStringList& a) {
            launched << program + u' ' + a.join(u' ');
            return true;
        });
        openSettings()->setValue(QStringLiteral("TextPrint/Command"), QStringLiteral("dprint"));
        QTest::mouseClick(viewer->cmdPrint, Qt::LeftButton);
        reports::setTextPrintLauncher(launcher);
        openSettings()->remove(QStringLiteral("TextPrint/Command"));
        QCOMPARE(launched, QStringList{QStringLiteral("dprint ") + file});
        frmReportViewerTF::unload();
    } else {
        QVERIFY(!frmReportViewerTF::current() || !frmReportViewerTF::current()->isVisible());
    }
    QFETCH(bool, staged);
    QCOMPARE(cnReports().scalar(QStringLiteral("SELECT COUNT(*) FROM DocHeader WHERE DocID = ?"), {QString::number(id)}).toInt(),
             staged ? 1 : 0);
    QFETCH(int, printed);
    QCOMPARE(printer.printed.size(), printed);
    if (printed) QCOMPARE(printer.printed[0].selection, QStringLiteral("{DocID}=%1").arg(id));
    if (folderBlocked) {
        auto s = openSettings();
        s->remove(QStringLiteral("TextPrint/Folder"));
        QFile::remove(blocker);
    }
}

// A saved vehicle invoice staged: its lines by position, its discount, one
// header row; staging another replaces it; a failing staging keeps it.
void TstFrmMeterSale::staging()
{
    SystemDb::openReportsConnection();
    DbConn r = cnReports();
    for (int id : {30, 31}) store({.id = id, .no = id});
    c_.exec(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, ChargeRate, RowType, ChargeValue, RegColName, "
                           "RegSign, RoundOff) VALUES (30, 1, 3, 5, 'CHARGE', 50, 'Discounts', 'S', ''), "
                           "(30, 1, 4, 2, 'CHARGE', 20, 'Taxes', 'S', '')"));
    c_.exec(QStringLiteral("UPDATE ColVals SET Narration = NULL WHERE DocID = 30 AND SrNo = 2"));
    c_.exec(QStringLiteral("UPDATE ColVals SET SrNo = 7 WHERE DocID = 30 AND SrNo = 1"));  // positions, not SrNo
    using ovik::documents::test::rowsOf;
    const Decimal avg = Decimal::parse(QStringLiteral("12.5")).value();
    QVERIFY(modPrintInv::PrintPPSP(c_, r, 30, QStringLiteral("PPSP"), avg, QStringLiteral("Pump One")));
    const QString detail = QStringLiteral("SELECT DocID, SrNo, Narration, Quantity, Rate, Amount FROM DocDetail "
                                          "ORDER BY CASE WHEN SrNo IS NULL THEN 1 ELSE 0 END, SrNo");
    QCOMPARE(rowsOf(r, detail), (QStringList{"30|1|NULL|4|150|600", "30|2|Diesel|10|92.5|925", "30|NULL|Less Discount|0|5|-50"}));
    const QString header = QStringLiteral("SELECT DocID, DocNo, DOCDate, Name, BAddress, PrevReading, CurrReading, InvTime, "
                                          "VehicleNo, Average, Location FROM DocHeader");
    QCOMPARE(rowsOf(r, header),
             QStringList{"30|30|01/06/2026|Asha Traders|1 Mill Road|1000|1150|14:05:09|MH12AB1234|12.5|Pump One"});

    // Another invoice, its party gone and no readings row.
    c_.exec(QStringLiteral("DELETE FROM TAB_Parties WHERE TabSrNo = 41"));
    c_.exec(QStringLiteral("DELETE FROM TAB_PPSP WHERE DocID = 31"));
    QVERIFY(modPrintInv::PrintPPSP(c_, r, 31, QStringLiteral("PPSP"), Decimal(), QString()));
    QCOMPARE(rowsOf(r, header), QStringList{"31|31|01/06/2026|NULL|NULL|NULL|NULL|NULL|NULL|0|"});
    QCOMPARE(r.scalar(QStringLiteral("SELECT COUNT(*) FROM DocDetail WHERE DocID <> '31'")).toInt(), 0);

    // A refusal at the third row leaves the staged invoice as it was.
    r.exec(QStringLiteral("CREATE TRIGGER FailThird BEFORE INSERT ON DocDetail WHEN (SELECT COUNT(*) FROM DocDetail) >= 2 "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QStringList before = rowsOf(r, detail);
    QVERIFY(!modPrintInv::PrintPPSP(c_, r, 30, QStringLiteral("PPSP"), avg, QStringLiteral("Pump One")));
    r.exec(QStringLiteral("DROP TRIGGER FailThird"));
    QCOMPARE(env_->sink().boxes.size(), 1);
    env_->sink().boxes.clear();
    QCOMPARE(rowsOf(r, detail), before);
    QCOMPARE(rowsOf(r, header).value(0).section(u'|', 0, 0), QStringLiteral("31"));
}

// Print on a saved vehicle invoice: saved, printed in its type's format with
// every "<P0>" replaced, closed; refused, nothing printed and kept open.
void TstFrmMeterSale::printButton()
{
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 4, DocRPTPrmName = '<P0>,<P0>' WHERE DocSName = 'PPSP'"));
    store({.id = 40, .no = 40});
    ovik::test::RecordingPrinter printer;
    setDocumentPrinter(&printer);
    MeterSaleForm* f = open(QStringLiteral("PPSP"), 40, false);
    QVERIFY(f);
    QPointer<MeterSaleForm> alive(f);
    f->txtHeaderAccount->setTag(QStringLiteral("0"));
    f->document()->header().headerAccount.tag = QStringLiteral("0");
    f->document()->setModified(true);
    QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
    QVERIFY(alive && alive->isVisible());
    QVERIFY(printer.printed.isEmpty());
    QCOMPARE(env_->sink().texts(), QStringList{"This field can not be empty."});
    env_->sink().boxes.clear();
    f->txtHeaderAccount->setTag(QStringLiteral("6"));
    f->document()->header().headerAccount.tag = QStringLiteral("6");
    QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
    const bool closed = forms::closedSoon(alive);
    setDocumentPrinter(nullptr);
    QVERIFY(closed);
    QCOMPARE(printer.printed.size(), 1);
    QCOMPARE(printer.printed[0].rptId, 4);
    QCOMPARE(printer.printed[0].selection, QStringLiteral("40,40"));
    QCOMPARE(printer.printed[0].ids, QList<qint32>{40});
}

QTEST_MAIN(TstFrmMeterSale)
#include "tst_frmmetersale.moc"
