#pragma once

#include "PickList.h"

#include <QString>

class QObject;

namespace ovik::documents {

// What a pick list gave: its key and display texts, both empty after
// Cancel or when the form has no such list.
struct PickResult {
    QString key;
    QString text;
    bool picked() const { return !key.isEmpty(); }
};

// What the engine asks of a document's form, and nothing else: the form
// opens its lists (SetListEx on the named box or the grid's edit box) and
// moves the focus; a test answers from a table. Messages go through MsgBox.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    // The list of the form's LINKS row for control (a box, or a grid's edit
    // box) with the key suffix, "$P$" put as param. A grid's model stands
    // for the edit box over that grid's current cell.
    virtual PickResult openList(QObject* control, const QString& keySuffix, const ListParameter& param,
                                const QString& startText, const QString& caption) = 0;
    virtual void focusControl(const QString& name) = 0;
    // grid: "IG" or "IC".
    virtual void setCurrentCell(const QString& grid, int Row, int Col) = 0;
};

}  // namespace ovik::documents
