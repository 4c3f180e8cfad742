#pragma once

// Driving the quick-look windows as the menus and the mouse do. Header
// only: for programs that link the quick look.
#include "QuickLook.h"
#include "Session.h"
#include "WindowKeys.h"

#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

namespace ovik::test {

// The party window for the kind through its menu item's key; nullptr when
// it is refused.
inline frmFolderParty* openQuickLookParty(const QString& kind)
{
    if (!shell::WindowRegistry::instance().open(keys::frmFolderParty, {{QStringLiteral("strPartyType"), kind},
                                                                       {QStringLiteral("menuKey"), QStringLiteral("Folder") + kind}}))
        return nullptr;
    return frmFolderParty::current();
}

inline QTreeWidgetItem* quickLookNode(QTreeWidget* t, const QString& key)
{
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->data(0, quicklook::QuickLookWindow::KeyRole).toString() == key) return *it;
    return nullptr;
}

// The node of the key selected and clicked.
inline void clickQuickLookNode(quicklook::QuickLookWindow* w, const QString& key)
{
    QTreeWidgetItem* n = quickLookNode(w->TreeItems, key);
    QVERIFY(n);
    w->TreeItems->setCurrentItem(n);
    Q_EMIT w->TreeItems->itemClicked(n, 0);
}

// The tab of the caption clicked.
inline void clickQuickLookTab(quicklook::QuickLookWindow* w, const QString& caption)
{
    for (int i = 0; i < w->TabOpt->count(); ++i)
        if (w->TabOpt->tabText(i) == caption) {
            Q_EMIT w->TabOpt->tabBarClicked(i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no tab ") + caption));
}

}  // namespace ovik::test
