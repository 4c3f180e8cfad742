#pragma once

#include "Db.h"

#include <QList>
#include <QPair>

// The items of a year a user is granted in a module (MODUSRS), by menu
// type: the Admin menu (1), the masters (2), the System menu (3), the
// document types (4) and the reports (5).
namespace ovik::rights {

struct MenuItems {
    int menuType = 0;
    QList<qint32> ids;
};
QList<MenuItems> grantableItems(const DbConn& year);

// Items the year holds that nobody has been granted in any module (an
// upgrade brought them) go, with every right, to whoever holds the module
// and every other item of their kind in it with every right: those who had
// everything, as a new year's maker, keep having everything. Others get
// nothing new; the user rights window grants it. In the caller's transaction.
void grantNewItems(const DbConn& year);

}  // namespace ovik::rights
