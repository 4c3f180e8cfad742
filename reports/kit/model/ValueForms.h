#pragma once

#include "model/enums.h"

#include <QString>
#include <QVariant>

namespace rk {

// The text forms in which layouts store values, and the readings that turn
// a stored text back into a value. Everything is in the C locale with "."
// as the decimal separator, whatever the user's regional settings.
class ValueForms {
public:
    // The value form of v held as type t: text as it is; "True"/"False";
    // whole numbers; numbers with at most 7 (single), 15 (double) significant
    // digits or 4 decimals (currency), in exponent form ("1.234568E+07",
    // "1E-05") when the exponent is below -4 or reaches the digits; a variant
    // in the form of what it holds, "" when empty.
    static QString write(VType t, const QVariant& v);

    // Reads a stored text for a property of type t; KitError 13 (type
    // mismatch) or 6 (overflow) as the reading says.
    static QVariant read(Reading r, QStringView text, VType t);

    // The number at the start of the text, 0 when it starts with none.
    static double numericReading(QStringView text);
    // The whole text as a number; false when it is not one.
    static bool strictNumber(QStringView text, double* out);
    // "True"/"False" in any case, or a number; false when neither.
    static bool flag(QStringView text, bool* out);

    // A value set on a property of type t turned into that type: numbers
    // rounded (halves to even) and range-checked, texts parsed strictly,
    // Null refused. Throws KitError 13, 6 or 94.
    static QVariant coerce(VType t, const QVariant& v);
};

}  // namespace rk
