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
    // A list given up leaves the cell as it was, typed text and all.
    const QString text = IG.TextMatrix(Row, Col), tag = IG.CellTag(Row, Col);
    const bool editing = IG.Row() == Row && IG.Col() == Col;
    const QString typed = IG.EditText();
    auto keep = [&] {
        IG.setTextMatrix(Row, Col, text);
        IG.setCellTag(Row, Col, tag);
        if (editing && IG.Row() == Row && IG.Col() == Col) IG.setEditText(typed);
        return false;
    };
    PickResult p;
    if (byGroup) {
        const PickResult group = view.openList(&IG, QStringLiteral("NarrGroup"), QString(), QString(), QString());
        if (group.key.isEmpty() || group.text.isEmpty()) return keep();
        // The narrations of the group are searched from an empty text.
        if (editing && IG.Row() == Row && IG.Col() == Col) IG.setEditText(QString());
        // The group's text is a value for "$P$", never SQL.
        p = view.openList(&IG, QStringLiteral("Narration1"), group.text, QString(), QString());
    } else {
        p = view.openList(&IG, QStringLiteral("Narration2"), QString(), QString(), QString());
    }
    if (p.key.isEmpty() || p.text.isEmpty()) return keep();
    put(IG, Row, Col, p.text, p.key);
    return true;
}

}  // namespace ovik::documents::NarrationPick
