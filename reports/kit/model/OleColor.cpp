#include "model/OleColor.h"

namespace rk {

namespace {

// The classic palette, by system colour index.
const QRgb kSystem[] = {
    qRgb(212, 208, 200),  //  0 scroll bar
    qRgb(58, 110, 165),   //  1 desktop
    qRgb(10, 36, 106),    //  2 active title bar
    qRgb(128, 128, 128),  //  3 inactive title bar
    qRgb(212, 208, 200),  //  4 menu bar
    qRgb(255, 255, 255),  //  5 window background
    qRgb(0, 0, 0),        //  6 window frame
    qRgb(0, 0, 0),        //  7 menu text
    qRgb(0, 0, 0),        //  8 window text
    qRgb(255, 255, 255),  //  9 title bar text
    qRgb(212, 208, 200),  // 10 active border
    qRgb(212, 208, 200),  // 11 inactive border
    qRgb(128, 128, 128),  // 12 application workspace
    qRgb(10, 36, 106),    // 13 highlight
    qRgb(255, 255, 255),  // 14 highlight text
    qRgb(212, 208, 200),  // 15 button face
    qRgb(128, 128, 128),  // 16 button shadow
    qRgb(128, 128, 128),  // 17 grey text
    qRgb(0, 0, 0),        // 18 button text
    qRgb(212, 208, 200),  // 19 inactive title bar text
    qRgb(255, 255, 255),  // 20 button highlight
    qRgb(64, 64, 64),     // 21 button dark shadow
    qRgb(212, 208, 200),  // 22 button light shadow
    qRgb(0, 0, 0),        // 23 tooltip text
    qRgb(255, 255, 225),  // 24 tooltip background
    qRgb(181, 181, 181),  // 25 (unused)
    qRgb(0, 0, 128),      // 26 hot-tracked item
    qRgb(166, 202, 240),  // 27 active title bar gradient
    qRgb(192, 192, 192),  // 28 inactive title bar gradient
    qRgb(49, 106, 197),   // 29 menu highlight
    qRgb(212, 208, 200),  // 30 menu bar
};

}  // namespace

QColor OleColor::toQColor(qint32 stored)
{
    const quint32 v = quint32(stored);
    if (stored < 0) {
        const quint32 index = v & 0xFFu;
        if (index < sizeof(kSystem) / sizeof(kSystem[0])) return QColor(kSystem[index]);
        return QColor(Qt::black);
    }
    return QColor(int(v & 0xFFu), int((v >> 8) & 0xFFu), int((v >> 16) & 0xFFu));
}

qint32 OleColor::fromQColor(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return qint32(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}

}  // namespace rk
