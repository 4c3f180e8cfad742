#pragma once

#include "engine/emit/Emitters.h"

namespace rk {

// The text a field, label or check box shows: a label's caption (or what
// code set on it); a field's value set by code, its summary, the page count
// or an expression of the page (waiting for its page), its bound value or
// expression, else its own Text; values in the field's output format.
ControlText fieldText(const ControlPlan& plan, EmitContext& context);

// What a field's item keeps of the value it shows for a spreadsheet: a
// number or a date, else nothing. numberText: the value is a number column's
// exact decimals given as text.
QVariant shownValue(const QVariant& raw, bool numberText);

}  // namespace rk
