#pragma once

#include <QString>

// New on "Groups" from a master dialog's new-group button: the id reserved
// on Groups, held under the lock ("Groups", id) while the group dialog is
// open for the master listName (its box's Tag; its Text the caption, the
// list name when none is given); the group is not put into the dialog's box.
namespace ovik::masters {
void OpenNewGroup(const QString& listName, const QString& location, const QString& caption = {});
}
