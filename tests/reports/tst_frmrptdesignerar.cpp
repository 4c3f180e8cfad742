/*
 * Opens the report designer through the window registry over one company year that the whole run
 * shares, and checks the window's state, the report tables and the message boxes after each
 * action. Dialogs and questions are answered from queues, so a test puts its replies in steps_ and
 * in the sink's answers before the call that brings them up. Between tests init empties the report
 * tables below the library's ids, and cleanup closes the window that is still open. Tests which
 * need a stored report write report 5 with its two sub-reports first and then open it by the key
 * "2-5".
 */
#include "ARGraber.h"
#include "DesignerFixture.h"
#include "FormKit.h"
#include "MDIMain.h"
#include "Paths.h"
#include "Settings.h"
#include "ReportDesigner.h"
#include "ShellLogic.h"
#include "SignedInYear.h"
#include "WindowKeys.h"
#include "frmARNew.h"
#include "frmARSave.h"
#include "frmRptDesignerAR.h"
#include "model/LayoutFile.h"
#include "widgets/DesignSurface.h"
#include "widgets/PropertyList.h"
#include "widgets/ReportViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::designer;

// The report designer's window driven headless, as a new user would, in a
// year made as New Company makes it, Admin signed in with the System menu
// item "Report Designer": opening it, starting a report from a template,
// tabs and views, the catalogue's Edit, the save and the close, the field
// list's drag.
class TstFrmRptDesignerAR : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void openedFromTheMenu();
    void startUp();
    void commandLine_data();
    void commandLine();
    void newReportFromATemplateSavedAndSavedAgain();
    void newThatChangesNothing_data();
    void newThatChangesNothing();
    void newReportIds_data();
    void newReportIds();
    void catalogueEdit();
    void openAsksAndPreviewIgnores();
    void subReportTabs();
    void closing_data();
    void closing();
    void saveBeforeAnyReport();
    void viewMenu();
    void paneLayout();
    void fieldListDrag();

private:
    frmRptDesignerAR* openDesigner(const QVariantMap& args = {});
    void closeDesigner();
    // The Add Report dialog's answer: the node, then the item (-1: none chosen).
    void chooseInAddReport(const QString& node, int item = 0);
    // The Save Report dialog's OK with the boxes filled.
    void okInSaveReport(const QString& name, const QString& caption, bool visible = true);
    void storeReport5();

    // Held by pointer so that cleanupTestCase can destroy it at a chosen moment, after the windows
    // and the session are gone.
    std::unique_ptr<test::TestEnv> env_;
    // Each queued function answers one dialog and returns its result; seen keeps the names of the
    // dialogs that came up, which is how tests prove that a dialog did or did not appear.
    test::DialogSteps steps_;
    // What the Save Report dialog was given, one entry for each time it was answered. init does
    // not empty it, so tests look at last() and not at the size.
    QList<QVariantMap> saveDialogs_;
};

namespace {

// Bound as MenuNo in the MODUSRS row that initTestCase inserts for user 1 in module 1;
// openedFromTheMenu expects the item to be enabled.
constexpr int DesignerMenuId = 14;

DbConn c()
{
    return cnCompany();
}

QStringList tabTexts(const QTabBar* bar)
{
    QStringList out;
    for (int i = 0; i < bar->count(); ++i) out << bar->tabText(i);
    return out;
}

// Flattens the two levels into one text for each group, so a whole field list compares in one
// step: a group Stock with the field Item gives "Stock=Item", and a group without fields still
// shows as "Other=".
QStringList treeTexts(const QTreeWidget* tv)
{
    QStringList out;
    for (int i = 0; i < tv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* g = tv->topLevelItem(i);
        QStringList fields;
        for (int j = 0; j < g->childCount(); ++j) fields << g->child(j)->text(0);
        out << g->text(0) + u'=' + fields.join(u',');
    }
    return out;
}

}  // namespace

// The order matters: the year must exist before c() can insert the menu right, and the right must
// be in MODUSRS before moduleMenuState reads the rights for the session. The windows are
// registered last, and without that openDesigner would get nothing from the registry.
void TstFrmRptDesignerAR::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    QVERIFY(makeReportYear(u"RT"_qs, u"Ravi's Traders"_qs));
    c().exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 3, ?, '111')"),
             {DesignerMenuId});
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c(), 1, 1));
    designer::registerWindows();
}

// Registry, session and dialog runner are program-wide, so they are cleared while the environment
// still stands, and only then is the environment destroyed.
void TstFrmRptDesignerAR::cleanupTestCase()
{
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    shell::setDialogRunner({});
    env_.reset();
}

void TstFrmRptDesignerAR::init()
{
    // Each entry is the tail of a DELETE statement, condition included. The library's reports from
    // 200000 on and the RPTPRMs row of report 0 stay, while the lower ids are freed, so that the
    // first new report of a test gets id 1.
    for (const char* t : {"RPTMST WHERE RPTID < 200000", "RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR", "RPTQryAR",
                          "RPTPRMs WHERE RptID <> 0", "RPTLinks WHERE RPTID < 200000"})
        c().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(t)));
    steps_.install(true);
    env_->sink().clear();
    // An answer left over from one test would otherwise reply to the first question of the next.
    env_->sink().answers.clear();
    // The command line is static and read when the window opens, so the path set by commandLine()
    // would otherwise load its layout in later tests.
    frmRptDesignerAR::setCommandLine({});
}

// Qt Test runs this also after a failed check, which leaves the test function early, so a window
// left open by a failure does not reach the next test. The drag starter is static and
// fieldListDrag's one refers to a local list, hence it is dropped here.
void TstFrmRptDesignerAR::cleanup()
{
    closeDesigner();
    frmRptDesignerAR::setDragStarter({});
}

// Gives nullptr when the registry refuses. With a designer already open the same window comes back
// and the arguments are handed to it, which catalogueEdit relies on.
frmRptDesignerAR* TstFrmRptDesignerAR::openDesigner(const QVariantMap& args)
{
    if (!shell::WindowRegistry::instance().open(keys::frmRptDesignerAR, args)) return nullptr;
    return frmRptDesignerAR::current();
}

void TstFrmRptDesignerAR::closeDesigner()
{
    if (frmRptDesignerAR* w = frmRptDesignerAR::current()) {
        // Marked as unchanged so that the close does not ask about saving, which would need an
        // answer and could keep the window open.
        w->ard->setChanged(false);
        w->close();
    }
    // The closed window is deleted by a posted event, and no event loop runs between the steps of
    // a test. Delivering the deferred deletions here makes the next open build a fresh window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Only queues the answer, so it has to be called before the action that shows the dialog. The
// lambda copies node and item, since it runs after this method has returned.
void TstFrmRptDesignerAR::chooseInAddReport(const QString& node, int item)
{
    steps_.steps << [node, item](QDialog& d) {
        auto& dlg = static_cast<frmARNew&>(d);
        const QList<QTreeWidgetItem*> found = dlg.tv->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
        // An unknown node cancels the dialog, so a mistyped name shows up as a New or Open that
        // did nothing.
        if (found.isEmpty()) return int(QDialog::Rejected);
        dlg.tv->setCurrentItem(found.first());
        // Done after the node is current, because item counts within that node's entries. With -1,
        // or a number past the end, nothing is selected and OK is pressed all the same.
        if (item >= 0 && item < dlg.lv->count()) dlg.lv->item(item)->setSelected(true);
        dlg.cmdOK->click();
        // The dialog's own result is passed on, not a fixed Accepted: it stays Rejected if the
        // click on OK did not accept the dialog.
        return dlg.result();
    };
}

void TstFrmRptDesignerAR::okInSaveReport(const QString& name, const QString& caption, bool visible)
{
    steps_.steps << [this, name, caption, visible](QDialog& d) {
        auto& dlg = static_cast<frmARSave&>(d);
        // Recorded before the boxes are overwritten, so "name" is the text the dialog itself
        // offered; the second save of a report is checked by it.
        saveDialogs_ << QVariantMap{{u"id"_qs, dlg.reportId()}, {u"key"_qs, dlg.reportKey()},
                                    {u"sources"_qs, dlg.sourceIds()}, {u"new"_qs, dlg.addAsNew()},
                                    {u"name"_qs, dlg.txtName->text()}};
        dlg.txtName->setText(name);
        dlg.txtCaption->setText(caption);
        dlg.chkVisible->setChecked(visible);
        dlg.btnOK->click();
        return dlg.result();
    };
}

// Report 5 with subA (Detail, showing 12) and subB (GroupHeader1, 15),
// each with a query row, as the catalogue's Edit finds it.
void TstFrmRptDesignerAR::storeReport5()
{
    test::storeLayout(12, test::layoutOf({"Label:lblTwelve@Detail"}));
    test::storeLayout(15, test::layoutOf({"Field:txtFifteen@Detail"}));
    // The control subB comes before subA here, while subReportTabs expects the tabs in the order
    // subA, subB; that test would prove less if both orders were the same.
    test::storeLayout(5, test::layoutOf({"SubReport:subB@GroupHeader1", "SubReport:subA@Detail", "Label:lblFive@Detail"},
                                        {"GroupHeader1"}),
                      u"R"_qs, u"Stock Five"_qs);
    // storeLayout is not given a category, so it is set afterwards. It is the node under which the
    // Add Report dialog offers the report, and the value expected in sReportCategory.
    c().exec(QStringLiteral("UPDATE RPTMST SET Category = 'Stock' WHERE RPTID = 5"));
    // Ties the control's name to the report it shows; the tab data "2-12-Detail" of subA takes its
    // 12 from this link.
    test::linkControl(5, u"subA"_qs, 12);
    test::linkControl(5, u"subB"_qs, 15);
    // Report 5's field has the group Stock and is listed as "Stock=Item"; report 12's group is
    // NULL, so its field falls under "Other", giving "Other=Twelve".
    c().exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, FldGroup, TableName, FLDName, FLDCaption, IsVisible) VALUES "
                            "(5, 1, 'Stock', 'T', 'a', 'Item', 1), (12, 1, NULL, 'T', 'b', 'Twelve', 1)"));
}

// The menu item enables itself once the window is registered; a second
// choice brings the same window with its tabs; after a close, a fresh one.
void TstFrmRptDesignerAR::openedFromTheMenu()
{
    MDIMain main;
    main.show();
    // Takes over the rights of the session set up in initTestCase; the item is looked at only
    // after this.
    main.applyMenuState();
    QAction* item = main.action(QStringLiteral("mnuRptDesignerAR"));
    QVERIFY(item && item->isEnabled());
    QCOMPARE(item->text(), u"Report Designer"_qs);
    item->trigger();
    frmRptDesignerAR* w = frmRptDesignerAR::current();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Tessel Reports for Ovik 2.0 (Beta)"_qs);
    QVERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    // The extra tab marks this window: if the second choice of the menu item built a new one or
    // reset it, the strip would be back to the single "Design".
    w->doc.addSubReportTab(u"subNotes"_qs, u"Detail"_qs);
    w->showTabs(1);
    item->trigger();
    QCOMPARE(frmRptDesignerAR::current(), w);
    QCOMPARE(tabTexts(w->tcMain), (QStringList{"Design", "subNotes"}));
    // A QPointer turns null when its object is destroyed, so it can be tested after the close
    // where the plain pointer w could not.
    QPointer<frmRptDesignerAR> gone(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
    item->trigger();
    QVERIFY(frmRptDesignerAR::current());
    QCOMPARE(tabTexts(frmRptDesignerAR::current()->tcMain), QStringList{"Design"});
    // The designer sits in a subwindow of main, so it is closed while main still exists and not
    // left to cleanup, which runs after main is gone.
    closeDesigner();
}

// The start-up's state: one tab "Design", a blank report, the design view,
// the zoom box, the settings written back at the close.
void TstFrmRptDesignerAR::startUp()
{
    {
        CRegistry r;
        r.OpenKey(CRegistry::HKEY_CURRENT_USER, u"Software\\Ovik 2.0"_qs);
        // Written before the window opens, since it reads its settings then. The registry names
        // count from 1 and RecentFiles from 0, so MRU2 is expected in RecentFiles[1].
        r.SetStringValue(u"MRU2"_qs, u"C:\\Reports\\Dues.rpx"_qs);
        r.SetDWordValue(u"ShowFileDialogOnStartup"_qs, 0);
    }
    frmRptDesignerAR* w = openDesigner();
    QVERIFY(w);
    QCOMPARE(tabTexts(w->tcMain), QStringList{"Design"});
    // doc.tab counts from 1, unlike the strip and TabReports, which count from 0. The key stays
    // "Main" although the tab reads "Design".
    QCOMPARE(w->doc.tab(1).key, u"Main"_qs);
    QCOMPARE(w->doc.tab(1).image, 56);
    QCOMPARE(w->doc.DesignState, 0);
    QCOMPARE(w->doc.CurrentRptID, 0);
    QCOMPARE(w->CurrentView, 0);
    QVERIFY(w->picARD->isVisible() && !w->picARV->isVisible());
    QCOMPARE(w->ard->report().sectionCount(), 3);
    QVERIFY(!w->ard->changed());
    QVERIFY(!w->ShowFileDialogOnStartup);
    QCOMPARE(w->RecentFiles[1].fileName, u"C:\\Reports\\Dues.rpx"_qs);
    QCOMPARE(w->tv->topLevelItemCount(), 0);
    QCOMPARE(w->cboViewZoom->count(), 10);
    // Text and data are compared together: " 25%" has a leading space and carries 25, whereas
    // "Full Page" is no percentage and carries a negative number.
    QCOMPARE(w->cboViewZoom->itemText(0) + u'|' + w->cboViewZoom->itemData(0).toString(), u" 25%|25"_qs);
    QCOMPARE(w->cboViewZoom->itemText(9) + u'|' + w->cboViewZoom->itemData(9).toString(), u"Full Page|-2"_qs);
    QVERIFY(!w->mnuContext->menuAction()->isVisible());
    QCOMPARE(w->mnuFormat->title(), u"F&ormat "_qs);
    QCOMPARE(w->button(u"tFoBold"_qs)->data().toInt(), 45);
    QCOMPARE(w->button(u"tFoLockControls"_qs)->data().toInt(), 41);
    QVERIFY(w->frmARProperties && !w->frmARProperties->isVisible());
    QCOMPARE(w->LayoutFolder, Paths::programFolder());
    // The settings are written by the close, so the window has to go before they are read back
    // through a fresh CRegistry.
    closeDesigner();
    CRegistry r;
    r.OpenKey(CRegistry::HKEY_CURRENT_USER, u"Software\\Ovik 2.0"_qs);
    QCOMPARE(r.GetStringValue(u"MRU2"_qs, u"none"_qs), u"C:\\Reports\\Dues.rpx"_qs);
    // The default asked for is "none", so getting something else shows that the close wrote this
    // value even for a slot with no file.
    QCOMPARE(r.GetStringValue(u"MRU5DATE"_qs, u"none"_qs), QString());
}

void TstFrmRptDesignerAR::commandLine_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("a layout file") << true;
    QTest::newRow("a missing one") << false;
}

// The program's first argument names a layout file: that layout on the
// surface under the one tab; a missing one is passed over silently.
void TstFrmRptDesignerAR::commandLine()
{
    QFETCH(bool, exists);
    const QString path = env_->home() + QStringLiteral("/layouts/Dues.rpx");
    QDir().mkpath(env_->home() + QStringLiteral("/layouts"));
    // The file is written in both cases; the missing one is made by adding ".gone" to its path, so
    // the folder exists and only the file does not.
    rk::LayoutFile::save(*test::layoutOf({"Label:lblDues@Detail"}), path);
    // An option stands before the path to show that it is passed over and not taken for the layout
    // file.
    frmRptDesignerAR::setCommandLine({u"-style"_qs, exists ? path : path + u".gone"_qs});
    frmRptDesignerAR* w = openDesigner();
    QVERIFY(w);
    QCOMPARE(w->tcMain->count(), 1);
    QCOMPARE(bool(w->ard->report().findControl(u"lblDues")), exists);
    QCOMPARE(w->LayoutFilePath, exists ? path : QString());
    // The folder follows the loaded file and ends with a slash. When nothing was loaded it keeps
    // its start value, the program's folder.
    QCOMPARE(w->LayoutFolder, exists ? env_->home() + u"/layouts/"_qs : Paths::programFolder());
    QVERIFY(env_->sink().boxes.isEmpty());
}

// A new user's report: New from the template "Party List", its field list,
// saved (state 2, key "2-" + id), saved again (an update), reopened.
void TstFrmRptDesignerAR::newReportFromATemplateSavedAndSavedAgain()
{
    frmRptDesignerAR* w = openDesigner();
    QVERIFY(w);
    chooseInAddReport(u"Customers"_qs, 0);
    QVERIFY(w->NewReport());
    QCOMPARE(steps_.seen, QStringList{"frmARNew"});
    QCOMPARE(w->doc.DesignState, 1);
    // The key joins the state and the id of the source: "1-2" is a new report made from template
    // 2. Its own id is kept apart in CurrentRptID, here 1, and enters the key with the first save,
    // which turns it into "2-1".
    QCOMPARE(w->doc.mRPTID, u"1-2"_qs);
    QCOMPARE(w->doc.sReportType, u"R"_qs);
    QCOMPARE(w->doc.sReportCategory, u"Customers"_qs);
    QCOMPARE(w->doc.CurrentRptID, 1);
    QCOMPARE(tabTexts(w->tcMain), QStringList{"Main"});
    QVERIFY(w->ard->report().findControl(u"txtName"));
    // Filling the surface from a template does not count as a change; only the label added below
    // does.
    QVERIFY(!w->ard->changed());
    QCOMPARE(treeTexts(w->tv), (QStringList{"Other=", "Party=Code,Name,Party Group,Phone"}));
    QVERIFY(w->tv->topLevelItem(1)->font(0).bold());

    w->ard->report().section(u"Detail").add(u"DDActiveReports2.Label").set(u"Name", u"lblNote"_qs);
    QVERIFY(w->ard->changed());
    // Name and caption contain an apostrophe on purpose: it would end the text early in an SQL
    // statement that had them pasted in.
    okInSaveReport(u"Party's List"_qs, u"Ravi's Parties"_qs);
    w->FileSave();
    QCOMPARE(saveDialogs_.last().value(u"new"_qs).toBool(), true);
    QCOMPARE(saveDialogs_.last().value(u"sources"_qs).toStringList(), QStringList{"2"});
    QCOMPARE(w->doc.DesignState, 2);
    QCOMPARE(w->doc.mRPTID, u"2-1"_qs);
    QVERIFY(!w->ard->changed());
    QCOMPARE(test::queryCount(u"SELECT COUNT(*) FROM RPTFLDsAR WHERE RptID = 1 AND FLDName = 'lblNote'"_qs), 1);
    QCOMPARE(treeTexts(w->tv), (QStringList{"Other=", "Party=Code,Name,Party Group,Phone"}));

    okInSaveReport(u"Party's List"_qs, u"Parties"_qs);
    w->FileSave();
    QCOMPARE(saveDialogs_.last().value(u"new"_qs).toBool(), false);
    QCOMPARE(saveDialogs_.last().value(u"name"_qs).toString(), u"Party's List"_qs);
    // Still one row after two saves, so the second one updated report 1 and did not insert report
    // 2.
    QCOMPARE(test::queryCount(u"SELECT COUNT(*) FROM RPTMST WHERE RPTID < 200000"_qs), 1);
    QCOMPARE(test::queryRows(u"SELECT RptCaption FROM RPTMST WHERE RPTID = 1"_qs), QStringList{"Parties"});
    // The four fields Code, Name, Party Group and Phone; a save that added its rows without
    // replacing the earlier ones would leave eight.
    QCOMPARE(test::queryCount(u"SELECT COUNT(*) FROM RPTQryAR WHERE RptID = 1"_qs), 4);

    // Reopened as the catalogue's Edit opens it.
    w->FileOpen(u"2-1"_qs);
    QCOMPARE(w->doc.DesignState, 2);
    QCOMPARE(w->doc.sReportCategory, u"Customers"_qs);
    QVERIFY(w->ard->report().findControl(u"lblNote"));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
}

void TstFrmRptDesignerAR::newThatChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("changed, then Cancel") << "cancel question";
    QTest::newRow("dialog cancelled") << "cancel dialog";
    QTest::newRow("empty list and OK") << "empty list";
}

// Each way out of New before a template is chosen leaves the document.
void TstFrmRptDesignerAR::newThatChangesNothing()
{
    QFETCH(QString, how);
    storeReport5();
    frmRptDesignerAR* w = openDesigner({{keys::designerFileOpen, u"2-5"_qs}});
    QVERIFY(w);
    const QStringList tabs = tabTexts(w->tcMain);
    // Makes the report changed, so that New has to ask, and serves below as proof that the surface
    // was not replaced.
    w->ard->report().section(u"Detail").add(u"DDActiveReports2.Label").set(u"Name", u"lblTyped"_qs);
    if (how == u"cancel question") {
        env_->sink().answers = {MsgResult::Cancel};
    } else {
        // No gets past the question, so the dialog comes up. In the "cancel dialog" row no step is
        // queued and the dialog ends without a choice.
        env_->sink().answers = {MsgResult::No};
        if (how == u"empty list") chooseInAddReport(u"Sales Invoices"_qs, -1);
    }
    QVERIFY(!w->NewReport());
    QCOMPARE(env_->sink().boxes.value(0).text, u"Save changes to the report?"_qs);
    QCOMPARE(env_->sink().boxes.value(0).title, u"Save"_qs);
    QCOMPARE(env_->sink().boxes.value(0).buttons, MsgButtons::YesNoCancel);
    // Cancel at the question must stop New before the dialog is shown, so none is seen; the other
    // two ways show it once.
    QCOMPARE(steps_.seen.size(), how == u"cancel question" ? 0 : 1);
    QCOMPARE(tabTexts(w->tcMain), tabs);
    QCOMPARE(w->doc.mRPTID, u"2-5"_qs);
    QCOMPARE(w->doc.CurrentRptID, 5);
    QCOMPARE(w->doc.DesignState, 2);
    // Answering No does not throw the change away by itself: the typed label is lost only once a
    // template has really been chosen.
    QVERIFY(w->ard->report().findControl(u"lblTyped"));
}

void TstFrmRptDesignerAR::newReportIds_data()
{
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<int>("expected");
    // With 1 to 57 taken the new report gets 58. The library's rows are still in RPTMST, and
    // counting them would give a number above 200000.
    QTest::newRow("reports 1-57 and the library's") << true << 58;
    QTest::newRow("none below 200000") << false << 1;
}

void TstFrmRptDesignerAR::newReportIds()
{
    QFETCH(bool, catalogue);
    QFETCH(int, expected);
    if (catalogue)
        for (int id = 1; id <= 57; ++id)
            c().exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, CallFrom, CFPath) VALUES (?, ?, 'R', ?)"),
                     {id, QStringLiteral("R%1").arg(id), QString::number(id)});
    frmRptDesignerAR* w = openDesigner();
    chooseInAddReport(u"General"_qs);
    QVERIFY(w->NewReport());
    QCOMPARE(w->doc.CurrentRptID, expected);
    // The same in both rows, whether the new id is 58 or 1, because the second part of the key is
    // the template's id.
    QCOMPARE(w->doc.mRPTID, u"1-1"_qs);
}

// The catalogue's Edit: the report opened without the dialog, its type and
// category its own; again while it is changed: the question (No), then it
// is opened again.
void TstFrmRptDesignerAR::catalogueEdit()
{
    storeReport5();
    frmRptDesignerAR* w = openDesigner({{keys::designerFileOpen, u"2-5"_qs}});
    QVERIFY(w);
    QVERIFY(steps_.seen.isEmpty());
    QCOMPARE(w->doc.mRPTID, u"2-5"_qs);
    QCOMPARE(w->doc.sReportType + u'|' + w->doc.sReportCategory, u"R|Stock"_qs);
    QCOMPARE(w->doc.DesignState, 2);
    QVERIFY(w->ard->report().findControl(u"lblFive"));
    QCOMPARE(treeTexts(w->tv), (QStringList{"Other=", "Stock=Item"}));
    w->ard->report().section(u"Detail").add(u"DDActiveReports2.Label").set(u"Name", u"lblTyped"_qs);
    env_->sink().answers = {MsgResult::No};
    // The same pointer shows that the open window was used again; the arguments reach it
    // nevertheless, as the question and the reload prove.
    QCOMPARE(openDesigner({{keys::designerFileOpen, u"2-5"_qs}}), w);
    QCOMPARE(env_->sink().texts(), QStringList{"Save changes to the report?"});
    // The report was read from the tables again, so the unsaved label is gone while the stored one
    // is there.
    QVERIFY(!w->ard->report().findControl(u"lblTyped"));
    QVERIFY(w->ard->report().findControl(u"lblFive"));
    QVERIFY(!w->ard->changed());
    // A report the catalogue no longer holds: nothing happens.
    openDesigner({{keys::designerFileOpen, u"2-99"_qs}});
    // The lookup of report 99 fails before the document is touched, so report 5 keeps its key.
    QCOMPARE(w->doc.mRPTID, u"2-5"_qs);
}

// File > Open of a changed report asks first; in the preview it does nothing.
void TstFrmRptDesignerAR::openAsksAndPreviewIgnores()
{
    storeReport5();
    frmRptDesignerAR* w = openDesigner();
    // Even the blank report of the start-up, which was never stored, asks once something has been
    // added to it.
    w->ard->report().section(u"Detail").add(u"DDActiveReports2.Label").set(u"Name", u"lblTyped"_qs);
    env_->sink().answers = {MsgResult::No};
    chooseInAddReport(u"Stock"_qs);
    w->FileOpen();
    QCOMPARE(env_->sink().texts(), QStringList{"Save changes to the report?"});
    QCOMPARE(steps_.seen, QStringList{"frmARNew"});
    QCOMPARE(w->doc.mRPTID, u"2-5"_qs);
    // Empties the boxes so that the check at the end sees only what the preview causes. The
    // dialogs seen are not reset, which is why their count must stay at 1.
    env_->sink().clear();
    w->SetCurrentTab(1);
    QCOMPARE(w->CurrentView, 1);
    w->FileOpen();
    QCOMPARE(steps_.seen.size(), 1);
    QVERIFY(env_->sink().boxes.isEmpty());
    w->SetCurrentTab(0);
}

// The stored report's tabs in the strip; a tab switch keeps each copy and
// fills the field list of the tab's own report.
void TstFrmRptDesignerAR::subReportTabs()
{
    storeReport5();
    frmRptDesignerAR* w = openDesigner({{keys::designerFileOpen, u"2-5"_qs}});
    QCOMPARE(tabTexts(w->tcMain), (QStringList{"Main", "subA", "subB"}));
    // The tab carries state, report id and the section that holds the control, so the report to
    // load and its place can be told from the strip.
    QCOMPARE(w->tcMain->tabData(1).toString(), u"2-12-Detail"_qs);
    w->ard->report().section(u"Detail").add(u"DDActiveReports2.Label").set(u"Name", u"lblOnMain"_qs);
    w->tcMain->setCurrentIndex(1);
    QVERIFY(w->ard->report().findControl(u"lblTwelve"));
    QCOMPARE(treeTexts(w->tv), QStringList{"Other=Twelve"});
    QVERIFY(w->ard->changed());  // the main report's change is still to save
    // The switch puts the surface's report back into its tab before loading the next one; without
    // that the new label would be lost on returning.
    QVERIFY(w->doc.TabReports(0)->findControl(u"lblOnMain"));
    w->tcMain->setCurrentIndex(0);
    QVERIFY(w->ard->report().findControl(u"lblOnMain"));
    QCOMPARE(treeTexts(w->tv), (QStringList{"Other=", "Stock=Item"}));
}

void TstFrmRptDesignerAR::closing_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("closes");
    // The answer Yes is there but must stay unused: an unchanged report closes without a question.
    QTest::newRow("no change") << false << int(MsgResult::Yes) << false << true;
    QTest::newRow("Cancel") << true << int(MsgResult::Cancel) << false << false;
    QTest::newRow("No") << true << int(MsgResult::No) << false << true;
    QTest::newRow("Yes in the preview") << true << int(MsgResult::Yes) << true << true;
    // No step is queued for the Save Report dialog, so it ends without OK. The save has not gone
    // through and the window must stay with its change.
    QTest::newRow("Yes, the save cancelled") << true << int(MsgResult::Yes) << false << false;
}

// The close asks about a change; Yes in the preview goes to the design
// view and saves before closing; a save that does not go through keeps
// the window.
void TstFrmRptDesignerAR::closing()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, preview);
    QFETCH(bool, closes);
    storeReport5();
    frmRptDesignerAR* w = openDesigner({{keys::designerFileOpen, u"2-5"_qs}});
    if (changed) w->ard->report().section(u"Detail").add(u"DDActiveReports2.Label").set(u"Name", u"lblTyped"_qs);
    if (preview) w->SetCurrentTab(1);
    env_->sink().answers = {MsgResult(answer)};
    const bool saving = changed && answer == int(MsgResult::Yes);
    // OK is queued only where the save is meant to succeed; this alone separates the two rows that
    // answer Yes.
    if (saving && closes) okInSaveReport(u"Stock Five"_qs, u"Stock Five"_qs);
    QPointer<frmRptDesignerAR> alive(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(env_->sink().boxes.size(), changed ? 1 : 0);
    // w may be deleted by now, so the window is reached again only behind the check of alive.
    QCOMPARE(bool(alive), !closes);
    QCOMPARE(steps_.seen.size(), saving ? 1 : 0);
    QCOMPARE(test::queryCount(u"SELECT COUNT(*) FROM RPTFLDsAR WHERE RptID = 5 AND FLDName = 'lblTyped'"_qs),
             saving && closes ? 1 : 0);
    if (alive) {
        QCOMPARE(w->CurrentView, 0);
        QVERIFY(w->ard->report().findControl(u"lblTyped"));
    }
}

// Save before any report: the dialog is given id 0, no key, source "0" and
// no first save.
void TstFrmRptDesignerAR::saveBeforeAnyReport()
{
    frmRptDesignerAR* w = openDesigner();
    // Its own step in place of okInSaveReport, as this one looks at what the dialog was given and
    // then cancels it.
    steps_.steps << [this](QDialog& d) {
        auto& dlg = static_cast<frmARSave&>(d);
        saveDialogs_ << QVariantMap{{u"id"_qs, dlg.reportId()}, {u"key"_qs, dlg.reportKey()},
                                    {u"sources"_qs, dlg.sourceIds()}, {u"new"_qs, dlg.addAsNew()}};
        return int(QDialog::Rejected);
    };
    w->FileSave();
    QCOMPARE(saveDialogs_.last(), (QVariantMap{{u"id"_qs, 0}, {u"key"_qs, QString()}, {u"sources"_qs, QStringList{"0"}},
                                               {u"new"_qs, false}}));
    QCOMPARE(w->doc.DesignState, 0);
}

// The View menu: the table of contents and the ruler switch the viewer,
// the check mark and the button together; the field list its button only.
void TstFrmRptDesignerAR::viewMenu()
{
    frmRptDesignerAR* w = openDesigner();
    QVERIFY(!w->arv->tocShown());
    w->miVTOC->trigger();
    QVERIFY(w->arv->tocShown() && w->miVTOC->isChecked() && w->button(u"tvuTOC"_qs)->isChecked());
    w->miVRuler->trigger();
    QVERIFY(w->arv->rulerShown() && w->miVRuler->isChecked() && w->button(u"tvuRuler"_qs)->isChecked());
    // Triggered from the button this time, to show that the link works both ways: the menu item's
    // check follows the button as well.
    w->button(u"tvuRuler"_qs)->trigger();
    QVERIFY(!w->arv->rulerShown() && !w->miVRuler->isChecked() && !w->button(u"tvuRuler"_qs)->isChecked());
    // isVisibleTo tells whether the widget would show if picARD did, so the result does not depend
    // on the windows above it.
    QVERIFY(w->tv->isVisibleTo(w->picARD));
    w->miVFieldList->trigger();
    QVERIFY(!w->tv->isVisibleTo(w->picARD));
    QVERIFY(!w->button(u"tVFieldsList"_qs)->isChecked());
    QVERIFY(!w->miVFieldList->isCheckable());
    // The layout is in twips. Without the field list the surface starts at 25, with it at 2025, so
    // the list takes 2000.
    QCOMPARE(w->paneLayout().ard.left(), 25.);
    w->miVFieldList->trigger();
    QVERIFY(w->button(u"tVFieldsList"_qs)->isChecked());
    QCOMPARE(w->paneLayout().ard.left(), 2025.);
    const bool grid = w->ard->grid();
    w->miVGrid->trigger();
    QCOMPARE(w->ard->grid(), !grid);
    w->miVTToolbox->trigger();
    QVERIFY(!w->tbToolbox->isVisibleTo(w->cbARD) && !w->miVTToolbox->isChecked() && !w->button(u"tVToolbox"_qs)->isChecked());
    w->miVPrintPreview->trigger();
    QCOMPARE(w->CurrentView, 1);
    QVERIFY(w->picARV->isVisible() && !w->picARD->isVisible());
    // The active view's label has the normal text colour and the other one is white; this is the
    // sign of which view is current.
    QCOMPARE(w->lblTab[1]->palette().color(QPalette::WindowText), w->palette().color(QPalette::ButtonText));
    QCOMPARE(w->lblTab[0]->palette().color(QPalette::WindowText), QColor(Qt::white));
    QTest::mouseClick(w->lblTab[0], Qt::LeftButton);
    QCOMPARE(w->CurrentView, 0);
    // Going back to the design view takes the report out of the viewer, so a later preview cannot
    // show an outdated one.
    QVERIFY(!w->arv->report());
}

// A resize gives a shown property list 2500 twips again; a splitter past
// the pane's edge hides it, its check and its button.
void TstFrmRptDesignerAR::paneLayout()
{
    frmRptDesignerAR* w = openDesigner();
    w->resize(twipsToPixels(12000), twipsToPixels(9000));
    QCoreApplication::processEvents();
    // Called directly once the events are through, so that the panes are laid out for the new size
    // whatever resize events came before.
    w->picARD_Resize();
    QCOMPARE(w->paneLayout().plist.width(), 2500.);
    QCOMPARE(w->plist->width(), twipsToPixels(2500));
    // SizeControls takes the splitter's position by reference and corrects it: 800 is too far left
    // and comes back as 1500.
    float left = 800;
    w->SizeControls(left);
    QCOMPARE(left, 1500.f);
    // The full width of the pane leaves no room for the property list, which hides it. Showing it
    // again must not keep that zero width but start at 2500 once more.
    left = float(pixelsToTwips(w->picARD->width()));
    w->SizeControls(left);
    QVERIFY(!w->plist->isVisibleTo(w->picARD));
    QVERIFY(!w->miVPropertiesList->isChecked() && !w->button(u"tVPropertiesList"_qs)->isChecked());
    w->miVPropertiesList->trigger();
    QVERIFY(w->plist->isVisibleTo(w->picARD));
    QCOMPARE(w->paneLayout().plist.width(), 2500.);
}

// The field list's drag: the left button on a field and a move show the
// caption beside the pointer and start the drag; on a group, or with the
// right button, nothing.
void TstFrmRptDesignerAR::fieldListDrag()
{
    frmRptDesignerAR* w = openDesigner();
    chooseInAddReport(u"Customers"_qs, 0);
    QVERIFY(w->NewReport());
    QStringList dragged;
    // Stands in for the real drag and records who started it with which text, so the test can go
    // on without a drop.
    frmRptDesignerAR::setDragStarter([&](QWidget* source, const QString& text) { dragged << source->objectName() + u'|' + text; });
    QTreeWidgetItem* group = w->tv->topLevelItem(1);
    QTreeWidgetItem* field = group->child(1);
    QCOMPARE(field->text(0), u"Name"_qs);
    QWidget* vp = w->tv->viewport();
    // visualItemRect is in the viewport's coordinates, so the events are sent to the viewport and
    // not to the tree itself.
    const QPoint at = w->tv->visualItemRect(field).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, at);
    QCOMPARE(w->tvTag, u"Name"_qs);
    // Built by hand to state which button is held: a move has no button of its own, so the
    // third-to-last values are NoButton for the cause and LeftButton for the state.
    QMouseEvent move(QEvent::MouseMove, at + QPoint(10, 0), vp->mapToGlobal(at + QPoint(10, 0)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &move);
    QVERIFY(w->lblDrag->isVisible());
    QCOMPARE(w->lblDrag->text(), u"Name"_qs);
    QCOMPARE(dragged, QStringList{"lblDrag|Name"});
    QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
    QVERIFY(w->tvTag.isEmpty());
    // A move with no button held takes the caption away; this covers a release that happened
    // somewhere else.
    QMouseEvent idle(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &idle);
    QVERIFY(!w->lblDrag->isVisible());

    QTest::mousePress(vp, Qt::LeftButton, {}, w->tv->visualItemRect(group).center());
    QVERIFY(w->tvTag.isEmpty());
    QTest::mouseRelease(vp, Qt::LeftButton, {}, w->tv->visualItemRect(group).center());
    // The right button on the same field that could be dragged before, so only the button can be
    // the reason that nothing starts.
    QTest::mousePress(vp, Qt::RightButton, {}, at);
    QVERIFY(w->tvTag.isEmpty());
    QMouseEvent right(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &right);
    QVERIFY(!w->lblDrag->isVisible());
    QCOMPARE(dragged.size(), 1);
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included below for
// the slots to be found.
QTEST_MAIN(TstFrmRptDesignerAR)
#include "tst_frmrptdesignerar.moc"
