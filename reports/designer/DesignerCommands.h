#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The designer window's menu tree: the menu bar and, under the hidden
// "&Context Menu", the context menus, each entry with its name, caption and
// parent in menu order, and the command it runs. Data only; the window
// builds the menus from it and runs the commands.
namespace ovik::reports::designer {

struct MenuCommand {
    enum Kind {
        None,         // runs nothing
        Action,       // the design surface's action of the code
        FocusAction,  // the same, only while the surface has the focus
        Pending,      // arms the surface with a control class
        Own,          // the entry's own handler (its name and "_Click")
    };
    Kind kind = None;
    int code = 0;
    const char* className = nullptr;
};

struct MenuEntry {
    const char* name;
    const char* caption;  // "-": a separator
    const char* parent;   // "" for the menu bar's menus
    MenuCommand command;
    int flags = 0;
};
enum MenuFlag { Checkable = 1, Checked = 2, Disabled = 4 };

const QList<MenuEntry>& menuEntries();
const MenuEntry* menuEntry(const QString& name);
// Whether other entries sit under the entry (a menu or a submenu).
bool isSubmenu(const QString& name);

}  // namespace ovik::reports::designer
