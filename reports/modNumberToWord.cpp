/*
 * Spells a number given as text in English words by cutting its digits into groups and looking
 * each group up in fixed-width word tables. NumberToWords takes off the sign, splits at the
 * decimal separator and settles the fraction first, because a currency fraction can round up into
 * the integer digits. Those digits then go to indianWords or internationalWords, which pad them to
 * whole groups and share the helpers for 1 to 999. The integer part stays text and one group at a
 * time becomes a qint64, so its length is not bound by an integer type. A type mismatch raised by
 * a helper is caught and reported in NumberToWords.
 */
#include "modNumberToWord.h"

#include "Conversions.h"
#include "OvikError.h"

#include <QStringList>

namespace modNumberToWord {

namespace {

const QString kModule = QStringLiteral("modNumberToWord");

// A word table: one text of fixed-width slots.
QString wordTable(std::initializer_list<const char*> words, int width)
{
    // leftJustified pads but does not cut, so a word longer than width would shift every slot
    // after it.
    QString table;
    for (const char* w : words) table += QString::fromLatin1(w).leftJustified(width, u' ');
    return table;
}

// Each width is one more than the longest word of its table, as 10 for "seventeen"; a longer word
// needs a larger width.
constexpr int kUnitWidth = 6, kTeenWidth = 10, kTenWidth = 8, kScaleWidth = 12;

const QString& units()
{
    static const QString t =
        wordTable({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"}, kUnitWidth);
    return t;
}

const QString& teens()
{
    static const QString t = wordTable(
        {"eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"},
        kTeenWidth);
    return t;
}

const QString& tens()
{
    // The empty first slot keeps the index at n / 10 - 1; ten itself is the last word of units().
    static const QString t =
        wordTable({"", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"}, kTenWidth);
    return t;
}

const QString& scales()
{
    static const QString t = wordTable({"thousand", "million", "billion", "trillion", "quadrillion"}, kScaleWidth);
    return t;
}

// The word in slot Index; -1 is the digit zero.
QString StripPart(const QString& Table, int Index, int Width)
{
    if (Index == -1) return QStringLiteral("zero");
    if (Index < 0) return {};
    return Table.mid(qsizetype(Index) * Width, Width).trimmed();
}

void append(QString& words, const QString& part)
{
    // An empty part adds no blank, so callers can pass the result for a zero group unchecked.
    if (part.isEmpty()) return;
    if (!words.isEmpty()) words += u' ';
    words += part;
}

QString NumbersUpto99(qint64 n)
{
    // Zero gives no words, which lets a larger number end at its hundreds, thousands or lakhs.
    if (n < 1 || n > 99) return {};
    if (n >= 11 && n <= 19) return StripPart(teens(), int(n - 11), kTeenWidth);
    QString words;
    if (n >= 20) {
        // 42 takes slot 3, "forty", and leaves 2 for the units: "forty two". 10 skips this branch
        // and is found in units().
        words = StripPart(tens(), int(n / 10 - 1), kTenWidth);
        n %= 10;
    }
    if (n > 0) append(words, StripPart(units(), int(n - 1), kUnitWidth));
    return words;
}

QString NumbersUpto999(qint64 n)
{
    if (n < 1 || n > 999) return {};
    QString words;
    // No "and" is put after the hundreds: 305 gives "three hundred five".
    if (n >= 100) {
        words = StripPart(units(), int(n / 100 - 1), kUnitWidth) + QStringLiteral(" hundred");
        n %= 100;
    }
    append(words, NumbersUpto99(n));
    return words;
}

QString NumbersUptoCrore(qint64 n)
{
    // The largest value is 99 lakh 99 thousand 999, so both NumbersUpto99 calls below stay within
    // 1 to 99. 1234567 gives "twelve lakh thirty four thousand five hundred sixty seven".
    if (n < 1 || n > 9999999) return {};
    QString words;
    if (n >= 100000) {
        append(words, NumbersUpto99(n / 100000) + QStringLiteral(" lakh"));
        n %= 100000;
    }
    if (n >= 1000) {
        append(words, NumbersUpto99(n / 1000) + QStringLiteral(" thousand"));
        n %= 1000;
    }
    append(words, NumbersUpto999(n));
    return words;
}

bool allDigits(const QString& s)
{
    // An empty text passes; wholeNumber then reads it as 0.
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Digits only, or a type mismatch (an exponent, group separators).
void requireDigits(const QString& digits)
{
    if (!allDigits(digits)) ovik::Raise(ovik::err::TypeMismatch, kModule, QStringLiteral("Type mismatch"), digits);
}

// A group of digits as a whole number.
qint64 wholeNumber(const QString& digits)
{
    requireDigits(digits);
    // The callers pass seven digits at most, so the conversion cannot overflow.
    return digits.toLongLong();
}

// True when the mantissa of a numeric text has no digit but 0.
bool isZero(const QString& number)
{
    for (const QChar c : number) {
        // Digits of an exponent do not count: 0E5 is zero. Signs, blanks and separators are passed
        // over.
        if (c == u'e' || c == u'E') break;
        if (c >= u'1' && c <= u'9') return false;
    }
    return true;
}

// Digits plus one, as digits.
QString plusOne(QString digits)
{
    // Works from the right, turning each 9 to 0 until a digit can take the carry: 199 gives 200
    // and 999 gives 1000. An empty text gives 1. The caller must have checked that the text is all
    // digits.
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QStringLiteral("1") + digits;
}

QString zeroWords(bool Currency, const QString& Prefix)
{
    return Currency ? Prefix + QStringLiteral(" Zero") : QStringLiteral("Zero");
}

QString indianWords(const QString& digits)
{
    // Rounds the length up to a multiple of seven; no digits give width 0 and no words.
    const qsizetype width = (digits.size() + 6) / 7 * 7;
    const QString padded = digits.rightJustified(width, u'0');
    QString words;
    for (qsizetype at = 0; at < width; at += 7) {
        // "crore" is added before each later group once something has been said, even when that
        // group is zero. 10000000 is padded to the groups 0000001 and 0000000 and gives "one
        // crore".
        if (at > 0 && !words.isEmpty()) words += QStringLiteral(" crore");
        append(words, NumbersUptoCrore(wholeNumber(padded.mid(at, 7))));
    }
    return words;
}

QString internationalWords(const QString& digits)
{
    // 1234567 is padded to 001 234 567.
    const qsizetype width = (digits.size() + 2) / 3 * 3;
    const QString padded = digits.rightJustified(width, u'0');
    const qsizetype groups = width / 3;
    QString words;
    for (qsizetype g = 0; g < groups; ++g) {
        const qint64 value = wholeNumber(padded.mid(g * 3, 3));
        // A zero group must skip its scale word too: 1000005 gives "one million five".
        if (value == 0) continue;
        // Counts the groups to the right: 0 for the units, 1 for thousand, 2 for million.
        const qsizetype position = groups - 1 - g;
        append(words, NumbersUpto999(value));
        if (position >= 1) append(words, StripPart(scales(), int(position - 1), kScaleWidth));
    }
    return words;
}

}  // namespace

QString NumberToWords(QString Number, bool Currency, bool Indian, QString DecimalSeparator, QString Prefix,
                      QString SubUnit)
{
    try {
        if (!modData::IsNumeric(Number)) return {};
        // Blanks around the number and after its sign carry no digits.
        Number = Number.trimmed();
        // Tested before the sign is read, so -0.00 gives the words for zero without a minus.
        if (isZero(Number)) return zeroWords(Currency, Prefix);
        const bool negative = Number.startsWith(u'-');
        if (negative) Number = Number.mid(1).trimmed();

        // indexOf finds an empty text at position 0, which would make the whole number a fraction;
        // hence the separate case.
        const qsizetype sep = DecimalSeparator.isEmpty() ? -1 : Number.indexOf(DecimalSeparator);
        QString intDigits = sep < 0 ? Number : Number.left(sep);
        const QString fracDigits = sep < 0 ? QString() : Number.mid(sep + DecimalSeparator.size());

        QString fracWords;
        if (!fracDigits.isEmpty()) {
            requireDigits(fracDigits);
            if (!isZero(fracDigits)) {
                if (Currency) {
                    qint64 subUnits = 0;
                    if (fracDigits.size() == 1) {
                        // A single digit stands for tenths, so .5 is 50 sub-units, not 5.
                        subUnits = wholeNumber(fracDigits + u'0');
                    } else if (fracDigits.size() == 2) {
                        subUnits = wholeNumber(fracDigits);
                    } else {
                        // Two digits whole, the rest a fraction rounded half to even.
                        subUnits = wholeNumber(fracDigits.left(2));
                        const QString rest = fracDigits.mid(2);
                        const QChar first = rest[0];
                        // .125 is exactly half above 12, which is even and stays; .135 goes from
                        // 13 to 14; .1251 is more than half and gives 13.
                        const bool moreThanHalf =
                            first > u'5' || (first == u'5' && !isZero(rest.mid(1)));
                        const bool half = first == u'5' && isZero(rest.mid(1));
                        if (moreThanHalf || (half && subUnits % 2 == 1)) ++subUnits;
                    }
                    // A fraction that rounds to a whole unit carries into the units.
                    if (subUnits == 100) {
                        // plusOne raises characters without looking at them, so the check comes
                        // first. 1.995 reaches 100 sub-units and becomes 2 with no fraction words.
                        requireDigits(intDigits);
                        intDigits = plusOne(intDigits);
                    } else if (subUnits > 0) {
                        fracWords = QStringLiteral(" and ") + NumbersUpto99(subUnits) + u' ' + SubUnit;
                    }
                } else {
                    QString spoken;
                    for (const QChar d : fracDigits) {
                        const int digit = d.unicode() - u'0';
                        // Decimals are read digit by digit, zeros included: 12.05 with "." as
                        // separator ends up as "Twelve. zero five".
                        spoken += u' ' + (digit == 0 ? StripPart({}, -1, 0) : StripPart(units(), digit - 1, kUnitWidth));
                    }
                    fracWords = DecimalSeparator + spoken;
                }
            }
        }

        // Has to follow the fraction, which may have raised intDigits.
        const QString intWords = Indian ? indianWords(intDigits) : internationalWords(intDigits);
        QString words = (intWords + fracWords).trimmed();
        // Less than half the sub-unit: nothing is left to say but zero.
        if (words.isEmpty()) return zeroWords(Currency, Prefix);
        words[0] = words[0].toUpper();
        if (Currency) words = Prefix + u' ' + words;
        // The minus goes in front of the Prefix. A negative amount that rounds to nothing has
        // already returned above, without it.
        if (negative) words = QStringLiteral("- ") + words;
        return words;
    } catch (...) {
        ErrorIn(kModule, QStringLiteral("NumberToWords"));
        return {};
    }
}

}  // namespace modNumberToWord
