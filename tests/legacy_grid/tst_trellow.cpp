/*
 * Exercises a grid that edits one record as a list of fields: TABFLDs describes the fields and
 * TABVALs holds one row per field value. init() builds a fresh database with the type "Party" and
 * records 2 and 3, then shows the grid between two line edits that serve as Tab neighbours. A test
 * usually calls load(), clicks and types through the grid's in-place editor, and compares cells,
 * stored rows and captured messages. The connection and the hooks for messages and pick lists are
 * set on the shared modData, so cleanup() takes the hooks out before the widgets go.
 */
#include "FieldFormat.h"
#include "Grid.h"
#include "TestEnv.h"
#include "TrellowError.h"
#include "frmPickList.h"
#include "modData.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>
#include <functional>

using Trellow::Grid;
namespace Col = Trellow::Col;

using GridAction = std::function<void(Grid&)>;
// Lets a test table have a column of callables: refusedWrites_data() stores them and QFETCH reads
// them back by this type.
Q_DECLARE_METATYPE(GridAction)

namespace {

// The rows of type "Party", group "G1", in FLDColNo order.
enum PartyRow { rCode, rName, rNote, rPin, rLimit, kPartyRows };

const QString kConn = QStringLiteral("cnTrellow");

struct Message {
    QString text, title;
};

}  // namespace

class TstTrellow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // values and keys
    void format_data();
    void format();
    void editorKeys_data();
    void editorKeys();
    void moves_data();
    void moves();
    void leavingKeepsTheTypedValue_data();
    void leavingKeepsTheTypedValue();
    void reachedByTab();
    void failuresStayInTheHandlers();

    // members
    void rowAndColAreCopies();
    void refusedWrites_data();
    void refusedWrites();
    void propertyBag();

    // loading
    void fieldsOfTheGroup();
    void values_data();
    void values();
    void typeWithoutFields();
    void emptyTabName();
    void tabNameMustBePlain_data();
    void tabNameMustBePlain();

    // checks and saving
    void requiredField();
    void duplicates_data();
    void duplicates();
    void newRecordTypedAndSavedTwice();
    void emptiedValueIsDeleted();
    void failedWriteKeepsNothing_data();
    void failedWriteKeepsNothing();

    // pick list
    void unitPickList_data();
    void unitPickList();
    void pickListWindow();

private:
    void sql(const QString& text, const QVariantList& binds = {});
    // A null length means the field has no limit. The height is in twips, not pixels.
    void field(int id, const QString& type, const QString& group, int colNo, const QString& name, bool required,
               bool multi, const QString& fldType, const QVariant& length, bool pkey, int height = 350);
    void value(int srNo, const QString& name, const QString& v);
    void load(bool flgAdd, int srNo, const QString& type = QStringLiteral("Party"),
              const QString& group = QStringLiteral("G1"));
    void click(int row);
    void type(const QString& keys);
    QStringList shownValues() const;
    QMap<QString, QString> stored(int srNo);

    // Replaced in every init(), which Qt Test also runs before each data row, so rows of a table
    // share no stored records.
    std::unique_ptr<ovik::test::TestEnv> env_;
    std::unique_ptr<QWidget> host_;
    // This and the two line edits belong to host_ as child widgets; after host_.reset() the three
    // pointers must not be used.
    Grid* grid_ = nullptr;
    QLineEdit* before_ = nullptr;
    QLineEdit* after_ = nullptr;
    QList<Message> messages_;
    // Used for its count. The windows belong to the code that opened them, so the pointers are not
    // followed later.
    QList<Trellow::frmPickList*> picks_;
    // Plays the user in a pick list. When it is empty, the hook records the window and chooses
    // nothing.
    std::function<void(Trellow::frmPickList&)> answer_;
};

void TstTrellow::init()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    env_->createDatabase(QStringLiteral("TRW"), kConn);
    Trellow::modData::SetConnection(kConn);
    messages_.clear();
    Trellow::modData::SetMessageHook([this](const QString& text, const QString& title) { messages_ << Message{text, title}; });
    // An answer set by an earlier run captured that run's local variables by reference, so it has
    // to go before another pick list can open.
    answer_ = nullptr;
    Trellow::modData::SetPickListHook([this](Trellow::frmPickList& w) {
        picks_ << &w;
        if (answer_) answer_(w);
    });
    picks_.clear();

    sql(QStringLiteral(
        "CREATE TABLE TABFLDs (FLDID integer NOT NULL PRIMARY KEY, TabName varchar(50) NOT NULL, "
        "FldGIncludeString varchar(50), FLDColNo integer NOT NULL, fldName varchar(50) NOT NULL, "
        "FldCaption varchar(100) NOT NULL, FldRequired integer NOT NULL, FldMultiLine integer NOT NULL, "
        "FldType varchar(20) NOT NULL, FldMask varchar(50), FldLink varchar(100), FldLength integer, "
        "FldPKEY integer NOT NULL, FldRowHeight integer NOT NULL)"));
    // The check stands for a write the database refuses half-way.
    sql(QStringLiteral(
        "CREATE TABLE TABVALs (TabName varchar(50) NOT NULL, TABSrNo integer NOT NULL, FldName varchar(50) NOT NULL, "
        "LnNo varchar(10) NOT NULL, FldValue varchar(2000) NOT NULL, Version integer NOT NULL, "
        "CHECK (FldValue <> 'boom'))"));
    // Turns the value rows into one column per field. MAX picks the single value that is not null
    // in the group: for record 2, "Code" becomes P2 and "Alias" stays null.
    QString cols;
    for (const char* f : {"Code", "Name", "Note", "Pin", "Limit", "Alias"})
        cols += QStringLiteral(", MAX(CASE WHEN FldName = '%1' THEN FldValue END) AS \"%1\"").arg(QLatin1String(f));
    sql(QStringLiteral("CREATE VIEW view_Party AS SELECT TABSrNo") + cols +
        QStringLiteral(" FROM TABVALs WHERE TabName = 'Party' GROUP BY TABSrNo"));
    sql(QStringLiteral("CREATE TABLE TABUnits (TabSrNo integer NOT NULL, UnitName varchar(20), "
                       "UnitDispName varchar(50), UnitDim varchar(20))"));
    sql(QStringLiteral("CREATE VIEW view_Units AS SELECT TabSrNo, UnitName, UnitDispName, UnitDim FROM TABUnits"));
    sql(QStringLiteral("INSERT INTO TABUnits VALUES (1, 'KG', 'Kilogram', 'Weight'), (2, 'M', 'Metre', 'Length')"));

    // Numbered in steps of ten: the key is found by its name, not its number.
    field(1, "Party", "G1", 10, "Code", true, false, "TEXT", 10, true);
    field(2, "Party", "G1", 20, "Name", true, false, "TEXT", QVariant(), false);
    field(3, "Party", "G1", 30, "Note", false, true, "TEXT", QVariant(), false, 700);
    // The height of 200 lies below the least row height; fieldsOfTheGroup() expects 350 for this
    // row.
    field(4, "Party", "G1", 40, "Pin", false, false, "PWD", 8, false, 200);
    field(5, "Party", "G1", 50, "Limit", false, false, "AMOUNT", QVariant(), false);
    // Belongs to the other group, so it must not appear when "G1" is loaded: the grid shows five
    // rows, not six.
    field(6, "Party", "G2", 10, "Alias", false, false, "TEXT", 20, false);
    const QList<std::pair<QString, QString>> two = {
        {"Code", "P2"}, {"Name", "Second"}, {"Note", "line1\nline2"}, {"Pin", "s3"}, {"Limit", "100.00"}};
    for (const auto& [n, v] : two) value(2, n, v);
    // The apostrophe would end a text literal early if the key were pasted unescaped into a
    // statement; duplicates() searches for this value.
    value(3, QStringLiteral("Code"), QStringLiteral("O'Neil"));
    value(3, QStringLiteral("Name"), QStringLiteral("Third"));

    host_ = std::make_unique<QWidget>();
    host_->setObjectName(QStringLiteral("frmHost"));
    // Qt's default Tab order follows creation, so the line edits are made just before and just
    // after the grid. moves() and reachedByTab() depend on that.
    before_ = new QLineEdit(host_.get());
    before_->setGeometry(0, 0, 200, 20);
    grid_ = new Grid(host_.get());
    grid_->setObjectName(QStringLiteral("grdParty"));
    grid_->setGeometry(0, 30, 448, 240);
    after_ = new QLineEdit(host_.get());
    after_->setGeometry(0, 280, 200, 20);
    host_->resize(460, 310);
    host_->show();
    // hasFocus() is false in a window that is not active, so the focus checks need this wait.
    QVERIFY(QTest::qWaitForWindowActive(host_.get()));
}

void TstTrellow::cleanup()
{
    // The hooks hold this object's pointer and would otherwise outlive the test that set them.
    Trellow::modData::SetPickListHook(nullptr);
    Trellow::modData::SetMessageHook(nullptr);
    // The widgets go first, while the database they work on still exists.
    host_.reset();
    env_.reset();
}

// A failing QVERIFY2 returns from this helper and not from its caller; the test is marked failed
// but runs on.
void TstTrellow::sql(const QString& text, const QVariantList& binds)
{
    QSqlQuery q(QSqlDatabase::database(kConn));
    if (binds.isEmpty()) {  // DDL is not prepared on PostgreSQL
        QVERIFY2(q.exec(text), qPrintable(q.lastError().text()));
        return;
    }
    QVERIFY2(q.prepare(text), qPrintable(q.lastError().text()));
    for (const QVariant& b : binds) q.addBindValue(b);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

void TstTrellow::field(int id, const QString& type, const QString& group, int colNo, const QString& name,
                       bool required, bool multi, const QString& fldType, const QVariant& length, bool pkey, int height)
{
    // FldMask and FldLink are not listed and so stay null. A missing length is bound as a null of
    // type int, which tells the driver the column's type.
    sql(QStringLiteral("INSERT INTO TABFLDs (FLDID, TabName, FldGIncludeString, FLDColNo, fldName, FldCaption, "
                       "FldRequired, FldMultiLine, FldType, FldLength, FldPKEY, FldRowHeight) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {id, type, group, colNo, name, name + QStringLiteral(" caption"), int(required), int(multi), fldType,
         length.isNull() ? QVariant(QMetaType::fromType<int>()) : length, int(pkey), height});
}

// Line number "1" and version 1 are what stored() demands of each row, so records set up here pass
// its check unchanged.
void TstTrellow::value(int srNo, const QString& name, const QString& v)
{
    sql(QStringLiteral("INSERT INTO TABVALs (TabName, TABSrNo, FldName, LnNo, FldValue, Version) "
                       "VALUES ('Party', ?, ?, '1', ?, 1)"),
        {srNo, name, v});
}

// Writing the type name is what loads the grid, so the flag, the number and the group have to be
// in place by then. With the name set first, the load would use the values of the call before.
void TstTrellow::load(bool flgAdd, int srNo, const QString& type, const QString& group)
{
    // In the order the host sets them.
    grid_->setFlgAdd(flgAdd);
    grid_->setTabSrNo(srNo);
    grid_->setIncludeString(group);
    grid_->setTabName(type);
}

// Besides opening the editor in a row, the click takes the focus from the row edited before, which
// commits the value typed there.
void TstTrellow::click(int row)
{
    QTableView* v = grid_->mshGrid;
    const QModelIndex i = grid_->model()->index(row, Col::Value);
    // In a low grid the row may lie outside the viewport, and a click at its rectangle would then
    // miss it.
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    QVERIFY(grid_->editorShown());
    QCOMPARE(grid_->currentRow(), row);
}

// Types into the editor of the moment: "\b" is Backspace, "\n" Enter.
void TstTrellow::type(const QString& keys)
{
    // The editor is asked for again at each character because Enter can move to a row with a
    // different one: "pw'1\n12.5" starts in the password box and ends in the amount's editor. In a
    // multi-line row the same "\n" adds a line.
    for (QChar c : keys) {
        if (c == u'\b') QTest::keyClick(grid_->editor(), Qt::Key_Backspace);
        else if (c == u'\n') QTest::keyClick(grid_->editor(), Qt::Key_Return);
        else QTest::keyClicks(grid_->editor(), QString(c));
    }
}

// Reads the cells' own text, so a password comes back in the clear here, unlike in the display
// role that values() checks.
QStringList TstTrellow::shownValues() const
{
    QStringList out;
    for (int r = 0; r < grid_->Rows(); ++r) out << grid_->TextMatrix(r, Col::Value);
    return out;
}

// The value rows of a Party record: field name to value, a field's rows
// joined by "|"; every row must have LnNo "1" and Version 1.
QMap<QString, QString> TstTrellow::stored(int srNo)
{
    QMap<QString, QString> out;
    QSqlQuery q(QSqlDatabase::database(kConn));
    q.prepare(QStringLiteral("SELECT FldName, FldValue, LnNo, Version FROM TABVALs WHERE TabName = 'Party' "
                             "AND TABSrNo = ? ORDER BY FldName"));
    q.addBindValue(srNo);
    if (!q.exec()) qWarning() << q.lastError().text();
    while (q.next()) {
        QString& v = out[q.value(0).toString()];
        // Two rows for one field come out as "a|b", so a save that adds rows instead of replacing
        // them fails the comparison.
        v += (v.isEmpty() ? QString() : QStringLiteral("|")) + q.value(1).toString();
        // The marker spoils the value, so a wrong line number or version shows up in an ordinary
        // comparison of the map.
        if (q.value(2).toString() != u"1" || q.value(3).toInt() != 1) v += QStringLiteral("|bad line or version");
    }
    return out;
}

// --- values and keys ---------------------------------------------------------

void TstTrellow::format_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text cut to the length") << "abcdef" << 3 << "TEXT" << "" << "abc";
    QTest::newRow("text without a length kept whole") << "abc" << 0 << "TEXT" << "" << "abc";
    QTest::newRow("amount with two decimals") << "1234.5" << 0 << "AMOUNT" << "" << "1234.50";
    QTest::newRow("negative amount keeps its minus") << "-5" << 0 << "AMOUNT" << "" << "-5.00";
    QTest::newRow("amount of no number") << "x" << 0 << "AMOUNT" << "" << "0.00";
    // As a binary double 2.005 lies slightly below the half and would round to 2.00; the expected
    // 2.01 needs rounding on the decimal digits.
    QTest::newRow("amount rounded half away from zero") << "2.005" << 0 << "DECIMAL" << "" << "2.01";
    QTest::newRow("negative rounded") << "-0.125" << 0 << "AMOUNT" << "" << "-0.13";
    // The carry runs through both nines of the whole part and adds a digit.
    QTest::newRow("rounding carries") << "99.995" << 0 << "AMOUNT" << "" << "100.00";
    QTest::newRow("a fraction gets its zero") << ".5" << 0 << "DECIMAL" << "" << "0.50";
    // Blanks between digits are passed over, so "1 2.5" reads as 12.5, and the "k" ends the
    // number.
    QTest::newRow("number read from the start, blanks skipped") << " 1 2.5kg" << 0 << "AMOUNT" << "" << "12.50";
    QTest::newRow("a comma ends the number") << "1,234" << 0 << "AMOUNT" << "" << "1.00";
    // The value rounds to zero, and the sign has to be dropped with it.
    QTest::newRow("no negative zero") << "-0.001" << 0 << "AMOUNT" << "" << "0.00";
    QTest::newRow("password kept") << "s3" << 0 << "PWD" << "" << "s3";
    QTest::newRow("unnamed type kept") << "12" << 0 << "MONEY" << "" << "12";
    // Lower-case "text" is not the type TEXT, so the length of 2 has no effect.
    QTest::newRow("type names compared exactly") << "abcdef" << 2 << "text" << "" << "abcdef";
    QTest::newRow("custom without a picture cut") << "abcdef" << 4 << "CUSTOM" << "" << "abcd";
    QTest::newRow("custom without a length whole") << "abcdef" << 0 << "CUSTOM" << "" << "abcdef";
    // The cut to four characters comes first and gives "abcd"; ">" then turns that into upper
    // case.
    QTest::newRow("custom upper case, cut first") << "abcdef" << 4 << "CUSTOM" << ">" << "ABCD";
    // Filled from the right: "345" takes the last three places and "12" the first two.
    QTest::newRow("custom placeholders from the right") << "12345" << 0 << "CUSTOM" << "@@-@@@" << "12-345";
    QTest::newRow("custom blanks for missing characters") << "45" << 0 << "CUSTOM" << "@@-@@" << "  -45";
    // "!" fills from the left, and "&" leaves nothing where a character is missing, so the result
    // ends at the dash instead of being padded with blanks.
    QTest::newRow("custom from the left") << "45" << 0 << "CUSTOM" << "!&&-&&" << "45-";
}

void TstTrellow::format()
{
    QFETCH(QString, source);
    QFETCH(int, length);
    QFETCH(QString, type);
    QFETCH(QString, picture);
    QTEST(Trellow::FormatValue(source, length, type, picture), "expected");
    // The grid's member has to give the same result as the free function for every row of the
    // table.
    QTEST(grid_->SetFormat(source, length, type, picture), "expected");
}

void TstTrellow::editorKeys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("second full stop refused") << int(rLimit) << "1.2.3" << "1.23";
    QTest::newRow("letter in an amount refused") << int(rLimit) << "1a2" << "12";
    // The keyboard refuses the minus, although FormatValue() keeps one in a value that arrives
    // with it.
    QTest::newRow("minus in an amount refused") << int(rLimit) << "-5" << "5";
    QTest::newRow("backspace in an amount") << int(rLimit) << "12\b" << "1";
    QTest::newRow("text takes every character") << int(rName) << "a-1.b'" << "a-1.b'";
    // Code has a length of 10, so "K" and "L" are dropped.
    QTest::newRow("typing stops at the length") << int(rCode) << "ABCDEFGHIJKL" << "ABCDEFGHIJ";
    // Pin has a length of 8: "pw'12345" fills it and the 6 is dropped.
    QTest::newRow("password typed masked") << int(rPin) << "pw'123456" << "pw'12345";
}

void TstTrellow::editorKeys()
{
    QFETCH(int, row);
    QFETCH(QString, keys);
    load(false, 2);
    click(row);
    // The editor opens with its old text replaced by the first key, which is why "1.2.3" over
    // "100.00" gives "1.23" and not a longer text.
    type(keys);
    QTEST(grid_->editorText(), "text");
    // A password row has its own masked editor, and the plain one has to stay hidden meanwhile so
    // that the text can not be read there.
    if (row == rPin) {
        QCOMPARE(grid_->editor(), grid_->txtPwd);
        QCOMPARE(grid_->txtPwd->echoMode(), QLineEdit::Password);
        QVERIFY(grid_->txtVal->isHidden());
    }
}

void TstTrellow::moves_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("row");         // the current row after the key
    QTest::addColumn<QString>("focus");   // "editor", "before" or "after"
    QTest::addColumn<QString>("cell");    // the start row's value afterwards
    QTest::addColumn<QString>("editor");  // the editor's text when it stays
    QTest::newRow("Enter commits and moves down")
        << int(rCode) << "K1" << int(Qt::Key_Return) << false << int(rName) << "editor" << "K1" << "Second";
    // The cell takes the formatted "7.00" while the editor, which stays open, still shows the
    // typed "7".
    QTest::newRow("Enter on the last row commits and stays")
        << int(rLimit) << "7" << int(Qt::Key_Return) << false << int(rLimit) << "editor" << "7.00" << "7";
    // Nothing is committed here: the cell keeps the stored text, and the new line exists in the
    // editor alone.
    QTest::newRow("Enter in a multi-line row is a new line")
        << int(rNote) << "a" << int(Qt::Key_Return) << false << int(rNote) << "editor" << "line1\nline2" << "a\n";
    QTest::newRow("Enter in a password row moves down")
        << int(rPin) << "x" << int(Qt::Key_Return) << false << int(rLimit) << "editor" << "x" << "100.00";
    QTest::newRow("Tab moves down")
        << int(rName) << "N" << int(Qt::Key_Tab) << false << int(rNote) << "editor" << "N" << "line1\nline2";
    // The editor column is empty because moves() does not compare it once the focus has left the
    // grid.
    QTest::newRow("Tab on the last row leaves")
        << int(rLimit) << "7" << int(Qt::Key_Tab) << false << int(rLimit) << "after" << "7.00" << "";
    QTest::newRow("Shift+Tab moves up")
        << int(rName) << "N" << int(Qt::Key_Tab) << true << int(rCode) << "editor" << "N" << "P2";
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift; this row sends the first form
    // and the one above the second.
    QTest::newRow("Shift+Tab on row 0 leaves")
        << int(rCode) << "K1" << int(Qt::Key_Backtab) << true << int(rCode) << "before" << "K1" << "";
}

void TstTrellow::moves()
{
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QString, focus);
    load(false, 2);
    click(start);
    type(typed);
    QTest::keyClick(grid_->editor(), Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QTEST(grid_->currentRow(), "row");
    QTEST(grid_->TextMatrix(start, Col::Value), "cell");
    // Moving within the grid keeps an editor open; leaving it at either end has to close it.
    QCOMPARE(grid_->editorShown(), focus == u"editor");
    if (focus == u"editor") {
        QVERIFY(grid_->editor()->hasFocus());
        QTEST(grid_->editorText(), "editor");
    } else {
        QVERIFY((focus == u"after" ? after_ : before_)->hasFocus());
    }
    // Leaving the editor by Tab refreshes the copies; Enter does not.
    if (key != Qt::Key_Return) QCOMPARE(grid_->Row(), grid_->currentRow());
}

void TstTrellow::leavingKeepsTheTypedValue_data()
{
    QTest::addColumn<bool>("scroll");
    QTest::newRow("a click on the host's next control") << false;
    QTest::newRow("the grid scrolled") << true;
}

void TstTrellow::leavingKeepsTheTypedValue()
{
    QFETCH(bool, scroll);
    // With five rows in the record, the low grid gets a scroll range, which the second case needs.
    grid_->setGeometry(0, 30, 448, 60);  // room for two rows
    load(false, 2);
    click(rName);
    type(QStringLiteral("Changed"));
    if (scroll) {
        QScrollBar* bar = grid_->mshGrid->verticalScrollBar();
        // Without room to scroll, setting the bar would change nothing and the case would pass
        // without testing a scroll.
        QVERIFY(bar->maximum() > bar->value());
        bar->setValue(bar->maximum());
    } else {
        QTest::mouseClick(after_, Qt::LeftButton);
        QVERIFY(after_->hasFocus());
    }
    QVERIFY(!grid_->editorShown());
    QCOMPARE(grid_->TextMatrix(rName, Col::Value), QStringLiteral("Changed"));
}

// Tabbing into the grid must open the editor at the current row, row 0 after a load, with the
// cell's text in it and the focus on the editor itself.
void TstTrellow::reachedByTab()
{
    load(false, 2);
    before_->setFocus();
    QTest::keyClick(before_, Qt::Key_Tab);
    QVERIFY(grid_->editorShown());
    QVERIFY(grid_->editor()->hasFocus());
    QCOMPARE(grid_->currentRow(), int(rCode));
    QCOMPARE(grid_->editorText(), QStringLiteral("P2"));
}

void TstTrellow::failuresStayInTheHandlers()
{
    load(false, 2);
    // A length beyond 16 bits overflows when the editor opens there...
    grid_->setTextMatrix(rCode, Col::Length, QStringLiteral("40000"));
    // Announced before the click because the warning comes during it. Qt Test also fails the test
    // if the message does not arrive, so this line is a check as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("mshGrid_Click: error 6 ")));
    // Not done through click(), which demands that the editor opens; here it has to stay closed.
    QTest::mouseClick(grid_->mshGrid->viewport(), Qt::LeftButton, {},
                      grid_->mshGrid->visualRect(grid_->model()->index(rCode, Col::Value)).center());
    QVERIFY(!grid_->editorShown());
    // ...and when it commits: the value stays as it was.
    click(rName);
    // Changed after the editor has opened, so that the failure falls on the commit. 32768 is the
    // first length beyond the 16-bit limit of 32767.
    grid_->setTextMatrix(rName, Col::Length, QStringLiteral("32768"));
    type(QStringLiteral("x"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("txtVal_KeyPress: error 6 ")));
    QTest::keyClick(grid_->editor(), Qt::Key_Return);
    QCOMPARE(grid_->TextMatrix(rName, Col::Value), QStringLiteral("Second"));
    QCOMPARE(grid_->currentRow(), int(rName));
    bool raised = false;
    try {
        // The same overflow, now met in a direct call: an event handler turns it into a warning,
        // while SaveGrid() passes it on.
        grid_->SaveGrid();
    } catch (const Trellow::Error& e) {
        raised = e.number() == Trellow::err::Overflow;
    }
    QVERIFY(raised);  // outside a handler the failure reaches the caller
}

// --- members -----------------------------------------------------------------

void TstTrellow::rowAndColAreCopies()
{
    load(false, 2);
    QStringList changed;
    connect(grid_, &Grid::PropertyChanged, this, [&](const QString& n) { changed << n; });
    // The record has rows 0 to 4, yet 5 is accepted: setRow() changes a stored number and moves
    // nothing, so currentRow() stays 0.
    grid_->setRow(5);
    grid_->setCol(2);
    QCOMPARE(grid_->Row(), 5);
    QCOMPARE(grid_->Col(), 2);
    QCOMPARE(grid_->currentRow(), 0);
    // Overwrites the two copies with the real position, row 0 and the value column 10.
    grid_->SetRowCol();
    QCOMPARE(grid_->Row(), 0);
    QCOMPARE(grid_->Col(), 10);
    QCOMPARE(grid_->Rows(), int(kPartyRows));
    QCOMPARE(grid_->Cols(), 11);

    grid_->setTextMatrix(rName, Col::Value, QStringLiteral("N"));
    grid_->setFlgAdd(false);
    grid_->setTabSrNo(3);
    grid_->setIncludeString(QStringLiteral("G1"));
    grid_->setTabName(QStringLiteral("Party"));
    // One notice per setter, in the order of the calls. Neither SetRowCol() nor the load started
    // by setTabName() adds one.
    QCOMPARE(changed, (QStringList{"Row", "Col", "TextMatrix", "flgAdd", "TabSrNo", "IncludeString", "TabName"}));
    QCOMPARE(grid_->TextMatrix(rName, Col::Value), QStringLiteral("Third"));  // writing TabName loaded
}

void TstTrellow::refusedWrites_data()
{
    QTest::addColumn<GridAction>("action");
    QTest::addColumn<int>("number");
    QTest::newRow("write Rows") << GridAction([](Grid& g) { g.setRows(3); }) << int(Trellow::err::SetNotSupported);
    QTest::newRow("write Cols") << GridAction([](Grid& g) { g.setCols(3); }) << int(Trellow::err::SetNotSupported);
    // 40000 does not fit 16 bits, and -32769 in the next row is one below the lowest number that
    // does.
    QTest::newRow("TabSrNo 40000") << GridAction([](Grid& g) { g.setTabSrNo(40000); }) << int(Trellow::err::Overflow);
    QTest::newRow("TabSrNo -32769") << GridAction([](Grid& g) { g.setTabSrNo(-32769); }) << int(Trellow::err::Overflow);
    // Rows are counted from 0, so Rows() itself is the first index past the end.
    QTest::newRow("read a row below the grid")
        << GridAction([](Grid& g) { g.TextMatrix(g.Rows(), 10); }) << int(Trellow::err::SubscriptOutOfRange);
    QTest::newRow("write column 11")
        << GridAction([](Grid& g) { g.setTextMatrix(0, 11, QStringLiteral("x")); })
        << int(Trellow::err::SubscriptOutOfRange);
    QTest::newRow("write row -1")
        << GridAction([](Grid& g) { g.setTextMatrix(-1, 10, QStringLiteral("x")); })
        << int(Trellow::err::SubscriptOutOfRange);
}

void TstTrellow::refusedWrites()
{
    QFETCH(GridAction, action);
    load(false, 2);
    const QStringList before = shownValues();
    // Stays 0 when the action raises nothing, which matches no row of the table.
    int number = 0;
    try {
        action(*grid_);
    } catch (const Trellow::Error& e) {
        number = e.number();
    }
    QTEST(number, "number");
    // A refused write must leave nothing half done: size, record number and values are as before.
    QCOMPARE(grid_->Rows(), int(kPartyRows));
    QCOMPARE(grid_->Cols(), 11);
    QCOMPARE(grid_->TabSrNo(), 2);
    QCOMPARE(shownValues(), before);
    // The highest number that fits is still accepted, so the limit is not set one too low.
    grid_->setTabSrNo(32767);
    QCOMPARE(grid_->TabSrNo(), 32767);
}

void TstTrellow::propertyBag()
{
    // A grid with no parent and no load shows the defaults: one row, the value column current and
    // the flag for a new record set.
    Grid fresh;
    QVERIFY(fresh.flgAdd());
    QCOMPARE(fresh.Rows(), 1);
    QCOMPARE(fresh.Cols(), 11);
    QCOMPARE(fresh.Row(), 0);
    QCOMPARE(fresh.Col(), 10);
    QCOMPARE(fresh.TabSrNo(), 0);

    load(false, 2);
    const Trellow::PropertyBag bag = grid_->WriteProperties();
    QStringList keys;
    for (const auto& p : bag) keys << p.first;
    // One TextMatrix entry stands for the whole grid of five rows, and flgAdd is not among the
    // keys.
    QCOMPARE(keys, (QStringList{"TextMatrix0", "Rows", "Cols", "Row", "Col", "TabSrNo", "TabName", "IncludeString"}));

    fresh.ReadProperties(bag);
    QVERIFY(fresh.flgAdd());  // flgAdd False is not kept
    // Rows is a restored number here: it says five while the model, checked below, still has its
    // single row.
    QCOMPARE(fresh.Rows(), int(kPartyRows));
    QCOMPARE(fresh.Cols(), 11);
    QCOMPARE(fresh.Row(), 0);
    QCOMPARE(fresh.Col(), 10);
    QCOMPARE(fresh.TabSrNo(), 2);
    QCOMPARE(fresh.TabName(), QStringLiteral("Party"));
    QCOMPARE(fresh.IncludeString(), QStringLiteral("G1"));
    QCOMPARE(fresh.model()->rowCount(), 1);  // reading loads nothing
    QCOMPARE(fresh.TextMatrix(0, 10), QStringLiteral("P2"));
    // Writing the restored grid again gives an equal bag, so a pass through ReadProperties() loses
    // none of the kept entries.
    QCOMPARE(fresh.WriteProperties(), bag);
}

// --- loading -----------------------------------------------------------------

void TstTrellow::fieldsOfTheGroup()
{
    load(true, 0);
    QCOMPARE(grid_->Rows(), int(kPartyRows));
    const QStringList names = {"Code", "Name", "Note", "Pin", "Limit"};
    for (int r = 0; r < kPartyRows; ++r) {
        QCOMPARE(grid_->TextMatrix(r, Col::FldName), names[r]);
        QCOMPARE(grid_->TextMatrix(r, Col::Caption), names[r] + QStringLiteral(" caption"));
    }
    QCOMPARE(grid_->TextMatrix(rCode, Col::FldID), QStringLiteral("1"));
    QCOMPARE(grid_->TextMatrix(rCode, Col::Required), QStringLiteral("True"));
    QCOMPARE(grid_->TextMatrix(rNote, Col::Required), QStringLiteral("False"));
    QCOMPARE(grid_->TextMatrix(rNote, Col::MultiLine), QStringLiteral("True"));
    QCOMPARE(grid_->TextMatrix(rCode, Col::MultiLine), QStringLiteral("False"));
    QCOMPARE(grid_->TextMatrix(rLimit, Col::Type), QStringLiteral("AMOUNT"));
    QCOMPARE(grid_->TextMatrix(rCode, Col::Length), QStringLiteral("10"));
    // A null length in the table becomes an empty cell, not "0".
    QCOMPARE(grid_->TextMatrix(rName, Col::Length), QString());
    QCOMPARE(grid_->TextMatrix(rCode, Col::PKey), QStringLiteral("True"));
    QCOMPARE(grid_->TextMatrix(rName, Col::PKey), QStringLiteral("False"));
    QCOMPARE(grid_->model()->rowHeightTwips(rNote), 700);
    QCOMPARE(grid_->model()->rowHeightTwips(rPin), 350);  // at least 350
    // At 15 twips to the pixel, 700 twips are 46.7 pixels, rounded up to 47.
    QCOMPARE(grid_->mshGrid->rowHeight(rNote), 47);
    // Nine of the eleven columns carry the field's description for the code and stay hidden; the
    // caption and the value are what the user sees.
    for (int c : {Col::FldID, Col::FldName, Col::Required, Col::MultiLine, Col::Type, Col::Mask, Col::Link, Col::Length,
                  Col::PKey})
        QVERIFY(grid_->mshGrid->isColumnHidden(c));
    // 448 is the grid's width from init(), so the two visible columns are 214 and 211 pixels wide.
    QCOMPARE(grid_->mshGrid->columnWidth(Col::Caption), 448 / 2 - 10);
    QCOMPARE(grid_->mshGrid->columnWidth(Col::Value), 448 / 2 - 13);
    QCOMPARE(grid_->Row(), 0);
    QCOMPARE(grid_->Col(), 10);
}

void TstTrellow::values_data()
{
    QTest::addColumn<bool>("first");  // record 2 loaded before
    QTest::addColumn<bool>("flgAdd");
    QTest::addColumn<int>("srNo");
    QTest::addColumn<QStringList>("values");
    // Five null strings, which compare equal to the empty cells of a record without values.
    const QStringList none(kPartyRows);
    const QStringList two = {"P2", "Second", "line1\nline2", "s3", "100.00"};
    // Record 2 has stored values, but the flag for a new record wins and they are not read.
    QTest::newRow("new record") << false << true << 2 << none;
    QTest::newRow("record 2") << false << false << 2 << two;
    // The load before left record 2 in the cells; a new record must not inherit them.
    QTest::newRow("record 2, then a new one") << true << true << 7 << none;
    QTest::newRow("record 2, then record 3") << true << false << 3 << QStringList{"O'Neil", "Third", "", "", ""};
    QTest::newRow("record 2 again") << true << false << 2 << two;
    QTest::newRow("record 0") << false << false << 0 << none;
    QTest::newRow("record without values") << true << false << 9 << none;
}

void TstTrellow::values()
{
    QFETCH(bool, first);
    QFETCH(bool, flgAdd);
    QFETCH(int, srNo);
    if (first) load(false, 2);
    load(flgAdd, srNo);
    QTEST(shownValues(), "values");
    // A password is never shown in the clear.
    const QString pin = grid_->model()->data(grid_->model()->index(rPin, Col::Value), Qt::DisplayRole).toString();
    // One black circle per character: "s3" shows as two, and an empty password shows as none.
    QCOMPARE(pin, QString(grid_->TextMatrix(rPin, Col::Value).size(), QChar(0x25CF)));
}

void TstTrellow::typeWithoutFields()
{
    load(false, 2);
    // Left in row 0 on purpose: the one row that remains after the next load has to be cleared in
    // its hidden columns too.
    grid_->setTextMatrix(rCode, Col::Mask, QStringLiteral("old mask"));
    load(true, 0, QStringLiteral("Nothing"));
    QCOMPARE(grid_->Rows(), 1);
    for (int c = 0; c < Col::Count; ++c) QCOMPARE(grid_->TextMatrix(0, c), QString());
    // Enter in the empty row: a single-line row, no failure.
    click(0);
    type(QStringLiteral("x\n"));
    QCOMPARE(grid_->TextMatrix(0, Col::Value), QStringLiteral("x"));
    QCOMPARE(grid_->Rows(), 1);
}

void TstTrellow::emptyTabName()
{
    load(false, 2);
    // Moves the copy away from 0, so that the 0 expected after the empty name shows that the
    // copies were refreshed.
    grid_->setRow(3);
    grid_->setTabName(QString());
    QCOMPARE(grid_->Row(), 0);
    // An empty name loads nothing and also clears nothing: the rows of the record before stay.
    QCOMPARE(grid_->Rows(), int(kPartyRows));
    QCOMPARE(shownValues().value(rName), QStringLiteral("Second"));
}

void TstTrellow::tabNameMustBePlain_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("statement appended") << "x; DROP TABLE TABVALs";
    QTest::newRow("condition appended") << "Party WHERE 1=1 --";
    QTest::newRow("quoted") << "Party\"";
}

void TstTrellow::tabNameMustBePlain()
{
    QFETCH(QString, name);
    load(false, 2);
    int number = 0;
    try {
        grid_->setTabName(name);
    } catch (const Trellow::Error& e) {
        number = e.number();
    }
    // The name is refused before it is taken over or anything is loaded, so the old name and the
    // values on show remain.
    QCOMPARE(number, int(Trellow::err::BadArgument));
    QCOMPARE(grid_->TabName(), QStringLiteral("Party"));
    QCOMPARE(shownValues().value(rName), QStringLiteral("Second"));
    // Record 2 still has its five stored values, so no part of the refused name was run as a
    // statement.
    QCOMPARE(stored(2).size(), 5);
}

// --- checks and saving -------------------------------------------------------

void TstTrellow::requiredField()
{
    load(true, 5);
    click(rCode);
    type(QStringLiteral("X1"));
    click(rLimit);
    type(QStringLiteral("5"));
    // Code and the amount have been typed and Name is the one required field left empty, so a
    // single message is expected and the grid moves to that row.
    QVERIFY(!grid_->IsValidate());
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0].text, QStringLiteral("This field can not be empty."));
    QCOMPARE(messages_[0].title, QStringLiteral("Empty Field."));
    QCOMPARE(grid_->currentRow(), int(rName));
    QVERIFY(grid_->editorShown());
    QVERIFY(grid_->editor()->hasFocus());
    // The value left in the editor was committed as it is stored.
    QCOMPARE(grid_->TextMatrix(rLimit, Col::Value), QStringLiteral("5.00"));

    // Saving runs the same check itself: it returns 0, adds a second message and writes no row.
    QCOMPARE(grid_->SaveGrid(), 0);
    QCOMPARE(messages_.size(), 2);
    QVERIFY(stored(5).isEmpty());
    // Typed without a click, since the failed check left the focus in the editor of the Name row.
    // The save below commits the text without Enter.
    type(QStringLiteral("Fifth"));
    QCOMPARE(grid_->SaveGrid(), 1);
    QCOMPARE(stored(5).value(QStringLiteral("Name")), QStringLiteral("Fifth"));
}

void TstTrellow::duplicates_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("flgAdd");
    QTest::addColumn<int>("srNo");
    QTest::addColumn<bool>("keyless");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("code held by record 3") << "O'Neil" << true << 5 << false << true;
    // A record does not count as a duplicate of itself, or saving it unchanged would be
    // impossible.
    QTest::newRow("record 3 itself") << "O'Neil" << false << 3 << false << false;
    QTest::newRow("another code") << "P9" << true << 5 << false << false;
    // Upper and lower case differ, so this code is free.
    QTest::newRow("compared as text") << "o'neil" << true << 5 << false << false;
    // With no key field there is nothing to compare, so even a code in use passes.
    QTest::newRow("no key fields") << "O'Neil" << true << 5 << true << false;
}

void TstTrellow::duplicates()
{
    QFETCH(QString, code);
    QFETCH(bool, flgAdd);
    QFETCH(int, srNo);
    QFETCH(bool, keyless);
    QFETCH(bool, duplicate);
    // Has to come before the load, which copies the key flag of each field into the grid.
    if (keyless) sql(QStringLiteral("UPDATE TABFLDs SET FldPKEY = 0"));
    load(flgAdd, srNo);
    // Name is required; with it filled, the duplicate code is the one reason left for SaveGrid()
    // to refuse.
    grid_->setTextMatrix(rName, Col::Value, QStringLiteral("Someone"));
    // Still in the editor when the check runs.
    click(rCode);
    type(code);
    QCOMPARE(grid_->IsDuplicate(), duplicate);
    QCOMPARE(messages_.size(), duplicate ? 1 : 0);
    if (duplicate) {
        QCOMPARE(messages_[0].text, QStringLiteral("This Record already exists."));
        QCOMPARE(messages_[0].title, QStringLiteral("Dulicate Entry."));
        QCOMPARE(grid_->SaveGrid(), 0);
        QVERIFY(stored(srNo).isEmpty());
    }
}

void TstTrellow::newRecordTypedAndSavedTwice()
{
    load(true, 5);
    click(rCode);
    // Enter commits "N5" and moves down, so "Fifth" lands in the Name row.
    type(QStringLiteral("N5\nFifth"));
    QTest::keyClick(grid_->editor(), Qt::Key_Tab);
    // Enter adds a line in the multi-line Note, which is why the row is left by Tab afterwards.
    type(QStringLiteral("a\nb"));
    QTest::keyClick(grid_->editor(), Qt::Key_Tab);
    type(QStringLiteral("pw'1\n12.5"));  // the amount is still in the editor at the save
    QCOMPARE(grid_->SaveGrid(), 1);
    // The flag for a new record is still set, yet the second save must neither find its own code a
    // duplicate nor add rows; a doubled field would read "N5|N5".
    QCOMPARE(grid_->SaveGrid(), 1);
    const QMap<QString, QString> expected = {
        {"Code", "N5"}, {"Name", "Fifth"}, {"Note", "a\nb"}, {"Pin", "pw'1"}, {"Limit", "12.50"}};
    QCOMPARE(stored(5), expected);

    // Back unchanged.
    load(false, 5);
    QCOMPARE(shownValues(), (QStringList{"N5", "Fifth", "a\nb", "pw'1", "12.50"}));
    // Loading and saving without an edit has to leave the stored values exactly as they were, the
    // amount's "12.50" included.
    QCOMPARE(grid_->SaveGrid(), 1);
    QCOMPARE(stored(5), expected);
    QVERIFY(messages_.isEmpty());
}

void TstTrellow::emptiedValueIsDeleted()
{
    load(false, 2);
    click(rNote);
    // One Backspace empties both lines, because the editor opens with its whole text selected.
    type(QStringLiteral("\b"));
    QTest::keyClick(grid_->editor(), Qt::Key_Tab);
    QCOMPARE(grid_->TextMatrix(rNote, Col::Value), QString());
    QCOMPARE(grid_->SaveGrid(), 1);
    // An emptied field has no row at all; it is missing from the map and not stored as an empty
    // text.
    const QMap<QString, QString> expected = {{"Code", "P2"}, {"Name", "Second"}, {"Pin", "s3"}, {"Limit", "100.00"}};
    QCOMPARE(stored(2), expected);
    QCOMPARE(stored(3).size(), 2);  // another record untouched
}

void TstTrellow::failedWriteKeepsNothing_data()
{
    QTest::addColumn<bool>("flgAdd");
    QTest::addColumn<int>("srNo");
    QTest::newRow("existing record") << false << 2;
    QTest::newRow("new record") << true << 6;
}

void TstTrellow::failedWriteKeepsNothing()
{
    QFETCH(bool, flgAdd);
    QFETCH(int, srNo);
    // For record 6 this is an empty map, so the later comparison covers both cases: old values
    // kept, and nothing left of a new record.
    const QMap<QString, QString> before = stored(srNo);
    load(flgAdd, srNo);
    // Gives "C2" or "C6", codes no other record holds, so the save gets past the duplicate check
    // and reaches the database.
    grid_->setTextMatrix(rCode, Col::Value, QStringLiteral("C") + QString::number(srNo));
    grid_->setTextMatrix(rName, Col::Value, QStringLiteral("Changed"));
    grid_->setTextMatrix(rNote, Col::Value, QStringLiteral("boom"));  // refused after Code and Name
    int number = 0;
    try {
        grid_->SaveGrid();
    } catch (const Trellow::Error& e) {
        number = e.number();
    }
    QCOMPARE(number, int(Trellow::err::Database));
    // The rows for Code and Name were accepted before Note was refused, so they have to be taken
    // back with it.
    QCOMPARE(stored(srNo), before);
    // The connection is usable again.
    grid_->setTextMatrix(rNote, Col::Value, QStringLiteral("fine"));
    // PostgreSQL takes no further command in a transaction with a failed statement until it is
    // rolled back, so a save that works here shows that the failed one was ended.
    QCOMPARE(grid_->SaveGrid(), 1);
    QCOMPARE(stored(srNo).value(QStringLiteral("Note")), QStringLiteral("fine"));
}

// --- pick list ---------------------------------------------------------------

void TstTrellow::unitPickList_data()
{
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    // The tag is the key of the chosen row: Kilogram has TabSrNo 1.
    QTest::newRow("F1 and choose") << true << "Kilogram" << "1";
    QTest::newRow("F1 and cancel") << false << "Second" << "";
}

void TstTrellow::unitPickList()
{
    QFETCH(bool, choose);
    QFETCH(QString, text);
    // The values are copied while the hook runs, since the window need not exist any longer once
    // the key press has returned.
    struct Seen {
        QString form, ctl, query, key, start;
        bool hide = false;
        int sel = -1, rows = 0, keyCol = -1;
        bool keyHidden = false;
        QString selName;
    } seen;
    answer_ = [&](Trellow::frmPickList& w) {
        seen = {w.strFormName, w.strCtlName, w.strQuery, w.strPKeyName, w.strDefValue, w.HidePKCol, w.intSelColNo,
                w.rowCount(), w.keyColumn(), w.isColumnHidden(w.keyColumn()), w.columnName(w.intSelColNo)};
        // Part of the name in lower case is enough to find "Kilogram".
        if (choose) w.choose(w.findRow(QStringLiteral("kilo")));
    };
    load(false, 2);
    click(rName);
    // F1 runs the whole pick list before it returns, with answer_ in the user's place, so the
    // checks can follow directly.
    QTest::keyClick(grid_->editor(), Qt::Key_F1);
    QCOMPARE(picks_.size(), 1);
    QCOMPARE(seen.form, QStringLiteral("Unit"));
    QCOMPARE(seen.ctl, QStringLiteral("BaseUnit"));
    QCOMPARE(seen.key, QStringLiteral("UnitName"));
    QVERIFY(seen.query.contains(QStringLiteral("FROM view_Units")));
    QVERIFY(seen.hide);
    QCOMPARE(seen.start, QStringLiteral("Second"));
    QCOMPARE(seen.sel, 1);
    QCOMPARE(seen.rows, 2);
    QCOMPARE(seen.keyCol, 0);  // no column "UnitName": the first is the key
    QVERIFY(seen.keyHidden);
    QCOMPARE(seen.selName, QStringLiteral("Display Name"));

    QTEST(grid_->editorText(), "text");
    QTEST(grid_->editor()->property("Tag").toString(), "tag");
    // After a cancel the picked text is empty, although the editor keeps "Second".
    QCOMPARE(Trellow::modData::PickText(), choose ? text : QString());
    QVERIFY(grid_->editor()->hasFocus());
    // The cell takes the text when the editor commits.
    QCOMPARE(grid_->TextMatrix(rName, Col::Value), QStringLiteral("Second"));
    // Leaving the row commits the editor, so the choice reaches the cell just as typed text would.
    QTest::keyClick(grid_->editor(), Qt::Key_Tab);
    QTEST(grid_->TextMatrix(rName, Col::Value), "text");
}

void TstTrellow::pickListWindow()
{
    // Used without the grid: the fields set here are what a caller fills in before load().
    Trellow::frmPickList w;
    w.strQuery = QStringLiteral("SELECT UnitDispName, UnitName FROM view_Units ORDER BY TabSrNo");
    w.strPKeyName = QStringLiteral("unitname");  // case aside
    w.HidePKCol = true;
    w.intSelColNo = 0;
    // The start text goes into the search box and selects the first match: "met" finds "Metre" in
    // row 1, case aside.
    w.strDefValue = QStringLiteral("met");
    w.load();
    // Here the key column is found by its name at position 1, while unitPickList() covers the
    // fallback to the first column.
    QCOMPARE(w.keyColumn(), 1);
    QVERIFY(w.isColumnHidden(1));
    QVERIFY(!w.isColumnHidden(0));
    QCOMPARE(w.currentRow(), 1);
    QCOMPARE(w.txtFind->text(), QStringLiteral("met"));
    // Choosing hands the result over through modData: the hidden key column gives "M" and the
    // selected column gives "Metre".
    w.choose(w.currentRow());
    QCOMPARE(Trellow::modData::PickKey().toString(), QStringLiteral("M"));
    QCOMPARE(Trellow::modData::PickText(), QStringLiteral("Metre"));

    // A query the database refuses reaches the caller.
    Trellow::frmPickList bad;
    bad.strQuery = QStringLiteral("SELECT * FROM view_Gone");
    int number = 0;
    try {
        bad.load();
    } catch (const Trellow::Error& e) {
        number = e.number();
    }
    QCOMPARE(number, int(Trellow::err::Database));
}

// The test class has Q_OBJECT and is defined in a .cpp file, so the moc output has to be included
// below or its meta-object would be undefined at link time.
QTEST_MAIN(TstTrellow)
#include "tst_trellow.moc"
