/*
 * Drives the two invoice forms, II and IR, with key and mouse events, checks the grand total box
 * after a line or charge row is left, then saves and compares the box with the party's posting in
 * ACCPST. init() sets up the company, accounts, parties and item before each data row and keeps
 * their ids in members for the tests. Pickers are answered from a queue, so an answer has to be
 * queued before the key that asks for it.
 */
#include "Charges.h"
#include "Conversions.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "PickBox.h"
#include "RecordStore.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
namespace forms = ovik::test;
using Answer = std::pair<QString, QString>;
using modData::ToDBAmt;

namespace {

// The line columns of the year template's invoice types.
enum Col { cNarration = 1, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6, cRemark = 7 };

// How the user leaves the line being edited.
enum class Leave { Tab, Down, Click, Grid };

}  // namespace

// QTest::addColumn and QFETCH carry a Leave inside a QVariant, which needs this declaration. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Leave)

// The grand total box of both invoices as a new user sees it: with and
// without a charge template, after a line left by every means, and as the
// save posts it on the party.
class TstFrmTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void totalFollowsEveryLineLeft_data();
    void totalFollowsEveryLineLeft();
    void totalFollowsEveryChargeRowLeft_data();
    void totalFollowsEveryChargeRowLeft();

private:
    qint64 account(const QString& name, const QString& ledgerType);
    // A template made as its window makes one: rows first, then the header.
    qint64 makeTemplate(const QString& name);
    void pick(QWidget* box, const QString& key, const QString& text);
    // Line Row: the item picked, the quantity typed into the cell's box
    // (not yet committed), then the line left as the user does.
    void enterLine(TradeDocForm* f, int Row, const QString& qty, Leave how);
    TradeDocForm* open(const QString& kind, qint64 docId);

    // Owns the test environment, from init() to cleanup(); its sink collects the message boxes
    // that the tests look at.
    std::unique_ptr<forms::TestEnv> env_;
    DbConn c_;
    forms::QueuedPicker picker_;
    FlyListPicker* oldPicker_ = nullptr;
    // Ids found by init(). The _data() functions run before it and cannot use them, so the tests
    // choose customer or supplier by kind.
    qint64 customer_ = 0, supplier_ = 0, item_ = 0, taxAccount_ = 0;
};

qint64 TstFrmTotals::account(const QString& name, const QString& ledgerType)
{
    const qint64 id = modData::NextId(c_, QStringLiteral("TAB_AccMst"));
    c_.execute(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (?, ?, ?)"), {id, name, ledgerType});
    return id;
}

void TstFrmTotals::init()
{
    env_ = std::make_unique<forms::TestEnv>();
    c_ = env_->openCompany();
    // The type rows have to be in DOCMST before the UPDATE below can change them.
    c_.executeBatch(YearTemplate::rowsScript());
    // The year template's two invoice types, opened without a template
    // whatever the year template names; their header and line ledgers.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefTmplID = 0, DocHAccCode = 'CR;SR;', DocDAccCode = 'I;P;' "
                           "WHERE DocSName IN ('II', 'IR')"));
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("II"), QStringLiteral("IR")}));

    const qint64 sales = account(QStringLiteral("Test Sales"), QStringLiteral("Income"));
    const qint64 purchases = account(QStringLiteral("Test Purchases"), QStringLiteral("Purchase Account"));
    taxAccount_ = account(QStringLiteral("Test VAT"), QStringLiteral("Duties"));
    const qint64 buyer = account(QStringLiteral("Test Buyer"), QStringLiteral("Customer"));
    const qint64 seller = account(QStringLiteral("Test Seller"), QStringLiteral("Supplier"));
    // Customers and suppliers each get a price category; one id is asked for and the second is
    // that plus one. The two parties below get their ids the same way.
    const qint64 retail = modData::NextId(c_, QStringLiteral("PrcCats"), QStringLiteral("PrcCatID"));
    c_.execute(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, 'C', 1, 'Test Retail'), "
                              "(?, 'S', 1, 'Test Wholesale')"),
               {retail, retail + 1});
    customer_ = modData::NextId(c_, QStringLiteral("TAB_Parties"));
    supplier_ = customer_ + 1;
    c_.execute(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PrcCatID, AccID, CreditDays) VALUES "
                              "(?, 'C', 'Test Buyer', ?, ?, 0), (?, 'S', 'Test Seller', ?, ?, 0)"),
               {customer_, retail, buyer, supplier_, retail + 1, seller});
    item_ = modData::NextId(c_, QStringLiteral("TAB_NarrMst"));
    c_.execute(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol, PAccID, PRegCol) "
                              "VALUES (?, 'Test Bolt', 'I', ?, 'Test Sales Col', ?, 'Test Purchase Col')"),
               {item_, sales, purchases});
    // Both categories carry the rate 2.5, so II and IR give the same amounts: 4 Nos make 10.00 and
    // 2 make 5.00.
    c_.execute(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                              "(?, ?, 'Nos', 2.5, 'Y'), (?, ?, 'Nos', 2.5, 'Y')"),
               {item_, retail, item_, retail + 1});

    forms::startSession(c_, QDate(2026, 4, 10));
    oldPicker_ = setFlyListPicker(&picker_);
}

void TstFrmTotals::cleanup()
{
    // The old picker goes back so that picker_, a member of this object, is no longer the
    // installed one. The environment goes last, after the session that ran on its company.
    forms::endSession();
    setFlyListPicker(oldPicker_);
    env_.reset();
}

// The id is reserved first because the rows carry it before a header exists, and released once the
// header is saved. With goods of 10.00 the rows give GOODS 10.00, VAT 10.00 * 4 / 100 = 0.40 and
// TOTAL 10.40.
qint64 TstFrmTotals::makeTemplate(const QString& name)
{
    using namespace ovik::settings;
    const qint64 id = modData::ReserveId(c_, QStringLiteral("TAB_Charges"), QStringLiteral("Asha"));
    auto row = [&](int sr, const char* rowName, const char* type, const char* method, int rate, const char* formula) {
        ChargeRow r;
        r.tmplId = id;
        r.srNo = sr;
        r.name = QString::fromLatin1(rowName);
        r.caption = r.name;
        r.type = QString::fromLatin1(type);
        r.method = QString::fromLatin1(method);
        r.rate = Decimal(rate);
        r.formula = QString::fromLatin1(formula);
        return r;
    };
    SaveChargeRow(c_, row(1, "GOODS", "COLUMNTOTAL", "NONE", 0, "{Amount}"), true, {});
    // This row alone gets register columns and an account, the same account for sales and
    // purchases. VATRATE in the formula is the row's own rate, so a new rate typed into the grid
    // changes the amount.
    ChargeRow vat = row(2, "VAT", "TAX", "PERCENTAGE", 4, "[GOODS]*[VATRATE]/100");
    vat.sRegCol = QStringLiteral("Test Sales Col");
    vat.pRegCol = QStringLiteral("Test Purchase Col");
    vat.sAccId = vat.pAccId = taxAccount_;
    SaveChargeRow(c_, vat, true, {});
    SaveChargeRow(c_, row(3, "TOTAL", "GRANDTOTAL", "NONE", 0, "[GOODS]+[VAT]"), true, {});
    SaveChargeHeader(c_, {id, name, QStringLiteral("ACTIVE"), 0, 0}, true);
    modData::ReleaseId(c_, QStringLiteral("TAB_Charges"), id);
    return id;
}

// Waits until the window is active, since focus changes depend on it. Returns null when the form
// does not open or does not become active in time, so callers check the result first.
TradeDocForm* TstFrmTotals::open(const QString& kind, qint64 docId)
{
    const QString typeName =
        c_.scalar(QStringLiteral("SELECT DocName FROM DOCMST WHERE DocSName = ?"), {kind}).toString();
    // The cast to the common base gives both branches of the conditional one pointer type.
    TradeDocForm* f = kind == u"II" ? static_cast<TradeDocForm*>(forms::openForm<frmII>(kind, kind, typeName, docId, true))
                                    : forms::openForm<frmIR>(kind, kind, typeName, docId, true);
    if (!f) return nullptr;
    f->activateWindow();
    return QTest::qWaitForWindowActive(f) ? f : nullptr;
}

void TstFrmTotals::pick(QWidget* box, const QString& key, const QString& text)
{
    // Queued before the key, because the picker may ask for its answer while keyClick() is still
    // running.
    picker_.answers << Answer{key, text};
    QTest::keyClick(box, Qt::Key_F12);
}

// Leaves the line while its quantity is still being edited, so the caller can see whether leaving
// alone commits it and updates the total. Row counts from 1.
void TstFrmTotals::enterLine(TradeDocForm* f, int Row, const QString& qty, Leave how)
{
    ItemGridModel& m = f->IG->model();
    f->IG->SetActiveCell(Row, cNarration);
    picker_.answers << Answer{QString::number(item_), QStringLiteral("Test Bolt")};
    m.keyDown(Qt::Key_F12, Qt::NoModifier);
    f->IG->SetActiveCell(Row, cQuantity);
    QTest::keyClicks(f->IG->CurrentTextBox(), qty);
    // If the quantity were already stored here, the way of leaving the line would prove nothing.
    QVERIFY(m.EditDirty());
    switch (how) {
    // Tab is pressed until the row changes, at most 8 times so that the loop ends even if it never
    // does. The text box is fetched anew each time because the current cell moves.
    case Leave::Tab:
        // On through the rest of the line.
        for (int i = 0; i < 8 && m.Row() == Row; ++i) QTest::keyClick(f->IG->CurrentTextBox(), Qt::Key_Tab);
        break;
    case Leave::Down: QTest::keyClick(f->IG->CurrentTextBox(), Qt::Key_Down); break;
    case Leave::Click: {
        QTableView* gr = f->IG->innerGrid();
        const QRect cell = gr->visualRect(gr->model()->index(Row, cRemark - 1));
        QTest::mouseClick(gr->viewport(), Qt::LeftButton, {}, cell.center());
        break;
    }
    case Leave::Grid: f->txtConsinee->setFocus(); break;
    }
    // Moving the focus out of the grid is not expected to advance the row, so only the other three
    // ways are checked.
    if (how != Leave::Grid) QCOMPARE(m.Row(), Row + 1);
}

// Sixteen rows: two kinds, four ways of leaving, with and without a template. Quantities 4 and 2
// at 2.5 make 10.00 and then 15.00; the template's 4 percent adds 0.40 and then 0.60.
void TstFrmTotals::totalFollowsEveryLineLeft_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<Leave>("how");
    QTest::addColumn<QStringList>("totals");  // after line 1, after line 2
    const std::pair<const char*, Leave> ways[] = {
        {"Tab", Leave::Tab}, {"Down", Leave::Down}, {"a click", Leave::Click}, {"leaving the grid", Leave::Grid}};
    for (const char* kind : {"II", "IR"})
        for (const auto& [way, how] : ways) {
            QTest::addRow("%s, no template, by %s", kind, way)
                << QString::fromLatin1(kind) << false << how << QStringList{"10.00", "15.00"};
            QTest::addRow("%s, a template, by %s", kind, way)
                << QString::fromLatin1(kind) << true << how << QStringList{"10.40", "15.60"};
        }
}

void TstFrmTotals::totalFollowsEveryLineLeft()
{
    QFETCH(QString, kind);
    QFETCH(bool, withTemplate);
    QFETCH(Leave, how);
    QFETCH(QStringList, totals);
    const qint64 docId = modData::NextId(c_, QStringLiteral("TAB_DOCHdr"));
    TradeDocForm* f = open(kind, docId);
    QVERIFY(f);
    QCOMPARE(f->txtChargeTmpl->Tag(), QStringLiteral("0"));
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("0.00"));

    // The party comes before the lines because item rates are stored by price category, and the
    // category belongs to the party.
    pick(f->txtPartyName, QString::number(kind == u"II" ? customer_ : supplier_), QStringLiteral("Test"));
    if (withTemplate) {
        const qint64 tmpl = makeTemplate(QStringLiteral("Std Test"));
        pick(f->txtChargeTmpl, QString::number(tmpl), QStringLiteral("Std Test"));
        QCOMPARE(f->IC->Rows(), 3);
    }

    // Each line left shows its amount, and the total follows.
    enterLine(f, 1, QStringLiteral("4"), how);
    QCOMPARE(f->IG->TextMatrix(1, cAmount), QStringLiteral("10.00"));
    QCOMPARE(f->txtGrandTotal->text(), totals[0]);
    enterLine(f, 2, QStringLiteral("2"), how);
    QCOMPARE(f->IG->TextMatrix(2, cAmount), QStringLiteral("5.00"));
    QCOMPARE(f->txtGrandTotal->text(), totals[1]);
    // value(0) gives a default entry when the list is empty, so the failure text can be built even
    // when no box was shown.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));

    // What the box shows is what the save posts on the party.
    f->cmdSave_Click();
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // The party's posting is the row with SrNo 0. There has to be exactly one, debit for II and
    // credit for IR, and it is compared as a decimal so that number formatting does not matter.
    QSqlQuery party = c_.exec(QStringLiteral("SELECT Amount, AccSign FROM ACCPST WHERE DocID = ? AND SrNo = 0"), {docId});
    QVERIFY(party.next());
    QCOMPARE(Decimal::fromVariant(party.value(0)), ToDBAmt(totals[1]));
    QCOMPARE(party.value(1).toString(), kind == u"II" ? QStringLiteral("Dr") : QStringLiteral("Cr"));
    QVERIFY(!party.next());
    // Nothing left to the round-off.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID = ? AND SrNo = 999"), {docId}).toInt(), 0);
}

void TstFrmTotals::totalFollowsEveryChargeRowLeft_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Leave>("how");
    for (const char* kind : {"II", "IR"}) {
        QTest::addRow("%s, by Tab", kind) << QString::fromLatin1(kind) << Leave::Tab;
        QTest::addRow("%s, by Down", kind) << QString::fromLatin1(kind) << Leave::Down;
        QTest::addRow("%s, by a click", kind) << QString::fromLatin1(kind) << Leave::Click;
        QTest::addRow("%s, by leaving the grid", kind) << QString::fromLatin1(kind) << Leave::Grid;
    }
}

// A rate typed into a charge row: the row left by any means shows the
// total, and the save posts it.
void TstFrmTotals::totalFollowsEveryChargeRowLeft()
{
    QFETCH(QString, kind);
    QFETCH(Leave, how);
    const qint64 docId = modData::NextId(c_, QStringLiteral("TAB_DOCHdr"));
    TradeDocForm* f = open(kind, docId);
    QVERIFY(f);
    pick(f->txtPartyName, QString::number(kind == u"II" ? customer_ : supplier_), QStringLiteral("Test"));
    pick(f->txtChargeTmpl, QString::number(makeTemplate(QStringLiteral("Std Test"))), QStringLiteral("Std Test"));
    // 6 at 2.5 makes 15.00, and the template's 4 percent adds 0.60.
    enterLine(f, 1, QStringLiteral("6"), Leave::Tab);
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("15.60"));

    // The VAT row's rate, 5 in place of 4.
    ItemGridModel& m = f->IC->model();
    // Row 2 is VAT and column 1 its rate. Ctrl+A below selects the old 4 so that the typed 5
    // replaces it instead of joining it.
    f->IC->SetActiveCell(2, 1);
    QTest::keyClick(f->IC->CurrentTextBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->IC->CurrentTextBox(), QStringLiteral("5"));
    QVERIFY(m.EditDirty());
    switch (how) {
    case Leave::Tab: QTest::keyClick(f->IC->CurrentTextBox(), Qt::Key_Tab); break;  // nothing open after it
    case Leave::Down: QTest::keyClick(f->IC->CurrentTextBox(), Qt::Key_Down); break;
    // Index (2, 1) counted from 0 is in the third row, TOTAL, so the click leaves the VAT row.
    case Leave::Click: {
        QTableView* gr = f->IC->innerGrid();
        QTest::mouseClick(gr->viewport(), Qt::LeftButton, {}, gr->visualRect(gr->model()->index(2, 1)).center());
        QCOMPARE(m.Row(), 3);
        break;
    }
    case Leave::Grid: f->txtConsinee->setFocus(); break;
    }
    // 15.00 * 5 / 100 = 0.75 in the VAT row's amount column, and 15.00 + 0.75 = 15.75 in the
    // total.
    QCOMPARE(f->IC->TextMatrix(2, 2), QStringLiteral("0.75"));
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("15.75"));

    f->cmdSave_Click();
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(Decimal::fromVariant(c_.scalar(QStringLiteral("SELECT Amount FROM ACCPST WHERE DocID = ? AND SrNo = 0"), {docId})),
             ToDBAmt(QStringLiteral("15.75")));
}

QTEST_MAIN(TstFrmTotals)
#include "tst_frmtotals.moc"
