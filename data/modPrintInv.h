#pragma once

#include <QString>

// Helpers of the plain-text prints.
namespace modPrintInv {

// Text padded with PadChar to Width: after it when Side is 0 (left-aligned),
// before it when Side is 1; longer text is cut to Width; any other Side
// gives "". With Enabled false, Text comes back unchanged. PadChar is added
// whole each time, so a longer PadChar gives a longer result. A negative
// Width is reported and gives "".
QString Padding(const QString& Text, const QString& PadChar, qint16 Side, qint16 Width, bool Enabled = true);

}  // namespace modPrintInv
