#pragma once

#include "TrellowExport.h"

#include <QString>

namespace Trellow {

// A value as a field of formatType stores it (type names compared exactly):
// "TEXT" and "CUSTOM" cut to intLen (no cut without a length; "CUSTOM" then
// laid on the picture formatString when there is one), "AMOUNT" and
// "DECIMAL" the number at the start of the text with two decimals and a
// minus sign, "PWD" and every other type the text as typed.
TRELLOW_EXPORT QString FormatValue(const QString& source, int intLen, const QString& formatType,
                                   const QString& formatString = {});

// A cell's number as a 16-bit value (the length cell); raises overflow
// beyond 16 bits.
TRELLOW_EXPORT qint16 ShortValue(const QString& text);

// Whether the editor of a field of this type takes the typed character c
// while it holds currentText.
TRELLOW_EXPORT bool AcceptsChar(const QString& fldType, const QString& currentText, QChar c);

}  // namespace Trellow
