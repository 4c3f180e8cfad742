/*
 * Opens a box's list through the view and copies the chosen key and text together into the
 * caller's PickValue.
 */
#include "PickValue.h"

#include "PickList.h"

namespace ovik::documents::HeaderPicks {

bool pick(PickValue& value, QObject* box, const ListParameter& param, DocumentView& view)
{
    const PickResult p = view.openList(box, QString(), param, QString(), QString());
    if (!p.picked()) return false;
    value.tag = p.key;
    value.text = p.text;
    return true;
}

}  // namespace ovik::documents::HeaderPicks
