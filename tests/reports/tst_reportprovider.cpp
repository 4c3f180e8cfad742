// The runtime's report data: statements on the read-only report
// connection of a year made as New Company makes it, the connection
// strings that mean the open year, the time limit, a write refused, two
// runs stepped in turn, and runs cancelled when the company closes.
#include "CompanyConnection.h"
#include "Db.h"
#include "FinancialYears.h"
#include "FontSubstitutions.h"
#include "NewCompanyYear.h"
#include "OvikError.h"
#include "ReportDataProvider.h"
#include "ReportViewers.h"
#include "RunState.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "YearTemplate.h"
#include "engine/Formatter.h"
#include "engine/ReportRun.h"

#include <QtTest>

using namespace ovik;

namespace {

// Numbers 1..n with a party and a group: no table needed, so the rows are the statement's own.
QString numbers(int n)
{
    return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                          "SELECT I AS AMOUNT, 'P' || (I / 40) AS PARTY, 'G' || (I / 400) AS GRP FROM N ORDER BY I")
        .arg(n);
}

rk::Control& field(rk::Section& s, const QString& dataField, double left = 0)
{
    return test::boundField(s, dataField, left, 2500);
}

// Two group levels, a sub-total per party and "Page n of m".
std::unique_ptr<rk::Report> listing(const QString& source, const QString& connectionString = QString())
{
    auto r = rk::Report::newBlank();
    // Detail's index is looked up again for each insertion because every added header moves it
    // down. GroupHeader2 thus lands between GroupHeader1 and Detail, making Party the inner group.
    r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), rk::GroupHeader).set(u"DataField", u"Grp"_qs);
    r->addSection(u"GroupHeader2"_qs, r->sectionIndex(u"Detail"), rk::GroupHeader).set(u"DataField", u"Party"_qs);
    rk::Section& gf = r->addSection(u"GroupFooter2"_qs, r->sectionIndex(u"Detail") + 1, rk::GroupFooter);
    field(r->section(u"GroupHeader1"), u"Grp"_qs);
    field(r->section(u"GroupHeader2"), u"Party"_qs);
    field(r->section(u"Detail"), u"Amount"_qs).set(u"OutputFormat", u"#,##0.00"_qs);
    // Sums Amount over the group that GroupHeader2 opens; for P0 in a long listing that is 1 + 2 +
    // ... + 39 = 780.
    rk::Control& sub = field(gf, u"Amount"_qs);
    sub.set(u"SummaryType", int(rk::SubTotal));
    sub.set(u"SummaryGroup", u"GroupHeader2"_qs);
    field(r->section(u"PageFooter"), u"=\"Page \" & rpt.PageNumber & \" of \""_qs);
    field(r->section(u"PageFooter"), QString(), 2600).set(u"SummaryType", int(rk::PageCount));
    rk::Control& dc = r->section(u"Detail").add(rk::className(rk::Kind::DataControl));
    dc.set(u"ConnectionString", connectionString);
    dc.set(u"Source", source);
    return r;
}

// The "--" after each page makes page breaks part of the comparison: the same texts split
// differently over pages do not compare equal.
QStringList allTexts(const rk::PageDocument& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) out << doc.texts(p) << u"--"_qs;
    return out;
}

}  // namespace

// All tests share one company year, created once in initTestCase. Qt Test runs the slots in
// declaration order and calls init before each test and each data row.
class TstReportProvider : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        env_ = std::make_unique<test::TestEnv>();
        fyid_ = test::createNewCompanyYear(test::newCompanyDetails(QStringLiteral("RP"), QStringLiteral("Ravi's Traders")));
        reports::installFontSubstitutions();
        reports::installReportRuntime();
    }
    void init()
    {
        // Reopens the company only when a test has left it closed, as
        // cancelledWhenTheCompanyCloses does. The database name is "DB" plus the year's id.
        if (!cnCompany().isValid())
            QVERIFY(modData::SetCompConnection(QStringLiteral("DB%1").arg(fyid_), test::server().server, test::backend()));
    }
    void cleanupTestCase() { env_.reset(); }

    // The last three digits form one group and the digits before them go in pairs, where Western
    // grouping would give 1,234,567.50.
    void installsIndianGrouping() { QCOMPARE(rk::Formatter::format(1234567.5, u"#,##0.00"_qs), u"12,34,567.50"_qs); }

    // The runtime upper-cases the whole statement, aliases included.
    void bindsUpperCasedColumns()
    {
        auto r = rk::Report::newBlank();
        field(r->section(u"Detail"), u"RptCaption"_qs);
        field(r->section(u"Detail"), u"Category"_qs, 3000);
        field(r->section(u"Detail"), u"Amount"_qs, 6000);
        rk::Control& dc = r->section(u"Detail").add(rk::className(rk::Kind::DataControl));
        // The MIN subquery picks a single row, and the check below reads its caption the same way,
        // so both sides speak of one record.
        dc.set(u"Source", u"SELECT RPTCAPTION, 12.5 AS AMOUNT FROM RPTMST WHERE RPTID = (SELECT MIN(RPTID) FROM RPTMST)"_qs);
        rk::ReportRun run(*r);
        run.runToEnd();
        const QString caption = cnCompany().scalar(u"SELECT RptCaption FROM RPTMST WHERE RPTID = (SELECT MIN(RPTID) FROM RPTMST)"_qs).toString();
        // A field that prints empty leaves no entry in the page's texts, so an empty caption could
        // not be told from a missing one.
        QVERIFY(!caption.isEmpty());
        // No category column: that field prints empty; the amount as the database gives it.
        QCOMPARE(r->document()->texts(0), QStringList({caption, u"12.5"_qs}));
    }

    void connectionStrings_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("open");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("compiled reports") << "Provider=MSDASQL.1;Persist Security Info=False;Data Source=Ovik2" << true;
        QTest::newRow("the open year") << "driver={SQL Server};Server=srv;uid=sa;database=%1" << true;
        // The password is there so the test can check that a refusal does not repeat it.
        QTest::newRow("another year") << "driver={SQL Server};Server=srv;uid=sa;pwd=secret;database=DB999" << false;
        QTest::newRow("another data source") << "Provider=MSDASQL.1;Data Source=Payroll" << false;
    }
    void connectionStrings()
    {
        QFETCH(QString, connection);
        QFETCH(bool, open);
        // QString::arg warns when the text has no placeholder, so only the row with %1 is filled
        // in.
        if (connection.contains(u"%1")) connection = connection.arg(QStringLiteral("DB%1").arg(fyid_));
        QCOMPARE(reports::namesOpenYear(connection), open);
        auto r = listing(numbers(3), connection);
        rk::ReportRun run(*r);
        try {
            run.runToEnd();
            // Getting here without an exception is right only for strings that mean the open year.
            QVERIFY(open);
            QVERIFY(r->document());
        } catch (const OvikException& e) {
            QVERIFY(!open);
            QCOMPARE(e.info().description, u"The report's data source is not the open company."_qs);
            QVERIFY(!e.info().detail.contains(u"secret") && !e.info().description.contains(u"secret"));
            QVERIFY(!r->document());
        }
    }

    void stoppedByTheTimeLimit()
    {
        setReportTimeLimit(300);
        // Counting two thousand million rows cannot finish within the limit, so only the limit can
        // end this run.
        auto r = listing(u"WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 2000000000) "
                         "SELECT COUNT(*) AS AMOUNT FROM N"_qs);
        rk::ReportRun run(*r);
        bool stopped = false;
        // Caught by hand because a failing QVERIFY returns at once: the limit must be put back
        // before any check, or later tests would inherit it.
        try {
            run.runToEnd();
        } catch (const OvikException& e) {
            stopped = e.info().number == err::Database;
        }
        setReportTimeLimit(-1);
        QVERIFY(stopped);
        QVERIFY(run.done());
        QVERIFY(!r->document());
    }

    void writeRefused()
    {
        const int before = cnCompany().scalar(u"SELECT COUNT(*) FROM RPTLinks"_qs).toInt();
        auto r = listing(u"INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (999999, 'frmReports', 'Rpt999999')"_qs);
        rk::ReportRun run(*r);
        QVERIFY_THROWS_EXCEPTION(OvikException, run.runToEnd());
        // Counted again on the company connection, so a row that was written despite the exception
        // would show.
        QCOMPARE(cnCompany().scalar(u"SELECT COUNT(*) FROM RPTLinks"_qs).toInt(), before);
        QVERIFY(!r->document());
    }

    // Two runs stepped in turn, with other statements on the report connection between their steps.
    void interleavedRunsAsAlone()
    {
        auto aloneA = listing(numbers(1500));
        // The replaced divisor gives B 29 parties (P0 to P28) against A's 38 (P0 to P37), so rows
        // or groups leaking from one run into the other change the texts.
        auto aloneB = listing(numbers(700).replace(u"I / 40"_qs, u"I / 25"_qs));
        rk::ReportRun(*aloneA).runToEnd();
        rk::ReportRun(*aloneB).runToEnd();
        const QStringList wantA = allTexts(*aloneA->document()), wantB = allTexts(*aloneB->document());
        QVERIFY(aloneA->document()->pageCount() > 3 && aloneB->document()->pageCount() > 3);
        QVERIFY(wantA.contains(QStringLiteral("Page 2 of ")) && wantA.contains(QString::number(aloneA->document()->pageCount())));

        auto a = listing(numbers(1500));
        auto b = listing(numbers(700).replace(u"I / 40"_qs, u"I / 25"_qs));
        rk::ReportRun ra(*a), rb(*b);
        const DbConn rc = reportCompanion(cnCompany());
        bool moreA = true, moreB = true;
        while (moreA || moreB) {
            // The flags keep a finished run from being stepped again while the longer one goes on.
            if (moreA) moreA = ra.step(1);
            QCOMPARE(rc.scalar(u"SELECT COUNT(*) FROM RPTMST"_qs).toInt() > 0, true);
            if (moreB) moreB = rb.step(1);
            // Runs another multi-row statement on the report connection while the listings may
            // still have rows to read.
            rc.exec(numbers(50));
        }
        QCOMPARE(allTexts(*a->document()), wantA);
        QCOMPARE(allTexts(*b->document()), wantB);
    }

    void cancelledWhenTheCompanyCloses()
    {
        auto r = listing(numbers(3000));
        rk::ReportRun run(*r);
        // A true result shows the run still has work left; had it finished in one step, closing
        // would have nothing to cancel.
        QVERIFY(run.step(1));
        closeConnection(kCompanyConnection);
        QVERIFY(run.cancelled());
        // A cancelled run answers a further step with false rather than an exception, and leaves
        // no partial document.
        QVERIFY(!run.step(1));
        QVERIFY(!r->document());
    }

private:
    std::unique_ptr<test::TestEnv> env_;
    // Stays 0 until initTestCase stores the new year's id; init and connectionStrings build the
    // database name from it.
    qint32 fyid_ = 0;
};

QTEST_MAIN(TstReportProvider)
#include "tst_reportprovider.moc"
