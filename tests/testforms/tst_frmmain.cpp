/*
 * Tests the explorer window against the settings, the mouse and the other open windows. Each test,
 * and each row of its data, runs between init() and cleanup(), which build and drop a signed-in
 * session with no year open. Settings are stored before open(), so that the window finds them. The
 * checks then read the window's public controls, the boxes collected by the session's sink, the
 * logged method names and what closing wrote back. Places and sizes are given in twips and
 * compared in pixels, at 15 twips to the pixel.
 */
#include "FormKit.h"
#include "MDIMain.h"
#include "Settings.h"
#include "TestFormsFixture.h"
#include "WindowKeys.h"
#include "frmMain.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;

namespace {

int px(int twips)
{
    return twipsToPixels(twips);
}

// Writes into the same settings group as the window, so a test can plant any text, even one that
// is not a number.
void store(const QVariantMap& values)
{
    const auto s = openSettings();
    s->beginGroup(frmMain::settingsGroup());
    for (auto it = values.begin(); it != values.end(); ++it) s->setValue(it.key(), it.value());
}

// A key that was never written comes back empty, which the closing tests take as proof that
// nothing was stored.
QString stored(const QString& key)
{
    const auto s = openSettings();
    s->beginGroup(frmMain::settingsGroup());
    return s->value(key).toString();
}

// A document with changes: closing asks, as the document forms do.
class ModifiedDocument : public QWidget {
protected:
    // Only Cancel refuses the close; Yes and No leave the event accepted and the document goes.
    void closeEvent(QCloseEvent* e) override
    {
        if (MsgBox(QStringLiteral("Save changes?"), MsgIcon::Question, MsgButtons::YesNoCancel) == MsgResult::Cancel)
            e->ignore();
    }
};

}  // namespace

// The explorer window template, opened by its key: its place from the
// settings, the splitter, the closing of the other windows.
class TstFrmMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void placed_data();
    void placed();
    void drag_data();
    void drag();
    void upperBoundWins();
    void heightsKept();
    void viewModes_data();
    void viewModes();
    void closed_data();
    void closed();
    void closesTheOthers_data();
    void closesTheOthers();

private:
    frmMain* open();
    std::unique_ptr<test::TestFormsSession> s_;
};

void TstFrmMain::init()
{
    s_ = std::make_unique<test::TestFormsSession>(false);
}

// The session has to end here and not in the next init(): assigning over a live one would build
// the new session first, and the old one's destructor would then sign out and clear the windows
// just registered.
void TstFrmMain::cleanup()
{
    s_.reset();
}

// Gives nullptr both when the registry does not open the key and when no such window is visible
// afterwards, so callers check the result before using it.
frmMain* TstFrmMain::open()
{
    if (!shell::WindowRegistry::instance().open(keys::frmMain)) return nullptr;
    return test::shownWindow<frmMain>();
}

void TstFrmMain::placed_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QList<int>>("place");  // left, top, width, height in twips; -1: not checked
    QTest::addColumn<bool>("reported");
    QTest::newRow("defaults") << QVariantMap() << QList<int>{1000, 1000, 6500, 6500} << false;
    QTest::newRow("stored") << QVariantMap{{"MainLeft", "1500"}, {"MainTop", "300"}, {"MainWidth", "9000"}, {"MainHeight", "7500"}}
                            << QList<int>{1500, 300, 9000, 7500} << false;
    // Only the width is stored, so the other three values are the defaults; 2000 is raised to 3000
    // twips.
    QTest::newRow("width 2000 raised") << QVariantMap{{"MainWidth", "2000"}} << QList<int>{1000, 1000, 3000, 6500} << false;
    // The later settings stay unapplied: the size as laid out.
    QTest::newRow("top not a number") << QVariantMap{{"MainLeft", "1500"}, {"MainTop", "abc"}, {"MainWidth", "9000"}}
                                      << QList<int>{1500, -1, 6285, 6375} << true;
}

void TstFrmMain::placed()
{
    QFETCH(QVariantMap, settings);
    QFETCH(QList<int>, place);
    QFETCH(bool, reported);
    store(settings);
    frmMain* f = open();
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QStringLiteral("Project1"));
    QCOMPARE(f->x(), px(place[0]));
    if (place[1] >= 0) QCOMPARE(f->y(), px(place[1]));
    QCOMPARE(f->width(), px(place[2]));
    QCOMPARE(f->height(), px(place[3]));
    // A bad setting is reported once, in the log and in one box, and the window still opens.
    QCOMPARE(test::loggedMethods(), reported ? QStringList{"frmMain.Form_Load"} : QStringList());
    QCOMPARE(s_->env.sink().boxes.size(), reported ? 1 : 0);
    QVERIFY(f->picSplitter->isHidden());
    QCOMPARE(f->imgSplitter->cursor().shape(), Qt::SizeHorCursor);
}

void TstFrmMain::drag_data()
{
    QTest::addColumn<int>("to");  // pixels from the grip's left
    // This and the next distance lie far outside the window, so the bounds and not the mouse
    // decide where bar and split end.
    QTest::newRow("near the left edge") << -2000;
    QTest::newRow("near the right edge") << 2000;
    QTest::newRow("in between") << 30;
}

// Follows one drag through press, move and release. While the mouse moves, only the bar travels,
// held about 500 twips from the window's edges. The release hides the bar and sets the split, held
// about 1500 twips from either side, so the split can end further in than the bar did.
void TstFrmMain::drag()
{
    QFETCH(int, to);
    frmMain* f = open();
    QVERIFY(f);
    const int gripLeft = f->imgSplitter->x(), gripHeight = f->imgSplitter->height();
    QTest::mousePress(f->imgSplitter, Qt::LeftButton, {}, QPoint(2, 20));
    QVERIFY(f->picSplitter->isVisible());
    QCOMPARE(f->picSplitter->x(), gripLeft);
    // Half of 150 twips is 75, a bar 5 pixels wide.
    QCOMPARE(f->picSplitter->width(), px(150 / 2));
    QCOMPARE(f->picSplitter->height(), px(pixelsToTwips(gripHeight) - 20));
    QTest::mouseMove(f->imgSplitter, QPoint(to, 20));
    QCOMPARE(f->imgSplitter->x(), gripLeft);  // the bar moves, not the grip
    const int barLeft = pixelsToTwips(f->picSplitter->x());
    // The 15 twips are one pixel of slack for the rounding between the units.
    QVERIFY(barLeft >= 500 - 15 && barLeft <= pixelsToTwips(f->width()) - 500 + 15);
    QTest::mouseRelease(f->imgSplitter, Qt::LeftButton, {}, QPoint(to, 20));
    QVERIFY(f->picSplitter->isHidden());
    const int tree = pixelsToTwips(f->tvTreeView->width());
    QVERIFY2(tree >= 1500 - 15, qPrintable(QString::number(tree)));
    QVERIFY(pixelsToTwips(f->width()) - tree >= 1500 - 15);
    QCOMPARE(f->imgSplitter->x(), f->tvTreeView->width());
    QCOMPARE(f->lvListView->x(), px(pixelsToTwips(f->tvTreeView->width()) + 40));
    // Pressed at 2 and released at 30, the split moves by the full 30: the spot inside the grip
    // where the press landed is not subtracted.
    if (to == 30) QCOMPARE(f->tvTreeView->width(), gripLeft + 30);
    QVERIFY(s_->env.sink().boxes.isEmpty());
}

// In a window this narrow the bounds cross. 2500 twips become 167 pixels, or 2505 twips, so the
// upper bound is 2505 - 1500 = 1005, below the lower bound of 1500. The 600 passed in ends at
// 1005, which shows that the upper bound is applied last; SizeControls() hands the corrected value
// back through x.
void TstFrmMain::upperBoundWins()
{
    frmMain* f = open();
    QVERIFY(f);
    f->hide();  // no resize of its own: only SizeControls sees the width
    f->resize(px(2500), f->height());
    float x = 600;
    f->SizeControls(x);
    QCOMPARE(x, float(pixelsToTwips(f->width()) - 1500));
    QVERIFY(x < 1500);
    QCOMPARE(f->tvTreeView->width(), px(int(x)));
}

void TstFrmMain::heightsKept()
{
    frmMain* f = open();
    QVERIFY(f);
    const int tree = f->tvTreeView->height(), list = f->lvListView->height(), grip = f->imgSplitter->height();
    QCOMPARE(list, tree);
    QCOMPARE(grip, tree);
    // Grows the window by 300 pixels, then shrinks it by 200 from there; neither step may change
    // the heights.
    for (int dy : {300, -200}) {
        f->resize(f->width(), f->height() + dy);
        QCOMPARE(f->tvTreeView->height(), tree);
        QCOMPARE(f->lvListView->height(), list);
        QCOMPARE(f->imgSplitter->height(), grip);
        QCOMPARE(f->lvListView->y(), f->tvTreeView->y());
    }
}

void TstFrmMain::viewModes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("listMode");
    QTest::newRow("large icons") << "0" << 0 << int(QListView::IconMode);
    QTest::newRow("small icons") << "1" << 1 << int(QListView::IconMode);
    QTest::newRow("list") << "2" << 2 << int(QListView::ListMode);
    QTest::newRow("details, as a list") << "3" << 3 << int(QListView::ListMode);
    // A mode out of range, like text that is no number, is passed over without a message and
    // leaves mode 0.
    QTest::newRow("7 keeps the mode") << "7" << 0 << int(QListView::IconMode);
    QTest::newRow("not a number keeps the mode") << "x" << 0 << int(QListView::IconMode);
}

void TstFrmMain::viewModes()
{
    QFETCH(QString, stored);
    QFETCH(int, mode);
    QFETCH(int, listMode);
    store({{QStringLiteral("ViewMode"), stored}});
    frmMain* f = open();
    QVERIFY(f);
    // repaint() paints at once, so whatever the window does in its paint event is done before the
    // mode is read.
    f->repaint();
    QCOMPARE(f->viewMode(), mode);
    QCOMPARE(int(f->lvListView->viewMode()), listMode);
    QVERIFY(s_->env.sink().boxes.isEmpty());
    f->close();
    // The local variable hides the helper of the same name, hence the leading ::. The mode in use
    // is what gets written, so a stored 7 turns into 0.
    QCOMPARE(::stored(QStringLiteral("ViewMode")), QString::number(mode));
}

void TstFrmMain::closed_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<QString>("left");  // stored afterwards
    // 1001 twips show as 67 pixels, 1005 twips.
    QTest::newRow("minimised: the place kept") << true << "1001";
    QTest::newRow("normal: the place stored") << false << "1005";
}

void TstFrmMain::closed()
{
    QFETCH(bool, minimised);
    QFETCH(QString, left);
    store({{QStringLiteral("MainLeft"), QStringLiteral("1001")}, {QStringLiteral("ViewMode"), QStringLiteral("2")}});
    frmMain* f = open();
    QVERIFY(f);
    if (minimised) f->showMinimized();
    QVERIFY(f->close());
    QCOMPARE(stored(QStringLiteral("MainLeft")), left);
    // MainWidth was not planted, so it stays empty after a minimised close. A normal close writes
    // the default 6500 back as 433 pixels, 6495 twips.
    QCOMPARE(stored(QStringLiteral("MainWidth")), minimised ? QString() : QString::number(pixelsToTwips(px(6500))));
    QCOMPARE(stored(QStringLiteral("ViewMode")), QStringLiteral("2"));
    QVERIFY(s_->env.sink().boxes.isEmpty());
}

void TstFrmMain::closesTheOthers_data()
{
    QTest::addColumn<int>("answer");  // to the document's question
    QTest::addColumn<bool>("allClosed");
    QTest::newRow("Cancel: everything stays") << int(MsgResult::Cancel) << false;
    QTest::newRow("No: all but the main window close") << int(MsgResult::No) << true;
}

void TstFrmMain::closesTheOthers()
{
    QFETCH(int, answer);
    QFETCH(bool, allClosed);
    // On the stack, so it is gone before cleanup(), where the session's destructor deletes the
    // top-level widgets it finds.
    MDIMain main;
    main.show();
    // QPointer turns null when its widget is deleted, so the checks below can ask about windows
    // that may no longer exist.
    QPointer<QMdiSubWindow> older = main.mdiArea()->addSubWindow(new QWidget);
    older->show();
    QPointer<QMdiSubWindow> document = main.mdiArea()->addSubWindow(new ModifiedDocument);
    document->show();
    QPointer<QWidget> top = new QWidget;
    top->setAttribute(Qt::WA_DeleteOnClose);
    top->show();
    QPointer<frmMain> f = open();
    QVERIFY(f);
    // Queued before close(), because the question comes up inside that call.
    s_->env.sink().answers = {MsgResult(answer)};
    f->close();
    // Deletion on close is deferred to the event loop, which does not turn here, so the pending
    // deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(s_->env.sink().texts(), QStringList{"Save changes?"});
    QVERIFY(main.isVisible());
    QCOMPARE(!f || !f->isVisible(), allClosed);
    QCOMPARE(!document || !document->isVisible(), allClosed);
    // This window asks nothing and was added before the document, yet it too has to survive a
    // Cancel.
    QCOMPARE(!older || !older->isVisible(), allClosed);
    QCOMPARE(!top, allClosed);
    // Refused: nothing stored.
    QCOMPARE(stored(QStringLiteral("ViewMode")).isEmpty(), !allClosed);
}

QTEST_MAIN(TstFrmMain)
#include "tst_frmmain.moc"
