/*
 * Drives the report designer window as a user would: opened from the main window's menu, fields
 * inserted by double-click, the viewer shown by its Preview button. The year, the sign-in and the
 * registered windows are made once for the run, while each test gets a new MDIMain from init() and
 * loses it again in cleanup(). openFromMenu() is the tests' way to the designer, and the message
 * sink in env_ is read at the end of each test to prove that no message box came up.
 */
#include "AdminSignIn.h"
#include "FontSubstitutions.h"
#include "MDIMain.h"
#include "Paths.h"
#include "Session.h"
#include "TextPrint.h"
#include "TextReportYear.h"
#include "TextReports.h"
#include "WindowKeys.h"
#include "frmReportViewerTF.h"
#include "frmRptDesigner.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::textreports;

namespace {

QStringList items(const QTreeWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
    return names;
}

QString heading(const QTreeWidget* list)
{
    return list->headerItem()->text(0);
}

// Makes the row current before emitting the signal, as a real double-click would, so that a
// handler reading the list's current or selected item finds it.
void doubleClick(QTreeWidget* list, int row)
{
    QTreeWidgetItem* it = list->topLevelItem(row);
    list->setCurrentItem(it);
    emit list->itemDoubleClicked(it, 0);
}

// Objects given to deleteLater() are destroyed here at once. processEvents() alone does not
// promise that, so the deferred deletes are sent by name first and the remaining events are
// handled after them.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

class TstRptDesigner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensFromTmpAsOneEmptyWindow();
    void listsAndInsertsTheFocusedSectionsFields();
    void previewShowsTheViewer();

private:
    frmRptDesigner& openFromMenu();
    std::unique_ptr<test::TestEnv> env_;
    std::unique_ptr<MDIMain> main_;
};

// The order matters: the environment has to exist before the year is made in it, and the
// administrator signs in to that year before the windows are registered. The font substitutions
// come first so that they are in force for every widget made later.
void TstRptDesigner::initTestCase()
{
    reports::installFontSubstitutions();
    env_ = std::make_unique<test::TestEnv>();
    makeTextReportYear(0);
    signInAdminTo(1);
    registerWindows();
}

void TstRptDesigner::cleanupTestCase()
{
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    env_.reset();
}

void TstRptDesigner::init()
{
    // The viewer's state is reached through a static call and outlives a single test, so it is set
    // back to its defaults before a new main window appears.
    frmReportViewerTF::state() = TextViewerState{};
    main_ = std::make_unique<MDIMain>();
    main_->show();
    // Focus moves only in the active window.
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    // Cleared last, so that a message raised while the main window starts does not count against
    // the test.
    env_->sink().clear();
}

void TstRptDesigner::cleanup()
{
    // The viewer goes before the main window, and settle() then finishes pending deletions, so the
    // next init() does not meet half-closed windows.
    frmReportViewerTF::unload();
    main_.reset();
    settle();
}

frmRptDesigner& TstRptDesigner::openFromMenu()
{
    QAction* tmp = main_->action(QStringLiteral("mnuTMP"));
    // QVERIFY returns without a value when it fails, which does not compile in a method returning
    // a reference. The lambda gives it a void function to return from.
    [&] { QVERIFY(tmp && tmp->isVisible() && tmp->isEnabled()); }();
    tmp->trigger();
    return *frmRptDesigner::current();
}

void TstRptDesigner::opensFromTmpAsOneEmptyWindow()
{
    frmRptDesigner& w = openFromMenu();
    QVERIFY(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Report Designer"));
    QVERIFY(qobject_cast<QMdiSubWindow*>(w.parentWidget())->isMaximized());
    QCOMPARE(w.strReportType, QStringLiteral("INVOICE"));
    const QList<QPair<QCheckBox*, QPlainTextEdit*>> areas{
        {w.chkHeader, w.txtHeader}, {w.chkDetail, w.txtDetail}, {w.chkCharges, w.txtCharges}, {w.chkFooter, w.txtFooter}};
    const QStringList captions{"Header", "Detail", "Charges", "Footer"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(areas[i].first->text(), captions[i]);
        QVERIFY(!areas[i].first->isChecked());
        QVERIFY(areas[i].first->font().bold());
        QVERIFY(!areas[i].second->isEnabled());
        QVERIFY(areas[i].second->toPlainText().isEmpty());
        // QFontInfo tells which font was really matched, where QFont would only repeat the one
        // asked for.
        QVERIFY(QFontInfo(areas[i].second->font()).fixedPitch());
        QCOMPARE(areas[i].second->parentWidget(), w.Frame1);
    }
    QCOMPARE(w.txtCharges->geometry(), QRect(16, 255, 581, 95));
    QCOMPARE(w.cmdPreview->text(), QStringLiteral("Preview"));
    QCOMPARE(w.cmdPreview->parentWidget(), &w);
    QVERIFY(items(w.lstFields).isEmpty());
    QCOMPARE(heading(w.lstFields), QString());
    // A double-click on the empty list changes nothing and says nothing.
    emit w.lstFields->itemDoubleClicked(nullptr, 0);

    // Chosen again: the same window, its text kept.
    w.chkHeader->click();
    QVERIFY(w.txtHeader->isEnabled());
    w.txtHeader->setPlainText(QStringLiteral("TAX INVOICE"));
    openFromMenu();
    QCOMPARE(frmRptDesigner::current(), &w);
    QCOMPARE(w.txtHeader->toPlainText(), QStringLiteral("TAX INVOICE"));
    QCOMPARE(main_->mdiArea()->subWindowList().size(), 1);

    // Closed: the text goes; the next opening starts empty.
    qobject_cast<QMdiSubWindow*>(w.parentWidget())->close();
    // The window's deletion may be deferred, so it is flushed before current() is asked. The
    // reference w is not used after this point.
    settle();
    QVERIFY(!frmRptDesigner::current());
    QVERIFY(openFromMenu().txtHeader->toPlainText().isEmpty());
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
}

void TstRptDesigner::listsAndInsertsTheFocusedSectionsFields()
{
    frmRptDesigner& w = openFromMenu();
    // The tick enables the text area, and a disabled widget cannot take the focus that fills the
    // field list, so the tick has to come before setFocus().
    w.chkCharges->click();
    w.txtCharges->setPlainText(QStringLiteral("Charges:"));
    w.txtCharges->setFocus();
    QCOMPARE(items(w.lstFields), (QStringList{"[CSource].ChargeName", "[CSource].ChargeValue"}));
    QCOMPARE(heading(w.lstFields), QStringLiteral("CHARGES"));
    // Appended at the end whatever the caret, to Charges only.
    w.txtCharges->moveCursor(QTextCursor::Start);
    doubleClick(w.lstFields, 1);
    // A field goes in as its name and two blank parts within braces: row 1, [CSource].ChargeValue,
    // becomes {[CSource].ChargeValue, , }.
    QCOMPARE(w.txtCharges->toPlainText(), QStringLiteral("Charges:{[CSource].ChargeValue, , }"));
    for (QPlainTextEdit* other : {w.txtHeader, w.txtDetail, w.txtFooter}) QVERIFY(other->toPlainText().isEmpty());

    // Unticked, the area still receives while the list shows its fields.
    w.chkCharges->click();
    QVERIFY(!w.txtCharges->isEnabled());
    doubleClick(w.lstFields, 0);
    QCOMPARE(w.txtCharges->toPlainText(),
             QStringLiteral("Charges:{[CSource].ChargeValue, , }{[CSource].ChargeName, , }"));

    // Another area's focus replaces the list and the target.
    w.chkDetail->click();
    w.txtDetail->setFocus();
    QCOMPARE(items(w.lstFields), (QStringList{"[DSource].Amount", "[DSource].Narration", "[DSource].Quantity",
                                              "[DSource].Rate", "[DSource].Unit"}));
    QCOMPARE(heading(w.lstFields), QStringLiteral("DETAIL"));
    // Nothing chosen: nothing inserted.
    w.lstFields->clearSelection();
    // Called directly because a real double-click would first choose a row again.
    w.lstFields_DblClick();
    QVERIFY(w.txtDetail->toPlainText().isEmpty());
    doubleClick(w.lstFields, 0);
    QCOMPARE(w.txtDetail->toPlainText(), QStringLiteral("{[DSource].Amount, , }"));

    // A section without fields empties the list and still names itself.
    w.LoadFields(QStringLiteral("SUMMARY"));
    QVERIFY(items(w.lstFields).isEmpty());
    QCOMPARE(heading(w.lstFields), QStringLiteral("SUMMARY"));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
}

void TstRptDesigner::previewShowsTheViewer()
{
    frmRptDesigner& w = openFromMenu();
    w.chkHeader->click();
    w.txtHeader->setPlainText(QStringLiteral("typed"));
    // Gives the viewer a text of its own, so that the first preview can be told apart from one
    // that empties it or copies the typed header.
    frmReportViewerTF::load().setViewerText(QStringLiteral("an earlier report"));

    // Without its template: the viewer as it stands, shown.
    w.cmdPreview->click();
    frmReportViewerTF* viewer = frmReportViewerTF::current();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->RPTID(), QStringLiteral("7"));
    QCOMPARE(viewer->strTmplateFileName(), QStringLiteral("PPSP_FINAL"));
    QCOMPARE(viewer->strOutputFileName(), QStringLiteral("PPSP_FINAL"));
    QCOMPARE(viewer->rt->toPlainText(), QStringLiteral("an earlier report"));
    QCOMPARE(w.txtHeader->toPlainText(), QStringLiteral("typed"));

    // With it: built from the template, never from the typed text.
    QVERIFY(Paths::makeFolder(Paths::inProgramFolder(QStringLiteral("Reports"))));
    QFile f(Paths::inProgramFolder(QStringLiteral("Reports/PPSP_FINAL")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The line between [REPORT HEADER] and [REPORT HEADER END] is the one expected in the viewer;
    // the markers and the source line are not.
    f.write("[RH SOURCE]=NA\r\n[REPORT HEADER]\r\nFROM THE TEMPLATE\r\n[REPORT HEADER END]\r\n");
    // Closing flushes the written bytes, which the preview could otherwise miss when it reads the
    // file.
    f.close();
    w.cmdPreview->click();
    // Compared through viewerText(), which keeps the CR LF; the plain text of a Qt text widget has
    // bare line feeds.
    QCOMPARE(frmReportViewerTF::current()->viewerText(), QStringLiteral("FROM THE TEMPLATE\r\n"));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
}

QTEST_MAIN(TstRptDesigner)
#include "tst_rptdesigner.moc"
