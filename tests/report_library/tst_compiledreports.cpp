// The compiled reports over a year made as New Company makes it, with
// groups, customers, invoices and receipts saved through their own logic
// and windows: what each report prints, the dispatch by id, the selection,
// the errors that reach the caller, the pages, and the catalogue's road
// into the viewer.
#include "FormFixture.h"
#include "LibraryFixture.h"
#include "SavedDocuments.h"
#include "SignedInYear.h"

#include "Accounts.h"
#include "FontSubstitutions.h"
#include "Groups.h"
#include "Items.h"
#include "OvikRS.h"
#include "Parties.h"
#include "Paths.h"
#include "PrcCats.h"
#include "ReportDataProvider.h"
#include "ReportDispatch.h"
#include "ReportParams.h"
#include "ReportRuntime.h"
#include "NewCompanyYear.h"
#include "Reports.h"
#include "SystemDb.h"
#include "VoucherForm.h"
#include "Vouchers.h"
#include "frmReportViewerAR.h"
#include "modReport.h"
#include "model/KitError.h"
#include "widgets/ReportViewer.h"

#include <QApplication>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

using namespace ovik;
using namespace ovik::report_library;
namespace forms = ovik::test;
using forms::countsOf;
using forms::textsDown;
using forms::textsOf;

namespace {

// The session's date, inside the year opened in initTestCase and passed to libraryParams, so the
// tests do not depend on the day they run. The print date is the exception: commonLayout checks it
// against the real clock.
const QDate kToday(2026, 6, 15);
// The apostrophe is useful: each report run with runtimeParams carries a quote character through
// the parameter text.
const QString kCompany = QStringLiteral("Ravi's Traders");

// The runtime's parameter text for the open company.
QString runtimeParams()
{
    // Just the two names are set; the other texts keep their defaults. companyTextsPrinted is
    // where an address is filled in too.
    reports::dispatch::CompanyTexts c;
    c.CompanyName = kCompany;
    c.CompanySName = QStringLiteral("RL");
    return reports::dispatch::libraryParams(c, kToday);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, all on the one year that
// initTestCase builds. Expected lists and totals depend on exactly those documents, so a test that
// saves more has to come after the ones that list without a date limit.
class TstCompiledReports : public forms::LibraryTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dispatch_data();
    void dispatch();
    void emptyReports_data();
    void emptyReports();
    void commonLayout();
    void customerTree();
    void customerList_data();
    void customerList();
    void salesStatement();
    void receipts();
    void itemWiseSales();
    void groupWiseCustomers();
    void selections_data();
    void selections();
    void refusedSelection();
    void badParameters();
    void pageCount();
    void catalogueOpensTheViewerRun();
    void companyTextsPrinted_data();
    void companyTextsPrinted();
    void layoutsKeepTheirColumns_data();
    void layoutsKeepTheirColumns();
    // Last: their documents would stand in the listings above.
    void receiptParties();
    void salesRegister();

private:
    // Runs one report with the company's parameters. The caller owns the result, and it is null
    // for an id that is not served. Tests hold references into its document, so the pointer must
    // outlive them.
    std::unique_ptr<rk::Report> get(const QString& id, const QString& selection = {})
    {
        return OvikRS().GetReport(id, runtimeParams(), selection);
    }
    // Saves one receipt: headerAcc is the account paid into, partyAcc the one who paid. A failing
    // QVERIFY2 marks the test failed but returns just from this helper, so the calling test runs
    // on.
    void receipt(qint64 id, qint64 headerAcc, const QString& headerName, const QString& narration, qint64 partyAcc,
                 const QString& amount, const QDate& date)
    {
        QVERIFY2(forms::saveReceipt(c_, id, headerAcc, headerName, narration, partyAcc, amount, date),
                 qPrintable(env_->sink().texts().join(u'|')));
    }
    // Saves a sales invoice of Bolt lines, each pair being quantity and rate as typed text. It
    // takes the party's id and its account id, which are different numbers: Acme is party 41 but
    // posts to acmeAcc_.
    void invoice(qint64 id, qint64 party, qint64 acc, const QList<std::pair<QString, QString>>& lines, const QDate& date)
    {
        QList<forms::SavedLine> saved;
        // The pair {"2", "100.25"} becomes 2 Nos at 100.25, which the statement later prints as
        // 200.50.
        for (const auto& l : lines) saved.append({u"Bolt"_qs, kBolt, l.first, u"Nos"_qs, l.second, 2});
        QVERIFY2(forms::saveTrading(c_, {.type = u"II"_qs, .id = id, .partyId = party, .accId = acc, .lines = saved,
                                         .date = date, .dueDate = date.addDays(30), .keepDue = false}),
                 qPrintable(env_->sink().texts().join(u'|')));
    }
    // Returns the account id made for the customer, which invoices and receipts need for their
    // postings. A prcCat of 0 leaves the customer outside the 'Retail' selection in customerList.
    qint64 customer(qint64 id, const QString& code, const QString& name, const QString& group, qint64 prcCat = 0)
    {
        return forms::saveCustomer(c_, id, code, name, group, prcCat);
    }

    static constexpr qint64 kBolt = 7;
    // The customers' account ids are 0 until initTestCase fills them from customer(). The bank's
    // id is chosen here and handed to saveBank.
    qint64 acmeAcc_ = 0, bharatAcc_ = 0, dineshAcc_ = 0, bankAcc_ = 60;
};

void TstCompiledReports::initTestCase()
{
    // Has to come before anything asks for a standard path, so that Qt answers with its test
    // locations and the user's own data and settings stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    env_ = std::make_unique<forms::TestEnv>();
    // The year runs from 1 April 2026 to 31 March 2027, and the dates of all documents in these
    // tests lie within it. If it does not open, nothing below can be saved.
    QCOMPARE(forms::openLibraryYear(u"RL"_qs, kCompany, QDate(2026, 4, 1), QDate(2027, 3, 31), kToday), 1);
    c_ = cnCompany();

    // Groups come first, because the customers below are saved under "Dealers" and "Town" by name.
    // The item likewise has to exist before an invoice line refers to it.
    forms::saveCustomerGroups(c_);
    masters::ItemDetails bolt;
    bolt.id = kBolt;
    bolt.name = u"Bolt"_qs;
    bolt.code = u"B1"_qs;
    bolt.sAccId = 2;
    bolt.stockUnit = u"Nos"_qs;
    masters::SaveItem(c_, bolt, true, {}, {});
    // Acme alone gets price category 1. The 'Retail' selection in customerList and the first price
    // category in groupWiseCustomers both rest on that.
    acmeAcc_ = customer(41, u"C1"_qs, u"Acme Traders"_qs, u"Dealers"_qs, 1);
    bharatAcc_ = customer(42, u"C2"_qs, u"Bharat Stores"_qs, u"Dealers"_qs);
    // Chetan's account id is not kept, since he has no documents at this stage. receiptParties
    // looks it up when it gives him some.
    customer(43, u"C3"_qs, u"Chetan Mart"_qs, u"Town"_qs);
    dineshAcc_ = customer(44, u"C4"_qs, u"Dinesh & Co"_qs, u"Town"_qs);
    forms::saveBank(c_, bankAcc_);

    // Acme: 2 × 100.25 and 1 × 49.50 on invoice 31, 3 × 10 on 34; Bharat
    // 12,34,567.50 and 0.50 on 33 (whole totals: no round-off); Dinesh 120
    // lines of 1 on 35.
    invoice(31, 41, acmeAcc_, {{u"2"_qs, u"100.25"_qs}, {u"1"_qs, u"49.50"_qs}}, QDate(2026, 5, 2));
    // 1234567.50 + 0.50 = 1234568, a whole total that is also large enough to show the lakh
    // grouping: 12,34,568.00.
    invoice(33, 42, bharatAcc_, {{u"1"_qs, u"1234567.50"_qs}, {u"1"_qs, u"0.50"_qs}}, QDate(2026, 5, 3));
    invoice(34, 41, acmeAcc_, {{u"3"_qs, u"10"_qs}}, QDate(2026, 5, 4));
    QList<std::pair<QString, QString>> many;
    // 120 lines of 1 × 1 push the sales statement over several pages for pageCount. Tests that
    // want a short document leave Dinesh out by selection.
    for (int i = 0; i < 120; ++i) many.append({u"1"_qs, u"1"_qs});
    invoice(35, 44, dineshAcc_, many, QDate(2026, 5, 5));
    // Receipts into Cash (with the narration "Shop"), the bank, Cash again.
    receipt(40, 1, u"Cash"_qs, u"Shop"_qs, acmeAcc_, u"100"_qs, QDate(2026, 5, 10));
    // Bharat's two receipts have neighbouring dates, both later than Acme's. Listed newest first
    // they form one block of 50 + 20 = 70, which receipts() counts on.
    receipt(41, bankAcc_, u"State Bank"_qs, QString(), bharatAcc_, u"50"_qs, QDate(2026, 5, 11));
    receipt(42, 1, u"Cash"_qs, QString(), bharatAcc_, u"20"_qs, QDate(2026, 5, 12));
    // Catches a message raised by the savers whose outcome is not checked above, such as those for
    // groups, customers and the bank. A failure here keeps the tests from running on a half-built
    // year.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
}

void TstCompiledReports::dispatch_data()
{
    // Numbers 005, 012 and 013 are absent because they come back without data; emptyReports covers
    // them.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("documentName");  // empty: no report
    QTest::newRow("001") << "OvikRS211001" << "Customer List";
    QTest::newRow("002") << "OvikRS211002" << "Sales Statement";
    QTest::newRow("003") << "OvikRS211003" << "Reciepts Statement";
    QTest::newRow("004") << "OvikRS211004" << "Outstanding Report (Invoice wise)";
    QTest::newRow("006") << "OvikRS211006" << "Sales Analysis (Monthwise)";
    QTest::newRow("007") << "OvikRS211007" << "Agewise Dues Receivable";
    QTest::newRow("008") << "OvikRS211008" << "Customer Tree";
    QTest::newRow("009") << "OvikRS211009" << "Sales Report (Item wise)";
    QTest::newRow("010") << "OvikRS211010" << "Customer List (Groupwise)";
    QTest::newRow("011") << "OvikRS211011" << "Sales Register";
    // The id has to match exactly: another letter case is an unknown id, and so is one with a
    // trailing blank, as the last row shows.
    QTest::newRow("other letter case") << "ovikrs211001" << "";
    QTest::newRow("014") << "OvikRS211014" << "";
    QTest::newRow("020") << "OvikRS211020" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("a blank after") << "OvikRS211001 " << "";
}

// A served id comes back run, its pages attached; any other text gives no
// report and no error.
void TstCompiledReports::dispatch()
{
    QFETCH(QString, id);
    QFETCH(QString, documentName);
    const std::unique_ptr<rk::Report> r = get(id);
    // An empty name in the table stands for "no report". The test has to leave here, as there is
    // no document to look at.
    if (documentName.isEmpty()) {
        QVERIFY(!r);
        return;
    }
    QVERIFY(r);
    QVERIFY(r->document());
    QVERIFY(r->document()->pageCount() >= 1);
    QCOMPARE(r->document()->name(), documentName);
    // Takes the first match, as the report may run to several pages. value(0) gives an empty text
    // when there is none, so the comparison fails instead of reading past the list.
    QCOMPARE(textsOf(*r->document(), u"lCompName"_qs).value(0), kCompany);
}

void TstCompiledReports::emptyReports_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("005") << "OvikRS211005";
    QTest::newRow("012") << "OvikRS211012";
    QTest::newRow("013") << "OvikRS211013";
}

void TstCompiledReports::emptyReports()
{
    QFETCH(QString, id);
    // This selection names a column that does not exist. It does no harm here because these
    // reports have no data control to run it, while the same kind of selection makes 001 throw in
    // selections().
    const std::unique_ptr<rk::Report> r = get(id, u"{x}=1"_qs);
    QVERIFY(r && r->document());
    QCOMPARE(r->sectionCount(), 5);
    QCOMPARE(r->findControl(u"DataControl1"), nullptr);
    QCOMPARE(r->document()->name(), u"ActiveReports Document"_qs);
    QVERIFY(textsDown(*r->document()).isEmpty());
}

// The company name of the request, the title, the print date as the
// kit prints a date and time, "Page 1 of 1", on A4 with half-inch margins.
void TstCompiledReports::commonLayout()
{
    // The printed time has whole seconds, so a run within the same second could seem to lie before
    // its own start. The slack here and in the comparison below absorbs that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // Without the 120-line invoice the statement fits on one page, which is why each heading below
    // is expected exactly once.
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211002"_qs, u"{[Party Name]} <> 'Dinesh & Co'"_qs);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(textsOf(doc, u"lCompName"_qs), QStringList{kCompany});
    QCOMPARE(textsOf(doc, u"Label1"_qs), QStringList{u"Sales Statement (Detail)"_qs});
    const QString printed = textsOf(doc, u"txtPrnDate"_qs).value(0);
    QVERIFY2(QRegularExpression(u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$"_qs).match(printed).hasMatch(),
             qPrintable(printed));
    // The hour is on a twelve-hour clock; Qt reads hh that way when AP is in the format, so 03 PM
    // comes back as 15.
    const QDateTime at = QDateTime::fromString(printed, u"dd/MM/yyyy hh:mm:ss AP"_qs);
    QVERIFY2(at >= before.addSecs(-1) && at <= QDateTime::currentDateTime().addSecs(1), qPrintable(printed));
    // The page number and the page count are two controls side by side. The first text therefore
    // ends in a blank, with the count following it.
    QCOMPARE(textsOf(doc, u"txtPageNumber"_qs), QStringList{u"Page 1 of "_qs});
    QCOMPARE(textsOf(doc, u"txtPageCount"_qs), QStringList{u"1"_qs});
    const rk::Page& page = doc.page(0);
    // Sizes are in twips, 1440 to the inch: A4's 8.27 by 11.69 inches give 11906 by 16838, and the
    // half-inch margin is 720.
    QCOMPARE(page.size.toSize(), QSize(11906, 16838));
    // One twip of tolerance on each side allows for rounding.
    for (const rk::PageItem& it : page.items) QVERIFY(it.box.left() >= 720 - 1 && it.box.right() <= 11906 - 720 + 1);
    // A request without the company name keeps the previous one.
    const std::unique_ptr<rk::Report> again = OvikRS().GetReport(u"OvikRS211001"_qs, u"<%Web|w%>;"_qs, {});
    // Works because the parameters are shared and outlive a request: the name set by the first run
    // above is still there when the second text does not mention it.
    QCOMPARE(textsOf(*again->document(), u"lCompName"_qs), QStringList{kCompany});
    QVERIFY(textsOf(*again->document(), u"txtPrnDate"_qs).isEmpty());  // the cards have no print date
}

// Each group once, indented by its level, its customers under it; the
// empty group and the suppliers' group of the same name not printed.
void TstCompiledReports::customerTree()
{
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211008"_qs);
    const rk::PageDocument& doc = *r->document();
    // Six blanks per level: Dealers is on the first level, Town on the second with twelve.
    // Customers get the same indent as their group.
    QCOMPARE(textsOf(doc, u"txtGroupName"_qs), (QStringList{u"      Dealers"_qs, u"            Town"_qs}));
    QCOMPARE(textsOf(doc, u"txtCustomerName"_qs),
             (QStringList{u"      Acme Traders"_qs, u"      Bharat Stores"_qs, u"            Chetan Mart"_qs,
                          u"            Dinesh & Co"_qs}));
    // Skips the four texts that stand above the first group, then checks that a group's line comes
    // directly before its customers.
    QCOMPARE(textsDown(doc).mid(4, 3),
             (QStringList{u"      Dealers"_qs, u"      Acme Traders"_qs, u"      Bharat Stores"_qs}));
}

void TstCompiledReports::customerList_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("names");
    // An empty selection sets no limit, so all four customers come back.
    QTest::newRow("every customer by name")
        << "" << QStringList{u"Acme Traders"_qs, u"Bharat Stores"_qs, u"Chetan Mart"_qs, u"Dinesh & Co"_qs};
    QTest::newRow("a column of the view") << "{[Group]} = 'Town'" << QStringList{u"Chetan Mart"_qs, u"Dinesh & Co"_qs};
    // Inside quotes the semicolon is part of the value, so the query runs and finds nobody. One
    // outside quotes is refused, as refusedSelection shows.
    QTest::newRow("a semicolon inside the value") << "{[Customer Name]} = 'a;b'" << QStringList();
    // The doubled apostrophe has to reach the database as one SQL literal. The first condition
    // excludes nobody here; the price category narrows the list to Acme.
    QTest::newRow("an apostrophe doubled") << "{[Customer Name]} <> 'O''Neil' AND [Price Category] = 'Retail'"
                                           << QStringList{u"Acme Traders"_qs};
}

// One boxed card per customer: captions and values, the address three lines high.
void TstCompiledReports::customerList()
{
    QFETCH(QString, selection);
    QFETCH(QStringList, names);
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211001"_qs, selection);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(textsOf(doc, u"txtCustomerName"_qs), names);
    // With no customer there is no card to check, and names[0] below would read past the end of
    // the list.
    if (names.isEmpty()) return;
    // The first three address texts belong to the first card, and the first of them is the
    // customer's own name.
    QCOMPARE(textsOf(doc, u"txtBillingAddress"_qs).mid(0, 3), (QStringList{names[0], u"Main Road"_qs, u"Vizag"_qs}));
    const QStringList t = textsDown(doc);
    for (const char* caption : {"Code", "Contact Person", "Name", "Group", "Address", "Tel. No.", "Email", "Website"})
        QCOMPARE(t.count(QString::fromLatin1(caption)), names.size());
    // Each card draws one rectangle. They are counted over all pages, since the cards need not fit
    // on one.
    int boxes = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const rk::PageItem& it : doc.page(p).items) boxes += it.type == rk::PageItem::Rectangle;
    QCOMPARE(boxes, names.size());
}

// Per party its lines and its sum; "Total Sale " the sum of the footers,
// amounts with the program's grouping.
void TstCompiledReports::salesStatement()
{
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211002"_qs, u"{[Party Name]} IN ('Acme Traders', 'Bharat Stores')"_qs);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(textsOf(doc, u"txtPartyName"_qs), (QStringList{u"Acme Traders"_qs, u"Bharat Stores"_qs}));
    // Within a party the rows come in no stated order.
    auto sorted = [&](const QString& control, int from, int n) {
        QStringList t = textsOf(doc, control).mid(from, n);
        t.sort();
        return t;
    };
    QCOMPARE(textsOf(doc, u"txtAmount"_qs).size(), 5);
    QCOMPARE(sorted(u"txtAmount"_qs, 0, 3), (QStringList{u"200.50"_qs, u"30.00"_qs, u"49.50"_qs}));
    QCOMPARE(sorted(u"txtAmount"_qs, 3, 2), (QStringList{u"0.50"_qs, u"12,34,567.50"_qs}));
    QCOMPARE(sorted(u"txtRate"_qs, 0, 3), (QStringList{u"10.00"_qs, u"100.25"_qs, u"49.50"_qs}));
    QCOMPARE(sorted(u"txtDocumentDate"_qs, 0, 5),
             (QStringList{u"02/05/2026"_qs, u"02/05/2026"_qs, u"03/05/2026"_qs, u"03/05/2026"_qs, u"04/05/2026"_qs}));
    QCOMPARE(sorted(u"txtQuantity"_qs, 0, 3), (QStringList{u"1.00"_qs, u"2.00"_qs, u"3.00"_qs}));
    // Acme: 200.50 + 49.50 + 30.00 = 280.00. Bharat: 12,34,567.50 + 0.50 = 12,34,568.00. The grand
    // total below is their sum, 12,34,848.00.
    QCOMPARE(textsOf(doc, u"txtPartyTotal"_qs), (QStringList{u"280.00"_qs, u"12,34,568.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtTotal"_qs), QStringList{u"12,34,848.00"_qs});
    const QStringList t = textsDown(doc);
    // Whole texts are counted, so the grand total's caption, which ends in a blank, is not
    // confused with the longer caption in each party's footer.
    QCOMPARE(countsOf(t, {u"Total Sale towards the Party"_qs, u"Total Sale "_qs}), (QList<qsizetype>{2, 1}));
    // The column captions are repeated for each party, hence two of each.
    for (const char* caption : {"Invoice Date", "Invoice No", "Narration", "Quantity", "Unit", "Rate", "Amount"})
        QCOMPARE(t.count(QString::fromLatin1(caption)), 2);
}

// Newest first; the account with its narration; a party's header and
// footer again each time it comes back.
void TstCompiledReports::receipts()
{
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211003"_qs);
    const rk::PageDocument& doc = *r->document();
    // The party who paid, not the cash or bank account paid into.
    QCOMPARE(textsOf(doc, u"txtPartyName"_qs), (QStringList{u"Bharat Stores"_qs, u"Acme Traders"_qs}));
    // A receipt without narration still prints its brackets, empty. The account printed is the one
    // paid into, while the party stands in the header.
    QCOMPARE(textsOf(doc, u"txtName"_qs), (QStringList{u"Cash ()"_qs, u"State Bank ()"_qs, u"Cash (Shop)"_qs}));
    QCOMPARE(textsOf(doc, u"txtAmount"_qs), (QStringList{u"20.00"_qs, u"50.00"_qs, u"100.00"_qs}));
    // Document numbers are given out on saving, so they are read back from the table. Descending
    // ids match newest first here because ids 40 to 42 were saved with rising dates.
    QCOMPARE(textsOf(doc, u"txtFDocNo"_qs),
             forms::queryRows(u"SELECT FDocNo FROM DOCs WHERE TabSrNo IN (40, 41, 42) ORDER BY TabSrNo DESC"_qs));
    QCOMPARE(textsOf(doc, u"txtDDocDate"_qs), (QStringList{u"12/05/2026"_qs, u"11/05/2026"_qs, u"10/05/2026"_qs}));
    // Bharat 20 + 50 = 70, Acme 100, together 170. Bharat's receipts follow each other, so he gets
    // one header and one footer.
    QCOMPARE(textsOf(doc, u"txtPartyTotal"_qs), (QStringList{u"70.00"_qs, u"100.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtTotal"_qs), QStringList{u"170.00"_qs});
    QCOMPARE(textsDown(doc).count(u"Total Receipts from the Party"_qs), 2);
    QCOMPARE(textsOf(doc, u"Label1"_qs), QStringList{u"Reciepts Statement"_qs});
}

// By party, then item; the party's total, no grand total.
void TstCompiledReports::itemWiseSales()
{
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211009"_qs, u"{[Party Name]} <> 'Dinesh & Co'"_qs);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(textsOf(doc, u"txtPartyName"_qs), (QStringList{u"Acme Traders"_qs, u"Bharat Stores"_qs}));
    // Each party bought Bolt alone, so one item heading per party is expected however many lines
    // lie beneath it: three for Acme, two for Bharat.
    QCOMPARE(textsOf(doc, u"txtItemName"_qs), (QStringList{u"Bolt"_qs, u"Bolt"_qs}));
    QCOMPARE(textsOf(doc, u"txtPartyTotal"_qs), (QStringList{u"280.00"_qs, u"12,34,568.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtAmount"_qs).size(), 5);
    const QStringList t = textsDown(doc);
    QCOMPARE(countsOf(t, {u"Party Name:"_qs, u"Item Name:"_qs, u"Invoice Type"_qs}), (QList<qsizetype>{2, 2, 2}));
}

void TstCompiledReports::groupWiseCustomers()
{
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211010"_qs);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(textsOf(doc, u"txtGroupName"_qs), (QStringList{u"Dealers"_qs, u"Town"_qs}));
    QCOMPARE(textsOf(doc, u"txtCustomerCode"_qs), (QStringList{u"C1"_qs, u"C2"_qs, u"C3"_qs, u"C4"_qs}));
    // The first row is Acme, the one customer saved with a price category. The telephone number
    // below is from the second row, Bharat, whose id is 42.
    QCOMPARE(textsOf(doc, u"txtPriceCategory"_qs).value(0), u"Retail"_qs);
    QCOMPARE(textsOf(doc, u"txtTelephoneNumber"_qs).value(1), u"0891-42"_qs);
    int rules = 0;
    for (const rk::PageItem& it : doc.page(0).items) rules += it.type == rk::PageItem::Line;
    QCOMPARE(rules, 2);
}

void TstCompiledReports::selections_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("selection");
    // The column exists nowhere, so the database refuses the statement when it runs.
    QTest::newRow("a column the result lacks") << "OvikRS211001" << "{NoSuchColumn} = 1";
    QTest::newRow("braces alone") << "OvikRS211002" << "{}";
    // A table used within a derived table cannot be named from outside it; just the columns it
    // hands out can. This qualified name is therefore refused, although a plain [Group] selects
    // well in customerList.
    QTest::newRow("a table inside the derived table") << "OvikRS211008" << "{V_Customers.[Group]} = 'Town'";
}

// The database's refusal reaches the caller; nothing is shown or logged.
void TstCompiledReports::selections()
{
    QFETCH(QString, id);
    QFETCH(QString, selection);
    // The flag tells a refused run from one that returned normally. An exception of another type
    // is not caught here and fails the test by itself.
    bool failed = false;
    try {
        get(id, selection);
    } catch (const OvikException& e) {
        failed = true;
        QVERIFY(!e.info().description.isEmpty());
    }
    QVERIFY(failed);
    QVERIFY(env_->sink().boxes.isEmpty());
    // The log file must not exist at all at this point, so this also fails if an earlier step of
    // the run left an entry.
    QVERIFY(!QFile::exists(Paths::errorLogPath()));
}

// A second statement in the selection is refused before anything runs.
void TstCompiledReports::refusedSelection()
{
    // Counted before and compared after, so the test shows that no posting was deleted as well as
    // that an error came.
    const int postings = c_.scalar(u"SELECT COUNT(*) FROM ACCPST"_qs).toInt();
    try {
        get(u"OvikRS211002"_qs, u"1=1; DELETE FROM ACCPST"_qs);
        // Reached when no exception was thrown. QFAIL leaves the function, so the count below is
        // then not compared.
        QFAIL("not refused");
    } catch (const rk::KitError& e) {
        // This refusal is a KitError, unlike the OvikException for a statement the database itself
        // rejects. Its description quotes the selection.
        QVERIFY2(e.description.contains(u"1=1; DELETE FROM ACCPST"_qs), qPrintable(e.description));
    }
    QCOMPARE(c_.scalar(u"SELECT COUNT(*) FROM ACCPST"_qs).toInt(), postings);
}

// A known key without value ends the request before any report is made.
void TstCompiledReports::badParameters()
{
    try {
        // The first item is complete, while the second has a key but no bar and value. Items are
        // taken in order, so the company name is already stored when the second one raises the
        // error.
        OvikRS().GetReport(u"OvikRS211001"_qs, u"<%CompanyName|Other%>;<%Address%>;"_qs, {});
        QFAIL("no error");
    } catch (const rk::KitError& e) {
        QCOMPARE(e.number, rk::err::SubscriptOutOfRange);
    }
    // The stored name survives the failed request. Later tests are not disturbed, as their own
    // parameter text sets the company name again.
    QCOMPARE(reportParams().value(u"CompanyName"_qs), u"Other"_qs);
    // An unknown id still reads the text first.
    QVERIFY(!OvikRS().GetReport(u"OvikRS211099"_qs, u"<%CompanyName|Third%>;"_qs, {}));
    QCOMPARE(reportParams().value(u"CompanyName"_qs), u"Third"_qs);
}

// 120 lines: every page says which of how many it is.
void TstCompiledReports::pageCount()
{
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211002"_qs, u"{[Party Name]} = 'Dinesh & Co'"_qs);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(textsOf(doc, u"txtAmount"_qs).size(), 120);
    // The number of pages is read, not fixed, as it depends on the layout. At least three means
    // there is a page in the middle as well as a first and a last.
    const int m = doc.pageCount();
    QVERIFY(m >= 3);
    QStringList numbers, counts;
    for (int n = 1; n <= m; ++n) {
        numbers << u"Page %1 of "_qs.arg(n);
        // Each page must show the final count, though that number is known just after the last
        // page has been laid out.
        counts << QString::number(m);
    }
    QCOMPARE(textsOf(doc, u"txtPageNumber"_qs), numbers);
    QCOMPARE(textsOf(doc, u"txtPageCount"_qs), counts);
    QCOMPARE(textsOf(doc, u"txtPartyTotal"_qs), QStringList{u"120.00"_qs});
    QCOMPARE(textsOf(doc, u"lCompName"_qs).size(), 1);
}

// The catalogue's entry of the template opens the viewer with the tree already run.
void TstCompiledReports::catalogueOpensTheViewerRun()
{
    // Leaves the report windows as the registered ones. Tests that later save through other
    // windows have to register those again, as receiptParties does.
    shell::WindowRegistry::instance().clear();
    reports::registerWindows();
    modReport::PrintOvikReport(u"frmReports"_qs, u"Rpt211008"_qs, 0, u"Customer Tree"_qs, {}, {});
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
    frmReportViewerAR* v = nullptr;
    // PrintOvikReport hands nothing back that is used here, so the viewer is looked up among the
    // open top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmReportViewerAR*>(w)) v = f;
    QVERIFY(v);
    QCOMPARE(v->RPTID, 211008);
    // Pages exist straight after opening, with no further call made on the viewer: the report was
    // run as part of opening it.
    QVERIFY(v->arv->pages());
    QCOMPARE(v->arv->pageCount(), 1);
    const QStringList t = textsDown(*v->arv->pages());
    QVERIFY2(t.contains(u"Customer Tree"_qs) && t.contains(u"      Acme Traders"_qs), qPrintable(t.join(u'|')));
    QCOMPARE(t.value(0), kCompany);
}

void TstCompiledReports::companyTextsPrinted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    // The bar divides key from value in the parameter text, so a name containing one must not be
    // cut off at "Shah ".
    QTest::newRow("a bar") << "Shah | Sons" << "12 Main Road";
    // The address closes its own item and opens another that sets CompanyName. Taken literally it
    // would replace the name; the report still has to print "Ravi Traders".
    QTest::newRow("an item in the address") << "Ravi Traders" << "%>;<%CompanyName|Forged Traders";
    QTest::newRow("an apostrophe") << "Ravi's Traders" << "";
    // Contains the characters that mark an item's start and end, < > and %, along with double
    // quotes.
    QTest::newRow("quotes") << "\"Best\" <Traders> 100%" << "";
}

// The company's name prints as its record holds it, whatever its texts hold.
void TstCompiledReports::companyTextsPrinted()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    reports::dispatch::CompanyTexts c;
    c.CompanyName = name;
    c.Address = address;
    const std::unique_ptr<rk::Report> r =
        OvikRS().GetReport(u"OvikRS211008"_qs, reports::dispatch::libraryParams(c, kToday), {});
    QCOMPARE(textsOf(*r->document(), u"lCompName"_qs), QStringList{name});
}

void TstCompiledReports::layoutsKeepTheirColumns_data()
{
    QTest::addColumn<QString>("id");
    // All thirteen layouts, including the three without data, since a layout can be checked
    // without running its query.
    for (const char* id : {"OvikRS211001", "OvikRS211002", "OvikRS211003", "OvikRS211004", "OvikRS211005", "OvikRS211006",
                           "OvikRS211007", "OvikRS211008", "OvikRS211009", "OvikRS211010", "OvikRS211011", "OvikRS211012",
                           "OvikRS211013"})
        QTest::newRow(id) << QString::fromLatin1(id);
}

// Every control of a band in a place of its own: no two controls of one
// section overlap, and each stays on the page (the sales register with
// its columns as the year has them).
void TstCompiledReports::layoutsKeepTheirColumns()
{
    QFETCH(QString, id);
    // Makes the report without running it, so the controls are examined as designed and no pages
    // are built.
    std::optional<rk::ReportInstance> made = OvikRS::makeReport(id);
    QVERIFY(made);
    // No parameter text is read on this path, so the login date is put into the shared parameters
    // by hand before initialize runs.
    reportParams().values.insert(u"LoginDate"_qs, u"15-Jun-2026"_qs);
    // Hooks are optional. Where there are some, initialize has to run before measuring, because it
    // may still change the controls, as with the sales register's columns.
    if (made->hooks) made->hooks->initialize(*made->report);
    const rk::Report& r = *made->report;
    const double width = r.get(u"PrintWidth").toDouble();
    for (int s = 0; s < r.sectionCount(); ++s) {
        const rk::Section& sec = r.section(s);
        QList<std::pair<QString, QRectF>> boxes;
        for (int i = 0; i < sec.count(); ++i) {
            const rk::Control& c = sec.item(i);
            // A data control takes no room on the page, and lines and shapes may lie around or
            // across other controls, so these are left out.
            if (c.kind() == rk::Kind::DataControl || c.kind() == rk::Kind::Line || c.kind() == rk::Kind::Shape) continue;
            const QRectF box(c.get(u"Left").toDouble(), c.get(u"Top").toDouble(), c.get(u"Width").toDouble(),
                             c.get(u"Height").toDouble());
            QVERIFY2(box.left() >= 0 && box.right() <= width + 0.5,
                     qPrintable(sec.name() + u": "_qs + c.get(u"Name").toString() + u" off the page"_qs));
            // Each control is compared with those already collected and then added, so each pair
            // is tested once. QRectF counts touching edges as no overlap, so a column may begin
            // exactly where the one before it ends.
            for (const auto& [other, b] : std::as_const(boxes))
                QVERIFY2(!box.intersects(b),
                         qPrintable(sec.name() + u": "_qs + c.get(u"Name").toString() + u" over "_qs + other));
            boxes.append({c.get(u"Name").toString(), box});
        }
    }
}

// The party of each receipt-like document: an invoice's header line, a
// receipt's or a journal's first credit line, not the cash account.
void TstCompiledReports::receiptParties()
{
    const qint64 chetanAcc = c_.scalar(u"SELECT AccID FROM TAB_Parties WHERE TabSrNo = 43"_qs).toLongLong();
    // Journals granted too; the windows as the session began with them.
    c_.exec(u"INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 4, DocID, '111' "
            "FROM DOCMST WHERE FormType = 'JV'"_qs);
    // Chosen again after the grant was inserted, so that the session's menu state includes the
    // journals.
    shell::Session::instance().chooseModule({1, u"Main"_qs}, shell::moduleMenuState(c_, 1, 1));
    // catalogueOpensTheViewerRun left just the report windows registered. The saves below need the
    // document and voucher windows.
    shell::WindowRegistry::instance().clear();
    documents::registerWindows();
    vouchers::registerWindows();
    // A cash sale to Chetan: paid into Cash on the invoice itself.
    QVERIFY2(forms::saveTrading(c_, {.type = u"II"_qs, .id = 70, .partyId = 43, .accId = 1,
                                     .lines = {{u"Bolt"_qs, kBolt, u"1"_qs, u"Nos"_qs, u"15"_qs, 2}},
                                     .date = QDate(2026, 6, 1), .dueDate = QDate(2026, 6, 1), .keepDue = false}),
             qPrintable(env_->sink().texts().join(u'|')));
    receipt(71, 1, u"Cash"_qs, u"Counter"_qs, chetanAcc, u"25"_qs, QDate(2026, 6, 2));
    // The journal carries two amounts, 35 and 5, and the report shows them as one row of 40.00.
    QVERIFY2(forms::saveVoucherThroughWindow(c_, u"JV"_qs, 72, chetanAcc, {u"35"_qs, u"5"_qs}, QDate(2026, 6, 3)),
             qPrintable(env_->sink().texts().join(u'|')));
    // The date limit keeps May's receipts out, so the lists below hold exactly the three June
    // documents.
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211003"_qs, u"DDocDate >= '2026-06-01'"_qs);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(textsOf(doc, u"txtDDocDate"_qs), (QStringList{u"03/06/2026"_qs, u"02/06/2026"_qs, u"01/06/2026"_qs}));
    // The journal and the receipt are both Chetan's and adjacent by date, so they share a header
    // and a total of 40 + 25 = 65. The cash sale was posted with account 1 as its header account,
    // so its party reads "Cash".
    QCOMPARE(textsOf(doc, u"txtPartyName"_qs), (QStringList{u"Chetan Mart"_qs, u"Cash"_qs}));
    QCOMPARE(textsOf(doc, u"txtAmount"_qs), (QStringList{u"40.00"_qs, u"25.00"_qs, u"15.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtPartyTotal"_qs), (QStringList{u"65.00"_qs, u"15.00"_qs}));
}

// Three invoices on the year's own "Standard" template: one amount column
// per register column and one for the rounding, each row adding up to its
// invoice's total, the grand totals to theirs; dates as the other reports
// print them.
void TstCompiledReports::salesRegister()
{
    // The dates are in July, after all other documents in this class, so the date limit below
    // picks out just these three. The rates are chosen to round down, to round up and not to
    // round.
    const struct {
        qint64 id, party, acc;
        QString qty, rate;
        QDate date;
    } sales[] = {{80, 41, acmeAcc_, u"1"_qs, u"716.05"_qs, QDate(2026, 7, 1)},
                 {81, 42, bharatAcc_, u"3"_qs, u"100.50"_qs, QDate(2026, 7, 2)},
                 {82, 44, dineshAcc_, u"2"_qs, u"100"_qs, QDate(2026, 7, 3)}};
    // withTemplate is set here and not in invoice(), so these invoices can be rounded to whole
    // amounts.
    for (const auto& v : sales)
        QVERIFY2(forms::saveTrading(c_, {.type = u"II"_qs, .id = v.id, .partyId = v.party, .accId = v.acc,
                                         .lines = {{u"Bolt"_qs, kBolt, v.qty, u"Nos"_qs, v.rate, 2}}, .date = v.date,
                                         .dueDate = v.date, .keepDue = false, .withTemplate = true}),
                 qPrintable(env_->sink().texts().join(u'|')));
    // The posting with SrNo 0 holds the invoice's total after rounding: 716.05 becomes 716, 3 ×
    // 100.50 = 301.50 becomes 302, and 200 stays.
    QCOMPARE(forms::queryRows(u"SELECT Amount FROM ACCPST WHERE DocID IN (80, 81, 82) AND SrNo = 0 ORDER BY DocID"_qs),
             (QStringList{u"716"_qs, u"302"_qs, u"200"_qs}));
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211011"_qs, u"DDocDate >= '2026-07-01'"_qs);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(textsOf(doc, u"txtName"_qs), (QStringList{u"Acme Traders"_qs, u"Bharat Stores"_qs, u"Dinesh & Co"_qs}));
    QCOMPARE(textsOf(doc, u"txtDDocDate"_qs), (QStringList{u"01/07/2026"_qs, u"02/07/2026"_qs, u"03/07/2026"_qs}));
    QCOMPARE(textsOf(doc, u"txtSales"_qs), (QStringList{u"716.05"_qs, u"301.50"_qs, u"200.00"_qs}));
    // Two texts for three invoices: the third needed no rounding and prints nothing in that
    // column.
    QCOMPARE(textsOf(doc, u"txtRoundOff"_qs), (QStringList{u"-0.05"_qs, u"0.50"_qs}));
    // 716.05 + 301.50 + 200.00 = 1,217.55. With the rounding total of -0.05 + 0.50 = 0.45 that
    // makes 1,218, the same as 716 + 302 + 200.
    QCOMPARE(textsOf(doc, u"txtTotalSales"_qs), QStringList{u"1,217.55"_qs});
    QCOMPARE(textsOf(doc, u"txtTotalRoundOff"_qs), QStringList{u"0.45"_qs});
    const QStringList t = textsDown(doc);
    QVERIFY2(t.contains(u"Sales"_qs) && t.contains(u"Round Off"_qs) && t.contains(u"Grand Total"_qs), qPrintable(t.join(u'|')));
    // The query's own rows: each invoice's columns add up to its total.
    const QString source = r->findControl(u"DataControl1")->get(u"Source").toString();
    // The report's own query is wrapped as a derived table, which needs an alias. COALESCE matters
    // for an invoice without rounding: a null in one column would make the whole sum null. The
    // comparison holds because the source already includes the date limit.
    QStringList rows = forms::queryRows(u"SELECT FDocNo, COALESCE(Sales, 0) + COALESCE(RoundOff, 0) FROM ("_qs + source + u") R"_qs);
    QStringList totals = forms::queryRows(u"SELECT FDocNo, Amount FROM DOCs, ACCPST WHERE ACCPST.DocID = DOCs.TabSrNo AND "
                                          "ACCPST.SrNo = 0 AND DOCs.TabSrNo IN (80, 81, 82)"_qs);
    // Neither query states an order, so both lists are sorted before being compared.
    rows.sort();
    totals.sort();
    QCOMPARE(rows, totals);
}

// QTEST_MAIN creates the application object that the windows need. The class with Q_OBJECT is
// declared in this .cpp, so moc's output has to be included after it.
QTEST_MAIN(TstCompiledReports)
#include "tst_compiledreports.moc"
