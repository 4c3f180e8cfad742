/*
 * Drives the creation, editing, scripting and repair of year databases, and the dialogs in front
 * of them, against real databases in a throwaway installation. Before each case init() builds a
 * new TestEnv and cleanup() destroys it, so ids start from nothing and the cases can name DB1 or
 * DB2 outright. Most cases go through details() and create(), then read back both the system
 * database, which registers years, and the year's own database. Cases that need a second process
 * start this same program again with a "--" argument, which main() hands to childMain() before any
 * test runs. Message boxes land in the environment's sink, where the cases read their texts and
 * queue answers.
 */
#include "CompanyDialogs.h"
#include "Companies.h"
#include "Conversions.h"
#include "FinancialYears.h"
#include "NewCompanyYear.h"
#include "RunState.h"
#include "SQLScripter.h"
#include "Session.h"
#include "ShellLogic.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <csignal>

using namespace ovik;
using namespace ovik::companies;

// Qt Test runs the private slots as cases and pairs each one with the slot of the same name ending
// in _data, which supplies its rows. The private section below is not run; it holds the helpers.
// No case relies on what an earlier one left, since the installation is new each time.
class TstCompanies : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void decodesTemplateEntries_data();
    void decodesTemplateEntries();
    void listsTemplateFiles();
    void overlapTest_data();
    void overlapTest();
    void newYearIds();
    void newYearFromTheShippedTemplate();
    void secondYearFromTheFirst();
    void failedNewYearLeavesNothing();
    void snapshotRoundTrips();
    void snapshotWithoutObjectListSaysSo();
    void editYearRewritesItsDetails();
    void yearDialogChecks();
    void yearDialogOffersTheOneTemplate_data();
    void yearDialogOffersTheOneTemplate();
    void dialogAccessKeys_data();
    void dialogAccessKeys();
    void newCompanyThroughTheDialogs();
    void renameReachesEveryYear();
    void killedYearBuildLeavesNoStrayDatabase();
    void unfinishedYearsAreFinishedOrDropped();
    void editYearCommitsBothSidesOrNeither();
    void newCompanyIsRegisteredWithItsYear();
    void snapshotScriptsEveryTableAndView();
    void sqliteYearFileIsClaimedOnce();
    void damagedShippedFileIsRebuilt_data();
    void damagedShippedFileIsRebuilt();

private:
    // Details that are valid as they stand, so that a case changes just the field it is about. The
    // year runs from 1 April to 31 March: year 2026 gives 01/04/2026 to 31/03/2027, and so calls
    // with 2026 and 2027 give adjoining years that do not overlap.
    YearDetails details(const QString& sName = QStringLiteral("ABC"), int year = 2026) const
    {
        YearDetails d;
        d.sName = sName;
        // The apostrophe has to survive being written to SQL; the line break in the address below
        // is there for the same kind of round trip.
        d.sCompName = QStringLiteral("Ravi's Traders");
        d.fyStart = QDate(year, 4, 1);
        d.fyEnd = QDate(year + 1, 3, 31);
        d.address = QStringLiteral("12 M.G. Road\nPune");
        d.panNo = QStringLiteral("AAAPA1234A");
        // The spaces at both ends are deliberate: newYearFromTheShippedTemplate() expects the
        // stored value to be 27AB without them.
        d.vatNo = QStringLiteral(" 27AB ");
        d.templateEntry = FileEntry(QStringLiteral("Standard"));
        return d;
    }
    // By hand, not test::makeYear: CreateYear and its details are what these cases test.
    qint32 create(const YearDetails& d, bool makeDefault = true)
    {
        try {
            // The second argument is the answer to "make this the default year?", asked as a
            // callback. Here it is a fixed reply, so no message box is needed and a case can
            // choose either outcome.
            return CreateYear(d, [makeDefault] { return makeDefault; });
        } catch (const OvikException& e) {
            // Printed before the exception goes on, because a case that does not catch it would
            // otherwise fail without the database's own words. Cases that expect a failure print
            // this line too.
            qWarning().noquote() << "CreateYear:" << e.info().description << e.info().detail;
            throw;
        }
    }
    // Names in lower case and sorted, so that two databases, or a database and a list made in the
    // test, compare equal whatever the case or order in which the tables are reported.
    QStringList tablesOf(const QString& db)
    {
        QStringList t = env_->admin().tables(db);
        for (QString& s : t) s = s.toLower();
        t.sort();
        return t;
    }
    // Null between cases: init() fills it and cleanup() empties it. The helpers that use it may be
    // called from inside a case only.
    std::unique_ptr<test::TestEnv> env_;
};

void TstCompanies::init()
{
    // The environment must stand first, since the call after it prepares that installation for a
    // new company.
    env_ = std::make_unique<test::TestEnv>();
    test::prepareNewCompany();
}

void TstCompanies::cleanup()
{
    // A case may have installed a runner whose lambda refers to its own local variables. Those are
    // gone once the case returns, also when a failed check returned early, so the runner is
    // removed here and not at the end of the case.
    shell::setDialogRunner({});
    env_.reset();
}

// The entry is the text shown in the template list, and the columns give what it must decode to. A
// blank entry means no template; file entries carry year 0 and year entries carry an empty file
// name.
void TstCompanies::decodesTemplateEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("year");
    QTest::newRow("blank") << " " << int(TemplateEntry::None) << "" << 0;
    QTest::newRow("file") << "File => Standard" << int(TemplateEntry::File) << "Standard" << 0;
    QTest::newRow("year 7") << YearEntry(QDate(2008, 4, 1), QDate(2009, 3, 31), 7) << int(TemplateEntry::Year) << "" << 7;
    // An id of three digits fills the id field completely, while 7 above is followed by padding;
    // both have to come back as plain numbers.
    QTest::newRow("year 123") << YearEntry(QDate(2008, 4, 1), QDate(2009, 3, 31), 123) << int(TemplateEntry::Year) << "" << 123;
}

void TstCompanies::decodesTemplateEntries()
{
    QFETCH(QString, entry);
    const TemplateEntry t = DecodeTemplateEntry(entry);
    QTEST(int(t.kind), "kind");
    QTEST(t.fileName, "file");
    QTEST(int(t.yearId), "year");
    const QString y = YearEntry(QDate(2008, 4, 1), QDate(2009, 3, 31), 7);
    QVERIFY(y.startsWith(QStringLiteral("Year => 01/04/2008 To 31/03/2009 ")));
    QVERIFY(y.endsWith(QStringLiteral(" - 7  ")));
    // The entry has a fixed width, 178 characters here: 8 for "Year => ", 10 for the start date, 4
    // for " To ", 150 for the end date with its padding, 3 for " - " and 3 for the id. The id 7
    // therefore ends in two spaces. DecodeTemplateEntry() has to cope with exactly this shape.
    QCOMPARE(y.size(), 8 + 10 + 4 + 150 + 3 + 3);
}

// Shows which names in the templates folder become entries. The extension is matched with its
// case, and ".tmpl" is taken out wherever it stands in the name, so old.tmpl.bak is listed as
// old.bak.
void TstCompanies::listsTemplateFiles()
{
    const QDir dir(YearTemplate::templatesFolder());
    for (const char* f : {"Mine.tmpl", "Upper.TMPL", "old.tmpl.bak"}) {
        QFile file(dir.filePath(QString::fromLatin1(f)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name looks like a template; it must not be offered.
    QVERIFY(dir.mkpath(QStringLiteral("x.tmpl")));
    const QStringList entries = TemplateEntries(cnSystem(), QString());
    QCOMPARE(entries.first(), QStringLiteral(" "));
    QVERIFY(entries.contains(QStringLiteral("File => Standard")));
    QVERIFY(entries.contains(QStringLiteral("File => Mine")));
    QVERIFY(entries.contains(QStringLiteral("File => old.bak")));
    QVERIFY(!entries.contains(QStringLiteral("File => Upper.TMPL")));
    QVERIFY(!entries.contains(QStringLiteral("File => x")));
    // The blank entry, Standard, Mine and old.bak. The count also rules out that Upper.TMPL got in
    // under some other spelling, which the check by name above would not notice.
    QCOMPARE(entries.size(), 4);
}

// Each row is a proposed year set against an existing one from 1 April 2008 to 31 March 2009. Both
// end days belong to the year, so sharing a single day is enough to be refused, as in "starts on
// the last day" and "ends inside".
void TstCompanies::overlapTest_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("refused");
    QTest::newRow("the next year") << QDate(2009, 4, 1) << QDate(2010, 3, 31) << false;
    QTest::newRow("starts on the last day") << QDate(2009, 3, 31) << QDate(2010, 3, 30) << true;
    QTest::newRow("starts inside") << QDate(2009, 3, 1) << QDate(2010, 2, 28) << true;
    QTest::newRow("ends inside") << QDate(2007, 4, 1) << QDate(2008, 4, 1) << true;
    QTest::newRow("lies inside") << QDate(2008, 6, 1) << QDate(2008, 12, 31) << true;
    QTest::newRow("holds the year") << QDate(2008, 1, 1) << QDate(2009, 12, 31) << true;
    // These dates touch no existing year; the range is refused because it runs backwards.
    QTest::newRow("start after end") << QDate(2011, 4, 1) << QDate(2010, 3, 31) << true;
}

void TstCompanies::overlapTest()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, refused);
    cnSystem().exec(QStringLiteral("INSERT INTO COMPFY VALUES (1, 'ABC', '2008-04-01', '2009-03-31', 0, '', 1, 1, 0)"));
    // Another company's year with the very dates of the row "the next year". That row must still
    // be accepted, which shows that just the years of the same company count.
    cnSystem().exec(QStringLiteral("INSERT INTO COMPFY VALUES (2, 'XYZ', '2009-04-01', '2010-03-31', 0, '', 1, 1, 0)"));
    // The short name is given in small letters while the row holds ABC: the comparison must ignore
    // case, or the rows marked true would come back false.
    QCOMPARE(OverlapsExistingYear(cnSystem(), QStringLiteral("abc"), start, end), refused);
}

// The next id must be free in two places, the COMPFY table and the names of the databases on the
// server. Looking at the table alone would give a new year the name of a database that already
// exists.
void TstCompanies::newYearIds()
{
    const DbAdmin admin = env_->admin();
    QCOMPARE(NextYearId(cnSystem(), admin), 1);
    admin.create(QStringLiteral("DB1"));
    // No year is registered, yet DB1 exists, so 1 is passed over.
    QCOMPARE(NextYearId(cnSystem(), admin), 2);
    for (int id = 1; id <= 4; ++id)
        cnSystem().exec(QStringLiteral("INSERT INTO COMPFY VALUES (?, 'ABC', '2008-04-01', '2009-03-31', 0, '', 1, 1, 0)"), {id});
    admin.create(QStringLiteral("DB5"));
    admin.create(QStringLiteral("DB7"));
    // Ids 1 to 4 are registered, so the search begins at 5. DB5 exists without a row, which leaves
    // 6; DB7 further on does not matter, as the search stops at the first free id.
    QCOMPARE(NextYearId(cnSystem(), admin), 6);
}

void TstCompanies::newYearFromTheShippedTemplate()
{
    // Year 9 exists as a row without a database. It makes the new id 10, although 1 to 8 are
    // unused: numbering goes on after the highest registered id and does not fill gaps. The second
    // row makes year 9 the default of user 3, so that the loss of that mark can be seen at the
    // end.
    cnSystem().exec(QStringLiteral("INSERT INTO COMPFY VALUES (9, 'OLD', '2008-04-01', '2009-03-31', 0, '', 1, 1, 0)"));
    cnSystem().exec(QStringLiteral("INSERT INTO COMPUSRS VALUES (9, 3, 1)"));
    const qint32 id = create(details());
    QCOMPARE(id, 10);

    QStringList expected;
    // Views are no tables; TABS lists both.
    const QList<YearTemplate::TabsRow> objects = YearTemplate::objectList();
    // TABS does not list itself, so it is added by hand after the loop; without it the comparison
    // would be one table short.
    for (const auto& o : objects)
        if (o.OType == QStringLiteral("U")) expected << o.Name.toLower();
    expected << QStringLiteral("tabs");
    expected.sort();
    QCOMPARE(tablesOf(QStringLiteral("DB10")), expected);

    ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB10")));
    QCOMPARE(y->scalar(QStringLiteral("SELECT COUNT(*) FROM MODs")).toInt(), 3);
    QVERIFY(y->scalar(QStringLiteral("SELECT COUNT(*) FROM OTHMST")).toInt() > 10);
    // TABS in the new year must hold as many rows as the object list, tables and views together,
    // since a later year can be built from this one by replaying them.
    QCOMPARE(y->scalar(QStringLiteral("SELECT COUNT(*) FROM TABS")).toInt(), static_cast<int>(objects.size()));
    QSqlQuery c = y->exec(QStringLiteral("SELECT C_Name, C_SName, C_FYStart, C_Address, C_VATNo, C_Template, C_DBName FROM COMP"));
    QVERIFY(c.next());
    QCOMPARE(c.value(0).toString(), QStringLiteral("Ravi's Traders"));
    QCOMPARE(c.value(1).toString(), QStringLiteral("ABC"));
    QCOMPARE(modData::DateFromDb(c.value(2)), QDate(2026, 4, 1));
    QCOMPARE(c.value(3).toString(), QStringLiteral("12 M.G. Road\nPune"));
    QCOMPARE(c.value(4).toString(), QStringLiteral("27AB"));
    QCOMPARE(c.value(5).toString(), QStringLiteral("File => Standard"));
    QCOMPARE(c.value(6).toString(), QStringLiteral("DB10"));
    // COMP in a year's database describes that one year and has a single row. The system database
    // has a table of the same name with other columns, one row for each company.
    QVERIFY(!c.next());
    QSqlQuery u = y->exec(QStringLiteral("SELECT UserID, UserName, CompGrant FROM USRS"));
    QVERIFY(u.next());
    QCOMPARE(u.value(0).toInt(), 1);
    QCOMPARE(u.value(1).toString(), QStringLiteral("Admin"));
    QVERIFY(!u.next());
    // The creator can open it: every module is granted.
    QCOMPARE(shell::GrantedModules(y.conn(), 3).size(), 3);
    QVERIFY(shell::moduleMenuState(y.conn(), 3, 1).administration);

    QSqlQuery f = cnSystem().exec(QStringLiteral("SELECT CompSName, FYFrom, FYTo, Hidden, Deleted FROM COMPFY WHERE FYID = 10"));
    QVERIFY(f.next());
    QCOMPARE(f.value(0).toString(), QStringLiteral("ABC"));
    QCOMPARE(modData::DateFromDb(f.value(2)), QDate(2027, 3, 31));
    // The new year is the default one and the old one lost the mark.
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT DefComp FROM COMPUSRS WHERE FYID = 10 AND UserID = 3")).toInt(), 1);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT DefComp FROM COMPUSRS WHERE FYID = 9")).toInt(), 0);
    const auto years = shell::UserYears(cnSystem(), 3);
    QCOMPARE(years.size(), 2);
}

// Builds a year from another year instead of from a file. Two changes are made in the first year,
// one in a table whose rows are carried over and one in a table whose rows are not, and the second
// year must show the first change and not the second.
void TstCompanies::secondYearFromTheFirst()
{
    const qint32 first = create(details(), false);
    // The callback answered no, so the user's row for the year is still written, but without the
    // default mark.
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT DefComp FROM COMPUSRS WHERE FYID = ?"), {first}).toInt(), 0);
    {
        ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB1")));
        y->exec(QStringLiteral("UPDATE OTHMST SET MenuCaption = 'Our Groups' WHERE MenuName = 'Groups'"));
        y->exec(QStringLiteral("INSERT INTO OPT (OptName, OptValue) VALUES ('op_var_AmtScale', '2')"));
    }
    // Brings the object scripts kept in DB1's own TABS up to date; the next year takes its schema
    // from them.
    QVERIFY(SQLScripter::Script(QStringLiteral("DB1")));
    YearDetails d = details(QStringLiteral("ABC"), 2027);
    d.templateEntry = YearEntry(QDate(2026, 4, 1), QDate(2027, 3, 31), first);
    const qint32 second = create(d);
    QCOMPARE(second, 2);
    QCOMPARE(tablesOf(QStringLiteral("DB2")), tablesOf(QStringLiteral("DB1")));
    ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB2")));
    // Rows of the scope-"A" tables come from the template year, the others start empty.
    QCOMPARE(y->scalar(QStringLiteral("SELECT MenuCaption FROM OTHMST WHERE MenuName = 'Groups'")).toString(),
             QStringLiteral("Our Groups"));
    // The option row inserted above stays behind in the first year.
    QCOMPARE(y->scalar(QStringLiteral("SELECT COUNT(*) FROM OPT")).toInt(), 0);
    // The stored template text is shorter than the list entry: the padding and the id at the end
    // are dropped.
    QCOMPARE(y->scalar(QStringLiteral("SELECT C_Template FROM COMP")).toString(),
             QStringLiteral("Year => 01/04/2026 To 31/03/2027"));
}

// Two failures at different depths: a template that does not exist, and one that breaks after part
// of the schema has been built. After both, the list of databases must equal the one taken at the
// start and no row may remain in the system tables.
void TstCompanies::failedNewYearLeavesNothing()
{
    const QStringList before = env_->admin().databases();
    YearDetails d = details();
    d.templateEntry = FileEntry(QStringLiteral("Missing"));
    bool raised = false;
    try {
        create(d);
    } catch (const OvikException&) {
        raised = true;
    }
    QVERIFY(raised);
    // A template whose script fails half-way through the replay.
    const QString broken = YearTemplate::templateFile(QStringLiteral("Broken"));
    // A copy of the working template, so that its real objects are created before the bad one is
    // reached. A template holding nothing but the bad row would not test the removal of a partly
    // built database.
    QVERIFY(QFile::copy(YearTemplate::templateFile(QStringLiteral("Standard")), broken));
    {
        ScopedConnection t(ConnectionSpec::sqliteFile(broken));
        // Number 99 puts this object late in the order, and its script is cut off in the middle of
        // a type, so no database engine accepts it.
        t->exec(QStringLiteral("INSERT INTO TABS (Name, SrNo, OType, QType, Qry, Scope) VALUES ('Bad', 99, 'U', 'T', "
                               "'CREATE TABLE Bad (x nosuchtype(', NULL)"));
    }
    d.templateEntry = FileEntry(QStringLiteral("Broken"));
    raised = false;
    try {
        create(d);
    } catch (const OvikException&) {
        raised = true;
    }
    QVERIFY(raised);
    // The comparison is with the whole list, so a leftover under a temporary name would be found
    // as well.
    QCOMPARE(env_->admin().databases(), before);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM COMPFY")).toInt(), 0);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM COMPUSRS")).toInt(), 0);
}

// Checks that the scripts in TABS describe the database well enough to build it again. A very wide
// table is added, scripted twice, replayed into a second year and then compared table by table.
void TstCompanies::snapshotRoundTrips()
{
    create(details());
    {
        ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB1")));
        // A script longer than the old 4000 characters, and a default with apostrophes.
        QStringList cols;
        // Each column definition takes 40 to 42 characters, depending on the digits of its number.
        // With the separators, 160 of them come to about 6900 characters, well over the 4000 to be
        // exceeded.
        for (int i = 0; i < 160; ++i) cols << QStringLiteral("LongColumnName%1 nvarchar(50) DEFAULT 'N'").arg(i);
        DbAdmin::executeDdl(y.conn(), QStringLiteral("CREATE TABLE TAB_Wide (TabSrNo int NOT NULL, ") +
                                          cols.join(QStringLiteral(", ")) + u')');
        // The row goes in with an empty Qry, which Script() has to fill; the check for empty
        // scripts below would otherwise find it.
        y->exec(QStringLiteral("INSERT INTO TABS (Name, SrNo, OType, QType, Qry, Scope) VALUES ('TAB_Wide', 50, 'U', 'T', '', NULL)"));
    }
    // The object list names the new table too.
    {
        ScopedConnection b(ConnectionSpec::sqliteFile(YearTemplate::bridgeFile()));
        b->exec(QStringLiteral("INSERT INTO Table1 (Name, SrNo, OType, QType, Qry, Scope) VALUES ('TAB_Wide', 50, 'U', 'T', '', NULL)"));
    }
    QVERIFY(SQLScripter::Script(QStringLiteral("DB1")));
    QVERIFY(SQLScripter::Script(QStringLiteral("DB1")));  // twice gives the same
    ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB1")));
    // No table may be left without a script, since a replay would then silently lack it.
    QCOMPARE(y->scalar(QStringLiteral("SELECT COUNT(*) FROM TABS WHERE QType = 'T' AND (Qry IS NULL OR Qry = '')")).toInt(), 0);
    QVERIFY(y->scalar(QStringLiteral("SELECT Qry FROM TABS WHERE Name = 'TAB_Wide'")).toString().size() > 4000);

    // Replayed into a fresh database, the snapshot gives the same schema.
    YearDetails d = details(QStringLiteral("ABC"), 2027);
    // The id is 1 because the first year made in a new installation gets that number; the dates
    // are those details() gives by default.
    d.templateEntry = YearEntry(QDate(2026, 4, 1), QDate(2027, 3, 31), 1);
    create(d);
    QCOMPARE(tablesOf(QStringLiteral("DB2")), tablesOf(QStringLiteral("DB1")));
    const DbAdmin admin = env_->admin();
    for (const QString& t : tablesOf(QStringLiteral("DB1")))
        QCOMPARE(admin.scriptTable(QStringLiteral("DB2"), t), admin.scriptTable(QStringLiteral("DB1"), t));
    ScopedConnection two(admin.connectionTo(QStringLiteral("DB2")));
    // Leaves the wide columns to their defaults. Reading N back shows that the quoted default came
    // through both the scripting and the replay with its apostrophes intact.
    two->exec(QStringLiteral("INSERT INTO TAB_Wide (TabSrNo) VALUES (1)"));
    QCOMPARE(two->scalar(QStringLiteral("SELECT LongColumnName7 FROM TAB_Wide")).toString(), QStringLiteral("N"));
}

void TstCompanies::snapshotWithoutObjectListSaysSo()
{
    create(details());
    QVERIFY(QFile::remove(YearTemplate::bridgeFile()));
    // Empties the sink after the setup, so that the one box counted below is the one Script()
    // raised.
    env_->sink().clear();
    // With the object list gone, Script() reports the failure by its return value and a message
    // box and not by an exception. The scripts already in TABS have to remain, because a year may
    // still be built from them.
    QVERIFY(!SQLScripter::Script(QStringLiteral("DB1")));
    QCOMPARE(env_->sink().boxes.size(), 1);
    ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB1")));
    QVERIFY(y->scalar(QStringLiteral("SELECT COUNT(*) FROM TABS")).toInt() > 10);  // untouched
}

// An edit is written to the year's own COMP and to the company row of the system database. The
// year is read, changed, written and read again, so that fields left alone, such as the template,
// are seen to survive.
void TstCompanies::editYearRewritesItsDetails()
{
    const qint32 id = create(details());
    YearDetails d = ReadYearDetails(id);
    QCOMPARE(d.sCompName, QStringLiteral("Ravi's Traders"));
    QCOMPARE(d.fyStart, QDate(2026, 4, 1));
    QCOMPARE(d.sDBName, QStringLiteral("DB1"));
    // The company row is put in by hand, so that there is a name in the system database for
    // EditYear() to change.
    cnSystem().exec(QStringLiteral("INSERT INTO COMP VALUES ('ABC', 'Ravi''s Traders')"));
    d.email = QStringLiteral("accounts@ravi.example");
    d.sCompName = QStringLiteral("Ravi & Sons");
    EditYear(id, d);
    const YearDetails again = ReadYearDetails(id);
    QCOMPARE(again.email, QStringLiteral("accounts@ravi.example"));
    QCOMPARE(again.sCompName, QStringLiteral("Ravi & Sons"));
    QCOMPARE(again.templateEntry, QStringLiteral("File => Standard"));
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT CompName FROM COMP WHERE CompSName = 'ABC'")).toString(),
             QStringLiteral("Ravi & Sons"));
}

void TstCompanies::yearDialogChecks()
{
    rs().opt.op_var_AutoDateUpdate = false;
    // The dialog proposes 1 April of the work date's calendar year: 15 January 2009 gives
    // 01/04/2009 to 31/03/2010, not the year that January day lies in.
    rs().setWorkDate(QDate(2009, 1, 15));
    dlgFYParam dlg;
    dlg.sName = QStringLiteral("ABC");
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("New Financial Year Details"));
    QCOMPARE(dlg.txtFYStart->date(), QDate(2009, 4, 1));
    QCOMPARE(dlg.txtFYEnd->date(), QDate(2010, 3, 31));
    // The one template is offered; the blank one is refused.
    QCOMPARE(dlg.lstTemplateName->currentText(), QStringLiteral("File => Standard"));
    dlg.lstTemplateName->setCurrentIndex(0);
    QVERIFY(!dlg.IsValidate());
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("Template Name can not be empty."));
    // The refusal also brings forward the tab with index 2, so the user is not left looking at a
    // tab without the empty field.
    QCOMPARE(dlg.TabStrip->currentIndex(), 2);
    // A space typed at either end of these boxes goes at once.
    QTest::keyClicks(dlg.txtPANNo, QStringLiteral(" AB "));
    QCOMPARE(dlg.txtPANNo->text(), QStringLiteral("AB"));
    // The end now lies before the proposed start of 1 April 2009. IsDuplicate() refuses such a
    // range although no year exists yet, as overlapTest() expects of the check on dates.
    dlg.txtFYEnd->setDate(QDate(2009, 3, 1));
    QVERIFY(dlg.IsDuplicate());
    QCOMPARE(env_->sink().boxes.value(1).title, QStringLiteral("Dulicate Entry."));
    dlg.cmdSave->click();  // refused: nothing made, the dialog stays
    QCOMPARE(env_->admin().databases().count(), 1);  // the system database only
}

// When there is a single real choice the dialog selects it; with two it leaves the blank entry,
// and the user has to decide.
void TstCompanies::yearDialogOffersTheOneTemplate_data()
{
    QTest::addColumn<bool>("earlierYear");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("selected");
    QTest::newRow("a new company: the shipped file only") << false << true << "File => Standard";
    QTest::newRow("a company with a year: the file and the year") << true << true << " ";
    QTest::newRow("editing a year: the template it was made from") << true << false << "File => Standard";
}

void TstCompanies::yearDialogOffersTheOneTemplate()
{
    QFETCH(bool, earlierYear);
    QFETCH(bool, add);
    QFETCH(QString, selected);
    YearDetails earlier = details();
    // Registers the company together with its first year, so that the later rows start from a
    // complete company.
    earlier.addCompany = true;
    const qint32 first = earlierYear ? create(earlier) : 0;
    dlgFYParam dlg;
    dlg.flgAdd = add;
    if (add) {
        dlg.sName = QStringLiteral("ABC");
        if (!earlierYear) dlg.newCompanyName = QStringLiteral("Ravi's Traders");
    } else {
        dlg.FYID = first;
    }
    dlg.show();
    // A blank entry and the shipped file make 2; an earlier year makes 3, also when that year is
    // the one being edited.
    QCOMPARE(dlg.lstTemplateName->count(), add && !earlierYear ? 2 : 3);
    QCOMPARE(dlg.lstTemplateName->currentText(), selected);
    if (add) {
        // Dates far from the 2026 year, so that the overlap check cannot be what stops the save.
        dlg.txtFYStart->setDate(QDate(2030, 4, 1));
        dlg.txtFYEnd->setDate(QDate(2031, 3, 31));
    }
    env_->sink().answers = {MsgResult::Yes};  // the default-company question
    dlg.cmdSave->click();
    const bool saves = selected != QStringLiteral(" ");
    // A refused save leaves the dialog open. QDialog::result() is then still its initial value,
    // which equals Rejected.
    QCOMPARE(dlg.result(), saves ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (!saves)
        QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("Template Name can not be empty.")});
    // The count is 1 in all three rows, for different reasons: the new year was made, the new year
    // was refused beside the earlier one, and an edit changed the earlier one without adding any.
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM COMPFY")).toInt(),
             int(earlierYear) + int(add && saves));
}

// Alt and the letter a caption marks press the button, as in any window.
void TstCompanies::dialogAccessKeys_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("save");    // the Save button's caption
    QTest::addColumn<QString>("cancel");  // the Cancel button's caption
    QTest::addColumn<QString>("message");  // what Save said; none: not run
    QTest::addColumn<bool>("closed");
    const QKeySequence altS(Qt::ALT | Qt::Key_S), altC(Qt::ALT | Qt::Key_C);
    QTest::newRow("new company, Alt+S") << "dlgCompParam" << true << altS << "&Save" << "&Cancel"
                                        << "Company Name can not be empty." << false;
    QTest::newRow("new company, Alt+C") << "dlgCompParam" << true << altC << "&Save" << "&Cancel" << "" << true;
    // These captions have no "&", so Alt+S must do nothing: no message, and the dialog stays open.
    QTest::newRow("company details: Update and Close take no key")
        << "dlgCompParam" << false << altS << "Update" << "Close" << "" << false;
    QTest::newRow("new year, Alt+S") << "dlgFYParam" << true << altS << "&Save" << "&Cancel"
                                     << "Template Name can not be empty." << false;
    QTest::newRow("new year, Alt+C") << "dlgFYParam" << true << altC << "&Save" << "&Cancel" << "" << true;
}

void TstCompanies::dialogAccessKeys()
{
    QFETCH(QString, dialog);
    QFETCH(bool, add);
    QFETCH(QKeySequence, key);
    QFETCH(QString, save);
    QFETCH(QString, cancel);
    QFETCH(QString, message);
    QFETCH(bool, closed);
    std::unique_ptr<QDialog> d;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    if (dialog == u"dlgCompParam") {
        auto* c = new dlgCompParam;
        c->flgAdd = add;
        // The unique_ptr takes over the dialog at once, and the two buttons are kept as plain
        // pointers into it. They are valid as long as d is.
        d.reset(c);
        cmdSave = c->cmdSave;
        cmdCancel = c->cmdCancel;
    } else {
        auto* y = new dlgFYParam;
        y->flgAdd = add;
        y->sName = QStringLiteral("ABC");
        d.reset(y);
        cmdSave = y->cmdSave;
        cmdCancel = y->cmdCancel;
    }
    d->show();
    // No template chosen, so that Save stops at its first check.
    if (auto* y = qobject_cast<dlgFYParam*>(d.get())) y->lstTemplateName->setCurrentIndex(0);
    QApplication::setActiveWindow(d.get());
    // Qt lets a shortcut fire just in the active window, so the key must not be sent before
    // activation has happened.
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    QCOMPARE(cmdSave->text(), save);
    QCOMPARE(cmdCancel->text(), cancel);
    const QKeyCombination k = key[0];
    // The key goes to the widget with the focus, as a real key press would, and to the dialog
    // itself if nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.get(), k.key(), k.keyboardModifiers());
    // The button shows itself pressed for a moment first.
    QTest::qWait(200);
    // When no box was raised, value(0) gives a default entry with an empty text, which is what the
    // rows without a message expect. Such a row would match at once, before a wrong click could
    // take effect; the fixed wait above gives that click time to show.
    QTRY_COMPARE(env_->sink().boxes.value(0).text, message);
    QTRY_COMPARE(d->isVisible(), !closed);
}

// Follows a new company through both dialogs, since saving the company dialog opens the year
// dialog. The first attempt cancels the year, the second completes it, and a third tries the same
// names again.
void TstCompanies::newCompanyThroughTheDialogs()
{
    int yearDialogs = 0;
    bool cancelYear = true;
    // Stands in for the modal loop, which would block the test: the lambda works the year dialog
    // itself and returns its result. It refers to the two locals above, so the case can count the
    // calls and switch from cancelling to saving. Any other dialog is answered as rejected.
    shell::setDialogRunner([&](QDialog& d) -> int {
        auto* fy = qobject_cast<dlgFYParam*>(&d);
        if (!fy) return QDialog::Rejected;
        ++yearDialogs;
        fy->show();
        if (cancelYear) {
            fy->cmdCancel->click();
            return fy->result();
        }
        fy->lstTemplateName->setCurrentIndex(fy->lstTemplateName->findText(QStringLiteral("File => Standard")));
        QTest::keyClicks(fy->txtTelNo, QStringLiteral("020-1234"));
        fy->cmdSave->click();
        return fy->result();
    });
    dlgCompParam dlg;
    dlg.flgAdd = true;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("New Company Details"));
    QTest::keyClicks(dlg.txtName, QStringLiteral("Ravi's Traders"));
    QTest::keyClicks(dlg.txtSName, QStringLiteral("RT"));
    // The year dialog cancelled: nothing written, still adding.
    dlg.cmdSave->click();
    QCOMPARE(yearDialogs, 1);
    // The company is written along with its first year, not before it, so a cancelled year leaves
    // no company without years.
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM COMP")).toInt(), 0);
    QVERIFY(dlg.flgAdd);
    QVERIFY(env_->sink().boxes.isEmpty());

    cancelYear = false;
    env_->sink().answers = {MsgResult::Yes};  // the default-company question
    dlg.cmdSave->click();
    QCOMPARE(yearDialogs, 2);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT CompName FROM COMP WHERE CompSName = 'RT'")).toString(),
             QStringLiteral("Ravi's Traders"));
    QCOMPARE(env_->sink().boxes.last().text, QStringLiteral("Company Added successfully."));
    // After the save the same window goes over to editing: title and caption change, and the short
    // name is locked, as the years refer to the company by it.
    QVERIFY(!dlg.flgAdd);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Edit Company Details"));
    QCOMPARE(dlg.cmdSave->text(), QStringLiteral("Update"));
    QVERIFY(!dlg.txtSName->isEnabled());
    QCOMPARE(dlg.ListFYs->rowCount(), 1);
    QCOMPARE(dlg.ListFYs->item(0, 1)->text(), QStringLiteral("01/04/") + QString::number(rs().workDate().year()));

    // The same names again, in another case, are duplicates.
    dlgCompParam other;
    other.show();
    QTest::keyClicks(other.txtName, QStringLiteral("RAVI'S TRADERS"));
    QTest::keyClicks(other.txtSName, QStringLiteral("rt"));
    env_->sink().clear();
    // Both names are checked in one go, so two boxes appear and the user sees both problems at
    // once. The year dialog count stays at 2 because this check comes before that dialog is
    // opened.
    other.cmdSave->click();
    QCOMPARE(env_->sink().boxes.size(), 2);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("This Company Name already exists."));
    QCOMPARE(env_->sink().boxes[1].text, QStringLiteral("This Company Short Name already exists."));
    QCOMPARE(yearDialogs, 2);
}

// The company's name is stored in the system database and again in each of its years.
// RenameCompany() has to visit them all and returns the databases it could not change; an empty
// list means full success.
void TstCompanies::renameReachesEveryYear()
{
    cnSystem().exec(QStringLiteral("INSERT INTO COMP VALUES ('ABC', 'Old Name')"));
    create(details(QStringLiteral("ABC"), 2025));
    create(details(QStringLiteral("ABC"), 2026));
    create(details(QStringLiteral("ABC"), 2027));
    QCOMPARE(RenameCompany(cnSystem(), QStringLiteral("New Name"), QStringLiteral("ABC")), QStringList());
    for (const char* db : {"DB1", "DB2", "DB3"}) {
        ScopedConnection y(env_->admin().connectionTo(QString::fromLatin1(db)));
        QCOMPARE(y->scalar(QStringLiteral("SELECT C_Name FROM COMP")).toString(), QStringLiteral("New Name"));
    }
    // A year that cannot be reached is named, not passed over as success.
    env_->admin().drop(QStringLiteral("DB2"));
    env_->sink().clear();
    // DB2 has been dropped while its year is still registered. The rename must report it and go
    // on, which the new name in DB3, the year after it, shows.
    QCOMPARE(RenameCompany(cnSystem(), QStringLiteral("Newer"), QStringLiteral("ABC")), QStringList{QStringLiteral("DB2")});
    QCOMPARE(env_->sink().boxes.size(), 1);
    ScopedConnection y3(env_->admin().connectionTo(QStringLiteral("DB3")));
    QCOMPARE(y3->scalar(QStringLiteral("SELECT C_Name FROM COMP")).toString(), QStringLiteral("Newer"));
}

namespace {

// Every database of the installation whose name says it is a year's.
QStringList yearDatabases(const DbAdmin& admin)
{
    QStringList out;
    for (const QString& db : admin.databases())
        if (db.startsWith(QStringLiteral("DB")) || db.startsWith(QStringLiteral("TMPDB"))) out << db;
    return out;
}

// The test program started again as a child that does one thing until it
// is killed, in the installation of its parent (OVIK_HOME and the settings).
QProcess* startChild(const QString& mode, QObject* parent)
{
    // The parent object owns the process. Errors of the child go straight to the test's error
    // output, while its standard output stays readable for the caller, who needs it in
    // sqliteYearFileIsClaimedOnce().
    auto* p = new QProcess(parent);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), {mode});
    return p;
}

// Runs in place of the tests when the program is started with a mode. It opens the installation
// the parent set up and sets a user, since CreateYear() registers the year for one. It returns 0
// when the work is done and 2 after an exception that ended it.
int childMain(const QString& mode)
{
    try {
        SystemDb::openSystemConnection();
        modData::SetStstUser(QStringLiteral("Admin"), 3);
        if (mode == u"--build-years") {
            // Enough years to keep the child busy until it is killed. They adjoin without
            // overlapping: the first runs from 01/04/1800 to 31/03/1801, the last from 01/04/1999
            // to 31/03/2000.
            for (int i = 0; i < 200; ++i) {
                YearDetails d;
                d.sName = QStringLiteral("KIL");
                d.sCompName = QStringLiteral("Killed Ltd");
                d.fyStart = QDate(1800 + i, 4, 1);
                d.fyEnd = QDate(1801 + i, 3, 31);
                d.templateEntry = FileEntry(QStringLiteral("Standard"));
                CreateYear(d, {});
            }
        } else if (mode == u"--create-databases") {
            // Both children start together, when the parent makes "go".
            while (!QFileInfo::exists(QDir(qEnvironmentVariable("OVIK_HOME")).filePath(QStringLiteral("go"))))
                QThread::msleep(1);
            const DbAdmin admin(ServerSpec::fromSettings());
            for (int i = 0; i < 150; ++i) {
                try {
                    admin.create(QStringLiteral("DBRACE") + QString::number(i));
                    // Printed after create() has succeeded, so the output lists exactly the
                    // databases this child made. A name the other child took first raises an
                    // exception, which is expected here and skips the print.
                    printf("%d\n", i);
                } catch (const OvikException&) {
                }
            }
        }
        return 0;
    } catch (const OvikException& e) {
        fprintf(stderr, "%s\n", qPrintable(e.info().description));
        return 2;
    }
}

}  // namespace

// A process that is killed cannot clean up after itself, so the next start must. A year is built
// under a TMPDB name and takes its DB name at the end; the kill is timed to fall while such a
// temporary database exists.
void TstCompanies::killedYearBuildLeavesNoStrayDatabase()
{
    const DbAdmin admin = env_->admin();
    QProcess* child = startChild(QStringLiteral("--build-years"), this);
    QVERIFY(child->waitForStarted());
    // Killed in the middle of a build, after some years were made whole.
    bool building = false;
    for (int i = 0; i < 60000 && !building; ++i) {
        const QStringList dbs = yearDatabases(admin);
        // At least three databases with a TMPDB among them, for example DB1, DB2 and TMPDB3: a
        // build is under way and others came before it.
        building = dbs.size() >= 3 && std::any_of(dbs.begin(), dbs.end(), [](const QString& d) { return d.startsWith(u"TMPDB"); });
        if (!building) QThread::msleep(1);
    }
    QVERIFY(building);
    ::kill(child->processId(), SIGKILL);
    // The child has to be gone before the cleanup, or it could still hold or change the database
    // being dropped.
    QVERIFY(child->waitForFinished());

    SystemDb::dropUnfinishedYears(cnSystem(), admin);
    QVERIFY(SystemDb::unregisteredYears(cnSystem(), admin).isEmpty());
    QStringList registered;
    QSqlQuery q = cnSystem().exec(QStringLiteral("SELECT FYID FROM COMPFY ORDER BY FYID"));
    while (q.next()) registered << QStringLiteral("DB") + q.value(0).toString();
    QStringList dbs = yearDatabases(admin);
    // Sorted by number to match ORDER BY FYID. As text, DB10 would come before DB2 and the lists
    // would differ once ten years had been built.
    std::sort(dbs.begin(), dbs.end(), [](const QString& a, const QString& b) { return a.mid(2).toInt() < b.mid(2).toInt(); });
    QCOMPARE(dbs, registered);
    QVERIFY(!registered.isEmpty());
    // The next year takes the id after the last registered one.
    QCOMPARE(NextYearId(cnSystem(), admin), static_cast<qint32>(registered.size()) + 1);
}

// The three states an interrupted build can leave, set up by hand so that they do not depend on
// when a process is killed. What decides between finishing and dropping is whether COMPFY has a
// row for the id.
void TstCompanies::unfinishedYearsAreFinishedOrDropped()
{
    const DbAdmin admin = env_->admin();
    // 5: registered, killed before it took its name; 6: killed while building;
    // 7: a year database that no year names.
    for (const char* db : {"TMPDB5", "TMPDB6", "DB7"}) admin.create(QString::fromLatin1(db));
    cnSystem().exec(QStringLiteral("INSERT INTO COMPFY VALUES (5, 'ABC', '2026-04-01', '2027-03-31', 0, '', 1, 1, 0)"));
    // Id 5 is registered, TMPDB6 takes 6 although it is temporary, and DB7 takes 7, so 8 is the
    // first free one.
    QCOMPARE(NextYearId(cnSystem(), admin), 8);
    // Returns just what it dropped. TMPDB5 has a row, so it is renamed to DB5 and is not in the
    // list.
    QCOMPARE(SystemDb::dropUnfinishedYears(cnSystem(), admin), QStringList{QStringLiteral("TMPDB6")});
    QStringList dbs = yearDatabases(admin);
    dbs.sort();
    QCOMPARE(dbs, (QStringList{QStringLiteral("DB5"), QStringLiteral("DB7")}));
    // A finished database without a row is reported and kept, since it may hold data.
    QCOMPARE(SystemDb::unregisteredYears(cnSystem(), admin), QStringList{QStringLiteral("DB7")});
}

// An edit touches two databases, so a failure in one must undo the other. The year's table is
// moved away to make its write fail, then put back, and the same edit is repeated to show that it
// works.
void TstCompanies::editYearCommitsBothSidesOrNeither()
{
    AddCompany(cnSystem(), QStringLiteral("Ravi's Traders"), QStringLiteral("ABC"));
    const qint32 id = create(details());
    YearDetails d = ReadYearDetails(id);
    d.sCompName = QStringLiteral("Renamed Ltd");
    d.fyEnd = QDate(2027, 2, 28);
    {
        // The year refuses the write (here: its details table is gone).
        ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB1")));
        y->exec(QStringLiteral("ALTER TABLE COMP RENAME TO COMPGONE"));
    }
    // The end date and the company name both live in the system database too. After the exception
    // they must read as before: 31/03/2027 and the old name.
    QVERIFY_THROWS_EXCEPTION(OvikException, EditYear(id, d));
    QCOMPARE(modData::DateFromDb(cnSystem().scalar(QStringLiteral("SELECT FYTo FROM COMPFY WHERE FYID = ?"), {id})),
             QDate(2027, 3, 31));
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT CompName FROM COMP WHERE CompSName = 'ABC'")).toString(),
             QStringLiteral("Ravi's Traders"));
    {
        ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB1")));
        y->exec(QStringLiteral("ALTER TABLE COMPGONE RENAME TO COMP"));
    }
    EditYear(id, d);
    QCOMPARE(modData::DateFromDb(cnSystem().scalar(QStringLiteral("SELECT FYTo FROM COMPFY WHERE FYID = ?"), {id})),
             QDate(2027, 2, 28));
    QCOMPARE(ReadYearDetails(id).fyEnd, QDate(2027, 2, 28));
}

// The company, its year and the user's right to it are written together. A trigger refuses the
// insert into COMPUSRS, the last of these writes, so everything before it has to be taken back,
// the new database included.
void TstCompanies::newCompanyIsRegisteredWithItsYear()
{
    YearDetails d = details(QStringLiteral("NEW"));
    d.addCompany = true;
    d.sCompName = QStringLiteral("New Company");
    // The last system write fails: neither the company nor its year stays.
    if (test::backend() == Backend::SQLite) {
        // SQLite can raise the error inside the trigger itself; PostgreSQL needs a function for
        // the trigger to call, hence two statements there.
        cnSystem().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON COMPUSRS BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        cnSystem().exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                                       "LANGUAGE plpgsql"));
        cnSystem().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON COMPUSRS FOR EACH ROW EXECUTE FUNCTION refuse()"));
    }
    QVERIFY_THROWS_EXCEPTION(OvikException, CreateYear(d, {}));
    QVERIFY(!ShortNameExists(cnSystem(), QStringLiteral("NEW")));
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM COMPFY")).toInt(), 0);
    QVERIFY(yearDatabases(env_->admin()).isEmpty());

    // PostgreSQL wants the table named when a trigger is dropped, while SQLite does not accept it.
    cnSystem().exec(test::backend() == Backend::SQLite ? QStringLiteral("DROP TRIGGER refuse")
                                                       : QStringLiteral("DROP TRIGGER refuse ON COMPUSRS"));
    // The same details now succeed, under the short name that was refused a moment ago. The empty
    // callback stands for no question about the default year.
    const qint32 id = CreateYear(d, {});
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT CompName FROM COMP WHERE CompSName = 'NEW'")).toString(),
             QStringLiteral("New Company"));
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM COMPFY WHERE CompSName = 'NEW' AND FYID = ?"), {id}).toInt(), 1);
}

// Scripting must go by what the database contains and not just by the object list, or objects
// added later would be missing from each year made from this one.
void TstCompanies::snapshotScriptsEveryTableAndView()
{
    create(details());
    {
        // A table and a view a patch added: the object list names neither.
        ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB1")));
        DbAdmin::executeDdl(y.conn(), QStringLiteral("CREATE TABLE PatchTab (PtID int, PtName nvarchar(20));"
                                                     "CREATE VIEW PatchView AS SELECT PtName FROM PatchTab"));
    }
    QVERIFY(SQLScripter::Script(QStringLiteral("DB1")));
    {
        ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB1")));
        // Ordering by QType puts the table (T) before the view (V), so the two rows can be checked
        // in a fixed order.
        QSqlQuery q = y->exec(QStringLiteral("SELECT QType, Qry FROM TABS WHERE Name IN ('PatchTab', 'PatchView') ORDER BY QType"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("T"));
        QVERIFY(q.value(1).toString().contains(QStringLiteral("PtName"), Qt::CaseInsensitive));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("V"));
    }
    // A year made from this one has them.
    YearDetails next = details(QStringLiteral("ABC"), 2027);
    next.templateEntry = YearEntry(QDate(2026, 4, 1), QDate(2027, 3, 31), 1);
    const qint32 id = create(next);
    ScopedConnection y(env_->admin().connectionTo(QStringLiteral("DB") + QString::number(id)));
    // Writing to the table and reading through the view shows that both exist in the new year and
    // that the view is bound to the copied table.
    y->exec(QStringLiteral("INSERT INTO PatchTab (PtID, PtName) VALUES (1, 'x')"));
    QCOMPARE(y->scalar(QStringLiteral("SELECT PtName FROM PatchView")).toString(), QStringLiteral("x"));
}

// Two children race for the same 150 names. Each prints the numbers it won; if the two lists add
// up to 150 and share none, every name was made by exactly one of them.
void TstCompanies::sqliteYearFileIsClaimedOnce()
{
    if (test::backend() != Backend::SQLite) QSKIP("the server creates a database whole or not at all");
    // Two processes create the same databases at once: each is made by one.
    QProcess* a = startChild(QStringLiteral("--create-databases"), this);
    QProcess* b = startChild(QStringLiteral("--create-databases"), this);
    QVERIFY(a->waitForStarted() && b->waitForStarted());
    QFile go(QDir(env_->home()).filePath(QStringLiteral("go")));
    // The children poll for this file and start creating when it appears. Making it after both
    // processes have started lets them begin nearly together, which is what makes collisions
    // likely.
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();
    QVERIFY(a->waitForFinished(120000) && b->waitForFinished(120000));
    QCOMPARE(a->exitCode(), 0);
    QCOMPARE(b->exitCode(), 0);
    const QStringList first = QString::fromLatin1(a->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList second = QString::fromLatin1(b->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(first.size() + second.size(), 150);
    for (const QString& i : first) QVERIFY2(!second.contains(i), qPrintable(i));
}

void TstCompanies::damagedShippedFileIsRebuilt_data()
{
    QTest::addColumn<bool>("bridge");
    QTest::addColumn<QString>("table");
    QTest::newRow("Standard.tmpl") << false << QStringLiteral("TABS");
    QTest::newRow("Oviks.DAT") << true << QStringLiteral("Table1");
}

// Damages one page in the middle of a shipped SQLite file and expects installShippedFiles() to
// notice and replace it. As the start of the file is left alone, a test that merely looks there
// would take the file for sound.
void TstCompanies::damagedShippedFileIsRebuilt()
{
    QFETCH(bool, bridge);
    QFETCH(QString, table);
    const QString path = bridge ? YearTemplate::bridgeFile() : YearTemplate::templateFile(YearTemplate::StandardName);
    // SQLite's own consistency test, which answers "ok" when it finds nothing wrong; otherwise the
    // first problem it reports comes back.
    auto check = [&] {
        ScopedConnection c(ConnectionSpec::sqliteFile(path, true));
        return c->scalar(QStringLiteral("PRAGMA quick_check")).toString();
    };
    qint64 page = 0, root = 0;
    {
        ScopedConnection c(ConnectionSpec::sqliteFile(path, true));
        page = c->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        root = c->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table}).toLongLong();
    }
    // Page 1 holds the file header and the schema table, and a root of 0 would mean the table was
    // not found. Either would spoil the purpose of the damage below.
    QVERIFY(root > 1);
    {
        // One page of the table overwritten; the header and the stamp stay.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1, so page n begins at (n - 1) times the page size: with pages
        // of 4096 bytes, page 5 begins at byte 16384.
        QVERIFY(f.seek((root - 1) * page));
        f.write(QByteArray(page, '\x5a'));
    }
    // The block above has closed the file by now, so the damage is on disk. This check makes sure
    // it really counts as damage, or the repair would pass without having done anything.
    QVERIFY(check() != u"ok");
    YearTemplate::installShippedFiles();
    QCOMPARE(check(), QStringLiteral("ok"));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt Test's own options begin with a single dash, so a double one can mark a child's mode. It
    // is looked at before the test object exists, so a child never runs the cases and cannot start
    // children of its own.
    if (argc > 1 && QByteArray(argv[1]).startsWith("--")) return childMain(QString::fromLatin1(argv[1]));
    QTEST_SET_MAIN_SOURCE_PATH
    TstCompanies tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_companies.moc"
