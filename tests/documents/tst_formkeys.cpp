/*
 * Sends key events to document forms and compares the messages, the form's survival and the text
 * left behind; the tab arithmetic of TabKeys is checked as plain function calls. init() gives each
 * row its own company database, session and main window, and cleanup() takes them down in reverse.
 * The invoice is tested as a child of that main window, where the menu bar competes for the same
 * Alt keys, while BareForm shows what DocumentForm does by itself. Message boxes are answered from
 * a list in the test environment's sink, so an answer has to be queued before the key or the close
 * that raises the question.
 */
#include "CatalogueBuilder.h"
#include "DesktopKeys.h"
#include "DocNo.h"
#include "FormFixture.h"
#include "Locks.h"
#include "MDIMain.h"
#include "RecordingHooks.h"
#include "RunState.h"
#include "TestEnv.h"
#include "TradeDocForm.h"
#include "YearTemplate.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;

namespace {

// A document form with no grid or kind of its own, as a voucher form
// would be: it records the keys it sees and answers the close question's
// virtuals.
class BareForm : public DocumentForm {
public:
    // The counting filter sits on the box itself, so a key it counts has come as far as the
    // focused control and was not swallowed by the form.
    BareForm()
    {
        setObjectName(QStringLiteral("frmBare"));
        box = new QLineEdit(this);
        box->installEventFilter(&reached);
    }
    // A simulated Ctrl+2 arrives as two presses, first Control and then 2. Leaving the bare
    // Control press out keeps one entry per key click, which is what the test compares.
    void Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift) override
    {
        if (KeyCode != Qt::Key_Control) seen << QKeyCombination(Shift, Qt::Key(KeyCode));
    }
    bool documentModified() const override { return modified; }
    bool saveDocument() override
    {
        // The counter belongs to the test and not to the form, so it can still be read after a
        // close has deleted the form.
        if (saves) ++*saves;
        // A save that fails leaves the flag up, so the form still counts as modified.
        if (savesOk) modified = false;
        return savesOk;
    }

    // Counts presses and not releases, since a click sends both. Returning false lets the event go
    // on to the box; with true the "a" would never be typed.
    struct Reached : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() != Qt::Key_Control) ++keys;
            return false;
        }
    } reached;
    QLineEdit* box = nullptr;
    QList<QKeyCombination> seen;
    bool modified = false;
    bool savesOk = true;
    int* saves = nullptr;
};

}  // namespace

// The sales invoice as a child window of the main window, driven by the
// keys of its buttons and of the main window.
class TstFormKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void invoiceKeys_data();
    void invoiceKeys();
    void tabKeys_data();
    void tabKeys();
    void pageKeys_data();
    void pageKeys();
    void bareFormSeesKeysOnce();
    void bareFormCloses_data();
    void bareFormCloses();

private:
    // Members are destroyed from the last to the first, so the main window goes before the
    // environment it was built on, even if cleanup() did not run.
    std::unique_ptr<test::TestEnv> env_;
    std::unique_ptr<MDIMain> main_;
    DbConn c_;
};

void TstFormKeys::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    rs().MultiUserLock = true;
    // With the template's types gone, II is the one row of DOCMST, which is why the UPDATE below
    // can do without a WHERE.
    c_.exec(QStringLiteral("DELETE FROM DOCMST"));
    test::CatalogueBuilder(c_).docType({1, "II", "MANUAL", "AUTO", "MANUAL", QVariant(), QVariant(), "/"});
    // The header account defaults to the new year's own "Cash".
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocName = 'Invoice Issue', DefAccID = 1, DefLocID = 21"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (21, 'Godown')"));
    // The session has to stand before the main window is created on the next line.
    test::startSession(c_, QDate(2026, 4, 10));
    main_ = std::make_unique<MDIMain>();
}

// The window goes first, while the session and the database its forms use are still there; the
// environment goes last.
void TstFormKeys::cleanup()
{
    main_.reset();
    test::endSession();
    env_.reset();
}

// An answer travels as an int and is turned back into a MsgResult in the test. The unmodified row
// queues a No as well, but expects that no box comes up to use it.
void TstFormKeys::invoiceKeys_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("answer");  // a MsgResult, to the close question
    QTest::addColumn<QString>("shown");  // the first message: "question", "save" (the save's check) or none
    QTest::addColumn<bool>("closes");
    const int no = int(MsgResult::No), cancel = int(MsgResult::Cancel);
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    QTest::newRow("Ctrl+F4, unmodified: closes at once") << false << ctrlF4 << no << "" << true;
    QTest::newRow("Ctrl+F4, Cancel: stays") << true << ctrlF4 << cancel << "question" << false;
    QTest::newRow("Ctrl+F4, No: closes") << true << ctrlF4 << no << "question" << true;
    QTest::newRow("Alt+S: Save, not the System menu") << true << QKeySequence(Qt::ALT | Qt::Key_S) << no << "save"
                                                      << false;
    // Cancel asks as the close does.
    QTest::newRow("Alt+C: Cancel, not the Company menu") << true << QKeySequence(Qt::ALT | Qt::Key_C) << no << "question"
                                                         << true;
}

// Opens a new invoice in the main window, optionally types into it, sends the row's key and
// compares the first message and whether the form is gone. The typing makes the form modified, and
// its text must survive when the form stays open.
void TstFormKeys::invoiceKeys()
{
    QFETCH(bool, modify);
    QFETCH(QKeySequence, key);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(bool, closes);
    main_->show();
    test::openInvoice(5, true);
    // Turns null once the form is deleted, which is how the end of the test recognises a close.
    QPointer<TradeDocForm> f = main_->mdiArea()->findChild<TradeDocForm*>();
    QVERIFY(f);
    QCOMPARE(main_->mdiArea()->activeSubWindow()->widget(), f.data());
    test::useDesktopCloseKey(main_->mdiArea()->activeSubWindow());
    // focusWidget() reports a widget of the active window, so without activation the focus check
    // below would wait in vain.
    QApplication::setActiveWindow(main_.get());
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    if (modify) QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
    f->txtConsinee->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), f->txtConsinee);
    env_->sink().answers = {MsgResult(answer)};

    // A key sequence can hold several combinations; these rows have one, the first.
    const QKeyCombination k = key[0];
    QTest::keyClick(f->txtConsinee, k.key(), k.keyboardModifiers());
    QTest::qWait(20);

    // Had a menu taken Alt+S or Alt+C, it would now be open as a popup.
    QVERIFY(!QApplication::activePopupWidget());
    const QStringList boxes = test::boxesShown(env_->sink());
    // value(0) gives an empty string when no box was shown, so a missing message fails the
    // comparison instead of reading past the list.
    if (shown == u"question") QCOMPARE(boxes.value(0), test::closeQuestionBox());
    // The save ran, and its checks stopped it at an empty field.
    else if (shown == u"save")
        QCOMPARE(boxes.value(0), QStringLiteral("This field can not be empty.|%1|%2|%3")
                                     .arg(int(MsgIcon::Critical))
                                     .arg(int(MsgButtons::Ok))
                                     .arg(AppTitle));
    else QCOMPARE(boxes, QStringList());
    // The deletion may come a little after the key, hence the waiting checks. An empty TABLOCK
    // shows that the closed form left no record lock.
    if (closes) {
        QTRY_VERIFY(!f);
        QTRY_VERIFY(main_->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
    } else {
        QVERIFY(f && f->isVisible());
        if (modify) QCOMPARE(f->txtConsinee->text(), QStringLiteral("Ravi"));
    }
}

// Tabs are counted from 1 here, so 0 is free to mean that the key does nothing.
void TstFormKeys::tabKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("shift");  // Qt::KeyboardModifiers
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("leftWraps");
    QTest::addColumn<int>("tab");  // 0: nothing
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << 4 << 3 << false << 1;
    QTest::newRow("Ctrl+4") << int(Qt::Key_4) << ctrl << 4 << 1 << false << 4;
    // The limit is the form's own count: 5 of four tabs gives 0, while 6 of six tabs is accepted.
    QTest::newRow("Ctrl+5 of four tabs") << int(Qt::Key_5) << ctrl << 4 << 1 << false << 0;
    QTest::newRow("Ctrl+6 of six tabs") << int(Qt::Key_6) << ctrl << 6 << 1 << false << 6;
    QTest::newRow("Ctrl+3 of two tabs") << int(Qt::Key_3) << ctrl << 2 << 1 << false << 0;
    QTest::newRow("Ctrl+keypad 1") << int(Qt::Key_1) << int(ctrl | Qt::KeypadModifier) << 4 << 3 << false << 0;
    // Right wraps from 4 to 1. Left on tab 1 stays there unless leftWraps is set, and still
    // answers 1, not 0, because the key was taken.
    QTest::newRow("Ctrl+Right on the last") << int(Qt::Key_Right) << ctrl << 4 << 4 << false << 1;
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << 4 << 2 << false << 3;
    QTest::newRow("Ctrl+Left on 1") << int(Qt::Key_Left) << ctrl << 4 << 1 << false << 1;
    QTest::newRow("Ctrl+Left on 1, wrapping") << int(Qt::Key_Left) << ctrl << 4 << 1 << true << 4;
    QTest::newRow("Ctrl+Left on 3") << int(Qt::Key_Left) << ctrl << 4 << 3 << true << 2;
    // The modifiers must be Ctrl and nothing else; an added Shift, Alt or keypad flag makes the
    // key mean nothing.
    QTest::newRow("Ctrl+Shift+2") << int(Qt::Key_2) << int(ctrl | Qt::ShiftModifier) << 4 << 1 << false << 0;
    QTest::newRow("Ctrl+Alt+Right") << int(Qt::Key_Right) << int(ctrl | Qt::AltModifier) << 4 << 1 << false << 0;
    QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << 4 << 3 << false << 0;
    QTest::newRow("Right alone") << int(Qt::Key_Right) << 0 << 4 << 1 << false << 0;
    QTest::newRow("no tabs") << int(Qt::Key_1) << ctrl << 0 << 0 << false << 0;
}

void TstFormKeys::tabKeys()
{
    QFETCH(int, key);
    QFETCH(int, shift);
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(bool, leftWraps);
    QFETCH(int, tab);
    QCOMPARE(TabKeys::next(key, Qt::KeyboardModifiers(shift), count, current, leftWraps), tab);
}

// The dialogs' tab strips (the report parameters, the company statistics).
void TstFormKeys::pageKeys_data()
{
    // Pages are counted from 0, unlike the forms' tabs. Of three pages, forward from 2 gives 0 and
    // back from 0 gives 2.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("shift");  // Qt::KeyboardModifiers
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");  // from 0
    QTest::addColumn<int>("page");     // -2: not a page key; -1: taken, no page
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = ctrl | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << 3 << 0 << 1;
    QTest::newRow("Ctrl+Tab on the last") << int(Qt::Key_Tab) << ctrl << 3 << 2 << 0;
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Tab) << ctrlShift << 3 << 2 << 1;
    QTest::newRow("Ctrl+Shift+Tab on the first") << int(Qt::Key_Tab) << ctrlShift << 3 << 0 << 2;
    QTest::newRow("Ctrl+Backtab") << int(Qt::Key_Backtab) << ctrlShift << 3 << 1 << 0;
    // Backtab goes back even without the Shift flag. An added Alt does not disqualify the key
    // either, which differs from the forms' tab keys.
    QTest::newRow("Ctrl+Backtab without Shift") << int(Qt::Key_Backtab) << ctrl << 3 << 0 << 2;
    QTest::newRow("Ctrl+Alt+Tab still a page key") << int(Qt::Key_Tab) << int(ctrl | Qt::AltModifier) << 3 << 0 << 1;
    QTest::newRow("one page") << int(Qt::Key_Tab) << ctrl << 1 << 0 << 0;
    // With no pages the key is still taken and answers -1, which differs from the -2 of a key that
    // is none of the strip's.
    QTest::newRow("no pages") << int(Qt::Key_Tab) << ctrl << 0 << -1 << -1;
    QTest::newRow("Tab alone") << int(Qt::Key_Tab) << 0 << 3 << 0 << -2;
    QTest::newRow("Shift+Tab alone") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 3 << 0 << -2;
    QTest::newRow("Ctrl+Right is the forms' key") << int(Qt::Key_Right) << ctrl << 3 << 0 << -2;
}

void TstFormKeys::pageKeys()
{
    QFETCH(int, key);
    QFETCH(int, shift);
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(int, page);
    // An empty result means the key is not for the strip; -2 stands in for it because no page
    // result has that value.
    QCOMPARE(TabKeys::page(key, Qt::KeyboardModifiers(shift), count, current).value_or(-2), page);
}

// The base's filter hands every key to Form_KeyDown once, and the focused
// control still receives it.
void TstFormKeys::bareFormSeesKeysOnce()
{
    BareForm f;
    f.strDocID = QStringLiteral("7");
    f.strDocName = QStringLiteral("JV");
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.box->setFocus();
    QTest::keyClick(f.box, Qt::Key_2, Qt::ControlModifier);
    QTest::keyClick(f.box, Qt::Key_A);
    QCOMPARE(f.seen, (QList<QKeyCombination>{QKeyCombination(Qt::ControlModifier, Qt::Key_2),
                                             QKeyCombination(Qt::NoModifier, Qt::Key_A)}));
    // Both keys reached the box, yet its text is just "a", as Ctrl+2 inserts nothing.
    QCOMPARE(f.reached.keys, 2);
    QCOMPARE(f.box->text(), QStringLiteral("a"));
}

void TstFormKeys::bareFormCloses_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("byKey");  // Ctrl+F4 in place of close()
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("closes");
    const int yes = int(MsgResult::Yes), no = int(MsgResult::No), cancel = int(MsgResult::Cancel);
    QTest::newRow("modified, Yes: saved, closed") << true << false << yes << true << 1 << true;
    QTest::newRow("modified, No: closed") << true << false << no << true << 0 << true;
    QTest::newRow("modified, Cancel: open") << true << false << cancel << true << 0 << false;
    // The queued Cancel would keep the form open if the question came up, so closing proves that
    // it did not.
    QTest::newRow("unmodified: closed") << false << false << cancel << false << 0 << true;
    QTest::newRow("modified, Ctrl+F4: the question") << true << true << cancel << true << 0 << false;
}

void TstFormKeys::bareFormCloses()
{
    QFETCH(bool, modified);
    QFETCH(bool, byKey);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, saves);
    QFETCH(bool, closes);
    // On the heap because closing deletes it through WA_DeleteOnClose; the guarded pointer tells
    // afterwards whether that happened.
    auto* f = new BareForm;
    QPointer<BareForm> alive(f);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->strDocID = QStringLiteral("7");
    f->strDocName = QStringLiteral("JV");
    f->strUser = QStringLiteral("Asha");
    f->modified = modified;
    int saved = 0;
    f->saves = &saved;
    f->show();
    env_->sink().answers = {MsgResult(answer)};
    if (byKey) {
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->box->setFocus();
        QTest::keyClick(f->box, Qt::Key_F4, Qt::ControlModifier);
        QTest::qWait(20);
    } else {
        // close() itself reports whether the form accepted, whereas the key click above returns
        // nothing and needs the wait.
        QCOMPARE(f->close(), closes);
    }
    QCOMPARE(test::boxesShown(env_->sink()), asked ? QStringList{test::closeQuestionBox()} : QStringList());
    QCOMPARE(saved, saves);
    if (closes) {
        QTRY_VERIFY(!alive);
    } else {
        QVERIFY(alive && alive->isVisible());
        // A form that refused to close was not deleted, so the test has to do it.
        delete f;
    }
}

QTEST_MAIN(TstFormKeys)
#include "tst_formkeys.moc"
