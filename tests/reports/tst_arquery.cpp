/*
 * Drives CreateARQry and CreateARTmplQry from one shared table of cases and compares the generated
 * SQL text whole. The saved-report rows go into RPTQryAR on the company connection, the template
 * rows into TemplateSource in a separate SQLite store, which the test passes in explicitly. The
 * environment, the year and the store are built once, and init() empties both tables before each
 * case, so the same ids can be written again. Two further tests run template 2 against saved
 * parties and check what is reported when the rows cannot be read.
 */
#include "ARQuery.h"
#include "CompanyConnection.h"
#include "DbAdmin.h"
#include "DesignerFile.h"
#include "DesignerStore.h"
#include "FinancialYears.h"
#include "NewCompanyYear.h"
#include "Parties.h"
#include "RecordStore.h"
#include "Paths.h"
#include "RunState.h"
#include "SqlText.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "YearTemplate.h"

#include <QFile>
#include <QtTest>

using namespace ovik;

// The statement of a designed report from its query rows, for a saved
// report (RPTQryAR) and for a template (TemplateSource) alike, and the
// shipped "Party List" run on a year made as New Company makes it.
class TstARQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void createARQry_data();
    void createARQry();
    // Qt Test finds a test's data by its name plus _data, so this forwarding lets both statement
    // builders run on the same rows.
    void createARTmplQry_data() { createARQry_data(); }
    void createARTmplQry();
    void partyListRunsOnTheYear();
    void unreadableRowsGiveNoStatementAndOneReport();

private:
    // Rows: FldID, TableName, FLDName, FLDCaption, OrderBy, IsVisible,
    // FromTab, Where1, Where2, Formula, ColName (templates only).
    void writeRows(const DbConn& conn, bool store, qint32 id, const QList<QVariantList>& rows);
    // Declared before store_, whose file lies in this environment's home, so that even plain
    // member destruction closes the store first.
    std::unique_ptr<test::TestEnv> env_;
    // Name of the year's database, kept so that the last test can connect to it again after
    // closing the connection.
    QString yearDb_;
    std::unique_ptr<ScopedConnection> store_;
};

namespace {
// An invalid QVariant, which Qt SQL binds as NULL. The cases use it to tell NULL apart from an
// empty string.
const QVariant N;  // NULL
}

void TstARQuery::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    // A zero id means the year was not made. The id also names the database: 7 would give DB7.
    const qint32 fyid = test::newCompanyYear(QStringLiteral("RT"), QStringLiteral("Ravi's Traders"));
    QVERIFY(fyid);
    yearDb_ = QStringLiteral("DB%1").arg(fyid);
    // A store with the shipped tables and no template, for the cases.
    const QString file = env_->home() + QStringLiteral("/cases.dat");
    store_ = std::make_unique<ScopedConnection>(ConnectionSpec::sqliteFile(file));
    DbAdmin::executeDdl(store_->conn(), DesignerFile::schemaScript());
}

void TstARQuery::cleanupTestCase()
{
    // The store's connection must go before the environment that holds its file.
    store_.reset();
    env_.reset();
}

void TstARQuery::init()
{
    // Tests compare the number of message boxes exactly, so every case has to start from none.
    env_->sink().clear();
    cnCompany().exec(QStringLiteral("DELETE FROM RPTQryAR"));
    store_->conn().exec(QStringLiteral("DELETE FROM TemplateSource"));
}

// Inserts the rows as given, without sorting them, into the template table when store is true and
// the report table otherwise. Rows may be short, since trailing columns they leave out are stored
// as NULL.
void TstARQuery::writeRows(const DbConn& conn, bool store, qint32 id, const QList<QVariantList>& rows)
{
    const QString sql =
        store ? QStringLiteral("INSERT INTO TemplateSource (TemplateID, FieldID, TableName, FieldName, FieldCaption, OrderBy, "
                               "IsVisible, FromTable, Where1, Where2, Formula, ColName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
              : QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, TableName, FLDName, FLDCaption, OrderBy, IsVisible, "
                               "FromTab, Where1, Where2, Formula) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    TransactionScope tx(conn);
    for (const QVariantList& r : rows) {
        QVariantList binds{id};
        // The id comes first, then up to 10 row values for a report or 11 for a template; the cut
        // drops ColName, which RPTQryAR lacks. A row of 6 values makes 7 binds, padded with 4
        // NULLs for a report or 5 for a template.
        binds << r.mid(0, store ? 11 : 10);
        while (binds.size() < (store ? 12 : 11)) binds << N;
        conn.exec(sql, binds);
    }
    // Another report's rows, which no statement of report 5 may take.
    const QVariantList other{6, 1, QStringLiteral("TAB_Items"), QStringLiteral("ItemName"), QStringLiteral("Item"), 1, 1,
                             QStringLiteral("TAB_Items"), QStringLiteral("TAB_Items.Rate > 0"), N, N};
    // The list holds the 11 values a report row needs; a template row has a twelfth, ColName,
    // added here as NULL.
    conn.exec(sql, store ? other + QVariantList{N} : other);
    tx.commit();
}

void TstARQuery::createARQry_data()
{
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("templateExpected");
    const QString P = QStringLiteral("TAB_Parties");
    // Written out of field order: the statement follows FldID.
    QList<QVariantList> example{
        {3, P, "City", "City", -2, 1, N, N, N, N, N},
        {1, P, "Name", "Party", 1, 1, P, N, N, N, N},
        {2, N, N, N, 0, 1, N, "TAB_Parties.Balance > 0", N, "UPPER(TAB_Parties.Code) AS [Code]", N},
        {4, P, "Hidden", "Hidden", 3, 0, "TAB_Hidden", "1 = 0", "= 2", N, N}};
    const QString exampleSql = QStringLiteral(
        "Select TAB_Parties.Name AS [Party],  UPPER(TAB_Parties.Code) AS [Code], TAB_Parties.City AS [City] from "
        "TAB_Parties where TAB_Parties.Balance > 0 ORDER BY TAB_Parties.[Name] ASC, TAB_Parties.[City] DESC");
    // Field 1 leads although it is written second. The size of OrderBy gives the rank and its sign
    // the direction, so City at -2 sorts after Name at 1, descending; 0 leaves a field out of the
    // ordering. Field 2 has no table or name, yet its formula and Where1 both count. The invisible
    // field 4 adds nothing: neither TAB_Hidden nor 1 = 0 appears.
    QTest::newRow("the example") << example << exampleSql << exampleSql;
    // With no visible field the result is empty text, even though the row carries a table and a
    // condition.
    QTest::newRow("no visible row") << QList<QVariantList>{{1, P, "Name", "Party", 1, 0, P, "1 = 1", N, N, N}} << ""
                                    << "";
    // Empty strings in the first row and NULLs in the second act alike: neither opens a from,
    // where or ORDER BY clause.
    QTest::newRow("select list alone")
        << QList<QVariantList>{{1, P, "Name", "Party", 0, 1, "", "", "", ""}, {2, P, "City", "City", 0, 1}}
        << "Select TAB_Parties.Name AS [Party], TAB_Parties.City AS [City]"
        << "Select TAB_Parties.Name AS [Party], TAB_Parties.City AS [City]";
    QTest::newRow("a formula first") << QList<QVariantList>{{1, N, N, N, 0, 1, N, N, N, "COUNT(*) AS [N]"}}
                                     << "Select  COUNT(*) AS [N]"
                                     << "Select  COUNT(*) AS [N]";
    const QString where2 = QStringLiteral(
        "Select TAB_Parties.X AS [X], TAB_Parties.Y AS [Y] from TAB_Parties, TAB_Parties where TAB_Parties.Y = 1 AND "
        "TAB_Parties.X   > 5  ");
    // Where2 is joined to its own field by one blank and is not trimmed, hence three blanks before
    // > 5 and two after it. Where1 of field 2 comes ahead of Where2 of field 1, and the from list
    // names the table once for each row that gives it.
    QTest::newRow("Where2 with blanks around it")
        << QList<QVariantList>{{1, P, "X", "X", 0, 1, P, N, "  > 5  "}, {2, P, "Y", "Y", 0, 1, P, "TAB_Parties.Y = 1"}}
        << where2 << where2;
    QTest::newRow("Where2 of blanks only") << QList<QVariantList>{{1, P, "X", "X", 0, 1, N, N, "   "}}
                                           << "Select TAB_Parties.X AS [X]"
                                           << "Select TAB_Parties.X AS [X]";
    const QString ranks = QStringLiteral(
        "Select TAB_Parties.A AS [A], TAB_Parties.B AS [B], TAB_Parties.C AS [C] ORDER BY TAB_Parties.[A] DESC, "
        "TAB_Parties.[B] ASC, TAB_Parties.[C] ASC");
    // A at -1 and B at 1 share rank 1 but keep their own directions. A comes first although it is
    // written last, and C at rank 2 follows both.
    QTest::newRow("one rank, two directions")
        << QList<QVariantList>{{3, P, "C", "C", 2, 1}, {2, P, "B", "B", 1, 1}, {1, P, "A", "A", -1, 1}} << ranks << ranks;
    // An empty table name drops the prefix and its point in the select list, the condition and the
    // ordering alike.
    QTest::newRow("no table") << QList<QVariantList>{{1, "", "Name", "Party", 1, 1, "TAB_Parties", N, "<> ''"}}
                              << "Select Name AS [Party] from TAB_Parties where Name <> '' ORDER BY [Name] ASC"
                              << "Select Name AS [Party] from TAB_Parties where Name <> '' ORDER BY [Name] ASC";
    // Only a template has a column name to order by in place of a field.
    QTest::newRow("ordering without a field")
        << QList<QVariantList>{{1, N, N, N, 1, 1, "TAB_Parties", N, N, "COUNT(*) AS [N]", "N"}}
        << "Select  COUNT(*) AS [N] from TAB_Parties"
        << "Select  COUNT(*) AS [N] from TAB_Parties ORDER BY [N] ASC";
}

void TstARQuery::createARQry()
{
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QString, expected);
    writeRows(cnCompany(), false, 5, rows);
    QCOMPARE(modReport::CreateARQry(5), expected);
    QVERIFY(env_->sink().boxes.isEmpty());
    // Id 6 must yield its own rows, just as id 5 did not take them. Only the start is compared,
    // and the whole statement is printed if that fails.
    const QString sql = modReport::CreateARQry(6);
    QVERIFY2(sql.startsWith(QStringLiteral("Select TAB_Items.ItemName AS [Item] from TAB_Items")), qPrintable(sql));
}

void TstARQuery::createARTmplQry()
{
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QString, templateExpected);
    writeRows(store_->conn(), true, 5, rows);
    QCOMPARE(modReport::CreateARTmplQry(5, store_->conn()), templateExpected);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Checks the template's text and then its result. The parties are saved out of name order and
// include a supplier, so both the ordering and the PartyType filter show in the rows read back.
void TstARQuery::partyListRunsOnTheYear()
{
    const DbConn c = cnCompany();
    auto party = [&](const QString& kind, const QString& code, const QString& name) {
        masters::PartyDetails p;
        p.id = modData::ReserveId(c, QStringLiteral("TAB_Parties"), QStringLiteral("Admin"));
        p.kind = kind;
        p.code = code;
        p.name = name;
        p.telNo = QStringLiteral("0471 22") + code;
        masters::SaveParty(c, p, true, {}, QStringLiteral("Admin"));
    };
    party(QStringLiteral("Customer"), QStringLiteral("C2"), QStringLiteral("Zarina's Stores"));
    party(QStringLiteral("Supplier"), QStringLiteral("S1"), QStringLiteral("Anand Mills"));
    party(QStringLiteral("Customer"), QStringLiteral("C1"), QStringLiteral("Bhavani Traders"));
    const DbConn store = reports::DesignerStore::open();
    const QString sql = modReport::CreateARTmplQry(2, store);
    QCOMPARE(sql, QStringLiteral("Select TAB_Parties.PartyCode AS [Code], TAB_Parties.Name AS [Name], "
                                 "TAB_Parties.PartyGroup AS [Party Group], TAB_Parties.TelNo AS [Phone] from TAB_Parties "
                                 "where TAB_Parties.PartyType = 'C' ORDER BY TAB_Parties.[Name] ASC"));
    QStringList got;
    // The statement carries bracketed names, so it goes through mapBrackets before it is run.
    // Values 0, 1 and 3 are Code, Name and Phone; the party group is not compared.
    QSqlQuery q = reportCompanion(c).exec(mapBrackets(sql));
    while (q.next()) got << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(3).toString();
    // S1 is filtered out, and C1 precedes C2 because Bhavani sorts before Zarina, although C2 was
    // saved first.
    QCOMPARE(got, QStringList({"C1|Bhavani Traders|0471 22C1", "C2|Zarina's Stores|0471 22C2"}));
    closeConnection(store.name());
}

void TstARQuery::unreadableRowsGiveNoStatementAndOneReport()
{
    // No connection of this name is opened here, so reading the rows fails. A null QString equals
    // an empty one in Qt, so the comparison accepts either.
    QCOMPARE(modReport::CreateARTmplQry(1, DbConn(QStringLiteral("conGone"))), QString());
    QCOMPARE(env_->sink().boxes.size(), 1);
    closeConnection(kCompanyConnection);
    QCOMPARE(modReport::CreateARQry(1), QString());
    // The count runs on from the first failure: one box for each of the two calls.
    QCOMPARE(env_->sink().boxes.size(), 2);
    QFile log(Paths::errorLogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // init() does not clear the log, so an entry under either name from an earlier test would also
    // break these counts. Neither name is contained in the other, so each count sees only its own
    // entry.
    QCOMPARE(text.count(QStringLiteral("modReport.CreateARTmplQry")), 1);
    QCOMPARE(text.count(QStringLiteral("modReport.CreateARQry")), 1);
    // Opens the company connection again, which init() needs before any test that follows.
    QVERIFY(modData::SetCompConnection(yearDb_, test::server().server, test::backend()));
}

QTEST_GUILESS_MAIN(TstARQuery)
#include "tst_arquery.moc"
