/*
 * Checks the report tables of one company year that initTestCase creates and every test then
 * reaches through the shared connection c_. Some tests only read, comparing declared columns and
 * seeded rows with literal lists; the others write, then look at the ids handed out, the refusals
 * or the values read back. Most writing happens in a transaction scope left without commit, so a
 * data row leaves nothing for the next. The duplicate-key test commits its fixture, and cleanup
 * deletes it. The tests that count seeded rows depend on that discipline, because a stray
 * catalogue row would change their totals.
 */
#include "CompanyConnection.h"
#include "FinancialYears.h"
#include "NewCompanyYear.h"
#include "ReportIds.h"
#include "RunState.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "YearTemplate.h"

#include <QtTest>

using namespace ovik;

// The report tables of a year made as New Company makes it: their columns
// and keys, the rows it starts with, and the ids new reports take.
class TstReportTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void tablesHaveTheirColumns_data();
    void tablesHaveTheirColumns();
    void newYearHoldsTheCompiledReports();
    void newYearHoldsTheQuickLookAndTextFields();
    void nextFreeBlock_data();
    void nextFreeBlock();
    void nextParamId();
    void duplicateKeyIsRefusedAndNothingIsWritten_data();
    void duplicateKeyIsRefusedAndNothingIsWritten();
    void longColumnsRoundTrip_data();
    void longColumnsRoundTrip();

private:
    // Set only once the year exists, and let go explicitly in cleanupTestCase. Members are
    // destroyed in reverse order of declaration, so left to the destructor env_ would go before
    // this handle.
    DbConn c_;
    std::unique_ptr<test::TestEnv> env_;
};

void TstReportTables::initTestCase()
{
    // The environment comes first, because making the year and collecting its message boxes both
    // happen inside it.
    env_ = std::make_unique<test::TestEnv>();
    QVERIFY(test::newCompanyYear(QStringLiteral("RT"), QStringLiteral("Ravi's Traders")));
    // Making the year must raise no message box. value(0) gives a default element on an empty
    // list, so the failure text can be built even when there is no box.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    c_ = cnCompany();
}

void TstReportTables::cleanupTestCase()
{
    // The connection handle is dropped before the environment it was opened in is torn down;
    // swapping these two lines would leave c_ holding a connection into an environment that is
    // gone.
    c_ = DbConn();
    env_.reset();
}

void TstReportTables::tablesHaveTheirColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    // The table name doubles as the data row's name, so a failure names the table it is about.
    auto table = [](const char* name, const char* columns) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(columns);
    };
    // Each list is the whole table in declared order, written as name, blank, type and joined by a
    // comma and a blank. Adding, moving or retyping a column in the schema means changing the same
    // place here.
    table("RPTMST", "RPTID int, RptCaption nvarchar(100), Category nvarchar(20), CallFrom nvarchar(5), "
                    "IsVisible bit, DefParam nvarchar(1000), CFPath nvarchar(255), TFPath nvarchar(255), "
                    "RptName nvarchar(100), GridSource ntext, QGSource ntext, RptType int, RptOption int");
    table("RPTLinks", "RPTID int, FormName nvarchar(50), LinkString nvarchar(50)");
    table("RPTQryAR", "RptID int, FldID int, FldGroup nvarchar(50), TableName nvarchar(100), "
                      "FLDName nvarchar(100), FLDCaption nvarchar(100), OrderBy int, IsVisible bit, "
                      "FromTab ntext, Where1 ntext, Where2 ntext, Formula ntext");
    table("RPTPRMs", "ParamID int, RptID int, ParamType nvarchar(1), PrmSrNo int, ParamName nvarchar(50), "
                     "Caption nvarchar(100), DataType nvarchar(20), Length int, Scale int, QSource ntext, "
                     "MultiVals bit, IsVisible bit, IsRequired bit");
    table("RPTFLDsAR", "RptID int, FLDID int, FLDType nvarchar(20), FLDSrNo int, FLDName nvarchar(100), "
                       "GroupName nvarchar(100), LinkRptID int");
    table("RPTFLDPropsAR", "RPTID int, FLDID int, FLDProp nvarchar(50), FLDPropVal ntext");
    table("RPTFldImgAR", "RPTID int, FLDID int, FLDProp nvarchar(50), FLDPropVal image, PictureSize int");
    table("RPTFLDsTFDef", "ReportType nvarchar(20), Section nvarchar(20), FLDName nvarchar(100)");
    table("FOLDMST", "FolderName nvarchar(20), Enabled int, Srno int, MenuCaption nvarchar(100), "
                     "MenuType nvarchar(10), Query ntext, FormatString ntext");
}

void TstReportTables::tablesHaveTheirColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    QStringList have;
    // Builds the same "name type" text from what the database declares, for example "rptid int",
    // so one string comparison covers names, types, order and the number of columns.
    for (const auto& col : c_.dialect().declaredColumns(c_, table)) have << (col.name + u' ' + col.declared).toLower();
    QCOMPARE(have.join(QStringLiteral(", ")), columns.toLower());  // PostgreSQL folds names
}

void TstReportTables::newYearHoldsTheCompiledReports()
{
    QStringList rows;
    // The left join keeps a report that has no link row; its last two fields would then read as
    // empty text and fail the comparison instead of dropping the row. The null tests and the
    // lowest id keep other catalogue rows out of the list.
    QSqlQuery q = c_.exec(QStringLiteral(
        "SELECT m.RPTID, m.RptName, m.RptCaption, m.Category, m.CallFrom, m.IsVisible, m.CFPath, m.RptType, "
        "m.RptOption, l.FormName, l.LinkString FROM RPTMST m LEFT JOIN RPTLinks l ON l.RPTID = m.RPTID "
        "WHERE m.TFPath IS NULL AND m.GridSource IS NULL AND m.QGSource IS NULL AND m.RPTID >= ? ORDER BY m.RPTID"),
        {reports::FirstLibraryId});
    while (q.next()) {
        QStringList r;
        // The 11 matches the columns in the SELECT, from RPTID to LinkString. A column added there
        // needs a higher bound here, or it is silently left out of the joined text.
        for (int i = 0; i < 11; ++i) r << q.value(i).toString();
        rows << r.join(u'|');
    }
    // Thirteen rows, 211001 to 211013, in id order, so index 0 is 211001 and index 12 is 211013.
    // The samples below lean on that order.
    QCOMPARE(rows.size(), 13);
    // With the shipped statements, a print format for each of the 29 form
    // kinds and its own copy of each of its sub-reports: the lines for
    // every kind, and the charges (5 kinds), the terms (2), the cheques (8)
    // or the consumed and produced lines apart (the 3 stock kinds).
    constexpr int kFormats = 29 + 29 + 5 + 2 + 8 + 3;
    // kFormats adds up to 76, so the catalogue holds 16 + 76 = 92 rows. The link table stays at
    // 16, because the print formats add no rows there. The grants further down are counted by
    // distinct MenuNo, so a report granted more than once still counts once.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTMST")).toInt(), 16 + kFormats);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTLinks")).toInt(), 16);
    QCOMPARE(rows.value(0), QStringLiteral("211001|Customer List (Labels)|Customer List (Labels)|Customers|R|1|"
                                           "OvikRS211001|0|1|frmReports|Rpt211001"));
    QCOMPARE(rows.value(2), QStringLiteral("211003|Reciepts Statement|Reciepts Statement|Receivables|R|1|"
                                           "OvikRS211003|0|1|frmReports|Rpt211003"));
    // Indexes 4 and 12 sample the hidden reports: IsVisible is 0, the category is Other, and name
    // and caption are just "Report" with the id.
    QCOMPARE(rows.value(4), QStringLiteral("211005|Report 211005|Report 211005|Other|R|0|"
                                           "OvikRS211005|0|1|frmReports|Rpt211005"));
    QCOMPARE(rows.value(12), QStringLiteral("211013|Report 211013|Report 211013|Other|R|0|"
                                            "OvikRS211013|0|1|frmReports|Rpt211013"));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTMST WHERE IsVisible = 1 AND Category = ?"), {"Sales"})
                 .toInt(),
             4);
    // The one who made the year may run them (granted every row of the
    // catalogue, as before the print formats).
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(DISTINCT MenuNo) FROM MODUSRS WHERE MenuType = 5")).toInt(), 16 + kFormats);
}

void TstReportTables::newYearHoldsTheQuickLookAndTextFields()
{
    QStringList pages;
    QSqlQuery q = c_.exec(QStringLiteral(
        "SELECT FolderName, Enabled, Srno, MenuCaption, MenuType FROM FOLDMST ORDER BY FolderName, Srno"));
    while (q.next())
        pages << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString()}
                     .join(u'|');
    // Sorting by folder and then Srno makes the list fixed: four Customer pages, three Item pages
    // and four Supplier pages. In each folder the FIX page has Srno 1 and the RPT pages follow.
    QCOMPARE(pages, QStringList({"Customer|1|1|Summary Information|FIX", "Customer|1|2|Ledger|RPT", "Customer|1|3|Bills|RPT",
                                 "Customer|1|4|Outstanding|RPT", "Item|1|1|Summary Information|FIX", "Item|1|2|Sales|RPT",
                                 "Item|1|3|Purchases|RPT", "Supplier|1|1|Summary Information|FIX",
                                 "Supplier|1|2|Ledger|RPT", "Supplier|1|3|Bills|RPT", "Supplier|1|4|Outstanding|RPT"}));
    // The text template editor's own read.
    QStringList fields;
    QSqlQuery f = c_.exec(QStringLiteral("SELECT FLDName FROM RPTFLDsTFDef WHERE Section = ? AND ReportType = ? "
                                         "ORDER BY FLDName"),
                          {"HEADER", "INVOICE"});
    while (f.next()) fields << f.value(0).toString();
    QCOMPARE(fields, QStringList({"[PHSource].[Billing Address]", "[PHSource].[Document Date]",
                                  "[PHSource].[Full Document No]", "[PHSource].[Party Name]"}));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTFLDsTFDef WHERE ReportType = 'INVOICE'")).toInt(), 13);
    // There is no ReportType condition here, so footer fields of every report type take part, and
    // the ORDER BY decides which name is read.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT FLDName FROM RPTFLDsTFDef WHERE Section = 'FOOTER' ORDER BY FLDName"))
                 .toString(),
             QStringLiteral("[PFSource].[Amount In Words]"));
}

void TstReportTables::nextFreeBlock_data()
{
    // catalogue ids go into RPTMST, layouts ids into RPTFLDsAR, and the deleted ids are then taken
    // out of RPTMST again. count is how many ids in a row are wanted, and whenEmpty is the first
    // id to use when no id counts yet.
    QTest::addColumn<QList<int>>("catalogue");
    QTest::addColumn<QList<int>>("layouts");
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("whenEmpty");
    QTest::addColumn<int>("expected");  // 0: refused
    // The new year's compiled reports (211001...) are there in every row.
    QTest::newRow("empty") << QList<int>{} << QList<int>{} << QList<int>{} << 1 << 1 << 1;
    // With nothing stored, the block starts at whenEmpty: two ids from 9 means 9 and 10, and the
    // first of them is returned.
    QTest::newRow("empty, first 9") << QList<int>{} << QList<int>{} << QList<int>{} << 2 << 9 << 9;
    // The highest id of both tables decides: 7 in the layouts beats 5 in the catalogue, so the
    // block of three is 8 to 10. The free id 6 is passed over.
    QTest::newRow("catalogue 1-5, layout 7") << QList<int>{1, 2, 3, 4, 5} << QList<int>{7} << QList<int>{} << 3 << 1 << 8;
    QTest::newRow("grabbed layout only") << QList<int>{} << QList<int>{12} << QList<int>{} << 1 << 1 << 13;
    // A hole left by a deleted report is not filled: id 2 is free, yet the answer is 4, one past
    // the highest id still present.
    QTest::newRow("2 of 1-3 deleted") << QList<int>{1, 2, 3} << QList<int>{} << QList<int>{2} << 1 << 1 << 4;
    QTest::newRow("last free id") << QList<int>{189998} << QList<int>{} << QList<int>{} << 1 << 1 << 189999;
    // From 189998 a block of two would be 189999 and 190000. The second lies past the last allowed
    // id, so the whole block is refused, although the row above shows 189999 can be had alone.
    QTest::newRow("past 189999") << QList<int>{189998} << QList<int>{} << QList<int>{} << 2 << 1 << 0;
    // The shipped reports' block is never handed out, nor counted.
    // (The year's own shipped statements stand there too.)
    QTest::newRow("shipped reports aside") << QList<int>{195000, 199999} << QList<int>{190500} << QList<int>{} << 1 << 1 << 1;
    // Once an ordinary id exists, whenEmpty plays no part: 4 leads to 5. In the next row nothing
    // exists and whenEmpty itself lies in the shipped block, so numbering starts at 1.
    QTest::newRow("after a shipped report's id") << QList<int>{4} << QList<int>{} << QList<int>{} << 1 << 190001 << 5;
    QTest::newRow("empty, after a shipped report's id") << QList<int>{} << QList<int>{} << QList<int>{} << 1 << 190001 << 1;
}

void TstReportTables::nextFreeBlock()
{
    QFETCH(QList<int>, catalogue);
    QFETCH(QList<int>, layouts);
    QFETCH(QList<int>, deleted);
    QFETCH(int, count);
    QFETCH(int, whenEmpty);
    QFETCH(int, expected);
    // The scope also keeps data rows apart: without the rollback the ids of one row would raise
    // the highest id seen by the next.
    TransactionScope tx(c_);  // left without commit: rolled back
    for (int id : catalogue)
        c_.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, CFPath) VALUES (?, ?, ?)"),
                {id, QStringLiteral("R%1").arg(id), QString::number(id)});
    // A layout can be stored without a catalogue row, which is why ids are planted in this table
    // too. An id taken from the catalogue alone could land on an existing layout.
    for (int id : layouts)
        c_.exec(QStringLiteral("INSERT INTO RPTFLDsAR (RptID, FLDID, FLDType, FLDSrNo) VALUES (?, 0, 'Report', 1)"), {id});
    for (int id : deleted) c_.exec(QStringLiteral("DELETE FROM RPTMST WHERE RPTID = ?"), {id});
    // The refused case returns here, as the comparison below would call nextFreeBlock again and
    // let its exception escape.
    if (expected == 0) {
        QVERIFY_THROWS_EXCEPTION(OvikException, reports::nextFreeBlock(c_, count, whenEmpty));
        return;
    }
    QCOMPARE(reports::nextFreeBlock(c_, count, whenEmpty), expected);
}

void TstReportTables::nextParamId()
{
    // Outside the writing transaction two saves could take one id.
    QVERIFY_THROWS_EXCEPTION(OvikException, reports::nextParamId(c_));
    TransactionScope tx(c_);
    // The first id is 1. With 41 stored the next is 42, whichever report the parameter belongs to,
    // and the shipped 195000 added later leaves it at 42. Nothing is committed, so these rows
    // vanish with the scope.
    QCOMPARE(reports::nextParamId(c_), 1);
    c_.exec(QStringLiteral("INSERT INTO RPTPRMs (ParamID, RptID, PrmSrNo, ParamName) VALUES (41, 7, 1, 'Party')"));
    QCOMPARE(reports::nextParamId(c_), 42);
    // The shipped parameters' block is not counted.
    c_.exec(QStringLiteral("INSERT INTO RPTPRMs (ParamID, RptID, PrmSrNo, ParamName) VALUES (195000, 7, 2, 'Shipped')"));
    QCOMPARE(reports::nextParamId(c_), 42);
}

void TstReportTables::duplicateKeyIsRefusedAndNothingIsWritten_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insert");  // a row whose key another row holds
    // 211001 is one of the seeded compiled reports, so this row needs no fixture of its own.
    QTest::newRow("RPTMST") << "RPTMST" << "INSERT INTO RPTMST (RPTID, RptName) VALUES (211001, 'Other')";
    // The RPTID differs from the seeded link's, and the row must still be refused: form name and
    // link string together identify a link, whichever report it leads to.
    QTest::newRow("RPTLinks") << "RPTLinks"
                              << "INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (5, 'frmReports', 'Rpt211001')";
    QTest::newRow("RPTQryAR") << "RPTQryAR" << "INSERT INTO RPTQryAR (RptID, FldID, FLDName) VALUES (5, 1, 'Name')";
    // ParamID 1 belongs to report 5 in the fixture and is tried here for report 6, so a parameter
    // id has to be unique across reports, not just within one.
    QTest::newRow("RPTPRMs") << "RPTPRMs" << "INSERT INTO RPTPRMs (ParamID, RptID, ParamName) VALUES (1, 6, 'Other')";
    QTest::newRow("RPTFLDsAR") << "RPTFLDsAR"
                               << "INSERT INTO RPTFLDsAR (RptID, FLDID, FLDType, FLDSrNo) VALUES (5, 0, 'Report', 1)";
    // The fixture holds the value 0 for the same report, field and property. A different value
    // does not make the row a new one, since the value is not part of the key.
    QTest::newRow("RPTFLDPropsAR") << "RPTFLDPropsAR"
                                   << "INSERT INTO RPTFLDPropsAR (RPTID, FLDID, FLDProp, FLDPropVal) "
                                      "VALUES (5, 0, 'MaxPages', '2')";
    QTest::newRow("RPTFldImgAR") << "RPTFldImgAR"
                                 << "INSERT INTO RPTFldImgAR (RPTID, FLDID, FLDProp, PictureSize) VALUES (5, 3, 'Picture', 0)";
    // This row meets two seeded Customer pages: it has the caption of the page with Srno 1, and
    // the Srno and MenuType of the Ledger page.
    QTest::newRow("FOLDMST") << "FOLDMST"
                             << "INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType) "
                                "VALUES ('Customer', 1, 2, 'Summary Information', 'RPT')";
}

void TstReportTables::duplicateKeyIsRefusedAndNothingIsWritten()
{
    QFETCH(QString, table);
    QFETCH(QString, insert);
    {
        // The fixture is committed in a scope of its own, so that the rollback of the refused
        // write further down cannot take it away too. The tables are emptied first, so the inserts
        // below cannot themselves meet a row with the same key.
        TransactionScope tx(c_);
        for (const char* t : {"RPTQryAR", "RPTPRMs", "RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR"})
            c_.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        c_.exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, FLDName) VALUES (5, 1, 'Name')"));
        c_.exec(QStringLiteral("INSERT INTO RPTPRMs (ParamID, RptID, ParamName) VALUES (1, 5, 'Party')"));
        c_.exec(QStringLiteral("INSERT INTO RPTFLDsAR (RptID, FLDID, FLDType, FLDSrNo) VALUES (5, 0, 'Report', 1)"));
        c_.exec(QStringLiteral("INSERT INTO RPTFLDPropsAR (RPTID, FLDID, FLDProp, FLDPropVal) VALUES (5, 0, 'MaxPages', '0')"));
        c_.exec(QStringLiteral("INSERT INTO RPTFldImgAR (RPTID, FLDID, FLDProp, PictureSize) VALUES (5, 3, 'Picture', 0)"));
        tx.commit();
    }
    // Counted after the fixture is in, so an unchanged count later can only mean that the refused
    // write added nothing.
    const int before = c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    bool refused = false;
    try {
        TransactionScope tx(c_);
        // Row 77 is valid and goes in first. The duplicate then throws before commit, and the
        // scope must undo both. Were 77 to stay, a failed save would leave half its rows behind.
        c_.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName) VALUES (77, 'Half')"));
        c_.exec(insert);
        tx.commit();
    } catch (const OvikException& e) {
        // Not any error will do: refused turns true only when the dialect recognises a broken
        // unique key. A misspelt column, or no exception at all, leaves it false and fails the
        // test.
        refused = c_.dialect().isUniqueViolation(e.info());
    }
    QVERIFY(refused);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), before);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTMST WHERE RPTID = 77")).toInt(), 0);
}

// Qt Test calls this after every test function and every data row, so these five tables are empty
// when the next one starts. RPTMST, RPTLinks and FOLDMST are not listed because the tests read
// their seeded rows. Without the commit the deletes would be rolled back.
void TstReportTables::cleanup()
{
    // The duplicate-key rows' fixture goes; the seed rows stay.
    TransactionScope tx(c_);
    for (const char* t : {"RPTQryAR", "RPTPRMs", "RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR"})
        c_.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    tx.commit();
}

void TstReportTables::longColumnsRoundTrip_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("keyInsert");  // a row to hold the value
    QTest::addColumn<QString>("where");      // that row
    // Each insert names little more than the key and leaves the long column unset, so the value
    // read back can only come from the later UPDATE. The data rows cover each ntext and image
    // column listed in tablesHaveTheirColumns_data, and the where text has to pick exactly one
    // row.
    const QString mst = QStringLiteral("INSERT INTO RPTMST (RPTID, RptName) VALUES (9, 'Long')");
    const QString qry = QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID) VALUES (9, 1)");
    const QString fold = QStringLiteral("INSERT INTO FOLDMST (FolderName, MenuCaption, MenuType) VALUES ('Item', 'Long', 'RPT')");
    QTest::newRow("RPTMST.GridSource") << "RPTMST" << "GridSource" << mst << "RPTID = 9";
    QTest::newRow("RPTMST.QGSource") << "RPTMST" << "QGSource" << mst << "RPTID = 9";
    for (const char* col : {"FromTab", "Where1", "Where2", "Formula"})
        QTest::newRow(qPrintable(QStringLiteral("RPTQryAR.") + QLatin1String(col))) << "RPTQryAR" << col << qry << "RptID = 9";
    QTest::newRow("RPTPRMs.QSource") << "RPTPRMs" << "QSource"
                                     << "INSERT INTO RPTPRMs (ParamID, RptID, ParamName) VALUES (1, 9, 'Long')" << "RptID = 9";
    QTest::newRow("RPTFLDPropsAR.FLDPropVal") << "RPTFLDPropsAR" << "FLDPropVal"
                                              << "INSERT INTO RPTFLDPropsAR (RPTID, FLDID, FLDProp) VALUES (9, 0, 'Script')" << "RPTID = 9";
    QTest::newRow("FOLDMST.Query") << "FOLDMST" << "Query" << fold << "MenuCaption = 'Long'";
    QTest::newRow("FOLDMST.FormatString") << "FOLDMST" << "FormatString" << fold << "MenuCaption = 'Long'";
    QTest::newRow("RPTFldImgAR.FLDPropVal") << "RPTFldImgAR" << "FLDPropVal"
                                            << "INSERT INTO RPTFldImgAR (RPTID, FLDID, FLDProp) VALUES (9, 3, 'Picture')" << "RPTID = 9";
}

void TstReportTables::longColumnsRoundTrip()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, keyInsert);
    QFETCH(QString, where);
    const bool bytes = table == u"RPTFldImgAR";
    QVariant value;
    if (bytes) {
        QByteArray b(2 * 1024 * 1024, '\0');
        // The pattern repeats every 251 bytes and includes zero bytes and bytes above 127: index 0
        // gives 0 and index 1 gives 138. A column handled as text would cut it short or change it.
        // The product passes 16 thousand million, so the index has to be 64 bits wide.
        for (qsizetype i = 0; i < b.size(); ++i) b[i] = char((i * 7919) % 251);
        value = b;
    } else {
        // Apostrophes, line breaks and letters beyond ASCII, a megabyte of them.
        const QString piece = QStringLiteral("Ravi's \u20b9 l\u00e9dger\r\n");
        // The piece is 17 UTF-16 units long. 1048576 / 17 gives 61680, one more repeat makes
        // 1048577 units, and left() cuts that to exactly 1048576. Without the extra repeat the
        // text would end 16 units short.
        value = piece.repeated(1024 * 1024 / piece.size() + 1).left(1024 * 1024);
    }
    TransactionScope tx(c_);  // rolled back
    c_.exec(keyInsert);
    // Table and column names cannot be bound, so they are joined into the statement, while the
    // long value goes in as a parameter. The count of 1 proves that the where text found its row
    // and only that one.
    QCOMPARE(c_.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = ? WHERE ") + where,
                        {value}),
             1);
    const QVariant back = c_.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                                    QStringLiteral(" WHERE ") + where);
    if (bytes) QVERIFY(back.toByteArray() == value.toByteArray());
    else QVERIFY(back.toString() == value.toString());
}

// No widgets are used, so a core application without a GUI is enough. The moc include that follows
// is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstReportTables)
#include "tst_reporttables.moc"
