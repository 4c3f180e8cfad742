#pragma once

#include "MDIMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <type_traits>

namespace ovik::shell {

// Shows a new child window maximized in the main window (alone when there
// is none, as in tests); both go when it closes.
inline void showMaximizedChild(QWidget* w)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (MDIMain* main = MDIMain::instance()) {
        QMdiSubWindow* sub = main->mdiArea()->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    } else {
        w->showMaximized();
    }
}

// Shows a child window that may be up already: brought forward as it is,
// or shown maximized for the first time.
inline void showOrBringForward(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->mdiArea()->setActiveSubWindow(sub);
        sub->showMaximized();
    } else if (w->isVisible()) {
        w->raise();
        w->activateWindow();
    } else {
        showMaximizedChild(w);
    }
}

}  // namespace ovik::shell

// A child window of the main window of which there is one: chosen again,
// it comes forward as it is; otherwise made, prepared (its members set
// before it loads), shown maximized and loaded.
namespace ovik::masters {

template <class W>
W* showSingle(QPointer<W>& instance, const std::function<void(std::type_identity_t<W>&)>& prepare = {})
{
    if (W* w = instance.data()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            sub->mdiArea()->setActiveSubWindow(sub);
            sub->showMaximized();
        } else {
            w->show();
            w->raise();
        }
        return w;
    }
    auto* w = new W;
    if (prepare) prepare(*w);
    instance = w;
    shell::showMaximizedChild(w);
    w->Form_Load();
    return w;
}

}  // namespace ovik::masters
