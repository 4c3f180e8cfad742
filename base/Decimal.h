#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

namespace ovik {

// Exact decimal number for money and quantities: value = mantissa / 10^scale.
// Binary doubles cannot hold 0.29 or 4.35, and the rounding rules of charges
// and the round-off posting compare amounts exactly.
class Decimal {
public:
    enum class RoundMode { HalfAwayFromZero, TowardZero, AwayFromZero };
    static constexpr int MaxScale = 28;

    Decimal() = default;
    Decimal(int v) : m_(v) {}                 // NOLINT: implicit on purpose
    Decimal(long v) : m_(v) {}                // NOLINT
    Decimal(long long v) : m_(v) {}           // NOLINT

    // The shortest decimal text that reads back as d (1.005 stays 1.005).
    static Decimal fromDouble(double d);
    // Strict reading of "[+-]digits[.digits][e[+-]digits]"; blanks around allowed.
    static std::optional<Decimal> parse(QStringView text);
    // Numbers of any QVariant type and numeric texts; anything else gives 0.
    static Decimal fromVariant(const QVariant& v);

    QString toString() const;              // plain form, no trailing zeros
    QString toString(int decimals) const;  // fixed decimals, rounded half away from zero
    double toDouble() const;
    long long toLongLong() const;          // integer part, toward zero
    QVariant toVariant() const;            // qlonglong when whole, else exact text

    Decimal round(int decimals, RoundMode mode = RoundMode::HalfAwayFromZero) const;
    Decimal integerPart() const { return round(0, RoundMode::TowardZero); }
    Decimal abs() const;
    Decimal divide(const Decimal& by, int scale = 18) const;

    int scale() const { return s_; }
    int sign() const { return m_ > 0 ? 1 : (m_ < 0 ? -1 : 0); }
    bool isZero() const { return m_ == 0; }
    bool isWhole() const;

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    Decimal operator/(const Decimal& o) const { return divide(o); }
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

    bool operator==(const Decimal& o) const { return compare(o) == 0; }
    std::strong_ordering operator<=>(const Decimal& o) const;

private:
    __extension__ typedef __int128 i128;
    Decimal(i128 m, int s) : m_(m), s_(s) {}
    int compare(const Decimal& o) const;
    Decimal normalized() const;
    static bool rescale(i128 m, int from, int to, i128& out);

    i128 m_ = 0;
    int s_ = 0;
};

// True for the variant types that hold a number (integers of any width,
// floating point); texts and booleans are not.
bool isNumberType(const QVariant& v);

}  // namespace ovik

Q_DECLARE_METATYPE(ovik::Decimal)
