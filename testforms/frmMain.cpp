/*
 * Runs an explorer-like window with a tree and a list parted by a draggable splitter, and keeps
 * its place, size and view mode in the settings. Form_Load and Form_Paint read those settings and
 * closeEvent writes them. Mouse events on the splitter come in through eventFilter: while dragging
 * only a grey bar moves, and on release SizeControls lays out the panes from the bar's position.
 * Positions are stored and computed in twips and converted to pixels for the widgets.
 */
#include "frmMain.h"

#include "FormKit.h"
#include "MDIMain.h"
#include "OvikError.h"
#include "Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>

using namespace ovik;

namespace {

struct Setting {
    const char* key;
    int fallback;
};
// The order is fixed: Form_Load applies the entries by index as left, top, width and height. The
// values are twips; at 15 twips to a pixel 6500 is about 433 pixels.
const Setting kPlace[] = {{"MainLeft", 1000}, {"MainTop", 1000}, {"MainWidth", 6500}, {"MainHeight", 6500}};

int tw(int pixels)
{
    return pixelsToTwips(pixels);
}
// The fraction of a twip is cut off before the conversion, not rounded.
int px(double twips)
{
    return twipsToPixels(static_cast<int>(twips));
}

// A statement of SizeControls or Form_Resize whose failure skips it alone.
template <typename F>
void ignoringErrors(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Project1"));
    tvTreeView = new QTreeWidget(this);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setGeometry(px(30), px(630), px(2010), px(4800));
    lvListView = new QListWidget(this);
    lvListView->setObjectName(QStringLiteral("lvListView"));
    lvListView->setGeometry(px(2520), px(690), px(3210), px(4800));
    imgSplitter = new QLabel(this);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SizeHorCursor);
    imgSplitter->setGeometry(px(2190), px(750), px(150), px(4785));
    // The splitter is a plain label without mouse handling of its own, so its events are caught by
    // eventFilter().
    imgSplitter->installEventFilter(this);
    picSplitter = new QFrame(this);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setFrameShape(QFrame::NoFrame);
    // A child widget without this would not paint the grey background set in the palette.
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    picSplitter->setPalette(grey);
    picSplitter->setGeometry(px(5940), px(780), px(72), px(4800));
    picSplitter->hide();
    setViewMode(0);
    // Resizing leads to Form_Resize, which uses the splitter and both panes, so they are all
    // created before this point.
    resize(px(6285), px(6375));
}

QString frmMain::settingsGroup()
{
    return AppTitle + QStringLiteral("/Settings");
}

void frmMain::Form_Load()
{
    reportingErrors(QStringLiteral("frmMain.Form_Load"), [this] {
        const auto s = openSettings();
        s->beginGroup(settingsGroup());
        for (int i = 0; i < 4; ++i) {
            const QString text = s->value(QLatin1String(kPlace[i].key), QString::number(kPlace[i].fallback)).toString();
            bool ok = false;
            const double v = text.trimmed().toDouble(&ok);
            if (!ok)
                Raise(err::TypeMismatch, QStringLiteral("frmMain"),
                      QStringLiteral("The setting %1 is not a number: \"%2\"").arg(QLatin1String(kPlace[i].key), text));
            // Left, top, width, height, one at a time: a bad one stops the rest.
            switch (i) {
            case 0: move(px(v), y()); break;
            case 1: move(x(), px(v)); break;
            case 2: resize(px(v), height()); break;
            default: resize(width(), px(v)); break;
            }
        }
    });
}

// The view mode is read again each time the window is shown, not only when it is loaded.
void frmMain::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Form_Paint();
}

void frmMain::Form_Paint()
{
    reportingErrors(QStringLiteral("frmMain.Form_Paint"), [this] {
        const auto s = openSettings();
        s->beginGroup(settingsGroup());
        bool ok = false;
        const int mode = s->value(QStringLiteral("ViewMode"), QStringLiteral("0")).toString().trimmed().toInt(&ok);
        // Another value leaves the list as it is, without a word.
        if (ok && mode >= 0 && mode <= 3) setViewMode(mode);
    });
}

// Mode 0 shows large icons, 1 small ones, and 2 and 3 both the same plain list. The number itself
// is kept, so a stored 3 is written back as 3 on closing. The range is checked by Form_Paint, not
// here.
void frmMain::setViewMode(int mode)
{
    viewMode_ = mode;
    const bool icons = mode <= 1;
    lvListView->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
    lvListView->setIconSize(mode == 0 ? QSize(32, 32) : QSize(16, 16));
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    ignoringErrors([this] {
        // 3000 is twice the 1500 twips SizeControls keeps free on either side; in a narrower
        // window its two limits would contradict each other. The resize brings a further resize
        // event.
        if (tw(width()) < 3000) resize(px(3000), height());
    });
    ignoringErrors([this] {
        // The splitter keeps its distance from the left edge when the window changes size and
        // moves only if the new width forces it to.
        float x = static_cast<float>(tw(imgSplitter->x()));
        SizeControls(x);
    });
}

// Limits x in place, so the caller's variable changes too, then arranges the panes around it. With
// a width of 6285 and x at 5500, x becomes 4785: the tree is 4785 wide, and the list starts at
// 4825 with a width of 1360. Each step is shielded on its own, so one that fails does not stop the
// next.
void frmMain::SizeControls(float& x)
{
    const float w = static_cast<float>(tw(width()));
    if (x < 1500) x = 1500;
    if (x > w - 1500) x = w - 1500;
    ignoringErrors([&] { tvTreeView->resize(std::max(px(x), 0), tvTreeView->height()); });
    ignoringErrors([&] { imgSplitter->move(px(x), imgSplitter->y()); });
    ignoringErrors([&] { lvListView->move(px(x + 40), lvListView->y()); });
    // 140 is the gap of 40 left of the list plus 100, so the list ends 100 twips before the right
    // edge of the window.
    ignoringErrors([&] { lvListView->resize(std::max(px(w - (x + 140)), 0), lvListView->height()); });
    // The tree sets the top and height for the list and the splitter. This comes after the
    // horizontal steps because it reuses the x and width they have just set.
    ignoringErrors([&] { lvListView->setGeometry(lvListView->x(), tvTreeView->y(), lvListView->width(), tvTreeView->height()); });
    ignoringErrors([&] { imgSplitter->setGeometry(imgSplitter->x(), tvTreeView->y(), imgSplitter->width(), tvTreeView->height()); });
}

void frmMain::imgSplitter_MouseDown(int, int, float, float)
{
    reportingErrors(QStringLiteral("frmMain.imgSplitter_MouseDown"), [this] {
        const int gripWidth = tw(imgSplitter->width()) / 2;  // whole twips, halved, the remainder dropped
        // The grey bar starts on top of the splitter, half as wide and slightly shorter, and is
        // what moves during the drag.
        picSplitter->setGeometry(imgSplitter->x(), imgSplitter->y(), px(gripWidth), px(tw(imgSplitter->height()) - 20));
        picSplitter->show();
        picSplitter->raise();
        moving_ = true;
    });
}

void frmMain::imgSplitter_MouseMove(int, int, float x, float)
{
    reportingErrors(QStringLiteral("frmMain.imgSplitter_MouseMove"), [this, x] {
        if (!moving_) return;
        // The mouse position is relative to the splitter, which stays still during the drag, so
        // adding its place gives a window position: a splitter at 2190 and a mouse at 600 give
        // 2790.
        const float p = static_cast<float>(tw(imgSplitter->x())) + x;
        const float w = static_cast<float>(tw(width()));
        // These limits are wider than those of SizeControls: a bar released at 600 still gives a
        // tree of 1500.
        const float left = p < 500 ? 500 : p > w - 500 ? w - 500 : p;
        picSplitter->move(px(left), picSplitter->y());
    });
}

void frmMain::imgSplitter_MouseUp(int, int, float, float)
{
    reportingErrors(QStringLiteral("frmMain.imgSplitter_MouseUp"), [this] {
        // The place of the bar decides, not the mouse position of the release. A click without a
        // move thus leaves the splitter where it was, apart from the limits.
        float x = static_cast<float>(tw(picSplitter->x()));
        SizeControls(x);
        picSplitter->hide();
        moving_ = false;
    });
}

bool frmMain::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == imgSplitter) {
        const auto type = e->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            const float x = static_cast<float>(tw(qRound(m->position().x())));
            const float y = static_cast<float>(tw(qRound(m->position().y())));
            // Qt reports no single button for a move event, so the buttons held down are passed
            // instead.
            const int button = static_cast<int>(m->button() == Qt::NoButton ? m->buttons() : m->button());
            const int shift = static_cast<int>(m->modifiers());
            if (type == QEvent::MouseButtonPress) imgSplitter_MouseDown(button, shift, x, y);
            else if (type == QEvent::MouseMove) imgSplitter_MouseMove(button, shift, x, y);
            else imgSplitter_MouseUp(button, shift, x, y);
            // The event ends here and does not reach the label.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool frmMain::closeOthers()
{
    // The main window stays; the rest go newest first.
    if (MDIMain* main = MDIMain::instance()) {
        const QList<QMdiSubWindow*> subs = main->mdiArea()->subWindowList(QMdiArea::CreationOrder);
        // The first window that refuses to close ends the whole run; those closed before it stay
        // closed.
        for (auto it = subs.crbegin(); it != subs.crend(); ++it)
            if (!(*it)->close()) return false;
    }
    // Guarded before any closes: closing one window may delete others.
    QList<QPointer<QWidget>> tops;
    for (QWidget* w : QApplication::topLevelWidgets()) tops << w;
    for (auto it = tops.crbegin(); it != tops.crend(); ++it) {
        QWidget* w = *it;
        // The pointer is null when the window was deleted by an earlier close. Hidden windows,
        // popups and tooltips are passed over, as are this window and the main one.
        if (!w || w == this || w == MDIMain::instance() || !w->isVisible() || !w->isWindow() ||
            w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        if (!w->close()) return false;
    }
    return true;
}

void frmMain::closeEvent(QCloseEvent* e)
{
    const bool closed = reportingErrors(QStringLiteral("frmMain.Form_Unload"), [this] { return closeOthers(); }, true);
    // When another window refused, this one stays open too and no settings are written.
    if (!closed) {
        e->ignore();
        return;
    }
    reportingErrors(QStringLiteral("frmMain.Form_Unload"), [this] {
        const auto s = openSettings();
        s->beginGroup(settingsGroup());
        // A minimized window keeps the place and size stored earlier; only its view mode is saved.
        if (!isMinimized()) {
            // Saved in twips as Form_Load expects them. x() and y() include the window frame, as
            // move() does, while width() and height() leave it out, as resize() does, so the
            // window does not drift from one session to the next by the size of its frame.
            s->setValue(QStringLiteral("MainLeft"), QString::number(tw(x())));
            s->setValue(QStringLiteral("MainTop"), QString::number(tw(y())));
            s->setValue(QStringLiteral("MainWidth"), QString::number(tw(width())));
            s->setValue(QStringLiteral("MainHeight"), QString::number(tw(height())));
        }
        s->setValue(QStringLiteral("ViewMode"), QString::number(viewMode_));
    });
    QWidget::closeEvent(e);
}
