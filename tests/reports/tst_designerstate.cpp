/*
 * Exercises a report designer window through its public widgets and its drawing surface, and
 * compares the state the window shows with literal expectations. A test usually calls openReport,
 * which stores report 5 and hands back a window owned by the shared year_ fixture, then selects,
 * drops, emits or clicks on w->ard and reads the tool bars, boxes or property list. The menu hook
 * set in init collects menu names in menus_, so a context menu is checked without a popup. Helpers
 * in the unnamed namespace build the report and treat actions and combo boxes alike. year_ is
 * started once, reset before a test and closed after it, so no test may rely on what an earlier
 * one left.
 */
#include "CommandState.h"
#include "DesignerCommands.h"
#include "DesignerWindow.h"
#include "FontSubstitutions.h"
#include "FormKit.h"
#include "SurfaceWindow.h"
#include "frmARShowError.h"
#include "model/LayoutFile.h"
#include "widgets/PropertyList.h"
#include "widgets/ReportViewer.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidgetAction>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports::designer;

// The designer window's command state, driven headless over a stored
// report opened as the catalogue's Edit opens it: a field dropped from the
// field list, the property list, the buttons, menu entries and boxes
// following the surface's status changes, the context menus, the viewer's
// page box, zoom box and page modes, and the error report window.
class TstDesignerState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls these four itself: the first two once around the whole run, init and cleanup
    // around each test function and each row of a data table.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void tablesAgree();
    void pageBoxReadings_data();
    void pageBoxReadings();
    void bands();
    void drop_data();
    void drop();
    void dropsThatAddNothing();
    void selection_data();
    void selection();
    void drawnControl();
    void statusChange_data();
    void statusChange();
    void fontStatus();
    void contextMenus_data();
    void contextMenus();
    void contextMenusInPreview();
    void surfaceErrors();
    void viewer();
    void zoom_data();
    void zoom();
    void pageMode();
    void pageBox_data();
    void pageBox();
    void formatBoxes();
    void errorWindow();

private:
    frmRptDesignerAR* openReport();
    // Shared by all tests, which makes the reset in init and the closing in cleanup the only
    // separation between them.
    test::DesignerWindowYear year_;
    // Object names of the menus the hook was handed since init, in the order they came.
    QStringList menus_;
};

namespace {

// The INSERT in storeReport5 writes this 5 out by hand, so the two have to change together.
constexpr qint32 Report5 = 5;

// Report 5: a group around "Detail" with a label (Arial 10, "Heading1"), a
// field, a shape and a sub-report in it; its query offers "Amount" under
// "Sales".
void storeReport5()
{
    auto r = rk::Report::newBlank();
    // Putting the header at Detail's index pushes Detail down by one, so the footer's index has to
    // be looked up after this call. With Detail at 1, the header takes 1, Detail becomes 2 and the
    // footer goes in at 3.
    r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), rk::GroupHeader).set(u"Height", 720);
    r->addSection(u"GroupFooter1"_qs, r->sectionIndex(u"Detail") + 1, rk::GroupFooter).set(u"Height", 720);
    rk::Section& d = r->section(u"Detail");
    d.set(u"Height", 2880);
    test::placeControl(d, rk::Kind::Label, u"lblParty"_qs, 360, 180).set(u"ClassName", u"Heading1"_qs);
    test::placeControl(d, rk::Kind::Field, u"txtTotal"_qs, 2160, 720);
    test::placeControl(d, rk::Kind::Shape, u"shpBox"_qs, 4320, 180);
    rk::Control& sub = test::placeControl(d, rk::Kind::SubReport, u"subLines"_qs, 360, 1440);
    // Ends the sub-report at 360 + 4000 = 4360, short of the 5760 where contextMenus places its
    // frame, so a click there can't hit both.
    sub.set(u"Width", 4000);
    // The report is moved away here; r, d and sub must not be used below this line.
    test::storeLayout(Report5, std::move(r), u"R"_qs, u"Sales Five"_qs);
    // The column is called amt and its caption Amount. As the two differ, drop can tell that the
    // caption is what ends up in the new field's DataField.
    cnCompany().exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, FldGroup, TableName, FLDName, FLDCaption, "
                                    "IsVisible) VALUES (5, 1, 'Sales', 'T', 'amt', 'Amount', 1)"));
}

// Searches the whole tree, not just its top level, and takes the first exact match. The result is
// null when nothing matches, so a caller that goes on to use the item depends on the text being
// there.
QTreeWidgetItem* node(QTreeWidget* tv, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tv->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The window's entries, buttons and boxes, each with its name (not the
// slots that hold boxes, nor the hidden menu, whose entry is never on).
QList<QObject*> stateHolders(frmRptDesignerAR* w)
{
    // The name filter leaves out separators and other unnamed actions, because the tests report a
    // holder by its object name.
    QList<QObject*> out;
    for (QAction* a : w->findChildren<QAction*>())
        if (!a->objectName().isEmpty() && a->isVisible() && !qobject_cast<QWidgetAction*>(a)) out << a;
    for (QComboBox* c : {w->cboFoStyle, w->cboFoFontName, w->cboFoFontSize, w->cboViewZoom}) out << c;
    return out;
}

// Whatever is not an action is taken to be a widget without a check. That holds for the lists
// stateHolders builds, which contain nothing but actions and combo boxes.
bool enabledOf(QObject* o)
{
    if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled();
    return static_cast<QWidget*>(o)->isEnabled();
}

// Counterpart of enabledOf with the same precondition on the object.
void setEnabledOf(QObject* o, bool on)
{
    if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(on);
    else static_cast<QWidget*>(o)->setEnabled(on);
}

// Order is style, font name, size; the expected lists in fontStatus and formatBoxes are written in
// that order.
QStringList boxes(frmRptDesignerAR* w)
{
    return {w->cboFoStyle->currentText(), w->cboFoFontName->currentText(), w->cboFoFontSize->currentText()};
}

}  // namespace

void TstDesignerState::initTestCase()
{
    // Runs before a window or font box is created. errorWindow later expects Courier New to
    // resolve to a fixed-pitch face.
    reports::installFontSubstitutions();
    // A failure here makes Qt Test skip all the test functions, so none of them runs on a fixture
    // that did not start.
    QVERIFY(year_.start());
}

void TstDesignerState::cleanupTestCase()
{
    year_.stop();
}

void TstDesignerState::init()
{
    year_.reset();
    menus_.clear();
    // The hook is static, shared by all designer windows, and its lambda holds this. It only notes
    // the name, so no menu waits for a click that would never come in a headless run.
    frmRptDesignerAR::setMenuRunner([this](QMenu* m) { menus_ << m->objectName(); });
}

void TstDesignerState::cleanup()
{
    // The window goes first, while the hook it may call is still in place.
    year_.closeDesigner();
    // An empty function takes the lambda out again, so no pointer to this test object stays behind
    // in the static hook.
    frmRptDesignerAR::setMenuRunner({});
}

frmRptDesignerAR* TstDesignerState::openReport()
{
    // The layout and its query row have to be stored before the window is opened on them.
    storeReport5();
    // The caller only borrows the pointer, since year_ closes the window in cleanup. The tests
    // check it for null before using it.
    return year_.openShown(u"2-5"_qs);
}

// Every entry and button a rule names is one the window has.
void TstDesignerState::tablesAgree()
{
    // A rule without an entry or a button holds an empty string, which the test of the first
    // character detects. The pointers themselves must therefore never be null.
    for (const StatusRule& r : statusRules()) {
        if (*r.menuEntry) QVERIFY2(menuEntry(QLatin1StringView(r.menuEntry)), r.menuEntry);
        if (*r.button) QVERIFY2(toolButton(QString::fromLatin1(r.button)), r.button);
    }
    // A context rule has no such empty case: its entry must exist.
    for (const ContextRule& r : contextRules()) QVERIFY2(menuEntry(QLatin1StringView(r.entry)), r.entry);
    // Codes that must have no rule. Three of them, 10, 29 and 42, come back in statusChange, where
    // telling them must change nothing.
    for (int code : {10, 11, 12, 15, 21, 29, 33, 38, 42, 3, 59}) QVERIFY(!statusRule(code));
}

void TstDesignerState::pageBoxReadings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");  // -1: none
    // Pages are typed from 1 and indexed from 0, and the part from the slash on is dropped: 3/12
    // is page 3, index 2.
    QTest::newRow("the box's own text") << "3/12" << 2;
    QTest::newRow("a blank first") << " 4" << 3;
    // These two rows also fix the order of the steps, one taken off first and rounding after.
    // Rounding first would turn 2.5 into 2 and give index 1, and 3.5 into 4 and give index 3.
    QTest::newRow("half to even, down") << "2.5" << 2;   // 1.5 -> 2
    QTest::newRow("half to even, up") << "3.5" << 2;     // 2.5 -> 2
    QTest::newRow("an exponent") << "1e1" << 9;
    QTest::newRow("the first") << "1" << 0;
    QTest::newRow("the last") << "12" << 11;
    QTest::newRow("zero") << "0" << -1;
    QTest::newRow("negative") << "-2" << -1;
    QTest::newRow("past the end") << "13" << -1;
    QTest::newRow("no number") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TstDesignerState::pageBoxReadings()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    // The reading is an optional, and value_or maps its empty state to the table's -1. With 12
    // pages the valid indexes run from 0 to 11.
    QCOMPARE(pageIndexFromBox(text, 12).value_or(-1), index);
}

// The bands as the window builds them: keys in order, tips, the toolbox
// group with "Select" down, frames and OLE objects not offered, the tags.
void TstDesignerState::bands()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    // Flattens a tool bar to one string, with a dash for a separator, so a moved, added or lost
    // button shows up in a single comparison.
    const auto keys = [](QToolBar* bar) {
        QStringList out;
        for (QAction* a : bar->actions()) out << (a->isSeparator() ? u"-"_qs : a->objectName());
        return out.join(u' ');
    };
    QCOMPARE(keys(w->tbStandard), u"tFNewReport tFNewReportWizard tFAccessImport - tFOpen tFSave tFSaveAs - tFPrintSetup "
                                  "tFPrint - tEUndo tECut tECopy tEPaste tEDelete - tEReorderGroups"_qs);
    QCOMPARE(keys(w->tbFormat), u"tfoFont - tFoBold tFoItalic tFoUnderline tFoFontDialog - tFoAlignLeft tFoAlignCenter "
                                "tFoAlignRight - tFoBullets tFoOutdent tFoIndent - tFoBackColor tFoForeColor "
                                "tFoLineColor tFoLineStyle tFoBorder"_qs);
    // The two blanks before tvuFind are meant: an action without an object name sits there and
    // adds an empty string to the join. Closing them up would break the comparison.
    QCOMPARE(keys(w->tbViewer), u"tvuOpen tvuSave tvuExport - tvuPrint - tvuTOC tvuRuler -  tvuFind tvuCopyPage - "
                                "tvuSinglePage tvuMultiPage tvuZoomIn tvuZoom tvuZoomOut - tvuPageFirst tvuPageUp "
                                "tvuPageNumber tvuPageDown tvuPageLast - tvuBack tvuForward - tvuOptions"_qs);
    QCOMPARE(w->button(u"tbxSubreport"_qs)->toolTip(), u"Charge Structure"_qs);
    QCOMPARE(w->button(u"tFoSWidths"_qs)->toolTip(), u"Size to Same Width"_qs);
    QCOMPARE(w->toolboxGroup->actions().size(), 13);
    QVERIFY(w->toolboxGroup->isExclusive());
    // Compares pointers, so the checked action has to be the very object that button finds by
    // name.
    QCOMPARE(w->toolboxGroup->checkedAction(), w->button(u"tbxSelect"_qs));
    // Only the buttons are off. A report can still contain a frame, as the one contextMenus
    // places.
    QVERIFY(!w->button(u"tbxFrame"_qs)->isEnabled() && !w->button(u"tbxOLE"_qs)->isEnabled());
    QCOMPARE(w->button(u"tFoUnderline"_qs)->data().toInt(), 58);
    // toInt would give 0 for a button without a tag as well, so the absence is tested with
    // isValid.
    QVERIFY(!w->button(u"tFoBackColor"_qs)->data().isValid());
    QCOMPARE(w->txtViewPageNumber->text(), u"1"_qs);
    QCOMPARE(w->cboFoFontName->parentWidget(), w->cboFoStyle->parentWidget());
    // A button without a tip shows none.
    QWidget* groups = w->tbStandard->widgetForAction(w->button(u"tEReorderGroups"_qs));
    // The help event is sent straight to the button's widget, which avoids waiting for a hover
    // delay.
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), groups->mapToGlobal(QPoint(2, 2)));
    QVERIFY(QCoreApplication::sendEvent(groups, &tip));
    QCOMPARE(w->mnuCSubReport->title(), u"&SubReport"_qs);
    QCOMPARE(w->mnuCSubReport->parent(), w->mnuContext);
}

void TstDesignerState::drop_data()
{
    // The same offsets are expected in both rows, which shows that Top is measured from the
    // section dropped on and not from the top of the report.
    QTest::addColumn<QString>("section");
    QTest::newRow("Detail") << "Detail";
    QTest::newRow("GroupFooter1, below it") << "GroupFooter1";
}

// The field list's "Amount" dropped at 1440, 300 of a section: a field
// bound to it there, one undo step.
void TstDesignerState::drop()
{
    QFETCH(QString, section);
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    QTreeWidgetItem* amount = node(w->tv, u"Amount"_qs);
    QVERIFY(amount);
    // The drop itself passes only a source name and a point. Which field is meant comes from the
    // tree's current item, so this has to be set first.
    w->tv->setCurrentItem(amount);
    rk::Section& s = w->ard->report().section(section);
    // Doubles as the index of the new control, because a drop appends to the section.
    const int before = s.count();
    // Shown by hand, as it would be in the middle of a drag; the check further down then proves
    // that the drop hides it.
    w->lblDrag->show();
    surfacetest::dropAt(w->ard->view()->viewport(), w->ard->viewportPoint(s, {1440, 300}), u"lblDrag"_qs);
    QCOMPARE(s.count(), before + 1);
    const rk::Control& f = s.item(before);
    QCOMPARE(f.typeName(), u"Field"_qs);
    QCOMPARE(f.name(), u"Amount"_qs);
    QCOMPARE(f.get(u"Text").toString(), u"Amount"_qs);
    QCOMPARE(f.get(u"DataField").toString(), u"Amount"_qs);
    // The point went to viewport pixels and back, so equality here also means that the conversion
    // lost nothing.
    QCOMPARE(f.get(u"Left").toDouble(), 1440.);
    QCOMPARE(f.get(u"Top").toDouble(), 300.);
    QCOMPARE(f.get(u"Height").toDouble(), 285.);
    QVERIFY(!w->lblDrag->isVisible());
    QVERIFY(w->ard->changed());
    // Lets work queued by the drop finish before the next action.
    QCoreApplication::processEvents();
    // A single call has to take the whole drop back, control and properties together.
    w->ard->execute(7);
    // The section is looked up again by name, so the check does not depend on s or f outliving the
    // undo.
    QCOMPARE(w->ard->report().section(section).count(), before);
    // The sink collects message boxes; an empty list means that the user was told nothing.
    QVERIFY(year_.env->sink().boxes.isEmpty());
}

// Twice: the second keeps the kit's name and is bound alike. Outside the
// sections, a group node, another source: nothing.
void TstDesignerState::dropsThatAddNothing()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    QWidget* vp = w->ard->view()->viewport();
    rk::Section& d = w->ard->report().section(u"Detail");
    const QPoint at = w->ard->viewportPoint(d, {1440, 300});
    w->tv->setCurrentItem(node(w->tv, u"Amount"_qs));
    surfacetest::dropAt(vp, at, u"lblDrag"_qs);
    surfacetest::dropAt(vp, at, u"lblDrag"_qs);
    // Taken after the two drops that do add a field. It is the baseline for the three below, which
    // must leave it as it is.
    const int count = d.count();
    const rk::Control& second = d.item(count - 1);
    // The first drop took the name Amount, so the second field needs another one, while its
    // DataField and Text stay Amount.
    QVERIFY(second.name() != u"Amount" && !second.name().isEmpty());
    QCOMPARE(second.get(u"DataField").toString(), u"Amount"_qs);
    QCOMPARE(second.get(u"Text").toString(), u"Amount"_qs);

    const double width = w->ard->report().get(u"PrintWidth").toDouble();
    // The section is as wide as PrintWidth, so 300 beyond it lies on the surface but in no
    // section.
    surfacetest::dropAt(vp, w->ard->viewportPoint(d, {width + 300, 100}), u"lblDrag"_qs);
    w->tv->setCurrentItem(node(w->tv, u"Sales"_qs));
    // Confirms that the current item really is the group's node before the drop that must be
    // refused.
    QVERIFY(w->tv->currentItem()->font(0).bold());
    surfacetest::dropAt(vp, at, u"lblDrag"_qs);
    // Amount is made current again so that the last drop differs from a good one in its source
    // name alone.
    w->tv->setCurrentItem(node(w->tv, u"Amount"_qs));
    surfacetest::dropAt(vp, at, u"tv"_qs);
    QCOMPARE(d.count(), count);
    QVERIFY(year_.env->sink().boxes.isEmpty());
}

void TstDesignerState::selection_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("the report") << "report";
    QTest::newRow("nothing") << "nothing";
    QTest::newRow("three controls") << "three";
    QTest::newRow("a section") << "section";
}

// The property list follows the selection; the report's UserData is never
// shown; the current section is the selection's.
void TstDesignerState::selection()
{
    QFETCH(QString, what);
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    rk::Report& r = w->ard->report();
    rk::Section& d = r.section(u"Detail");
    QList<rk::LayoutObject*> chosen;
    // The case of nothing has no branch and keeps the empty list. The three controls are given in
    // another order than they were created in, so the comparison below also proves that the
    // selection's order is kept.
    if (what == u"report") chosen = {&r};
    else if (what == u"three") chosen = {d.find(u"shpBox"), d.find(u"lblParty"), d.find(u"txtTotal")};
    else if (what == u"section") chosen = {&r.section(u"GroupHeader1")};
    // Selecting the label first makes the next call a real change in every row, the empty one
    // included.
    w->ard->setSelection({d.find(u"lblParty")});
    w->ard->setSelection(chosen);
    QCOMPARE(w->plist->objects(), chosen);
    if (what == u"nothing") QVERIFY(w->plist->rows().isEmpty());
    else QVERIFY(!w->plist->rows().isEmpty());
    QCOMPARE(w->plist->rows().contains(u"UserData"_qs), false);
    // Controls lead to the section they stand in and a section to itself. The report and an empty
    // selection leave no current section.
    rk::Section* current = what == u"three" ? &d : what == u"section" ? &r.section(u"GroupHeader1") : nullptr;
    QCOMPARE(w->mCurrentSection, current);
}

// A control drawn with the toolbox: the list shows it alone, "Select" is
// down and the surface draws no more of that kind.
void TstDesignerState::drawnControl()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    w->button(u"tbxLabel"_qs)->setChecked(true);
    // setChecked does not emit triggered as a click would, so the class to draw is handed to the
    // surface directly.
    w->ard->setPendingClass(u"DDActiveReports2.Label"_qs);
    rk::Section& gh = w->ard->report().section(u"GroupHeader1");
    // Both corners lie inside the header, which is 720 high, and storeReport5 left it empty, so
    // the drawn label is item 0.
    surfacetest::drag(w->ard->view()->viewport(), w->ard->viewportPoint(gh, {360, 90}), w->ard->viewportPoint(gh, {2880, 450}));
    QCOMPARE(gh.count(), 1);
    QCOMPARE(w->plist->objects(), QList<rk::LayoutObject*>{&gh.item(0)});
    QVERIFY(w->button(u"tbxSelect"_qs)->isChecked() && !w->button(u"tbxLabel"_qs)->isChecked());
    QCOMPARE(w->ard->pendingClass(), QString());
}

void TstDesignerState::statusChange_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("select");  // "two": a label and a field; "header": GroupHeader1
    // Names are listed in sorted order, because the test sorts what it found before comparing.
    QTest::addColumn<QStringList>("touched");
    QTest::newRow("4 cut") << 4 << "two" << QStringList{"miECut", "tECut"};
    QTest::newRow("9 delete section") << 9 << "header" << QStringList{"miEDeleteSection"};
    QTest::newRow("13 reorder groups") << 13 << "two" << QStringList{"miEReorderGroups"};
    QTest::newRow("14 merge field") << 14 << "two" << QStringList{"miCReMergeField"};
    QTest::newRow("22 align lefts") << 22 << "two" << QStringList{"miFoALefts", "tFoALefts"};
    QTest::newRow("30 same width") << 30 << "two" << QStringList{"tFoSWidths"};
    QTest::newRow("43 font name") << 43 << "two" << QStringList{"cboFoFontName", "cboFoStyle", "tFoFontDialog"};
    QTest::newRow("44 font size") << 44 << "two" << QStringList{"cboFoFontSize"};
    QTest::newRow("45 bold") << 45 << "two" << QStringList{"tFoBold"};
    QTest::newRow("29 ignored") << 29 << "two" << QStringList{};
    QTest::newRow("42 ignored") << 42 << "two" << QStringList{};
    QTest::newRow("10 ignored") << 10 << "header" << QStringList{};
}

// The surface tells one action's status: its entry and its button follow,
// nothing else. Each holder starts opposite to the status, so whatever
// was set shows (the size box follows the font button, which holds it).
void TstDesignerState::statusChange()
{
    QFETCH(int, code);
    QFETCH(QString, select);
    QFETCH(QStringList, touched);
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    rk::Report& r = w->ard->report();
    rk::Section& d = r.section(u"Detail");
    if (select == u"two") w->ard->setSelection({d.find(u"lblParty"), d.find(u"txtTotal")});
    else w->ard->setSelection({&r.section(u"GroupHeader1")});
    // The expected state is asked from the surface and not written into the table, so a row holds
    // whether its action is available or not.
    const bool on = w->ard->status(code) & StatusAvailable;
    QAction* font = w->button(u"tFoFontDialog"_qs);
    const QList<QObject*> holders = stateHolders(w);
    // If the action is available, all holders are turned off here, and any that is on afterwards
    // was switched by the signal. If it is not, the same works the other way round.
    for (QObject* o : holders) setEnabledOf(o, !on);
    // The size box can't show its own state while the font button is in the opposite one. The
    // button is therefore set beforehand and left out of the result for code 44.
    if (code == 44) font->setEnabled(on);
    // Emitted by the test in the surface's place, so exactly one code reaches the window.
    emit w->ard->statusChange(code);
    QStringList changed;
    for (QObject* o : holders)
        if (enabledOf(o) == on && !(code == 44 && o == font)) changed << o->objectName();
    changed.sort();
    QCOMPARE(changed.join(u' '), touched.join(u' '));
}

// 43 and 44 show the first selected item's font and class; with nothing
// selected the boxes keep their texts and nothing is said.
void TstDesignerState::fontStatus()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    rk::Section& d = w->ard->report().section(u"Detail");
    w->ard->setSelection({d.find(u"lblParty")});
    // The dash marks a box that has not been written: 43 replaces it in style and font name, and
    // the size keeps it until 44.
    for (QComboBox* c : {w->cboFoStyle, w->cboFoFontName, w->cboFoFontSize}) c->setEditText(u"-"_qs);
    emit w->ard->statusChange(43);
    QCOMPARE(boxes(w), (QStringList{"Heading1", "Arial", "-"}));
    emit w->ard->statusChange(44);
    QCOMPARE(boxes(w), (QStringList{"Heading1", "Arial", "10"}));
    w->ard->setSelection({});
    // Set after the selection is cleared, so only the two signals that follow could overwrite it.
    for (QComboBox* c : {w->cboFoStyle, w->cboFoFontName, w->cboFoFontSize}) c->setEditText(u"kept"_qs);
    emit w->ard->statusChange(43);
    emit w->ard->statusChange(44);
    QCOMPARE(boxes(w), (QStringList{"kept", "kept", "kept"}));
    QVERIFY(year_.env->sink().boxes.isEmpty());
}

void TstDesignerState::contextMenus_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("menu");  // "" none
    QTest::newRow("a sub-report") << "subLines" << "mnuCSubReport";
    QTest::newRow("a label") << "lblParty" << "mnuCControl";
    QTest::newRow("a frame") << "fraNotes" << "mnuCFrameControl";
    QTest::newRow("a section") << "GroupHeader1" << "mnuCSection";
    QTest::newRow("the report") << "report" << "mnuCReport";
    // The last two targets are numbers, not names. They are passed as the kind on the surface's
    // signal, since no control in the report stands for them.
    QTest::newRow("kind 3") << "3" << "mnuCRichEdit";
    QTest::newRow("kind 9") << "9" << "";
}

// A right-click opens the menu of what is under the mouse; the surface's
// own never shows.
void TstDesignerState::contextMenus()
{
    QFETCH(QString, target);
    QFETCH(QString, menu);
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    rk::Report& r = w->ard->report();
    rk::Section& d = r.section(u"Detail");
    test::placeControl(d, rk::Kind::Frame, u"fraNotes"_qs, 5760, 1440);
    // The frame was added to the report directly; this gives the surface a turn to take it in
    // before the click.
    QCoreApplication::processEvents();
    bool handled = false;
    // Slots run in the order they were connected. This one comes after the window's own, so it
    // reads the flag as the window left it.
    connect(w->ard, &rk::DesignSurface::contextMenuOpen, this, [&](rk::LayoutObject*, int, bool* h) { handled = *h; });
    QPoint at;
    if (target == u"report") {
        rk::Section& last = r.section(r.sectionCount() - 1);
        // 600 below the bottom of the last section is outside all sections, which leaves the
        // report itself under the mouse.
        at = w->ard->viewportPoint(last, {1440, last.get(u"Height").toDouble() + 600});
    } else if (target == u"GroupHeader1") {
        at = w->ard->viewportPoint(r.section(target), {7000, 300});
    } else if (rk::Control* c = r.findControl(target)) {
        // 60 in from the control's top left corner, so the click lands on the control and not on
        // its edge.
        at = w->ard->viewportPoint(d, {c->get(u"Left").toDouble() + 60, c->get(u"Top").toDouble() + 60});
    }
    // The point is still null when no branch matched, which is the case for the numeric targets.
    if (!at.isNull()) {
        QWidget* vp = w->ard->view()->viewport();
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, vp->mapToGlobal(at));
        QCoreApplication::sendEvent(vp, &e);
    } else {
        // Starts as false, so a true afterwards can only come from a handler.
        bool h = false;
        emit w->ard->contextMenuOpen(d.find(u"lblParty"), target.toInt(), &h);
        handled = h;
    }
    QCOMPARE(menus_, menu.isEmpty() ? QStringList{} : QStringList{menu});
    // Holds for kind 9 too: no menu opens, yet the request counts as handled, which keeps the
    // surface's own menu away.
    QVERIFY(handled);
}

// Every entry the menus set is off in the preview; in the design view the
// properties entries are on and the others follow their actions.
void TstDesignerState::contextMenusInPreview()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    rk::Section& d = w->ard->report().section(u"Detail");
    w->ard->setSelection({d.find(u"lblParty")});
    w->UpdateContextMenus();
    QVERIFY(w->entry(u"miCCProperties"_qs)->isEnabled() && w->entry(u"miCCCut"_qs)->isEnabled());
    QVERIFY(!w->entry(u"miCCPaste"_qs)->isEnabled() && !w->entry(u"miCReMergeField"_qs)->isEnabled());
    // Three pages put the window into the preview. The entries are brought up to date by the
    // explicit call that follows.
    test::showPages(w, 3);
    w->UpdateContextMenus();
    // Walks the rule table itself, so a rule added later is checked without a change here.
    for (const ContextRule& rule : contextRules())
        QVERIFY2(!w->entry(QLatin1StringView(rule.entry))->isEnabled(), rule.entry);
}

// What the surface refuses it undoes, and says nothing of; an alert is
// answered 0.
void TstDesignerState::surfaceErrors()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    rk::Section& d = w->ard->report().section(u"Detail");
    w->ard->setSelection({d.find(u"lblParty")});
    w->ard->execute(6);
    auto* junk = new QMimeData;
    // The format name is the right one and only the content is broken, so the data is turned down
    // when it is read, not for its type.
    junk->setData(rk::LayoutFile::mimeType(), "<not a layout");
    // The clipboard takes ownership of junk, which must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(junk);
    const int count = d.count();
    w->ard->execute(5);
    QCOMPARE(d.count(), count);
    QVERIFY(w->ard->findChildren<QMessageBox*>().isEmpty());
    // Any value but 0 would do; it shows that the handler really wrote its answer.
    int response = 5;
    emit w->ard->alert(&response);
    QCOMPARE(response, 0);
}

// The viewer's buttons and page box: twelve pages on the first, on the
// last, and none.
void TstDesignerState::viewer()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    // Returns the enabled buttons in the order they were asked for, so the expected lists follow
    // the order of all.
    const auto on = [w](std::initializer_list<const char*> keys) {
        QStringList out;
        for (const char* k : keys)
            if (w->button(QLatin1StringView(k))->isEnabled()) out << QLatin1StringView(k);
        return out;
    };
    const auto all = {"tvuPageFirst", "tvuPageUp", "tvuPageDown", "tvuPageLast", "tvuExport", "tvuSave", "tvuPrint"};
    test::showPages(w, 12);
    QCOMPARE(w->txtViewPageNumber->text(), u"1/12"_qs);
    QCOMPARE(on(all), (QStringList{"tvuPageDown", "tvuPageLast", "tvuExport", "tvuSave", "tvuPrint"}));
    w->arv->lastPage();
    // The page was changed on the viewer; this call makes the tool bar read it again.
    w->UpdateToolbars();
    QCOMPARE(w->txtViewPageNumber->text(), u"12/12"_qs);
    QCOMPARE(on(all), (QStringList{"tvuPageFirst", "tvuPageUp", "tvuExport", "tvuSave", "tvuPrint"}));
    // The jump from page 1 to page 12 leaves one place to go back to and none to go forward to.
    QVERIFY(w->button(u"tvuBack"_qs)->isEnabled() && !w->button(u"tvuForward"_qs)->isEnabled());
    w->arv->setReport(test::withPages(0));
    w->UpdateToolbars();
    // Only the ending is fixed; what stands before the slash with no pages is left open.
    QVERIFY(w->txtViewPageNumber->text().endsWith(u"/0"));
    QCOMPARE(on(all), QStringList{});
}

void TstDesignerState::zoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("shown");
    // Percentages are shown with a leading blank. The two negative modes have names, and -3 has no
    // text at all.
    QTest::newRow("50") << 50 << " 50%";
    QTest::newRow("150") << 150 << " 150%";
    QTest::newRow("75, no entry") << 75 << " 75%";
    QTest::newRow("page width") << -1 << "Page Width";
    QTest::newRow("full page") << -2 << "Full Page";
    QTest::newRow("-3") << -3 << "kept";
}

void TstDesignerState::zoom()
{
    QFETCH(int, zoom);
    QFETCH(QString, shown);
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    test::showPages(w, 2);
    // Starts from a zoom other than the one under test, so the later call is a change.
    w->arv->setZoom(zoom == -1 ? 100 : 200);
    // Must come after the first setZoom, which would overwrite it.
    w->cboViewZoom->setEditText(u"kept"_qs);
    w->arv->setZoom(zoom);
    QCOMPARE(w->cboViewZoom->currentText(), shown);
    if (zoom == -3) QCOMPARE(zoomShown(-3).what, ZoomShown::Nothing);
    else QCOMPARE(w->cboViewZoom->currentIndex(), zoom < 0 ? 7 - zoom : -1);
}

// Several pages at once: the zoom buttons and box off, the mode buttons
// follow; and back.
void TstDesignerState::pageMode()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    test::showPages(w, 8);
    // Five digits: single page down, multi page down, zoom in on, zoom out on, zoom box on. 01000
    // thus means several pages with all zooming off. UpdateToolbars is not called in this test, so
    // the window has to follow the viewer by itself.
    const auto state = [w] {
        QString s;
        for (const char* k : {"tvuSinglePage", "tvuMultiPage"}) s += w->button(QLatin1StringView(k))->isChecked() ? u'1' : u'0';
        for (const char* k : {"tvuZoomIn", "tvuZoomOut"}) s += w->button(QLatin1StringView(k))->isEnabled() ? u'1' : u'0';
        return s + (w->cboViewZoom->isEnabled() ? u'1' : u'0');
    };
    w->arv->multiPage(2, 3);
    QCOMPARE(state(), u"01000"_qs);
    w->arv->singlePage();
    QCOMPARE(state(), u"10111"_qs);
}

void TstDesignerState::pageBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("page");  // -1: refused
    QTest::newRow("0") << "0" << -1;
    QTest::newRow("-2") << "-2" << -1;
    QTest::newRow("13 of 12") << "13" << -1;
    QTest::newRow("abc") << "abc" << -1;
    QTest::newRow("3/12") << "3/12" << 2;
}

// A page typed into the box and the focus moved on: that page, or the
// focus kept in the box and the page as it was; the box's text selected
// when it gets the focus.
void TstDesignerState::pageBox()
{
    QFETCH(QString, typed);
    QFETCH(int, page);
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    test::showPages(w, 12);
    // Index 1 is page 2, which no row asks for, so staying and moving can be told apart.
    w->arv->setCurrentPage(1);
    w->UpdateToolbars();
    // Only a widget in the active window can get the focus.
    QApplication::setActiveWindow(w->window());
    w->txtViewPageNumber->setFocus();
    QTRY_VERIFY(w->txtViewPageNumber->hasFocus());
    QTRY_COMPARE(w->txtViewPageNumber->selectedText(), u"2/12"_qs);
    w->txtViewPageNumber->setText(typed);
    // Filled before it gets the focus, as an empty box would have no selected text to check.
    w->txtViewFind->setText(u"Page"_qs);
    // Leaving the page box is what makes the window read the typed page.
    w->txtViewFind->setFocus();
    // Processed twice, so that events posted during the first pass are also delivered before the
    // checks.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (page < 0) {
        QTRY_VERIFY(w->txtViewPageNumber->hasFocus());
        QCOMPARE(w->arv->currentPage(), 1);
    } else {
        QTRY_VERIFY(w->txtViewFind->hasFocus());
        QCOMPARE(w->txtViewFind->selectedText(), u"Page"_qs);
        QCOMPARE(w->arv->currentPage(), page);
        QCOMPARE(w->txtViewPageNumber->text(), u"3/12"_qs);
    }
}

// The boxes are filled once; one check box selected shows its class, font
// and size, a font this system lacks included; several: none, also when
// the font actions' status changes with that selection.
void TstDesignerState::formatBoxes()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    QCOMPARE(w->cboFoStyle->count(), 4);
    QCOMPARE(w->cboFoFontSize->count(), 16);
    // The blank before the 8 is part of the entry's text, so a lookup by the bare digit would not
    // match it exactly.
    QCOMPARE(w->cboFoFontSize->itemText(0), u" 8"_qs);
    QCOMPARE(w->cboFoFontName->count(), QFontDatabase::families().size());
    // A second update must not append the entries again.
    w->UpdateToolbars();
    QCOMPARE(w->cboFoStyle->count(), 4);
    QCOMPARE(w->cboFoFontSize->count(), 16);
    rk::Section& d = w->ard->report().section(u"Detail");
    rk::Control& box = test::placeControl(d, rk::Kind::CheckBox, u"chkPaid"_qs, 360, 2160);
    box.set(u"ClassName", u"Heading2"_qs);
    box.set(u"FontName", u"Tessel Sans"_qs);
    box.set(u"FontSize", 12);
    QCoreApplication::processEvents();
    w->ard->setSelection({&box});
    QCOMPARE(boxes(w), (QStringList{"Heading2", "Tessel Sans", "12"}));
    w->ard->setSelection({d.find(u"shpBox")});
    // A shape has no font, so the boxes keep what the check box put there.
    QCOMPARE(boxes(w), (QStringList{"Heading2", "Tessel Sans", "12"}));
    w->ard->setSelection({&box, d.find(u"lblParty")});
    QCOMPARE(boxes(w), (QStringList{"", "", ""}));
    // An editable box can be blank while an entry is still current, so the index is checked
    // besides the text.
    QCOMPARE(w->cboFoStyle->currentIndex(), -1);
}

// "Error Report": its box, and shown modally while a modal dialog is open.
void TstDesignerState::errorWindow()
{
    frmARShowError f;
    QCOMPARE(f.windowTitle(), u"Error Report"_qs);
    // At 96 dots per inch a pixel is 15 twips, which makes 609 by 243 pixels.
    QCOMPARE(f.size(), QSize(twipsToPixels(9135), twipsToPixels(3645)));
    // Dividing by 10 compares in steps of ten pixels, so a small offset from the window frame or
    // from rounding need not fail the test.
    QCOMPARE(f.frameGeometry().center().x() / 10, QGuiApplication::primaryScreen()->availableGeometry().center().x() / 10);
    QVERIFY(f.txtError->isReadOnly());
    QCOMPARE(f.txtError->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(f.txtError->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(f.txtError->font().family(), u"Courier New"_qs);
    QCOMPARE(f.txtError->font().pointSizeF(), 8.25);
    QCOMPARE(QFontInfo(f.txtError->font()).fixedPitch(), true);

    QDialog modal;
    modal.setModal(true);
    modal.show();
    QString shownText;
    // The step stands in for the user: it is called with the open dialog and its return value ends
    // it. The text is read in here because the dialog is up only for this long. The cast relies on
    // the dialog being the error window, and the name in seen confirms it.
    year_.steps.steps << [&](QDialog& d) {
        shownText = static_cast<frmARShowError&>(d).txtError->toPlainText();
        return int(QDialog::Accepted);
    };
    f.setErrorReport(u"x"_qs);
    QCOMPARE(year_.steps.seen, QStringList{"frmARShowError"});
    QCOMPARE(shownText, u"x"_qs);
    // No modal dialog may be open from here on, since the second window is expected to be shown
    // without blocking.
    modal.hide();

    frmARShowError g;
    g.setErrorReport(u"Error No. 5\nline 2"_qs);
    QVERIFY(g.isVisible() && !g.isModal());
    QCOMPARE(g.txtError->toPlainText(), u"Error No. 5\nline 2"_qs);
    // The text box has to fill the window at whatever size it gets, with no margin.
    g.resize(500, 300);
    QCOMPARE(g.txtError->geometry(), QRect(0, 0, 500, 300));
    // Still the one dialog from the first half: the second window never went through a step.
    QCOMPARE(year_.steps.seen.size(), 1);
}

// Creates a full QApplication, which the widgets above need.
QTEST_MAIN(TstDesignerState)
#include "tst_designerstate.moc"
