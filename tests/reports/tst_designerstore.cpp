/*
 * Checks the template store against real database files, each test in a TestEnv of its own. One
 * test lets store::open build the file; the other two call DesignerFile::build first, change rows
 * over a separate writable connection and then open the store to read them back. Each test closes
 * the store's connection by name at its end, before cleanup takes the environment away.
 */
#include "DesignerFile.h"
#include "DesignerStore.h"
#include "Paths.h"
#include "TestEnv.h"

#include <QFileInfo>
#include <QtTest>

using namespace ovik;
namespace store = ovik::reports::DesignerStore;

// The template store: built into the program's folder when it is missing,
// kept when it is there, opened read-only, and its reads.
class TstDesignerStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new environment for each test. The first test depends on this, because it requires that no
    // store exists yet.
    void init() { env_ = std::make_unique<test::TestEnv>(); }
    void cleanup() { env_.reset(); }

    void missingStoreIsBuiltWithItsTablesAndTemplates();
    void storeThereIsKept();
    void readsFollowTheirOrderAndTakeAnyCategory();

private:
    std::unique_ptr<test::TestEnv> env_;
};

void TstDesignerStore::missingStoreIsBuiltWithItsTablesAndTemplates()
{
    QVERIFY(!QFileInfo::exists(store::path()));
    const DbConn c = store::open();
    // Looks for the file under its literal name and folder and not through store::path, so a
    // change of either is noticed.
    QVERIFY(QFileInfo::exists(Paths::inProgramFolder(QStringLiteral("Designer.dat"))));
    // Each table with its columns in declared order, joined the way the loop below joins what the
    // database reports.
    const QList<QPair<QString, QString>> tables = {
        {"TemplateMaster", "TemplateID int, TemplateName nvarchar(100), TemplateCategory nvarchar(50), "
                           "TemplateType nvarchar(1), DefaultParameter nvarchar(1000)"},
        {"TemplateFields", "TemplateID int, FieldID int, FieldType nvarchar(20), FieldSrNo int, FieldName nvarchar(100), "
                           "GroupName nvarchar(100), LinkReportID int"},
        {"FieldProperties", "TemplateID int, FieldID int, FieldProperty nvarchar(50), FieldPropertyValue ntext"},
        {"FieldImage", "TemplateID int, FieldID int, FieldProperty nvarchar(50), FieldPropertyValue image, PictureSize int"},
        {"TemplateSource", "TemplateID int, FieldID int, FieldGroup nvarchar(50), TableName nvarchar(100), "
                           "FieldName nvarchar(100), FieldCaption nvarchar(100), OrderBy int, IsVisible bit, "
                           "FromTable ntext, Where1 ntext, Where2 ntext, Formula ntext, ColName nvarchar(100)"},
        {"Parameters", "TemplateID int, ParameterType nvarchar(1), ParameterSrNo int, parameterName nvarchar(50), "
                       "Caption nvarchar(100), DataType nvarchar(20), Length int, Scale int, QuerySource ntext, "
                       "MultiValues bit, IsVisible bit, IsRequired bit"}};
    // Equal counts rule out a table that the list does not name.
    QCOMPARE(c.dialect().tables(c).size(), tables.size());
    for (const auto& [table, columns] : tables) {
        QStringList have;
        // Both sides are lowered, so the case of names and types is free, while order, type and
        // length are binding.
        for (const auto& col : c.dialect().declaredColumns(c, table)) have << (col.name + u' ' + col.declared).toLower();
        QCOMPARE(have.join(QStringLiteral(", ")), columns.toLower());
    }
    QList<QPair<qint32, QString>> all;
    for (const auto& t : store::templates(c)) all << qMakePair(t.id, t.name);
    // Seven of the 43 templates counted below, in order of their ids and with no 3, so this read
    // returns a selection and not the whole table.
    QCOMPARE(all, (QList<QPair<qint32, QString>>{
                      {1, "Blank Report"}, {2, "Party List"}, {4, "Blank Report"}, {5, "Blank Report"}, {6, "Blank Report"},
                      {7, "Blank Report"}, {8, "Blank Report"}}));
    QCOMPARE(store::templateCategories(c), QStringList({"Accounts", "Customers", "General", "Receivables", "Sales", "Stock"}));
    // II is not among the categories above, yet templatesOf finds its one template: the list of
    // categories leaves some out.
    const auto formats = store::templatesOf(c, QStringLiteral("II"));
    QCOMPARE(formats.size(), 1);
    QCOMPARE(formats.value(0).name, QStringLiteral("Sales Invoice"));
    QCOMPARE(store::defaultParameter(c, formats.value(0).id), QStringLiteral("{V_DocumentHeader.[Document ID]}=<P0>"));
    // A template without a default parameter gives an empty string, not an error.
    QCOMPARE(store::defaultParameter(c, 1), QString());
    // Every template's layout starts with the report and its page settings.
    const int count = c.scalar(QStringLiteral("SELECT COUNT(*) FROM TemplateMaster")).toInt();
    // 38, and the charges', terms', consumed, produced and cheque rows.
    QCOMPARE(count, 43);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM TemplateFields WHERE FieldID = 0 AND FieldType = 'Report'")).toInt(), count);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM TemplateFields WHERE FieldID = 1 AND FieldType = 'PageSettings'")).toInt(), count);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FieldProperties WHERE TemplateID = 2 AND FieldID = 0")).toInt(), 13);
    // The store is opened for reading only, so a write has to throw.
    QVERIFY_THROWS_EXCEPTION(OvikException, c.exec(QStringLiteral("DELETE FROM TemplateMaster")));
    closeConnection(c.name());
}

void TstDesignerStore::storeThereIsKept()
{
    // Puts the file in place beforehand, so open finds a store and has nothing to build.
    DesignerFile::build(store::path());
    {
        // The block ends the writable connection before the store is opened.
        ScopedConnection edit(ConnectionSpec::sqliteFile(store::path()));
        edit->exec(QStringLiteral("UPDATE TemplateMaster SET TemplateName = 'Our Party List' WHERE TemplateID = 2"));
    }
    const DbConn c = store::open();
    // Item 1 is template 2, the second by id. The changed name survives only if open did not build
    // the file anew.
    QCOMPARE(store::templates(c).value(1).name, QStringLiteral("Our Party List"));
    closeConnection(c.name());
}

void TstDesignerStore::readsFollowTheirOrderAndTakeAnyCategory()
{
    DesignerFile::build(store::path());
    {
        ScopedConnection edit(ConnectionSpec::sqliteFile(store::path()));
        // The apostrophe would end a quoted SQL literal, so the category is bound as a parameter
        // here, and the read has to cope with it as well.
        const QString cat = QStringLiteral("Ravi's");
        // Template 91 goes in before 90. By name, Dues would come before Dues Slip, so the
        // expected 90, 91 shows that the order is by id. Row 92 has a category that is only the
        // beginning of the other and must stay out.
        edit->exec(QStringLiteral("INSERT INTO TemplateMaster (TemplateID, TemplateName, TemplateCategory, TemplateType) "
                                  "VALUES (91, 'Dues', ?, 'R'), (90, 'Dues Slip', ?, 'D'), (92, 'Other', 'Ravi', 'R')"),
                   {cat, cat});
        // Field 2 is inserted first and has the lower OrderBy, -1 against 0. Field 1 is still
        // expected first, so neither insertion nor OrderBy decides the order.
        edit->exec(QStringLiteral("INSERT INTO TemplateSource (TemplateID, FieldID, TableName, FieldName, FieldCaption, "
                                  "OrderBy, IsVisible, FromTable) VALUES (91, 2, 'T', 'B', 'B', -1, 0, NULL), "
                                  "(91, 1, 'T', 'A', 'A', 0, 1, 'T')"));
        // Number 2 is inserted before number 1, and the read has to return 1 first.
        edit->exec(QStringLiteral("INSERT INTO Parameters (TemplateID, ParameterType, ParameterSrNo, parameterName, "
                                  "Caption, DataType, MultiValues, IsVisible, IsRequired) VALUES "
                                  "(91, 'R', 2, 'Party', 'Party', 'TEXT', 1, 1, 0), "
                                  "(91, 'P', 1, 'AsOn', 'As on', 'DATE', 0, 1, 1)"));
    }
    const DbConn c = store::open();
    QCOMPARE(store::templateCategories(c), QStringList({"Accounts", "Customers", "General", "Ravi", "Ravi's", "Receivables", "Sales", "Stock"}));
    QStringList of;
    for (const auto& t : store::templatesOf(c, QStringLiteral("Ravi's"))) of << QString::number(t.id) + u' ' + t.name;
    QCOMPARE(of, QStringList({"90 Dues Slip", "91 Dues"}));
    const auto src = store::templateSourceRows(c, 91);
    QCOMPARE(src.size(), 2);
    QCOMPARE(src.value(0).FieldName, QStringLiteral("A"));
    QVERIFY(src.value(0).IsVisible && !src.value(1).IsVisible);
    QCOMPARE(src.value(1).OrderBy, -1);
    // An SQL NULL arrives as a null string, which isNull tells apart from an empty one.
    QVERIFY(src.value(1).FromTable.isNull());
    const auto prm = store::templateParameterRows(c, 91);
    QCOMPARE(prm.size(), 2);
    QCOMPARE(prm.value(0).parameterName, QStringLiteral("AsOn"));
    QVERIFY(prm.value(0).IsRequired && !prm.value(0).MultiValues);
    QVERIFY(prm.value(1).MultiValues && !prm.value(1).IsRequired);
    // An id that no template has gives an empty list, and below an empty string, without an
    // exception.
    QVERIFY(store::templateSourceRows(c, 99).isEmpty());
    QCOMPARE(store::defaultParameter(c, 99), QString());
    closeConnection(c.name());
}

// No widgets are used here, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TstDesignerStore)
#include "tst_designerstore.moc"
