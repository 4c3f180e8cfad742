/*
 * Checks the path of a report choice from entry to hand-over: parameter tabs write rows to CHKLST
 * when they are left, and OK turns the rows into the parameter array and the group and record
 * selections that the report processor receives. The dialog tests go through run(), which plugs a
 * script into the shell's dialog runner, while assembly(), placeholderValuesByType(),
 * datePresets() and paramStore() call the code beneath the dialog directly. The report definitions
 * are written once in initTestCase(), so the tests depend on the report numbers set there. init()
 * empties the message sink, the recorded calls and the picker's requests before every data row.
 */
#include "CompanyConnection.h"
#include "FinancialYears.h"
#include "CheckList.h"
#include "DatePresets.h"
#include "NewCompanyYear.h"
#include "ParamStore.h"
#include "ItemGrid.h"
#include "PickList.h"
#include "ReportIds.h"
#include "RunState.h"
#include "SelectionAssembly.h"
#include "Session.h"
#include "SqlDialect.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "YearTemplate.h"
#include "dlgRptParams.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;

// QTest::addColumn and QFETCH pass their values through QVariant, which needs the type declared as
// a metatype.
Q_DECLARE_METATYPE(QList<ovik::reports::ChkRow>)

// The report parameters dialog driven headless on a year made as New
// Company makes it, with the report's parameters as the designer saves
// them, and the selection OK builds from the dialog's entries.
class TstRptParams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void load_data();
    void load();
    void required_data();
    void required();
    void pickList_data();
    void pickList();
    void tabKeys();
    void selectAllAndClearAll();
    void okHandsOverAndCancelNothing();
    void dateValue_data();
    void dateValue();
    void assembly_data();
    void assembly();
    void placeholderValuesByType_data();
    void placeholderValuesByType();
    void datePresets_data();
    void datePresets();
    void paramStore();
    void panelWrites_data();
    void panelWrites();
    void returnToPanels();
    void listRoundTrip();
    void find_data();
    void find();
    void failingListQuery();
    void okUsesStoredChoices();

private:
    // One hand-over to the report processor. The lambda in initTestCase() fills it by position, so
    // the order of the fields must stay that of the processor's arguments.
    struct Call {
        qint32 id, type, dest;
        QString header, source;
        QList<QStringList> params;
        QString group, record;
    };
    // Opens the dialog and runs script on it while it is shown; whether it
    // closed by itself.
    bool run(const QVariantMap& args, const std::function<void(dlgRptParams&)>& script);
    void define(qint32 rptId, const QString& name, const QString& caption, bool multi, bool required,
                const QString& paramType = QStringLiteral("P"), const QString& qsource = {},
                const QString& dataType = QStringLiteral("TEXT"));
    std::unique_ptr<test::TestEnv> env_;
    // Filled by the processor lambda and emptied by init(). An empty list after a script therefore
    // proves that nothing was handed over.
    QList<Call> calls_;
    // Registered by address in initTestCase(), so it has to stay alive until cleanupTestCase()
    // takes it out again. A test sets the answer beforehand and reads the recorded requests
    // afterwards.
    test::ScriptedPicker picker_;
    // Last PrmSrNo given out by define(). It runs on across the reports and is not reset, so the
    // numbers rise in the order of the define() calls.
    int prm_ = 0;
};

namespace {
const QString S = QStringLiteral("TAB_Parties");
}

void TstRptParams::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    QVERIFY(test::newCompanyYear(QStringLiteral("RP"), QStringLiteral("Ravi's Traders")));
    SystemDb::openReportsConnection();
    setFlyListPicker(&picker_);
    // Stands in for the report run and only records its arguments. It captures this, so it must be
    // removed before the test object goes.
    setReportProcessor([this](qint32 id, qint32 type, qint32 dest, const QString& header, const QString& source,
                              const QList<QStringList>& params, const QString& group, const QString& record) {
        calls_ << Call{id, type, dest, header, source, params, group, record};
    });

    // Report 7: a list parameter (its own tab) and two single values.
    define(7, "Party", "Party", true, true, "R", "SELECT Name FROM TAB_Parties");
    // Party takes many values and gets its own tab, so From and Ref become rows 1 and 2 of the
    // General grid. The tests address the grid by these row numbers.
    define(7, "From", "From", false, false, "P", "SELECT 'A' UNION SELECT 'B'");
    define(7, "Ref", "Ref No", false, false, "R");
    // Report 8: only a list parameter. Report 10: a required single value.
    define(8, "Party", "Party", true, false, "R");
    // The single value here is required, so report 10 serves both for the blank message and for a
    // plain hand-over without any list tab.
    define(10, "Ref", "Ref No", false, true, "P");
    // Report 12: a date selecting records.
    define(12, "Due", "Due Date", false, false, "R", {}, "DATE");
    // The shared definitions of designed-report placeholders.
    define(0, "Party", "Party", true, false, "R");
    // Report number 0 holds definitions looked up by placeholder name. Report 5 has no RPTPRMs
    // rows of its own and takes Party and From from here; City has no definition, and load()
    // expects neither a tab nor a grid row for it.
    define(0, "From", "From", false, false, "P");
    // Report 20: a list, a date and an integer tab, and a single value.
    define(20, "Party", "Party", true, true, "R",
           "SELECT 'Bravo' AS TVVal UNION ALL SELECT 'alpha' UNION ALL SELECT 'O''Neil' UNION ALL SELECT 'Abel' "
           "UNION ALL SELECT 'Bravo' UNION ALL SELECT 'Zed'");
    // Due and Qty are multi-value like Party but have the types DATE and INT, which give them the
    // date and the integer panel in place of the check list.
    define(20, "Due", "Due Date", true, false, "R", {}, "DATE");
    define(20, "Qty", "Qty", true, false, "R", {}, "INT");
    define(20, "Ref", "Ref No", false, false, "P");
    // Designed report 5: "Party" named twice, a master field and an open "<%".
    TransactionScope tx(cnCompany());
    // The two conditions name Party twice, with different text after the bar, and end in an
    // unclosed "<%". Expected from them are one Party tab and one grid row, From.
    cnCompany().exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, TableName, FLDName, FLDCaption, OrderBy, "
                                    "IsVisible, FromTab, Where1, Where2) VALUES (5, 1, ?, 'Name', 'Party', 0, 1, ?, ?, ?)"),
                     {S, S, QStringLiteral("TAB_Parties.Name IN (<%Party|List%>) AND TAB_Parties.City = <%City%>"),
                      QStringLiteral("= <%Party|Again%> AND <%From|x%> <%Open")});
    tx.commit();
}

void TstRptParams::define(qint32 rptId, const QString& name, const QString& caption, bool multi, bool required,
                          const QString& paramType, const QString& qsource, const QString& dataType)
{
    // The next number is read inside the same transaction as the insert that uses it, so the two
    // succeed or fail together.
    TransactionScope tx(cnCompany());
    const qint32 id = nextParamId(cnCompany());
    // An empty qsource is stored as NULL, not as an empty string. The number of values must follow
    // the column list: ParamID, RptID, ParamType, PrmSrNo and so on.
    cnCompany().exec(QStringLiteral("INSERT INTO RPTPRMs (ParamID, RptID, ParamType, PrmSrNo, ParamName, Caption, "
                                    "DataType, QSource, MultiVals, IsRequired) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {id, rptId, paramType, ++prm_, name, caption, dataType, qsource.isEmpty() ? QVariant() : qsource,
                      multi ? 1 : 0, required ? 1 : 0});
    tx.commit();
}

// The hooks are taken out before the environment goes. The picker is a member and the processor
// captures this, so either would be left pointing at a destroyed object if it stayed registered.
void TstRptParams::cleanupTestCase()
{
    shell::setDialogRunner({});
    setFlyListPicker(nullptr);
    setReportProcessor({});
    env_.reset();
}

void TstRptParams::init()
{
    env_->sink().clear();
    calls_.clear();
    picker_.requests.clear();
}

// Takes the place of the dialog's own event loop: the runner shows the dialog, lets the script
// work on it and returns its result. A script that presses neither OK nor Cancel leaves the dialog
// visible, and run() then returns false. The script's captured locals carry out whatever the test
// compares later.
bool TstRptParams::run(const QVariantMap& args, const std::function<void(dlgRptParams&)>& script)
{
    bool closed = false;
    shell::setDialogRunner([&](QDialog& d) -> int {
        d.show();
        // The cast is unchecked. It holds as long as dlgRptParams::open() passes its own dialog to
        // the runner, so a script must not cause another dialog to run through it.
        script(static_cast<dlgRptParams&>(d));
        // Read directly after the script, while the dialog still exists. A refused OK leaves it
        // visible, and so not closed.
        closed = !d.isVisible();
        return d.result();
    });
    dlgRptParams::open(args);
    // The runner refers to locals of this call and must not outlive it.
    shell::setDialogRunner({});
    return closed;
}

namespace {
// Gives "key:caption" for each tab in order, such as "Party:Party", so that one comparison covers
// the number, order, keys and captions of the tabs.
QStringList tabs(const dlgRptParams& d)
{
    QStringList t;
    for (int i = 0; i < d.TabStrip->count(); ++i) t << d.tabKey(i) + u':' + d.TabStrip->tabText(i);
    return t;
}
// The captions stand in column 1 and the values in column 2, with data rows counted from 1 up to
// and including Rows(). Without a General tab the result is empty and the grid is not read.
QStringList gridCaptions(dlgRptParams& d)
{
    QStringList t;
    if (d.tabIndex(QStringLiteral("General")) < 0) return t;
    for (int r = 1; r <= d.IG->Rows(); ++r) t << d.IG->TextMatrix(r, 1);
    return t;
}
}  // namespace

// The four sources belong to the four type buttons by position. A button is enabled when its
// source is not empty, and the first enabled one is selected: "", "grid", "", "graph" gives "-y-y"
// and button 1. With four empty sources no button is selected, shown as -1.
void TstRptParams::load_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("enabled");  // a letter per type button
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QStringList>("grid");
    const QStringList all{"C:/r.rpt", "grid", "t.txt", "graph"};
    const QStringList ownTabs{"Print:Print", "General:General", "Party:Party"};
    QTest::newRow("four empty sources") << 7 << 2 << QStringList{"", "", "", ""} << "----" << -1 << ownTabs
                                        << QStringList{"From", "Ref No"};
    QTest::newRow("option 3: only Print") << 7 << 3 << all << "yyyy" << 0 << QStringList{"Print:Print"}
                                          << QStringList{};
    QTest::newRow("option 2") << 7 << 2 << QStringList{"", "grid", "", "graph"} << "-y-y" << 1 << ownTabs
                              << QStringList{"From", "Ref No"};
    QTest::newRow("option 0") << 7 << 0 << QStringList{"", "", "t.txt", ""} << "--y-" << 2 << ownTabs
                              << QStringList{"From", "Ref No"};
    QTest::newRow("option 1") << 7 << 1 << all << "yyyy" << 0 << ownTabs << QStringList{"From", "Ref No"};
    QTest::newRow("no single value: no General") << 8 << 0 << all << "yyyy" << 0
                                                 << QStringList{"Print:Print", "Party:Party"} << QStringList{};
    // Nothing is defined for report 9, so Print is its only tab.
    QTest::newRow("no parameter at all") << 9 << 0 << all << "yyyy" << 0 << QStringList{"Print:Print"}
                                         << QStringList{};
    QTest::newRow("designed: placeholders, each once")
        << 5 << 0 << QStringList{"5", "", "", ""} << "y---" << 0 << ownTabs << QStringList{"From"};
}

// Checks the dialog as it opens and then presses OK on it untouched. What OK must do depends on
// the row: no type selected is refused first, report 7 is refused for its missing Party, and the
// others are handed over.
void TstRptParams::load()
{
    QFETCH(int, id);
    QFETCH(int, option);
    QFETCH(QStringList, sources);
    // Entries left from an earlier opening go at load.
    cnReports().exec(QStringLiteral("INSERT INTO CHKLST (RptID, ParamName, CtlName, ParamVal, Condition, ParamType, RowNo) "
                                    "VALUES (?, 'Old', 'IG', 'x', '=', 'P', 1)"),
                     {id});
    QString enabled;
    int selected = -1;
    QStringList t, g;
    bool closed = run(dlgRptParams::args(id, option, sources[0], sources[1], sources[2], sources[3], "Header"),
                      [&](dlgRptParams& d) {
                          // Builds the letter string while the dialog lives; the buttons are gone
                          // once run() returns.
                          for (int i = 0; i < 4; ++i) {
                              enabled += d.cmdPrintType[i]->isEnabled() ? u'y' : u'-';
                              if (d.cmdPrintType[i]->isChecked()) selected = i;
                          }
                          t = tabs(d);
                          g = gridCaptions(d);
                          d.cmdOK->click();
                      });
    QTEST(enabled, "enabled");
    QTEST(selected, "selected");
    QTEST(t, "tabs");
    QTEST(g, "grid");
    // Only the row planted before opening is counted, since pressing OK may have stored others.
    QCOMPARE(cnReports().scalar("SELECT COUNT(*) FROM CHKLST WHERE ParamName = 'Old'").toInt(), 0);
    // Reached with no type selected. Report 7 also lacks its required Party in this row, yet the
    // single text expected shows that the type is checked first and that the parameter message
    // does not follow.
    if (selected < 0) {
        QCOMPARE(env_->sink().texts(), QStringList{"Select Report Type."});
        QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
        QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Ovik"));
        QVERIFY(!closed);
        QVERIFY(calls_.isEmpty());
    } else if (id == 7) {
        // Party is required and has no entry, shown or not.
        QCOMPARE(env_->sink().texts(), QStringList{"Party can not be blank."});
        QVERIFY(!closed);
    } else {
        // Report 5 gets this far because the shared Party definition is not marked as required.
        QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join('|')));
        QVERIFY(closed);
        QCOMPARE(calls_.size(), 1);
    }
}

// The tab column names the tab that must be in front after a refusal. It is not compared in the
// row without a message.
void TstRptParams::required_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tab");
    QTest::newRow("missing list parameter") << 7 << "" << "Party can not be blank." << "Party";
    QTest::newRow("missing single value") << 10 << "" << "Ref No can not be blank." << "General";
    QTest::newRow("typed in the grid") << 10 << "R-17" << "" << "General";
}

void TstRptParams::required()
{
    QFETCH(int, id);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QString tab;
    const bool closed = run(dlgRptParams::args(id, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        d.TabStrip->setCurrentIndex(d.tabIndex("General"));
        if (!typed.isEmpty()) {
            // Goes through the grid's own editing, as typing would, and leaves the edit open.
            // Changing the tab afterwards must still take the text over.
            d.IG->model().clickCell(1, 2);
            d.IG->model().setEditText(typed);
        }
        // Moves back to Print before OK. Otherwise the test could not tell whether a refusal
        // brought the right tab forward or the dialog was already there.
        d.TabStrip->setCurrentIndex(0);
        d.cmdOK->click();
        tab = d.tabKey(d.TabStrip->currentIndex());
    });
    QCOMPARE(env_->sink().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty()) {
        // This message has no icon and bears the application title, unlike the missing report type
        // in load(), which is shown as critical.
        QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::None);
        QCOMPARE(env_->sink().boxes[0].buttons, MsgButtons::Ok);
        QCOMPARE(env_->sink().boxes[0].title, AppTitle);
        QTEST(tab, "tab");
    }
    QCOMPARE(closed, message.isEmpty());
    QCOMPARE(calls_.size(), message.isEmpty() ? 1 : 0);
    // A parameter entry is name, value, data type and a fourth text that is blank here. "R-17"
    // gives {"Ref", "R-17", "TEXT", ""}.
    if (!calls_.isEmpty()) QCOMPARE(calls_[0].params[0], (QStringList{"Ref", typed, "TEXT", ""}));
}

void TstRptParams::pickList_data()
{
    QTest::addColumn<bool>("noId");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("value");
    QTest::newRow("picked") << false << "B" << "B";
    QTest::newRow("Cancel clears the value") << false << "" << "";
    QTest::newRow("row data 0 opens nothing") << true << "B" << "Old";
}

// Double-clicks the value cell of From, the one grid parameter of report 7 with a query. An empty
// answer from the picker counts as Cancel and clears the cell.
void TstRptParams::pickList()
{
    QFETCH(bool, noId);
    picker_.text = QTest::currentDataTag() == QByteArray("picked") ? "B" : "";
    picker_.key = picker_.text;
    QString value;
    run(dlgRptParams::args(7, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        d.TabStrip->setCurrentIndex(d.tabIndex("General"));
        // A value is put in first, so that clearing it can be seen and the request has a default
        // to pass on.
        d.IG->setTextMatrix(1, 2, "Old");
        // The row data ties a grid row to its parameter. With 0 there is no parameter to look up,
        // so no list opens and "Old" stays.
        if (noId) d.IG->setRowData(1, 0);
        d.IG->model().clickCell(1, 2);
        d.IG->model().doubleClick();
        value = d.IG->TextMatrix(1, 2);
        d.cmdCancel->click();
    });
    QTEST(value, "value");
    QCOMPARE(picker_.requests.size(), noId ? 0 : 1);
    if (!noId) {
        // The query and key come from the parameter's definition, the default from the cell as it
        // stood before the double-click.
        const FlyListRequest& r = picker_.requests[0];
        QCOMPARE(r.strFormName, QStringLiteral("frmRptPRM"));
        QCOMPARE(r.strCaptionList, QStringLiteral("Value"));
        QCOMPARE(r.strQuery, QStringLiteral("SELECT 'A' UNION SELECT 'B'"));
        QCOMPARE(r.strDefValue, QStringLiteral("Old"));
        QCOMPARE(r.strPKeyName, QStringLiteral("From"));
        QCOMPARE(r.intSelColNo, 0);
    }
    QVERIFY(env_->sink().boxes.isEmpty());
    QVERIFY(calls_.isEmpty());
}

// The keys must work from a button as well as from the tab strip, and wrap at both ends. With
// three tabs, forward from 2 gives 0, back from 0 gives 2, and forward again gives 0.
void TstRptParams::tabKeys()
{
    QList<int> seen;
    run(dlgRptParams::args(7, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        const int last = d.TabStrip->count() - 1;
        d.TabStrip->setCurrentIndex(last);
        QTest::keyClick(d.cmdOK, Qt::Key_Tab, Qt::ControlModifier);
        seen << d.TabStrip->currentIndex();
        // Qt reports Shift+Tab as Key_Backtab, so the backward step is sent with that key and not
        // with Key_Tab.
        QTest::keyClick(d.TabStrip, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        seen << d.TabStrip->currentIndex();
        QTest::keyClick(d.TabStrip, Qt::Key_Tab, Qt::ControlModifier);
        seen << d.TabStrip->currentIndex();
        d.close();
    });
    // Print, General, Party.
    QCOMPARE(seen, (QList<int>{0, 2, 0}));
    QVERIFY(calls_.isEmpty());
}

// CheckList takes the column first and the row second: column 1 is the tick and column 2 the text.
// The values in seen are gathered in order and compared as one list, so a new check has to be
// added at the same place in both.
void TstRptParams::selectAllAndClearAll()
{
    QList<QVariant> seen;
    int stored = -1;
    run(dlgRptParams::args(7, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        CheckList& l = *d.lstVals;
        l.setQtyRows(3);
        l.setValue(2, 1, "B");
        l.setValue(1, 1, "x");  // any value ticks
        // The stored "x" reads back as true. Row 3 of a three-row list and column 5 lie outside,
        // and both give an empty QVariant without an error.
        seen << l.value(1, 1) << l.value(2, 1) << l.value(2, 3) << l.value(5, 0);
        l.setValue(2, 7, "nowhere");
        // A row is selected beforehand so that the check after Select All can show that the
        // selection was removed.
        l.selectRow(1);
        d.cmdSelAll->click();
        seen << l.value(1, 0) << l.value(1, 2) << !l.selectionModel()->hasSelection();
        d.cmdClrAll->click();
        seen << l.value(1, 0) << l.value(1, 1) << l.value(1, 2);
        l.SetActiveCell(2, 0);
        // The active cell stays in row 0, and the space bar then ticks that row even though its
        // text column is the active one.
        l.SetActiveCell(2, 9);  // outside: ignored
        l.setFocus();
        QTest::keyClick(&l, Qt::Key_Space);
        seen << l.value(1, 0) << l.QtyRows();
        l.setQtyRows(0);
        seen << l.QtyRows();
        // Counted before Cancel, while the ticks were still being changed. No tab was left in this
        // script, so nothing may have been written yet.
        stored = cnReports().scalar("SELECT COUNT(*) FROM CHKLST WHERE RptID = 7").toInt();
        d.cmdCancel->click();
    });
    QCOMPARE(seen, (QList<QVariant>{true, "B", QVariant(), QVariant(), true, true, true, false, false, false, true, 3, 0}));
    QCOMPARE(stored, 0);
}

void TstRptParams::okHandsOverAndCancelNothing()
{
    // Printer, the on-screen type; then the designed report, whose values
    // go as literals for its placeholders.
    bool closed = run(dlgRptParams::args(10, 0, "C:/r.rpt", "grid", "", "", "Sales"), [&](dlgRptParams& d) {
        d.cmdPrintType[1]->setChecked(true);
        // Type numbers start at 0 but destinations at 1: type button 1 is handed over as 1,
        // destination button 1 as 2. Left alone, the destination is 1, as the second call shows.
        d.cmdPrintDest[1]->setChecked(true);
        d.TabStrip->setCurrentIndex(d.tabIndex("General"));
        d.IG->setTextMatrix(1, 2, "O'Neil");
        d.cmdOK->click();
    });
    QVERIFY(closed);
    QCOMPARE(calls_.size(), 1);
    const Call& c = calls_[0];
    QCOMPARE(c.id, 10);
    QCOMPARE(c.type, 1);
    QCOMPARE(c.dest, 2);
    QCOMPARE(c.header, QStringLiteral("Sales"));
    QCOMPARE(c.source, QStringLiteral("grid"));
    // The array ends with an entry of four blanks. The apostrophe in O'Neil is not doubled here,
    // because the value goes as plain text and not as SQL.
    QCOMPARE(c.params, (QList<QStringList>{{"Ref", "O'Neil", "TEXT", ""}, {"", "", "", ""}}));
    QCOMPARE(c.group, QString());
    QCOMPARE(c.record, QString());

    calls_.clear();
    closed = run(dlgRptParams::args(5, 0, "5", "", "", "", ""), [&](dlgRptParams& d) {
        d.TabStrip->setCurrentIndex(d.tabIndex("General"));
        d.IG->setTextMatrix(1, 2, "O'Neil");
        d.cmdOK->click();
    });
    QVERIFY(closed);
    QCOMPARE(calls_.size(), 1);
    QCOMPARE(calls_[0].type, 0);
    QCOMPARE(calls_[0].dest, 1);
    QCOMPARE(calls_[0].source, QStringLiteral("5"));
    // For a designed report the value arrives as a finished SQL literal, quoted and with its
    // apostrophe doubled, and the data type is left blank.
    QCOMPARE(calls_[0].params, (QList<QStringList>{{"From", "'O''Neil'", "", ""}, {"", "", "", ""}}));

    calls_.clear();
    closed = run(dlgRptParams::args(10, 0, "C:/r.rpt", "", "", "", ""), [&](dlgRptParams& d) {
        d.IG->setTextMatrix(1, 2, "X");
        d.cmdCancel->click();
    });
    QVERIFY(closed);
    QVERIFY(calls_.isEmpty());
    // Closing the window without a button has to behave like Cancel.
    closed = run(dlgRptParams::args(10, 0, "C:/r.rpt", "", "", "", ""), [&](dlgRptParams& d) { d.close(); });
    QVERIFY(closed);
    QVERIFY(calls_.isEmpty());
}

void TstRptParams::dateValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("record");  // empty: OK fails
    // The day comes first in the typed date, so 15/06/2026 is 15 June. The expected literal comes
    // from the same helper the product uses, which keeps the test independent of its exact form.
    QTest::newRow("a date") << "15/06/2026" << "{Due} = " + sqlDateLiteral(QDate(2026, 6, 15));
    QTest::newRow("no date") << "someday" << "";
}

void TstRptParams::dateValue()
{
    // A value that is no date ends OK with the error; nothing is handed on
    // and the dialog stays open.
    QFETCH(QString, typed);
    QFETCH(QString, record);
    bool stayed = false;
    const bool closed = run(dlgRptParams::args(12, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        d.TabStrip->setCurrentIndex(d.tabIndex("General"));
        d.IG->setTextMatrix(1, 2, typed);
        d.cmdOK->click();
        stayed = d.isVisible();
        // Cancel ends the dialog when OK was refused. The variable closed is then true in both
        // cases, which is why stayed is recorded before it and used for the comparison.
        if (stayed) d.cmdCancel->click();
    });
    QCOMPARE(stayed, record.isEmpty());
    if (record.isEmpty()) {
        QCOMPARE(env_->sink().boxes.size(), 1);
        QVERIFY2(env_->sink().boxes[0].text.contains("someday"), qPrintable(env_->sink().boxes[0].text));
        QVERIFY(calls_.isEmpty());
    } else {
        QVERIFY(closed);
        QCOMPARE(calls_.size(), 1);
        QCOMPARE(calls_[0].record, record);
    }
}

namespace {
// The order is name, data type, control, value, condition, parameter type. The arguments are six
// plain strings, so the compiler does not notice when two of them are swapped.
ChkRow row(const char* name, const char* type, const char* ctl, const char* val, const char* cond, const char* ptype)
{
    return ChkRow{name, type, ctl, val, cond, ptype};
}
QString lit(int y, int m, int d) { return sqlDateLiteral(QDate(y, m, d)); }
}  // namespace

// The last field of a row decides where it goes: P to the parameter array, G to the group
// selection, R to the record selection. The expected texts pin the exact spacing and braces as
// well, such as the blank in front of Party.
void TstRptParams::assembly_data()
{
    QTest::addColumn<QList<ChkRow>>("rows");
    QTest::addColumn<QList<QStringList>>("params");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("record");
    const QList<QStringList> none{{"", "", "", ""}};
    QTest::newRow("no row") << QList<ChkRow>{} << none << "" << "";
    QTest::newRow("P rows and date bounds")
        << QList<ChkRow>{row("DocDate", "DATE", "DT1", "Apr 01, 2026", "", "P"),
                         row("DocDate", "DATE", "DT2", "Apr 30, 2026", "", "P"),
                         row("Zone", "TEXT", "IG", "North", "=", "P")}
        << QList<QStringList>{{"DT1", "Apr 01, 2026", "DATE", ""},
                              {"DT2", "Apr 30, 2026", "DATE", ""},
                              {"Zone", "North", "TEXT", ""},
                              {"", "", "", ""}}
        << "" << "";
    // The same rows last, then with another row after them.
    const QList<ChkRow> zone{row("Zone", "TEXT", "IG", "N", "=", "R")};
    const QList<ChkRow> ticked{row("Party", "TEXT", "LST", "A", "=", "R"), row("Party", "TEXT", "LST", "B", "=", "R"),
                               row("Party", "TEXT", "LST", "O'Neil", "=", "R")};
    // Ticked rows of one parameter are gathered into a single IN list, with apostrophes doubled in
    // each text.
    QTest::newRow("three ticked texts, last") << ticked << none << "" << " Party IN('A','B','O''Neil')";
    // With another row following, two blanks stand before AND. The Zone row comes from the grid
    // and so gives {Zone}='N', with braces and no IN.
    QTest::newRow("three ticked texts, not last") << ticked + zone << none << "" << " Party IN('A','B','O''Neil')  AND {Zone}='N'";
    QTest::newRow("one ticked value") << QList<ChkRow>{row("Party", "TEXT", "LST", "A", "=", "R")} << none << ""
                                      << " Party IN('A')";
    const QList<ChkRow> between{row("Qty", "INT", "IN2", "10", "<", "R"), row("Qty", "INT", "IN1", "5", ">", "R")};
    // Two comparisons on one parameter are put in parentheses in the order of the rows, so the
    // upper bound comes first: 10 with < and then 5 with >.
    QTest::newRow("integer between") << between << none << "" << " (Qty<10 AND Qty>5)";
    QTest::newRow("integer between, not last") << between + zone << none << "" << " (Qty<10 AND Qty>5)  AND {Zone}='N'";
    // In the group selection, rows of the same parameter are joined with OR inside parentheses.
    // The single Qty row that follows is added with AND and gets no parentheses.
    QTest::newRow("two G rows then another")
        << QList<ChkRow>{row("City", "TEXT", "LST", "Pune", "=", "G"), row("City", "TEXT", "LST", "O'Hara", "=", "G"),
                         row("Qty", "INT", "IG", "3", ">", "G")}
        << none << " (City='Pune' OR City='O''Hara')  AND Qty>3" << "";
    QTest::newRow("G date rows without condition give no term")
        << QList<ChkRow>{row("DocDate", "DATE", "DT1", "Apr 01, 2026", "", "G"),
                         row("DocDate", "DATE", "DT1", "Apr 30, 2026", "<=", "G")}
        << none << "DATE({DocDate})<=#Apr 30, 2026#" << "";
    // The DT1 and DT2 rows have no condition and give no term of their own. The CONDN row carries
    // both dates as quoted text, and these become SQL date literals on each side of AND.
    QTest::newRow("a date range")
        << QList<ChkRow>{row("DocDate", "DATE", "DT1", "Apr 01, 2026", "", "R"),
                         row("DocDate", "DATE", "DT2", "Apr 30, 2026", "", "R"),
                         row("DocDate", "DATE", "CONDN", "'Apr 01, 2026' AND 'Apr 30, 2026'", "BETWEEN", "R")}
        << none << "" << "{DocDate} BETWEEN " + lit(2026, 4, 1) + " AND " + lit(2026, 4, 30);
    // The terms do not follow the rows here: the rows run Amt, Done, DocDate, but the date term
    // comes before the one for Done.
    QTest::newRow("to date, condition and other types")
        << QList<ChkRow>{row("Amt", "CONDTN", "IG", "12.5", ">=", "R"), row("Done", "BOOLEAN", "IG", "Y", "=", "R"),
                         row("DocDate", "DATE", "DT1", "Mar 31, 2027", "<=", "R")}
        << none << "" << "Amt >= 12.5 AND {DocDate} <= " + lit(2027, 3, 31) + " AND {Done}='Y'";
}

void TstRptParams::assembly()
{
    QFETCH(QList<ChkRow>, rows);
    // Through CHKLST as the dialog's entries are stored, in their order.
    cnReports().exec("DELETE FROM CHKLST WHERE RptID = 99");
    // RowNo counts up from 1 and records the order of the list, on which the expected texts
    // depend.
    int n = 0;
    for (const ChkRow& r : rows)
        cnReports().exec("INSERT INTO CHKLST (RptID, ParamName, DataType, CtlName, CtlKey, ParamVal, Condition, "
                         "ParamType, RowNo) VALUES (99, ?, ?, ?, 0, ?, ?, ?, ?)",
                         {r.ParamName, r.DataType, r.CtlName, r.ParamVal, r.Condition, r.ParamType, ++n});
    const QList<ChkRow> read = readEntries(cnReports(), 99);
    QTEST(parameterArray(read), "params");
    QTEST(groupSelection(read), "group");
    // The dialect is that of the company connection, although the rows are read from the reports
    // connection.
    QTEST(recordSelection(read, cnCompany().dialect()), "record");
}

void TstRptParams::placeholderValuesByType_data()
{
    QTest::addColumn<QList<ChkRow>>("rows");
    QTest::addColumn<QString>("value");
    QTest::newRow("text") << QList<ChkRow>{row("P", "TEXT", "IG", "O'Neil", "=", "P")} << "'O''Neil'";
    // The thousands separator is dropped, so that "1,200" becomes the number 1200 without quotes.
    QTest::newRow("number") << QList<ChkRow>{row("P", "INT", "IG", "1,200", "=", "P")} << "1200";
    QTest::newRow("date typed") << QList<ChkRow>{row("P", "DATE", "IG", "15/06/2026", "=", "P")} << lit(2026, 6, 15);
    // Several ticks become one value with the literals joined by a comma and a blank, without
    // brackets. The placeholder's own text supplies them, as in IN (<%Party|List%>).
    QTest::newRow("ticked values")
        << QList<ChkRow>{row("P", "TEXT", "LST", "A", "=", "R"), row("P", "TEXT", "LST", "B'", "=", "R")}
        << "'A', 'B'''";
    QTest::newRow("date range")
        << QList<ChkRow>{row("P", "DATE", "DT1", "Apr 01, 2026", "", "R"), row("P", "DATE", "DT2", "Apr 30, 2026", "", "R"),
                         row("P", "DATE", "CONDN", "'Apr 01, 2026' AND 'Apr 30, 2026'", "BETWEEN", "R")}
        << lit(2026, 4, 1) + " AND " + lit(2026, 4, 30);
    // A To Date choice is stored as two rows with the same date. They must give one literal, not
    // two.
    QTest::newRow("to date") << QList<ChkRow>{row("P", "DATE", "DT1", "Mar 31, 2027", "", "R"),
                                              row("P", "DATE", "DT1", "Mar 31, 2027", "<=", "R")}
                             << lit(2027, 3, 31);
    // The upper bound is stored first, but the value names the lower one first, as BETWEEN needs:
    // 5 AND 10.
    QTest::newRow("integer range")
        << QList<ChkRow>{row("P", "INT", "IN2", "10", "<", "R"), row("P", "INT", "IN1", "5", ">", "R")} << "5 AND 10";
}

void TstRptParams::placeholderValuesByType()
{
    QFETCH(QList<ChkRow>, rows);
    const QHash<QString, QString> v = placeholderValues(rows, cnCompany().dialect());
    // However many rows a parameter has, they give one entry under its name.
    QCOMPARE(v.size(), 1);
    QTEST(v.value("P"), "value");
}

// A quarter here is three whole months ending with the working month, not a calendar quarter. For
// 15 January 2027 this quarter is November to January and the last one August to October. For 31
// May the last quarter ends in February, on the 28th in 2027 and the 29th in 2028.
void TstRptParams::datePresets_data()
{
    QTest::addColumn<QDate>("working");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("boxes");  // from enabled, to enabled, from shown, to shown, "And" shown
    QTest::addColumn<QString>("caption");
    const QDate jan15(2027, 1, 15), may31(2027, 5, 31), may31leap(2028, 5, 31);
    QTest::newRow("15 Jan, This Month") << jan15 << "This Month" << QDate(2027, 1, 1) << QDate(2027, 1, 31) << "--yyy"
                                        << " is between ";
    QTest::newRow("15 Jan, Last Month") << jan15 << "Last Month" << QDate(2026, 12, 1) << QDate(2026, 12, 31)
                                        << "--yyy" << " is between ";
    QTest::newRow("15 Jan, This Quarter") << jan15 << "This Quarter" << QDate(2026, 11, 1) << QDate(2027, 1, 31)
                                          << "--yyy" << " is between ";
    QTest::newRow("15 Jan, Last Quarter") << jan15 << "Last Quarter" << QDate(2026, 8, 1) << QDate(2026, 10, 31)
                                          << "--yyy" << " is between ";
    // Only the first date box is shown and open for entry. Both dates fall in the month before the
    // working month: its first day and the same day of the month, 15 December.
    QTest::newRow("15 Jan, To Date") << jan15 << "To Date" << QDate(2026, 12, 1) << QDate(2026, 12, 15) << "y-y--"
                                     << " is up to ";
    QTest::newRow("31 May, Last Quarter") << may31 << "Last Quarter" << QDate(2026, 12, 1) << QDate(2027, 2, 28)
                                          << "--yyy" << " is between ";
    QTest::newRow("31 May leap, Last Quarter") << may31leap << "Last Quarter" << QDate(2027, 12, 1)
                                               << QDate(2028, 2, 29) << "--yyy" << " is between ";
    QTest::newRow("31 May, Custom") << may31 << "Custom" << QDate(2027, 4, 1) << QDate(2027, 5, 1) << "yyyyy"
                                    << " is between ";
    QTest::newRow("Any") << may31 << "Any" << QDate() << QDate() << "-----" << " is Any value ";
}

void TstRptParams::datePresets()
{
    QFETCH(QDate, working);
    QFETCH(QString, entry);
    const std::optional<DatePresets::Range> r = DatePresets::range(entry, working);
    QVERIFY(r);
    QTEST(r->from, "from");
    QTEST(r->to, "to");
    QString boxes;
    for (bool b : {r->fromEnabled, r->toEnabled, r->fromShown, r->toShown, r->andShown}) boxes += b ? u'y' : u'-';
    QTEST(boxes, "boxes");
    QTEST(r->caption, "caption");
    // A name that is not one of the presets gives no range at all, where "Any" gives one with null
    // dates.
    QVERIFY(!DatePresets::range("Next Year", working));
}

// Uses report 98, which has no definition, so the store is tested without the dialog. The name
// O'Due checks that a parameter name with an apostrophe survives both the write and the read.
void TstRptParams::paramStore()
{
    // Write order kept, apostrophes intact, CONDN left out on request.
    const DbConn rep = cnReports();
    rep.exec("DELETE FROM CHKLST WHERE RptID = 98");
    const QList<ParamStore::Row> rows{{"DATE", "DT1", 1, "Jan 01, 2027", "", "R"},
                                      {"DATE", "DT2", 0, "Jan 31, 2027", "", "R"},
                                      {"DATE", "CONDN", 0, "'Jan 01, 2027' AND 'Jan 31, 2027'", "BETWEEN", "R"}};
    ParamStore::replace(rep, 98, "O'Due", rows);
    ParamStore::replace(rep, 98, "Party", {{"TEXT", "LST", 4, "Z'x", "=", "R"}, {"TEXT", "LST", 0, "A", "=", "R"}});
    // Reduces a row to control, key, value and condition, so that a difference shows up as
    // readable text.
    auto flat = [](const QList<ParamStore::Row>& l) {
        QStringList t;
        for (const auto& r : l) t << r.CtlName + '|' + QString::number(r.CtlKey) + '|' + r.ParamVal + '|' + r.Condition;
        return t;
    };
    QCOMPARE(flat(ParamStore::read(rep, 98, "O'Due")),
             (QStringList{"DT1|1|Jan 01, 2027|", "DT2|0|Jan 31, 2027|",
                          "CONDN|0|'Jan 01, 2027' AND 'Jan 31, 2027'|BETWEEN"}));
    QCOMPARE(flat(ParamStore::read(rep, 98, "O'Due", true)), (QStringList{"DT1|1|Jan 01, 2027|", "DT2|0|Jan 31, 2027|"}));
    QCOMPARE(flat(ParamStore::read(rep, 98, "Party")), (QStringList{"LST|4|Z'x|=", "LST|0|A|="}));
    // A write refused half-way keeps the rows the parameter had.
    rep.exec("CREATE TEMP TRIGGER refuse_boom BEFORE INSERT ON CHKLST WHEN NEW.ParamVal = 'boom' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    bool failed = false;
    try {
        // Row B is accepted before "boom" is refused. The old rows come back only if the delete
        // and the first insert are undone together with the failed one.
        ParamStore::replace(rep, 98, "Party", {{"TEXT", "LST", 1, "B", "=", "R"}, {"TEXT", "LST", 2, "boom", "=", "R"}});
    } catch (const std::exception&) {
        failed = true;
    }
    // Dropped before the checks, because a failed check returns from the test and would leave the
    // trigger in place for the tests that follow.
    rep.exec("DROP TRIGGER refuse_boom");
    QVERIFY(failed);
    QCOMPARE(flat(ParamStore::read(rep, 98, "Party")), (QStringList{"LST|4|Z'x|=", "LST|0|A|="}));
    // An empty list removes the parameter's rows and writes nothing in their place.
    ParamStore::replace(rep, 98, "Party", {});
    QVERIFY(ParamStore::read(rep, 98, "Party").isEmpty());
}

namespace {
// A parameter's stored rows: CtlName|CtlKey|ParamVal|Condition|DataType|ParamType.
QStringList stored(qint32 id, const QString& name)
{
    QStringList t;
    for (const ParamStore::Row& r : ParamStore::read(cnReports(), id, name))
        t << QStringList{r.CtlName, QString::number(r.CtlKey), r.ParamVal, r.Condition, r.DataType, r.ParamType}.join('|');
    return t;
}
// Lists the ticked rows as "row:text", such as "5:Zed", so that both the place and the value are
// compared.
QStringList ticked(const CheckList& l)
{
    QStringList t;
    for (int r = 0; r < l.QtyRows(); ++r)
        if (l.value(1, r).toBool()) t << QString::number(r) + ':' + l.value(2, r).toString();
    return t;
}
// The automatic update is switched off before the date is set, so that it does not replace the
// test's date. Both settings stay after the test, so a test that depends on the working date calls
// this itself.
void workOn(const QDate& d)
{
    rs().opt.op_var_AutoDateUpdate = false;
    rs().setWorkDate(d);
}
}  // namespace

// The number in the second field is the position of the chosen entry in its list: 1 for This
// Month, 5 for To Date, 7 for Between. The DT2 and CONDN rows carry 0.
void TstRptParams::panelWrites_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("n1");
    QTest::addColumn<QString>("n2");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("To Date") << "Due" << "To Date" << "" << ""
                             << QStringList{"DT1|5|Dec 01, 2026||DATE|R", "DT1|5|Dec 01, 2026|<=|DATE|R"};
    QTest::newRow("This Month") << "Due" << "This Month" << "" << ""
                                << QStringList{"DT1|1|Jan 01, 2027||DATE|R", "DT2|0|Jan 31, 2027||DATE|R",
                                               "CONDN|0|'Jan 01, 2027' AND 'Jan 31, 2027'|BETWEEN|DATE|R"};
    QTest::newRow("date Any") << "Due" << "Any" << "" << "" << QStringList{};
    QTest::newRow("Between 5 and 10") << "Qty" << "Between" << "5" << "10"
                                      << QStringList{"IN2|7|10|<|INT|R", "IN1|7|5|>|INT|R"};
    // Only the leading digits count, so "12abc" is stored as 12. The second number is ignored
    // because this comparison takes one.
    QTest::newRow("Greater than, text after the number") << "Qty" << "Greater than" << "12abc" << "99"
                                                          << QStringList{"IN1|3|12|>|INT|R"};
    QTest::newRow("no number reads 0") << "Qty" << "Not Equal to" << "abc" << "" << QStringList{"IN1|2|0|<>|INT|R"};
    QTest::newRow("integer Any") << "Qty" << "Any" << "5" << "10" << QStringList{};
}

void TstRptParams::panelWrites()
{
    // Under a German locale the stored month names stay English.
    QFETCH(QString, tab);
    QFETCH(QString, entry);
    QFETCH(QString, n1);
    QFETCH(QString, n2);
    workOn(QDate(2027, 1, 15));
    // A default QLocale takes over the present default, which is put back after the dialog has
    // closed.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QStringList rows, afterPrint;
    QString caption;
    run(dlgRptParams::args(20, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        d.TabStrip->setCurrentIndex(d.tabIndex(tab));
        if (tab == "Due") {
            // The row is looked up by the entry's text, which ties the test to the order of
            // DatePresets::entries().
            d.lstDate->setCurrentRow(DatePresets::entries().indexOf(entry));
            caption = d.lblDate->text();
        } else {
            d.lstInt->setCurrentRow(d.lstInt->count() - 1);  // a comparison first: "Any" must still hide
            d.txtInt1->setText(n1);
            d.txtInt2->setText(n2);
            for (int i = 0; i < d.lstInt->count(); ++i)
                if (d.lstInt->item(i)->text() == entry) d.lstInt->setCurrentRow(i);
            caption = d.lblInt->text();
        }
        // Leaving the tab is what stores its rows, so they are read only after the switch to
        // Print.
        d.TabStrip->setCurrentIndex(0);
        rows = stored(20, tab);
        // Leaving "Print" stores nothing; the General value cleared goes.
        d.TabStrip->setCurrentIndex(d.tabIndex("General"));
        d.IG->setTextMatrix(1, 2, "R-1");
        d.TabStrip->setCurrentIndex(0);
        afterPrint << stored(20, "Ref");
        d.TabStrip->setCurrentIndex(d.tabIndex("General"));
        d.IG->setTextMatrix(1, 2, "");
        d.TabStrip->setCurrentIndex(0);
        afterPrint << stored(20, "Ref") << stored(20, tab);
        // Both parameter panels must be hidden and the Print panel shown, which gives the sum 0
        // and then 1.
        afterPrint << QString::number(d.FrDate->isVisible() + d.FrINT->isVisible()) << QString::number(d.FrPrint->isVisible());
        d.cmdCancel->click();
    });
    QLocale::setDefault(before);
    QTEST(rows, "rows");
    const QString expCaption = tab == "Due" ? "Due Date" + DatePresets::range(entry, QDate(2027, 1, 15))->caption
                                            : "Qty is " + entry;
    QCOMPARE(caption, expCaption);
    // The cleared Ref adds nothing between its first row and those of the tab. The tab's own rows
    // must have survived the visits to General unchanged.
    const QStringList expAfter = QStringList{"IG|0|R-1|=|TEXT|P"} + rows + QStringList{"0", "1"};
    QCOMPARE(afterPrint, expAfter);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join('|')));
}

void TstRptParams::returnToPanels()
{
    // The stored rows win over what the preset computes again after the
    // working month changed; each visit starts from "Any" and "0".
    workOn(QDate(2027, 1, 15));
    QStringList seen;
    run(dlgRptParams::args(20, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        d.TabStrip->setCurrentIndex(d.tabIndex("Due"));
        d.lstDate->setCurrentRow(1);
        d.TabStrip->setCurrentIndex(d.tabIndex("Qty"));
        d.lstInt->setCurrentRow(7);
        d.txtInt1->setText("5");
        d.txtInt2->setText("10");
        d.TabStrip->setCurrentIndex(d.tabIndex("Due"));
        // The date moves to March while the Due tab is open. Computed again, This Month would be 1
        // to 31 March, but the January dates chosen earlier are expected on return.
        workOn(QDate(2027, 3, 10));
        d.TabStrip->setCurrentIndex(0);
        d.TabStrip->setCurrentIndex(d.tabIndex("Due"));
        seen << d.lstDate->currentItem()->text() << d.txtDate1->date().toString(Qt::ISODate)
             << d.txtDate2->date().toString(Qt::ISODate) << QString::number(d.FrDate->isVisible());
        d.TabStrip->setCurrentIndex(d.tabIndex("Qty"));
        seen << d.lstInt->currentItem()->text() << d.txtInt1->text() << d.txtInt2->text()
             << QString::number(d.txtInt2->isVisible()) << QString::number(d.FrDate->isVisible());
        // A tab never stored shows "Any" and zeros.
        cnReports().exec("DELETE FROM CHKLST WHERE RptID = 20 AND ParamName = 'Qty'");
        d.TabStrip->setCurrentIndex(0);
        // Leaving Qty has just stored its rows again, so they have to be deleted after the switch
        // for the tab to count as never stored.
        cnReports().exec("DELETE FROM CHKLST WHERE RptID = 20 AND ParamName = 'Qty'");
        d.TabStrip->setCurrentIndex(d.tabIndex("Qty"));
        seen << d.lstInt->currentItem()->text() << d.txtInt1->text() << QString::number(d.txtInt1->isVisible());
        d.cmdCancel->click();
    });
    QCOMPARE(seen, (QStringList{"This Month", "2027-01-01", "2027-01-31", "1", "Between", "5", "10", "1", "0", "Any",
                                "0", "0"}));
}

// Bravo is in the query twice, in rows 0 and 4, which makes it possible to see which of the two
// gets the tick back.
void TstRptParams::listRoundTrip()
{
    // Ticks come back by their text even when the query lists them
    // elsewhere; a value listed twice is ticked on its first row only.
    QStringList first, back, rows;
    const bool closed = run(dlgRptParams::args(20, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        d.TabStrip->setCurrentIndex(d.tabIndex("Party"));
        first << QString::number(d.lstVals->QtyRows()) << QString::number(d.TabStrip->isEnabled());
        d.lstVals->setValue(1, 0, 1);  // Bravo
        d.lstVals->setValue(1, 2, 1);  // O'Neil
        d.lstVals->setValue(1, 5, 1);  // Zed
        d.TabStrip->setCurrentIndex(0);
        rows = stored(20, "Party");
        // TabTags holds the query of a tab under its key. Replacing it makes the next visit fill
        // the list in another order, with one value gone.
        d.TabTags["Party"] = "SELECT 'Zed' AS TVVal UNION ALL SELECT 'Bravo' UNION ALL SELECT 'Abel' UNION ALL "
                             "SELECT 'Bravo' UNION ALL SELECT 'O''Neil'";
        d.TabStrip->setCurrentIndex(d.tabIndex("Party"));
        back = ticked(*d.lstVals);
        // Nothing ticked: no row, and the required parameter is blank.
        d.cmdClrAll->click();
        d.TabStrip->setCurrentIndex(0);
        first << QString::number(stored(20, "Party").size());
        d.TabStrip->setCurrentIndex(d.tabIndex("Party"));
        // OK is pressed on the Party tab after its ticks were cleared and the empty choice was
        // stored, so the earlier ticks must not satisfy the required parameter.
        d.cmdOK->click();
    });
    QCOMPARE(first, (QStringList{"6", "1", "0"}));
    // The key is the row each value had in the first list: 0, 2 and 5. The changed list puts the
    // same values in rows 1, 4 and 0, so a restore by key would tick the wrong ones.
    QCOMPARE(rows, (QStringList{"LST|0|Bravo|=|TEXT|R", "LST|2|O'Neil|=|TEXT|R", "LST|5|Zed|=|TEXT|R"}));
    QCOMPARE(back, (QStringList{"0:Zed", "1:Bravo", "4:O'Neil"}));
    QCOMPARE(env_->sink().texts(), QStringList{"Party can not be blank."});
    QVERIFY(!closed);
}

// The list runs Bravo, alpha, O'Neil, Abel, Bravo, Zed. Case does not matter, and a text longer
// than the value it starts with finds nothing.
void TstRptParams::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");  // -1: none selected
    QTest::newRow("empty matches row 0") << "" << 0;
    QTest::newRow("ab in any case") << "ab" << 3;
    QTest::newRow("AL on row 1") << "AL" << 1;
    QTest::newRow("longer than the value") << "Zedd" << -1;
    QTest::newRow("apostrophe") << "o'n" << 2;
}

void TstRptParams::find()
{
    QFETCH(QString, text);
    // Starts at a number that no data row expects, so the test fails if the script never ran.
    int row = -2;
    QStringList ticks;
    run(dlgRptParams::args(20, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        d.TabStrip->setCurrentIndex(d.tabIndex("Party"));
        d.lstVals->setValue(1, 5, 1);
        // QLineEdit signals a change only when the text differs, so another text is set first to
        // make the next one count as a change.
        d.txtFind->setText("x");
        d.txtFind->setText(text);
        if (text.isEmpty()) d.txtFind_Change();
        const QModelIndexList sel = d.lstVals->selectionModel()->selectedRows();
        row = sel.isEmpty() ? -1 : sel.first().row();
        if (row >= 0) QCOMPARE(d.lstVals->currentIndex().column(), 1);
        ticks = ticked(*d.lstVals);
        d.cmdCancel->click();
    });
    QTEST(row, "row");
    // The search moves the selection and must leave the ticks alone, so Zed is still the one
    // ticked value.
    QCOMPARE(ticks, QStringList{"5:Zed"});
}

// First a query that cannot run: the list stays empty, the tab strip must be usable again, and the
// next tab opens as usual.
void TstRptParams::failingListQuery()
{
    QStringList seen;
    run(dlgRptParams::args(20, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        d.TabTags["Party"] = "SELECT TVVal FROM NoSuchTable";
        d.TabStrip->setCurrentIndex(d.tabIndex("Party"));
        seen << QString::number(d.TabStrip->isEnabled()) << QString::number(d.lstVals->QtyRows());
        d.TabStrip->setCurrentIndex(d.tabIndex("Qty"));
        seen << QString::number(d.FrINT->isVisible()) << d.lstInt->currentItem()->text();
        d.cmdCancel->click();
    });
    QCOMPARE(seen, (QStringList{"1", "0", "1", "Any"}));
    QCOMPARE(env_->sink().boxes.size(), 1);
    // A store refused on leaving a tab: reported, the earlier ticks kept,
    // and the tab changes.
    cnReports().exec("CREATE TEMP TRIGGER refuse_boom BEFORE INSERT ON CHKLST WHEN NEW.ParamVal = 'boom' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QStringList after;
    run(dlgRptParams::args(20, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        d.TabStrip->setCurrentIndex(d.tabIndex("Party"));
        d.lstVals->setValue(1, 1, 1);
        d.TabStrip->setCurrentIndex(0);
        d.TabTags["Party"] = "SELECT 'alpha' AS TVVal UNION ALL SELECT 'boom'";
        d.TabStrip->setCurrentIndex(d.tabIndex("Party"));
        // The row for alpha is ticked again from the store, so leaving the tab now writes two
        // values, of which the second is refused.
        d.lstVals->setValue(1, 1, 1);
        d.TabStrip->setCurrentIndex(0);
        after << d.tabKey(d.TabStrip->currentIndex()) << stored(20, "Party");
        d.cmdCancel->click();
    });
    cnReports().exec("DROP TRIGGER refuse_boom");
    // The key tells the rows apart. alpha was in row 1 when first stored and is in row 0 of the
    // new list, so LST|1 proves that the old row was kept and not written anew.
    QCOMPARE(after, (QStringList{"Print", "LST|1|alpha|=|TEXT|R"}));
    // The sink is not cleared between the two runs, so this counts one message from each.
    QCOMPARE(env_->sink().boxes.size(), 2);
    QVERIFY2(env_->sink().boxes[0].text.contains("NoSuchTable", Qt::CaseInsensitive) ||
                 env_->sink().boxes[0].text.contains("nosuchtable", Qt::CaseInsensitive),
             qPrintable(env_->sink().boxes[0].text));
}

void TstRptParams::okUsesStoredChoices()
{
    // OK stores the open tab too; the selection is made from the rows,
    // their dates read back under a German locale.
    workOn(QDate(2027, 1, 15));
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool closed = run(dlgRptParams::args(20, 0, "", "grid", "", "", ""), [&](dlgRptParams& d) {
        d.TabStrip->setCurrentIndex(d.tabIndex("Party"));
        d.lstVals->setValue(1, 2, 1);
        d.TabStrip->setCurrentIndex(d.tabIndex("Qty"));
        d.lstInt->setCurrentRow(7);
        d.txtInt1->setText("5");
        d.txtInt2->setText("10");
        d.TabStrip->setCurrentIndex(d.tabIndex("Due"));
        d.lstDate->setCurrentRow(1);
        // Due is still open here and has not been stored by a tab change, while Party and Qty were
        // stored when they were left.
        d.cmdOK->click();
    });
    QLocale::setDefault(before);
    QVERIFY(closed);
    QCOMPARE(calls_.size(), 1);
    // The date term comes first although its tab was filled last. The double blanks after AND
    // belong to the terms for Party and Qty, which begin with a blank of their own.
    QCOMPARE(calls_[0].record, "{Due} BETWEEN " + lit(2027, 1, 1) + " AND " + lit(2027, 1, 31) +
                                   " AND  Party IN('O''Neil') AND  (Qty<10 AND Qty>5)");
}

// Supplies main(). The .moc file is included after it because the Q_OBJECT class is defined in a
// source file, not in a header.
QTEST_MAIN(TstRptParams)
#include "tst_rptparams.moc"
