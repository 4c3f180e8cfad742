/*
 * Turns property values into the texts stored in layouts and back, and checks values that code
 * sets on a property. read first turns the stored text into a text, number or flag as its Reading
 * says, then hands the result to coerce, which fixes the stored type and its range. write goes the
 * other way, and coerce borrows its forms when a text property is given a Bool, Float or Double.
 * strictNumber refuses a text that is not wholly a number, while numericReading takes what it
 * finds at the start. Nothing here keeps state between calls apart from one constant locale.
 */
#include "model/ValueForms.h"

#include "model/KitError.h"
#include "model/OleColor.h"

#include <QColor>
#include <QLocale>
#include <cfloat>
#include <cmath>

namespace rk {

namespace {

// Bool is left out on purpose of this test's meaning: callers treat it separately, because True
// counts as -1 here and not as 1.
bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant& v) { return v.metaType().id() == QMetaType::QString; }

QString numberText(double d, int digits)
{
    // Catches negative zero too, which would otherwise be written as "-0".
    if (d == 0) return QStringLiteral("0");
    QString s = QString::number(d, 'g', digits);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

QString currencyText(double d)
{
    // Rounds to four decimals first, so 12.5 gives "12.5000" and then "12.5". The decimal point
    // stops the loop: 100 goes from "100.0000" to "100." and keeps its own zeros.
    QString s = QString::number(std::rint(d * 10000.0) / 10000.0, 'f', 4);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    // A tiny negative such as -0.00001 rounds to negative zero and arrives here as "-0".
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

// The value as a number for a numeric property: numbers, True (-1) and
// False (0), texts that are wholly a number, a colour.
double asNumber(const QVariant& v)
{
    if (isNumber(v)) return v.toDouble();
    if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;
    if (v.metaType().id() == QMetaType::QColor) return OleColor::fromQColor(v.value<QColor>());
    if (isText(v)) {
        double d = 0;
        if (ValueForms::strictNumber(v.toString(), &d)) return d;
    }
    throw KitError::of(err::TypeMismatch);
}

}  // namespace

QString ValueForms::write(VType t, const QVariant& v)
{
    switch (t) {
    case VType::Text: return v.toString();
    case VType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case VType::Int16: case VType::Int32: case VType::Enum: case VType::Color:
        return QString::number(v.toLongLong());
    case VType::Single: return numberText(double(v.toFloat()), 7);
    case VType::Double: return numberText(v.toDouble(), 15);
    case VType::Currency: return currencyText(v.toDouble());
    case VType::Variant:
        // Must come before the type switch, so that an empty variant is stored as an empty text.
        if (!v.isValid() || v.isNull()) return QString();
        switch (v.metaType().id()) {
        case QMetaType::Bool: return write(VType::Bool, v);
        case QMetaType::Float: return write(VType::Single, v);
        case QMetaType::Double: return write(VType::Double, v);
        default:
            if (isNumber(v)) return QString::number(v.toLongLong());
            return v.toString();
        }
    }
    return v.toString();
}

double ValueForms::numericReading(QStringView s)
{
    // Scans by hand to find how far the number reaches: " -3.7kg" yields -3.7, "abc" yields 0.
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t') || s[i] == QLatin1Char('\n') || s[i] == QLatin1Char('\r')))
        ++i;
    const qsizetype start = i;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
    qsizetype digits = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { ++i; ++digits; }
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && s[i].unicode() < 128 && s[i].isDigit()) { ++i; ++digits; }
    }
    // A lone sign or point has no digits and reads as 0.
    if (digits == 0) return 0;
    if (i < n && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e'))) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) ++j;
        const qsizetype expStart = j;
        while (j < n && s[j].unicode() < 128 && s[j].isDigit()) ++j;
        // The exponent is taken only when digits follow it, so "2E+" reads as 2 and "2E+1" as 20.
        if (j > expStart) i = j;
    }
    const double d = s.mid(start, i - start).toString().toDouble();
    // Qt returns infinity for a number too large for a double, such as "1E999"; that becomes error
    // 6.
    if (!std::isfinite(d)) throw KitError::of(err::Overflow);
    return d;
}

bool ValueForms::strictNumber(QStringView text, double* out)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty()) return false;
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        // Without this option a comma could pass as a group separator, as in "1,234".
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    const double d = c.toDouble(t, &ok);
    // The finite test also refuses texts such as "inf" and "nan". On failure out is left
    // untouched.
    if (!ok || !std::isfinite(d)) return false;
    *out = d;
    return true;
}

bool ValueForms::flag(QStringView text, bool* out)
{
    const QStringView t = text.trimmed();
    if (t.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0) { *out = true; return true; }
    if (t.compare(QLatin1StringView("False"), Qt::CaseInsensitive) == 0) { *out = false; return true; }
    double d = 0;
    if (!strictNumber(t, &d)) return false;
    *out = d != 0;
    return true;
}

QVariant ValueForms::read(Reading r, QStringView text, VType t)
{
    switch (r) {
    case Reading::None: return QVariant();
    case Reading::Text:
    case Reading::Value: return coerce(t, text.toString());
    case Reading::Numeric: return coerce(t, numericReading(text));
    // Halves go to the even neighbour: "2.5 cm" gives 2 and "3.5 cm" gives 4.
    case Reading::Whole: return coerce(t, std::rint(numericReading(text)));
    case Reading::Flag: {
        bool b = false;
        if (!flag(text, &b)) throw KitError::of(err::TypeMismatch);
        // The flag goes through coerce as a Bool, so on an Int16 property "True" and "5" both
        // become -1.
        return coerce(t, b);
    }
    case Reading::FlagOrNumber: {
        const QStringView w = text.trimmed();
        if (w.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0) return coerce(t, true);
        if (w.compare(QLatin1StringView("False"), Qt::CaseInsensitive) == 0) return coerce(t, false);
        return coerce(t, numericReading(text) != 0);
    }
    case Reading::StrictWhole:
    case Reading::StrictNumeric: {
        double d = 0;
        if (!strictNumber(text, &d)) throw KitError::of(err::TypeMismatch);
        return coerce(t, r == Reading::StrictWhole ? std::rint(d) : d);
    }
    }
    return QVariant();
}

QVariant ValueForms::coerce(VType t, const QVariant& v)
{
    // A variant takes anything, Null included, so this stands before the Null test.
    if (t == VType::Variant) return v;
    if (!v.isValid() || v.isNull()) throw KitError::of(err::InvalidUseOfNull);
    switch (t) {
    case VType::Text:
        if (isText(v)) return v;
        if (v.metaType().id() == QMetaType::Bool) return write(VType::Bool, v);
        if (v.metaType().id() == QMetaType::Float) return write(VType::Single, v);
        if (v.metaType().id() == QMetaType::Double) return write(VType::Double, v);
        if (isNumber(v)) return QString::number(v.toLongLong());
        if (v.canConvert<QString>()) return v.toString();  // a date set by code, bytes as UTF-8
        throw KitError::of(err::TypeMismatch);
    case VType::Bool:
        if (v.metaType().id() == QMetaType::Bool) return v;
        if (isNumber(v)) return v.toDouble() != 0;
        if (isText(v)) {
            bool b = false;
            if (flag(v.toString(), &b)) return b;
        }
        throw KitError::of(err::TypeMismatch);
    case VType::Int16: case VType::Int32: case VType::Enum: case VType::Color: {
        // Rounding comes before the range test: for Int16, 32767.4 is accepted as 32767, while
        // 32767.6 becomes 32768 and overflows.
        const double d = std::rint(asNumber(v));
        const double lo = t == VType::Int16 ? -32768.0 : -2147483648.0;
        const double hi = t == VType::Int16 ? 32767.0 : 2147483647.0;
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(d >= lo && d <= hi)) throw KitError::of(err::Overflow);
        if (t == VType::Int16) return QVariant::fromValue(qint16(d));
        return QVariant::fromValue(qint32(d));
    }
    case VType::Single: {
        const double d = asNumber(v);
        // Checked while still a double, since converting a value beyond the float range is
        // undefined.
        if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) throw KitError::of(err::Overflow);
        return QVariant::fromValue(float(d));
    }
    case VType::Double: {
        const double d = asNumber(v);
        if (!std::isfinite(d)) throw KitError::of(err::Overflow);
        return d;
    }
    case VType::Currency: {
        const double d = asNumber(v);
        if (!std::isfinite(d) || std::fabs(d) > 922337203685477.0) throw KitError::of(err::Overflow);
        // Scaling by 10000 keeps four decimals: 2.34567 becomes 23456.7, then 23457, then 2.3457.
        return std::rint(d * 10000.0) / 10000.0;
    }
    case VType::Variant: break;
    }
    return v;
}

}  // namespace rk
