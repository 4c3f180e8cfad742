/*
 * Drives the import dialog against a fresh company database and checks what a run leaves behind. A
 * typical test writes a SQLite import file, presses OK in dlgImport and then compares three
 * things: the message box caught by the test environment's sink, the ImportStatus column in the
 * file, and the rows in the company tables reached through cnCompany(). The helpers at the top
 * build file rows from named cells and turn query results into plain strings such as "1|Nos|4|Y",
 * so that expectations read as tables. The import file sits at one fixed path, so a second
 * writeFile() in a test replaces the first file, while the company database keeps what the first
 * run stored. That is how the re-import tests work.
 */
#include "ImportData.h"
#include "ImportFile.h"
#include "Paths.h"
#include "RecordStore.h"
#include "Session.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "YearTemplate.h"
#include "dlgExportTally.h"
#include "dlgImport.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QtTest>

using namespace ovik;
using namespace ovik::exchange;

namespace {

using Row = QVariantMap;
using Tables = QMap<QString, QList<Row>>;

// A QVariant of type QString without a value, which is bound as SQL NULL. An empty string is a
// different input and is stored as text; the name tests use both.
const QVariant Null = QVariant(QMetaType::fromType<QString>());

// Builds one row for Suppliers or Customers. Without an account type the cell is NULL, which the
// import treats like any value other than the exact "CASH": the party gets an account.
Row party(const QString& code, const QVariant& name, const QVariant& accountType = Null, const Row& more = {})
{
    Row r{{QStringLiteral("Code"), code}, {QStringLiteral("Name"), name}, {QStringLiteral("AccountType"), accountType}};
    // insert() replaces the value of a key that is already there, so a cell in more wins over the
    // three given by position.
    for (auto it = more.cbegin(); it != more.cend(); ++it) r.insert(it.key(), it.value());
    return r;
}

// Builds one row for Items. ItemCode, MinimumQuantity and Description are left to more, and cells
// not given end up NULL in the file.
Row item(const QVariant& name, const QVariant& unit, const QVariant& rate, const Row& more = {})
{
    Row r{{QStringLiteral("ItemName"), name}, {QStringLiteral("StockUnit"), unit}, {QStringLiteral("SalesRate"), rate}};
    for (auto it = more.cbegin(); it != more.cend(); ++it) r.insert(it.key(), it.value());
    return r;
}

// Any name other than Suppliers and Customers falls through to Items, so a misspelled table name
// would be created with the item columns.
ImportTable tableOf(const QString& name)
{
    return name == u"Suppliers" ? ImportTable::Suppliers : name == u"Customers" ? ImportTable::Customers : ImportTable::Items;
}

// Writes the import file with the tables given (every listed column, the
// rows' values, the rest NULL), in the rollback-journal mode a user's file has.
void writeFile(const Tables& tables, const QStringList& dropColumns = {})
{
    // A test may write the file twice. Without the removal, CREATE TABLE would meet the tables of
    // the first file and fail.
    QFile::remove(ImportFilePath());
    Paths::makeFolder(Paths::programFolder());
    {
        // The inner block ends the connection's life before the function returns, so the dialog
        // and fileBytes() do not meet a file still held open here.
        ScopedConnection f(ConnectionSpec::sqliteFile(ImportFilePath()));
        f->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
            // The column list comes from the importer itself, so the tests follow it when a column
            // is added. A dropped column disappears from each table written, not from one.
            QStringList cols = ImportColumns(tableOf(it.key()));
            for (const QString& d : dropColumns) cols.removeAll(d);
            // The columns get no type, so SQLite keeps each value as it was bound: 12345 stays an
            // integer and "2.50" stays text. The import therefore meets both numbers and numbers
            // written as text.
            f->exec(QStringLiteral("CREATE TABLE ") + it.key() + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')');
            // A table given with an empty list is still created, just without rows. A table left
            // out of the map does not exist in the file, which the missing table case relies on.
            for (const Row& r : it.value()) {
                QStringList marks;
                QVariantList binds;
                for (const QString& c : cols) {
                    marks << QStringLiteral("?");
                    // Values are looked up by column name, so a key that is no column of the table
                    // is dropped without notice, and a column without a key becomes NULL.
                    binds << r.value(c, Null);
                }
                f->exec(QStringLiteral("INSERT INTO ") + it.key() + QStringLiteral(" VALUES (") + marks.join(u',') + u')', binds);
            }
        }
    }
}

// Returns the whole file for comparison before and after a run, or an empty array if it can not be
// opened.
QByteArray fileBytes()
{
    QFile f(ImportFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ImportStatus of each row of the file's table, in its order.
QStringList statuses(const QString& table)
{
    ScopedConnection f(ConnectionSpec::sqliteFile(ImportFilePath(), true));
    // writeFile() inserts into a new table, so rowid order is the order in which the test listed
    // the rows.
    QSqlQuery q = f->exec(QStringLiteral("SELECT ImportStatus FROM ") + table + QStringLiteral(" ORDER BY rowid"));
    QStringList out;
    while (q.next()) out << (q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString());
    // NULL is spelled out as text, so a row the run did not reach can be told from one whose
    // status was set to an empty string.
    return out;
}

// A cell as both backends give it back: NULL apart, decimals without
// trailing zeros.
QString cell(const QVariant& v)
{
    // NULL has to be tested first, because toString() would turn it into the same empty text as an
    // empty string.
    if (v.isNull()) return QStringLiteral("NULL");
    QString s = v.toString();
    static const QRegularExpression number(QStringLiteral("^-?\\d+\\.\\d+$"));
    // For example "2.50" becomes "2.5", and "4.000" loses its zeros and then the bare point,
    // giving "4". A whole number such as "1000" does not match the pattern, so its zeros stay.
    if (number.match(s).hasMatch()) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

// Returns the first row of the result with its cells joined by "|", or "none" if there is no row.
// With SELECT * it serves as a snapshot of a record that a later run must not touch.
QString rowOf(const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q = cnCompany().exec(sql, binds);
    if (!q.next()) return QStringLiteral("none");
    QStringList cells;
    for (int i = 0; i < q.record().count(); ++i) cells << cell(q.value(i));
    return cells.join(u'|');
}

// Like rowOf() but for the full result, one string per row. An empty result gives an empty list,
// and the order is fixed only if the statement has an ORDER BY.
QStringList rowsOf(const QString& sql)
{
    QSqlQuery q = cnCompany().exec(sql);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << cell(q.value(i));
        out << cells.join(u'|');
    }
    return out;
}

// The table name is pasted into the statement, so it has to be a literal from the test.
int count(const QString& table)
{
    return cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

}  // namespace

// Qt Test calls init() before and cleanup() after each test function, and for a function with a
// _data partner around each data row. Every case therefore starts with its own environment, and no
// test depends on records left by another.
class TstImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void dialogAsDesigned();
    void windowIsRegistered();
    void importsEveryKindInOrder();
    void reimportUpdatesUnderTheSameKeys();
    void nameOfAnotherKindFailsTheRow();
    void starterAccountNameFailsTheRow();
    void cashRowDropsTheAccountLink();
    void failingRowIsRolledBack();
    void runThatBreaksOffSaysWhere();
    void namesAsTheMastersKeepThem_data();
    void namesAsTheMastersKeepThem();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void nothingTickedStillNeedsTheFile();
    void cancelChangesNothing();
    void yearWithoutTheFieldsIsRefused();

private:
    // Opens the dialog, presses OK and returns the message boxes' texts.
    QStringList importThroughDialog(bool suppliers = true, bool customers = true, bool items = true, bool* accepted = nullptr)
    {
        // Boxes of an earlier run in the same test are dropped, so the returned list belongs to
        // this run. They stay in the sink afterwards, where tests read the title and icon.
        env_->sink().clear();
        dlgImport dlg;
        dlg.show();
        dlg.chkSuppliers->setChecked(suppliers);
        dlg.chkCustomers->setChecked(customers);
        dlg.chkItems->setChecked(items);
        // click() runs the connected handler before it returns, so the import is over when the
        // next line reads the result.
        dlg.cmdOK->click();
        // A dialog that stayed open has not been accepted, so a refused file reports false here.
        if (accepted) *accepted = dlg.result() == QDialog::Accepted;
        QStringList out;
        for (const auto& b : env_->sink().boxes) out << b.text;
        return out;
    }
    std::unique_ptr<test::TestEnv> env_;
};

// The environment has to exist before the company can be opened, and the company before the
// template's rows and the user can be set.
void TstImport::init()
{
    env_ = std::make_unique<test::TestEnv>();
    DbConn c = env_->openCompany();
    // Gives the database the rows of a new year. TAB_AccMst is therefore not taken to be empty,
    // and tests count or copy its rows before a run and compare with that.
    c.executeBatch(YearTemplate::rowsScript());
    modData::SetStstUser(QStringLiteral("Admin"), 1);
    // Dialogs handed to the shell's runner are not executed modally; the runner returns their
    // current result at once, so no test waits for input.
    shell::setDialogRunner([](QDialog& d) { return d.result(); });
}

void TstImport::cleanup()
{
    // The runner is set on the shell and not on the environment, so it has to be taken back
    // separately.
    shell::setDialogRunner({});
    env_.reset();
}

// Pins the state in which the dialog opens, including the ticks that a user would get by pressing
// OK straight away.
void TstImport::dialogAsDesigned()
{
    dlgImport dlg;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Import Data"));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowCloseButtonHint));
    // The accounts box can be neither ticked nor used, which is why importThroughDialog() has no
    // parameter for it.
    QVERIFY(!dlg.chkAccounts->isEnabled());
    QVERIFY(!dlg.chkAccounts->isChecked());
    QVERIFY(dlg.chkSuppliers->isChecked() && dlg.chkCustomers->isChecked() && dlg.chkItems->isChecked());
    for (QLineEdit* e : {dlg.Text1, dlg.Text2, dlg.Text3}) {
        QVERIFY(!e->isEnabled());
        QVERIFY(e->text().isEmpty());
    }
    QVERIFY(dlg.txtImportType->isReadOnly() && dlg.txtFileLocation->isReadOnly());
    QCOMPARE(dlg.txtImportType->text(), QStringLiteral("SQLite database"));
    // The location is worked out from the program folder and shown read-only, so the user can see
    // which file will be taken but not choose another.
    QCOMPARE(dlg.txtFileLocation->text(), QDir(Paths::programFolder()).filePath(QStringLiteral("Import.db")));
    QCOMPARE(dlg.cmdOK->text(), QStringLiteral("&OK"));
    QCOMPARE(dlg.cmdCancel->text(), QStringLiteral("&Cancel"));
    // Only the buttons close it.
    dlg.close();
    // close() was refused, so the dialog can be left by its buttons alone. Tests that keep a
    // dialog open end it through cmdCancel for the same reason.
    QVERIFY(dlg.isVisible());
}

// Registration is an explicit call, made here so that the check does not depend on start-up code
// having run.
void TstImport::windowIsRegistered()
{
    ovik::exchange::registerWindows();
    QVERIFY(shell::WindowRegistry::instance().has(keys::dlgImport));
}

// Eight rows go in: two suppliers, three customers and three items. The second "Twice" finds the
// first by name and updates it, so the run reports 7 added and 1 updated.
void TstImport::importsEveryKindInOrder()
{
    // The cells probe the conversions. "1,000.12345" loses its grouping comma and is rounded to
    // four decimals, giving 1000.1235; "Ravi's Metals" carries a quote that would end an SQL
    // literal; and "Cash" and "cash" differ from the exact "CASH", so both customers named "Twice"
    // are due an account.
    writeFile({{QStringLiteral("Suppliers"),
                {party(QStringLiteral("S1"), QStringLiteral("Ravi's Metals"), Null,
                       {{QStringLiteral("ContactPerson"), QStringLiteral("Ravi")}, {QStringLiteral("CreditLimitRs"), 0.1},
                        {QStringLiteral("CreditDays"), QStringLiteral("1,000.12345")}, {QStringLiteral("Status"), QStringLiteral("ACTIVE")}}),
                 party(QStringLiteral("S2"), QStringLiteral("Cash Supplier"), QStringLiteral("CASH"))}},
               {QStringLiteral("Customers"),
                {party(QStringLiteral("C1"), QStringLiteral("Twice"), QStringLiteral("Cash"),
                       {{QStringLiteral("ContactPerson"), QStringLiteral("First")}, {QStringLiteral("Telephone"), 12345}}),
                 party(QStringLiteral("C2"), QStringLiteral("Twice"), QStringLiteral("cash"),
                       {{QStringLiteral("BillingAddress"), QStringLiteral("Second's road")}}),
                 party(QStringLiteral("C3"), QStringLiteral("On Cash"), QStringLiteral("CASH"))}},
               {QStringLiteral("Items"),
                {item(QStringLiteral("Bolt"), QStringLiteral("Nos"), QStringLiteral("2.50"),
                      {{QStringLiteral("ItemCode"), QStringLiteral("B1")}, {QStringLiteral("MinimumQuantity"), 5},
                       {QStringLiteral("Description"), QStringLiteral("M8 bolt")}}),
                 item(QStringLiteral("Nut"), Null, 1), item(QStringLiteral("Washer"), QStringLiteral("Box"), Null)}}});
    bool accepted = false;
    QCOMPARE(importThroughDialog(true, true, true, &accepted), QStringList{QStringLiteral("Import Complete.\n7 record(s) added, 1 updated.")});
    QVERIFY(accepted);
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Ovik"));

    QCOMPARE(statuses(QStringLiteral("Suppliers")), (QStringList{QStringLiteral("Added"), QStringLiteral("Added")}));
    // C2 counts as an update although its code differs from C1, because parties are matched by
    // name. The stored party then carries C2's code and address, and the contact and telephone
    // from C1 are emptied by the NULL cells of the second row.
    QCOMPARE(statuses(QStringLiteral("Customers")),
             (QStringList{QStringLiteral("Added"), QStringLiteral("Updated"), QStringLiteral("Added")}));
    QCOMPARE(statuses(QStringLiteral("Items")), (QStringList{QStringLiteral("Added"), QStringLiteral("Added"), QStringLiteral("Added")}));

    // Suppliers first; an account for every party but the exact "CASH" ones.
    QCOMPARE(rowsOf(QStringLiteral("SELECT TabSrNo, PartyCode, Name, PartyType, ConPerson, BAddress, TelNo, CreditLimit, CreditDays, "
                                   "Status, AccID, LedgerAcc FROM TAB_Parties ORDER BY TabSrNo")),
             (QStringList{QStringLiteral("1|S1|Ravi's Metals|S|Ravi|||0.1|1000.1235|ACTIVE|%1|Y"),
                          QStringLiteral("2|S2|Cash Supplier|S||||0|0||0|N"),
                          QStringLiteral("3|C2|Twice|C||Second's road||0|0||%2|Y"),
                          QStringLiteral("4|C3|On Cash|C||||0|0||0|N")})
                 .replaceInStrings(QStringLiteral("%1"), rowOf(QStringLiteral("SELECT TabSrNo FROM TAB_AccMst WHERE Name = 'Ravi''s Metals'")))
                 .replaceInStrings(QStringLiteral("%2"), rowOf(QStringLiteral("SELECT TabSrNo FROM TAB_AccMst WHERE Name = 'Twice'"))));
    // Suppliers get a Liability account and customers an Asset account. The account's own code
    // stays empty, and its status is ACTIVE even for "Twice", whose file row gives no status.
    QCOMPARE(rowsOf(QStringLiteral("SELECT Code, Name, AccountType, LedgerType, IsSystemAccount, Status FROM TAB_AccMst "
                                   "WHERE Name IN ('Ravi''s Metals', 'Twice', 'Cash Supplier', 'On Cash') ORDER BY TabSrNo")),
             (QStringList{QStringLiteral("|Ravi's Metals|Liability|Supplier|N|ACTIVE"), QStringLiteral("|Twice|Asset|Customer|N|ACTIVE")}));

    // An item is spread over two tables that share TabSrNo: code, name and description in
    // TAB_NarrMst, unit and minimum quantity in TAB_ItemMST. An inner join would lose an item that
    // lacks either half, so three rows prove both were written.
    QCOMPARE(rowsOf(QStringLiteral("SELECT n.TabSrNo, n.Code, n.ItemName, n.NarrDesc, n.NarrType, m.ItemID, m.Stockunit, m.MinimumQty "
                                   "FROM TAB_NarrMst n JOIN TAB_ItemMST m ON m.TabSrNo = n.TabSrNo ORDER BY n.TabSrNo")),
             (QStringList{QStringLiteral("1|B1|Bolt|M8 bolt|I|1|Nos|5"), QStringLiteral("2||Nut||I|2||0"),
                          QStringLiteral("3||Washer||I|3|Box|0")}));
    // A rate only with both the unit and the rate.
    QCOMPARE(rowsOf(QStringLiteral("SELECT ItemID, PrcCatID, UnitName, Rate, DefaultFlag FROM ITEMRates ORDER BY ItemID")),
             QStringList{QStringLiteral("1|1|Nos|2.5|Y")});
    // No key reservation may outlive the run, whether its rows were added, updated or refused;
    // other tests check the same after failures.
    QCOMPARE(count(QStringLiteral("IDRESERVE")), 0);
}

// A second import of the same names must keep the keys, since other records point at them, and
// must leave alone the fields for which the file has no column.
void TstImport::reimportUpdatesUnderTheSameKeys()
{
    const Tables tables{{QStringLiteral("Customers"),
                         {party(QStringLiteral("C1"), QStringLiteral("Anand & Co"), Null,
                                {{QStringLiteral("ContactPerson"), QStringLiteral("Anand")}})}},
                        {QStringLiteral("Items"), {item(QStringLiteral("Bolt"), QStringLiteral("Nos"), 2)}}};
    writeFile(tables);
    importThroughDialog(false, true, true);
    // The two tables are joined without a condition, which yields a single row because each holds
    // one record. The string holds the party's key, its account link and the item's key.
    const QString keys = rowOf(QStringLiteral("SELECT p.TabSrNo, p.AccID, n.TabSrNo FROM TAB_Parties p, TAB_NarrMst n"));
    // What the user gave the records since, which the file does not feed, stays.
    cnCompany().exec(QStringLiteral("UPDATE TAB_Parties SET PartyGroup = 'Retail', PrcCatID = 1"));
    cnCompany().exec(QStringLiteral("UPDATE TAB_AccMst SET Code = 'A-7' WHERE Name = 'Anand & Co'"));
    cnCompany().exec(QStringLiteral("UPDATE TAB_NarrMst SET SRegCol = 'Col', PRegCol = 'PCol', SAccID = 4, PAccID = 5"));
    // Other units' rates of the item stay; only the stock unit is the default.
    cnCompany().exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES (1, 2, 'Box', 9, 'Y')"));
    // This gives the stock unit a second rate in price category 2, without the default flag. The
    // import is expected to turn the flag on here and off for Box, while both rates keep their
    // values.
    cnCompany().exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES (1, 2, 'Nos', 3, '')"));

    // A copy of the first file's content. The map has value semantics, so changing again leaves
    // tables as it was.
    Tables again = tables;
    // A NULL cell in the file is not skipped: it clears the stored contact, which the expected
    // empty first cell in "|Retail|1" shows further down.
    again[QStringLiteral("Customers")][0][QStringLiteral("ContactPerson")] = Null;
    again[QStringLiteral("Items")][0][QStringLiteral("SalesRate")] = 4;
    writeFile(again);
    QCOMPARE(importThroughDialog(false, true, true), QStringList{QStringLiteral("Import Complete.\n0 record(s) added, 2 updated.")});
    // writeFile() built a new file with empty statuses, so "Updated" comes from this second run.
    QCOMPARE(statuses(QStringLiteral("Customers")), QStringList{QStringLiteral("Updated")});
    QCOMPARE(statuses(QStringLiteral("Items")), QStringList{QStringLiteral("Updated")});
    QCOMPARE(rowOf(QStringLiteral("SELECT p.TabSrNo, p.AccID, n.TabSrNo FROM TAB_Parties p, TAB_NarrMst n")), keys);
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 1);
    QCOMPARE(rowOf(QStringLiteral("SELECT ConPerson, PartyGroup, PrcCatID FROM TAB_Parties")), QStringLiteral("|Retail|1"));
    QCOMPARE(rowOf(QStringLiteral("SELECT Code, LedgerType FROM TAB_AccMst WHERE Name = 'Anand & Co'")), QStringLiteral("A-7|Customer"));
    QCOMPARE(rowOf(QStringLiteral("SELECT SRegCol, PRegCol, SAccID, PAccID FROM TAB_NarrMst")), QStringLiteral("Col|PCol|4|5"));
    // The new rate 4 goes to category 1 alone, where the 2 of the first run was. The flag follows
    // the unit across categories: both Nos rows carry Y and Box has lost it.
    QCOMPARE(rowsOf(QStringLiteral("SELECT PrcCatID, UnitName, Rate, DefaultFlag FROM ITEMRates ORDER BY PrcCatID, UnitName")),
             (QStringList{QStringLiteral("1|Nos|4|Y"), QStringLiteral("2|Box|9|"), QStringLiteral("2|Nos|3|Y")}));
}

// Names are shared between masters, so a row may update a record of its own kind but not take over
// one of another. The three clashes are a customer with a supplier, a customer with a system
// account and an item with a narration.
void TstImport::nameOfAnotherKindFailsTheRow()
{
    writeFile({{QStringLiteral("Suppliers"), {party(QStringLiteral("S1"), QStringLiteral("Shared"), Null)}},
               {QStringLiteral("Customers"), {}},
               {QStringLiteral("Items"), {}}});
    importThroughDialog();
    // Copies of the complete rows, so that a change to any column by the refused customer would
    // show.
    const QString supplier = rowOf(QStringLiteral("SELECT * FROM TAB_Parties"));
    const QString account = rowOf(QStringLiteral("SELECT * FROM TAB_AccMst WHERE Name = 'Shared'"));
    // A narration and a system account share names with rows of the file.
    cnCompany().exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) VALUES (50, 'Being freight', 'N')"));
    cnCompany().exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType, IsSystemAccount) VALUES (60, 'Octroi', 'Sales', 'Y')"));
    // Counted after the inserts above and before the run, so the difference at the end is the
    // import's work alone.
    const int accounts = count(QStringLiteral("TAB_AccMst"));

    writeFile({{QStringLiteral("Suppliers"), {}},
               {QStringLiteral("Customers"),
                {party(QStringLiteral("C1"), QStringLiteral("Shared"), Null), party(QStringLiteral("C2"), QStringLiteral("Octroi"), Null),
                 party(QStringLiteral("C3"), QStringLiteral("Fresh"), Null)}},
               {QStringLiteral("Items"), {item(QStringLiteral("Being freight"), QStringLiteral("Nos"), 1)}}});
    bool accepted = false;
    // Of four rows only "Fresh" gets in, which makes 1 added and 3 failed. Failed rows do not stop
    // the run, nor do they keep the dialog open.
    QCOMPARE(importThroughDialog(true, true, true, &accepted),
             QStringList{QStringLiteral("Import Complete.\n1 record(s) added, 0 updated.\n3 row(s) could not be imported; their "
                                        "ImportStatus reads \"Import Failed\".")});
    QVERIFY(accepted);
    QCOMPARE(statuses(QStringLiteral("Customers")),
             (QStringList{QStringLiteral("Import Failed"), QStringLiteral("Import Failed"), QStringLiteral("Added")}));
    QCOMPARE(statuses(QStringLiteral("Items")), QStringList{QStringLiteral("Import Failed")});
    QCOMPARE(rowOf(QStringLiteral("SELECT * FROM TAB_Parties WHERE Name = 'Shared'")), supplier);
    QCOMPARE(rowOf(QStringLiteral("SELECT * FROM TAB_AccMst WHERE Name = 'Shared'")), account);
    QCOMPARE(rowOf(QStringLiteral("SELECT LedgerType, IsSystemAccount FROM TAB_AccMst WHERE TabSrNo = 60")), QStringLiteral("Sales|Y"));
    QCOMPARE(rowOf(QStringLiteral("SELECT NarrType FROM TAB_NarrMst WHERE TabSrNo = 50")), QStringLiteral("N"));
    // The refused item leaves nothing in the tables that depend on it either: no stock row and no
    // rate.
    QCOMPARE(count(QStringLiteral("TAB_ItemMST")), 0);
    QCOMPARE(count(QStringLiteral("ITEMRates")), 0);
    // Only the fresh customer and its account were written.
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 2);
    // One account more than before: the refused customers must not have left one behind, even
    // though an account belongs to their import.
    QCOMPARE(count(QStringLiteral("TAB_AccMst")), accounts + 1);
    QCOMPARE(count(QStringLiteral("IDRESERVE")), 0);
}

// A party whose account would take a new year's ledger's name fails its
// row alone; the ledger stays as it was and the run goes on.
void TstImport::starterAccountNameFailsTheRow()
{
    // Taken before the import, so the comparison at the end covers every column of the accounts a
    // new year starts with.
    const QStringList starters = rowsOf(QStringLiteral("SELECT * FROM TAB_AccMst ORDER BY TabSrNo"));
    // " purchase" clashes only once its blank is trimmed and case is ignored. "Round Off" is a
    // CASH party and needs no account, so the name is free to use. "Cash" as a customer name
    // clashes because its type "Credit" calls for an account.
    writeFile({{QStringLiteral("Suppliers"), {party(QStringLiteral("S1"), QStringLiteral(" purchase"), Null),
                                              party(QStringLiteral("S2"), QStringLiteral("Round Off"), QStringLiteral("CASH"))}},
               {QStringLiteral("Customers"), {party(QStringLiteral("C1"), QStringLiteral("Cash"), QStringLiteral("Credit")),
                                              party(QStringLiteral("C2"), QStringLiteral("Fresh"), Null)}},
               {QStringLiteral("Items"), {}}});
    bool accepted = false;
    QCOMPARE(importThroughDialog(true, true, true, &accepted),
             QStringList{QStringLiteral("Import Complete.\n2 record(s) added, 0 updated.\n2 row(s) could not be imported; their "
                                        "ImportStatus reads \"Import Failed\".")});
    QVERIFY(accepted);
    QCOMPARE(statuses(QStringLiteral("Suppliers")), (QStringList{QStringLiteral("Import Failed"), QStringLiteral("Added")}));
    QCOMPARE(statuses(QStringLiteral("Customers")), (QStringList{QStringLiteral("Import Failed"), QStringLiteral("Added")}));
    // The cash supplier needs no account; only the fresh customer got one.
    QCOMPARE(rowsOf(QStringLiteral("SELECT Name, AccID FROM TAB_Parties ORDER BY TabSrNo")),
             (QStringList{QStringLiteral("Round Off|0"), QStringLiteral("Fresh|") + rowOf(QStringLiteral("SELECT TabSrNo FROM TAB_AccMst WHERE Name = 'Fresh'"))}));
    // "Fresh" is the one account the run may add; with it left out, the list must equal the copy
    // taken at the start.
    QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM TAB_AccMst WHERE Name <> 'Fresh' ORDER BY TabSrNo")), starters);
    QCOMPARE(count(QStringLiteral("IDRESERVE")), 0);
    // Each refusal is logged with its reason.
    QFile log(Paths::errorLogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The log quotes the name without its leading blank but in the file's own case. On a mismatch
    // the whole log is printed.
    QVERIFY2(logged.contains(QStringLiteral("The name \"purchase\" belongs to an account of another kind.")), qPrintable(logged));
    QVERIFY2(logged.contains(QStringLiteral("The name \"Cash\" belongs to an account of another kind.")), qPrintable(logged));
}

// A party that turns to CASH gives up its link, so AccID becomes 0 and LedgerAcc N, but the
// account itself stays, unchanged.
void TstImport::cashRowDropsTheAccountLink()
{
    writeFile({{QStringLiteral("Customers"), {party(QStringLiteral("C1"), QStringLiteral("Walk-in"), Null)}}});
    importThroughDialog(false, true, false);
    const QString account = rowOf(QStringLiteral("SELECT * FROM TAB_AccMst WHERE Name = 'Walk-in'"));
    // Without this check a missing account would read "none" both times, and the final comparison
    // would pass without proving anything.
    QVERIFY(account != u"none");
    writeFile({{QStringLiteral("Customers"), {party(QStringLiteral("C1"), QStringLiteral("Walk-in"), QStringLiteral("CASH"))}}});
    importThroughDialog(false, true, false);
    QCOMPARE(statuses(QStringLiteral("Customers")), QStringList{QStringLiteral("Updated")});
    QCOMPARE(rowOf(QStringLiteral("SELECT AccID, LedgerAcc FROM TAB_Parties")), QStringLiteral("0|N"));
    QCOMPARE(rowOf(QStringLiteral("SELECT * FROM TAB_AccMst WHERE Name = 'Walk-in'")), account);
}

// An item is written in several steps, and a failure in a later step must undo the earlier ones
// without touching rows that were finished before.
void TstImport::failingRowIsRolledBack()
{
    // The stock table refuses every write: each item fails after its item row.
    cnCompany().exec(test::dropStatement(cnCompany(), QStringLiteral("TABLE TAB_ItemMST")));
    // The field descriptions may have been cached while the table still existed, so they are
    // discarded after the schema change.
    modData::InvalidateFieldCache();
    // The supplier comes ahead of the failing items and has to survive them, which shows that the
    // rollback covers one row and not the run.
    writeFile({{QStringLiteral("Suppliers"), {party(QStringLiteral("S1"), QStringLiteral("Before"), Null)}},
               {QStringLiteral("Items"), {item(QStringLiteral("Bolt"), QStringLiteral("Nos"), 1), item(QStringLiteral("Nut"), Null, Null)}}});
    QCOMPARE(importThroughDialog(true, false, true),
             QStringList{QStringLiteral("Import Complete.\n1 record(s) added, 0 updated.\n2 row(s) could not be imported; their "
                                        "ImportStatus reads \"Import Failed\".")});
    QCOMPARE(statuses(QStringLiteral("Suppliers")), QStringList{QStringLiteral("Added")});
    QCOMPARE(statuses(QStringLiteral("Items")), (QStringList{QStringLiteral("Import Failed"), QStringLiteral("Import Failed")}));
    // The item row is written before the stock row that fails, so an empty table here is the proof
    // of the rollback.
    QCOMPARE(count(QStringLiteral("TAB_NarrMst")), 0);
    QCOMPARE(count(QStringLiteral("ITEMRates")), 0);
    QCOMPARE(count(QStringLiteral("IDRESERVE")), 0);
    // Each failure is in the error log, under the add operation.
    QFile log(Paths::errorLogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Two items failed, hence two entries. The spaces before the colon belong to the log's layout
    // and have to match it.
    QCOMPARE(QString::fromUtf8(log.readAll()).count(QStringLiteral("Method      : ImportData.AddItem")), 2);
}

// Covers a fault that is not the row's own: the record is stored in the company but its outcome
// can not be written to the file. The run then stops, and the message has to tell the user exactly
// how far it came.
void TstImport::runThatBreaksOffSaysWhere()
{
    // Suppliers is left out here because its table needs a constraint that writeFile() can not
    // give it; it is created by hand below.
    writeFile({{QStringLiteral("Customers"), {party(QStringLiteral("C1"), QStringLiteral("Later"), Null)}},
               {QStringLiteral("Items"), {item(QStringLiteral("Bolt"), QStringLiteral("Nos"), 1)}}});
    {
        // The file takes no outcome for S3: a rule of its own breaks the run off there.
        ScopedConnection f(ConnectionSpec::sqliteFile(ImportFilePath()));
        QStringList cols = ImportColumns(ImportTable::Suppliers);
        // ImportStatus has to be the last of the listed columns. It is taken off here and added
        // again with its CHECK; were another column last, the table would name ImportStatus twice
        // and not be created.
        cols.removeLast();
        f->exec(QStringLiteral("CREATE TABLE Suppliers (") + cols.join(QStringLiteral(", ")) +
                QStringLiteral(", ImportStatus CHECK (Code <> 'S3' OR ImportStatus IS NULL))"));
        // The statuses start as NULL, which the CHECK allows for S3 too, so all four inserts
        // succeed. The rule first bites when the run sets S3 to "Added".
        for (const QString &n : {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs})
            f->exec(QStringLiteral("INSERT INTO Suppliers (Code, Name) VALUES (?, ?)"), {u'S' + n, QStringLiteral("Supplier ") + n});
        f->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // The dialog is driven by hand because the test has to look at it after the failure; the one
    // in importThroughDialog() is gone when that returns.
    env_->sink().clear();
    dlgImport dlg;
    dlg.show();
    dlg.cmdOK->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    // The first line ends in the database's own error text, so only its beginning is compared; the
    // lines after it are compared in full.
    const QStringList lines = env_->sink().boxes[0].text.split(u'\n');
    QVERIFY2(lines[0].startsWith(QStringLiteral("The import stopped at table Suppliers, row 3: the record was imported (Added), "
                                                "but its ImportStatus could not be written: ")),
             qPrintable(lines[0]));
    // The count is 3 and not 2, since the record of S3 was stored before its status failed. Tables
    // not yet begun are listed by name.
    QCOMPARE(lines.mid(1), (QStringList{QStringLiteral("3 record(s) added, 0 updated."),
                                        QStringLiteral("The rows of Suppliers after row 3 were not imported, nor the tables Customers, Items.")}));
    // The dialog stays for another go.
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.result() != QDialog::Accepted);
    // S1 and S2 keep their statuses, S3 reads NULL although it was imported, and S4 was not
    // reached.
    QCOMPARE(statuses(QStringLiteral("Suppliers")),
             (QStringList{QStringLiteral("Added"), QStringLiteral("Added"), QStringLiteral("NULL"), QStringLiteral("NULL")}));
    QCOMPARE(rowsOf(QStringLiteral("SELECT Name FROM TAB_Parties ORDER BY TabSrNo")),
             (QStringList{QStringLiteral("Supplier 1"), QStringLiteral("Supplier 2"), QStringLiteral("Supplier 3")}));
    QCOMPARE(statuses(QStringLiteral("Customers")), QStringList{QStringLiteral("NULL")});
    QCOMPARE(count(QStringLiteral("TAB_NarrMst")), 0);
    dlg.cmdCancel->click();
}

// Each case first imports " Acme" and then a file with the name given here. The rows settle which
// spellings count as the same record, and which names fail the row.
void TstImport::namesAsTheMastersKeepThem_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariant>("again");  // the name in the second file
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("stored");  // the master's name after it
    QTest::addColumn<QString>("message");
    const QString updated = QStringLiteral("Import Complete.\n0 record(s) added, 1 updated.");
    // With nothing added or updated the message opens with "No record was imported." instead of
    // "Import Complete.", and the failures for want of a name are counted separately.
    const QString noName = QStringLiteral("No record was imported.\n0 record(s) added, 0 updated.\n1 row(s) could not be imported; their "
                                          "ImportStatus reads \"Import Failed\". 1 of them have no name.");
    const QString s = QStringLiteral("Suppliers"), i = QStringLiteral("Items");
    QTest::newRow("blanks after") << s << QVariant(QStringLiteral("Acme ")) << kImportStatusUpdated << QStringLiteral("Acme") << updated;
    // The name is matched without regard to case or outer blanks, and the spelling of the later
    // file then replaces the stored one: "Acme" becomes "aCME".
    QTest::newRow("blanks before, other case")
        << s << QVariant(QStringLiteral("  aCME")) << kImportStatusUpdated << QStringLiteral("aCME") << updated;
    // A tab counts as a blank as well, so trimming is not limited to spaces.
    QTest::newRow("an item with blanks") << i << QVariant(QStringLiteral("Acme\t")) << kImportStatusUpdated << QStringLiteral("Acme")
                                         << updated;
    // A name of blanks is a value, so the file is accepted and the row fails on its own. A NULL
    // party name is a different matter: it gets the whole file refused, as
    // refusedFilesChangeNothing_data() shows.
    QTest::newRow("a blank party name") << s << QVariant(QStringLiteral("   ")) << kImportStatusFailed << QStringLiteral("Acme") << noName;
    QTest::newRow("an empty item name") << i << QVariant(QString(u""_qs)) << kImportStatusFailed << QStringLiteral("Acme") << noName;
    // For items even NULL fails just the row, unlike the Name of a party.
    QTest::newRow("no item name") << i << Null << kImportStatusFailed << QStringLiteral("Acme") << noName;
}

void TstImport::namesAsTheMastersKeepThem()
{
    QFETCH(QString, table);
    QFETCH(QVariant, again);
    QFETCH(QString, status);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    // One test body serves both masters; the flag picks the row builder, the box to tick and the
    // table to read.
    const bool items = table == u"Items";
    // The file holds just the table under test. That is enough, because tables that are not ticked
    // need not be there.
    auto file = [&](const QVariant& name) {
        writeFile({{table, {items ? item(name, QStringLiteral("Nos"), 1) : party(QStringLiteral("A1"), name, Null)}}});
    };
    file(QStringLiteral(" Acme"));
    QCOMPARE(importThroughDialog(!items, false, items), QStringList{QStringLiteral("Import Complete.\n1 record(s) added, 0 updated.")});
    file(again);
    QCOMPARE(importThroughDialog(!items, false, items), QStringList{message});
    QCOMPARE(statuses(table), QStringList{status});
    // Comparing the full list also proves that the second import did not add a record beside the
    // first.
    QCOMPARE(rowsOf(items ? QStringLiteral("SELECT ItemName FROM TAB_NarrMst") : QStringLiteral("SELECT Name FROM TAB_Parties")),
             QStringList{stored});
    // The supplier's account has to follow the party's name, so after "  aCME" both read "aCME",
    // and after a failed row both still read "Acme".
    if (!items) QCOMPARE(rowsOf(QStringLiteral("SELECT Name FROM TAB_AccMst WHERE LedgerType = 'Supplier'")), QStringList{stored});
}

void TstImport::refusedFilesChangeNothing_data()
{
    // The alias is needed as well as handy: written out, the commas in the map's type would split
    // the arguments of the QFETCH macro that reads this column.
    QTest::addColumn<Tables>("tables");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("extra");  // a statement run on the file after it is written
    // The third entry has no name and stands between valid rows, so the message has to name row 3,
    // counted from 1. The first entry also serves alone as a valid supplier.
    const QList<Row> three{party(QStringLiteral("S1"), QStringLiteral("One"), Null), party(QStringLiteral("S2"), QStringLiteral("Two"), Null),
                           party(QStringLiteral("S3"), Null, Null), party(QStringLiteral("S4"), QStringLiteral("Four"), Null)};
    QTest::newRow("no Items table") << Tables{{QStringLiteral("Suppliers"), {three[0]}}, {QStringLiteral("Customers"), {}}} << QStringList{}
                                    << QStringLiteral("Table Items: the table is missing.") << QString();
    QTest::newRow("NULL Name in row 3") << Tables{{QStringLiteral("Suppliers"), three}, {QStringLiteral("Customers"), {}}, {QStringLiteral("Items"), {}}}
                                        << QStringList{} << QStringLiteral("Table Suppliers, row 3, column Name: the value is empty (NULL).") << QString();
    // writeFile() drops the column from all three tables, but the message is expected to name only
    // the first fault, the one in Suppliers.
    QTest::newRow("a column missing")
        << Tables{{QStringLiteral("Suppliers"), {}}, {QStringLiteral("Customers"), {}}, {QStringLiteral("Items"), {}}}
        << QStringList{QStringLiteral("ImportStatus")} << QStringLiteral("Table Suppliers, column ImportStatus: the column is missing.") << QString();
    // Text is accepted as a number if it reads as one, like "1,000.12345" in
    // importsEveryKindInOrder(); "ten" does not.
    QTest::newRow("no number")
        << Tables{{QStringLiteral("Suppliers"), {}},
                  {QStringLiteral("Customers"), {party(QStringLiteral("C1"), QStringLiteral("One"), Null, {{QStringLiteral("CreditDays"), QStringLiteral("ten")}})}},
                  {QStringLiteral("Items"), {}}}
        << QStringList{} << QStringLiteral("Table Customers, row 1, column CreditDays: \"ten\" is not a number.") << QString();
    // "1e20" does read as a number, so it passes that check and is refused for its size instead.
    QTest::newRow("too large")
        << Tables{{QStringLiteral("Suppliers"), {}}, {QStringLiteral("Customers"), {}},
                  {QStringLiteral("Items"), {item(QStringLiteral("Bolt"), QStringLiteral("Nos"), QStringLiteral("1e20"))}}}
        << QStringList{} << QStringLiteral("Table Items, row 1, column SalesRate: 1e20 is too large.") << QString();
    // The account's name is shorter than the party's.
    QTest::newRow("name too long for the account")
        << Tables{{QStringLiteral("Suppliers"), {party(QStringLiteral("S1"), QString(45, u'x'), Null)}}, {QStringLiteral("Customers"), {}},
                  {QStringLiteral("Items"), {}}}
        << QStringList{} << QStringLiteral("Table Suppliers, row 1, column Name: longer than 40 characters.") << QString();
    // Writing the outcomes would run it.
    QTest::newRow("a trigger")
        << Tables{{QStringLiteral("Suppliers"), {three[0]}}, {QStringLiteral("Customers"), {}}, {QStringLiteral("Items"), {}}}
        << QStringList{} << QStringLiteral("%PATH%: The file holds triggers; an import file holds only its tables.")
        << QStringLiteral("CREATE TRIGGER Spread AFTER UPDATE ON Suppliers BEGIN UPDATE Customers SET Name = 'x'; END");
}

// A faulty file has to be refused as a whole before anything is written, on either side. With the
// NULL name in row 3, the valid rows 1 and 2 must not have been imported.
void TstImport::refusedFilesChangeNothing()
{
    QFETCH(Tables, tables);
    QFETCH(QStringList, dropped);
    QFETCH(QString, fault);
    QFETCH(QString, extra);
    writeFile(tables, dropped);
    if (!extra.isEmpty()) {
        ScopedConnection f(ConnectionSpec::sqliteFile(ImportFilePath()));
        f->exec(extra);
        f->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // The path is known only once the environment is set up, so the data row carries a placeholder
    // for it.
    fault.replace(QStringLiteral("%PATH%"), ImportFilePath());
    // Read after the extra statement, which changes the file itself; from here on the bytes must
    // stay the same.
    const QByteArray before = fileBytes();
    const int accounts = count(QStringLiteral("TAB_AccMst"));
    // Starts as true, so the false expected below has to come from the dialog.
    bool accepted = true;
    const QStringList boxes = importThroughDialog(true, true, true, &accepted);
    QCOMPARE(boxes, QStringList{QStringLiteral("The import file can not be used:\n") + fault});
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    QVERIFY(!accepted);
    // Equal bytes mean that no status was written, not even for the valid rows.
    QCOMPARE(fileBytes(), before);
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 0);
    QCOMPARE(count(QStringLiteral("TAB_AccMst")), accounts);
    QCOMPARE(count(QStringLiteral("TAB_NarrMst")), 0);
}

// The file is opened and checked even if no table is to be taken from it. The three steps are a
// missing file, a file that is no database and a database without tables.
void TstImport::nothingTickedStillNeedsTheFile()
{
    QFile::remove(ImportFilePath());
    bool accepted = true;
    const QStringList missing = importThroughDialog(false, false, false, &accepted);
    // Only the start of the message and the path are compared, since the reason after it is not
    // fixed by this test.
    QCOMPARE(missing.size(), 1);
    QVERIFY(missing[0].startsWith(QStringLiteral("The import file can not be used:\n") + ImportFilePath()));
    QVERIFY(!accepted);

    QFile text(ImportFilePath());
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("Code,Name\nS1,One\n");
    text.close();
    QCOMPARE(importThroughDialog(false, false, false),
             QStringList{QStringLiteral("The import file can not be used:\n") + ImportFilePath() + QStringLiteral(": it is no SQLite database.")});

    // A database without tables will do here, because a table is asked for only if its box is
    // ticked.
    writeFile({});
    // Nothing taken is not said to be complete.
    QCOMPARE(importThroughDialog(false, false, false, &accepted), QStringList{QStringLiteral("No record was imported.\n0 record(s) added, 0 updated.")});
    // A run with nothing to do still counts as done, so the dialog closes as accepted.
    QVERIFY(accepted);
}

void TstImport::cancelChangesNothing()
{
    writeFile({{QStringLiteral("Suppliers"), {party(QStringLiteral("S1"), QStringLiteral("One"), Null)}}});
    // The file holds a supplier that would import without trouble, so unchanged bytes and an empty
    // TAB_Parties are due to Cancel.
    const QByteArray before = fileBytes();
    dlgImport dlg;
    dlg.show();
    dlg.cmdCancel->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(fileBytes(), before);
    QCOMPARE(count(QStringLiteral("TAB_Parties")), 0);
}

// The year itself is checked as well as the file: a field the import has to write must be
// described in FIELDS, or the run is refused before its first row.
void TstImport::yearWithoutTheFieldsIsRefused()
{
    // Without its FIELDS row the record store would leave the kind unwritten.
    cnCompany().exec(QStringLiteral("DELETE FROM FIELDS WHERE TabName = 'NarrMst' AND fldName = 'NarrType'"));
    // The deleted description could still be in the cache, and the import would then find nothing
    // wrong.
    modData::InvalidateFieldCache();
    writeFile({{QStringLiteral("Items"), {item(QStringLiteral("Bolt"), QStringLiteral("Nos"), 1)}}});
    QCOMPARE(importThroughDialog(false, false, true),
             QStringList{QStringLiteral("This company year can not take the import:\nThe fields TAB_NarrMst.NarrType are not described in FIELDS.")});
    QCOMPARE(count(QStringLiteral("TAB_NarrMst")), 0);
}

// Supplies main() with the application object that the dialog's widgets need. The .moc include
// after it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstImport)
#include "tst_import.moc"
