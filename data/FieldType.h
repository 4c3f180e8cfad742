#pragma once

#include <QString>
#include <QVariant>

// The types of the catalogue's fields and of the line grids' columns.
namespace ovik {

enum class FieldType { Other, Text, Password, Date, Decimal, Amount, Money, Int, Custom, YesNo, Bit };

// How a caller reads a type name.
enum class TypeSpelling {
    Exact,    // as the catalogue writes it ("TEXT"); column types as the schema does ("nvarchar")
    AnyCase,  // "Money" is "MONEY"
    Loose,    // any case, blanks around ignored
};
// Whether the column types of the schema (nvarchar, decimal, int, smallint,
// datetime) count as the field type they hold.
enum class TypeAliases { None, ColumnTypes };

FieldType fieldTypeOf(const QString& text, TypeSpelling spelling = TypeSpelling::Loose,
                      TypeAliases aliases = TypeAliases::ColumnTypes);
// The name the catalogue writes ("TEXT", "Y/N"); empty for Other.
QString fieldTypeName(FieldType t);

// The types the record store writes to a TAB_ table.
bool isStoredType(FieldType t);
// The numbers as a record stores them: DECIMAL, INT, MONEY.
bool isStoredNumber(FieldType t);
// The numbers: DECIMAL, AMOUNT, MONEY, INT.
bool isNumber(FieldType t);
// The numbers with decimals of a line grid: DECIMAL, AMOUNT, MONEY.
bool isFraction(FieldType t);
// The types typed with a decimal point: DECIMAL, AMOUNT.
bool takesDecimalPoint(FieldType t);
// The message a typed date or amount is refused with ("Invalid Date",
// "Invalid Number"), or an empty text when it reads. Empty text reads.
QString typedValueRefusal(FieldType t, const QString& typed);

// What a text that is no date becomes.
enum class BadDate {
    Raise,     // a value to store: refused
    KeepText,  // a value to compare with: bound as typed, it matches no date
};
// A typed value as it is bound for a column of type t: a date (NULL when
// blank), a whole number, a number (MONEY kept to four decimals, as every
// backend stores it), else the text.
QVariant boundValue(FieldType t, const QString& value, const QString& field = {}, BadDate bad = BadDate::Raise);

}  // namespace ovik
