/*
 * Maps the type names of the catalogue and the schema to FieldType, groups the types by how they
 * are stored or typed, and turns typed text into values for binding. Names are looked up in two
 * constant tables, the catalogue's first. typedValueRefusal only yields a message for the user,
 * whereas boundValue converts and may raise, so a caller can check the input before binding it.
 */
#include "FieldType.h"

#include "Conversions.h"
#include "OvikError.h"

#include <QDate>
#include <iterator>

namespace ovik {

namespace {

struct TypeName {
    const char16_t* name;
    FieldType type;
};

// The catalogue's names, upper case.
constexpr TypeName kNames[] = {
    {u"TEXT", FieldType::Text},     {u"PWD", FieldType::Password}, {u"DATE", FieldType::Date},
    {u"DECIMAL", FieldType::Decimal}, {u"AMOUNT", FieldType::Amount}, {u"MONEY", FieldType::Money},
    {u"INT", FieldType::Int},       {u"CUSTOM", FieldType::Custom}, {u"Y/N", FieldType::YesNo},
    {u"BIT", FieldType::Bit},
};

// The schema's column types, lower case as its scripts write them.
constexpr TypeName kColumnTypes[] = {
    {u"nvarchar", FieldType::Text}, {u"decimal", FieldType::Decimal}, {u"int", FieldType::Int},
    {u"smallint", FieldType::Int},  {u"datetime", FieldType::Date},
};

// The first match wins and an unknown name gives Other, which is also how fieldTypeOf knows to try
// the second table.
template <std::size_t N>
FieldType lookUp(const TypeName (&table)[N], QStringView text, Qt::CaseSensitivity cs)
{
    for (const TypeName& t : table)
        if (text.compare(QStringView(t.name), cs) == 0) return t.type;
    return FieldType::Other;
}

}  // namespace

// With Exact spelling, "decimal" misses the upper-case table and is found only among the column
// types, so it gives Other when aliases is None. With the other spellings the first table already
// matches it.
FieldType fieldTypeOf(const QString& text, TypeSpelling spelling, TypeAliases aliases)
{
    const QStringView s = spelling == TypeSpelling::Loose ? QStringView(text).trimmed() : QStringView(text);
    const Qt::CaseSensitivity cs = spelling == TypeSpelling::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive;
    FieldType t = lookUp(kNames, s, cs);
    if (t == FieldType::Other && aliases == TypeAliases::ColumnTypes) t = lookUp(kColumnTypes, s, cs);
    return t;
}

// Searches only the catalogue's table, where each type stands once, so Int gives "INT" and never a
// column type such as "smallint".
QString fieldTypeName(FieldType t)
{
    for (const TypeName& n : kNames)
        if (n.type == t) return QString::fromUtf16(n.name);
    return {};
}

bool isStoredType(FieldType t)
{
    return t == FieldType::Text || t == FieldType::Password || t == FieldType::Date || isStoredNumber(t);
}

// Amount is left out here, although isNumber and isFraction include it.
bool isStoredNumber(FieldType t)
{
    return t == FieldType::Decimal || t == FieldType::Int || t == FieldType::Money;
}

bool isNumber(FieldType t)
{
    return isFraction(t) || t == FieldType::Int;
}

bool isFraction(FieldType t)
{
    return t == FieldType::Decimal || t == FieldType::Amount || t == FieldType::Money;
}

// Money is not included, though isFraction counts it as a number with decimals.
bool takesDecimalPoint(FieldType t)
{
    return t == FieldType::Decimal || t == FieldType::Amount;
}

// Checks only dates and the fraction types; text of any other type is accepted, and so is blank
// text for every type.
QString typedValueRefusal(FieldType t, const QString& typed)
{
    if (typed.trimmed().isEmpty()) return {};
    if (t == FieldType::Date && !modData::ParseTypedDate(typed).isValid()) return QStringLiteral("Invalid Date");
    // Whole numbers keep their leading-number reading ("12 pcs" is 12).
    if (isFraction(t) && !modData::IsNumeric(typed)) return QStringLiteral("Invalid Number");
    return {};
}

QVariant boundValue(FieldType t, const QString& value, const QString& field, BadDate bad)
{
    switch (t) {
    case FieldType::Date: {
        // The NULL keeps the QDate type, so a blank date is bound as a date and not as untyped.
        if (value.trimmed().isEmpty()) return QVariant(QMetaType::fromType<QDate>());
        const QDate d = modData::ParseDate(value);
        if (d.isValid()) return d;
        if (bad == BadDate::KeepText) return value;
        // Raise leaves the function by an exception, so control does not run on into the Int case.
        Raise(err::TypeMismatch, AppTitle, QStringLiteral("\"%1\" is not a date (field %2).").arg(value, field));
    }
    case FieldType::Int:
        // Decimals are cut, not rounded: 12.7 is bound as 12.
        return QVariant(modData::ToDBAmt(value).toLongLong());
    case FieldType::Money:
        // A whole amount is bound as an integer and any other as decimal text, so no binary
        // rounding gets in.
        return modData::ToDBAmt(value).round(4).toVariant();
    case FieldType::Decimal:
        return modData::ToDBAmt(value).toVariant();
    default:
        return value;
    }
}

}  // namespace ovik
