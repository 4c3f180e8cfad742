#pragma once
// What the kit's tests build reports from: a control placed in a section,
// picture bytes.
#include "model/Report.h"

#include <QBuffer>
#include <QImage>

namespace kittest {

using namespace Qt::Literals::StringLiterals;

inline rk::Control& add(rk::Section& s, rk::Kind kind, double top = 0, double left = 0, double width = 3000, double height = 270)
{
    rk::Control& c = s.add(rk::className(kind));
    c.set(u"Top", top);
    c.set(u"Left", left);
    c.set(u"Width", width);
    c.set(u"Height", height);
    return c;
}

// A PNG of one colour.
inline QByteArray png(int w, int h, QColor colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

}  // namespace kittest
