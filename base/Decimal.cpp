/*
 * Does exact decimal arithmetic on a signed 128-bit mantissa and a count of decimals. Text enters
 * through parse, which fromDouble and fromVariant also use, and digitsOf turns mantissas back into
 * text. Digits are dropped in shrink, which does the rounding, and rescale brings operands to a
 * common scale. Sums and products that outgrow the mantissa give up decimals first and raise
 * Overflow when none are left. One value can have several forms, 1.5 being 15 with scale 1 or 150
 * with scale 2, so code that depends on the form calls normalized first.
 */
#include "Decimal.h"

#include "RaisedError.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ovik {

namespace {

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

[[noreturn]] void overflow()
{
    Raise(err::Overflow, AppTitle, QStringLiteral("Overflow"));
}

// 10^38 is the largest power of ten a mantissa holds.
constexpr int kMaxPower = 38;
// Every bit but the sign: 2^127 - 1, about 1.7 * 10^38.
constexpr i128 kMaxMantissa = ~(static_cast<i128>(1) << 127);

// n must lie in 0 to 38; a larger power would not fit r, so it raises instead.
i128 pow10(int n)
{
    if (n < 0 || n > kMaxPower) overflow();
    i128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

QString digitsOf(i128 v)
{
    if (v == 0) return QStringLiteral("0");
    const bool neg = v < 0;
    // Written from the end; 128 bits hold at most 39 digits. Most values
    // fit 64 bits, whose division is far cheaper.
    char16_t buf[41];
    // 39 digits and a sign take 40 of the 41 places. The index moves down from the end and marks
    // the first character written.
    int at = 41;
    // The lowest i128 has no positive counterpart, so v + 1 is negated and the 1 added back in
    // unsigned arithmetic.
    unsigned __int128 u = neg ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
    while (u > std::numeric_limits<quint64>::max()) {
        buf[--at] = static_cast<char16_t>(u'0' + static_cast<int>(u % 10));
        u /= 10;
    }
    for (quint64 w = static_cast<quint64>(u); w != 0; w /= 10) buf[--at] = static_cast<char16_t>(u'0' + static_cast<int>(w % 10));
    if (neg) buf[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(buf + at), 41 - at);
}

// Divides m by 10^n with the given rounding.
i128 shrink(i128 m, int n, Decimal::RoundMode mode)
{
    if (n <= 0) return m;
    // A mantissa below 1.8 * 10^38 divided by 10^39 or more is under 0.2, nearest to 0; pow10
    // would raise for such an n.
    if (n > kMaxPower) return 0;
    i128 p = pow10(n);
    i128 q = m / p;
    i128 r = m % p;
    if (r == 0) return q;
    // The remainder has the sign of m, so its magnitude is compared and sgn gives the direction
    // away from zero.
    i128 ar = r < 0 ? -r : r;
    int sgn = m < 0 ? -1 : 1;
    switch (mode) {
    case Decimal::RoundMode::TowardZero:
        return q;
    case Decimal::RoundMode::AwayFromZero:
        return q + sgn;
    case Decimal::RoundMode::HalfAwayFromZero:
        // 125 by 10 has q = 12 and ar = 5; 5 * 2 >= 10 gives 13. Likewise -125 gives -13, while
        // 124 stays at 12.
        return (ar * 2 >= p) ? q + sgn : q;
    }
    return q;
}

}  // namespace

// Moves a mantissa from one scale to another. Going down rounds and always succeeds: 125 from
// scale 2 to 1 gives 13. Going up multiplies, 5 from scale 0 to 2 giving 500, and returns false
// when the result does not fit; out is then not to be used.
bool Decimal::rescale(i128 m, int from, int to, i128& out)
{
    if (to <= from) {
        out = shrink(m, from - to, RoundMode::HalfAwayFromZero);
        return true;
    }
    // Zero fits at every scale, even where the power of ten would not, so "0e99" reads as 0.
    if (m == 0) {
        out = 0;
        return true;
    }
    if (to - from > kMaxPower) return false;
    i128 p = pow10(to - from);
    return !__builtin_mul_overflow(m, p, &out);
}

// 1500 with scale 3 becomes 15 with scale 1. Zeros before the point stay, so the scale never turns
// negative, and zero itself ends at scale 0.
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

// Collects the digits in m and counts the decimals in scale, then lets the exponent move the
// point: "1.5e3" gives 15 with scale 1 - 3 = -2, hence 1500. Text of another form gives nullopt,
// but a well-formed number that is too large raises Overflow, so callers can meet both.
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
    int dropped = -1;  // the first fraction digit beyond what the mantissa holds
    bool anyDigit = false;
    bool inFraction = false;
    int intDropped = 0;  // integer digits beyond what the mantissa holds
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c == u'.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!c.isDigit()) break;
        anyDigit = true;
        int d = c.digitValue();
        // Once a fraction digit is dropped no later one may enter, as it would land in the wrong
        // decimal place. Only the first dropped digit is remembered, for the rounding below.
        if (inFraction && (scale >= MaxScale || dropped >= 0)) {
            if (dropped < 0) dropped = d;
            continue;  // beyond our precision
        }
        i128 next;
        if (__builtin_mul_overflow(m, 10, &next) || __builtin_add_overflow(next, d, &next)) {
            if (dropped < 0) dropped = d;
            if (!inFraction) ++intDropped;
            continue;
        }
        m = next;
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
        // The cap keeps a long exponent from overflowing int; 100000 is already far beyond what a
        // mantissa can hold.
        for (; i < t.size() && t[i].isDigit(); ++i)
            exp = std::min(exp * 10 + t[i].digitValue(), 100000);
        if (eneg) exp = -exp;
    }
    // Anything left over refuses the whole text, so "12abc", "1,234" and "1.2.3" are not numbers.
    if (i != t.size()) return std::nullopt;
    // Done before the sign is applied, so adding 1 rounds away from zero for negative input too.
    if (dropped >= 5 && __builtin_add_overflow(m, 1, &m)) overflow();
    if (neg) m = -m;
    scale = scale - exp - intDropped;
    if (scale < 0) {
        i128 out;
        if (!rescale(m, 0, -scale, out)) overflow();
        return Decimal(out, 0);
    }
    if (scale > MaxScale) {
        // A tiny number (1e-70) reads as 0.
        m = shrink(m, scale - MaxScale, RoundMode::HalfAwayFromZero);
        scale = MaxScale;
    }
    return Decimal(m, scale).normalized();
}

Decimal Decimal::fromDouble(double d)
{
    // NaN and infinity have no decimal value. A finite but huge number such as 1e300 passes here
    // and raises inside parse.
    if (!std::isfinite(d)) overflow();
    if (d == 0) return Decimal();
    auto r = parse(QString::number(d, 'g', QLocale::FloatingPointShortest));
    if (!r) overflow();
    return *r;
}

// A variant holding a Decimal gives false as well, being a registered type of its own.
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

Decimal Decimal::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return Decimal();
    // The switch has no case for Decimal, so it is taken out here without a detour through text.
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
        // Unreadable text becomes 0 without any sign to the caller: a grouped "1,234" gives 0, not
        // 1234.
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
        // Leading zeros ensure a digit before the point: 0.05 has the digits "5" and scale 2,
        // which become "005" and then "0.05".
        if (digits.size() <= n.s_) digits.prepend(QString(n.s_ - digits.size() + 1, u'0'));
        digits.insert(digits.size() - n.s_, u'.');
    }
    if (n.m_ < 0) digits.prepend(u'-');
    return digits;
}

QString Decimal::toString(int decimals) const
{
    decimals = std::clamp(decimals, 0, MaxScale);
    // round never adds decimals, so r.s_ is at most decimals and the padding count below cannot be
    // negative. 5 with two decimals becomes "5." and then "5.00".
    const Decimal r = round(decimals);
    // Zeros are padded as text: a wide value with many decimals does not
    // have to fit the mantissa.
    QString digits = digitsOf(r.m_ < 0 ? -r.m_ : r.m_);
    if (decimals > 0) {
        if (digits.size() <= r.s_) digits.prepend(QString(r.s_ - digits.size() + 1, u'0'));
        if (r.s_ == 0) digits += u'.';
        else digits.insert(digits.size() - r.s_, u'.');
        digits += QString(decimals - r.s_, u'0');
    }
    // The rounded mantissa decides the sign, so -0.004 with two decimals gives "0.00" and not
    // "-0.00".
    if (r.m_ < 0) digits.prepend(u'-');
    return digits;
}

double Decimal::toDouble() const
{
    // Reading the text rounds once, to the nearest double; dividing the mantissa by a power of ten
    // in doubles could round more than once.
    return toString().toDouble();
}

long long Decimal::toLongLong() const
{
    i128 q = shrink(m_, s_, RoundMode::TowardZero);
    if (q > static_cast<i128>(std::numeric_limits<long long>::max()) ||
        q < static_cast<i128>(std::numeric_limits<long long>::min()))
        overflow();
    return static_cast<long long>(q);
}

// 2.00 gives the integer 2. Fractions such as 2.5, and whole numbers beyond 64 bits, become text
// that fromVariant reads back exactly.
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
    // 1234.5 to -2 decimals: 12345 loses 1 + 2 digits, which leaves 12, and rescale makes it 1200.
    if (decimals < 0) {
        // Rounding to tens, hundreds ...: shift, round, shift back.
        i128 q = shrink(m_, s_ - decimals, mode);
        i128 out;
        if (!rescale(q, 0, -decimals, out)) overflow();
        return Decimal(out, 0);
    }
    // Already short enough: the value keeps its smaller scale and is not padded.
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
    Decimal x = normalized(), y = o.normalized();
    // Each failed pass cuts one decimal from the operand with the larger scale, x on a tie, so s
    // falls until the sum fits or reaches 0. In 10^37 + 0.25 the mantissa 10^39 does not fit at
    // scale 2; 0.25 becomes 0.3, and the sum fits at scale 1.
    for (;;) {
        int s = std::max(x.s_, y.s_);
        i128 a, b, r;
        if (rescale(x.m_, x.s_, s, a) && rescale(y.m_, y.s_, s, b) && !__builtin_add_overflow(a, b, &r))
            return Decimal(r, s);
        // Give up decimals far behind the point before giving up the sum.
        if (s == 0) overflow();
        (x.s_ == s ? x : y) = (x.s_ == s ? x : y).round(s - 1);
    }
}

Decimal Decimal::operator-(const Decimal& o) const
{
    return *this + (-o);
}

Decimal Decimal::operator*(const Decimal& o) const
{
    // Trailing zeros are stripped first, so they neither overflow the product nor cost it real
    // decimals.
    const Decimal x = normalized(), y = o.normalized();
    int s = x.s_ + y.s_;
    i128 r;
    if (__builtin_mul_overflow(x.m_, y.m_, &r)) {
        // The exact product in four 64-bit limbs; decimals far behind the
        // point go before the product is given up.
        const u128 a = x.m_ < 0 ? -static_cast<u128>(x.m_) : x.m_;
        const u128 b = y.m_ < 0 ? -static_cast<u128>(y.m_) : y.m_;
        const u128 mask = ~static_cast<uint64_t>(0);
        const u128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
        uint64_t limb[4] = {};
        // Adds v at limb k and carries upward. Both magnitudes are at most 2^127, so their product
        // fits the four limbs.
        auto addAt = [&](int k, u128 v) {
            for (; v != 0 && k < 4; ++k) {
                const u128 t = static_cast<u128>(limb[k]) + (v & mask);
                limb[k] = static_cast<uint64_t>(t);
                v = (v >> 64) + (t >> 64);
            }
        };
        addAt(0, a0 * b0);
        addAt(1, a0 * b1);
        addAt(1, a1 * b0);
        addAt(2, a1 * b1);
        int lastDropped = 0;  // half away from zero: the first digit behind decides
        // Runs until the product fits 127 bits. Each pass divides the whole number by ten, from
        // the top limb down with the remainder carried along, and so costs one decimal of s.
        while (limb[3] != 0 || limb[2] != 0 || (limb[1] >> 63) != 0) {
            if (s == 0) overflow();
            u128 rem = 0;
            for (int k = 3; k >= 0; --k) {
                const u128 cur = (rem << 64) | limb[k];
                limb[k] = static_cast<uint64_t>(cur / 10);
                rem = cur % 10;
            }
            lastDropped = static_cast<int>(rem);
            --s;
        }
        r = static_cast<i128>((static_cast<u128>(limb[1]) << 64) | limb[0]);
        if (lastDropped >= 5 && __builtin_add_overflow(r, 1, &r)) overflow();
        if ((x.m_ < 0) != (y.m_ < 0)) r = -r;
    }
    if (s > MaxScale) {
        r = shrink(r, s - MaxScale, RoundMode::HalfAwayFromZero);
        s = MaxScale;
    }
    return Decimal(r, s);
}

Decimal Decimal::divide(const Decimal& by, int scale) const
{
    if (by.m_ == 0) Raise(err::DivisionByZero, AppTitle, QStringLiteral("Division by zero"));
    scale = std::clamp(scale, 0, MaxScale);
    const Decimal x = normalized(), y = by.normalized();
    // x/y = (|x.m| / |y.m|) * 10^e; long division gives the digits of the
    // mantissa quotient as far as they fit, then the remainder rounds.
    i128 n = x.m_ < 0 ? -x.m_ : x.m_;
    i128 d = y.m_ < 0 ? -y.m_ : y.m_;
    int e = y.s_ - x.s_;
    // Ten times a remainder must fit: a divisor of 38 digits loses its last.
    while (d > kMaxMantissa / 100) {
        d = shrink(d, 1, RoundMode::HalfAwayFromZero);
        --e;
    }
    // The number of quotient digits to produce. 1 / 8 to two decimals: e = 0 and want = 2, the
    // loop makes q = 12 with r = 4, and 4 >= 8 - 4 rounds q to 13, that is 0.13.
    const int want = scale + e;
    i128 q = n / d, r = n % d;
    int j = 0;
    // Stops early when q is full, so a wide quotient has fewer decimals than asked for.
    for (; j < want; ++j) {
        i128 q10, r10 = r * 10;
        if (__builtin_mul_overflow(q, 10, &q10) || __builtin_add_overflow(q10, r10 / d, &q10)) break;
        q = q10;
        r = r10 % d;
    }
    int t = j - e;  // the scale of q
    // The operands brought more decimals than asked for: 12345.6789 / 1 to two decimals has q =
    // 123456789 and t = 4, and shrink leaves 1234568. The remainder r can be ignored, being less
    // than one unit of q and so unable to change the rounding.
    if (t > scale) {
        q = shrink(q, t - scale, RoundMode::HalfAwayFromZero);
        t = scale;
    } else if (r != 0 && r >= d - r && __builtin_add_overflow(q, 1, &q)) {
        overflow();
    }
    // Reached only after an early stop, when q still lacks powers of ten before the point.
    if (t < 0) {
        if (!rescale(q, 0, -t, q)) overflow();
        t = 0;
    }
    if ((x.m_ < 0) != (y.m_ < 0)) q = -q;
    return Decimal(q, t).normalized();
}

int Decimal::compare(const Decimal& o) const
{
    // With the larger scale neither side is rounded, so 1.5 and 1.50 compare equal.
    int s = std::max(s_, o.s_);
    i128 a, b;
    if (!rescale(m_, s_, s, a) || !rescale(o.m_, o.s_, s, b)) {
        // Magnitudes that large differ in their integer parts.
        double d = toDouble() - o.toDouble();
        return d < 0 ? -1 : (d > 0 ? 1 : 0);
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const
{
    int c = compare(o);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace ovik
