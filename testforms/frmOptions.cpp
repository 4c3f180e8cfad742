/*
 * Runs a fixed-size options dialog in which four pages lie on the same spot under a tab bar and
 * one shows at a time. A change of tab calls tbsOptions_Click, which matches the tab's index to a
 * position in picOptions, so both must be filled in the same order. An event filter passes key
 * presses to Form_KeyDown first; Ctrl+Tab moves the tab bar on, and the page follows through the
 * same signal. Cancel, Esc and the window's close button meet in cmdCancel_Click.
 */
#include "frmOptions.h"

#include "FormKit.h"
#include "Messages.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>

using namespace ovik;

namespace {

QRect twips(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

}  // namespace

frmOptions::frmOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setFixedSize(twipsToPixels(6150), twipsToPixels(4920));

    tbsOptions = new QTabBar(this);
    tbsOptions->setObjectName(QStringLiteral("tbsOptions"));
    tbsOptions->setGeometry(twips(105, 120, 5895, 360));
    for (int i = 1; i <= 4; ++i) {
        const int t = tbsOptions->addTab(QStringLiteral("Group %1").arg(i));
        tbsOptions->setTabData(t, QStringLiteral("Group%1").arg(i));
        tbsOptions->setTabToolTip(t, QStringLiteral("Set Options for Group %1").arg(i));
    }
    auto* strip = new QFrame(this);  // the strip's body behind the pages
    strip->setFrameShape(QFrame::StyledPanel);
    strip->setGeometry(twips(105, 450, 5895, 3915));
    // The tab bar ends at 120 + 360 = 480 twips and the strip starts at 450; created later, the
    // strip would cover that overlap if it were not lowered.
    strip->lower();

    // Relative to the page, not the dialog, since each group box is a child of its page; entry i
    // goes with page i.
    const QRect frames[] = {twips(210, 255, 4215, 2955), twips(645, 300, 2055, 1785), twips(1545, 675, 2055, 1785),
                            twips(2100, 840, 2055, 1785)};
    QGroupBox** samples[] = {&fraSample1, &fraSample2, &fraSample3, &fraSample4};
    for (int i = 0; i < 4; ++i) {
        auto* page = new QFrame(this);
        page->setObjectName(QStringLiteral("picOptions%1").arg(i));
        page->setFrameShape(QFrame::NoFrame);
        page->setGeometry(twips(210, 480, 5685, 3780));
        auto* frame = new QGroupBox(QStringLiteral("Sample %1").arg(i + 1), page);
        frame->setObjectName(QStringLiteral("fraSample%1").arg(i + 1));
        frame->setGeometry(frames[i]);
        *samples[i] = frame;
        picOptions << page;
    }
    Text1 = lineEdit(fraSample1, QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("Text1"));
    Text1->setGeometry(twips(270, 510, 3405, 315));

    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setGeometry(twips(2490, 4455, 1095, 375));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    cmdCancel->setGeometry(twips(3720, 4455, 1095, 375));
    cmdApply = button(this, QStringLiteral("cmdApply"), QStringLiteral("Apply"));
    cmdApply->setGeometry(twips(4920, 4455, 1095, 375));
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    // Connected after the tabs exist: adding the first one already emits currentChanged, when
    // picOptions is still empty.
    connect(tbsOptions, &QTabBar::currentChanged, this, &frmOptions::tbsOptions_Click);

    // The dialog sees every key first.
    installEventFilter(this);
    // Reaches the widgets that exist by now, at any depth; one created later needs the filter
    // installed on it too.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // No signal comes for the tab that is already current, so the first page is brought up by a
    // direct call.
    tbsOptions_Click();
}

void frmOptions::Form_Load()
{
    reportingErrors(QStringLiteral("frmOptions.Form_Load"), [this] {
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect r = s->geometry();
            // On a screen 1920 pixels wide, a dialog of 410 starts (1920 - 410) / 2 = 755 right of
            // the screen's own left edge, which need not be 0.
            move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
        }
    });
}

void frmOptions::tbsOptions_Click()
{
    reportingErrors(QStringLiteral("frmOptions.tbsOptions_Click"), [this] {
        // A page is hidden and disabled, so neither a click nor a key reaches it.
        for (int i = 0; i < picOptions.size(); ++i) {
            const bool shown = i == tbsOptions->currentIndex();
            picOptions[i]->setVisible(shown);
            picOptions[i]->setEnabled(shown);
        }
    });
}

bool frmOptions::Form_KeyDown(int key, Qt::KeyboardModifiers shift)
{
    return reportingErrors(
        QStringLiteral("frmOptions.Form_KeyDown"),
        [&] {
            // The keypad bit is masked out, then Ctrl must be the sole modifier, so Ctrl+Shift+Tab
            // is not taken.
            if (key != Qt::Key_Tab || (shift & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
            // From the last tab, (3 + 1) % 4 = 0.
            tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + 1) % tbsOptions->count());
            return true;
        },
        false);
}

void frmOptions::cmdApply_Click()
{
    reportingErrors(QStringLiteral("frmOptions.cmdApply_Click"), [] {
        MsgBox(QStringLiteral("Place code here to set options w/o closing dialog!"), MsgIcon::Critical);
    });
}

void frmOptions::cmdOK_Click()
{
    reportingErrors(QStringLiteral("frmOptions.cmdOK_Click"), [this] {
        MsgBox(QStringLiteral("Place code here to set options and close dialog!"), MsgIcon::Critical);
        accept();
    });
}

void frmOptions::cmdCancel_Click()
{
    // The qualified call matters: a plain reject() would come back here through the override below
    // and recurse without end.
    reportingErrors(QStringLiteral("frmOptions.cmdCancel_Click"), [this] { QDialog::reject(); });
}

void frmOptions::reject()
{
    cmdCancel_Click();
}

bool frmOptions::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (watched == this || isAncestorOf(qobject_cast<QWidget*>(watched)))) {
        auto* k = static_cast<QKeyEvent*>(e);
        // True ends the event, so the focused widget does not act on Ctrl+Tab as well.
        if (Form_KeyDown(k->key(), k->modifiers())) return true;
    }
    return QDialog::eventFilter(watched, e);
}
