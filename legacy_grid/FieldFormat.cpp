#include "FieldFormat.h"

#include "TrellowError.h"

namespace Trellow {

namespace {

bool isNumberType(const QString& t)
{
    return t == u"AMOUNT" || t == u"DECIMAL";
}

// The sign, whole digits and fraction digits at the start of a text.
struct Number {
    bool negative = false;
    QString whole, fraction;
};

Number readNumber(const QString& text)
{
    Number n;
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) n.negative = text[i++] == u'-';
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ' || c == u'\t') continue;
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            (point ? n.fraction : n.whole) += c;
        } else {
            break;
        }
    }
    return n;
}

// Adds one to a string of decimal digits.
QString increment(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

QString stripZeros(const QString& whole)
{
    qsizetype i = 0;
    while (i + 1 < whole.size() && whole[i] == u'0') ++i;
    return whole.isEmpty() ? QStringLiteral("0") : whole.mid(i);
}

// Two decimals, rounded half away from zero, worked on the digits so that
// no binary fraction creeps in.
QString twoDecimals(const QString& text)
{
    const Number n = readNumber(text);
    QString digits = stripZeros(n.whole) + (n.fraction + QStringLiteral("00")).left(2);
    if (n.fraction.size() > 2 && n.fraction[2] >= u'5') digits = increment(digits);
    const QString whole = stripZeros(digits.left(digits.size() - 2));
    const QString out = whole + u'.' + digits.right(2);
    const bool zero = digits.count(u'0') == digits.size();
    return n.negative && !zero ? u'-' + out : out;
}

// A text laid on a picture: "@" takes a character or gives a blank, "&" a
// character or nothing, filled from the right unless "!" says from the
// left; "<" and ">" make the text lower or upper case; other characters of
// the picture are copied.
QString onPicture(const QString& text, const QString& picture)
{
    QString pic, s = text;
    bool fromLeft = false;
    for (QChar c : picture) {
        if (c == u'<') s = s.toLower();
        else if (c == u'>') s = s.toUpper();
        else if (c == u'!') fromLeft = true;
        else pic += c;
    }
    const auto holders = pic.count(u'@') + pic.count(u'&');
    if (holders == 0) return pic.isEmpty() ? s : pic;
    if (!fromLeft) {
        // Filling from the right is filling the reversed text from the left.
        std::reverse(pic.begin(), pic.end());
        std::reverse(s.begin(), s.end());
    }
    QString out;
    qsizetype k = 0;
    for (QChar c : pic) {
        if (c != u'@' && c != u'&') out += c;
        else if (k < s.size()) out += s[k++];
        else if (c == u'@') out += u' ';
    }
    out += s.mid(k);
    if (!fromLeft) std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

QString FormatValue(const QString& source, int intLen, const QString& formatType, const QString& formatString)
{
    // Without a length nothing would be kept: the text stays whole.
    const QString cut = intLen > 0 ? source.left(intLen) : source;
    if (formatType == u"TEXT") return cut;
    if (formatType == u"CUSTOM") return formatString.isEmpty() ? cut : onPicture(cut, formatString);
    if (isNumberType(formatType)) return twoDecimals(source);
    return source;
}

qint16 ShortValue(const QString& text)
{
    const Number n = readNumber(text);
    const QString whole = stripZeros(n.whole);
    bool ok = false;
    const qint64 v = whole.size() > 6 ? 0 : whole.toLongLong(&ok);
    // The fraction rounds half to even, as a conversion to a whole number does.
    qint64 r = v;
    if (!n.fraction.isEmpty()) {
        const QChar d = n.fraction[0];
        const bool beyondHalf = n.fraction.mid(1).count(u'0') != n.fraction.size() - 1;
        if (d > u'5' || (d == u'5' && (beyondHalf || (v % 2) == 1))) ++r;
    }
    r = n.negative ? -r : r;
    if (!ok || r < -32768 || r > 32767) Raise(err::Overflow, QStringLiteral("Overflow"));
    return static_cast<qint16>(r);
}

bool AcceptsChar(const QString& fldType, const QString& currentText, QChar c)
{
    if (!isNumberType(fldType)) return true;
    if (c == u'.') return !currentText.contains(u'.');
    return (c >= u'0' && c <= u'9') || c == u'\b';
}

}  // namespace Trellow
