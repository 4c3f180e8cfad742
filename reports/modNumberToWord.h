#pragma once

#include <QString>

// Numbers in English words, for the amount-in-words lines of documents.
namespace modNumberToWord {

// The words of Number (text, as a plain number-to-text conversion writes
// it). Currency: Prefix before and " and N " + SubUnit for the fraction;
// Indian: lakh and crore groups, else thousand, million, ... A currency
// fraction of three or more digits is rounded to whole sub-units, half to
// even; one that rounds to a whole unit adds it to the units. A text that
// is no number gives ""; digits that cannot be read are reported.
QString NumberToWords(QString Number, bool Currency, bool Indian, QString DecimalSeparator, QString Prefix,
                      QString SubUnit);

}  // namespace modNumberToWord
