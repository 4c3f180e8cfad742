/*
 * Writes and reads the escapes of parameter values. Both directions work from the one table
 * kEscapes, so a character added there is written and read alike.
 */
#include "LibraryParamText.h"

namespace ovik::reports {

namespace {

struct Escape {
    QChar c;
    char16_t hex[2];
};
constexpr Escape kEscapes[] = {{u'%', {u'2', u'5'}}, {u'|', {u'7', u'C'}}, {u'<', {u'3', u'C'}}, {u'>', {u'3', u'E'}}};

}  // namespace

QString paramTextValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        const Escape* e = nullptr;
        for (const Escape& x : kEscapes)
            if (x.c == c) e = &x;
        if (!e) {
            out += c;
            continue;
        }
        out += u'%';
        out += QChar(e->hex[0]);
        out += QChar(e->hex[1]);
    }
    return out;
}

QString paramValueOfText(const QString& text)
{
    if (!text.contains(u'%')) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 2 < text.size()) {
            // Only the second digit can be a letter, so only it is raised: "%7c" reads like "%7C".
            const QChar a = text[i + 1], b = text[i + 2].toUpper();
            const Escape* e = nullptr;
            for (const Escape& x : kEscapes)
                if (a == QChar(x.hex[0]) && b == QChar(x.hex[1])) e = &x;
            if (e) {
                out += e->c;
                // Passes over both digits, so nothing is turned back twice: "%257C" gives "%7C",
                // not "|".
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace ovik::reports
