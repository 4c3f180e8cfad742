#pragma once

#include <QString>

// A value as it stands in the compiled report library's parameter text,
// each item "<%" key "|" value "%>;": "%", "|", "<" and ">" written as
// "%25", "%7C", "%3C" and "%3E", so that no value can end its item, start
// another or cut itself at a "|". Reading turns exactly those four back;
// any other text reads as it stands.
namespace ovik::reports {

QString paramTextValue(const QString& value);
QString paramValueOfText(const QString& text);

}  // namespace ovik::reports
