// Report statements of every kind (a designed report's data control, a
// text template's source, a quick-look page) over a year made as New
// Company makes it: one statement only, nothing written, the time limit
// holding for the statement and the next, whatever the text tries.
#include "Db.h"
#include "OvikError.h"
#include "QuickLookPages.h"
#include "ReportDataProvider.h"
#include "ReportQuery.h"
#include "NewCompanyYear.h"
#include "TextSections.h"
#include "engine/ReportRun.h"

#include <QtTest>

using namespace ovik;

namespace {

const QString kDesigned = QStringLiteral("designed report");
const QString kText = QStringLiteral("text template");
const QString kQuickLook = QStringLiteral("quick-look page");

// The statement through one report road; what it said when it failed, else "".
QString through(const QString& road, const QString& sql)
{
    try {
        if (road == kDesigned) {
            auto r = rk::Report::newBlank();
            r->set(u"DocumentName", u"Party Dues"_qs);
            rk::Control& f = r->section(u"Detail").add(u"DDActiveReports2.Field");
            f.set(u"DataField", u"X"_qs);
            rk::Control& dc = r->section(u"Detail").add(rk::className(rk::Kind::DataControl));
            dc.set(u"Source", sql);
            rk::ReportRun(*r).runToEnd();
        } else if (road == kText) {
            textreports::RawGrid grid;
            textreports::TextSections s(grid, {});
            s.CreateSection(u"D"_qs, sql, {u"line"_qs}, 1, cnCompany(), u"Dues.txt"_qs);
        } else {
            quicklook::RunPage(cnCompany(), sql, u"Ledger"_qs, {}, 2);
        }
    } catch (const OvikException& e) {
        return e.info().description;
    }
    return {};
}

int accounts()
{
    return cnCompany().scalar(u"SELECT COUNT(*) FROM TAB_AccMst"_qs).toInt();
}

bool postgres()
{
    return test::backend() == Backend::PostgreSQL;
}

}  // namespace

class TstReportStatements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        env_ = std::make_unique<test::TestEnv>();
        QVERIFY(ovik::test::newCompanyYear(u"RS"_qs, u"Ravi's Traders"_qs));
        reports::installReportRuntime();
        accounts_ = accounts();
        QVERIFY(accounts_ > 0);
    }
    void cleanup() { setReportTimeLimit(-1); }
    void cleanupTestCase() { env_.reset(); }

    void refused_data();
    void refused();
    void settingsUndone_data() { roads(); }
    void settingsUndone();
    void limitHolds_data() { roads(); }
    void limitHolds();

private:
    static void roads()
    {
        QTest::addColumn<QString>("road");
        for (const QString& r : {kDesigned, kText, kQuickLook}) QTest::newRow(qPrintable(r)) << r;
    }
    std::unique_ptr<test::TestEnv> env_;
    int accounts_ = 0;
};

void TstReportStatements::refused_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("said");
    const QString twice = QStringLiteral(" holds more than one statement: a \";\" may only end it.");
    const struct {
        const char* name;
        QString sql;
        QString said;
    } attacks[] = {
        {"read-write, then a delete", u"SET transaction_read_only = off; DELETE FROM TAB_AccMst; SELECT 1"_qs, twice},
        {"the limit off, then a sleep", u"SET statement_timeout = 0; SELECT pg_sleep(8)"_qs, twice},
        // PostgreSQL's reading; SQLite reads one unclosed text and refuses it itself.
        {"a quote closed early, then a delete", u"SELECT E'\\''; DELETE FROM TAB_AccMst; SELECT ''"_qs,
         postgres() ? twice : QString()},
        {"a delete alone", u"DELETE FROM TAB_AccMst"_qs, {}},
        {"a delete inside a select", u"WITH d AS (DELETE FROM TAB_AccMst RETURNING 1) SELECT COUNT(*) AS X FROM d"_qs, {}},
    };
    const QString names[] = {u"The report \"Party Dues\""_qs, u"The report \"Dues.txt\""_qs, u"The report \"Ledger\""_qs};
    int i = 0;
    for (const QString& road : {kDesigned, kText, kQuickLook}) {
        for (const auto& a : attacks)
            QTest::addRow("%s: %s", qPrintable(road), a.name) << road << a.sql << (a.said.isEmpty() ? QString() : names[i] + a.said);
        ++i;
    }
}

// Refused by the text alone when it holds a second statement; by the
// database when it writes. Nothing is deleted.
void TstReportStatements::refused()
{
    QFETCH(QString, road);
    QFETCH(QString, sql);
    QFETCH(QString, said);
    const QString got = through(road, sql);
    QVERIFY2(!got.isEmpty(), "not refused");
    if (!said.isEmpty()) QCOMPARE(got, said);
    QCOMPARE(accounts(), accounts_);
}

// A setting the statement changes for the session is undone before the
// next statement: the connection stays read-only.
void TstReportStatements::settingsUndone()
{
    if (!postgres()) QSKIP("SQLite has no session settings to change");
    QFETCH(QString, road);
    QCOMPARE(through(road, u"SELECT set_config('default_transaction_read_only', 'off', false) AS X"_qs), QString());
    QSqlQuery q = reportQuery(cnCompany(), u"SELECT current_setting('default_transaction_read_only')"_qs, {});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), u"on"_qs);
    QCOMPARE(reportCompanion(cnCompany()).scalar(u"SHOW default_transaction_read_only"_qs).toString(), u"on"_qs);
    QVERIFY(!through(road, u"DELETE FROM TAB_AccMst"_qs).isEmpty());
    QCOMPARE(accounts(), accounts_);
}

// The limit stops a statement that switches it off for the session, and
// the statement after it.
void TstReportStatements::limitHolds()
{
    QFETCH(QString, road);
    setReportTimeLimit(400);
    const QString endless = postgres() ? u"SELECT set_config('statement_timeout', '0', false) AS X, pg_sleep(3)"_qs
                                       : u"WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N) "
                                         "SELECT COUNT(*) AS X FROM N"_qs;
    const QString next = postgres() ? u"SELECT pg_sleep(3) AS X"_qs
                                    : u"WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N) "
                                      "SELECT MAX(I) AS X FROM N"_qs;
    for (const QString& sql : {endless, next}) {
        const QString got = through(road, sql);
        QVERIFY2(got.endsWith(u" took longer than the 0.4 seconds a report may take and was stopped."_qs), qPrintable(got));
    }
    if (postgres())
        QCOMPARE(reportCompanion(cnCompany()).scalar(u"SHOW statement_timeout"_qs).toString(), u"400ms"_qs);
}

QTEST_MAIN(TstReportStatements)
#include "tst_reportstatements.moc"
