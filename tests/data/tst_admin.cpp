/*
 * Tests database administration on the backend chosen for the run: creating and dropping
 * databases, running DDL and batches, scripting tables and views, copying rows and setting up the
 * system database. The SQL is written with type names such as nvarchar, money and bit, which the
 * data layer has to carry over to PostgreSQL or SQLite. Most tests make databases through env_,
 * then reach them by name through DbAdmin or through an open DbConn, and check one way against the
 * other.
 */
#include "ClsDSN.h"
#include "Conversions.h"
#include "DbAdmin.h"
#include "SystemDb.h"
#include "TestEnv.h"

#include <QSqlRecord>
#include <QtTest>

using namespace ovik;

// A new environment for every test lets each of them create DB1 again, although creating a name
// twice is an error.
class TstAdmin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { env_ = std::make_unique<test::TestEnv>(); }
    void cleanup() { env_.reset(); }

    void databasesCreateListDrop();
    void unreachableServerGetsClearMessage();
    void textComparesWithoutCase();
    void columnTypesHoldTheirValues();
    void batchRunsInNamedDatabase();
    void tableAndViewScriptsRoundTrip();
    void copiesRowsBetweenDatabases();
    void copiedDatesCompareAsDates();
    void runsOneStatementAsAdmin();
    void systemDatabase();

private:
    // The connection is named after the database, c_DB1 for DB1, so two databases open in one test
    // do not share a connection.
    DbConn makeDb(const QString& name) { return env_->createDatabase(name, QStringLiteral("c_") + name); }
    // The first column of every row as text, in the order the query gives. A query that can return
    // several rows needs an ORDER BY to be compared; NULL comes out as an empty text.
    static QStringList values(const DbConn& c, const QString& sql)
    {
        QStringList out;
        QSqlQuery q = c.exec(sql);
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    std::unique_ptr<test::TestEnv> env_;
};

void TstAdmin::databasesCreateListDrop()
{
    DbAdmin a = env_->admin();
    a.EnsureServerRunning();
    QVERIFY(!a.exists(QStringLiteral("DB1")));
    a.create(QStringLiteral("DB1"));
    a.create(QStringLiteral("DB2"));
    QVERIFY(a.exists(QStringLiteral("DB1")));
    // Only this installation's databases are listed, under their own names.
    QCOMPARE(a.databases(), (QStringList{QStringLiteral("DB1"), QStringLiteral("DB2")}));
    bool raised = false;
    try {
        // Creating a database that exists must raise rather than pass as done, so a caller never
        // takes over one already in use.
        a.create(QStringLiteral("DB1"));
    } catch (const OvikException&) {
        raised = true;
    }
    QVERIFY(raised);
    a.drop(QStringLiteral("DB1"));
    QCOMPARE(a.databases(), QStringList{QStringLiteral("DB2")});
}

void TstAdmin::unreachableServerGetsClearMessage()
{
    // QSKIP leaves the test here, so the rest runs with PostgreSQL only.
    if (test::backend() != Backend::PostgreSQL) QSKIP("SQLite has no server to reach");
    ServerSpec s = test::server();
    // The other settings stay those of the test server, so the address alone can make the
    // connection fail. PostgreSQL takes a path in this place as a socket directory, and this one
    // does not exist.
    s.server = QStringLiteral("/nonexistent-socket-dir:1");
    QString message;
    long number = 0;
    try {
        DbAdmin(s).EnsureServerRunning();
    } catch (const OvikException& e) {
        message = e.info().description;
        number = e.info().number;
    }
    // Both are checked: the number, which code can branch on, and the wording shown to the user.
    QCOMPARE(number, err::ServerUnreachable);
    QVERIFY2(message.contains(QStringLiteral("cannot be reached")), qPrintable(message));
}

void TstAdmin::textComparesWithoutCase()
{
    DbConn c = makeDb(QStringLiteral("DB1"));
    // Two statements in one call, with bracketed and plain names mixed, so executeDdl has to split
    // the script and accept both spellings.
    DbAdmin::executeDdl(c, QStringLiteral("CREATE TABLE [TAB_Accounts] ([TabSrNo] int NOT NULL, "
                                          "[Name] nvarchar(50), [LedgerType] nvarchar(30));"
                                          "CREATE UNIQUE INDEX UQ_Acc ON TAB_Accounts (Name)"));
    const QStringList names = {QStringLiteral("cash"), QStringLiteral("Bank of India"), QStringLiteral("ABC Traders")};
    const QStringList types = {QStringLiteral("Cash"), QStringLiteral("Bank"), QStringLiteral("CUSTOMER")};
    for (int i = 0; i < 3; ++i)
        c.exec(QStringLiteral("INSERT INTO TAB_Accounts (TabSrNo, Name, LedgerType) VALUES (?, ?, ?)"),
               {i + 1, names[i], types[i]});
    // The stored Bank has to match a literal in capitals.
    QCOMPARE(values(c, QStringLiteral("SELECT Name FROM TAB_Accounts WHERE LedgerType='BANK'")),
             QStringList{QStringLiteral("Bank of India")});
    // The same rule for a bound value: cash finds the row whose type is stored as Cash.
    QCOMPARE(c.scalar(QStringLiteral("SELECT Name FROM TAB_Accounts WHERE LedgerType = ?"), {QStringLiteral("cash")})
                 .toString(),
             QStringLiteral("cash"));
    QCOMPARE(values(c, QStringLiteral("SELECT Name FROM TAB_Accounts WHERE Name LIKE 'BANK%'")),
             QStringList{QStringLiteral("Bank of India")});
    QCOMPARE(values(c, QStringLiteral("SELECT Name FROM TAB_Accounts ORDER BY Name")),
             (QStringList{QStringLiteral("ABC Traders"), QStringLiteral("Bank of India"), QStringLiteral("cash")}));
    // A name that differs only in case is a duplicate.
    bool duplicate = false;
    try {
        // The number 4 is new, so the clash can come only from the name, CASH against the stored
        // cash.
        c.exec(QStringLiteral("INSERT INTO TAB_Accounts (TabSrNo, Name) VALUES (4, 'CASH')"));
    } catch (const OvikException& e) {
        // The dialect decides, since each backend reports a broken unique index in its own way.
        duplicate = c.dialect().isUniqueViolation(e.info());
    }
    QVERIFY(duplicate);
}

void TstAdmin::columnTypesHoldTheirValues()
{
    DbConn c = makeDb(QStringLiteral("DB1"));
    DbAdmin::executeDdl(c, QStringLiteral("CREATE TABLE TAB_T (TabSrNo int NOT NULL, Amt money, Qty decimal(18,4), "
                                          "Flag bit NOT NULL DEFAULT 0, DocDate datetime, Note ntext, "
                                          "Stamp datetime DEFAULT (getdate()), Pic image, Rate float)"));
    // The amounts are bound as texts so that they never pass through a double, which cannot hold
    // 0.29 exactly. The bytes are given with their length because they start with a zero, where a
    // C string would end.
    c.exec(QStringLiteral("INSERT INTO TAB_T (TabSrNo, Amt, Qty, Flag, DocDate, Note, Pic, Rate) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {1, QStringLiteral("1234567.8912"), QStringLiteral("0.29"), true, QDate(2026, 4, 1),
            QStringLiteral("it's"), QByteArray("\x00\x01\xff", 3), 2.5});
    // Only three columns are named, with the date as a literal this time, so bound and literal
    // dates meet in the comparisons below.
    c.exec(QStringLiteral("INSERT INTO TAB_T (TabSrNo, Flag, DocDate) VALUES (2, 0, '2027-03-31')"));
    QSqlQuery q = c.exec(QStringLiteral("SELECT Amt, Qty, Flag, Note, Pic, Rate, Stamp FROM TAB_T WHERE TabSrNo=1"));
    QVERIFY(q.next());
    // Compared as Decimal, so every one of the four places has to come back.
    QCOMPARE(Decimal::fromVariant(q.value(0)), *Decimal::parse(u"1234567.8912"));
    QCOMPARE(Decimal::fromVariant(q.value(1)), *Decimal::parse(u"0.29"));
    QCOMPARE(q.value(2).toInt(), 1);
    QCOMPARE(q.value(3).toString(), QStringLiteral("it's"));
    QCOMPARE(q.value(4).toByteArray(), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(q.value(5).toDouble(), 2.5);
    // The insert did not name Stamp, so a value here comes from the getdate() default.
    QVERIFY(!q.value(6).isNull());
    // Dates compare as dates with the ISO literal, and bit columns take 0/1.
    QCOMPARE(values(c, QStringLiteral("SELECT TabSrNo FROM TAB_T WHERE DocDate >= '2026-04-01' AND "
                                      "DocDate <= '2027-03-31' AND Flag = 0")),
             QStringList{QStringLiteral("2")});
    QCOMPARE(values(c, QStringLiteral("SELECT TabSrNo FROM TAB_T WHERE DocDate < '2026-12-01'")),
             QStringList{QStringLiteral("1")});
}

void TstAdmin::batchRunsInNamedDatabase()
{
    DbAdmin a = env_->admin();
    a.create(QStringLiteral("DB7"));
    // GO ends the first part, so the table exists before the inserts run; the second part holds
    // two statements parted by a semicolon.
    a.executeBatch(QStringLiteral("DB7"), QStringLiteral("CREATE TABLE info (iTitle nvarchar(50), iValue nvarchar(50), "
                                                         "SrNo int)\nGO\nINSERT INTO info VALUES ('Update Version', "
                                                         "'3', 1);\nINSERT INTO info VALUES ('Backed Up On', '', 2)"));
    // Ordered by SrNo, so the first row is the update version with the value 3.
    const auto rows = a.executeWithResults(QStringLiteral("DB7"), QStringLiteral("SELECT iValue FROM info ORDER BY SrNo"));
    QCOMPARE(rows.rows.size(), 2);
    QCOMPARE(rows.rows[0][0].toString(), QStringLiteral("3"));
    QVERIFY(a.tables(QStringLiteral("DB7")).contains(QStringLiteral("info"), Qt::CaseInsensitive));
}

void TstAdmin::tableAndViewScriptsRoundTrip()
{
    // Has a primary key, a unique index, defaults, a required column and a view, as each of these
    // can get lost in scripting.
    const QString ddl = QStringLiteral(
        "CREATE TABLE TAB_Items (TabSrNo int NOT NULL, Name nvarchar(50) NOT NULL, Rate money DEFAULT (0), "
        "Qty decimal(18,4), Active bit NOT NULL DEFAULT 1, Created datetime, CONSTRAINT PK_TAB_Items PRIMARY KEY "
        "(TabSrNo));\nCREATE UNIQUE INDEX UQ_Items_Name ON TAB_Items (Name);\n"
        "CREATE VIEW V_Items AS SELECT TabSrNo, Name FROM TAB_Items WHERE Active = 1");
    DbConn one = makeDb(QStringLiteral("DB1"));
    DbAdmin::executeDdl(one, ddl);
    DbAdmin a = env_->admin();
    const QString table = a.scriptTable(QStringLiteral("DB1"), QStringLiteral("TAB_Items"));
    const QString view = a.scriptView(QStringLiteral("DB1"), QStringLiteral("V_Items"));
    // Setting SHOW_SCRIPT prints both scripts for reading and changes nothing in the checks.
    if (qEnvironmentVariableIsSet("SHOW_SCRIPT")) qInfo().noquote() << table << view;
    // The script must use the type names of the DDL above and not those of the backend, so that
    // executeDdl can take it again.
    QVERIFY2(table.contains(QStringLiteral("nvarchar(50)")), qPrintable(table));
    QVERIFY2(table.contains(QStringLiteral("money")), qPrintable(table));

    // Replayed into a fresh database, the scripts give the same schema.
    DbConn two = makeDb(QStringLiteral("DB2"));
    // The table goes first because the view selects from it.
    DbAdmin::executeDdl(two, table);
    DbAdmin::executeDdl(two, view);
    // Scripting the copy must give the same text again, which would reveal anything dropped or
    // altered on the way.
    QCOMPARE(a.scriptTable(QStringLiteral("DB2"), QStringLiteral("TAB_Items")), table);
    QCOMPARE(a.views(QStringLiteral("DB2")), a.views(QStringLiteral("DB1")));
    // Active is left out, and V_Items shows only rows where it is 1, so finding Soap in the view
    // proves that the default came across too.
    two.exec(QStringLiteral("INSERT INTO TAB_Items (TabSrNo, Name) VALUES (1, 'Soap')"));
    QCOMPARE(two.scalar(QStringLiteral("SELECT Name FROM V_Items")).toString(), QStringLiteral("Soap"));
    bool duplicate = false;
    try {
        // The number differs from the first row's, so the primary key cannot refuse this one. Only
        // the index on Name can, with SOAP against Soap.
        two.exec(QStringLiteral("INSERT INTO TAB_Items (TabSrNo, Name) VALUES (2, 'SOAP')"));
    } catch (const OvikException& e) {
        duplicate = two.dialect().isUniqueViolation(e.info());
    }
    QVERIFY2(duplicate, "the unique index did not survive the script");
}

void TstAdmin::copiesRowsBetweenDatabases()
{
    const QString ddl = QStringLiteral("CREATE TABLE LINKS (FormName nvarchar(50), FldName nvarchar(50), "
                                       "Query ntext, SelColNo int, Made datetime, Rate money)");
    DbConn from = makeDb(QStringLiteral("DB1"));
    DbConn to = makeDb(QStringLiteral("DB2"));
    // Both sides get the table beforehand, so copyRows is tested on the rows alone.
    DbAdmin::executeDdl(from, ddl);
    DbAdmin::executeDdl(to, ddl);
    // A LINKS table of this test's own shape, for the row copier: no catalogue builder row fits it.
    for (int i = 1; i <= 3; ++i)
        from.exec(QStringLiteral("INSERT INTO LINKS VALUES (?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("frmSale"), QStringLiteral("txtParty%1").arg(i),
                   QStringLiteral("SELECT * FROM TAB_Customers WHERE Name LIKE '$P$%' AND Note='it''s'"),
                   i == 2 ? QVariant() : QVariant(i), QDate(2026, 4, i), QStringLiteral("10.25")});
    // The condition carries a bound value. Of three rows it leaves out txtParty3, and the count
    // returned is that of the rows copied, 2.
    QCOMPARE(env_->admin().copyRows(QStringLiteral("DB1"), QStringLiteral("DB2"), QStringLiteral("LINKS"),
                                    QStringLiteral("FldName <> ?"), {QStringLiteral("txtParty3")}),
             2);
    QSqlQuery q = to.exec(QStringLiteral("SELECT FldName, Query, SelColNo, Made, Rate FROM LINKS ORDER BY FldName"));
    QVERIFY(q.next());
    // A text holding quotes, a percent sign and $P$ has to arrive character for character.
    QCOMPARE(q.value(1).toString(), QStringLiteral("SELECT * FROM TAB_Customers WHERE Name LIKE '$P$%' AND Note='it''s'"));
    QCOMPARE(Decimal::fromVariant(q.value(4)), *Decimal::parse(u"10.25"));
    QCOMPARE(modData::DateFromDb(q.value(3)), QDate(2026, 4, 1));
    QVERIFY(q.next());
    // The second row was stored without a SelColNo, and the copy must keep it NULL and not turn it
    // into 0.
    QVERIFY(q.value(2).isNull());
    QVERIFY(!q.next());
}

// A year copied into a SQLite file (the bridge, a backup) from either
// backend: PostgreSQL gives its dates as timestamps.
void TstAdmin::copiedDatesCompareAsDates()
{
    // Two columns of one type: Made gets dates alone, AtTime a date with a time, and the copy has
    // to treat them differently.
    const QString ddl = QStringLiteral("CREATE TABLE TAB_Docs (TabSrNo int, Made datetime, AtTime datetime)");
    DbConn from = makeDb(QStringLiteral("DB1"));
    DbAdmin::executeDdl(from, ddl);
    from.exec(QStringLiteral("INSERT INTO TAB_Docs VALUES (1, ?, ?)"),
              {QDate(2026, 4, 30), QStringLiteral("2026-04-30 09:15:00")});
    from.exec(QStringLiteral("INSERT INTO TAB_Docs VALUES (2, ?, NULL)"), {QDate(2026, 5, 1)});
    DbConn to = openConnection(QStringLiteral("c_file"),
                               ConnectionSpec::sqliteFile(env_->home() + QStringLiteral("/copy.db")));
    DbAdmin::executeDdl(to, ddl);
    // This form of copyRows takes two open connections, so the target can be a file that the admin
    // object does not list.
    QCOMPARE(DbAdmin::copyRows(from, to, QStringLiteral("TAB_Docs")), 2);
    // SQLite compares these as texts. Had the date been copied as 2026-04-30 00:00:00, it would
    // sort after 2026-04-30 and row 1 would be missing.
    QCOMPARE(values(to, QStringLiteral("SELECT TabSrNo FROM TAB_Docs WHERE Made <= '2026-04-30'")),
             QStringList{QStringLiteral("1")});
    QCOMPARE(values(to, QStringLiteral("SELECT TabSrNo FROM TAB_Docs WHERE Made = '2026-05-01'")),
             QStringList{QStringLiteral("2")});
    // A real time of day must survive, with a space between date and time.
    QCOMPARE(values(to, QStringLiteral("SELECT AtTime FROM TAB_Docs WHERE TabSrNo = 1")),
             QStringList{QStringLiteral("2026-04-30 09:15:00")});
    QVERIFY(values(to, QStringLiteral("SELECT TabSrNo FROM TAB_Docs WHERE AtTime IS NULL")) ==
            QStringList{QStringLiteral("2")});
    // Opened here by name and not through env_, so it is closed here as well.
    closeConnection(QStringLiteral("c_file"));
}

void TstAdmin::runsOneStatementAsAdmin()
{
    DbConn c = makeDb(QStringLiteral("DB3"));
    DbAdmin::executeDdl(c, QStringLiteral("CREATE TABLE COMP (C_SName nvarchar(5), C_Name nvarchar(50))"));
    c.exec(QStringLiteral("INSERT INTO COMP VALUES ('ABC', 'Old Name')"));
    // Whatever its name says, the call runs the given statement in the given database and returns
    // whether that worked.
    QVERIFY(modDMO::BackupDB(QStringLiteral("DB3"), QStringLiteral("UPDATE COMP SET C_Name='New Name'")));
    QCOMPARE(c.scalar(QStringLiteral("SELECT C_Name FROM COMP")).toString(), QStringLiteral("New Name"));
    // No message so far, so the one counted below belongs to the failing statement.
    QVERIFY(env_->sink().boxes.isEmpty());
    // A failure comes back as false with one message and does not raise.
    QVERIFY(!modDMO::BackupDB(QStringLiteral("DB3"), QStringLiteral("UPDATE NoSuchTable SET x=1")));
    QCOMPARE(env_->sink().boxes.size(), 1);
}

void TstAdmin::systemDatabase()
{
    // The return value tells whether the database was created now: true here, false on the second
    // call below.
    QVERIFY(SystemDb::ensureDatabase(test::server()));
    QVERIFY(SystemDb::createDataSource());
    // Comes after the database and its data source exist, and before cnSystem() is used.
    SystemDb::openSystemConnection();
    DbConn sys = cnSystem();
    const QStringList tables = sys.dialect().tables(sys);
    for (const char* t : {"COMP", "COMPFY", "COMPUSRS", "USRS", "TABLOCK", "USRLOG"})
        QVERIFY2(tables.contains(QLatin1String(t), Qt::CaseInsensitive), t);
    sys.exec(QStringLiteral("INSERT INTO USRS (UserID, UserName, CompGrant, Version) VALUES (1, 'Admin', '111111111', 1)"));
    sys.exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo) VALUES ('Admin', 'USRS', 1)"));
    bool held = false;
    try {
        // A lock is a row in TABLOCK, and a second row for the same table and number must be
        // refused even for another user. The name usrs in small letters is still the same table as
        // USRS.
        sys.exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo) VALUES ('Ravi', 'usrs', 1)"));
    } catch (const OvikException& e) {
        held = sys.dialect().isUniqueViolation(e.info());
    }
    QVERIFY2(held, "two users held one lock");
    // Running it again keeps what is there and restores what is missing.
    sys.exec(QStringLiteral("DROP TABLE USRLOG"));
    // With USRLOG dropped just before, the repeated call has to bring that table back and still
    // leave the Admin row in USRS untouched.
    QVERIFY(!SystemDb::ensureDatabase(test::server()));
    QCOMPARE(sys.scalar(QStringLiteral("SELECT UserName FROM USRS")).toString(), QStringLiteral("Admin"));
    QVERIFY(sys.dialect().tables(sys).contains(QStringLiteral("USRLOG"), Qt::CaseInsensitive));
    SystemDb::openReportsConnection();
    QVERIFY(cnReports().isValid());
}

// Nothing here shows a window, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TstAdmin)
#include "tst_admin.moc"
