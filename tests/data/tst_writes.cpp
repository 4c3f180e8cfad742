/*
 * Checks how data reaches the database: transactions that save everything or nothing, prepared
 * statements kept with a connection, database errors turned into numbered messages, the
 * field-by-field statement builder, and the log-in to a company's year database. For each test
 * init() creates an environment and a database with the table TAB_Parties, and cleanup() drops the
 * environment again, so no rows pass from one test to the next. A failure is seen either as an
 * OvikException or as a box in the sink, put there by ErrorIn() or by functions that return false.
 * The log-in tests start from makeYear(), which fills a year database and closes it before
 * SetCompConnection() opens it. Some steps depend on whether the backend is PostgreSQL or SQLite.
 */
#include "ClsDSN.h"
#include "CompanyConnection.h"
#include "Conversions.h"
#include "Paths.h"
#include "RunState.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "clsDBFunctions.h"

#include <QFile>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QtTest>
#include <optional>

using namespace ovik;

class TstWrites : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    // Qt Test calls this after a failed test too, so the next init() does not meet an environment
    // left over.
    void cleanup() { env_.reset(); }

    void withoutScopeEarlierStatementsStay();
    void failureInScopeLeavesNothing();
    void nestedScopesJoinTheOuter();
    void innerFailureRollsBackEverything();
    void caughtFailureDoomsTheSave_data();
    void caughtFailureDoomsTheSave();
    void batchRunsInOneTransaction();
    void keptStatementsFollowTheConnection();
    void backslashesSurviveAServerWithoutStandardStrings();
    void databaseErrorsAreNumbered_data();
    void databaseErrorsAreNumbered();
    void builderTypeCodes_data();
    void builderTypeCodes();
    void builderUpdatesAndKeepsTriples();
    void builderRefusesUnknownCodes();
    void companyLogin();
    void companyLoginOptions_data();
    void companyLoginOptions();
    void companyLoginEmptiesLocksOnlyWhenLockingIsOff();
    void failedCompanyLoginKeepsTheOpenYear();

private:
    // The table name goes into the statement as it stands, so pass fixed names. The count runs on
    // c_ and therefore includes rows that an open scope on c_ has not committed yet.
    int count(const QString& table) { return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    void makeYear(const QString& name, const QString& cName);
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

void TstWrites::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->createDatabase(QStringLiteral("DBW"), QStringLiteral("w"));
    // The script uses type names such as nvarchar and datetime, which PostgreSQL does not have, so
    // it goes through executeDdl() and not through exec(). The primary key is what later tests
    // break on purpose.
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Parties (TabSrNo int NOT NULL, Name nvarchar(50), "
                                           "Balance money, Qty decimal(18,4), Units int, Since datetime, "
                                           "CONSTRAINT PK_Parties PRIMARY KEY (TabSrNo))"));
}

// Without a TransactionScope a statement is committed by itself. The second INSERT fails on the
// unknown column Nope, and the row of the first one stays: the counterpart of the next test.
void TstWrites::withoutScopeEarlierStatementsStay()
{
    try {
        c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (1, 'A')"));
        c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Nope) VALUES (2, 'B')"));
    } catch (...) {
        ErrorIn(QStringLiteral("frmTest.cmdSave_Click"));
    }
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 1);
    QCOMPARE(env_->sink().boxes.size(), 1);
}

// The third INSERT repeats key 1 and jumps over commit(). The scope is destroyed while the
// exception unwinds, before the catch block runs, and takes both earlier rows back.
void TstWrites::failureInScopeLeavesNothing()
{
    try {
        TransactionScope tx(c_);
        c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (1, 'A')"));
        c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (2, 'B')"));
        c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (1, 'duplicate key')"));
        tx.commit();
    } catch (...) {
        ErrorIn(QStringLiteral("frmTest.cmdSave_Click"));
    }
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 0);
    // A scope still counted as active would turn the next one into a nested scope, whose commit()
    // does not save by itself.
    QVERIFY(!TransactionScope::active(c_));
    // The connection is usable again afterwards.
    TransactionScope tx(c_);
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (1, 'A')"));
    tx.commit();
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 1);
}

void TstWrites::nestedScopesJoinTheOuter()
{
    try {
        TransactionScope outer(c_);
        {
            TransactionScope inner(c_);
            // The inner scope joins the transaction that is already open instead of starting its
            // own.
            QVERIFY(!inner.isOutermost());
            c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (1, 'A')"));
            inner.commit();
        }
        // The connection sees its own uncommitted row. The inner commit() has not saved it, as the
        // count of 0 after the later failure shows.
        QCOMPARE(count(QStringLiteral("TAB_Parties")), 1);
        Raise(err::BadArgument, QStringLiteral("Ovik"), QStringLiteral("later failure"));
    } catch (...) {
        ErrorIn(QStringLiteral("frmTest.cmdSave_Click"));
    }
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 0);
}

// ErrorIn() deals with the exception, but the inner scope has ended without its commit(). That
// marks the whole transaction as failed, so outer.commit() throws PartialSave and row A is not
// saved either.
void TstWrites::innerFailureRollsBackEverything()
{
    bool commitRefused = false;
    try {
        TransactionScope outer(c_);
        c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (1, 'A')"));
        try {
            TransactionScope inner(c_);
            Raise(err::BadArgument, QStringLiteral("Ovik"), QStringLiteral("inner failure"));
        } catch (...) {
            ErrorIn(QStringLiteral("modData"), QStringLiteral("AddFldVal"));  // handled, caller goes on
        }
        outer.commit();
    } catch (const OvikException& e) {
        commitRefused = e.info().number == err::PartialSave;
    }
    QVERIFY(commitRefused);
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 0);
}

// Three ways in which a failure can be passed over so that the code still arrives at commit(). In
// each case commit() must refuse, not save the part that worked.
void TstWrites::caughtFailureDoomsTheSave_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("statement reported and passed over") << "statement";
    QTest::newRow("builder returns false") << "builder";
    // Past our own bookkeeping: the connection's own state must tell.
    QTest::newRow("failure the driver alone saw") << "driver";
}

void TstWrites::caughtFailureDoomsTheSave()
{
    QFETCH(QString, how);
    long number = 0;
    try {
        TransactionScope tx(c_);
        // Two good rows first, so that a commit() which went through would leave something to
        // count.
        c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (1, 'A')"));
        c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (2, 'B')"));
        if (how == u"statement") {
            try {
                c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (1, 'again')"));
            } catch (...) {
                ErrorIn(QStringLiteral("frmTest.cmdSave_Click"));
            }
        } else if (how == u"builder") {
            // The builder catches the duplicate key itself and returns false, so no exception
            // reaches this code and no try is needed around it.
            clsDBFunctions b(c_);
            b.AddField(QStringLiteral("TabSrNo"), 1, QStringLiteral("I"));
            QVERIFY(!b.ExecuteSQL(QStringLiteral("TAB_Parties"), QStringLiteral("INSERT")));
        } else {
            // A raw query goes past c_.exec(), which therefore cannot note the failure. On SQLite
            // the ROLLBACK ends the transaction without the scope being told.
            QSqlQuery raw(c_.db());
            // PostgreSQL aborts the transaction on any refused statement;
            // SQLite rolls back by itself after some (a full disk).
            raw.exec(c_.backend() == Backend::PostgreSQL
                         ? QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (1, 'again')")
                         : QStringLiteral("ROLLBACK"));
        }
        tx.commit();
    } catch (const OvikException& e) {
        number = e.info().number;
    }
    QCOMPARE(number, err::PartialSave);
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 0);
    // A refused commit() must also release the connection, or later scopes would join a
    // transaction that has already failed.
    QVERIFY(!TransactionScope::active(c_));
}

// The last statement names a table that does not exist. Everything before it has to go, the CREATE
// TABLE included, since both backends can roll back a change of tables.
void TstWrites::batchRunsInOneTransaction()
{
    const QString batch = QStringLiteral("CREATE TABLE T1 (a int);\nINSERT INTO T1 VALUES (1);\n"
                                         "INSERT INTO TAB_Parties (TabSrNo) VALUES (7);\nINSERT INTO Nowhere VALUES (1)");
    bool raised = false;
    try {
        DbAdmin::executeDdl(c_, batch);
    } catch (const OvikException&) {
        raised = true;
    }
    QVERIFY(raised);
    // PostgreSQL turns unquoted names into lower case and SQLite keeps them as written, hence the
    // comparison without regard to case.
    QVERIFY(!c_.dialect().tables(c_).contains(QStringLiteral("t1"), Qt::CaseInsensitive));
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 0);
    raised = false;
    try {
        // The same batch by way of the database's name. T1 must really be gone by now, or this run
        // would fail at its first statement and show nothing about the INSERT.
        env_->admin().executeBatch(QStringLiteral("DBW"), batch);
    } catch (const OvikException&) {
        raised = true;
    }
    QVERIFY(raised);
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 0);
}

void TstWrites::keptStatementsFollowTheConnection()
{
    const QString ins = QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (?, ?)");
    const QString byName = QStringLiteral("SELECT COUNT(*) FROM TAB_Parties WHERE Name = ?");
    // Equal addresses show that the same text gives the statement prepared before and not a new
    // one.
    QCOMPARE(&c_.kept(ins), &c_.kept(ins));
    QCOMPARE(c_.executeKept(ins, {1, QStringLiteral("A")}), 1);
    QCOMPARE(c_.scalarKept(byName, {QStringLiteral("A")}).toInt(), 1);
    if (test::backend() == Backend::PostgreSQL) {
        // A session the server ended: the SELECT is prepared and run again.
        ScopedConnection admin(env_->admin().connectionTo(QStringLiteral("DBW")));
        // The process number identifies the server session. It is compared after the reconnect to
        // show that a new session has taken over.
        const QVariant pid = c_.scalar(QStringLiteral("SELECT pg_backend_pid()"));
        admin->exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        // pg_terminate_backend() only sends a signal, so the loop waits until the session has left
        // pg_stat_activity, for at most 200 times 50 ms, or 10 seconds. Going on earlier could
        // still reach the old session, and the test would show nothing.
        for (int i = 0; i < 200; ++i) {
            if (admin->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() == 0) break;
            QThread::msleep(50);
        }
        QCOMPARE(c_.scalarKept(byName, {QStringLiteral("A")}).toInt(), 1);
        QVERIFY(c_.scalar(QStringLiteral("SELECT pg_backend_pid()")) != pid);
    }
    // Reopened, the connection prepares them afresh.
    openConnection(c_.name(), connectionSpecOf(c_.name()));
    // The statement prepared before belonged to the closed connection; run with the same text, it
    // must work on the new one. The next count is 2, because both rows carry the name A.
    QCOMPARE(c_.executeKept(ins, {2, QStringLiteral("A")}), 1);
    QCOMPARE(c_.scalarKept(byName, {QStringLiteral("A")}).toInt(), 2);
    // A kept SELECT holds no read open: the table can still be dropped.
    DbAdmin::executeDdl(c_, QStringLiteral("DROP TABLE TAB_Parties"));
}

// With standard_conforming_strings off, PostgreSQL reads a backslash in an ordinary literal as an
// escape, so "C\O Ravi" could lose it on the way in.
void TstWrites::backslashesSurviveAServerWithoutStandardStrings()
{
    if (c_.backend() != Backend::PostgreSQL) QSKIP("a PostgreSQL setting");
    const QString db = c_.scalar(QStringLiteral("SELECT current_database()")).toString();
    // A setting made with ALTER DATABASE holds for sessions that start later, which is why the
    // connection is opened again below.
    c_.exec(QStringLiteral("ALTER DATABASE ") + c_.dialect().quoteIdentifier(db) +
            QStringLiteral(" SET standard_conforming_strings = off"));
    const ConnectionSpec spec = connectionSpecOf(c_.name());
    c_ = openConnection(c_.name(), spec);
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (?, ?)"), {1, QStringLiteral("C\\O Ravi")});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Name FROM TAB_Parties WHERE TabSrNo = 1")).toString(),
             QStringLiteral("C\\O Ravi"));
}

void TstWrites::databaseErrorsAreNumbered_data()
{
    QTest::addColumn<QString>("kind");
    // The kinds differ in who says no: the server, for an unknown column; the driver, for three
    // values against one placeholder; and the lock held by another connection.
    QTest::newRow("refused statement") << "refused";
    QTest::newRow("statement the driver refuses") << "driver";
    QTest::newRow("another user holds the row") << "busy";
}

void TstWrites::databaseErrorsAreNumbered()
{
    QFETCH(QString, kind);
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name) VALUES (1, 'A')"));
    const ConnectionSpec spec = connectionSpecOf(c_.name());
    // The second connection to the same database plays the other user.
    ScopedConnection other(spec);
    // Optional, because only the busy case opens this transaction and because it has to end before
    // the checks. It is declared after the connection it uses, so it is also destroyed before it.
    std::optional<TransactionScope> holder;
    ErrorInfo info;
    try {
        if (kind == u"refused") {
            c_.exec(QStringLiteral("SELECT Nope FROM TAB_Parties"));
        } else if (kind == u"driver") {
            c_.exec(QStringLiteral("SELECT Name FROM TAB_Parties WHERE TabSrNo = ?"), {1, 2, 3});
        } else {
            // The UPDATE is left uncommitted. Until the holder is reset, the row is locked on
            // PostgreSQL and the database is locked for writing on SQLite.
            holder.emplace(other.conn());
            other->exec(QStringLiteral("UPDATE TAB_Parties SET Name = 'B' WHERE TabSrNo = 1"));
            // A short wait: the connection's own would make the test slow.
            c_.exec(c_.backend() == Backend::PostgreSQL ? QStringLiteral("SET lock_timeout = '100ms'")
                                                        : QStringLiteral("PRAGMA busy_timeout = 100"));
            TransactionScope tx(c_);
            c_.exec(QStringLiteral("UPDATE TAB_Parties SET Name = 'C' WHERE TabSrNo = 1"));
            tx.commit();
        }
    } catch (...) {
        // currentError() is read inside the catch block, while the exception is still being
        // handled, and before ErrorIn() reports it.
        info = currentError();
        ErrorIn(QStringLiteral("frmTest.cmdSave_Click"));
    }
    // Rolls back the other user's change and frees its lock before the results are checked.
    holder.reset();
    QCOMPARE(info.number, err::Database);
    // "not an error" is SQLite's text for its success code. It would turn up if the message were
    // asked of SQLite when the driver had refused the statement by itself.
    QVERIFY(!info.description.contains(QStringLiteral("not an error"), Qt::CaseInsensitive));
    QVERIFY(!info.description.isEmpty());
    // A user can act on this sentence, so it stands in for the backend's own text about locks.
    if (kind == u"busy") QCOMPARE(info.description, QStringLiteral("Another user is saving. Try again."));
    // A refusal by the driver does not come from the database, so no native code is expected for
    // it. The other two must have one, and it must also appear in the error log.
    if (kind != u"driver") {
        QVERIFY(!info.code.isEmpty());
        QFile log(Paths::errorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Native code : ") + info.code));
    }
}

void TstWrites::builderTypeCodes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("text with apostrophe") << "Name" << QVariant(QStringLiteral("D'Souza & Sons")) << "T"
                                          << QVariant(QStringLiteral("D'Souza & Sons"));
    QTest::newRow("text alias") << "Name" << QVariant(QStringLiteral("x")) << "nvarchar" << QVariant(QStringLiteral("x"));
    QTest::newRow("password alias") << "Name" << QVariant(QStringLiteral("p'w")) << "PWD" << QVariant(QStringLiteral("p'w"));
    QTest::newRow("NULL value is empty text") << "Name" << QVariant() << "T" << QVariant(QString());
    // Commas are dropped wherever they stand, so grouping by lakhs, 12,34,567.50, reads as
    // 1234567.5.
    QTest::newRow("grouped amount") << "Balance" << QVariant(QStringLiteral("12,34,567.50")) << "A"
                                    << QVariant(QStringLiteral("1234567.5"));
    QTest::newRow("money alias") << "Balance" << QVariant(QStringLiteral("-0.29")) << "MONEY" << QVariant(QStringLiteral("-0.29"));
    // Under a number code, text that is no number is stored as 0. An impossible date is refused
    // instead, as builderRefusesUnknownCodes() shows.
    QTest::newRow("decimal of no number") << "Qty" << QVariant(QStringLiteral("abc")) << "D" << QVariant(QStringLiteral("0"));
    QTest::newRow("integer part") << "Units" << QVariant(QStringLiteral("12.9")) << "I" << QVariant(QStringLiteral("12"));
    // The fraction is cut off toward zero: -3.7 becomes -3, where rounding down would give -4.
    QTest::newRow("negative toward zero") << "Units" << QVariant(QStringLiteral("-3.7")) << "smallint" << QVariant(QStringLiteral("-3"));
    // Code N stores NULL whatever the value is, here in spite of the 5.
    QTest::newRow("NULL code") << "Units" << QVariant(QStringLiteral("5")) << "N" << QVariant();
    // A date may come with its own apostrophes, as in SQL, or as shown on screen in the next row;
    // both must be stored as the same day.
    QTest::newRow("date literal") << "Since" << QVariant(QStringLiteral("'2026-04-01'")) << "Dt" << QVariant(QDate(2026, 4, 1));
    QTest::newRow("screen date") << "Since" << QVariant(QStringLiteral("01-Apr-2026")) << "Dt" << QVariant(QDate(2026, 4, 1));
    QTest::newRow("NULL date") << "Since" << QVariant(QStringLiteral("NULL")) << "Dt" << QVariant();
}

void TstWrites::builderTypeCodes()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, code);
    QFETCH(QVariant, stored);
    clsDBFunctions b(c_);
    // The key column is NOT NULL, so the row needs it whatever field is under test.
    b.AddField(QStringLiteral("TabSrNo"), 1, QStringLiteral("I"));
    b.AddField(field, value, code);
    QVERIFY(b.ExecuteSQL(QStringLiteral("TAB_Parties"), QStringLiteral("INSERT")));
    QVERIFY(env_->sink().boxes.isEmpty());
    const QVariant got = c_.scalar(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM TAB_Parties"));
    // The backends return the same column as different variant types, so the comparison goes by
    // kind and not by variant. As Decimal, 1234567.50 and 1234567.5 are equal.
    if (stored.isNull()) {
        QVERIFY2(got.isNull(), qPrintable(got.toString()));
    } else if (stored.typeId() == QMetaType::QDate) {
        // SQLite has no date type of its own, so the value read goes through DateFromDb() before
        // the days are compared.
        QCOMPARE(modData::DateFromDb(got), stored.toDate());
    } else if (field == u"Name") {
        QCOMPARE(got.toString(), stored.toString());
    } else {
        QCOMPARE(Decimal::fromVariant(got), Decimal::fromVariant(stored));
    }
}

void TstWrites::builderUpdatesAndKeepsTriples()
{
    // Built before the company connection is open, so the builder has to look the connection up
    // when it runs a statement.
    clsDBFunctions b;  // on cnCompany
    // This opens the same database that c_ uses, so count() sees the rows written here.
    openConnection(kCompanyConnection, env_->admin().connectionTo(QStringLiteral("DBW")));
    b.AddField(QStringLiteral("TabSrNo"), QStringLiteral("1"), QStringLiteral("I"));
    b.AddField(QStringLiteral("Name"), QStringLiteral("First"), QStringLiteral("T"));
    QVERIFY(b.ExecuteSQL(QStringLiteral("TAB_Parties"), QStringLiteral("INSERT")));
    // The triples stay: the same statement again is refused by the key.
    QVERIFY(!b.ExecuteSQL(QStringLiteral("TAB_Parties"), QStringLiteral("INSERT")));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 1);

    // Without this, the TabSrNo and Name of the INSERT would still be part of the UPDATE.
    b.FlushVals();
    QCOMPARE(b.count(), 0);
    b.AddField(QStringLiteral("Name"), QStringLiteral("O'Brien"), QStringLiteral("T"));
    b.AddField(QStringLiteral("Balance"), QStringLiteral("1,000"), QStringLiteral("A"));
    // The text holds placeholders in the order of the AddField() calls, so the apostrophe in
    // O'Brien does not come into it. The mark in the WHERE clause comes last and takes its value
    // from the list given to ExecuteSQL().
    QCOMPARE(b.statementText(QStringLiteral("TAB_Parties"), QStringLiteral("UPDATE"), QStringLiteral("WHERE TabSrNo=?")),
             QStringLiteral("UPDATE TAB_Parties SET Name=?, Balance=? WHERE TabSrNo=?"));
    QVERIFY(b.ExecuteSQL(QStringLiteral("TAB_Parties"), QStringLiteral("UPDATE"), QStringLiteral("WHERE TabSrNo=?"), {1}));
    QSqlQuery q = c_.exec(QStringLiteral("SELECT Name, Balance FROM TAB_Parties WHERE TabSrNo=1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("O'Brien"));
    QCOMPARE(Decimal::fromVariant(q.value(1)), Decimal(1000));
}

// One field that cannot be converted refuses the whole statement: no row is written with the valid
// key alone, and the message quotes the unknown code.
void TstWrites::builderRefusesUnknownCodes()
{
    clsDBFunctions b(c_);
    b.AddField(QStringLiteral("TabSrNo"), 1, QStringLiteral("I"));
    b.AddField(QStringLiteral("Name"), QStringLiteral("x"), QStringLiteral("Q"));
    QVERIFY(!b.ExecuteSQL(QStringLiteral("TAB_Parties"), QStringLiteral("INSERT")));
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 0);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].text.contains(QStringLiteral("\"Q\"")));
    b.FlushVals();
    // February has no 31st day, so the date must be refused and not moved to another day or stored
    // as NULL.
    b.AddField(QStringLiteral("Since"), QStringLiteral("31-Feb-2026"), QStringLiteral("Dt"));
    QVERIFY(!b.ExecuteSQL(QStringLiteral("TAB_Parties"), QStringLiteral("INSERT")));
    QVERIFY(!b.ExecuteSQL(QStringLiteral("TAB_Parties"), QStringLiteral("MERGE")));
    // One box for each refusal in this test: the code, the date and the MERGE.
    QCOMPARE(env_->sink().boxes.size(), 3);
}

// A year database with the tables the company log-in reads, and a lock left
// by a run that has ended.
void TstWrites::makeYear(const QString& name, const QString& cName)
{
    DbConn y = env_->createYearDatabase(name, QStringLiteral("setup_") + name);
    y.exec(QStringLiteral("INSERT INTO info VALUES ('Update Version', '7', 1)"));
    // A null name, not merely an empty one, asks for a row whose names are NULL; C_Name is simply
    // left out of that INSERT.
    if (cName.isNull()) y.exec(QStringLiteral("INSERT INTO COMP (C_SName, C_Address) VALUES (NULL, 'Pune')"));
    else y.exec(QStringLiteral("INSERT INTO COMP (C_SName, C_Name, C_Address, C_PANNo) VALUES ('ABC', ?, 'Pune', 'AAAPA1234A')"), {cName});
    y.exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime, RunId) VALUES ('Ravi', 'Customers', 3, '01-Apr-2026#10:00:00', '00000000-0000-4000-8000-000000000001')"));
    // Closed here because the log-in under test has to open the database itself.
    closeConnection(y.name());
}

void TstWrites::companyLogin()
{
    // The order matters: the system database has to exist before the data source and the
    // connection to it are made, and cnSystem() is used right after.
    SystemDb::ensureDatabase(test::server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    // The year's start and end that are checked below come from this row; its 12 goes with the
    // name DB12.
    cnSystem().exec(QStringLiteral("INSERT INTO COMPFY VALUES (12, 'ABC', '2026-04-01', '2027-03-31', 0, '', 1, 1, 0)"));
    makeYear(QStringLiteral("DB12"), QStringLiteral("ABC Traders"));

    QVERIFY(modData::SetCompConnection(QStringLiteral("DB12"), test::server().server, test::backend()));
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(cnCompany().isValid());
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT C_Name FROM COMP")).toString(), QStringLiteral("ABC Traders"));
    // A reference, so the checks after the second log-in see the new values without asking again.
    auto& s = rs();
    QCOMPARE(s.CurDBName, QStringLiteral("DB12"));
    QCOMPARE(modData::GetStstSComp(), QStringLiteral("DB12"));
    QCOMPARE(s.C_Name, QStringLiteral("ABC Traders"));
    QCOMPARE(s.C_PANNo, QStringLiteral("AAAPA1234A"));
    // makeYear() gives no e-mail address, and the missing value has to read as empty text.
    QCOMPARE(s.C_Email, QString());
    // The version is written as the text '7' and read as a number.
    QCOMPARE(s.CurComp.UpdateVersion, 7.0);
    QCOMPARE(s.CurComp.FYStart, QDate(2026, 4, 1));
    QCOMPARE(s.CurComp.FYEnd, QDate(2027, 3, 31));
    QCOMPARE(s.LastFolder, Paths::programFolder());
    // A log-in also points the data source Ovik2 at the database just opened.
    QCOMPARE(ClsDSN::Get(QStringLiteral("Ovik2"))->database, QStringLiteral("DB12"));

    // A details row with NULL names gives the placeholders.
    makeYear(QStringLiteral("DB13"), QString());
    // The log-in goes straight from one year to the next, without closing DB12 first. DB13 has no
    // row in COMPFY, and this must not stop it.
    QVERIFY(modData::SetCompConnection(QStringLiteral("DB13"), test::server().server, test::backend()));
    QCOMPARE(s.C_Name, QStringLiteral("DEMO COMPANY LTD."));
    QCOMPARE(s.C_SName, QStringLiteral("DEMO"));
    // Closing ends the connection and empties the name of the current database, but leaves the
    // company details as they were.
    modData::CloseCompConnection();
    QVERIFY(!cnCompany().isValid());
    QCOMPARE(modData::GetStstSComp(), QString());
    QCOMPARE(s.C_Name, QStringLiteral("DEMO COMPANY LTD."));  // not cleared at close
}

void TstWrites::companyLoginOptions_data()
{
    QTest::addColumn<QStringList>("rows");  // name=value, "name=" for NULL
    QTest::addColumn<int>("listKey");
    QTest::addColumn<int>("amtScale");
    QTest::addColumn<bool>("autoDate");
    QTest::addColumn<bool>("narrGroups");
    QTest::addColumn<QString>("dateFormat");
    // A new year database without option rows must still give usable settings, so each option has
    // a default.
    QTest::newRow("no rows: defaults") << QStringList() << 123 << 4 << true << true << "dd/MM/yyyy";
    QTest::newRow("values") << QStringList{"op_var_ListKey=113", "op_var_AmtScale=2", "op_var_AutoDateUpdate=NO",
                                           "op_var_NarrationGroupSelection=no", "op_var_DateFormat=dd-MMM-yyyy"}
                            << 113 << 2 << false << false << "dd-MMM-yyyy";
    // A row that holds NULL counts as if it were not there.
    QTest::newRow("NULL keeps default") << QStringList{"op_var_ListKey=", "op_var_AutoDateUpdate="}
                                        << 123 << 4 << true << true << "dd/MM/yyyy";
    QTest::newRow("yes in any case") << QStringList{"OP_VAR_AUTODATEUPDATE=Yes"} << 123 << 4 << true << true
                                     << "dd/MM/yyyy";
}

void TstWrites::companyLoginOptions()
{
    QFETCH(QStringList, rows);
    makeYear(QStringLiteral("DB5"), QStringLiteral("X"));
    {
        // The inner block closes this connection before the log-in opens the same database.
        ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB5")));
        for (const QString& r : rows) {
            // The text is cut at the first "=", and later ones stay in the value.
            const QString name = r.section(u'=', 0, 0), value = r.section(u'=', 1);
            // An empty value is bound as a typed null, so that the table holds NULL and not an
            // empty string.
            y->exec(QStringLiteral("INSERT INTO OPT VALUES (?, ?)"),
                    {name, value.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value)});
        }
    }
    QVERIFY(modData::SetCompConnection(QStringLiteral("DB5"), test::server().server, test::backend()));
    const auto& o = rs().opt;
    QTEST(o.op_var_ListKey, "listKey");
    QTEST(o.op_var_AmtScale, "amtScale");
    QTEST(o.op_var_AutoDateUpdate, "autoDate");
    QTEST(o.op_var_NarrationGroupSelection, "narrGroups");
    QTEST(o.op_var_DateFormat, "dateFormat");
    // No case sets this option, so its default has to hold whatever the other rows say.
    QCOMPARE(o.op_var_BackupFileNameFormat, QStringLiteral("BACKUP_{SHORTNAME}_{YEAR}{MONTH}{DAY}"));
}

void TstWrites::companyLoginEmptiesLocksOnlyWhenLockingIsOff()
{
    makeYear(QStringLiteral("DB6"), QStringLiteral("X"));
    // Locking on comes first: makeYear() leaves a single lock, and the second log-in removes it.
    // With locking on, the lock might belong to another user and has to stay.
    rs().MultiUserLock = true;
    QVERIFY(modData::SetCompConnection(QStringLiteral("DB6"), test::server().server, test::backend()));
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 1);
    // The flag is read at log-in, so it is set before the call. With locking off, the leftover
    // lock is cleared.
    rs().MultiUserLock = false;
    QVERIFY(modData::SetCompConnection(QStringLiteral("DB6"), test::server().server, test::backend()));
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
}

void TstWrites::failedCompanyLoginKeepsTheOpenYear()
{
    makeYear(QStringLiteral("DB8"), QStringLiteral("Eight"));
    QVERIFY(modData::SetCompConnection(QStringLiteral("DB8"), test::server().server, test::backend()));
    // Differs from the default of 4, so that a failed log-in which had reset the options would be
    // noticed.
    rs().opt.op_var_AmtScale = 2;
    // A year database without its tables.
    env_->admin().create(QStringLiteral("DB9"));
    // The database exists, so the failure comes after the connection is made, when the tables are
    // read. By then nothing of the open year may have been replaced.
    QVERIFY(!modData::SetCompConnection(QStringLiteral("DB9"), test::server().server, test::backend()));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].title.startsWith(QStringLiteral("Ovik 2.0 - Error No.= ")));
    QCOMPARE(rs().CurDBName, QStringLiteral("DB8"));
    QCOMPARE(rs().C_Name, QStringLiteral("Eight"));
    QCOMPARE(rs().opt.op_var_AmtScale, 2);
    // The connection itself is asked as well, since the remembered names alone could be right
    // while it already pointed at DB9.
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT C_Name FROM COMP")).toString(), QStringLiteral("Eight"));
    QCOMPARE(ClsDSN::Get(QStringLiteral("Ovik2"))->database, QStringLiteral("DB8"));
}

QTEST_GUILESS_MAIN(TstWrites)
#include "tst_writes.moc"
