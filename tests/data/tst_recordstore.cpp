/*
 * Checks how modData writes, deletes and numbers records, against a company database that init()
 * builds afresh. Its TAB_Items table holds one nearly blank row, and nine catalogue rows give its
 * fields their types. The tests write through modData, then read back with plain SQL, so a result
 * does not depend on the code under test. Errors shown to the user arrive as boxes in the
 * environment's sink, and counting them tells a reported failure from a silent one. The later
 * tests follow a new record from its reserved id through its lock to the dialog, and check that
 * both are given back.
 */
#include "CatalogueBuilder.h"
#include "Conversions.h"
#include "Locks.h"
#include "Paths.h"
#include "RecordStore.h"
#include "RunState.h"
#include "TestEnv.h"
#include "Transaction.h"

#include <QtTest>
#include <optional>

using namespace ovik;

class TstRecordStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void storesByFieldType_data();
    void storesByFieldType();
    void firstWriteCreatesTheRow();
    void failureIsReportedAndTheCallerGoesOn();
    void failureInsideASaveRollsItAllBack();
    void catalogueChangesAreSeen_data();
    void catalogueChangesAreSeen();
    void namesCannotCarrySql();
    void deletesRecords();
    void savesAWholeRecord_data();
    void savesAWholeRecord();
    void declaredLengthsAreKept_data();
    void declaredLengthsAreKept();
    void newIds();
    void failedGiveBackIsLoggedWhereTheGuardSays_data();
    void failedGiveBackIsLoggedWhereTheGuardSays();
    void newMasterOpensItsDialogUnderLock();
    void newMasterRefusedWhenTheRecordIsHeld();
    void newMasterErrors();

private:
    // Table and column names cannot be bound as parameters, so they are joined into the text, and
    // only the id is bound. A missing row gives an invalid QVariant, while a NULL column gives a
    // valid one that is null. An invalid QVariant is null too, so a test that must prove the row
    // is absent asks isValid().
    QVariant stored(const QString& field, qint64 id = 1, const QString& table = QStringLiteral("Items"))
    {
        return c_.scalar(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM TAB_") + table +
                             QStringLiteral(" WHERE TabSrNo=?"),
                         {id});
    }
    // Sends the same change down either write path, so one test body can hold both to the same
    // rules. Both address row 1, which init() has inserted; the false given to SaveRecord means
    // the record must already exist.
    bool save(bool wholeRecord, const QString& field, const QString& value)
    {
        if (wholeRecord) return modData::SaveRecord(c_, QStringLiteral("Items"), 1, {{field, value}}, false);
        return modData::AddFldVal(QStringLiteral("Items"), 1, field, value);
    }
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    // Optional because the builder needs an open connection, which exists only once init() has
    // run; emplace() then replaces the builder of the test before.
    std::optional<test::CatalogueBuilder> cat_;
};

// Qt Test calls this before each test function and again before each data row, so no row sees what
// another wrote. The order matters: the environment opens the connection, the builder works on
// that connection, and the table must exist before its row is inserted.
void TstRecordStore::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    cat_.emplace(c_);
    // Flag, Lower and Untyped are ordinary text columns that could hold the values the tests send.
    // When they stay NULL, the cause is therefore the catalogue type given below, not the column.
    cat_->recordTable(
        QStringLiteral("Items"),
        {"ItemName nvarchar(50)", "Secret nvarchar(50)", "Made datetime", "Rate money", "Qty decimal(18,4)", "Units int",
         "Flag nvarchar(5)", "Lower nvarchar(50)", "Untyped nvarchar(50)"});
    cat_->field({.id = 1, .tab = "Items", .name = QStringLiteral("ItemName"), .type = QStringLiteral("TEXT")});
    cat_->field({.id = 2, .tab = "Items", .name = QStringLiteral("Secret"), .type = QStringLiteral("PWD")});
    cat_->field({.id = 3, .tab = "Items", .name = QStringLiteral("Made"), .type = QStringLiteral("DATE")});
    cat_->field({.id = 4, .tab = "Items", .name = QStringLiteral("Rate"), .type = QStringLiteral("MONEY")});
    cat_->field({.id = 5, .tab = "Items", .name = QStringLiteral("Qty"), .type = QStringLiteral("DECIMAL")});
    cat_->field({.id = 6, .tab = "Items", .name = QStringLiteral("Units"), .type = QStringLiteral("INT")});
    cat_->field({.id = 7, .tab = "Items", .name = QStringLiteral("Flag"), .type = QStringLiteral("Y/N")});
    cat_->field({.id = 8, .tab = "Items", .name = QStringLiteral("Lower"), .type = QStringLiteral("text")});
    // A null variant of type QString puts NULL into the type column, which is a different case
    // from an empty or unknown type name.
    cat_->field({.id = 9, .tab = "Items", .name = QStringLiteral("Untyped"), .type = QVariant(QMetaType::fromType<QString>())});
    // Only the key is given, so the fields listed above start as NULL. That is what lets a later
    // isNull() mean that nothing was written.
    c_.exec(QStringLiteral("INSERT INTO TAB_Items (TabSrNo) VALUES (1)"));
    // The lock that NewMaster takes is looked up under this user name further down, so the two
    // must agree.
    modData::SetStstUser(QStringLiteral("Asha"), 1);
}

void TstRecordStore::cleanup()
{
    // The opener is set through a free function and outlives the test that set it. The lambdas of
    // some tests capture locals by reference, which are gone by now, so it has to be emptied
    // before anything can call it again.
    modData::setNewMasterOpener({});
    env_.reset();
}

void TstRecordStore::storesByFieldType_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("expected");  // invalid: not written (stays NULL)
    QTest::newRow("text with apostrophe") << "ItemName" << "Ravi's \"best\" soap" << QVariant(QStringLiteral("Ravi's \"best\" soap"));
    // QVariant(QString()) is valid although its string is null, so this row takes the text
    // comparison and not the "not written" branch. A null QString equals an empty one, so an empty
    // string and NULL in the column both pass.
    QTest::newRow("empty text") << "ItemName" << "" << QVariant(QString());
    QTest::newRow("password") << "Secret" << "p'w" << QVariant(QStringLiteral("p'w"));
    QTest::newRow("screen date") << "Made" << "01-Apr-2026" << QVariant(QDate(2026, 4, 1));
    QTest::newRow("ISO date") << "Made" << "2026-04-01" << QVariant(QDate(2026, 4, 1));
    // The commas are dropped wherever they stand, here in lakh grouping: 12,34,567.125 becomes
    // 1234567.125.
    QTest::newRow("grouped money") << "Rate" << "12,34,567.125" << QVariant(QStringLiteral("1234567.125"));
    // The fifth decimal rounds the fourth up: 1.23456 gives 1.2346, where cutting would give
    // 1.2345.
    QTest::newRow("money keeps four decimals") << "Rate" << "1.23456" << QVariant(QStringLiteral("1.2346"));
    // The leading number counts and the rest is ignored, so 12abc gives 12. With no number at all,
    // as in the next row, the field gets 0 and not NULL.
    QTest::newRow("decimal of text") << "Qty" << "12abc" << QVariant(QStringLiteral("12"));
    QTest::newRow("decimal of nothing") << "Qty" << "" << QVariant(QStringLiteral("0"));
    // The fraction is cut towards zero. Rounding or taking the floor of -12.9 would give -13.
    QTest::newRow("int takes the whole part") << "Units" << "-12.9" << QVariant(QStringLiteral("-12"));
    QTest::newRow("other type not stored") << "Flag" << "Y" << QVariant();
    // The catalogue says "text" for this field, and only "TEXT" is a stored type; the write is
    // skipped without a box.
    QTest::newRow("type compared exactly") << "Lower" << "x" << QVariant();
    QTest::newRow("NULL type not stored") << "Untyped" << "x" << QVariant();
    QTest::newRow("no FIELDS row") << "ItemName2" << "x" << QVariant();
}

void TstRecordStore::storesByFieldType()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QVariant, expected);
    modData::AddFldVal(QStringLiteral("Items"), 1, field, value, false);
    // Holds for the skipped fields too: a type that is not stored, or a field without a catalogue
    // row, is passed over in silence and is not an error.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // The table has no such column, so reading it back would itself fail; for this row the absence
    // of a box is the whole check.
    if (field == u"ItemName2") return;
    const QVariant got = stored(field);
    // Dates are compared as dates and numbers as Decimal, so the form in which a driver returns
    // them, such as trailing zeros in a decimal(18,4), does not decide the result. Text is
    // compared exactly.
    if (!expected.isValid()) QVERIFY2(got.isNull(), qPrintable(got.toString()));
    else if (expected.typeId() == QMetaType::QDate) QCOMPARE(modData::DateFromDb(got), expected.toDate());
    else if (field == u"ItemName" || field == u"Secret") QCOMPARE(got.toString(), expected.toString());
    else QCOMPARE(Decimal::fromVariant(got), Decimal::fromVariant(expected));
}

void TstRecordStore::firstWriteCreatesTheRow()
{
    // An edit of a record that is not there (another user deleted it) is refused.
    QVERIFY(!modData::AddFldVal(QStringLiteral("Items"), 2, QStringLiteral("ItemName"), QStringLiteral("no row"), false));
    // Refusing is not enough: the write must not have inserted row 2 on the way either, so the key
    // itself is looked for.
    QVERIFY(!stored(QStringLiteral("TabSrNo"), 2).isValid());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].text.endsWith(QStringLiteral("This record no longer exists.")));
    env_->sink().clear();
    // With true as the last argument a missing row is created. The second call passes true again
    // and must find the row the first one made, hence the count of 1 below.
    modData::AddFldVal(QStringLiteral("Items"), 2, QStringLiteral("ItemName"), QStringLiteral("Soap"), true);
    modData::AddFldVal(QStringLiteral("Items"), 2, QStringLiteral("Units"), QStringLiteral("3"), true);
    QCOMPARE(stored(QStringLiteral("ItemName"), 2).toString(), QStringLiteral("Soap"));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Items WHERE TabSrNo=2")).toInt(), 1);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Outside a transaction each field write stands alone: a failed one shows its box and returns, and
// the next is still carried out.
void TstRecordStore::failureIsReportedAndTheCallerGoesOn()
{
    // A catalogue row whose column the table lacks.
    cat_->field({.id = 20, .tab = "Items", .name = "Missing", .type = "TEXT"});
    modData::InvalidateFieldCache();
    modData::AddFldVal(QStringLiteral("Items"), 1, QStringLiteral("Missing"), QStringLiteral("x"));
    // February has no 31st, so the date cannot be read. Together with the missing column this
    // makes the two boxes expected below, and the third write goes through.
    modData::AddFldVal(QStringLiteral("Items"), 1, QStringLiteral("Made"), QStringLiteral("31-Feb-2026"));
    modData::AddFldVal(QStringLiteral("Items"), 1, QStringLiteral("ItemName"), QStringLiteral("after"));
    QCOMPARE(env_->sink().boxes.size(), 2);
    QCOMPARE(stored(QStringLiteral("ItemName")).toString(), QStringLiteral("after"));
}

// Inside a transaction the rule changes: one failed field makes the whole save fail, because a
// record with some of its fields lost must not be committed.
void TstRecordStore::failureInsideASaveRollsItAllBack()
{
    cat_->field({.id = 20, .tab = "Items", .name = "Missing", .type = "TEXT"});
    bool refused = false;
    try {
        TransactionScope tx(c_);
        // This write succeeds and creates row 5, so there is something to undo when the next one
        // fails.
        modData::AddFldVal(QStringLiteral("Items"), 5, QStringLiteral("ItemName"), QStringLiteral("new item"), true);
        modData::AddFldVal(QStringLiteral("Items"), 5, QStringLiteral("Missing"), QStringLiteral("x"));
        modData::AddFldVal(QStringLiteral("Items"), 5, QStringLiteral("Units"), QStringLiteral("4"));
        tx.commit();
    } catch (const OvikException& e) {
        // By the time this runs, unwinding has already destroyed tx, so its changes are settled
        // before the count below is read. An error with another number leaves refused false and
        // fails the test.
        refused = e.info().number == err::PartialSave;
    }
    QVERIFY(refused);
    QCOMPARE(env_->sink().boxes.size(), 1);  // one report, not one per field
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Items WHERE TabSrNo=5")).toInt(), 0);
}

void TstRecordStore::catalogueChangesAreSeen_data()
{
    QTest::addColumn<bool>("wholeRecord");
    QTest::newRow("field by field") << false;
    QTest::newRow("whole record") << true;
}

void TstRecordStore::catalogueChangesAreSeen()
{
    QFETCH(bool, wholeRecord);
    // Y/N is not a stored type, so this leaves NULL. It also has the field looked up once under
    // its old type, which makes the change of type below a real test of the invalidation.
    save(wholeRecord, QStringLiteral("Flag"), QStringLiteral("Y"));
    QVERIFY(stored(QStringLiteral("Flag")).isNull());
    // The type is changed by plain SQL, which modData cannot notice, so the cache has to be
    // dropped by hand before the second save.
    c_.exec(QStringLiteral("UPDATE FIELDS SET fldType='TEXT' WHERE fldName='Flag'"));
    modData::InvalidateFieldCache();
    save(wholeRecord, QStringLiteral("Flag"), QStringLiteral("Y"));
    QCOMPARE(stored(QStringLiteral("Flag")).toString(), QStringLiteral("Y"));
    // A field added later is found without being told.
    DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE TAB_Items ADD Extra nvarchar(20)"));
    // The catalogue row says "items" and "EXTRA" while the save asks for "Items" and "Extra":
    // names are matched without regard to case.
    cat_->field({.id = 21, .tab = "items", .name = "EXTRA", .type = "TEXT"});
    save(wholeRecord, QStringLiteral("Extra"), QStringLiteral("late"));
    QCOMPARE(stored(QStringLiteral("Extra")).toString(), QStringLiteral("late"));
}

// Table and field names end up in the statement text, so they must be checked before use. Joined
// in unchecked, the first name would set ItemName to 'x' and turn the rest of the statement, its
// WHERE included, into a comment. Unlike an unknown but well-formed field, which is skipped
// silently, a malformed name is reported with a box.
void TstRecordStore::namesCannotCarrySql()
{
    modData::AddFldVal(QStringLiteral("Items SET ItemName='x' --"), 1, QStringLiteral("ItemName"), QStringLiteral("v"));
    modData::AddFldVal(QStringLiteral("Items"), 1, QStringLiteral("ItemName=1;"), QStringLiteral("v"));
    QCOMPARE(env_->sink().boxes.size(), 2);
    QVERIFY(stored(QStringLiteral("ItemName")).isNull());
}

void TstRecordStore::deletesRecords()
{
    QVERIFY(modData::DeleteFldVal(QStringLiteral("Items"), 1));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Items")).toInt(), 0);
    // A table that does not exist gives false and one box, not an exception the caller would have
    // to catch.
    QVERIFY(!modData::DeleteFldVal(QStringLiteral("NoSuchTable"), 1));
    QCOMPARE(env_->sink().boxes.size(), 1);
}

void TstRecordStore::savesAWholeRecord_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("keyed by TabSrNo") << QStringLiteral("Items");
    QTest::newRow("without a key") << QStringLiteral("Loose");
}

// Takes one record through its life: saved as new, refused as a duplicate, updated, and refused
// once deleted. It does so on a table with a declared key and on one without. In the second the
// database accepts duplicate numbers, so the refusal has to come from SaveRecord.
void TstRecordStore::savesAWholeRecord()
{
    QFETCH(QString, table);
    if (table == u"Loose") {
        // A table of an older year, made before the key was declared.
        DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Loose (TabSrNo int NOT NULL, ItemName nvarchar(50), "
                                               "Made datetime, Rate money, Units int, Flag nvarchar(5))"));
        // Counts up before use, giving ids 31 to 35, clear of the ids 1 to 9 that init() has used.
        int id = 30;
        for (const auto& [name, type] : QList<QPair<QString, QString>>{{"ItemName", "TEXT"}, {"Made", "DATE"},
                                                                       {"Rate", "MONEY"}, {"Units", "INT"}, {"Flag", "Y/N"}})
            cat_->field({.id = ++id, .tab = "Loose", .name = name, .type = type});
    }
    // The last two entries cannot be stored. They are left out without a box and without failing
    // the record, just as in a field by field write.
    const QList<QPair<QString, QString>> fields{{QStringLiteral("ItemName"), QStringLiteral("D'Souza Soap")},
                                                {QStringLiteral("Rate"), QStringLiteral("1,250.50")},
                                                {QStringLiteral("Units"), QStringLiteral("3")},
                                                {QStringLiteral("Made"), QStringLiteral("01-Apr-2026")},
                                                {QStringLiteral("Flag"), QStringLiteral("Y")},  // not a stored type
                                                {QStringLiteral("Nowhere"), QStringLiteral("x")}};  // no FIELDS row
    QVERIFY(modData::SaveRecord(c_, table, 7, fields, true));
    QCOMPARE(stored(QStringLiteral("ItemName"), 7, table).toString(), QStringLiteral("D'Souza Soap"));
    QCOMPARE(Decimal::fromVariant(stored(QStringLiteral("Rate"), 7, table)), Decimal::parse(QStringLiteral("1250.5")));
    QCOMPARE(stored(QStringLiteral("Units"), 7, table).toInt(), 3);
    QCOMPARE(stored(QStringLiteral("Made"), 7, table).toDate(), QDate(2026, 4, 1));
    QVERIFY(stored(QStringLiteral("Flag"), 7, table).isNull());
    QVERIFY(env_->sink().boxes.isEmpty());

    // A second new record under the same number is refused, never written over.
    QVERIFY(!modData::SaveRecord(c_, table, 7, {{QStringLiteral("ItemName"), QStringLiteral("other")}}, true));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("The record number 7 is already used."));
    QCOMPARE(env_->sink().boxes[0].title, AppTitle);
    QCOMPARE(stored(QStringLiteral("ItemName"), 7, table).toString(), QStringLiteral("D'Souza Soap"));
    // Reading one value back could hide a second row with the same number, which the table without
    // a key would accept, so the rows are counted.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_") + table + QStringLiteral(" WHERE TabSrNo = 7")).toInt(), 1);

    // An update touches only the fields it is given: Units becomes 9 and ItemName keeps its text.
    QVERIFY(modData::SaveRecord(c_, table, 7, {{QStringLiteral("Units"), QStringLiteral("9")}}, false));
    QCOMPARE(stored(QStringLiteral("Units"), 7, table).toInt(), 9);
    QCOMPARE(stored(QStringLiteral("ItemName"), 7, table).toString(), QStringLiteral("D'Souza Soap"));

    // Deleted by another user while open.
    c_.exec(QStringLiteral("DELETE FROM TAB_") + table + QStringLiteral(" WHERE TabSrNo = 7"));
    env_->sink().clear();
    // The update finds no row to change. It has to report that and must not bring the deleted
    // record back, which the last check confirms.
    QVERIFY(!modData::SaveRecord(c_, table, 7, {{QStringLiteral("Units"), QStringLiteral("9")}}, false));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].text.endsWith(QStringLiteral("This record no longer exists.")));
    QVERIFY(!stored(QStringLiteral("TabSrNo"), 7, table).isValid());
}

void TstRecordStore::declaredLengthsAreKept_data()
{
    QTest::addColumn<bool>("wholeRecord");
    QTest::newRow("field by field") << false;
    QTest::newRow("whole record") << true;
}

void TstRecordStore::declaredLengthsAreKept()
{
    QFETCH(bool, wholeRecord);
    // The column itself holds 50 characters, so a result of five can only come from the length in
    // the catalogue.
    c_.exec(QStringLiteral("UPDATE FIELDS SET FldLength = 5 WHERE fldName = 'ItemName'"));
    modData::InvalidateFieldCache();
    // Two million characters would never fit the column, so the save succeeds only if the text is
    // cut before it is sent.
    const QString longText = QString(2000000, u'x');
    if (wholeRecord)
        QVERIFY(modData::SaveRecord(c_, QStringLiteral("Items"), 1, {{QStringLiteral("ItemName"), longText}}, false));
    else
        QVERIFY(modData::AddFldVal(QStringLiteral("Items"), 1, QStringLiteral("ItemName"), longText));
    // Cut as the field grid cuts what it shows.
    QCOMPARE(stored(QStringLiteral("ItemName")).toString(), QStringLiteral("xxxxx"));
    // The column itself keeps its declared length on a server that can.
    if (c_.backend() != Backend::PostgreSQL) return;
    bool refused = false;
    try {
        // Goes to the server directly, past the cutting in modData: 7 characters into a column
        // declared with 5 must raise an error and not be shortened silently.
        c_.exec(QStringLiteral("UPDATE TAB_Items SET Flag = ? WHERE TabSrNo = 1"), {QStringLiteral("toolong")});
    } catch (const OvikException&) {
        refused = true;
    }
    QVERIFY(refused);
    // And still compares without regard to case.
    c_.exec(QStringLiteral("UPDATE TAB_Items SET Flag = 'Yes' WHERE TabSrNo = 1"));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Items WHERE Flag = 'YES'")).toInt(), 1);
}

void TstRecordStore::newIds()
{
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Widgets (TabSrNo int NOT NULL)"));
    // An empty table starts at 1. TAB_Items already holds row 1, so its next id is 2.
    QCOMPARE(modData::NextId(c_, QStringLiteral("TAB_Widgets")), 1);
    QCOMPARE(modData::NextId(c_, QStringLiteral("TAB_Items")), 2);
    // A reservation counts like a saved row for whoever asks next. The highest row is 1, so Asha
    // gets 2, and Ravi gets 3 although nothing has been saved yet.
    const qint64 a = modData::ReserveId(c_, QStringLiteral("TAB_Items"), QStringLiteral("Asha"));
    const qint64 b = modData::ReserveId(c_, QStringLiteral("TAB_Items"), QStringLiteral("Ravi"));
    QCOMPARE(a, 2);
    QCOMPARE(b, 3);
    // A record saved under its reserved id keeps the next one apart.
    c_.exec(QStringLiteral("INSERT INTO TAB_Items (TabSrNo) VALUES (2)"));
    // Row 2 is now saved and its reservation gone, but 3 is still held for Ravi, so the next id is
    // 4. Once 3 and 4 are released as well, the highest number in use is the saved 2, and 3 is
    // handed out again.
    modData::ReleaseId(c_, QStringLiteral("TAB_Items"), a);
    QCOMPARE(modData::ReserveId(c_, QStringLiteral("TAB_Items"), QStringLiteral("Asha")), 4);
    modData::ReleaseId(c_, QStringLiteral("TAB_Items"), b);
    modData::ReleaseId(c_, QStringLiteral("TAB_Items"), 4);
    QCOMPARE(modData::ReserveId(c_, QStringLiteral("TAB_Items"), QStringLiteral("Asha")), 3);
}

void TstRecordStore::failedGiveBackIsLoggedWhereTheGuardSays_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("method");
    QTest::newRow("the guard's own") << QString() << "modData.ReleaseId";
    QTest::newRow("the window's") << "frmPrcCats.cmdNew_Click" << "frmPrcCats.cmdNew_Click";
}

// The give-back fails with the reservations' table away: logged, no box,
// and the id stays reserved.
void TstRecordStore::failedGiveBackIsLoggedWhereTheGuardSays()
{
    QFETCH(QString, location);
    QFETCH(QString, method);
    qint64 id = 0;
    {
        // The guard reserves an id when it is made and gives it back when the block ends. An
        // exception leaving a destructor would normally end the program, so a failure there can
        // only be logged.
        const modData::ReservedId reserved(c_, QStringLiteral("TAB_Items"), QStringLiteral("Asha"), QStringLiteral("TabSrNo"),
                                           location);
        id = reserved.id();
        // Renamed while the guard is alive, so the reservation succeeds and only the give-back
        // meets a missing table. The name is restored after the block so that the row left behind
        // can be counted.
        DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE IDRESERVE RENAME TO IDRESERVE_AWAY"));
    }
    DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE IDRESERVE_AWAY RENAME TO IDRESERVE"));
    QFile f(Paths::errorLogPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    QCOMPARE(log.count(QStringLiteral("Method      : ")), 1);
    // The line break is part of the text searched for, so a longer method name that merely begins
    // the same way does not match.
    QVERIFY2(log.contains(QStringLiteral("Method      : ") + method + u'\n'), qPrintable(log));
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE WHERE TabName='TAB_Items' AND TabSrNo=?"), {id}).toInt(), 1);
}

void TstRecordStore::newMasterOpensItsDialogUnderLock()
{
    cat_->master({.lstName = "Items", .table = "Items", .caption = "Items", .index = 5});
    QString seenList;
    qint64 seenId = 0;
    int locksDuring = 0;
    // Stands in for the dialog and looks at the database from inside the call, the only moment
    // when the lock can be seen. It runs before NewMaster returns, so capturing locals by
    // reference is sound.
    modData::setNewMasterOpener([&](const QString& lst, qint64 id) {
        seenList = lst;
        seenId = id;
        locksDuring = c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE UserName='Asha' AND TabName='Items' "
                                               "AND TabSrNo=?"),
                                {id})
                          .toInt();
        // Saves as the dialog would. The id is only reserved and has no row yet, so the write must
        // be allowed to create it.
        modData::AddFldVal(QStringLiteral("Items"), id, QStringLiteral("ItemName"), QStringLiteral("Added"), true);
    });
    QVERIFY(modData::NewMaster(QStringLiteral("items")));
    // The opener receives the name as the caller wrote it, not as the catalogue spells it, while
    // the lock is filed under the table's name.
    QCOMPARE(seenList, QStringLiteral("items"));
    QCOMPARE(seenId, 2);
    QCOMPARE(locksDuring, 1);
    QCOMPARE(stored(QStringLiteral("ItemName"), 2).toString(), QStringLiteral("Added"));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
}

void TstRecordStore::newMasterRefusedWhenTheRecordIsHeld()
{
    cat_->master({.lstName = "Items", .table = "Items"});
    // Row 1 exists, so NewMaster will come up with id 2; the lock is placed on that number before
    // the call.
    c_.exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime) VALUES ('Ravi', 'Items', 2, '01-Apr-2026#10:15:00')"));
    bool opened = false;
    modData::setNewMasterOpener([&](const QString&, qint64) { opened = true; });
    QVERIFY(!modData::NewMaster(QStringLiteral("Items")));
    QVERIFY(!opened);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Record Locked."));
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("Ravi is using this record. \n Lock Time = 01/04/2026 10:15."));
    // The id was reserved before the lock was refused, so the refusal has to give it back as well.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
}

void TstRecordStore::newMasterErrors()
{
    // An opener is set so that the failure comes from the unknown list name and not from having no
    // dialog to open.
    modData::setNewMasterOpener([](const QString&, qint64) {});
    QVERIFY(!modData::NewMaster(QStringLiteral("Nothing")));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].text.contains(QStringLiteral("\"Nothing\"")));
    // A dialog that fails gives back its lock and its id.
    cat_->master({.lstName = "Items", .table = "Items"});
    // The exception leaves the opener and ends inside NewMaster, which turns it into a box and a
    // false result. The sink is not cleared in between, so the count below is 2.
    modData::setNewMasterOpener([](const QString&, qint64) {
        Raise(err::InvalidUse, QStringLiteral("dlgItem"), QStringLiteral("broken dialog"));
    });
    QVERIFY(!modData::NewMaster(QStringLiteral("Items")));
    QCOMPARE(env_->sink().boxes.size(), 2);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
}

QTEST_GUILESS_MAIN(TstRecordStore)
#include "tst_recordstore.moc"
