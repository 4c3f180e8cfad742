// A year (and the system database) made by an earlier build, opened by
// this one: brought up to this build's template after a backup, in one
// transaction, with every user row kept; refused when newer; one run
// upgrading while another waits.
#include "Accounts.h"
#include "BackupFile.h"
#include "CompanyConnection.h"
#include "FinancialYears.h"
#include "Locks.h"
#include "MDIMain.h"
#include "NewCompanyYear.h"
#include "OtherRun.h"
#include "OviksBackup.h"
#include "RecordStore.h"
#include "RunState.h"
#include "SchemaUpgrade.h"
#include "Session.h"
#include "Settings.h"
#include "ShellLogic.h"
#include "Startup.h"
#include "SystemDb.h"
#include "TableScript.h"
#include "TestEnv.h"
#include "Units.h"
#include "YearTemplate.h"
#include "YearUpgrade.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtTest>

using namespace ovik;

namespace {

// A database's schema as the comparison reads it: each table's columns
// (type, empty or not, default), keys and indexes, and the views.
QStringList schemaOf(const DbConn& c)
{
    const SqlDialect& d = c.dialect();
    QStringList out;
    for (const QString& t : d.tables(c)) {
        if (t.compare(QStringLiteral("TABS"), Qt::CaseInsensitive) == 0) continue;
        QString fault;
        const auto s = readTableScript(d.scriptTable(c, t), t, &fault);
        if (!s) {
            out << t.toLower() + QStringLiteral(" unreadable: ") + fault;
            continue;
        }
        for (const TableScript::Column& col : s->columns)
            out << QStringLiteral("%1.%2 %3%4 %5")
                       .arg(t.toLower(), col.name.toLower(), col.declared.toLower(),
                            col.notNull ? QStringLiteral(" not null") : QString(), col.defaultValue);
        for (const TableScript::Key& k : s->constraints)
            out << t.toLower() + (k.primary ? QStringLiteral(" primary ") : QStringLiteral(" unique ")) +
                       k.columns.join(u',').toLower();
        for (const TableScript::Key& k : s->indexes)
            out << t.toLower() + QStringLiteral(" index ") + k.name.toLower() + (k.unique ? QStringLiteral(" unique ") : QStringLiteral(" ")) +
                       k.columns.join(u',').toLower();
    }
    for (const QString& v : d.views(c)) out << QStringLiteral("view ") + v.toLower();
    out.sort();
    return out;
}

// Every row of a table, cells joined by "|", sorted.
QStringList rowsOf(const DbConn& c, const QString& table, const QString& where = {})
{
    QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << cells.join(u'|');
    }
    out.sort();
    return out;
}

// Every row of every table but the snapshot, by table.
QStringList everyRow(const DbConn& c)
{
    QStringList out;
    for (const QString& t : c.dialect().tables(c)) {
        if (t.compare(QStringLiteral("TABS"), Qt::CaseInsensitive) == 0) continue;
        for (const QString& r : rowsOf(c, t)) out << t.toLower() + u':' + r;
    }
    return out;
}

QStringList backups()
{
    return QDir(Paths::inProgramFolder(QStringLiteral("Backup")))
        .entryList({QStringLiteral("*") + kBackupSuffix}, QDir::Files, QDir::Name);
}

QString backupName(const QString& db, int version)
{
    return db + u' ' + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" v") +
           QString::number(version) + kBackupSuffix;
}

// How a year of an earlier build differs from a new one: the report
// catalogue's tables, the run heartbeat, a view, an index, a column and
// some catalogue rows are not there yet.
void takeBack(const DbConn& c, bool keepVersionRow)
{
    QStringList drops;
    for (const char* t : {"TABLE RPTLinks", "TABLE RPTMST", "TABLE RPTFLDsTFDef", "TABLE FOLDMST", "TABLE RUNBEAT",
                          "VIEW V_Items"})
        drops << test::dropStatement(c, QString::fromLatin1(t));
    drops << QStringLiteral("DROP INDEX UQ_AccMst_Name") << QStringLiteral("ALTER TABLE FIELDS DROP COLUMN RowHeight")
          << QStringLiteral("DELETE FROM LINKS WHERE FormName = 'frmQI'")
          << QStringLiteral("DELETE FROM DOCMST WHERE DocSName = 'QI'")
          << QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'QI'")
          << QStringLiteral("DELETE FROM MODUSRS WHERE MenuType = 5 OR (MenuType = 4 AND MenuNo NOT IN (SELECT DocID FROM DOCMST))")
          << QStringLiteral("DELETE FROM AutoLists WHERE lstName = 'Units'")
          << (keepVersionRow ? QStringLiteral("UPDATE SCHEMAVER SET Version = 2") : QStringLiteral("DROP TABLE SCHEMAVER"));
    for (const QString& s : drops) DbAdmin::executeDdl(c, s);
}

}  // namespace

class TstYearUpgrade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newYearNeedsNothing();
    void everyCatalogueTableHasAKey();
    void earlierYearIsBroughtUpToDate_data();
    void earlierYearIsBroughtUpToDate();
    void failingStepChangesNothing_data();
    void failingStepChangesNothing();
    void failedBackupChangesNothing();
    void newerYearIsRefused();
    void declinedUpgradeOpensNothing();
    void systemDatabaseAtStartUp();
    void secondRunWaitsForTheUpgrade();
    void currentYearCostsOneRead();

private:
    qint32 newYear(const QString& sName, int startYear);
    bool open(qint32 fyid);
    QString dbName(qint32 fyid) const { return QStringLiteral("DB") + QString::number(fyid); }
    std::unique_ptr<ScopedConnection> connect(qint32 fyid) const
    {
        return std::make_unique<ScopedConnection>(ConnectionSpec{test::server(), dbName(fyid)});
    }
    std::unique_ptr<test::TestEnv> env_;
};

void TstYearUpgrade::init()
{
    env_ = std::make_unique<test::TestEnv>();
    SystemDb::ensureDatabase(test::server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    YearTemplate::installShippedFiles();
    modData::SetStstUser(QStringLiteral("Admin"), 1);
    schema::setBackupWriter(exchange::UpgradeBackup);
    modData::setYearOpening(YearUpgrade::openingCheck);
    schema::setUpgradeWait(20000);
}

void TstYearUpgrade::cleanup()
{
    modData::setYearOpening({});
    schema::setBackupWriter({});
    shell::setDialogRunner({});
    shell::Session::instance().signOut();
    env_.reset();
}

// As New Company makes a year, with a record the user saves in it.
qint32 TstYearUpgrade::newYear(const QString& sName, int startYear)
{
    return test::makeYear(test::newCompanyDetails(sName, sName + QStringLiteral(" Traders"), QDate(startYear, 4, 1),
                                                  QDate(startYear + 1, 3, 31)));
}

bool TstYearUpgrade::open(qint32 fyid)
{
    return modData::SetCompConnection(dbName(fyid), test::server().server, test::backend());
}

// The upgrade's comparison finds nothing lacking in a year New Company
// made, nor in a new system database: its view texts and keys read back
// as they were made, on either backend.
void TstYearUpgrade::newYearNeedsNothing()
{
    const qint32 fyid = newYear(QStringLiteral("NEW"), 2026);
    const auto c = connect(fyid);
    QCOMPARE(schema::readVersion(c->conn())->number, YearUpgrade::kVersion);
    QCOMPARE(schema::readVersion(c->conn())->stamp, YearUpgrade::buildVersion().stamp);
    QStringList titles;
    for (const schema::Step& s : schema::plan(c->conn(), YearUpgrade::reference())) titles << s.title;
    QCOMPARE(titles, QStringList());
    for (const schema::Step& s : schema::plan(cnSystem(), SystemDb::reference())) titles << s.title;
    QCOMPARE(titles, QStringList());
    QCOMPARE(schema::readVersion(cnSystem())->number, SystemDb::kVersion);
}

// A catalogue row is found by a key: without one, a row the user changed
// would read as missing and be added again beside it. A table that comes
// with rows declares its key or an index.
void TstYearUpgrade::everyCatalogueTableHasAKey()
{
    const schema::Reference ref = YearUpgrade::reference();
    QVERIFY(ref.rowTables.contains(QStringLiteral("RPTMST"), Qt::CaseInsensitive));
    QVERIFY(!ref.rowTables.contains(QStringLiteral("TAB_AccMst"), Qt::CaseInsensitive));
    for (const schema::TableDef& t : ref.tables) {
        if (!ref.rowTables.contains(t.name, Qt::CaseInsensitive)) continue;
        QVERIFY2(!t.parts.constraints.isEmpty() || !t.parts.indexes.isEmpty(), qPrintable(t.name));
    }
}

void TstYearUpgrade::earlierYearIsBroughtUpToDate_data()
{
    QTest::addColumn<bool>("versionRow");
    QTest::addColumn<int>("oldVersion");
    QTest::newRow("version lowered") << true << 2;
    QTest::newRow("no version row: inferred") << false << 1;
}

// A year taken back to an earlier build's shape opens, and its schema is
// then a new year's; the user's rows are kept, a catalogue row the user
// changed is not overwritten, and a starter record the user deleted stays
// deleted. The backup before it is a year backup the restore reads.
void TstYearUpgrade::earlierYearIsBroughtUpToDate()
{
    QFETCH(bool, versionRow);
    QFETCH(int, oldVersion);
    const qint32 fresh = newYear(QStringLiteral("NEW"), 2026);
    const qint32 fyid = newYear(QStringLiteral("OLD"), 2025);
    QStringList userRows;
    {
        const auto y = connect(fyid);
        const DbConn c = y->conn();
        masters::AccountDetails a = *masters::ReadAccount(c, 1);
        a.id = modData::ReserveId(c, QStringLiteral("TAB_AccMst"), QStringLiteral("Admin"));
        a.name = QStringLiteral("Cash at Counter");
        masters::SaveAccount(c, a, true, {});
        masters::UnitDetails u = *masters::ReadUnit(c, 2);
        u.id = modData::ReserveId(c, QStringLiteral("TAB_Units"), QStringLiteral("Admin"));
        u.unitName = QStringLiteral("Box");
        masters::SaveUnit(c, u, true);
        c.exec(QStringLiteral("DELETE FROM TAB_AccMst WHERE Name = 'Discount'"));
        modData::ReleaseId(c, QStringLiteral("TAB_AccMst"), a.id);
        modData::ReleaseId(c, QStringLiteral("TAB_Units"), u.id);
        c.exec(QStringLiteral("UPDATE LINKS SET ListCaption = 'My Parties' WHERE FormName = 'frmQR' AND "
                              "FldName = 'txtChargeTmpl' AND ParentName IS NULL"));
        // A column taken out of the invoice's layout: the layout is the user's.
        c.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'II' AND ColSrNo = 7"));
        takeBack(c, versionRow);
        for (const char* t : {"TAB_AccMst", "TAB_Units", "Groups", "ChargeTmpls", "COMP", "USRS", "MODUSRS", "LINKS"})
            for (const QString& r : rowsOf(c, QString::fromLatin1(t))) userRows << QString::fromLatin1(t) + u':' + r;
    }

    QVERIFY(open(fyid));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(env_->sink().boxes[0].text.startsWith(QStringLiteral("This company was made by an earlier version of Ovik 2.0.")),
             qPrintable(env_->sink().boxes[0].text));
    QVERIFY(env_->sink().boxes[0].text.contains(backupName(dbName(fyid), oldVersion)));
    QCOMPARE(rs().CurDBName, dbName(fyid));

    const auto y = connect(fyid);
    const auto n = connect(fresh);
    QCOMPARE(schemaOf(y->conn()), schemaOf(n->conn()));
    QCOMPARE(schema::readVersion(y->conn())->stamp, YearUpgrade::buildVersion().stamp);
    // The catalogue rows a new year has are there again; the user's stay as they were. The
    // shipped print formats (ids from 191000) are a new year's only, and so is the link of a
    // document type to one: the type the upgrade brings back prints with none.
    for (const auto& [t, where] : {std::pair{"RPTMST", "RPTID < 191000"}, std::pair{"RPTLinks", ""},
                                   std::pair{"FOLDMST", ""}, std::pair{"RPTFLDsTFDef", ""},
                                   std::pair{"DOCMST", "DocSName <> 'QI'"}, std::pair{"AutoLists", ""}})
        QCOMPARE(rowsOf(y->conn(), QString::fromLatin1(t), QString::fromLatin1(where)),
                 rowsOf(n->conn(), QString::fromLatin1(t), QString::fromLatin1(where)));
    QVERIFY(n->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM RPTMST WHERE RPTID >= 191000")).toInt() > 0);
    QCOMPARE(y->conn().scalar(QStringLiteral("SELECT DocName FROM DOCMST WHERE DocSName = 'QI'")),
             n->conn().scalar(QStringLiteral("SELECT DocName FROM DOCMST WHERE DocSName = 'QI'")));
    // A document kind comes with its columns; a layout already there is not added to.
    auto columns = [](const DbConn& c, const char* doc) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM COLProp WHERE DocSName = ?"), {QString::fromLatin1(doc)}).toInt();
    };
    QCOMPARE(columns(y->conn(), "QI"), columns(n->conn(), "QI"));
    QVERIFY(columns(y->conn(), "QI") > 0);
    QCOMPARE(columns(y->conn(), "II"), columns(n->conn(), "II") - 1);
    QCOMPARE(y->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM COLProp WHERE DocSName = 'II' AND ColSrNo = 7")).toInt(), 0);
    // Its maker, who held everything, holds the reports and the document type it came with.
    // (A new year's maker also holds its print formats' rows.)
    const QString rights = QStringLiteral("NOT (MenuType = 5 AND MenuNo >= 191000)");
    QCOMPARE(rowsOf(y->conn(), QStringLiteral("MODUSRS"), rights), rowsOf(n->conn(), QStringLiteral("MODUSRS"), rights));
    QCOMPARE(y->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM LINKS")).toInt(),
             n->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM LINKS")).toInt());
    QStringList after;
    for (const char* t : {"TAB_AccMst", "TAB_Units", "Groups", "ChargeTmpls", "COMP", "USRS", "MODUSRS", "LINKS"})
        for (const QString& r : rowsOf(y->conn(), QString::fromLatin1(t))) after << QString::fromLatin1(t) + u':' + r;
    for (const QString& r : std::as_const(userRows)) QVERIFY2(after.contains(r), qPrintable(r));
    QCOMPARE(y->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_AccMst WHERE Name = 'Discount'")).toInt(), 0);
    QCOMPARE(y->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM LINKS WHERE ListCaption = 'My Parties'")).toInt(), 1);
    // The column came back with its default in the rows already there.
    QCOMPARE(y->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM FIELDS WHERE RowHeight <> 350")).toInt(), 0);
    // A year made from this one is made from its snapshot, which names the new tables.
    QVERIFY(y->conn().scalar(QStringLiteral("SELECT Qry FROM TABS WHERE Name = 'RUNBEAT'")).toString().contains(
        QStringLiteral("RunId"), Qt::CaseInsensitive));

    QCOMPARE(backups(), QStringList{backupName(dbName(fyid), oldVersion)});
    const exchange::BackupContents b =
        exchange::ReadBackupFile(QDir(Paths::inProgramFolder(QStringLiteral("Backup"))).filePath(backups().value(0)));
    QVERIFY2(b.ok(), qPrintable(b.fault));
    QCOMPARE(b.sName, QStringLiteral("OLD"));

    // Opened again: current, nothing asked, nothing written.
    env_->sink().clear();
    QVERIFY(open(fyid));
    QCOMPARE(env_->sink().texts(), QStringList());
    QCOMPARE(backups().size(), 1);
}

void TstYearUpgrade::failingStepChangesNothing_data()
{
    QTest::addColumn<QStringList>("inTheWay");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("outOfTheWay");
    QTest::newRow("a table with other columns")
        << QStringList{QStringLiteral("CREATE TABLE RUNBEAT (Machine nvarchar(40), Started int)"),
                       QStringLiteral("INSERT INTO RUNBEAT (Machine, Started) VALUES ('till-2', 7)")}
        << QStringLiteral("Column RUNBEAT.RunId") << QString() << QStringLiteral("DROP TABLE RUNBEAT");
    // Two users once saved one new name at the same moment.
    QTest::newRow("two accounts of one name")
        << QStringList{QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, "
                                      "IsSystemAccount, Status, AccGroup) VALUES (90, '', 'Cash', 'Asset', 'Cash', "
                                      "'N', 'ACTIVE', 'Cash-in-Hand')")}
        << QStringLiteral("Index UQ_AccMst_Name")
        << QStringLiteral("The table TAB_AccMst holds more than one row with Name \"Cash\"")
        << QStringLiteral("UPDATE TAB_AccMst SET Name = 'Cash 2' WHERE TabSrNo = 90");
}

// Something in the way of the template's schema: the upgrade stops at that
// step, says so and where the backup is, and leaves the year as it was and
// closed; once it is out of the way the next open upgrades it.
void TstYearUpgrade::failingStepChangesNothing()
{
    QFETCH(QStringList, inTheWay);
    QFETCH(QString, step);
    QFETCH(QString, cause);
    QFETCH(QString, outOfTheWay);
    const qint32 fyid = newYear(QStringLiteral("OLD"), 2025);
    QStringList schemaBefore, rowsBefore;
    {
        const auto y = connect(fyid);
        const DbConn c = y->conn();
        takeBack(c, true);
        for (const QString& sql : std::as_const(inTheWay)) DbAdmin::executeDdl(c, sql);
        schemaBefore = schemaOf(c);
        rowsBefore = everyRow(c);
    }
    QVERIFY(!open(fyid));
    QCOMPARE(env_->sink().boxes.size(), 2);
    const QString failure = env_->sink().boxes[1].text;
    QVERIFY2(failure.startsWith(QStringLiteral("The upgrade stopped at the step \"%1\"").arg(step)), qPrintable(failure));
    QVERIFY2(failure.contains(cause), qPrintable(failure));
    QVERIFY(failure.contains(backupName(dbName(fyid), 2)));
    QVERIFY(failure.contains(QStringLiteral("The company was not opened.")));
    QVERIFY(!connectionIsOpen(kCompanyConnection));
    QVERIFY(rs().CurDBName != dbName(fyid));
    {
        const auto y = connect(fyid);
        QCOMPARE(schemaOf(y->conn()), schemaBefore);
        QCOMPARE(everyRow(y->conn()), rowsBefore);
        QCOMPARE(schema::readVersion(y->conn())->number, 2);
        DbAdmin::executeDdl(y->conn(), outOfTheWay);
    }
    env_->sink().clear();
    QVERIFY(open(fyid));
    QCOMPARE(backups(), (QStringList{backupName(dbName(fyid), 2).replace(kBackupSuffix, QStringLiteral(" (2)") + kBackupSuffix),
                                     backupName(dbName(fyid), 2)}));
}

// No backup, no upgrade: the year stays as it was and closed.
void TstYearUpgrade::failedBackupChangesNothing()
{
    const qint32 fyid = newYear(QStringLiteral("OLD"), 2025);
    QStringList before;
    {
        const auto y = connect(fyid);
        takeBack(y->conn(), true);
        before = schemaOf(y->conn());
    }
    schema::setBackupWriter([](schema::BackupOf, const ServerSpec&, const QString&, const QString&) {
        Raise(err::FileError, QStringLiteral("OviksBackup"), QStringLiteral("The disk is full."));
    });
    QVERIFY(!open(fyid));
    QCOMPARE(env_->sink().boxes.size(), 2);
    QCOMPARE(env_->sink().boxes[1].text, QStringLiteral("The backup before the upgrade could not be written:\nThe disk is "
                                                         "full.\nNothing has been changed. The company was not opened."));
    QVERIFY(!connectionIsOpen(kCompanyConnection));
    QCOMPARE(schemaOf(connect(fyid)->conn()), before);
    QCOMPARE(schema::readVersion(connect(fyid)->conn())->number, 2);
}

void TstYearUpgrade::newerYearIsRefused()
{
    const qint32 fyid = newYear(QStringLiteral("NEW"), 2026);
    QStringList before;
    {
        const auto y = connect(fyid);
        y->conn().exec(QStringLiteral("UPDATE SCHEMAVER SET Version = ?"), {YearUpgrade::kVersion + 1});
        before = everyRow(y->conn());
    }
    QVERIFY(!open(fyid));
    QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("This company was made by a newer version of Ovik 2.0.")});
    QVERIFY(!connectionIsOpen(kCompanyConnection));
    const auto y = connect(fyid);
    QCOMPARE(everyRow(y->conn()), before);
    QCOMPARE(backups(), QStringList());
}

void TstYearUpgrade::declinedUpgradeOpensNothing()
{
    const qint32 fyid = newYear(QStringLiteral("OLD"), 2025);
    QStringList before;
    {
        const auto y = connect(fyid);
        takeBack(y->conn(), true);
        before = schemaOf(y->conn());
    }
    env_->sink().answers = {MsgResult::Cancel};
    QVERIFY(!open(fyid));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].buttons, MsgButtons::OkCancel);
    QVERIFY(!connectionIsOpen(kCompanyConnection));
    QCOMPARE(schemaOf(connect(fyid)->conn()), before);
    QCOMPARE(backups(), QStringList());
}

// A system database of an earlier build, without the run heartbeat table,
// the lock rows' session columns and the version row, is brought up to
// date by the start-up, after its backup.
void TstYearUpgrade::systemDatabaseAtStartUp()
{
    {
        const DbConn sys = cnSystem();
        shell::SeedFirstUsers(sys, QStringLiteral("adm1n-pass"));
        DbAdmin::executeDdl(sys, QStringLiteral("DROP TABLE RUNBEAT; DROP TABLE SCHEMAVER; "
                                                "ALTER TABLE TABLOCK DROP COLUMN RunId"));
        sys.exec(QStringLiteral("INSERT INTO COMP (CompSName, CompName) VALUES ('ABC', 'ABC Traders')"));
    }
    const QStringList companies = rowsOf(cnSystem(), QStringLiteral("COMP"));
    closeConnection(kSystemConnection);
    Config::setFirstRun(false);
    QVERIFY(shell::PrepareSystemDatabase());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(env_->sink().boxes[0].text.startsWith(
                 QStringLiteral("The system database was made by an earlier version of Ovik 2.0.")),
             qPrintable(env_->sink().boxes[0].text));
    const DbConn sys = cnSystem();
    QVERIFY(sys.dialect().tables(sys).contains(QStringLiteral("RUNBEAT"), Qt::CaseInsensitive));
    QVERIFY(sys.dialect().columns(sys, QStringLiteral("TABLOCK")).contains(QStringLiteral("RunId"), Qt::CaseInsensitive));
    QCOMPARE(schema::readVersion(sys)->stamp, SystemDb::buildVersion().stamp);
    QCOMPARE(rowsOf(sys, QStringLiteral("COMP")), companies);
    QCOMPARE(backups(), QStringList{backupName(SystemDb::Name, 1)});
    // The next start reads the version and goes on.
    env_->sink().clear();
    closeConnection(kSystemConnection);
    QVERIFY(shell::PrepareSystemDatabase());
    QCOMPARE(env_->sink().texts(), QStringList());
    // One of a later build stops the start, changed in nothing.
    cnSystem().exec(QStringLiteral("UPDATE SCHEMAVER SET Version = ?"), {SystemDb::kVersion + 1});
    const QStringList before = schemaOf(cnSystem()) + rowsOf(cnSystem(), QStringLiteral("USRS"));
    closeConnection(kSystemConnection);
    QVERIFY(!shell::PrepareSystemDatabase());
    QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("The system database was made by a newer version of Ovik 2.0.")});
    QVERIFY(!connectionIsOpen(kSystemConnection));
    SystemDb::openSystemConnection();
    QCOMPARE(schemaOf(cnSystem()) + rowsOf(cnSystem(), QStringLiteral("USRS")), before);
    QCOMPARE(schema::readVersion(cnSystem())->number, SystemDb::kVersion + 1);
    QCOMPARE(backups().size(), 1);
}

// Two runs open one old year on a server at once: the other run upgrades
// (slowly: its backup takes a while), this one waits and then opens the
// upgraded year without a word; one backup is written.
void TstYearUpgrade::secondRunWaitsForTheUpgrade()
{
    if (test::backend() != Backend::PostgreSQL) QSKIP("two runs on one server: PostgreSQL");
    const qint32 fyid = newYear(QStringLiteral("OLD"), 2025);
    QCOMPARE(fyid, 1);  // the other run opens DB1
    takeBack(connect(fyid)->conn(), true);
    rs().MultiUserLock = true;
    test::OtherRun other(env_->prefix(), QStringLiteral("Asha"));
    other.send(QStringLiteral("open DB1 slow"));
    QElapsedTimer t;
    t.start();
    while (!YearBeingUpgraded(cnSystem(), fyid) && t.elapsed() < 15000) QThread::msleep(20);
    QVERIFY(YearBeingUpgraded(cnSystem(), fyid));

    shell::Session::instance().signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    shell::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    MDIMain main;
    const QList<shell::YearEntry> years = shell::UserYears(cnSystem(), 1);
    QCOMPARE(years.size(), 1);
    QVERIFY(main.openCompany(years[0], QDate(2025, 6, 1)));
    QCOMPARE(other.answer(), QStringLiteral("opened"));
    QCOMPARE(env_->sink().texts(), QStringList());
    QCOMPARE(rs().CurDBName, dbName(fyid));
    QCOMPARE(schema::readVersion(cnCompany())->stamp, YearUpgrade::buildVersion().stamp);
    QCOMPARE(backups(), QStringList{backupName(dbName(fyid), 2)});
    other.ask(QStringLiteral("exit 2"));
    rs().MultiUserLock = false;
}

// An up-to-date year costs its log-in one statement more than without the
// check: the version read.
void TstYearUpgrade::currentYearCostsOneRead()
{
    const qint32 fyid = newYear(QStringLiteral("NEW"), 2026);
    auto cost = [&] {
        const quint64 before = statementsSent();
        if (!open(fyid)) return quint64(0);
        return statementsSent() - before;
    };
    modData::setYearOpening({});
    const quint64 without = cost();
    modData::setYearOpening(YearUpgrade::openingCheck);
    const quint64 with = cost();
    QVERIFY(without > 0);
    QCOMPARE(with, without + 1);
    QCOMPARE(env_->sink().texts(), QStringList());
}

// The other run of the two-run case: opens a year as the log-in does,
// its upgrade's backup slowed down when told.
static QString openAsTheLogIn(const QStringList& words, const QString& user)
{
    const bool slow = words.value(2) == u"slow";
    schema::setBackupWriter([slow](schema::BackupOf kind, const ServerSpec& server, const QString& db, const QString& path) {
        if (slow) QThread::msleep(1500);
        exchange::UpgradeBackup(kind, server, db, path);
    });
    modData::setYearOpening(YearUpgrade::openingCheck);
    modData::SetStstUser(user, 2);
    return modData::SetCompConnection(words.value(1), test::server().server, test::backend()) ? QStringLiteral("opened")
                                                                                               : QStringLiteral("refused");
}

int main(int argc, char** argv)
{
    if (test::OtherRun::isChild(argc, argv)) {
        test::OtherRun::addCommand(QStringLiteral("open"), openAsTheLogIn);
        return test::OtherRun::runChild(argc, argv);
    }
    QApplication app(argc, argv);
    TstYearUpgrade t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_yearupgrade.moc"
