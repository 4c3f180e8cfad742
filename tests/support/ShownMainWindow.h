#pragma once

// Header only: for programs that link shell/.
#include "MDIMain.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

namespace ovik::test {

// The main window shown and active, as a user finds it on signing in, and
// its menu item name when that is there and enabled; else null.
inline QAction* shownMenu(MDIMain& main, const QString& name)
{
    main.show();
    QApplication::setActiveWindow(&main);
    if (!QTest::qWaitForWindowActive(&main)) {
        qWarning("the main window did not become active");
        return nullptr;
    }
    QAction* a = main.action(name);
    if (!a || !a->isEnabled()) qWarning("no enabled menu item %s", qPrintable(name));
    return a && a->isEnabled() ? a : nullptr;
}

}  // namespace ovik::test
