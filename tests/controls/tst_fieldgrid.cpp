/*
 * Drives the field grid through simulated clicks and keys, then checks its cells, its message
 * boxes and the rows left in the database. Before each test a fresh company database gets a small
 * field catalogue and a few records, and a form is built with the grid between two line edits. A
 * test usually loads a field set for one record, types or sets values, and then validates or
 * saves. Messages land in the environment's sink instead of on screen, so a test can count them,
 * and has to clear them before checking a later step.
 */
#include "CatalogueBuilder.h"
#include "Conversions.h"
#include "DbAdmin.h"
#include "Grid.h"
#include "PickListForms.h"
#include "RecordStore.h"
#include "RunState.h"
#include "TestEnv.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>
#include <optional>

using namespace ovik;
using namespace ovik::FieldCol;

namespace {

using ovik::test::ScriptedPicker;

// The rows of the "Items" set, in ColNo order.
enum ItemRow { rName, rCode, rBrand, rRate, rQty, rMade, rNotes, rSecret, rFlag, rPlain, kItemRows };

}  // namespace

// QtTest finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data supplies rows to the slot of the same name and is not run as a test itself.
// The helpers stand under plain private, because as slots they would be run as tests too.
class TstFieldGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and again before every data row, so no test can lean on
    // values another one stored.
    void init();
    void cleanup();

    // the stored form of a value, and the editor's keystroke filter
    void formatting_data();
    void formatting();
    void keystrokes_data();
    void keystrokes();

    // loading
    void withoutFields();
    void loadsTheFieldSetInColumnOrder();
    void values_data();
    void values();
    void listNameOtherThanTableName();
    void missingColumnReachesTheHost();

    // editing
    void commitFormatsTheValue();
    void typingStopsAtTheLength();
    void enterKey();
    void tabLeavesAtTheEnds();
    void scrollingKeepsTheTypedValue();
    void unreadableTextStaysInTheEditor_data();
    void unreadableTextStaysInTheEditor();
    void pickListAndDependentFill();
    void dependentFillReachesRows();

    // checks and saving
    void requiredFields();
    void duplicates_data();
    void duplicates();
    void savesEveryRow();
    void unvisitedValuesSaveUnchanged();
    void refusedSaveStoresNothing_data();
    void refusedSaveStoresNothing();
    void failedWriteFailsTheSave();

    // properties
    void propertiesOfTheControl();

private:
    void makeForm();
    Grid* loaded(bool flgAdd, qint64 id, const QString& set = QStringLiteral("Items"));
    void click(int row);
    QVariant stored(const QString& column, qint64 id);

    // Owns the environment that the connection below is opened from. It is replaced in init() and
    // released in cleanup(), after the form.
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    // Optional because the builder needs an open connection, which exists only once init() has
    // run.
    std::optional<test::CatalogueBuilder> cat_;
    // Registered by address as the pick list provider, so it must stay in place while a test runs;
    // cleanup() withdraws the address.
    ScriptedPicker picker_;
    std::unique_ptr<QWidget> form_;
    // This pointer and the two below are owned by form_ through Qt's parent relation. They dangle
    // once form_ is reset and become valid again in makeForm(), so never delete them here.
    Grid* grid_ = nullptr;
    QLineEdit* before_ = nullptr;
    QLineEdit* after_ = nullptr;
};

void TstFieldGrid::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    // Forgets the answers and recorded requests of the previous test, since tests compare the
    // number of requests exactly.
    picker_ = ScriptedPicker();
    setFlyListPicker(&picker_);
    cat_.emplace(c_);
    // The columns are wider than some catalogue lengths on purpose: ItemName holds 50 characters
    // here but its field allows 10. That lets a test store an overlong value behind the grid's
    // back.
    cat_->recordTable("Items", {"ItemName nvarchar(50)", "Code nvarchar(10)", "Brand nvarchar(20)", "Rate money", "Qty int",
                                "Made datetime", "Notes nvarchar(200)", "Secret nvarchar(20)", "Flag nvarchar(5)",
                                "Plain nvarchar(100)"});
    cat_->recordTable("Parties", {"PName nvarchar(50)", "City nvarchar(30)"});

    cat_->field({.id = 1, .tab = "Items", .name = "ItemName", .type = "TEXT",
                 .caption = "Item Name", .length = 10, .required = true, .scale = 2});
    // Code and Brand are both key fields. A record counts as a duplicate only when the two match
    // together, which the duplicates test takes apart.
    cat_->field({.id = 2, .tab = "Items", .name = "Code", .type = "TEXT", .length = 10, .pkey = true, .scale = 2});
    cat_->field({.id = 3, .tab = "Items", .name = "Rate", .type = "MONEY", .scale = 2});
    cat_->field({.id = 4, .tab = "Items", .name = "Qty", .type = "INT", .caption = "Quantity", .scale = 2});
    cat_->field({.id = 5, .tab = "Items", .name = "Made", .type = "DATE",
                 .caption = "Made On", .required = true, .scale = 2});
    // The row height is in twips. At 15 twips to a pixel, 700 / 15 = 46.7, which gives the 47
    // pixels checked in the loading test.
    cat_->field({.id = 6, .tab = "Items", .name = "Notes", .type = "TEXT",
                 .length = 200, .multiLine = true, .rowHeight = 700, .scale = 2});
    cat_->field({.id = 7, .tab = "Items", .name = "Secret", .type = "PWD", .length = 20, .scale = 2});
    cat_->field({.id = 8, .tab = "Items", .name = "Flag", .type = "Y/N", .scale = 2});
    cat_->field({.id = 9, .tab = "Items", .name = "Brand", .type = "TEXT", .length = 20, .pkey = true, .scale = 2});
    cat_->field({.id = 10, .tab = "Items", .name = "Plain", .type = "TEXT",
                 .scale = 2});  // no length in the catalogue
    // Shown in ColNo order, which is not the order of the ids.
    const QList<int> order = {1, 2, 9, 3, 4, 5, 6, 7, 8, 10};
    // ColNo starts at 1 while ItemRow starts at 0, so a row is its ColNo minus 1. Field 9 stands
    // third in the list, gets ColNo 3 and appears at rBrand = 2. A change to this list needs the
    // same change in ItemRow.
    for (int i = 0; i < order.size(); ++i) cat_->member("Items", "Items", order[i], i + 1);
    // A second set under the name Items with a single field, there to show that the include string
    // takes part in choosing the set.
    cat_->member("Items", "Short", 1, 1);

    cat_->field({.id = 20, .tab = "Parties", .name = "PName", .type = "TEXT",
                 .caption = "Name", .length = 50, .required = true, .pkey = true, .scale = 2});
    cat_->field({.id = 21, .tab = "Parties", .name = "City", .type = "TEXT", .length = 30, .scale = 2});
    // The set is called Customers but its fields belong to Parties, so code that builds the table
    // name from the set name fails the tests that load it.
    cat_->member("Customers", "Customers", 20, 1);
    cat_->member("Customers", "Customers", 21, 2);

    const QString ins = QStringLiteral("INSERT INTO TAB_Items (TabSrNo, ItemName, Code, Brand, Rate, Qty, Made, Notes, "
                                       "Secret, Flag, Plain) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The NULL in Notes must load as empty text. Rate is bound as text, so the fraction is not
    // passed through a binary floating-point number.
    c_.exec(ins, {1, "Bolt", "B1", "Acme", QStringLiteral("1234.5"), 10, QDate(2024, 1, 5), QVariant(), "s3cret", "Y",
                  "a long text without a catalogue length"});
    c_.exec(ins, {2, "Nut", "N1", "Acme", 3, 40, QDate(2023, 12, 31), "two\nlines", "", "N", ""});
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PName, City) VALUES (1, 'O''Brien', 'Pune')"));
    // Must follow the catalogue writes above: field definitions read earlier would otherwise still
    // be served to the grid built next.
    modData::InvalidateFieldCache();
    makeForm();
}

void TstFieldGrid::cleanup()
{
    // Withdraws the picker before anything is torn down, so no later call can reach it through the
    // old address.
    setFlyListPicker(nullptr);
    // The widgets go first, while the environment they work in still exists.
    form_.reset();
    env_.reset();
}

// Creates the three widgets in the order before, grid, after. Qt's default tab order follows
// creation order, and the tab test relies on it. The object names matter as well: dlgMaster and
// txtAfter are looked up by the pick list links.
void TstFieldGrid::makeForm()
{
    form_ = std::make_unique<QWidget>();
    form_->setObjectName(QStringLiteral("dlgMaster"));
    before_ = new QLineEdit(form_.get());
    before_->setObjectName(QStringLiteral("txtBefore"));
    before_->setGeometry(0, 0, 200, 20);
    grid_ = new Grid(form_.get());
    grid_->setObjectName(QStringLiteral("grCustom"));
    grid_->setGeometry(0, 30, 400, 600);
    after_ = new QLineEdit(form_.get());
    after_->setObjectName(QStringLiteral("txtAfter"));
    after_->setGeometry(0, 640, 200, 20);
    form_->resize(420, 680);
}

// Points the grid at a record. One name serves as both include string and set name, which fits the
// sets Items and Customers; the Short set has to be chosen by hand. A column missing from the
// table makes this throw, and the exception passes through to the caller.
Grid* TstFieldGrid::loaded(bool flgAdd, qint64 id, const QString& set)
{
    // In the order the hosts use.
    grid_->setFlgAdd(flgAdd);
    // The flag, the id and the include string have to be in place before the set name, because the
    // rows are expected to be loaded once setTabName returns.
    grid_->setTabSrNo(id);
    grid_->setIncludeString(set);
    grid_->setTabName(set);
    return grid_;
}

// Clicks the value cell of a row as a user would and checks that the editor opened there. Clicking
// another row also commits the cell being left, so tests use this to end an edit. A failed check
// returns from this helper only; the calling test records the failure and runs on.
void TstFieldGrid::click(int row)
{
    // The form is shown on the first click only, so tests that just read cells need no window.
    // Waiting for activation matters because keyboard focus is given only in an active window.
    if (!form_->isVisible()) {
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    QTableView* v = grid_->mshGrid;
    // The cell must be inside the viewport before its rectangle is taken, otherwise the click
    // would land outside the visible area.
    v->scrollTo(grid_->model()->index(row, Value));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(grid_->model()->index(row, Value)).center());
    QVERIFY(grid_->editorShown());
    QCOMPARE(grid_->currentRow(), row);
}

// Reads a column straight from the table, past the grid, to prove what was really written. The
// column name is joined into the statement because a parameter can stand for a value but not for a
// name.
QVariant TstFieldGrid::stored(const QString& column, qint64 id)
{
    return c_.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM TAB_Items WHERE TabSrNo=?"), {id});
}

// Each row gives a source text, a length, a type and a picture, with the text the formatter must
// return. A length of 0 means no limit.
void TstFieldGrid::formatting_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text cut to the length") << "ABCDEFGHIJKL" << 10 << "TEXT" << "" << "ABCDEFGHIJ";
    QTest::newRow("nvarchar as text") << "abc" << 2 << "nvarchar" << "" << "ab";
    QTest::newRow("text without a length kept whole") << "nothing lost" << 0 << "TEXT" << "" << "nothing lost";
    QTest::newRow("money rounded to 2") << "1234.567" << 0 << "MONEY" << "" << "1234.57";
    QTest::newRow("money: grouping belongs to the number") << "1,234" << 0 << "MONEY" << "" << "1234.00";
    QTest::newRow("money: lakh grouping") << "12,34,567.5" << 0 << "MONEY" << "" << "1234567.50";
    QTest::newRow("money of letters") << "abc" << 0 << "MONEY" << "" << "0.00";
    // Blanks are dropped first, leaving 12.5kg; reading then stops at the k, so 12.5 becomes
    // 12.50.
    QTest::newRow("money: leading number, blanks skipped") << " 1 2.5kg" << 0 << "MONEY" << "" << "12.50";
    QTest::newRow("money: a fraction keeps its zero") << ".5" << 0 << "MONEY" << "" << "0.50";
    QTest::newRow("money: negative keeps its sign") << "-5" << 0 << "MONEY" << "" << "-5.00";
    // Needs exact decimal arithmetic and halves rounded away from zero. As a binary double 2.005
    // lies slightly below its written value and would round to 2.00.
    QTest::newRow("decimal as money") << "2.005" << 0 << "decimal" << "" << "2.01";
    QTest::newRow("DECIMAL as money") << "7" << 0 << "DECIMAL" << "" << "7.00";
    QTest::newRow("int rounded") << "12.7" << 0 << "INT" << "" << "13";
    // Rounding to the even neighbour, or adding a half and taking the floor, would both give -2
    // here.
    QTest::newRow("int half away from zero") << "-2.5" << 0 << "int" << "" << "-3";
    QTest::newRow("smallint grouped") << "1,000" << 0 << "smallint" << "" << "1000";
    QTest::newRow("date typed day first") << "31/12/2024" << 0 << "DATE" << "" << "31-Dec-2024";
    // Day first holds for dots as well as slashes: day 5, month 1.
    QTest::newRow("date with dots") << "5.1.2024" << 0 << "DATE" << "" << "05-Jan-2024";
    QTest::newRow("date with a short year") << "05/01/24" << 0 << "DATE" << "" << "05-Jan-2024";
    QTest::newRow("date already in stored form") << "05-Jan-2024" << 0 << "datetime" << "" << "05-Jan-2024";
    // An impossible day gives empty text; it is not rolled over into March.
    QTest::newRow("no such day") << "31/02/2024" << 0 << "DATE" << "" << "";
    QTest::newRow("no date") << "soon" << 0 << "DATE" << "" << "";
    QTest::newRow("very old date") << "01/01/1500" << 0 << "DATE" << "" << "01-Jan-1500";
    QTest::newRow("custom cut") << "ABCDEF" << 4 << "CUSTOM" << "" << "ABCD";
    // The picture turns the text to upper case and the length of 4 still cuts it. Below, @@-@@@
    // takes one character for each @, so 12345 becomes 12-345.
    QTest::newRow("custom picture") << "abcdef" << 4 << "CUSTOM" << ">" << "ABCD";
    QTest::newRow("custom placeholders") << "12345" << 0 << "CUSTOM" << "@@-@@@" << "12-345";
    // The length of 3 is ignored: all five characters come back, because a shortened password
    // would be a different password.
    QTest::newRow("password kept") << "p'w 1" << 3 << "PWD" << "" << "p'w 1";
    QTest::newRow("yes/no kept") << "Y" << 0 << "Y/N" << "" << "Y";
    QTest::newRow("bit kept") << "1" << 0 << "bit" << "" << "1";
    // Several types are known in both upper and lower case, but money in lower case is not among
    // them, so its text passes through untouched, comma included.
    QTest::newRow("type names compared exactly") << "1,234" << 0 << "money" << "" << "1,234";
}

// Runs every row through the free function and through the grid's own method, so the two can not
// drift apart.
void TstFieldGrid::formatting()
{
    QFETCH(QString, source);
    QFETCH(int, length);
    QFETCH(QString, type);
    QFETCH(QString, picture);
    QTEST(FormatFieldValue(source, length, type, picture), "expected");
    QTEST(grid_->SetFormat(source, length, type, picture), "expected");
}

// The column current is the text already in the editor, and accepted lists only the characters let
// through from typed.
void TstFieldGrid::keystrokes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("accepted");
    QTest::newRow("text takes everything") << "TEXT" << "" << "a1-./ '" << "a1-./ '";
    QTest::newRow("password takes everything") << "PWD" << "" << "a1-'" << "a1-'";
    // Each character is judged alone, not the date as a whole: the letter, the minus and the blank
    // fall out and the rest closes up to 31/1.24.
    QTest::newRow("date: digits, dot, slash") << "DATE" << "" << "3a1/-1.2 4" << "31/1.24";
    QTest::newRow("decimal: letters and minus refused") << "DECIMAL" << "" << "-1a2.5x" << "12.5";
    QTest::newRow("decimal: one dot only") << "DECIMAL" << "" << "1.2.3" << "1.23";
    QTest::newRow("decimal: a dot already there") << "DECIMAL" << "4.5" << "." << "";
    QTest::newRow("amount like decimal") << "AMOUNT" << "" << "9-." << "9.";
    // Unlike DECIMAL and AMOUNT, MONEY lets commas and a minus through at the keyboard; such text
    // is judged when the cell is left.
    QTest::newRow("money takes everything") << "MONEY" << "" << "1,234-" << "1,234-";
    QTest::newRow("other types take everything") << "INT" << "" << "x" << "x";
}

// Feeds the characters one by one and lets the accepted text grow, since the one-dot rule depends
// on what is already there. For 1.2.3 the second dot meets the text 1.2 and is refused, leaving
// 1.23.
void TstFieldGrid::keystrokes()
{
    QFETCH(QString, type);
    QFETCH(QString, current);
    QFETCH(QString, typed);
    QString text = current, accepted;
    for (QChar c : typed) {
        if (FieldAcceptsChar(type, text, c)) {
            text += c;
            accepted += c;
        }
    }
    QTEST(accepted, "accepted");
    // Backspace has to pass for every type, or a wrong entry could not be corrected.
    QVERIFY(FieldAcceptsChar(type, text, u'\b'));
}

// A grid without fields still has one empty row and all 11 columns, with the current cell in
// column 10, the value column. An unknown set name leaves the same state and raises no error.
void TstFieldGrid::withoutFields()
{
    // Never set up, as on the forms that only carry the control.
    QCOMPARE(grid_->Rows(), 1);
    QCOMPARE(grid_->Cols(), 11);
    QCOMPARE(grid_->Row(), 0);
    QCOMPARE(grid_->Col(), 10);
    QCOMPARE(grid_->TextMatrix(0, 1), QString());

    loaded(false, 1, QStringLiteral("NoSuchSet"));
    QCOMPARE(grid_->Rows(), 1);
    QCOMPARE(grid_->TextMatrix(0, 10), QString());
    click(0);
    QCOMPARE(grid_->txtVal->toPlainText(), QString());
    // Enter in the empty row: no yes/no text there, and no error.
    QTest::keyClicks(grid_->txtVal, QStringLiteral("x"));
    QTest::keyClick(grid_->txtVal, Qt::Key_Return);
    QCOMPARE(grid_->TextMatrix(0, 10), QStringLiteral("x"));
    QCOMPARE(grid_->SaveGrid(), 1);  // the empty field name stores nothing
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

// Checks the catalogue columns of each row after a load. Flags are held as the texts True and
// False, and a NULL length as empty text rather than 0.
void TstFieldGrid::loadsTheFieldSetInColumnOrder()
{
    loaded(true, 0);
    QCOMPARE(grid_->Rows(), int(kItemRows));
    const QStringList names = {"ItemName", "Code", "Brand", "Rate", "Qty", "Made", "Notes", "Secret", "Flag", "Plain"};
    for (int r = 0; r < kItemRows; ++r) QCOMPARE(grid_->TextMatrix(r, FldName), names[r]);
    QCOMPARE(grid_->TextMatrix(rBrand, FldID), QStringLiteral("9"));
    QCOMPARE(grid_->TextMatrix(rName, Caption), QStringLiteral("Item Name"));
    QCOMPARE(grid_->TextMatrix(rName, Required), QStringLiteral("True"));
    QCOMPARE(grid_->TextMatrix(rCode, Required), QStringLiteral("False"));
    QCOMPARE(grid_->TextMatrix(rNotes, MultiLine), QStringLiteral("True"));
    QCOMPARE(grid_->TextMatrix(rRate, Type), QStringLiteral("MONEY"));
    QCOMPARE(grid_->TextMatrix(rRate, Scale), QStringLiteral("2"));
    QCOMPARE(grid_->TextMatrix(rRate, Gap), QString());
    QCOMPARE(grid_->TextMatrix(rRate, Length), QString());  // NULL length
    QCOMPARE(grid_->TextMatrix(rName, Length), QStringLiteral("10"));
    QCOMPARE(grid_->TextMatrix(rCode, PKey), QStringLiteral("True"));
    QCOMPARE(grid_->model()->rowHeightTwips(rNotes), 700);
    QCOMPARE(grid_->mshGrid->rowHeight(rNotes), 47);
    QCOMPARE(grid_->Row(), 0);
    QCOMPARE(grid_->Col(), 10);
    // A load sets the current cell but does not open the editor; that takes a click or the focus.
    QVERIFY(!grid_->editorShown());
    // Only the caption and the value are shown.
    for (int c : {FldID, FldName, Required, MultiLine, Type, Scale, Length, PKey})
        QVERIFY(grid_->mshGrid->isColumnHidden(c));

    // The second key of the set chooses among the sets of one name.
    grid_->setIncludeString(QStringLiteral("Short"));
    // The include string changes first and the set name is written again to get the new rows,
    // although the name itself stays the same.
    grid_->setTabName(QStringLiteral("Items"));
    QCOMPARE(grid_->Rows(), 1);
    QCOMPARE(grid_->TextMatrix(0, FldName), QStringLiteral("ItemName"));
}

void TstFieldGrid::values_data()
{
    QTest::addColumn<bool>("flgAdd");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("values");  // empty: every value empty
    QTest::newRow("new record: empty even when the id exists") << true << 1 << QStringList();
    QTest::newRow("id 0") << false << 0 << QStringList();
    QTest::newRow("record missing from its table") << false << 99 << QStringList();
    QTest::newRow("existing record")
        << false << 1
        << QStringList{"Bolt",  "B1",     "Acme", "1234.5", "10", "05-Jan-2024", "" /* NULL */,
                       "s3cret", "Y", "a long text without a catalogue length"};
}

// Loads record 2 before the case under test, so a value left over from it would show up wherever
// an empty one is expected.
void TstFieldGrid::values()
{
    QFETCH(bool, flgAdd);
    QFETCH(int, id);
    QFETCH(QStringList, values);
    // Values of another record first: a load never keeps them.
    loaded(false, 2);
    QCOMPARE(grid_->TextMatrix(rName, Value), QStringLiteral("Nut"));
    loaded(flgAdd, id);
    // Reading past the end of the list gives an empty string, so an empty list stands for ten
    // empty values without being special-cased.
    for (int r = 0; r < kItemRows; ++r) QCOMPARE(grid_->TextMatrix(r, Value), values.value(r));
    if (!values.isEmpty()) {
        // A password is not shown as typed.
        QCOMPARE(grid_->model()->data(grid_->model()->index(rSecret, Value), Qt::DisplayRole).toString(),
                 QString(6, QChar(0x25CF)));
        // The editor's text already follows the current row after a load, even while the editor is
        // hidden.
        QCOMPARE(grid_->txtVal->toPlainText(), QStringLiteral("Bolt"));
    }
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFieldGrid::listNameOtherThanTableName()
{
    // The "Customers" set keeps its values in TAB_Parties.
    loaded(false, 1, QStringLiteral("Customers"));
    QCOMPARE(grid_->Rows(), 2);
    QCOMPARE(grid_->TextMatrix(0, Value), QStringLiteral("O'Brien"));
    QCOMPARE(grid_->TextMatrix(1, Value), QStringLiteral("Pune"));

    // Its duplicate check looks in the same table.
    loaded(true, 2, QStringLiteral("Customers"));
    grid_->setTextMatrix(0, Value, QStringLiteral("O'Brien"));
    QVERIFY(grid_->IsDuplicate());
    QCOMPARE(env_->sink().boxes.size(), 1);
    // The message just expected has to go, or the check for an empty sink at the end would fail.
    env_->sink().clear();
    grid_->setTextMatrix(0, Value, QStringLiteral("Shah"));
    grid_->setTextMatrix(1, Value, QStringLiteral("Surat"));
    QCOMPARE(grid_->SaveGrid(), 1);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT City FROM TAB_Parties WHERE TabSrNo=2")).toString(), QStringLiteral("Surat"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Loads an existing record whose set names a column the table does not have. The exception must
// reach the caller without a message box. The grid is then half loaded: its model holds 11 rows
// while Rows() still says 1.
void TstFieldGrid::missingColumnReachesTheHost()
{
    cat_->field({.id = 30, .tab = "Items", .name = "Ghost", .type = "TEXT", .length = 10, .scale = 2});
    cat_->member("Items", "Items", 30, 11);
    bool raised = false;
    try {
        loaded(false, 1);
    } catch (const OvikException&) {
        raised = true;
    }
    QVERIFY(raised);
    QCOMPARE(grid_->Rows(), 1);  // Rows is refreshed only by a finished load
    QCOMPARE(grid_->model()->rowCount(), int(kItemRows) + 1);  // the rows read stay
    QVERIFY(env_->sink().boxes.isEmpty());  // the host reports it
}

// Takes three ways out of a cell: a click on another row, the focus moving to another control, and
// Enter. Each must format the text before it is stored, so 1,234 becomes 1234.00 and 0013 becomes
// 13.
void TstFieldGrid::commitFormatsTheValue()
{
    loaded(false, 1);
    click(rRate);
    // A loaded value is shown as stored, 1234.5 and not 1234.50; formatting happens only when a
    // cell is committed.
    QCOMPARE(grid_->txtVal->toPlainText(), QStringLiteral("1234.5"));
    grid_->txtVal->selectAll();
    QTest::keyClicks(grid_->txtVal, QStringLiteral("1,234"));
    click(rMade);  // leaving the cell commits it
    QCOMPARE(grid_->TextMatrix(rRate, Value), QStringLiteral("1234.00"));
    grid_->txtVal->selectAll();
    QTest::keyClicks(grid_->txtVal, QStringLiteral("31/12/2024"));
    after_->setFocus(Qt::MouseFocusReason);  // so does leaving the control
    QVERIFY(!grid_->editorShown());
    QCOMPARE(grid_->TextMatrix(rMade, Value), QStringLiteral("31-Dec-2024"));
    click(rQty);
    grid_->txtVal->selectAll();
    QTest::keyClicks(grid_->txtVal, QStringLiteral("0013"));
    QTest::keyClick(grid_->txtVal, Qt::Key_Return);
    QCOMPARE(grid_->TextMatrix(rQty, Value), QStringLiteral("13"));

    QCOMPARE(grid_->SaveGrid(), 1);
    QCOMPARE(Decimal::fromVariant(stored("Rate", 1)), Decimal(1234));
    QCOMPARE(modData::DateFromDb(stored("Made", 1)), QDate(2024, 12, 31));
    QCOMPARE(stored("Qty", 1).toInt(), 13);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The length limit blocks further typing but never shortens what is already there. The stored name
// has 12 characters against a limit of 10, so the grid shows all 12, refuses more and refuses to
// leave the cell until two are deleted.
void TstFieldGrid::typingStopsAtTheLength()
{
    c_.exec(QStringLiteral("UPDATE TAB_Items SET ItemName='ABCDEFGHIJKL' WHERE TabSrNo=1"));
    loaded(false, 1);
    QCOMPARE(grid_->TextMatrix(rName, Value), QStringLiteral("ABCDEFGHIJKL"));  // shown whole at first
    click(rName);
    QTest::keyClick(grid_->txtVal, Qt::Key_End);
    QTest::keyClicks(grid_->txtVal, QStringLiteral("MN"));
    QCOMPARE(grid_->txtVal->toPlainText(), QStringLiteral("ABCDEFGHIJKL"));
    // Refused, not cut, when its cell is left: the user shortens it.
    QTest::keyClick(grid_->txtVal, Qt::Key_Return);
    QCOMPARE(env_->sink().texts(), QStringList{"Item Name can not be longer than 10 characters."});
    QCOMPARE(grid_->TextMatrix(rName, Value), QStringLiteral("ABCDEFGHIJKL"));
    QVERIFY(!grid_->IsValidate());
    env_->sink().clear();
    QTest::keyClick(grid_->txtVal, Qt::Key_Backspace);
    QTest::keyClick(grid_->txtVal, Qt::Key_Backspace);
    QTest::keyClick(grid_->txtVal, Qt::Key_Return);
    QCOMPARE(grid_->TextMatrix(rName, Value), QStringLiteral("ABCDEFGHIJ"));

    click(rCode);
    // Typing 13 characters keeps the first 10; the rest are ignored without a message.
    QTest::keyClicks(grid_->txtVal, QStringLiteral("0123456789XYZ"));
    QCOMPARE(grid_->txtVal->toPlainText(), QStringLiteral("0123456789"));

    // Without a catalogue length nothing typed is lost.
    click(rPlain);
    QTest::keyClick(grid_->txtVal, Qt::Key_End);
    QTest::keyClicks(grid_->txtVal, QStringLiteral(", still here"));
    QTest::keyClick(grid_->txtVal, Qt::Key_Return);
    QCOMPARE(grid_->TextMatrix(rPlain, Value), QStringLiteral("a long text without a catalogue length, still here"));
}

// Enter commits and moves one row down, with two exceptions: a multi-line row takes it as a line
// break, and the last row commits but stays put.
void TstFieldGrid::enterKey()
{
    loaded(false, 2);
    click(rQty);
    QTest::keyClick(grid_->txtVal, Qt::Key_Return);
    QCOMPARE(grid_->currentRow(), int(rMade));  // next row, editor placed there
    QVERIFY(grid_->editorShown());
    QCOMPARE(grid_->txtVal->toPlainText(), QStringLiteral("31-Dec-2023"));
    grid_->txtVal->selectAll();
    QTest::keyClicks(grid_->txtVal, QStringLiteral("01/01/1500"));  // a very old date is no error
    QTest::keyClick(grid_->txtVal, Qt::Key_Return);
    QCOMPARE(grid_->TextMatrix(rMade, Value), QStringLiteral("01-Jan-1500"));

    // A multi-line row takes the line break.
    QCOMPARE(grid_->currentRow(), int(rNotes));
    QTest::keyClick(grid_->txtVal, Qt::Key_End);
    QTest::keyClick(grid_->txtVal, Qt::Key_Return);
    QTest::keyClicks(grid_->txtVal, QStringLiteral("three"));
    QCOMPARE(grid_->currentRow(), int(rNotes));
    QCOMPARE(grid_->txtVal->toPlainText(), QStringLiteral("two\nlines\nthree"));

    // The last row formats its value and keeps the editor.
    click(rPlain);
    grid_->txtVal->selectAll();
    QTest::keyClicks(grid_->txtVal, QStringLiteral("last"));
    QTest::keyClick(grid_->txtVal, Qt::Key_Return);
    QCOMPARE(grid_->currentRow(), int(rPlain));
    QVERIFY(grid_->editorShown());
    QCOMPARE(grid_->TextMatrix(rPlain, Value), QStringLiteral("last"));
    QCOMPARE(grid_->TextMatrix(rNotes, Value), QStringLiteral("two\nlines\nthree"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Tab walks the rows like Enter, but past the last row it moves on to the next control, and
// Shift+Tab past the first row goes to the previous one. Either way out closes the editor and
// commits its text.
void TstFieldGrid::tabLeavesAtTheEnds()
{
    loaded(false, 1);
    click(rFlag);
    QTest::keyClick(grid_->txtVal, Qt::Key_Tab);
    QCOMPARE(grid_->currentRow(), int(rPlain));
    QVERIFY(grid_->txtVal->hasFocus());
    grid_->txtVal->selectAll();
    QTest::keyClicks(grid_->txtVal, QStringLiteral("out"));
    QTest::keyClick(grid_->txtVal, Qt::Key_Tab);
    QVERIFY(after_->hasFocus());
    QVERIFY(!grid_->editorShown());
    QCOMPARE(grid_->TextMatrix(rPlain, Value), QStringLiteral("out"));

    click(rCode);
    // Qt delivers Shift+Tab as its own key, Key_Backtab, so sending Key_Tab with Shift would not
    // be the same event.
    QTest::keyClick(grid_->txtVal, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(grid_->currentRow(), int(rName));
    QVERIFY(grid_->editorShown());
    QTest::keyClick(grid_->txtVal, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(before_->hasFocus());
    QVERIFY(!grid_->editorShown());

    // Coming back by Tab puts the editor on the current cell.
    before_->setFocus();
    QTest::keyClick(before_, Qt::Key_Tab);
    QVERIFY(grid_->editorShown());
    QVERIFY(grid_->txtVal->hasFocus());
    QCOMPARE(grid_->txtVal->toPlainText(), QStringLiteral("Bolt"));
}

void TstFieldGrid::scrollingKeepsTheTypedValue()
{
    // Has to be low enough for the ten rows to need a scroll bar; at the height set in makeForm()
    // this test would have nothing to scroll.
    grid_->setGeometry(0, 30, 400, 120);  // room for a few rows only
    loaded(false, 1);
    click(rCode);
    grid_->txtVal->selectAll();
    QTest::keyClicks(grid_->txtVal, QStringLiteral("K7"));
    QScrollBar* bar = grid_->mshGrid->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // Scrolling takes the cell away from under the editor. The editor closes and its text must
    // reach the cell first, or the typed K7 would be lost.
    bar->setValue(bar->maximum());
    QVERIFY(!grid_->editorShown());
    QCOMPARE(grid_->TextMatrix(rCode, Value), QStringLiteral("K7"));
}

// Put in as a paste would (typing filters the characters); "" in the
// message column: the text reads and is stored as shown.
void TstFieldGrid::unreadableTextStaysInTheEditor_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no 31st of April") << int(rMade) << "31/04/2026" << "Invalid Date" << "05-Jan-2024";
    // Day 12 of month 13 is refused; the reader does not fall back to taking the month first.
    QTest::newRow("no month 13") << int(rMade) << "12/13/2026" << "Invalid Date" << "05-Jan-2024";
    // The test sets the work date to 31 March 2030, so the short year 30 has to be read as 2030
    // and not 1930.
    QTest::newRow("two-digit year of the working year") << int(rMade) << "31/03/30" << "" << "31-Mar-2030";
    QTest::newRow("amount in parentheses") << int(rRate) << "(5)" << "Invalid Number" << "1234.5";
    QTest::newRow("rupee sign") << int(rRate) << QStringLiteral("\u20B91,000") << "Invalid Number" << "1234.5";
    QTest::newRow("grouped amount") << int(rRate) << "1,000" << "" << "1000.00";
    // A number field takes no letters: they were stored as 0.
    QTest::newRow("letters in a whole number") << int(rQty) << "abc" << "Invalid Number" << "10";
    // A 32-bit int ends at 2147483647. The value is a proper number but too large, hence a message
    // other than Invalid Number.
    QTest::newRow("whole number beyond an int") << int(rQty) << "99999999999" << "The number is too large." << "10";
    // A whole-number field would keep 12 of 12.9; a text past its length would be cut.
    QTest::newRow("a fraction in a whole number") << int(rQty) << "12.9" << "Invalid Number" << "10";
    // Only a real fraction is refused; 12.0 loses nothing as a whole number and is stored as 12.
    QTest::newRow("a whole number written with .0") << int(rQty) << "12.0" << "" << "12";
    QTest::newRow("a text past its length") << int(rCode) << "B1 and more"
                                            << "Code can not be longer than 10 characters." << "B1";
    // This is 10 to the power of 15, while a money column ends near 9.2 times 10 to the power of
    // 14, so the text reads as a number but would not fit its column.
    QTest::newRow("amount beyond its column") << int(rRate) << "1000000000000000" << "The number is too large."
                                              << "1234.5";
    QTest::newRow("amount beyond a number") << int(rRate) << "1e40" << "The number is too large." << "1234.5";
    // The smallest 32-bit int must still pass; a check that dropped the sign and compared with
    // 2147483647 would refuse it.
    QTest::newRow("negative whole number") << int(rQty) << "-2147483648" << "" << "-2147483648";
}

// Puts a text into the editor and tries to leave twice, by Tab and by a click. A readable text is
// stored on the first try. An unreadable one must survive both tries, each with its own message,
// and the cell keeps its old value.
void TstFieldGrid::unreadableTextStaysInTheEditor()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // Must be set before the text is read, because the century of a two-digit year depends on it.
    rs().setWorkDate(QDate(2030, 3, 31));
    loaded(false, 1);
    click(row);
    const QString before = grid_->TextMatrix(row, Value);
    grid_->txtVal->setPlainText(typed);
    QTest::keyClick(grid_->txtVal, Qt::Key_Tab);
    // nor does a click on another row take it away
    QTableView* v = grid_->mshGrid;
    // Clicks directly instead of using click(), which demands that the clicked row become current;
    // here a refused text has to hold the grid on its row.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(grid_->model()->index(rName, Value)).center());
    if (message.isEmpty()) {
        QVERIFY(env_->sink().boxes.isEmpty());
        QCOMPARE(grid_->TextMatrix(row, Value), shown);
        return;
    }
    // One message for the Tab and one for the click.
    QCOMPARE(env_->sink().boxes.size(), 2);
    QCOMPARE(env_->sink().boxes.first().text, message);
    QVERIFY(grid_->editorShown());
    QCOMPARE(grid_->currentRow(), row);
    QCOMPARE(grid_->txtVal->toPlainText(), typed);
    QCOMPARE(grid_->TextMatrix(row, Value), before);
    QCOMPARE(grid_->TextMatrix(row, Value), shown);
    QVERIFY(!grid_->IsValidate());  // nor a save
}

// Follows one F12 from the editor to the picker and on to the dependent values. The picker answers
// with key 2 and text C2: the text goes into the editor, and the key selects the record whose
// columns fill other places.
void TstFieldGrid::pickListAndDependentFill()
{
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Codes (TabSrNo int NOT NULL, Code nvarchar(10), "
                                           "Brand nvarchar(20), CONSTRAINT PK_TAB_Codes PRIMARY KEY (TabSrNo))"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Codes (TabSrNo, Code, Brand) VALUES (2, 'C2', 'Zen')"));
    const test::CatalogueBuilder b(c_);
    // Links are filed under the editor's name joined with the field name, txtVal and Code, so one
    // editor can offer a different list in each row.
    b.link({.form = "dlgMaster", .fld = "txtValCode", .caption = "Codes", .query = "SELECT TabSrNo, Code FROM TAB_Codes"});
    // The child link runs with the chosen key in place of $P$, so it reads the record with TabSrNo
    // 2. The two lists pair up by position: Brand goes to the grid row Brand, and Code goes to the
    // line edit txtAfter.
    b.link({.form = "dlgMaster", .fld = "txtValCode", .parent = "txtValCode",
            .query = "SELECT Brand, Code FROM TAB_Codes WHERE TabSrNo=$P$", .pkName = QVariant(), .fldList = "Brand;txtAfter",
            .valList = "Brand;Code"});
    picker_.key = QStringLiteral("2");
    picker_.text = QStringLiteral("C2");

    loaded(false, 1);
    click(rCode);
    QTest::keyClick(grid_->txtVal, Qt::Key_F12);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strFormName, QStringLiteral("dlgMaster"));
    QCOMPARE(picker_.requests[0].strFldName, QStringLiteral("txtVal"));
    QCOMPARE(picker_.requests[0].strExtraFldName, QStringLiteral("Code"));
    QCOMPARE(picker_.requests[0].strDefValue, QStringLiteral("B1"));  // the editor's text
    QCOMPARE(grid_->txtVal->toPlainText(), QStringLiteral("C2"));
    QCOMPARE(grid_->TextMatrix(rBrand, Value), QStringLiteral("Zen"));  // other rows by field name
    QCOMPARE(after_->text(), QStringLiteral("C2"));                   // and the host's controls
    QTest::keyClick(grid_->txtVal, Qt::Key_Return);
    QCOMPARE(grid_->TextMatrix(rCode, Value), QStringLiteral("C2"));

    // A field without a list opens nothing.
    QCOMPARE(grid_->currentRow(), int(rBrand));
    // The row Brand has no link of its own, so the request count must stay at 1 and the text
    // filled in before must remain.
    QTest::keyClick(grid_->txtVal, Qt::Key_F12);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(grid_->txtVal->toPlainText(), QStringLiteral("Zen"));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

// Offers values to the form by field name, as a dependent fill does. The grid takes them for its
// rows without regard to case: qty reaches the row Qty.
void TstFieldGrid::dependentFillReachesRows()
{
    loaded(false, 1);
    modData::FindInForm(form_.get(), QStringLiteral("qty"), QStringLiteral("7"));
    QCOMPARE(grid_->TextMatrix(rQty, Value), QStringLiteral("7"));
    // The row under the editor takes the value too, so leaving it keeps it.
    click(rBrand);
    modData::FindInForm(form_.get(), QStringLiteral("Brand"), QStringLiteral("Zen"));
    // If only the cell were changed, the editor would still hold Acme and write it back over Zen
    // when left.
    QCOMPARE(grid_->txtVal->toPlainText(), QStringLiteral("Zen"));
    after_->setFocus();
    QCOMPARE(grid_->TextMatrix(rBrand, Value), QStringLiteral("Zen"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Validation first commits the open editor, then stops at the first empty required row, shows one
// message and opens the editor there. With two such rows empty, only the upper one is reported.
void TstFieldGrid::requiredFields()
{
    loaded(true, 5);
    // Name (row 0) and Made (row 5) are required and both empty.
    click(rQty);
    QVERIFY(!grid_->IsValidate());
    QCOMPARE(env_->sink().boxes.size(), 1);
    const auto box = env_->sink().boxes[0];
    QCOMPARE(box.text, QStringLiteral("This field can not be empty."));
    QCOMPARE(box.title, QStringLiteral("Empty Field."));
    QCOMPARE(box.icon, MsgIcon::Critical);
    QCOMPARE(box.buttons, MsgButtons::Ok);
    QCOMPARE(grid_->currentRow(), int(rName));
    QVERIFY(grid_->editorShown());
    QVERIFY(grid_->txtVal->hasFocus());
    // The empty editor was committed through the number format, which turns no text into 0.
    QCOMPARE(grid_->TextMatrix(rQty, Value), QStringLiteral("0"));  // the value left behind was committed

    // Blanks count as a value.
    env_->sink().clear();
    // Two blanks satisfy the check, so the next refusal comes from the date row instead of the
    // name row.
    grid_->setTextMatrix(rName, Value, QStringLiteral("  "));
    QVERIFY(!grid_->IsValidate());
    QCOMPARE(grid_->currentRow(), int(rMade));
    grid_->setTextMatrix(rMade, Value, QStringLiteral("01-Apr-2024"));
    env_->sink().clear();
    QVERIFY(grid_->IsValidate());
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The column id is the record being edited. Record 1 holds B1 and Acme, so those keys clash for id
// 3 but not for id 1 itself.
void TstFieldGrid::duplicates_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("both keys match another record") << "B1" << "Acme" << 3 << true;
    QTest::newRow("keys compared without regard to case") << "b1" << "ACME" << 3 << true;
    QTest::newRow("only the code matches") << "B1" << "Other" << 3 << false;
    QTest::newRow("only the brand matches") << "X9" << "Acme" << 3 << false;
    QTest::newRow("the record itself") << "B1" << "Acme" << 1 << false;
}

void TstFieldGrid::duplicates()
{
    QFETCH(QString, code);
    QFETCH(QString, brand);
    QFETCH(int, id);
    QFETCH(bool, duplicate);
    // Id 1 exists and is loaded as an existing record; id 3 is not in the table and is loaded as a
    // new one.
    loaded(id == 1 ? false : true, id);
    grid_->setTextMatrix(rCode, Value, code);
    grid_->setTextMatrix(rBrand, Value, brand);
    QCOMPARE(grid_->IsDuplicate(), duplicate);
    QCOMPARE(env_->sink().boxes.size(), duplicate ? 1 : 0);
    if (duplicate) {
        QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("This Record already exists."));
        QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Dulicate Entry."));
        QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    }
}

// Fills the cells directly and saves, once as a new record and once as an existing one.
void TstFieldGrid::savesEveryRow()
{
    loaded(true, 5);
    const QStringList values = {"Washer's", "W1", "Acme", "1,234.5", "12", "05-Jan-2024", "one\ntwo", "p'w", "Y", ""};
    // Setting a cell this way skips the formatting of the editor, so the rate reaches the save as
    // 1,234.5 and the save itself has to deal with the comma.
    for (int r = 0; r < kItemRows; ++r) grid_->setTextMatrix(r, Value, values[r]);
    QCOMPARE(grid_->SaveGrid(), 1);
    QCOMPARE(stored("ItemName", 5).toString(), QStringLiteral("Washer's"));
    QCOMPARE(Decimal::fromVariant(stored("Rate", 5)), Decimal::fromVariant(QStringLiteral("1234.5")));
    QCOMPARE(stored("Qty", 5).toInt(), 12);
    QCOMPARE(modData::DateFromDb(stored("Made", 5)), QDate(2024, 1, 5));
    QCOMPARE(stored("Notes", 5).toString(), QStringLiteral("one\ntwo"));
    QCOMPARE(stored("Secret", 5).toString(), QStringLiteral("p'w"));
    QVERIFY(stored("Flag", 5).isNull());  // the record store keeps no yes/no field
    QCOMPARE(stored("Plain", 5).toString(), QString());

    // Saving again rewrites every row of the existing record.
    loaded(false, 5);
    QCOMPARE(grid_->TextMatrix(rRate, Value), QStringLiteral("1234.5"));
    grid_->setTextMatrix(rQty, Value, QString());
    QCOMPARE(grid_->SaveGrid(), 1);
    // An emptied whole number is stored as 0, not as NULL.
    QCOMPARE(stored("Qty", 5).toInt(), 0);
    // Still one record with this id: the second save updated it instead of adding another.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Items WHERE TabSrNo=5")).toInt(), 1);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Saves a record without opening a cell. The rate has four decimals on purpose: formatting it on
// the way out would store 1234.57 in place of 1234.5678.
void TstFieldGrid::unvisitedValuesSaveUnchanged()
{
    // Day 5 of January must not come back as 1 May; money keeps its decimals.
    c_.exec(QStringLiteral("UPDATE TAB_Items SET Rate=? WHERE TabSrNo=1"), {QStringLiteral("1234.5678")});
    loaded(false, 1);
    QCOMPARE(grid_->SaveGrid(), 1);
    QCOMPARE(modData::DateFromDb(stored("Made", 1)), QDate(2024, 1, 5));
    QCOMPARE(Decimal::fromVariant(stored("Rate", 1)), Decimal::fromVariant(QStringLiteral("1234.5678")));
    QCOMPARE(stored("Qty", 1).toInt(), 10);
    QCOMPARE(stored("ItemName", 1).toString(), QStringLiteral("Bolt"));
    loaded(false, 1);
    QCOMPARE(grid_->TextMatrix(rMade, Value), QStringLiteral("05-Jan-2024"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Each row breaks exactly one rule. N1 with the brand Acme repeats record 2, even though the item
// name differs; Z1 is a new key but leaves the required name empty.
void TstFieldGrid::refusedSaveStoresNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("duplicate") << "N1" << "Nut again" << "This Record already exists.";
    QTest::newRow("required field empty") << "Z1" << "" << "This field can not be empty.";
}

void TstFieldGrid::refusedSaveStoresNothing()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    loaded(true, 6);
    grid_->setTextMatrix(rName, Value, name);
    grid_->setTextMatrix(rCode, Value, code);
    grid_->setTextMatrix(rBrand, Value, QStringLiteral("Acme"));
    // The other required field is filled in both cases, so the refusal can come only from the rule
    // under test.
    grid_->setTextMatrix(rMade, Value, QStringLiteral("01-Apr-2024"));
    QCOMPARE(grid_->SaveGrid(), 0);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QTEST(env_->sink().boxes[0].text, "message");
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Items WHERE TabSrNo=6")).toInt(), 0);
}

// Makes the write itself fail after the checks have passed. The save must return 0, leave no part
// of the record behind and report the failure just once.
void TstFieldGrid::failedWriteFailsTheSave()
{
    // A catalogued field whose column the table lacks.
    cat_->field({.id = 30, .tab = "Items", .name = "Ghost", .type = "TEXT", .length = 10, .scale = 2});
    cat_->member("Items", "Items", 30, 11);
    modData::InvalidateFieldCache();
    // A new record reads no values from the table, so the missing column does not stop the load as
    // it does for an existing record.
    loaded(true, 7);
    grid_->setTextMatrix(rName, Value, QStringLiteral("Screw"));
    grid_->setTextMatrix(rMade, Value, QStringLiteral("01-Apr-2024"));
    // The added field has ColNo 11 and so lands at row 10, which is the value of kItemRows, one
    // past the last named row.
    grid_->setTextMatrix(kItemRows, Value, QStringLiteral("boo"));
    QCOMPARE(grid_->SaveGrid(), 0);
    QCOMPARE(env_->sink().boxes.size(), 1);  // reported once, by the record store
    // Nothing of the failed save is kept.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Items WHERE TabSrNo=7")).toInt(), 0);
}

// Covers the grid as a control on a form: read-only sizes, Row and Col, change notices, and
// reading and writing its design values.
void TstFieldGrid::propertiesOfTheControl()
{
    QStringList changed;
    connect(grid_, &Grid::PropertyChanged, this, [&](const QString& n) { changed << n; });
    bool raised = false;
    try {
        grid_->setRows(3);
    } catch (const OvikException&) {
        raised = true;
    }
    QVERIFY(raised);
    QVERIFY(!grid_->setProperty("Cols", 3));  // read-only through the property system too
    QCOMPARE(grid_->Cols(), 11);

    // Row and Col are copies: writing them moves nothing.
    loaded(false, 1);
    // Only the notices caused by the calls below are compared, so those recorded earlier are
    // dropped.
    changed.clear();
    grid_->setRow(4);
    grid_->setCol(2);
    QCOMPARE(grid_->Row(), 4);
    QCOMPARE(grid_->currentRow(), 0);
    // Copies the real position back, so Row() returns from 4 to 0 and Col() from 2 to 10. It sends
    // no change notice: the list below holds just the two from the setters.
    grid_->SetRowCol();
    QCOMPARE(grid_->Row(), 0);
    QCOMPARE(grid_->Col(), 10);
    QCOMPARE(changed, (QStringList{"Row", "Col"}));

    // Reading the design sets the state and loads nothing.
    Grid fresh;
    // The key 0TextMatrix carries the value of row 0. Although the set name and an id are given,
    // the row count stays at 1 and the text is kept, where a load would have replaced both.
    fresh.ReadProperties({{"Rows", 1}, {"Cols", 11}, {"Row", 0}, {"Col", 10}, {"TabSrNo", 1},
                          {"TabName", "Items"}, {"IncludeString", "Items"}, {"0TextMatrix", "kept"}});
    QCOMPARE(fresh.TabName(), QStringLiteral("Items"));
    QCOMPARE(fresh.TabSrNo(), 1);
    // The design values above do not mention this flag, so a grid starts out in the state for a
    // new record.
    QVERIFY(fresh.flgAdd());
    QCOMPARE(fresh.model()->rowCount(), 1);
    QCOMPARE(fresh.TextMatrix(0, 10), QStringLiteral("kept"));
    QCOMPARE(fresh.WriteProperties().value("TabName").toString(), QStringLiteral("Items"));

    bool outOfRange = false;
    try {
        // The fresh grid has only row 0, so reading row 1 must throw rather than return empty
        // text.
        fresh.TextMatrix(1, 10);
    } catch (const OvikException&) {
        outOfRange = true;
    }
    QVERIFY(outOfRange);
}

// Supplies main() with a QApplication, which widgets need. The moc file has to be included after
// it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstFieldGrid)
#include "tst_fieldgrid.moc"
