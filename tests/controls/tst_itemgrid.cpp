/*
 * Checks an editable grid at two levels: the model alone, driven by direct calls for cells, rows,
 * locks, stored settings and editing, and the widget in a shown window, driven by mouse and key
 * events. Data-driven tests come in pairs: the _data function fills a table that its namesake
 * fetches by column name, so names and types on both sides must agree. record() collects the
 * grid's events as text in one list and runScript() adds its own remarks to it, so an expected
 * sequence compares as a plain string list. initTestCase() opens the environment and installs the
 * shared picker, init() resets sink, picker and list fields before each run, and cleanupTestCase()
 * takes the picker out before the environment goes.
 */
#include "CatalogueBuilder.h"
#include "DataColumns.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "ItemGridSettings.h"
#include "PickList.h"
#include "RunState.h"
#include "TestEnv.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace ovik;
using Outcome = ItemGridModel::TabOutcome;

namespace {

using ovik::test::ScriptedPicker;

// Every event of a grid, model or widget, as "Name(args)" in the order raised.
template <typename G>
void record(G* g, QStringList& log)
{
    // The returned handler keeps a reference to the caller's log and a copy of the name pointer.
    // The log must therefore live as long as events are raised, and the names must be string
    // literals.
    auto two = [&log](const char* name) {
        return [&log, name](int r, int c) { log << QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(r).arg(c); };
    };
    auto one = [&log](const char* name) {
        return [&log, name](int v) { log << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(v); };
    };
    // Model and widget declare signals of the same names, which is what lets one template serve
    // both. The grid is sender and context alike, so a connection ends with it. The order of these
    // lines has no effect on the log, which follows the order of raising.
    QObject::connect(g, &G::BeforeAutoListShow, g, two("BeforeAutoListShow"));
    QObject::connect(g, &G::AfterAutoListShow, g, two("AfterAutoListShow"));
    QObject::connect(g, &G::AutoListDemanded, g, two("AutoListDemanded"));
    QObject::connect(g, &G::BeforeRowChanged, g, one("BeforeRowChanged"));
    QObject::connect(g, &G::BeforeColChanged, g, one("BeforeColChanged"));
    QObject::connect(g, &G::BeforeRowColChange, g, two("BeforeRowColChange"));
    QObject::connect(g, &G::RowColChanged, g, two("RowColChanged"));
    QObject::connect(g, &G::RowChanged, g, one("RowChanged"));
    QObject::connect(g, &G::ColChanged, g, one("ColChanged"));
    QObject::connect(g, &G::CellTextChanged, g, two("CellTextChanged"));
    QObject::connect(g, &G::CellLostFocus, g, [&log] { log << QStringLiteral("CellLostFocus"); });
}

// Types characters into the editor as a text box would: each one through
// the grid's filter, then into the text over the selection.
void typeChars(ItemGridModel& m, const QString& chars)
{
    // keyPress() is asked for every character, even in a read-only cell, because in a pick-only
    // cell the key itself opens the list. It has to be asked one at a time, since the answer
    // depends on the text so far: in "1.2.3" the second point is refused only because the first is
    // already in the box.
    for (QChar ch : chars) {
        if (!m.keyPress(ch) || m.EditReadOnly()) continue;
        QString t = m.EditText();
        int at = m.EditSelStart();
        const int n = m.EditSelLength();
        // Backspace removes the selection if there is one, otherwise the character before the
        // caret, and nothing at the start. For "12\b3" the caret is at 2, the character at index 1
        // goes, the caret falls to 1 and the 3 lands there, giving "13".
        if (ch == u'\b') {
            if (n > 0) t.remove(at, n);
            else if (at > 0) t.remove(--at, 1);
        } else {
            // With nothing selected n is 0 and the replacement is a plain insertion. When the
            // whole text is selected, as after entering a filled cell, the first character takes
            // the place of all of it.
            t.replace(at, n, ch);
            ++at;
        }
        // The caret is set after the text because it counts into the new text. The next character
        // reads it back through EditSelStart(), so leaving this out would make its place depend on
        // whatever selection setEditText() leaves.
        m.setEditText(t);
        m.setEditSelection(at, 0);
    }
}

// A grid of five data columns and four rows, as a document host lays one
// out: new-grid values, Cols, then rows added.
void layOut(ItemGridModel& m, int cols = 5, int rows = 4)
{
    // InitNewGrid() leaves one row and one column, so the loop starts at row 2, and AddRow() with
    // the number after the last row appends. With rows = 1 no row is added, and row 1 then has no
    // serial number.
    m.InitNewGrid();
    m.setCols(cols);
    for (int r = 2; r <= rows; ++r) m.AddRow(r);
}

// Column col of a grid, or of its model, holds amounts to two places.
template <class Grid>
void amountColumn(Grid& g, int col)
{
    // Both setters exist on the model and on the widget, hence the template. A commit of 125 in
    // such a column is stored as 125.00.
    g.setColDataType(col, QStringLiteral("AMOUNT"));
    g.setColDataPrecision(col, QStringLiteral("2"));
}

// A grid laid out so, its column 2 of type with that precision.
void layOutTyped(ItemGridModel& m, int cols, int rows, const QString& type, const QString& precision)
{
    // The layout comes first because column 2 must exist before it can take a type, so cols has to
    // be 2 or more.
    layOut(m, cols, rows);
    m.setColDataType(2, type);
    m.setColDataPrecision(2, precision);
}

// True only when the grid's own exception type is thrown. Any other exception passes through and
// fails the test by itself, so a wrong kind of error is not taken for the expected one.
bool raises(const std::function<void()>& f)
{
    try {
        f();
    } catch (const OvikException&) {
        return true;
    }
    return false;
}

// Runs a script of steps separated by ";" on the grid, recording in log
// what the keys did beside the events:
//   setup:  lock R C L | lockrow R L | text R C X | type C TYPE [PREC] | traverse off | autolist off
//           at R C (the editor placed there, the log emptied)
//   user:   tab | backtab | down | up | ctrl+del | ctrl+ins | f12 | dblclick | chars X | click R C | focusout
void runScript(ItemGridModel& m, const QString& script, QStringList& log)
{
    for (const QString& stepText : script.split(u';', Qt::SkipEmptyParts)) {
        // Empty parts are dropped, so "text 2 1  " yields three words and the text joined from the
        // fourth on is empty: that is how a script blanks a cell. Several blanks inside a text
        // shrink to one. A step needs at least one word, as w[0] is read at once.
        const QStringList w = stepText.trimmed().split(u' ', Qt::SkipEmptyParts);
        const QString& op = w[0];
        auto n = [&w](int i) { return w[i].toInt(); };
        if (op == u"lock") m.setCellLock(n(1), n(2), n(3));
        else if (op == u"lockrow") m.LockRow(n(1), n(2));
        else if (op == u"text") m.setTextMatrix(n(1), n(2), w.mid(3).join(u' '));
        else if (op == u"type") {
            // The precision is optional: "type 2 DECIMAL 2" sets it, while a step of three words
            // leaves the column's precision as it is.
            m.setColDataType(n(1), w[2]);
            if (w.size() > 3) m.setColDataPrecision(n(1), w[3]);
        } else if (op == u"traverse") m.setTraverseAllCells(false);
        else if (op == u"autolist") m.setAutoList(false);
        else if (op == u"at") {
            // Emptying the log throws away whatever the setup steps raised, so locks, texts and
            // types belong before "at", and the expected events begin with the first user step
            // after it.
            m.clickCell(n(1), n(2));
            log.clear();
        } else if (op == u"tab" || op == u"backtab") {
            // The remark is written after tabKey() returns, so it follows the events raised
            // inside, CellLostFocus among them. A Tab that stays in the grid adds no remark.
            if (m.tabKey(op == u"backtab") == Outcome::Left) log << QStringLiteral("(focus leaves)");
        } else if (op == u"chars") {
            typeChars(m, w.mid(1).join(u' '));
        } else if (op == u"click") {
            m.clickCell(n(1), n(2));
        } else if (op == u"focusout") {
            m.focusLost();
        } else if (op == u"dblclick") {
            // False means the grid did not use the double-click and the text box should have it.
            // Logging that lets a script tell a passed-on action from one the grid swallowed
            // without an event.
            if (!m.doubleClick()) log << QStringLiteral("(to the box)");
        } else {
            // Built once and looked up by the step's first word. A new key step needs only an
            // entry here, as everything in the table goes through keyDown() in the same way.
            static const QHash<QString, QPair<int, Qt::KeyboardModifiers>> keys = {
                {QStringLiteral("down"), {Qt::Key_Down, Qt::NoModifier}},
                {QStringLiteral("up"), {Qt::Key_Up, Qt::NoModifier}},
                {QStringLiteral("ctrl+del"), {Qt::Key_Delete, Qt::ControlModifier}},
                {QStringLiteral("ctrl+ins"), {Qt::Key_Insert, Qt::ControlModifier}},
                {QStringLiteral("f12"), {Qt::Key_F12, Qt::NoModifier}},
            };
            // A misspelt step aborts the whole run. Were it skipped, a script expecting no events
            // could pass without having done anything.
            if (!keys.contains(op)) qFatal("unknown step %s", qPrintable(op));
            if (!m.keyDown(keys[op].first, keys[op].second)) log << QStringLiteral("(to the box)");
        }
    }
}

// Takes the model, so widget tests pass grid.model(). Data cells count from 1, since column 0
// holds the serial numbers and row 0 the headings.
QString cellOf(const ItemGridModel& m)
{
    return QStringLiteral("%1,%2").arg(m.Row()).arg(m.Col());
}

// The events of a move from row r, column c to row r2, column c2 that
// leaves the row, in the order they come; announced: BeforeRowColChange first.
QStringList rowMove(int r, int c, int r2, int c2, bool announced = false)
{
    // The Before events carry the cell being left and the others the cell reached. rowMove(2, 5,
    // 3, 1, true) gives BeforeRowColChange(2,5), BeforeColChanged(5), BeforeRowChanged(2),
    // RowChanged(3), ColChanged(1), RowColChanged(3,1). CellLostFocus is not part of it; callers
    // append it where it is due.
    QStringList out;
    if (announced) out << QStringLiteral("BeforeRowColChange(%1,%2)").arg(r).arg(c);
    return out + QStringList{QStringLiteral("BeforeColChanged(%1)").arg(c), QStringLiteral("BeforeRowChanged(%1)").arg(r),
                             QStringLiteral("RowChanged(%1)").arg(r2), QStringLiteral("ColChanged(%1)").arg(c2),
                             QStringLiteral("RowColChanged(%1,%2)").arg(r2).arg(c2)};
}

}  // namespace

// Qt Test runs the private slots in the order declared, calls each _data slot only to feed its
// namesake, and gives initTestCase, init and cleanupTestCase their special times. A new test
// therefore needs a slot here as well as a body below.
class TstItemGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // cells and columns
    void formatByType_data();
    void formatByType();
    void newGridAndCreation();
    void columnSettings();
    void colsRewritten();
    void propertyWrites_data();
    void propertyWrites();
    void indexErrors_data();
    void indexErrors();

    // rows, tags and locks
    void addRow();
    void delRow_data();
    void delRow();
    void clearAndClearRows();
    void locks_data();
    void locks();
    void tagsAndLocksOfEveryColumn();
    void hostRowKeys();
    void bulkUpdate();

    // stored settings
    void storedSettings();
    void designedSettings_data();
    void designedSettings();
    void settingsFile();

    // editing
    void eventSequences_data();
    void eventSequences();
    void handlerMovesTheCell();
    void setActiveCellAndClearRowsEvents();
    void typedCharacters_data();
    void typedCharacters();
    void unreadableTextStaysInTheBox_data();
    void unreadableTextStaysInTheBox();
    void typedTextIsKept_data();
    void typedTextIsKept();
    void staleEditorWritesNothing();
    void rowKeys_data();
    void rowKeys();

    // the widget
    void widgetKeysAndFocus();
    void widgetClickCommits();
    void widgetAfterBulkUpdate();
    void pickList_data();
    void pickList();

private:
    // Created in initTestCase() and released in cleanupTestCase(), not with the test object
    // itself, so that it lives only while tests run.
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    // Its address is handed to setFlyListPicker() once for the whole run. For that reason init()
    // assigns a fresh value into this object; the pointer the grid code holds stays good.
    ScriptedPicker picker_;
};

void TstItemGrid::initTestCase()
{
    // The company is opened through the environment, so the environment has to exist first. The
    // connection is kept because pickList() rewrites the LINKS table through it.
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    setFlyListPicker(&picker_);
    // What the host forms register for their grids, as they were designed.
    const QVariantMap charges{{QStringLiteral("Cols"), 3}, {QStringLiteral("AutoNumbering"), false}};
    // Settings are registered for a pair of form and grid name. The stored Cols is one more than
    // Cols() reports afterwards: 3 here comes out as 2 in designedSettings(), and the 5 of dlgItem
    // as 4.
    for (const char* form : {"frmII", "dlgEstimate"}) ItemGridSettings::registerDesigned(QString::fromLatin1(form), QStringLiteral("IC"), charges);
    ItemGridSettings::registerDesigned(QStringLiteral("frmEII"), QStringLiteral("IA"), charges);
    ItemGridSettings::registerDesigned(QStringLiteral("dlgItem"), QStringLiteral("IGS"), {{QStringLiteral("Cols"), 5}});
    ItemGridSettings::registerDesigned(QStringLiteral("dlgFlyAnCat"), QStringLiteral("IG"),
                                       {{QStringLiteral("AutoList"), false}, {QStringLiteral("AutoNumbering"), false}});
}

void TstItemGrid::init()
{
    env_->sink().clear();
    // A fresh picker has no pick set, which counts as a cancelled list, and no recorded requests.
    // pickList() counts the requests, so leftovers from an earlier row would spoil its result.
    picker_ = ScriptedPicker();
    // The run state is shared by all tests of the process, so its list fields have to be emptied
    // by hand; a new grid does not do it.
    rs().FlyListKey.clear();
    rs().FlyListText.clear();
}

void TstItemGrid::cleanupTestCase()
{
    // The registered pointer refers to a member of this object, so it is withdrawn before anything
    // is torn down.
    setFlyListPicker(nullptr);
    env_.reset();
}

// --- cells and columns -------------------------------------------------------

void TstItemGrid::formatByType_data()
{
    // The columns are filled in the order named here. Length and precision are texts, as the
    // column settings are, which allows rows where they are empty or no number at all.
    test::addColumns<QString, QString, QString, QString, QString>({"type", "length", "precision", "value", "stored"});

    QTest::newRow("text cut to its length") << "TEXT" << "5" << "" << "ABCDEFG" << "ABCDE";
    QTest::newRow("type read in upper case") << "nvarchar" << "3" << "" << "ABCDEFG" << "ABC";
    // A length with decimals is not simply cut off: 2.6 keeps the three characters ABC, where 2
    // would keep AB.
    QTest::newRow("custom cut too") << "CUSTOM" << "2.6" << "" << "ABCDEFG" << "ABC";
    QTest::newRow("text without a length loses nothing") << "TEXT" << "" << "" << "ABCDEFG" << "ABCDEFG";
    QTest::newRow("text with a length that is no number") << "TEXT" << "long" << "" << "ABCDEFG" << "ABCDEFG";
    // Grouping takes the last three digits together and then pairs, so 1234567.5 is stored as
    // 12,34,567.50. The next row shows that such a text reads back to the same amount.
    QTest::newRow("amount in lakhs") << "AMOUNT" << "" << "2" << "1234567.5" << "12,34,567.50";
    QTest::newRow("amount already grouped") << "AMOUNT" << "" << "2" << "12,34,567.50" << "12,34,567.50";
    QTest::newRow("negative amount") << "DECIMAL" << "" << "2" << "-1234.5" << "-1,234.50";
    QTest::newRow("money without decimals") << "MONEY" << "" << "0" << "123456" << "1,23,456";
    // An amount has to read as a number from end to end, so 12abc counts as zero here. The INT row
    // further down keeps the leading 12 of the same text.
    QTest::newRow("amount not numeric") << "AMOUNT" << "" << "2" << "12abc" << "0.00";
    QTest::newRow("empty amount") << "AMOUNT" << "" << "3" << "" << "0.000";
    QTest::newRow("int rounds") << "INT" << "" << "0" << "12.6" << "13";
    QTest::newRow("int leading number") << "INT" << "" << "0" << "12abc" << "12";
    QTest::newRow("int negative keeps its sign") << "INT" << "" << "0" << "-12" << "-12";
    QTest::newRow("int grouping commas") << "SMALLINT" << "" << "0" << "1,234" << "1234";
    // INT columns follow their precision too: with 2 the value keeps two decimals, and only a
    // precision of 0 makes it whole.
    QTest::newRow("int with decimals") << "INT" << "" << "2" << "3.14159" << "3.14";
    QTest::newRow("int not numeric") << "INT" << "" << "0" << "abc" << "0";
    // Rounding -0.4 must not leave a sign behind: the cell holds "0", not "-0".
    QTest::newRow("int small negative rounds to zero") << "SMALLINT" << "" << "0" << "-0.4" << "0";
    QTest::newRow("date as typed") << "DATE" << "" << "" << "31/12/2024" << "31/12/2024";
    // Points serve as separators, the day comes first, and a year of two digits is filled up:
    // 1.2.24 is the first of February 2024.
    QTest::newRow("date with points and a short year") << "DATE" << "" << "" << "1.2.24" << "01/02/2024";
    QTest::newRow("date from the database") << "DATE" << "" << "" << "2024-12-31" << "31/12/2024";
    QTest::newRow("date with a month name") << "DATE" << "" << "" << "31-Dec-2024" << "31/12/2024";
    QTest::newRow("datetime drops the time") << "DATETIME" << "" << "" << "2024-12-31 10:30:00" << "31/12/2024";
    // A date written by code that does not exist is stored as empty, without an error. Typed into
    // the editor, the same text stays in the box, as typedCharacters_data() shows.
    QTest::newRow("no such date") << "DATE" << "" << "" << "31/02/2005" << "";
    QTest::newRow("not a date") << "DATE" << "" << "" << "hello" << "";
    QTest::newRow("password kept") << "PWD" << "" << "" << "s3cr'et" << "s3cr'et";
    QTest::newRow("yes/no kept") << "Y/N" << "" << "" << "Y" << "Y";
    QTest::newRow("bit kept") << "BIT" << "" << "" << "1" << "1";
    QTest::newRow("no type: unchanged") << "" << "" << "" << " 12,3 abc " << " 12,3 abc ";
    QTest::newRow("unknown type: unchanged") << "XYZ" << "1" << "1" << "abc" << "abc";
    // The marker empties the cell whatever the column type. In an amount column this differs from
    // writing an empty text, which the row "empty amount" expects as 0.000.
    QTest::newRow("$NULL$ in a text column") << "TEXT" << "10" << "" << "$NULL$" << "";
    QTest::newRow("$NULL$ in an amount column") << "AMOUNT" << "" << "2" << "$NULL$" << "";
    QTest::newRow("$NULL$ without a type") << "" << "" << "" << "$NULL$" << "";
}

void TstItemGrid::formatByType()
{
    QFETCH(QString, type);
    QFETCH(QString, length);
    QFETCH(QString, precision);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    ItemGridModel m;
    layOutTyped(m, 2, 1, type, precision);
    // The length has to be in place before the write, because setTextMatrix() formats while
    // storing and the test reads the stored text straight back.
    m.setColDataLength(2, length);
    m.setTextMatrix(1, 2, value);
    QCOMPARE(m.TextMatrix(1, 2), stored);
    // Stored texts format again to themselves: a later commit keeps them
    // (an emptied amount cell commits as 0).
    if (!stored.isEmpty()) QCOMPARE(m.FormatCellText(stored, 2), stored);
    // The type is matched without regard to case but kept as written: "nvarchar" cuts the text and
    // still reads back in lower case.
    QCOMPARE(m.ColDataType(2), type);
}

void TstItemGrid::newGridAndCreation()
{
    // This model has not been through InitNewGrid(): its switches are off and its list key is 0.
    // The second model below shows what that call changes, so hosts must not count on the defaults
    // before it.
    ItemGridModel creating;
    QCOMPARE(creating.AutoList(), false);
    QCOMPARE(creating.AutoNumbering(), false);
    QCOMPARE(creating.ListKey(), QStringLiteral("0"));
    QCOMPARE(creating.Rows(), 1);
    QCOMPARE(creating.Cols(), 1);

    ItemGridModel m;
    m.InitNewGrid();
    QCOMPARE(m.Rows(), 1);
    QCOMPARE(m.Cols(), 1);
    QCOMPARE(cellOf(m), QStringLiteral("1,1"));
    QVERIFY(m.AutoList() && m.AutoNumbering() && m.AllowAddRow() && m.VerifyLockeBeforeDelete() &&
            m.TraverseAllCells());
    QCOMPARE(m.ListKey(), QStringLiteral("123"));
    QCOMPARE(m.RowHeight(0), 2);
    QCOMPARE(m.RowHeightMin(), 2);
    QCOMPARE(m.TextMatrix(1, 0), QString());  // no serial number until a row is added
    m.AddRow(2);
    QCOMPARE(m.TextMatrix(1, 0), QStringLiteral("1"));
    QCOMPARE(m.TextMatrix(2, 0), QStringLiteral("2"));
}

void TstItemGrid::columnSettings()
{
    ItemGridModel m;
    layOut(m, 3, 1);
    // The width is kept as the text given, while the twips are its rounded value: 500.6 gives 501.
    m.setColWidth(1, 500.6);
    QCOMPARE(m.ColWidth(1), QStringLiteral("500.6"));
    QCOMPARE(m.ColWidthTwips(1), 501);
    // A width that is no number raises an error, yet its text is stored. The twips keep the last
    // good value, so the column stays 501 wide.
    QVERIFY(raises([&] { m.setColWidth(1, QStringLiteral("wide")); }));
    QCOMPARE(m.ColWidth(1), QStringLiteral("wide"));
    QCOMPARE(m.ColWidthTwips(1), 501);

    m.setColName(1, QStringLiteral("Item"));
    m.setColName(2, QStringLiteral("Rate"));
    m.setColName(3, QStringLiteral("Item"));
    // Two columns share the name Item, and the first one wins. The search is case-sensitive, and
    // -1 stands for a name that is not found.
    QCOMPARE(m.ColPos(QStringLiteral("Item")), 1);
    QCOMPARE(m.ColPos(QStringLiteral("item")), -1);
    QCOMPARE(m.ColPos(QStringLiteral("Rate")), 2);

    // The setting holds a key code as text: 113 makes F2 the list key, and F12, which answers to
    // 123, is no longer taken.
    m.setListKey(QStringLiteral("113"));
    QCOMPARE(m.ListKey(), QStringLiteral("113"));
    QVERIFY(m.keyDown(Qt::Key_F2, Qt::NoModifier));
    QVERIFY(!m.keyDown(Qt::Key_F12, Qt::NoModifier));
    // A refused key must leave the old one in force. The value is passed as the failure message,
    // so a failing turn of the loop names its culprit.
    for (const char* bad : {"F2", "70000", "12.5", ""}) {
        QVERIFY2(raises([&] { m.setListKey(QString::fromLatin1(bad)); }), bad);
        QCOMPARE(m.ListKey(), QStringLiteral("113"));
    }
    m.setListKey(123);
    QCOMPARE(m.ListKeyCode(), 123);

    // Values of text settings are taken as text; a NULL is refused.
    m.setColDataLength(1, 25);
    QCOMPARE(m.ColDataLength(1), QStringLiteral("25"));
    QVERIFY(raises([&] { m.setCellTag(1, 1, QVariant()); }));
    QVERIFY(raises([&] { m.setColDataType(1, QVariant()); }));
    QVERIFY(raises([&] { m.setListTag(QVariant()); }));

    // Marking one column for merging also switches MergeCells, which the test does not set itself.
    m.setMergeCol(2, true);
    QVERIFY(m.MergeCol(2));
    QCOMPARE(m.MergeCells(), 2);
}

void TstItemGrid::colsRewritten()
{
    ItemGridModel m;
    layOut(m, 3, 2);
    // Each column gets values made from its own number, column 2 for instance length 20, width
    // 200, name C2 and text t2. A mix-up between columns would show, which equal values would
    // hide.
    for (int c = 1; c <= 3; ++c) {
        m.setColDataType(c, QStringLiteral("TEXT"));
        m.setColDataLength(c, QString::number(c * 10));
        m.setColWidth(c, c * 100);
        m.setColName(c, QStringLiteral("C%1").arg(c));
        m.setTextMatrix(1, c, QStringLiteral("t%1").arg(c));
        m.setCellTag(1, c, QStringLiteral("k%1").arg(c));
    }
    // A count of 0 is ignored and leaves all three columns. Writing the present count again, as a
    // host does when it rebuilds its layout, must keep settings, texts and tags.
    m.setCols(0);
    QCOMPARE(m.Cols(), 3);
    m.setCols(3);
    for (int c = 1; c <= 3; ++c) {
        QCOMPARE(m.ColDataLength(c), QString::number(c * 10));
        QCOMPARE(m.ColWidth(c), QString::number(c * 100));
        QCOMPARE(m.ColName(c), QStringLiteral("C%1").arg(c));
        QCOMPARE(m.TextMatrix(1, c), QStringLiteral("t%1").arg(c));
        QCOMPARE(m.CellTag(1, c), QStringLiteral("k%1").arg(c));
    }
    // A column taken away and given back comes back empty, its tag too.
    m.setCols(2);
    m.setCols(3);
    QCOMPARE(m.ColName(3), QString());
    QCOMPARE(m.ColDataType(3), QString());
    QCOMPARE(m.TextMatrix(1, 3), QString());
    QCOMPARE(m.CellTag(1, 3), QString());
    QCOMPARE(m.ColName(2), QStringLiteral("C2"));
}

void TstItemGrid::propertyWrites_data()
{
    // cell: current cell afterwards
    // notices: PropertyChanged raised
    test::addColumns<QString, QString, QStringList>({"write", "cell", "notices"});

    QTest::newRow("Row taken") << "Row 3" << "3,2" << QStringList{"Row"};
    // Row, Col and FixedCols raise their notice even when the value is ignored, while Cols and
    // CellLock stay silent on a value they refuse. A host that listens must therefore read the
    // property and not assume the write was taken.
    QTest::newRow("Row 0 ignored, with a notice") << "Row 0" << "2,2" << QStringList{"Row"};
    QTest::newRow("Row beyond ignored") << "Row 4" << "2,2" << QStringList{"Row"};
    QTest::newRow("Col taken") << "Col 3" << "2,3" << QStringList{"Col"};
    QTest::newRow("Col 0 ignored") << "Col 0" << "2,2" << QStringList{"Col"};
    QTest::newRow("FixedCols beyond ignored") << "FixedCols 4" << "2,2" << QStringList{"FixedCols"};
    QTest::newRow("Cols 0 ignored without a notice") << "Cols 0" << "2,2" << QStringList{};
    QTest::newRow("CellLock 4 ignored without a notice") << "CellLock 4" << "2,2" << QStringList{};
    QTest::newRow("CellLock -1 ignored") << "CellLock -1" << "2,2" << QStringList{};
    QTest::newRow("CellLock taken") << "CellLock 1" << "2,2" << QStringList{"CellLock"};
    QTest::newRow("TextMatrix") << "TextMatrix x" << "2,2" << QStringList{"TextMatrix"};
}

void TstItemGrid::propertyWrites()
{
    QFETCH(QString, write);
    QFETCH(QString, cell);
    QFETCH(QStringList, notices);
    ItemGridModel m;
    layOut(m, 3, 3);
    // The cell starts in the middle of a three by three grid, so an ignored write, which leaves
    // 2,2, cannot be mistaken for a jump to the first or last cell.
    m.setRow(2);
    m.setCol(2);
    QStringList got;
    // Connected only after the layout and the two moves, as those raise notices of their own that
    // would end up in the list.
    connect(&m, &ItemGridModel::PropertyChanged, &m, [&got](const QString& p) { got << p; });
    const QStringList w = write.split(u' ');
    const int v = w[1].toInt();
    if (w[0] == u"Row") m.setRow(v);
    else if (w[0] == u"Col") m.setCol(v);
    else if (w[0] == u"FixedCols") m.setFixedCols(v);
    else if (w[0] == u"Cols") m.setCols(v);
    else if (w[0] == u"CellLock") m.setCellLock(1, 1, v);
    else m.setTextMatrix(1, 1, w[1]);
    QCOMPARE(cellOf(m), cell);
    QCOMPARE(got, notices);
    QCOMPARE(m.Cols(), 3);
    if (w[0] == u"CellLock") QCOMPARE(m.CellLock(1, 1), v == 1 ? 1 : 0);
}

void TstItemGrid::indexErrors_data()
{
    // The text is both the row's name in the report and the call to make. With three rows and
    // columns the first index beyond is 4, but AddRow(4) appends, so 5 is its first bad row. Row 0
    // holds the headings and can be neither added nor deleted.
    QTest::addColumn<QString>("call");
    for (const char* c : {"TextMatrix 4 1", "TextMatrix 1 4", "setTextMatrix -1 1", "CellTag 1 9", "CellLock 5 1",
                          "ColDataType 4", "ColName -1", "RowData 4", "AddRow 0", "AddRow 5", "DelRow 0", "DelRow 4",
                          "SetActiveCell 4 1", "SetActiveCell 1 4", "LockRow 4", "LockCol 4", "FormatCellText 4"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

void TstItemGrid::indexErrors()
{
    QFETCH(QString, call);
    ItemGridModel m;
    layOut(m, 3, 3);  // inner rows 0-3, inner columns 0-3
    const QStringList w = call.split(u' ');
    auto n = [&w](int i) { return w[i].toInt(); };
    const QString& f = w[0];
    // Each number is read only inside the branch that needs it, so short calls such as "DelRow 0"
    // are fine. A name that matches no branch raises nothing and fails the check, so a misspelt
    // row cannot pass.
    QVERIFY(raises([&] {
        if (f == u"TextMatrix") m.TextMatrix(n(1), n(2));
        else if (f == u"setTextMatrix") m.setTextMatrix(n(1), n(2), QStringLiteral("x"));
        else if (f == u"CellTag") m.CellTag(n(1), n(2));
        else if (f == u"CellLock") m.CellLock(n(1), n(2));
        else if (f == u"ColDataType") m.ColDataType(n(1));
        else if (f == u"ColName") m.ColName(n(1));
        else if (f == u"RowData") m.RowData(n(1));
        else if (f == u"AddRow") m.AddRow(n(1));
        else if (f == u"DelRow") m.DelRow(n(1));
        else if (f == u"SetActiveCell") m.SetActiveCell(n(1), n(2));
        else if (f == u"LockRow") m.LockRow(n(1), 2);
        else if (f == u"LockCol") m.LockCol(n(1), 2);
        else if (f == u"FormatCellText") m.FormatCellText(QStringLiteral("x"), n(1));
    }));
    QCOMPARE(m.Rows(), 3);  // nothing changed before the error
}

// --- rows, tags and locks ------------------------------------------------------

void TstItemGrid::addRow()
{
    ItemGridModel m;
    layOut(m, 3, 3);
    // Texts, tags and row data carry the row number, so the checks below can tell which original
    // row ended up where.
    for (int r = 1; r <= 3; ++r) {
        m.setTextMatrix(r, 1, QStringLiteral("row%1").arg(r));
        m.setCellTag(r, 2, QStringLiteral("tag%1").arg(r));
        m.setRowData(r, r * 100);
    }
    m.setCellLock(3, 3, 1);
    m.SetActiveCell(2, 2);
    QStringList log;
    record(&m, log);

    // The new row takes position 3 and the old row 3 moves to 4 with its text, tag, lock and row
    // data. The new row does not copy the lock of the row it pushes down; locks for a new row come
    // from the heading row, as clearAndClearRows() shows.
    m.AddRow(3);  // before the last row
    QCOMPARE(m.Rows(), 4);
    QCOMPARE(m.TextMatrix(3, 1), QString());
    QCOMPARE(m.CellTag(3, 2), QString());
    QCOMPARE(m.CellLock(3, 3), 0);
    QCOMPARE(m.RowData(3), 0);
    QCOMPARE(m.TextMatrix(4, 1), QStringLiteral("row3"));
    QCOMPARE(m.CellTag(4, 2), QStringLiteral("tag3"));
    QCOMPARE(m.CellLock(4, 3), 1);
    QCOMPARE(m.RowData(4), 300);
    for (int r = 1; r <= 4; ++r) QCOMPARE(m.TextMatrix(r, 0), QString::number(r));

    m.AddRow(5);  // appends
    QCOMPARE(m.Rows(), 5);
    QCOMPARE(m.TextMatrix(5, 0), QStringLiteral("5"));
    QCOMPARE(m.TextMatrix(4, 1), QStringLiteral("row3"));
    // No event, and the current cell stays where it was.
    QCOMPARE(log, QStringList());
    QCOMPARE(cellOf(m), QStringLiteral("2,2"));

    m.setAutoNumbering(false);
    // With numbering off nothing is renumbered: the new row 1 has no serial number, and the old
    // first row carries its "1" down to row 2.
    m.AddRow(1);
    QCOMPARE(m.TextMatrix(1, 0), QString());
    QCOMPARE(m.TextMatrix(2, 0), QStringLiteral("1"));
}

// A host's key stays with its row through insertions and deletions; a
// row added, emptied or cleared has none.
void TstItemGrid::hostRowKeys()
{
    ItemGridModel m;
    layOut(m, 3, 3);
    // The keys 101 to 103 name the original rows, and 0 is what a row without a key reports.
    for (int r = 1; r <= 3; ++r) m.setRowKey(r, 100 + r);
    auto keys = [&m] {
        QList<qint64> k;
        for (int r = 1; r <= m.Rows(); ++r) k << m.RowKey(r);
        return k;
    };
    // Inserting at 1 gives 0, 101, 102, 103. Inserting at 3 then comes before 102 and gives 0,
    // 101, 0, 102, 103.
    m.AddRow(1);
    m.AddRow(3);
    QCOMPARE(keys(), (QList<qint64>{0, 101, 0, 102, 103}));
    m.setRowKey(1, -1);
    // Row 2 holds key 101, so -1, 0, 102, 103 remain; a negative key is kept like any other.
    // Deleting row 4 and then row 1 takes 103 and -1 and leaves 0, 102.
    m.DelRow(2);
    QCOMPARE(keys(), (QList<qint64>{-1, 0, 102, 103}));
    m.DelRow(4);
    m.DelRow(1);
    QCOMPARE(keys(), (QList<qint64>{0, 102}));
    m.DelRow(1);
    m.DelRow(1);  // the only row is emptied
    QCOMPARE(keys(), (QList<qint64>{0}));
    QVERIFY(raises([&m] { m.RowKey(2); }));
    QVERIFY(raises([&m] { m.setRowKey(-1, 5); }));

    for (int r = 2; r <= 3; ++r) m.AddRow(r);
    for (int r = 1; r <= 3; ++r) m.setRowKey(r, r);
    m.ClearRows();
    QCOMPARE(keys(), (QList<qint64>{0}));
    m.setRowKey(1, 7);
    // Clear() leaves cell texts in place, as clearAndClearRows() shows, but drops the key all the
    // same, so the row no longer points at a host's record.
    m.Clear();
    QCOMPARE(keys(), (QList<qint64>{0}));
}

// Inside a bulk update the grid is silent; the outermost scope ends with
// one layout change, and the changes themselves are all there.
void TstItemGrid::bulkUpdate()
{
    ItemGridModel m;
    layOut(m, 3, 1);
    m.SetActiveCell(1, 1);
    QStringList log;
    record(&m, log);
    QSignalSpy before(&m, &ItemGridModel::layoutAboutToChange);
    QSignalSpy after(&m, &ItemGridModel::layoutChanged);
    QSignalSpy cells(&m, &ItemGridModel::cellsChanged);
    QSignalSpy inserted(&m, &ItemGridModel::rowInserted);
    QSignalSpy editor(&m, &ItemGridModel::editorChanged);
    QSignalSpy current(&m, &ItemGridModel::currentCellChanged);
    {
        // The braces matter: the silence lasts until this object is destroyed, and the spies can
        // count the closing layout change only after that.
        ItemGridModel::BulkUpdate bulk(m);
        QVERIFY(m.InBulkUpdate());
        m.ClearRows();
        for (int r = 1; r <= 50; ++r) {
            m.AddRow(r);
            m.setTextMatrix(r, 1, QStringLiteral("line %1").arg(r));
            // An inner scope that ends in each turn of the loop must not let signals out early;
            // the check of after inside the outer scope would then find more than 0.
            ItemGridModel::BulkUpdate inner(m);
            m.setCellTag(r, 1, QString::number(r));
            m.setCellLock(r, 2, 2);
        }
        // ClearRows() left one empty row, and each AddRow(r) inserted before it. After fifty rows
        // it has been pushed to position 51, where it is removed.
        m.DelRow(51);
        QCOMPARE(after.count(), 0);
    }
    QVERIFY(!m.InBulkUpdate());
    QCOMPARE(before.count(), 1);
    QCOMPARE(after.count(), 1);
    QCOMPARE(cells.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(editor.count(), 0);
    QCOMPARE(current.count(), 0);
    QCOMPARE(log, QStringList());
    QCOMPARE(m.Rows(), 50);
    QCOMPARE(m.TextMatrix(50, 1), QStringLiteral("line 50"));
    QCOMPARE(m.TextMatrix(50, 0), QStringLiteral("50"));
    QCOMPARE(m.CellTag(7, 1), QStringLiteral("7"));
    QCOMPARE(m.CellLock(7, 2), 2);

    // Signals flow again afterwards.
    m.setTextMatrix(3, 3, QStringLiteral("x"));
    QCOMPARE(cells.count(), 1);

    // A grid whose signals the host blocked stays blocked.
    m.blockSignals(true);
    {
        // Ending a scope has to restore the earlier blocking state. One that merely unblocked
        // signals would undo what the host set before it.
        ItemGridModel::BulkUpdate bulk(m);
    }
    QVERIFY(m.signalsBlocked());
}

void TstItemGrid::delRow_data()
{
    // texts: column 1 of every row afterwards
    test::addColumns<int, int, int, QStringList, QStringList, QStringList, QString>(
        {"rows", "current", "position", "texts", "serials", "tags", "cell"});

    // A grid keeps at least one row, so deleting the last remaining one empties it, serial number
    // included, and the current cell stays at 1,2.
    QTest::newRow("the only row is emptied") << 1 << 1 << 1 << QStringList{""} << QStringList{""} << QStringList{""}
                                             << "1,2";
    QTest::newRow("a middle row goes") << 3 << 1 << 2 << QStringList{"r1", "r3"} << QStringList{"1", "2"}
                                       << QStringList{"g1", "g3"} << "1,2";
    QTest::newRow("the current last row goes, the row above takes over")
        << 3 << 3 << 3 << QStringList{"r1", "r2"} << QStringList{"1", "2"} << QStringList{"g1", "g2"} << "2,2";
    // The current cell follows its line, not its number: it stood on r3 in row 3, and once row 1
    // is gone r3 is in row 2.
    QTest::newRow("current row below moves with its index") << 3 << 3 << 1 << QStringList{"r2", "r3"}
                                                           << QStringList{"1", "2"} << QStringList{"g2", "g3"} << "2,2";
}

void TstItemGrid::delRow()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(int, position);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, serials);
    QFETCH(QStringList, tags);
    QFETCH(QString, cell);
    ItemGridModel m;
    layOut(m, 3, rows);
    // Needed for the case of one row: layOut() adds no row there, so row 1 would have no serial
    // number and its removal could not be seen.
    m.GenerateSrNos();
    for (int r = 1; r <= rows; ++r) {
        m.setTextMatrix(r, 1, QStringLiteral("r%1").arg(r));
        m.setCellTag(r, 1, QStringLiteral("g%1").arg(r));
        m.setCellLock(r, 2, 2);
        m.setRowData(r, r * 10);
    }
    m.SetActiveCell(current, 2);
    QStringList log;
    record(&m, log);
    m.DelRow(position);
    QCOMPARE(m.Rows(), texts.size());
    for (int r = 1; r <= m.Rows(); ++r) {
        QCOMPARE(m.TextMatrix(r, 1), texts[r - 1]);
        QCOMPARE(m.TextMatrix(r, 0), serials[r - 1]);
        QCOMPARE(m.CellTag(r, 1), tags[r - 1]);
    }
    if (rows == 1) {
        // Locks go, colours stay.
        QCOMPARE(m.CellLock(1, 2), 0);
        QCOMPARE(m.CellBackColour(1, 2), ItemGridModel::CellColour::Fixed);
        QCOMPARE(m.RowData(1), 0);  // no stored line behind an emptied one
    } else {
        QCOMPARE(m.CellLock(1, 2), 2);
        // Row data must travel with the text. When r2 has moved up to row 1, its digit gives 2 *
        // 10, so 20 is expected there.
        QCOMPARE(m.RowData(1), texts[0].mid(1).toInt() * 10);
    }
    QCOMPARE(cellOf(m), cell);
    QVERIFY(!log.contains(QStringLiteral("RowChanged(2)")));
}

void TstItemGrid::clearAndClearRows()
{
    ItemGridModel m;
    layOut(m, 3, 3);
    // Locking a column marks the heading cell as well. That mark is what a row added later takes
    // its lock from, so AddRow(4) below gets lock 2 and its colour without being told.
    m.LockCol(2, 2);
    m.setCellTag(0, 3, QStringLiteral("[Qty]*[Rate]"));
    amountColumn(m, 3);
    m.AddRow(4);
    QCOMPARE(m.CellLock(4, 2), 2);  // inherited through the heading row
    QCOMPARE(m.CellBackColour(4, 2), ItemGridModel::CellColour::Fixed);
    for (int r = 1; r <= 4; ++r) {
        m.setTextMatrix(r, 1, QStringLiteral("r%1").arg(r));
        m.setRowData(r, r);
    }
    m.SetActiveCell(3, 3);
    QStringList log;
    record(&m, log);

    m.ClearRows();
    QCOMPARE(m.Rows(), 1);
    QCOMPARE(m.TextMatrix(1, 1), QString());
    QCOMPARE(m.TextMatrix(1, 0), QString());
    QCOMPARE(m.CellLock(1, 2), 0);
    QCOMPARE(m.CellBackColour(1, 2), ItemGridModel::CellColour::Fixed);
    QCOMPARE(m.CellLock(0, 2), 2);
    QCOMPARE(m.CellTag(0, 3), QStringLiteral("[Qty]*[Rate]"));
    QCOMPARE(m.ColDataType(3), QStringLiteral("AMOUNT"));
    QCOMPARE(m.RowData(1), 0);  // an empty line has no stored line behind it
    QCOMPARE(cellOf(m), QStringLiteral("1,1"));
    // The commit of the emptied editor formats the amount cell it stood on.
    QCOMPARE(m.TextMatrix(1, 3), QStringLiteral("0.00"));
    // Only the end of the sequence is compared, because leaving the old cell commits its editor
    // and may raise text events before it.
    QCOMPARE(log.mid(log.size() - 2), (QStringList{"RowChanged(1)", "ColChanged(1)"}));
    QVERIFY(m.EditorPlaced());
    QCOMPARE(m.EditorCol(), 1);

    m.setTextMatrix(1, 1, QStringLiteral("kept"));
    // Clear() is the counterpart of ClearRows(): it keeps the texts but drops tags and locks, the
    // heading row's too, and sets every column, column 0 included, to TEXT of length 255 without a
    // precision. Calling the wrong one loses either the lines or the column setup.
    m.Clear();
    QCOMPARE(m.TextMatrix(1, 1), QStringLiteral("kept"));
    QCOMPARE(m.CellTag(0, 3), QString());
    QCOMPARE(m.CellLock(0, 2), 0);
    QCOMPARE(m.CellBackColour(1, 2), ItemGridModel::CellColour::Fixed);
    for (int c = 0; c <= 3; ++c) {
        QCOMPARE(m.ColDataType(c), QStringLiteral("TEXT"));
        QCOMPARE(m.ColDataLength(c), QStringLiteral("255"));
        QCOMPARE(m.ColDataPrecision(c), QString());
    }
}

void TstItemGrid::locks_data()
{
    // locked: cells with the lock afterwards, "r,c r,c ..."
    test::addColumns<QString, QVariant, QString>({"call", "lock", "locked"});

    // The lock is a QVariant so that the table can also hold a text and a NULL. An empty third
    // column means the call must be ignored without an error and lock nothing.
    QTest::newRow("LockRow includes column 0") << "LockRow 2" << QVariant(1) << "2,0 2,1 2,2";
    QTest::newRow("LockCol includes row 0") << "LockCol 2" << QVariant(2) << "0,2 1,2 2,2";
    QTest::newRow("LockGrid") << "LockGrid" << QVariant(3) << "0,0 0,1 0,2 1,0 1,1 1,2 2,0 2,1 2,2";
    QTest::newRow("lock type 5") << "LockCol 1" << QVariant(5) << "";
    // The type of the value counts, not what it reads as: the text "2" is refused although the
    // number 2 is a valid lock.
    QTest::newRow("lock type as text") << "LockCol 1" << QVariant(QStringLiteral("2")) << "";
    QTest::newRow("lock type NULL") << "LockRow 1" << QVariant() << "";
    QTest::newRow("lock type negative") << "LockGrid" << QVariant(-1) << "";
}

void TstItemGrid::locks()
{
    QFETCH(QString, call);
    QFETCH(QVariant, lock);
    QFETCH(QString, locked);
    ItemGridModel m;
    layOut(m, 2, 2);
    const QStringList w = call.split(u' ');
    if (w[0] == u"LockRow") m.LockRow(w[1].toInt(), lock);
    else if (w[0] == u"LockCol") m.LockCol(w[1].toInt(), lock);
    else m.LockGrid(lock);
    QStringList got;
    for (int r = 0; r <= 2; ++r)
        for (int c = 0; c <= 2; ++c)
            if (m.CellLock(r, c) != 0) got << QStringLiteral("%1,%2").arg(r).arg(c);
    QCOMPARE(got.join(u' '), locked);
    if (!locked.isEmpty()) {
        const QStringList first = locked.split(u' ').first().split(u',');
        const auto colour = m.CellBackColour(first[0].toInt(), first[1].toInt());
        const int l = lock.toInt();
        // Each lock has its own background: 1 gives Info, 2 gives Fixed and 3 gives Grid. Looking
        // at the first locked cell, a heading or serial number cell in these rows, shows that the
        // colour reaches those cells too.
        QCOMPARE(colour, l == 1   ? ItemGridModel::CellColour::Info
                         : l == 2 ? ItemGridModel::CellColour::Fixed
                                  : ItemGridModel::CellColour::Grid);
    }

    // The delete-row check sees the locks only while asked to.
    m.setCellLock(1, 1, 2);
    QVERIFY(m.VerifyColLock(1, 2));
    m.setVerifyLockeBeforeDelete(false);
    QVERIFY(!m.VerifyColLock(1, 2));
}

void TstItemGrid::tagsAndLocksOfEveryColumn()
{
    // Thirty data columns: tags and locks work past the 25th.
    ItemGridModel m;
    // Everything of interest is placed in columns 27 to 30, so a table sized for fewer columns
    // would lose it or raise an error.
    layOut(m, 30, 2);
    m.LockCol(28, 1);
    m.setCellTag(1, 30, QStringLiteral("first"));
    m.setCellTag(2, 30, QStringLiteral("second"));
    m.setCellLock(2, 27, 2);
    // Both rows move down by one, so the tags are now in rows 2 and 3 and the lock of row 2 in row
    // 3. Deleting row 2 afterwards takes "first" away and brings "second" and its lock back to row
    // 2.
    m.AddRow(1);
    QCOMPARE(m.CellTag(2, 30), QStringLiteral("first"));
    QCOMPARE(m.CellTag(3, 30), QStringLiteral("second"));
    QCOMPARE(m.CellLock(3, 27), 2);
    QCOMPARE(m.CellLock(1, 28), 1);  // the new row took the column's lock
    QCOMPARE(m.CellTag(1, 30), QString());
    m.DelRow(2);
    QCOMPARE(m.CellTag(2, 30), QStringLiteral("second"));
    QCOMPARE(m.CellLock(2, 27), 2);
    m.ClearRows();
    QCOMPARE(m.CellTag(1, 30), QString());
    QCOMPARE(m.CellLock(0, 28), 1);
    m.setCellLock(1, 27, 2);
    m.DelRow(1);
    QCOMPARE(m.CellLock(1, 27), 0);
}

// --- stored settings -------------------------------------------------------------

void TstItemGrid::storedSettings()
{
    ItemGridModel m;
    m.InitNewGrid();
    // Only values that differ from their defaults are written, so a new grid stores an empty map.
    // A height of 0 is stored below because the default is 2.
    QCOMPARE(m.WriteProperties(), QVariantMap());
    m.setAutoNumbering(false);
    m.setListKey(QStringLiteral("113"));
    m.setRowHeight(0, 0);
    const QVariantMap saved = m.WriteProperties();
    QCOMPARE(saved, (QVariantMap{{"AutoNumbering", false}, {"ListKey", 113}, {"RowHeight", 0}}));

    // Keys without regard to case; each applied at once, so the text lands
    // in the restored cell, unformatted.
    ItemGridModel g;
    // This model skipped InitNewGrid(), so its AutoNumbering is off; finding it on afterwards
    // proves that a missing key sets the default. The stored Cols of 3 means two data columns, the
    // Col of 2 makes 1,2 current, and the text goes there. The text "false" counts as false.
    g.ReadProperties(QVariantMap{{"cols", 3}, {"COL", 2}, {"0textmatrix", "1234.5"}, {"autolist", false},
                                 {"Listkey", 113}, {"VerifyLockeBeforeDelete", "false"}});
    QCOMPARE(g.Cols(), 2);
    QCOMPARE(cellOf(g), QStringLiteral("1,2"));
    QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("1234.5"));
    QVERIFY(!g.AutoList());
    QVERIFY(g.AutoNumbering());  // missing key: its default
    QVERIFY(!g.VerifyLockeBeforeDelete());
    QCOMPARE(g.ListKey(), QStringLiteral("113"));
    QCOMPARE(g.RowHeight(0), 2);
    // The column tables follow the restored columns (the host still sets Cols).
    QCOMPARE(g.ColDataType(2), QString());
}

void TstItemGrid::designedSettings_data()
{
    test::addColumns<QString, QString, int, bool, bool>({"form", "grid", "cols", "autoNumbering", "autoList"});

    // The Cols column holds what the grid reports, one less than the number registered in
    // initTestCase().
    QTest::newRow("charge grid of an invoice") << "frmII" << "IC" << 2 << false << true;
    QTest::newRow("charge grid of the estimate") << "dlgEstimate" << "IC" << 2 << false << true;
    QTest::newRow("adjustment grid of frmEII") << "frmEII" << "IA" << 2 << false << true;
    // The same form as the first row but another grid name: what is registered for IC must not
    // reach IG, which gets the plain values.
    QTest::newRow("item grid of an invoice") << "frmII" << "IG" << 1 << true << true;
    QTest::newRow("item dialog") << "dlgItem" << "IGS" << 4 << true << true;
    QTest::newRow("fly list of categories") << "dlgFlyAnCat" << "IG" << 1 << false << false;
    QTest::newRow("any other form") << "frmPAY" << "IG" << 1 << true << true;
}

void TstItemGrid::designedSettings()
{
    QFETCH(QString, form);
    QFETCH(QString, grid);
    QFETCH(int, cols);
    QFETCH(bool, autoNumbering);
    QFETCH(bool, autoList);
    ItemGridModel m;
    m.InitNewGrid();
    m.ReadProperties(ItemGridSettings::designed(form, grid));
    QCOMPARE(m.Cols(), cols);
    QCOMPARE(m.AutoNumbering(), autoNumbering);
    QCOMPARE(m.AutoList(), autoList);
    // InitNewGrid() sets a height of 2 and the delete check on. Finding 0 and false for every row,
    // even for the form nobody registered, shows that designed() supplies these two in any case.
    QCOMPARE(m.RowHeight(0), 0);
    QVERIFY(!m.VerifyLockeBeforeDelete());
}

void TstItemGrid::settingsFile()
{
    QWidget form;
    form.setObjectName(QStringLiteral("frmII"));
    auto* grid = new ItemGrid(&form);
    grid->setObjectName(QStringLiteral("IC"));
    // Settings are found by the object names of form and grid, so both names are set before this
    // call.
    grid->LoadSettings();  // nothing saved: as designed
    QCOMPARE(grid->Cols(), 2);
    QVERIFY(!grid->AutoNumbering());

    grid->setAutoNumbering(true);
    grid->setVerifyLockeBeforeDelete(true);
    grid->setRowHeight(0, 2);
    grid->SaveSettings();  // every value at its default but Cols

    ItemGrid again(&form);
    again.setObjectName(QStringLiteral("IC"));
    // Switched off first, so that finding it on can only come from loading. The saved value equals
    // the default and is therefore not written out; were the designed value used for the missing
    // entry, the grid would end up with false.
    again.setAutoNumbering(false);
    again.LoadSettings();
    QVERIFY(again.AutoNumbering());
    QVERIFY(again.VerifyLockeBeforeDelete());
    QCOMPARE(again.Cols(), 2);
    QCOMPARE(again.RowHeight(0), 2);
}

// --- editing ------------------------------------------------------------------------

void TstItemGrid::eventSequences_data()
{
    test::addColumns<QString, QStringList, QString>({"script", "events", "cell"});

    // Five data columns, four rows, all cells empty and open.
    QTest::newRow("Tab within a row") << "at 2 2; tab"
                                      << QStringList{"BeforeColChanged(2)", "ColChanged(3)", "CellLostFocus"} << "2,3";
    // The parentheses are needed: without them the string after rowMove() would go into the table
    // as the next column and not into the list of events.
    QTest::newRow("Tab out of the last column")
        << "at 2 5; tab" << (rowMove(2, 5, 3, 1, true) << "CellLostFocus") << "3,1";
    // With no cell to go to, the grid still raises the whole row-leaving sequence, naming the
    // present cell as both start and end, and then gives the focus away.
    QTest::newRow("Tab on the last cell: the end sequence")
        << "at 4 5; tab" << (rowMove(4, 5, 4, 5, true) << "CellLostFocus" << "(focus leaves)")
        << "4,5";
    QTest::newRow("Shift+Tab on the first cell: the end sequence")
        << "at 1 1; backtab" << (rowMove(1, 1, 1, 1, true) << "CellLostFocus" << "(focus leaves)")
        << "1,1";
    QTest::newRow("Shift+Tab within a row") << "at 3 3; backtab"
                                            << QStringList{"BeforeColChanged(3)", "ColChanged(2)", "CellLostFocus"}
                                            << "3,2";
    // Going back over a row boundary raises the same events as going forward, except for
    // BeforeRowColChange. Hosts that validate a row there are not called on this path.
    QTest::newRow("Shift+Tab back over a row: never BeforeRowColChange")
        << "at 3 1; backtab" << (rowMove(3, 1, 2, 5) << "CellLostFocus") << "2,5";
    QTest::newRow("Tab skips fixed cells") << "lock 2 3 2; lock 2 4 2; at 2 2; tab"
                                           << QStringList{"BeforeColChanged(2)", "ColChanged(5)", "CellLostFocus"}
                                           << "2,5";
    // BeforeRowColChange belongs to a Tab pressed in the last column itself. From column 2 the
    // walk passes the fixed cells 3 to 5 and reaches row 4 without it.
    QTest::newRow("Tab wraps from an inner column without BeforeRowColChange")
        << "lock 3 3 2; lock 3 4 2; lock 3 5 2; at 3 2; tab" << (rowMove(3, 2, 4, 1) << "CellLostFocus") << "4,1";
    // Only what changes is reported: the column stays 2, so neither the column events nor
    // RowColChanged are raised.
    QTest::newRow("Tab into the same column of the next row")
        << "lock 2 3 2; lock 2 4 2; lock 2 5 2; lock 3 1 2; at 2 2; tab"
        << QStringList{"BeforeRowChanged(2)", "RowChanged(3)", "CellLostFocus"} << "3,2";
    // The search found no open cell although later cells exist. That case raises no move events at
    // all, unlike Tab pressed on the very last cell.
    QTest::newRow("Tab with every later cell fixed")
        << "lock 3 3 2; lock 3 4 2; lock 3 5 2; lockrow 4 2; at 3 2; tab"
        << QStringList{"CellLostFocus", "(focus leaves)"} << "3,2";
    QTest::newRow("Shift+Tab with every earlier cell fixed")
        << "lockrow 1 2; lockrow 2 2; lock 3 1 2; at 3 2; backtab"
        << QStringList{"CellLostFocus", "(focus leaves)"} << "3,2";
    // With traversal off, an empty first column makes Tab leave the grid at once, without even
    // CellLostFocus. With a text there, as in the next row, Tab moves on normally.
    QTest::newRow("TraverseAllCells off, column 1 blank") << "traverse off; text 2 1  ; at 2 3; tab"
                                                          << QStringList{"(focus leaves)"} << "2,3";
    QTest::newRow("TraverseAllCells off, column 1 filled")
        << "traverse off; text 2 1 Bolt; at 2 3; tab"
        << QStringList{"BeforeColChanged(3)", "ColChanged(4)", "CellLostFocus"} << "2,4";
    QTest::newRow("arrows raise no events") << "at 2 2; down; down; up" << QStringList{} << "3,2";
    QTest::newRow("Down on the last row stays") << "at 4 2; down" << QStringList{"(to the box)"} << "4,2";
    QTest::newRow("Up on row 1 stays") << "at 1 2; up" << QStringList{"(to the box)"} << "1,2";
    // Entering the cell selects abc whole, so the caret does not count as standing at the end, and
    // Down is left to the text box.
    QTest::newRow("Down waits for the caret at the end")
        << "text 2 2 abc; at 2 2; down" << QStringList{"(to the box)"} << "2,2";
    // The event comes from loading the editor: it showed abc and now shows the empty cell above,
    // so its text changed without any typing.
    QTest::newRow("Up moves at once from a selected text") << "text 2 2 abc; at 2 2; up"
                                                           << QStringList{"CellTextChanged(1,2)"} << "1,2";
    // Arrows may stop on a fixed cell, which Tab passes over.
    QTest::newRow("arrow onto a fixed cell") << "lock 3 2 2; at 2 2; down" << QStringList{} << "3,2";
    QTest::newRow("typing raises CellTextChanged per change")
        << "at 2 2; chars ab" << QStringList{"CellTextChanged(2,2)", "CellTextChanged(2,2)"} << "2,2";
    // The 5 typed raises the first event and its reformatting to 5.00 the second, both before the
    // move is announced. The third names 2,3, because the editor then takes over that cell's empty
    // text.
    QTest::newRow("Tab commits, reformatting once")
        << "type 2 DECIMAL 2; at 2 2; chars 5; tab"
        << QStringList{"CellTextChanged(2,2)", "CellTextChanged(2,2)", "BeforeColChanged(2)", "CellTextChanged(2,3)",
                       "ColChanged(3)", "CellLostFocus"}
        << "2,3";
    // Without a definition nothing is shown, but Before and After still come as a pair, so a host
    // may undo in the second what it set up in the first.
    QTest::newRow("list key without a definition")
        << "at 2 2; f12" << QStringList{"AutoListDemanded(2,2)", "BeforeAutoListShow(2,2)", "AfterAutoListShow(2,2)"}
        << "2,2";
    // AutoListDemanded is raised before the lock and the AutoList switch are considered, so a host
    // hears of the key even when no list may open. The key then goes on to the box.
    QTest::newRow("list key on a fixed cell") << "lock 2 2 2; at 2 2; f12"
                                              << QStringList{"AutoListDemanded(2,2)", "(to the box)"} << "2,2";
    QTest::newRow("list key with AutoList off") << "autolist off; at 2 2; f12"
                                                << QStringList{"AutoListDemanded(2,2)", "(to the box)"} << "2,2";
    QTest::newRow("double-click is the list key")
        << "at 2 3; dblclick"
        << QStringList{"AutoListDemanded(2,3)", "BeforeAutoListShow(2,3)", "AfterAutoListShow(2,3)"} << "2,3";
    QTest::newRow("printable key in a pick-only cell opens the list")
        << "lock 2 2 1; at 2 2; chars x"
        << QStringList{"AutoListDemanded(2,2)", "BeforeAutoListShow(2,2)", "AfterAutoListShow(2,2)"} << "2,2";
    // The first key puts an empty row in at 2 and the second removes it again, so the grid ends as
    // it began and the current cell has not moved.
    QTest::newRow("row keys raise no events") << "at 2 2; ctrl+ins; ctrl+del" << QStringList{} << "2,2";
    QTest::newRow("a click raises no events") << "at 2 2; click 3 4" << QStringList{} << "3,4";
}

void TstItemGrid::eventSequences()
{
    QFETCH(QString, script);
    QFETCH(QStringList, events);
    QFETCH(QString, cell);
    ItemGridModel m;
    layOut(m);
    QStringList log;
    record(&m, log);
    runScript(m, script, log);
    QCOMPARE(log, events);
    QCOMPARE(cellOf(m), cell);
}

void TstItemGrid::handlerMovesTheCell()
{
    // A host skips column 1 of a new row from its RowChanged handler; the
    // rest of the sequence reads the cell afresh.
    ItemGridModel m;
    layOut(m);
    m.clickCell(2, 5);
    QStringList log;
    record(&m, log);
    bool moving = false;
    connect(&m, &ItemGridModel::RowChanged, &m, [&](int row) {
        // SetActiveCell() raises RowChanged again for the same row. Without the flag the handler
        // would call itself without end; with it the inner call returns at once.
        if (moving || row != 3) return;
        moving = true;
        m.SetActiveCell(3, 2);
        moving = false;
    });
    QCOMPARE(m.tabKey(false), Outcome::Stayed);
    // The Tab goes from 2,5 towards 3,1. After the first RowChanged(3) the handler's own move runs
    // in full, from BeforeRowColChange(3,2) to RowColChanged(3,2). The outer sequence then resumes
    // and reports column 2, not the 1 it set out for.
    QCOMPARE(log, (QStringList{"BeforeRowColChange(2,5)", "BeforeColChanged(5)", "BeforeRowChanged(2)",
                               "RowChanged(3)", "BeforeRowColChange(3,2)", "BeforeColChanged(2)",
                               "BeforeRowChanged(3)", "RowChanged(3)", "ColChanged(2)", "RowColChanged(3,2)",
                               "ColChanged(2)", "RowColChanged(3,2)", "CellLostFocus"}));
    QCOMPARE(cellOf(m), QStringLiteral("3,2"));
    QCOMPARE(m.EditorCol(), 2);
    QCOMPARE(m.EditorRow(), 3);
}

void TstItemGrid::setActiveCellAndClearRowsEvents()
{
    ItemGridModel m;
    layOut(m);
    m.setTextMatrix(3, 4, QStringLiteral("x"));
    QStringList log;
    record(&m, log);
    m.SetActiveCell(3, 4);
    // The Before events name the target 3,4 here, whereas a Tab names the cell being left. A
    // handler that reads their arguments has to allow for both.
    QCOMPARE(log, (QStringList{"BeforeRowColChange(3,4)", "BeforeColChanged(4)", "BeforeRowChanged(3)",
                               "CellTextChanged(3,4)", "RowChanged(3)", "ColChanged(4)", "RowColChanged(3,4)"}));
    QCOMPARE(m.EditText(), QStringLiteral("x"));
    QCOMPARE(m.EditSelLength(), 1);  // the whole text selected

    // A write to the current row tells the host; elsewhere it does not.
    log.clear();
    m.setTextMatrix(3, 4, QStringLiteral("y"));
    m.setTextMatrix(3, 2, QStringLiteral("z"));
    m.setTextMatrix(2, 4, QStringLiteral("w"));
    m.setTextMatrix(3, 2, QStringLiteral("z"));
    // Two of the four writes raise an event, and both carry the current cell: writing y into 3,4,
    // and writing z into 3,2 of the same row. The write to row 2 is outside the current row, and
    // the second z changes nothing.
    QCOMPARE(log, (QStringList{"CellTextChanged(3,4)", "CellTextChanged(3,4)"}));
    QCOMPARE(m.EditText(), QStringLiteral("y"));

    log.clear();
    m.ClearRows();
    // The text event comes while the row is already 1 but the column still 4, since the old editor
    // is emptied before the cell moves to column 1. No Before events are raised for this move.
    QCOMPARE(log, (QStringList{"CellTextChanged(1,4)", "RowChanged(1)", "ColChanged(1)"}));
}

void TstItemGrid::typedCharacters_data()
{
    // box: the editor's text
    // stored: the cell after Tab
    test::addColumns<QString, QString, int, QString, QString, QString>(
        {"type", "precision", "lock", "typed", "box", "stored"});

    QTest::newRow("decimal keeps one point") << "DECIMAL" << "2" << 0 << "1.2.3" << "1.23" << "1.23";
    QTest::newRow("decimal refuses letters") << "DECIMAL" << "2" << 0 << "12abc" << "12" << "12.00";
    QTest::newRow("decimal takes a leading minus") << "DECIMAL" << "2" << 0 << "-5" << "-5" << "-5.00";
    // The minus is refused because the caret is no longer at the front, while the 3 after it is
    // taken, leaving 53.
    QTest::newRow("amount: minus only in front") << "AMOUNT" << "2" << 0 << "5-3" << "53" << "53.00";
    QTest::newRow("amount: one minus") << "AMOUNT" << "0" << 0 << "--7" << "-7" << "-7";
    QTest::newRow("amount refuses Enter") << "AMOUNT" << "2" << 0 << "1\r2" << "12" << "12.00";
    QTest::newRow("amount in lakhs") << "AMOUNT" << "2" << 0 << "1234567.5" << "1234567.5" << "12,34,567.50";
    QTest::newRow("backspace passes") << "DECIMAL" << "2" << 0 << "12\b3" << "13" << "13.00";
    // The hyphen and the x are refused, so the box holds 3112/2024. That is no date, and the cell
    // stays empty.
    QTest::newRow("date takes digits, points and slashes")
        << "DATE" << "" << 0 << "31-12/2024x" << "3112/2024" << "";
    QTest::newRow("date typed whole") << "DATE" << "" << 0 << "31/12/2024" << "31/12/2024" << "31/12/2024";
    QTest::newRow("no such date stays in the box") << "DATE" << "" << 0 << "31/02/2005" << "31/02/2005" << "";
    // INT columns do not filter keys; the letters reach the box and only the commit reduces 12abc
    // to its leading 12.
    QTest::newRow("int takes every character") << "INT" << "0" << 0 << "12abc" << "12abc" << "12";
    QTest::newRow("negative int keeps its value") << "INT" << "0" << 0 << "-7" << "-7" << "-7";
    // MONEY lets letters through as INT does, but its commit wants a full number, so 1a is not
    // stored.
    QTest::newRow("money refuses what is no number") << "MONEY" << "2" << 0 << "1a" << "1a" << "";
    QTest::newRow("password kept") << "PWD" << "" << 0 << "pa$$ word" << "pa$$ word" << "pa$$ word";
    QTest::newRow("yes/no kept") << "Y/N" << "" << 0 << "N" << "N" << "N";
    QTest::newRow("bit kept") << "BIT" << "" << 0 << "0" << "0" << "0";
    QTest::newRow("$NULL$ commits empty") << "TEXT" << "" << 0 << "$NULL$" << "$NULL$" << "";
    QTest::newRow("fixed cell takes nothing") << "TEXT" << "" << 2 << "abc" << "" << "";
    QTest::newRow("as-is cell takes nothing") << "TEXT" << "" << 3 << "abc" << "" << "";
}

void TstItemGrid::typedCharacters()
{
    QFETCH(QString, type);
    QFETCH(QString, precision);
    QFETCH(int, lock);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, stored);
    ItemGridModel m;
    layOutTyped(m, 3, 2, type, precision);
    m.setCellLock(1, 2, lock);
    m.clickCell(1, 2);
    typeChars(m, typed);
    QCOMPARE(m.EditText(), box);
    // A third column follows, so Tab has somewhere to go and the focus does not leave the grid.
    // Refused text gives Stayed as well, so only the stored cell tells a commit from a refusal.
    QCOMPARE(m.tabKey(false), Outcome::Stayed);
    QCOMPARE(m.TextMatrix(1, 2), stored);
}

// Put in as a paste would; "" in the message column: the text reads.
void TstItemGrid::unreadableTextStaysInTheBox_data()
{
    test::addColumns<QString, QString, QString, QString>({"type", "typed", "message", "stored"});
    QTest::newRow("no 31st of April") << "DATE" << "31/04/2026" << "Invalid Date" << "";
    QTest::newRow("no month 13") << "DATE" << "12/13/2026" << "Invalid Date" << "";
    // The century depends on the work date, which the test sets to 31 March 2030: 30 is read as
    // 2030 and, in the next row, 81 as 1981.
    QTest::newRow("two-digit year of the working year") << "DATE" << "31/03/30" << "" << "31/03/2030";
    QTest::newRow("two-digit year last century") << "DATE" << "01/04/81" << "" << "01/04/1981";
    QTest::newRow("amount in parentheses") << "AMOUNT" << "(5)" << "Invalid Number" << "";
    QTest::newRow("rupee sign") << "MONEY" << QStringLiteral("\u20B91,000") << "Invalid Number" << "";
    QTest::newRow("decimal of letters") << "DECIMAL" << "abc" << "Invalid Number" << "";
    QTest::newRow("grouped amount") << "AMOUNT" << "1,000" << "" << "1,000.00";
    const QString tooLarge = QStringLiteral("The number is too large.");
    QTest::newRow("exponent beyond a number") << "AMOUNT" << "1e40" << tooLarge << "";
    QTest::newRow("largest double") << "DECIMAL" << "1e308" << tooLarge << "";
    QTest::newRow("forty digits") << "MONEY" << QString(40, u'9') << tooLarge << "";
    // Ten to the fifteenth is the first amount refused, and 999999999999999.99 in the last row
    // still goes in. Sign and grouping commas do not change the limit.
    QTest::newRow("ten to the fifteenth") << "AMOUNT" << "1000000000000000" << tooLarge << "";
    QTest::newRow("negative, grouped") << "AMOUNT" << "-1,00,00,00,00,00,00,000" << tooLarge << "";
    QTest::newRow("whole number beyond") << "INT" << "1e20" << tooLarge << "";
    QTest::newRow("just below") << "AMOUNT" << "999999999999999.99" << "" << "99,99,99,99,99,99,999.99";
}

void TstItemGrid::unreadableTextStaysInTheBox()
{
    QFETCH(QString, type);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    // Set before any text is read, because the two-digit years in the table are worked out from
    // this date and not from the day the test runs.
    rs().setWorkDate(QDate(2030, 3, 31));
    ItemGridModel m;
    layOutTyped(m, 3, 3, type, QStringLiteral("2"));
    m.clickCell(1, 2);
    // Setting the text directly passes by the key filter, which is how letters can get into a
    // DECIMAL box at all. The check at commit has to stand on its own.
    m.setEditText(typed);
    QCOMPARE(m.tabKey(false), Outcome::Stayed);
    m.clickCell(2, 1);
    QCOMPARE(m.TextMatrix(1, 2), stored);
    if (message.isEmpty()) {
        QVERIFY(env_->sink().boxes.isEmpty());
        return;
    }
    // Tab and the click are two separate attempts to leave, and each is refused with its own
    // message. The cell and the typed text must be unchanged after both, so the user can correct
    // the entry.
    QCOMPARE(env_->sink().boxes.size(), 2);
    QCOMPARE(env_->sink().boxes.first().text, message);
    QCOMPARE(m.EditText(), typed);
    QCOMPARE(m.Row(), 1);
    QCOMPARE(m.Col(), 2);
}

void TstItemGrid::typedTextIsKept_data()
{
    // cell: the cell typed in, after the step
    test::addColumns<QString, QString>({"then", "cell"});

    QTest::newRow("click another cell") << "click 2 3" << "125.00";
    QTest::newRow("click a cell of the same column") << "click 2 2" << "125.00";
    QTest::newRow("focus lost") << "focusout" << "125.00";
    // The text has to be committed before the rows move: Bolt goes down to row 2, and 125.00 must
    // go with it and not into the new row.
    QTest::newRow("row inserted above") << "ctrl+ins" << "125.00";
    QTest::newRow("host moves the cell") << "activate 2 1" << "125.00";
    // Four is the count the grid already has, so no column is lost. It is the rebuilding of the
    // editor that could drop the text.
    QTest::newRow("host rebuilds the columns") << "cols 4" << "125.00";
    // Text typed into a row that is then deleted goes with the row. It must not turn up in the
    // line that takes its place.
    QTest::newRow("the row deleted") << "ctrl+del" << "";
}

void TstItemGrid::typedTextIsKept()
{
    QFETCH(QString, then);
    QFETCH(QString, cell);
    ItemGridModel m;
    layOut(m, 4, 3);
    amountColumn(m, 2);
    m.setTextMatrix(1, 1, QStringLiteral("Bolt"));
    m.clickCell(1, 2);
    typeChars(m, QStringLiteral("125"));
    // Makes sure there is uncommitted text at this point; otherwise the steps below would have
    // nothing to lose and prove nothing.
    QVERIFY(m.EditDirty());
    const QStringList w = then.split(u' ');
    if (w[0] == u"click") m.clickCell(w[1].toInt(), w[2].toInt());
    else if (w[0] == u"focusout") m.focusLost();
    else if (w[0] == u"ctrl+ins") QVERIFY(m.keyDown(Qt::Key_Insert, Qt::ControlModifier));
    else if (w[0] == u"ctrl+del") QVERIFY(m.keyDown(Qt::Key_Delete, Qt::ControlModifier));
    else if (w[0] == u"activate") m.SetActiveCell(w[1].toInt(), w[2].toInt());
    else if (w[0] == u"cols") m.setCols(w[1].toInt());
    // The line typed on is found by its item, wherever it went.
    int line = -1;
    for (int r = 1; r <= m.Rows(); ++r)
        if (m.TextMatrix(r, 1) == u"Bolt") line = r;
    // After the deletion no line holds Bolt, so line is still -1 and an empty text is compared
    // with the empty cell of that table row.
    QCOMPARE(line == -1 ? QString() : m.TextMatrix(line, 2), cell);
    QVERIFY(!m.EditDirty());
    // Nothing of the typed text went into a cell it was not typed in.
    for (int r = 1; r <= m.Rows(); ++r)
        if (r != line) QCOMPARE(m.TextMatrix(r, 2), QString());
}

void TstItemGrid::staleEditorWritesNothing()
{
    // The host rebuilds the columns while the user sits in the grid; the
    // next Tab must not empty the current cell with the rebuilt editor.
    ItemGridModel m;
    layOut(m, 3, 2);
    m.setTextMatrix(1, 2, QStringLiteral("Bolt"));
    m.clickCell(1, 2);
    // The count does not change, yet the editor loses its place. Tab still moves from 1,2 to 1,3,
    // but it must skip the commit, since the rebuilt box is empty and would wipe out Bolt.
    m.setCols(3);
    QVERIFY(!m.EditorPlaced());
    QCOMPARE(m.tabKey(false), Outcome::Stayed);
    QCOMPARE(m.TextMatrix(1, 2), QStringLiteral("Bolt"));
    QCOMPARE(cellOf(m), QStringLiteral("1,3"));
    // Its own row deleted by the host: the same.
    m.setTextMatrix(2, 3, QStringLiteral("Nut"));
    m.clickCell(1, 3);
    // Moving the current row to 2 lets the deletion hit the row the editor was placed on and not
    // the current one. Nut then moves up to row 1, where a late commit of the old editor would
    // overwrite it.
    m.setRow(2);
    m.DelRow(1);
    QCOMPARE(m.Rows(), 1);
    QVERIFY(!m.EditorPlaced());
    QVERIFY(m.keyDown(Qt::Key_Up, Qt::NoModifier) == false);
    m.tabKey(true);
    QCOMPARE(m.TextMatrix(1, 3), QStringLiteral("Nut"));
}

void TstItemGrid::rowKeys_data()
{
    // items: column 1 of every row afterwards
    test::addColumns<int, QString, bool, bool, QStringList, QString>(
        {"col", "key", "allowAdd", "verifyLocks", "items", "cell"});

    const QStringList start{"A", "B", "C"};
    // In the last column, 3 here, the new row goes below the current one; in any other column it
    // takes the current row's place. The cell's row and column stay the same in both cases.
    QTest::newRow("Ctrl+Insert in the last column inserts below")
        << 3 << "ins" << true << true << QStringList{"A", "B", "", "C"} << "2,3";
    QTest::newRow("Ctrl+Insert elsewhere inserts in place")
        << 2 << "ins" << true << true << QStringList{"A", "", "B", "C"} << "2,2";
    QTest::newRow("Ctrl+Insert swallowed when rows may not be added")
        << 2 << "ins" << false << true << start << "2,2";
    // The name is a signal to rowKeys(), which then fixes cell 2,3 before pressing the ordinary
    // Ctrl+Delete. One fixed cell anywhere in the row is enough to refuse.
    QTest::newRow("Ctrl+Delete refused for a row with a fixed cell")
        << 2 << "del-locked" << true << true << start << "2,2";
    QTest::newRow("Ctrl+Delete of such a row when not verified")
        << 2 << "del-locked" << true << false << QStringList{"A", "C"} << "2,2";
    QTest::newRow("Ctrl+Delete") << 2 << "del" << true << true << QStringList{"A", "C"} << "2,2";
}

void TstItemGrid::rowKeys()
{
    QFETCH(int, col);
    QFETCH(QString, key);
    QFETCH(bool, allowAdd);
    QFETCH(bool, verifyLocks);
    QFETCH(QStringList, items);
    QFETCH(QString, cell);
    ItemGridModel m;
    layOut(m, 3, 3);
    const QStringList start{"A", "B", "C"};
    for (int r = 1; r <= 3; ++r) m.setTextMatrix(r, 1, start[r - 1]);
    m.setAllowAddRow(allowAdd);
    m.setVerifyLockeBeforeDelete(verifyLocks);
    if (key == u"del-locked") m.setCellLock(2, 3, 2);
    m.clickCell(2, col);
    // The key must count as used even when the grid refuses to act. Otherwise it would reach the
    // text box, where Ctrl+Delete removes text.
    const bool consumed = key == u"ins" ? m.keyDown(Qt::Key_Insert, Qt::ControlModifier)
                                        : m.keyDown(Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(consumed);
    QStringList got;
    for (int r = 1; r <= m.Rows(); ++r) got << m.TextMatrix(r, 1);
    QCOMPARE(got, items);
    QCOMPARE(cellOf(m), cell);
    // After the rows have moved, the editor must stand on the current row and show that cell's
    // text, or the next commit would write an old text into a new line.
    QCOMPARE(m.EditorRow(), m.Row());
    QCOMPARE(m.EditText(), m.TextMatrix(m.Row(), m.Col()));
    // Delete with Shift as well is no row key.
    QVERIFY(!m.keyDown(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier));
}

// --- the widget ------------------------------------------------------------------------

namespace {

// A host form: a box before the grid and one after it in the tab order.
struct Form {
    // The other pointers are children of this widget and go with it, so nothing here deletes them.
    // As a member it is built before the constructor body that hangs them on it.
    QWidget w;
    QLineEdit* before;
    ItemGrid* grid;
    QLineEdit* after;
    Form()
    {
        w.setObjectName(QStringLiteral("frmTest"));
        auto* layout = new QVBoxLayout(&w);
        // The order of creation gives the tab order, on which the focus checks rely: Tab from this
        // box enters the grid, and leaving the grid forwards reaches the box created last.
        before = new QLineEdit(&w);
        grid = new ItemGrid(&w);
        grid->setObjectName(QStringLiteral("IG"));
        after = new QLineEdit(&w);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        w.resize(600, 400);
    }
    // Key and focus events need an active window. The result says whether it became active in
    // time, so callers check it before sending any keys.
    bool show()
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    QPoint cellCentre(int row, int col) const
    {
        // The view counts from 0 and has no column for the serial numbers, so cell 1,3 of the grid
        // is index 0,2 of the view.
        QTableView* v = grid->innerGrid();
        return v->visualRect(v->model()->index(row - 1, col - 1)).center();
    }
    void click(int row, int col) const
    {
        // The click goes to the viewport because visualRect() gives its rectangle in viewport
        // coordinates.
        QTest::mouseClick(grid->innerGrid()->viewport(), Qt::LeftButton, {}, cellCentre(row, col));
    }
};

}  // namespace

// The view shows the grid as a bulk update left it.
void TstItemGrid::widgetAfterBulkUpdate()
{
    Form f;
    ItemGridModel& m = f.grid->model();
    m.setCols(3);
    {
        ItemGridModel::BulkUpdate bulk(m);
        // The widget starts with one row, hence the loop from 2. Rows, texts and a width all
        // change while the view hears nothing, so it has to pick up everything from the closing
        // layout change.
        for (int r = 2; r <= 30; ++r) m.AddRow(r);
        for (int r = 1; r <= 30; ++r) m.setTextMatrix(r, 2, QStringLiteral("v%1").arg(r));
        m.setColWidth(2, 2000);
    }
    QAbstractItemModel* shown = f.grid->innerGrid()->model();
    QCOMPARE(shown->rowCount(), 30);
    QCOMPARE(shown->columnCount(), 3);
    // Zero-based again: index 29,1 is row 30, column 2. The serial number of that row is not a
    // cell of the view but its vertical header.
    QCOMPARE(shown->index(29, 1).data().toString(), QStringLiteral("v30"));
    QCOMPARE(shown->headerData(29, Qt::Vertical).toString(), QStringLiteral("30"));
}

void TstItemGrid::widgetKeysAndFocus()
{
    Form f;
    ItemGrid& g = *f.grid;
    g.setCols(3);
    amountColumn(g, 2);
    g.setColDataType(3, QStringLiteral("DATE"));
    g.AddRow(2);
    QStringList log;
    record(&g, log);
    QVERIFY(f.show());

    // Tab from the box before the grid brings the editor onto the current cell.
    f.before->setFocus();
    QTest::keyClick(f.before, Qt::Key_Tab);
    // One text box serves as the editor for every cell, so this pointer stays valid while the cell
    // moves, and the focus checks keep asking the same widget.
    QPlainTextEdit* box = g.CurrentTextBox();
    QVERIFY(box->hasFocus());
    QCOMPARE(box->objectName(), QStringLiteral("txtEdit"));
    QCOMPARE(cellOf(g.model()), QStringLiteral("1,1"));

    QTest::keyClicks(box, QStringLiteral("Bolt"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("Bolt"));
    QCOMPARE(cellOf(g.model()), QStringLiteral("1,2"));
    QVERIFY(box->hasFocus());

    // Real key events through the filter: a minus in front, letters refused.
    QTest::keyClicks(box, QStringLiteral("-12x5.5.0"));
    // From "-12x5.5.0" the x and the second point are refused, which leaves -125.50.
    QCOMPARE(box->toPlainText(), QStringLiteral("-125.50"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("-125.50"));
    QTest::keyClicks(box, QStringLiteral("1a/2b/2024"));
    QCOMPARE(box->toPlainText(), QStringLiteral("1/2/2024"));

    // Shift+Tab walks back; on (1, 1) it leaves the grid backwards.
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(g.TextMatrix(1, 3), QStringLiteral("01/02/2024"));
    QCOMPARE(cellOf(g.model()), QStringLiteral("1,2"));
    // The first step back went from column 3 to 2 and this one reaches 1,1. The log is emptied
    // only then, so it holds nothing but the step that leaves the grid.
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    log.clear();
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(f.before->hasFocus());
    QCOMPARE(log.first(), QStringLiteral("BeforeRowColChange(1,1)"));
    QCOMPARE(log.last(), QStringLiteral("CellLostFocus"));

    // Down on the editor, then Tab on the last cell sends the focus on.
    f.click(1, 3);
    QVERIFY(box->hasFocus());
    // The click selects the date in 1,3, and Down moves to the next row only from the end of the
    // text, so End has to come first.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(cellOf(g.model()), QStringLiteral("2,3"));
    log.clear();
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(f.after->hasFocus());
    // The end sequence is six move events, BeforeRowColChange included, plus CellLostFocus. The
    // empty date cell adds no text event to them.
    QCOMPARE(log.size(), 7);

    // Ctrl+Insert from the keyboard adds a row.
    f.click(2, 1);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(g.Rows(), 3);
    QCOMPARE(g.TextMatrix(2, 1), QString());
    QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("Bolt"));
}

void TstItemGrid::widgetClickCommits()
{
    Form f;
    ItemGrid& g = *f.grid;
    g.setCols(3);
    amountColumn(g, 1);
    g.AddRow(2);
    QVERIFY(f.show());
    // The host reads the box in its handler and finds the text just typed.
    QStringList seen;
    // The handler looks at the box and not at the event's arguments, so this holds only if the box
    // has its new text before the event is raised: "4" after the first key and "42" after the
    // second.
    connect(&g, &ItemGrid::CellTextChanged, &g, [&] { seen << g.CurrentTextBox()->toPlainText(); });

    f.click(1, 1);
    QPlainTextEdit* box = g.CurrentTextBox();
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("42"));
    QCOMPARE(seen, (QStringList{"4", "42"}));
    f.click(2, 1);  // same column, another row
    QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("42.00"));
    QCOMPARE(cellOf(g.model()), QStringLiteral("2,1"));
    QCOMPARE(box->toPlainText(), QString());

    QTest::keyClicks(box, QStringLiteral("7"));
    // No key or cell click is involved here; losing the focus alone has to commit the 7 as 7.00.
    f.after->setFocus(Qt::MouseFocusReason);  // the user goes to another control
    QCOMPARE(g.TextMatrix(2, 1), QStringLiteral("7.00"));

    // A cell locked by the host while the editor stands on it is read-only at once.
    f.click(2, 2);
    // The lock is set while the editor already stands on the cell, so it must reach the open box
    // and not wait for the next time the cell is entered.
    g.setCellLock(2, 2, 2);
    QVERIFY(box->isReadOnly());
    QTest::keyClicks(box, QStringLiteral("zz"));
    QCOMPARE(box->toPlainText(), QString());
}

void TstItemGrid::pickList_data()
{
    // linked: FldName of the LINKS row, empty for none
    // pick: "key=text", or empty for a cancel
    // how: f12, dblclick, char
    // text: the cell afterwards
    test::addColumns<QString, QString, QString, int, bool, bool, QString, QString, QStringList>(
        {"linked", "pick", "how", "lock", "autoList", "opened", "tag", "text", "events"});

    // The picked text is written between Before and After, so a host's After handler finds the new
    // cell contents. A cancelled list gives the same sequence without the text event.
    const QStringList shown{"AutoListDemanded(1,1)", "BeforeAutoListShow(1,1)", "CellTextChanged(1,1)",
                            "AfterAutoListShow(1,1)"};
    const QStringList empty{"AutoListDemanded(1,1)", "BeforeAutoListShow(1,1)", "AfterAutoListShow(1,1)"};
    QTest::newRow("picked") << "txtEditIGCItem" << "7=Bolt" << "f12" << 0 << true << true << "7" << "Bolt" << shown;
    QTest::newRow("key of the list matched without regard to case")
        << "TXTEDITigcITEM" << "7=Bolt" << "f12" << 0 << true << true << "7" << "Bolt" << shown;
    QTest::newRow("double-click") << "txtEditIGCItem" << "7=Bolt" << "dblclick" << 0 << true << true << "7" << "Bolt"
                                  << shown;
    QTest::newRow("printable key in a pick-only cell")
        << "txtEditIGCItem" << "7=Bolt" << "char" << 1 << true << true << "7" << "Bolt" << shown;
    // Cancelling must not cost the user the entry: the typed text is committed though nothing was
    // picked, and no text event follows, as the box already showed it.
    QTest::newRow("cancelled: tag kept, typed text committed")
        << "txtEditIGCItem" << "" << "f12" << 0 << true << true << "old" << "typed" << empty;
    // A pick is scripted although no list may open, so a picker called by mistake would leave 7
    // and Bolt in the cell.
    QTest::newRow("no definition: nothing shown") << "" << "7=Bolt" << "f12" << 0 << true << false << "old" << "typed"
                                                  << empty;
    // With no list opened there is no commit either. The cell is still empty at the end, and
    // "typed" is only in the editor.
    QTest::newRow("AutoList off: the typed text stays in the box")
        << "txtEditIGCItem" << "7=Bolt" << "f12" << 0 << false << false << "old" << ""
        << QStringList{"AutoListDemanded(1,1)"};
    QTest::newRow("fixed cell") << "txtEditIGCItem" << "7=Bolt" << "f12" << 2 << true << false << "old" << ""
                                << QStringList{"AutoListDemanded(1,1)"};
}

void TstItemGrid::pickList()
{
    QFETCH(QString, linked);
    QFETCH(QString, pick);
    QFETCH(QString, how);
    QFETCH(int, lock);
    QFETCH(bool, autoList);
    QFETCH(bool, opened);
    QFETCH(QString, tag);
    QFETCH(QString, text);
    QFETCH(QStringList, events);
    // Definitions stay in the database from one table row to the next, so the table is emptied
    // first; otherwise the row without a definition would find an old one.
    c_.exec(QStringLiteral("DELETE FROM LINKS"));
    // The field name is made of three parts: the box's name txtEdit, the list tag IGC and the
    // column name Item. The request further down carries the first part and the other two joined,
    // so changing any of them breaks the match.
    if (!linked.isEmpty())
        test::CatalogueBuilder(c_).link({.form = QStringLiteral("frmTest"),
                                         .fld = linked,
                                         .caption = QStringLiteral("Items"),
                                         .query = QStringLiteral("SELECT TabSrNo, ItemName FROM TAB_Items"),
                                         .captionList = QStringLiteral("Id;Item")});
    if (!pick.isEmpty()) {
        // "7=Bolt" is cut at the first equals sign into key and text; the key goes to the cell's
        // tag and the text into the cell.
        picker_.key = pick.section(u'=', 0, 0);
        picker_.text = pick.section(u'=', 1);
    }
    Form f;
    ItemGrid& g = *f.grid;
    g.setCols(2);
    g.setListTag(QStringLiteral("IGC"));
    g.setColName(1, QStringLiteral("Item"));
    g.setColDataType(1, QStringLiteral("TEXT"));
    g.setColDataLength(1, QStringLiteral("20"));
    g.setAutoList(autoList);
    g.setCellTag(1, 1, QStringLiteral("old"));
    ItemGridModel& m = g.model();
    m.clickCell(1, 1);
    // Text is typed only for an open cell, and before the lock is set, so the checks for locked
    // cells start from an empty box.
    if (lock == 0) typeChars(m, QStringLiteral("typed"));
    g.setCellLock(1, 1, lock);
    QStringList log;
    record(&g, log);

    bool consumed = false;
    // keyDown() and doubleClick() return true when the grid used the input, while keyPress()
    // returns true when the character may go into the box. Its result is turned round so that all
    // three mean the same.
    if (how == u"f12") consumed = m.keyDown(Qt::Key_F12, Qt::NoModifier);
    else if (how == u"dblclick") consumed = m.doubleClick();
    else consumed = !m.keyPress(u'b');
    // The key counts as used even if no definition exists and nothing is shown. Only the switch
    // and a fixed cell send it on to the box.
    QCOMPARE(consumed, autoList && lock != 2);
    QCOMPARE(picker_.requests.size(), opened ? 1 : 0);
    if (opened) {
        const FlyListRequest& r = picker_.requests.first();
        QCOMPARE(r.strFormName, QStringLiteral("frmTest"));
        QCOMPARE(r.strFldName, QStringLiteral("txtEdit"));
        QCOMPARE(r.strExtraFldName, QStringLiteral("IGCItem"));
        QCOMPARE(r.strListCaption, QStringLiteral("Items"));
        // The list receives the text in the box as its starting value, uncommitted as it is at
        // that moment.
        QCOMPARE(r.strDefValue, lock == 0 ? QStringLiteral("typed") : QString());
    }
    QCOMPARE(g.CellTag(1, 1), tag);
    QCOMPARE(g.TextMatrix(1, 1), text);
    QCOMPARE(log, events);
    // A missing definition or a cancelled list must pass without a message to the user.
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The macro's main() supplies the QApplication that the widgets need. The moc output is included
// after it because the Q_OBJECT class is declared in this source file and must be known by then.
QTEST_MAIN(TstItemGrid)
#include "tst_itemgrid.moc"
