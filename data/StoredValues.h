#pragma once

#include "Conversions.h"
#include "Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// A stored value as the rest of the program takes it, whatever the
// backend's driver gives (a number column may come back as a double or a
// text, a date as a date, a timestamp or a text).
namespace ovik::stored {

// NULL as an empty text, anything else its text.
inline QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Numbers in their plain form (no binary fractions of a double), dates and
// texts as they are; a NULL number reads "0".
inline QString cellText(const QVariant& v)
{
    if (isNumberType(v)) return Decimal::fromVariant(v).toString();
    return v.toString();
}

// As cellText, but NULL of any type is an empty text.
inline QString valueText(const QVariant& v)
{
    return v.isNull() ? QString() : cellText(v);
}

// A number in its plain form, NULL an empty text; a text that is no number
// reads "0".
inline QString numberText(const QVariant& v)
{
    return v.isNull() ? QString() : Decimal::fromVariant(v).toString();
}

// A whole number (an id, a count), toward zero; NULL reads 0.
inline qint64 wholeOf(const QVariant& v)
{
    return v.isNull() ? 0 : Decimal::fromVariant(v).toLongLong();
}

// An amount or quantity in plain decimal; NULL reads 0.
inline Decimal decimalOf(const QVariant& v)
{
    return Decimal::fromVariant(v);
}

// A date column's value; an invalid date for NULL or a text that is none.
inline QDate dateOf(const QVariant& v)
{
    return modData::DateFromDb(v);
}

// The same, with no date for NULL or a text that is none.
inline std::optional<QDate> optionalDateOf(const QVariant& v)
{
    const QDate d = dateOf(v);
    if (!d.isValid()) return std::nullopt;
    return d;
}

}  // namespace ovik::stored
