#pragma once

#include "Decimal.h"

#include <QString>
#include <optional>

// The number a text starts with, as the screens, the lists, the reports and
// the templates read one. What may stand in it beyond its digits is named
// by the reader; what the number then becomes (a whole, a Decimal, a
// double) is the reader's too.
namespace ovik {

struct NumberRule {
    enum class Sign { None, Minus, Either };
    Sign sign = Sign::None;        // "-" (and "+") before the digits
    bool fraction = false;         // "." and the digits after it
    bool thousands = false;        // "," anywhere, left out
    bool exponent = false;         // "e" or "E", a sign, digits: counted only with its digits
    bool based = false;            // "&H" hexadecimal and "&O" octal
    // Characters left out wherever they stand; with none, blanks are
    // skipped only before the number.
    QString blanksAnywhere;
};

// The blanks the grids and the templates leave out of a typed number.
inline const QString kBlanksTabsLines = QStringLiteral(" \t\r\n");

struct LeadingNumber {
    // "-12.5e3" in plain form ("0.5" for ".5", "5" for "5."), or the
    // digits of a based number; empty when the text starts with none.
    QString text;
    int base = 10;
    bool found() const { return !text.isEmpty(); }
    // 0 when none; nullopt when too large for a Decimal.
    std::optional<Decimal> decimal() const;
    // 0 when none; an infinity when beyond a double.
    double toDouble() const;
};

LeadingNumber readLeadingNumber(const QString& text, const NumberRule& rule);

}  // namespace ovik
