#include "DocNo.h"
#include "FormFixture.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "PickBox.h"
#include "SaveFixture.h"
#include "TestEnv.h"
#include "YearTemplate.h"
#include "frmQuotation.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
namespace forms = ovik::test;
namespace saved = ovik::documents::test;
using Answer = std::pair<QString, QString>;

namespace {
enum Col { cNarration = 1, cQuantity = 3, cUnit = 4, cRate = 5 };
}  // namespace

// The quotation windows over the year template's "QI" and "QR" types, opened
// as the document browser opens them: the terms grid from the seeded terms
// template, the save and the reopening.
class TstFrmQuotation : public QObject {
    Q_OBJECT
private Q_SLOTS:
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

private:
    QuotationForm* open(const QString& code, qint64 id, bool add);
    void pick(PickBox* box, const QString& key, const QString& text);
    bool save(QuotationForm* f);

    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
    forms::QueuedPicker picker_;
    FlyListPicker* oldPicker_ = nullptr;
};

void TstFrmQuotation::init()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    rs().MultiUserLock = true;
    for (const char* code : {"QI", "QR"}) {
        const qint64 typeId = c_.scalar(QStringLiteral("SELECT DocID FROM DOCMST WHERE DocSName = ?"),
                                        {QString::fromLatin1(code)})
                                  .toLongLong();
        QVERIFY(typeId > 0);
        c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 4, ?, '111')"),
                {typeId});
    }
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID) VALUES "
                           "(41, 'C', 'Asha Traders', '1 Mill Road', '9 Ship Lane', 0), (42, 'C', 'Ravi Stores', '', '4 Hill Road', 52)"));
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'C', 1, 'Retail')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) VALUES (7, 'Bolt', 'I')"));
    forms::startSession(c_, QDate(2026, 4, 10));
    oldPicker_ = setFlyListPicker(&picker_);
    picker_.requests.clear();
    picker_.answers.clear();
}

void TstFrmQuotation::cleanup()
{
    forms::endSession();
    setFlyListPicker(oldPicker_);
    env_.reset();
}

QuotationForm* TstFrmQuotation::open(const QString& code, qint64 id, bool add)
{
    if (code == u"QI") return forms::openForm<frmQI>(code, code, QStringLiteral("Quotation issued"), id, add);
    return forms::openForm<frmQR>(code, code, QStringLiteral("Quotation received"), id, add);
}

void TstFrmQuotation::pick(PickBox* box, const QString& key, const QString& text)
{
    picker_.answers << Answer{key, text};
    QTest::keyClick(box, Qt::Key_F12);
}

bool TstFrmQuotation::save(QuotationForm* f)
{
    QPointer<QuotationForm> alive(f);
    f->cmdSave_Click();
    for (int i = 0; i < 50 && alive && alive->isVisible(); ++i) QTest::qWait(10);
    return (!alive || !alive->isVisible()) && env_->sink().boxes.isEmpty();
}

namespace {
QStringList termsOf(const ItemGridModel& IC)
{
    QStringList rows;
    for (int r = 1; r <= IC.Rows(); ++r)
        rows << IC.CellTag(r, 0) + u'|' + IC.TextMatrix(r, 0) + u'|' + IC.TextMatrix(r, 1) + u'|' + IC.CellTag(r, 1);
    return rows;
}
const QStringList kSeeded{"VALIDITY|Validity|30 days from the date of quotation|TEXT",
                          "PAYMENT|Payment|30 days from delivery|TEXT", "DELIVERY|Delivery|Within 2 weeks of order|TEXT",
                          "TAXES|Taxes|Extra as applicable|TEXT"};
}  // namespace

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
}

void TstFrmQuotation::newQuotation()
{
    QFETCH(QString, code);
    QFETCH(int, defTmpl);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefTmplID = ? WHERE DocSName = ?"), {defTmpl, code});
    const auto [w, f] = code == u"QI" ? std::pair<frmTrans*, QuotationForm*>(forms::newThroughTheBrowser<frmQI>(code))
                                      : std::pair<frmTrans*, QuotationForm*>(forms::newThroughTheBrowser<frmQR>(code));
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frm") + code);
    QCOMPARE(f->TabHead->count(), 2);
    QCOMPARE(f->TabHead->tabText(0), QStringLiteral("Customer Details"));
    QCOMPARE(f->TabHead->tabText(1), QStringLiteral("Custom Fields"));
    QCOMPARE(f->grCustom->parentWidget(), f->frHead[1]);
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QCOMPARE(f->txtChargeTmpl->Tag(), tag);
    QCOMPARE(f->txtChargeTmpl->text(), name);
    QFETCH(QStringList, terms);
    QCOMPARE(termsOf(f->IC->model()), terms);
    // The empty line of the layout and the four the new document adds.
    QCOMPARE(f->IG->model().Rows(), 5);
    QCOMPARE(f->document()->header().version, 1);
}

void TstFrmQuotation::anotherTemplateAfterTyping_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("QI") << "QI";
    QTest::newRow("QR") << "QR";
}

// A template picked replaces the typed values by its defaults; a letter in
// the box opens the list and never enters; a default beyond 500 characters
// is cut to the column's length.
void TstFrmQuotation::anotherTemplateAfterTyping()
{
    QFETCH(QString, code);
    c_.exec(QStringLiteral("INSERT INTO TCTmpMST (TmpID, TmpName) VALUES (2, 'Long')"));
    c_.exec(QStringLiteral("INSERT INTO TCTmps (TmpID, RowSrNo, RowCaption, RowName, RowDefValue, RowType) VALUES "
                           "(2, 1, 'Scope', 'SCOPE', ?, 'MEMO')"),
            {QString(600, u'x')});
    QuotationForm* f = open(code, 5, true);
    QVERIFY(f);
    pick(f->txtChargeTmpl, QStringLiteral("1"), QStringLiteral("Standard Terms"));
    QCOMPARE(termsOf(f->IC->model()), kSeeded);
    f->IC->model().setTextMatrix(2, 1, QStringLiteral("Advance"));
    QCOMPARE(f->IC->model().TextMatrix(2, 1), QStringLiteral("Advance"));
    pick(f->txtChargeTmpl, QStringLiteral("1"), QStringLiteral("Standard Terms"));
    QCOMPARE(termsOf(f->IC->model()), kSeeded);
    QTest::keyClicks(f->txtChargeTmpl, QStringLiteral("L"));
    QCOMPARE(picker_.requests.size(), 3);
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Standard Terms"));
    pick(f->txtChargeTmpl, QStringLiteral("2"), QStringLiteral("Long"));
    QCOMPARE(f->IC->model().Rows(), 1);
    QCOMPARE(f->IC->model().TextMatrix(1, 1), QString(500, u'x'));
}

void TstFrmQuotation::saveReopenEditSave_data()
{
    anotherTemplateAfterTyping_data();
}

// As a user: a customer, an item, the seeded template, a term edited;
// saved, reopened with all of it, edited and saved again.
void TstFrmQuotation::saveReopenEditSave()
{
    QFETCH(QString, code);
    QuotationForm* f = open(code, 5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QCOMPARE(f->txtPartyAddress->text(), QStringLiteral("9 Ship Lane"));
    f->IG->SetActiveCell(1, cNarration);
    picker_.answers << Answer{QStringLiteral("7"), QStringLiteral("Bolt")};
    f->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
    f->IG->SetActiveCell(1, cQuantity);
    f->IG->model().setEditText(QStringLiteral("1,250.50"));
    f->IG->SetActiveCell(2, cNarration);
    pick(f->txtChargeTmpl, QStringLiteral("1"), QStringLiteral("Standard Terms"));
    f->IC->model().setTextMatrix(2, 1, QStringLiteral("O'Neil's 50% advance"));
    QTest::keyClicks(f->txtReferance, QStringLiteral("Enq 7"));
    QVERIFY(save(f));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version, ChargeTmplID, PartyID, DocPrcCatID, ConsineeName, "
                                             "Destination, RefNo FROM TAB_DOCHdr WHERE TABSrNo = 5")),
             QStringList{"1|1|41|0|||Enq 7"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT DocID, RefNo, RefDate FROM TAB_") + code),
             QStringList{"5|NULL|NULL"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, ItemID, Narration, Quantity FROM ColVals WHERE DocID = 5")),
             QStringList{"1|7|Bolt|1250.5"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TmpID, RowSrNo, RowType, RowValue FROM DocTCs WHERE DocID = 5 "
                                             "ORDER BY RowSrNo")),
             (QStringList{"1|1|TEXT|30 days from the date of quotation", "1|2|TEXT|O'Neil's 50% advance",
                          "1|3|TEXT|Within 2 weeks of order", "1|4|TEXT|Extra as applicable"}));

    f = open(code, 5, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Asha Traders"));
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Standard Terms"));
    QCOMPARE(f->txtReferance->text(), QStringLiteral("Enq 7"));
    QCOMPARE(f->IC->model().TextMatrix(2, 1), QStringLiteral("O'Neil's 50% advance"));
    QCOMPARE(f->IG->model().CellTag(1, cNarration), QStringLiteral("7"));
    f->IC->model().setTextMatrix(4, 1, QStringLiteral("Inclusive"));
    QVERIFY(save(f));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")), QStringList{"2"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT RowValue FROM DocTCs WHERE DocID = 5 AND RowSrNo = 4")),
             QStringList{"Inclusive"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_") + code).toInt(), 1);
}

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
    QTest::newRow("a NULL value shows empty") << "UPDATE DocTCs SET RowValue = NULL WHERE RowSrNo = 2"
                                              << QStringList{"a", "", "Within 2 weeks of order", "Extra as applicable"}
                                              << false
                                              << QStringList{"a", "", "Within 2 weeks of order", "Extra as applicable"};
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
    for (const QString& statement : change.split(QStringLiteral("; "), Qt::SkipEmptyParts)) c_.exec(statement);
    f = open(QStringLiteral("QI"), 5, false);
    QVERIFY(f);
    QVERIFY(!f->documentReadOnly());
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Asha Traders"));
    QStringList shown;
    for (int r = 1; r <= f->IC->model().Rows(); ++r) shown << f->IC->model().TextMatrix(r, 1);
    QFETCH(QStringList, values);
    QCOMPARE(shown, values);
    QFETCH(bool, told);
    QStringList texts;
    for (const auto& b : env_->sink().boxes) texts << b.text;
    QCOMPARE(texts, told ? QStringList{"The Terms Template has changed since this document was saved."} : QStringList{});
    env_->sink().boxes.clear();
    QVERIFY(save(f));
    QFETCH(QStringList, resaved);
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT RowValue FROM DocTCs WHERE DocID = 5 ORDER BY RowSrNo")),
             resaved);
}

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
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 0, 'Box', 3.5, 'Y')"));
    QuotationForm* f = open(code, 5, true);
    QVERIFY(f);
    f->txtPriceCat->setTag(priceCat);
    f->document()->header().priceCat.tag = priceCat;
    f->IG->SetActiveCell(1, cNarration);
    picker_.answers << Answer{QStringLiteral("7"), QStringLiteral("Bolt")};
    f->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
    QFETCH(QString, line);
    QCOMPARE(f->IG->model().TextMatrix(1, cUnit) + u'|' + f->IG->model().TextMatrix(1, cRate), line);
    picker_.requests.clear();
    f->IG_AutoListDemanded(1, cUnit);
    QCOMPARE(picker_.requests.size(), 1);
    QFETCH(QString, param);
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
    QCOMPARE(f->txtPriceCat->Tag() + u'=' + f->txtPriceCat->text(), QStringLiteral("="));
    pick(f->txtPartyName, QString(), QString());
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Asha Traders"));
}

void TstFrmQuotation::refusedSaves_data()
{
    QTest::addColumn<bool>("party");
    QTest::addColumn<int>("number");   // -1: the other quotation's
    QTest::addColumn<QString>("told");
    QTest::newRow("duplicate and no customer: the duplicate only")
        << false << -1 << "This Document Number already exists.";
    QTest::newRow("no customer") << false << 0 << "This field can not be empty.";
    QTest::newRow("number 0") << true << 0 << "This field can not be empty.";
}

void TstFrmQuotation::refusedSaves()
{
    // A typed number: an automatic one is taken afresh by the save.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL' WHERE DocSName = 'QI'"));
    QuotationForm* first = open(QStringLiteral("QI"), 5, true);
    QVERIFY(first);
    pick(first->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    QVERIFY(save(first));
    const qint32 taken = c_.scalar(QStringLiteral("SELECT DocNo FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt();
    QuotationForm* f = open(QStringLiteral("QI"), 6, true);
    QVERIFY(f);
    QFETCH(bool, party);
    QFETCH(int, number);
    if (party) pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    f->txtDocNo->setDocNo(number < 0 ? taken : number);
    QPointer<QuotationForm> alive(f);
    f->cmdSave_Click();
    QTest::qWait(20);
    QVERIFY(alive && alive->isVisible());
    QFETCH(QString, told);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, told);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 6")).toInt(), 0);
}

QTEST_MAIN(TstFrmQuotation)
#include "tst_frmquotation.moc"
