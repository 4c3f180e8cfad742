#pragma once

#include "DocumentView.h"

class ItemGridModel;

namespace ovik::documents {

// The narration of a line picked into its cell: through the narration
// groups ("NarrGroup", then "Narration1" with the group's text for "$P$")
// or from one list ("Narration2"), opened on the grid's edit box. A pick
// puts the narration's text into the cell and its id into the cell's tag;
// a list cancelled at either step empties both.
namespace NarrationPick {

// Returns whether a narration was picked.
bool pick(ItemGridModel& IG, int Row, int Col, bool byGroup, DocumentView& view);

}  // namespace NarrationPick

}  // namespace ovik::documents
