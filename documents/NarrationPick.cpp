#include "NarrationPick.h"

#include "ItemGridModel.h"

namespace ovik::documents::NarrationPick {

namespace {

// The cell and the edit box over it agree, so the grid's own commit after
// the list keeps what was set here.
void put(ItemGridModel& IG, int Row, int Col, const QString& text, const QString& tag)
{
    IG.setTextMatrix(Row, Col, text);
    IG.setCellTag(Row, Col, tag);
    if (IG.Row() == Row && IG.Col() == Col) IG.setEditText(text);
}

}  // namespace

bool pick(ItemGridModel& IG, int Row, int Col, bool byGroup, DocumentView& view)
{
    PickResult p;
    if (byGroup) {
        const PickResult group = view.openList(&IG, QStringLiteral("NarrGroup"), QString(), QString(), QString());
        // The narrations of the group are searched from an empty text.
        if (IG.Row() == Row && IG.Col() == Col) IG.setEditText(QString());
        if (group.key.isEmpty() || group.text.isEmpty()) {
            // No group: no narration, as when its list is cancelled.
            put(IG, Row, Col, QString(), QString());
            return false;
        }
        // The group's text is a value for "$P$", never SQL.
        p = view.openList(&IG, QStringLiteral("Narration1"), group.text, QString(), QString());
    } else {
        p = view.openList(&IG, QStringLiteral("Narration2"), QString(), QString(), QString());
    }
    if (p.key.isEmpty() || p.text.isEmpty()) {
        put(IG, Row, Col, QString(), QString());
        return false;
    }
    put(IG, Row, Col, p.text, p.key);
    return true;
}

}  // namespace ovik::documents::NarrationPick
