#pragma once

#include "Session.h"
#include "WindowKeys.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The main window's menus, one row per item: what it is called and shows,
// where it sits, the window it opens and the rule that window opens under.
// The menus, their state and the window rules are all read from here.
namespace ovik::shell {

struct MenuDef {
    QString name;     // object name: "mnuCompany"
    QString caption;
    QString parent;   // a submenu's menu; empty on the menu bar
    bool separatorBefore = false;
};

struct MenuItem {
    QString action;    // object name of the item: "mnuUsers"
    QString caption;
    QString shortcut;
    QString menu;      // the MenuDef it sits in
    QString window;    // the window it opens (ovik::keys); empty: a command of the main window
    QVariantMap args;  // what the window is opened with
    Session::Requirement rule;  // the rule of the window, or of the command
    bool separatorBefore = false;
    // Administration/System commands are shown in both menus: the other one.
    QString alsoIn;
    // The item's twin in alsoIn ("mnuGroups_System").
    QString twinAction() const;
};

// Menus in the order of the menu bar, submenus after their parent.
const QList<MenuDef>& menuDefinitions();
const QList<MenuItem>& menuCatalogue();
// The row of that item (twins included); nullptr when there is none.
const MenuItem* findMenuItem(const QString& action);
// The rule of a window some item opens: the rules of every item these
// arguments leave possible (an argument not given leaves each value open),
// all to hold; for a master list no item names, its own grant; refused when
// no item fits; nullopt when no item opens the window.
std::optional<Session::Requirement> menuRule(const QString& window, const QVariantMap& args = {});

}  // namespace ovik::shell
