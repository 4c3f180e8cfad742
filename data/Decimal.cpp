/*
 * Does exact decimal arithmetic on a 128-bit whole number m_ and a scale s_, the value being m_ /
 * 10^s_, so 12.50 may be held as 1250 with scale 2 or as 125 with scale 1. Text and doubles are
 * read by parse; sums and comparisons first bring both sides to one scale with rescale, which cuts
 * surplus digits through shrink. Sums, products and quotients that do not fit raise err::Overflow,
 * while parse and rescale report failure to their caller. Stripping trailing zeros with normalized
 * frees room before an operation is given up.
 */
#include "Decimal.h"

#include "OvikError.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ovik {

namespace {

// __extension__ keeps pedantic builds from warning about the non-standard 128-bit type.
__extension__ typedef __int128 i128;

// n must not exceed 38: the signed 128-bit maximum is about 1.7 * 10^38, so 10^39 no longer fits.
i128 pow10(int n)
{
    i128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

// Callers count on this not returning: fromDouble, for one, dereferences its optional right after
// the check.
[[noreturn]] void overflow()
{
    Raise(err::Overflow, AppTitle, QStringLiteral("Overflow"));
}

// Takes the digits off while v keeps its sign and flips each remainder instead, because the lowest
// 128-bit value has no positive counterpart to work on.
QString digitsOf(i128 v)
{
    if (v == 0) return QStringLiteral("0");
    bool neg = v < 0;
    QString s;
    while (v != 0) {
        int d = static_cast<int>(v % 10);
        s.prepend(QChar(u'0' + (d < 0 ? -d : d)));
        v /= 10;
    }
    if (neg) s.prepend(u'-');
    return s;
}

// Divides m by 10^n with the given rounding.
i128 shrink(i128 m, int n, Decimal::RoundMode mode)
{
    if (n <= 0) return m;
    if (n > 38) return 0;
    i128 p = pow10(n);
    // Division truncates toward zero and the remainder takes the sign of m, so the modes only
    // decide whether to step one further from zero. With m = -125 and n = 1, q is -12 and r is -5;
    // HalfAwayFromZero finds 5 * 2 >= 10 and gives -13, TowardZero leaves -12.
    i128 q = m / p;
    i128 r = m % p;
    if (r == 0) return q;
    i128 ar = r < 0 ? -r : r;
    int sgn = m < 0 ? -1 : 1;
    switch (mode) {
    case Decimal::RoundMode::TowardZero:
        return q;
    case Decimal::RoundMode::AwayFromZero:
        return q + sgn;
    case Decimal::RoundMode::HalfAwayFromZero:
        return (ar * 2 >= p) ? q + sgn : q;
    }
    return q;
}

}  // namespace

// Restates m from scale from to scale to. Going down rounds and cannot fail; going up multiplies,
// and false means the product did not fit, in which case out must not be used.
bool Decimal::rescale(i128 m, int from, int to, i128& out)
{
    if (to <= from) {
        out = shrink(m, from - to, RoundMode::HalfAwayFromZero);
        return true;
    }
    i128 p = pow10(to - from);
    return !__builtin_mul_overflow(m, p, &out);
}

// Stops at scale 0, so 1500 with scale 3 becomes 15 with scale 1, but a whole 100 keeps its zeros.
// Zero ends up with scale 0.
Decimal Decimal::normalized() const
{
    i128 m = m_;
    int s = s_;
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return Decimal(m, s);
}

// Reads an optional sign, digits with at most one point, and an optional exponent. Anything left
// over, such as a second point or a grouping comma, gives nullopt, as do blank text and a lone
// sign or point.
std::optional<Decimal> Decimal::parse(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool neg = false;
    if (t[i] == u'+' || t[i] == u'-') {
        neg = t[i] == u'-';
        ++i;
    }
    i128 m = 0;
    int scale = 0;
    bool anyDigit = false;
    bool inFraction = false;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c == u'.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!c.isDigit()) break;
        anyDigit = true;
        int d = c.digitValue();
        // Surplus fraction digits are skipped, not rounded, but are still checked to be digits.
        if (inFraction && scale >= MaxScale) continue;  // beyond our precision
        if (__builtin_mul_overflow(m, 10, &m) || __builtin_add_overflow(m, d, &m)) return std::nullopt;
        if (inFraction) ++scale;
    }
    if (!anyDigit) return std::nullopt;
    int exp = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool eneg = false;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
            eneg = t[i] == u'-';
            ++i;
        }
        if (i >= t.size() || !t[i].isDigit()) return std::nullopt;
        for (; i < t.size() && t[i].isDigit(); ++i) {
            exp = exp * 10 + t[i].digitValue();
            // Tested after each digit, so a long exponent is refused before the int can overflow.
            if (exp > 60) return std::nullopt;
        }
        if (eneg) exp = -exp;
    }
    if (i != t.size()) return std::nullopt;
    if (neg) m = -m;
    // The exponent just moves the point: "1.5e3" has m = 15 and scale 1, which becomes -2, and the
    // branch below multiplies by 10^2 to give 1500 with scale 0.
    scale -= exp;
    if (scale < 0) {
        i128 out;
        if (!rescale(m, 0, -scale, out)) return std::nullopt;
        return Decimal(out, 0);
    }
    if (scale > MaxScale) {
        m = shrink(m, scale - MaxScale, RoundMode::HalfAwayFromZero);
        scale = MaxScale;
    }
    return Decimal(m, scale).normalized();
}

Decimal Decimal::fromDouble(double d)
{
    if (!std::isfinite(d)) overflow();
    if (d == 0) return Decimal();
    // Goes through the shortest text that reads back as the same double, so 0.1 becomes exactly
    // 0.1 and not its long binary expansion. The text may carry an exponent, which parse accepts.
    auto r = parse(QString::number(d, 'g', QLocale::FloatingPointShortest));
    if (!r) overflow();
    return *r;
}

// Tells numeric variants by their type alone: text that looks like a number, Bool, the char types
// and Decimal itself give false, although fromVariant converts them.
bool isNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Never reports unreadable input: null, invalid and unparsable values all come back as zero. A
// caller that must tell these from a real 0 has to check beforehand or use parse.
Decimal Decimal::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return Decimal();
    if (v.canConvert<Decimal>() && v.userType() == qMetaTypeId<Decimal>()) return v.value<Decimal>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return Decimal(v.toInt());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::LongLong:
    case QMetaType::Long:
        return Decimal(v.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return Decimal(static_cast<long long>(v.toULongLong()));
    case QMetaType::Bool:
        return Decimal(v.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    default: {
        auto r = parse(v.toString());
        return r ? *r : Decimal();
    }
    }
}

QString Decimal::toString() const
{
    Decimal n = normalized();
    QString digits = digitsOf(n.m_ < 0 ? -n.m_ : n.m_);
    if (n.s_ > 0) {
        // Pads so that at least one digit stands before the point: 0.05 is 5 with scale 2, "5"
        // becomes "005", and the point goes in after the first zero.
        if (digits.size() <= n.s_) digits.prepend(QString(n.s_ - digits.size() + 1, u'0'));
        digits.insert(digits.size() - n.s_, u'.');
    }
    if (n.m_ < 0) digits.prepend(u'-');
    return digits;
}

QString Decimal::toString(int decimals) const
{
    if (decimals < 0) decimals = 0;
    Decimal r = round(decimals);
    i128 m = r.m_;
    // round leaves a value with fewer decimals as it is, so the missing zeros are added here: 2.5
    // with two decimals goes from 25 to 250 and prints "2.50".
    if (r.s_ < decimals) {
        if (!rescale(m, r.s_, decimals, m)) overflow();
    }
    QString digits = digitsOf(m < 0 ? -m : m);
    if (decimals > 0) {
        if (digits.size() <= decimals) digits.prepend(QString(decimals - digits.size() + 1, u'0'));
        digits.insert(digits.size() - decimals, u'.');
    }
    // The sign comes from the rounded number, so a small negative that rounds to zero prints
    // without a minus.
    if (m < 0) digits.prepend(u'-');
    return digits;
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

// Drops the fraction without rounding, so -2.7 gives -2; a whole part outside the long long range
// raises.
long long Decimal::toLongLong() const
{
    i128 q = shrink(m_, s_, RoundMode::TowardZero);
    if (q > static_cast<i128>(std::numeric_limits<long long>::max()) ||
        q < static_cast<i128>(std::numeric_limits<long long>::min()))
        overflow();
    return static_cast<long long>(q);
}

// Whole values in range become a qlonglong, so 3.00 gives 3; others become text, so 2.50 gives
// "2.5" and no digit is lost to a double.
QVariant Decimal::toVariant() const
{
    Decimal n = normalized();
    if (n.s_ == 0 && n.m_ <= static_cast<i128>(std::numeric_limits<long long>::max()) &&
        n.m_ >= static_cast<i128>(std::numeric_limits<long long>::min()))
        return QVariant(static_cast<qlonglong>(n.m_));
    return QVariant(n.toString());
}

bool Decimal::isWhole() const
{
    return s_ == 0 || m_ % pow10(s_) == 0;
}

Decimal Decimal::round(int decimals, RoundMode mode) const
{
    if (decimals < 0) {
        // Rounding to tens, hundreds ...: shift, round, shift back.
        i128 q = shrink(m_, s_ - decimals, mode);
        i128 out;
        if (!rescale(q, 0, -decimals, out)) overflow();
        return Decimal(out, 0);
    }
    if (decimals >= s_) return *this;
    return Decimal(shrink(m_, s_ - decimals, mode), decimals);
}

Decimal Decimal::abs() const
{
    return m_ < 0 ? -*this : *this;
}

Decimal Decimal::operator-() const
{
    return Decimal(-m_, s_);
}

Decimal Decimal::operator+(const Decimal& o) const
{
    int s = std::max(s_, o.s_);
    i128 a, b, r;
    if (!rescale(m_, s_, s, a) || !rescale(o.m_, o.s_, s, b) || __builtin_add_overflow(a, b, &r)) {
        Decimal x = normalized(), y = o.normalized();
        // If neither side had zeros to strip, a retry would meet the same overflow and recurse
        // without end, so it raises here.
        if (x.s_ == s_ && y.s_ == o.s_) overflow();
        return x + y;
    }
    return Decimal(r, s);
}

Decimal Decimal::operator-(const Decimal& o) const
{
    return *this + (-o);
}

Decimal Decimal::operator*(const Decimal& o) const
{
    Decimal x = normalized(), y = o.normalized();
    i128 r;
    if (__builtin_mul_overflow(x.m_, y.m_, &r)) {
        // Drop precision beyond what money needs before giving up.
        if (x.s_ > 10 || y.s_ > 10) return x.round(std::min(x.s_, 10)) * y.round(std::min(y.s_, 10));
        overflow();
    }
    // Scales add under multiplication: 1.25 * 0.4 is 125 * 4 = 500 with scale 2 + 1 = 3, that is
    // 0.500. The result is not normalized.
    int s = x.s_ + y.s_;
    if (s > MaxScale) {
        r = shrink(r, s - MaxScale, RoundMode::HalfAwayFromZero);
        s = MaxScale;
    }
    return Decimal(r, s);
}

// Works on magnitudes and puts the sign back last, which makes halves round away from zero. For -1
// / 8 with scale 2, the loop runs three times and builds q = 125; the last 5 lifts 12 to 13, and
// the result is -0.13.
Decimal Decimal::divide(const Decimal& by, int scale) const
{
    if (by.m_ == 0) Raise(err::DivisionByZero, AppTitle, QStringLiteral("Division by zero"));
    scale = std::clamp(scale, 0, MaxScale);
    Decimal x = normalized(), y = by.normalized();
    // x/y = (|x.m| * 10^y.s) / (|y.m| * 10^x.s), then long division digit by digit.
    i128 n, d;
    if (!rescale(x.m_ < 0 ? -x.m_ : x.m_, 0, y.s_, n) || !rescale(y.m_ < 0 ? -y.m_ : y.m_, 0, x.s_, d))
        overflow();
    i128 q = n / d;
    i128 r = n % d;
    for (int k = 0; k <= scale; ++k) {
        i128 r10, q10;
        if (__builtin_mul_overflow(r, 10, &r10) || __builtin_mul_overflow(q, 10, &q10)) overflow();
        q = q10 + r10 / d;
        r = r10 % d;
    }
    // q holds scale + 1 decimals; the last one decides the rounding.
    i128 last = q % 10;
    q /= 10;
    if (last >= 5) ++q;
    if ((x.m_ < 0) != (y.m_ < 0)) q = -q;
    return Decimal(q, scale).normalized();
}

int Decimal::compare(const Decimal& o) const
{
    int s = std::max(s_, o.s_);
    i128 a, b;
    if (!rescale(m_, s_, s, a) || !rescale(o.m_, o.s_, s, b)) {
        // Magnitudes that large differ in their integer parts.
        double d = toDouble() - o.toDouble();
        return d < 0 ? -1 : (d > 0 ? 1 : 0);
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Values are compared, not their representation, so 1.5 and 1.50 are equal here whatever their
// scales.
std::strong_ordering Decimal::operator<=>(const Decimal& o) const
{
    int c = compare(o);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace ovik
