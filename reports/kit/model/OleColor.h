#pragma once

#include <QColor>

namespace rk {

// A stored colour is a 32-bit value 0x00BBGGRR (white 16777215); a value
// with the high bit set is a system colour, whose low byte picks an entry
// of one fixed classic palette. The desktop theme is never asked, so the
// paper, the PDF and the screen show the same colours.
class OleColor {
public:
    static QColor toQColor(qint32 stored);
    static qint32 fromQColor(const QColor& c);
    static bool isSystem(qint32 stored) { return stored < 0; }
};

}  // namespace rk
