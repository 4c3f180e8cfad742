#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace rk {

// A value as the run sees it: Empty (an invalid QVariant: a column the
// cursor lacks, a field nobody set) or Null (a valid variant that is null:
// a database NULL) besides booleans, numbers, texts and dates.
inline bool isEmptyValue(const QVariant& v) { return !v.isValid(); }
inline bool isNullValue(const QVariant& v) { return v.isValid() && v.isNull(); }
inline QVariant nullValue() { return QVariant::fromValue(nullptr); }
bool isNumberValue(const QVariant& v);   // a number type (not a numeric text)
bool isDateValue(const QVariant& v);     // QDate, QDateTime or QTime
// The number a value reads as (numbers, numeric texts, booleans as -1/0);
// false when it reads as none.
bool toNumber(const QVariant& v, double* out);
// The exact decimal text of a number value or a numeric text ("1234.5",
// "-0.005"); empty when it reads as none.
QString decimalText(const QVariant& v);
// A binary number of at most four decimals: the fewest decimals that read
// back as it, as a whole number of their units and their count (1.25: 125
// and 2); false for any other and from 1e15 units on.
bool fewDecimals(double d, qint64* mantissa, int* places);
// A whole number of units of the places-th decimal as plain decimal text
// ("-12.50" for -1250 and 2); places at most 6.
__extension__ typedef __int128 WideUnits;
QString unitsText(WideUnits units, int places);
QDateTime toDateTime(const QVariant& v, bool* ok = nullptr);

// Output formats as the layouts write them, in one table and the C locale
// with English names. Numbers: "0", "0.00", "#,##0", "#,##0.00" and the
// like, halves away from zero, "-" before negatives. Dates: d dd ddd dddd,
// m mm (minutes after h/hh or before s, else the month), M MM MMM MMMM,
// yy yyyy, h hh (12-hour with AM/PM, else 24-hour), H HH, n nn, s ss, AM/PM.
class Formatter {
public:
    enum class Grouping { Thousands, Indian };
    // How "#,##0" groups digits: thousands (the kit's default) or the
    // Indian grouping the application installs (12,34,567.50).
    static void setDigitGrouping(Grouping grouping);
    static Grouping digitGrouping();

    // Null and Empty give ""; an empty format gives plain().
    static QString format(const QVariant& value, const QString& outputFormat);
    // A value without an output format: a number as its shortest decimal
    // text, a decimal exactly, a date as FormatDateTime 0, "True"/"False".
    static QString plain(const QVariant& value);
    // 0 general ("05/04/2024 03:07:09 PM"; a date alone at midnight), 1 long
    // date ("05 April 2024"), 2 short date, 3 long time, 4 short time ("15:07").
    static QString formatDateTime(const QVariant& value, int kind);
    static QString formatDate(const QDateTime& value, const QString& outputFormat);
    // Returns false when the format is no number format.
    static bool formatNumber(const QString& decimal, const QString& outputFormat, QString* out);
};

}  // namespace rk
