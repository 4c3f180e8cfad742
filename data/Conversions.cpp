/*
 * Turns amounts and dates from typed text, stored values and screen text into Decimal and QDate,
 * and back into screen text and SQL literals. Amount text is scanned in one place, ReadAmount;
 * ToDBAmt and the size and quantity checks build on it, while ToScreenAmt goes the other way.
 * Dates are read by ParseDate's fixed patterns, which ParseTypedDate puts behind a day-first
 * reading, and are written mainly by FormatDatePicture. The company's scale and date format and
 * the working date come from the shared run state, which GetSysDateValue may also change. Several
 * functions catch every exception, report it through ErrorIn and return zero or an empty text.
 */
#include "Conversions.h"
#include "DateText.h"

#include "OvikError.h"
#include "RunState.h"
#include "SqlDialect.h"
#include "SqlText.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace modData {

namespace {

// Read as well as written: ParseDate compares typed month names with this list, so a changed
// spelling changes what is accepted.
const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Monday comes first because QDate::dayOfWeek counts Monday as 1; the formatter indexes with that
// number less one.
const char* const kShortDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kLongDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Expects digits alone, with no sign and no decimal point. The last three digits form one group
// and those before them go in pairs: 1234567 splits into 1234 and 567 and gives 12,34,567.
QString indianGroup(const QString& digits)
{
    if (digits.size() <= 3) return digits;
    const QString last3 = digits.right(3);
    const QString rest = digits.left(digits.size() - 3);
    QString out;
    qsizetype i = 0;
    // An odd count leaves a single digit in front, so that the loop below always takes full pairs:
    // 123456 has 123 before the last group and gives 1,23,456.
    if (rest.size() % 2 == 1) {
        out += rest[0];
        out += u',';
        i = 1;
    }
    for (; i < rest.size(); i += 2) {
        out += rest.mid(i, 2);
        out += u',';
    }
    return out + last3;
}

}  // namespace

// The caller gets two different texts: Value keeps its outer blanks, the returned text does not.
QString ParseVals(QString& Value)
{
    Value = ovik::literalText(Value);
    return Value.trimmed();
}

QString ParseVals(QVariant& Value)
{
    try {
        // Thrown only to be caught below, so that a null takes the same reporting path as any
        // other failure; Value then stays as it was.
        if (Value.isNull())
            ovik::Raise(ovik::err::InvalidUse, ovik::AppTitle, QStringLiteral("Invalid use of Null"));
        QString s = Value.toString();
        QString r = ParseVals(s);
        // Whatever type the variant held, it holds a text from here on.
        Value = s;
        return r;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("ParseVals"));
        return {};
    }
}

QString FixSQL(const QVariant& Value)
{
    if (Value.isNull()) return {};
    return ovik::literalText(Value.toString());
}

// Scans a stripped copy from left to right: sign, digits, point, exponent. What follows the number
// is ignored, so "1,234.5 kg" gives 1234.5.
std::optional<Decimal> ReadAmount(const QString& Text)
{
    // Blanks and grouping commas do not count; the leading number does.
    QString t;
    t.reserve(Text.size());
    // Blanks go from inside the text too, so "12 500" reads as 12500.
    for (QChar c : Text)
        if (c != u',' && c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') t += c;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    // Marks the place after the sign, so that a lone "-" or "-." is seen to hold no digit and
    // gives 0.
    qsizetype digitsFrom = i;
    while (i < t.size() && t[i].isDigit()) ++i;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) ++i;
    }
    const QStringView mantissa = QStringView(t).left(i);
    const QStringView digitsPart = QStringView(t).mid(digitsFrom, i - digitsFrom);
    if (digitsPart.isEmpty() || digitsPart == u".") return Decimal();
    qsizetype end = i;
    // An exponent counts only when digits follow it.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        // Looks ahead without moving the end of the number. In "5 days", stripped to "5days", the
        // d could start an exponent, but no digit follows and the result stays 5.
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) ++j;
        if (j < t.size() && t[j].isDigit()) {
            while (j < t.size() && t[j].isDigit()) ++j;
            end = j;
        }
    }
    QString number = mantissa.toString();
    // The exponent letter is written as "e" whichever was typed: "1.5D3" becomes "1.5e3".
    if (end > i) number += u'e' + t.mid(i + 1, end - i - 1);
    if (number.endsWith(u'.')) number.chop(1);
    try {
        // There are two ways to fail: an empty result is passed on as it is, and an exception
        // becomes the same empty result.
        return Decimal::parse(number);
    } catch (const ovik::OvikException&) {
        return std::nullopt;  // beyond what a Decimal holds
    }
}

Decimal ToDBAmt(const QString& Text)
{
    // The overflow is raised inside the try, so it is reported and ends as 0. A caller that must
    // tell this from a real 0 has to ask ReadAmount instead.
    try {
        auto d = ReadAmount(Text);
        if (!d) ovik::Raise(ovik::err::Overflow, ovik::AppTitle, QStringLiteral("Overflow"));
        return *d;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("ToDBAmt"));
        return Decimal();
    }
}

bool IsStorableAmount(const Decimal& Value)
{
    // The limit itself is refused: 999999999999999.9999 passes, 1000000000000000 does not, and the
    // same holds below zero.
    static const Decimal limit = *Decimal::parse(u"1000000000000000");
    return Value.abs() < limit;
}

QString TooLargeNumber(const QString& Text)
{
    // Asked first because ReadAmount also takes the leading number of a mixed text: "1e40 kg"
    // leaves here without a message, being no number.
    if (!IsNumeric(Text)) return {};
    const auto d = ReadAmount(Text);
    // Both kinds of excess fall through to the message: no Decimal at all, and a Decimal at or
    // beyond the storable limit.
    if (d && IsStorableAmount(*d)) return {};
    return QStringLiteral("The number is too large.");
}

bool IsPositiveQuantity(const QString& Text)
{
    // IsNumeric is not asked, so "5 boxes" counts as 5.
    const auto d = ReadAmount(Text);
    return d && *d > Decimal() && IsStorableAmount(*d);
}

namespace {

// "-1234.50" and the like, as computed cells hold: numeric without the
// pattern below.
bool isPlainNumber(const QString& t)
{
    // One leading minus, ASCII digits and at most one point pass here; "+5" or "1,234" is left to
    // the pattern in IsNumeric.
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') digits = true;
        else if (c == u'.' && !point) point = true;
        else return false;
    }
    // Without this an empty text, "-" or "." would count as a number.
    return digits;
}

}  // namespace

bool IsNumeric(const QVariant& Value)
{
    if (Value.isNull() || !Value.isValid()) return false;
    if (ovik::isNumberType(Value)) return true;
    if (Value.userType() == qMetaTypeId<Decimal>()) return true;
    if (Value.typeId() == QMetaType::QString && isPlainNumber(Value.toString())) return true;
    // Commas may stand anywhere after the first digit, so "1,2,3" is numeric and ReadAmount makes
    // 123 of it. The pattern is stricter than ReadAmount elsewhere: "12 500" and "1d5" are refused
    // here, though ReadAmount would read them as 12500 and 100000.
    static const QRegularExpression re(
        QStringLiteral("^\\s*[+-]?\\s*(\\d[\\d,]*(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return re.match(Value.toString()).hasMatch();
}

QString ToScreenAmt(const Decimal& Value, int Decimals)
{
    try {
        // Beyond the decimals a Decimal keeps there is nothing to show.
        Decimals = std::clamp(Decimals, 0, Decimal::MaxScale);
        const Decimal r = Value.round(Decimals);
        // The sign is taken off before grouping, which counts characters: "-123" would otherwise
        // come out as "-,123".
        QString body = r.abs().toString(Decimals);
        const qsizetype dot = body.indexOf(u'.');
        const QString intPart = dot < 0 ? body : body.left(dot);
        // Keeps the point with the decimals, so nothing needs adding when there are none.
        const QString frac = dot < 0 ? QString() : body.mid(dot);
        // A value that rounds to zero is shown without a sign.
        return (r.sign() < 0 ? QStringLiteral("-") : QString()) + indianGroup(intPart) + frac;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("ToScreenAmt"));
        return {};
    }
}

QString ToScreenAmt(const QVariant& Value, int Decimals)
{
    try {
        if (!IsNumeric(Value)) return ToScreenAmt(Decimal(), Decimals);
        Decimal d;
        // Text goes through ToDBAmt because it may hold grouping commas; a text too large for a
        // Decimal is therefore reported and shown as zero.
        if (Value.typeId() == QMetaType::QString || Value.typeId() == QMetaType::QByteArray)
            d = ToDBAmt(Value.toString());
        else
            d = Decimal::fromVariant(Value);
        return ToScreenAmt(d, Decimals);
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("ToScreenAmt"));
        return {};
    }
}

Decimal ToCompanyScale(const Decimal& Value)
{
    return Value.round(ovik::rs().opt.op_var_AmtScale);
}

QString GetDTPDate(const std::optional<QDate>& Value)
{
    if (!Value || !Value->isValid()) return QStringLiteral("NULL");
    return ovik::sqlDateLiteral(*Value);
}

QString GetDTPTime(const std::optional<QTime>& Value)
{
    if (!Value || !Value->isValid()) return QStringLiteral("NULL");
    // The quotes are part of the result, so it goes into a statement as it stands. Fractions of a
    // second are dropped.
    return u'\'' + Value->toString(QStringLiteral("HH:mm:ss")) + u'\'';
}

// Not a plain getter: it can move the working date for the whole run. If the user picks 31 March
// on 2 April, it stays through 2 April; with the option on, the first call on 3 April makes it 3
// April.
QDate GetSysDateValue()
{
    auto& s = ovik::rs();
    // A date the user chose stays; only a run left over midnight moves on.
    const QDate today = QDate::currentDate();
    if (s.opt.op_var_AutoDateUpdate && s.workDateSetOn() != today) s.setWorkDate(today, today);
    return s.workDate();
}

QString GetSysDate(int DateFlags, const QString& Format)
{
    try {
        const QDate d = GetSysDateValue();
        // A given picture wins and DateFlags is then ignored. Without one the system locale
        // chooses the wording, so month names may not be English.
        if (!Format.isEmpty()) return FormatDatePicture(d, Format);
        return QLocale::system().toString(d, DateFlags == 2 ? QLocale::LongFormat : QLocale::ShortFormat);
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("GetSysDate"));
        return {};
    }
}

QString ToScreenDate2(const QDate& Date)
{
    // Must come before the month lookup: an invalid date has month 0, which would index before the
    // array.
    if (!Date.isValid()) return {};
    return QStringLiteral("%1-%2-%3")
        .arg(Date.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(kShortMonths[Date.month() - 1]))
        .arg(Date.year(), 4, 10, QLatin1Char('0'));
}

QString ToScreenDate(const QString& Text)
{
    if (Text.size() != 8 || Text == u"________") return QStringLiteral("__/__/____");
    return Text.mid(6, 2) + u'/' + Text.mid(4, 2) + u'/' + Text.left(4);
}

QString ToOvikScreenDate(const QDate& Date)
{
    return FormatDatePicture(Date, ovik::rs().opt.op_var_DateFormat);
}

int DaysInMonth(const QDate& Date)
{
    return Date.isValid() ? Date.daysInMonth() : 0;
}

QString FormatDatePicture(const QDate& Value, const QString& Picture)
{
    return FormatDatePicture(QDateTime(Value, QTime(0, 0), Qt::UTC), Picture);
}

// Walks the picture from left to right. Quoted text, escaped characters and the AM/PM marks are
// taken first; everything else is read as a run of one repeated letter whose length picks the
// form. "dd-MMM-yyyy HH:mm" gives "05-Mar-2024 14:05".
QString FormatDatePicture(const QDateTime& Value, const QString& Picture)
{
    const QDate d = Value.date();
    const QTime t = Value.time();
    // AM/PM in the picture switches hours to the 12-hour clock.
    const QString up = Picture.toUpper();
    // Settled before the loop because the hour usually stands before the mark that changes it, as
    // in "hh:mm AM/PM".
    const bool twelve = up.contains(QStringLiteral("AM/PM")) || up.contains(QStringLiteral("A/P")) ||
                        up.contains(QStringLiteral("TT"));
    QString out;
    // Stays set across separators, so the mm in "hh:mm" is read as minutes. A run starting with a
    // capital M is a month wherever it stands, as is one of three or more letters.
    bool lastWasHour = false;
    const qsizetype n = Picture.size();
    // Counts the same letter in either case. The result is at least 1, which keeps the main loop
    // moving.
    auto run = [&](qsizetype i) {
        qsizetype j = i;
        while (j < n && Picture[j].toLower() == Picture[i].toLower()) ++j;
        return j - i;
    };
    // Only the next letter decides: the mm in "mm:ss" is minutes, in "mm/yyyy" a month.
    auto nextTokenIsSecond = [&](qsizetype from) {
        for (qsizetype k = from; k < n; ++k) {
            const QChar c = Picture[k].toLower();
            if (c == u's') return true;
            if (c.isLetter()) return false;
        }
        return false;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = Picture[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            const qsizetype close = Picture.indexOf(u'"', i + 1);
            // A quote that is never closed copies the rest of the picture and ends the loop.
            const qsizetype end = close < 0 ? n : close;
            out += Picture.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // A backslash at the very end has nothing to escape and is printed itself by the last
        // branch.
        if (c == u'\\' && i + 1 < n) {
            out += Picture[i + 1];
            i += 2;
            continue;
        }
        // Has to come before the runs are read, or the M of the mark would be taken for a month.
        if (Picture.mid(i, 5).toUpper() == u"AM/PM") {
            const bool am = t.hour() < 12;
            const QString s = am ? QStringLiteral("AM") : QStringLiteral("PM");
            out += Picture[i].isLower() ? s.toLower() : s;
            i += 5;
            continue;
        }
        if (Picture.mid(i, 3).toUpper() == u"A/P") {
            out += t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            i += 3;
            continue;
        }
        const qsizetype len = run(i);
        if (lc == u'd') {
            if (len == 1) out += QString::number(d.day());
            else if (len == 2) out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (len == 3) out += QString::fromLatin1(kShortDays[d.dayOfWeek() - 1]);
            else out += QString::fromLatin1(kLongDays[d.dayOfWeek() - 1]);
            lastWasHour = false;
        } else if (lc == u'm' && (c == u'M' || len > 2 || !(lastWasHour || nextTokenIsSecond(i + len)))) {
            if (len == 1) out += QString::number(d.month());
            else if (len == 2) out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            else if (len == 3) out += QString::fromLatin1(kShortMonths[d.month() - 1]);
            else out += QString::fromLatin1(kLongMonths[d.month() - 1]);
        } else if (lc == u'm' || lc == u'n') {
            out += len >= 2 ? QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'))
                            : QString::number(t.minute());
            lastWasHour = false;
        } else if (lc == u'y') {
            if (len <= 2) out += QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
            else out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            lastWasHour = false;
        } else if (lc == u'h') {
            int h = t.hour();
            // Hour 0 is shown as 12, 12 stays 12 and 13 becomes 1.
            if (twelve) {
                h %= 12;
                if (h == 0) h = 12;
            }
            out += len >= 2 ? QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) : QString::number(h);
            lastWasHour = true;
        } else if (lc == u's') {
            out += len >= 2 ? QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0'))
                            : QString::number(t.second());
            lastWasHour = false;
        } else if (lc == u't' && twelve) {
            const QString s = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += len >= 2 ? s : s.left(1);
        } else if (lc == u'q') {
            // August: (8 - 1) / 3 is 2 in whole numbers, so the quarter is 3.
            out += QString::number((d.month() - 1) / 3 + 1);
        } else {
            out += QString(len, c);
            if (c.isLetter()) lastWasHour = false;
        }
        i += len;
    }
    return out;
}

// The first pattern that fits settles the answer. An impossible day such as "31-Feb-2024" fits the
// first one and comes back as an invalid date.
QDate ParseDate(const QString& Text)
{
    const QString t = Text.trimmed();
    if (t.isEmpty()) return {};
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[-/ ]([A-Za-z]{3})[-/ ](\\d{4})$"));
    if (auto m = dmy.match(t); m.hasMatch()) {
        const QString mon = m.captured(2).toLower();
        for (int i = 0; i < 12; ++i)
            if (QString::fromLatin1(kShortMonths[i]).toLower() == mon)
                return QDate(m.captured(3).toInt(), i + 1, m.captured(1).toInt());
        return {};
    }
    // Only a time of day may follow an ISO date.
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,9})?)?(Z|[+-]\\d{2}(:?\\d{2})?)?)?$"));
    // The time and its offset are checked for form but not applied: "2024-03-05T23:30:00Z" is 5
    // March in every time zone.
    if (auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Day first: "03/04/2024" is 3 April.
    static const QRegularExpression slash(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    if (auto m = slash.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    if (auto m = compact.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

QDate ParseDate(const QString& Text, const QStringList& Formats)
{
    const QLocale c = QLocale::c();
    // The order of the list decides an ambiguous text: "03/04/2024" is read by whichever of a
    // day-first and a month-first picture comes earlier.
    for (const QString& f : Formats) {
        const bool withTime = f.contains(u'H') || f.contains(u'h');
        const QDate d = withTime ? c.toDateTime(Text, f).date() : c.toDate(Text, f);
        if (d.isValid()) return d;
    }
    return {};
}

int NearestYear(int TwoDigits, const QDate& Around)
{
    const int base = (Around.isValid() ? Around : QDate::currentDate()).year();
    // Starts in the century of the base year and then moves by at most one century. Around 2024,
    // 73 gives 2073, 74 is exactly 50 years off and becomes 1974, and 80 becomes 1980; around
    // 2060, 5 starts as 2005 and becomes 2105.
    int y = base - base % 100 + TwoDigits % 100;
    if (y - base >= 50) y -= 100;  // a tie goes to the past
    else if (base - y > 50) y += 100;
    return y;
}

QDate ParseTypedDate(const QString& Text)
{
    static const QRegularExpression dmy(
        QStringLiteral("^(\\d{1,2})[/.\\-](\\d{1,2})[/.\\-](\\d{4}|\\d{2})(\\s+\\d{1,2}:\\d{2}(:\\d{2})?)?$"));
    const QString t = Text.trimmed();
    // A text of this shape is answered here for good: "31/02/2024" gives an invalid date and no
    // other reading is tried.
    if (const auto m = dmy.match(t); m.hasMatch()) {
        int year = m.captured(3).toInt();
        // Takes the working date as it stands, without the move to today that GetSysDateValue may
        // make.
        if (m.captured(3).size() == 2) year = NearestYear(year, ovik::rs().workDate());
        return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (const QDate d = ParseDate(t); d.isValid()) return d;
    QString s = t;
    // Lets "05.Mar.2024" be read as "05/Mar/2024". The unchanged text is tried first because a
    // point may also belong to the fraction of a second after an ISO date.
    return ParseDate(s.replace(u'.', u'/'));
}

QDate DateFromDb(const QVariant& Value)
{
    if (Value.isNull()) return {};
    if (Value.typeId() == QMetaType::QDate) return Value.toDate();
    if (Value.typeId() == QMetaType::QDateTime) return Value.toDateTime().date();
    // Stored text is read by the fixed forms, not as typed input, so a two-digit year is not
    // accepted. Text that fits none gives an invalid date, just as NULL does.
    return ParseDate(Value.toString());
}

}  // namespace modData

QString ovik::queryValueText(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // Midnight is taken to mean that there is no time of day, so a timestamp of exactly
        // 00:00:00 shows as its date alone.
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return v.toString();
}
