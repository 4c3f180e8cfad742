#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>

namespace ovik::test {

// The toolkit's own close item of a child window takes Ctrl+F4 only under
// some key schemes (the headless one among them); the Linux desktops give
// it Ctrl+W alone. As there, the item keeps no Ctrl+F4.
inline void useDesktopCloseKey(QMdiSubWindow* sub)
{
    if (QMenu* m = sub ? sub->systemMenu() : nullptr)
        for (QAction* a : m->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4));
            a->setShortcuts(keys);
        }
}

}  // namespace ovik::test
