// The ageing reports and the sales register over a year 2008-09 made as
// New Company makes it: customers, items with their register columns,
// invoices saved by the engine's save, receipts through their window and
// their settlements; the working date 31-Mar-2009.
#include "FormFixture.h"
#include "LibraryFixture.h"
#include "SavedDocuments.h"
#include "SignedInYear.h"

#include "FontSubstitutions.h"
#include "Groups.h"
#include "Items.h"
#include "OvikRS.h"
#include "ReportDataProvider.h"
#include "ReportDispatch.h"
#include "ReportParams.h"
#include "ReportRuntime.h"
#include "NewCompanyYear.h"
#include "Reports.h"
#include "RunState.h"
#include "SqlText.h"
#include "SystemDb.h"
#include "TaxColumns.h"
#include "VoucherForm.h"
#include "Vouchers.h"
#include "data/DataProvider.h"
#include "engine/Formatter.h"
#include "frmReportViewerAR.h"
#include "modReport.h"
#include "model/KitError.h"
#include "widgets/ReportViewer.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMap>
#include <QtTest>
#include <algorithm>

using namespace ovik;
using namespace ovik::report_library;
namespace forms = ovik::test;
using namespace forms;

namespace {

const QDate kLogin(2009, 3, 31);
const QString kCompany = QStringLiteral("Ravi's Traders");

QString paramsFor(const QDate& login)
{
    reports::dispatch::CompanyTexts c;
    c.CompanyName = kCompany;
    return reports::dispatch::libraryParams(c, login);
}

// Rows of the test's own making, whatever the query.
class RowsProvider : public rk::DataProvider {
public:
    RowsProvider(QStringList columns, std::vector<QVariantList> rows) : columns_(std::move(columns)), rows_(std::move(rows)) {}
    std::unique_ptr<rk::RecordCursor> open(const rk::DataControlSpec&) override
    {
        return std::make_unique<rk::ListCursor>(columns_, rows_);
    }

private:
    QStringList columns_;
    std::vector<QVariantList> rows_;
};

}  // namespace

class TstAgeingReports : public forms::LibraryTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void duesBySlab();
    void header_data();
    void header();
    void outstanding();
    void monthwise();
    void monthwiseNulls();
    void workingDate_data();
    void workingDate();
    void earlierWorkingDate();
    void salesRegister();
    void salesRegisterSelection();
    void anyRegisterColumnName();
    void manyRegisterColumns();
    void columnsApart_data();
    void columnsApart();
    void viewerRunsTheDues();

private:
    std::unique_ptr<rk::Report> get(const QString& id, const QString& selection = {})
    {
        return OvikRS().GetReport(id, paramsFor(kLogin), selection);
    }
    void invoice(qint64 id, qint64 party, qint64 acc, const QList<forms::SavedLine>& lines, const QDate& date)
    {
        QVERIFY2(forms::saveTrading(c_, {.type = u"II"_qs, .id = id, .partyId = party, .accId = acc, .lines = lines,
                                         .date = date, .dueDate = date.addDays(30), .keepDue = false}),
                 qPrintable(env_->sink().texts().join(u'|')));
    }
    forms::SavedLine bolt(const QString& rate) { return {u"Bolt"_qs, kBolt, u"1"_qs, u"Nos"_qs, rate, 2, u"VAT4"_qs}; }
    forms::SavedLine nut(const QString& rate) { return {u"Nut"_qs, kNut, u"1"_qs, u"Nos"_qs, rate, 2, u"VAT12"_qs}; }
    // A receipt of the party settling the invoice's bill by its amount: the
    // pair of links the adjustment writes.
    void settle(qint64 receipt, qint64 partyAcc, qint64 invoice, const QString& amount)
    {
        QVERIFY2(forms::saveReceipt(c_, receipt, 1, u"Cash"_qs, QString(), partyAcc, amount, QDate(2009, 3, 15)),
                 qPrintable(env_->sink().texts().join(u'|')));
        c_.exec(u"INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, Amount) VALUES (?, 1, ?, 0, ?)"_qs,
                {receipt, invoice, amount});
        c_.exec(u"INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, Amount) VALUES (?, 0, ?, 1, ?)"_qs,
                {invoice, receipt, amount});
    }

    static constexpr qint64 kBolt = 7, kNut = 8;
    qint64 acme_ = 0, bharat_ = 0, chetan_ = 0;
};

void TstAgeingReports::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    env_ = std::make_unique<forms::TestEnv>();
    QCOMPARE(forms::openLibraryYear(u"AG"_qs, kCompany, QDate(2008, 4, 1), QDate(2009, 3, 31), kLogin), 1);
    c_ = cnCompany();

    masters::SaveGroup(c_, {.id = 7, .mstName = u"Customers"_qs, .name = u"Dealers"_qs, .levelNo = 1, .groupSrNo = 1}, true);
    // Two more columns of the sales register after the year's own "Sales",
    // each item's sales on its own.
    forms::saveRegisterItems(c_, kBolt, kNut);
    acme_ = forms::saveCustomer(c_, 41, u"C1"_qs, u"Acme Traders"_qs, u"Dealers"_qs, 0, u"SST-41"_qs);
    bharat_ = forms::saveCustomer(c_, 42, u"C2"_qs, u"Bharat Stores"_qs, u"Dealers"_qs, 0, u"SST-42"_qs);
    chetan_ = forms::saveCustomer(c_, 43, u"C3"_qs, u"Chetan Mart"_qs, u"Dealers"_qs);

    // Ages at 31-Mar-2009: 59 325 days, 57 167, 51 150, 52 30, 53 29, 54 -5;
    // 58 settled in full, 52 by 20 of its 250.
    invoice(51, 41, acme_, {bolt(u"100"_qs)}, QDate(2008, 11, 1));
    invoice(52, 42, bharat_, {bolt(u"200"_qs), nut(u"50"_qs)}, QDate(2009, 3, 1));
    invoice(53, 41, acme_, {nut(u"30"_qs)}, QDate(2009, 3, 2));
    invoice(54, 43, chetan_, {bolt(u"40"_qs)}, QDate(2009, 4, 5));
    invoice(57, 42, bharat_, {nut(u"60"_qs)}, QDate(2008, 10, 15));
    invoice(58, 43, chetan_, {bolt(u"10"_qs)}, QDate(2008, 4, 20));
    invoice(59, 43, chetan_, {nut(u"15"_qs)}, QDate(2008, 5, 10));
    settle(61, chetan_, 58, u"10"_qs);
    settle(62, bharat_, 52, u"20"_qs);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
}

// Oldest first by slab, then party within it; a party again each time it
// comes back; the later invoice last, under an empty slab heading (an
// empty text prints nothing); the bill settled in full left out; each sum
// of its group.
void TstAgeingReports::duesBySlab()
{
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211007"_qs);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(doc.name(), u"Agewise Dues Receivable"_qs);
    QCOMPARE(textsOf(doc, u"txtAgeSlab"_qs), (QStringList{u"  >150"_qs, u"  30-60"_qs, u"  0-30"_qs}));
    QCOMPARE(textsOf(doc, u"txtPartyName"_qs),
             (QStringList{u"Chetan Mart"_qs, u"Bharat Stores"_qs, u"Acme Traders"_qs, u"Bharat Stores"_qs,
                          u"Acme Traders"_qs, u"Chetan Mart"_qs}));
    QCOMPARE(textsOf(doc, u"txtAge"_qs), (QStringList{u"325"_qs, u"167"_qs, u"150"_qs, u"30"_qs, u"29"_qs, u"-5"_qs}));
    QCOMPARE(textsOf(doc, u"txtDDocDate"_qs),
             (QStringList{u"10/05/2008"_qs, u"15/10/2008"_qs, u"01/11/2008"_qs, u"01/03/2009"_qs, u"02/03/2009"_qs,
                          u"05/04/2009"_qs}));
    QCOMPARE(textsOf(doc, u"txtFDocNo"_qs),
             forms::queryRows(u"SELECT FDocNo FROM DOCs WHERE TabSrNo IN (59, 57, 51, 52, 53, 54) ORDER BY DocDate"_qs));
    QCOMPARE(textsOf(doc, u"txtAccountName"_qs).value(0), u"Chetan Mart"_qs);
    QCOMPARE(textsOf(doc, u"txtAmount"_qs),
             (QStringList{u"15.00"_qs, u"60.00"_qs, u"100.00"_qs, u"250.00"_qs, u"30.00"_qs, u"40.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtBTotAdjAmount"_qs),
             (QStringList{u"0.00"_qs, u"0.00"_qs, u"0.00"_qs, u"20.00"_qs, u"0.00"_qs, u"0.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtPartyAmount"_qs),
             (QStringList{u"15.00"_qs, u"60.00"_qs, u"100.00"_qs, u"250.00"_qs, u"30.00"_qs, u"40.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtPartyBTotAdjAmount"_qs).value(3), u"20.00"_qs);
    QCOMPARE(textsOf(doc, u"txtSlabAmount"_qs), (QStringList{u"175.00"_qs, u"250.00"_qs, u"30.00"_qs, u"40.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtSlabBTotAdjAmount"_qs), (QStringList{u"0.00"_qs, u"20.00"_qs, u"0.00"_qs, u"0.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtTotalAmount"_qs), QStringList{u"495.00"_qs});
    QCOMPARE(textsOf(doc, u"txtTotalBTotAdjAmount"_qs), QStringList{u"20.00"_qs});
    const QStringList t = textsDown(doc);
    QCOMPARE(countsOf(t, {u"Party Sub Total"_qs, u"Age Slab Sub Total"_qs, u"Grand Total"_qs, u"PartyName :"_qs}),
             (QList<qsizetype>{6, 4, 1, 6}));
    for (const char* caption : {"Invoice Date", "Invoice No", "Invoice Type", "Account Name", "Invoice Amount",
                                "Adjusted Amt", "Age"})
        QCOMPARE(t.count(QString::fromLatin1(caption)), 4);
    // Only the invoices' bills: no sales line, not the settled bill of 58.
    QVERIFY(!textsOf(doc, u"txtAccountName"_qs).contains(u"Sales"_qs));
    QVERIFY(!textsOf(doc, u"txtDDocDate"_qs).contains(u"20/04/2008"_qs));
}

void TstAgeingReports::header_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::newRow("004") << "OvikRS211004" << "Outstanding Report (Invoice wise)";
    QTest::newRow("006") << "OvikRS211006" << "Sales Analysis (Monthwise)";
    QTest::newRow("007") << "OvikRS211007" << "Agewise Dues Receivable";
}

// The working date under the title in the screen form, the print date,
// the company name; title and document name alike.
void TstAgeingReports::header()
{
    QFETCH(QString, id);
    QFETCH(QString, title);
    const std::unique_ptr<rk::Report> r = get(id);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(doc.name(), title);
    QCOMPARE(textsOf(doc, u"Label1"_qs), QStringList{title});
    QCOMPARE(textsOf(doc, u"txtAgeUpTo"_qs), QStringList{u"31/03/2009"_qs});
    QCOMPARE(textsOf(doc, u"lCompName"_qs), QStringList{kCompany});
    QCOMPARE(textsOf(doc, u"txtPrnDate"_qs).size(), 1);
    const QStringList t = textsDown(doc);
    QVERIFY(t.contains(u"Age Calculated Till:"_qs) && t.contains(u"Print Date:"_qs));
}

// By customer name, oldest first; each customer's sums and the grand total
// of the three amounts.
void TstAgeingReports::outstanding()
{
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211004"_qs, u"{[Party Name]} <> 'Chetan Mart'"_qs);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(textsOf(doc, u"txtPartyName"_qs), (QStringList{u"Acme Traders"_qs, u"Bharat Stores"_qs}));
    QCOMPARE(textsOf(doc, u"txtDocumentDate"_qs),
             (QStringList{u"01/11/2008"_qs, u"02/03/2009"_qs, u"15/10/2008"_qs, u"01/03/2009"_qs}));
    QCOMPARE(textsOf(doc, u"txtAge"_qs), (QStringList{u"150"_qs, u"29"_qs, u"167"_qs, u"30"_qs}));
    // Each type whole, over two lines.
    QCOMPARE(textsOf(doc, u"txtDocName"_qs).join(u' ').count(u"Sales invoice (invoice issued)"_qs), 4);
    QCOMPARE(textsOf(doc, u"txtOutstandingAmount"_qs),
             (QStringList{u"100.00"_qs, u"30.00"_qs, u"60.00"_qs, u"230.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtPartyDocAmount"_qs), (QStringList{u"130.00"_qs, u"310.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtPartyAdjustedAmount"_qs), (QStringList{u"0.00"_qs, u"20.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtPartyOutstandingAmount"_qs), (QStringList{u"130.00"_qs, u"290.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtTotalDocAmount"_qs), QStringList{u"440.00"_qs});
    QCOMPARE(textsOf(doc, u"txtTotalAdjustedAmount"_qs), QStringList{u"20.00"_qs});
    QCOMPARE(textsOf(doc, u"txtTotalOutstandingAmount"_qs), QStringList{u"420.00"_qs});
    const QStringList t = textsDown(doc);
    QCOMPARE(countsOf(t, {u"Sub Total"_qs, u"Grand Total"_qs}), (QList<qsizetype>{2, 1}));
    for (const char* caption : {"Invoice Date", "Invoice No", "Invoice Type", "Invoice Amount", "Adjusted Amount",
                                "Outstanding Amount", "Age"})
        QCOMPARE(t.count(QString::fromLatin1(caption)), 2);
    // Every customer's dues without a selection; the one settled in full never.
    const std::unique_ptr<rk::Report> all = get(u"OvikRS211004"_qs);
    QCOMPARE(textsOf(*all->document(), u"txtAge"_qs),
             (QStringList{u"150"_qs, u"29"_qs, u"167"_qs, u"30"_qs, u"325"_qs, u"-5"_qs}));
}

// By party and month in date order: the age of what is not settled in
// full only; a month's heading by its name; each sum of its group.
void TstAgeingReports::monthwise()
{
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211006"_qs);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(textsOf(doc, u"txtName"_qs), (QStringList{u"Acme Traders"_qs, u"Bharat Stores"_qs, u"Chetan Mart"_qs}));
    QCOMPARE(textsOf(doc, u"txtMonthName"_qs),
             (QStringList{u"November"_qs, u"March"_qs, u"October"_qs, u"March"_qs, u"April"_qs, u"May"_qs, u"April"_qs}));
    // An empty text prints nothing: the settled invoice of 20 April has no age.
    QCOMPARE(textsOf(doc, u"txtDocumentDate"_qs),
             (QStringList{u"01/11/2008"_qs, u"02/03/2009"_qs, u"15/10/2008"_qs, u"01/03/2009"_qs, u"20/04/2008"_qs,
                          u"10/05/2008"_qs, u"05/04/2009"_qs}));
    QCOMPARE(textsOf(doc, u"txtAge"_qs), (QStringList{u"150"_qs, u"29"_qs, u"167"_qs, u"30"_qs, u"325"_qs, u"-5"_qs}));
    QCOMPARE(textsOf(doc, u"txtAdjustedAmount"_qs),
             (QStringList{u"0.00"_qs, u"0.00"_qs, u"0.00"_qs, u"20.00"_qs, u"10.00"_qs, u"0.00"_qs, u"0.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtMonthDocAmount"_qs),
             (QStringList{u"100.00"_qs, u"30.00"_qs, u"60.00"_qs, u"250.00"_qs, u"10.00"_qs, u"15.00"_qs, u"40.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtPartyDocAmount"_qs), (QStringList{u"130.00"_qs, u"310.00"_qs, u"65.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtPartyAdjustedAmount"_qs), (QStringList{u"0.00"_qs, u"20.00"_qs, u"10.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtTotalDocAmount"_qs), QStringList{u"505.00"_qs});
    QCOMPARE(textsOf(doc, u"txtTotalAdjustedAmount"_qs), QStringList{u"30.00"_qs});
    const QStringList t = textsDown(doc);
    QCOMPARE(countsOf(t, {u"Month:"_qs, u"Month Sub Total"_qs, u"Party Sub Total"_qs}), (QList<qsizetype>{7, 7, 3}));
    QVERIFY(!textsOf(doc, u"txtAccountName"_qs).contains(u"Sales"_qs));
}

// Rows no saved document gives: a NULL month keeps the heading before it;
// a NULL adjusted amount shows no age.
void TstAgeingReports::monthwiseNulls()
{
    ReadParams(paramsFor(kLogin));
    const QStringList columns{u"Name"_qs,         u"MonthNo"_qs,     u"Document Date"_qs,   u"Document Number"_qs,
                              u"DocName"_qs,      u"Account Name"_qs, u"DocAmount"_qs,       u"Adjusted Amount"_qs,
                              u"AsOnAge"_qs};
    const QVariant null = rk::nullValue();
    RowsProvider rows(columns, {{u"Acme"_qs, 5, QDate(2008, 5, 2), u"1"_qs, u"Invoice"_qs, u"Acme"_qs, 100.0, 0.0, 900},
                                {u"Acme"_qs, null, QDate(2008, 5, 3), u"2"_qs, u"Invoice"_qs, u"Acme"_qs, 50.0, null, 899},
                                {u"Acme"_qs, 13, QDate(2008, 5, 4), u"3"_qs, u"Invoice"_qs, u"Acme"_qs, null, 5.0, 898}});
    std::optional<rk::ReportInstance> made = OvikRS::makeReport(u"OvikRS211006"_qs);
    QVERIFY(made);
    rk::ReportRun run(*made->report, made->hooks.get(), &rows);
    run.runToEnd();
    QCOMPARE(textsOf(run.document(), u"txtMonthName"_qs), (QStringList{u"May"_qs, u"May"_qs, u"May"_qs}));
    QCOMPARE(textsOf(run.document(), u"txtDocumentNumber"_qs), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    QCOMPARE(textsOf(run.document(), u"txtAge"_qs), QStringList{u"333"_qs});
}

void TstAgeingReports::workingDate_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("text");
    QTest::newRow("none in the thread") << u"<%CompanyName|X%>;"_qs << "";
    QTest::newRow("another language") << u"<%LoginDate|31-Mrz-2009%>;"_qs << "31-Mrz-2009";
    QTest::newRow("ISO") << u"<%LoginDate|2009-03-31%>;"_qs << "2009-03-31";
}

// The request fails before the run, naming the text; no report.
void TstAgeingReports::workingDate()
{
    QFETCH(QString, params);
    QFETCH(QString, text);
    for (const char* id : {"OvikRS211004", "OvikRS211006", "OvikRS211007"}) {
        std::unique_ptr<rk::Report> r;
        try {
            r = OvikRS().GetReport(QString::fromLatin1(id), params, {});
            QFAIL("no error");
        } catch (const rk::KitError& e) {
            QCOMPARE(e.description, u"The working date is missing or not a date: "_qs + text);
        }
        QVERIFY(!r);
    }
    QVERIFY(env_->sink().boxes.isEmpty());
    // The listings need no working date.
    QVERIFY(OvikRS().GetReport(u"OvikRS211001"_qs, params, {}));
}

// A working date before the server's: the printed ages count to it and
// are smaller than those of the ordering, which stays by invoice date.
void TstAgeingReports::earlierWorkingDate()
{
    const QDate login(2009, 3, 20);
    const std::unique_ptr<rk::Report> r = OvikRS().GetReport(u"OvikRS211007"_qs, paramsFor(login), {});
    const QStringList ages = textsOf(*r->document(), u"txtAge"_qs);
    QCOMPARE(ages, (QStringList{u"314"_qs, u"156"_qs, u"139"_qs, u"19"_qs, u"18"_qs, u"-16"_qs}));
    QCOMPARE(textsOf(*r->document(), u"txtAgeSlab"_qs),
             (QStringList{u"  >150"_qs, u"  120-150"_qs, u"  0-30"_qs}));
    const QStringList asOn = forms::queryRows(u"SELECT DAYSBETWEEN(DDocDate, CURRENT_DATE) FROM DOCs "
                                              "WHERE TabSrNo IN (59, 57, 51, 52, 53, 54) ORDER BY DocDate"_qs);
    for (int i = 0; i < ages.size(); ++i) QVERIFY(ages[i].toInt() < asOn.value(i).toInt());
}

// One row per sales invoice, oldest first, with a column per register
// column; an invoice without a posting in one leaves it empty.
void TstAgeingReports::salesRegister()
{
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211011"_qs);
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(doc.name(), u"Sales Register"_qs);
    QCOMPARE(textsOf(doc, u"Label1"_qs), QStringList{u"Sales Register"_qs});
    QCOMPARE(textsOf(doc, u"txtName"_qs),
             (QStringList{u"Chetan Mart"_qs, u"Chetan Mart"_qs, u"Bharat Stores"_qs, u"Acme Traders"_qs,
                          u"Bharat Stores"_qs, u"Acme Traders"_qs, u"Chetan Mart"_qs}));
    QCOMPARE(textsOf(doc, u"txtFDocNo"_qs),
             forms::queryRows(u"SELECT FDocNo FROM DOCs WHERE TXNType = 'II' ORDER BY DocDate"_qs));
    QCOMPARE(textsOf(doc, u"txtSSTNo"_qs).mid(2, 2), (QStringList{u"SST-42"_qs, u"SST-41"_qs}));
    QCOMPARE(textsOf(doc, u"txtDDocDate"_qs).size(), 7);
    // The composed query's rows: both columns, the one without posting empty.
    const QString source = r->findControl(u"DataControl1")->get(u"Source").toString();
    QCOMPARE(forms::queryRows(u"SELECT Name, VAT4, VAT12 FROM ("_qs + source + u") R"_qs),
             (QStringList{u"Chetan Mart|10|NULL"_qs, u"Chetan Mart|NULL|15"_qs, u"Bharat Stores|NULL|60"_qs,
                          u"Acme Traders|100|NULL"_qs, u"Bharat Stores|200|50"_qs, u"Acme Traders|NULL|30"_qs,
                          u"Chetan Mart|40|NULL"_qs}));
}

// A selection over the register's columns runs as it is.
void TstAgeingReports::salesRegisterSelection()
{
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211011"_qs, u"Name='Acme Traders'"_qs);
    QCOMPARE(textsOf(*r->document(), u"txtName"_qs), (QStringList{u"Acme Traders"_qs, u"Acme Traders"_qs}));
    const std::unique_ptr<rk::Report> v = get(u"OvikRS211011"_qs, u"{VAT12} > 20"_qs);
    QCOMPARE(textsOf(*v->document(), u"txtName"_qs),
             (QStringList{u"Bharat Stores"_qs, u"Bharat Stores"_qs, u"Acme Traders"_qs}));
}

// A register column of any name is a column of its own: its name never
// becomes SQL.
void TstAgeingReports::anyRegisterColumnName()
{
    QVERIFY(masters::SaveTaxColumn(c_, u"Sales"_qs, 4, u"x; DROP"_qs, true).refusal.isEmpty());
    const int postings = c_.scalar(u"SELECT COUNT(*) FROM ACCPST"_qs).toInt();
    QString error;
    QStringList headings;
    try {
        const std::unique_ptr<rk::Report> r = get(u"OvikRS211011"_qs);
        headings = textsDown(*r->document());
    } catch (const OvikException& e) {
        error = e.info().description;
    }
    QVERIFY(masters::DeleteTaxColumn(c_, u"Sales"_qs, 4).isEmpty());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(headings.contains(u"x; DROP"_qs), qPrintable(headings.join(u'|')));
    QCOMPARE(c_.scalar(u"SELECT COUNT(*) FROM ACCPST"_qs).toInt(), postings);
}

void TstAgeingReports::columnsApart_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("type");  // the invoice type's field
    QTest::addColumn<QStringList>("captions");
    const QStringList ageing{u"Invoice Date"_qs, u"Invoice No"_qs, u"Invoice Type"_qs, u"Account Name"_qs,
                             u"Invoice Amount"_qs, u"Adjusted Amt"_qs, u"Age"_qs};
    QTest::newRow("outstanding") << "OvikRS211004" << "txtDocName"
                                 << QStringList{u"Invoice Date"_qs, u"Invoice No"_qs, u"Invoice Type"_qs,
                                                u"Invoice Amount"_qs, u"Adjusted Amount"_qs, u"Outstanding Amount"_qs,
                                                u"Age"_qs};
    QTest::newRow("dues by age") << "OvikRS211007" << "txtDocName" << ageing;
    QTest::newRow("monthwise") << "OvikRS211006" << "txtDocName" << ageing;
}

// As a reader sees the part-paid invoice: every text of a line apart from
// the next by a blank at least (never "2,000.0048"), none cut at its box,
// the invoice type whole over as many lines as it needs.
void TstAgeingReports::columnsApart()
{
    QFETCH(QString, id);
    QFETCH(QString, type);
    QFETCH(QStringList, captions);
    const std::unique_ptr<rk::Report> r = get(id, id == u"OvikRS211006" ? u"Name = 'Bharat Stores'"_qs
                                                                          : u"1 = 1"_qs);
    const rk::PageDocument& doc = *r->document();
    for (int p = 0; p < doc.pageCount(); ++p) {
        QMap<int, QList<std::pair<double, double>>> lines;  // by baseline: each text's drawn extent
        QMap<int, QStringList> said;
        for (const rk::PageItem& it : doc.page(p).items) {
            if (it.type != rk::PageItem::Text || it.text.trimmed().isEmpty()) continue;
            const double w = QFontMetricsF(it.font).horizontalAdvance(it.text.trimmed());
            QVERIFY2(it.baseline.x() + w <= it.box.right() + 0.5,
                     qPrintable(it.controlName + u": \""_qs + it.text + u"\" cut at its box"_qs));
            if (it.controlName == u"txtPageNumber") continue;  // "Page 1 of " runs on into the count
            const int y = qRound(it.baseline.y());
            lines[y].append({it.baseline.x(), it.baseline.x() + w});
            said[y] << it.text;
        }
        for (auto l = lines.begin(); l != lines.end(); ++l) {
            std::sort(l->begin(), l->end());
            for (qsizetype i = 1; i < l->size(); ++i)
                QVERIFY2((*l)[i].first - (*l)[i - 1].second >= 40, qPrintable(said[l.key()].join(u'|')));
        }
    }
    const QStringList all = textsDown(doc);
    for (const QString& c : std::as_const(captions)) QVERIFY2(all.contains(c), qPrintable(c));
    const QStringList types = textsOf(doc, type);
    QVERIFY2(types.join(u' ').contains(u"Sales invoice (invoice issued)"_qs), qPrintable(types.join(u'|')));
    QVERIFY(types.size() > textsOf(doc, u"txtAge"_qs).size());  // wrapped: more lines than rows
}

// More columns than an upright page takes: across the page, every control
// on it and apart from the next.
void TstAgeingReports::manyRegisterColumns()
{
    for (int n = 4; n <= 7; ++n)
        QVERIFY(masters::SaveTaxColumn(c_, u"Sales"_qs, n, u"Cess%1"_qs.arg(n), true).refusal.isEmpty());
    const std::unique_ptr<rk::Report> r = get(u"OvikRS211011"_qs);
    for (int n = 4; n <= 7; ++n) QVERIFY(masters::DeleteTaxColumn(c_, u"Sales"_qs, n).isEmpty());
    const rk::PageDocument& doc = *r->document();
    QCOMPARE(doc.page(0).size.toSize(), QSize(16838, 11906));
    const QStringList t = textsDown(doc);
    for (const char* heading : {"Sales", "VAT4", "VAT12", "Cess4", "Cess7", "Grand Total"})
        QVERIFY2(t.contains(QString::fromLatin1(heading)), qPrintable(t.join(u'|')));
    QCOMPARE(textsOf(doc, u"txtTotalVAT4"_qs), QStringList{u"350.00"_qs});
    for (const rk::PageItem& it : doc.page(0).items) QVERIFY(it.box.left() >= 720 - 1 && it.box.right() <= 16838 - 720 + 1);
}

// The catalogue's entry opens the viewer with the dues already run.
void TstAgeingReports::viewerRunsTheDues()
{
    shell::WindowRegistry::instance().clear();
    reports::registerWindows();
    modReport::PrintOvikReport(u"frmReports"_qs, u"Rpt211007"_qs, 0, u"Agewise Dues Receivable"_qs, {}, {});
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
    frmReportViewerAR* v = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmReportViewerAR*>(w)) v = f;
    QVERIFY(v);
    QCOMPARE(v->RPTID, 211007);
    QVERIFY(v->arv->pages());
    const rk::PageDocument& doc = *v->arv->pages();
    QCOMPARE(textsOf(doc, u"txtAgeSlab"_qs), (QStringList{u"  >150"_qs, u"  30-60"_qs, u"  0-30"_qs}));
    QCOMPARE(textsOf(doc, u"txtSlabAmount"_qs), (QStringList{u"175.00"_qs, u"250.00"_qs, u"30.00"_qs, u"40.00"_qs}));
    QCOMPARE(textsOf(doc, u"txtAgeUpTo"_qs), QStringList{u"31/03/2009"_qs});
}

QTEST_MAIN(TstAgeingReports)
#include "tst_ageingreports.moc"
