#include "engine/Formatter.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <cmath>
#include <vector>

namespace rk {

namespace {

// Read each time a grouped number is written, so a change affects later texts only.
Formatter::Grouping g_grouping = Formatter::Grouping::Thousands;

// Names are fixed English and do not follow the locale; formatDate cuts them to three letters for
// "MMM" and "ddd".
const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QString two(int n) { return QString::number(n).rightJustified(2, u'0'); }

// Rounds a plain decimal text (digits with at most one '.', no sign) to
// `places` decimals, halves away from zero.
using Digits = QVarLengthArray<QChar, 64>;
// Works on characters, so no binary rounding creeps in. "9.95" to one place is held as "99"; the
// dropped 5 carries through both nines to "00", a 1 goes in front, and the point is put back to
// give "10.0".
Digits roundDigits(QStringView digits, int places)
{
    // One buffer: the integer digits, then exactly `places` decimals.
    const qsizetype dot = digits.indexOf(u'.');
    const qsizetype intLen = dot < 0 ? digits.size() : dot;
    const qsizetype fracLen = dot < 0 ? 0 : digits.size() - dot - 1;
    Digits all;
    all.reserve(intLen + places + 3);
    // A text such as ".5" has no integer digit, so a 0 is supplied for the carry and for the point
    // to follow.
    if (intLen == 0) all.append(QChar(u'0'));
    else all.append(digits.constData(), intLen);
    for (int i = 0; i < places; ++i) all.append(i < fracLen ? digits[dot + 1 + i] : QChar(u'0'));
    // The first dropped digit alone decides, which is enough for halves away from zero: 5 or more
    // rounds up whatever follows it.
    if (fracLen > places && digits[dot + 1 + places] >= u'5') {
        qsizetype i = all.size() - 1;
        while (i >= 0) {
            if (all[i] == u'9') { all[i] = QChar(u'0'); --i; }
            else { all[i] = QChar(all[i].unicode() + 1); break; }
        }
        if (i < 0) all.insert(all.begin(), QChar(u'1'));
    }
    if (places) all.insert(all.end() - places, QChar(u'.'));
    return all;
}

// The integer digits grouped ("1,234,567" or, Indian, "12,34,567"), after out.
void appendGrouped(QString& out, QStringView intDigits, Formatter::Grouping g)
{
    // Up to 40 digits fit the fixed buffer below even with Indian grouping, which adds 19 commas
    // for 59 characters; longer numbers are built in a QString instead.
    const int n = int(intDigits.size());
    if (n > 40) {
        QString grouped;
        int count = 0, size = 3;
        for (int i = n - 1; i >= 0; --i) {
            grouped.prepend(intDigits[i]);
            if (++count == size && i > 0) {
                grouped.prepend(u',');
                count = 0;
                if (g == Formatter::Grouping::Indian) size = 2;
            }
        }
        out += grouped;
        return;
    }
    QChar buf[64];
    int at = 64, count = 0, size = 3;
    for (int i = n - 1; i >= 0; --i) {
        buf[--at] = intDigits[i];
        // The test on i keeps a comma from leading the number: "123" fills a group but has no
        // digit left before it. After the first group of three, Indian grouping goes on in twos.
        if (++count == size && i > 0) {
            buf[--at] = u',';
            count = 0;
            if (g == Formatter::Grouping::Indian) size = 2;
        }
    }
    out.append(buf + at, 64 - at);
}

// The shortest text of an amount of at most four decimals, as
// QString::number(d, 'f', FloatingPointShortest) writes it, without the
// general conversion.
bool shortFraction(double d, QString* out)
{
    qint64 m = 0;
    int places = 0;
    // Zero is left to the general conversion, because an integer mantissa cannot hold the sign of
    // -0.0.
    if (d == 0 || !fewDecimals(d, &m, &places)) return false;
    *out = unitsText(m, places);
    return true;
}

}  // namespace

// Writes units counted in the last decimal place: 12345 with places 2 gives "123.45". The text is
// filled from the end of the buffer backwards, and places must be small enough for digits, point
// and sign to fit 48 characters.
QString unitsText(WideUnits units, int places)
{
    // 39 digits at most, the point and the sign.
    __extension__ typedef unsigned __int128 Magnitude;
    // Negating in the unsigned type also works for the most negative value, whose positive
    // counterpart does not fit the signed one.
    Magnitude u = units < 0 ? Magnitude(0) - Magnitude(units) : Magnitude(units);
    char16_t buf[48];
    int at = 48;
    for (int i = 0; i < places; ++i, u /= 10) buf[--at] = char16_t(u'0' + int(u % 10));
    if (places) buf[--at] = u'.';
    // Runs at least once, so there is a digit before the point: -5 with places 2 becomes "-0.05".
    do buf[--at] = char16_t(u'0' + int(u % 10));
    while (u /= 10);
    if (units < 0) buf[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(buf + at), 48 - at);
}

// Tries 0 to 4 decimals and stops at the first that reads back as d, so the places are the fewest
// possible. For 12.5, 12 fails at p = 0 and 125 / 10 matches at p = 1. On false the outputs are
// left untouched; NaN matches nothing and infinity fails the size test.
bool fewDecimals(double d, qint64* mantissa, int* places)
{
    // Below 1e15 units of the last place only one such decimal reads back as d.
    double scale = 1;
    for (int p = 0; p <= 4; ++p, scale *= 10) {
        const double m = std::nearbyint(d * scale);
        if (std::abs(m) >= 1e15) return false;
        if (m / scale == d) {
            *mantissa = qint64(m);
            *places = p;
            return true;
        }
    }
    return false;
}

// Goes by the stored type alone: a Bool or a text of digits is not a number here, and callers
// treat those two on their own.
bool isNumberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return !v.isNull();
    default:
        return false;
    }
}

bool isDateValue(const QVariant& v)
{
    const int t = v.typeId();
    return !v.isNull() && (t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime);
}

// Gives the digits that formatNumber works on, with at most a leading minus; an empty result means
// the value is not a number.
QString decimalText(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        // Infinity and NaN have no decimal digits and count as not a number.
        if (!std::isfinite(d)) return QString();
        if (QString s; shortFraction(d, &s)) return s;
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::Bool:
        // True counts as -1, as in Visual Basic; toNumber follows the same rule.
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::QString: case QMetaType::QByteArray: {
        // Text is parsed only to check it and is then kept as written, so long decimals do not
        // lose digits in a double. Only an exponent forces the conversion, "1.5e3" becoming
        // "1500", since roundDigits takes plain digits. A leading plus is dropped for the same
        // reason.
        const QString s = v.toString().trimmed();
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok) return QString();
        if (s.contains(u'e', Qt::CaseInsensitive)) return QString::number(d, 'f', QLocale::FloatingPointShortest);
        return s.startsWith(u'+') ? s.mid(1) : s;
    }
    default:
        if (isNumberValue(v)) return v.toString();
        return QString();
    }
}

// Returns false without touching *out for Null, dates and text that is not a number, so callers
// must check the result before using it.
bool toNumber(const QVariant& v, double* out)
{
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) { *out = v.toBool() ? -1 : 0; return true; }
    if (isNumberValue(v)) { *out = v.toDouble(); return true; }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok) *out = d;
        return ok;
    }
    return false;
}

namespace {

// "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" (or "T" between), as SQLite keeps
// dates, read without the parser: the parser works out local time for
// every text, which the C library does with a look at the time-zone file
// each time. Only the fields count (printing, day numbers, adding days),
// so the value is kept as a clock reading (UTC) that no zone shifts.
bool isoDateTime(const QString& s, QDateTime& out)
{
    // The length decides the form: 10 characters for a date alone, 19 with a time. It also keeps
    // the fixed positions read below inside the text.
    if (s.size() != 10 && s.size() != 19) return false;
    auto digits = [&](qsizetype from, qsizetype n, int& value) {
        value = 0;
        for (qsizetype i = from; i < from + n; ++i) {
            if (s[i] < u'0' || s[i] > u'9') return false;
            value = value * 10 + (s[i].unicode() - u'0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if (!digits(0, 4, y) || s[4] != u'-' || !digits(5, 2, mo) || s[7] != u'-' || !digits(8, 2, d)) return false;
    // The time part is looked at only for 19 characters; a date alone keeps the zeros set above
    // and means midnight.
    if (s.size() == 19 && ((s[10] != u' ' && s[10] != u'T') || !digits(11, 2, h) || s[13] != u':' || !digits(14, 2, mi) ||
                           s[16] != u':' || !digits(17, 2, sec)))
        return false;
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    // Digits in the right places are not enough: "2024-02-30" passes the checks above and is
    // refused here.
    if (!date.isValid() || !time.isValid()) return false;
    out = QDateTime(date, time, Qt::UTC);
    return true;
}

}  // namespace

// The result is invalid when nothing fits; ok may be null for callers that already know they hold
// a date.
QDateTime toDateTime(const QVariant& v, bool* ok)
{
    QDateTime dt;
    switch (v.typeId()) {
    case QMetaType::QDateTime: dt = v.toDateTime(); break;
    case QMetaType::QDate: dt = QDateTime(v.toDate(), QTime(0, 0)); break;
    // A time alone needs some date to travel with; 30 December 1899 is day zero of OLE Automation
    // dates.
    case QMetaType::QTime: dt = QDateTime(QDate(1899, 12, 30), v.toTime()); break;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (isoDateTime(s, dt)) break;
        // Slashed dates are read day first: "03/04/2024" fails isoDateTime, which wants four
        // digits at the start, and becomes 3 April.
        for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy"}) {
            dt = QDateTime::fromString(s, QLatin1String(f));
            if (dt.isValid()) break;
        }
        break;
    }
    default: break;
    }
    if (ok) *ok = dt.isValid();
    return dt;
}

static QString plainOf(const QVariant& v);

void Formatter::setDigitGrouping(Grouping grouping) { g_grouping = grouping; }
Formatter::Grouping Formatter::digitGrouping() { return g_grouping; }

namespace {

// One section of a number format, read once.
struct NumberSection {
    QString text;         // the section as written
    bool digits = false;  // false: no digit placeholder
    QString prefix, suffix;
    bool grouping = false, percent = false;
    int minInt = 0, minFrac = 0, maxFrac = 0;
};

// Splits a section at its first and last digit placeholder. "$#,##0.0#" gives prefix "$", grouping
// on, one integer digit at least, and one to two decimals. Commas count only as a switch for
// grouping; their position does not matter.
NumberSection readSection(const QString& fmt)
{
    NumberSection s;
    s.text = fmt;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < fmt.size(); ++i)
        if (fmt[i] == u'0' || fmt[i] == u'#') {
            if (first < 0) first = i;
            last = i;
        }
    // Without a placeholder only the text is kept, which formatNumber can show as a fixed zero
    // section.
    if (first < 0) return s;
    s.digits = true;
    s.prefix = fmt.left(first);
    s.suffix = fmt.mid(last + 1);
    const QString body = fmt.mid(first, last - first + 1);
    const qsizetype dot = body.indexOf(u'.');
    const QString intPat = dot < 0 ? body : body.left(dot), fracPat = dot < 0 ? QString() : body.mid(dot + 1);
    s.grouping = intPat.contains(u',');
    s.minInt = int(intPat.count(u'0'));
    s.minFrac = int(fracPat.count(u'0'));
    s.maxFrac = s.minFrac + int(fracPat.count(u'#'));
    s.percent = s.prefix.contains(u'%') || s.suffix.contains(u'%');
    return s;
}

// The sections of a format ("positive;negative;zero"); a run uses a few
// formats on every row.
const std::vector<NumberSection>& sectionsOf(const QString& fmt)
{
    // The returned reference points into this table, and a later call may clear or regrow it, so
    // it must not be kept past the next call.
    static QHash<QString, std::vector<NumberSection>> known;
    if (const auto it = known.constFind(fmt); it != known.constEnd()) return *it;
    if (known.size() > 1000) known.clear();
    std::vector<NumberSection> out;
    // Splitting an empty format still yields one empty part, so the first section exists for any
    // format.
    for (const QString& part : fmt.split(u';')) out.push_back(readSection(part));
    return *known.insert(fmt, std::move(out));
}

// One section of a number format over the digits of a value without its
// sign; false when the section holds no digit placeholder. *zero tells
// whether the digits shown are all 0.
bool formatSection(const NumberSection& s, QStringView digits, QString* out, bool* zero)
{
    if (!s.digits) return false;
    // Declared out here because digits becomes a view into it and is read after the block ends;
    // padded below serves ip in the same way.
    QString percent;
    if (s.percent) {
        bool ok = false;
        // A percent sign multiplies before rounding, so "0.125" under "0.0%" becomes 12.5 and
        // shows as "12.5%".
        const double d = digits.toDouble(&ok) * 100;
        if (ok) digits = percent = QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    // Every row formats its amounts: views into one rounded text, one text out.
    const Digits rounded = roundDigits(digits, s.maxFrac);
    const QStringView r(rounded.constData(), rounded.size());
    const qsizetype dot = r.indexOf(u'.');
    QStringView ip = dot < 0 ? r : r.left(dot);
    QStringView fp = dot < 0 ? QStringView() : r.mid(dot + 1);
    while (fp.size() > s.minFrac && fp.endsWith(u'0')) fp.chop(1);
    while (ip.size() > 1 && ip.startsWith(u'0')) ip = ip.mid(1);
    // With no 0 before the point, a lone zero is dropped: 0.5 under "#.00" shows as ".50".
    if (ip == u"0" && s.minInt == 0) ip = QStringView();
    QString padded;
    if (ip.size() < s.minInt) {
        padded = ip.toString().rightJustified(s.minInt, u'0');
        ip = padded;
    }
    *zero = true;
    // Judged on the rounded digits, not the value: 0.004 under "0.00" counts as zero.
    for (QChar c : ip)
        if (c != u'0') { *zero = false; break; }
    for (QChar c : fp)
        if (c != u'0') { *zero = false; break; }
    QString o;
    o.reserve(s.prefix.size() + ip.size() + ip.size() / 2 + fp.size() + 2 + s.suffix.size());
    o += s.prefix;
    if (s.grouping) appendGrouped(o, ip, g_grouping);
    else o += ip;
    // The point is written only when decimals remain, so 3 under "0.##" shows as "3".
    if (!fp.isEmpty()) {
        o += u'.';
        o += fp;
    }
    o += s.suffix;
    *out = std::move(o);
    return true;
}

}  // namespace

// Sections as the layouts write them: "positive;negative;zero". A negative
// value shown by its own section goes without its minus; one that shows as
// 0 takes the zero section when there is one.
bool Formatter::formatNumber(const QString& decimal, const QString& fmtIn, QString* out)
{
    const std::vector<NumberSection>& sections = sectionsOf(fmtIn);
    // The sign is taken off first and the sections see bare digits. With one section the minus
    // goes back in front of the prefix: -5 under "$0.00" shows as "-$5.00", while "0.00;(0.00)"
    // gives "(5.00)".
    const bool negative = decimal.startsWith(u'-');
    const QStringView digits = negative ? QStringView(decimal).mid(1) : QStringView(decimal);
    // An empty second section, as in "0.00;;nil", does not count, and the first one is used with a
    // minus.
    const bool ownNegative = negative && sections.size() > 1 && !sections[1].text.isEmpty();
    bool zero = false;
    // False here means the chosen section holds no digit placeholder; format() then tries the
    // value as a date or shows it plain.
    if (!formatSection(ownNegative ? sections[1] : sections[0], digits, out, &zero)) return false;
    if (zero && sections.size() > 2 && !sections[2].text.isEmpty()) {
        bool z = false;
        // A zero section without placeholders is shown as written, such as "nil".
        if (!formatSection(sections[2], digits, out, &z)) *out = sections[2].text;
        return true;
    }
    // No "-0.00".
    if (negative && !ownNegative && !zero) out->prepend(u'-');
    return true;
}

QString Formatter::formatDate(const QDateTime& v, const QString& f)
{
    const QDate d = v.date();
    const QTime t = v.time();
    // Looked up over the whole format beforehand, because "h" comes before the marker that makes
    // it a 12-hour clock.
    const bool ampm = f.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                      f.contains(QLatin1String("A/P"), Qt::CaseInsensitive);
    auto run = [&](qsizetype i) { qsizetype j = i; while (j < f.size() && f[j] == f[i]) ++j; return int(j - i); };
    // Whether the next date part after position i is seconds (for "m").
    auto secondsNext = [&](qsizetype i) {
        for (qsizetype j = i; j < f.size(); ++j) {
            const QChar c = f[j];
            if (c == u's' || c == u'S') return true;
            if (c.isLetter()) return false;
        }
        return false;
    };
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        // Matched before the letters below, which would read the M as a month. The case of its
        // first letter decides between "AM" and "am".
        if (f.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool upper = f[i].isUpper();
            QString s = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += upper ? s : s.toLower();
            i += 5;
            continue;
        }
        if (f.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? u'A' : u'P';
            i += 3;
            continue;
        }
        if (c == u'"') {
            // Quoted text is copied without its quotes; if the closing quote is missing, the rest
            // of the format is taken as text.
            const qsizetype e = f.indexOf(u'"', i + 1);
            out += f.mid(i + 1, (e < 0 ? f.size() : e) - i - 1);
            i = e < 0 ? f.size() : e + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < f.size()) { out += f[i + 1]; i += 2; continue; }
        const int n = run(i);
        switch (c.unicode()) {
        case 'd': case 'D':
            // dayOfWeek() counts from 1 for Monday, hence the shift into kDays.
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += two(d.day());
            else if (n == 3) out += QLatin1String(kDays[d.dayOfWeek() - 1]).left(3);
            else out += QLatin1String(kDays[d.dayOfWeek() - 1]);
            afterHour = false;
            break;
        case 'm':
            // A lower-case m or mm means minutes right after an hour or right before seconds,
            // otherwise the month: "HH:mm" shows minutes, "dd/mm/yyyy" a month. Capital M is a
            // month in either place, and n is minutes without any doubt.
            if (n <= 2 && (afterHour || secondsNext(i + n))) {
                out += n == 1 ? QString::number(t.minute()) : two(t.minute());
                afterHour = false;
                break;
            }
            [[fallthrough]];
        case 'M':
            if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += two(d.month());
            else if (n == 3) out += QLatin1String(kMonths[d.month() - 1]).left(3);
            else out += QLatin1String(kMonths[d.month() - 1]);
            afterHour = false;
            break;
        case 'y': case 'Y':
            if (n <= 2) out += two(d.year() % 100);
            else out += QString::number(d.year()).rightJustified(4, u'0');
            afterHour = false;
            break;
        case 'h': case 'H': {
            int h = t.hour();
            // Only lower-case h turns to 12 hours, and midnight and noon show as 12; H keeps 24
            // hours even beside AM/PM.
            if (c == u'h' && ampm) { h %= 12; if (h == 0) h = 12; }
            out += n == 1 ? QString::number(h) : two(h);
            afterHour = true;
            break;
        }
        case 'n': case 'N':
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            afterHour = false;
            break;
        case 's': case 'S':
            out += n == 1 ? QString::number(t.second()) : two(t.second());
            afterHour = false;
            break;
        default:
            // Separators and other characters are copied and leave afterHour alone, so the colon
            // in "HH:mm" does not break the link between hour and minutes.
            out += f.mid(i, n);
            break;
        }
        i += n;
    }
    return out;
}

QString Formatter::formatDateTime(const QVariant& value, int kind)
{
    if (!value.isValid() || value.isNull()) return QString();
    bool ok = false;
    const QDateTime dt = toDateTime(value, &ok);
    if (!ok) return plain(value);
    switch (kind) {
    case 1: return formatDate(dt, QStringLiteral("dd MMMM yyyy"));
    case 2: return formatDate(dt, QStringLiteral("dd/MM/yyyy"));
    case 3: return formatDate(dt, QStringLiteral("hh:nn:ss AM/PM"));
    case 4: return formatDate(dt, QStringLiteral("HH:nn"));
    default:
        if (value.typeId() == QMetaType::QTime) return formatDate(dt, QStringLiteral("hh:nn:ss AM/PM"));
        if (dt.time() == QTime(0, 0)) return formatDate(dt, QStringLiteral("dd/MM/yyyy"));
        return formatDate(dt, QStringLiteral("dd/MM/yyyy hh:nn:ss AM/PM"));
    }
}

QString Formatter::plain(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QString();
    return plainOf(v);
}

// plain() of a value known to be neither Null nor Empty.
static QString plainOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Int: return QString::number(v.toInt());
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    // Shown as a word here, although decimalText counts True as -1.
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: case QMetaType::Float: return decimalText(v);
    case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime: return Formatter::formatDateTime(v, 0);
    default: return v.toString();
    }
}

// Tries dates by type, then numbers, then text that reads as a date, and last the plain text. The
// order matters for text: "12.5" is formatted as a number before any date is looked for.
QString Formatter::format(const QVariant& value, const QString& outputFormat)
{
    if (!value.isValid() || value.isNull()) return QString();
    if (outputFormat.isEmpty()) return plainOf(value);
    if (isDateValue(value)) return formatDate(toDateTime(value), outputFormat);
    // A Bool is kept from the number path, so it shows as True or False whatever the format.
    const QString dec = value.typeId() == QMetaType::Bool ? QString() : decimalText(value);
    QString out;
    if (!dec.isEmpty() && formatNumber(dec, outputFormat, &out)) return out;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const QDateTime dt = toDateTime(value, &ok);
        // A format with 0 or # is meant for numbers, so date text keeps its own form under it;
        // "2024-03-05" under "dd/MM/yyyy" becomes "05/03/2024".
        if (ok && !outputFormat.contains(u'0') && !outputFormat.contains(u'#')) return formatDate(dt, outputFormat);
    }
    return plain(value);
}

}  // namespace rk
