/*
 * Checks the local report database, which is created or completed when its connection is opened,
 * and the separate read-only connection that report statements run on. Each test works in a fresh
 * environment, so the report file does not exist until a test makes or opens it. The companion
 * tests follow that second connection from its company connection: what it may do, how long a
 * statement may run, and when it closes.
 */
#include "Paths.h"
#include "ReportsDb.h"
#include "Settings.h"
#include "SystemDb.h"
#include "TestEnv.h"

#include <QFileInfo>
#include <QtTest>

using namespace ovik;

// The local report database behind cnReports, and the read-only
// connection stored report statements run on.
class TstReportsDb : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { env_ = std::make_unique<test::TestEnv>(); }
    void cleanup()
    {
        // The time limit is set through a free function and would carry over into the next test;
        // -1 puts the configured value back in force.
        setReportTimeLimit(-1);
        env_.reset();
    }

    void freshProgramFolderGetsTheTablesAndKeepsTheRows();
    void olderFileGainsTheMissingTable();
    void reportCompanionRefusesWrites();
    void reportCompanionStopsALongStatement();
    void reportCompanionTakesTheSetting();
    void reportCompanionClosesWithItsConnection();

private:
    static QString reportsFile() { return Paths::inProgramFolder(SystemDb::ReportsFile); }
    std::unique_ptr<test::TestEnv> env_;
};

void TstReportsDb::freshProgramFolderGetsTheTablesAndKeepsTheRows()
{
    QVERIFY(!QFileInfo::exists(reportsFile()));
    SystemDb::openReportsConnection();
    DbConn r = cnReports();
    QStringList cols;
    // Name and declared type are joined into one string, so a wrong type, a missing column or a
    // changed order all show in one comparison. The type is lowered first because its case does
    // not matter.
    for (const auto& c : r.dialect().declaredColumns(r, QStringLiteral("CHKLST"))) cols << c.name + u' ' + c.declared.toLower();
    QCOMPARE(cols, QStringList({"RptID int", "ParamName nvarchar(50)", "DataType nvarchar(20)", "CtlName nvarchar(10)",
                                "CtlKey int", "ParamVal nvarchar(255)", "Condition nvarchar(50)",
                                "ParamType nvarchar(1)", "RowNo int"}));
    r.exec(QStringLiteral("INSERT INTO CHKLST (RptID, ParamName, DataType, CtlName, CtlKey, ParamVal, Condition, "
                          "ParamType, RowNo) VALUES (7, 'Party', 'TEXT', 'LST', 2, 'Ravi''s', '=', 'R', 1)"));
    // Opening a second time must find the table and leave it alone; creating it anew would lose
    // the row just inserted.
    closeConnection(kReportsConnection);
    SystemDb::openReportsConnection();
    QCOMPARE(cnReports().scalar(QStringLiteral("SELECT ParamVal FROM CHKLST WHERE RptID = 7 ORDER BY ParamName, RowNo"))
                 .toString(),
             QStringLiteral("Ravi's"));
}

void TstReportsDb::olderFileGainsTheMissingTable()
{
    {
        // Makes a file that has DocHeader but no CHKLST. The block closes this connection before
        // the report connection opens the same file.
        ScopedConnection old(ConnectionSpec::sqliteFile(reportsFile()));
        old->exec(QStringLiteral("CREATE TABLE DocHeader (DocNo int)"));
        old->exec(QStringLiteral("INSERT INTO DocHeader VALUES (12)"));
    }
    SystemDb::openReportsConnection();
    DbConn r = cnReports();
    QVERIFY(r.dialect().tables(r).contains(QStringLiteral("CHKLST"), Qt::CaseInsensitive));
    QCOMPARE(r.scalar(QStringLiteral("SELECT DocNo FROM DocHeader")).toInt(), 12);
    QCOMPARE(r.scalar(QStringLiteral("SELECT COUNT(*) FROM CHKLST")).toInt(), 0);
}

void TstReportsDb::reportCompanionRefusesWrites()
{
    DbConn c = env_->openCompany();
    const DbConn ro = reportCompanion(c);
    // Three connections are involved: the company's own, the general read-only one, and this one
    // for reports, which needs its own time limit.
    QVERIFY(ro.name() != c.name() && ro.name() != readOnlyCompanion(c).name());
    QCOMPARE(ro.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTMST")).toInt(), 0);
    QVERIFY_THROWS_EXCEPTION(OvikException,
                             ro.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptCaption) VALUES (1, 'x')")));
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTMST")).toInt(), 0);
    // The company connection itself still writes.
    c.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptCaption) VALUES (1, 'x')"));
    // The companion sees what the company connection has just written, so reports do not run on an
    // old state.
    QCOMPARE(ro.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTMST")).toInt(), 1);
}

void TstReportsDb::reportCompanionStopsALongStatement()
{
    DbConn c = env_->openCompany();
    setReportTimeLimit(300);
    // The recursion has no end condition, and the outer WHERE only filters what it yields. The
    // statement therefore has to be stopped by the limit.
    const QString endless = QStringLiteral(
        "WITH RECURSIVE r AS (SELECT 1 AS n UNION ALL SELECT n + 1 FROM r) SELECT COUNT(*) FROM r WHERE n < 0");
    QVERIFY_THROWS_EXCEPTION(OvikException, reportCompanion(c).scalar(endless));
    // The next statement runs as usual.
    QCOMPARE(reportCompanion(c).scalar(QStringLiteral("SELECT COUNT(*) FROM RPTMST")).toInt(), 0);
}

// What the limit is can be read on PostgreSQL only; SQLite's clock has no
// setting to show.
void TstReportsDb::reportCompanionTakesTheSetting()
{
    DbConn c = env_->openCompany();
    if (c.backend() != Backend::PostgreSQL) QSKIP("only PostgreSQL shows a connection's statement limit");
    // The value in force when nothing has been configured.
    QCOMPARE(reportCompanion(c).scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("5min"));
    openSettings()->setValue(QStringLiteral("Reports/QueryTimeLimit"), 42);
    setReportTimeLimit(-1);  // reopens with the setting
    QCOMPARE(reportCompanion(c).scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("42s"));
    // The setting applies to reports alone; the general read-only connection keeps its own,
    // shorter limit.
    QCOMPARE(readOnlyCompanion(c).scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("5s"));
}

void TstReportsDb::reportCompanionClosesWithItsConnection()
{
    DbConn c = env_->openCompany();
    // The name is kept because the check after closing must ask about this very connection.
    const QString name = reportCompanion(c).name();
    QVERIFY(connectionIsOpen(name));
    closeConnection(kCompanyConnection);
    QVERIFY(!connectionIsOpen(name));
}

QTEST_GUILESS_MAIN(TstReportsDb)
#include "tst_reportsdb.moc"
