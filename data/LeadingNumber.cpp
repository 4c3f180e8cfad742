/*
 * Reads the number at the start of a text into a plain form and converts that to a Decimal or a
 * double. readLeadingNumber first drops what the rule leaves out, then takes either a based number
 * or a sign, whole part, fraction and exponent, and stops at the first character that does not
 * fit. The conversions work from the kept text and base alone.
 */
#include "LeadingNumber.h"

#include <limits>

namespace ovik {

namespace {

// Gives -1 for a character that is no digit of the base: "F" is 15 in base 16 and -1 in base 8.
int digitValue(QChar c, int base)
{
    int v = -1;
    if (c >= u'0' && c <= u'9') v = c.unicode() - u'0';
    else if (c.toUpper() >= u'A' && c.toUpper() <= u'F') v = c.toUpper().unicode() - u'A' + 10;
    return v >= 0 && v < base ? v : -1;
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

LeadingNumber readLeadingNumber(const QString& text, const NumberRule& rule)
{
    QString t;
    if (rule.blanksAnywhere.isEmpty() && !rule.thousands) {
        qsizetype from = 0;
        while (from < text.size() && text[from].isSpace()) ++from;
        t = text.mid(from);
    } else {
        t.reserve(text.size());
        for (QChar c : text) {
            if (rule.blanksAnywhere.contains(c) || (rule.thousands && c == u',')) continue;
            t += c;
        }
        // When the rule names its own blanks, other leading white space stays in t and no number
        // is found.
        if (rule.blanksAnywhere.isEmpty()) {
            qsizetype from = 0;
            while (from < t.size() && t[from].isSpace()) ++from;
            t = t.mid(from);
        }
    }
    const qsizetype n = t.size();
    LeadingNumber out;
    if (rule.based && n >= 2 && t[0] == u'&' && (t[1].toUpper() == u'H' || t[1].toUpper() == u'O')) {
        out.base = t[1].toUpper() == u'H' ? 16 : 8;
        qsizetype i = 2;
        while (i < n && digitValue(t[i], out.base) >= 0) out.text += t[i++];
        return out;
    }
    qsizetype i = 0;
    bool negative = false;
    if (i < n && rule.sign != NumberRule::Sign::None) {
        if (t[i] == u'-') negative = true, ++i;
        else if (t[i] == u'+' && rule.sign == NumberRule::Sign::Either) ++i;
    }
    const qsizetype wholeFrom = i;
    while (i < n && isAsciiDigit(t[i])) ++i;
    const QString whole = t.mid(wholeFrom, i - wholeFrom);
    QString fraction;
    if (rule.fraction && i < n && t[i] == u'.') {
        // Steps past the point even when no digit follows, so with exponents allowed "5.e3"
        // becomes "5e3".
        const qsizetype from = ++i;
        while (i < n && isAsciiDigit(t[i])) ++i;
        fraction = t.mid(from, i - from);
    }
    if (whole.isEmpty() && fraction.isEmpty()) return out;
    out.text = (negative ? QStringLiteral("-") : QString()) + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!fraction.isEmpty()) out.text += u'.' + fraction;
    if (rule.exponent && i < n && (t[i] == u'e' || t[i] == u'E')) {
        // j looks ahead from the "e", so that "5e+x" stays "5".
        qsizetype j = i + 1;
        if (j < n && (t[j] == u'+' || t[j] == u'-')) ++j;
        if (j < n && isAsciiDigit(t[j])) {
            while (j < n && isAsciiDigit(t[j])) ++j;
            out.text += t.mid(i, j - i);
        }
    }
    return out;
}

std::optional<Decimal> LeadingNumber::decimal() const
{
    if (!found()) return Decimal();
    if (base == 10) return Decimal::parse(text);
    Decimal v;
    const Decimal b(base);
    static const Decimal limit = Decimal::parse(u"1e26").value();
    for (QChar c : text) {
        // Tested before the next digit is taken in, so v never grows past 1e26 times the base plus
        // one digit. "1F" gives 1 * 16 + 15 = 31.
        if (v > limit) return std::nullopt;
        v = v * b + Decimal(digitValue(c, base));
    }
    return v;
}

double LeadingNumber::toDouble() const
{
    if (!found()) return 0;
    if (base != 10) {
        double v = 0;
        for (QChar c : text) v = v * base + digitValue(c, base);
        return v;
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok) return text.startsWith(u'-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return v;
}

}  // namespace ovik
