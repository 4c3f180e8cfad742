#pragma once

#include <QFont>

namespace ovik::reports {

// The one table of font substitutes: the layouts and templates name the
// fonts of another system ("Courier", "MS Sans Serif" ...); each is drawn
// with a metric-compatible free font that the program's packages install.
// Called once at start, before any text is measured, painted or printed.
void installFontSubstitutions();

// The font plain-text reports are shown and printed in: "Courier" 9.75 pt,
// fixed pitch (layouts are column-exact).
QFont textReportFont();

}  // namespace ovik::reports
