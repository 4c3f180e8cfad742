#pragma once

#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace ovik {
// Dates as the screens show and take them.
inline const QString ScreenDateFormat = QStringLiteral("dd/MM/yyyy");
// A query's value as a list cell or a pick list shows it, alike on both
// backends: NULL empty, a date "yyyy-MM-dd", a time of day after it when
// there is one, anything else its text.
QString queryValueText(const QVariant& v);
}  // namespace ovik

// Amount and date conversions, and the escapes of SQL text.
namespace modData {

using ovik::Decimal;

// Doubles every apostrophe of Value in place and returns it trimmed.
QString ParseVals(QString& Value);
// The same for a value that may be NULL: NULL is reported and gives "".
QString ParseVals(QVariant& Value);
// Apostrophes doubled, nothing trimmed; NULL gives an empty text.
QString FixSQL(const QVariant& Value);

// The number the text starts with once every "," is removed; blanks are
// skipped and reading stops at the first character that cannot continue a
// number. Empty or non-numeric text gives 0; so does a number too large for
// a Decimal (1e40), which is reported. What users type therefore reaches it
// only through a check that refuses such text first: TooLargeNumber or
// ReadAmount (the grids' cells, the numeric boxes, the saves' checks).
Decimal ToDBAmt(const QString& Text);
// The number ToDBAmt reads, or nullopt when it is too large for a Decimal
// (1e40, forty digits); nothing is reported.
std::optional<Decimal> ReadAmount(const QString& Text);
// Whether an amount, quantity or rate fits the four-decimal money columns
// of both backends: below 10^15 in absolute value.
bool IsStorableAmount(const Decimal& Value);
// What a typed number holds that IsNumeric accepts but no column can store:
// "The number is too large." for a number beyond IsStorableAmount, else an
// empty text (also for a text that is no number).
QString TooLargeNumber(const QString& Text);
// Whether a typed quantity's leading number (as ToDBAmt reads it) is
// above 0 and fits the columns; a text of letters reads 0.
bool IsPositiveQuantity(const QString& Text);
inline const QString kQuantityAboveZero = QStringLiteral("The quantity must be a number above 0.");
// True for numbers and for texts that read wholly as a number (grouping
// commas allowed), as the amount formatter decides.
bool IsNumeric(const QVariant& Value);
// Indian grouping (12,34,567.50) with the given decimals, halves away from
// zero; empty, NULL or non-numeric values give 0 with those decimals.
QString ToScreenAmt(const QVariant& Value, int Decimals);
QString ToScreenAmt(const Decimal& Value, int Decimals);

// An amount rounded to the company's scale (op_var_AmtScale), on its way into
// or out of the database.
Decimal ToCompanyScale(const Decimal& Value);

// The SQL literal of a date picker's value: "NULL" when it holds none, else
// the quoted ISO date.
QString GetDTPDate(const std::optional<QDate>& Value);
QString GetDTPTime(const std::optional<QTime>& Value);
// The working date, first moved to today when op_var_AutoDateUpdate is on
// and the calendar day has changed since it was last set;
// formatted with Format (a date picture such as "dd-MMM-yyyy") or, with no
// Format, in the locale's short (DateFlags 0 or 1) or long (2) form.
QString GetSysDate(int DateFlags = 0, const QString& Format = {});
QDate GetSysDateValue();
// "dd-MMM-yyyy", English month names whatever the locale.
QString ToScreenDate2(const QDate& Date);
// "yyyymmdd" to "dd/mm/yyyy"; anything else gives "__/__/____".
QString ToScreenDate(const QString& Text);
// The date in the company's date format (op_var_DateFormat).
QString ToOvikScreenDate(const QDate& Date);
int DaysInMonth(const QDate& Date);

// A date or time formatted with a date picture. Letters d, m, y are read in
// either case; m next to h or s means minutes; "n" is minutes; "MMM" is the
// English short month; text in double quotes is copied.
QString FormatDatePicture(const QDateTime& Value, const QString& Picture);
// A day alone, at midnight: no local time is worked out (a midnight that a
// clock change skips stays the same day).
QString FormatDatePicture(const QDate& Value, const QString& Picture);
// Reads "dd-MMM-yyyy", "yyyy-MM-dd" (with an optional time), "dd/MM/yyyy"
// and "yyyymmdd"; an invalid date when none fits.
QDate ParseDate(const QString& Text);
// The year ending in TwoDigits nearest to Around (today when invalid).
int NearestYear(int TwoDigits, const QDate& Around);
// A date as typed on the screens: day first (d/m/y with "/", "." or "-",
// a two-digit year read as the one nearest the working date, an optional
// time), else as ParseDate reads it. An invalid date when none fits.
QDate ParseTypedDate(const QString& Text);
// A date column's value as either backend returns it (date, timestamp or text).
QDate DateFromDb(const QVariant& Value);

}  // namespace modData
